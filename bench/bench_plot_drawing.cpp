// A full redraw of a distribution plot (axes, ticks, labels, information
// block and curve) onto an offscreen picture of a plot window's size, as the
// plot windows do on every resize and zoom, beside computing the same curve in
// the same run. A zoom costs both; it must stay well within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "BenchGroups.h"
#include "core/Distributions.h"
#include "reports/DistributionCurves.h"
#include "reports/DistributionPlot.h"
#include "reports/PlotRange.h"

using namespace distribution;

namespace {

// Times the curve calculation, the drawing, and the two together for five distributions, chosen by
// an index from 0 to 4. Data passes through the shared ProcessState: prepare fills it,
// computeCurve leaves the curve in it, and plotInput gathers that curve and the margins into the
// input for the drawing. The steps must run in that order, because plotInput reads whatever curve
// is there.
const QString kShapes[] = {kNormal, kUniform, kTriangular, kLogNormal, kUShaped};

void prepare(const QString& shape, ProcessState& groups) {
    groups = ProcessState{};
    groups.CurrentScreen = QStringLiteral("Velmoran");
    groups.PlotRange = QStringLiteral("Full");
    groups.records.SUParameter.NominalValue = 10.0;
    // The limits lie 0.5 either side of the nominal value. With the standard uncertainty of 0.25
    // below, that is two standard uncertainties, in keeping with 95 % in tolerance for a normal
    // distribution.
    groups.records.SUParameter.UpperLimit = 10.5;
    groups.records.SUParameter.LowerLimit = 9.5;
    groups.records.SUParameter.TwoSided = true;
    groups.records.SUParameter.Distribution = shape;
    groups.records.SUParameter.NominalUnits = groups.records.SUParameter.OffsetUnits =
        QStringLiteral("V");
    groups.records.SUParameter.PctInTolerance = 95;
    groups.TemplateParameter.Distribution = shape;
    groups.records.SUParameter.PhysicalLimit = 8.0;
    groups.BiasStdUncertainty[ParameterSide::Subject] = 0.25;
    // Wider than the 0.5 from the nominal value to a limit.
    groups.bias.SUDistributionHalfWidth = 0.6;
    groups.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.4;
    groups.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
}

// Sets the range first, as the curve is computed over it. The result is picked up later from
// ParameterCurve.
void computeCurve(ProcessState& groups) {
    ComputePlotLimits(groups, groups, ParameterSide::Subject);
    ComputeDistributionCurves(groups, groups, ParameterSide::Subject);
}

DistributionPlotInput plotInput(ProcessState& groups) {
    const DistributionCurve& c = groups.ParameterCurve[ParameterSide::Subject];
    DistributionPlotInput in =
        distributionPlotContext(groups, groups, groups, QStringLiteral("SU"));
    // The margins depend on the curve's peak, so they hold for this curve alone and must be taken
    // again after each new one.
    const PlotMargins m = GetPlotMargins(groups, c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = c.PointCount;
    in.Markers = c.Markers;
    in.XMin = c.XMin;
    in.XMax = c.XMax;
    // Repeats the nominal value set in prepare; the two must be changed together.
    in.Centre = 10.0;
    in.LowerLimit = c.LowerLine;
    in.UpperLimit = c.UpperLine;
    in.Distribution = groups.records.SUParameter.Distribution;
    in.StdUncertainty = groups.BiasStdUncertainty[ParameterSide::Subject];
    in.Digits = 1;
    return in;
}

void BM_CurveOnly(benchmark::State& state, ProcessState& groups) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape, groups);
    for (auto _ : state)
        computeCurve(groups);
    state.SetLabel(shape.toStdString());
}

void BM_FullRedraw(benchmark::State& state, ProcessState& groups) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape, groups);
    // The curve and the input are made once, before the loop, which leaves just the drawing to be
    // timed.
    computeCurve(groups);
    const DistributionPlotInput in = plotInput(groups);
    QImage image(640, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter lives for one pass. It must be gone before the next begins, since an image
        // takes one active painter at a time.
        QPainter p(&image);
        benchmark::DoNotOptimize(DrawDistributionPlot(groups, p, image.rect(), in).failed);
    }
    state.SetLabel(shape.toStdString());
}

// What a zoom or resize costs: the curve again and the redraw.
void BM_ZoomRedraw(benchmark::State& state, ProcessState& groups) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape, groups);
    QImage image(640, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        // The input is gathered again in each pass because the curve and its margins are new. The
        // result can be set against the sum of the two benchmarks above.
        computeCurve(groups);
        QPainter p(&image);
        benchmark::DoNotOptimize(
            DrawDistributionPlot(groups, p, image.rect(), plotInput(groups)).failed);
    }
    state.SetLabel(shape.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; offscreen is just the default when none is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt needs the application object before text can be drawn, even onto an image.
    QGuiApplication app(argc, argv);
    ProcessState groups;
    bindNumbersTo(groups);
    // All three report in microseconds, so a frame of 16 ms reads as 16,000.
    benchmark::RegisterBenchmark("BM_CurveOnly", BM_CurveOnly, std::ref(groups))
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FullRedraw", BM_FullRedraw, std::ref(groups))
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ZoomRedraw", BM_ZoomRedraw, std::ref(groups))
        ->DenseRange(0, 4)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
