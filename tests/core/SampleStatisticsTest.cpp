#include <gtest/gtest.h>

#include <boost/math/distributions/gamma.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "core/SampleStatistics.h"
#include "core/SampleTests.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// The simulated mean and sd of a statistic, which must not fail.
std::pair<double, double> moments(std::int32_t n, const QString& statistic, double mean,
                                  double sd) {
    const MomentDistribution m = SimulatedMomentDistribution(n, statistic, mean, sd);
    EXPECT_FALSE(m.failed);
    return {m.mean, m.sd};
}

class SampleStatisticsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

// The combined generator with a shuffle table of N entries, in 64-bit
// arithmetic (no Schrage decomposition), straight from its definition.
class ReferenceGenerator {
public:
    explicit ReferenceGenerator(std::int64_t N) : N_(N), table_(N + 1) {
        s2_ = 1;
        s1_ = 1;
        for (std::int64_t j = N + 8; j >= 1; --j) {
            s1_ = 40014 * s1_ % 2147483563;
            if (j <= N)
                table_[j] = s1_;
        }
        last_ = table_[1];
        K_ = std::llround(std::nearbyint(2147483562.0 / N + 1.0));
    }
    double next() {
        s1_ = 40014 * s1_ % 2147483563;
        s2_ = 40692 * s2_ % 2147483399;
        std::int64_t j = static_cast<std::int64_t>(std::nearbyint(double(last_) / K_ + 1.0));
        j = std::min(j, N_);
        last_ = table_[j] - s2_;
        table_[j] = s1_;
        if (last_ < 1)
            last_ += 2147483562;
        return std::min(double(last_) / 2147483563.0, 0.99999988);
    }

private:
    std::int64_t N_, s1_, s2_, last_, K_;
    std::vector<std::int64_t> table_;
};

TEST_F(SampleStatisticsTest, GeneratorMatchesItsDefinition) {
    // Five entries make the rounded slot reach one past the table.
    for (std::int32_t N : {5, 32, 50500}) {
        SCOPED_TRACE(N);
        restartUniformRandom(N);
        ReferenceGenerator ref(N);
        for (int i = 0; i < 20000; ++i) {
            const double u = UniformRandom();
            ASSERT_EQ(u, ref.next()) << i;
            ASSERT_GT(u, 0.0);
            ASSERT_LE(u, 0.99999988);
        }
    }
}

TEST_F(SampleStatisticsTest, SimulationIsRepeatableAndMatchesTheory) {
    const int n = 50;
    double m1 = 0, s1 = 0, m2 = 0, s2 = 0;
    std::tie(m1, s1) = moments(n, QStringLiteral("Skewness"), m1, s1);
    std::tie(m2, s2) = moments(n, QStringLiteral("Skewness"), m2, s2);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(s1, s2);
    // The statistic is sqrt((n-1)/n) g1; Var g1 = 6(n-2)/((n+1)(n+3)).
    const double sdSkew = std::sqrt((n - 1.0) / n * 6.0 * (n - 2.0) / ((n + 1.0) * (n + 3.0)));
    EXPECT_NEAR(m1, 0.0, 4.0 * sdSkew / std::sqrt(1000.0));
    EXPECT_NEAR(s1, sdSkew, 0.04);

    double km = 0, ks = 0;
    std::tie(km, ks) = moments(n, QStringLiteral("Kurtosis"), km, ks);
    // The statistic is (n-1)/n b2, and E b2 = 3(n-1)/(n+1).
    EXPECT_NEAR(km, 3.0 * (n - 1.0) * (n - 1.0) / (n * (n + 1.0)), 0.08);
    EXPECT_GT(ks, 0.3);
    EXPECT_LT(ks, 0.9);
}

