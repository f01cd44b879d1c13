#include "worksheets/multivariate/UserErrorComputation.h"

#include <cmath>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "platform/numbers/DisplayFormats.h"

namespace {

constexpr double kTolerance = 1e-10;
constexpr double kSmallestStep = 1e-11;
constexpr double kFirstStepDivisor = 100.0;
constexpr double kStepFallbackFactor = 1e-10;

}  // namespace

DerivativeResult PartialDerivative(const std::function<bool(double x, double& y)>& f, double x0,
                                   double stdUncertainty) {
    using Outcome = DerivativeResult::Outcome;
    DerivativeResult result;
    double y0 = 0.0;
    if (!f(x0, y0)) {
        result.outcome = Outcome::Unevaluable;
        return result;
    }
    double h = std::fabs(y0 / kFirstStepDivisor);
    if (h == 0.0)
        h = stdUncertainty * kStepFallbackFactor;
    if (!(h > kTolerance))
        h = kTolerance;

    double yPlus = 0.0, yMinus = 0.0;
    bool evaluated = true;
    const auto central = [&](double step) {
        evaluated = f(x0 + step, yPlus) && f(x0 - step, yMinus);
        return (yPlus - yMinus) / step / 2.0;
    };
    const auto failure = [&](bool stepVanished) {
        if (!evaluated || (yPlus == 0.0 && yMinus == 0.0))
            result.outcome = Outcome::Unevaluable;
        else if (stepVanished || (yPlus == 0.0) != (yMinus == 0.0))
            result.outcome = Outcome::NoConvergence;
        else
            result.outcome = Outcome::Interrupted;
        result.value = 0.0;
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
            if (!(std::fabs(step) >= kSmallestStep))
                return 0.0;
        }
    };

    double d1 = within(h);
    if (!evaluated)
        return failure(false);
    h /= 2.0;
    double d2 = within(h);
    if (!evaluated)
        return failure(false);
    for (;;) {
        if (!std::isfinite(d1) || !std::isfinite(d2))
            return failure(false);
        if (std::fabs(d2 - d1) < kTolerance)
            break;
        const double previous = d2;
        h /= 2.0;
        d2 = within(h);
        if (!evaluated)
            return failure(false);
        d1 = previous;
        if (previous == 0.0) {
            if (std::fabs(h) >= kSmallestStep)
                continue;
            return failure(h == 0.0);
        }
        if (std::fabs((d2 - previous) / previous) < kTolerance)
            break;
        if (std::fabs(h) < kSmallestStep)
            return failure(h == 0.0);
    }
    if (!std::isfinite(d2))
        return failure(false);
    result.outcome = Outcome::Converged;
    result.value = d2;
    return result;
}

QString DerivativeFailureText(DerivativeResult::Outcome outcome) {
    switch (outcome) {
        case DerivativeResult::Outcome::Unevaluable:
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

QString SensitivityCoefficientFormat(double d) {
    QString format = ShortestFormat(d, 0.001);
    format = FormatWithFormat(d, format, 1);
    return FormatExponentText(d, format);
}

RootCombination CombineRootVariables(const QList<RootComponentInput>& rows,
                                     const std::function<double(int i, int j)>& correlation) {
    RootCombination out;
    const qsizetype n = rows.size();
    out.components = QList<double>(n, 0.0);
    std::vector<double> components, dof;
    for (qsizetype i = 0; i < n; ++i) {
        if (!rows[i].included)
            continue;
        out.components[i] = rows[i].stdUncertainty * rows[i].coefficient;
        components.push_back(out.components[i]);
        dof.push_back(rows[i].degreesOfFreedom);
        ++out.includedRows;
    }
    double variance = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!rows[i].included)
            continue;
        const double x = out.components[i];
        variance += x * x;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (rows[j].included && correlation)
                variance += 2.0 * correlation(int(i + 1), int(j + 1)) * x * out.components[j];
        }
    }
    // Correlations that give a negative variance are no consistent set: no value.
    out.negativeVariance = variance < 0.0;
    out.combinedUncertainty = out.negativeVariance ? 0.0 : std::sqrt(variance);
    // Components without finite degrees of freedom leave the sum infinite.
    const double v = out.includedRows < 1 ? 0.0 : welchSatterthwaite(components, dof);
    out.degreesOfFreedom = std::nearbyint(v);
    return out;
}
