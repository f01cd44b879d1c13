// Opening the correlation worksheet on the thirty rows of the computation
// error worksheet with all 435 pairs correlated, offscreen: the load takes
// the copies, shows the first pair and lists every pair in the grid and the
// hypertext panel. Beside it, the same pairs list built without the window;
// the run ends with the ratio of the two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "BenchWindowGroups.h"
#include "core/ComputationErrors.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Thirty rows give 30 * 29 / 2 = 435 pairs.
constexpr int kRows = 30;

// Starts from a fresh state and fills one slot, so neither benchmark depends on what the other
// left behind. Rows and pairs count from 1.
void thirtyCorrelatedRows(ProcessState& groups) {
    groups = ProcessState{};
    groups.CurrentModule = computation::kMainSlot;
    groups.computation.ComputationRowCount[computation::kMainSlot] = kRows;
    computation::coverPairRows(groups.computation, kRows);
    for (int i = 1; i <= kRows; ++i)
        groups.notes.ComputationDescription.at(computation::kMainSlot, i) =
            QStringLiteral("Calculated variable %1").arg(i);
    // Each pair is stored once, under the smaller row number first, with values from 0.003 for (1,
    // 2) to 0.059 for (29, 30). If NOPAIRS is set in the environment, even to nothing, every
    // coefficient is 0 instead.
    for (int i = 1; i < kRows; ++i)
        for (int j = i + 1; j <= kRows; ++j)
            groups.computation.ComputationCorrelations.at(computation::kMainSlot, i, j) =
                qEnvironmentVariableIsSet("NOPAIRS") ? 0.0 : 0.001 * (i + j);
    groups.CorrelationContext = QStringLiteral("Computation");
    // The chosen names have to match the descriptions written above, here those of rows 1 and 2.
    groups.CorrelationFirstSource = QStringLiteral("Calculated variable 1");
    groups.CorrelationSecondSource = QStringLiteral("Calculated variable 2");
}

void BM_OpenCorrelationWorksheet(benchmark::State& state, ProcessState& groups) {
    thirtyCorrelatedRows(groups);
    for (auto _ : state) {
        // Allocated on the heap so that the delete below can fall inside the paused stretch. A
        // local object would be destroyed at the end of the pass, after timing has resumed.
        auto* w = new CorrelationWorksheet(CorrelationWorksheet::partsOf(groupsOf(groups)),
                                           CorrelationWorksheet::sourcesOf(groupsOf(groups)),
                                           servicesOver(groupsOf(groups)));
        w->show();
        // Delivers the events that show() left pending, so that their handling counts as part of
        // the opening.
        QApplication::processEvents();
        benchmark::DoNotOptimize(groups.CorrelationPairsTable.ub1());
        state.PauseTiming();
        w->hide();
        delete w;
        // Drains what hiding and deleting left in the queue while the clock is stopped; otherwise
        // the next opening would be charged for it.
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pairs"] = groups.CorrelationPairsTable.ub1();
}

void BM_PairsListWithoutWindow(benchmark::State& state, ProcessState& groups) {
    thirtyCorrelatedRows(groups);
    for (auto _ : state) {
        // Made anew on every pass and inside the timing, since each opening of the worksheet also
        // obtains its sources afresh.
        const auto sources = makeCorrelationSources(groups, groups, groups.CorrelationContext);
        const PairsListing listing = sources->listPairs();
        storePairsTable(groups.CorrelationPairsTable, listing);
        benchmark::DoNotOptimize(listing.markup.size());
    }
    state.counters["pairs"] = groups.CorrelationPairsTable.ub1();
}

// The console report, then the opening as a multiple of the bare list.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Called repeatedly as results come in, so the times collect in the map until Finalize.
        // Aggregates such as mean and median are skipped, and with repetitions the last run of a
        // name replaces the earlier ones.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    // The ratio needs both times under their plain registered names. If a filter leaves one
    // benchmark out, the line is not printed. Both are registered in milliseconds, so the units
    // cancel.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto open = times_.find("BM_OpenCorrelationWorksheet");
        const auto bare = times_.find("BM_PairsListWithoutWindow");
        if (open != times_.end() && bare != times_.end() && bare->second > 0.0)
            std::printf("opening / bare pairs list: %.1f\n", open->second / bare->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_OpenCorrelationWorksheet", BM_OpenCorrelationWorksheet,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PairsListWithoutWindow", BM_PairsListWithoutWindow,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    // Runs after QApplication has taken its own options out of argc and argv, so the library
    // parses what remains.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
