// The normality tests of a 1000-point sample, each run a first one (the
// simulation is the costly part, measured alone as well), and the calibration
// interval of each reliability model, the closed forms against the gamma
// model's search.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/CalibrationInterval.h"
#include "core/Reliability.h"
#include "core/SampleStatistics.h"
#include "core/SampleTests.h"
#include "model/analysis/Session.h"

namespace {

// The values come from a fixed formula, so each run tests identical data. i * i is computed in
// int, which limits n to 46341: 46340 squared still fits in 32 bits, 46341 squared does not.
std::vector<double> sample(int n) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = std::sin(i * 1.7) + 0.3 * std::cos(i * i * 0.3);
    return x;
}

void BM_NormalityTests(benchmark::State& state) {
    const std::vector<double> x = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Without this, iterations after the first could reuse the kept simulation and the costly
        // part would drop out of the time.
        ForgetSimulatedMoments();
        benchmark::DoNotOptimize(RunNormalityTests(x, 0.95).limits);
    }
}

void BM_SimulatedMoments(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        ForgetSimulatedMoments();
        benchmark::DoNotOptimize(
            SimulatedMomentDistribution(n, QStringLiteral("Kurtosis"), 0, 0).sd);
    }
}

struct IntervalCase {
    ReliabilityModelKind model;
    double a, b, c, r;
};
// The benchmark argument is an index into this table, so the order of the rows decides which model
// a result such as /3 belongs to; the label set in the loop's function names it.
const IntervalCase kCases[] = {
    {ReliabilityModelKind::Exponential, 0.98, 0.02, 0.0, 0.8},
    {ReliabilityModelKind::MixedExponential, 0.1, 0.8, 0.0, 0.6},
    {ReliabilityModelKind::Weibull, 0.99, 0.05, 1.7, 0.8},
    {ReliabilityModelKind::Gamma, 0.97, 0.15, 0.0, 0.8},
    {ReliabilityModelKind::MortalityDrift, 0.98, 0.01, 0.003, 0.7},
    {ReliabilityModelKind::Warranty, 0.5, 20.0, 0.0, 0.6},
    {ReliabilityModelKind::RandomWalk, 0.5, 0.05, 0.0, 0.8},
    {ReliabilityModelKind::RestrictedRandomWalk, 0.5, 0.4, 0.2, 0.9},
};

void BM_CalibrationInterval(benchmark::State& state) {
    const IntervalCase& k = kCases[state.range(0)];
    state.SetLabel(reliabilityModelName(k.model).toStdString());
    for (auto _ : state) {
        // The row's members are passed in the order they are declared, and the last argument is
        // 1.0 for each model.
        const IntervalSolution s = solveCalibrationInterval(k.model, k.a, k.b, k.c, k.r, 1.0);
        benchmark::DoNotOptimize(s);
    }
}

}  // namespace

BENCHMARK(BM_NormalityTests)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedMoments)->Arg(1000)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, so 0 to 7 covers the eight rows of kCases. A new row needs a
// higher upper bound, and a bound above the last row would index past the table.
BENCHMARK(BM_CalibrationInterval)->DenseRange(0, 7);

BENCHMARK_MAIN();
