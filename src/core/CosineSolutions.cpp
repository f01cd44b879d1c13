/*
 * Solves for coverage points, half-widths and centres of a cosine distribution, whose probability
 * within x half-widths of its centre is x + sin(pi x)/pi, and for the coverage point of a
 * quadratic one. These equations are searched numerically, by bisection or by Newton's iteration,
 * with a limit on the steps. The limit solvers take distances: the lower limit lies at -L1, the
 * upper one at L2 and the centre at mu. They search for s = 1/A, the reciprocal of the half-width,
 * and CosineLimitSolution adds the user's message to the outcome of solveCosineLimits.
 */
#include "core/CosineSolutions.h"

#include <algorithm>
#include <cmath>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// 1 - x - sin(pi x)/pi - 2p: zero where the tail beyond x holds p.
double cosineTailResidual(double x, double p) {
    return 1.0 - x - std::sin(kPi * x) / kPi - 2.0 * p;
}

// Raises x above 0 in steps of 1e-5, as the bracket widening does, without
// walking there one step at a time (a far negative end would take forever).
double raisedAboveZero(double x) {
    // An x of -0.000025 is 2.5 steps below 0, so 3 steps bring it to 0.000005. For a large x
    // rounding can leave the sum at or below 0, hence the few repeats and the single step as a
    // last resort.
    constexpr double kStep = 0.00001;
    if (!(x <= 0.0) || !std::isfinite(x))
        return x;
    for (int k = 0; k < 4 && x <= 0.0; ++k)
        x += (std::floor(-x / kStep) + 1.0) * kStep;
    return x > 0.0 ? x : kStep;
}

enum class NewtonOutcome { Converged, Failed, ZeroDerivativeAtStart };

// Newton's iteration on g from s0, with the quotient of the first step taken
// from (g0, g0p) and every later one from (g, gp). fix adjusts s after each
// step. Up to 101 steps; a zero derivative during the stepping ends it with
// the current s.
template <class G0, class G0p, class G, class Gp, class Fix>
NewtonOutcome newton(double s0, G0 g0, G0p g0p, G g, Gp gp, Fix fix, double& s) {
    // The caller's s is overwritten at once, so a later attempt does not depend on where an
    // earlier one ended.
    s = s0;
    const double d0 = g0p(s);
    if (d0 == 0.0)
        return NewtonOutcome::ZeroDerivativeAtStart;
    double delta = g0(s) / d0;
    int steps = 0;
    // Written as a negation so that a NaN quotient enters the loop and is reported as Failed
    // instead of passing for converged.
    while (!(std::abs(delta) < 1e-13)) {
        if (!std::isfinite(delta))
            return NewtonOutcome::Failed;
        s = fix(s - delta);
        ++steps;
        if (!std::isfinite(s))
            return NewtonOutcome::Failed;
        const double d = gp(s);
        // A flat spot counts as Converged although s need not be a root. The callers therefore
        // test the half-width 1/s against the limits before they accept it.
        if (d == 0.0)
            return NewtonOutcome::Converged;
        delta = g(s) / d;
        if (steps >= 101)
            return NewtonOutcome::Failed;
    }
    return NewtonOutcome::Converged;
}

template <class G, class Gp, class Fix>
NewtonOutcome newton(double s0, G g, Gp gp, Fix fix, double& s) {
    return newton(s0, g, gp, g, gp, fix, s);
}

}  // namespace

// Finds x where the central part from -x to x holds p: p = 0.5 gives about 0.265. The residual is
// pi times the probability error, so its 1e-8 tolerance is not one on x.
SearchResult CosineCdfInverse(double p) {
    if (p == 1.0)
        return {1.0, false};
    const auto g = [p](double x) { return std::sin(kPi * x) + kPi * (x - p); };

    double lo = 1e-8;
    double gLo = std::sin(3.14159265358979e-8) + kPi * (lo - p);
    const double gOne = g(1.0);
    if (std::abs(gOne) > std::abs(gLo) && std::abs(gLo) < 1e-8)
        return {1e-8, false};
    if (std::abs(gOne) < 1e-8)
        return {1.0, false};

    // Without a sign change the lower end moves towards 0 until one appears or lo underflows to 0,
    // which ends the loop for a p that has no root in the range.
    while (gLo * gOne >= 0.0 && lo != 0.0) {
        lo /= 2.0;
        gLo = g(lo);
    }

    double r;
    double delta;
    // With a sign change, r is the end where g is negative and delta the signed way to the other
    // end. Halving delta and moving r only on a negative g keeps the root between r and r + delta.
    if (gLo < 0.0) {
        r = lo;
        delta = 1.0 - lo;
    } else {
        r = 1.0;
        delta = lo - 1.0;
    }
    double gm = gOne;
    double m = r;
    int halvings = 0;
    while (std::abs(gm) >= 1e-8 && std::abs(delta) >= 1e-13 && halvings <= 200) {
        delta /= 2.0;
        ++halvings;
        m = r + delta;
        gm = g(m);
        if (gm < 0.0)
            r = m;
    }
    // Success is judged by the residual alone: a search that ended because the interval became
    // tiny or the halvings ran out is still reported as failed.
    return {m, !(std::abs(gm) < 1e-8)};
}

