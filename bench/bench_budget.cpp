// An uncertainty budget of 30 rows as the core computes one: the root sum of
// squares, the Welch-Satterthwaite degrees of freedom rounded to a whole
// number, the coverage factor for 95 % from Student's t (the normal at 5000
// or more) and the expanded uncertainty. Beside it, in one run: the same
// 10,000 budgets vectorised with numpy (bench/budget_numpy.py, with the
// first python3 that has numpy and scipy), the bare arithmetic without the
// factor, and the budget with the library's quantile computed for every
// budget, which stands in for numpy where there is none. ratio is numpy's
// time (or the stand-in's) over the budget's, to be at least target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ThreadClock.h"
#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"

namespace {

constexpr int kBudgets = 10000;
constexpr int kRows = 30;
constexpr double kConfidence = 0.95;
constexpr double kTarget = 5.0;

// Budget b's rows, the same formulas as the script's.
struct Budgets {
    std::vector<double> u, nu;
    Budgets() : u(std::size_t(kBudgets) * kRows), nu(std::size_t(kBudgets) * kRows) {
        for (int b = 0; b < kBudgets; ++b) {
            for (int i = 0; i < kRows; ++i) {
                u[std::size_t(b * kRows + i)] = 0.01 * (1.0 + double((7 * b + 13 * i) % 50) / 10.0);
                nu[std::size_t(b * kRows + i)] = double(2 + (b + 3 * i) % 40);
            }
        }
    }
};

struct Sums {
    double variance = 0.0, dof = 0.0;
};

Sums sums(const Budgets& budgets, int b) {
    const double* u = &budgets.u[std::size_t(b * kRows)];
    const double* nu = &budgets.nu[std::size_t(b * kRows)];
    double V = 0.0, W = 0.0;
    for (int i = 0; i < kRows; ++i) {
        const double u2 = u[i] * u[i];
        V += u2;
        W += u2 * u2 / nu[i];
    }
    return {V, std::nearbyint(V * V / W)};
}

// The budget with the core's coverage factor.
double budget(const Budgets& budgets, int b) {
    const Sums s = sums(budgets, b);
    return tOrNormalCoverageFactor(kConfidence, s.dof) * std::sqrt(s.variance);
}

// The arithmetic alone.
double arithmetic(const Budgets& budgets, int b) {
    const Sums s = sums(budgets, b);
    return s.dof * std::sqrt(s.variance);
}

// The library's quantile asked for every budget.
double computedEachTime(const Budgets& budgets, int b) {
    const Sums s = sums(budgets, b);
    const double q = (1.0 + kConfidence) / 2.0;
    const double k = isFiniteDegreesOfFreedom(s.dof) ? StudentsT(s.dof, q) : InvNorm(q);
    return k * std::sqrt(s.variance);
}

struct Numpy {
    bool ran = false;
    double microseconds = 0.0, sum = 0.0;
};

// The script's figure from the first interpreter that runs it.
Numpy numpyFigure() {
    std::vector<std::string> interpreters;
    if (const char* own = std::getenv("VELMORAN_PYTHON"))
        interpreters.emplace_back(own);
    interpreters.emplace_back("python3");
    interpreters.emplace_back("/usr/bin/python3");
    for (const std::string& python : interpreters) {
        const std::string command =
            python + " '" VELMORAN_BENCH_DIR "/budget_numpy.py' 2>/dev/null";
        std::FILE* out = popen(command.c_str(), "r");
        if (!out)
            continue;
        Numpy n;
        n.ran = std::fscanf(out, "numpy_us %lf sum %lf", &n.microseconds, &n.sum) == 2;
        if (pclose(out) == 0 && n.ran)
            return n;
    }
    return {};
}

void BM_BudgetAheadOfNumpy(benchmark::State& state) {
    const Budgets budgets;
    const Numpy numpy = numpyFigure();
    double sum = 0.0;
    for (int b = 0; b < kBudgets; ++b)
        sum += budget(budgets, b);
    // A figure for other budgets is no figure.
    if (numpy.ran && !(std::fabs(numpy.sum - sum) <= 1e-9 * sum)) {
        state.SkipWithError("numpy's budgets and these disagree");
        return;
    }
    int next = 0;
    const auto timed = [&](double (*f)(const Budgets&, int)) {
        return [&budgets, &next, f] {
            benchmark::DoNotOptimize(f(budgets, next));
            next = next + 1 == kBudgets ? 0 : next + 1;
        };
    };
    const auto budgetRun = timed(budget);
    const auto arithmeticRun = timed(arithmetic);
    const auto eachTimeRun = timed(computedEachTime);
    const long budgetBatch = batchFor(budgetRun);
    const long arithmeticBatch = batchFor(arithmeticRun);
    const long eachTimeBatch = batchFor(eachTimeRun);
    double budgetCpu = 0.0, arithmeticCpu = 0.0, eachTimeCpu = 0.0;
    for (auto _ : state) {
        budgetCpu += batchSeconds(budgetBatch, budgetRun) / double(budgetBatch);
        arithmeticCpu += batchSeconds(arithmeticBatch, arithmeticRun) / double(arithmeticBatch);
        eachTimeCpu += batchSeconds(eachTimeBatch, eachTimeRun) / double(eachTimeBatch);
    }
    const double turns = double(state.iterations());
    const double budgetNs = 1e9 * budgetCpu / turns;
    const double eachTimeNs = 1e9 * eachTimeCpu / turns;
    state.counters["budget_ns"] = budgetNs;
    state.counters["arithmetic_ns"] = 1e9 * arithmeticCpu / turns;
    state.counters["quantile_each_time_ns"] = eachTimeNs;
    if (numpy.ran)
        state.counters["numpy_ns"] = 1e3 * numpy.microseconds;
    state.SetLabel(numpy.ran ? "against numpy" : "against the quantile each time (no numpy)");
    state.counters["ratio"] = (numpy.ran ? 1e3 * numpy.microseconds : eachTimeNs) / budgetNs;
    state.counters["target"] = kTarget;
}
BENCHMARK(BM_BudgetAheadOfNumpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
