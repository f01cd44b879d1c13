/*
 * Turns a confidence level and degrees of freedom into a two-sided coverage factor, rounding
 * finite degrees first: 2.5 becomes 2, while 0.4 stays.
 */
#include "core/DegreesOfFreedom.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "core/Statistics.h"

double coverageDegreesOfFreedom(double dof) {
    const double whole = std::nearbyint(dof);  // a half to the even neighbour
    return whole >= 1.0 ? whole : dof;
}

double tOrNormalCoverageFactor(double p, double dof) {
    if (!isFiniteDegreesOfFreedom(dof))
        return InvNorm((1.0 + p) / 2.0);
    double t = 0.0;
    StudentsTQuantile(p, coverageDegreesOfFreedom(dof), t);
    return t;
}
