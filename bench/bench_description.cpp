// The full analysis report of the largest fixture analysis inserted into a
// description of 50 pages, beside building the same report alone in the same
// run: the ratio is what the insert adds to the report itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "BenchWindowGroups.h"
#include "app/Startup.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/AnalysisReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/SystemReport.h"
#include "support/ServicesUnderTest.h"
#include "tools/AnalysisDescription.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Both benchmarks share one ProcessState, and the library may call a benchmark function several
// times while it settles the iteration count. Assigning a fresh state first makes every call start
// alike, whatever the last one left behind.
void largestAnalysis(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    groups.DateFormatString = QStringLiteral("dd-mmm-yyyy");
    loadReportWords(groups);
    ReadAnalysisFile(groups, groups, groups,
                     QStringLiteral(VELMORAN_FIXTURES_DIR "/analysis_rich.vlm"));
    groups.ErrorFlag = false;
    // The provider answers every request, whatever its name, with an empty picture in a fixed 7200
    // by 4320 frame, so drawing a real diagram is not part of the measured report.
    setSystemDiagramProvider([](const QString&) {
        return std::optional<SystemDiagramPicture>(
            SystemDiagramPicture{QPicture(), QRectF(0, 0, 7200, 4320)});
    });
    for (std::size_t i = 0; i < groups.ReportSectionSelected.size(); ++i)
        groups.ReportSectionSelected[i] = true;
}

// The report as Select hands it over.
QString reportRtf(ProcessState& groups) {
    ReportDocument doc;
    // Set on every call and not once in the setup, so each build starts with it true. The document
    // is then started, filled and ended in that order before its text is taken.
    groups.AnalysisReportHeader = true;
    StartReportDocument(groups, groups, doc);
    BuildAnalysisReport(groups, groups, groups, doc);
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
    // The sentence has 12 words, so six of them make 72 a paragraph and 43,200 in all; its
    // trailing blank keeps the repeats apart.
    for (int p = 0; p < 600; ++p)
        d.appendText(words.repeated(6) + QStringLiteral("\n"), f);
    return writeRtf(d);
}

void BM_BuildReportAlone(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportRtf(groups).size());
}

void BM_InsertReportIntoFiftyPages(benchmark::State& state, ProcessState& groups) {
    largestAnalysis(groups);
    // This has to follow largestAnalysis, whose reset would wipe it, and come before the screen is
    // built over the same groups.
    groups.notes.AnalysisDescription = fiftyPages();
    form_Description screen(*mainScreenByNumber(2), groupsOf(groups),
                            servicesOver(groupsOf(groups)));
    const QString text = screen.txt_Notes->TextRTF();
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled with the clock stopped, so every insert meets the original text and not one
        // grown by the reports of earlier iterations.
        screen.txt_Notes->setTextRTF(text);
        const int middle = int(screen.txt_Notes->document()->characterCount() / 2);
        state.ResumeTiming();
        // The report is built inside the timed part, so this time holds the whole of
        // BM_BuildReportAlone's work plus the insert.
        screen.insertRtfAt(middle, reportRtf(groups));
        benchmark::DoNotOptimize(screen.txt_Notes->document()->characterCount());
    }
    screen.txt_Notes->clear();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // std::ref hands both benchmarks the one groups object; a plain argument would be stored as a
    // copy.
    benchmark::RegisterBenchmark("BM_BuildReportAlone", BM_BuildReportAlone, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_InsertReportIntoFiftyPages", BM_InsertReportIntoFiftyPages,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here while the QApplication still exists; it is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
