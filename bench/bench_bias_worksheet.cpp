// The bias worksheet's recompute after an entry (the upper fixed part typed
// anew: commit, limits, store, bias, curves, boxes) against the bare bias
// computation of the same parameter. A two-sided normal subject parameter,
// 10 V with 10 mV fixed and 0.05 % of reading, 95 % in tolerance.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>

#include "BenchWindowGroups.h"
#include "core/ParameterBias.h"
#include "platform/UiServices.h"
#include "reports/DistributionCurves.h"
#include "reports/DistributionPlot.h"
#include "reports/PlotRange.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

// The result kept from being optimised away, read only: on a writable value
// the installed DoNotOptimize lets GCC store a stale copy back over it, which
// wiped out the computed bias uncertainty of the process state.
void keep(const double& value) {
    benchmark::DoNotOptimize(value);
}

// Created on the first call, which main makes before the QApplication exists, and deleted with its
// contents when the program ends.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Gives each benchmark the same starting state whatever ran before it. The assignment overwrites
// the caller's object in place, so references to it made earlier, such as those main hands out,
// still refer to the live state.
void fillSubject(ProcessState& groups) {
    groups = ProcessState{};
    groups.UnitsDatabasePath = folder().filePath(QStringLiteral("none.mdb"));
    ParameterRecord& s = groups.records.SUParameter;
    s.ParameterName = QStringLiteral("DC Voltage");
    s.NominalValue = 10;
    s.NominalValueFormat = QStringLiteral("#,##0.000");
    // With a factor of 1 the offsets are in the units of the nominal value: 0.010 is 10 mV, and
    // 0.05 percent of a 10 V reading is another 5 mV.
    s.ToleranceUnitFactor = 1;
    s.ToleranceCategory = QStringLiteral("Two-Sided");
    s.TwoSided = true;
    s.UpperFixedOffset = s.LowerFixedOffset = 0.010;
    s.UpperFixedOffsetFormat = s.LowerFixedOffsetFormat = QStringLiteral("#,##0.000");
    s.UpperPctOfReading = s.LowerPctOfReading = 0.05;
    s.UpperPctOfReadingFormat = s.LowerPctOfReadingFormat = QStringLiteral("#,##0.00");
    s.PctOfReadingUnits = s.PctOfRangeUnits = s.PctOfScaleUnits = QStringLiteral("pct");
    s.PctInTolerance = 95;
    s.PctInToleranceFormat = QStringLiteral("##0.00");
    s.Distribution = s.LimitDistribution = QStringLiteral("Normal");
    groups.BiasOutdated[ParameterSide::Subject] = true;
    groups.CurrentScreen = QStringLiteral("Velmoran");
}

// Plays one edit by hand: focus enters the box, the text changes, focus leaves. sendEvent delivers
// each event before it returns, so the work done on leaving the box falls inside the timed
// iteration.
void BM_RecomputeAfterAnEntry(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                               servicesOver(groupsOf(groups)), ParameterSide::Subject);
    // Found by object name, which must match the name the worksheet gives the box.
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("txt_UpperFixed"));
    bool flip = false;
    for (auto _ : state) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        // The state starts at 0.010, so the first turn enters 0.011 and the two then alternate;
        // each turn thus brings a value that differs from the one before.
        box->setText(flip ? QStringLiteral("0.010") : QStringLiteral("0.011"));
        flip = !flip;
        // QLineEdit does not emit textEdited for setText, so the mark of a user's edit is set
        // here.
        groups.UserEdited = true;
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        keep(groups.BiasStdUncertainty[ParameterSide::Subject]);
    }
    // Written as a negated comparison so that a NaN counts as a failure too, as well as zero and
    // negative values.
    if (groups.ErrorFlag || !(groups.BiasStdUncertainty[ParameterSide::Subject] > 0))
        state.SkipWithError("the recompute did not get through");
}

void BM_BareComputeParameterBias(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    {
        // leaves the working copy filled as the worksheet does
        ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                                   servicesOver(groupsOf(groups)), ParameterSide::Subject);
    }
    bool failed = false;
    for (auto _ : state) {
        // Both marks are set again on every turn, so that each call meets a bias that is due for
        // computing and not one settled by the call before.
        groups.BiasOutdated[ParameterSide::Subject] = true;
        groups.ToleranceRecomputeNeeded = true;
        // The call stands before the "or": the other way round, one failure would stop all later
        // turns from computing anything.
        failed = ComputeParameterBias(groups, groups, ParameterSide::Subject).failed || failed;
        keep(groups.BiasStdUncertainty[ParameterSide::Subject]);
    }
    if (failed || !(groups.BiasStdUncertainty[ParameterSide::Subject] > 0))
        state.SkipWithError("the computation failed");
}

