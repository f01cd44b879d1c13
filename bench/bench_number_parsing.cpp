// Reading the number a text begins with, for texts of a growing count of
// digits: a number out of range (nines) and one in range (a long fraction).
// Arguments: the count of digits.
#include <benchmark/benchmark.h>

#include <QString>

#include "platform/numbers/NumberParsing.h"

namespace {

void BM_TrimOutOfRangeDigits(benchmark::State& state) {
    const QString text = QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('9'));
    for (auto _ : state)
        benchmark::DoNotOptimize(TrimToNumeric(text));
    state.SetComplexityN(state.range(0));
}

void BM_TrimLongFraction(benchmark::State& state) {
    const QString text = QStringLiteral("0.") +
                         QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('5')) +
                         QStringLiteral(" V");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextNumber(text));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_TrimOutOfRangeDigits)->RangeMultiplier(8)->Range(512, 1 << 20)->Complexity();
BENCHMARK(BM_TrimLongFraction)->RangeMultiplier(8)->Range(512, 1 << 20)->Complexity();
BENCHMARK_MAIN();
