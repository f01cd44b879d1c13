/*
 * Checks the rules behind the Type B entries: which distribution fits a confidence and its degrees
 * of freedom, what the distribution list offers, and how a coverage factor turns into a confidence
 * level. Degrees of freedom of 0 stand for infinite ones throughout. The first and last groups
 * call plain functions with tables of cases; the confidence tests need the shell fixture, because
 * a factor that is too large raises a message, which they read from ui_.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/TestEnvironment.h"
#include "worksheets/errorsource/TypeBEntry.h"

namespace {

// Both are shares between 0 and 1, while the functions under test return percent, hence the factor
// 100 in the checks.
constexpr double kTwoSidedT2at10 = 0.926611965229259624878;  // P(|T10| < 2)
constexpr double kTwoSidedZ2 = 0.954499736103641585599;      // P(|Z| < 2)

TEST(TypeBEntryTest, BestDistributionFollowsConfidenceAndDegreesOfFreedom) {
    struct Case {
        double confidence, dof;
        const char* best;
    };
    // At 95 %, Student's t holds up to 4999 degrees of freedom and gives way to Normal at 4999.5.
    // From 100 % up the answer is Uniform, but only with infinite degrees of freedom: 100 % with
    // 10 gives Normal.
    const Case cases[] = {
        {100, 0, "Uniform"},      {120, 0, "Uniform"},     {95, 0, "Normal"},
        {95, 0.5, "Student's t"}, {95, 10, "Student's t"}, {95, 4999, "Student's t"},
        {95, 4999.5, "Normal"},   {100, 10, "Normal"},     {0, 0, "Normal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BestDistribution(c.confidence, c.dof), c.best) << c.confidence << " " << c.dof;
}

TEST(TypeBEntryTest, TheListHoldsStudentsTAloneForFiniteDegreesOfFreedom) {
    struct Case {
        double dof;
        const char* stored;
        double confidence;
        QStringList items;
        int selected;
        const char* storedAfter;
    };
    // The order matters, since selected is an index into this list: 4 is Uniform and 5 is
    // Triangular.
    const QStringList six = {"Normal", "Quadratic", "Cosine", "U-Shaped", "Uniform", "Triangular"};
    // With finite degrees of freedom the stored name is left as it was, even an empty one. With
    // infinite ones an empty name is filled in by the confidence, and an unknown one such as
    // "Exponential" shows entry 0 but stays stored.
    const Case cases[] = {
        {10, "Normal", 95, {"Student's t"}, 0, "Normal"},
        {5000, "", 95, {"Student's t"}, 0, ""},
        {0, "", 100, six, 4, "Uniform"},
        {0, "", 95, six, 0, "Normal"},
        {0, "Triangular", 95, six, 5, "Triangular"},
        {0, "Exponential", 95, six, 0, "Exponential"},
    };
    for (const Case& c : cases) {
        const DistributionList list = DistributionListFor(c.dof, c.stored, c.confidence);
        EXPECT_EQ(list.items, c.items) << c.dof << c.stored;
        EXPECT_EQ(list.selected, c.selected) << c.dof << c.stored;
        EXPECT_EQ(list.stored, c.storedAfter);
    }
    // Text that is no number counts as infinite, as do zero, negative values and values from 5000
    // up.
    for (const char* text : {"0", "-3", "5000", "12000", "abc", "", "\u221E"})
        EXPECT_TRUE(TypeBDegreesOfFreedomShownInfinite(QString::fromUtf8(text))) << text;
    for (const char* text : {"1", "4999", "0.5"})
        EXPECT_FALSE(TypeBDegreesOfFreedomShownInfinite(text)) << text;
}

class TypeBConfidenceTest : public ShellTest {};

TEST_F(TypeBConfidenceTest, ConfidenceLevelsOfCoverageFactors) {
    // k = 2 with the normal law: 95.45 with two decimals at least.
    DerivedValue p = TypeBConfidenceFromCoverage(2, 0, "Normal", 0, 0);
    EXPECT_NEAR(p.value, 100 * kTwoSidedZ2, 1e-9);
    EXPECT_EQ(p.format, "#,##0.00");
    p = TypeBConfidenceFromCoverage(2, 0, "Student's t", 10, 0);
    EXPECT_NEAR(p.value, 100 * kTwoSidedT2at10, 1e-9);
    // Uniform: P = k / sqrt 3; triangular (half width w = sqrt 6 u):
    // 1 - (1 - k u / w)^2.
    p = TypeBConfidenceFromCoverage(1, 0, "Uniform", 0, 0);
    // 100 / 1.7321 = 57.735 %.
    EXPECT_NEAR(p.value, 100 / std::sqrt(3.0), 1e-9);
    p = TypeBConfidenceFromCoverage(2, 0, "Triangular", 0, 0);
    // 2 / 2.4495 = 0.8165, so 1 - 0.1835^2 gives about 96.63 %.
    EXPECT_NEAR(p.value, 100 * (1 - std::pow(1 - 2 / std::sqrt(6.0), 2)), 1e-9);
    // Beyond the uniform's half-width: its message, nothing derived.
    p = TypeBConfidenceFromCoverage(2, 0, "Uniform", 0, 0);
    EXPECT_EQ(p.value, 0);
    // Checked with ASSERT, since the next line takes the first prompt.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The coverage factor can't exceed 1.7321 for this distribution.");
    EXPECT_EQ(TypeBConfidenceFromCoverage(0, 0, "Normal", 0, 0).value, 0);

    // The sample's confidence from t and n, with no lower bound on decimals.
    p = SampleConfidenceFromT(2, 0, 11, 0);
    // Eleven values have ten degrees of freedom, so t = 2 gives the same share as the Student's t
    // case above.
    EXPECT_NEAR(p.value, 100 * kTwoSidedT2at10, 1e-9);
    EXPECT_EQ(p.format, "#,##0");
    p = SampleConfidenceFromT(2.000, 3, 1, 0);
    EXPECT_NEAR(p.value, 100 * kTwoSidedZ2, 1e-9) << "one sample: the normal law";
    // A t of zero gives zero, even with 95 handed in as the last argument.
    EXPECT_EQ(SampleConfidenceFromT(0, 0, 11, 95).value, 0);
}

TEST(TypeBEntryTest, PrecisionStopsAtZeroAndFourteen) {
    EXPECT_EQ(ResolutionAfterStep(3, true), 4);
    EXPECT_EQ(ResolutionAfterStep(3, false), 2);
    EXPECT_EQ(ResolutionAfterStep(0, false), 0);
    EXPECT_EQ(ResolutionAfterStep(14, true), 14);
}

}  // namespace
