// Student's t quantile and containment probability against Boost.Math's own
// quantile and cdf, in the same run. Arguments: degrees of freedom.
#include <benchmark/benchmark.h>

#include <memory>

#include <QString>
#include <boost/math/distributions/students_t.hpp>

#include "core/Statistics.h"
#include "model/analysis/Analysis.h"

namespace {

// Times the program's own t functions beside Boost's on identical inputs, so the rows for equal
// degrees of freedom can be read against one another. The benchmarks share this probability and no
// mutable state; each reads its degrees of freedom from the benchmark argument before the loop.
// Results go through DoNotOptimize, as the compiler could otherwise drop work whose value nobody
// reads.
constexpr double kP = 0.95;

void BM_StudentsTQuantile(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0));
    for (auto _ : state) {
        double t = 0.0;
        StudentsTQuantile(kP, dof, t);
        benchmark::DoNotOptimize(t);
    }
}

void BM_BoostStudentsTQuantile(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0));
    for (auto _ : state) {
        // Boost expects a cumulative probability, so a central 0.95 becomes (1 + 0.95) / 2 =
        // 0.975, with 0.025 left in each tail.
        const double t = boost::math::quantile(boost::math::students_t(dof), (1.0 + kP) / 2.0);
        benchmark::DoNotOptimize(t);
    }
}

// Boost computing in double as our math library does (no long double promotion).
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
using StudentsTInDouble = boost::math::students_t_distribution<double, DoublePolicy>;

void BM_BoostStudentsTQuantileInDouble(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const double t = boost::math::quantile(StudentsTInDouble(dof), (1.0 + kP) / 2.0);
        benchmark::DoNotOptimize(t);
    }
}

void BM_ContainmentProbability(benchmark::State& state) {
    // Built once before the loop, so the cost of making an Analysis stays out of the figure.
    const auto owned = std::make_unique<Analysis>();
    Analysis& analysis = *owned;
    const double dof = static_cast<double>(state.range(0));
    const QString sidedness = QStringLiteral("two-sided");
    for (auto _ : state) {
        double P = 0.0;
        ContainmentProbability(analysis, 1.0, 0.1, 2.0, 2.5, sidedness, dof, P);
        benchmark::DoNotOptimize(P);
    }
}

// The same probability straight from Boost's cdf, default policy and in double.
template <class Dist>
void BM_BoostContainment(benchmark::State& state) {
    const double dof = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const Dist dist(dof);
        // The limits -2.0 and 2.5 shifted down by 0.1 give the probability of t between -2.1 and
        // 2.4.
        const double P = boost::math::cdf(dist, 2.5 - 0.1) - boost::math::cdf(dist, -(0.1 + 2.0));
        benchmark::DoNotOptimize(P);
    }
}

// Starts without an arrow because each use supplies it. Six benchmarks with four arguments make 24
// runs.
#define DOF_ARGS Arg(3)->Arg(10)->Arg(100)->Arg(4999)
BENCHMARK(BM_StudentsTQuantile)->DOF_ARGS;
BENCHMARK(BM_BoostStudentsTQuantile)->DOF_ARGS;
BENCHMARK(BM_BoostStudentsTQuantileInDouble)->DOF_ARGS;
BENCHMARK(BM_ContainmentProbability)->DOF_ARGS;
BENCHMARK(BM_BoostContainment<boost::math::students_t>)->DOF_ARGS;
BENCHMARK(BM_BoostContainment<StudentsTInDouble>)->DOF_ARGS;

}  // namespace

BENCHMARK_MAIN();
