// Colouring the longest equation an equation box holds, with about 4,000
// names, in a shown box: the text goes in run by run in one edit, beside a
// format change per coloured range on the laid-out text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <vector>

#include "BenchWindowGroups.h"
#include "core/EquationFormatting.h"
#include "core/EquationText.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "ui/EquationHighlighter.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// y = a1 + a2 + ... up to the longest equation; every other name is defined.
QString longestSum(QStringList& defined) {
    // Terms are added whole until the next would pass MaxEquationLength, so the text never ends in
    // a cut name and may fall a few characters short. That check is the loop's only exit. Even
    // names go into defined, which the caller passes in empty: a2 and a4 are defined, a1 and a3
    // are not, so the two cases alternate along the whole text.
    QString text = QStringLiteral("y = a1");
    for (int i = 2;; ++i) {
        const QString term = QStringLiteral(" + a%1").arg(i);
        if (text.size() + term.size() > MaxEquationLength)
            break;
        text += term;
        if (i % 2 == 0)
            defined << QStringLiteral("a%1").arg(i);
    }
    return text;
}

void BM_ColourTheLongestEquation(benchmark::State& state, ProcessState& groups) {
    fillEvaluatorWords(groups);
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    QStringList defined;
    const QString text = longestSum(defined);
    QTextEdit box;
    box.resize(600, 200);
    box.show();
    for (auto _ : state) {
        // Puts the plain text back, so each iteration colours from the start and not a document
        // already coloured.
        box.setPlainText(text);
        FormatEquationText(groups, groups, box.document(), defined);
        // Handles the events the edit has queued for the shown box inside the timed part, so the
        // cost of updating it is counted too.
        QApplication::processEvents();
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}

// The slower way, for comparison. Formatting the text and finding the ranges happen once before
// the loop, so only filling the box and applying the formats are timed.
void BM_ColourRangeByRange(benchmark::State& state, ProcessState& groups) {
    fillEvaluatorWords(groups);
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    QStringList defined;
    // The ranges are positions in the formatted text, so the same text must go into the box; with
    // the unformatted one the colours could land on the wrong characters.
    const QString text = FormatEquationContent(groups, longestSum(defined));
    QTextEdit box;
    box.resize(600, 200);
    box.show();
    const std::vector<EquationColorRange> ranges =
        equationColorRanges(groups, text, defined, groups.CurrentScreen);
    for (auto _ : state) {
        box.setPlainText(text);
        for (const EquationColorRange& r : ranges) {
            QTextCursor c(box.document());
            // The first call drops the anchor at the start and the second moves only the position,
            // which selects the range with its end excluded: start 4 and length 2 select a1 in "y
            // = a1".
            c.setPosition(int(r.start));
            c.setPosition(int(r.start + r.length), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(QColor::fromRgb(r.color));
            // Merging changes the foreground alone and keeps the other properties. Each call is an
            // edit of its own, which is the cost being compared.
            c.mergeCharFormat(f);
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // Three iterations are fixed for both benchmarks, so they run equally often however long one
    // takes.
    benchmark::RegisterBenchmark("BM_ColourTheLongestEquation", BM_ColourTheLongestEquation,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_ColourRangeByRange", BM_ColourRangeByRange, std::ref(groups))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Unloaded before main returns, since the QApplication is destroyed on return.
    SharedResources::unload();
    return 0;
}
