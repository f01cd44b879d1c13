#pragma once
// The distribution of the working parameter fitted to its
// tolerance limits, for the bias worksheet: from the bias and an in-tolerance
// probability, or from the percentages beyond the limits. L is the distance of
// the lower limit below nominal, U that of the upper limit above it; tails are
// fractions. Inputs that leave no distribution are refused with "Unusable
// Input": failed, and nothing changes.

#include <QString>
#include <cstdint>

#include "model/analysis/StateTypes.h"
#include "platform/Refusal.h"

inline const QString kUnusableInputTitle = QStringLiteral("Unusable Input");
inline const QString kInToleranceAbove50Text =
    QStringLiteral("The in-tolerance percentage must be greater than 50%");
inline const QString kNoDistributionLimitsText = QStringLiteral(
    "These tolerance limits and this in-tolerance percentage give no distribution limits.");
inline const QString kConvergenceFailureTitle = QStringLiteral("Solution Convergence Failure");
inline const QString kNoUpperTailSolutionText =
    QStringLiteral("No solution could be found for the upper tail.");
inline const QString kSolutionFailedTitle = QStringLiteral("Solution Failed");
inline const QString kNoUShapedLimitText =
    QStringLiteral("Could not find the distribution limit for the U distribution");

// The half-width a (bounded shapes), the standard deviation and the tail
// percentages (into t.PctInTail) of the distribution with bias b that holds s
// (0 < s <= 1) between the limits of t. A two-sided triangular fit may replace
// b unless entryFlags[index] says the bias was typed.
// b, a and sigma come back as passed where the fit leaves them; failed when
// the fit failed (not for an s outside 0..1, which does nothing), with the
// messages to show in order.
struct DistributionLimitsFit {
    double b = 0.0;
    double a = 0.0;
    double sigma = 0.0;
    bool failed = false;
    Refusals refusals;
};
DistributionLimitsFit SolveDistributionLimits(ParameterRecord& t,
                                              const ToleranceEntryFlagArray& entryFlags, double b,
                                              double a, double sigma, double s, std::int16_t index);

// Bias, standard uncertainty and half-width (t.BiasOffset, t.BiasUncertainty,
// halfWidth) from the two tails of t's distribution; a
// single-sided tolerance keeps the bias and uses the tail on its side. Under
// "SingleSidedUpper" L comes back as 0, else as passed.
struct DistributionFromTails {
    double L = 0.0;
    bool failed = false;
    Refusals refusals;
};
DistributionFromTails SolveDistributionFromTails(ParameterRecord& t, double& halfWidth, double L,
                                                 double U, double tL, double tU);
