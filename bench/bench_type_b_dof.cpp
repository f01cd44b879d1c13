// The Type B degrees of freedom over 10 000 inputs of each method, from the
// boxes' texts as the calculator hands them over, beside the bare closed form
// over the same numbers in the same run. Argument: the tab (0 to 3).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/MathLibrary.h"
#include "core/TypeBDegreesOfFreedom.h"

namespace {

// Measures what text entry handling adds to the degrees of freedom formula. The inputs are
// generated by index without randomness, so both benchmarks work from the same 10 000 sets; the
// texts are formatted before timing starts. One side hands those texts to the calculator, the
// other evaluates the formula on the doubles, and both report items processed so their rates
// compare directly.
constexpr int kInputs = 10000;

struct Input {
    double p, e, n, L, dL;
};

std::vector<Input> inputs() {
    std::vector<Input> v;
    v.reserve(kInputs);
    for (int i = 0; i < kInputs; ++i) {
        // Runs from 0.80 to 0.99 and stays below 1, which keeps 1 - p positive and the argument of
        // InvNorm below 1.
        const double p = 0.80 + 0.19 * (i % 97) / 96.0;
        // The half-width shrinks with 1 - p so that p + e stays below 1: at p = 0.99 it is at most
        // 0.005 + 0.001, giving 0.996.
        v.push_back({p, 0.005 + 0.1 * (1 - p) * (i % 13) / 12.0, double(10 + i % 500),
                     0.5 + (i % 31), 0.01 * (i % 7)});
    }
    return v;
}

QString text(double v) {
    return QString::number(v, 'g', 12);
}

std::vector<DofTabEntries> entriesOf(int tab, const std::vector<Input>& in) {
    std::vector<DofTabEntries> out;
    out.reserve(in.size());
    for (const Input& x : in) {
        DofTabEntries e;
        e.limits = text(x.L) + QStringLiteral(" mV");
        e.deltaLimits = text(x.dL) + QStringLiteral(" mV");
        // Each tab reads the numbers its own way. With p = 0.80, e = 0.005 and n = 10, tab 0 gets
        // 80 and 0.5, tab 1 the bounds 79.5 and 80.5, tab 2 the counts 8 and 10, and the last 80
        // and 10.
        switch (tab) {
            case 0:
                e.conf = text(100 * x.p);
                e.deltaConf = text(100 * x.e);
                break;
            case 1:
                e.conf = text(100 * (x.p - x.e));
                e.deltaConf = text(100 * (x.p + x.e));
                break;
            case 2:
                e.within = text(std::floor(x.p * x.n));
                e.total = text(x.n);
                break;
            default:
                e.conf = text(100 * x.p);
                e.total = text(x.n);
                break;
        }
        out.push_back(e);
    }
    return out;
}

void BM_TypeBDegreesOfFreedom(benchmark::State& state) {
    const int tab = static_cast<int>(state.range(0));
    const std::vector<DofTabEntries> entries = entriesOf(tab, inputs());
    const auto block = std::make_unique<Session>();
    block->DofCalcUnits = QStringLiteral("mV");
    const DofCalcBlock calc = dofCalcBlockOf(*block);
    for (auto _ : state) {
        for (const DofTabEntries& e : entries) {
            const DofComputation c = ComputeDegreesOfFreedom(calc, tab, e);
            benchmark::DoNotOptimize(c.result);
        }
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}

// ν = 3 z² L² / (L² K V exp(z²) + 2 z² ΔL²) on the numbers themselves.
void BM_ClosedForm(benchmark::State& state) {
    const int tab = static_cast<int>(state.range(0));
    const std::vector<Input> in = inputs();
    const bool counted = tab >= 2;
    for (auto _ : state) {
        for (const Input& x : in) {
            // Tab 2 was given a whole count, so the proportion is rebuilt from the same floor:
            // with n = 11 and p near 0.802, 8 / 11 instead of p.
            const double p = tab == 2 ? std::floor(x.p * x.n) / x.n : x.p;
            // Counted tabs use the binomial variance, e.g. 0.8 * 0.2 / 10 = 0.016. For a
            // half-width e the variance e² / 3 would cancel the 3 in K, so e² goes with a plain
            // pi.
            const double V = counted ? p * (1 - p) / x.n : x.e * x.e;
            const double K = counted ? 3 * kPi : kPi;
            const double z = InvNorm((1 + p) / 2);
            const double z2 = z * z;
            const double nu =
                3 * z2 * x.L * x.L / (x.L * x.L * K * V * std::exp(z2) + 2 * z2 * x.dL * x.dL);
            benchmark::DoNotOptimize(nu);
        }
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}

BENCHMARK(BM_TypeBDegreesOfFreedom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosedForm)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
