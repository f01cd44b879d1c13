/*
 * Finds the standard uncertainty of a parameter's bias from its tolerance limits and the
 * probability of lying between them. Solver::run() copies the arguments into members, checks the
 * limits, settles the tails, measures the distances, picks a distribution and runs that
 * distribution's case. The order is fixed: the tails can change the probability, and the choice
 * needs both tails and distances. finish() hands the results back, and a run that stops before it
 * leaves the arguments as they were, except perhaps the in-tolerance probability. The parameter,
 * the records and the session are written during the run, so they may have changed even after a
 * failure.
 */
#include "core/BiasSolver.h"

#include <algorithm>
#include <cmath>

#include "core/CosineSolutions.h"
#include "core/DistributionScales.h"
#include "core/Distributions.h"
#include "core/HalfWidths.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"

using namespace distribution;

namespace {

const QString kImproperValueTitle = QStringLiteral("Improper Value");
const QString kInToleranceTitle = QStringLiteral("Parameter % In-Tolerance");

// The number as the "##0.000000000" display format shows it, read back.
double roundedToNineDecimals(double x) {
    // chooseDistribution() compares the tails with ==, so noise in the last digits must go: (1 -
    // 0.95) / 2 comes out slightly above 0.025 and is read back as 0.025.
    return QString::number(x, 'f', 9).toDouble();
}

bool isSolverBoundedName(const QString& name) {
    return name == kQuadratic || name == kCosine || name == kUShaped || name == kTriangular;
}

// The two-sided table's names that stand for themselves.
bool isTwoSidedSelectable(const QString& name) {
    return name == kUniform || name == kNormal || isSolverBoundedName(name);
}

// Serves a single run. Cases report in two ways: returning false stops before finish(), while
// setting failed_ and returning true still hands the computed figures back with a failed outcome.
class Solver {
public:
    Solver(const BiasSolverParts& parts, BiasSolverArguments& args)
        : w_(parts), args_(args), r_(args.results) {}

    BiasSolverOutcome run();

private:
    // Ends failed; returns false so that a case can `return fail()`.
    bool fail() {
        failed_ = true;
        return false;
    }
    void say(const QString& text, const QString& title, MsgIcon icon) {
        messages_.push_back(Refusal{title, text, icon});
    }
    // A half-width or scale of 0 is no solution: a failure, told once.
    void requireSolution(double a) {
        // Written so that a NaN is refused as well, since it fails the comparison. The general
        // text is added only when no more precise message has been given.
        if (a > 0.0 && std::isfinite(a))
            return;
        if (messages_.empty())
            say(kNoBiasSolutionText, kImproperValueTitle, MsgIcon::Information);
        failed_ = true;
    }

    // The case's half-width a and the bias offset go to the store unless the
    // case failed; a must be a solution. True, as a case returns.
    bool keepHalfWidth(double a) {
        // failed_ is read before a itself is judged, so a half-width of 0 from a case that had not
        // failed yet is still stored and then reported.
        if (!failed_) {
            halfWidthStore() = a;
            storeBiasOffset();
        }
        requireSolution(a);
        return true;
    }

    bool validLimits();
    bool tails();
    void biasAndDistances();
    void chooseDistribution();
    bool compute();
    void finish();

    bool normalCase();
    bool exponentialCase();
    bool uniformCase();
    bool quadraticCase();
    bool cosineCase();
    bool uShapedCase();
    bool triangularCase();
    // The one-sided half width that solve gives, in the entry's units; a limit
    // it refuses is told with invalidText and fails the case.
    double oneSidedHalfWidth(double k,
                             OneSidedHalfWidth (*solve)(double, double, double, double),
                             const QString& invalidText);
    bool lognormalTwoSided();
    bool lognormalSingleSided();
    void lognormalEnd();

    bool splitTails() const { return w_.parameter.PctInTailEntered; }
    bool oneSided() const {
        // Holds only after chooseDistribution(), which clears the bounded flag and sets it again
        // where the mode lies on the physical limit.
        return args_.singleSidedUpper || args_.singleSidedLower || w_.boundedDistributionUsed;
    }
    bool lower() const { return args_.singleSidedLower; }
    bool isSubject() const { return w_.subject; }
    double& halfWidthStore() { return w_.halfWidth; }
    void storeBiasOffset() {
        if (w_.includeBias[isSubject() ? 0 : 1] != 0)
            w_.parameter.BiasOffset = B_;
    }
    // The scale of the quadratic and cosine solutions; a factor of 0 reads as 1.
    double unitScale() {
        // The 1 is written back to the parameter. Only factors above 1 scale: 1000 gives 1000, but
        // 0.001 gives 1.
        if (w_.parameter.ToleranceUnitFactor == 0.0)
            w_.parameter.ToleranceUnitFactor = 1.0;
        return w_.parameter.ToleranceUnitFactor > 1.0 ? w_.parameter.ToleranceUnitFactor : 1.0;
    }

    // Const itself, but its members refer to the analysis and the session, so an assignment
    // through it takes effect there at once. r_ by contrast is a copy that reaches the caller in
    // finish().
    const BiasSolverParts w_;
    BiasSolverArguments& args_;
    BiasSolverResults r_;
    Refusals messages_;
    bool failed_ = false;

