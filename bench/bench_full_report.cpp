// The full analysis report of the largest fixture analysis with every
// section selected: from the command (a started document) to the finished
// pages, beside painting the same pages to PDF in the same run, and the time
// to the first page (the summary alone, which the first page holds).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"
#include "ui/SharedResources.h"

namespace {

void largestAnalysis(bool everySection) {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    ErrorFlag = false;
    // The system diagram as a blank picture of the page's proportions.
    setSystemDiagramProvider([](const QString&) {
        return std::optional<SystemDiagramPicture>(
            SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
    });
    for (std::size_t i = 0; i < ReportSectionSelected.size(); ++i)
        ReportSectionSelected[i] = everySection || i <= 2;
}

int build(ReportDocument& doc) {
    AnalysisReportHeader = true;
    StartReportDocument(gSession, gSettings, doc);
    BuildAnalysisReport(gAnalysis, gSession, gSettings, doc);
    doc.EndDoc();
    return doc.pageCount();
}

void BM_BuildFullReport(benchmark::State& state) {
    largestAnalysis(true);
    int pages = 0;
    for (auto _ : state) {
        ReportDocument doc;
        pages = build(doc);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BuildFullReport)->Unit(benchmark::kMillisecond);

void BM_FirstPageOfFullReport(benchmark::State& state) {
    largestAnalysis(false);
    for (auto _ : state) {
        ReportDocument doc;
        benchmark::DoNotOptimize(build(doc));
    }
}
BENCHMARK(BM_FirstPageOfFullReport)->Unit(benchmark::kMillisecond);

void BM_PaintFullReportToPdf(benchmark::State& state) {
    largestAnalysis(true);
    ReportDocument doc;
    build(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdfBytes(doc).size());
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PaintFullReportToPdf)->Unit(benchmark::kMillisecond);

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