// The same computation with the distribution curves that each recompute
// also brings up to date.
void BM_BareBiasAndCurves(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    {
        // Built only for what it leaves in the state, and destroyed at the end of the block, so no
        // worksheet exists while the loop runs.
        ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                                   servicesOver(groupsOf(groups)), ParameterSide::Subject);
    }
    bool failed = false;
    for (auto _ : state) {
        groups.BiasOutdated[ParameterSide::Subject] = true;
        groups.ToleranceRecomputeNeeded = true;
        failed = ComputeParameterBias(groups, groups, ParameterSide::Subject).failed || failed;
        // These two calls are all that this loop does beyond the bare bias computation, so the
        // difference between the two figures is the cost of plot limits and curves.
        ComputePlotLimits(groups, groups, ParameterSide::Subject);
        ComputeDistributionCurves(groups, groups, ParameterSide::Subject);
        benchmark::DoNotOptimize(groups.ParameterCurve[ParameterSide::Subject]);
    }
    if (failed || !(groups.BiasStdUncertainty[ParameterSide::Subject] > 0))
        state.SkipWithError("the computation failed");
}

// The five points at which a recompute lets pending window events run.
void BM_FiveEventPoints(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                               servicesOver(groupsOf(groups)), ParameterSide::Subject);
    // Nothing in the loop posts events itself, so after the first turn this is mainly the price of
    // asking for them.
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            ui().processEvents();
    }
}

// One zoom of the worksheet's compact plot: the bar's redraw (limits, range
// and curve recomputed, then drawn) beside the bare drawing of the same curve
// on an image of the plot's size, in the same run.
void BM_ZoomRedraw(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                               servicesOver(groupsOf(groups)), ParameterSide::Subject);
    w.resize(1024, 740);
    auto* bar = w.findChild<QScrollBar*>(QStringLiteral("scl_Plot"));
    // Premultiplied ARGB is a format Qt's raster painter handles fast, so converting pixels weighs
    // little in the drawing time.
    QImage image(560, 200, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        // A scroll bar reports a change only when its value differs, so the position alternates
        // between 280 and 300 to make each turn redraw.
        bar->setValue(flip ? 300 : 280);
        flip = !flip;
        // The painter ends with each turn, which frees the image for the next one: only one
        // painter may be active on an image at a time. The plot is fetched after the bar has
        // moved, so it belongs to the new zoom.
        QPainter painter(&image);
        const auto& plot = w.plotPicture()->shownPlot();
        if (plot)
            DrawDistributionPlot(groups, painter, image.rect(), *plot);
    }
    if (!w.plotPicture()->shownPlot())
        state.SkipWithError("the zoom drew no plot");
}

// The drawing half of the zoom benchmark, on an image of the same size and at the first of its two
// bar positions. What BM_ZoomRedraw takes beyond this is the cost of bringing the plot up to date.
void BM_BareDrawDistributionPlot(benchmark::State& state, ProcessState& groups) {
    fillSubject(groups);
    ToleranceOffsetWorksheet w(ToleranceOffsetWorksheet::partsOf(groupsOf(groups)),
                               servicesOver(groupsOf(groups)), ParameterSide::Subject);
    auto* bar = w.findChild<QScrollBar*>(QStringLiteral("scl_Plot"));
    bar->setValue(280);
    QImage image(560, 200, QImage::Format_ARGB32_Premultiplied);
    // Held as a copy for the whole loop, so the worksheet is not asked again within the timed
    // part.
    const auto plot = w.plotPicture()->shownPlot();
    // Checked before the loop, which dereferences the plot on every turn; the return is needed, as
    // SkipWithError does not leave the function.
    if (!plot) {
        state.SkipWithError("no plot to draw");
        return;
    }
    for (auto _ : state) {
        QPainter painter(&image);
        DrawDistributionPlot(groups, painter, image.rect(), *plot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Both variables are set before the QApplication is built, which reads the platform name in
    // its constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORAN_WINDOWS_DIR", folder().path().toLocal8Bit());
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // All benchmarks work on main's one state through std::ref; each calls fillSubject first, so
    // they do not depend on the order in which they run or on a filter that leaves some out.
    benchmark::RegisterBenchmark("BM_RecomputeAfterAnEntry", BM_RecomputeAfterAnEntry,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareComputeParameterBias", BM_BareComputeParameterBias,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareBiasAndCurves", BM_BareBiasAndCurves, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FiveEventPoints", BM_FiveEventPoints, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ZoomRedraw", BM_ZoomRedraw, std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareDrawDistributionPlot", BM_BareDrawDistributionPlot,
                                 std::ref(groups))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the last benchmark and before main returns, while the QApplication is still
    // there.
    SharedResources::unload();
    return 0;
}
