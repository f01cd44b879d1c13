/*
 * Finds the scale or tail split of error distributions from limits and a probability, and combines
 * error-source uncertainties into a total with its limits. Where an equation has no closed form,
 * its root is bisected. The cosine and U-shaped searches with an offset share one path: a bracket
 * function picks or widens two scales until the equation changes sign, then the bisection closes
 * in. The normal split and the centred U-shaped search bisect between ends they compute
 * themselves. The quadratic functions need no search, as their cubic has a trigonometric solution.
 * A failed search returns 0 with its failure flag set.
 */
#include "core/DistributionScales.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"

TestProcessParts testProcessPartsOf(Analysis& analysis, Session& session) {
    // These members are references, which is how PlotStatistics can update the analysis and the
    // session through a const argument.
    return {.mainTable = analysis.mainTable,
            .subject = analysis.records.SUParameter,
            .bias = analysis.bias,
            .subjectBiasStdUncertainty = session.BiasStdUncertainty[ParameterSide::Subject],
            .measuringBiasStdUncertainty = session.BiasStdUncertainty[ParameterSide::Measuring],
            .testProcessStdUncertainty = session.TestProcessStdUncertainty};
}

bool PlotStatistics(Analysis& analysis, Session& session) {
    return PlotStatistics(testProcessPartsOf(analysis, session));
}

bool PlotStatistics(const TestProcessParts& parts) {
    MainTable& mainTable = parts.mainTable;
    // Has to come before k is read, because k divides below.
    if (parts.subject.ToleranceUnitFactor == 0.0)
        parts.subject.ToleranceUnitFactor = 1.0;
    const double k = parts.subject.ToleranceUnitFactor;
    // Without this flag the uncertainty is taken from the table row and divided by the unit
    // factor; with it, the stored value is kept.
    if (!mainTable.rows[0].ErrorSourceDefined)
        parts.subjectBiasStdUncertainty = mainTable.rows[0].ErrorSourceStdUncertainty / k;
    if (!mainTable.rows[1].ErrorSourceDefined)
        parts.measuringBiasStdUncertainty = mainTable.rows[1].ErrorSourceStdUncertainty / k;

    // An entered total is used as it is; the two bias rows are not added to it.
    if (mainTable.TestProcessUncertaintyIsTotal) {
        parts.testProcessStdUncertainty = mainTable.TestProcessUncertainty;
        parts.bias.PlotDegreesOfFreedom = static_cast<float>(mainTable.EnteredDegreesOfFreedom);
    } else {
        const double su = mainTable.rows[0].IncludeInTotal ? parts.subjectBiasStdUncertainty : 0.0;
        const double mte =
            mainTable.rows[1].IncludeInTotal ? parts.measuringBiasStdUncertainty : 0.0;
        // Combined as the root of the sum of squares: 2, 1 and 2 give 3. A row left out of the
        // total contributes 0.
        parts.testProcessStdUncertainty =
            std::sqrt(std::abs(mainTable.TestProcessUncertainty * mainTable.TestProcessUncertainty +
                               su * su + mte * mte));
        parts.bias.PlotDegreesOfFreedom = static_cast<float>(mainTable.TotalDegreesOfFreedom);
    }

    // The negated comparison also turns away NaN. Uncertainty and degrees of freedom are already
    // updated by now; only the limits keep their old value.
    if (mainTable.TotalConfidence == 0.0 || !(mainTable.TotalConfidence < 100.0) ||
        mainTable.TotalConfidence < 0.0) {
        return false;
    }
    // At 95 % with infinite degrees of freedom the factor is about 1.96.
    mainTable.TestProcessLimits =
        parts.testProcessStdUncertainty *
        tOrNormalCoverageFactor(mainTable.TotalConfidence / 100.0, parts.bias.PlotDegreesOfFreedom);
    return true;
}

void QuadraticFromTails(double dL, double U, double tailL, double tailU, double& a, double& b) {
    if (tailL >= 50.0 || tailU >= 50.0) {
        a = 0.0;
        b = 0.0;
        return;
    }
    // The distance in half-widths beyond which the tail holds t percent.
    const auto z = [](double t) {
        // The root in 0..1 of the cubic 1 - z (3 - z^2)/2 = 2t/100. An empty tail gives 1, the
        // edge; 15.625 % gives 0.5 and 50 % gives 0, the centre.
        return 2.0 * std::cos(InverseCosine(2.0 * t / 100.0 - 1.0) / 3.0 - kTwoPi / 3.0);
    };
    const double zL = z(tailL);
    const double zU = z(tailU);
    a = (dL + U) / (zL + zU);
    // The lower limit lies zL half-widths below the centre, so -dL = b - zL a.
    b = zL * a - dL;
}

