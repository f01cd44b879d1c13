// OK in the error-source worksheet on a root variable whose grid holds 5000
// values, in an analysis whose other root variables hold 4000 each: the
// shared sample tables grow to the new largest sample while every other row
// keeps its entries, the tables are written and the opener's grid row
// filled. Beside it, copying the same three sample tables in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

constexpr int kRoots = 40;
constexpr int kOtherSamples = 4000;
// Must stay above kOtherSamples: the OK benchmark measures tables growing from 4000 to 5000 and
// reports an error if the capacity does not end at this value.
constexpr int kSamples = 5000;
constexpr int kRow = 1;

// Rebuilds the whole state from blank, so neither benchmark depends on what the other left in the
// shared groups.
void fillTables(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    bindNumbersTo(groups);
    groups.root.RootVariableCount = kRoots;
    // Set ahead of the resize, because the loop below writes samples up to this index in the rows.
    groups.root.RootSampleCapacity = kOtherSamples;
    ResizeErrorSourceTables(groups, groups, kRoots);
    for (int i = 1; i <= kRoots; ++i) {
        groups.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        groups.root.RootOffsetUnitFactor[i] = 1.0;
        groups.root.RootReferenceValues.at(0, i) = 10.0;
        groups.root.RootReferenceFormats.at(0, i) = QStringLiteral("#,##0.000");
        groups.root.RootConfidence[i] = 95.0;
        groups.root.RootConfidenceFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootSampleConfidence[i] = 95.0;
        groups.root.RootSampleConfidenceFormat[i] = QStringLiteral("#,##0.00");
        groups.root.RootDistribution[i] = QStringLiteral("Normal");
        // This row gets no stored samples; its 5000 values come from the worksheet grid instead.
        // The other 39 rows hold 4000 each, 156000 entries per table.
        if (i == kRow)
            continue;
        groups.root.RootSampleSize[i] = kOtherSamples;
        for (int s = 1; s <= kOtherSamples; ++s) {
            // The remainder runs from 0 to 90, so the values cycle between 10.0000 and 10.0090 and
            // the sample has some spread.
            groups.root.RootSampleValues.at(i, s) = 10.0 + 0.0001 * (s % 91);
            groups.root.RootSampleFlags.at(i, s) = 4;
            groups.root.RootSampleFormats.at(i, s) = QStringLiteral("#,##0.0000");
        }
    }
    groups.CallerScreen = Screen::MainScreen;
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    groups.root.CurrentRootVariable = kRow;
}

// The grid and buttons are children of window, which deletes them with itself; one opener serves
// all iterations of a run.
struct Opener {
    QWidget window;
    Opener() {
        window.setObjectName(Screen::UserErrorWorksheet);
        auto* grid = new SpreadGrid(&window);
        grid->setObjectName(QStringLiteral("SS"));
        grid->setMaxCols(8);
        grid->setMaxRows(kRoots + 1);
        for (const char* b : {"PseudoButton", "CmdFormControl"})
            (new QPushButton(&window))->setObjectName(QLatin1String(b));
    }
};

void BM_CopySampleTables(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    for (auto _ : state) {
        auto values = groups.root.RootSampleValues;
        auto flags = groups.root.RootSampleFlags;
        auto formats = groups.root.RootSampleFormats;
        benchmark::DoNotOptimize(values);
        // Moving the copies back asks for no second copy and leaves equal contents for the next
        // iteration to copy.
        groups.root.RootSampleValues = std::move(values);
        groups.root.RootSampleFlags = std::move(flags);
        groups.root.RootSampleFormats = std::move(formats);
    }
}

void BM_OkWithALargerSample(benchmark::State& state, ProcessState& groups) {
    fillTables(groups);
    // Snapshot taken before the first OK, with the sample capacity still at 4000.
    const ProcessState start = groups;
    Opener opener;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second iteration would find the tables already grown to 5000, and the
        // growth would be timed just once. It comes before the window is built, so the window
        // starts on the restored state.
        groups = start;
        auto w = std::make_unique<UserSpreadSheet>(UserSpreadSheet::partsOf(groupsOf(groups)),
                                                   servicesOver(groupsOf(groups)), &opener.window);
        // The opener hands its grid's size, as the root variables window does.
        w->setOpenerGrid({kRoots + 1, QString()});
        // Gives the grid 5010 rows before the cells are written, enough for the whole sample.
        w->findChild<SpreadGrid*>(QStringLiteral("ss"))->setMaxRows(kSamples + 10);
        // Texts carry four decimals and cycle from 10.0000 to 10.0088; for i = 5000 the remainder
        // by 89 is 16, giving "10.0016".
        for (int i = 1; i <= kSamples; ++i)
            w->findChild<SpreadGrid*>(QStringLiteral("ss"))
                ->setCellText(i, 1, QString::number(10.0 + 0.0001 * (i % 89), 'f', 4));
        w->findChild<SampleAnalysisPanel*>()->ComputeSampleStatistics();
        state.ResumeTiming();
        // The one call inside the timed stretch; building, filling, checking and destroying the
        // window all happen with the clock paused.
        w->mnu_Exit_Click(0);
        state.PauseTiming();
        benchmark::DoNotOptimize(groups.root.RootSampleCapacity);
        if (groups.root.RootSampleCapacity != kSamples) {
            // Reported, not ended in a timing check: no more timing after an error.
            state.SkipWithError("the sample tables were not resized");
            break;
        }
        // Destroyed while paused, and before the next iteration overwrites the groups this window
        // was built on.
        w.reset();
        // The clock must run again here, because both the next PauseTiming and the end of the loop
        // expect a running timer.
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // std::ref is needed because registration stores its arguments; both benchmarks then work on
    // the groups that the services were bound to.
    benchmark::RegisterBenchmark("BM_CopySampleTables", BM_CopySampleTables, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OkWithALargerSample", BM_OkWithALargerSample, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
