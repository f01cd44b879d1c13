#include "core/Sorting.h"

#include <algorithm>
#include <random>
#include <utility>

namespace {

// The pivot generator; which uniform generator it is does not matter.
std::minstd_rand& pivotGenerator() {
    static std::minstd_rand generator;
    return generator;
}

// Uniform on [0, 1) in single precision.
float uniformSingle() {
    return std::generate_canonical<float, 24>(pivotGenerator());
}

double uniformDouble() {
    return std::generate_canonical<double, 53>(pivotGenerator());
}

template <class T>
const auto& keyOf(const T& v) {
    return v;
}
const double& keyOf(const std::array<double, 2>& row) {
    return row[0];
}

// Draws the pivot index in lo..hi. In single precision the product can round
// up to hi + 1, which is clipped back.
template <bool Single>
int pivotIndex(int lo, int hi) {
    int p;
    if constexpr (Single) {
        p = static_cast<int>(static_cast<float>(hi - lo + 1) * uniformSingle() +
                             static_cast<float>(lo));
    } else {
        p = static_cast<int>(static_cast<double>(hi - lo + 1) * uniformDouble() + lo);
    }
    return std::clamp(p, lo, hi);
}

template <bool Single, class T>
void quickSort(std::span<T> a, int lo, int hi) {
    // The smaller part recurses, the larger loops, so the depth stays
    // logarithmic however the pivots fall.
    while (lo < hi) {
        const int p = pivotIndex<Single>(lo, hi);
        T pivot = a[p];
        a[p] = a[lo];
        int i = lo;
        int j = hi;
        for (;;) {
            while (keyOf(a[j]) >= keyOf(pivot) && i < j)
                --j;
            if (i >= j)
                break;
            a[i] = a[j];
            ++i;
            while (keyOf(a[i]) < keyOf(pivot) && i < j)
                ++i;
            if (i >= j)
                break;
            a[j] = a[i];
        }
        a[i] = pivot;
        if (i - lo < hi - i) {
            quickSort<Single>(a, lo, i - 1);
            lo = i + 1;
        } else {
            quickSort<Single>(a, i + 1, hi);
            hi = i - 1;
        }
    }
}

template <bool Single, class T>
void sortRange(std::span<T> a, int lo, int hi) {
    if (a.empty())
        return;
    lo = std::max(lo, 0);
    hi = std::min<long long>(hi, static_cast<long long>(a.size()) - 1);
    quickSort<Single>(a, lo, hi);
}

}  // namespace

void SortIntegers(std::span<std::int16_t> values, int lo, int hi) {
    sortRange<true>(values, lo, hi);
}

void SortStatsRecords(std::span<std::array<double, 2>> rows, int lo, int hi) {
    sortRange<false>(rows, lo, hi);
}

void SortDoubleValues(std::span<double> values, int lo, int hi) {
    sortRange<true>(values, lo, hi);
}
