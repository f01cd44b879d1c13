// The plot range and density curve of each distribution, which the plot
// windows recompute on every resize and zoom. The reference in the same run is
// the bare density evaluation of the same 101 points, so the figure reads as
// the cost of the layout and the range over the densities themselves.
#include <benchmark/benchmark.h>

#include <QString>
#include <functional>

#include "BenchGroups.h"
#include "core/Distributions.h"
#include "reports/DistributionCurves.h"
#include "reports/PlotRange.h"

using namespace distribution;

namespace {

// Times the range and curve calculation for nine distributions, and the density function alone
// over the same range. The benchmark argument is an index into this array, so the ranges
// registered in main must end at its last index, 8. prepare sets the shared ProcessState for one
// shape, and ComputePlotLimits must run before the curve or its input is taken, since both rest on
// the range it leaves there.
const QString kShapes[] = {kNormal,     kStudentsT, kLogNormal, kExponential, kUniform,
                           kTriangular, kQuadratic, kCosine,    kUShaped};

void prepare(const QString& shape, ProcessState& groups) {
    // Starts from an empty state, so that nothing set for the previous shape carries over.
    groups = ProcessState{};
    groups.CurrentScreen = QStringLiteral("SUParameterTemplate");
    groups.records.SUParameter.NominalValue = 10.0;
    groups.records.SUParameter.Distribution = shape;
    groups.TemplateParameter.Distribution = shape;
    // The exponential has its limit at the nominal value of 10; the other shapes have it 2 below.
    groups.records.SUParameter.PhysicalLimit = shape == kExponential ? 10.0 : 8.0;
    groups.records.SUParameter.SampleSize = 11.0;
    groups.records.SUParameter.BiasDataMode = shape == kStudentsT;
    groups.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    groups.bias.SUDistributionHalfWidth = 1.0;
    groups.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.4;
    groups.BiasPlotData[ParameterSide::Subject].ExponentialRate = 2.0;
    groups.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
}

void BM_RangeAndCurve(benchmark::State& state, ProcessState& groups) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape, groups);
    for (auto _ : state) {
        // The range is worked out again in each pass, as its cost belongs to the figure.
        ComputePlotLimits(groups, groups, ParameterSide::Subject);
        benchmark::DoNotOptimize(ComputeDistributionCurves(groups, groups, ParameterSide::Subject));
    }
    state.SetLabel(shape.toStdString());
}

void BM_BareDensities(benchmark::State& state, ProcessState& groups) {
    const QString& shape = kShapes[state.range(0)];
    prepare(shape, groups);
    // Here the range is needed just once, as input, and stays off the clock.
    ComputePlotLimits(groups, groups, ParameterSide::Subject);
    const ParameterCurveInput in = parameterCurveInput(groups, groups, ParameterSide::Subject);
    const double w = in.xMax - in.xMin;
    for (auto _ : state) {
        double d = 0.0;
        // Both ends count, which makes 101 points. Dividing by 100.0 keeps the fraction: j = 25
        // gives 0.25 of the width, where whole-number division would give 0.
        for (int j = 0; j <= 100; ++j)
            DistributionCurveDensity(in.density, j / 100.0, in.xMin, w, in.shapeValue, in.centre,
                                     d);
        benchmark::DoNotOptimize(d);
    }
    // The report would otherwise show just the index of the shape.
    state.SetLabel(shape.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_RangeAndCurve", BM_RangeAndCurve, std::ref(groups))
        ->DenseRange(0, 8)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BareDensities", BM_BareDensities, std::ref(groups))
        ->DenseRange(0, 8)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
