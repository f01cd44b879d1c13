// The Pareto analysis: the main table's twelve sources, and a user-defined
// worksheet of 200 root variables with a full correlation table, each beside
// the bare weights of the same rows (the derivative of the combined
// uncertainty for every row over the same arrays), so that the figure is the
// cost of the ranking, the names and the table around the weights.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/Statistics.h"
#include "model/Screens.h"
#include "model/State.h"
#include "reports/ParetoAnalysis.h"

namespace {

constexpr int kRoots = 200;

void mainTable() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    SUParameter.ToleranceUnitFactor = 1;
    SUBiasStdUncertainty = 0.1;
    MTEBiasStdUncertainty = 0.2;
    MainCorrelation.redim(12, 12);
    for (int k = 0; k < 12; ++k) {
        IncludeInTotal[k] = true;
        ErrorSourceStdUncertainty[k] = 0.1 * (k + 1);
        for (int j = k + 1; j < 12; ++j)
            MainCorrelation.at(k, j) = 0.01 * ((k + j) % 7);
    }
}

void userWorksheet() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    ParetoValueName = QStringLiteral("Uncertainty");
    RootVariableCount = kRoots;
    RootVariableNames = QStringList(kRoots + 1);
    RootVariableDescriptions = QStringList(kRoots + 1);
    RootSensitivityCoefficient = DoubleList(kRoots + 1, 0.0);
    RootStdUncertainty = DoubleList(kRoots + 1, 0.0);
    RootIncluded = FlagList(kRoots + 1, true);
    UserCorrelation.redim(kRoots, kRoots);
    for (int i = 1; i <= kRoots; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootSensitivityCoefficient[i] = 1.0 + 0.01 * i;
        RootStdUncertainty[i] = 0.001 * ((i * 37) % 101 + 1);
        for (int j = i + 1; j <= kRoots; ++j)
            UserCorrelation.at(i, j) = 0.001 * ((i + j) % 13);
    }
    UserCombinedUncertainty = 1;
}

// The weights alone, over arrays as the analysis holds them.
struct BareRows {
    std::vector<double> u;
    std::vector<int> include;
    std::vector<std::vector<double>> rho;
    int first = 0, last = 0;
};

BareRows mainRows() {
    BareRows r;
    r.first = 0;
    r.last = 11;
    r.u.assign(12, 0.0);
    r.include.assign(12, -1);
    r.rho.assign(13, std::vector<double>(13));
    for (int k = 0; k < 12; ++k) {
        r.u[k] = ErrorSourceStdUncertainty[k];
        for (int j = 0; j <= 12; ++j)
            r.rho[k][j] = MainCorrelation.at(k, j);
    }
    return r;
}

BareRows userRows() {
    BareRows r;
    r.first = 1;
    r.last = kRoots;
    r.u.assign(kRoots + 1, 0.0);
    r.include.assign(kRoots + 1, -1);
    r.rho.assign(kRoots + 1, std::vector<double>(kRoots + 1));
    for (int i = 1; i <= kRoots; ++i) {
        r.u[i] = RootSensitivityCoefficient[i] * RootStdUncertainty[i];
        for (int j = 0; j <= kRoots; ++j)
            r.rho[i][j] = UserCorrelation.at(i, j);
    }
    return r;
}

void weighBare(benchmark::State& state, const BareRows& r) {
    for (auto _ : state) {
        double total = 0.0;
        for (int k = r.first; k <= r.last; ++k)
            total += CombinedUncertaintySensitivity(r.u, r.rho, r.include, k, r.first, r.last);
        benchmark::DoNotOptimize(total);
    }
}

void BM_ParetoMainTable(benchmark::State& state) {
    mainTable();
    for (auto _ : state) {
        const ParetoAnalysis a =
            BuildParetoAnalysis(gAnalysis, gSession, gSettings, Screen::MainScreen);
        benchmark::DoNotOptimize(a.rows.size());
    }
}
BENCHMARK(BM_ParetoMainTable)->Unit(benchmark::kMicrosecond);

void BM_BareWeightsMainTable(benchmark::State& state) {
    mainTable();
    weighBare(state, mainRows());
}
BENCHMARK(BM_BareWeightsMainTable)->Unit(benchmark::kMicrosecond);

void BM_ParetoUserWorksheet200(benchmark::State& state) {
    userWorksheet();
    for (auto _ : state) {
        const ParetoAnalysis a =
            BuildParetoAnalysis(gAnalysis, gSession, gSettings, Screen::UserErrorWorksheet);
        benchmark::DoNotOptimize(a.rows.size());
    }
}
BENCHMARK(BM_ParetoUserWorksheet200)->Unit(benchmark::kMillisecond);

void BM_BareWeightsUserWorksheet200(benchmark::State& state) {
    userWorksheet();
    weighBare(state, userRows());
}
BENCHMARK(BM_BareWeightsUserWorksheet200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
