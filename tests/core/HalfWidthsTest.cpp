#include "core/HalfWidths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

constexpr double kPiRef = 3.14159265358979323846;

class HalfWidthsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void splitTails() { session.TemplateParameter.PctInTailEntered = true; }
    void enteredTails(double lowerPct, double upperPct) {
        session.TemplateParameter.PctInTailEntered = false;
        session.TemplateParameter.PctInTail = {lowerPct, upperPct};
    }
    const std::array<double, 2>& tails() const { return session.TemplateParameter.PctInTail; }
};

// Probability of a triangular distribution (centre B, half-width a) below y.
double triangularBelow(double y, double B, double a) {
    const double x = std::clamp((y - B) / a, -1.0, 1.0);
    return x <= 0.0 ? (1.0 + x) * (1.0 + x) / 2.0 : 1.0 - (1.0 - x) * (1.0 - x) / 2.0;
}

TEST_F(HalfWidthsTest, UniformFromLimits) {
    splitTails();
    double B = 0.0;
    EXPECT_NEAR(UniformHalfWidthFromLimits(session.TemplateParameter, 1.0, 1.0, 0.95, B),
                1.0 / 0.95, 1e-14);
    EXPECT_NEAR(tails()[0], 2.5, 1e-12);
    EXPECT_NEAR(tails()[1], 2.5, 1e-12);
    // A centre moved so far that the lower limit lies beyond the distribution.
    B = 0.8;
    const double a = UniformHalfWidthFromLimits(session.TemplateParameter, 3.0, 1.0, 0.9, B);
    EXPECT_NEAR(a, 0.2 / 0.8, 1e-14);
    EXPECT_NEAR((1.0 - (B + a - 1.0) / (2.0 * a)), 0.9, 1e-12);
    EXPECT_NEAR(tails()[1], 10.0, 1e-12);
    EXPECT_EQ(UniformHalfWidthFromLimits(session.TemplateParameter, 1.0, 1.0, 0.0, B), 0.0);
    EXPECT_EQ(UniformHalfWidthFromLimits(session.TemplateParameter, 0.0, 0.0, 0.9, B), 0.0);
    // One limit at 50 % has no half-width.
    EXPECT_EQ(UniformHalfWidthFromLimits(session.TemplateParameter, 0.0, 1.0, 0.5, B), 0.0);

    enteredTails(5.0, 15.0);
    B = 0.0;
    const double ae = UniformHalfWidthFromLimits(session.TemplateParameter, 1.0, 2.0, 0.8, B);
    EXPECT_NEAR((ae - B - 1.0) / (2.0 * ae), 0.05, 1e-12);
    EXPECT_NEAR((ae + B - 2.0) / (2.0 * ae), 0.15, 1e-12);
}

TEST_F(HalfWidthsTest, UniformFromTailPercents) {
    double a = -1.0, B = -1.0;
    UniformHalfWidthFromTailPercents(1.0, 1.0, 5.0, 5.0, a, B);
    EXPECT_NEAR(a, 1.0 / 0.9, 1e-14);
    EXPECT_NEAR(B, 0.0, 1e-14);
    UniformHalfWidthFromTailPercents(1.0, 2.0, 5.0, 5.0, a, B);
    EXPECT_NEAR(a, 1.5 / 0.9, 1e-14);
    EXPECT_NEAR(B, 0.5, 1e-14);
    // Half below the lower limit: the centre sits on it.
    UniformHalfWidthFromTailPercents(1.0, 2.0, 50.0, 10.0, a, B);
    EXPECT_NEAR(B, -1.0, 1e-14);
    EXPECT_NEAR(a, 3.0 / 0.8, 1e-14);
    UniformHalfWidthFromTailPercents(1.0, 2.0, 50.1, 10.0, a, B);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(B, 0.0);
    a = B = 1.0;
    UniformHalfWidthFromTailPercents(1.0, 2.0, 50.0, 50.0, a, B);
    EXPECT_EQ(a, 0.0);
}

