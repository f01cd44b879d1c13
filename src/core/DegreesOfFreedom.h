#pragma once
// Degrees of freedom: when they count as infinite, how the worksheets store
// them, and whether a coverage factor comes from Student's t or the normal
// distribution. Every computation asks these functions instead of testing the
// thresholds itself.

#include "model/State.h"

// Degrees of freedom of this value or more are infinite.
inline constexpr double kInfiniteDegreesOfFreedom = 5000.0;

// Finite degrees of freedom: greater than 0 and less than 5000. 0 or less
// means "none given", which is infinite as well.
inline bool isFiniteDegreesOfFreedom(double dof) {
    return dof > 0.0 && dof < kInfiniteDegreesOfFreedom;
}

// Student's t applies to finite degrees of freedom unless the analysis uses the
// estimated value, which always takes the normal distribution.
inline bool studentsTApplies(const Analysis& analysis, double dof) {
    return !analysis.mainTable.UseEstimatedValue && isFiniteDegreesOfFreedom(dof);
}

// Several worksheets store the degrees of freedom plus one (a sample size), with
// 0 for infinite. A stored value of 1 or less, or of 5000 or more, is infinite.
inline bool isInfiniteStoredDegreesOfFreedom(double stored) {
    return stored <= 1.0 || stored >= kInfiniteDegreesOfFreedom;
}

// Degrees of freedom that come with a coverage factor from an analysis file
// count as infinite above 4999, so 4999.5 is infinite there but not elsewhere.
inline bool isInfiniteFileDegreesOfFreedom(double dof) {
    return dof > kInfiniteDegreesOfFreedom - 1.0;
}

inline double storedDegreesOfFreedom(double dof) {
    return isFiniteDegreesOfFreedom(dof) ? dof + 1.0 : 0.0;
}

// A fractional (Welch-Satterthwaite) number of degrees of freedom takes the
// coverage factor of the whole number the tables show, as the combined total
// does, so that a single source and the total it makes agree. Below one half
// the fraction is kept: its whole number would be none.
double coverageDegreesOfFreedom(double dof);

// The two-sided coverage factor for the confidence p (a fraction, 0 < p < 1):
// Student's t for finite degrees of freedom, the normal quantile otherwise.
double tOrNormalCoverageFactor(double p, double dof);

// The total row's coverage factor takes Student's t only below 4999 degrees
// of freedom, one less than the infinite ones: 4999 shows as a number while
// its coverage factor is the normal one.
inline bool totalCoverageUsesStudentsT(double dof) {
    return dof > 0.0 && dof < kInfiniteDegreesOfFreedom - 1.0;
}
