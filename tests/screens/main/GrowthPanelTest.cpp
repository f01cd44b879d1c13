#include "core/GrowthProjection.h"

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
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        useGrowthSubject(analysis);
        session.TemplateParameter.ReliabilityModel = analysis.records.SUParameter.ReliabilityModel;
        analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.0000");
        analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QStringLiteral("#,##0.0000");
        analysis.mainTable.TotalDegreesOfFreedom = 0.0;
        analysis.mainTable.MeanOption = {1, 0};
        analysis.mainTable.UseEstimatedValue = false;
        analysis.records.ParameterAdjusted = 0;
    }
    GrowthBoxes boxes(const QString& time, const QString& inTol = QString()) const {
        GrowthBoxes b;
        b.time = time;
        b.confidence = QStringLiteral("95");
        b.inTolProbability = inTol;
        b.meanDeviation = 0.0;
        return b;
    }
    GrowthView forward(const QString& time) {
        session.UserEdited = true;
        return GrowthForward(groups_, boxes(time));
    }
};

TEST_F(GrowthPanelTest, AtTimeZeroShowsTheProcessUncertainty) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.5;
    const GrowthView v = forward(QStringLiteral("0"));
    ASSERT_TRUE(v.ran);
    EXPECT_FALSE(session.UserEdited);
    const double k = ref::normalQuantile(0.975);
    const double P0 = 2.0 * ref::normalCdf(2.0) - 1.0;
    EXPECT_EQ(*v.sigma, QStringLiteral("0.5000"));
    EXPECT_EQ(*v.limits, QStringLiteral("%1").arg(0.5 * k, 0, 'f', 4));
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability, 100.0 * P0, 1e-9);
    EXPECT_TRUE(v.inTolProbability->startsWith(QStringLiteral("95.4")));
    EXPECT_TRUE(v.inTolProbability->endsWith(QStringLiteral(" %")));
    // The reliability texts are left alone at time 0.
    EXPECT_FALSE(v.relModel);
    EXPECT_FALSE(v.calInterval);
    EXPECT_DOUBLE_EQ(analysis.bias.UGrowthValues[1], 0.5);
    // Without the gate nothing runs.
    EXPECT_FALSE(GrowthForward(groups_, boxes(QStringLiteral("1"))).ran);
}

TEST_F(GrowthPanelTest, ProjectsTheUncertaintyToATime) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.4;
    const GrowthView v = forward(QStringLiteral("3"));
    // R(3) = exp(-0.3); symmetric limits: sigma grows by z(BOP)/z(R), BOP 1
    // taken as 0.999999.
    const double R = std::exp(-0.3);
    const double g =
        ref::normalQuantile((0.999999 + 1.0) / 2.0) / ref::normalQuantile((R + 1.0) / 2.0);
    const double s = 0.4 * g;
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], s, 1e-9);
    EXPECT_EQ(*v.sigma, QStringLiteral("%1").arg(s, 0, 'f', 4));
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability,
                100.0 * (2.0 * ref::normalCdf(1.0 / s) - 1.0), 1e-7);
    EXPECT_EQ(*v.relModel, QStringLiteral("Exponential"));
    EXPECT_EQ(*v.calInterval, QStringLiteral("12 Months"));
    EXPECT_DOUBLE_EQ(analysis.bias.UGrowthTime, 3.0);

    // A negative time counts as 0; no BOP stops before anything is shown.
    EXPECT_EQ(*forward(QStringLiteral("-2")).time, QStringLiteral("0"));
    EXPECT_EQ(analysis.bias.UGrowthTime, 0.0);
    analysis.records.SUParameter.BOP = 0.0;
    const GrowthView none = forward(QStringLiteral("3"));
    EXPECT_FALSE(none.sigma);
    EXPECT_FALSE(none.inTolProbability);
}

