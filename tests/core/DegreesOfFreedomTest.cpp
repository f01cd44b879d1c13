/*
 * Pins the border between finite and infinite degrees of freedom at 5000, and the switch of the
 * coverage factor from Student's t to the normal quantile at that border. The stored form is the
 * degrees of freedom plus one, with 0 for infinite, so the stored and the plain value have
 * separate predicates.
 */
#include <gtest/gtest.h>

#include "HighPrecision.h"
#include "core/DegreesOfFreedom.h"
#include "support/TestEnvironment.h"

namespace {

class DegreesOfFreedomTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

TEST_F(DegreesOfFreedomTest, FiveThousandAndMoreIsInfinite) {
    EXPECT_TRUE(isFiniteDegreesOfFreedom(1));
    EXPECT_TRUE(isFiniteDegreesOfFreedom(4999));
    EXPECT_TRUE(isFiniteDegreesOfFreedom(4999.5));
    EXPECT_FALSE(isFiniteDegreesOfFreedom(5000));
    EXPECT_FALSE(isFiniteDegreesOfFreedom(0));
    EXPECT_FALSE(isFiniteDegreesOfFreedom(-1));
}

TEST_F(DegreesOfFreedomTest, TheEstimatedValueTakesTheNormalDistribution) {
    EXPECT_TRUE(studentsTApplies(analysis, 10));
    // The degrees of freedom stay at 10; the flag alone rules out Student's t.
    analysis.mainTable.UseEstimatedValue = true;
    EXPECT_FALSE(studentsTApplies(analysis, 10));
}

TEST_F(DegreesOfFreedomTest, StoredValueIsTheDegreesOfFreedomPlusOne) {
    EXPECT_EQ(storedDegreesOfFreedom(9), 10.0);
    EXPECT_EQ(storedDegreesOfFreedom(0), 0.0);
    EXPECT_EQ(storedDegreesOfFreedom(5000), 0.0);
    EXPECT_TRUE(isInfiniteStoredDegreesOfFreedom(0));
    // A stored 1 would mean zero degrees of freedom, which counts as infinite.
    EXPECT_TRUE(isInfiniteStoredDegreesOfFreedom(1));
    EXPECT_FALSE(isInfiniteStoredDegreesOfFreedom(1.5));
    EXPECT_FALSE(isInfiniteStoredDegreesOfFreedom(4999));
    EXPECT_TRUE(isInfiniteStoredDegreesOfFreedom(5000));
}

TEST_F(DegreesOfFreedomTest, CoverageFactorIsTBelowFiveThousandAndNormalFrom) {
    EXPECT_NEAR(tOrNormalCoverageFactor(0.95, 10), 2.228, 5e-4);
    EXPECT_NEAR(tOrNormalCoverageFactor(0.95, 4999), ref::tQuantile(4999, 0.975), 1e-12);
    for (double dof : {5000.0, 1e7, 0.0, -2.0}) {
        SCOPED_TRACE(dof);
        EXPECT_NEAR(tOrNormalCoverageFactor(0.95, dof), ref::normalQuantile(0.975), 1e-14);
    }
    // Student's t has the heavier tails, so the factor steps down slightly at the border.
    EXPECT_GT(tOrNormalCoverageFactor(0.95, 4999), tOrNormalCoverageFactor(0.95, 5000));
}

}  // namespace