    QString name_;
    // p_ is the probability between the limits, N_ the centre passed in, B_ the signed bias offset
    // and M_ = N_ + B_ the shifted mode.
    double p_ = 0.0, N_ = 0.0, B_ = 0.0, M_ = 0.0;
    double UL_ = 0.0, LL_ = 0.0, PL_ = 0.0, X_ = 0.0;
    // The d pair holds distances from the centre, the a pair distances from the shifted mode. The
    // cases work on the d pair and add or subtract B_ themselves.
    double dU_ = 0.0, dL_ = 0.0, aU_ = 0.0, aL_ = 0.0;
    double tL_ = 0.0, tU_ = 0.0, zC_ = 0.0;
    double u_ = 0.0;
    double lowerTail_ = 0.0, upperTail_ = 0.0;
};

BiasSolverOutcome Solver::run() {
    UL_ = args_.upperLimit;
    LL_ = args_.lowerLimit;
    N_ = args_.centre;
    PL_ = args_.physicalLimit;
    p_ = args_.inTolerance;
    u_ = args_.standardUncertainty;
    lowerTail_ = args_.lowerTail;
    upperTail_ = args_.upperTail;

    if (!validLimits())
        return {failed_, messages_};
    if (w_.records.SUParameter.LimitDistribution.isEmpty())
        w_.records.SUParameter.LimitDistribution = kNormal;
    if (w_.parameter.Distribution.isEmpty())
        w_.parameter.Distribution = kNormal;
    if (!tails())
        return {failed_, messages_};
    biasAndDistances();
    // No probability inside, or more than all of it.
    if (!(p_ >= 1e-11) || p_ > 1.0) {
        // The negated comparison above lets a NaN end here too. The test has to wait for tails(),
        // which may rebuild p_ from the entered tails.
        fail();
        return {failed_, messages_};
    }
    chooseDistribution();
    // Stopping here keeps the caller's distribution name, centre and uncertainty from being
    // replaced by half-finished ones.
    if (!compute())
        return {failed_, messages_};
    finish();
    return {failed_, messages_};
}

bool Solver::validLimits() {
    if (w_.parameter.BiasDataMode)
        return true;
    failed_ = false;
    // Stays true when no side is flagged, so such a parameter has no limits either. Limits of 10
    // and 10.5 about a nominal 10 count as unfinished; 9.5 and 10.5 pass.
    bool invalid = true;
    // A two-sided pair with one side still at the nominal value is being
    // entered: no limits yet.
    if (args_.twoSided)
        invalid = UL_ == LL_ || UL_ == N_ || LL_ == N_;
    else if (args_.singleSidedUpper)
        invalid = !(w_.parameter.UpperToleranceOffset > 0.0);
    else if (args_.singleSidedLower)
        invalid = !(w_.parameter.LowerToleranceOffset < 0.0);
    if (!invalid)
        return true;
    // Quietly: an analysis without limits (no subject parameter yet) is no
    // error of the user's, and every caller tells what it cannot do.
    return fail();
}

bool Solver::tails() {
    const double t = roundedToNineDecimals((1.0 - p_) / 2.0);
    if (splitTails()) {
        tL_ = tU_ = t;
        return true;
    }
    // A single limit has one tail: the other side's is what two limits left there.
    tL_ = args_.singleSidedUpper ? 0.0 : w_.parameter.PctInTail[0] / 100.0;
    // Entered tails overrule the probability passed in: 2% below and 3% above give p = 1 - 0.02 -
    // 0.03 = 0.95. With a single upper limit the lower percentage is ignored, so the same entries
    // give 0.97.
    tU_ = args_.singleSidedLower ? 0.0 : w_.parameter.PctInTail[1] / 100.0;
    p_ = 1.0 - tL_ - tU_;
    // Handed back before the check, so the caller sees the rebuilt probability even when it is
    // negative and the run is refused.
    args_.inTolerance = p_;
    if (p_ < 0.0) {
        say(kUnrealisticInToleranceText, kImproperValueTitle, MsgIcon::None);
        return fail();
    }
    // Rounded only after p_ is formed, so p_ keeps its full precision while the tails become
    // comparable.
    tL_ = roundedToNineDecimals(tL_);
    tU_ = roundedToNineDecimals(tU_);
    return true;
}

void Solver::biasAndDistances() {
    // Clears the flag for the steps that follow. B_ stays 0 unless the side's bias is switched on.
    failed_ = false;
    B_ = 0.0;
    if (isSubject()) {
        if (w_.includeBias[0] != 0)
            B_ = w_.records.ParameterBiasSign[0] * w_.records.SUParameter.BiasOffset;
    } else if (w_.includeBias[1] != 0) {
        B_ = w_.records.ParameterBiasSign[1] * w_.records.MTEParameter.BiasOffset;
    }
    dU_ = std::abs(UL_ - N_);
    dL_ = std::abs(LL_ - N_);
    // Distances that differ only by rounding are made identical, because the choice of
    // distribution tests them with ==. The same is done for the pair measured from the mode.
    if (std::abs(dL_ - dU_) < 1e-12)
        dL_ = dU_;
    // With a centre of 10, limits 9 and 12 and B_ = 0.5, the distances from the centre are 1 and
    // 2, but from the mode at 10.5 both are 1.5. Such limits are symmetric about the mode though
    // not about the nominal value.
    M_ = N_ + B_;
    aU_ = UL_ - M_;
    aL_ = M_ - LL_;
    if (std::abs(aL_ - aU_) < 1e-12)
        aL_ = aU_;
}

void Solver::chooseDistribution() {
    const QString& T = w_.parameter.Distribution;
    // A copy, so resetting the subject's limit distribution below cannot alter the choice being
    // made in this run.
    const QString S = w_.parameter.LimitDistribution;
    const bool symmetricTails = tL_ == tU_;
    // This first name decides for a single limit without a physical limit. Two limits, or an
    // entered physical limit, settle the name further down.
    if (p_ < 0.99999999999) {
        if (args_.twoSided && symmetricTails && dL_ == dU_)
            name_ = isSolverBoundedName(T) ? T : kUniform;
        else
            name_ = T;
    } else {
        name_ = args_.distribution;
        if (args_.twoSided && symmetricTails && aL_ == aU_ && T == kLogNormal)
            w_.records.SUParameter.LimitDistribution = kNormal;
    }
    w_.boundedDistributionUsed = false;
    // The half-width of the central interval in standard deviations, 1.96 for p = 0.95. At p = 1
    // it would be infinite; the 0 is not divided by, as normalCase() refuses that probability
    // first.
    zC_ = p_ == 1.0 ? 0.0 : InvNorm((1.0 + p_) / 2.0);

    const auto setOriginBelow = [this](bool below) {
        r_.OriginBelow = below;
        r_.OriginAbove = !below;
    };

    if (args_.twoSided) {
        // A distribution selected by name wins over symmetry. At exactly 100% it gives way to the
        // parameter's own bounded distribution or to the uniform, because a normal never has all
        // its probability between finite limits.
        if (isTwoSidedSelectable(S)) {
            if (p_ == 1.0)
                name_ = isSolverBoundedName(T) ? T : kUniform;
            else
                name_ = S;
        } else if (symmetricTails && aL_ == aU_) {
            name_ = kNormal;
        } else {
            name_ = kLogNormal;
            // The same test as aL_ <= aU_ for a centre between the limits: the origin goes on the
            // side of the nearer limit and the long tail points to the farther one. Distances 1
            // below and 3 above with no bias put it below; a bias of 1.5 gives 4 <= 3 and puts it
            // above.
            setOriginBelow(2.0 * B_ + dL_ <= dU_);
        }
        return;
    }

    X_ = args_.singleSidedUpper ? UL_ : LL_;
    const auto sideFlagsFromX = [&] { setOriginBelow(X_ > PL_); };
    // The mode's place between the physical limit and the tolerance limit decides. With the mode
    // at 10 and the limit at 12, a physical limit of 10 gives the exponential, 8 the normal by
    // symmetry, and 9 the lognormal.
    const auto skewedChoice = [&](bool boundedAtOrigin) {
        if (PL_ == M_) {
            name_ = kExponential;
            if (boundedAtOrigin)
                w_.boundedDistributionUsed = true;
            sideFlagsFromX();
        } else if (X_ - M_ == M_ - PL_) {
            name_ = kNormal;
        } else {
            name_ = kLogNormal;
            sideFlagsFromX();
        }
    };
    if (args_.physicalLimitEntered) {
        // These four may stand beside a physical limit as selected. Other selections, the normal
        // and the U-shaped among them, go through the skewed choice.
        if (S == kCosine || S == kQuadratic || S == kUniform || S == kTriangular) {
            name_ = S;
            if (PL_ == M_)
                w_.boundedDistributionUsed = true;
            sideFlagsFromX();
        } else {
            skewedChoice(true);
        }
    } else if (name_ == kLogNormal) {
        skewedChoice(false);
    } else {
        name_ = T;
    }
}

bool Solver::compute() {
    if (name_ == kNormal)
        return normalCase();
    if (name_ == kExponential)
        return exponentialCase();
    if (name_ == kUniform)
        return uniformCase();
    if (name_ == kQuadratic)
        return quadraticCase();
    if (name_ == kCosine)
        return cosineCase();
    if (name_ == kUShaped)
        return uShapedCase();
    if (name_ == kTriangular)
        return triangularCase();
    if (name_ == kLogNormal)
        return args_.twoSided ? lognormalTwoSided() : lognormalSingleSided();
    // A name without a case leaves the uncertainty as it was passed in, and finish() still hands
    // it back with that name.
    return true;
}

bool Solver::normalCase() {
    const double UO = w_.parameter.UpperToleranceOffset;
    const double LO = w_.parameter.LowerToleranceOffset;
    auto& pct = w_.parameter.PctInTail;
    const auto refuseAll = [this] {
        say(hundredPercentRefusalText(kNormal), kIllegalConfidenceTitle, MsgIcon::Information);
        return fail();
    };

    if (!args_.twoSided) {
        const bool upper = args_.singleSidedUpper;
        if (upper ? UL_ <= N_ : LL_ >= N_) {
            say(upper ? QStringLiteral("Must be greater than the Mode\nfor the case in question.")
                      : QStringLiteral("Must be less than the\nMode for the case in question."),
                upper ? QStringLiteral("Parameter Upper Limit")
                      : QStringLiteral("Parameter Lower Limit"),
                MsgIcon::Critical);
            return fail();
        }
        // At 50% the quantile is 0 and below it negative, so the divisions further down would give
        // no positive deviation.
        if (p_ <= 0.5) {
            say(upper ? QStringLiteral("Must be greater than 50% for\nthe case in question.")
                      : QStringLiteral("Must be greater than 50% for \nthe case in question."),
                kInToleranceTitle, MsgIcon::Critical);
            return fail();
        }
        if (p_ >= 1.0)
            return refuseAll();
        if (upper) {
            // The limit lies InvNorm(p) deviations from the mode: an offset of 2 without bias at p
            // = 0.975 gives 2 / 1.96 = 1.02. The lower limit is the mirror image.
            u_ = (UO - B_) / InvNorm(p_);
            pct[1] = (1.0 - p_) * 100.0;
        } else {
            u_ = (B_ - LO) / InvNorm(p_);
            pct[0] = (1.0 - p_) * 100.0;
        }
        return true;
    }

    if (p_ >= 1.0)
        return refuseAll();
    // Two entered tails fix the deviation by the width alone, with no need of the bias. Tails of
    // 1% and 4% lie at -2.33 and 1.75, so offsets of -1 and 1 give 2 / 4.08 = 0.49. Returning here
    // keeps the entered tails from being recomputed.
    if (pct[0] != 0.0 && pct[1] != 0.0 && !splitTails()) {
        const double zL = InvNorm(pct[0] / 100.0);
        const double zU = InvNorm(1.0 - pct[1] / 100.0);
        u_ = (UO - LO) / (zU - zL);
        return true;
    }
    // Limits symmetric about an unbiased mode have a closed form: 1 / 1.96 = 0.51 for limits 1
    // away at 95%. Bias data takes it too, whatever its limits.
    if ((std::abs((UL_ - N_) - (N_ - LL_)) < 1e-13 && B_ == 0.0) || w_.parameter.BiasDataMode) {
        u_ = (UL_ - N_) / zC_;
    } else {
        // Newton on w = 1/sigma for the probability between the two limits.
        const double du = dU_ - B_;
        const double dl = dL_ + B_;
        constexpr int kMaxSteps = 200;
        double F = 0.0;
        bool flat = false;
        // One run from w0; false when it would step to w <= 0, runs out of steps
        // or stops on a flat spot far from p.
        const auto run = [&](double w0, double& w) {
            w = w0;
            flat = false;
            if (!(w > 0.0) || !std::isfinite(w))
                return false;
            for (int step = 0;; ++step) {
                // F is the probability between the limits at w minus the wanted one, and Fp its
                // derivative by w. Both use distances from the shifted mode, so unequal sides are
                // covered.
                F = Normal(w * du) + Normal(w * dl) - 1.0 - p_;
                const double Fp = (du * std::exp(-w * w * du * du / 2.0) +
                                   dl * std::exp(-w * w * dl * dl / 2.0)) /
                                  std::sqrt(kTwoPi);
                const double delta = F / Fp;
                // A small step alone says little where w is small (wide limits), and
                // cannot get below 1e-10 where w is large (narrow limits).
                if (std::abs(F) <= 1e-10 && std::abs(delta) < std::max(1e-10, 1e-12 * w))
                    return true;
                // Where the slope has vanished a Newton step means nothing. The point is taken if
                // F is within 1e-8, and flat remembers that it may be approximate.
                if (Fp < 1e-30) {
                    flat = true;
                    return std::abs(F) <= 1e-8;
                }
                // w is an inverse deviation and must stay positive. A step that would leave that
                // range ends the run, so that the other start can be tried.
                if (step == kMaxSteps || !std::isfinite(delta) || !(w - delta > 0.0))
                    return false;
                w -= delta;
            }
        };
        // The start zC/(UL - N) keeps the results it has always given where it
        // converges. Where it fails, p*sqrt(2 pi)/(du + dl) lies at or below the
        // root: the probability between the limits is at most their width times
        // the peak density, and it is increasing and concave in w up to the root,
        // so Newton climbs to the root without overshooting it.
        double w = 0.0;
        // The second start is tried only if the first fails. Each run resets w and flat, so
        // afterwards they describe the attempt that counted.
        if (!run(zC_ / (UL_ - N_), w) && !run(p_ * std::sqrt(kTwoPi) / (du + dl), w)) {
            // The 0 stands for "no deviation found" and brings the general message along with the
            // failure.
            requireSolution(0.0);
            return false;
        }
        u_ = 1.0 / w;
        if (!std::isfinite(u_)) {
            requireSolution(0.0);
            return false;
        }
        if (flat && std::abs(F) > 1e-10 && pct[0] > 0.0 && pct[1] > 0.0) {
            say(kApproximateDeviationText, QStringLiteral("Machine Precision Limitation"),
                MsgIcon::Information);
        }
    }

    // Tails measured from the nominal value.
    if (B_ + (N_ - LL_) < (UL_ - N_) - B_) {
        // The tail at the farther limit is computed and the nearer one takes the remainder, so
        // both and the in-tolerance percentage add up to 100. For limits 1 away, u = 0.51 and 95%
        // this gives 2.5 and 2.5.
        pct[1] = roundedToNineDecimals((1.0 - Normal((UL_ - N_) / u_)) * 100.0);
        pct[0] = 100.0 - w_.parameter.PctInTolerance - pct[1];
    } else if (u_ > 0.0) {
        pct[0] = roundedToNineDecimals((1.0 - Normal((N_ - LL_) / u_)) * 100.0);
        pct[1] = 100.0 - w_.parameter.PctInTolerance - pct[0];
    }
    return true;
}

bool Solver::exponentialCase() {
    double& h = r_.ExponentialLogTerm;
    const bool upper = args_.singleSidedUpper;
    // The rate is anchored at the nominal value.
    const bool beyondLimit = upper == r_.OriginBelow;
    // True when the limit lies on the far side of the origin. Then p is the part up to the limit,
    // 1 - exp(-h), otherwise the part beyond it, exp(-h). For p = 0.95 in the first case h = 3.00,
    // and a distance of 2 gives a rate of 1.50 and u = 0.67.
    if (beyondLimit) {
        if (p_ < 1.0)
            h = -std::log(1.0 - p_);
    } else if (p_ > 0.0) {
        h = -std::log(p_);
    }
    const double distance = upper ? UL_ - N_ : LL_ - N_;
    // Keeps the sign of the distance, negative for a limit below the centre, so u_ is taken from
    // its absolute value. A distance of 0 gives a rate of 0 and ends as a failure with u_ = 0.
    r_.ExponentialRate = distance == 0.0 ? 0.0 : h / distance;
    if (std::abs(r_.ExponentialRate) > 0.0 && std::isfinite(r_.ExponentialRate)) {
        u_ = 1.0 / std::abs(r_.ExponentialRate);
    } else {
        failed_ = true;
        u_ = 0.0;
    }
    return true;
}

bool Solver::uniformCase() {
    auto& pct = w_.parameter.PctInTail;
    double a = 0.0;
    if (oneSided()) {
        // A uniform density holds p = (a + d) / 2a below a limit at distance d from its mode,
        // hence a = d / (2p - 1): d = 1 and p = 0.75 give 2. At 50% a stays 0, and below it turns
        // negative for a limit beyond the mode; requireSolution() refuses both.
        const double c = 2.0 * p_ - 1.0;
        if (c != 0.0)
            a = lower() ? ((N_ - LL_) + B_) / c : ((UL_ - N_) - B_) / c;
    } else {
        if (!splitTails()) {
            lowerTail_ = pct[0];
            upperTail_ = pct[1];
        }
        a = UniformHalfWidthFromLimits(w_.parameter, dL_, dU_, p_, B_);
        if (splitTails()) {
            pct[0] = UniformTailProbability(dL_, a, args_.twoSided) * 100.0;
            pct[1] = UniformTailProbability(dU_, a, args_.twoSided) * 100.0;
        } else {
            UniformHalfWidthFromTailPercents(dL_, dU_, pct[0], pct[1], a, B_);
        }
    }
    halfWidthStore() = a;
    // The standard deviation of a uniform density of half-width a, 1.155 for a = 2.
    u_ = a / std::sqrt(3.0);
    storeBiasOffset();
    requireSolution(a);
    return true;
}

// The side without a limit is passed as distance 0. All lengths are multiplied by k for solve and
// the half-width is divided by it again, while the probability has no unit and goes in as it is.
// An earlier failure is cleared, so afterwards failed_ tells of this attempt.
double Solver::oneSidedHalfWidth(double k,
                                 OneSidedHalfWidth (*solve)(double, double, double, double),
                                 const QString& invalidText) {
    (lower() ? dU_ : dL_) = 0.0;
    failed_ = false;
    const OneSidedHalfWidth result = solve(k * dL_, k * dU_, p_, k * B_);
    if (result.status == OneSidedHalfWidthStatus::InvalidLimit) {
        say(invalidText, kProgramTitle, MsgIcon::None);
        failed_ = true;
    }
    return result.halfWidth / k;
}

bool Solver::quadraticCase() {
    auto& pct = w_.parameter.PctInTail;
    const double k = unitScale();
    double a = 0.0;
    if (oneSided()) {
        a = oneSidedHalfWidth(k, solveQuadraticHalfWidthFromLimit, kQuadraticLimitNotValidText);
        // The deviation of one half of the quadratic density about its own mean: the variance is
        // a²(1/5 - 9/64) = 19a²/320, so u is about 0.244a. The whole density, used for two limits,
        // has a / sqrt(5), about 0.447a.
        u_ = a * std::sqrt(19.0 / 5.0) / 8.0;
    } else {
        if (splitTails()) {
            a = QuadraticHalfWidthFromLimits(dL_, dU_, p_);
            pct[0] = QuadraticTailProbability(dL_, a, B_, QStringLiteral("Lower")) * 100.0;
            pct[1] = QuadraticTailProbability(dU_, a, B_, QStringLiteral("Upper")) * 100.0;
        } else {
            lowerTail_ = pct[0];
            upperTail_ = pct[1];
            QuadraticFromTails(dL_, dU_, pct[0], pct[1], a, B_);
        }
        u_ = a / std::sqrt(5.0);
    }
    return keepHalfWidth(a);
}

bool Solver::cosineCase() {
    auto& pct = w_.parameter.PctInTail;
    const double k = unitScale();
    double a = 0.0;
    if (oneSided()) {
        a = oneSidedHalfWidth(k, solveCosineHalfWidthFromLimit, kCosineLimitNotValidText);
        // The variance of one half of the raised cosine over a unit width, 1/12 - 4/pi^4, about
        // 0.0423. It is scaled by the width from the shifted mode to the end, so the bias adds on
        // the lower side and subtracts on the upper.
        const double g = (1.0 - 48.0 / (kPi * kPi * kPi * kPi)) / 12.0;
        u_ = std::sqrt(g) * (lower() ? a + B_ : a - B_);
    } else {
        if (splitTails()) {
            const CosineLimitResult result = solveCosineLimits(k * dL_, k * dU_, p_, k * B_, pct);
            pct = result.pctInTail;
            if (result.status == CosineLimitStatus::InvalidLimits)
                say(kCosineLimitsInvalidText, kProgramTitle, MsgIcon::None);
            else if (result.status == CosineLimitStatus::InvalidLimit)
                say(kCosineLimitInvalidText, kProgramTitle, MsgIcon::None);
            // A half-width found is a success, whatever an earlier attempt left.
            failed_ = result.status != CosineLimitStatus::Solved &&
                      result.status != CosineLimitStatus::NoSolution;
            // NoSolution is not counted as a failure by its status; keepHalfWidth() judges it by
            // the half-width. The tails that solveCosineLimits() returned are replaced by those of
            // the half-width in the entry's own units.
            a = result.halfWidth / k;
            pct[0] = CosineTailProbability(dL_, a) * 100.0;
            pct[1] = CosineTailProbability(dU_, a) * 100.0;
        } else {
            lowerTail_ = pct[0];
            upperTail_ = pct[1];
            // Setting 0 lets requireSolution() report the failure, so no half-finished value gets
            // through.
            if (!CosineHalfWidthFromTwoLimits(dL_, dU_, pct[0], pct[1], a, B_))
                a = 0.0;
        }
        u_ = std::sqrt(1.0 / 3.0 - 2.0 / (kPi * kPi)) * a;
    }
    return keepHalfWidth(a);
}

bool Solver::uShapedCase() {
    auto& pct = w_.parameter.PctInTail;
    double a = 0.0;
    if (!oneSided()) {
        a = UShapedHalfWidthFromLimits(w_.parameter, dL_, dU_, p_, B_);
        if (!failed_ && a > 0.0) {
            // The density ends a away from the shifted mode. If its lower end does not reach the
            // lower limit, all that lies outside is above, and the next branch is the reverse.
            // Without bias, a = 2 and a lower distance of 3 leave nothing below.
            if (a - B_ < dL_) {
                pct = {0.0, (1.0 - p_) * 100.0};
            } else if (B_ + a < dU_) {
                pct = {(1.0 - p_) * 100.0, 0.0};
            } else {
                pct[0] = (0.5 - InverseSine((B_ + dL_) / a) / kPi) * 100.0;
                pct[1] = (0.5 - InverseSine((dU_ - B_) / a) / kPi) * 100.0;
            }
        }
    } else {
        // The arcsine law has p = 0.5 + asin(d / a) / pi up to a limit at distance d, so a = d /
        // sin((p - 0.5)pi). For d = 1 and p = 0.75 that is 1 / 0.707 = 1.41. At 50% or less a
        // stays 0.
        const double q = std::sin((p_ - 0.5) * kPi);
        if (q > 0.0)
            a = args_.singleSidedUpper ? ((UL_ - N_) - B_) / q : ((N_ - LL_) + B_) / q;
    }
    halfWidthStore() = a;
    u_ = a / std::sqrt(2.0);
    if (!failed_)
        w_.parameter.BiasOffset = B_;
    requireSolution(a);
    return true;
}

bool Solver::triangularCase() {
    auto& pct = w_.parameter.PctInTail;
    double a = 0.0;
    if (oneSided()) {
        // The triangle's tail beyond d is (a - d)² / 2a² = 1 - p, which gives d = a(1 - r). For p
        // = 0.98, r = 0.2, and a distance of 4 gives a = 5. At 50% or less r reaches 1 and there
        // is no solution.
        const double r = std::sqrt(2.0 * (1.0 - p_));
        if (r < 1.0) {
            if (lower()) {
                a = (B_ + dL_) / (1.0 - r);
                dU_ = 0.0;
            } else {
                a = (dU_ - B_) / (1.0 - r);
                dL_ = 0.0;
            }
        }
    } else {
        const TriangularHalfWidth t = TriangularHalfWidthFromLimits(w_.parameter, dL_, dU_, p_, B_);
        a = t.halfWidth;
        // The helper may give back another offset than it was passed. It is taken over before
        // storeBiasOffset() and finish() use it.
        B_ = t.B;
        if (t.failed)
            failed_ = true;
    }
    halfWidthStore() = a;
    u_ = a / std::sqrt(6.0);
    if (a > 0.0) {
        if (!oneSided()) {
            // Tails the user entered are left alone; only evenly split ones are replaced by those
            // of the half-width found.
            if (splitTails()) {
                pct[0] = TriangularTailProbability(dL_, a, true) * 100.0;
                pct[1] = TriangularTailProbability(dU_, a, true) * 100.0;
            }
        } else if (lower()) {
            pct = {TriangularTailProbability((B_ + dL_) / a, a, false) * 100.0, 0.0};
        } else {
            pct = {0.0, TriangularTailProbability((dU_ - B_) / a, a, false) * 100.0};
        }
    }
    storeBiasOffset();
    requireSolution(a);
    return true;
}

bool Solver::lognormalTwoSided() {
    // Fits one orientation; the downward one works on the mirror image about
    // the nominal value.
    struct Orientation {
        double x1, x2, q2, q1, g;
    };
    const auto orientation = [&](bool upward) {
        // q2 is the tail beyond x1 and q1 the tail beyond x2. The mirror image swaps distances and
        // tails together and turns the sign of the bias, so the fit sees an origin below in both
        // cases.
        return upward ? Orientation{dL_, dU_, tL_, tU_, 1.0}
                      : Orientation{dU_, dL_, tU_, tL_, -1.0};
    };
    double shape = 0.0;
    double origin = PL_;
    const auto fits = [&](bool upward) {
        const Orientation o = orientation(upward);
        const LognormalFit fit = fitLognormalFromLimits(o.x1, o.x2, o.q2, o.q1, o.g * B_);
        if (!fit.converged)
            say(kTooManyIterationsText, kProgramTitle, MsgIcon::None);
        // Each attempt overwrites the shape and the origin, so after two attempts those of the
        // second remain. Missing convergence gives a message but does not decide; the match test
        // at the end does.
        shape = fit.shape;
        r_.LognormalShape = shape;
        const double z1 = InvNorm(o.q2);
        const double z2 = InvNorm(1.0 - o.q1);
        // A limit lies at the mode's distance from the origin times exp(s(s + z)). The two limits
        // are x1 + x2 apart, which gives that distance. With factors 0.5 and 2.5 and sides 1 and 3
        // it is 4 / 2 = 2: the limits then lie 1 and 5 from the origin and the mode 2.
        const double E1 = std::exp(shape * (shape + z1));
        const double E2 = std::exp(shape * (shape + z2));
        // Equal or overflowing factors, as with a shape of 0 or a huge one, leave no distance to
        // divide by, so the orientation counts as not fitting.
        if (!(E2 != E1) || !std::isfinite(E2 - E1))
            return false;
        origin = o.g * B_ + N_ - (o.x1 + o.x2) / (E2 - E1);
        return LognormalFitMatches(shape, o.x1, o.x2, o.q2, o.q1, N_, origin, o.g * B_);
    };

    // Begins with the side chosen from the distances and tries the opposite one only if that does
    // not match. The origin flags then follow the attempt that was used.
    bool upward = r_.OriginBelow;
    bool matched = fits(upward);
    if (!matched) {
        upward = !upward;
        matched = fits(upward);
    }
    r_.OriginBelow = upward;
    r_.OriginAbove = !upward;
    PL_ = origin;
    if (!matched) {
        // A shape above the bound of 15 in lognormalEnd(), so the uncertainty comes out as 1e99
        // together with the failure.
        r_.LognormalShape = 20.0;
        failed_ = true;
    }

    if (splitTails()) {
        const Orientation o = orientation(upward);
        const double s = r_.LognormalShape;
        // Holds the squared shape here, kept to 30 at most so that its exponential stays
        // manageable.
        r_.ExponentialRate = std::min(s * s, 30.0);
        const double w = std::exp(r_.ExponentialRate);
        r_.LognormalExpShape = w;
        double m0 = N_ + o.g * B_;
        // A mode on the origin would divide by 0 below, so it is moved slightly to the side where
        // the density lies.
        if (m0 == PL_)
            m0 = upward ? PL_ + 1e-7 : PL_ - 1e-7;
        const double r1 = (N_ - o.x1 - PL_) / ((m0 - PL_) * w);
        // r1 is the limit's distance from the origin over the median's, and log(r1) / s its normal
        // quantile. A limit on or beyond the origin has no logarithm, and the tail keeps its
        // earlier value.
        if (r1 > 0.0)
            lowerTail_ = roundedToNineDecimals(Normal(std::log(r1) / s));
        const double r2 = (N_ + o.x2 - PL_) / ((m0 - PL_) * w);
        if (r2 > 0.0)
            upperTail_ = roundedToNineDecimals(1.0 - Normal(std::log(r2) / s));
        auto& pct = w_.parameter.PctInTail;
        // In the mirror image below and above are exchanged, so the percentages are swapped back
        // for the parameter.
        pct = upward ? std::array<double, 2>{lowerTail_ * 100.0, upperTail_ * 100.0}
                     : std::array<double, 2>{upperTail_ * 100.0, lowerTail_ * 100.0};
    }
    // Turns the mirrored origin back about the centre: 8 becomes 12 for a centre of 10. This must
    // follow the tails, which were computed in mirrored coordinates.
    if (!upward)
        PL_ = 2.0 * N_ - PL_;
    lognormalEnd();
    return true;
}

bool Solver::lognormalSingleSided() {
    failed_ = false;
    // With changed plot data the run still fails, but without a message and without touching the
    // last input.
    if (p_ == 0.5) {
        if (!w_.plotDataChanged) {
            w_.lastToleranceInput = QStringLiteral("PctInTol");
            say(QStringLiteral("The in-tolerance probability can't be equal to 50% for ") +
                    QStringLiteral("single-sided tolerances."),
                kInToleranceTitle, MsgIcon::Critical);
        }
        return fail();
    }
    const double M = N_ + B_;
    const double s = LognormalShapeFromLimit(PL_, X_, M, p_);
    // The negation refuses a NaN as well. If no violation text fits, the failure stays without a
    // message, and the shape passed in goes on to lognormalEnd().
    if (!(s > 0.0)) {
        const QString text = physicalLimitViolationText(p_, X_, M);
        if (!text.isEmpty())
            say(text, kPhysicalLimitViolationTitle, MsgIcon::Information);
        failed_ = true;
    }
    if (!failed_)
        r_.LognormalShape = s;
    lognormalEnd();
    return true;
}

void Solver::lognormalEnd() {
    const double s = r_.LognormalShape;
    if (s < 15.0) {
        const double w = std::exp(s * s);
        r_.LognormalExpShape = w;
        r_.LognormalSdFactor = std::sqrt(std::abs((w - 1.0) * w));
        // The median is w times as far from the origin as the mode, and the deviation is the
        // median's distance times sqrt(w(w - 1)). A shape of 0.5 gives w = 1.284 and a factor of
        // 0.604, so a mode 2 from the origin gives u = 2 * 0.604 * 1.284 = 1.55.
        u_ = std::abs(B_ + N_ - PL_) * r_.LognormalSdFactor * w;
    } else {
        // Too wide to describe: the plots and the table show it as unbounded.
        r_.LognormalExpShape = 1e99;
        r_.LognormalSdFactor = 1e99;
        u_ = 1e99;
    }
}

void Solver::finish() {
    r_.DistributionComputed = true;
    // The centre comes in as the point from which distances are measured and goes out as the
    // shifted mode. Solving again with the same arguments would add the bias twice unless the
    // nominal value is put back.
    args_.centre = w_.parameter.NominalValue + B_;
    args_.physicalLimit = PL_;
    args_.distribution = name_;
    args_.standardUncertainty = u_;
    args_.results = r_;
    args_.lowerTail = lowerTail_;
    args_.upperTail = upperTail_;
}

}  // namespace

