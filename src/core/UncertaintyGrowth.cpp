/*
 * Relates the growth of an uncertainty to the fall of reliability with time, in both directions.
 * UncertaintyGrowthFactor divides the coverage multiplier at the starting probability by the one
 * at the later reliability, using the inverse normal directly where the case allows and
 * SolveNormalCoverageMultiplier for unequal limits or a bias. TimeForUncertaintyGrowth goes the
 * other way: it turns a target uncertainty into a reliability and asks the interval solver when
 * that is reached. Numerical trouble comes back in the returned structures as flags or refusals.
 */
#include "core/UncertaintyGrowth.h"

#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// The run-time errors that a ratio can raise, as the program's own box.
Refusal ratioError(double denominator) {
    // Meant for a ratio already found not to be finite: an exact zero denominator is named as
    // such, and anything else, NaN included, is reported as overflow.
    return {kProgramTitle,
            denominator == 0.0 ? QStringLiteral("Division by zero") : QStringLiteral("Overflow"),
            MsgIcon::None};
}

// Halvings and doublings that carry k across the whole range of a double.
constexpr int kMaxScaleSteps = 1100;

}  // namespace

// Finds the k at which the normal probability between limits k*a below and k*b above the centre
// equals target, by bracketing from 1 and then bisecting. With a = b = 2 and target 0.95, P(1) is
// about 0.954, so the bracket becomes 0.5 to 1 and the answer is near 0.98.
CoverageMultiplier SolveNormalCoverageMultiplier(double a, double b, double target) {
    const auto P = [&](double k) { return Normal(k * b) + Normal(k * a) - 1.0; };
    const auto fail = [] { return CoverageMultiplier{0.0, true}; };
    if (!(target > 0.0 && target < 1.0) || !std::isfinite(a) || !std::isfinite(b))
        return fail();

    double kLow = 1.0;
    // P tends to 0.5 + 0.5 - 1 = 0 as k shrinks, so halving gets below a positive target.
    for (int n = 0; P(kLow) >= target; ++n) {
        if (n >= kMaxScaleSteps)
            return fail();
        kLow /= 2.0;
    }
    double kHigh = 1.0;
    for (int n = 0; P(kHigh) <= target; ++n) {
        // Limits that never hold the target (both at or below 0) leave no k.
        if (n >= kMaxScaleSteps || !std::isfinite(kHigh))
            return fail();
        kHigh *= 2.0;
    }

    double start = kLow;
    double width = kHigh - kLow;
    if (P(kLow) >= target) {
        start = kHigh;
        width = -width;
    }
    for (int step = 0; step < 100; ++step) {
        width /= 2.0;
        const double mid = start + width;
        const double Pm = P(mid);
        // start moves only to points whose probability does not exceed the target, so the k
        // returned is approached from the low side.
        if (Pm <= target)
            start = mid;
        // The tolerance is absolute, not relative to k. A very wide bracket can use up the 100
        // halvings before reaching it, which ends in the failure below.
        if (std::abs(width) < 1e-5 || Pm == target)
            return {start, false};
    }
    return fail();
}

GrowthFactor UncertaintyGrowthFactor(Analysis& analysis, double lowerOffset, double upperOffset,
                                     double reliabilityAtTime, double bop, double bias) {
    // The stored growth figure is passed by reference, so this call updates the analysis itself.
    return UncertaintyGrowthFactor(analysis.records.SUParameter, analysis.bias.UGrowthValues[1],
                                   lowerOffset, upperOffset, reliabilityAtTime, bop, bias);
}