SearchResult NormalTailSplit(double b, double dL, double U, double P, double pL) {
    if (dL == 0.0 && U == 0.0)
        return {pL, false};
    if (!(P > 0.0 && P < 1.0))
        return {0.0, true};
    const double rho = (U - b) / (b + dL);
    // p is the lower tail and P + p the probability below the upper limit. g is 0 when both limits
    // imply the same sigma; for symmetric limits and P = 0.9 that is p = 0.05.
    const auto g = [&](double p) { return rho * InvNorm(1.0 - p) - InvNorm(P + p); };

    // The lower tail lies between 0 and 1 - P; staying 1e-7 inside keeps both InvNorm arguments
    // off 0 and 1.
    const double w = 1.0 - P - 1e-7;
    double base = w;
    double step = 1e-7 - w;
    // base starts at w unless g is positive there, and step points from it to the other end.
    if (g(w) > 0.0) {
        base = 1e-7;
        step = w - 1e-7;
    }
    for (int halvings = 0; halvings < 1000; ++halvings) {
        step /= 2.0;
        const double m = base + step;
        const double gm = g(m);
        // base moves only to points where g is not positive, so the halved step keeps pointing at
        // the root.
        if (gm <= 0.0)
            base = m;
        // To double precision: the tails give u, which is shown to 8 decimals.
        if (gm == 0.0 || std::abs(step) <= 1e-17 * std::max(1.0, std::abs(base)))
            return {base, false};
    }
    return {0.0, true};
}

namespace {

// Raises x above 0 in steps of the given size, without walking there one step
// at a time from a far negative value.
double raisedAboveZero(double x, double stepSize) {
    if (!(x <= 0.0) || !std::isfinite(x))
        return x;
    // Adds the number of whole steps needed at once: -0.025 with steps of 0.01 takes three and
    // ends at 0.005.
    x += (std::floor(-x / stepSize) + 1.0) * stepSize;
    // For a large x rounding can swallow the last step, so one step size stands in.
    return x > 0.0 ? x : stepSize;
}

// Widens [x1, x2] outward until f changes sign, as both bracket searches do.
template <class F>
bool widenBracket(F f, double& x1, double& x2, int moves, double raiseStep, double apart) {
    // Equal ends count as a bracket without evaluating f.
    if (x1 == x2)
        return true;
    double f1 = f(x1);
    double f2 = f(x2);
    if (f1 * f2 < 0.0)
        return true;
    for (int n = 0; n < moves; ++n) {
        // The end whose value is nearer zero moves, by 1.6 times the width: 1 and 2 become 1 and
        // 3.6 when the upper end moves.
        if (std::abs(f2) > std::abs(f1)) {
            x1 = raisedAboveZero(x1 + 1.6 * (x1 - x2), raiseStep);
            // Raising above zero can carry x1 past x2; it is then put just below, which keeps the
            // ends in order.
            if (x1 > x2)
                x1 = x2 - apart;
            f1 = f(x1);
        } else {
            x2 = raisedAboveZero(x2 + 1.6 * (x2 - x1), raiseStep);
            if (x2 < x1)
                x2 = x1 + apart;
            f2 = f(x2);
        }
        if (f1 * f2 < 0.0)
            return true;
    }
    return false;
}

// Here x is pi divided by the half-width; at the root the limits d1 and d2 from the centre hold P.
double cosineEquation(double x, double d1, double d2, double P) {
    return x * (d1 + d2) + std::sin(x * d1) + std::sin(x * d2) - kTwoPi * P;
}

// Here x is the reciprocal of the half-width, so x d1 and x d2 are the limits in half-widths.
double uShapedEquation(double x, double d1, double d2, double P) {
    return InverseSine(x * d1) + InverseSine(x * d2) - kPi * P;
}

// Halves [x1, x2] towards the root of f; the last midpoint, or 0 when 100
// halvings did not settle it.
template <class F>
double bisectScale(F f, double x1, double x2, bool& settled) {
    double base = x1;
    double dx = x2 - x1;
    // base has to be the end where f is negative, because the loop moves it only to midpoints
    // where f is not positive.
    if (!(f(x1) < 0.0)) {
        base = x2;
        dx = x1 - x2;
    }
    double value = f(x2);
    double m = x2;
    for (int halvings = 0;; ++halvings) {
        // Either a small step or a small value is enough. The first pass tests x2 itself, so an
        // end that is already the root returns at once.
        if (!(std::abs(dx) >= 1e-13 && std::abs(value) >= 1e-13)) {
            settled = true;
            return m;
        }
        if (halvings == 100) {
            settled = false;
            return 0.0;
        }
        dx /= 2.0;
        m = base + dx;
        value = f(m);
        if (value <= 0.0)
            base = m;
    }
}

// The scale from the bracket the bracket search widens from x1 and x2, then
// bisection of the equation within it; failed when either fails.
template <class F>
SearchResult bracketedScale(void (*bracket)(double, double&, double&, double, double,
                                            std::int16_t&),
                            double x1, double x2, double d1, double d2, double P, F equation) {
    std::int16_t failed = 0;
    bracket(P, x1, x2, d1, d2, failed);
    if (failed != 0)
        return {0.0, true};
    bool settled = false;
    const double x = bisectScale(equation, x1, x2, settled);
    if (!settled)
        return {0.0, true};
    return {x, false};
}

}  // namespace

