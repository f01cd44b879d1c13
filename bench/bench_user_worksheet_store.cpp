// The user-defined worksheet's OK with 200 root variables of 30 samples each
// and a full correlation table: storing the grid into the tables, every
// table resized and the main total recomputed; and the snapshot that Cancel
// puts back, taken and restored. Each beside copying the same tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "model/RootVariableTables.h"
#include "model/State.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

constexpr int kVariables = 200;
constexpr int kSamples = 30;

void fillTables() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    RootVariableCount = kVariables;
    RootSampleCapacity = kSamples;
    ResizeErrorSourceTables(gAnalysis, gSession, kVariables);
    UserCorrelation.redim(kVariables, kVariables);
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootStdUncertainty[i] = 0.001 * i;
        RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        RootMeanValue[i] = 1.0 + 0.01 * i;
        RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        RootSensitivityCoefficient[i] = 1.0;
        RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.0");
        RootIncluded[i] = true;
        RootOffsetUnitFactor[i] = 1.0;
        RootDegreesOfFreedom[i] = kSamples - 1;
        RootSampleSize[i] = kSamples;
        for (int s = 1; s <= kSamples; ++s) {
            RootSampleValues.at(i, s) = RootMeanValue[i] + 0.0001 * s;
            RootSampleFlags.at(i, s) = 4;
            RootSampleFormats.at(i, s) = QStringLiteral("#,##0.0000");
        }
        for (int j = i + 1; j <= kVariables; ++j)
            UserCorrelation.at(i, j) = 0.01;
        equation += QStringLiteral(" + x%1").arg(i);
    }
    UserParameterEquation = equation;
    SUParameter.ToleranceUnitFactor = 1.0;
    CurrentErrorSource = 11;
    IncludeInTotal[11] = true;
}

// Copies every table the snapshot holds and assigns it back, as a plain
// program would keep its own copy.
void copyTables() {
    auto names = RootVariableNames;
    auto u = RootStdUncertainty;
    auto mean = RootMeanValue;
    auto samples = RootSampleValues;
    auto flags = RootSampleFlags;
    auto formats = RootSampleFormats;
    auto correlation = UserCorrelation;
    auto imported = RootImportedSummary;
    auto references = RootReferenceValues;
    benchmark::DoNotOptimize(names);
    RootVariableNames = names;
    RootStdUncertainty = u;
    RootMeanValue = mean;
    RootSampleValues = samples;
    RootSampleFlags = flags;
    RootSampleFormats = formats;
    UserCorrelation = correlation;
    RootImportedSummary = imported;
    RootReferenceValues = references;
}

void BM_CopyTables(benchmark::State& state) {
    fillTables();
    for (auto _ : state)
        copyTables();
}
BENCHMARK(BM_CopyTables)->Unit(benchmark::kMillisecond);

void BM_StoreResults(benchmark::State& state) {
    fillTables();
    auto w = std::make_unique<UserErrorWorksheet>(ProcessGroups());
    w->Form_Load();
    for (auto _ : state) {
        w->StoreResults();
        benchmark::DoNotOptimize(ErrorSourceStdUncertainty[12]);
    }
}
BENCHMARK(BM_StoreResults)->Unit(benchmark::kMillisecond);

void BM_SnapshotTakeAndRestore(benchmark::State& state) {
    fillTables();
    UserWorksheetSnapshot snapshot;
    for (auto _ : state) {
        snapshot.take(gAnalysis, gSession);
        // A change forces the copies apart, as the worksheet's edits do.
        UserCorrelation.at(1, 2) = 0.5;
        RootSampleValues.at(1, 1) = 2.0;
        snapshot.restore(gAnalysis, gSession);
    }
}
BENCHMARK(BM_SnapshotTakeAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedResources::bind(gSession, gSettings);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
