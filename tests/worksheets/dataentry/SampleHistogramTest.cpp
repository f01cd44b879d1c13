#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <vector>

#include "support/GroupsUnderTest.h"
#include "worksheets/dataentry/GridStatistics.h"
#include "worksheets/dataentry/SampleHistogram.h"
#include "support/TestSeparators.h"

namespace {

// Thirty readings of a 10 V source, in volts.
const std::vector<double> kThirty{
    10.0012, 9.9987, 10.0003, 10.0021, 9.9995,  10.0008, 9.9979, 10.0001, 10.0015, 9.9992,
    10.0006, 9.9968, 10.0011, 10.0002, 9.9999,  10.0030, 9.9985, 10.0004, 10.0009, 9.9990,
    10.0017, 9.9997, 10.0000, 9.9983,  10.0013, 10.0005, 9.9994, 10.0025, 9.9989,  10.0007};

struct Moments {
    double mean, sd;
};
Moments moments(const std::vector<double>& x) {
    const auto n = static_cast<double>(x.size());
    double m = 0.0;
    for (double v : x)
        m += v;
    m /= n;
    double ss = 0.0;
    for (double v : x)
        ss += (v - m) * (v - m);
    return {m, std::sqrt(ss / (n - 1.0))};
}

// The chi-square of equal cells between the smallest and largest
// standardized value, empty cells left out, with Boost's normal distribution.
double referenceChiSquare(const std::vector<double>& x, double mean, double sd, int k) {
    std::vector<double> z;
    for (double v : x)
        z.push_back((v - mean) / sd);
    const double lo = *std::min_element(z.begin(), z.end());
    const double hi = *std::max_element(z.begin(), z.end());
    const double w = (hi - lo) / k;
    std::vector<int> counts(static_cast<size_t>(k), 0);
    for (double v : z)
        ++counts[static_cast<size_t>(std::clamp(static_cast<int>((v - lo) / w), 0, k - 1))];
    const boost::math::normal_distribution<double> normal;
    double chi = 0.0;
    for (int j = 0; j < k; ++j) {
        if (counts[static_cast<size_t>(j)] == 0)
            continue;
        const double e =
            static_cast<double>(x.size()) *
            (boost::math::cdf(normal, lo + (j + 1) * w) - boost::math::cdf(normal, lo + j * w));
        chi += (counts[static_cast<size_t>(j)] - e) * (counts[static_cast<size_t>(j)] - e) / e;
    }
    return chi;
}

TEST(SampleHistogram, TheAutomaticCountIsTheCandidateMostLikeANormalSample) {
    const Moments m = moments(kThirty);
    // round-half-even(2 sqrt 30 + 1) = 12, down to 4.
    int expected = 0;
    double best = 1.0;
    for (int k = 12; k >= 4; --k) {
        const double p =
            boost::math::gamma_p((k - 3) / 2.0, referenceChiSquare(kThirty, m.mean, m.sd, k) / 2.0);
        if (p < best) {
            best = p;
            expected = k;
        }
    }
    ASSERT_GT(expected, 0);
    EXPECT_EQ(automaticColumnCount(kThirty, m.sd, m.mean), expected);
}

TEST(SampleHistogram, ASampleWithoutSpreadTakesTheFirstCandidateAndNoneTakesNothing) {
    // Nine equal values: 2 sqrt 9 + 1 = 7, judged with a chi-square of 0.
    EXPECT_EQ(automaticColumnCount(std::vector<double>(9, 10.0), 0.0, 10.0), 7);
    EXPECT_EQ(automaticColumnCount(std::vector<double>{}, 0.0, 0.0), 0);
}

TEST(SampleHistogram, ATypedCountIsRoundedClearedOrRefused) {
    using O = ColumnCountEntry::Outcome;
    struct Case {
        const char* text;
        int current;
        O outcome;
        int count;
    } cases[] = {
        {"2.5", 5, O::Set, 3},         {"12", 0, O::Set, 12},       {"0.4", 5, O::Cleared, 0},
        {"", 5, O::Cleared, 0},        {"0.4", 0, O::Unchanged, 0}, {"-3", 5, O::NotPositive, 5},
        {"2001", 5, O::TooMany, 2000}, {"2000", 5, O::Set, 2000},
    };
    for (const Case& c : cases) {
        const ColumnCountEntry e = typedColumnCount(QString::fromLatin1(c.text), c.current, 2000);
        EXPECT_EQ(e.outcome, c.outcome) << c.text;
        EXPECT_EQ(e.count, c.count) << c.text;
    }
}

TEST(SampleHistogram, EachCountedValueKeepsItsOwnRowsWeight) {
    // Cells: the excluded row 2 is not counted; its count must not slide
    // onto the value of row 3.
    const QList<SampleRowText> rows{{"10.1", "0.1", "", "2"},
                                    {"10.2 *", "0.2", "", "5", true},
                                    {"10.3", "0.3", "", "0"},
                                    {"10.4", "0.4", "", "3.4"}};
    GridStatistics s;
    GridStatisticsInputs in;
    in.type = SampleType::Cells;
    in.nominal = 10.0;
    ComputeGridStatistics(rows, in, s);
    ASSERT_EQ(s.valueCount, 3);
    EXPECT_EQ(histogramWeights(s, SampleType::Cells, rows, false), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(histogramWeights(s, SampleType::Cells, rows, true), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(histogramWeights(s, SampleType::Values, rows, true), (std::vector<int>{1, 1, 1}));
}

TEST(SampleHistogram, AxisTextsFollowTheOptionAndTheUnits) {
    GroupsUnderTest g;
    g.settings.ThousandsSeparator = QStringLiteral(",");
    g.settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(g.settings);
    HistogramAxisUnits u;
    u.statisticsFormat = QStringLiteral("#,##0.0000");
    // Measured values in mV of a volt nominal: three decimals of the volts become none.
    u.measurementRatio = 1000.0;
    u.measurementUnits = QStringLiteral("mV");
    auto t = histogramAxisTexts(9.999, 10.001, u);
    EXPECT_EQ(t[0], "9,999.0000");
    EXPECT_EQ(t[1], "10,000.0000");
    EXPECT_EQ(t[2], "10,001.0000");
    // ppm measured values: in nominal units, six decimals fewer, but at least one.
    u.measurementUnits = QStringLiteral("ppm");
    t = histogramAxisTexts(9.94, 10.06, u);
    EXPECT_EQ(t[0], "9.9");
    // Deviations in uV of a volt measurement: six decimals fewer.
    u.deviations = true;
    u.measurementRatio = 1.0;
    u.measurementUnits = QStringLiteral("V");
    u.deviationRatio = 1.0e6;
    u.deviationUnits = QStringLiteral("uV");
    u.statisticsFormat = QStringLiteral("#,##0.0000000");
    t = histogramAxisTexts(-12.0, 30.0, u);
    EXPECT_EQ(t[0], "-12.0");
    EXPECT_EQ(t[1], "9.0");
    EXPECT_EQ(t[2], "30.0");
    // Deviations in ppm keep their own ends, low and high.
    u.deviationUnits = QStringLiteral("ppm");
    u.statisticsFormat = QStringLiteral("#,##0.00000000");
    t = histogramAxisTexts(-1.5, 2.5, u);
    EXPECT_EQ(t[0], "-1.50");
    EXPECT_EQ(t[2], "2.50");
}

TEST(SampleHistogram, BarLabelsStepFromTheLowToTheHighEnd) {
    GroupsUnderTest g;
    g.settings.ThousandsSeparator = QStringLiteral(",");
    g.settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(g.settings);
    EXPECT_EQ(histogramBarLabels(1.0, 2.0, 3, QStringLiteral("0.0")),
              (QStringList{"1.0", "1.5", "2.0"}));
    EXPECT_EQ(histogramBarLabels(7.25, 7.25, 1, QStringLiteral("0.00")), (QStringList{"7.25"}));
    // Classes 0.0001 wide under a three-decimal display take the fourth
    // decimal that tells them apart.
    EXPECT_EQ(histogramBarLabels(10.0, 10.0004, 5, QStringLiteral("#,##0.000")),
              (QStringList{"10.0000", "10.0001", "10.0002", "10.0003", "10.0004"}));
    EXPECT_EQ(histogramBarLabels(1000.0, 3000.0, 3, QStringLiteral("#,##0")),
              (QStringList{"1,000", "2,000", "3,000"}));
}

// Labels are computed in double: 10.000098 is no "10.00009823" (its single
// precision value), and 2000 classes 1e-9 wide take the one decimal more that
// tells them apart, not digits that single precision makes up.
TEST(SampleHistogram, BarLabelsAreExactAndTakeTheDigitsTheStepNeeds) {
    GroupsUnderTest g;
    g.settings.ThousandsSeparator = QStringLiteral(",");
    g.settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(g.settings);
    EXPECT_EQ(histogramBarLabels(10.000098, 10.000148, 6, QStringLiteral("#,##0.00000000")),
              (QStringList{"10.00009800", "10.00010800", "10.00011800", "10.00012800",
                           "10.00013800", "10.00014800"}));
    const QStringList many =
        histogramBarLabels(10.000098, 10.0001, 2000, QStringLiteral("#,##0.00000000"));
    ASSERT_EQ(many.size(), 2000);
    EXPECT_EQ(many[0], "10.000098000");
    EXPECT_EQ(many[1], "10.000098001");
    EXPECT_EQ(many[1999], "10.000100000");
    for (qsizetype i = 1; i < many.size(); ++i)
        ASSERT_NE(many[i], many[i - 1]) << i;
}

}  // namespace
