/*
 * Turns BOP, AOP and EOP into the coefficients a, b and c of one model. FitReliabilityModel checks
 * the probabilities, then either inverts the model directly (1, 5, 6, 7) or has
 * SolveReliabilityParameter search one scaled unknown x and derives the coefficients from it (2,
 * 3, 4, 8). The search widens a bracket around the start value until the residual of
 * ReliabilityFitResidual changes sign, then bisects. Refusals from the integrals and the
 * incomplete gamma function travel up through FitResidual and RootSolution into the fit's own
 * list, while the RootSearch value decides whether x is used.
 */
#include "core/ReliabilityFit.h"

#include <algorithm>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/Reliability.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// Bracket widenings before the solver gives up. The bracket grows by at least
// the factor 1.196 a step, so this spans more than fifteen decades.
constexpr int kMaxBracketSteps = 200;

const Refusal kFitMathError{kReliabilityFunctionErrorTitle, kFitMathErrorText, MsgIcon::Critical};

// 2 / Phi^-1((1 + p)/2)^2: the random walk variance that gives the reliability p.
double randomWalkVariance(double p) {
    // Solves p = 2 Phi(sqrt(2/v)) - 1 for v. For p = 0.95, z is about 1.96 and v about 0.52. As p
    // nears 1, z grows without bound and v goes to 0, so callers set 0 themselves for a BOP of 1.
    const double z = InvNorm((1.0 + p) / 2.0);
    return 2.0 / (z * z);
}

}  // namespace

FitResidual ReliabilityFitResidual(double AOP, double BOP, double EOP, double T, int modelIndex,
                                   double x, double residual, bool& nodesStale) {
    FitResidual out;
    const double ratio = BOP / EOP;
    const double L = ratio <= 0.0 ? 0.0 : std::log(ratio);
    switch (modelIndex) {
        case 2: {
            if (x == 0.0)
                x = 1.000000000001;
            // Here x = aT, and k is the b that makes (1 + x)^(-b) equal EOP. The mean of R over
            // the interval is ((1 + x)^(1 - k) - 1) / ((1 - k)x), and (1 + x)^(1 - k) is written
            // as EOP^(1 - 1/k).
            const double k = std::log(1.0 / EOP) / std::log(1.0 + x);
            residual = AOP - (std::pow(EOP, 1.0 - 1.0 / k) - 1.0) / ((1.0 - k) * x);
            break;
        }
        case 3: {
            const Refusable<double> gamma = LowerIncompleteGamma(x, L);
            if (gamma.refusal)
                out.refusals.push_back(*gamma.refusal);
            // Here x = 1/c and L = (bT)^c. Substituting u = (bt)^c in the mean of R leaves the
            // incomplete gamma integral up to L, and bT becomes L^x.
            residual = AOP - BOP * x * gamma.value / std::pow(L, x);
            break;
        }
        case 4:
            // Here x = bT. The equation matches the end value alone, so AOP plays no part in model
            // 4.
            residual = EOP - BOP * std::exp(-x) * (1.0 + x + x * x / 2.0 + x * x * x / 6.0);
            break;
        case 8: {
            const double alpha = BOP < 1.0 ? randomWalkVariance(BOP) : 0.0;
            const double beta = randomWalkVariance(EOP);
            // Here x is c itself. For each trial c, d is the b that makes the variance reach beta
            // at T, so both ends always fit and only the average is left to match.
            const double d = (beta - alpha) / (1.0 - std::exp(-x * T));
            const ReliabilityIntegral I = IntegrateReliability(0.0, T, 8, alpha, d, x, nodesStale);
            if (I.refusal)
                out.refusals.push_back(*I.refusal);
            out.integrandFailed = I.integrandFailed;
            residual = AOP - (2.0 * I.value / T - 1.0);
            break;
        }
        default:
            break;
    }
    out.value = residual;
    return out;
}

