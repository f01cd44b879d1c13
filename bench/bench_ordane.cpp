// The limit evaluation of the equation worksheet at its largest expected
// size, 500 variables and a 200-line equation section, beside a native C++
// form of the same arithmetic. The ratio of the two is the figure.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/OrdaneProgram.h"
#include "core/ScriptObjects.h"
#include "model/analysis/Session.h"
#include "platform/script/ScriptEngine.h"

namespace {

constexpr int kVariables = 500;
constexpr int kLines = 200;

double valueOf(int i) {
    return 0.001 * (i + 1);
}

// Line k of the section: s_k = s_(k-1) + v_a * v_b / 2, a running sum over
// products of variables.
int firstOf(int k) {
    return (k * 7) % kVariables;
}
int secondOf(int k) {
    return (k * 13 + 5) % kVariables;
}

OrdaneLimitInputs inputs() {
    OrdaneLimitInputs in;
    for (int i = 0; i < kVariables; ++i)
        in.variables.push_back({QStringLiteral("v%1").arg(i), QString::number(valueOf(i))});
    QStringList lines{QStringLiteral("s0 = 0")};
    for (int k = 1; k <= kLines; ++k)
        lines << QStringLiteral("s%1 = s%2 + v%3 * v%4 / 2")
                     .arg(k)
                     .arg(k - 1)
                     .arg(firstOf(k))
                     .arg(secondOf(k));
    in.section = lines.join(QStringLiteral("\r\n"));
    in.upperEquation = QStringLiteral("L2 = s%1").arg(kLines);
    in.lowerEquation = QStringLiteral("L1 = s%1 / 2").arg(kLines);
    in.precisionText = QStringLiteral("6");
    in.toleranceUnits = QStringLiteral("mV");
    return in;
}

double nativeLimits(const std::vector<double>& v, double& lower) {
    double s = 0;
    for (int k = 1; k <= kLines; ++k)
        s = s + v[size_t(firstOf(k))] * v[size_t(secondOf(k))] / 2;
    lower = s / 2;
    return s;
}

void BM_NativeLimits(benchmark::State& state) {
    std::vector<double> v(kVariables);
    for (int i = 0; i < kVariables; ++i)
        v[size_t(i)] = valueOf(i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.data());
        double lower = 0;
        const double upper = nativeLimits(v, lower);
        benchmark::DoNotOptimize(upper);
        benchmark::DoNotOptimize(lower);
    }
}
BENCHMARK(BM_NativeLimits);

// One COMPUTE: the program built from the worksheet's texts, parsed and run.
void BM_OrdaneEvaluation(benchmark::State& state) {
    Session session;
    ScriptEngine engine;
    const OrdaneLimitInputs in = inputs();
    for (auto _ : state) {
        const OrdaneLimitResult r = EvaluateOrdaneLimits(session, engine, in);
        if (r.outcome != OrdaneLimitResult::Outcome::Shown) {
            state.SkipWithError("the limit program did not run");
            break;
        }
        benchmark::DoNotOptimize(r.upper);
    }
    MathFunctionsInstance().bindRefusalReceiver({});
}
BENCHMARK(BM_OrdaneEvaluation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
