#include "core/Reliability.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MathLibrary.h"
#include "core/Quadrature.h"
#include "model/State.h"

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

const Refusal kFunctionError{kReliabilityFunctionErrorTitle, kReliabilityFunctionErrorText,
                             MsgIcon::Critical};

// Writes a finite value; anything else is the arithmetic failure of the value
// routines, which leaves the output as it was.
bool writeValue(std::optional<Refusal>& refusal, double& out, double value) {
    if (!std::isfinite(value)) {
        refusal = kFunctionError;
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

ReliabilityModelKind templateReliabilityModel(const Session& session) {
    return reliabilityModelFromName(session.TemplateParameter.ReliabilityModel);
}

void ReliabilityModelIndex(ParameterRecord& templateParameter, const QString& name) {
    const ReliabilityModelKind model = reliabilityModelFromName(name);
    if (model != ReliabilityModelKind::None)
        templateParameter.ReliabilityModelIndex = static_cast<int>(model);
}

void ReliabilityModelIndex(Session& session, const QString& name) {
    ReliabilityModelIndex(session.TemplateParameter, name);
}

double ReliabilityModelValue(ParameterRecord& templateParameter, double t, double a, double b,
                             double c) {
    double& bop = templateParameter.BOP;
    switch (reliabilityModelFromName(templateParameter.ReliabilityModel)) {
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

std::optional<ReliabilityOutOfRange> ReliabilityLeavesUnitRange(ParameterRecord& templateParameter,
                                                                double a, double b, double c,
                                                                double T) {
    // R(0) depends on a alone (or on nothing); later times on the rates too.
    // The point farthest outside is told; one without a value first.
    constexpr int kSteps = 400;
    constexpr double kSlack = 1e-12;
    const double bop = templateParameter.BOP;
    std::optional<ReliabilityOutOfRange> out;
    double worst = 0.0;
    for (int k = 0; k <= kSteps; ++k) {
        const double t = T * k / kSteps;
        const double R = ReliabilityModelValue(templateParameter, t, a, b, c);
        const double beyond =
            std::isfinite(R) ? std::max(-R, R - 1.0) : std::numeric_limits<double>::infinity();
        if (beyond <= kSlack || beyond <= worst)
            continue;
        worst = beyond;
        char coefficient = k == 0 ? 'a' : 'b';
        if (k > 0 &&
            reliabilityModelFromName(templateParameter.ReliabilityModel) ==
                ReliabilityModelKind::MixedExponential &&
            a < 0.0)
            coefficient = 'a';
        out = ReliabilityOutOfRange{coefficient, t, R};
        if (k == 0 || !std::isfinite(R))
            break;
    }
    templateParameter.BOP = bop;
    return out;
}

Refusable<double> ComputeReliability(const Session& session, double a, double b, double c, double t,
                                     double held) {
    Refusable<double> out{held, std::nullopt};
    if (t == 0.0 || b == 0.0)
        return out;
    double& R = out.value;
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
        writeValue(out.refusal, R, std::exp(E));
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
            writeValue(out.refusal, R, std::pow(1.0 + a * t, -b));
            break;
        case ReliabilityModelKind::Warranty:
            writeValue(out.refusal, R, clampedLogistic(a * (t - b)));
            break;
        case ReliabilityModelKind::RandomWalk:
            writeValue(out.refusal, R, randomWalkValue(a + b * t));
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            writeValue(out.refusal, R, randomWalkValue(a + b * (1.0 - std::exp(-c * t))));
            break;
        case ReliabilityModelKind::None:
            break;
    }
    return out;
}

Refusable<double> ReliabilityModelFunction(const Session& session, double a, double b, double c,
                                           double t, double held) {
    return ReliabilityModelFunction(session.TemplateParameter, a, b, c, t, held);
}

Refusable<double> ReliabilityModelFunction(const ParameterRecord& templateParameter, double a,
                                           double b, double c, double t, double held) {
    Refusable<double> out{held, std::nullopt};
    if (t == 0.0 || b == 0.0)
        return out;
    double& R = out.value;
    switch (reliabilityModelFromName(templateParameter.ReliabilityModel)) {
        case ReliabilityModelKind::Exponential:
            writeValue(out.refusal, R, a * std::exp(-b * t));
            break;
        case ReliabilityModelKind::MixedExponential:
            if (1.0 + a * t <= 0.0) {
                R = 0.0;
                break;
            }
            writeValue(out.refusal, R, 1.0 / std::pow(1.0 + a * t, b));
            break;
        case ReliabilityModelKind::Weibull: {
            const double value = a * std::exp(-std::pow(b * t, c));
            // A reliability that underflows (or a of 0) keeps a small floor, so
            // that ratios and logarithms of it stay defined.
            writeValue(out.refusal, R, std::isfinite(value) && value <= 0.0 ? 1e-12 : value);
            break;
        }
        case ReliabilityModelKind::Gamma: {
            const double x = b * t;
            writeValue(out.refusal, R, cubicPoly(x) * std::exp(-x) * a);
            break;
        }
        case ReliabilityModelKind::MortalityDrift:
            if (b < 0.0) {
                R = 0.0;
                break;
            }
            writeValue(out.refusal, R, a * std::exp(-b * t * t));
            break;
        case ReliabilityModelKind::Warranty:
            // 1/(e^(at) e^(-ab) + 1), in the form that cannot overflow.
            writeValue(out.refusal, R, 1.0 / (1.0 + std::exp(a * (t - b))));
            break;
        case ReliabilityModelKind::RandomWalk:
            writeValue(out.refusal, R, randomWalkValue(b * t + a));
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            writeValue(out.refusal, R, randomWalkValue((1.0 - std::exp(-c * t)) * b + a));
            break;
        case ReliabilityModelKind::None:
            break;
    }
    return out;
}

Refusable<double> ReliabilityIntegrand(int modelIndex, double a, double b, double c, double t) {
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
    if (!std::isfinite(value))
        return {0.0, Refusal{kReliabilityFunctionErrorTitle, kReliabilityIntegrandErrorText,
                             MsgIcon::Critical}};
    return {value, std::nullopt};
}

ReliabilityIntegral IntegrateReliability(double lower, double upper, int modelIndex, double p1,
                                         double p2, double p3, bool& nodesStale) {
    prepareSharedQuadrature(lower, upper, nodesStale);
    const QuadratureRule& rule = sharedQuadrature();
    ReliabilityIntegral out;
    double& result = out.value;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const Refusable<double> f = ReliabilityIntegrand(modelIndex, p1, p2, p3, rule.nodes[i]);
        const double term = rule.weights[i] * f.value;
        if (!std::isfinite(result + term)) {
            out.refusal = Refusal{kFunctionIntegrationErrorTitle, kFunctionIntegrationErrorText,
                                  MsgIcon::Critical};
            return out;
        }
        result += term;
        if (f.refused()) {
            out.refusal = f.refusal;
            out.integrandFailed = true;
            return out;
        }
    }
    return out;
}

Refusable<double> LowerIncompleteGamma(double s, double x) {
    if (s == 0.0)
        return {0.0, Refusal{kIllegalMathOperationTitle, kIncompleteGammaArgumentText,
                             MsgIcon::Exclamation}};
    double term = std::pow(x, s) / s;
    double sum = term;
    // The terms shrink once k passes x; the cap and the finiteness test end a
    // series whose terms overflow before they turn.
    for (int k = 1; std::abs(term) >= 1e-12; ++k) {
        if (!std::isfinite(term) || k > 100000)
            return {std::nan(""), std::nullopt};
        term = term * (-x) * (k + s - 1.0) / (k * (k + s));
        sum += term;
    }
    return {sum, std::nullopt};
}

ReliabilityProbabilities ReliabilityPercentages(const ParameterRecord& templateParameter, double a,
                                                double b, double c, double T, double BOP,
                                                double AOP, double EOP) {
    ReliabilityProbabilities out{BOP, AOP, EOP, {}, std::nullopt};
    if (T == 0.0 || b == 0.0)
        return out;
    const auto refuse = [&](const Refusal& r, bool failure) {
        out.refusals.push_back(r);
        if (failure)
            out.failure = true;
    };
    const auto write = [&](double& target, double value) {
        std::optional<Refusal> refusal;
        if (writeValue(refusal, target, value))
            return true;
        refuse(*refusal, true);
        return false;
    };
    bool stale = true;
    // The average of the integrand over [0, T]; an integrand failure leaves the
    // average unwritten.
    double I = 0.0;
    const auto integrate = [&](ReliabilityModelKind model) {
        const ReliabilityIntegral r =
            IntegrateReliability(0.0, T, static_cast<int>(model), a, b, c, stale);
        I = r.value;
        out.failure = r.integrandFailed;
        if (r.refusal)
            out.refusals.push_back(*r.refusal);
        return !r.integrandFailed;
    };

    switch (reliabilityModelFromName(templateParameter.ReliabilityModel)) {
        case ReliabilityModelKind::Exponential:
            write(BOP, a) && write(EOP, a * std::exp(-b * T)) &&
                integrate(ReliabilityModelKind::Exponential) && write(AOP, a * I / T);
            break;
        case ReliabilityModelKind::MixedExponential: {
            BOP = 1.0;
            const double x = 1.0 + a * T;
            if (x <= 0.0) {
                EOP = 0.0;
                AOP = 0.0;
                refuse(kFunctionError, true);
                break;
            }
            write(EOP, std::pow(x, -b)) &&
                write(AOP, b != 1.0 ? (std::pow(x, 1.0 - b) - 1.0) / ((1.0 - b) * a * T)
                                    : std::log(x) / (a * T));
            break;
        }
        case ReliabilityModelKind::Weibull: {
            if (!write(BOP, a))
                break;
            double eop = a * std::exp(-std::pow(b * T, c));
            if (!std::isnan(eop) && !(eop > 0.0))
                eop = 1e-12;
            if (!write(EOP, eop))
                break;
            const double ratio = BOP / EOP;
            const double L = ratio <= 0.0 ? 0.0 : std::log(ratio);
            const Refusable<double> gamma = LowerIncompleteGamma(1.0 / c, L);
            if (gamma.refusal)
                refuse(*gamma.refusal, false);
            write(AOP, BOP * (1.0 / c) * gamma.value / std::pow(L, 1.0 / c));
            break;
        }
        case ReliabilityModelKind::Gamma: {
            const double x = b * T;
            write(BOP, a) && write(EOP, a * std::exp(-x) * cubicPoly(x)) &&
                integrate(ReliabilityModelKind::Gamma) && write(AOP, a * I / T);
            break;
        }
        case ReliabilityModelKind::MortalityDrift: {
            if (!write(BOP, a))
                break;
            if (!(T > 0.0)) {
                EOP = 0.0;
                AOP = 0.0;
                break;
            }
            const double y = b * T * T;
            write(EOP, a * std::exp(-y)) &&
                write(AOP, (2.0 * Normal(std::sqrt(2.0 * y)) - 1.0) * std::sqrt(kPi / y) * a / 2.0);
            break;
        }
        case ReliabilityModelKind::Warranty: {
            if (a > 0.0) {
                if (BOP > 0.0 && EOP > 0.0) {
                    // The closed form of the average from the two end values.
                    write(AOP, T <= 0.0 ? 0.0 : 1.0 - std::log(BOP / EOP) / (a * T));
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
            integrate(ReliabilityModelKind::Warranty) && write(AOP, I / T);
            break;
        }
        case ReliabilityModelKind::RandomWalk:
            write(BOP, a > 0.0 ? randomWalkValue(a) : 1.0) &&
                write(EOP, randomWalkValue(a + b * T)) &&
                integrate(ReliabilityModelKind::RandomWalk) && write(AOP, 2.0 * I / T - 1.0);
            break;
        case ReliabilityModelKind::RestrictedRandomWalk:
            write(BOP, a > 0.0 ? randomWalkValue(a) : 1.0) &&
                write(EOP, randomWalkValue(a + b * (1.0 - std::exp(-c * T)))) &&
                integrate(ReliabilityModelKind::RestrictedRandomWalk) &&
                write(AOP, 2.0 * I / T - 1.0);
            break;
        case ReliabilityModelKind::None:
            break;
    }
    out.BOP = BOP;
    out.AOP = AOP;
    out.EOP = EOP;
    return out;
}
