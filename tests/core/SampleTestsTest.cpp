/*
 * Checks the sample statistics and the normality tests against Boost distributions, high-precision
 * normal functions and sums worked out in the tests themselves. The building blocks come first:
 * the chi-square quantile, the cell statistic and the gamma tail quantile. The full run over a
 * sample follows, with its mean, s, skewness, kurtosis and limits. Refusals come back as data in
 * the results and are compared as values, while a callback collects the status texts that show
 * which tests ran and in what order.
 */
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <cmath>
#include <vector>

#include "HighPrecision.h"
#include "core/Reliability.h"
#include "core/SampleStatistics.h"
#include "core/SampleTests.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class SampleTestsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    // Must stay above numbers_, which is built from it: members are initialized in the order of
    // their declaration.
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

TEST_F(SampleTestsTest, ChiSquareQuantileAgainstBoost) {
    // With 2 degrees of freedom the quantile is -2 ln(1 - p), here -2 ln 0.05 = 5.9915. With 1 it
    // is the square of a normal quantile, 0.6745^2 = 0.4549.
    EXPECT_NEAR(ChiSquareQuantile(0.95, 2.0), 5.9915, 5e-5);
    EXPECT_NEAR(ChiSquareQuantile(0.5, 1.0), 0.4549, 5e-5);
    for (double dof : {1.0, 2.0, 3.5, 10.0, 40.0}) {
        for (double p : {0.01, 0.5, 0.95, 0.99999}) {
            const double expected = static_cast<double>(boost::math::quantile(
                boost::math::chi_squared_distribution<ref::Real>(ref::Real(dof)), ref::Real(p)));
            // The allowance is absolute for quantiles near 0 and relative for large ones, so one
            // factor serves both tails.
            EXPECT_NEAR(ChiSquareQuantile(p, dof), expected, 1e-9 * (1.0 + expected))
                << p << " " << dof;
        }
    }
    // p = 1 has no finite quantile and 0 degrees of freedom no density; both give exactly 0
    // instead of infinity or NaN.
    EXPECT_EQ(ChiSquareQuantile(1.0, 2.0), 0.0);
    EXPECT_EQ(ChiSquareQuantile(0.5, 0.0), 0.0);
}

TEST_F(SampleTestsTest, ChiSquareStatisticOverCells) {
    const auto Phi = [](double x) { return ref::normalCdf(x); };
    // Cells [-1, 0) and [0, 1] hold 2 and 3 values.
    const std::vector<double> v{0.5, -1.0, 1.0, -0.5, 0.0};
    // By symmetry both cells expect 5 x 0.3413 = 1.7067 values, so the statistic is 0.0504 +
    // 0.9800 = 1.0304.
    const double E = 5.0 * (Phi(0.0) - Phi(-1.0));
    EXPECT_NEAR(ChiSquareStatistic(v, 1.0, 0.0, 2), (2 - E) * (2 - E) / E + (3 - E) * (3 - E) / E,
                1e-12);
    // Empty cells add nothing, however many values they should hold.
    const std::vector<double> u{-1.0, -0.9, 1.0};
    // Four cells of width 0.5 span -1 to 1 and hold 2, 0, 0 and 1 values, so just the first and
    // the last enter the sum.
    const double E1 = 3.0 * (Phi(-0.5) - Phi(-1.0));
    const double E4 = 3.0 * (Phi(1.0) - Phi(0.5));
    EXPECT_NEAR(ChiSquareStatistic(u, 1.0, 0.0, 4),
                (2 - E1) * (2 - E1) / E1 + (1 - E4) * (1 - E4) / E4, 1e-12);
    // Standardized by the given mean and s first.
    const std::vector<double> scaled{11.0, 8.0, 12.0, 9.0, 10.0};
    // (11 - 10) / 2 = 0.5, (8 - 10) / 2 = -1 and so on give back the values of v.
    EXPECT_NEAR(ChiSquareStatistic(scaled, 2.0, 10.0, 2), ChiSquareStatistic(v, 1.0, 0.0, 2),
                1e-12);
    // Equal values span a range of zero width that cannot be divided into cells; the result is 0,
    // as for an empty sample.
    EXPECT_EQ(ChiSquareStatistic(std::vector<double>{1.0, 1.0}, 1.0, 0.0, 3), 0.0);
    EXPECT_EQ(ChiSquareStatistic({}, 1.0, 0.0, 3), 0.0);
}

TEST_F(SampleTestsTest, GammaTailQuantilesAgainstBoost) {
    const double scale = 0.25, shape = 12.0;
    const boost::math::gamma_distribution<double> g(shape, scale);
    // The scale goes before the shape here, while Boost takes the shape first. A first argument of
    // 0 leads to the lower tail, (1 - 0.95) / 2 = 0.025, and 50, far above the mean 12 x 0.25 = 3,
    // to the upper one at 0.975.
    const GammaQuantile lower = GammaTailQuantile(0.0, 0.95, QStringLiteral("Gamma"), scale, shape);
    const GammaQuantile upper =
        GammaTailQuantile(50.0, 0.95, QStringLiteral("Gamma"), scale, shape);
    for (const GammaQuantile& q : {lower, upper}) {
        EXPECT_FALSE(q.failed);
        EXPECT_FALSE(q.refusal);
    }
    EXPECT_NEAR(lower.x, boost::math::quantile(g, 0.025), 2e-5);
    EXPECT_NEAR(upper.x, boost::math::quantile(g, 0.975), 2e-5);
    // A density that cannot be evaluated is refused once and gives 0.
    const GammaQuantile bad = GammaTailQuantile(0.0, 0.95, QStringLiteral("Gamma"), -1.0, shape);
    EXPECT_EQ(bad.x, 0.0);
    EXPECT_TRUE(bad.failed);
    EXPECT_EQ(bad.refusal, (Refusal{kFunctionIntegrationErrorTitle, kFunctionIntegrationErrorText,
                                    MsgIcon::Critical}));
}

