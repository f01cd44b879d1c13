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

TEST_F(SampleSizeEvaluationTest, RequiredSizeIsTheSquaredRatio) {
    const double z = ref::normalQuantile(0.975);
    EXPECT_NEAR(z * z * 4, 15.366, 5e-4);
    struct Case {
        double T, s, p;
        qint64 n;
    } cases[] = {
        // 15.366: 15 values reach only 94.7 %, so 16 are needed.
        {1, 2, 0.95, 16},
        {0.5, 2, 0.95, static_cast<qint64>(std::ceil(z * z * 16))},
        // One value holds 68.2689 %: a hair more needs a second one.
        {1, 1, 0.6826, 1},
        {1, 1, 0.6827, 2},
        // Far below one value: still one.
        {100, 1, 0.95, 1},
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
            const auto reached = [&](double size) {
                return 2.0 * ref::normalCdf(std::sqrt(size) / r) - 1.0;
            };
            EXPECT_GE(reached(double(n)), p * (1.0 - 1e-12)) << p << " " << r;
            if (n > 1) {
                EXPECT_LT(reached(double(n - 1)), p) << p << " " << r;
            }
        }
    }
    // A ratio that gives a whole size exactly needs no extra value.
    const double z = ref::normalQuantile(0.975);
    EXPECT_EQ(RequiredSampleSize(z, 4.0, 0.95), 16);
}

TEST_F(SampleSizeEvaluationTest, ConfidenceReachedBySampleSize) {
    EXPECT_NEAR(ConfidenceForSampleSize(1, 2, 30), 2 * ref::normalCdf(std::sqrt(30.0) / 2) - 1,
                1e-14);
    EXPECT_NEAR(100 * ConfidenceForSampleSize(1, 2, 30), 99.38, 5e-3);
    EXPECT_EQ(ConfidenceForSampleSize(0, 2, 30), 0.0);
    EXPECT_EQ(ConfidenceForSampleSize(1, 2, 0), 0.0);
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