// The solver works on the session's template parameter, so the parameter of that side must have
// been loaded there first. The parts refer to the analysis and the session and must not outlive
// them.
BiasSolverParts biasSolverPartsOf(Analysis& analysis, Session& session, ParameterSide side) {
    const bool subject = side == ParameterSide::Subject;
    return {.parameter = session.TemplateParameter,
            .records = analysis.records,
            .halfWidth = analysis.bias.distributionHalfWidth(side),
            .subject = subject,
            .includeBias = session.ParameterIncludeBias,
            .boundedDistributionUsed = session.BoundedDistributionUsed,
            .plotDataChanged = session.PlotDataChanged,
            .lastToleranceInput = session.LastToleranceInput};
}

BiasSolverOutcome solveBiasUncertainty(const BiasSolverParts& parts, BiasSolverArguments& args) {
    return Solver(parts, args).run();
}

BiasSolverOutcome solveBiasUncertainty(Analysis& analysis, Session& session, ParameterSide side,
                                       BiasSolverArguments& args) {
    return solveBiasUncertainty(biasSolverPartsOf(analysis, session, side), args);
}

// Works on a local set of arguments, so the caller's variables change only after the solver has
// returned. They are then assigned after a failure too; where the run stopped early they get their
// own values back, except perhaps inTolerance.
BiasSolverOutcome BiasUncertaintyFromLimits(
    Analysis& analysis, Session& session, ParameterSide side, double& inTolerance, bool twoSided,
    bool singleSidedUpper, bool singleSidedLower, double upperLimit, double lowerLimit,
    double& centre, bool physicalLimitEntered, double& physicalLimit, QString& distribution,
    bool& OriginBelow, bool& OriginAbove, double& standardUncertainty, double& LognormalShape,
    double& LognormalSdFactor, double& LognormalExpShape, double& ExponentialLogTerm,
    double& ExponentialRate, bool& DistributionComputed, double& lowerTail, double& upperTail) {
    BiasSolverArguments args;
    args.inTolerance = inTolerance;
    args.twoSided = twoSided;
    args.singleSidedUpper = singleSidedUpper;
    args.singleSidedLower = singleSidedLower;
    args.upperLimit = upperLimit;
    args.lowerLimit = lowerLimit;
    args.centre = centre;
    args.physicalLimitEntered = physicalLimitEntered;
    args.physicalLimit = physicalLimit;
    args.distribution = distribution;
    args.standardUncertainty = standardUncertainty;
    // Filled by position, so the order must match the members of BiasSolverResults. Exchanging two
    // neighbours of the same type would compile and mix up the results silently.
    args.results = {OriginBelow,       OriginAbove,        LognormalShape,  LognormalSdFactor,
                    LognormalExpShape, ExponentialLogTerm, ExponentialRate, DistributionComputed};
    args.lowerTail = lowerTail;
    args.upperTail = upperTail;

    const BiasSolverOutcome outcome = solveBiasUncertainty(analysis, session, side, args);

    inTolerance = args.inTolerance;
    centre = args.centre;
    physicalLimit = args.physicalLimit;
    distribution = args.distribution;
    standardUncertainty = args.standardUncertainty;
    OriginBelow = args.results.OriginBelow;
    OriginAbove = args.results.OriginAbove;
    LognormalShape = args.results.LognormalShape;
    LognormalSdFactor = args.results.LognormalSdFactor;
    LognormalExpShape = args.results.LognormalExpShape;
    ExponentialLogTerm = args.results.ExponentialLogTerm;
    ExponentialRate = args.results.ExponentialRate;
    DistributionComputed = args.results.DistributionComputed;
    lowerTail = args.lowerTail;
    upperTail = args.upperTail;
    return outcome;
}
