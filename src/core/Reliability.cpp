#include "core/Reliability.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "core/Quadrature.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

double cubicPoly(double x) {
    return 1.0 + x + x * x / 2.0 + x * x * x / 6.0;
}

// 2 Phi(sqrt|2/v|) - 1, the random walks' reliability at the variance v.
double randomWalkValue(double v) {
    return 2.0 * Normal(std::sqrt(std::abs(2.0 / v))) - 1.0;
}

// 1 / (1 + e^x) with the exponent clamped at +-250.
double clampedLogistic(double x) {
    if (x < -250.0)
        return 1.0;
    if (x > 250.0)
        return 0.0;
    return 1.0 / (1.0 + std::exp(x));
}

void reportFunctionError(Session& session) {
    MsgBox(kReliabilityFunctionErrorText, MsgButtons::OK, MsgIcon::Critical,
           kReliabilityFunctionErrorTitle);
    session.ErrorFlag = true;
}

// Writes a finite value; anything else is the arithmetic failure of the value
// routines, which leaves the output as it was.
bool writeValue(Session& session, double& out, double value) {
    if (!std::isfinite(value)) {
        reportFunctionError(session);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

ReliabilityModelKind reliabilityModelFromName(const QString& name) {
    for (std::size_t i = 0; i < kReliabilityModelNames.size(); ++i) {
        if (name == kReliabilityModelNames[i])
            return static_cast<ReliabilityModelKind>(i + 1);
    }
    return ReliabilityModelKind::None;
}

ReliabilityModelKind reliabilityModelFromIndex(int index) {
    return index >= 1 && index <= 8 ? static_cast<ReliabilityModelKind>(index)
                                    : ReliabilityModelKind::None;
}

QString reliabilityModelName(ReliabilityModelKind model) {
    const int index = static_cast<int>(model);
    return index >= 1 && index <= 8 ? kReliabilityModelNames[index - 1] : QString();
}

ReliabilityModelKind templateReliabilityModel(Session& session) {
    return reliabilityModelFromName(session.TemplateParameter.ReliabilityModel);
}

void ReliabilityModelIndex(Session& session, const QString& name) {
    const ReliabilityModelKind model = reliabilityModelFromName(name);
    if (model != ReliabilityModelKind::None)
        session.TemplateParameter.ReliabilityModelIndex = static_cast<int>(model);
}

double ReliabilityModelValue(Session& session, double t, double a, double b, double c) {
    double& bop = session.TemplateParameter.BOP;
    switch (templateReliabilityModel(session)) {
        case ReliabilityModelKind::Exponential:
            bop = a;
            return t == 0.0 ? a : a * std::exp(-b * t);
        case ReliabilityModelKind::MixedExponential:
            if (b == 0.0 || 1.0 + a * t <= 0.0)
                return 0.0;
            bop = 1.0;
            return std::pow(1.0 + a * t, -b);
        case ReliabilityModelKind::Weibull:
            bop = a;
            return t == 0.0 ? a : a * std::exp(-std::pow(b * t, c));
        case ReliabilityModelKind::Gamma: {
            bop = a;
            const double x = b * t;
            return t == 0.0 ? a : a * std::exp(-x) * cubicPoly(x);
        }
        case ReliabilityModelKind::MortalityDrift:
            bop = a;
            return t == 0.0 ? a : a * std::exp(-b * t * t);
        case ReliabilityModelKind::Warranty: {
            const double x = a * (t - b);
            bop = x < -250.0 ? 1.0 : clampedLogistic(-a * b);
            return clampedLogistic(x);
        }
        case ReliabilityModelKind::RandomWalk:
            if (!(a == 0.0 && t == 0.0) && b == 0.0)
                return 0.0;
            bop = a == 0.0 ? 1.0 : randomWalkValue(a);
            return a == 0.0 && t == 0.0 ? 1.0 : randomWalkValue(a + b * t);
        case ReliabilityModelKind::RestrictedRandomWalk: {
            bop = a == 0.0 ? 1.0 : randomWalkValue(a);
            if (a == 0.0 && t == 0.0)
                return 1.0;
            const double v = a + b * (1.0 - std::exp(-c * t));
            return v <= 0.0 ? 1.0 : randomWalkValue(v);
        }
        case ReliabilityModelKind::None:
            break;
    }
    return 0.0;
}

void ComputeReliability(Session& session, double a, double b, double c, double t, double& R) {
    if (t == 0.0 || b == 0.0)
        return;
    // The exponential models work through the exponent E of R = e^E, so that a
    // far tail gives 0 instead of an underflow. A coefficient a of 0 or less
    // has no logarithm: the model is then 0 everywhere.
    const auto fromExponent = [&](auto exponent) {
        if (!(a > 0.0)) {
            R = 0.0;
            return;
        }
        const double E = exponent();
        if (E < -250.0) {
            R = 0.0;
            return;
        }
        writeValue(session, R, std::exp(E));
    };
    switch (templateReliabilityModel(session)) {
        case ReliabilityModelKind::Exponential:
            fromExponent([&] { return std::log(a) - b * t; });
            break;
        case ReliabilityModelKind::Weibull:
            fromExponent([&] { return std::log(a) - std::pow(b * t, c); });
            break;
        case ReliabilityModelKind::Gamma:
            fromExponent([&] {
                const double x = b * t;
                return std::log(a) - x + std::log(cubicPoly(x));
            });
            break;
        case ReliabilityModelKind::MortalityDrift:
            // a e^(-b t^2), the form the worksheet fits and shows; a falling
            // reliability needs b >= 0.
            if (b < 0.0) {
                R = 0.0;
                break;
            }
            fromExponent([&] { return std::log(a) - b * t * t; });
            break;
        case ReliabilityModelKind::MixedExponential:
            if (1.0 + a * t <= 0.0) {
                R = 0.0;
                break;
            }
            writeValue(session, R, std::pow(1.0 + a * t, -b));
            break;
        case ReliabilityModelKind::Warranty:
            writeValue(session, R, clampedLogistic(a * (t - b)));
            break;
        case ReliabilityModelKind::RandomWalk:
            writeValue(session, R, randomWalkValue(a + b * t));
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            writeValue(session, R, randomWalkValue(a + b * (1.0 - std::exp(-c * t))));
            break;
        case ReliabilityModelKind::None:
            break;
    }
}

void ReliabilityModelFunction(Session& session, double a, double b, double c, double t, double& R) {
    if (t == 0.0 || b == 0.0)
        return;
    switch (templateReliabilityModel(session)) {
        case ReliabilityModelKind::Exponential:
            writeValue(session, R, a * std::exp(-b * t));
            break;
        case ReliabilityModelKind::MixedExponential:
            if (1.0 + a * t <= 0.0) {
                R = 0.0;
                break;
            }
            writeValue(session, R, 1.0 / std::pow(1.0 + a * t, b));
            break;
        case ReliabilityModelKind::Weibull: {
            const double value = a * std::exp(-std::pow(b * t, c));
            // A reliability that underflows (or a of 0) keeps a small floor, so
            // that ratios and logarithms of it stay defined.
            writeValue(session, R, std::isfinite(value) && value <= 0.0 ? 1e-12 : value);
            break;
        }
        case ReliabilityModelKind::Gamma: {
            const double x = b * t;
            writeValue(session, R, cubicPoly(x) * std::exp(-x) * a);
            break;
        }
        case ReliabilityModelKind::MortalityDrift:
            if (b < 0.0) {
                R = 0.0;
                break;
            }
            writeValue(session, R, a * std::exp(-b * t * t));
            break;
        case ReliabilityModelKind::Warranty:
            // 1/(e^(at) e^(-ab) + 1), in the form that cannot overflow.
            writeValue(session, R, 1.0 / (1.0 + std::exp(a * (t - b))));
            break;
        case ReliabilityModelKind::RandomWalk:
            writeValue(session, R, randomWalkValue(b * t + a));
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            writeValue(session, R, randomWalkValue((1.0 - std::exp(-c * t)) * b + a));
            break;
        case ReliabilityModelKind::None:
            break;
    }
}

double ReliabilityIntegrand(Session& session, int modelIndex, double a, double b, double c,
                            double t) {
    double value = 0.0;
    switch (reliabilityModelFromIndex(modelIndex)) {
        case ReliabilityModelKind::Exponential:
            value = std::exp(-b * t);
            break;
        case ReliabilityModelKind::MixedExponential:
            value = 1.0 + a * t <= 0.0 ? 0.0 : std::pow(1.0 + a * t, -b);
            break;
        case ReliabilityModelKind::Weibull:
            value = std::exp(-std::pow(b * t, c));
            break;
        case ReliabilityModelKind::Gamma: {
            const double x = b * t;
            value = std::exp(-x) * cubicPoly(x);
            break;
        }
        case ReliabilityModelKind::MortalityDrift: {
            // A negative rate is taken as half its size, and a plain decay is
            // slowed until its exponent stays below 250. Both act on a copy:
            // the model keeps the coefficient the analyst entered.
            double rate = b < 0.0 ? -b / 2.0 : b;
            for (int k = 0; k < 2100 && rate * t * t >= 250.0; ++k)
                rate /= 2.0;
            value = rate * t * t >= 250.0 ? std::nan("") : std::exp(-rate * t * t);
            break;
        }
        case ReliabilityModelKind::Warranty:
            value = clampedLogistic(a * (t - b));
            break;
        case ReliabilityModelKind::RandomWalk:
            value = Normal(std::sqrt(std::abs(2.0 / (a + t * b))));
            break;
        case ReliabilityModelKind::RestrictedRandomWalk: {
            const double v = (1.0 - std::exp(-c * t)) * b + a;
            value = v <= 0.0 ? 1.0 : Normal(std::sqrt(std::abs(2.0 / v)));
            break;
        }
        case ReliabilityModelKind::None:
            break;
    }
    if (!std::isfinite(value)) {
        MsgBox(kReliabilityIntegrandErrorText, MsgButtons::OK, MsgIcon::Critical,
               kReliabilityFunctionErrorTitle);
        session.ErrorFlag = true;
        return 0.0;
    }
    return value;
}

void IntegrateReliability(Session& session, double lower, double upper, int modelIndex, double p1,
                          double p2, double p3, double& result, bool& nodesStale) {
    prepareSharedQuadrature(lower, upper, nodesStale);
    const QuadratureRule& rule = sharedQuadrature();
    session.ErrorFlag = false;
    result = 0.0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const double term =
            rule.weights[i] * ReliabilityIntegrand(session, modelIndex, p1, p2, p3, rule.nodes[i]);
        if (!std::isfinite(result + term)) {
            MsgBox(kFunctionIntegrationErrorText, MsgButtons::OK, MsgIcon::Critical,
                   kFunctionIntegrationErrorTitle);
            return;
        }
        result += term;
        if (session.ErrorFlag)
            return;
    }
}

double LowerIncompleteGamma(double s, double x) {
    if (s == 0.0) {
        MsgBox(kIncompleteGammaArgumentText, MsgButtons::OK, MsgIcon::Exclamation,
               kIllegalMathOperationTitle);
        return 0.0;
    }
    double term = std::pow(x, s) / s;
    double sum = term;
    // The terms shrink once k passes x; the cap and the finiteness test end a
    // series whose terms overflow before they turn.
    for (int k = 1; std::abs(term) >= 1e-12; ++k) {
        if (!std::isfinite(term) || k > 100000)
            return std::nan("");
        term = term * (-x) * (k + s - 1.0) / (k * (k + s));
        sum += term;
    }
    return sum;
}

void ReliabilityPercentages(Session& session, double a, double b, double c, double T, double& BOP,
                            double& AOP, double& EOP) {
    if (T == 0.0 || b == 0.0)
        return;
    bool stale = true;
    // The average of the integrand over [0, T]; an integrand failure has been
    // told already and leaves the average unwritten.
    double I = 0.0;
    const auto integrate = [&](ReliabilityModelKind model) {
        IntegrateReliability(session, 0.0, T, static_cast<int>(model), a, b, c, I, stale);
        return !session.ErrorFlag;
    };

    switch (templateReliabilityModel(session)) {
        case ReliabilityModelKind::Exponential:
            writeValue(session, BOP, a) && writeValue(session, EOP, a * std::exp(-b * T)) &&
                integrate(ReliabilityModelKind::Exponential) && writeValue(session, AOP, a * I / T);
            break;
        case ReliabilityModelKind::MixedExponential: {
            BOP = 1.0;
            const double x = 1.0 + a * T;
            if (x <= 0.0) {
                EOP = 0.0;
                AOP = 0.0;
                reportFunctionError(session);
                break;
            }
            writeValue(session, EOP, std::pow(x, -b)) &&
                writeValue(session, AOP,
                           b != 1.0 ? (std::pow(x, 1.0 - b) - 1.0) / ((1.0 - b) * a * T)
                                    : std::log(x) / (a * T));
            break;
        }
        case ReliabilityModelKind::Weibull: {
            if (!writeValue(session, BOP, a))
                break;
            double eop = a * std::exp(-std::pow(b * T, c));
            if (!std::isnan(eop) && !(eop > 0.0))
                eop = 1e-12;
            if (!writeValue(session, EOP, eop))
                break;
            const double ratio = BOP / EOP;
            const double L = ratio <= 0.0 ? 0.0 : std::log(ratio);
            writeValue(session, AOP,
                       BOP * (1.0 / c) * LowerIncompleteGamma(1.0 / c, L) / std::pow(L, 1.0 / c));
            break;
        }
        case ReliabilityModelKind::Gamma: {
            const double x = b * T;
            writeValue(session, BOP, a) &&
                writeValue(session, EOP, a * std::exp(-x) * cubicPoly(x)) &&
                integrate(ReliabilityModelKind::Gamma) && writeValue(session, AOP, a * I / T);
            break;
        }
        case ReliabilityModelKind::MortalityDrift: {
            if (!writeValue(session, BOP, a))
                break;
            if (!(T > 0.0)) {
                EOP = 0.0;
                AOP = 0.0;
                break;
            }
            const double y = b * T * T;
            writeValue(session, EOP, a * std::exp(-y)) &&
                writeValue(session, AOP,
                           (2.0 * Normal(std::sqrt(2.0 * y)) - 1.0) * std::sqrt(kPi / y) * a / 2.0);
            break;
        }
        case ReliabilityModelKind::Warranty: {
            if (a > 0.0) {
                if (BOP > 0.0 && EOP > 0.0) {
                    // The closed form of the average from the two end values.
                    writeValue(session, AOP, T <= 0.0 ? 0.0 : 1.0 - std::log(BOP / EOP) / (a * T));
                    break;
                }
                const double y = -a * b;
                if (y < -250.0) {
                    BOP = 1.0;
                    EOP = clampedLogistic(a * T + y);
                } else if (y > 250.0) {
                    BOP = 0.0;
                    AOP = 0.0;
                    EOP = 0.0;
                    break;
                } else {
                    BOP = 1.0 / (1.0 + std::exp(y));
                    const double w = a * (T - b);
                    if (w < -250.0) {
                        EOP = 1.0;
                        AOP = 1.0;
                        break;
                    }
                    EOP = clampedLogistic(w);
                }
            } else {
                BOP = 1.0;
            }
            integrate(ReliabilityModelKind::Warranty) && writeValue(session, AOP, I / T);
            break;
        }
        case ReliabilityModelKind::RandomWalk:
            writeValue(session, BOP, a > 0.0 ? randomWalkValue(a) : 1.0) &&
                writeValue(session, EOP, randomWalkValue(a + b * T)) &&
                integrate(ReliabilityModelKind::RandomWalk) &&
                writeValue(session, AOP, 2.0 * I / T - 1.0);
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            writeValue(session, BOP, a > 0.0 ? randomWalkValue(a) : 1.0) &&
                writeValue(session, EOP, randomWalkValue(a + b * (1.0 - std::exp(-c * T)))) &&
                integrate(ReliabilityModelKind::RestrictedRandomWalk) &&
                writeValue(session, AOP, 2.0 * I / T - 1.0);
            break;
        case ReliabilityModelKind::None:
            break;
    }
}
