// The user-defined worksheet's ReCalc with 30 root variables: the value and
// a central-difference derivative for every variable through the equation
// interpreter, beside the same derivatives of a native form of the equation.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>

#include "BenchGroups.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserErrorComputation.h"

namespace {

// Times a full round of partial derivatives, one for each variable, with the equation either
// interpreted from text or compiled. Both benchmarks go through the same recalc and start from the
// same values, so the gap between them is the cost of evaluating the equation. The text and the
// native form must stay the same formula, or the comparison loses its meaning.
constexpr int kVariables = 30;

QStringList names() {
    QStringList list;
    for (int i = 1; i <= kVariables; ++i)
        list.append(QStringLiteral("x%1").arg(i));
    return list;
}

// y = x1*x2 + x3*x4 + ... + x29*x30 + Sin(x1) * Sqr(x2)
QString equation() {
    QString text = QStringLiteral("y = ");
    for (int i = 1; i < kVariables; i += 2)
        text += QStringLiteral("x%1*x%2 + ").arg(i).arg(i + 1);
    return text + QStringLiteral("Sin(x1) * Sqr(x2)");
}

double native(const QList<double>& x) {
    double y = 0;
    // Indexes start at 0 here, so x[0] * x[1] is the text's x1*x2; the 15 products end with x[28]
    // * x[29].
    for (int i = 0; i + 1 < kVariables; i += 2)
        y += x[i] * x[i + 1];
    // Sqr in the equation text is the square root, hence std::sqrt.
    return y + std::sin(x[0]) * std::sqrt(x[1]);
}

QList<double> startValues() {
    QList<double> v;
    for (int i = 1; i <= kVariables; ++i)
        v.append(1.0 + 0.1 * i);
    return v;
}

// Varies one variable at a time in the caller's list and returns the sum of the derivatives, so
// that none of them goes unused.
template <class F>
double recalc(QList<double>& values, F&& f) {
    double sum = 0;
    for (int row = 0; row < kVariables; ++row) {
        const double x0 = values[row];
        const DerivativeResult d = PartialDerivative(
            [&](double x, double& y) {
                values[row] = x;
                return f(values, y);
            },
            x0, 0.01);
        // The derivative leaves its last trial value in the list; without this, later rows and
        // later passes would start from a shifted point.
        values[row] = x0;
        sum += d.value;
    }
    return sum;
}

void BM_ReCalcScript(benchmark::State& state, ProcessState& groups) {
    UserEquationEvaluator evaluator(scriptOutputsOf(groups));
    // Names and values are matched by position: x1 goes with the first start value, 1.1, and x30
    // with the last, 4.0.
    evaluator.setRootNames(names());
    const QString text = equation();
    const QList<bool> included(kVariables, true);
    QList<double> values = startValues();
    for (auto _ : state) {
        const double sum = recalc(values, [&](const QList<double>& v, double& y) {
            const auto r = evaluator.evaluate(text, v, included);
            y = r.value;
            // Passes an evaluation failure on to the derivative instead of presenting the value as
            // good.
            return r.ok();
        });
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ReCalcNative(benchmark::State& state) {
    QList<double> values = startValues();
    for (auto _ : state) {
        const double sum = recalc(values, [](const QList<double>& v, double& y) {
            y = native(v);
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_ReCalcScript", BM_ReCalcScript, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReCalcNative", BM_ReCalcNative)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program with code 1 before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
