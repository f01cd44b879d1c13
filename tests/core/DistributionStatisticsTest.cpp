// The statistics table of the bias worksheet's distribution against the
// moments of each distribution (closed forms and Boost.Math).
#include <gtest/gtest.h>

#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <cmath>
#include <numbers>

#include "core/DistributionStatistics.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kInf = QString(QChar(0x221E));
// The minus sign is followed by a space, and the comparisons below are on the exact text.
const QString kMinusInf = QStringLiteral("- ") + QString(QChar(0x221E));

// Baseline shared by the tests, each of which overrides what its distribution needs. The three
// preformatted texts must come back unchanged, while centre 10 and half-width 0.25 are formatted
// with valueFormat and nominalUnits, giving bounds such as "10.250 V".
DistributionStatisticsInputs inputs(const QString& name) {
    DistributionStatisticsInputs in;
    in.distribution = name;
    in.populationBias = "0.000 V";
    in.nominalValue = "10.000 V";
    in.standardDeviation = "5.1021 mV";
    in.centre = 10;
    in.valueFormat = "#,##0.000";
    in.nominalUnits = "V";
    in.halfWidth = 0.25;
    return in;
}

TEST(DistributionStatisticsTest, SymmetricShapesShowTheirKurtosisAndBounds) {
    // The kurtosis here is the plain fourth standardised moment, not the excess over 3, so the
    // uniform shape has 1.8 and not -1.2.
    const double pi2 = std::numbers::pi * std::numbers::pi;
    struct Case {
        const char* name;
        double kurtosis;
    } cases[] = {
        {"Uniform", 1.8},
        {"Triangular", 2.4},
        {"U-Shaped", 1.5},
        {"Quadratic", 15.0 / 7.0},
        // The raised cosine on [-a, a]: 9(π⁴/5 - 4(π² - 6)) / (π² - 6)².
        {"Cosine", 9 * (pi2 * pi2 / 5 - 4 * (pi2 - 6)) / ((pi2 - 6) * (pi2 - 6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = PrepareDistributionStatistics(inputs(c.name));
        EXPECT_EQ(s[0], c.name);
        EXPECT_EQ(s[2], "10.000 V");
        EXPECT_EQ(s[4], "10.000 V");
        EXPECT_EQ(s[5], "10.250 V");
        EXPECT_EQ(s[6], "9.750 V");
        EXPECT_EQ(s[8], "0");
        // The table holds text, so the reference is rounded to the same four decimals: 15/7 must
        // read "2.1429".
        EXPECT_EQ(s[9], QString::number(c.kurtosis, 'f', 4));
        // Entry 10 stays empty for these shapes; the lognormal fills it.
        EXPECT_EQ(s[10], "");
        EXPECT_EQ(s[11], kInf);
        // Entries 1, 3 and 7 are what the worksheet shows.
        EXPECT_EQ(s[1], "0.000 V");
        EXPECT_EQ(s[3], "10.000 V");
        EXPECT_EQ(s[7], "5.1021 mV");
    }
}

TEST(DistributionStatisticsTest, NormalIsUnboundedWithKurtosisThree) {
    const auto s = PrepareDistributionStatistics(inputs("Normal"));
    EXPECT_EQ(s[0], "Normal");
    EXPECT_EQ(s[5], kInf);
    EXPECT_EQ(s[6], kMinusInf);
    EXPECT_EQ(s[8], "0");
    EXPECT_EQ(s[9], "3");
    EXPECT_EQ(s[11], kInf);
}

TEST(DistributionStatisticsTest, StudentsTKurtosisAndDegreesOfFreedom) {
    struct Case {
        double n;
        const char* kurtosis;
        const char* dof;
    } cases[] = {{5, "0", "4"}, {11, "4", "10"}, {3, "0", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        DistributionStatisticsInputs in = inputs("Student's t");
        in.sampleSize = c.n;
        const auto s = PrepareDistributionStatistics(in);
        EXPECT_EQ(s[9], c.kurtosis);
        EXPECT_EQ(s[11], c.dof);
        EXPECT_EQ(s[5], kInf);
        EXPECT_EQ(s[6], kMinusInf);
    }
    // 3(ν - 2)/(ν - 4) for ν = 14: 3.6.
    DistributionStatisticsInputs in = inputs("Student's t");
    in.sampleSize = 15;
    EXPECT_DOUBLE_EQ(TextNumber(PrepareDistributionStatistics(in)[9]), 3.6);
}

TEST(DistributionStatisticsTest, LognormalMomentsAboutItsMode) {
    DistributionStatisticsInputs in = inputs("LogNormal");
    // A shape of 0 is the limit in which the lognormal becomes normal: skewness 0 and kurtosis 3.
    // The name also comes back respelled, "LogNormal" as "Lognormal".
    in.lognormalShape = 0;
    in.physicalLimit = 0;
    auto s = PrepareDistributionStatistics(in);
    EXPECT_EQ(s[0], "Lognormal");
    EXPECT_EQ(s[8], "0.0000");
    EXPECT_EQ(s[9], "3.0000");
    EXPECT_EQ(s[10], "0.0000");

    // With the mode m = e^(μ - σ²) at 10: Boost's mean, median, skewness and
    // (non-excess) kurtosis.
    const double sigma = 0.4;
    // The centre of 10 is taken as the mode. Solving m = e^(μ - σ²) for μ gives ln 10 + 0.16,
    // about 2.463.
    const double mu = std::log(10.0) + sigma * sigma;
    const boost::math::lognormal_distribution<double> d(mu, sigma);
    in.lognormalShape = sigma;
    // More decimals are needed because the results are parsed back from text: three would round
    // away what the 1e-6 comparison checks. Skewness and kurtosis keep four decimals whatever this
    // format says, hence their 5e-5.
    in.valueFormat = "#,##0.000000";
    s = PrepareDistributionStatistics(in);
    EXPECT_NEAR(TextNumber(s[2]), boost::math::mean(d), 1e-6);
    EXPECT_NEAR(TextNumber(s[4]), boost::math::median(d), 1e-6);
    EXPECT_NEAR(TextNumber(s[8]), boost::math::skewness(d), 5e-5);
    EXPECT_NEAR(TextNumber(s[9]), boost::math::kurtosis(d), 5e-5);
    EXPECT_EQ(s[5], kInf);
    EXPECT_EQ(s[6], "0.000000 V");
    // The same input object is changed step by step, so the shape of 0.4 and the six-decimal
    // format still apply. The physical limit now becomes the upper bound, and the lower side is
    // open.
    in.lognormalBoundedBelow = false;
    in.physicalLimit = 12;
    s = PrepareDistributionStatistics(in);
    EXPECT_EQ(s[5], "12.000000 V");
    EXPECT_EQ(s[6], kMinusInf);

    // From an origin of its own (a fitted or entered physical limit) the
    // moments are those of x - origin, whose mode lies 10 - origin above it.
    const double origin = 6.285658, s2 = 0.199485;
    in.lognormalShape = s2;
    in.lognormalBoundedBelow = true;
    in.physicalLimit = origin;
    const boost::math::lognormal_distribution<double> shifted(std::log(10 - origin) + s2 * s2, s2);
    s = PrepareDistributionStatistics(in);
    EXPECT_NEAR(TextNumber(s[2]), origin + boost::math::mean(shifted), 1e-6);
    EXPECT_NEAR(TextNumber(s[4]), origin + boost::math::median(shifted), 1e-6);
    EXPECT_EQ(s[6], "6.285658 V");
    // Bounded above at 12 it is the mirror image: mean and median below the mode.
    in.lognormalBoundedBelow = false;
    in.physicalLimit = 12;
    // The mode lies 12 - 10 = 2 below the limit, so the reference is built on ln 2 and its moments
    // are subtracted from 12. The mean comes to about 12 - 2.123 = 9.877, below the mode of 10.
    const boost::math::lognormal_distribution<double> mirrored(std::log(2.0) + s2 * s2, s2);
    s = PrepareDistributionStatistics(in);
    EXPECT_NEAR(TextNumber(s[2]), 12 - boost::math::mean(mirrored), 1e-6);
    EXPECT_NEAR(TextNumber(s[4]), 12 - boost::math::median(mirrored), 1e-6);
}

TEST(DistributionStatisticsTest, AnExponentialIsComputedFromItsPhysicalLimit) {
    DistributionStatisticsInputs in = inputs("Exponential");
    in.physicalLimit = 10;
    in.standardUncertainty = 0.2;
    in.valueFormat = "#,##0.000000";
    // Boost takes the rate, the reciprocal of the standard uncertainty. With 0.2 the mean lies 0.2
    // from the limit, at 10.2, and the median 0.2 · ln 2 from it, at about 10.139.
    const boost::math::exponential_distribution<double> d(1 / 0.2);
    auto s = PrepareDistributionStatistics(in);
    EXPECT_EQ(s[0], "Exponential");
    EXPECT_NEAR(TextNumber(s[2]), 10 + boost::math::mean(d), 1e-6);
    EXPECT_NEAR(TextNumber(s[4]), 10 + boost::math::median(d), 1e-6);
    EXPECT_EQ(s[5], kInf);
    EXPECT_EQ(s[6], "10.000000 V");
    EXPECT_NEAR(TextNumber(s[8]), boost::math::skewness(d), 1e-12);
    EXPECT_NEAR(TextNumber(s[9]), boost::math::kurtosis(d), 1e-12);
    // Running down from an upper physical limit it mirrors.
    in.exponentialRunsUp = false;
    s = PrepareDistributionStatistics(in);
    EXPECT_NEAR(TextNumber(s[2]), 10 - boost::math::mean(d), 1e-6);
    EXPECT_EQ(s[5], "10.000000 V");
    EXPECT_EQ(s[6], kMinusInf);
    EXPECT_EQ(s[8], "-2.0000");
}

TEST(DistributionStatisticsTest, NoDistributionLeavesNothingFromAnEarlierOne) {
    const auto s = PrepareDistributionStatistics(inputs(""));
    // Entries 1, 3 and 7 are left out because they are passed through from the inputs and don't
    // depend on a distribution.
    for (int i : {0, 2, 4, 5, 6, 8, 9, 10, 11})
        EXPECT_TRUE(s[i].isEmpty()) << i;
    EXPECT_EQ(s[3], "10.000 V");
}

}  // namespace
