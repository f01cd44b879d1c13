// The notes editor opened on notes of 200 pages with 20 pictures and stored
// with OK after one keystroke, offscreen. Beside it, a plain read and write of
// the same text through the RTF layer; the run ends with the ratio. And the
// whole note formatted (Select All, a font size, bullets on) through the
// editor's commands beside the same formats set on its QTextDocument directly.
// And Replace All of 100,000 occurrences in 10 MB of notes beside one pass of
// QString::replace over the same plain text; a note of 10 MB opened and
// pasted beside its RTF read alone and beside Qt's plain-text load of it.
// Replace All also runs in turns with the document's own find through the
// same occurrences, on the same document, in one benchmark whose ratio is
// printed beside its target: a Replace All cannot do with less than finding
// every occurrence, and what it adds is the replacing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include "BenchWindowGroups.h"
#include "ThreadClock.h"
#include "model/NotesContexts.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "support/ServicesUnderTest.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditorWindow.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// About 3000 characters a page; a picture every ten pages.
QString longNotes() {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = 10;
    QImage image(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    RtfEmbedded picture;
    picture.format = QStringLiteral("png");
    picture.data = png;
    picture.width = image.width();
    picture.height = image.height();
    picture.goalWidth = image.width() * 15;
    picture.goalHeight = image.height() * 15;
    const QString line = QStringLiteral(
        "The reference standard was compared with the unit under test at each point of the "
        "range; the readings were taken after a warm-up of two hours.\n");
    for (int page = 0; page < 200; ++page) {
        for (int l = 0; l < 20; ++l) {
            f.bold = (l % 7) == 0;
            d.appendText(line, f);
        }
        if (page % 10 == 0) {
            d.appendEmbedded(picture, f);
            d.appendText(QStringLiteral("\n"), f);
        }
    }
    return writeRtf(d);
}

const QString& notes() {
    static const QString text = longNotes();
    return text;
}

void BM_OpenAndStoreNotes(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    for (auto _ : state) {
        groups.notes.SmpcNotes = notes();
        form_Notes w(form_Notes::partsOf(groupsOf(groups), NotesKey::SMPC),
                     servicesOver(groupsOf(groups)), nullptr);
        w.txt_Notes->moveCursor(QTextCursor::End);
        w.txt_Notes->insertPlainText(QStringLiteral("."));
        w.mnu_Exit_Click(0);
        benchmark::DoNotOptimize(groups.notes.SmpcNotes.size());
    }
    state.counters["chars"] = double(notes().size());
}

void BM_ReadAndWriteRtf(benchmark::State& state) {
    for (auto _ : state) {
        RtfDocument d;
        readRtf(notes(), d);
        const QString again = writeRtf(d);
        benchmark::DoNotOptimize(again.size());
    }
    state.counters["chars"] = double(notes().size());
}

// The editor's commands: Select All, 14 points from the size combo, the bullets button.
void BM_FormatWholeNote(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    groups.notes.SmpcNotes = notes();
    form_Notes w(form_Notes::partsOf(groupsOf(groups), NotesKey::SMPC),
                 servicesOver(groupsOf(groups)), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        w.txt_Notes->setTextRTF(notes());
        state.ResumeTiming();
        w.mnu_Edit_Action_Click(5);
        emit w.cbo_FontSize->textActivated(QStringLiteral("14"));
        w.tb_ButtonClick(QStringLiteral("bullets"));
        benchmark::DoNotOptimize(w.txt_Notes->document()->blockCount());
    }
}

// The same formats set on the same document with Qt's cursor alone.
void BM_FormatWholeDocumentDirectly(benchmark::State& state) {
    RichTextBox box;
    for (auto _ : state) {
        state.PauseTiming();
        box.setTextRTF(notes());
        state.ResumeTiming();
        QTextCursor c(box.document());
        c.select(QTextCursor::Document);
        QTextCharFormat size;
        size.setFontPointSize(14);
        c.mergeCharFormat(size);
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        c.createList(bullets);
        benchmark::DoNotOptimize(box.document()->blockCount());
    }
}

// 10 MB of notes: 100,000 lines of about 100 characters, each with one
// "cat" to replace, every seventh line bold.
const QString& tenMegabyteNotes() {
    static const QString text = [] {
        RtfDocument d;
        RtfCharFormat f;
        f.font = QStringLiteral("Arial");
        f.size = 10;
        const QString line = QStringLiteral(
            "Reading %1 of the cat reference was taken after a warm-up of two hours at 23 C, "
            "as the procedure asks.\n");
        for (int l = 0; l < 100000; ++l) {
            f.bold = (l % 7) == 0;
            d.appendText(line.arg(l, 6, 10, QLatin1Char('0')), f);
        }
        return writeRtf(d);
    }();
    return text;
}

void BM_ReplaceAllInTenMegabytes(benchmark::State& state, ProcessState& groups) {
    RichTextBox box;
    box.setTextRTF(tenMegabyteNotes());
    box.document()->clearUndoRedoStacks();
    const QPointer<QObject> target(&box);
    groups.FindSelectedText = QStringLiteral("cat");
    FindReplaceDialog dialog(FindReplaceDialog::partsOf(target, groups));
    dialog.txt_Replace->setText(QStringLiteral("dog"));
    bool allThere = true;
    for (auto _ : state) {
        dialog.cmd[3]->click();
        state.PauseTiming();
        const qsizetype dogs = box.toPlainText().count(QStringLiteral("dog"));
        state.counters["replaced"] = double(dogs);
        allThere = allThere && dogs == 100000;
        box.document()->undo();  // one step takes them all back
        // Replace All ends with itself disabled; the replacement typed again enables it.
        dialog.txt_Replace->clear();
        dialog.txt_Replace->setText(QStringLiteral("dog"));
        state.ResumeTiming();
    }
    if (!allThere)
        state.SkipWithError("the replacements are not all there");
    state.counters["chars"] = double(box.document()->characterCount());
}

// The reference: one pass of QString::replace over the document's plain text.
void BM_OnePassOverTenMegabytes(benchmark::State& state) {
    RichTextBox box;
    box.setTextRTF(tenMegabyteNotes());
    for (auto _ : state) {
        QString text = box.document()->toPlainText();
        text.replace(QStringLiteral("cat"), QStringLiteral("dog"), Qt::CaseInsensitive);
        benchmark::DoNotOptimize(text.size());
    }
}

// A second reference: the document's own find stepping through the same
// 100,000 occurrences, replacing none.
int findThrough(const QTextDocument& document) {
    int found = 0;
    for (QTextCursor c = document.find(QStringLiteral("cat"), 0); !c.isNull();
         c = document.find(QStringLiteral("cat"), c.selectionEnd()))
        ++found;
    return found;
}

void BM_FindThroughTenMegabytes(benchmark::State& state) {
    RichTextBox box;
    box.setTextRTF(tenMegabyteNotes());
    for (auto _ : state)
        benchmark::DoNotOptimize(findThrough(*box.document()));
}

// The find through the document, then Replace All in it, in each iteration.
// The notes are loaded afresh before each, as a first Replace All meets them:
// a second one over replacements undone goes faster.
// Ratio is the CPU time of Replace All over that of the find.
void BM_ReplaceAllOverFind(benchmark::State& state, ProcessState& groups) {
    RichTextBox box;
    box.setTextRTF(tenMegabyteNotes());
    const QPointer<QObject> target(&box);
    groups.FindSelectedText = QStringLiteral("cat");
    FindReplaceDialog dialog(FindReplaceDialog::partsOf(target, groups));
    double replace = 0.0, find = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        box.setTextRTF(tenMegabyteNotes());
        box.document()->clearUndoRedoStacks();
        // Replace All ends with itself disabled; the replacement typed again enables it.
        dialog.txt_Replace->clear();
        dialog.txt_Replace->setText(QStringLiteral("dog"));
        state.ResumeTiming();
        const double t0 = threadSeconds();
        const int found = findThrough(*box.document());
        const double t1 = threadSeconds();
        dialog.cmd[3]->click();
        const double t2 = threadSeconds();
        state.PauseTiming();
        const qsizetype dogs = box.toPlainText().count(QStringLiteral("dog"));
        state.ResumeTiming();
        if (found != 100000 || dogs != 100000) {
            state.SkipWithError("the find and the replacements do not meet every occurrence");
            return;
        }
        find += t1 - t0;
        replace += t2 - t1;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["replace_ms"] = 1e3 * replace / runs;
    state.counters["find_ms"] = 1e3 * find / runs;
    state.counters["ratio"] = find > 0.0 ? replace / find : 0.0;
    state.counters["target"] = 1.3;
}

// The notes editor opened on 10 MB of notes, shown as the user sees it.
void BM_OpenTenMegabyteNote(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    for (auto _ : state) {
        groups.notes.SmpcNotes = tenMegabyteNotes();
        form_Notes w(form_Notes::partsOf(groupsOf(groups), NotesKey::SMPC),
                     servicesOver(groupsOf(groups)), nullptr);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.txt_Notes->document()->blockCount());
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}

// 10 MB of rich text pasted into an empty note that is on the screen.
void BM_PasteTenMegabytes(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    groups.notes.SmpcNotes.clear();
    form_Notes w(form_Notes::partsOf(groupsOf(groups), NotesKey::SMPC),
                 servicesOver(groupsOf(groups)), nullptr);
    if (qEnvironmentVariableIsSet("HIDDEN_PASTE")) {
    } else
        w.show();
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/rtf"), tenMegabyteNotes().toLatin1());
    mime->setText(rtfToPlainText(tenMegabyteNotes()));
    QApplication::clipboard()->setMimeData(mime);
    bool pasted = true;
    // The longest the window goes without answering: the gap between two
    // turns of a timer that asks every 10 ms.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    for (auto _ : state) {
        w.txt_Notes->setFocus();
        clock.start();
        last = 0;
        ticks.start();
        w.mnu_Edit_Action_Click(2);
        QApplication::processEvents();
        ticks.stop();
        state.PauseTiming();
        longest = std::max(longest, clock.elapsed() - last);
        pasted =
            pasted && w.txt_Notes->document()->characterCount() > 9'000'000 &&
            w.txt_Notes->textCursor().position() + 1 == w.txt_Notes->document()->characterCount();
        w.txt_Notes->clear();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = double(longest);
    if (!pasted)
        state.SkipWithError("nothing was pasted, or the caret is not after it");
}

// The reference of the two above: the same RTF read into its model.
void BM_ReadTenMegabyteRtf(benchmark::State& state) {
    for (auto _ : state) {
        RtfDocument d;
        readRtf(tenMegabyteNotes(), d);
        benchmark::DoNotOptimize(d.paragraphs.size());
    }
}

// The reference of the opening and the paste: Qt's own plain-text load of the
// same characters into a box on the screen, no formats and no RTF.
void BM_SetPlainTextTenMegabytes(benchmark::State& state) {
    const QString text = rtfToPlainText(tenMegabyteNotes());
    RichTextBox box;
    box.resize(700, 400);
    box.show();
    for (auto _ : state) {
        box.document()->setPlainText(text);
        QApplication::processEvents();
        benchmark::DoNotOptimize(box.document()->blockCount());
    }
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto editor = times_.find("BM_OpenAndStoreNotes");
        const auto bare = times_.find("BM_ReadAndWriteRtf");
        if (editor != times_.end() && bare != times_.end() && bare->second > 0.0)
            std::printf("editor open and store / RTF read and write: %.1f\n",
                        editor->second / bare->second);
        const auto commands = times_.find("BM_FormatWholeNote");
        const auto direct = times_.find("BM_FormatWholeDocumentDirectly");
        if (commands != times_.end() && direct != times_.end() && direct->second > 0.0)
            std::printf("formatting through the editor / on the document directly: %.1f\n",
                        commands->second / direct->second);
        const auto replace = times_.find("BM_ReplaceAllInTenMegabytes/iterations:3");
        const auto pass = times_.find("BM_OnePassOverTenMegabytes");
        if (replace != times_.end() && pass != times_.end() && pass->second > 0.0)
            std::printf("Replace All of 100,000 in 10 MB / one pass of replace: %.1f\n",
                        replace->second / pass->second);
        const auto find = times_.find("BM_FindThroughTenMegabytes");
        if (replace != times_.end() && find != times_.end() && find->second > 0.0)
            std::printf(
                "Replace All of 100,000 in 10 MB / the document's find through them: %.1f\n",
                replace->second / find->second);
        const auto read = times_.find("BM_ReadTenMegabyteRtf");
        const auto plain = times_.find("BM_SetPlainTextTenMegabytes/iterations:2");
        for (const char* name :
             {"BM_OpenTenMegabyteNote/iterations:2", "BM_PasteTenMegabytes/iterations:2"}) {
            const auto t = times_.find(name);
            if (t != times_.end() && plain != times_.end() && plain->second > 0.0)
                std::printf("%s / a plain-text load of the same characters: %.1f\n", name,
                            t->second / plain->second);
        }
        for (const char* name :
             {"BM_OpenTenMegabyteNote/iterations:2", "BM_PasteTenMegabytes/iterations:2"}) {
            const auto t = times_.find(name);
            if (t != times_.end() && read != times_.end() && read->second > 0.0)
                std::printf("%s / the RTF read alone: %.1f\n", name, t->second / read->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_OpenAndStoreNotes", BM_OpenAndStoreNotes, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadAndWriteRtf", BM_ReadAndWriteRtf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FormatWholeNote", BM_FormatWholeNote, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FormatWholeDocumentDirectly", BM_FormatWholeDocumentDirectly)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReplaceAllInTenMegabytes", BM_ReplaceAllInTenMegabytes,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_OnePassOverTenMegabytes", BM_OnePassOverTenMegabytes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FindThroughTenMegabytes", BM_FindThroughTenMegabytes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReplaceAllOverFind", BM_ReplaceAllOverFind, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_OpenTenMegabyteNote", BM_OpenTenMegabyteNote, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_PasteTenMegabytes", BM_PasteTenMegabytes, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_ReadTenMegabyteRtf", BM_ReadTenMegabyteRtf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SetPlainTextTenMegabytes", BM_SetPlainTextTenMegabytes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
