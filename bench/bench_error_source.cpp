// One keystroke in the error-source worksheet: the containment limit, the
// Type B estimate, the statistics of the grid sample read from its cell
// texts, the t statistic and the Welch-Satterthwaite degrees of freedom,
// beside the bare arithmetic of the same values in the same run. Argument:
// the sample size (4999 takes Student's t, 5000 the normal quantile).
#include <benchmark/benchmark.h>

#include <QStringList>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/ErrorSourceComputation.h"
#include "core/MathLibrary.h"

namespace {

QStringList cellTexts(int n) {
    QStringList cells;
    for (int i = 0; i < n; ++i)
        cells << QString::number(10.0 + 0.001 * (i % 97), 'f', 3);
    return cells;
}

void BM_KeystrokeRecompute(benchmark::State& state) {
    const QStringList cells = cellTexts(static_cast<int>(state.range(0)));
    const std::array<LimitTerm, 4> terms{LimitTerm{"1", "10.000"}, LimitTerm{"0.5", "5.00"},
                                         LimitTerm{}, LimitTerm{}};
    for (auto _ : state) {
        const ErrorLimitResult limit = ComputeErrorLimit("0.1", terms, 1.0, 0, 0, 0.0);
        const SampleStatistics s = ComputeSampleStatistics(cells, 0, 10.0, 3, 1.0, 0);
        const TStatisticResult t = ComputeTStatistic(95.0, s.n);
        UncertaintyInput in;
        in.errorLimit = limit.limit;
        in.coverageFactor = 2.0;
        in.stdDeviation = s.stdDeviation;
        in.sampleSize = s.n;
        in.typeBSampleSize = 11.0;
        const UncertaintyResult r = CombineUncertainty(in);
        benchmark::DoNotOptimize(t.t);
        benchmark::DoNotOptimize(r.degreesOfFreedom);
    }
}

void BM_BareArithmetic(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = 10.0 + 0.001 * (i % 97);
    for (auto _ : state) {
        const double limit = std::abs(0.1 + 0.01 * 10.0 + 0.005 * 5.0);
        double sum = 0.0;
        for (double v : x)
            sum += v - 10.0;
        const double mean = sum / n;
        double q = 0.0;
        for (double v : x)
            q += (v - 10.0 - mean) * (v - 10.0 - mean);
        const double sd = std::sqrt(q / (n - 1));
        const double t =
            tOrNormalCoverageFactor(0.95, isInfiniteStoredDegreesOfFreedom(n) ? 0 : n - 1);
        const double uB = limit / 2.0;
        const double u2 = sd * sd + uB * uB;
        const double v = std::nearbyint(
            1.0 / (std::pow(sd * sd / u2, 2) / (n - 1) + std::pow(uB * uB / u2, 2) / 10.0));
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(v);
    }
}

}  // namespace

BENCHMARK(BM_KeystrokeRecompute)->Arg(4999)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareArithmetic)->Arg(4999)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
