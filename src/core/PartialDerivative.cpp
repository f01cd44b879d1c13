#include "core/PartialDerivative.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/script/ScriptValue.h"

namespace {

constexpr double kTolerance = 1e-10;
constexpr double kSmallestStep = 1e-11;
constexpr double kFirstStepDivisor = 100.0;
constexpr double kStepFallbackFactor = 1e-10;
// Below this a module's first step from its output says nothing of the scale.
constexpr double kSmallestOutputStep = 1e-13;
// A module's smallest step as a fraction of its variable's scale: the first
// step's ratio to the smallest one at unit scale.
constexpr double kSmallestRelativeStep = 1e-11;

double firstStep(double y0, double stdUncertainty) {
    double h = std::fabs(y0 / kFirstStepDivisor);
    if (h == 0.0)
        h = stdUncertainty * kStepFallbackFactor;
    if (!(h > kTolerance))
        h = kTolerance;
    return h;
}

// A module's steps and tolerances follow the magnitudes of its variable and
// output, so that the same module in other units gives the same coefficient
// in those units. The variable's scale is the larger of its nominal value
// and its standard uncertainty (a nominal value near 0 says nothing of the
// scale); without either the fixed steps and tolerance apply.
struct ModuleSteps {
    double first = 0.0;
    double smallest = kSmallestStep;
    double variableScale = 0.0;  // 0: none known
};

ModuleSteps moduleSteps(double x0, double y0, double stdUncertainty) {
    ModuleSteps s;
    s.variableScale = std::max(std::fabs(x0), stdUncertainty > 0.0 ? stdUncertainty : 0.0);
    if (std::isfinite(s.variableScale) && s.variableScale > 0.0) {
        s.first = s.variableScale / kFirstStepDivisor;
        s.smallest = s.variableScale * kSmallestRelativeStep;
        return s;
    }
    s.variableScale = 0.0;
    s.first = std::fabs(y0 / kFirstStepDivisor);
    if (!(s.first >= kSmallestOutputStep))
        s.first = kTolerance;
    return s;
}

}  // namespace

DerivativeResult PartialDerivative(const std::function<bool(double x, double& y)>& f, double x0,
                                   double stdUncertainty, DerivativeRules rules) {
    using Outcome = DerivativeResult::Outcome;
    const bool module = rules == DerivativeRules::ModuleCoefficient;
    DerivativeResult result;
    double y0 = 0.0;
    if (!f(x0, y0)) {
        result.outcome = Outcome::Unevaluable;
        return result;
    }
    const ModuleSteps steps = module ? moduleSteps(x0, y0, stdUncertainty) : ModuleSteps{};
    double h = module ? steps.first : firstStep(y0, stdUncertainty);
    const double smallest = steps.smallest;
    // The absolute test on successive estimates, against the derivative's
    // own scale (output over variable) where the variable has one.
    double tolerance = kTolerance;

    double yPlus = 0.0, yMinus = 0.0;
    bool evaluated = true;
    const auto central = [&](double step) {
        evaluated = f(x0 + step, yPlus) && f(x0 - step, yMinus);
        return (yPlus - yMinus) / step / 2.0;
    };
    // previous and current: the last two estimates when the step limit stopped
    // the halving (module rules).
    const auto failure = [&](bool stepVanished, bool atStepLimit, double previous, double current) {
        result.value = 0.0;
        if (!evaluated || (yPlus == 0.0 && yMinus == 0.0))
            result.outcome = Outcome::Unevaluable;
        else if (stepVanished || (yPlus == 0.0) != (yMinus == 0.0))
            result.outcome = Outcome::NoConvergence;
        else if (!module)
            result.outcome = Outcome::Interrupted;
        else if (!atStepLimit)
            result.outcome = Outcome::Overflow;
        else if (previous != 0.0) {
            result.outcome = Outcome::LimitedPrecision;
            result.value = current;
            result.precision = std::fabs((current - previous) / previous);
        } else
            result.outcome = current == 0.0 ? Outcome::VanishedAtLimit : Outcome::NoConvergence;
        return result;
    };

    // A point outside the equation's domain means the step is too large: halve it down to
    // the smallest step before giving up.
    const auto within = [&](double& step) {
        for (;;) {
            const double d = central(step);
            if (evaluated)
                return d;
            step /= 2.0;
            if (!(std::fabs(step) >= smallest))
                return 0.0;
        }
    };

    double d1 = within(h);
    if (!evaluated)
        return failure(false, false, 0.0, 0.0);
    if (module && steps.variableScale > 0.0) {
        const double output = std::max({std::fabs(y0), std::fabs(yPlus), std::fabs(yMinus)});
        const double scale = output / steps.variableScale;
        tolerance = std::isfinite(scale) ? kTolerance * scale : 0.0;
        result.scale = std::isfinite(scale) ? scale : 0.0;
    } else if (module) {
        result.scale = 1.0;
    }
    h /= 2.0;
    double d2 = within(h);
    if (!evaluated)
        return failure(false, false, 0.0, 0.0);
    for (;;) {
        if (!std::isfinite(d1) || !std::isfinite(d2))
            return failure(false, false, 0.0, 0.0);
        // Equal estimates agree also against a tolerance of 0.
        if (std::fabs(d2 - d1) < tolerance || d2 == d1)
            break;
        const double previous = d2;
        h /= 2.0;
        d2 = within(h);
        if (!evaluated)
            return failure(false, false, 0.0, 0.0);
        d1 = previous;
        if (module && !std::isfinite(d2))
            continue;  // the overflow ends the next turn, before any step test
        if (previous == 0.0) {
            if (std::fabs(h) >= smallest)
                continue;
            return failure(h == 0.0, true, previous, d2);
        }
        if (std::fabs((d2 - previous) / previous) < kTolerance)
            break;
        if (std::fabs(h) < smallest)
            return failure(h == 0.0, true, previous, d2);
    }
    if (!std::isfinite(d2))
        return failure(false, false, 0.0, 0.0);
    // A module output that is 0 at both last points was never evaluated.
    if (module && yPlus == 0.0 && yMinus == 0.0)
        return failure(false, false, 0.0, 0.0);
    result.outcome = Outcome::Converged;
    result.value = d2;
    return result;
}