TEST_F(HalfWidthsTest, TriangularFromLimits) {
    splitTails();
    for (double P : {0.6, 0.9, 0.99}) {
        EXPECT_NEAR(
            TriangularHalfWidthFromLimits(session.TemplateParameter, 2.0, 2.0, P, 0.0).halfWidth,
            2.0 / (1.0 - std::sqrt(1.0 - P)), 1e-12);
        EXPECT_NEAR(tails()[0], (1.0 - P) / 2.0 * 100.0, 1e-9);
        EXPECT_NEAR(tails()[1], (1.0 - P) / 2.0 * 100.0, 1e-9);
    }
    // One limit: the upper tail beyond L2 holds 1 - P.
    const TriangularHalfWidth one =
        TriangularHalfWidthFromLimits(session.TemplateParameter, 0.0, 1.0, 0.9, 0.1);
    EXPECT_NEAR(one.halfWidth, 0.9 / (1.0 - std::sqrt(0.2)), 1e-12);
    EXPECT_NEAR(1.0 - triangularBelow(1.0, 0.1, one.halfWidth), 0.1, 1e-12);
    EXPECT_FALSE(one.failed);
    const TriangularHalfWidth none =
        TriangularHalfWidthFromLimits(session.TemplateParameter, 0.0, 1.0, 0.5, 0.1);
    EXPECT_EQ(none.halfWidth, 0.0);
    EXPECT_TRUE(none.failed);

    // Entered tails recover the distribution that left them.
    const double aTrue = 1.5, BTrue = 0.2, L1 = 1.0, L2 = 1.2;
    enteredTails(triangularBelow(-L1, BTrue, aTrue) * 100.0,
                 (1.0 - triangularBelow(L2, BTrue, aTrue)) * 100.0);
    const TriangularHalfWidth fitted =
        TriangularHalfWidthFromLimits(session.TemplateParameter, L1, L2, 0.9, 0.0);
    EXPECT_NEAR(fitted.halfWidth, aTrue, 1e-12);
    EXPECT_NEAR(fitted.B, BTrue, 1e-12);
}

TEST_F(HalfWidthsTest, QuadraticFromLimits) {
    EXPECT_NEAR(QuadraticHalfWidthFromLimits(1.0, 1.0, 0.95), 1.2324357, 1e-7);
    // Symmetric limits: P = (3t - t^3)/2 with t = L/a, so t = 2 sin(asin(P)/3).
    for (double P : {0.2, 0.5, 0.9, 0.999}) {
        EXPECT_NEAR(QuadraticHalfWidthFromLimits(3.0, 3.0, P),
                    3.0 / (2.0 * std::sin(std::asin(P) / 3.0)), 1e-10);
    }
    EXPECT_EQ(QuadraticHalfWidthFromLimits(0.0, 0.0, 0.9), 0.0);
}

TEST_F(HalfWidthsTest, UShapedFromLimits) {
    splitTails();
    double B = 0.0;
    EXPECT_NEAR(UShapedHalfWidthFromLimits(session.TemplateParameter, 2.0, 2.0, 0.9, B),
                2.0 / std::sin(0.9 * kPiRef / 2.0), 1e-12);
    EXPECT_EQ(B, 0.0);

    // Both tails, unequal limits: arcsin(L1/a) + arcsin(L2/a) = pi P.
    for (double scale : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(scale);
        B = 0.0;
        const double L1 = 1.0 * scale, L2 = 1.05 * scale;
        const double a = UShapedHalfWidthFromLimits(session.TemplateParameter, L1, L2, 0.7, B);
        ASSERT_GT(a, L2);
        EXPECT_NEAR((std::asin(L1 / a) + std::asin(L2 / a)) / kPiRef, 0.7, 1e-12);
        EXPECT_NEAR(tails()[0] + tails()[1], 30.0, 1e-9);
    }
    // The lower tail only: the upper limit lies beyond the distribution.
    B = 0.0;
    const double a = UShapedHalfWidthFromLimits(session.TemplateParameter, 1.0, 5.0, 0.8, B);
    EXPECT_NEAR(a, 1.0 / std::sin(0.3 * kPiRef), 1e-12);
    EXPECT_NEAR(B, 0.0, 1e-12);
    EXPECT_NEAR(tails()[0], 20.0, 1e-9);
    EXPECT_EQ(tails()[1], 0.0);
    // One limit.
    EXPECT_NEAR(UShapedHalfWidthFromLimits(session.TemplateParameter, 0.0, 1.0, 0.9, B),
                1.0 / std::sin(0.4 * kPiRef), 1e-12);
    EXPECT_EQ(UShapedHalfWidthFromLimits(session.TemplateParameter, 0.0, 1.0, 0.4, B), 0.0);
    EXPECT_EQ(UShapedHalfWidthFromLimits(session.TemplateParameter, -1.0, 1.0, 0.9, B), 0.0);

    // Entered tails give the centre; it is never replaced by an arbitrary one.
    const double aTrue = 3.0, BTrue = 0.4;
    const double L1 = 2.0, L2 = 2.5;
    const auto below = [&](double y) { return 0.5 + std::asin((y - BTrue) / aTrue) / kPiRef; };
    enteredTails(below(-L1) * 100.0, (1.0 - below(L2)) * 100.0);
    B = 0.0;
    EXPECT_NEAR(UShapedHalfWidthFromLimits(session.TemplateParameter, L1, L2, 0.8, B), aTrue,
                1e-10);
    EXPECT_NEAR(B, BTrue, 1e-10);
    enteredTails(10.0, 10.0);
    B = 0.0;
    const double big = UShapedHalfWidthFromLimits(session.TemplateParameter, 1e9, 1e9, 0.8, B);
    EXPECT_GT(big, 1e9);
    EXPECT_NEAR(B, 0.0, 1e-3);
}