// figure is both input and output: it must be positive on entry for anything to be computed, and
// it keeps its old value on the early return and on a refusal.
GrowthFactor UncertaintyGrowthFactor(const ParameterRecord& subject, double& figure,
                                     double lowerOffset, double upperOffset,
                                     double reliabilityAtTime, double bop, double bias) {
    GrowthFactor out{bop, std::nullopt, std::nullopt};
    // Reliability above the starting probability would mean an uncertainty that shrinks with time,
    // so it is left out along with the non-positive inputs.
    if (subject.CalInterval == 0.0 || bop <= 0.0 || reliabilityAtTime <= 0.0 ||
        reliabilityAtTime > bop || figure <= 0.0)
        return out;

    double numerator = 0.0;
    double denominator = 0.0;
    if (subject.TwoSided || subject.BiasDataMode != 0) {
        if (lowerOffset != upperOffset || bias != 0.0) {
            const double k0 = SolveNormalCoverageMultiplier(lowerOffset, upperOffset, bop).k;
            const CoverageMultiplier kt =
                SolveNormalCoverageMultiplier(lowerOffset, upperOffset, reliabilityAtTime);
            out.failure = kt.failed;
            // A failed search carries k = 0, which would divide by zero or give no growth figure
            // at all; 1.0 then stands for no growth.
            figure = k0 > 0.0 && kt.k > 0.0 ? k0 / kt.k : 1.0;
            return out;
        }
        // The inverse normal has no finite value at probability 1. The lowered figure also goes
        // into out.bop, so the caller sees which probability was used.
        if (bop >= 1.0)
            bop = out.bop = 0.999999;
        // Symmetric limits have a closed form: 0.95 falling to 0.85 gives about 1.960 / 1.440, a
        // factor near 1.36.
        numerator = InvNorm((bop + 1.0) / 2.0);
        denominator = InvNorm((reliabilityAtTime + 1.0) / 2.0);
    } else {
        numerator = InvNorm(bop);
        denominator = InvNorm(reliabilityAtTime);
    }
    const double ratio = numerator / denominator;
    if (!std::isfinite(ratio)) {
        out.refusal = ratioError(denominator);
        return out;
    }
    figure = ratio;
    return out;
}

GrowthTime TimeForUncertaintyGrowth(const Analysis& analysis, const Session& session, double bop,
                                    const QString& sidedness, double lowerOffset,
                                    double upperOffset, double bias, double startUncertainty,
                                    double targetUncertainty, double degreesOfFreedom,
                                    double time) {
    // The time passed in is the answer whenever nothing can be computed, so the guard below and
    // the refusal for a bad ratio leave it unchanged.
    GrowthTime out{time, {}};
    if (!(startUncertainty > 0.0 && targetUncertainty > 0.0 && bop > 0.0))
        return out;
    // The in-tolerance probability of the limits at the uncertainty sigma, by
    // Student's t or the normal distribution as the degrees of freedom ask.
    const auto P = [&](double sigma) {
        // Starting from NaN means that a probability left unset makes h not finite and ends in the
        // refusal below.
        double p = std::nan("");
        ConfidenceLimits(analysis, sigma, bias, lowerOffset, upperOffset, sidedness,
                         degreesOfFreedom, p);
        return p;
    };
    const double atStart = P(startUncertainty);
    // Scaled so that the starting uncertainty corresponds exactly to bop: with 0.96 at the start,
    // 0.80 at the target and bop 0.95, h is about 0.79.
    const double h = P(targetUncertainty) * bop / atStart;
    if (!std::isfinite(h)) {
        out.refusals.push_back(ratioError(atStart));
        return out;
    }
    // The target is no less reliable than the start, so no time has to pass.
    if (h >= bop) {
        out.time = 0.0;
        return out;
    }
    // A reliability that the model never falls to is reached only after an
    // infinite time: no probability at all, or one below the model's floor.
    if (!(h > 0.0) || solveCalibrationInterval(templateReliabilityModel(session),
                                               analysis.records.SUParameter.ReliabilityA,
                                               analysis.records.SUParameter.ReliabilityB,
                                               analysis.records.SUParameter.ReliabilityC, h,
                                               session.TemplateParameter.BOP)
                              .failure == IntervalFailure::IllConditioned) {
        out.time = kNeverReachedTime;
        return out;
    }
    // Reached for other solver failures too; their refusals are handed to the caller along with
    // the time.
    CalibrationIntervalResult interval = CalibrationInterval(
        session, time, analysis.records.SUParameter.ReliabilityA,
        analysis.records.SUParameter.ReliabilityB, analysis.records.SUParameter.ReliabilityC, h);
    out.time = interval.T;
    out.refusals = std::move(interval.refusals);
    return out;
}
