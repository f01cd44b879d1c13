// Which report items apply, as the report options dialog tests it before
// every click, beside a plain pass over the same tables in the same run; and
// the dialog's opening for the largest fixture analysis with a long
// equipment list.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "model/State.h"
#include "reports/ReportItems.h"
#include "reports/ReportOptions.h"
#include "ui/SharedResources.h"

namespace {

void largestAnalysis() {
    static bool read = false;
    if (read)
        return;
    read = true;
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    loadReportWords(gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    // The equipment list is the one table the test scans row by row: make it
    // long, with the only text in its last row's last field.
    const int rows = 500;
    EquipmentListCount[0] = rows;
    EquipmentList.redim(25, rows);
    EquipmentList.at(25, rows) = QStringLiteral("N");
}

// The same tables read once each, without the rules.
double plainPass() {
    double sum =
        SUParameter.ReliabilityCoefficients[1] + SUParameter.UpperToleranceOffset +
        SUParameter.LowerToleranceOffset + MTEParameter.UpperToleranceOffset +
        MTEParameter.LowerToleranceOffset + DataEntrySampleCount[1] + DataEntrySampleCount[2] +
        DataEntryValueCount[1] + DataEntryValueCount[2] + SamplingTotalUncertainty[12] +
        ComputationTotalUncertainty[12] + OperatorTotalUncertainty + RootVariableCount +
        ModuleCount + ComputationRowCount[12] + StressEventCount +
        SystemModuleTable.ModuleOutputValue[1] + SystemModuleTable.ModuleOutputUncertainty[1] +
        SystemModuleTable.ModuleName[1].size() + MeasurementConfiguration.size();
    for (int k = 0; k <= 12; ++k)
        sum += ErrorSourceStdUncertainty[k] + ErrorSourceDefined[k] + IncludedStdUncertainty[k];
    for (int k = 1; k <= 6; ++k)
        sum += SamplingRowUncertainty.at(12, k);
    for (int i = 1; i <= 10; ++i)
        sum += EnvParamStdUncertainty[i];
    for (int r = 1; r <= EquipmentListCount[0]; ++r)
        for (int f = 1; f <= 25; ++f)
            sum += EquipmentList.at(f, r).trimmed().size();
    return sum;
}

void BM_FillReportItems(benchmark::State& state) {
    largestAnalysis();
    for (auto _ : state)
        benchmark::DoNotOptimize(FillReportItems(gAnalysis, gSession, Screen::MainScreen));
}
BENCHMARK(BM_FillReportItems);

void BM_PlainPassOverTheSameTables(benchmark::State& state) {
    largestAnalysis();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPass());
}
BENCHMARK(BM_PlainPassOverTheSameTables);

void BM_OpenReportOptions(benchmark::State& state) {
    largestAnalysis();
    CurrentScreen = Screen::MainScreen;
    for (auto _ : state) {
        PrintOpt dialog(gAnalysis, gSession, gSettings);
        benchmark::DoNotOptimize(dialog.AnyItemChecked());
    }
}
BENCHMARK(BM_OpenReportOptions)->Unit(benchmark::kMillisecond);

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
