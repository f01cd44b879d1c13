#pragma once
// The growth of the subject parameter's uncertainty with the time since
// calibration: the factor sigma(t)/sigma(0) of the normal standard deviations
// that give the in-tolerance probabilities at the start of the interval and at
// a time t with the same limits, and the time at which an uncertainty is
// reached. Offsets are distances from nominal (both positive); sidedness is
// "two-sided", "single-upper" or anything else for single-sided lower.

#include <QString>
#include "model/analysis/StateGroups.h"

// Replaces the growth figure UGrowthValues[1] by sigma(t)/sigma(0) from the
// reliability at the start (bop, SUParameter.BOP itself) and at the time t.
// Nothing happens when SUParameter.CalInterval is 0, bop <= 0,
// reliabilityAtTime <= 0 or above bop, or the current figure is <= 0. With
// symmetric two-sided limits and no bias a bop of 1 or more is replaced by
// 0.999999, in bop too. A ratio that is not a number is told to the user and
// leaves the figure as it was.
void UncertaintyGrowthFactor(Analysis& analysis, Session& session, double lowerOffset,
                             double upperOffset, double reliabilityAtTime, double& bop,
                             double bias);

// The k with Normal(k b) + Normal(k a) - 1 = target. Clears ErrorFlag; a target
// outside 0..1 (exclusive), a probability that never reaches the target and a
// bisection that does not settle in 100 steps give 0 with ErrorFlag set.
double SolveNormalCoverageMultiplier(Session& session, double a, double b, double target);

// The time that stands for never: shown as infinite.
inline constexpr double kNeverReachedTime = 1e300;

// The time since calibration at which the uncertainty startUncertainty has
// grown to targetUncertainty: the reliability model (of the template's model
// name, with SUParameter's coefficients) falls to bop P(target)/P(start), P
// being the in-tolerance probability of the limits at that uncertainty. 0 when
// the target gives no fall, kNeverReachedTime when the model never falls that
// low. Nothing happens unless both uncertainties and bop are positive.
void TimeForUncertaintyGrowth(Analysis& analysis, Session& session, double bop,
                              const QString& sidedness, double lowerOffset, double upperOffset,
                              double bias, double startUncertainty, double targetUncertainty,
                              double degreesOfFreedom, double& time);

// The names other screens use for these two.
inline void ComputeObservedInTolerance(Analysis& analysis, Session& session, double lowerOffset,
                                       double upperOffset, double reliabilityAtTime, double& bop,
                                       double bias) {
    UncertaintyGrowthFactor(analysis, session, lowerOffset, upperOffset, reliabilityAtTime, bop,
                            bias);
}
inline void ComputeFalseAcceptReject(Analysis& analysis, Session& session, double bop,
                                     const QString& sidedness, double lowerOffset,
                                     double upperOffset, double bias, double startUncertainty,
                                     double targetUncertainty, double degreesOfFreedom,
                                     double& time) {
    TimeForUncertaintyGrowth(analysis, session, bop, sidedness, lowerOffset, upperOffset, bias,
                             startUncertainty, targetUncertainty, degreesOfFreedom, time);
}
