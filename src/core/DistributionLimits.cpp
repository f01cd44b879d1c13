/*
 * Fits a distribution to tolerance limits in two directions: from a bias and an in-tolerance
 * probability to scale and tails, and from the tails back to bias and scale. Both public functions
 * fill their result with the values passed in and hand it to an internal solver, so an early
 * return gives those values back. The solvers branch on the tolerance category and the shape, and
 * a fit is checked for finite values before it is written. Shapes with a closed form are inverted
 * in place; the others go through the root searches of the included headers.
 */
#include "core/DistributionLimits.h"

#include <cmath>
#include <optional>

#include "core/CosineSolutions.h"
#include "core/DistributionScales.h"
#include "core/Distributions.h"
#include "core/HalfWidths.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"

using namespace distribution;

namespace {

// Standard deviation of a cosine distribution with half-width 1, about 0.3615, so sigma is the
// half-width times this.
const double kCosineSigmaFactor = std::sqrt((1.0 - 6.0 / (kPi * kPi)) / 3.0);

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kSingleSidedUpper = QStringLiteral("SingleSidedUpper");
const QString kSingleSidedLower = QStringLiteral("SingleSidedLower");

// What a solver found; only the fields it sets are written back.
struct Fit {
    // Stays empty for the normal distribution, which has no half-width, so the caller's value is
    // kept.
    std::optional<double> a;
    std::optional<double> sigma;
    // Set only when the triangular fit replaces a bias that was not typed.
    std::optional<double> bias;
    std::optional<double> tL;  // fractions
    std::optional<double> tU;
};

// An empty value passes, since a field the solver did not set is not written back.
bool finite(const std::optional<double>& v) {
    return !v || std::isfinite(*v);
}

// A negative tail means a limit lies outside a distribution that the
// formulas assumed to span both limits.
bool usable(const Fit& f) {
    // The margin lets through a tail that is 0 apart from rounding. Each branch that gets this far
    // has set both tails, which the dereference relies on.
    const auto tail = [](const std::optional<double>& t) { return finite(t) && !(*t < -1e-12); };
    return finite(f.a) && finite(f.sigma) && finite(f.bias) && tail(f.tL) && tail(f.tU);
}

template <class Out>
void tell(Out& out, const QString& text, const QString& title) {
    // Only queues the message; whether the fit counts as failed is set separately.
    out.refusals.push_back(Refusal{title, text, MsgIcon::None});
}

template <class Out>
void refuse(Out& out, const QString& text) {
    tell(out, text, kUnusableInputTitle);
    out.failed = true;
}

// Two-sided triangular: the bias typed keeps b; otherwise a nonzero bias puts
// the whole out-of-tolerance probability above the upper limit.
std::optional<Fit> triangularTwoSided(double b, double L, double U, double s, bool biasTyped) {
    Fit f;
    if (biasTyped) {
        const double d1 = L + b;
        const double d2 = U - b;
        // Measured from the centre b, a tail is (1 - d/a)^2/2. Setting the sum of both to 1 - s
        // gives a quadratic in a with the roots S +- sqrt(S^2 - R).
        const double S = (d1 + d2) / (2.0 * s);
        const double R = (d1 * d1 + d2 * d2) / (2.0 * s);
        if (S * S - R < 0.0 || d1 + d2 <= 0.0)
            return std::nullopt;
        // The larger root is the wider distribution. With L = U = 1, b = 0 and s = 0.75, S and R
        // are 1.3333 and the square root is 0.6667, so a is 2 with tails of 0.125; the smaller
        // root, 0.6667, would not even reach the limits.
        const double a = S + std::sqrt(S * S - R);
        f.a = a;
        f.tL = std::pow(1.0 - d1 / a, 2) / 2.0;
        f.tU = std::pow(1.0 - d2 / a, 2) / 2.0;
    } else {
        if (U + L == 0.0)
            return std::nullopt;
        if (b != 0.0) {
            const double tU = 1.0 - s;
            // Coefficient 1 puts the lower limit on the distribution's edge. With L = U = 1 and s
            // = 0.875, c2 is 0.5, a is 1.3333 and the bias 0.3333, so the lower edge falls at -1.
            const double c1 = 1.0;
            const double c2 = 1.0 - std::sqrt(2.0 * tU);
            f.a = (U + L) / (c1 + c2);
            f.bias = (c1 * U - c2 * L) / (c1 + c2);
            f.tL = 0.0;
            f.tU = tU;
        } else {
            // Each tail gets (1 - s)/2, which leaves 1 - s under the root; at s = 0.75 c is 0.5
            // and a equals U + L.
            const double c = 1.0 - std::sqrt(1.0 - s);
            f.a = (U + L) / (2.0 * c);
            f.tL = f.tU = (1.0 - s) / 2.0;
        }
    }
    f.sigma = *f.a / std::sqrt(6.0);
    return f;
}

}  // namespace

