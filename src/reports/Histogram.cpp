#include "reports/Histogram.h"

#include <algorithm>

#include "model/State.h"

void BuildHistogram(Session& session, const std::vector<double>& values,
                    const std::vector<int>& weights, std::vector<float>& frequencies, int k,
                    double& minimum, double& maximum) {
    session.ErrorFlag = false;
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
        session.ErrorFlag = true;
        return;
    }
    double w = (maximum - minimum) / k;
    if (w == 0.0)
        w = 1.0;
    frequencies.assign(static_cast<size_t>(k) + 2, 0.0f);
    // The edges are accumulated class by class, as the worksheet has always drawn them.
    double lower = -w;
    double upper = 0.0;
    for (int c = 1; c <= k; ++c) {
        lower += w;
        upper += w;
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double s = shifted[i];
            const bool in = c < k ? (lower <= s && s < upper) : (lower <= s && s <= upper);
            if (in)
                sum += static_cast<double>(weights[i]) / static_cast<double>(total);
        }
        frequencies[static_cast<size_t>(c)] = static_cast<float>(sum);
    }
}