// Solves the same equation as CosineCdfInverse, but returns its last midpoint without a failure
// flag. For p = 0.5 the first midpoint 0.5 is too high (residual 0.318), so r stays 0; the next,
// 0.25, is too low (-0.025) and becomes r.
double CosineCoveragePoint(double p) {
    if (p == 1.0)
        return 1.0;
    const auto h = [p](double x) { return std::sin(kPi * x) / kPi + x - p; };
    double r;
    double delta;
    if (-p < 0.0) {
        r = 0.0;
        delta = 1.0;
    } else {
        r = 1.0;
        delta = -1.0;
    }
    double m = r;
    for (int n = 0; n < 100; ++n) {
        delta /= 2.0;
        m = r + delta;
        const double value = h(m);
        if (value <= 0.0)
            r = m;
        if (std::abs(value) <= 1e-10 || delta == 0.0)
            break;
    }
    return m;
}

double QuadraticCoveragePoint(double p) {
    if (p == 1.0)
        return 1.0;
    // Converges in a few steps for 0 <= p <= 1; the bound ends the search for a
    // p that has no root in -1..1.
    constexpr int kMaxSteps = 100;
    double x = p;
    for (int n = 0; n < kMaxSteps; ++n) {
        // One Newton step on x(3 - x^2)/2 = p. From x = p = 0.5 it is (0.6875 - 0.5) / 1.125 =
        // 0.167, giving 0.333 on the way to about 0.347.
        const double q = (x * (3.0 - x * x) / 2.0 - p) / (3.0 * (1.0 - x * x) / 2.0);
        if (!(std::abs(q) > 1e-10))
            break;
        x -= q;
        // The derivative is 0 at x = 1, so another step would divide by 0.
        if (x == 1.0)
            break;
        // A step past the end is pulled back by a division by pi: 1.2 becomes about 0.38, and the
        // iteration goes on from there.
        if (std::abs(x) > 1.0)
            x /= kPi;
    }
    return x;
}

double CosineTailProbability(double x, double a) {
    // a is the half-width and x the distance of the limit from the centre. A limit halfway out, x
    // = a/2, leaves (1 - 0.5 - 0.318) / 2, about 0.091, beyond it; a limit past the end leaves
    // nothing.
    if (a >= x) {
        const double r = x / a;
        return (1.0 - r - std::sin(kPi * r) / kPi) / 2.0;
    }
    return 0.0;
}

// Success leaves failed untouched, so the caller must set it to 0 first. The ends are changed in
// place and are the bracket on return.
void CosineQuantileBracket(double p, double& x1, double& x2, std::int16_t& failed) {
    if (x1 == x2)
        return;
    double f1 = cosineTailResidual(x1, p);
    double f2 = cosineTailResidual(x2, p);
    if (f1 * f2 < 0.0)
        return;
    for (int n = 0; n < 101; ++n) {
        // The end with the smaller residual is taken as nearer to the root and moved outwards by
        // 1.6 times the width. The small offsets below restore x1 < x2 if lifting an end above 0
        // has crossed them.
        if (std::abs(f2) > std::abs(f1)) {
            x1 = raisedAboveZero(x1 + 1.6 * (x1 - x2));
            if (x1 > x2)
                x1 = x2 - 1e-6;
            f1 = cosineTailResidual(x1, p);
        } else {
            x2 = raisedAboveZero(x2 + 1.6 * (x2 - x1));
            if (x2 < x1)
                x2 = x1 + 1e-6;
            f2 = cosineTailResidual(x2, p);
        }
        if (f1 * f2 < 0.0)
            return;
    }
    failed = -1;
}

