#include "core/UncertaintyGrowth.h"

#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// The texts of the run-time errors that a ratio can raise.
void reportRatioError(double denominator) {
    MsgBox(denominator == 0.0 ? QStringLiteral("Division by zero") : QStringLiteral("Overflow"),
           MsgButtons::OK);
}

// Halvings and doublings that carry k across the whole range of a double.
constexpr int kMaxScaleSteps = 1100;

}  // namespace

double SolveNormalCoverageMultiplier(Session& session, double a, double b, double target) {
    session.ErrorFlag = false;
    const auto P = [&](double k) { return Normal(k * b) + Normal(k * a) - 1.0; };
    const auto fail = [&session] {
        session.ErrorFlag = true;
        return 0.0;
    };
    if (!(target > 0.0 && target < 1.0) || !std::isfinite(a) || !std::isfinite(b))
        return fail();

    double kLow = 1.0;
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
        if (Pm <= target)
            start = mid;
        if (std::abs(width) < 1e-5 || Pm == target)
            return start;
    }
    return fail();
}

void UncertaintyGrowthFactor(Analysis& analysis, Session& session, double lowerOffset,
                             double upperOffset, double reliabilityAtTime, double& bop,
                             double bias) {
    double& figure = analysis.UGrowthValues[1];
    if (analysis.SUParameter.CalInterval == 0.0 || bop <= 0.0 || reliabilityAtTime <= 0.0 ||
        reliabilityAtTime > bop || figure <= 0.0)
        return;

    double numerator = 0.0;
    double denominator = 0.0;
    if (analysis.SUParameter.TwoSided || analysis.SUParameter.BiasDataMode != 0) {
        if (lowerOffset != upperOffset || bias != 0.0) {
            const double k0 = SolveNormalCoverageMultiplier(session, lowerOffset, upperOffset, bop);
            const double kt =
                SolveNormalCoverageMultiplier(session, lowerOffset, upperOffset, reliabilityAtTime);
            figure = k0 > 0.0 && kt > 0.0 ? k0 / kt : 1.0;
            return;
        }
        if (bop >= 1.0)
            bop = 0.999999;
        numerator = InvNorm((bop + 1.0) / 2.0);
        denominator = InvNorm((reliabilityAtTime + 1.0) / 2.0);
    } else {
        numerator = InvNorm(bop);
        denominator = InvNorm(reliabilityAtTime);
    }
    const double ratio = numerator / denominator;
    if (!std::isfinite(ratio)) {
        reportRatioError(denominator);
        return;
    }
    figure = ratio;
}

void TimeForUncertaintyGrowth(Analysis& analysis, Session& session, double bop,
                              const QString& sidedness, double lowerOffset, double upperOffset,
                              double bias, double startUncertainty, double targetUncertainty,
                              double degreesOfFreedom, double& time) {
    if (!(startUncertainty > 0.0 && targetUncertainty > 0.0 && bop > 0.0))
        return;
    // The in-tolerance probability of the limits at the uncertainty sigma, by
    // Student's t or the normal distribution as the degrees of freedom ask.
    const auto P = [&](double sigma) {
        double p = std::nan("");
        ConfidenceLimits(analysis, sigma, bias, lowerOffset, upperOffset, sidedness,
                         degreesOfFreedom, p);
        return p;
    };
    const double atStart = P(startUncertainty);
    const double h = P(targetUncertainty) * bop / atStart;
    if (!std::isfinite(h)) {
        reportRatioError(atStart);
        return;
    }
    if (h >= bop) {
        time = 0.0;
        return;
    }
    // A reliability that the model never falls to is reached only after an
    // infinite time: no probability at all, or one below the model's floor.
    if (!(h > 0.0) || solveCalibrationInterval(
                          templateReliabilityModel(session), analysis.SUParameter.ReliabilityA,
                          analysis.SUParameter.ReliabilityB, analysis.SUParameter.ReliabilityC, h,
                          session.TemplateParameter.BOP)
                              .failure == IntervalFailure::IllConditioned) {
        time = kNeverReachedTime;
        return;
    }
    CalibrationInterval(session, time, analysis.SUParameter.ReliabilityA,
                        analysis.SUParameter.ReliabilityB, analysis.SUParameter.ReliabilityC, h);
}