namespace {

void solveLimits(ParameterRecord& t, const ToleranceEntryFlagArray& entryFlags,
                 DistributionLimitsFit& out, double s, std::int16_t index) {
    // These refer into out, so an assignment changes the result at once; fitted values therefore
    // go through a Fit first.
    double& b = out.b;
    double& a = out.a;
    double& sigma = out.sigma;
    // NaN needs its own test because both comparisons are false for it.
    if (s <= 0.0 || s > 1.0 || std::isnan(s))
        return;
    if (t.ToleranceUnitFactor == 0.0)
        t.ToleranceUnitFactor = 1.0;

    const QString& shape = t.Distribution;
    const QString& category = t.ToleranceCategory;
    // The stored lower offset is negative for a limit below nominal. Offsets of -2 and 3 with b =
    // 0.5 give L = 2, and d1 and d2, the distances from the centre, are both 2.5.
    const double L = -t.LowerToleranceOffset;
    const double U = t.UpperToleranceOffset;
    const double d1 = L + b;
    const double d2 = U - b;

    // Nothing is fitted for Student's t: the tails are cleared, and b, a and sigma go back as
    // passed.
    if (shape == kStudentsT) {
        t.PctInTail = {0.0, 0.0};
        return;
    }
    const bool known = shape == kNormal || shape == kUniform || shape == kTriangular ||
                       shape == kQuadratic || shape == kCosine || shape == kUShaped;
    if (!known)
        return;

    Fit f;
    if (category == kTwoSided) {
        if (shape == kUniform) {
            if (U + L == 0.0)
                return refuse(out, kNoDistributionLimitsText);
            // The interval takes the share s of the full width 2a. With L = U = 1, b = 0.1 and s =
            // 0.8, a is 1.25 and the tails are 0.14 above and 0.06 below, together 1 - s.
            f.a = (U + L) / (2.0 * s);
            f.tU = 0.5 - (U - b) * s / (U + L);
            f.tL = 0.5 - (L + b) * s / (U + L);
            f.sigma = *f.a / std::sqrt(3.0);
        } else if (shape == kTriangular) {
            // An index outside 0..2 reads no flag and counts as a bias that was not typed, which
            // lets the fit replace b.
            const bool biasTyped = index >= 0 && index < 3 && entryFlags[index] != 0;
            const auto fit = triangularTwoSided(b, L, U, s, biasTyped);
            if (!fit)
                return refuse(out, kNoDistributionLimitsText);
            f = *fit;
        } else if (shape == kQuadratic) {
            const double w = QuadraticHalfWidthFromLimits(d1, d2, s);
            f.a = w;
            f.sigma = w / std::sqrt(5.0);
            const double x1 = d1 / w;
            const double x2 = d2 / w;
            // x1 is the limit's distance in half-widths, and half of what lies outside +-x1 is in
            // this tail; x1 = 0.5 gives 0.15625.
            f.tL = (1.0 - (3.0 * x1 - x1 * x1 * x1) / 2.0) / 2.0;
            f.tU = (1.0 - (3.0 * x2 - x2 * x2 * x2) / 2.0) / 2.0;
        } else if (shape == kCosine) {
            // The scale searched for is pi divided by the half-width, so 0 is no answer and is
            // treated like a failed search.
            const SearchResult scale = CosineOffsetScale(d1, d2, s);
            const double w = scale.value;
            if (scale.failed || w == 0.0) {
                out.failed = true;
                tell(out, kNoUpperTailSolutionText, kConvergenceFailureTitle);
                // Here half-width, sigma and tails are cleared instead of kept as passed; b is not
                // touched.
                a = 0.0;
                sigma = 0.0;
                t.PctInTail = {0.0, 0.0};
                return;
            }
            // A scale this large means a half-width of practically 0; everything stays as passed
            // and the fit does not count as failed.
            if (w >= 1e30)
                return;
            const double h = kPi / w;
            const double x1 = d1 / h;
            const double x2 = d2 / h;
            f.a = h;
            f.tL = (1.0 - (x1 + std::sin(kPi * x1) / kPi)) / 2.0;
            f.tU = (1.0 - (x2 + std::sin(kPi * x2) / kPi)) / 2.0;
            f.sigma = h * kCosineSigmaFactor;
        } else if (shape == kUShaped) {
            double h = 0.0;
            if (b == 0.0 && L == U) {
                // Symmetric limits have a closed form, since the share within +-L is 2
                // asin(L/h)/pi; at s = 0.5, h is 1.414 L.
                h = L / std::sin(kPi * s / 2.0);
                f.tL = f.tU = (1.0 - s) / 2.0;
            } else if (b == 0.0) {
                // A failed search goes on with 0 and leaves the fit failed.
                const SearchResult centred = UShapedCentredHalfWidth(L, U, s);
                h = centred.value;
                if (centred.failed)
                    out.failed = true;
                // A limit beyond the half-width would give the arc cosine an argument above 1, so
                // its tail is set to 0 and the other side takes all of 1 - s.
                if (L > h) {
                    f.tL = 0.0;
                    f.tU = 1.0 - s;
                } else if (U > h) {
                    f.tU = 0.0;
                    f.tL = 1.0 - s;
                } else {
                    f.tL = InverseCosine(L / h) / kPi;
                    f.tU = InverseCosine(U / h) / kPi;
                }
            } else {
                // This scale is the reciprocal of the half-width. On failure b, a, sigma and the
                // tails stay as passed, unlike in the cosine case.
                const SearchResult scale = UShapedOffsetScale(d1, d2, s);
                const double w = scale.value;
                if (scale.failed || w == 0.0) {
                    out.failed = true;
                    tell(out, kNoUShapedLimitText, kSolutionFailedTitle);
                    return;
                }
                h = 1.0 / w;
                // The lower edge b - h lies above -L, so nothing is left below that limit.
                if (h - b < L) {
                    f.tL = 0.0;
                    f.tU = 1.0 - s;
                } else if (b + h < U) {
                    f.tU = 0.0;
                    f.tL = 1.0 - s;
                } else {
                    f.tL = 0.5 - InverseSine(d1 / h) / kPi;
                    // Taken as the remainder, so that the two tails add up to 1 - s.
                    f.tU = 1.0 - s - *f.tL;
                }
            }
            f.a = h;
            f.sigma = h / std::sqrt(2.0);
        } else {  // Normal
            // The search returns the lower tail. No finite sigma holds everything, so s = 1 comes
            // back as failed unless both limits are 0.
            const SearchResult split = NormalTailSplit(b, L, U, s, 0.0);
            const double tL = split.value;
            if (split.failed) {
                out.failed = true;
                tell(out, kNoUpperTailSolutionText, kConvergenceFailureTitle);
                sigma = 0.0;
                t.PctInTail = {0.0, 0.0};
                return;
            }
            f.tL = tL;
            f.tU = 1.0 - s - tL;
            // The upper limit alone is enough for sigma, because the split is the one at which
            // both limits give the same value.
            f.sigma = (U - b) / InvNorm(1.0 - *f.tU);
        }
    } else {
        // One limit: its side holds s, the other side nothing; at 50 % or less
        // every shape's scale divides by zero or turns negative.
        if (s <= 0.5)
            return refuse(out, kInToleranceAbove50Text);
        // A category other than two-sided or upper is treated as lower.
        const bool upper = category == kSingleSidedUpper;
        const double D = upper ? U - b : L + b;
        const double tail = 1.0 - s;
        f.tL = upper ? 0.0 : tail;
        f.tU = upper ? tail : 0.0;
        if (shape == kUniform) {
            // The share on the limited side is 0.5 + D/(2a), so D = 0.8 at s = 0.9 gives a = 1.
            f.a = D / (2.0 * s - 1.0);
            f.sigma = *f.a / std::sqrt(3.0);
        } else if (shape == kTriangular) {
            f.a = D / (1.0 - std::sqrt(2.0 * tail));
            f.sigma = *f.a / std::sqrt(6.0);
        } else if (shape == kQuadratic) {
            // Takes the limit measured from nominal, not D, because the function applies the bias
            // itself.
            f.a = QuadraticSingleSidedHalfWidth(
                upper ? U : L, b, s, upper ? QStringLiteral("Upper") : QStringLiteral("Lower"));
            f.sigma = *f.a / std::sqrt(5.0);
        } else if (shape == kCosine) {
            // A tail without a quantile gives 0, and the division then yields a non-finite
            // half-width that the check below refuses.
            f.a = D / SolveCosineQuantile(tail);
            f.sigma = *f.a * kCosineSigmaFactor;
        } else if (shape == kUShaped) {
            f.a = D / std::sin(kPi * (s - 0.5));
            f.sigma = *f.a / std::sqrt(2.0);
        } else {  // Normal
            f.sigma = D / InvNorm(s);
        }
    }

    // Nothing of the fit has been written yet, so a refusal leaves b, a, sigma and the tails as
    // they were.
    if (!usable(f))
        return refuse(out, kNoDistributionLimitsText);
    if (f.a)
        a = *f.a;
    if (f.sigma)
        sigma = *f.sigma;
    if (f.bias)
        b = *f.bias;
    // The fit holds fractions and the record percentages: 0.14 becomes 14.
    t.PctInTail = {100.0 * f.tL.value_or(0.0), 100.0 * f.tU.value_or(0.0)};
}

// Works in local variables and writes the record only at the end, so an early return leaves bias,
// uncertainty and half-width alone.
void solveFromTails(ParameterRecord& t, double& halfWidth, DistributionFromTails& out, double U,
                    double tL, double tU) {
    double& L = out.L;
    const QString& shape = t.Distribution;
    const QString& category = t.ToleranceCategory;
    double a = 0.0;
    double b = 0.0;
    double sigma = 0.0;

    if (category == kTwoSided) {
        // Each side's distance from the centre is a c (sigma c for the normal).
        double c1 = 0.0;
        double c2 = 0.0;
        // True while the shared formula below is to place the centre from c1 and c2; shapes solved
        // on their own clear it.
        bool fromCoefficients = true;
        if (shape == kNormal) {
            // One empty tail is enough to stop, because a normal distribution has no finite point
            // with nothing beyond it.
            if (tL == 0.0 || tU == 0.0)
                return;
            c1 = InvNorm(1.0 - tL);
            c2 = InvNorm(1.0 - tU);
            // Tails such as 0.3 and 0.7 give opposite coefficients, whose sum would divide by
            // zero.
            if ((c1 == 0.0 && c2 == 0.0) || c1 + c2 == 0.0)
                return;
        } else if (shape == kUniform || shape == kTriangular || shape == kUShaped) {
            // A single empty tail is acceptable for a bounded shape: its coefficient is 1 and the
            // limit lies on the edge.
            if (tL == 0.0 && tU == 0.0)
                return;
            if (shape == kUniform) {
                c1 = 1.0 - 2.0 * tL;
                c2 = 1.0 - 2.0 * tU;
            } else if (shape == kTriangular) {
                c1 = 1.0 - std::sqrt(2.0 * tL);
                c2 = 1.0 - std::sqrt(2.0 * tU);
            } else {
                c1 = std::cos(kPi * tL);
                c2 = std::cos(kPi * tU);
            }
            if (shape != kUShaped && c1 == 0.0 && c2 == 0.0)
                return;
        } else if (shape == kQuadratic || shape == kCosine) {
            if (tL == 0.0 && tU == 0.0)
                return;
            fromCoefficients = false;
            // A tail of one half or more leaves no distance beyond the centre;
            // an empty tail puts that limit on the distribution's edge.
            if (tL >= 0.0 && tU >= 0.0 && tL < 0.5 && tU < 0.5) {
                if (shape == kQuadratic) {
                    // This function works in percentages, hence the factor 100.
                    QuadraticFromTails(L, U, 100.0 * tL, 100.0 * tU, a, b);
                    sigma = a / std::sqrt(5.0);
                } else {
                    c1 = SolveCosineQuantile(tL);
                    c2 = SolveCosineQuantile(tU);
                    a = (L + U) / (c1 + c2);
                    b = (c1 * U - c2 * L) / (c1 + c2);
                    sigma = a * kCosineSigmaFactor;
                }
            }
        } else {
            fromCoefficients = false;
        }
        if (fromCoefficients) {
            // Solves b - scale c1 = -L and b + scale c2 = U. A uniform shape with L = U = 1, tL =
            // 0.1 and tU = 0.2 has c1 = 0.8 and c2 = 0.6, so a is 1.4286 and b 0.1429.
            const double scale = (L + U) / (c1 + c2);
            b = (c1 * U - c2 * L) / (c1 + c2);
            if (shape == kNormal) {
                sigma = scale;
            } else {
                a = scale;
                sigma = shape == kUniform      ? a / std::sqrt(3.0)
                        : shape == kTriangular ? a / std::sqrt(6.0)
                                               : a / std::sqrt(2.0);
            }
        }
    } else if (category == kSingleSidedUpper || category == kSingleSidedLower) {
        const bool upper = category == kSingleSidedUpper;
        // Reaches the caller too, since L refers into out.
        if (upper)
            L = 0.0;
        b = t.BiasOffset;
        // Only the tail on the limited side counts; the other one is ignored.
        const double p = upper ? 1.0 - tU : 1.0 - tL;
        const double D = upper ? U - b : L + b;
        // A tail of 1 ends without a message, ahead of the refusal for 50 % or less.
        if (p == 0.0)
            return;
        // At exactly 50 % every scale below divides by zero.
        if (p <= 0.5)
            return refuse(out, kInToleranceAbove50Text);
        if (shape == kNormal) {
            if (InvNorm(p) <= 0.0)
                return;
            sigma = D / InvNorm(p);
        } else if (shape == kUniform) {
            a = D / (2.0 * p - 1.0);
            sigma = a / std::sqrt(3.0);
        } else if (shape == kQuadratic) {
            a = QuadraticSingleSidedHalfWidth(
                upper ? U : L, b, p, upper ? QStringLiteral("Upper") : QStringLiteral("Lower"));
            sigma = a / std::sqrt(5.0);
        } else if (shape == kCosine) {
            // The cosine solver gets the limits and the bias instead of D; its failure flag and
            // refusal are passed on.
            const Refusable<CosineLimitResult> solved = CosineLimitSolution(L, U, p, b, {});
            out.failed = solved.value.failed;
            if (solved.refusal)
                out.refusals.push_back(*solved.refusal);
            a = solved.value.halfWidth;
            sigma = a * kCosineSigmaFactor;
        } else if (shape == kUShaped) {
            a = D / std::sin(kPi * (p - 0.5));
            sigma = a / std::sqrt(2.0);
        } else if (shape == kTriangular) {
            a = D / (1.0 - std::sqrt(2.0 * (1.0 - p)));
            sigma = a / std::sqrt(6.0);
        }
    }

    // Has to precede the three assignments, so that a division by zero above cannot leave infinity
    // or NaN in the record.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(sigma))
        return refuse(out, kNoDistributionLimitsText);
    t.BiasOffset = b;
    t.BiasUncertainty = sigma;
    // A normal distribution leaves a at 0, so the caller's half-width becomes 0.
    halfWidth = a;
}

}  // namespace

DistributionLimitsFit SolveDistributionLimits(ParameterRecord& t,
                                              const ToleranceEntryFlagArray& entryFlags, double b,
                                              double a, double sigma, double s,
                                              std::int16_t index) {
    DistributionLimitsFit out{b, a, sigma, false, {}};
    solveLimits(t, entryFlags, out, s, index);
    return out;
}

DistributionFromTails SolveDistributionFromTails(ParameterRecord& t, double& halfWidth, double L,
                                                 double U, double tL, double tU) {
    DistributionFromTails out{L, false, {}};
    solveFromTails(t, halfWidth, out, U, tL, tU);
    return out;
}