// What the reliability model and the growth factor say reaches the user and
// the failure flag: a model that overflows is told and leaves the flag set; a
// coverage multiplier solved without failure leaves it clear.
TEST_F(GrowthPanelTest, ReliabilityAndGrowthFailuresReachTheFlag) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.4;
    session.TemplateParameter.ReliabilityModel = QStringLiteral("Mixed Exponential");
    analysis.records.SUParameter.ReliabilityA = 1.0;
    analysis.records.SUParameter.ReliabilityB = -1000.0;
    session.ErrorFlag = false;
    forward(QStringLiteral("3"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Reliability Function Error"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(session.ErrorFlag);

    ui_->prompts.clear();
    session.TemplateParameter.ReliabilityModel = analysis.records.SUParameter.ReliabilityModel;
    analysis.records.SUParameter.ReliabilityB = 0.1;
    analysis.records.SUParameter.LowerLimit = 9.5;  // asymmetric limits: the coverage multipliers
    analysis.records.SUParameter.BOP = 0.99;
    forward(QStringLiteral("3"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_GT(analysis.bias.UGrowthValues[1], 0.4);
}

TEST_F(GrowthPanelTest, AProbabilityAboveTheStartIsRefused) {
    // s0 with a 95 % in-tolerance probability at time 0.
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 1.0 / ref::normalQuantile(0.975);
    session.UserEdited = true;
    const GrowthView v = GrowthInverse(groups_, boxes(QStringLiteral("4"), QStringLiteral("100")));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Input"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Can't be higher than 95.0000%.\r\n(The percentage at time t = 0.)"));
    EXPECT_EQ(*v.time, QStringLiteral("0"));
    EXPECT_EQ(analysis.bias.UGrowthTime, 0.0);
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability, 95.0, 1e-9);
    EXPECT_FALSE(session.UserEdited);
}

TEST_F(GrowthPanelTest, FindsTheTimeOfAnInTolerancePercentage) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.5;
    analysis.records.SUParameter.BOP = 0.99;
    analysis.records.SUParameter.ReliabilityA = 0.99;
    session.UserEdited = true;
    const GrowthView v = GrowthInverse(groups_, boxes(QString(), QStringLiteral("80")));
    // The projection's inverse: sigma with 2 Phi(1/sigma) - 1 = 0.8, grown
    // from 0.5 by z(BOP)/z(R), so R = 2 Phi(z((1 + 0.99)/2) 0.5/sigma) - 1,
    // reached by 0.99 e^(-0.1 t).
    const double s = 1.0 / ref::normalQuantile(0.9);
    const double R = 2.0 * ref::normalCdf(ref::normalQuantile(0.995) * 0.5 / s) - 1.0;
    const double t = std::log(0.99 / R) / 0.1;
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], s, 1e-9);
    EXPECT_NEAR(analysis.bias.UGrowthTime, t, 1e-9);
    EXPECT_EQ(*v.time, QStringLiteral("%1").arg(t, 0, 'f', 2));
    EXPECT_EQ(*v.sigma, QStringLiteral("%1").arg(s, 0, 'f', 4));
    EXPECT_EQ(*v.limits, QStringLiteral("%1").arg(s * ref::normalQuantile(0.975), 0, 'f', 4));
    EXPECT_FALSE(v.inTolProbability);  // the analyst's value stays
    EXPECT_TRUE(ui_->prompts.empty());

    bool symbol = false;
    EXPECT_EQ(growthTimeText(2e100, symbol), kInfinitySign);
    EXPECT_TRUE(symbol);
}