TEST_F(SampleTestsTest, StatisticsAndLimitsOfASample) {
    std::vector<double> x;
    for (int i = 0; i < 40; ++i)
        x.push_back(std::sin(i * 1.7) + 0.3 * std::cos(i * i * 0.3));
    std::vector<QString> statuses;
    const NormalityTestRun run =
        RunNormalityTests(x, 0.95, [&](const QString& t) { statuses.push_back(t); });
    EXPECT_FALSE(run.failure);
    EXPECT_TRUE(run.refusals.empty());
    const double mean = run.mean, s = run.s, skew = run.skewness, kurt = run.kurtosis;
    const NormalityTestPanels& limits = run.limits;
    const std::int16_t skewResult = run.skewnessResult, kurtResult = run.kurtosisResult;

    // The divisor n - 1 throughout.
    double m = 0;
    for (double v : x)
        m += v;
    m /= x.size();
    double m2 = 0, m3 = 0, m4 = 0;
    for (double v : x) {
        m2 += std::pow(v - m, 2);
        m3 += std::pow(v - m, 3);
        m4 += std::pow(v - m, 4);
    }
    const double sd = std::sqrt(m2 / 39.0);
    EXPECT_NEAR(mean, m, 1e-15);
    EXPECT_NEAR(s, sd, 1e-14);
    EXPECT_NEAR(skew, m3 / (39.0 * std::pow(sd, 3)), 1e-13);
    EXPECT_NEAR(kurt, m4 / (39.0 * std::pow(sd, 4)), 1e-13);

    // Skewness limits: +-z sd of the simulated statistic.
    double simSd = SimulatedStatisticMoments(40, QStringLiteral("Skewness"), 0, 0).sd;
    EXPECT_NEAR(limits.skewness.upper, ref::normalQuantile(0.975) * simSd, 1e-12);
    EXPECT_EQ(limits.skewness.lower, -limits.skewness.upper);
    // -1 marks a statistic outside its limits, 0 one that is accepted.
    EXPECT_EQ(skewResult, limits.skewness.lower > skew || skew > limits.skewness.upper ? -1 : 0);

    // Kurtosis limits: central quantiles of the moment-fitted gamma.
    const MomentDistribution kurtosis =
        SimulatedStatisticMoments(40, QStringLiteral("Kurtosis"), 0, 0);
    const double simMean = kurtosis.mean;
    simSd = kurtosis.sd;
    // A gamma has mean shape x scale and variance shape x scale^2, so the scale is variance / mean
    // and the shape mean / scale. A mean of 3 and an sd of 1 would give 1/3 and 9.
    const double scale = simSd * simSd / simMean;
    const boost::math::gamma_distribution<double> g(simMean / scale, scale);
    EXPECT_NEAR(limits.kurtosis.lower, boost::math::quantile(g, 0.025), 1e-4);
    EXPECT_NEAR(limits.kurtosis.upper, boost::math::quantile(g, 0.975), 1e-4);
    EXPECT_GT(limits.kurtosis.lower, 0.0);
    EXPECT_EQ(kurtResult, limits.kurtosis.lower > kurt || kurt > limits.kurtosis.upper ? -1 : 0);
    EXPECT_EQ(statuses, (std::vector<QString>{kRunningSkewnessTestText, kRunningKurtosisTestText}));

    // A statistic on a limit is accepted.
    const TestLimits l = SkewnessTest(0.0, 40, 0.95).limits;
    EXPECT_EQ(SkewnessTest(l.upper, 40, 0.95).result, 0);
    // Just past the limit the result flips, which pins the comparison as strict.
    EXPECT_EQ(SkewnessTest(l.upper * 1.0001, 40, 0.95).result, -1);
}

TEST_F(SampleTestsTest, ASampleWithoutSpreadFails) {
    // Ten times 0.1 adds up to 0.9999999999999999 in doubles, so a computed spread need not be
    // exactly 0; the sample must fail all the same.
    for (const std::vector<double>& x :
         {std::vector<double>(10, 0.1), std::vector<double>{3.0}, std::vector<double>{}}) {
        std::vector<QString> statuses;
        const NormalityTestRun run =
            RunNormalityTests(x, 0.95, [&](const QString& t) { statuses.push_back(t); });
        EXPECT_TRUE(run.failure);
        EXPECT_EQ(run.refusals,
                  (Refusals{{kTestFailedTitle, kTestFailedText, MsgIcon::Information}}));
        EXPECT_TRUE(statuses.empty());  // no test ran
        if (x.size() == 10) {
            EXPECT_NEAR(run.mean, 0.1, 1e-15);
        }
    }
}

}  // namespace
