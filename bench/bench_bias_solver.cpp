// The bias solver, which runs on every edit of a parameter, over a table of
// distributions and limits. The reference in the same run is the closed form of
// the simplest case (symmetric normal limits: u = L / z), so the figures read
// as a ratio to one normal quantile.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/BiasSolver.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "model/State.h"

using namespace distribution;

namespace {

struct Case {
    const char* label;
    QString name;
    bool twoSided;
    double L1, L2, p, bias;
    bool physicalLimitAtCentre;
};

const Case kCases[] = {
    {"normal symmetric", kNormal, true, 1.0, 1.0, 0.95, 0.0, false},
    {"normal biased (Newton)", kNormal, true, 0.8, 1.5, 0.9, 0.3, false},
    {"normal biased away from the near limit", kNormal, true, 2.0, 1.0, 0.95, -0.5, false},
    {"uniform", kUniform, true, 1.0, 1.3, 0.95, 0.0, false},
    {"triangular", kTriangular, true, 1.0, 1.3, 0.95, 0.0, false},
    {"U-shaped", kUShaped, true, 1.0, 1.05, 0.7, 0.0, false},
    {"quadratic", kQuadratic, true, 1.0, 1.3, 0.95, 0.0, false},
    {"cosine", kCosine, true, 1.0, 1.3, 0.95, 0.0, false},
    {"lognormal two-sided", kLogNormal, true, 1.0, 1.5, 0.9, 0.0, false},
    {"cosine one-sided", kCosine, false, 0.0, 1.5, 0.9, 0.0, true},
    {"quadratic one-sided", kQuadratic, false, 0.0, 1.5, 0.9, 0.0, true},
    {"exponential one-sided", kLogNormal, false, 0.0, 1.5, 0.9, 0.0, true},
};

BiasSolverArguments prepare(const Case& c) {
    resetProcessState();
    ScreenUpdating = true;
    CurrentParameterKind = QStringLiteral("SU");
    ParameterIncludeBias[0] = c.bias != 0.0;
    SUParameter.BiasOffset = c.bias;
    TemplateParameter.NominalValue = 0.0;
    TemplateParameter.UpperToleranceOffset = c.L2;
    TemplateParameter.LowerToleranceOffset = -c.L1;
    TemplateParameter.PctInTailEntered = true;
    TemplateParameter.PctInTolerance = c.p * 100.0;
    TemplateParameter.Distribution = c.name;
    TemplateParameter.LimitDistribution = c.name;
    BiasSolverArguments args;
    args.inTolerance = c.p;
    args.twoSided = c.twoSided;
    args.singleSidedUpper = !c.twoSided;
    args.upperLimit = c.L2;
    args.lowerLimit = -c.L1;
    args.distribution = c.name;
    args.physicalLimitEntered = c.physicalLimitAtCentre;
    if (c.name == kLogNormal && c.twoSided) {
        TemplateParameter.PctInTailEntered = false;
        TemplateParameter.PctInTail = {2.0, 8.0};
    }
    return args;
}

void BM_BiasUncertaintyFromLimits(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    const BiasSolverArguments start = prepare(c);
    const auto tails = TemplateParameter.PctInTail;
    bool failed = false;
    for (auto _ : state) {
        BiasSolverArguments args = start;
        TemplateParameter.PctInTail = tails;
        failed = solveBiasUncertainty(gAnalysis, gSession, args).failed;
        benchmark::DoNotOptimize(args.standardUncertainty);
    }
    if (failed)
        state.SkipWithError("the solver failed");
}

void BM_ClosedFormNormal(benchmark::State& state) {
    double p = 0.95;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        const double u = 1.0 / InvNorm((1.0 + p) / 2.0);
        benchmark::DoNotOptimize(u);
    }
}

}  // namespace

BENCHMARK(BM_ClosedFormNormal);
BENCHMARK(BM_BiasUncertaintyFromLimits)->DenseRange(0, std::size(kCases) - 1);
BENCHMARK_MAIN();