void CosineScaleBracket(double P, double& x1, double& x2, double d1, double d2,
                        std::int16_t& failed) {
    const auto h = [&](double x) { return cosineEquation(x, d1, d2, P); };
    if (!widenBracket(h, x1, x2, 100, 0.00001, 1e-6))
        failed = -1;
}

SearchResult CosineOffsetScale(double d1, double d2, double P) {
    // x1 is practically 0, where the equation is about -2 pi P. x2 is only a first guess: limits
    // of 0.01 on each side start it at 2, while the root for P = 0.95 is near 214, so the bracket
    // has to widen.
    double x1 = 1e-10;
    double x2 = 100.0 * (d1 + d2);
    return bracketedScale(CosineScaleBracket, x1, x2, d1, d2, P,
                          [&](double v) { return cosineEquation(v, d1, d2, P); });
}

void UShapedScaleBracket(double P, double& x1, double& x2, double d1, double d2,
                         std::int16_t& failed) {
    // g rises from -pi P at 0 to its largest value at x = 1/max(d1, d2), where
    // the farther limit reaches the end of the distribution; beyond that the
    // distribution no longer spans both limits.
    const double farther = std::max(d1, d2);
    if (!(farther > 0.0) || !std::isfinite(farther)) {
        failed = -1;
        return;
    }
    x2 = 1.0 / farther;
    // Close enough to 0 for g to be negative there, yet scaled to the limits, whatever their unit.
    x1 = x2 * 1e-12;
    const auto g = [&](double x) { return uShapedEquation(x, d1, d2, P); };
    if (!widenBracket(g, x1, x2, 1000, 0.001, 0.0001))
        failed = -1;
}

SearchResult UShapedOffsetScale(double d1, double d2, double P) {
    // Placeholders: the bracket function sets both ends from d1 and d2.
    double x1 = 0.0;
    double x2 = 0.0;
    return bracketedScale(UShapedScaleBracket, x1, x2, d1, d2, P,
                          [&](double v) { return uShapedEquation(v, d1, d2, P); });
}

double QuadraticSingleSidedHalfWidth(double limit, double b, double P, const QString& side) {
    // The root of z (3 - z^2)/2 = 2P - 1, the limit's distance in half-widths. P = 0.84375 gives
    // 0.5; P = 0.5 gives 0, which the division below cannot take.
    const double z = 2.0 * std::cos(InverseCosine(1.0 - 2.0 * P) / 3.0 - kTwoPi / 3.0);
    if (side == QLatin1String("Upper"))
        return (limit - b) / z;
    if (side == QLatin1String("Lower"))
        return (limit + b) / z;
    // A side with another name gives 0.
    return 0.0;
}

SearchResult UShapedCentredHalfWidth(double dL, double U, double P) {
    const auto fail = [] { return SearchResult{0.0, true}; };
    const double nearer = std::min(dL, U);
    if (!(nearer > 0.0) || !std::isfinite(std::max(dL, U)))
        return fail();
    // The two tails together, as an angle: each is an arc cosine divided by pi.
    const double m0 = (1.0 - P) * kPi;
    const auto f = [&](double x) { return InverseCosine(x * U) + InverseCosine(x * dL) - m0; };
    // f falls from P pi near 0 to -m0 at 1/min(dL, U), where the nearer limit
    // reaches the end of the distribution; x1 lies beyond the root.
    const double x1 = 1.0 / nearer;
    const double x2 = x1 * 1e-12;
    // base starts beyond the root, where f is not positive, and dx leads back towards 0; the test
    // below swaps them if f is not positive near 0.
    double base = x1;
    double dx = x2 - x1;
    if (!(f(x2) > 0.0)) {
        base = x2;
        dx = x1 - x2;
    }
    double value = f(x1);
    double m = 0.0;
    // Stops on the size of f, not of the step.
    for (int halvings = 0; std::abs(value) >= 1e-11; ++halvings) {
        if (halvings == 1000 || !std::isfinite(value))
            return fail();
        dx /= 2.0;
        m = base + dx;
        value = f(m);
        if (value <= 0.0)
            base = m;
    }
    if (!(m > 0.0))
        return fail();
    // The search ran over the reciprocal of the half-width.
    return {1.0 / m, false};
}
