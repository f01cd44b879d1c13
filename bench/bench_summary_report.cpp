// The summary report of the largest analysis the main screen holds (every
// source included, a long description and notes, a twelve-row Pareto
// section): built into the page composer, beside painting its finished pages
// to PDF in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/ParetoReport.h"
#include "reports/PrintPreviewWindow.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Fills the program state with one large fixed analysis, composes its summary into a
// ReportDocument, and times composing and PDF painting separately. The state belongs to main and
// reaches both benchmarks by reference, so each refills it before its loop and does not depend on
// which ran earlier. The build benchmark composes a new document in every pass, while the paint
// benchmark composes one and paints it repeatedly. Both report the page count, which tells whether
// two figures describe a report of the same length.
void largestAnalysis(ProcessState& groups) {
    // Every field returns to its default first, so a value left by an earlier benchmark cannot
    // change the report.
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(groups);
    groups.report.ReportTitle = QStringLiteral("DC Voltage Calibration of the Reference Divider");
    groups.report.ShowReportTitle = groups.report.ShowOrganization = groups.report.ShowFileName =
        groups.ShowDescription = -1;
    groups.report.ReportOrganization = QStringLiteral("Standards Laboratory");
    groups.report.ReportLocation = QStringLiteral("Building 4");
    groups.report.ReportSubmitter = QStringLiteral("A. Analyst");
    groups.report.ReportApprover = QStringLiteral("B. Reviewer");
    groups.report.ShowSignatures = {-1, -1};
    groups.AnalysisFileName = QStringLiteral("/data/analyses/divider.vlm");
    groups.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Varno");
    groups.ParameterItem[ParameterSide::Subject].ModelNumber = QStringLiteral("VC-72");
    groups.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    groups.records.SUParameter.NominalValue = 10;
    groups.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
    groups.records.SUParameter.NominalUnits = QStringLiteral("V");
    groups.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    // The nominal is in V and the offsets in mV, hence 1000 mV to the volt.
    groups.records.SUParameter.ToleranceUnitFactor = 1000;
    groups.mainTable.MeanOption[0] = 4;
    groups.root.UserComputedValue = 10.0012;
    // Values rise with the row index so that no two rows tie: the uncertainty runs from 0.1 at row
    // 0 to 1.3 at row 12, and the degrees of freedom from 10 to 22.
    for (int k = 0; k <= 12; ++k) {
        groups.mainTable.rows[k].IncludeInTotal = true;
        groups.mainTable.rows[k].ErrorSourceStdUncertainty = 0.1 * (k + 1);
        groups.mainTable.rows[k].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.000");
        groups.mainTable.rows[k].ErrorSourceLimits = 0.2 * (k + 1);
        groups.mainTable.rows[k].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
        groups.mainTable.rows[k].ErrorSourceConfidence = 95;
        groups.mainTable.rows[k].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
        groups.mainTable.rows[k].ErrorSourceDegFreedom = 10 + k;
    }
    groups.mainTable.TotalDegreesOfFreedom = 40;
    groups.mainTable.TotalConfidence = 95;
    groups.mainTable.TotalConfidenceFormat = QStringLiteral("#,##0.00");
    // Joining 30 copies with newlines gives a description of 30 separate lines; the notes below
    // get 60 in the same way.
    groups.notes.AnalysisDescription =
        QStringList(30, QStringLiteral("The divider is calibrated against the reference at ten "
                                       "volts, with the environment logged."))
            .join('\n');
    groups.notes.MainScreenNotes =
        QStringList(60, QStringLiteral("Checked against the reference standard.")).join('\n');
    groups.ReportSectionSelected[1] = groups.ReportSectionSelected[2] = true;
    groups.ReportParetoSelected[1] = groups.ReportNotesSelected[1] = -1;
    groups.ParetoDisplay = 0;
    // The Pareto section ranks the rows above.
}

void buildSummary(ReportDocument& doc, ProcessState& groups) {
    // Set before each build, so every pass starts from the same value whatever the previous build
    // left there.
    groups.AnalysisReportHeader = true;
    StartReportDocument(groups, groups, doc);
    BuildAnalysisReport(groups, groups, groups, doc);
    // Ends the document before either caller reads its page count or paints it.
    doc.EndDoc();
}

void BM_BuildSummaryReport(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    int pages = 0;
    for (auto _ : state) {
        // A new document for each pass keeps pages from piling up across iterations; its
        // construction and destruction are therefore part of the time.
        ReportDocument doc;
        buildSummary(doc, groups);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    // The count is copied out of the loop because the document it came from is gone by now.
    state.counters["pages"] = pages;
}

void BM_PaintSummaryPagesToPdf(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    ReportDocument doc;
    buildSummary(doc, groups);
    // The document is finished before timing starts, so the loop measures producing the PDF bytes
    // alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    // The offscreen plugin lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // RegisterBenchmark keeps its own copy of extra arguments; std::ref makes it hold a reference,
    // so both benchmarks work on this one state, which must outlive the run.
    benchmark::RegisterBenchmark("BM_BuildSummaryReport", BM_BuildSummaryReport, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PaintSummaryPagesToPdf", BM_PaintSummaryPagesToPdf,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the QApplication still exists, since app is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
