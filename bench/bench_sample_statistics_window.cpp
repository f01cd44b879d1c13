// The normality test of the sample statistics window on the largest sample
// the cells test takes (1,500 values), first and again, against one pass of
// the simulation's normal draws, sorting the same values, one chi-square
// quantile and the skewness and kurtosis tests alone; and the SMPC
// results window opened offscreen against the bare SMPC estimate it runs
// while it loads. The first test of each kind and the pass of its draws run
// in turns in one benchmark, whose ratio is printed beside its target: the
// draws are the floor, as the simulation of the sample size is all but the
// whole test, and a pass of them is nothing but the generator and the
// inverse normal the simulation calls for each of its values.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "BenchWindowGroups.h"
#include "ThreadClock.h"
#include "core/MathLibrary.h"
#include "core/NormalityTest.h"
#include "core/SampleStatistics.h"
#include "core/SampleTests.h"
#include "core/Smpc.h"
#include "platform/UiServices.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/SPCResultsForm.h"

namespace {

constexpr int kValues = 1500;

std::vector<double> sample() {
    std::vector<double> v;
    for (int i = 1; i <= kValues; ++i)
        v.push_back(10.0 + 0.01 * std::sin(i * 0.7) + 0.003 * std::cos(i * 1.3));
    return v;
}

NormTestInput input(const std::vector<double>& v, const std::vector<std::int32_t>& counts) {
    NormTestInput in;
    in.values = v;
    in.counts = counts;
    in.totalCount = std::int64_t(v.size());
    double m = 0, s = 0;
    for (double x : v)
        m += x;
    m /= double(v.size());
    for (double x : v)
        s += (x - m) * (x - m);
    in.mean = m;
    in.s = std::sqrt(s / double(v.size() - 1));
    in.confidence = 0.95;
    return in;
}

// The first Run Test of a sample size: the simulated figures are forgotten
// before each run.
void BM_NormTestValues(benchmark::State& state) {
    const std::vector<double> v = sample();
    const NormTestInput in = input(v, {});
    for (auto _ : state) {
        ForgetSimulatedMoments();
        benchmark::DoNotOptimize(NormTestValues(in).chiSquare);
    }
}

// A second Run Test of the same sample size.
void BM_NormTestValuesAgain(benchmark::State& state) {
    const std::vector<double> v = sample();
    const NormTestInput in = input(v, {});
    ForgetSimulatedMoments();
    NormTestValues(in);
    for (auto _ : state)
        benchmark::DoNotOptimize(NormTestValues(in).chiSquare);
}

void BM_NormTestCells(benchmark::State& state) {
    const std::vector<double> v = sample();
    const std::vector<std::int32_t> counts(v.size(), 1);
    const NormTestInput in = input(v, counts);
    for (auto _ : state) {
        ForgetSimulatedMoments();
        benchmark::DoNotOptimize(NormTestCells(in).chiSquare);
    }
}

// The floor of the simulation: one pass of as many normal draws as it makes
// (1000 samples of 1,500) from the same generator, re-seeded with its table.
double onePassOfNormalDraws() {
    restartUniformRandom(5050 * kValues);
    double sum = 0.0;
    for (int i = 0; i < 1000 * kValues; ++i)
        sum += InvNorm(UniformRandom());
    return sum;
}

void BM_OnePassOfNormalDraws(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(onePassOfNormalDraws());
}

// A first Run Test (values, or cells) and one pass of its draws in each
// iteration, which goes first by turns; ratio is the CPU time of the test over
// that of the draws. Both read a table of 30 MB at random, so the other
// programs of a shared machine move either of them: the more iterations, the
// steadier the ratio.
void BM_NormTestOverItsDraws(benchmark::State& state) {
    const bool cells = state.range(0) != 0;
    state.SetLabel(cells ? "cells" : "values");
    const std::vector<double> v = sample();
    // The input holds views of the values and the counts.
    const std::vector<std::int32_t> counts(cells ? v.size() : 0, 1);
    const NormTestInput in = input(v, counts);
    double test = 0.0, draws = 0.0;
    bool drawsFirst = false;
    const auto timeDraws = [&] {
        const double t0 = threadSeconds();
        benchmark::DoNotOptimize(onePassOfNormalDraws());
        draws += threadSeconds() - t0;
    };
    for (auto _ : state) {
        ForgetSimulatedMoments();
        drawsFirst = !drawsFirst;
        if (drawsFirst)
            timeDraws();
        const double t0 = threadSeconds();
        const NormTestOutcome outcome = cells ? NormTestCells(in) : NormTestValues(in);
        test += threadSeconds() - t0;
        if (!drawsFirst)
            timeDraws();
        // A test that ended early would be measured against draws it never made.
        if (!outcome.momentsTested || !outcome.chiSquareRun) {
            state.SkipWithError("the normality test did not run to its end");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["test_ms"] = 1e3 * test / runs;
    state.counters["draws_ms"] = 1e3 * draws / runs;
    state.counters["ratio"] = draws > 0.0 ? test / draws : 0.0;
    state.counters["target"] = 1.02;
}

void BM_SortTheSameValues(benchmark::State& state) {
    const std::vector<double> v = sample();
    for (auto _ : state) {
        std::vector<double> w = v;
        std::sort(w.begin(), w.end());
        benchmark::DoNotOptimize(w.data());
    }
}

// The skewness and kurtosis tests alone (simulated moments and a gamma tail
// quantile), which both normality tests run before the chi-square test.
void BM_SkewnessAndKurtosisOnly(benchmark::State& state) {
    const std::vector<double> v = sample();
    const NormTestInput in = input(v, {});
    std::vector<double> z;
    for (double x : v)
        z.push_back((x - in.mean) / in.s);
    for (auto _ : state) {
        ForgetSimulatedMoments();
        benchmark::DoNotOptimize(RunNormalityTests(z, 0.95).limits);
    }
}

void BM_OneChiSquareQuantile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ChiSquareQuantile(0.95, 38.0));
}

void smpcAnalysis(ProcessState& groups) {
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.correlation.MainCorrelation.redim(12, 12);
    groups.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    groups.records.SUParameter.NominalValue = groups.TemplateParameter.NominalValue = 10.0;
    groups.records.SUParameter.NominalUnits = QStringLiteral("V");
    groups.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    groups.records.SUParameter.ToleranceUnitFactor = 1000.0;
    groups.mainTable.rows[0].ErrorSourceConfidence =
        groups.mainTable.rows[1].ErrorSourceConfidence = 95.0;
    groups.mainTable.rows[0].ErrorSourceLimits = groups.mainTable.rows[1].ErrorSourceLimits = 196.0;
    groups.BiasStdUncertainty[ParameterSide::Subject] =
        groups.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
    groups.samples.DataEntrySampleMean = {0, 10.2, 10.0};
    groups.samples.DataEntrySampleCount = {0, 5, 11};
    groups.samples.DataEntryValueCount = {0, 5, 11};
}

void BM_OpenSmpcWindow(benchmark::State& state, ProcessState& groups) {
    smpcAnalysis(groups);
    for (auto _ : state) {
        SPCResultsForm w(SPCResultsForm::partsOf(groupsOf(groups), TotalRowCells{}),
                         servicesOver(groupsOf(groups)));
        benchmark::DoNotOptimize(w.loaded());
    }
}

void BM_BareComputeSmpc(benchmark::State& state, ProcessState& groups) {
    smpcAnalysis(groups);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeSmpc(groups, groups));
        benchmark::DoNotOptimize(groups.SmpcBiasEstimate[2]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_NormTestValues", BM_NormTestValues)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_NormTestValuesAgain", BM_NormTestValuesAgain)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_NormTestCells", BM_NormTestCells)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OnePassOfNormalDraws", BM_OnePassOfNormalDraws)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_NormTestOverItsDraws", BM_NormTestOverItsDraws)
        ->DenseRange(0, 1)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SortTheSameValues", BM_SortTheSameValues)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SkewnessAndKurtosisOnly", BM_SkewnessAndKurtosisOnly)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OneChiSquareQuantile", BM_OneChiSquareQuantile)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OpenSmpcWindow", BM_OpenSmpcWindow, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareComputeSmpc", BM_BareComputeSmpc, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
