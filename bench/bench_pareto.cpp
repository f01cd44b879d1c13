// The Pareto analysis: the main table's twelve sources, and a user-defined
// worksheet of 200 root variables with a full correlation table, each beside
// the bare weights of the same rows (the derivative of the combined
// uncertainty for every row over the same arrays), so that the figure is the
// cost of the ranking, the names and the table around the weights.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "BenchGroups.h"
#include "core/Statistics.h"
#include "model/Screens.h"
#include "reports/ParetoAnalysis.h"

namespace {

// Times the Pareto analysis of a small and a large table, and beside each the weight calculation
// alone. mainTable and userWorksheet fill the shared ProcessState; the analysis reads it directly,
// while mainRows and userRows first copy the same figures into plain vectors for weighBare. Each
// benchmark fills the state anew before its timed loop, so the order in which they run does not
// matter.
constexpr int kRoots = 200;

void mainTable(ProcessState& groups) {
    // Clears whatever the benchmark before this one left in the shared object, which may be the
    // other table.
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.records.SUParameter.ToleranceUnitFactor = 1;
    groups.BiasStdUncertainty[ParameterSide::Subject] = 0.1;
    groups.BiasStdUncertainty[ParameterSide::Measuring] = 0.2;
    // The argument is the highest index in use, not a count: mainRows reads column 12 as well.
    groups.correlation.MainCorrelation.redim(12, 12);
    for (int k = 0; k < 12; ++k) {
        groups.mainTable.rows[k].IncludeInTotal = true;
        groups.mainTable.rows[k].ErrorSourceStdUncertainty = 0.1 * (k + 1);
        // Just the cells above the diagonal are set, to small values from 0 to 0.06: row 2, column
        // 4 gets 0.06, and row 3, column 4 gets 0.
        for (int j = k + 1; j < 12; ++j)
            groups.correlation.MainCorrelation.at(k, j) = 0.01 * ((k + j) % 7);
    }
}

void userWorksheet(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.ParetoValueName = QStringLiteral("Uncertainty");
    groups.root.RootVariableCount = kRoots;
    // Root variables count from 1, so each list has 201 entries and entry 0 belongs to no
    // variable.
    groups.root.RootVariableNames = QStringList(kRoots + 1);
    groups.notes.RootVariableDescriptions = QStringList(kRoots + 1);
    groups.root.RootSensitivityCoefficient = DoubleList(kRoots + 1, 0.0);
    groups.root.RootStdUncertainty = DoubleList(kRoots + 1, 0.0);
    groups.root.RootIncluded = FlagList(kRoots + 1, true);
    groups.root.UserCorrelation.redim(kRoots, kRoots);
    for (int i = 1; i <= kRoots; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.root.RootSensitivityCoefficient[i] = 1.0 + 0.01 * i;
        // The remainder scatters the sizes, so that the rows do not arrive already ranked: x1 gets
        // 0.038, x2 gets 0.075 and x3 gets 0.011. Adding 1 keeps each value above zero, as for
        // x101, where the remainder is 0 and the result 0.001.
        groups.root.RootStdUncertainty[i] = 0.001 * ((i * 37) % 101 + 1);
        for (int j = i + 1; j <= kRoots; ++j)
            groups.root.UserCorrelation.at(i, j) = 0.001 * ((i + j) % 13);
    }
    groups.root.UserCombinedUncertainty = 1;
}

// The weights alone, over arrays as the analysis holds them.
struct BareRows {
    std::vector<double> u;
    std::vector<int> include;
    std::vector<std::vector<double>> rho;
    // Both ends are inclusive: 0 to 11 for the main table, 1 to 200 for the root variables.
    int first = 0, last = 0;
};

// Copies the main table as mainTable left it. The matrix has 13 rows and columns to hold index 12;
// its last row stays zero and lies outside first to last.
BareRows mainRows(ProcessState& groups) {
    BareRows r;
    r.first = 0;
    r.last = 11;
    r.u.assign(12, 0.0);
    r.include.assign(12, -1);
    r.rho.assign(13, std::vector<double>(13));
    for (int k = 0; k < 12; ++k) {
        r.u[k] = groups.mainTable.rows[k].ErrorSourceStdUncertainty;
        for (int j = 0; j <= 12; ++j)
            r.rho[k][j] = groups.correlation.MainCorrelation.at(k, j);
    }
    return r;
}

BareRows userRows(ProcessState& groups) {
    BareRows r;
    r.first = 1;
    r.last = kRoots;
    r.u.assign(kRoots + 1, 0.0);
    r.include.assign(kRoots + 1, -1);
    r.rho.assign(kRoots + 1, std::vector<double>(kRoots + 1));
    for (int i = 1; i <= kRoots; ++i) {
        // A root variable weighs in with its uncertainty times its sensitivity coefficient: for
        // x1, 1.01 * 0.038 = 0.03838.
        r.u[i] = groups.root.RootSensitivityCoefficient[i] * groups.root.RootStdUncertainty[i];
        for (int j = 0; j <= kRoots; ++j)
            r.rho[i][j] = groups.root.UserCorrelation.at(i, j);
    }
    return r;
}

// Asks for the weight of one row after another. The sum has no meaning of its own; it gives the
// compiler a result that it must keep.
void weighBare(benchmark::State& state, const BareRows& r) {
    for (auto _ : state) {
        double total = 0.0;
        for (int k = r.first; k <= r.last; ++k)
            total += CombinedUncertaintySensitivity(r.u, r.rho, r.include, k, r.first, r.last);
        benchmark::DoNotOptimize(total);
    }
}

void BM_ParetoMainTable(benchmark::State& state, ProcessState& groups) {
    mainTable(groups);
    for (auto _ : state) {
        const ParetoAnalysis a = BuildParetoAnalysis(groups, groups, groups, Screen::MainScreen, kParetoMainSlot);
        benchmark::DoNotOptimize(a.rows.size());
    }
}

void BM_BareWeightsMainTable(benchmark::State& state, ProcessState& groups) {
    mainTable(groups);
    // The rows are copied before weighBare starts its loop, so the copying is not timed.
    weighBare(state, mainRows(groups));
}

void BM_ParetoUserWorksheet200(benchmark::State& state, ProcessState& groups) {
    userWorksheet(groups);
    for (auto _ : state) {
        // The analysis is built and destroyed within each pass, so the memory for its rows counts
        // too.
        const ParetoAnalysis a =
            BuildParetoAnalysis(groups, groups, groups, Screen::UserErrorWorksheet,
                                kParetoMainSlot);
        benchmark::DoNotOptimize(a.rows.size());
    }
}

void BM_BareWeightsUserWorksheet200(benchmark::State& state, ProcessState& groups) {
    userWorksheet(groups);
    weighBare(state, userRows(groups));
}

}  // namespace

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    // The two benchmarks of a pair share a time unit, microseconds here and milliseconds for the
    // 200 variables, so their figures can be compared directly.
    benchmark::RegisterBenchmark("BM_ParetoMainTable", BM_ParetoMainTable, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareWeightsMainTable", BM_BareWeightsMainTable,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ParetoUserWorksheet200", BM_ParetoUserWorksheet200,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareWeightsUserWorksheet200", BM_BareWeightsUserWorksheet200,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows; anything left over ends the program with code
    // 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
