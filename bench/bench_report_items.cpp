// Which report items apply, as the report options dialog tests it before
// every click, beside a plain pass over the same tables in the same run; and
// the dialog's opening for the largest fixture analysis with a long
// equipment list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "reports/ReportItems.h"
#include "reports/ReportOptions.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// The guard makes the file load once per process, however often the library calls the three
// benchmarks. It does not look at its argument: a second ProcessState passed in later would stay
// unfilled, and changes a benchmark makes to the shared one are not undone.
void largestAnalysis(ProcessState& groups) {
    static bool read = false;
    if (read)
        return;
    read = true;
    // The reset replaces the whole object, so it has to come before the separators, the report
    // words and the analysis are put in.
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    loadReportWords(groups);
    ReadAnalysisFile(groups, groups, groups,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    // The equipment list is the one table the test scans row by row: make it
    // long, with the only text in its last row's last field.
    const int rows = 500;
    // Done after the file is read, so that reading cannot overwrite it. The count must match the
    // redim size, because plainPass uses it as its row bound. With 25 fields by 500 rows, a scan
    // for the first text passes 12,499 blank cells before it meets the "N".
    groups.mainTable.EquipmentListCount[0] = rows;
    groups.mainTable.EquipmentList.redim(25, rows);
    groups.mainTable.EquipmentList.at(25, rows) = QStringLiteral("N");
}

// The same tables read once each, without the rules.
double plainPass(ProcessState& groups) {
    // The total has no meaning of its own. Adding up numbers and text lengths makes the result
    // depend on each field, so the compiler cannot drop the reads once the caller hands the sum to
    // DoNotOptimize.
    double sum =
        groups.records.SUParameter.ReliabilityCoefficients[1] +
        groups.records.SUParameter.UpperToleranceOffset +
        groups.records.SUParameter.LowerToleranceOffset +
        groups.records.MTEParameter.UpperToleranceOffset +
        groups.records.MTEParameter.LowerToleranceOffset + groups.samples.DataEntrySampleCount[1] +
        groups.samples.DataEntrySampleCount[2] + groups.samples.DataEntryValueCount[1] +
        groups.samples.DataEntryValueCount[2] + groups.sampling[12].SamplingTotalUncertainty +
        groups.computation.ComputationTotalUncertainty[12] +
        groups.operatorWorksheet.OperatorTotalUncertainty + groups.root.RootVariableCount +
        groups.system.ModuleCount + groups.computation.ComputationRowCount[12] +
        groups.stress.StressEventCount + groups.system.SystemModuleTable.ModuleOutputValue[1] +
        groups.system.SystemModuleTable.ModuleOutputUncertainty[1] +
        groups.system.SystemModuleTable.ModuleName[1].size() +
        groups.mainTable.MeasurementConfiguration.size();
    // Rows 0 to 12 are read, both ends included, while the loops below start at 1.
    for (int k = 0; k <= 12; ++k)
        sum += groups.mainTable.rows[k].ErrorSourceStdUncertainty +
               groups.mainTable.rows[k].ErrorSourceDefined + groups.IncludedStdUncertainty[k];
    for (int k = 1; k <= 6; ++k)
        sum += groups.sampling[12].rows.at(k).SamplingRowUncertainty;
    for (int i = 1; i <= 10; ++i)
        sum += groups.environment.EnvParamStdUncertainty[i];
    // This loop trims 12,500 cells, 500 rows of 25 fields, against a few dozen plain reads above,
    // so it carries nearly the whole cost of the pass.
    for (int r = 1; r <= groups.mainTable.EquipmentListCount[0]; ++r)
        for (int f = 1; f <= 25; ++f)
            sum += groups.mainTable.EquipmentList.at(f, r).trimmed().size();
    return sum;
}

void BM_FillReportItems(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(FillReportItems(groups, groups, Screen::MainScreen));
}

// It runs on the same filled state as BM_FillReportItems, so the gap between the two times is what
// the rules add to reading the data.
void BM_PlainPassOverTheSameTables(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPass(groups));
}

void BM_OpenReportOptions(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    // Set after largestAnalysis, whose first call resets the state and would wipe it. It is the
    // same screen that BM_FillReportItems passes directly.
    groups.CurrentScreen = Screen::MainScreen;
    // One ProcessState stands in for the three groups. The bundle is made once, outside the
    // timing, and outlives each dialog built from it.
    const StateGroups parts{groups, groups, groups};
    for (auto _ : state) {
        // The dialog is constructed and destroyed in each iteration, so the time covers both as
        // well as the check for a ticked item. It is never shown.
        PrintOpt dialog(PrintOpt::partsOf(parts), PrintOpt::hostOver(parts, servicesOver(parts)));
        benchmark::DoNotOptimize(dialog.AnyItemChecked());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The dialog needs a QApplication, and that reads this variable on construction; set later, it
    // would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_FillReportItems", BM_FillReportItems, std::ref(groups));
    benchmark::RegisterBenchmark("BM_PlainPassOverTheSameTables", BM_PlainPassOverTheSameTables,
                                 std::ref(groups));
    // Only this benchmark reports in milliseconds; the two above keep the library's default of
    // nanoseconds.
    benchmark::RegisterBenchmark("BM_OpenReportOptions", BM_OpenReportOptions, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
