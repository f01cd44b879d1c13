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
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Three benchmarks work on one ProcessState owned by main: a plain copy of the tables, the
// worksheet's StoreResults, and a snapshot taken and restored. Each starts with fillTables,
// outside its timed loop, so all three see the same variables, samples and correlations.
// StoreResults needs a worksheet that has gone through Form_Load first, while the snapshot
// benchmark works on the tables directly and opens no window.
constexpr int kVariables = 200;
constexpr int kSamples = 30;

// Resets everything and fills it again; all variable and sample indexes count from 1.
void fillTables(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    bindNumbersTo(groups);
    groups.root.RootVariableCount = kVariables;
    // Set before the resize, which is given only the number of variables. The loop below writes
    // samples up to column 30 and does no sizing of its own.
    groups.root.RootSampleCapacity = kSamples;
    ResizeErrorSourceTables(groups, groups, kVariables);
    groups.root.UserCorrelation.redim(kVariables, kVariables);
    QString equation = QStringLiteral("y = 0");
    for (int i = 1; i <= kVariables; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.root.RootStdUncertainty[i] = 0.001 * i;
        groups.root.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.0000");
        groups.root.RootMeanValue[i] = 1.0 + 0.01 * i;
        groups.root.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootSensitivityCoefficient[i] = 1.0;
        groups.root.RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.0");
        groups.root.RootIncluded[i] = true;
        groups.root.RootOffsetUnitFactor[i] = 1.0;
        // One less than the sample size, so 29 for the 30 samples.
        groups.root.RootDegreesOfFreedom[i] = kSamples - 1;
        groups.root.RootSampleSize[i] = kSamples;
        // Fills 200 * 30 = 6,000 cells in each of the three sample tables.
        for (int s = 1; s <= kSamples; ++s) {
            // Spreads the samples just above the mean. For variable 1, whose mean is 1.01, they
            // run from 1.0101 to 1.0130.
            groups.root.RootSampleValues.at(i, s) = groups.root.RootMeanValue[i] + 0.0001 * s;
            groups.root.RootSampleFlags.at(i, s) = 4;
            groups.root.RootSampleFormats.at(i, s) = QStringLiteral("#,##0.0000");
        }
        // Only pairs above the diagonal are set, 19,900 in all.
        for (int j = i + 1; j <= kVariables; ++j)
            groups.root.UserCorrelation.at(i, j) = 0.01;
        equation += QStringLiteral(" + x%1").arg(i);
    }
    groups.root.UserParameterEquation = equation;
    groups.records.SUParameter.ToleranceUnitFactor = 1.0;
    // The current source and the row marked as included must be the same number, so that the
    // worksheet's own row counts in the total.
    groups.CurrentErrorSource = 11;
    groups.mainTable.rows[11].IncludeInTotal = true;
}

// Copies every table the snapshot holds and assigns it back, as a plain
// program would keep its own copy.
void copyTables(ProcessState& groups) {
    // Each auto is a separate object, so the assignments below put back a copy and not the table
    // itself.
    auto names = groups.root.RootVariableNames;
    auto u = groups.root.RootStdUncertainty;
    auto mean = groups.root.RootMeanValue;
    auto samples = groups.root.RootSampleValues;
    auto flags = groups.root.RootSampleFlags;
    auto formats = groups.root.RootSampleFormats;
    auto correlation = groups.root.UserCorrelation;
    auto imported = groups.root.RootImportedSummary;
    auto references = groups.root.RootReferenceValues;
    benchmark::DoNotOptimize(names);
    groups.root.RootVariableNames = names;
    groups.root.RootStdUncertainty = u;
    groups.root.RootMeanValue = mean;
    groups.root.RootSampleValues = samples;
    groups.root.RootSampleFlags = flags;
    groups.root.RootSampleFormats = formats;
    groups.root.UserCorrelation = correlation;
    groups.root.RootImportedSummary = imported;
    groups.root.RootReferenceValues = references;
}

void BM_CopyTables(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    for (auto _ : state)
        copyTables(groups);
}

void BM_StoreResults(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    // The tables are filled before the worksheet is created and loaded, so what it loads is the
    // full set of 200 variables.
    auto w = std::make_unique<UserErrorWorksheet>(UserErrorWorksheet::partsOf(groupsOf(groups)),
                                                  servicesOver(groupsOf(groups)));
    w->Form_Load();
    for (auto _ : state) {
        // Nothing edits the grid between passes, so each one stores the same content.
        w->StoreResults();
        // Reads row 12 of the main table, not the row 11 that fillTables marks as included.
        benchmark::DoNotOptimize(groups.mainTable.rows[12].ErrorSourceStdUncertainty);
    }
}

void BM_SnapshotTakeAndRestore(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    // One snapshot serves every pass, and each take starts the next round.
    UserWorksheetSnapshot snapshot;
    // The values are matched by position, so their order has to follow the members of
    // UserWorksheetSnapshotParts. The inner braces group five tables into one member.
    const UserWorksheetSnapshotParts parts{
        groups.root,
        groups.notes,
        {groups.RootVariableFlags, groups.UserDofCalcResult, groups.RootScratchpadTitles,
         groups.RootScratchpadStates, groups.CoefficientMessages},
        groups.mainTable.EquipmentListCount[1]};
    for (auto _ : state) {
        snapshot.take(parts);
        // A change forces the copies apart, as the worksheet's edits do.
        groups.root.UserCorrelation.at(1, 2) = 0.5;
        // One edit goes to each of the two largest kinds of table filled here, the correlations
        // and the samples.
        groups.root.RootSampleValues.at(1, 1) = 2.0;
        // Undoes both edits: correlation (1, 2) goes back from 0.5 to 0.01 and the first sample
        // from 2.0 to 1.0101, so the next pass takes the same state.
        snapshot.restore(parts);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication, which reads it while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // std::ref lets every benchmark work on the same groups and spares a copy at registration.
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
    // Called before main returns, while app is still alive.
    SharedResources::unload();
    return 0;
}
