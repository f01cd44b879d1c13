#include "screens/main/GrowthPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "GrowthSubject.h"
#include "core/HighPrecision.h"
#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

// A two-sided 10 +/- 1 subject parameter, combined uncertainty s0, infinite
// degrees of freedom, an exponential reliability model with BOP 1.
class GrowthPanelTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        ResetAnalysis(analysis, session, settings);
        useGrowthSubject(analysis);
        session.TemplateParameter.ReliabilityModel = analysis.SUParameter.ReliabilityModel;
        analysis.ErrorSourceStdUncertaintyFormat[12] = QStringLiteral("#,##0.0000");
        analysis.ErrorSourceLimitsFormat[12] = QStringLiteral("#,##0.0000");
        analysis.TotalDegreesOfFreedom = 0.0;
        analysis.MeanOption = {1, 0};
        analysis.UseEstimatedValue = false;
        analysis.ParameterAdjusted = 0;
    }
    GrowthBoxes boxes(const QString& time, const QString& inTol = QString()) const {
        GrowthBoxes b;
        b.time = time;
        b.confidence = QStringLiteral("95");
        b.inTolProbability = inTol;
        b.meanDeviation = QStringLiteral("0");
        return b;
    }
    GrowthView forward(const QString& time) {
        session.UserEdited = true;
        return GrowthForward(groups_, boxes(time));
    }
};

TEST_F(GrowthPanelTest, AtTimeZeroShowsTheProcessUncertainty) {
    analysis.ErrorSourceStdUncertainty[12] = 0.5;
    const GrowthView v = forward(QStringLiteral("0"));
    ASSERT_TRUE(v.ran);
    EXPECT_FALSE(session.UserEdited);
    const double k = ref::normalQuantile(0.975);
    const double P0 = 2.0 * ref::normalCdf(2.0) - 1.0;
    EXPECT_EQ(*v.sigma, QStringLiteral("0.5000"));
    EXPECT_EQ(*v.limits, QStringLiteral("%1").arg(0.5 * k, 0, 'f', 4));
    EXPECT_NEAR(analysis.SUInToleranceProbability, 100.0 * P0, 1e-9);
    EXPECT_TRUE(v.inTolProbability->startsWith(QStringLiteral("95.4")));
    EXPECT_TRUE(v.inTolProbability->endsWith(QStringLiteral(" %")));
    // The reliability texts are left alone at time 0.
    EXPECT_FALSE(v.relModel);
    EXPECT_FALSE(v.calInterval);
    EXPECT_DOUBLE_EQ(analysis.UGrowthValues[1], 0.5);
    // Without the gate nothing runs.
    EXPECT_FALSE(GrowthForward(groups_, boxes(QStringLiteral("1"))).ran);
}

TEST_F(GrowthPanelTest, ProjectsTheUncertaintyToATime) {
    analysis.ErrorSourceStdUncertainty[12] = 0.4;
    const GrowthView v = forward(QStringLiteral("3"));
    // R(3) = exp(-0.3); symmetric limits: sigma grows by z(BOP)/z(R), BOP 1
    // taken as 0.999999.
    const double R = std::exp(-0.3);
    const double g =
        ref::normalQuantile((0.999999 + 1.0) / 2.0) / ref::normalQuantile((R + 1.0) / 2.0);
    const double s = 0.4 * g;
    EXPECT_NEAR(analysis.UGrowthValues[1], s, 1e-9);
    EXPECT_EQ(*v.sigma, QStringLiteral("%1").arg(s, 0, 'f', 4));
    EXPECT_NEAR(analysis.SUInToleranceProbability, 100.0 * (2.0 * ref::normalCdf(1.0 / s) - 1.0),
                1e-7);
    EXPECT_EQ(*v.relModel, QStringLiteral("Exponential"));
    EXPECT_EQ(*v.calInterval, QStringLiteral("12 Months"));
    EXPECT_DOUBLE_EQ(analysis.UGrowthTime, 3.0);

    // A negative time counts as 0; no BOP stops before anything is shown.
    EXPECT_EQ(*forward(QStringLiteral("-2")).time, QStringLiteral("0"));
    EXPECT_EQ(analysis.UGrowthTime, 0.0);
    analysis.SUParameter.BOP = 0.0;
    const GrowthView none = forward(QStringLiteral("3"));
    EXPECT_FALSE(none.sigma);
    EXPECT_FALSE(none.inTolProbability);
}

