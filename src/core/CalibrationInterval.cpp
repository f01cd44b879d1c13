/*
 * Inverts each reliability model for the time at which it falls to a target, and turns the outcome
 * into an interval plus notices for the user. CalibrationInterval takes the model and its BOP from
 * the template parameter and calls solveCalibrationInterval, which shows nothing. Seven models are
 * solved in closed form, while the gamma model needs the numeric search in gammaModelTime, which
 * SolveGammaModelTime also offers directly. A solution without an interval makes
 * CalibrationInterval hand back the T it was given.
 */
#include "core/CalibrationInterval.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// Solved and Equal leave a usable time in x. AboveInitial and NoSignChange leave x as the caller
// had it, and StepVanished leaves the last point tried, not rounded.
enum class GammaTime { Solved, Equal, AboveInitial, NoSignChange, StepVanished };

// The doubling search reaches beyond 1e15 in 60 steps, far past any reachable
// time (the model's exponential underflows near 745).
constexpr int kMaxGammaSearchSteps = 60;

// Brackets the root by doubling, then bisects. With a = 1 and R = 0.9 the trial times 0.001,
// 0.002, 0.004 and so on reach 2.048, where the model gives about 0.848. The first midpoint,
// 1.024, gives about 0.98, still above the target, so the root is sought between 1.024 and 2.048.
GammaTime gammaModelTime(double a, double R, double& x) {
    if (std::abs(a - R) < 1e-10) {
        x = 0.0;
        return GammaTime::Equal;
    }
    if (R > a)
        return GammaTime::AboveInitial;
    const auto g = [&](double h) {
        return R - a * std::exp(-h) * (1.0 + h + h * h / 2.0 + h * h * h / 6.0);
    };
    // Negative from here on, since R is below a. The product in the loop therefore turns negative
    // at the first h where the model has dropped below R.
    const double g0 = R - a;
    double h = 0.001;
    double step = 0.001;
    for (int k = 0; g(h) * g0 >= 0.0; ++k) {
        if (k >= kMaxGammaSearchSteps || !std::isfinite(h))
            return GammaTime::NoSignChange;
        h += step;
        step *= 2.0;
    }
    double low = 0.0;
    double d = h;
    double G = g0;
    x = 0.0;
    // The model is still above R at low, and the root lies within the current d beyond it. A start
    // already within 1e-9 skips the loop and gives 0. If rounding keeps the residual above 1e-9, d
    // halves down to zero, which ends the loop.
    while (std::abs(G) >= 1e-9) {
        d /= 2.0;
        if (d == 0.0)
            return GammaTime::StepVanished;
        x = low + d;
        G = g(x);
        if (G < 0.0)
            low = x;
    }
    // Four decimals, as the time is shown.
    x = QString::number(x, 'f', 4).toDouble();
    return GammaTime::Solved;
}

bool nearOne(double f) {
    return f == 1.0 || std::abs(f - 1.0) < 1e-12;
}

// Without an interval the caller's T stays. Passing 0.0 makes the failure write a zero interval as
// well.
IntervalSolution failure(IntervalFailure f, std::optional<double> interval = std::nullopt) {
    return {f, interval, false};
}

IntervalSolution interval(double T) {
    // An interval that is not a number is no interval.
    if (!std::isfinite(T))
        return failure(IntervalFailure::IllConditioned);
    return {IntervalFailure::None, T, false};
}

}  // namespace

