/*
 * Finds the half-width of a uniform, triangular, quadratic, U-shaped or cosine distribution, or
 * the shape of a lognormal one, that puts a wanted probability inside tolerance limits. The limits
 * lie at -L1 and L2 and the centre at B; a distance of 0 mostly means that side has no limit, and
 * a result of 0 mostly means no solution. Closed forms are used where there is one, bisection or
 * Newton steps elsewhere. The solvers given a ParameterRecord share its PctInTail, which they
 * either read or overwrite, so B, the tails and the returned half-width belong together. The
 * Refusable wrappers turn a solver's status into a message.
 */
#include "core/HalfWidths.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberText.h"

namespace {

// When true, the two-limit solvers start from P and B and write the tail percents they find; when
// false, they read the percents and solve for the centre too.
bool splitTails(const ParameterRecord& working) {
    return working.PctInTailEntered;
}

// a and B of the uniform distribution with the tail fractions pL below -L1 and
// pU above L2: a (1 - 2 pL) = L1 + B and a (1 - 2 pU) = L2 - B. Written as the
// sum of the two, which also holds a tail of exactly one half.
bool uniformFromTailFractions(double L1, double L2, double pL, double pU, double& a, double& B) {
    // Tails that add up to 1 or more leave nothing between the limits, so there is no width.
    // Example: L1 = 9, L2 = 8, tails 0.05 and 0.10 give 2 * 0.85 = 1.7, a = 10 and B = 10 * 0.9 -
    // 9 = 0.
    const double denominator = 2.0 * (1.0 - pL - pU);
    if (!(denominator > 0.0))
        return false;
    a = (L1 + L2) / denominator;
    B = a * (1.0 - 2.0 * pL) - L1;
    return true;
}

}  // namespace

double UniformHalfWidthFromLimits(ParameterRecord& working, double L1, double L2, double P,
                                  double& B) {
    if (P == 0.0 || !(L1 > 0.0 || L2 > 0.0))
        return 0.0;
    auto& tails = working.PctInTail;
    if (splitTails(working)) {
        const double c = 2.0 * P - 1.0;
        // With one limit at distance d from the centre, P = 1/2 + d / (2a), hence a = d / (2P -
        // 1). Example: d = 9 and P = 0.95 give 9 / 0.9 = 10. At P of one half the limit would sit
        // on the centre and fix no width.
        if (L1 == 0.0 || L2 == 0.0) {
            if (c == 0.0)
                return 0.0;
            return L1 == 0.0 ? (L2 - B) / c : (L1 + B) / c;
        }
        if (P == 1.0)
            return dMin(L1 + B, L2 - B);
        if (c != 0.0) {
            // First suppose that only the upper limit cuts the distribution. That holds if the
            // lower end B - a is still inside -L1; the mirrored case follows.
            double a = (L2 - B) / c;
            if (a > 0.0 && a - B <= L1) {
                tails = {0.0, (1.0 - P) * 100.0};
                return a;
            }
            a = (L1 + B) / c;
            if (a > 0.0 && a + B <= L2) {
                tails = {(1.0 - P) * 100.0, 0.0};
                return a;
            }
        }
        // Both limits cut, so P is the limits' span over the full width 2a. Example: L1 = L2 = 9,
        // B = 0 and P = 0.9 give a = 10 and tails of 5 percent each.
        const double a = (L1 + L2) / (2.0 * P);
        if (a > 0.0 && a - B >= L1 && a + B >= L2) {
            tails[0] = (a - B - L1) / (2.0 * a) * 100.0;
            tails[1] = (a + B - L2) / (2.0 * a) * 100.0;
        }
        return a;
    }

    const double pL = tails[0] / 100.0;
    const double pU = tails[1] / 100.0;
    // A single limit uses its own tail and keeps the caller's B, since one equation cannot fix the
    // centre as well.
    if (L1 == 0.0 && pU > 0.0)
        return 1.0 - 2.0 * pU == 0.0 ? 0.0 : (L2 - B) / (1.0 - 2.0 * pU);
    if (L2 == 0.0 && pL > 0.0)
        return 1.0 - 2.0 * pL == 0.0 ? 0.0 : (L1 + B) / (1.0 - 2.0 * pL);
    if (pL <= 0.0 || pU <= 0.0)
        return 0.0;
    if (P == 1.0)
        return dMin(L1 + B, L2 - B);
    double a = 0.0;
    double centre = B;
    // B is replaced only after a successful solve; on failure the caller keeps its centre.
    if (!uniformFromTailFractions(L1, L2, pL, pU, a, centre))
        return 0.0;
    B = centre;
    return a;
}

