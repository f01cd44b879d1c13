/*
 * Checks how an uncertainty grows between calibrations: the growth factor from two reliabilities,
 * the coverage multiplier behind it for asymmetric limits, and the time until a given uncertainty
 * is reached. UncertaintyGrowthFactor takes its mode and interval from
 * analysis.records.SUParameter and leaves the factor in analysis.bias.UGrowthValues[1]. That slot
 * is shared by successive calls, so the tests preset it before a call to tell a new value from one
 * left alone. Refusals and failures come back in the returned values, and several tests make sure
 * that no prompt was raised.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "core/Reliability.h"
#include "core/UncertaintyGrowth.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class UncertaintyGrowthTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The interval must not be 0, or the growth factor would be left as it is.
        analysis.records.SUParameter.CalInterval = 12.0;
        analysis.bias.UGrowthValues[1] = 1.0;
    }
};

// The factor is the ratio of two normal quantiles. Two-sided limits split the remainder between
// both tails, so 0.95 and 0.90 are read at 0.975 and 0.95: 1.9600 / 1.6449 = 1.1916. Single-sided
// limits use them directly: 1.6449 / 1.2816 = 1.2835.
TEST_F(UncertaintyGrowthTest, SymmetricAndSingleSidedFactors) {
    analysis.records.SUParameter.TwoSided = true;
    double bop = 0.95;
    UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.90, bop, 0.0);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1],
                ref::normalQuantile(0.975) / ref::normalQuantile(0.95), 1e-12);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], 1.1916, 5e-5);

    analysis.records.SUParameter.TwoSided = false;
    analysis.bias.UGrowthValues[1] = 1.0;
    UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.90, bop, 0.0);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1],
                ref::normalQuantile(0.95) / ref::normalQuantile(0.90), 1e-12);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], 1.2835, 5e-5);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UncertaintyGrowthTest, AsymmetricLimitsUseTheCoverageMultipliers) {
    analysis.records.SUParameter.TwoSided = true;
    double bop = 0.95;
    UncertaintyGrowthFactor(analysis, 1.0, 3.0, 0.85, bop, 0.0);
    // sigma holding p within -1..3 is 1/k with Phi(3k) + Phi(k) - 1 = p.
    const auto k = [](double p) {
        double lo = 0.0, hi = 100.0;
        for (int i = 0; i < 200; ++i) {
            const double m = (lo + hi) / 2.0;
            (ref::normalCdf(3.0 * m) + ref::normalCdf(m) - 1.0 < p ? lo : hi) = m;
        }
        return lo;
    };
    // About 1.645 / 1.040 = 1.58. The tolerance is wider than for symmetric limits because the
    // multiplier is solved for numerically, to within 2e-5 below.
    EXPECT_NEAR(analysis.bias.UGrowthValues[1], k(0.95) / k(0.85), 1e-4);
    const CoverageMultiplier m = SolveNormalCoverageMultiplier(1.0, 3.0, 0.95);
    EXPECT_NEAR(m.k, k(0.95), 2e-5);
    EXPECT_FALSE(m.failed);
}

TEST_F(UncertaintyGrowthTest, NothingChangesOutsideItsRange) {
    analysis.records.SUParameter.TwoSided = true;
    double bop = 0.9;
    // A value no call here would produce by chance, so finding it again shows that the slot was
    // not written.
    analysis.bias.UGrowthValues[1] = 1.5;
    UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.95, bop, 0.0);  // R(t) above bop
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 1.5);
    analysis.records.SUParameter.CalInterval = 0.0;
    UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.5, bop, 0.0);
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 1.5);

    // A bop of 1 with symmetric limits becomes 0.999999, in the parameter too.
    analysis.records.SUParameter.CalInterval = 12.0;
    analysis.records.SUParameter.BOP = 1.0;
    EXPECT_EQ(
        UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.9, analysis.records.SUParameter.BOP, 0.0).bop,
        0.999999);
    EXPECT_NEAR(analysis.bias.UGrowthValues[1],
                ref::normalQuantile(0.9999995) / ref::normalQuantile(0.95), 1e-9);

    // A single-sided reliability of one half has no finite factor.
    analysis.records.SUParameter.TwoSided = false;
    // The quantile at 0.5 is 0 and would be the divisor. The slot keeps its value and the refusal
    // is handed to the caller.
    analysis.bias.UGrowthValues[1] = 1.5;
    bop = 0.9;
    const GrowthFactor f = UncertaintyGrowthFactor(analysis, 2.0, 2.0, 0.5, bop, 0.0);
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 1.5);
    EXPECT_EQ(f.refusal,
              (Refusal{kProgramTitle, QStringLiteral("Division by zero"), MsgIcon::None}));
    EXPECT_FALSE(f.failure);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UncertaintyGrowthTest, MultiplierFailsInsteadOfLooping) {
    struct Case {
        double a, b, target;
    } cases[] = {{1.0, 2.0, 0.0},
                 {1.0, 2.0, 1.0},
                 {1.0, 2.0, 1.5},
                 // Limits that never hold the probability: no k, and an answer.
                 {0.0, 0.0, 0.5},
                 {-1.0, 0.5, 0.9}};
    for (const Case& c : cases) {
        const CoverageMultiplier m = SolveNormalCoverageMultiplier(c.a, c.b, c.target);
        EXPECT_EQ(m.k, 0.0);
        EXPECT_TRUE(m.failed);
    }
    // The growth factor falls back to 1 then, and ends failed.
    analysis.records.SUParameter.TwoSided = true;
    const GrowthFactor f = UncertaintyGrowthFactor(analysis, -1.0, 0.5, 0.8, 0.9, 0.0);
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 1.0);
    EXPECT_EQ(f.failure, true);
}

// With A = 1 and B = 0.02 the reliability falls as exp(-0.02 t), so a target h is reached at
// ln(1/h) / 0.02.
TEST_F(UncertaintyGrowthTest, TimeToReachAnUncertainty) {
    session.TemplateParameter.ReliabilityModel = QStringLiteral("Exponential");
    analysis.records.SUParameter.ReliabilityA = 1.0;
    analysis.records.SUParameter.ReliabilityB = 0.02;
    const QString two = QStringLiteral("two-sided");
    // Starts at a value that is not the answer, so the 0 below must come from the call.
    double time = -1.0;
    // The same uncertainty is reached at once.
    time =
        TimeForUncertaintyGrowth(analysis, session, 0.95, two, 2.0, 2.0, 0.0, 1.0, 1.0, 0.0, time)
            .time;
    EXPECT_EQ(time, 0.0);

    const auto P = [](double L, double s) { return 2.0 * ref::normalCdf(L / s) - 1.0; };
    time =
        TimeForUncertaintyGrowth(analysis, session, 0.95, two, 2.0, 2.0, 0.0, 1.0, 1.3, 0.0, time)
            .time;
    // The starting reliability of 0.95 is scaled by the ratio of the probabilities within ±2:
    // 0.8761 · 0.95 / 0.9545 = 0.8719, which is reached after about 6.85.
    const double h = P(2.0, 1.3) * 0.95 / P(2.0, 1.0);
    EXPECT_NEAR(time, std::log(1.0 / h) / 0.02, 1e-9);

    // Single-sided: the one-sided probability, by Student's t as it nears the
    // normal one for many degrees of freedom.
    const QString upper = QStringLiteral("single-upper");
    double tNormal = -1.0, tStudent = -1.0;
    tNormal = TimeForUncertaintyGrowth(analysis, session, 0.95, upper, 2.0, 2.0, 0.0, 1.0, 1.3, 0.0,
                                       tNormal)
                  .time;
    // 4000 degrees of freedom select Student's t, while 0 in the call above selects the normal
    // distribution.
    tStudent = TimeForUncertaintyGrowth(analysis, session, 0.95, upper, 2.0, 2.0, 0.0, 1.0, 1.3,
                                        4000.0, tStudent)
                   .time;
    const double hs = ref::normalCdf(2.0 / 1.3) * 0.95 / ref::normalCdf(2.0);
    EXPECT_NEAR(tNormal, std::log(1.0 / hs) / 0.02, 1e-9);
    EXPECT_NEAR(tStudent, tNormal, 0.05);
    EXPECT_TRUE(ui_->prompts.empty());

    // A starting uncertainty of 0 gives no ratio to work with, and the time passed in comes back
    // unchanged.
    time = 5.0;
    time =
        TimeForUncertaintyGrowth(analysis, session, 0.95, two, 2.0, 2.0, 0.0, 0.0, 1.3, 0.0, time)
            .time;
    EXPECT_EQ(time, 5.0);
}

}  // namespace