// Pinned to our own output on purpose: the fixed-seed simulation's figures
// are part of the results a user sees and must not move by a single bit.
TEST_F(SampleStatisticsTest, SimulatedMomentsAndLimitsStayBitForBit) {
    struct Pinned {
        std::int32_t n;
        double skewMean, skewSd, kurtMean, kurtSd;
        double skewLower, skewUpper, kurtLower, kurtUpper;
    };
    const Pinned cases[] = {
        {50, -0x1.c71057a5081e5p-14, 0x1.5132a37131227p-2, 0x1.6926f61573a5ap+1,
         0x1.242a238dfcc78p-1, -0x1.4a72a19678509p-1, 0x1.4a72a19678509p-1, 0x1.d0e7e0b9b1d93p+0,
         0x1.02e0213f19267p+2},
        {200, 0x1.830a7a0cf20e7p-14, 0x1.5e48b487e2417p-3, 0x1.792ef0150c493p+1,
         0x1.5b40cc9632e84p-2, -0x1.5745a2e41244cp-2, 0x1.5745a2e41244cp-2, 0x1.28eec5f0ab0cap+1,
         0x1.d2e32ad38811fp+1},
        {1500, 0x1.2e8ad6d67197fp-13, 0x1.04724bd831adfp-4, 0x1.7f78e129e111ap+1,
         0x1.04fa97dfd5facp-3, -0x1.fe7738293a02dp-4, 0x1.fe7738293a02dp-4, 0x1.602a399400fbbp+1,
         0x1.a02acb28a03c9p+1},
    };
    for (const Pinned& c : cases) {
        SCOPED_TRACE(c.n);
        // Asked first, the kurtosis gives the same figures as after the skewness.
        ForgetSimulatedMoments();
        double km0 = 0, ks0 = 0;
        std::tie(km0, ks0) = moments(c.n, QStringLiteral("Kurtosis"), km0, ks0);
        EXPECT_EQ(km0, c.kurtMean);
        EXPECT_EQ(ks0, c.kurtSd);
        ForgetSimulatedMoments();
        double sm = 0, ss = 0, km = 0, ks = 0;
        std::tie(sm, ss) = moments(c.n, QStringLiteral("Skewness"), sm, ss);
        EXPECT_EQ(sm, c.skewMean);
        EXPECT_EQ(ss, c.skewSd);
        std::tie(km, ks) = moments(c.n, QStringLiteral("Kurtosis"), km, ks);
        EXPECT_EQ(km, c.kurtMean);
        EXPECT_EQ(ks, c.kurtSd);
        const StatisticTest skewTest = SkewnessTest(0.0, c.n, 0.95);
        const StatisticTest kurtTest = KurtosisTest(3.0, c.n, 0.95);
        EXPECT_FALSE(skewTest.failure);
        EXPECT_FALSE(kurtTest.failure);
        EXPECT_TRUE(kurtTest.refusals.empty());
        const TestLimits skew = skewTest.limits, kurt = kurtTest.limits;
        EXPECT_EQ(skew.lower, c.skewLower);
        EXPECT_EQ(skew.upper, c.skewUpper);
        EXPECT_EQ(kurt.lower, c.kurtLower);
        EXPECT_EQ(kurt.upper, c.kurtUpper);
    }
}

TEST_F(SampleStatisticsTest, SimulationRefusals) {
    struct Case {
        std::int32_t n;
        QString statistic;
        bool failed;
    } cases[] = {{20, QStringLiteral("skewness"), true},
                 {0, QStringLiteral("Kurtosis"), false},
                 {500000, QStringLiteral("Kurtosis"), true}};
    for (const Case& c : cases) {
        const MomentDistribution m = SimulatedMomentDistribution(c.n, c.statistic, 7.0, 8.0);
        EXPECT_EQ(m.failed, c.failed) << c.n;
        EXPECT_EQ(m.mean, 7.0);
        EXPECT_EQ(m.sd, 8.0);
    }
}

TEST_F(SampleStatisticsTest, MomentStatisticAndGammaDensity) {
    EXPECT_NEAR(MomentStatistic(std::vector<double>{1, 2, 3}, 3), 0.0, 1e-15);
    EXPECT_NEAR(MomentStatistic(std::vector<double>{1, 2, 3, 4}, 4),
                10.25 / ((5.0 / 3.0) * (5.0 / 3.0)) / 3.0, 1e-14);
    EXPECT_NEAR(MomentStatistic(std::vector<double>{1, 2, 3, 4}, 4), 1.23, 1e-12);

    EXPECT_EQ(GammaDensity(0.0, 2.0, 3.0), 0.0);
    EXPECT_NEAR(GammaDensity(1.5, 2.0, 1.0), std::exp(-0.75) / 2.0, 1e-15);
    for (double k : {0.7, 3.0, 40.0}) {
        const boost::math::gamma_distribution<double> g(k, 0.3);
        for (double x : {0.1, 1.0, 12.0})
            EXPECT_NEAR(GammaDensity(x, 0.3, k), boost::math::pdf(g, x),
                        1e-12 * (1.0 + boost::math::pdf(g, x)));
    }
}

