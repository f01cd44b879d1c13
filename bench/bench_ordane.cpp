// The limit evaluation of the equation worksheet at its largest expected
// size, 500 variables and a 200-line equation section, beside a native C++
// form of the same arithmetic. The ratio of the two is the figure. And the
// worksheet file of that size, beside a plain write and read of its bytes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "core/OrdaneProgram.h"
#include "document/OrdaneSheetFile.h"
#include "core/ScriptObjects.h"
#include "model/analysis/Session.h"
#include "platform/TextFile.h"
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

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString path() {
    return folder().path() + QStringLiteral("/large.smr");
}

// The worksheet file of the same size: 500 variables and a 200-line
// section, written and read back, beside a plain write and read of its bytes.
const OrdaneSheetData& largeSheet() {
    static const OrdaneSheetData sheet = [] {
        OrdaneSheetData s;
        s.itemTexts = {QStringLiteral("Fluke"), QStringLiteral("8846A"), QString(),
                       QStringLiteral("Digital multimeter")};
        s.paramTexts = {QStringLiteral("DC Voltage"), QStringLiteral("10 V range"), QString()};
        s.area = QStringLiteral("Electrical");
        s.nominalUnits = QStringLiteral("V");
        s.toleranceUnits = QStringLiteral("mV");
        s.upperEquation = QStringLiteral("L1 = a1 * 0.000035 + 0.5");
        s.lowerEquation = QStringLiteral("L2 = -(a1 * 0.000035 + 0.5)");
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("b%1 = a%1 * 1.0E-6 + b%2 ' step %1").arg(i).arg(i - 1);
        s.section = lines.join(QStringLiteral("\r\n"));
        s.precision = 3;
        for (int r = 1; r <= 500; ++r)
            s.rows.push_back({QStringLiteral("a%1").arg(r), QStringLiteral("reading %1").arg(r),
                              QStringLiteral("%1.25").arg(r), QStringLiteral("mV")});
        return s;
    }();
    return sheet;
}

void BM_OrdaneSheetWriteRead(benchmark::State& state) {
    for (auto _ : state) {
        saveFileAtomically(path(), writeOrdaneSheet(largeSheet()));
        QByteArray bytes;
        readWholeFile(path(), bytes);
        OrdaneSheetData back;
        if (readOrdaneSheet(bytes, back) != OrdaneSheetRead::Read)
            state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_OrdaneSheetWriteRead)->Unit(benchmark::kMillisecond);

// The same bytes saved and read with nothing made of them: the floor.
void BM_OrdaneSheetPlainBytes(benchmark::State& state) {
    const QByteArray bytes = writeOrdaneSheet(largeSheet());
    for (auto _ : state) {
        saveFileAtomically(path(), bytes);
        QByteArray back;
        readWholeFile(path(), back);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_OrdaneSheetPlainBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
