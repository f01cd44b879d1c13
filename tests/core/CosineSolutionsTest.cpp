#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/CosineSolutions.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

constexpr double kPiRef = 3.14159265358979323846;

class CosineSolutionsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

// Probability within +-x of the cosine and quadratic distributions.
double cosineWithin(double x) {
    return x + std::sin(kPiRef * x) / kPiRef;
}
// One-sided tail beyond x (half-widths) of the cosine distribution.
double cosineBeyond(double x) {
    return (1.0 - x - std::sin(kPiRef * x) / kPiRef) / 2.0;
}
// Probability of a cosine distribution (centre mu, half-width A) within -L1..L2.
double cosineInside(double L1, double L2, double mu, double A) {
    const auto below = [&](double y) {
        const double x = std::clamp((y - mu) / A, -1.0, 1.0);
        return (1.0 + x + std::sin(kPiRef * x) / kPiRef) / 2.0;
    };
    return below(L2) - below(-L1);
}

TEST_F(CosineSolutionsTest, CoveragePointsAgainstClosedForms) {
    EXPECT_NEAR(CosineCdfInverse(0.95).value, 0.682697, 1e-6);
    EXPECT_NEAR(CosineCoveragePoint(0.95), 0.682697, 1e-6);
    EXPECT_NEAR(QuadraticCoveragePoint(0.95), 0.811401, 1e-6);
    // The quadratic root in closed form: 2 sin(asin(p)/3).
    for (double p : {0.01, 0.3, 0.6827, 0.95, 0.999, 0.999999999}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(QuadraticCoveragePoint(p), 2.0 * std::sin(std::asin(p) / 3.0), 1e-9);
        const SearchResult x = CosineCdfInverse(p);
        EXPECT_NEAR(cosineWithin(x.value), p, 1e-8);
        EXPECT_FALSE(x.failed);
        EXPECT_NEAR(cosineWithin(CosineCoveragePoint(p)), p, 1e-9);
    }
    EXPECT_EQ(CosineCdfInverse(1.0).value, 1.0);
    EXPECT_EQ(CosineCoveragePoint(1.0), 1.0);
    EXPECT_EQ(QuadraticCoveragePoint(1.0), 1.0);
    EXPECT_EQ(CosineCdfInverse(2e-8).value, 1e-8);
}

TEST_F(CosineSolutionsTest, CosineCdfInverseFlagsADoubtfulResult) {
    EXPECT_FALSE(CosineCdfInverse(0.5).failed);
    EXPECT_TRUE(CosineCdfInverse(1.5).failed);  // no root within 0..1
    EXPECT_TRUE(CosineCdfInverse(std::nan("")).failed);
}

TEST_F(CosineSolutionsTest, QuadraticCoveragePointEndsForAProbabilityWithoutRoot) {
    // Above 1 there is no root in -1..1; the search must still end.
    const double x = QuadraticCoveragePoint(1.2);
    EXPECT_LE(std::abs(x), 1.0 + 1e-9);
    QuadraticCoveragePoint(-3.0);
}

