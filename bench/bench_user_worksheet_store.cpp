// The user-defined worksheet's OK with 200 root variables of 30 samples each
// and a full correlation table: storing the grid into the tables, every
// table resized and the main total recomputed; and the snapshot that Cancel
// puts back, taken and restored. Each beside copying the same tables.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "model/RootVariableTables.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

constexpr int kVariables = 200;
constexpr int kSamples = 30;

void fillTables(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.RootVariableCount = kVariables;
    groups.RootSampleCapacity = kSamples;
    ResizeErrorSourceTables(groups, groups, kVariables);
    groups.UserCorrelation.redim(kVariables, kVariables);
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        groups.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.RootStdUncertainty[i] = 0.001 * i;
        groups.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        groups.RootMeanValue[i] = 1.0 + 0.01 * i;
        groups.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        groups.RootSensitivityCoefficient[i] = 1.0;
        groups.RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.0");
        groups.RootIncluded[i] = true;
        groups.RootOffsetUnitFactor[i] = 1.0;
        groups.RootDegreesOfFreedom[i] = kSamples - 1;
        groups.RootSampleSize[i] = kSamples;
        for (int s = 1; s <= kSamples; ++s) {
            groups.RootSampleValues.at(i, s) = groups.RootMeanValue[i] + 0.0001 * s;
            groups.RootSampleFlags.at(i, s) = 4;
            groups.RootSampleFormats.at(i, s) = QStringLiteral("#,##0.0000");
        }
        for (int j = i + 1; j <= kVariables; ++j)
            groups.UserCorrelation.at(i, j) = 0.01;
        equation += QStringLiteral(" + x%1").arg(i);
    }
    groups.UserParameterEquation = equation;
    groups.SUParameter.ToleranceUnitFactor = 1.0;
    groups.CurrentErrorSource = 11;
    groups.IncludeInTotal[11] = true;
}

// Copies every table the snapshot holds and assigns it back, as a plain
// program would keep its own copy.
void copyTables(ProcessState& groups) {
    auto names = groups.RootVariableNames;
    auto u = groups.RootStdUncertainty;
    auto mean = groups.RootMeanValue;
    auto samples = groups.RootSampleValues;
    auto flags = groups.RootSampleFlags;
    auto formats = groups.RootSampleFormats;
    auto correlation = groups.UserCorrelation;
    auto imported = groups.RootImportedSummary;
    auto references = groups.RootReferenceValues;
    benchmark::DoNotOptimize(names);
    groups.RootVariableNames = names;
    groups.RootStdUncertainty = u;
    groups.RootMeanValue = mean;
    groups.RootSampleValues = samples;
    groups.RootSampleFlags = flags;
    groups.RootSampleFormats = formats;
    groups.UserCorrelation = correlation;
    groups.RootImportedSummary = imported;
    groups.RootReferenceValues = references;
}

void BM_CopyTables(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    for (auto _ : state)
        copyTables(groups);
}

void BM_StoreResults(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    auto w = std::make_unique<UserErrorWorksheet>(groupsOf(groups));
    w->Form_Load();
    for (auto _ : state) {
        w->StoreResults();
        benchmark::DoNotOptimize(groups.ErrorSourceStdUncertainty[12]);
    }
}

void BM_SnapshotTakeAndRestore(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    UserWorksheetSnapshot snapshot;
    for (auto _ : state) {
        snapshot.take(groups, groups);
        // A change forces the copies apart, as the worksheet's edits do.
        groups.UserCorrelation.at(1, 2) = 0.5;
        groups.RootSampleValues.at(1, 1) = 2.0;
        snapshot.restore(groups, groups);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_CopyTables", BM_CopyTables, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StoreResults", BM_StoreResults, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SnapshotTakeAndRestore", BM_SnapshotTakeAndRestore,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
