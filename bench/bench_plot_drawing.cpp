// A full redraw of a distribution plot (axes, ticks, labels, information
// block and curve) onto an offscreen picture of a plot window's size, as the
// plot windows do on every resize and zoom, beside computing the same curve in
// the same run. A zoom costs both; it must stay well within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "core/Distributions.h"
#include "model/State.h"
#include "reports/DistributionCurves.h"
#include "reports/DistributionPlot.h"
#include "reports/PlotRange.h"

using namespace distribution;

namespace {

const QString kShapes[] = {kNormal, kUniform, kTriangular, kLogNormal, kUShaped};

void prepare(const QString& shape) {
    resetProcessState();
    PlotParameter = QStringLiteral("SU");
    CurrentScreen = QStringLiteral("Velmoran");
    PlotRange = QStringLiteral("Full");
    SUParameter.NominalValue = 10.0;
    SUParameter.UpperLimit = 10.5;
    SUParameter.LowerLimit = 9.5;
    SUParameter.TwoSided = true;
    SUParameter.Distribution = shape;
    SUParameter.NominalUnits = SUParameter.OffsetUnits = QStringLiteral("V");
    SUParameter.PctInTolerance = 95;
    TemplateParameter.Distribution = shape;
    SUParameter.PhysicalLimit = 8.0;
    SUBiasStdUncertainty = 0.25;
    SUDistributionHalfWidth = 0.6;
    SUBiasPlotData.LognormalShape = 0.4;
    SUBiasPlotData.OriginBelow = true;
}

void computeCurve() {
    ComputePlotLimits(gAnalysis, gSession);
    ComputeDistributionCurves(gAnalysis, gSession);
}

DistributionPlotInput plotInput() {
    const DistributionCurve& c = SUDistributionCurve;
    DistributionPlotInput in =
        distributionPlotContext(gAnalysis, gSession, gSettings, QStringLiteral("SU"));
    const PlotMargins m = GetPlotMargins(gSession, c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = c.PointCount;
    in.Markers = c.Markers;
    in.XMin = c.XMin;
    in.XMax = c.XMax;
    in.Centre = 10.0;
    in.LowerLimit = c.LowerLine;
    in.UpperLimit = c.UpperLine;
    in.Distribution = SUParameter.Distribution;
    in.StdUncertainty = SUBiasStdUncertainty;
    in.Digits = 1;
    return in;
}

void BM_CurveOnly(benchmark::State& state) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape);
    for (auto _ : state)
        computeCurve();
    state.SetLabel(shape.toStdString());
}
BENCHMARK(BM_CurveOnly)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape);
    computeCurve();
    const DistributionPlotInput in = plotInput();
    QImage image(640, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        benchmark::DoNotOptimize(DrawDistributionPlot(gSession, p, image.rect(), in).failed);
    }
    state.SetLabel(shape.toStdString());
}
BENCHMARK(BM_FullRedraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// What a zoom or resize costs: the curve again and the redraw.
void BM_ZoomRedraw(benchmark::State& state) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape);
    QImage image(640, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        computeCurve();
        QPainter p(&image);
        benchmark::DoNotOptimize(
            DrawDistributionPlot(gSession, p, image.rect(), plotInput()).failed);
    }
    state.SetLabel(shape.toStdString());
}
BENCHMARK(BM_ZoomRedraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
