#pragma once
// Gauss-Legendre quadrature and the one set of nodes and weights that the
// reliability and gamma-density integrals share: a caller marks the set stale
// when its range changes, and the next integral recomputes it for that range.

#include <vector>

// The number of points of the shared rule.
inline constexpr int kQuadraturePoints = 40;

// Nodes and weights of the n-point rule on [lower, upper], nodes ascending.
// Element i - 1 holds node i. An n below 1 gives empty vectors.
void GaussLegendreNodes(double lower, double upper, std::vector<double>& nodes,
                        std::vector<double>& weights, int n);

struct QuadratureRule {
    std::vector<double> nodes;
    std::vector<double> weights;
};

// The shared rule (empty until first prepared).
QuadratureRule& sharedQuadrature();
// Recomputes the shared rule for [lower, upper] when stale is set, and clears
// stale; otherwise leaves the rule as it is, whatever its range.
void prepareSharedQuadrature(double lower, double upper, bool& stale);
