// The summary report of the largest analysis the main screen holds (every
// source included, a long description and notes, a twelve-row Pareto
// section): built into the page composer, beside painting its finished pages
// to PDF in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "app/Startup.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/ParetoReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/SharedResources.h"

namespace {

void largestAnalysis() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(gSettings);
    ReportTitle = QStringLiteral("DC Voltage Calibration of the Reference Divider");
    ShowReportTitle = ShowOrganization = ShowFileName = ShowDescription = -1;
    ReportOrganization = QStringLiteral("Standards Laboratory");
    ReportLocation = QStringLiteral("Building 4");
    ReportSubmitter = QStringLiteral("A. Analyst");
    ReportApprover = QStringLiteral("B. Reviewer");
    ShowSignatures = {-1, -1};
    AnalysisFileName = QStringLiteral("/data/analyses/divider.vlm");
    SUItem.Manufacturer = QStringLiteral("Varno");
    SUItem.ModelNumber = QStringLiteral("VC-72");
    SUParameter.ParameterName = QStringLiteral("DC Voltage");
    SUParameter.NominalValue = 10;
    SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    SUParameter.NominalUnits = QStringLiteral("V");
    SUParameter.OffsetUnits = QStringLiteral("mV");
    SUParameter.ToleranceUnitFactor = 1000;
    MeanOption[0] = 4;
    UserComputedValue = 10.0012;
    for (int k = 0; k <= 12; ++k) {
        IncludeInTotal[k] = true;
        ErrorSourceStdUncertainty[k] = 0.1 * (k + 1);
        ErrorSourceStdUncertaintyFormat[k] = QStringLiteral("#,##0.000");
        ErrorSourceLimits[k] = 0.2 * (k + 1);
        ErrorSourceLimitsFormat[k] = QStringLiteral("#,##0.000");
        ErrorSourceConfidence[k] = 95;
        ErrorSourceConfidenceFormat[k] = QStringLiteral("#,##0.00");
        ErrorSourceDegFreedom[k] = 10 + k;
    }
    TotalDegreesOfFreedom = 40;
    TotalConfidence = 95;
    TotalConfidenceFormat = QStringLiteral("#,##0.00");
    AnalysisDescription =
        QStringList(30, QStringLiteral("The divider is calibrated against the reference at ten "
                                       "volts, with the environment logged."))
            .join('\n');
    MainScreenNotes =
        QStringList(60, QStringLiteral("Checked against the reference standard.")).join('\n');
    ReportSectionSelected[1] = ReportSectionSelected[2] = true;
    ReportParetoSelected[1] = ReportNotesSelected[1] = -1;
    ParetoDisplay = 0;
    // The Pareto section ranks the rows above.
}

void buildSummary(ReportDocument& doc) {
    AnalysisReportHeader = true;
    StartReportDocument(gSession, gSettings, doc);
    BuildAnalysisReport(gAnalysis, gSession, gSettings, doc);
    doc.EndDoc();
}

void BM_BuildSummaryReport(benchmark::State& state) {
    largestAnalysis();
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        buildSummary(doc);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BuildSummaryReport)->Unit(benchmark::kMillisecond);

void BM_PaintSummaryPagesToPdf(benchmark::State& state) {
    largestAnalysis();
    ReportDocument doc;
    buildSummary(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PaintSummaryPagesToPdf)->Unit(benchmark::kMillisecond);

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
