// The full analysis report of the largest fixture analysis inserted into a
// description of 50 pages, beside building the same report alone in the same
// run: the ratio is what the insert adds to the report itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/AnalysisReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"
#include "tools/AnalysisDescription.h"
#include "ui/SharedResources.h"

namespace {

void largestAnalysis() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(gSettings);
    ReadAnalysisFile(gAnalysis, gSession, gSettings,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    ErrorFlag = false;
    setSystemDiagramProvider([](const QString&) {
        return std::optional<SystemDiagramPicture>(
            SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
    });
    for (std::size_t i = 0; i < ReportSectionSelected.size(); ++i)
        ReportSectionSelected[i] = true;
}

// The report as Select hands it over.
QString reportRtf() {
    ReportDocument doc;
    AnalysisReportHeader = true;
    StartReportDocument(gSession, gSettings, doc);
    BuildAnalysisReport(gAnalysis, gSession, gSettings, doc);
    doc.EndDoc();
    return doc.toRtf();
}

// About 50 pages: 600 paragraphs of some 70 words.
QString fiftyPages() {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = 10;
    const QString words = QStringLiteral(
        "The reference was compared against the laboratory standard at each test point. ");
    for (int p = 0; p < 600; ++p)
        d.appendText(words.repeated(6) + QStringLiteral("\n"), f);
    return writeRtf(d);
}

void BM_BuildReportAlone(benchmark::State& state) {
    largestAnalysis();
    for (auto _ : state)
        benchmark::DoNotOptimize(reportRtf().size());
}
BENCHMARK(BM_BuildReportAlone)->Unit(benchmark::kMillisecond);

void BM_InsertReportIntoFiftyPages(benchmark::State& state) {
    largestAnalysis();
    AnalysisDescription = fiftyPages();
    form_Description screen(*mainScreenByNumber(2), ProcessGroups());
    const QString text = screen.txt_Notes->TextRTF();
    for (auto _ : state) {
        state.PauseTiming();
        screen.txt_Notes->setTextRTF(text);
        const int middle = int(screen.txt_Notes->document()->characterCount() / 2);
        state.ResumeTiming();
        screen.insertRtfAt(middle, reportRtf());
        benchmark::DoNotOptimize(screen.txt_Notes->document()->characterCount());
    }
    screen.txt_Notes->clear();
}
BENCHMARK(BM_InsertReportIntoFiftyPages)->Unit(benchmark::kMillisecond);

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