TEST_F(HalfWidthsTest, OneSidedCosineAndQuadratic) {
    EXPECT_EQ(CosineHalfWidthFromLimit(0.0, 1.0, 1.0, 0.0).value, 1.0);
    EXPECT_FALSE(CosineHalfWidthFromLimit(0.0, 1.0, 1.0, 0.0).refused());
    for (double P : {0.3, 0.9, 0.99}) {
        SCOPED_TRACE(P);
        // The half of the distribution from the centre: x + sin(pi x)/pi and
        // 1.5 x - 0.5 x^3 with x = r/a.
        const Refusable<double> cosine = CosineHalfWidthFromLimit(0.0, 2.0, P, 0.0);
        EXPECT_FALSE(cosine.refused());
        double a = cosine.value;
        ASSERT_GT(a, 0.0);
        const double xc = 2.0 / a;
        EXPECT_NEAR(xc + std::sin(kPiRef * xc) / kPiRef, P, 1e-7);
        a = QuadraticHalfWidthFromLimit(2.0, 0.0, P, 0.0).value;
        ASSERT_GT(a, 0.0);
        EXPECT_NEAR(2.0 / a, 2.0 * std::sin(std::asin(P) / 3.0), 1e-7);
        a = QuadraticHalfWidthFromLimit(0.0, 2.0, P, 0.5).value;
        EXPECT_NEAR(1.5 / a, 2.0 * std::sin(std::asin(P) / 3.0), 1e-7);
    }

    const Refusable<double> cosine = CosineHalfWidthFromLimit(-1.0, 1.0, 0.9, 0.0);
    EXPECT_EQ(cosine.value, 0.0);
    ASSERT_TRUE(cosine.refused());
    EXPECT_EQ(cosine.refusal->title, "Velmo3");
    EXPECT_EQ(cosine.refusal->text,
              "Tolerance limit is not valid.  Cosine limit solution is not possible.");
    const Refusable<double> quadratic = QuadraticHalfWidthFromLimit(1.0, -1.0, 0.9, 0.0);
    EXPECT_EQ(quadratic.value, 0.0);
    ASSERT_TRUE(quadratic.refused());
    EXPECT_EQ(quadratic.refusal->text,
              "Tolerance limit is not valid.  Quadratic distribution limit solution is not "
              "possible.");
    // A limit on the wrong side of the centre ends the searches, unrefused.
    const Refusable<double> beyond = QuadraticHalfWidthFromLimit(0.0, 1.0, 0.9, 2.0);
    EXPECT_EQ(beyond.value, 0.0);
    EXPECT_FALSE(beyond.refused());
    EXPECT_EQ(CosineHalfWidthFromLimit(0.0, 1.0, 0.0, 0.0).value, 0.0);
}

