// A full recompute of the main table's total row: twelve included sources
// with finite degrees of freedom and every one of the 66 correlation pairs
// set, against the bare arithmetic of the same combination (variance with
// correlations, Welch-Satterthwaite, Student's t) in the same run.
// Argument: 0 infinite degrees of freedom (normal k), 1 finite (Student's t).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>

#include "BenchGroups.h"
#include "core/CombinedUncertainty.h"
#include "core/Statistics.h"

namespace {

// The redim call in setUpTable repeats this count as a literal 12, so the two have to change
// together.
constexpr int kSources = 12;

void setUpTable(bool finite, ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.records.SUParameter.ToleranceUnitFactor = 1.0;
    // These two figures reappear as u[0] and u[1] in BM_BareCombination. Change them in both
    // places, or the two benchmarks no longer combine the same numbers.
    groups.BiasStdUncertainty[ParameterSide::Subject] = 0.11;
    groups.BiasStdUncertainty[ParameterSide::Measuring] = 0.07;
    groups.mainTable.TotalConfidence = 95.0;
    groups.correlation.MainCorrelation.redim(12, 12);
    for (int i = 0; i < kSources; ++i) {
        groups.mainTable.rows[i].IncludeInTotal = true;
        groups.mainTable.rows[i].ErrorSourceStdUncertainty = 0.05 + 0.01 * i;
        // Zero stands for infinite degrees of freedom; the finite case runs from 10 for the first
        // row to 21 for the last.
        groups.mainTable.rows[i].ErrorSourceDegFreedom = finite ? 10.0 + i : 0.0;
        groups.mainTable.rows[i].ErrorSourceStdUncertaintyDigits = 3;
        // Only cells with j above i are written, each pair once. The coefficient cycles through
        // 0.00 to 0.06: pair (0, 1) gets 0.01, pair (1, 5) gets 0.06.
        for (int j = i + 1; j < kSources; ++j)
            groups.correlation.MainCorrelation.at(i, j) = 0.01 * ((i + j) % 7);
    }
    for (ErrorSourceRow& row : groups.mainTable.rows)
        row.ErrorSourceStdUncertaintyFormat = row.ErrorSourceLimitsFormat =
            QStringLiteral("#,##0.000");
}

void BM_ComputeCombinedUncertainty(benchmark::State& state, ProcessState& groups) {
    setUpTable(state.range(0) != 0, groups);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeCombinedUncertainty(groups, groups));
        benchmark::DoNotOptimize(groups.TotalErrorLimits);
    }
}

// The same numbers from plain arrays: no state, no display texts.
void BM_BareCombination(benchmark::State& state) {
    const bool finite = state.range(0) != 0;
    std::array<double, kSources> u{}, d{};
    std::array<std::array<double, kSources>, kSources> r{};
    u[0] = 0.11;
    u[1] = 0.07;
    for (int i = 0; i < kSources; ++i) {
        // Leaves the two bias figures set above in place; the formula takes over at u[2] = 0.07.
        if (i > 1)
            u[i] = 0.05 + 0.01 * i;
        d[i] = finite ? 10.0 + i : 0.0;
        for (int j = i + 1; j < kSources; ++j)
            r[i][j] = 0.01 * ((i + j) % 7);
    }
    for (auto _ : state) {
        // V gathers the variance with the correlation terms, S the same squares without them. The
        // degrees of freedom come from S, the final root from V, so the two cannot be merged.
        double V = 0.0, S = 0.0, W = 0.0;
        for (int i = 0; i < kSources; ++i) {
            V += u[i] * u[i];
            S += u[i] * u[i];
            // Keeps the divisor above zero. With infinite degrees of freedom no source passes, W
            // stays 0, dof becomes 0 and k keeps its normal value.
            if (d[i] > 1.0)
                W += u[i] * u[i] * u[i] * u[i] / (d[i] - 1.0);
            for (int j = i + 1; j < kSources; ++j)
                V += 2.0 * r[i][j] * u[i] * u[j];
        }
        // In the finite case S is 0.1575 and W about 0.0001567, so S * S / W is about 158.3 and
        // dof is 158.
        const double dof = W > 0.0 ? std::nearbyint(S * S / W) : 0.0;
        double k = 1.959963984540054;
        if (dof > 0.0)
            StudentsTQuantile(0.95, dof, k);
        benchmark::DoNotOptimize(k * std::sqrt(V));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The registered benchmark holds only a reference to this object through std::ref, so it has
    // to outlive RunSpecifiedBenchmarks.
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_ComputeCombinedUncertainty", BM_ComputeCombinedUncertainty,
                                 std::ref(groups))
        ->Arg(0)
        ->Arg(1);
    benchmark::RegisterBenchmark("BM_BareCombination", BM_BareCombination)->Arg(0)->Arg(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