// A tail above 50 percent would put its limit past the centre; it is refused, and both outputs are
// then 0, as they are when the tails leave no room between the limits.
void UniformHalfWidthFromTailPercents(double L1, double L2, double lowerTailPct,
                                      double upperTailPct, double& a, double& B) {
    a = 0.0;
    B = 0.0;
    if (lowerTailPct > 50.0 || upperTailPct > 50.0)
        return;
    double half = 0.0;
    double centre = 0.0;
    if (uniformFromTailFractions(L1, L2, lowerTailPct / 100.0, upperTailPct / 100.0, half,
                                 centre)) {
        a = half;
        B = centre;
    }
}

namespace {

// Area of the corner cut off at a distance excess from the triangle's end. Example: excess 2 with
// a = 10 gives 4 / 200 = 0.02. The square hides the sign of excess, so callers must check which
// side of the limit the end is on.
double triangularTail(double excess, double a) {
    return excess * excess / (2.0 * a * a);
}

// Only the one-limit branch sets failed. With two limits, a return of 0 is the sole sign that no
// triangle fits.
double triangularHalfWidth(ParameterRecord& working, double L1, double L2, double P, double& B,
                           bool& failed) {
    if (L1 <= 0.0 || L2 <= 0.0) {
        // One limit: c a^2 - 2 d a + d^2 = 0 with d the distance from the centre.
        const double c = 2.0 * P - 1.0;
        const double d = L1 == 0.0 ? L2 - B : L1 + B;
        const double R = c == 0.0 ? 0.0 : d / c;
        const double D = c == 0.0 ? 0.0 : R * R - d * d / c;
        if (!(D > 0.0)) {
            failed = true;
            return 0.0;
        }
        // Both roots solve the quadratic, but only one whose end reaches the limit is a real
        // triangle. Example: L1 = 0, L2 = 8, B = 0 and P = 0.98 give 6.67 and 10; the first ends
        // short of 8, the second leaves a tail of 4 / 200 = 0.02.
        for (double a : {R - std::sqrt(D), R + std::sqrt(D)}) {
            const bool covers = L1 == 0.0 ? a + B >= L2 : B - a <= -L1;
            if (a > 0.0 && covers)
                return a;
        }
        failed = true;
        return 0.0;
    }

    auto& tails = working.PctInTail;
    if (splitTails(working)) {
        if (P == 1.0)
            return dMin(L1 + B, L2 - B);
        const double c = 2.0 * P - 1.0;
        struct Form {
            double R;
            double D;
        };
        const auto oneTail = [&](double d) {
            if (c == 0.0)
                return Form{0.0, 0.0};
            const double R = d / c;
            return Form{R, R * R - d * d / c};
        };
        const double R2 = (L1 + L2) / (2.0 * P);
        // Each form is the quadratic in a for one guess of which limits cut: both, upper only,
        // lower only. R is the midpoint of its roots and D the square of their half-distance.
        const Form forms[3] = {
            {R2, R2 * R2 - ((L1 + B) * (L1 + B) + (B - L2) * (B - L2)) / (2.0 * P)},
            oneTail(L2 - B),
            oneTail(L1 + B),
        };
        // A root counts only if the triangle's ends lie where its form assumed. Example: L1 = L2 =
        // 8, B = 0 and P = 0.96 give 6.67 and 10 in the first form; only 10 reaches both limits,
        // with 2 percent in each tail.
        for (int f = 0; f < 3; ++f) {
            if (!(forms[f].D > 0.0))
                continue;
            for (double a :
                 {forms[f].R - std::sqrt(forms[f].D), forms[f].R + std::sqrt(forms[f].D)}) {
                if (!(a > 0.0))
                    continue;
                if (f == 0 && a - B >= L1 && a + B >= L2) {
                    tails[0] = triangularTail(a - B - L1, a) * 100.0;
                    tails[1] = triangularTail(a + B - L2, a) * 100.0;
                    return a;
                }
                if (f == 1 && B - a >= -L1 && a + B >= L2) {
                    tails = {0.0, triangularTail(a + B - L2, a) * 100.0};
                    return a;
                }
                if (f == 2 && B - a <= -L1 && a + B <= L2) {
                    tails = {triangularTail(a - B - L1, a) * 100.0, 0.0};
                    return a;
                }
            }
        }
        return 0.0;
    }

    const double pL = tails[0] / 100.0;
    const double pU = tails[1] / 100.0;
    // Inverts triangularTail: the end lies a * sqrt(2p) beyond its limit, so L1 + B = a (1 - sL)
    // and L2 - B = a (1 - sU). Adding them removes B. Example: tails of 0.02 and limits of 8 give
    // a = 16 / 1.6 = 10.
    const double sL = std::sqrt(2.0 * pL);
    const double sU = std::sqrt(2.0 * pU);
    // Relative to the entered tail; absolute for a tail of 0.
    const auto matches = [](double got, double wanted) {
        const double scale = wanted != 0.0 ? std::abs(wanted) : 1.0;
        return std::abs(got - wanted) / scale < 1e-6;
    };
    constexpr double kSigns[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // A tail of 0 puts the triangle's end on its limit; rounding may leave it a
    // hair inside, which is no reason to refuse the triangle.
    const double slack = 1e-12 * (L1 + L2);
    for (const auto& sign : kSigns) {
        const double a = (L1 + L2) / (2.0 + sign[0] * sL + sign[1] * sU);
        const double centre = (1.0 + sign[0] * sL) * a - L1;
        // A plus sign puts the triangle's end inside its limit. The squared tail would still match
        // below, so this test is what turns such a root away.
        if (!(a > 0.0) || a - centre < L1 - slack || a + centre < L2 - slack)
            continue;
        if (matches(triangularTail(a - centre - L1, a), pL) &&
            matches(triangularTail(a + centre - L2, a), pU)) {
            B = centre;
            return a;
        }
    }
    return 0.0;
}

}  // namespace

TriangularHalfWidth TriangularHalfWidthFromLimits(ParameterRecord& working, double L1, double L2,
                                                  double P, double B) {
    TriangularHalfWidth result;
    // This call must come before B is copied, because it may move the local B to the solved
    // centre. The tails in working can change as well.
    result.halfWidth = triangularHalfWidth(working, L1, L2, P, B, result.failed);
    result.B = B;
    return result;
}

double QuadraticHalfWidthFromLimits(double L1, double L2, double P) {
    const double S = L1 + L2;
    if (S == 0.0 || P == 0.0)
        return 0.0;
    // With the centre at 0, containment gives a^3 - 3S/(4P) a^2 + SQ/(4P) = 0, solved by the
    // cosine form of the cubic. Example: L1 = L2 = 5 and P = 1 give Q = 25, d = -1 and a = 10 * 2
    // / 4 = 5.
    const double Q = L1 * L1 - L1 * L2 + L2 * L2;
    const double d = 1.0 - 8.0 * P * P * Q / (S * S);
    if (std::abs(d) <= 1.0)
        return S * (2.0 * std::cos(InverseCosine(d) / 3.0) + 1.0) / (4.0 * P);
    // Here d is below -1 and the cubic has no positive root, so only the nearer limit is taken to
    // cut. h is that limit divided by a, from h^3 - 3h + 4P - 2 = 0. Example: limits 5 and 10 with
    // P = 1 give h = 1 and a = 5.
    const double h = -2.0 * std::cos(InverseCosine(2.0 * P - 1.0) / 3.0 - kTwoPi / 3.0);
    return dMin(L1, L2) / h;
}

double UShapedHalfWidthFromLimits(ParameterRecord& working, double L1, double L2, double P,
                                  double& B) {
    if (L1 < 0.0 || L2 < 0.0)
        return 0.0;
    const double u1 = L1 + B;
    const double u2 = L2 - B;
    // The half-width that holds P below a limit at distance r above the centre:
    // 1/2 + arcsin(r/a)/pi = P. 0 when there is none (P of one half or less).
    const auto singleLimit = [P](double r) {
        const double q = std::sin((P - 0.5) * kPi);
        if (!(q > 0.0) || !(r > 0.0))
            return 0.0;
        return r / q;
    };

    if (L1 == 0.0)
        return P == 1.0 ? u2 : singleLimit(u2);
    if (L2 == 0.0)
        return P == 1.0 ? u1 : singleLimit(u1);
    if (P == 1.0)
        return dMin(u1, u2);

    auto& tails = working.PctInTail;
    if (!splitTails(working)) {
        // A tail p beyond a limit at distance u from the centre means u = a cos(pi p). Adding both
        // sides removes the centre, as in the uniform case.
        const double cL = std::cos(kPi * tails[0] / 100.0);
        const double cU = std::cos(kPi * tails[1] / 100.0);
        const double a = (L1 + L2) / (cL + cU);
        if (!(a > 0.0) || !std::isfinite(a))
            return 0.0;
        const double centre = cL * a - L1;
        // The two expressions of the centre agree but for rounding.
        if (std::abs(centre - (L2 - cU * a)) > 1e-9 * (L1 + L2))
            return 0.0;
        B = centre;
        return a;
    }

    // Limits equally far from the centre need no search: 2 arcsin(u/a) / pi = P. The tail percents
    // are left as they were.
    if (u1 == u2) {
        const double q = std::sin(P * kPi / 2.0);
        return q > 0.0 && u1 > 0.0 ? u1 / q : 0.0;
    }

    const double outside = std::cos((1.0 - P) * kPi);
    double a = singleLimit(u1);
    // The lower limit alone cuts only if it lies inside the distribution while the upper one is at
    // or past the other end. The cosine equals the sine in singleLimit, so B comes back unchanged
    // but for rounding.
    if (a > 0.0 && u1 <= a && a <= u2) {
        tails = {(1.0 - P) * 100.0, 0.0};
        B = a * outside - L1;
        return a;
    }
    a = singleLimit(u2);
    if (a > 0.0 && u2 <= a && a <= u1) {
        tails = {0.0, (1.0 - P) * 100.0};
        B = L2 - a * outside;
        return a;
    }

    // Both tails: arcsin(u1 w) + arcsin(u2 w) = pi P rises with w = 1/a up to
    // w = 1/max(u1, u2), where both limits still lie inside.
    if (!(u1 > 0.0) || !(u2 > 0.0))
        return 0.0;
    const auto g = [&](double w) { return InverseSine(u1 * w) + InverseSine(u2 * w) - kPi * P; };
    double lo = 0.0;
    double hi = 1.0 / dMax(u1, u2);
    // Even the narrowest distribution that reaches both limits holds less than P, so there is
    // nothing to bracket.
    if (!(g(hi) >= 0.0))
        return 0.0;
    for (int n = 0; n < 200 && hi - lo > 1e-15 * hi; ++n) {
        const double mid = (lo + hi) / 2.0;
        (g(mid) < 0.0 ? lo : hi) = mid;
    }
    // hi is the end of the bracket where g is not negative, so the width taken from it holds at
    // least P, to rounding.
    a = 1.0 / hi;
    if (a < u1 || a < u2)
        return 0.0;
    tails[0] = (0.5 - InverseSine(u1 / a) / kPi) * 100.0;
    tails[1] = (0.5 - InverseSine(u2 / a) / kPi) * 100.0;
    return a;
}

namespace {

enum class OneSidedShape { Cosine, Quadratic };

// Solves for w = 1/a by Newton steps. Unless P is 1, exactly one limit must be non-zero; two give
// NoSolution.
OneSidedHalfWidth solveOneSided(OneSidedShape shape, double L1, double L2, double P, double B) {
    using Status = OneSidedHalfWidthStatus;
    if (L1 < 0.0 || L2 < 0.0)
        return {Status::InvalidLimit, 0.0};
    if (std::abs(P - 1.0) < 1e-14)
        return {Status::Solved, L1 != 0.0 ? L1 : L2};

    const bool cosine = shape == OneSidedShape::Cosine;
    // One attempt from the limit at distance r; 0 when it fails.
    const auto attempt = [&](double r, double w0, bool first) -> double {
        // The share of the distribution within r on either side of the centre, with x = r / a.
        // Both shapes reach 1 at x = 1.
        const auto G = [&](double w) {
            const double x = r * w;
            return cosine ? x + std::sin(kPi * x) / kPi : 1.5 * x - 0.5 * x * x * x;
        };
        const auto Gp = [&](double w) {
            if (cosine)
                return r + r * std::cos(kPi * r * w);
            const double d = 3.0 * (r - r * r * r * w * w);
            // Half of d is the true slope of G. The upper-limit attempt divides by twice that,
            // which halves each step but leaves the root where G equals P in place.
            return first ? d : d / 2.0;
        };
        const auto reduce = [&](double w) {
            // Bring the limit back inside the distribution.
            for (int n = 0; n < 100 && r > 0.0 && (cosine ? r * w > 1.0 : w >= 1.0 / r); ++n)
                w /= kPi;
            return w;
        };
        const double tolerance = cosine && !first ? 1e-5 : 1e-7;
        // A limit on the centre or beyond it on the other side has no answer
        // (the polynomial has a root there that no distribution matches).
        if (!(r > 0.0) || !std::isfinite(w0))
            return 0.0;
        double w = w0;
        double d = Gp(w);
        if (d == 0.0)
            return -1.0;  // a flat start ends the whole search
        double delta = (G(w) - P) / d;
        int steps = 0;
        while (std::abs(delta) >= 1e-13) {
            if (++steps > 100 || !std::isfinite(delta))
                return 0.0;
            w -= delta;
            // A half-width is positive, so a step past zero is folded back before the limit is
            // brought inside again.
            if (w < 0.0)
                w = -w;
            w = reduce(w);
            d = Gp(w);
            if (d == 0.0)
                break;
            delta = (G(w) - P) / d;
        }
        if (!(w > 0.0))
            return 0.0;
        const double a = 1.0 / w;
        // The loop can also end on a flat slope, so the result is accepted only if the limit lies
        // within the half-width and G really gives P.
        if (a + 2e-13 >= r && std::abs(G(1.0 / a) - P) < tolerance)
            return a;
        return 0.0;
    };

    double a = 0.0;
    if (L1 == 0.0) {
        a = attempt(L2 - B, 1.0 / (L2 * P), true);
        if (a < 0.0)
            return {Status::NoSolution, 0.0};
        if (a > 0.0)
            return {Status::Solved, a};
    }
    if (L2 != 0.0)
        return {Status::NoSolution, 0.0};
    a = attempt(L1 + B, 1.0 / (L1 * P), false);
    if (a > 0.0)
        return {Status::Solved, a};
    return {Status::NoSolution, 0.0};
}

Refusable<double> refusedOneSided(const OneSidedHalfWidth& result, const QString& invalidText) {
    Refusable<double> out{result.halfWidth, std::nullopt};
    // NoSolution passes through as a half-width of 0 without a message; only a negative limit is
    // reported.
    if (result.status == OneSidedHalfWidthStatus::InvalidLimit)
        out.refusal = Refusal{kProgramTitle, invalidText, MsgIcon::None};
    return out;
}

}  // namespace

OneSidedHalfWidth solveCosineHalfWidthFromLimit(double L1, double L2, double P, double B) {
    return solveOneSided(OneSidedShape::Cosine, L1, L2, P, B);
}

OneSidedHalfWidth solveQuadraticHalfWidthFromLimit(double L1, double L2, double P, double B) {
    return solveOneSided(OneSidedShape::Quadratic, L1, L2, P, B);
}

Refusable<double> CosineHalfWidthFromLimit(double L1, double L2, double P, double B) {
    return refusedOneSided(solveCosineHalfWidthFromLimit(L1, L2, P, B), kCosineLimitNotValidText);
}

Refusable<double> QuadraticHalfWidthFromLimit(double L1, double L2, double P, double B) {
    return refusedOneSided(solveQuadraticHalfWidthFromLimit(L1, L2, P, B),
                           kQuadraticLimitNotValidText);
}

double UniformTailProbability(double x, double a, bool twoSided) {
    if (x > a)
        return 0.0;
    return twoSided ? (1.0 - x / a) / 2.0 : 1.0 - x / a;
}

double TriangularTailProbability(double x, double a, bool twoSided) {
    // The same corner area as triangularTail, with a - x as the excess.
    if (twoSided)
        return x > a ? 0.0 : (a - x) * (a - x) / (2.0 * a * a);
    return x > 1.0 ? 0.0 : (1.0 - x) * (1.0 - x) / 2.0;
}

double QuadraticTailProbability(double x, double a, double B, const QString& side) {
    if (x > a)
        return 0.0;
    double t = 0.0;
    if (side == QLatin1String("Upper"))
        t = x - B;
    else if (side == QLatin1String("Lower"))
        t = x + B;
    else
        return 0.0;
    const double b = t / a;
    // One minus the distribution function at b, the limit in half-widths from the centre. Example:
    // b = 0 gives 0.5, b = 0.5 gives 0.15625 and b = 1 gives 0.
    return 1.0 - 0.75 * ((b + 1.0) - (b * b * b + 1.0) / 3.0);
}

LognormalFit fitLognormalFromLimits(double x1, double x2, double q2, double q1, double B) {
    // The numbering is crossed: q2 is the tail below the lower limit x1, and q1 the tail above the
    // upper limit x2. Missing tails or limits give shape 0 but count as converged, so the wrapper
    // shows no message.
    if ((q2 == 0.0 && q1 == 0.0) || x1 < 0.0 || x2 < 0.0 || x1 == 0.0 || x2 == 0.0)
        return {0.0, true};
    const double z1 = InvNorm(q2);
    const double z2 = InvNorm(1.0 - q1);
    const auto G = [&](double s) {
        const double E1 = std::exp(s * z1);
        const double E2 = std::exp(s * z2);
        return x1 * E2 + x2 * E1 + (E2 - E1) * B - (x1 + x2) * std::exp(-s * s);
    };
    const double lo = 1e-8;
    const double hi = std::sqrt(30.0 * std::log(10.0));
    double base = lo;
    double step = hi - lo;
    // base must start where G is negative, so the search runs downwards from hi, with a negative
    // step, when G(lo) is not.
    if (!(G(lo) < 0.0)) {
        base = hi;
        step = lo - hi;
    }
    for (int halvings = 1; halvings <= 199; ++halvings) {
        step /= 2.0;
        const double c = base + step;
        const double g = G(c);
        if (g < 0.0)
            base = c;
        // A narrow step ends the search as well as a small G, so converged alone does not prove
        // that the shape meets both tails. The step starts near 8.31 and drops below 1e-8 at the
        // 30th halving.
        if (std::abs(step) < 1e-8 || std::abs(g) < 1e-8)
            return {c, true};
    }
    return {0.0, false};
}

Refusable<double> LognormalFitFromLimits(double x1, double x2, double q2, double q1, double B) {
    const LognormalFit fit = fitLognormalFromLimits(x1, x2, q2, q1, B);
    Refusable<double> out{fit.shape, std::nullopt};
    if (!fit.converged)
        out.refusal = Refusal{kProgramTitle, kTooManyIterationsText, MsgIcon::None};
    return out;
}

bool LognormalFitMatches(double s, double x1, double x2, double q2, double q1, double N, double PL,
                         double B) {
    if (!(s > 0.0) || s * s >= 310.0)
        return false;
    // N + B is the mode, and a lognormal's median lies exp(s^2) times as far from the physical
    // limit PL. Dividing by D * w therefore measures each limit against the median, and its
    // logarithm over s is a normal deviate.
    const double w = std::exp(s * s);
    const double D = N + B - PL;
    if (D == 0.0)
        return false;
    const double r1 = (N - x1 - PL) / (D * w);
    if (!(r1 > 0.0))
        return false;
    const double T1 = Normal(std::log(r1) / s);
    const double r2 = (N + x2 - PL) / (D * w);
    if (!(r2 > 0.0))
        return false;
    const double T2 = 1.0 - Normal(std::log(r2) / s);
    return std::abs(T1 - q2) <= 0.001 && std::abs(T2 - q1) <= 0.001;
}

double LognormalShapeFromLimit(double PL, double X, double M, double P) {
    if (P == 0.5)
        return 0.0;
    // The positive root of s^2 + 2 h s - ln r = 0, or 0.
    const auto root = [](double h, double r) {
        if (!(r > 0.0) || !std::isfinite(r))
            return 0.0;
        const double D = h * h + std::log(r);
        if (!(D >= 0.0))
            return 0.0;
        // The smaller root is preferred when both are positive. Example: h = 0.5 and ln r = 2 give
        // D = 2.25; -0.5 - 1.5 is negative, so s = 1.5 - 0.5 = 1.
        double s = -h - std::sqrt(D);
        if (s < 0.0)
            s = std::sqrt(D) - h;
        return s > 0.0 ? s : 0.0;
    };
    if (M == PL)
        return 0.0;
    // M is the mode and X the point with probability P below it, so ln r = s^2 + z s with z =
    // InvNorm(P), and h is z / 2.
    double s = root(InvNorm(P) / 2.0, (X - PL) / (M - PL));
    if (s > 0.0)
        return s;
    // Mirrors the problem about M for a physical limit on the other side. The ratio stays the same
    // and only h changes sign.
    const double PLm = 2.0 * M - PL;
    const double Xm = 2.0 * M - X;
    s = root(InvNorm(1.0 - P) / 2.0, (Xm - PLm) / (M - PLm));
    return s;
}

QString physicalLimitViolationText(double P, double X, double M) {
    // One half makes z zero and b one, and bound would divide by zero.
    if (P == 0.5)
        return {};
    const auto bound = [&](double q) {
        const double z = InvNorm(q) / 2.0;
        const double b = std::exp(-z * z);
        // The physical limit at which D in LognormalShapeFromLimit is exactly 0; past it there is
        // no real root. Example: b = 0.5, X = 12 and M = 10 give (12 - 5) / 0.5 = 14.
        return (X - b * M) / (1.0 - b);
    };
    const double c = bound(P);
    const double cMirror = bound(1.0 - P);
    // c - M equals (X - M) / (1 - b), so this asks whether X lies above the mode, which decides
    // the direction of the bound.
    if (c > M) {
        return QStringLiteral("The Physical Limit must be larger than ") +
               plainNumberText(dMax(c, cMirror)) + QStringLiteral(".");
    }
    return QStringLiteral("The Physical Limit must be smaller than ") +
           plainNumberText(dMin(c, cMirror)) + QStringLiteral(".");
}

// The unnamed physical limit takes no part: every P except one half yields a refusal that states
// the bound.
std::optional<Refusal> PhysicalLimitCheck(double P, double X, double /*PL*/, double M) {
    const QString text = physicalLimitViolationText(P, X, M);
    if (text.isEmpty())
        return std::nullopt;
    return Refusal{kPhysicalLimitViolationTitle, text, MsgIcon::Information};
}
