// The plot range and density curve of each distribution, which the plot
// windows recompute on every resize and zoom. The reference in the same run is
// the bare density evaluation of the same 101 points, so the figure reads as
// the cost of the layout and the range over the densities themselves.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/Distributions.h"
#include "model/State.h"
#include "reports/DistributionCurves.h"
#include "reports/PlotRange.h"

using namespace distribution;

namespace {

const QString kShapes[] = {kNormal,     kStudentsT, kLogNormal, kExponential, kUniform,
                           kTriangular, kQuadratic, kCosine,    kUShaped};

void prepare(const QString& shape) {
    resetProcessState();
    PlotParameter = QStringLiteral("SU");
    CurrentScreen = QStringLiteral("SUParameterTemplate");
    SUParameter.NominalValue = 10.0;
    SUParameter.Distribution = shape;
    TemplateParameter.Distribution = shape;
    SUParameter.PhysicalLimit = shape == kExponential ? 10.0 : 8.0;
    SUParameter.SampleSize = 11.0;
    SUParameter.BiasDataMode = shape == kStudentsT;
    SUBiasStdUncertainty = 0.5;
    SUDistributionHalfWidth = 1.0;
    SUBiasPlotData.LognormalShape = 0.4;
    SUBiasPlotData.ExponentialRate = 2.0;
    SUBiasPlotData.OriginBelow = true;
}

void BM_RangeAndCurve(benchmark::State& state) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape);
    for (auto _ : state) {
        ComputePlotLimits(gAnalysis, gSession);
        benchmark::DoNotOptimize(ComputeDistributionCurves(gAnalysis, gSession));
    }
    state.SetLabel(shape.toStdString());
}
BENCHMARK(BM_RangeAndCurve)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_BareDensities(benchmark::State& state) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape);
    ComputePlotLimits(gAnalysis, gSession);
    const ParameterCurveInput in = parameterCurveInput(gAnalysis, gSession, QStringLiteral("SU"));
    const double w = in.xMax - in.xMin;
    for (auto _ : state) {
        double d = 0.0;
        for (int j = 0; j <= 100; ++j)
            DistributionCurveDensity(in.density, j / 100.0, in.xMin, w, in.shapeValue, in.centre,
                                     d);
        benchmark::DoNotOptimize(d);
    }
    state.SetLabel(shape.toStdString());
}
BENCHMARK(BM_BareDensities)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
