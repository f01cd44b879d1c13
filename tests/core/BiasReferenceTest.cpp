/*
 * Checks the bias reference helpers against hand-computed values: the scale from a time unit to an
 * interval unit, the probability behind each reference choice, the question asked while a
 * reliability model is incomplete, and the error limits derived for a table row. The fixture
 * resets analysis, session and settings before each test. The tests then fill in parameter records
 * and table rows directly, call one helper, and read either its return value or the row it wrote
 * back. Index 0 stands for the subject parameter and index 1 for the measuring one, in the records
 * and in the table rows alike.
 */
#include "core/BiasReference.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/HighPrecision.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class BiasReferenceTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Bound to settings, so it must stay declared after it: members are constructed in declaration
    // order.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(BiasReferenceTest, TimeUnitsScaleToTheIntervalUnits) {
    struct Case {
        const char *time, *interval;
        double scale;
    };
    // The last two cases leave one unit empty; the scale is then 1, so the time passes through
    // unchanged.
    for (const Case c : {Case{"Months", "Years", 1.0 / 12.0}, Case{"Weeks", "Days", 7.0},
                         Case{"Hours", "Days", 1.0 / 24.0}, Case{"Years", "Months", 12.0},
                         Case{"", "Years", 1.0}, Case{"Days", "", 1.0}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(biasTimeScale(QString::fromLatin1(c.time), QString::fromLatin1(c.interval)),
                    c.scale, 1e-15);
    }
    // 6 months against a yearly interval: half an interval.
    EXPECT_DOUBLE_EQ(6.0 * biasTimeScale(QStringLiteral("Months"), QStringLiteral("Years")), 0.5);
}

TEST_F(BiasReferenceTest, ProbabilityOfEachReference) {
    ParameterRecord p;
    p.EOP = 0.85;
    p.AOP = 0.9;
    p.BOP = 0.98;
    p.ReliabilityModel = QStringLiteral("Exponential");
    p.ReliabilityA = 0.98;
    p.ReliabilityB = 0.2;
    // Records hold fractions while the results are percentages: 0.85 comes back as 85. Reference 2
    // starts from the BOP and decays over the time given, here 98 * exp(-0.2 * 0.5) = 98 *
    // exp(-0.1), about 88.67.
    EXPECT_DOUBLE_EQ(biasReferenceProbability(session, 0, p, 0.5).value, 85.0);
    EXPECT_DOUBLE_EQ(biasReferenceProbability(session, 1, p, 0.5).value, 90.0);
    EXPECT_NEAR(biasReferenceProbability(session, 2, p, 0.5).value, 98.0 * std::exp(-0.1), 1e-9);
    // At 0 the BOP, or the confidence level of bias data.
    EXPECT_DOUBLE_EQ(biasReferenceProbability(session, 2, p, 0.0).value, 98.0);
    p.BiasDataMode = true;
    p.ConfidenceLevel = 95.45;
    EXPECT_DOUBLE_EQ(biasReferenceProbability(session, 2, p, 0.0).value, 95.45);
}

TEST_F(BiasReferenceTest, MissingModelIsAskedAboutUntilItIsComplete) {
    const std::optional<QString> question = MissingReliabilityModelQuestion(analysis, 1);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(*question,
              "You need to define the Measuring Parameter Reliability Model \r\n"
              "before you can set the Measuring Parameter Bias Reference.\r\n\r\n"
              "Do you want to do this now?");
    EXPECT_EQ(kMissingReliabilityModelTitle, "Missing Reliability Model");
    ASSERT_TRUE(MissingReliabilityModelQuestion(analysis, 0).has_value());
    EXPECT_TRUE(MissingReliabilityModelQuestion(analysis, 0)
                    ->startsWith("You need to define the Subject Parameter Reliability Model"));

    // What the worksheet completes lets the reference go on.
    {
        // Only the subject's record is completed, so the measuring parameter must still raise its
        // question afterwards.
        ParameterRecord& p = analysis.records.SUParameter;
        p.CalInterval = 12;
        p.IntervalUnits = QStringLiteral("Months");
        p.ReliabilityModel = QStringLiteral("Exponential");
        p.ReliabilityA = 1.0;
        p.ReliabilityB = 0.01;
        p.BOP = 1.0;
        p.EOP = 0.89;
    }
    EXPECT_FALSE(MissingReliabilityModelQuestion(analysis, 0).has_value());
    EXPECT_TRUE(MissingReliabilityModelQuestion(analysis, 1).has_value());
}

TEST_F(BiasReferenceTest, RowLimitsFollowTheConfidenceLevel) {
    // The subject's unit factor also scales the measuring parameter's offsets: 0.002 * 1000 = 2
    // above and 0.001 * 1000 = 1 below. Those are the limits expected at 100 %, where a normal
    // quantile would be infinite. At 95 % the limit is 1.959964 * 0.4, about 0.784.
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    analysis.records.MTEParameter.UpperToleranceOffset = 0.002;
    analysis.records.MTEParameter.LowerToleranceOffset = -0.001;
    struct Case {
        double c;
        bool twoSided;
        double limits;
    };
    for (const Case c : {Case{95.0, true, ref::normalQuantile(0.975) * 0.4}, Case{0.0, true, 0.0},
                         Case{100.0, true, 2.0}, Case{100.0, false, 1.0}}) {
        SCOPED_TRACE(c.c);
        analysis.records.MTEParameter.TwoSided = c.twoSided;
        analysis.records.MTEParameter.SingleSidedLower = !c.twoSided;
        analysis.mainTable.rows[1].ErrorSourceConfidence = c.c;
        analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 0.4;
        DeriveBiasRowLimits(analysis, 1);
        EXPECT_NEAR(analysis.mainTable.rows[1].ErrorSourceLimits, c.limits, 1e-9);
    }
    // A subject given by bias data takes its stored values at 0 %.
    analysis.records.SUParameter.BiasDataMode = true;
    analysis.records.SUParameter.BiasUncertainty = 0.7;
    analysis.records.SUParameter.ErrorLimits = 1.4;
    analysis.mainTable.rows[0].ErrorSourceConfidence = 0.0;
    DeriveBiasRowLimits(analysis, 0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.7);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceLimits, 1.4);
}

}  // namespace
