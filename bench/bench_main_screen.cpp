// The full refresh of a filled main screen (offscreen window: grid cells,
// headings, colours, panels, and the paint of the grid) against the bare
// computation of the same table and one paint of a plain grid of the same
// size, in the same run: bias rows, combined uncertainty with correlations,
// the evaluation types, and the texts of the thirteen rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <ctime>
#include <cmath>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreen.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Below this ratio to its reference the refresh is as fast as it should be.
constexpr double kRefreshTarget = 2.0;

void fillAnalysis(ProcessState& groups) {
    groups = ProcessState{};
    groups.ThousandsSeparator = QStringLiteral(",");
    groups.DecimalSeparator = QStringLiteral(".");
    bindNumbersTo(groups);
    ResetAnalysis(groups, groups, groups);
    groups.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    groups.records.SUParameter.NominalUnits = QStringLiteral("V");
    groups.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    groups.records.SUParameter.ToleranceUnitFactor = 1000;
    groups.records.SUParameter.Distribution = QStringLiteral("Normal");
    groups.BiasStdUncertainty[ParameterSide::Subject] = 0.0025;
    groups.records.MTEParameter.Distribution = QStringLiteral("Uniform");
    groups.bias.MTEDistributionHalfWidth = 0.001;
    groups.BiasStdUncertainty[ParameterSide::Measuring] = 0.001 / std::sqrt(3.0);
    for (int i = 2; i < 12; ++i) {
        groups.mainTable.rows[i].ErrorSourceStdUncertainty = 0.1 + 0.05 * i;
        groups.mainTable.rows[i].ErrorSourceDegFreedom = i % 2 ? 0 : 10 + i;
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            groups.correlation.MainCorrelation.at(i, j) =
                groups.correlation.MainCorrelation.at(j, i) = 0.02;
}

// What the refresh computes and formats, without a window.
void computeTable(ProcessState& groups) {
    const BiasRowsDisplay bias = RefreshBiasRowValues(groups, groups);
    benchmark::DoNotOptimize(bias);
    runCombinedUncertainty(groups, groups);
    AssignUncertaintyTypes(groups, groups, 10, Screen::MainScreen);
    const TypeColumn types = typeColumn(groups, groups);
    benchmark::DoNotOptimize(types);
    for (int i = 0; i < MainGrid::Rows; ++i) {
        QString u = valueOrInfinite(groups.mainTable.rows[i].ErrorSourceStdUncertainty,
                                    groups.mainTable.rows[i].ErrorSourceStdUncertaintyFormat);
        QString c = formatNumber(groups.mainTable.rows[i].ErrorSourceConfidence,
                                 groups.mainTable.rows[i].ErrorSourceConfidenceFormat);
        QString l = valueOrInfinite(groups.mainTable.rows[i].ErrorSourceLimits,
                                    groups.mainTable.rows[i].ErrorSourceLimitsFormat);
        const DegreesOfFreedomCell d = degreesOfFreedomCell(groups, i);
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(l);
        benchmark::DoNotOptimize(d);
    }
}

void BM_TableComputation(benchmark::State& state, ProcessState& groups) {
    fillAnalysis(groups);
    for (auto _ : state)
        computeTable(groups);
}

// CPU time of this thread, in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// A plain grid of the main grid's rows, columns and size, its cells holding
// texts like the table's.
std::unique_ptr<QTableWidget> plainGrid(const QSize& size) {
    auto grid = std::make_unique<QTableWidget>(MainGrid::Rows, MainGrid::Cols);
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < MainGrid::Rows; ++r)
        for (int c = 0; c < MainGrid::Cols; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("0.0012345")));
    grid->resize(size);
    return grid;
}

// The full refresh is the screen's own RefreshErrorSourceTable and the paint
// of its grid that follows it. Its fair reference, in the same iteration:
// the computation of the same table and one paint of a plain grid of the
// same size. ratio is the CPU time of the two.
void BM_FullRefresh(benchmark::State& state, ProcessState& groups) {
    fillAnalysis(groups);
    auto window = std::make_unique<Velmoran>(*mainScreenByNumber(3), groupsOf(groups),
                                             servicesOver(groupsOf(groups)));
    window->resize(1200, 760);
    window->show();
    QWidget* grid = window->findChild<QWidget*>(QStringLiteral("SS"));
    if (!grid) {
        state.SkipWithError("no grid");
        return;
    }
    QImage canvas(grid->size(), QImage::Format_ARGB32_Premultiplied);
    const auto plain = plainGrid(grid->size());
    QImage plainCanvas(plain->size(), QImage::Format_ARGB32_Premultiplied);
    double refresh = 0, reference = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        window->RefreshErrorSourceTable();
        grid->render(&canvas);
        const double t1 = cpuSeconds();
        state.PauseTiming();
        const double t2 = cpuSeconds();
        computeTable(groups);
        plain->render(&plainCanvas);
        reference += cpuSeconds() - t2;
        state.ResumeTiming();
        refresh += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["refresh_ms"] = refresh / n * 1e3;
    state.counters["reference_ms"] = reference / n * 1e3;
    state.counters["ratio"] = refresh / reference;
    state.counters["target"] = kRefreshTarget;
    window.reset();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_TableComputation", BM_TableComputation, std::ref(groups));
    benchmark::RegisterBenchmark("BM_FullRefresh", BM_FullRefresh, std::ref(groups));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedResources::unload();
    return 0;
}
