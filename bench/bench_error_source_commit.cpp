// OK in the error-source worksheet on a root variable whose grid holds 5000
// values, in an analysis whose other root variables hold 4000 each: the
// shared sample tables grow to the new largest sample while every other row
// keeps its entries, the tables are written and the opener's grid row
// filled. Beside it, copying the same three sample tables in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

constexpr int kRoots = 40;
constexpr int kOtherSamples = 4000;
constexpr int kSamples = 5000;
constexpr int kRow = 1;

void fillTables() {
    resetProcessState();
    ThousandsSeparator = QStringLiteral(",");
    RootVariableCount = kRoots;
    RootSampleCapacity = kOtherSamples;
    ResizeErrorSourceTables(gAnalysis, gSession, kRoots);
    for (int i = 1; i <= kRoots; ++i) {
        RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        RootOffsetUnitFactor[i] = 1.0;
        RootReferenceValues.at(0, i) = 10.0;
        RootReferenceFormats.at(0, i) = QStringLiteral("#,##0.000");
        RootConfidence[i] = 95.0;
        RootConfidenceFormat[i] = QStringLiteral("#,##0.00");
        RootSampleConfidence[i] = 95.0;
        RootSampleConfidenceFormat[i] = QStringLiteral("#,##0.00");
        RootDistribution[i] = QStringLiteral("Normal");
        if (i == kRow)
            continue;
        RootSampleSize[i] = kOtherSamples;
        for (int s = 1; s <= kOtherSamples; ++s) {
            RootSampleValues.at(i, s) = 10.0 + 0.0001 * (s % 91);
            RootSampleFlags.at(i, s) = 4;
            RootSampleFormats.at(i, s) = QStringLiteral("#,##0.0000");
        }
    }
    CallerScreen = Screen::MainScreen;
    CurrentScreen = Screen::UserErrorWorksheet;
    CurrentRootVariable = kRow;
}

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

void BM_CopySampleTables(benchmark::State& state) {
    fillTables();
    for (auto _ : state) {
        auto values = RootSampleValues;
        auto flags = RootSampleFlags;
        auto formats = RootSampleFormats;
        benchmark::DoNotOptimize(values);
        RootSampleValues = std::move(values);
        RootSampleFlags = std::move(flags);
        RootSampleFormats = std::move(formats);
    }
}
BENCHMARK(BM_CopySampleTables)->Unit(benchmark::kMillisecond);

void BM_OkWithALargerSample(benchmark::State& state) {
    fillTables();
    const ProcessState start = gProcessState;
    Opener opener;
    for (auto _ : state) {
        state.PauseTiming();
        gProcessState = start;
        auto w = std::make_unique<UserSpreadSheet>(ProcessGroups(), &opener.window);
        w->ss->setMaxRows(kSamples + 10);
        for (int i = 1; i <= kSamples; ++i)
            w->ss->setCellText(i, 1, QString::number(10.0 + 0.0001 * (i % 89), 'f', 4));
        w->ComputeSampleStatistics();
        state.ResumeTiming();
        w->mnu_Exit_Click(0);
        state.PauseTiming();
        benchmark::DoNotOptimize(RootSampleCapacity);
        if (RootSampleCapacity != kSamples)
            state.SkipWithError("the sample tables were not resized");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OkWithALargerSample)->Unit(benchmark::kMillisecond);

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