TEST_F(CosineSolutionsTest, TailProbability) {
    EXPECT_EQ(CosineTailProbability(2.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(CosineTailProbability(0.0, 1.0), 0.5);
    EXPECT_NEAR(CosineTailProbability(0.682697, 1.0), 0.025, 1e-6);
    EXPECT_NEAR(CosineTailProbability(1.5, 3.0), cosineBeyond(0.5), 1e-14);
}

TEST_F(CosineSolutionsTest, SolveCosineQuantile) {
    EXPECT_NEAR(SolveCosineQuantile(0.05), 0.5960813, 1e-7);
    EXPECT_NEAR(SolveCosineQuantile(0.025), 0.6826966, 1e-7);
    for (double p : {1e-6, 0.01, 0.2, 0.49}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(cosineBeyond(SolveCosineQuantile(p)), p, 1e-13);
    }
    EXPECT_EQ(SolveCosineQuantile(0.5), 0.0);
    EXPECT_EQ(SolveCosineQuantile(0.7), 0.0);
}

TEST_F(CosineSolutionsTest, QuantileBracket) {
    // Already a bracket: nothing moves.
    double x1 = 1e-10;
    double x2 = 1.9999999999;
    std::int16_t failed = 0;
    CosineQuantileBracket(0.1, x1, x2, failed);
    EXPECT_EQ(x1, 1e-10);
    EXPECT_EQ(x2, 1.9999999999);
    EXPECT_EQ(failed, 0);

    // Both ends below the root: the upper end is widened until it lies beyond it.
    x1 = 0.01;
    x2 = 0.02;
    CosineQuantileBracket(0.1, x1, x2, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_LT(x1, 0.5367);
    EXPECT_GT(x2, 0.5367);

    // No positive root for p >= 0.5: reported, and quickly, even from far-out ends.
    x1 = 1e-10;
    x2 = 1.9999999999;
    CosineQuantileBracket(0.6, x1, x2, failed);
    EXPECT_EQ(failed, -1);
    // Here every widening throws the lower end far below 0, from where it is raised
    // back above 0 (in steps of 1e-5 that a double at -1.6e12 cannot even take).
    failed = 0;
    x1 = 1.0;
    x2 = 1e12;
    CosineQuantileBracket(0.6, x1, x2, failed);
    EXPECT_EQ(failed, -1);
    EXPECT_GT(x1, 0.0);
}

TEST_F(CosineSolutionsTest, HalfWidthFromTwoTails) {
    double A = -1.0;
    double mu = -1.0;
    ASSERT_TRUE(CosineHalfWidthFromTwoLimits(1.0, 1.0, 2.5, 2.5, A, mu));
    EXPECT_NEAR(mu, 0.0, 1e-12);
    EXPECT_NEAR(A, 1.0 / 0.6826966, 1e-6);

    // Unequal tails: the solution leaves exactly those tails beyond the limits.
    ASSERT_TRUE(CosineHalfWidthFromTwoLimits(1.0, 2.0, 1.0, 4.0, A, mu));
    EXPECT_NEAR(cosineBeyond((1.0 + mu) / A), 0.01, 1e-12);
    EXPECT_NEAR(cosineBeyond((2.0 - mu) / A), 0.04, 1e-12);

    A = mu = 7.0;
    EXPECT_FALSE(CosineHalfWidthFromTwoLimits(1.0, 1.0, 50.0, 60.0, A, mu));
    EXPECT_EQ(A, 7.0);
    EXPECT_EQ(mu, 7.0);
}

TEST_F(CosineSolutionsTest, LimitBisection) {
    const SearchResult search = CosineLimitBisection(2.0, 2.0, 0.95, 0.0);
    EXPECT_FALSE(search.failed);
    const double s = search.value;
    EXPECT_NEAR(1.0 / s, 2.0 / 0.682697, 1e-5);
    EXPECT_NEAR(cosineInside(2.0, 2.0, 0.0, 1.0 / s), 0.95, 1e-12);
}

TEST_F(CosineSolutionsTest, LimitSolutionTwoSided) {
    for (double p : {0.5, 0.9, 0.95, 0.999}) {
        SCOPED_TRACE(p);
        const Refusable<CosineLimitResult> r = CosineLimitSolution(1.5, 1.5, p, 0.0, {-1.0, -1.0});
        EXPECT_FALSE(r.refused());
        const double A = r.value.halfWidth;
        const TailPercentages& tails = r.value.pctInTail;
        EXPECT_NEAR(A, 1.5 / CosineCdfInverse(p).value, 1e-6 * A);
        EXPECT_NEAR(tails[0], (1.0 - p) / 2.0 * 100.0, 1e-7);
        EXPECT_NEAR(tails[1], (1.0 - p) / 2.0 * 100.0, 1e-7);
    }

    // Asymmetric limits, with a bias, and with one limit beyond the support: whichever
    // branch solves it, the probability inside holds and the tails add up to the rest.
    struct Case {
        double L1, L2, p, mu;
    };
    for (const Case& c : {Case{1, 2, 0.9, 0.3}, Case{1, 1, 0.95, 0.2}, Case{3, 1, 0.8, -0.5},
                          Case{10, 1, 0.6, 0}, Case{1, 10, 0.6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.L1 << " " << c.L2 << " " << c.p << " " << c.mu);
        const Refusable<CosineLimitResult> r =
            CosineLimitSolution(c.L1, c.L2, c.p, c.mu, {-1.0, -1.0});
        EXPECT_FALSE(r.refused());
        const double A = r.value.halfWidth;
        const TailPercentages& tails = r.value.pctInTail;
        ASSERT_GT(A, 0.0);
        EXPECT_NEAR(cosineInside(c.L1, c.L2, c.mu, A), c.p, 1e-10);
        EXPECT_NEAR(tails[0] + tails[1], (1.0 - c.p) * 100.0, 1e-8);
    }
}

TEST_F(CosineSolutionsTest, LimitSolutionOneSided) {
    // A single upper limit 2 above a centre at 0.5: the upper tail is 1 - p.
    Refusable<CosineLimitResult> r = CosineLimitSolution(0.0, 2.0, 0.95, 0.5, {-1.0, -1.0});
    double A = r.value.halfWidth;
    TailPercentages tails = r.value.pctInTail;
    ASSERT_GT(A, 0.0);
    EXPECT_NEAR(cosineBeyond(1.5 / A), 0.05, 1e-10);
    EXPECT_NEAR(tails[1], 5.0, 1e-8);
    EXPECT_EQ(tails[0], -1.0);  // the side without a limit is left alone

    r = CosineLimitSolution(2.0, 0.0, 0.9, -0.5, {-1.0, -1.0});
    A = r.value.halfWidth;
    tails = r.value.pctInTail;
    ASSERT_GT(A, 0.0);
    EXPECT_NEAR(cosineBeyond(1.5 / A), 0.1, 1e-10);
    EXPECT_NEAR(tails[0], 10.0, 1e-8);
    EXPECT_EQ(tails[1], -1.0);
}

TEST_F(CosineSolutionsTest, LimitSolutionAtCertainty) {
    Refusable<CosineLimitResult> r = CosineLimitSolution(1.0, 2.0, 1.0, 0.5, {-1.0, -1.0});
    EXPECT_DOUBLE_EQ(r.value.halfWidth, 1.5);
    EXPECT_EQ(r.value.pctInTail[0], 0.0);
    EXPECT_EQ(r.value.pctInTail[1], 0.0);
    r = CosineLimitSolution(0.0, 2.0, 1.0, 0.5, {-1.0, -1.0});
    EXPECT_DOUBLE_EQ(r.value.halfWidth, 1.5);
    EXPECT_EQ(r.value.pctInTail[0], -1.0);
    EXPECT_EQ(r.value.pctInTail[1], 0.0);
}

TEST_F(CosineSolutionsTest, LimitSolutionRefusals) {
    const TailPercentages untouched{-1.0, -1.0};
    Refusable<CosineLimitResult> r = CosineLimitSolution(-1.0, 1.0, 0.95, 0.0, untouched);
    EXPECT_EQ(r.value.halfWidth, 0.0);
    EXPECT_TRUE(r.value.failed);
    ASSERT_TRUE(r.refused());
    EXPECT_EQ(r.refusal->text,
              "Tolerance limits are not valid.  Cosine limit solution is not possible.");
    EXPECT_EQ(r.refusal->title, "Velmo3");

    // A single upper limit below the centre, also at p = 1.
    for (double p : {0.9, 1.0}) {
        SCOPED_TRACE(p);
        r = CosineLimitSolution(0.0, 1.0, p, 2.0, untouched);
        EXPECT_EQ(r.value.halfWidth, 0.0);
        EXPECT_TRUE(r.value.failed);
        ASSERT_TRUE(r.refused());
        EXPECT_EQ(r.refusal->text,
                  "The tolerance limit is not valid.  Cosine limit solution is not possible.");
        EXPECT_EQ(r.value.pctInTail, untouched);
    }

    // No limit at all, or no probability against a single limit: refused quietly.
    r = CosineLimitSolution(0.0, 0.0, 0.9, 0.0, untouched);
    EXPECT_EQ(r.value.halfWidth, 0.0);
    EXPECT_TRUE(r.value.failed);
    EXPECT_FALSE(r.refused());
    r = CosineLimitSolution(0.0, 1.0, 0.0, 0.0, untouched);
    EXPECT_EQ(r.value.halfWidth, 0.0);
    EXPECT_FALSE(r.refused());

    // The quiet solver tells the status.
    EXPECT_EQ(solveCosineLimits(-1.0, 1.0, 0.9, 0.0, untouched).status,
              CosineLimitStatus::InvalidLimits);
}

}  // namespace
