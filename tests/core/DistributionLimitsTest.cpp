/*
 * Checks both ways of fitting a distribution to tolerance limits: from an in-tolerance
 * probability, and from the tail probabilities beyond the limits. The solver tests put shape,
 * category and limits into the session's TemplateParameter, call a fixture wrapper, and read the
 * fit partly from the wrapper's variables and partly from the session, which the solvers write to.
 * Expected values come from closed forms, reference quantiles, and cumulative distributions and
 * variances computed here independently of the solvers. Probabilities are passed as fractions,
 * while PctInTail holds percent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/CosineSolutions.h"
#include "core/DistributionLimits.h"
#include "core/Distributions.h"
#include "core/HighPrecision.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

constexpr double kPi = std::numbers::pi;

class DistributionLimitsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    // L and U are distances from nominal, and the lower one is stored negated: L = 1, U = 1.2
    // means limits at -1 and 1.2. Bias, tails and entry flags are not touched, so they carry over
    // from an earlier case unless the session is reset.
    void tolerance(const QString& shape, const QString& category, double L, double U) {
        session.TemplateParameter.Distribution = shape;
        session.TemplateParameter.ToleranceCategory = category;
        session.TemplateParameter.LowerToleranceOffset = -L;
        session.TemplateParameter.UpperToleranceOffset = U;
    }
    // The fits, with their results written back as the windows do.
    void solve(double& b, double& a, double& sigma, double s, std::int16_t index) {
        // b, a and sigma go in as starting values and come back from the fit. Where nothing is
        // solved the fit returns them unchanged, which is why tests seed them with recognisable
        // numbers such as 9 and 8. The tails are not part of the returned fit; they are read from
        // the session.
        const DistributionLimitsFit fit = SolveDistributionLimits(
            session.TemplateParameter, session.ToleranceEntryFlags, b, a, sigma, s, index);
        b = fit.b;
        a = fit.a;
        sigma = fit.sigma;
        // Both members are replaced on every call, so they describe the latest solve only.
        failed_ = fit.failed;
        refusals_ = fit.refusals;
    }
    // Only L comes back through the arguments. The half-width, the bias and its uncertainty are
    // stored in the session by the solver, and tL and tU are fractions, so 0.025 is a 2.5 % tail.
    void solveTails(double& L, double U, double tL, double tU) {
        const DistributionFromTails fit = SolveDistributionFromTails(
            session.TemplateParameter, session.TemplateDistributionHalfWidth, L, U, tL, tU);
        L = fit.L;
        failed_ = fit.failed;
        refusals_ = fit.refusals;
    }
    // For use after a solve that is expected to refuse: the size check merely records a mismatch,
    // and back() needs an element.
    const Refusal& onlyMessage() {
        EXPECT_EQ(refusals_.size(), 1u);
        return refusals_.back();
    }
    bool failed_ = false;
    Refusals refusals_;
};

// Cumulative distributions of the bounded shapes centred on 0 with half-width
// 1, written from their densities, for checking the tails the solvers report.
double boundedCdf(const QString& shape, double r) {
    // Cutting off at the edges keeps the argument of asin within its domain and stops the
    // polynomials from leaving 0..1 outside the support.
    if (r <= -1.0)
        return 0.0;
    if (r >= 1.0)
        return 1.0;
    if (shape == kUniform)
        return (r + 1.0) / 2.0;
    // The density has a peak at 0, so each half needs its own formula: r = -0.5 gives 0.125 and r
    // = 0.5 gives 0.875.
    if (shape == kTriangular)
        return r < 0 ? (1.0 + r) * (1.0 + r) / 2.0 : 1.0 - (1.0 - r) * (1.0 - r) / 2.0;
    if (shape == kQuadratic)
        return 0.5 + (3.0 * r - r * r * r) / 4.0;
    if (shape == kCosine)
        return (1.0 + r + std::sin(kPi * r) / kPi) / 2.0;
    // Every name not matched above ends here, so only the five bounded shapes may be passed in.
    return 0.5 + std::asin(r) / kPi;  // U-shaped
}

// Variance of a shape of half-width 1 by Simpson's rule over its density;
// the U-shaped one through x = sin(theta), which removes its end singularities.
double unitVariance(const QString& shape) {
    // The shapes are centred on 0, so the variance is simply the integral of x * x times the
    // density. Names not matched fall through to the cosine.
    const std::function<double(double)> density = [&](double x) {
        if (shape == kUniform)
            return 0.5;
        if (shape == kTriangular)
            return 1.0 - std::abs(x);
        if (shape == kQuadratic)
            return 0.75 * (1.0 - x * x);
        return (1.0 + std::cos(kPi * x)) / 2.0;  // cosine
    };
    // Simpson's rule needs an even number of intervals.
    const int n = 2000;
    double lo = -1.0, hi = 1.0;
    std::function<double(double)> f = [&](double x) { return x * x * density(x); };
    if (shape == kUShaped) {
        lo = -kPi / 2.0;
        hi = kPi / 2.0;
        // The density 1 / (pi * sqrt(1 - x * x)) times dx = cos(t) dt leaves 1 / pi, so only
        // sin(t) squared over pi remains to be integrated.
        f = [](double t) { return std::sin(t) * std::sin(t) / kPi; };
    }
    const double h = (hi - lo) / n;
    double sum = f(lo) + f(hi);
    // Inner points weigh 4 at odd and 2 at even positions; the two ends were added once above.
    for (int i = 1; i < n; ++i)
        sum += f(lo + i * h) * (i % 2 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

TEST_F(DistributionLimitsTest, PublishedCasesOfTheInTolerancePath) {
    struct Case {
        QString shape, category;
        double s, a, sigma, tailL, tailU;
    };
    // A single-sided uniform case by hand: 25 % beyond the limit at 1 means (1 - 1 / a) / 2 =
    // 0.25, so a = 2 and sigma = 2 / sqrt(3) = 1.1547. For the triangular one, 2.5 % in each tail
    // gives 1 / a = 1 - sqrt(0.05), so a = 1.2880.
    const Case cases[] = {
        {kUniform, "Two-Sided", 1.0, 1.0, 1.0 / std::sqrt(3.0), 0.0, 0.0},
        {kUniform, "SingleSidedUpper", 0.75, 2.0, 1.1547005, 0.0, 25.0},
        {kUniform, "SingleSidedLower", 0.75, 2.0, 1.1547005, 25.0, 0.0},
        {kTriangular, "Two-Sided", 0.95, 1.2880072, 0.5258267, 2.5, 2.5},
        {kUShaped, "Two-Sided", 0.95, 1.0030922, 0.7092933, 2.5, 2.5},
        // the cosine quantile of a 2.5 % tail is 0.6826966 half-widths
        {kCosine, "SingleSidedUpper", 0.975, 1.0 / 0.6826966, 0.0, 0.0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.shape + " " + c.category).toStdString());
        // A fresh session keeps one case's tails and unit factor from satisfying the next case's
        // checks.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        tolerance(c.shape, c.category, 1.0, 1.0);
        double b = 0.0, a = -1.0, sigma = -1.0;
        solve(b, a, sigma, c.s, 0);
        EXPECT_FALSE(failed_);
        EXPECT_NEAR(a, c.a, 1e-7);
        // Holds for every case, including the cosine one.
        EXPECT_NEAR(sigma, a * std::sqrt(unitVariance(c.shape)), 1e-9);
        // A sigma of 0 in the table means that no figure is listed, leaving the variance check
        // above as the only one.
        if (c.sigma != 0.0) {
            EXPECT_NEAR(sigma, c.sigma, 1e-7);
        }
        EXPECT_NEAR(session.TemplateParameter.PctInTail[0], c.tailL, 1e-9);
        EXPECT_NEAR(session.TemplateParameter.PctInTail[1], c.tailU, 1e-9);
        EXPECT_EQ(b, 0.0);
        // A solved fit sets the unit factor to 1; a probability that is turned away leaves it at
        // 0, as a later test checks.
        EXPECT_DOUBLE_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);
    }
}

// No solver runs here. The closed forms verify unitVariance itself, on which the sigma checks of
// the other tests rest.
TEST_F(DistributionLimitsTest, StandardDeviationsOfTheBoundedShapes) {
    const double pi2 = kPi * kPi;
    EXPECT_NEAR(unitVariance(kUniform), 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(unitVariance(kTriangular), 1.0 / 6.0, 1e-9);
    EXPECT_NEAR(unitVariance(kQuadratic), 1.0 / 5.0, 1e-12);
    EXPECT_NEAR(unitVariance(kCosine), (1.0 - 6.0 / pi2) / 3.0, 1e-12);
    EXPECT_NEAR(unitVariance(kUShaped), 0.5, 1e-12);
}

// With the bias typed the triangular half-width comes from the quadratic in a
// and reproduces the same fit as the symmetric split.
TEST_F(DistributionLimitsTest, TriangularWithTheBiasTyped) {
    tolerance(kTriangular, "Two-Sided", 1.0, 1.0);
    // Together with the index 1 passed to solve, this flag marks the bias as typed, which keeps
    // the solver from moving it.
    session.ToleranceEntryFlags[1] = -1;
    double b = 0.0, a = 0.0, sigma = 0.0;
    solve(b, a, sigma, 0.95, 1);
    EXPECT_NEAR(a, 1.2880072, 1e-7);
    EXPECT_NEAR(session.TemplateParameter.PctInTail[0], 2.5, 1e-9);

    // An offset bias stays where it was typed; the tails follow from it.
    b = 0.2;
    // The distances to the limits are now 1.2 and 0.8. Requiring (1 - 1.2 / a)^2 / 2 + (1 - 0.8 /
    // a)^2 / 2 = 0.1 gives a of about 1.392, with about 0.95 % below and 9.05 % above.
    solve(b, a, sigma, 0.9, 1);
    EXPECT_EQ(b, 0.2);
    EXPECT_NEAR(boundedCdf(kTriangular, (-1.0 - b) / a),
                session.TemplateParameter.PctInTail[0] / 100, 1e-12);
    EXPECT_NEAR(1.0 - boundedCdf(kTriangular, (1.0 - b) / a),
                session.TemplateParameter.PctInTail[1] / 100, 1e-12);
    EXPECT_NEAR(session.TemplateParameter.PctInTail[0] + session.TemplateParameter.PctInTail[1],
                10.0, 1e-9);
}

// Not typed, a nonzero bias moves so that the lower edge sits on the lower
// limit and the whole 5 % lies above the upper one.
TEST_F(DistributionLimitsTest, TriangularBiasNotTypedMovesTheBias) {
    tolerance(kTriangular, "Two-Sided", 1.0, 1.0);
    double b = 0.1, a = 0.0, sigma = 0.0;
    solve(b, a, sigma, 0.95, 0);
    // c2 is the distance from the centre to the upper limit in half-widths: (1 - c2)^2 / 2 = 0.05
    // gives about 0.684. From the lower edge to the upper limit is then a * (1 + c2) = 2, so a is
    // about 1.188 and b about 0.188, whatever nonzero bias was passed in.
    const double c2 = 1.0 - std::sqrt(0.1);
    EXPECT_NEAR(a, 2.0 / (1.0 + c2), 1e-12);
    EXPECT_NEAR(b, (1.0 - c2) / (1.0 + c2), 1e-12);
    EXPECT_NEAR(b - a, -1.0, 1e-12);
    EXPECT_NEAR(1.0 - boundedCdf(kTriangular, (1.0 - b) / a), 0.05, 1e-12);
    EXPECT_EQ(session.TemplateParameter.PctInTail[0], 0.0);
    EXPECT_NEAR(session.TemplateParameter.PctInTail[1], 5.0, 1e-9);
}

// Every shape, offset centre and unequal limits: the reported tails are those
// of the fitted distribution and leave s inside.
TEST_F(DistributionLimitsTest, TwoSidedTailsMatchTheFittedDistribution) {
    const double L = 1.0, U = 1.2, s = 0.7;
    // The triangular shape is not in this list; its handling of the bias has the two tests above.
    for (const QString& shape : {kUniform, kQuadratic, kCosine, kUShaped}) {
        for (double b0 : {0.0, 0.2}) {
            SCOPED_TRACE((shape + " b=" + QString::number(b0)).toStdString());
            analysis = Analysis{};
            session = Session{};
            settings = Settings{};
            tolerance(shape, "Two-Sided", L, U);
            double b = b0, a = 0.0, sigma = 0.0;
            solve(b, a, sigma, s, 0);
            ASSERT_FALSE(failed_);
            ASSERT_GT(a, 0.0);
            // Uses the b that came back, not b0, because a solver may move a bias that was not
            // typed.
            const double tL = boundedCdf(shape, (-L - b) / a);
            const double tU = 1.0 - boundedCdf(shape, (U - b) / a);
            EXPECT_NEAR(tL + tU, 1.0 - s, 1e-7);
            // The tolerance is 100 times that of the sum above because these values are in
            // percent.
            EXPECT_NEAR(session.TemplateParameter.PctInTail[0], 100 * tL, 1e-5);
            EXPECT_NEAR(session.TemplateParameter.PctInTail[1], 100 * tU, 1e-5);
        }
    }
}

TEST_F(DistributionLimitsTest, NormalAgainstBoostQuantiles) {
    tolerance(kNormal, "Two-Sided", 1.0, 1.0);
    double b = 0.0, a = 7.0, sigma = 0.0;
    solve(b, a, sigma, 0.95, 0);
    // The limit at 1 lies 1.96 standard deviations out, so sigma is about 0.5102.
    EXPECT_NEAR(sigma, 1.0 / ref::normalQuantile(0.975), 1e-6);
    EXPECT_EQ(a, 7.0);  // a normal has no half-width
    EXPECT_NEAR(session.TemplateParameter.PctInTail[0], 2.5, 1e-4);

    session.TemplateParameter.ToleranceCategory = "SingleSidedLower";
    b = 0.25;
    solve(b, a, sigma, 0.99, 0);
    // Single-sided, the whole 1 % lies below the lower limit. The distance runs from the centre at
    // 0.25 down to -1, hence 1.25 / 2.326, about 0.537.
    EXPECT_NEAR(sigma, 1.25 / ref::normalQuantile(0.99), 1e-12);
    EXPECT_NEAR(session.TemplateParameter.PctInTail[0], 1.0, 1e-9);
    EXPECT_EQ(session.TemplateParameter.PctInTail[1], 0.0);
}

TEST_F(DistributionLimitsTest, ProbabilityOutsideZeroToOneWritesNothing) {
    tolerance(kUniform, "Two-Sided", 1.0, 1.0);
    // Seeded so that a write of zeroes would show as well as a write of a result.
    session.TemplateParameter.PctInTail = {3.0, 4.0};
    // 0 is turned away along with the values outside the range, whereas 1 is passed on to the
    // solvers, as the test of solver failures shows.
    for (double s : {0.0, 1.2, -0.5}) {
        double b = 0.5, a = 9.0, sigma = 8.0;
        solve(b, a, sigma, s, 0);
        EXPECT_EQ(a, 9.0);
        EXPECT_EQ(sigma, 8.0);
        EXPECT_EQ(b, 0.5);
        EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{3.0, 4.0}));
        // Still 0, so the probability is rejected before the unit factor is set.
        EXPECT_EQ(session.TemplateParameter.ToleranceUnitFactor, 0.0);
    }
    // Turned away without a message. Since solve replaces the refusals each time, this looks at
    // the last probability, -0.5.
    EXPECT_TRUE(refusals_.empty());
}

// Unlike a rejected probability, this shape does clear the stored tails, while half-width and
// sigma keep what was passed in.
TEST_F(DistributionLimitsTest, StudentsTZeroesTheTailsOnly) {
    tolerance(kStudentsT, "Two-Sided", 1.0, 1.0);
    session.TemplateParameter.PctInTail = {3.0, 4.0};
    double b = 0.5, a = 9.0, sigma = 8.0;
    solve(b, a, sigma, 0.95, 0);
    EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(a, 9.0);
    EXPECT_EQ(sigma, 8.0);
}

// Limits at which the formulas divide by zero or take the root of a negative
// number are refused, and nothing already stored changes.
TEST_F(DistributionLimitsTest, UnusableLimitsAreRefused) {
    struct Case {
        QString shape, category;
        double L, U, b, s;
        QString text;
    };
    // Single-sided, the uniform half-width is the distance over 2s - 1, which is zero at s = 0.5.
    // Two-sided with limits 1 and 1.5 at s = 0.9 the box gets a = 2.5 / 1.8 = 1.389, short of the
    // upper limit. In the last case 0.905x^2 - 2x + 1.98 = 0 for x = 1 / a has a negative
    // discriminant, so no half-width exists.
    const Case cases[] = {
        {kUniform, "SingleSidedUpper", 0.0, 1.0, 0.0, 0.5, kInToleranceAbove50Text},
        {kUShaped, "SingleSidedLower", 1.0, 0.0, 0.0, 0.5, kInToleranceAbove50Text},
        {kTriangular, "SingleSidedUpper", 0.0, 1.0, 0.0, 0.3, kInToleranceAbove50Text},
        {kUniform, "Two-Sided", 1.0, -1.0, 0.0, 0.9, kNoDistributionLimitsText},
        // the upper limit beyond the box the formula assumes to span both
        {kUniform, "Two-Sided", 1.0, 1.5, 0.0, 0.9, kNoDistributionLimitsText},
        {kTriangular, "Two-Sided", -1.0, 1.0, 0.0, 0.9, kNoDistributionLimitsText},
        // typed bias 0.45 of limits 0.5 / 0.5: d1 0.95, d2 0.05, s 0.99
        {kTriangular, "Two-Sided", 0.5, 0.5, 0.45, 0.99, kNoDistributionLimitsText},
    };
    // Marks the bias as typed for index 0, which the last case needs. Set once, it lasts through
    // the loop because tolerance() leaves the flags alone and the session is not reset.
    session.ToleranceEntryFlags[0] = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.shape + " " + c.category).toStdString());
        refusals_.clear();
        tolerance(c.shape, c.category, c.L, c.U);
        session.TemplateParameter.PctInTail = {3.0, 4.0};
        double b = c.b, a = 9.0, sigma = 8.0;
        solve(b, a, sigma, c.s, 0);
        EXPECT_TRUE(failed_);
        EXPECT_EQ(a, 9.0);
        EXPECT_EQ(sigma, 8.0);
        // The bias must stay as well, so a caller that writes the fit back after a refusal changes
        // nothing.
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{3.0, 4.0}));
        const Refusal& p = onlyMessage();
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.title, "Unusable Input");
        EXPECT_EQ(p.icon, MsgIcon::None);
    }
}

TEST_F(DistributionLimitsTest, SolverFailuresAreToldAndZeroed) {
    // s = 1 leaves the normal no tail to split.
    tolerance(kNormal, "Two-Sided", 1.0, 1.0);
    session.TemplateParameter.PctInTail = {3.0, 4.0};
    double b = 0.0, a = 9.0, sigma = 8.0;
    solve(b, a, sigma, 1.0, 0);
    EXPECT_TRUE(failed_);
    // Here sigma and both tails are set to zero, but a is kept because a normal has no half-width
    // to clear.
    EXPECT_EQ(sigma, 0.0);
    EXPECT_EQ(a, 9.0);
    EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(onlyMessage().text, "No solution could be found for the upper tail.");
    EXPECT_EQ(onlyMessage().title, "Solution Convergence Failure");

    // A centre beyond the upper limit: no U-shaped distribution spans both.
    refusals_.clear();
    tolerance(kUShaped, "Two-Sided", 1.0, 1.0);
    session.TemplateParameter.PctInTail = {3.0, 4.0};
    b = 2.0, a = 9.0, sigma = 8.0;
    solve(b, a, sigma, 0.95, 0);
    EXPECT_TRUE(failed_);
    // The U-shaped failure differs from the normal one: half-width, sigma and tails all keep their
    // former values.
    EXPECT_EQ(a, 9.0);
    EXPECT_EQ(sigma, 8.0);
    EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{3.0, 4.0}));
    EXPECT_EQ(onlyMessage().text, "Could not find the distribution limit for the U distribution");
    EXPECT_EQ(onlyMessage().title, "Solution Failed");
}

// Both limits at 0 leave the cosine nothing to fit. Its failure clears the half-width too, unlike
// the normal and U-shaped ones, and reports the same text as the normal.
TEST_F(DistributionLimitsTest, CosineFailureZeroesTheFit) {
    tolerance(kCosine, "Two-Sided", 0.0, 0.0);
    session.TemplateParameter.PctInTail = {3.0, 4.0};
    double b = 0.0, a = 9.0, sigma = 8.0;
    solve(b, a, sigma, 0.95, 0);
    EXPECT_TRUE(failed_);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(sigma, 0.0);
    EXPECT_EQ(session.TemplateParameter.PctInTail, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(onlyMessage().text, "No solution could be found for the upper tail.");
    EXPECT_EQ(onlyMessage().title, "Solution Convergence Failure");
}

TEST_F(DistributionLimitsTest, TwoSidedFitFromTails) {
    struct Case {
        QString shape;
        double L, U, tL, tU;
    };
    // For the uniform shape, tails of 0.05 and 0.1 put the limits at -0.9 and 0.8 half-widths, so
    // 2.5 = 1.7a gives a = 1.4706 and b = 0.3235. The last case has no lower tail, which puts the
    // lower edge exactly on the limit: a = 2 / 1.8 = 1.111 and b = 0.111.
    const Case cases[] = {
        {kUniform, 1.0, 1.5, 0.05, 0.1},   {kTriangular, 1.0, 1.5, 0.05, 0.1},
        {kQuadratic, 1.0, 1.5, 0.05, 0.1}, {kCosine, 1.0, 1.5, 0.05, 0.1},
        {kUShaped, 1.0, 1.5, 0.05, 0.1},   {kUniform, 1.0, 1.0, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.toStdString());
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        tolerance(c.shape, "Two-Sided", c.L, c.U);
        double L = c.L;
        solveTails(L, c.U, c.tL, c.tU);
        EXPECT_FALSE(failed_);
        const double a = session.TemplateDistributionHalfWidth;
        const double b = session.TemplateParameter.BiasOffset;
        ASSERT_GT(a, 0.0);
        // Putting the fit back into the independent distribution must return the tails asked for,
        // whichever formula the solver used.
        EXPECT_NEAR(boundedCdf(c.shape, (-c.L - b) / a), c.tL, 1e-9);
        EXPECT_NEAR(1.0 - boundedCdf(c.shape, (c.U - b) / a), c.tU, 1e-9);
        // BiasUncertainty receives the standard deviation of the fitted distribution.
        EXPECT_NEAR(session.TemplateParameter.BiasUncertainty, a * std::sqrt(unitVariance(c.shape)),
                    1e-9);
    }

    analysis = Analysis{};

    session = Session{};

    settings = Settings{};
    tolerance(kNormal, "Two-Sided", 1.0, 1.0);
    double L = 1.0;
    solveTails(L, 1.0, 0.025, 0.025);
    EXPECT_NEAR(session.TemplateParameter.BiasUncertainty, 0.5102135, 1e-7);
    // Equal tails centre the normal between the limits, so each lies 1.96 standard deviations
    // away.
    EXPECT_NEAR(session.TemplateParameter.BiasUncertainty, 1.0 / ref::normalQuantile(0.975), 1e-9);
    EXPECT_EQ(session.TemplateParameter.BiasOffset, 0.0);
    EXPECT_EQ(session.TemplateDistributionHalfWidth, 0.0);
}

TEST_F(DistributionLimitsTest, TailsOfNamesWithoutAFitStoreZeroes) {
    // For these names the solver overwrites the stored fit with zeroes; the nonzero seeds below
    // make that visible.
    for (const QString& shape : {kStudentsT, kExponential}) {
        tolerance(shape, "Two-Sided", 1.0, 1.0);
        session.TemplateParameter.BiasOffset = 0.3;
        session.TemplateParameter.BiasUncertainty = 0.4;
        session.TemplateDistributionHalfWidth = 0.5;
        double L = 1.0;
        solveTails(L, 1.0, 0.025, 0.025);
        EXPECT_EQ(session.TemplateParameter.BiasOffset, 0.0);
        EXPECT_EQ(session.TemplateParameter.BiasUncertainty, 0.0);
        EXPECT_EQ(session.TemplateDistributionHalfWidth, 0.0);
    }
    // A tail of one half or more leaves the quadratic and cosine no distance.
    for (const QString& shape : {kQuadratic, kCosine}) {
        tolerance(shape, "Two-Sided", 1.0, 1.0);
        session.TemplateDistributionHalfWidth = 0.5;
        double L = 1.0;
        // Only the lower tail is too large, and that is enough to clear the half-width.
        solveTails(L, 1.0, 0.6, 0.025);
        EXPECT_EQ(session.TemplateDistributionHalfWidth, 0.0);
    }
}

TEST_F(DistributionLimitsTest, SingleSidedFitFromTails) {
    // the quadratic's single-sided distance 2 sin(asin(2p - 1)/3) at p = 0.95
    const double quadraticAt95 = 2.0 * std::sin(std::asin(0.9) / 3.0);
    EXPECT_NEAR(quadraticAt95, 0.7292993, 1e-7);
    struct Case {
        QString shape, category;
        double tail, a;
    };
    // With the bias at 0.2 the upper limit is 0.8 and the lower one 1.2 away from the centre. The
    // uniform case then gives 1.2 / (1 - 2 * 0.25) = 2.4, the triangular one 0.8 / (1 -
    // sqrt(0.04)) = 1. A zero tail puts the edge on the limit, so a = 0.8.
    const Case cases[] = {
        {kQuadratic, "SingleSidedUpper", 0.05, 0.8 / quadraticAt95},
        {kQuadratic, "SingleSidedUpper", 0.0, 0.8},
        {kUniform, "SingleSidedLower", 0.25, 1.2 / 0.5},
        {kTriangular, "SingleSidedUpper", 0.02, 0.8 / (1.0 - std::sqrt(0.04))},
        {kUShaped, "SingleSidedLower", 0.05, 1.2 / std::sin(0.45 * kPi)},
        {kCosine, "SingleSidedUpper", 0.025, 0.8 / 0.6826966},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.shape + " " + c.category).toStdString());
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        tolerance(c.shape, c.category, 1.0, 1.0);
        session.TemplateParameter.BiasOffset = 0.2;
        double L = 1.0;
        const bool upper = c.category == "SingleSidedUpper";
        // The side without a limit gets 0.3, a tail that would change the result if the solver
        // used it.
        solveTails(L, 1.0, upper ? 0.3 : c.tail, upper ? c.tail : 0.3);
        EXPECT_FALSE(failed_);
        // For an upper limit only, the solver clears the lower limit that was passed in; for a
        // lower limit only, it stays.
        EXPECT_EQ(L, upper ? 0.0 : 1.0);
        EXPECT_NEAR(session.TemplateDistributionHalfWidth, c.a, 1e-6);
        // One tail can fix the width but not the centre as well, so the bias is taken as given.
        EXPECT_EQ(session.TemplateParameter.BiasOffset, 0.2);
        EXPECT_NEAR(session.TemplateParameter.BiasUncertainty,
                    session.TemplateDistributionHalfWidth * std::sqrt(unitVariance(c.shape)), 1e-9);
    }

    analysis = Analysis{};

    session = Session{};

    settings = Settings{};
    tolerance(kNormal, "SingleSidedUpper", 0.0, 1.0);
    double L = 0.0;
    solveTails(L, 1.0, 0.0, 0.01);
    // With no bias set after the reset, the distance is the limit itself, 1, at about 2.326
    // standard deviations.
    EXPECT_NEAR(session.TemplateParameter.BiasUncertainty, 1.0 / ref::normalQuantile(0.99), 1e-12);
    EXPECT_EQ(session.TemplateDistributionHalfWidth, 0.0);
}

TEST_F(DistributionLimitsTest, SingleSidedTailsOfHalfOrMoreAreRefused) {
    // Exactly one half is refused too: the limit would lie on the centre, at a distance of zero
    // half-widths.
    for (double tail : {0.6, 0.5}) {
        refusals_.clear();
        tolerance(kUniform, "SingleSidedLower", 1.0, 0.0);
        session.TemplateParameter.BiasOffset = 0.3;
        session.TemplateParameter.BiasUncertainty = 0.4;
        session.TemplateDistributionHalfWidth = 0.5;
        double L = 1.0;
        solveTails(L, 0.0, tail, 0.0);
        // A refusal keeps the stored fit, in contrast to the shapes without a fit, which have it
        // zeroed.
        EXPECT_EQ(session.TemplateParameter.BiasOffset, 0.3);
        EXPECT_EQ(session.TemplateParameter.BiasUncertainty, 0.4);
        EXPECT_EQ(session.TemplateDistributionHalfWidth, 0.5);
        EXPECT_EQ(onlyMessage().text, "The in-tolerance percentage must be greater than 50%");
        EXPECT_EQ(onlyMessage().title, "Unusable Input");
    }
}

}  // namespace