// The two directions agree: the time found for a probability, typed back,
// gives that probability and the same uncertainty, with a bias and
// asymmetric limits as well.
TEST_F(GrowthPanelTest, TheTimeFoundGivesBackItsProbabilityAndUncertainty) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.3;
    analysis.records.SUParameter.BOP = analysis.records.SUParameter.ReliabilityA = 0.995;
    const struct {
        double lower;
        double bias;
        const char* pct;
    } cases[] = {{9.0, 0.0, "75"}, {9.4, 0.1, "60"}, {9.0, -0.2, "90"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pct);
        analysis.records.SUParameter.LowerLimit = c.lower;
        GrowthBoxes b = boxes(QString(), QString::fromLatin1(c.pct));
        b.meanDeviation = c.bias;
        session.UserEdited = true;
        const GrowthView found = GrowthInverse(groups_, b);
        ASSERT_TRUE(found.sigma);
        const double t = analysis.bias.UGrowthTime, s = analysis.bias.UGrowthValues[1];
        ASSERT_GT(t, 0.0);
        b.time = QString::number(t, 'g', 17);
        session.UserEdited = true;
        const GrowthView back = GrowthForward(groups_, b);
        // Within the resolution of the coverage multipliers of a bias.
        EXPECT_NEAR(analysis.bias.SUInToleranceProbability, QByteArray(c.pct).toDouble(), 1e-4);
        EXPECT_NEAR(analysis.bias.UGrowthValues[1], s, 1e-9);
        EXPECT_EQ(*back.sigma, *found.sigma);
        EXPECT_EQ(*back.limits, *found.limits);
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(GrowthPanelTest, AProbabilityTheModelNeverFallsToTakesForever) {
    // A restricted random walk with a = 0, b = 1 levels off at
    // R = 2 Phi(sqrt 2) - 1: sigma grows from 0.5 to at most
    // 0.5 z(0.9999995) / sqrt 2, whose in-tolerance probability is the
    // lowest the projection reaches.
    analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Restricted Random Walk");
    analysis.records.SUParameter.ReliabilityA = 0.0;
    analysis.records.SUParameter.ReliabilityB = 1.0;
    analysis.records.SUParameter.ReliabilityC = 0.5;
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.5;
    const double zBop = ref::normalQuantile((0.999999 + 1.0) / 2.0);
    const double floor = 2.0 * ref::normalCdf(std::sqrt(2.0) / (0.5 * zBop)) - 1.0;
    ASSERT_TRUE(floor > 0.43 && floor < 0.44) << floor;
    struct Case {
        const char* pct;
        bool never;
    };
    for (const Case c :
         {Case{"40", true}, Case{"43", true}, Case{"45", false}, Case{"90", false}}) {
        SCOPED_TRACE(c.pct);
        analysis.bias.UGrowthValues[1] = 0.5;
        session.UserEdited = true;
        const GrowthView v = GrowthInverse(groups_, boxes(QString(), QString::fromLatin1(c.pct)));
        ASSERT_TRUE(v.time);
        EXPECT_EQ(v.timeSymbol, c.never);
        if (c.never) {
            EXPECT_EQ(*v.time, kInfinitySign);
            EXPECT_GT(analysis.bias.UGrowthTime, 1e100);
            EXPECT_FALSE(v.sigma);
            EXPECT_EQ(analysis.bias.UGrowthValues[1], 0.5);
        } else {
            // sigma = 1 / z((1 + p)/2) = 0.5 zBop / zR; v = 2 / zR^2 = 1 - e^(-c t)
            const double s =
                1.0 / ref::normalQuantile((QByteArray(c.pct).toDouble() / 100.0 + 1.0) / 2.0);
            const double zR = 0.5 * zBop / s;
            const double t = -std::log(1.0 - 2.0 / (zR * zR)) / 0.5;
            EXPECT_NEAR(analysis.bias.UGrowthTime, t, 1e-8 * t);
            EXPECT_NEAR(analysis.bias.UGrowthValues[1], s, 1e-9);
        }
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(GrowthPanelTest, AdjustedParameterHasNoBias) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.5;
    GrowthBoxes b = boxes(QStringLiteral("0"));
    b.meanDeviation = 0.3;
    analysis.records.SUParameter.ToleranceUnitFactor = 0.0;  // counts as 1
    const GrowthStart biased = growthStart(groups_, b, false);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_DOUBLE_EQ(biased.bias, 0.3);
    EXPECT_NEAR(biased.P0, ref::normalCdf(0.7 / 0.5) + ref::normalCdf(1.3 / 0.5) - 1.0, 1e-9);
    EXPECT_EQ(growthStart(groups_, b, true).bias, 0.0);
    // SMPC as the combined result: s0 and the bias from the SMPC results.
    analysis.mainTable.MeanOption[1] = 1;
    analysis.mainTable.UseEstimatedValue = true;
    session.SmpcBiasUncertainty[2] = 0.2;
    session.SmpcBiasEstimate[2] = 0.1;
    const GrowthStart smpc = growthStart(groups_, b, false);
    EXPECT_DOUBLE_EQ(smpc.s0, 0.2);
    EXPECT_DOUBLE_EQ(smpc.bias, 0.1);
}

}  // namespace
