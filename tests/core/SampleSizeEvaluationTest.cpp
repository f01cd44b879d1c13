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
    }
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings, session};
};

TEST_F(SampleSizeEvaluationTest, RequiredSizeIsTheSquaredRatio) {
    const double z = ref::normalQuantile(0.975);
    EXPECT_NEAR(z * z * 4, 15.366, 5e-4);
    struct Case {
        double T, s, p;
        qint64 n;
    } cases[] = {
        {1, 2, 0.95, 15},
        {0.5, 2, 0.95, static_cast<qint64>(std::nearbyint(z * z * 16))},
        {1, 1, 0.6827, 1},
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
