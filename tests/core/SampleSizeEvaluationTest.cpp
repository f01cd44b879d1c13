#include "core/SampleSizeEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/HighPrecision.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/TestEnvironment.h"

namespace {

class SampleSizeEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

// The mean of n values lies within t(p, n - 1)·s/√n: the sample the
// worksheets' coverage factor covers, not the normal quantile's.
TEST_F(SampleSizeEvaluationTest, RequiredSizeUsesStudentsT) {
    // Published two-sided 95 % points: t(2) = 4.303, t(3) = 3.182, t(4) =
    // 2.776, t(16) = 2.120, t(17) = 2.110.
    EXPECT_NEAR(ref::tQuantile(2, 0.975), 4.303, 5e-4);
    EXPECT_NEAR(ref::tQuantile(4, 0.975), 2.776, 5e-4);
    struct Case {
        double T, s, p;
        qint64 n;
    } cases[] = {
        // s with ±0.039 from 3 values (4.303·0.0157/√3): ±0.02 needs 5
        // (2.776·0.0157/√5 = 0.0195; 3.182·0.0157/2 = 0.025); the normal
        // quantile said 3.
        {0.02, 0.0157, 0.95, 5},
        // (z·s/T)² = 15.4; 2·2.110/√18 = 0.995 but 2·2.120/√17 = 1.028.
        {1, 2, 0.95, 18},
        // Far below one value: two, the least sample that gives an interval.
        {100, 1, 0.95, 2},
        // ln(z·s/T) = 12.19 > 10: too large to show.
        {1e-5, 1, 0.95, -1},
        // Not usable.
        {0, 1, 0.95, 0},
        {1, 0, 0.95, 0},
        {1, 1, 0, 0},
        {1, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequiredSampleSize(c.T, c.s, c.p), c.n) << c.T << " " << c.s << " " << c.p;
    EXPECT_NEAR(std::log(ref::normalQuantile(0.975) / 1e-5), 12.19, 5e-3);
}

// The required size is the least that reaches the confidence: one value less
// falls short of it.
TEST_F(SampleSizeEvaluationTest, RequiredSizeIsTheLeastThatReachesTheConfidence) {
    const double levels[] = {0.5, 0.9, 0.95, 0.9545, 0.99, 0.9973, 0.9999};
    const double ratios[] = {0.3, 1.0, 1.7, 2.0, 3.3, 10.0, 123.4};
    for (double p : levels) {
        for (double r : ratios) {
            const qint64 n = RequiredSampleSize(1.0, r, p);
            // The confidence that n values reach: P(|t(n - 1)| <= √n / r).
            const auto reached = [&](double size) {
                return 2.0 * ref::tCdf(size - 1.0, std::sqrt(size) / r) - 1.0;
            };
            ASSERT_GE(n, 2) << p << " " << r;
            EXPECT_GE(reached(double(n)), p * (1.0 - 1e-12)) << p << " " << r;
            if (n > 2) {
                EXPECT_LT(reached(double(n - 1)), p) << p << " " << r;
            }
            // Typed back as a size, it reaches the confidence it came from.
            EXPECT_GE(ConfidenceForSampleSize(1.0, r, double(n)), p * (1.0 - 1e-12));
        }
    }
}

TEST_F(SampleSizeEvaluationTest, ConfidenceReachedBySampleSize) {
    EXPECT_NEAR(ConfidenceForSampleSize(1, 2, 30),
                2 * ref::tCdf(29, std::sqrt(30.0) / 2) - 1, 1e-14);
    // 2·P(t(29) <= 2.7386) - 1, by the incomplete beta function.
    EXPECT_NEAR(100 * ConfidenceForSampleSize(1, 2, 30), 98.956, 5e-3);
    EXPECT_EQ(ConfidenceForSampleSize(0, 2, 30), 0.0);
    EXPECT_EQ(ConfidenceForSampleSize(1, 2, 0), 0.0);
    // One value gives no interval for the mean.
    EXPECT_EQ(ConfidenceForSampleSize(1, 2, 1), 0.0);
}

TEST_F(SampleSizeEvaluationTest, ToleranceMovesBetweenUnitsByTheFactor) {
    EXPECT_EQ(toleranceInSecondUnits(0.001, true, 1000), 1.0);
    EXPECT_EQ(toleranceInSecondUnits(1, false, 1000), 1.0);
    EXPECT_EQ(convertedToleranceText(0.001, 3, 1000, true), QStringLiteral("1"));
    EXPECT_EQ(convertedToleranceText(1, 0, 1000, false), QStringLiteral("0.001"));
    EXPECT_EQ(convertedToleranceText(2.5, 1, 0.01, true), QStringLiteral("0.025"));
}

TEST_F(SampleSizeEvaluationTest, BoxesRefuseWhatIsNoUsableNumber) {
    struct Case {
        EvaluatorBox box;
        const char* text;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {EvaluatorBox::Tolerance, "abc", "Must be a number."},
        {EvaluatorBox::Tolerance, "-1", "Must be greater than or equal to zero."},
        {EvaluatorBox::Deviation, "1e300", "Must be less than 1E+100."},
        {EvaluatorBox::Confidence, "100", "Must be less than 100."},
        {EvaluatorBox::Confidence, "99.9", nullptr},
        {EvaluatorBox::Required, "Infinity", nullptr},
        {EvaluatorBox::Tolerance, "-", nullptr},
        {EvaluatorBox::Tolerance, "", nullptr},
    };
    for (const Case& c : cases) {
        const auto r = evaluatorEntryRefusal(c.box, QString::fromLatin1(c.text));
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.text;
        } else {
            ASSERT_TRUE(r) << c.text;
            EXPECT_EQ(r->text, QString::fromLatin1(c.refusal));
        }
    }
}

}  // namespace