// Returns the distance from the centre, in half-widths, beyond which the tail holds p: 0.025 gives
// about 0.683. For p of one half or more no positive distance fits, the bracket fails and the
// result is 0, which callers have to read as no solution.
double SolveCosineQuantile(double p) {
    double lo = 1e-10;
    double hi = 1.9999999999;
    std::int16_t failed = 0;
    CosineQuantileBracket(p, lo, hi, failed);
    if (failed != 0)
        return 0.0;

    double base;
    double step;
    // base is the end with the residual at or below 0 and step leads towards the other, so the
    // halving below works for either order of the ends.
    if (cosineTailResidual(lo, p) >= 0.0) {
        base = hi;
        step = lo - hi;
    } else {
        base = lo;
        step = hi - lo;
    }
    double f = cosineTailResidual(hi, p);
    double x = hi;
    for (int halvings = 0;; ++halvings) {
        if (std::abs(step) < 1e-13 || std::abs(f) < 1e-13)
            return x;
        if (halvings == 100)
            return 0.0;
        step /= 2.0;
        x = base + step;
        f = cosineTailResidual(x, p);
        if (f <= 0.0)
            base = x;
    }
}

bool CosineHalfWidthFromTwoLimits(double L1, double L2, double lowerTailPct, double upperTailPct,
                                  double& A, double& mu) {
    // A tail of one half or more leaves no distance beyond the centre.
    if (!(lowerTailPct < 50.0 && upperTailPct < 50.0))
        return false;
    const double x1 = SolveCosineQuantile(lowerTailPct / 100.0);
    const double x2 = SolveCosineQuantile(upperTailPct / 100.0);
    if (x1 + x2 == 0.0)
        return false;
    // The limits lie x1 and x2 half-widths from the centre, so x1 A = L1 + mu and x2 A = L2 - mu,
    // and adding the two removes mu. L1 = 2, L2 = 4 and tails of 2.5 % give A = 6 / 1.366, about
    // 4.39, and mu = 1.
    A = (L1 + L2) / (x1 + x2);
    mu = x1 * A - L1;
    return true;
}

// The value returned is s, not the half-width: the caller takes 1/s. A failure returns 0, so s
// must be tested before dividing.
SearchResult CosineLimitBisection(double L1, double L2, double p, double mu) {
    const double c = (L1 + L2) / 2.0;
    const double w = L1 + mu;
    const double d = L2 - mu;
    const auto f = [&](double s) {
        return c * s + (std::sin(w * kPi * s) + std::sin(d * kPi * s)) / kTwoPi - p;
    };

    double s1 = std::min(L1 / 1e7, L2 / 1e7);
    double s2 = std::max(100.0 * L1, 100.0 * L2);
    // The start range follows the size of the limits, while s goes with its reciprocal, so small
    // limits need the widening. With both limits 0.001, mu = 0 and p = 0.95, s is near 683; s2
    // starts at 0.1 and passes it after 13 doublings.
    for (int widenings = 0; f(s1) * f(s2) >= 0.0; ++widenings) {
        if (widenings == 101)
            return {0.0, true};
        s1 /= 2.0;
        s2 *= 2.0;
    }

    double r;
    double delta;
    if (f(s1) < 0.0) {
        r = s1;
        delta = s2 - s1;
    } else {
        r = s2;
        delta = s1 - s2;
    }
    for (int n = 0; n < 100; ++n) {
        delta /= 2.0;
        const double m = r + delta;
        const double fm = f(m);
        if (fm <= 0.0)
            r = m;
        if (std::abs(delta) < 1e-13 || fm == 0.0)
            return {r, false};
    }
    return {0.0, true};
}