TEST_F(HalfWidthsTest, TailProbabilities) {
    EXPECT_EQ(TriangularTailProbability(1.5, 1.0, true), 0.0);
    EXPECT_NEAR(TriangularTailProbability(0.5, 1.0, true), 0.125, 1e-15);
    EXPECT_NEAR(TriangularTailProbability(0.5, 7.0, false), 0.125, 1e-15);
    EXPECT_EQ(UniformTailProbability(2.0, 1.0, true), 0.0);
    EXPECT_NEAR(UniformTailProbability(0.5, 1.0, true), 0.25, 1e-15);
    EXPECT_NEAR(UniformTailProbability(0.5, 1.0, false), 0.5, 1e-15);
    // Beyond x from the centre of the density 3(1 - x^2)/4: (x^3 - 3x + 2)/4.
    const double z = 0.4;
    EXPECT_NEAR(QuadraticTailProbability(2.0 * z + 0.3, 2.0, 0.3, QStringLiteral("Upper")),
                (z * z * z - 3.0 * z + 2.0) / 4.0, 1e-14);
    EXPECT_NEAR(QuadraticTailProbability(2.0 * z - 0.3, 2.0, 0.3, QStringLiteral("Lower")),
                (z * z * z - 3.0 * z + 2.0) / 4.0, 1e-14);
    EXPECT_EQ(QuadraticTailProbability(3.0, 2.0, 0.0, QStringLiteral("Upper")), 0.0);
}

// Tails of the lognormal PL + m exp(s Z) with its mode at `mode`.
struct Lognormal {
    double PL, s, mode;
    double m() const { return (mode - PL) * std::exp(s * s); }
    double below(double y) const { return ref::normalCdf(std::log((y - PL) / m()) / s); }
};

TEST_F(HalfWidthsTest, LognormalFitRecoversTheShape) {
    const Lognormal d{-2.0, 0.3, 0.1};
    const double x1 = 1.0, x2 = 1.5;  // limits at -1 and 1.5 around a nominal of 0
    const double q2 = d.below(-x1), q1 = 1.0 - d.below(x2);
    const Refusable<double> fit = LognormalFitFromLimits(x1, x2, q2, q1, 0.1);
    EXPECT_FALSE(fit.refused());
    const double s = fit.value;
    EXPECT_NEAR(s, 0.3, 1e-7);
    EXPECT_TRUE(LognormalFitMatches(s, x1, x2, q2, q1, 0.0, -2.0, 0.1));
    EXPECT_FALSE(LognormalFitMatches(s, x1, x2, q2 + 0.01, q1, 0.0, -2.0, 0.1));
    EXPECT_FALSE(LognormalFitMatches(std::sqrt(310.0), x1, x2, q2, q1, 0.0, -2.0, 0.1));
    EXPECT_EQ(LognormalFitFromLimits(0.0, x2, q2, q1, 0.0).value, 0.0);
    EXPECT_FALSE(LognormalFitFromLimits(0.0, x2, q2, q1, 0.0).refused());
    EXPECT_EQ(LognormalFitFromLimits(x1, x2, 0.0, 0.0, 0.0).value, 0.0);
}

TEST_F(HalfWidthsTest, LognormalShapeFromOneLimit) {
    const Lognormal d{-1.0, 0.4, 0.0};
    for (double X : {0.5, 2.0}) {
        const double P = d.below(X);
        EXPECT_NEAR(LognormalShapeFromLimit(-1.0, X, 0.0, P), 0.4, 1e-12);
    }
    EXPECT_EQ(LognormalShapeFromLimit(-1.0, 2.0, 0.0, 0.5), 0.0);

    EXPECT_FALSE(PhysicalLimitCheck(0.5, 2.0, -1.0, 0.0).has_value());
    const std::optional<Refusal> violation = PhysicalLimitCheck(0.9, 2.0, -1.0, 0.0);
    ASSERT_TRUE(violation.has_value());
    EXPECT_EQ(violation->title, "Physical Limit Violation");
    EXPECT_EQ(violation->icon, MsgIcon::Information);
    // b = exp(-(z/2)^2), c = (X - b M)/(1 - b).
    const double z = ref::normalQuantile(0.9) / 2.0;
    const double c = 2.0 / (1.0 - std::exp(-z * z));
    EXPECT_TRUE(violation->text.startsWith("The Physical Limit must be larger than "));
    EXPECT_NEAR(violation->text.mid(39).chopped(1).toDouble(), c, 1e-9);
}

}  // namespace
