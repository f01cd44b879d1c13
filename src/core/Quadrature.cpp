#include "core/Quadrature.h"

#include <cmath>

#include "core/MathLibrary.h"

void GaussLegendreNodes(double lower, double upper, std::vector<double>& nodes,
                        std::vector<double>& weights, int n) {
    nodes.assign(n > 0 ? n : 0, 0.0);
    weights.assign(n > 0 ? n : 0, 0.0);
    const double m = (upper + lower) / 2.0;
    const double h = (upper - lower) / 2.0;
    for (int i = 1; i <= n; ++i) {
        double z = std::cos(kPi * (i - 0.25) / (n + 0.5));
        double pp = 0.0;
        // Newton converges in a handful of steps from this start; the cap only
        // keeps a root that stalls just above the tolerance from looping.
        for (int step = 0; step < 100; ++step) {
            double p1 = 1.0;
            double p2 = 0.0;
            for (int j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
            }
            pp = n * (z * p1 - p2) / (z * z - 1.0);
            const double z1 = z;
            z = z1 - p1 / pp;
            if (std::abs(z - z1) <= 3e-14)
                break;
        }
        nodes[i - 1] = m - h * z;
        weights[i - 1] = 2.0 * h / ((1.0 - z * z) * pp * pp);
    }
}

QuadratureRule& sharedQuadrature() {
    static QuadratureRule rule;
    return rule;
}

void prepareSharedQuadrature(double lower, double upper, bool& stale) {
    QuadratureRule& rule = sharedQuadrature();
    if (stale || rule.nodes.size() != static_cast<std::size_t>(kQuadraturePoints)) {
        GaussLegendreNodes(lower, upper, rule.nodes, rule.weights, kQuadraturePoints);
    }
    stale = false;
}