QString DerivativeFailureText(DerivativeResult::Outcome outcome, const QString& failure) {
    switch (outcome) {
        case DerivativeResult::Outcome::Unevaluable:
            if (!failure.isEmpty())
                return QStringLiteral("Unable to compute a value for the parameter (") + failure +
                       QStringLiteral(").");
            return QStringLiteral(
                       "Unable to compute a value for the parameter.  Problem may be a "
                       "mis-named or undefined ") +
                   QStringLiteral("root variable in the system equation.");
        case DerivativeResult::Outcome::NoConvergence:
            return QStringLiteral("Partial derivative failed to converge.");
        default:
            return QStringLiteral(".");
    }
}

QString ModuleDerivativeMessage(const DerivativeResult& result, const QString& failure) {
    switch (result.outcome) {
        case DerivativeResult::Outcome::Unevaluable:
            if (!failure.isEmpty())
                return QStringLiteral("Unable to compute a value for the module output (") +
                       failure + QStringLiteral(").");
            return QStringLiteral(
                       "Unable to compute a value for the module output.  Problem may be a "
                       "mis-named or undefined ") +
                   QStringLiteral("parameter in the system equation.");
        case DerivativeResult::Outcome::NoConvergence:
        case DerivativeResult::Outcome::Interrupted:
            return QStringLiteral("Partial derivative failed to converge.");
        case DerivativeResult::Outcome::LimitedPrecision:
            return QStringLiteral("Partial derivative converged to a precision of one part in ") +
                   // "#.##0E+00": the 0 after the #s shows every decimal.
                   formatNumber(result.precision, QStringLiteral("0.000E+00")) +
                   QStringLiteral(".  May be ill-conditioned.");
        case DerivativeResult::Outcome::Overflow:
            return kOverflowDescription + QLatin1Char('.');
        case DerivativeResult::Outcome::Converged:
        case DerivativeResult::Outcome::VanishedAtLimit:
            break;
    }
    return {};
}

QString SensitivityCoefficientFormat(double d) {
    QString format = ShortestFormat(d, 0.001);
    format = FormatWithFormat(d, format, 1);
    return FormatExponentText(d, format);
}