CosineLimitResult solveCosineLimits(double L1, double L2, double p, double mu,
                                    const TailPercentages& pctInTailIn) {
    using Status = CosineLimitStatus;
    // Works on a copy of the caller's percentages: a side that has no limit keeps the value that
    // came in.
    TailPercentages pctInTail = pctInTailIn;
    // Holds the outcome of the latest bisection and is read when a result is built, so it also
    // goes out with a solution that Newton's iteration found afterwards.
    bool failed = false;
    const auto solved = [&](double A) {
        return CosineLimitResult{Status::Solved, A, pctInTail, failed};
    };
    const auto unsolved = [&] {
        return CosineLimitResult{Status::NoSolution, 0.0, pctInTail, failed};
    };
    const auto refused = [&](Status status) {
        return CosineLimitResult{status, 0.0, pctInTail, true};
    };
    const auto bisect = [&] {
        const SearchResult search = CosineLimitBisection(L1, L2, p, mu);
        failed = search.failed;
        return search.value;
    };

    if (L1 < 0.0 || L2 < 0.0)
        return refused(Status::InvalidLimits);

    // Distances from the centre to the lower and the upper limit. Either is negative when the
    // centre lies outside that limit.
    const double w = L1 + mu;
    const double d = L2 - mu;
    const double c = (L1 + L2) / 2.0;

    if (std::abs(p - 1.0) < 1e-14) {
        // A limit on the wrong side of the centre cannot hold everything.
        if (L1 == 0.0) {
            if (d < 0.0)
                return refused(Status::InvalidLimit);
            pctInTail[1] = 0.0;
            return solved(d);
        }
        if (L2 == 0.0) {
            if (w < 0.0)
                return refused(Status::InvalidLimit);
            pctInTail[0] = 0.0;
            return solved(w);
        }
        // Everything must lie between the limits, so the nearer one sets the half-width: L1 = 2,
        // L2 = 4 and mu = 0 give 2. A negative distance means that the centre is outside.
        const double A = std::min(w, d);
        if (A < 0.0)
            return unsolved();
        pctInTail[0] = 0.0;
        pctInTail[1] = 0.0;
        return solved(A);
    }
    // No limit at all, or no probability on one side: nothing to solve for.
    if ((L1 == 0.0 && L2 == 0.0) || ((L1 == 0.0 || L2 == 0.0) && p <= 0.0)) {
        return refused(Status::NoSolution);
    }

    // Lets a limit that lies exactly on the end of the distribution pass despite rounding.
    constexpr double eps = 2e-13;
    const auto tail = [](double v, double A) {
        return ((1.0 - v / A) / 2.0 - std::sin(v * kPi / A) / kTwoPi) * 100.0;
    };
    // Each equation below holds only for one position of the limits, and these tests tell whether
    // a half-width fits the equation it came from. A = 1.67 with L1 = 10, L2 = 1 and mu = 0 fails
    // here, as -10 is below -1.67, but passes onlyUpperInside: the lower tail is empty.
    const auto bothInside = [&](double A) { return -L1 >= mu - A - eps && L2 <= mu + A + eps; };
    const auto onlyUpperInside = [&](double A) {
        return mu - A + eps >= -L1 && L2 <= mu + A + eps;
    };
    const auto onlyLowerInside = [&](double A) {
        return mu - A - eps <= -L1 && mu + A - eps <= L2;
    };
    const auto storeBoth = [&](double A) {
        pctInTail[0] = tail(w, A);
        pctInTail[1] = tail(d, A);
        return solved(A);
    };

    // Probability between the limits minus p, with both limits inside the distribution. gU and gL
    // below treat the far side as wholly contained, so only one limit enters each.
    const auto g2 = [&](double s) {
        return c * s + (std::sin(w * kPi * s) + std::sin(d * kPi * s)) / kTwoPi - p;
    };
    const auto g2p = [&](double s) {
        return (d * std::cos(d * kPi * s) + w * std::cos(w * kPi * s)) / 2.0 + c;
    };
    const auto gU = [&](double s) {
        return (d * s + 1.0) / 2.0 + std::sin(d * kPi * s) / kTwoPi - p;
    };
    const auto gUp = [&](double s) { return d * (std::cos(d * kPi * s) + 1.0) / 2.0; };
    const auto gL = [&](double s) {
        return (w * s + 1.0) / 2.0 + std::sin(w * kPi * s) / kTwoPi - p;
    };
    const auto gLp = [&](double s) { return w * (std::cos(w * kPi * s) + 1.0) / 2.0; };
    const auto magnitude = [](double s) { return std::abs(s); };
    // Keeps s below 1/v, where the one-sided tail function still holds.
    const auto belowReciprocal = [](double v) {
        return [v](double s) {
            s = std::abs(s);
            const double limit = 1.0 / v;
            while (std::isfinite(s) && s > limit)
                s /= kPi;
            return s;
        };
    };

    double s = 0.0;
    if (L1 > 0.0 && L2 > 0.0) {
        // The bisection comes first and Newton's iteration is the second attempt. The one-sided
        // equations follow only when no half-width with both limits inside was accepted.
        s = bisect();
        if (s > 0.0 && bothInside(1.0 / s))
            return storeBoth(1.0 / s);

        const double s0 = 3.0 * std::min(L1, L2) / kPi;
        NewtonOutcome outcome = newton(s0, g2, g2p, magnitude, s);
        if (outcome == NewtonOutcome::ZeroDerivativeAtStart)
            return unsolved();
        if (outcome == NewtonOutcome::Failed) {
            s = bisect();
            if (s > 0.0 && bothInside(1.0 / s))
                return storeBoth(1.0 / s);
        } else if (bothInside(1.0 / s)) {
            return storeBoth(1.0 / s);
        }

        outcome = newton(s0, gU, gUp, magnitude, s);
        if (outcome == NewtonOutcome::ZeroDerivativeAtStart)
            return unsolved();
        if (outcome == NewtonOutcome::Converged && onlyUpperInside(1.0 / s)) {
            const double A = 1.0 / s;
            pctInTail[0] = 0.0;
            pctInTail[1] = tail(d, A);
            return solved(A);
        }

        outcome = newton(s0, gL, gLp, magnitude, s);
        if (outcome == NewtonOutcome::ZeroDerivativeAtStart)
            return unsolved();
        if (outcome == NewtonOutcome::Converged && onlyLowerInside(1.0 / s)) {
            const double A = 1.0 / s;
            pctInTail[0] = tail(w, A);
            pctInTail[1] = 0.0;
            return solved(A);
        }
    }

    if (L1 == 0.0) {
        // A single upper limit.
        if (d < 0.0)
            return refused(Status::InvalidLimit);
        // The same derivative as gUp, written in another form.
        const auto gUpAlt = [&](double s) {
            return d * kPi * std::cos(d * kPi * s) / kTwoPi + d / 2.0;
        };
        const NewtonOutcome outcome = newton(1.0 / (L2 * p), gU, gUpAlt, belowReciprocal(d), s);
        if (outcome == NewtonOutcome::ZeroDerivativeAtStart)
            return unsolved();
        if (outcome == NewtonOutcome::Converged && L2 <= mu + 1.0 / s + eps) {
            const double A = 1.0 / s;
            pctInTail[1] = tail(d, A);
            return solved(A);
        }
    }

    // With two limits, or an upper limit alone, all the attempts have been used up by this point;
    // the rest is for a lower limit alone.
    if (L2 != 0.0)
        return unsolved();

    // A single lower limit.
    if (w < 0.0)
        return refused(Status::InvalidLimit);
    const auto beyond = [&](double s) {
        return (1.0 - w * s) / 2.0 - std::sin(w * kPi * s) / kTwoPi - p;
    };
    const auto beyondp = [&](double s) { return -w / 2.0 - w * std::cos(w * kPi * s) / 2.0; };
    // Only the first quotient comes from beyond and its derivative. The later ones come from gL
    // and gLp, the probability above the lower limit.
    const NewtonOutcome outcome = newton(L1 * p, beyond, beyondp, gL, gLp, belowReciprocal(w), s);
    if (outcome == NewtonOutcome::Converged && L1 <= 1.0 / s - mu + eps) {
        const double A = 1.0 / s;
        pctInTail[0] = tail(w, A);
        return solved(A);
    }
    return unsolved();
}

Refusable<CosineLimitResult> CosineLimitSolution(double L1, double L2, double p, double mu,
                                                 const TailPercentages& pctInTail) {
    // The result is filled in for every status, and NoSolution brings no refusal, so a caller must
    // check the status and not only the message.
    Refusable<CosineLimitResult> out{solveCosineLimits(L1, L2, p, mu, pctInTail), std::nullopt};
    switch (out.value.status) {
        case CosineLimitStatus::InvalidLimits:
            out.refusal = Refusal{kProgramTitle, kCosineLimitsInvalidText, MsgIcon::None};
            break;
        case CosineLimitStatus::InvalidLimit:
            out.refusal = Refusal{kProgramTitle, kCosineLimitInvalidText, MsgIcon::None};
            break;
        case CosineLimitStatus::Solved:
        case CosineLimitStatus::NoSolution:
            break;
    }
    return out;
}