// A sample far from zero has the shape of its centred twin: the moments come
// from deviations about the mean, not from a sum of squares of raw values.
TEST_F(SampleStatisticsTest, OffsetSamplesHaveTheMomentsOfTheirCentredTwins) {
    // Exact decimal arithmetic over the ten readings of an 8.5-digit voltmeter:
    // mean 10.000012334, s 2.0655911e-8, skewness 0.89865317, kurtosis 3.2033203125.
    const std::vector<double> volts{10.00001234, 10.00001235, 10.00001233, 10.00001231,
                                    10.00001233, 10.00001231, 10.00001234, 10.00001238,
                                    10.00001233, 10.00001232};
    const CentralMomentSums c = CentralSums(volts);
    EXPECT_NEAR(c.mean, 10.000012334, 1e-14);
    EXPECT_NEAR(std::sqrt(c.m2 / 9.0), 2.0655911e-8, 1e-14);
    EXPECT_NEAR(MomentStatistic(volts, 3), 0.89865317, 2e-5);
    EXPECT_NEAR(MomentStatistic(volts, 4), 3.2033203125, 2e-5);

    // The twin: k in a skewed pattern, and its offset copies.
    const std::vector<int> k{0, 1, 1, 2, 3, 3, 3, 5, 8, 13, 2, 1, 0, 4};
    std::vector<double> twin;
    for (int v : k)
        twin.push_back(v);
    const double skew = MomentStatistic(twin, 3), kurt = MomentStatistic(twin, 4);
    struct Case {
        double offset, step;
    } cases[] = {{10.0, 1e-8}, {1000.0, 1e-6}, {1e6, 1e-3}, {-1e6, 1e-3}};
    for (const Case& o : cases) {
        SCOPED_TRACE(o.offset);
        std::vector<double> x;
        for (int v : k)
            x.push_back(o.offset + v * o.step);
        // Rounding each value to a double moves it by up to half an ulp of the
        // offset: about 1e-7 of a step.
        EXPECT_NEAR(MomentStatistic(x, 3), skew, 1e-5);
        EXPECT_NEAR(MomentStatistic(x, 4), kurt, 1e-5);
        const CentralMomentSums cx = CentralSums(x), ct = CentralSums(twin);
        EXPECT_NEAR(std::sqrt(cx.m2) / o.step, std::sqrt(ct.m2), 1e-5);
    }

    // Weights count a value that many times.
    const std::vector<double> values{3.0, 5.0, 10.0}, weights{2.0, 1.0, 3.0};
    const std::vector<double> repeated{3.0, 3.0, 5.0, 10.0, 10.0, 10.0};
    const CentralMomentSums w = CentralSums(values, weights), r = CentralSums(repeated);
    EXPECT_DOUBLE_EQ(w.count, 6.0);
    EXPECT_DOUBLE_EQ(w.mean, r.mean);
    EXPECT_NEAR(w.m2, r.m2, 1e-12);
    EXPECT_NEAR(w.m3, r.m3, 1e-11);
    EXPECT_NEAR(w.m4, r.m4, 1e-10);
    // No spread: no shape.
    EXPECT_TRUE(std::isnan(MomentStatistic(std::vector<double>{1e6 + 0.1, 1e6 + 0.1}, 3)));
}

TEST_F(SampleStatisticsTest, SortAndExtremes) {
    std::vector<double> v{3, 1, 2};
    QuickSortValues(v, 0, 2);
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
    std::vector<double> w{3, 1, 2};
    QuickSortValues(w, 1, 1);
    EXPECT_EQ(w, (std::vector<double>{3, 1, 2}));

    EXPECT_EQ(MaxOf(2.5, 1), 2);
    EXPECT_EQ(MaxOf(3.5, 1), 4);
    EXPECT_EQ(MinOf(-1.5, 0), -2);
    EXPECT_EQ(MinOf(7, 7), 7);
    EXPECT_EQ(MaxOf(1e12, 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(MinOf(-1e12, 0), std::numeric_limits<std::int32_t>::min());
    const float zero = 0.0f;
    const float negativeZero = -0.0f;
    EXPECT_TRUE(std::signbit(MaxSingle(negativeZero, zero)));  // equal: the first
    EXPECT_EQ(MaxSingle(1.0f, 2.0f), 2.0f);
}

}  // namespace