namespace {

// Leaves in x the root or the last midpoint tried; if it stops before bisecting, x is still the
// start value, which becomes 1 when outside 1 to 100000.
RootSearch solveRoot(double BOP, double EOP, double AOP, double T, int modelIndex, double& x,
                     RootSolution& out) {
    out.tolerance = 1e-11;
    if (!(x >= 1.0 && x <= 100000.0))
        x = 1.0;
    const double f = std::abs(x / 5.1);
    bool stale = true;
    bool arithmeticFailure = false;
    // Set when the integral of the last residual refused.
    bool interrupted = false;
    const auto F = [&](double at) {
        // The NaN passed as the residual comes back for a model without a fit equation, so such a
        // model ends as an arithmetic failure.
        FitResidual r =
            ReliabilityFitResidual(AOP, BOP, EOP, T, modelIndex, at, std::nan(""), stale);
        out.refusals.insert(out.refusals.end(), r.refusals.begin(), r.refusals.end());
        if (r.integrandFailed) {
            // The last integral decides: one that runs without failure clears an earlier failure,
            // though the refusals already collected stay.
            out.failure = *r.integrandFailed;
            interrupted = *r.integrandFailed;
        }
        if (!std::isfinite(r.value))
            arithmeticFailure = true;
        return r.value;
    };

    double x1 = x / 2.0;
    double x2 = 2.0 * x;
    double F1 = F(x1);
    // Must be tested before the next call of F, which overwrites the flag. The arithmetic flag is
    // never reset, so one test after both calls is enough.
    if (interrupted)
        return RootSearch::Interrupted;
    double F2 = F(x2);
    if (interrupted)
        return RootSearch::Interrupted;
    if (arithmeticFailure)
        return RootSearch::ArithmeticFailure;
    // Makes s * F rise from left to right, so that the bisection can take a negative value to mean
    // that the root lies further right.
    const double s = F2 > F1 ? 1.0 : -1.0;

    for (int step = 0; F1 * F2 >= 0.0; ++step) {
        if (step >= kMaxBracketSteps)
            return RootSearch::NoBracket;
        // The end with the smaller residual is nearer to a crossing and moves outward by f times
        // the width. From x = 1, f is about 0.196 and the bracket 0.5 to 2; moving the left end
        // gives 0.206, then -0.146, so the search can go below 0.
        if (std::abs(F2) > std::abs(F1)) {
            x1 = x1 + f * (x1 - x2);
            F1 = F(x1);
        } else if (std::abs(F2) < std::abs(F1)) {
            x2 = x2 + f * (x2 - x1);
            F2 = F(x2);
        } else {
            F2 = -F1;
        }
        if (interrupted)
            return RootSearch::Interrupted;
        if (arithmeticFailure)
            return RootSearch::ArithmeticFailure;
    }

    double d = std::abs(x2 - x1);
    x1 = std::min(x1, x2);
    double Fm = F(x1);
    if (interrupted)
        return RootSearch::Interrupted;
    if (arithmeticFailure)
        return RootSearch::ArithmeticFailure;
    if (std::abs(Fm) < 1e-11) {
        x = x1;
    } else {
        do {
            // x1 stays on the side where s * F is negative, and d is halved before each trial.
            // From 0.5 to 2 the first midpoint is 1.25; a negative value there moves x1 to 1.25
            // and the next trial is 1.625, otherwise it is 0.875.
            d /= 2.0;
            // Ends a search whose residual never gets below 1e-11, for instance at a jump. Without
            // it the loop would not end.
            if (d == 0.0)
                return RootSearch::StepVanished;
            const double xm = x1 + d;
            x = xm;
            Fm = s * F(xm);
            if (interrupted)
                return RootSearch::Interrupted;
            if (arithmeticFailure)
                return RootSearch::ArithmeticFailure;
            if (Fm < 0.0)
                x1 = xm;
        } while (!(std::abs(Fm) < 1e-11));
    }
    if (x < 0.0)
        return RootSearch::NegativeRoot;
    return RootSearch::Found;
}

}  // namespace

RootSolution SolveReliabilityParameter(double BOP, double EOP, double AOP, double T, int modelIndex,
                                       double x) {
    RootSolution out;
    out.search = solveRoot(BOP, EOP, AOP, T, modelIndex, x, out);
    out.x = x;
    // Also true for a negative root and a vanished step, whose x the fit still uses; it goes by
    // the search value instead.
    out.failed = out.search != RootSearch::Found;
    return out;
}