IntervalSolution solveCalibrationInterval(ReliabilityModelKind model, double a, double b, double c,
                                          double r, double templateBop) {
    // Three zero coefficients mean there is no model to solve: neither a failure nor an interval.
    // This comes before the target check, so even a target of 0 brings no refusal here.
    if (a == 0.0 && b == 0.0 && c == 0.0)
        return {};
    // Written as a negation so that a target that is not a number is refused too.
    if (!(r > 0.0))
        return failure(IntervalFailure::NonPositiveTarget);

    // The models whose R(0) is a: a target at a gives 0, above a is refused.
    const auto atOrAboveInitial = [&](std::optional<IntervalSolution>& out) {
        // The tolerance absorbs rounding in a target meant to equal a, which would otherwise be
        // refused or give a tiny stray time.
        if (std::abs(a - r) < 1e-12) {
            out = interval(0.0);
        } else if (a < r) {
            out = failure(IntervalFailure::AboveInitialReliability, 0.0);
        }
        return out.has_value();
    };
    std::optional<IntervalSolution> early;

    switch (model) {
        case ReliabilityModelKind::Exponential:
            if (a == 0.0 || b == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            if (atOrAboveInitial(early))
                return *early;
            // Solves a e^(-b T) = r. With a = 1, b = 0.1 and r = 0.9 the interval is 0.10536 /
            // 0.1, about 1.05.
            return interval(std::log(a / r) / b);
        case ReliabilityModelKind::MixedExponential:
            if (b <= 0.0 || a <= 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            // Solves (1 + a T)^(-b) = r, whose value at T = 0 is 1 whatever the coefficients. With
            // a = 0.5, b = 1 and r = 0.8 this is (1.25 - 1) / 0.5 = 0.5.
            return interval((std::pow(1.0 / r, 1.0 / b) - 1.0) / a);
        case ReliabilityModelKind::Weibull:
            if (a == 0.0 || b == 0.0 || c == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            if (atOrAboveInitial(early))
                return *early;
            // Solves a e^(-(b T)^c) = r. The check above guarantees a logarithm above zero, which
            // a fractional power needs.
            return interval(std::pow(std::log(a / r), 1.0 / c) * (1.0 / b));
        case ReliabilityModelKind::Gamma: {
            if (b == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            if (atOrAboveInitial(early))
                return *early;
            double x = 0.0;
            const GammaTime outcome = gammaModelTime(a, r, x);
            if (outcome == GammaTime::NoSignChange)
                return failure(IntervalFailure::IllConditioned);
            // The search works in the dimensionless product b T, so its result is divided by b. A
            // vanished step still yields an interval, but one marked suspect.
            IntervalSolution s = interval(x / b);
            s.suspect = outcome == GammaTime::StepVanished;
            return s;
        }
        case ReliabilityModelKind::MortalityDrift: {
            // a e^(-b T^2) = r
            if (a == 0.0 || !(b > 0.0))
                return failure(IntervalFailure::IllDefinedModel);
            if (atOrAboveInitial(early))
                return *early;
            return interval(std::sqrt(std::abs(std::log(a / r) / b)));
        }
        case ReliabilityModelKind::Warranty: {
            // The model is 1 / (1 + e^(a (T - b))), so R(0) depends on both a and b. A target of
            // 0.5 gives T = b, because ln(1/r - 1) is then 0.
            const double R0 = 1.0 / (std::exp(-a * b) + 1.0);
            if (r > R0)
                return failure(IntervalFailure::AboveInitialReliability);
            if (a == 0.0 || r >= 1.0)
                return failure(IntervalFailure::IllDefinedModel);
            return interval(std::log(1.0 / r - 1.0) / a + b);
        }
        case ReliabilityModelKind::RandomWalk: {
            if (a < 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            // R(0) is not a here, so the template's BOP serves as the upper bound, with 1e-8 of
            // slack for rounding.
            if (r - templateBop > 1e-8)
                return failure(IntervalFailure::AboveInitialReliability, 0.0);
            if (b == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            const double f = (r + 1.0) / 2.0;
            // As f nears 1 the normal quantile grows without limit and 2 / z^2 tends to 0. Only a
            // = 0 agrees with that, at T = 0.
            if (nearOne(f))
                return a == 0.0 ? interval(0.0) : failure(IntervalFailure::IllDefinedModel);
            const double z = InvNorm(f);
            // Solves 2 / z^2 = a + b T. For r = 0.9, f is 0.95, z about 1.645 and 2 / z^2 about
            // 0.739, so a = 0.5 and b = 0.1 give T of about 2.39.
            const double T = (2.0 / (z * z) - a) / b;
            return interval(std::abs(T) < 1e-8 ? 0.0 : T);
        }
        case ReliabilityModelKind::RestrictedRandomWalk: {
            if (r - templateBop > 1e-8)
                return failure(IntervalFailure::AboveInitialReliability, 0.0);
            if (a < 0.0 || b == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            const double f = (r + 1.0) / 2.0;
            if (nearOne(f))
                return a == 0.0 ? interval(0.0) : failure(IntervalFailure::IllDefinedModel);
            const double z = InvNorm(f);
            // Here 2 / z^2 = a + b (1 - e^(-c T)), and g is the exponential term. With b and c
            // positive the right side levels off at a + b, so a target that needs this level or
            // more has no finite time and leaves g at or below 0.
            const double g = 1.0 - (2.0 / (z * z) - a) / b;
            if (g <= 0.0)
                return failure(IntervalFailure::IllConditioned);
            if (c == 0.0)
                return failure(IntervalFailure::IllDefinedModel);
            const double T = -std::log(g) / c;
            return interval(std::abs(T) < 1e-8 ? 0.0 : T);
        }
        case ReliabilityModelKind::None:
            break;
    }
    return {};
}

CalibrationIntervalResult CalibrationInterval(const Session& session, double T, double a, double b,
                                              double c, double target) {
    return CalibrationInterval(session.TemplateParameter, T, a, b, c, target);
}

CalibrationIntervalResult CalibrationInterval(const ParameterRecord& templateParameter, double T,
                                              double a, double b, double c, double target) {
    const ReliabilityModelKind model = reliabilityModelFromName(templateParameter.ReliabilityModel);
    const IntervalSolution s =
        solveCalibrationInterval(model, a, b, c, target, templateParameter.BOP);
    // Only the gamma model runs an iterative search, and a refused target never reaches it.
    if (model == ReliabilityModelKind::Gamma && s.failure != IntervalFailure::NonPositiveTarget)
        ui().processEvents();
    // Failures that carry 0 overwrite T, the others keep it. The failure code is passed on, so a
    // caller can tell a kept T from a solved one.
    CalibrationIntervalResult out{s.failure, s.interval.value_or(T), {}};
    if (s.suspect)
        out.refusals.push_back({kDubiousIntervalTitle, kDubiousIntervalText, MsgIcon::Exclamation});
    switch (s.failure) {
        case IntervalFailure::None:
            break;
        case IntervalFailure::NonPositiveTarget:
            out.refusals.push_back({kIllegalEopTitle, kIllegalEopText, MsgIcon::Critical});
            break;
        case IntervalFailure::IllDefinedModel:
            out.refusals.push_back(
                {kIntervalFailureTitle, kIntervalFailureText, MsgIcon::Critical});
            break;
        case IntervalFailure::IllConditioned:
            out.refusals.push_back({kIllConditionedTitle, kIllConditionedText, MsgIcon::Critical});
            break;
        case IntervalFailure::AboveInitialReliability:
            out.refusals.push_back(
                {kIllegalReliabilityTitle, kIllegalReliabilityText, MsgIcon::Critical});
            break;
    }
    return out;
}

void SolveGammaModelTime(const Session& session, double& x, double a, double R, bool& failed) {
    failed = false;
    if (templateReliabilityModel(session) != ReliabilityModelKind::Gamma)
        return;
    // A target above a is not reported through failed: x stays and failed is false, just as for
    // another model.
    const GammaTime outcome = gammaModelTime(a, R, x);
    failed = outcome == GammaTime::NoSignChange || outcome == GammaTime::StepVanished;
}
