// The bias solver, which runs on every edit of a parameter, over a table of
// distributions and limits. The reference in the same run is the closed form of
// the simplest case (symmetric normal limits: u = L / z), so the figures read
// as a ratio to one normal quantile.
#include <benchmark/benchmark.h>

#include <QString>
#include <functional>

#include "BenchGroups.h"
#include "core/BiasSolver.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"

using namespace distribution;

namespace {

// One row of the table. L1 and L2 are distances from the nominal value, so the limits lie at -L1
// and +L2; p is the fraction in tolerance, not a percentage, and bias is an offset in the same
// units as the limits.
struct Case {
    const char* label;
    QString name;
    bool twoSided;
    double L1, L2, p, bias;
    bool physicalLimitAtCentre;
};

// The row's position is the benchmark's argument, 0 to 11, so a row inserted in the middle
// renumbers those after it. One-sided rows use only the upper limit and have a physical limit
// entered.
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

// Turns a row into the two forms the solver takes: fields of the shared state and an argument
// block. The state is reset first, so nothing an earlier case left behind reaches this one.
BiasSolverArguments prepare(const Case& c, ProcessState& groups) {
    groups = ProcessState{};
    groups.ScreenUpdating = true;
    groups.ParameterIncludeBias[0] = c.bias != 0.0;
    groups.records.SUParameter.BiasOffset = c.bias;
    groups.TemplateParameter.NominalValue = 0.0;
    groups.TemplateParameter.UpperToleranceOffset = c.L2;
    groups.TemplateParameter.LowerToleranceOffset = -c.L1;
    groups.TemplateParameter.PctInTailEntered = true;
    // The state holds percent where the arguments hold a fraction: 0.95 is stored as 95 here and
    // passed as 0.95 below.
    groups.TemplateParameter.PctInTolerance = c.p * 100.0;
    groups.TemplateParameter.Distribution = c.name;
    groups.TemplateParameter.LimitDistribution = c.name;
    BiasSolverArguments args;
    args.inTolerance = c.p;
    args.twoSided = c.twoSided;
    args.singleSidedUpper = !c.twoSided;
    args.upperLimit = c.L2;
    args.lowerLimit = -c.L1;
    args.distribution = c.name;
    args.physicalLimitEntered = c.physicalLimitAtCentre;
    // The two-sided lognormal case gives its tails separately. They must add up to what p leaves
    // outside: 2 + 8 = 10 percent for the row's p of 0.9.
    if (c.name == kLogNormal && c.twoSided) {
        groups.TemplateParameter.PctInTailEntered = false;
        groups.TemplateParameter.PctInTail = {2.0, 8.0};
    }
    return args;
}

void BM_BiasUncertaintyFromLimits(benchmark::State& state, ProcessState& groups) {
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    const BiasSolverArguments start = prepare(c, groups);
    const auto tails = groups.TemplateParameter.PctInTail;
    bool failed = false;
    for (auto _ : state) {
        // Arguments and tails are put back before each solve, so a value the solver writes into
        // them does not become the next turn's starting point.
        BiasSolverArguments args = start;
        groups.TemplateParameter.PctInTail = tails;
        failed = solveBiasUncertainty(groups, groups, ParameterSide::Subject, args).failed;
        benchmark::DoNotOptimize(args.standardUncertainty);
    }
    if (failed)
        state.SkipWithError("the solver failed");
}

void BM_ClosedFormNormal(benchmark::State& state) {
    double p = 0.95;
    for (auto _ : state) {
        // Makes the compiler treat p as unknown, so that it cannot work out the quantile once and
        // reuse it. With p = 0.95 the quantile is taken at 0.975, z is about 1.96 and u about 0.51
        // for a limit of 1.
        benchmark::DoNotOptimize(p);
        const double u = 1.0 / InvNorm((1.0 + p) / 2.0);
        benchmark::DoNotOptimize(u);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ProcessState groups;
    bindNumbersTo(groups);
    benchmark::RegisterBenchmark("BM_ClosedFormNormal", BM_ClosedFormNormal);
    // Registers one run for each row of the table; the last index follows the table's size, so a
    // new row is picked up by itself.
    benchmark::RegisterBenchmark("BM_BiasUncertaintyFromLimits", BM_BiasUncertaintyFromLimits,
                                 std::ref(groups))
        ->DenseRange(0, std::size(kCases) - 1);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options the library knows; anything left over ends the program
    // with 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