ReliabilityFit FitReliabilityModel(double BOP, double AOP, double EOP, double T, double a, double b,
                                   double c, int modelIndex) {
    ReliabilityFit fit;
    bool& failure = fit.failure;
    const auto refuse = [&](const Refusal& r) {
        fit.refusals.push_back(r);
        failure = true;
    };
    // Taken before any branch changes AOP. Only models 2, 3 and 8 fit the average, so only they
    // reject on it, and they do so before touching a coefficient.
    const bool aopBetween = EOP <= AOP && AOP <= BOP;
    bool rejected = BOP > 1.0 || AOP > 1.0 || EOP > 1.0 || EOP > BOP;
    bool questionable = false;

    // Each step writes its result only when it is a number; otherwise the
    // arithmetic failure is told and the fit goes on with the next step.
    const auto assign = [&](double& out, double value) {
        if (!std::isfinite(value)) {
            refuse(kFitMathError);
            return false;
        }
        out = value;
        return true;
    };
    // Runs the solver; true when its x may be used. A root the solver calls
    // doubtful is used but marks the fit questionable; no bracket means the
    // probabilities leave the model no solution.
    const auto solve = [&](double& x) {
        const RootSolution root = SolveReliabilityParameter(BOP, EOP, AOP, T, modelIndex, x);
        x = root.x;
        fit.refusals.insert(fit.refusals.end(), root.refusals.begin(), root.refusals.end());
        // Can also clear a failure told before the solver ran, such as one from computing a in
        // model 8.
        if (root.failure)
            failure = *root.failure;
        switch (root.search) {
            case RootSearch::Found:
                return true;
            case RootSearch::NegativeRoot:
            case RootSearch::StepVanished:
                questionable = true;
                return true;
            case RootSearch::NoBracket:
                // Model 4 does not use AOP, so the message blaming the AOP entry would not apply.
                if (modelIndex == 4) {
                    questionable = true;
                } else {
                    refuse({kInconsistentAopTitle, kInconsistentAopText, MsgIcon::Information});
                }
                return false;
            case RootSearch::ArithmeticFailure:
                refuse(kFitMathError);
                return false;
            case RootSearch::Interrupted:
                // The integral's refusal and failure were taken over above, so nothing more is
                // told.
                return false;
        }
        return false;
    };

    if (!rejected) {
        switch (modelIndex) {
            case 1:
                if (BOP > 0.0)
                    a = BOP;
                if (EOP > 0.0 && T > 0.0 && a > 0.0)
                    assign(b, std::log(a / EOP) / T);
                break;
            case 2: {
                if (!aopBetween) {
                    rejected = true;
                    break;
                }
                if (!(AOP > 0.0 && EOP > 0.0 && T > 0.0))
                    break;
                double x = 1.0;
                if (!solve(x))
                    break;
                if (1.0 + x > 0.0)
                    assign(b, std::log(1.0 / EOP) / std::log(1.0 + x));
                // Undoes x = aT. With EOP = 0.5, T = 6 and x = 3, b = ln 2 / ln 4 = 0.5 and a =
                // 0.5, and (1 + 3)^(-0.5) gives back 0.5.
                assign(a, x / T);
                if (a * b < 0.0) {
                    questionable = true;
                    a = std::abs(a);
                    b = std::abs(b);
                }
                break;
            }
            case 3: {
                if (!aopBetween) {
                    rejected = true;
                    break;
                }
                a = BOP;
                if (!(AOP > 0.0 && EOP > 0.0 && T > 0.0))
                    break;
                double x = 1.0;
                if (!solve(x))
                    break;
                // Inverts (bT)^c = ln(BOP/EOP) with x = 1/c.
                assign(b, std::pow(std::log(BOP / EOP), x) / T);
                assign(c, 1.0 / x);
                break;
            }
            case 4: {
                a = BOP;
                if (!(EOP > 0.0 && T > 0.0))
                    break;
                // The solver raises a start below 1 to 1, so this matters only for T above 100.
                double x = 0.01 * T;
                if (solve(x))
                    assign(b, x / T);
                break;
            }
            case 5:
                a = BOP;
                if (EOP > 0.0 && T > 0.0) {
                    assign(b, std::log(BOP / EOP) / (T * T));
                    AOP = 0.0;
                } else {
                    questionable = true;
                }
                break;
            case 6: {
                if (!(BOP > 0.0 && EOP > 0.0 && T > 0.0))
                    break;
                // At exactly 1 the odds (1 - BOP)/BOP are 0 and neither logarithm below is finite.
                if (BOP == 1.0)
                    BOP = 0.999999999999;
                // (1 - p)/p rather than 1/p - 1: near 1 the latter keeps only a
                // few digits, and the fitted curve would miss the end value.
                if (assign(a, std::log(((1.0 - EOP) / EOP) / ((1.0 - BOP) / BOP)) / T))
                    assign(b, std::log(BOP / (1.0 - BOP)) / a);
                AOP = 0.0;
                break;
            }
            case 7:
                if (BOP == 1.0) {
                    a = 0.0;
                } else if (BOP > 0.0) {
                    assign(a, randomWalkVariance(BOP));
                }
                // The variance grows linearly from a at time 0 to that of EOP at T, so b is its
                // slope.
                if (BOP > 0.0 && EOP > 0.0 && T > 0.0)
                    assign(b, (randomWalkVariance(EOP) - a) / T);
                break;
            case 8: {
                if (!aopBetween) {
                    rejected = true;
                    break;
                }
                if (BOP == 1.0) {
                    a = 0.0;
                } else if (BOP > 0.0) {
                    assign(a, randomWalkVariance(BOP));
                }
                if (!(BOP > 0.0 && AOP > 0.0 && EOP > 0.0 && T > 0.0))
                    break;
                // Every residual of this model costs a numerical integral. No path may leave the
                // case before the hourglass is switched off again, hence the if around the results
                // instead of a break.
                ui().setHourglass(true);
                double x = 0.01;
                if (solve(x)) {
                    assign(b, (randomWalkVariance(EOP) - a) / (1.0 - std::exp(-x * T)));
                    c = x;
                }
                ui().setHourglass(false);
                break;
            }
            default:
                break;
        }
    }

    // A rejection is a failure and hides the doubtful notice, which is added without going through
    // refuse so that the failure flag stays as it was.
    if (rejected) {
        refuse({kIllegalInputProbabilitiesTitle, kIllegalInputProbabilitiesText,
                MsgIcon::Information});
    } else if (questionable) {
        fit.refusals.push_back(
            {kReliabilityModelGlitchTitle, kReliabilityModelGlitchText, MsgIcon::Information});
    }
    fit.BOP = BOP;
    fit.AOP = AOP;
    fit.EOP = EOP;
    fit.a = a;
    fit.b = b;
    fit.c = c;
    return fit;
}