// What the reliability model and the growth factor say reaches the user and
// the failure flag: a model that overflows is told and leaves the flag set; a
// coverage multiplier solved without failure leaves it clear.
TEST_F(GrowthPanelTest, ReliabilityAndGrowthFailuresReachTheFlag) {
    analysis.ErrorSourceStdUncertainty[12] = 0.4;
    session.TemplateParameter.ReliabilityModel = QStringLiteral("Mixed Exponential");
    analysis.SUParameter.ReliabilityA = 1.0;
    analysis.SUParameter.ReliabilityB = -1000.0;
    session.ErrorFlag = false;
    forward(QStringLiteral("3"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Reliability Function Error"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(session.ErrorFlag);

    ui_->prompts.clear();
    session.TemplateParameter.ReliabilityModel = analysis.SUParameter.ReliabilityModel;
    analysis.SUParameter.ReliabilityB = 0.1;
    analysis.SUParameter.LowerLimit = 9.5;  // asymmetric limits: the coverage multipliers
    analysis.SUParameter.BOP = 0.99;
    forward(QStringLiteral("3"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_GT(analysis.UGrowthValues[1], 0.4);
}

TEST_F(GrowthPanelTest, AProbabilityAboveTheStartIsRefused) {
    // s0 with a 95 % in-tolerance probability at time 0.
    analysis.ErrorSourceStdUncertainty[12] = 1.0 / ref::normalQuantile(0.975);
    session.UserEdited = true;
    const GrowthView v = GrowthInverse(groups_, boxes(QStringLiteral("4"), QStringLiteral("100")));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Input"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Can't be higher than 95.0000%.\r\n(The percentage at time t = 0.)"));
    EXPECT_EQ(*v.time, QStringLiteral("0"));
    EXPECT_EQ(analysis.UGrowthTime, 0.0);
    EXPECT_NEAR(analysis.SUInToleranceProbability, 95.0, 1e-9);
    EXPECT_FALSE(session.UserEdited);
}

TEST_F(GrowthPanelTest, FindsTheTimeOfAnInTolerancePercentage) {
    analysis.ErrorSourceStdUncertainty[12] = 0.5;
    session.UserEdited = true;
    const GrowthView v = GrowthInverse(groups_, boxes(QString(), QStringLiteral("80")));
    // q = 0.8 P0 / BOP; sigma with 2 Phi(1/sigma) - 1 = q; the exponential
    // falls to P(sigma) BOP / P0 = 0.8 at t = ln(1/0.8) / 0.1.
    const double P0 = 2.0 * ref::normalCdf(2.0) - 1.0;
    const double q = 0.8 * P0;
    const double s = 1.0 / ref::normalQuantile((q + 1.0) / 2.0);
    EXPECT_NEAR(analysis.UGrowthValues[1], s, 1e-4);
    EXPECT_NEAR(analysis.UGrowthTime, std::log(1.0 / 0.8) / 0.1, 1e-2);
    EXPECT_EQ(*v.time, QStringLiteral("%1").arg(analysis.UGrowthTime, 0, 'f', 2));
    EXPECT_FALSE(v.inTolProbability);  // the analyst's value stays
    EXPECT_TRUE(ui_->prompts.empty());

    bool symbol = false;
    EXPECT_EQ(growthTimeText(2e100, symbol), kInfinitySign);
    EXPECT_TRUE(symbol);
}

TEST_F(GrowthPanelTest, AProbabilityTheModelNeverFallsToTakesForever) {
    // A restricted random walk with a = 0, b = 1 levels off at
    // R = 2 Phi(sqrt 2) - 1 = 0.8427: the time of a lower reliability is
    // infinite, of a higher one finite.
    analysis.SUParameter.ReliabilityModel = QStringLiteral("Restricted Random Walk");
    analysis.SUParameter.ReliabilityA = 0.0;
    analysis.SUParameter.ReliabilityB = 1.0;
    analysis.SUParameter.ReliabilityC = 0.5;
    analysis.ErrorSourceStdUncertainty[12] = 0.5;
    const double floor = 2.0 * ref::normalCdf(std::sqrt(2.0)) - 1.0;
    ASSERT_TRUE(floor > 0.84 && floor < 0.85);
    struct Case {
        const char* pct;  // entered; the model must fall to pct / 100
        bool never;
    };
    for (const Case c :
         {Case{"50", true}, Case{"84", true}, Case{"85", false}, Case{"90", false}}) {
        SCOPED_TRACE(c.pct);
        session.UserEdited = true;
        const GrowthView v = GrowthInverse(groups_, boxes(QString(), QString::fromLatin1(c.pct)));
        ASSERT_TRUE(v.time);
        EXPECT_EQ(v.timeSymbol, c.never);
        if (c.never) {
            EXPECT_EQ(*v.time, kInfinitySign);
            EXPECT_GT(analysis.UGrowthTime, 1e100);
        } else {
            // v = 2 / z(R)^2 = 1 - e^(-c t)
            const double z = ref::normalQuantile((atof(c.pct) / 100.0 + 1.0) / 2.0);
            const double t = -std::log(1.0 - 2.0 / (z * z)) / 0.5;
            EXPECT_NEAR(analysis.UGrowthTime, t, 0.01 * t);
        }
    }
    // The model's own failure messages are not shown for a time that never comes.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(GrowthPanelTest, AdjustedParameterHasNoBias) {
    analysis.ErrorSourceStdUncertainty[12] = 0.5;
    GrowthBoxes b = boxes(QStringLiteral("0"));
    b.meanDeviation = QStringLiteral("0.3");
    analysis.SUParameter.ToleranceUnitFactor = 0.0;  // counts as 1
    const GrowthStart biased = growthStart(groups_, b, false);
    EXPECT_DOUBLE_EQ(analysis.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_DOUBLE_EQ(biased.bias, 0.3);
    EXPECT_NEAR(biased.P0, ref::normalCdf(0.7 / 0.5) + ref::normalCdf(1.3 / 0.5) - 1.0, 1e-9);
    EXPECT_EQ(growthStart(groups_, b, true).bias, 0.0);
    // SMPC as the combined result: s0 and the bias from the SMPC results.
    analysis.MeanOption[1] = 1;
    analysis.UseEstimatedValue = true;
    session.SmpcBiasUncertainty[2] = 0.2;
    session.SmpcBiasEstimate[2] = 0.1;
    const GrowthStart smpc = growthStart(groups_, b, false);
    EXPECT_DOUBLE_EQ(smpc.s0, 0.2);
    EXPECT_DOUBLE_EQ(smpc.bias, 0.1);
}

}  // namespace
