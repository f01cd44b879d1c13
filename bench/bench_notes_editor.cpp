// The notes editor opened on notes of 200 pages with 20 pictures and stored
// with OK after one keystroke, offscreen. Beside it, a plain read and write of
// the same text through the RTF layer; the run ends with the ratio. And the
// whole note formatted (Select All, a font size, bullets on) through the
// editor's commands beside the same formats set on its QTextDocument directly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>
#include <map>
#include <string>

#include "model/NotesContexts.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "tools/NotesEditorWindow.h"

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

void BM_OpenAndStoreNotes(benchmark::State& state) {
    resetProcessState();
    for (auto _ : state) {
        NotesContextKey = NotesKey::SMPC;
        SmpcNotes = notes();
        form_Notes w(nullptr);
        w.txt_Notes->moveCursor(QTextCursor::End);
        w.txt_Notes->insertPlainText(QStringLiteral("."));
        w.mnu_Exit_Click(0);
        benchmark::DoNotOptimize(SmpcNotes.size());
    }
    state.counters["chars"] = double(notes().size());
}
BENCHMARK(BM_OpenAndStoreNotes)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteRtf(benchmark::State& state) {
    for (auto _ : state) {
        RtfDocument d;
        readRtf(notes(), d);
        const QString again = writeRtf(d);
        benchmark::DoNotOptimize(again.size());
    }
    state.counters["chars"] = double(notes().size());
}
BENCHMARK(BM_ReadAndWriteRtf)->Unit(benchmark::kMillisecond);

// The editor's commands: Select All, 14 points from the size combo, the bullets button.
void BM_FormatWholeNote(benchmark::State& state) {
    resetProcessState();
    NotesContextKey = NotesKey::SMPC;
    SmpcNotes = notes();
    form_Notes w(nullptr);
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
BENCHMARK(BM_FormatWholeNote)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_FormatWholeDocumentDirectly)->Unit(benchmark::kMillisecond);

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
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
