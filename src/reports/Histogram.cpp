/*
 * Sorts a weighted sample into equal-width classes and picks round tick steps for an axis that can
 * show them. BuildHistogram finds the extremes first, then sums the shares in double and narrows
 * them to float at the end; its early returns leave frequencies untouched. frequencyAxis does not
 * depend on it and needs only the tallest class.
 */
#include "reports/Histogram.h"

#include <algorithm>
#include <cmath>

void BuildHistogram(bool& errorFlag, const std::vector<double>& values,
                    const std::vector<int>& weights, std::vector<float>& frequencies, int k,
                    double& minimum, double& maximum) {
    errorFlag = false;
    // The shorter list sets n, so a value without a weight, or a weight without a value, is
    // ignored.
    const size_t n = std::min(values.size(), weights.size());
    if (n == 0 || k < 1)
        return;
    minimum = maximum = values[0];
    for (size_t i = 1; i < n; ++i) {
        maximum = std::max(maximum, values[i]);
        minimum = std::min(minimum, values[i]);
    }
    if (minimum == maximum)
        return;
    std::vector<double> shifted(n);
    long long total = 0;
    for (size_t i = 0; i < n; ++i) {
        shifted[i] = values[i] - minimum;
        total += weights[i];
    }
    if (total <= 0) {
        errorFlag = true;
        return;
    }
    frequencies.assign(static_cast<size_t>(k) + 2, 0.0f);
    // Each value goes straight to its class; edges summed class by class drift from the true
    // ones and can leave the maximum outside the last class.
    const double range = maximum - minimum;
    std::vector<double> sums(static_cast<size_t>(k), 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double r = shifted[i] / range;
        // The negated test sends the maximum (r = 1) and a NaN ratio to the last class. With k =
        // 4, r = 0.5 gives floor(2.0) = 2, the third class, so a boundary value goes up.
        const int index = !(r < 1.0) ? k - 1 : std::max(0, static_cast<int>(std::floor(r * k)));
        sums[static_cast<size_t>(index)] +=
            static_cast<double>(weights[i]) / static_cast<double>(total);
    }
    for (int c = 1; c <= k; ++c)
        frequencies[static_cast<size_t>(c)] = static_cast<float>(sums[static_cast<size_t>(c - 1)]);
}

FrequencyAxis frequencyAxis(double tallest) {
    FrequencyAxis axis;
    if (!(tallest > 0.0) || !std::isfinite(tallest))
        return axis;
    // At most four steps up to the tallest class.
    const double least = tallest / 4.0;
    const int power = static_cast<int>(std::floor(std::log10(least)));
    const double unit = std::pow(10.0, power);
    double step = 10.0 * unit;
    int decimals = std::max(0, -power - 1);
    for (const double m : {1.0, 2.0, 5.0}) {
        // The tolerance keeps rounding in pow from rejecting a step that fits exactly. A tallest
        // of 0.35 gives least 0.0875 and unit 0.01; 0.01, 0.02 and 0.05 are too small, so step
        // stays 0.1 with 1 decimal and 4 ticks.
        if (m * unit >= least * (1.0 - 1e-12)) {
            step = m * unit;
            decimals = std::max(0, -power);
            break;
        }
    }
    axis.step = step;
    axis.ticks = std::max(1, static_cast<int>(std::ceil(tallest / step * (1.0 - 1e-12))));
    axis.decimals = decimals;
    return axis;
}
