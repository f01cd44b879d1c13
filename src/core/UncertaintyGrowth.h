#pragma once
// The growth of the subject parameter's uncertainty with the time since
// calibration: the factor sigma(t)/sigma(0) of the normal standard deviations
// that give the in-tolerance probabilities at the start of the interval and at
// a time t with the same limits, and the time at which an uncertainty is
// reached. Offsets are distances from nominal (both positive); sidedness is
// "two-sided", "single-upper" or anything else for single-sided lower.

#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRecord;

struct GrowthFactor {
    double bop = 0.0;  // the bop given, or 0.999999 in its place
    std::optional<Refusal> refusal;
    // Whether the last coverage multiplier it solved failed; none without one.
    std::optional<bool> failure;
};

// Replaces the growth figure UGrowthValues[1] by sigma(t)/sigma(0) from the
// reliability at the start (bop, SUParameter.BOP itself) and at the time t.
// Nothing happens when SUParameter.CalInterval is 0, bop <= 0,
// reliabilityAtTime <= 0 or above bop, or the current figure is <= 0. With
// symmetric two-sided limits and no bias a bop of 1 or more is replaced by
// 0.999999, in the returned bop too. A ratio that is not a number is refused
// (a notice) and leaves the figure as it was.
GrowthFactor UncertaintyGrowthFactor(Analysis& analysis, double lowerOffset, double upperOffset,
                                     double reliabilityAtTime, double bop, double bias);
// The same on the subject parameter and the growth figure it replaces.
GrowthFactor UncertaintyGrowthFactor(const ParameterRecord& subject, double& growthFigure,
                                     double lowerOffset, double upperOffset,
                                     double reliabilityAtTime, double bop, double bias);

struct CoverageMultiplier {
    double k = 0.0;
    bool failed = false;
};

// The k with Normal(k b) + Normal(k a) - 1 = target. A target outside 0..1
// (exclusive), a probability that never reaches the target and a bisection
// that does not settle in 100 steps give 0, failed.
CoverageMultiplier SolveNormalCoverageMultiplier(double a, double b, double target);

// The time that stands for never: shown as infinite.
inline constexpr double kNeverReachedTime = 1e300;

// The time since calibration at which the uncertainty startUncertainty has
// grown to targetUncertainty: the reliability model (of the template's model
// name, with SUParameter's coefficients) falls to bop P(target)/P(start), P
// being the in-tolerance probability of the limits at that uncertainty. 0 when
// the target gives no fall, kNeverReachedTime when the model never falls that
// low; the time given when nothing is computed or the interval is refused.
// Nothing happens unless both uncertainties and bop are positive. What it
// tells (a ratio that is not a number, the interval's notices) are notices.
struct GrowthTime {
    double time = 0.0;
    Refusals refusals;
};
GrowthTime TimeForUncertaintyGrowth(const Analysis& analysis, const Session& session, double bop,
                                    const QString& sidedness, double lowerOffset,
                                    double upperOffset, double bias, double startUncertainty,
                                    double targetUncertainty, double degreesOfFreedom, double time);

// The names other screens use for these two.
inline GrowthFactor ComputeObservedInTolerance(Analysis& analysis, double lowerOffset,
                                               double upperOffset, double reliabilityAtTime,
                                               double bop, double bias) {
    return UncertaintyGrowthFactor(analysis, lowerOffset, upperOffset, reliabilityAtTime, bop,
                                   bias);
}
inline GrowthTime ComputeFalseAcceptReject(const Analysis& analysis, const Session& session,
                                           double bop, const QString& sidedness, double lowerOffset,
                                           double upperOffset, double bias, double startUncertainty,
                                           double targetUncertainty, double degreesOfFreedom,
                                           double time) {
    return TimeForUncertaintyGrowth(analysis, session, bop, sidedness, lowerOffset, upperOffset,
                                    bias, startUncertainty, targetUncertainty, degreesOfFreedom,
                                    time);
}
