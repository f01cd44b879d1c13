// The full analysis report of the largest fixture analysis with every
// section selected: from the command (a started document) to the finished
// pages, beside painting the same pages to PDF in the same run, and the time
// to the first page (the summary alone, which the first page holds).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

void largestAnalysis(bool everySection, ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(groups);
    ReadAnalysisFile(groups, groups, groups,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    groups.ErrorFlag = false;
    // The system diagram as a blank picture of the page's proportions.
    setSystemDiagramProvider([](const QString&) {
        return std::optional<SystemDiagramPicture>(
            SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
    });
    for (std::size_t i = 0; i < groups.ReportSectionSelected.size(); ++i)
        groups.ReportSectionSelected[i] = everySection || i <= 2;
}

int build(ReportDocument& doc, ProcessState& groups) {
    groups.AnalysisReportHeader = true;
    StartReportDocument(groups, groups, doc);
    BuildAnalysisReport(groups, groups, groups, doc);
    doc.EndDoc();
    return doc.pageCount();
}

void BM_BuildFullReport(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(true, groups);
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        pages = build(doc, groups);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_FirstPageOfFullReport(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(false, groups);
    for (auto _ : state) {
        ReportDocument doc;
        benchmark::DoNotOptimize(build(doc, groups));
    }
}

void BM_PaintFullReportToPdf(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(true, groups);
    ReportDocument doc;
    build(doc, groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_BuildFullReport", BM_BuildFullReport, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FirstPageOfFullReport", BM_FirstPageOfFullReport,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PaintFullReportToPdf", BM_PaintFullReportToPdf,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
