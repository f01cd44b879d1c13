#include <gtest/gtest.h>

#include <cmath>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/dataentry/GridStatistics.h"

namespace {

// Hand-computed fixtures; closed forms are in the comments.
class GridStatisticsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    static SampleRowText row(const char* m, const char* d, const char* s = "", const char* k = "",
                             bool excluded = false) {
        return {m, d, s, k, excluded};
    }
    static GridStatistics compute(const QList<SampleRowText>& rows, GridStatisticsInputs in) {
        GridStatistics s;
        ComputeGridStatistics(rows, in, s);
        return s;
    }
};

TEST_F(GridStatisticsTest, SampledValuesUseTheDeviationColumnAndConvertByTheDeviationRatio) {
    // Deviations 1, 2, 3, 4, 10: m = 4, v = (130 - 5*16)/4 = 12.5,
    // mu3 = 180/4 = 45, mu4 = 1394/4 = 348.5.
    const QList<SampleRowText> rows{row("11", "1"), row("12", "2"), row("13", "3"), row("14", "4"),
                                    row("20", "10")};
    struct Case {
        double D;
        double sd;
    } cases[] = {{1.0, std::sqrt(12.5)}, {1000.0, std::sqrt(12.5) / 1000.0}};
    for (const Case& c : cases) {
        GridStatisticsInputs in;
        in.nominal = 10.0;
        in.deviationRatio = c.D;
        const GridStatistics s = compute(rows, in);
        EXPECT_EQ(s.valueCount, 5);
        EXPECT_DOUBLE_EQ(s.sampleCount, 5.0);
        EXPECT_DOUBLE_EQ(s.deviationColumnMean, 4.0);
        EXPECT_DOUBLE_EQ(s.sampleMean, 10.0 + 4.0 / c.D);
        EXPECT_NEAR(s.stdDeviation, c.sd, 1e-12 * c.sd);
        EXPECT_NEAR(s.columnStdDeviation, std::sqrt(12.5), 1e-12);
        EXPECT_NEAR(s.meanStdDeviation, c.sd / std::sqrt(5.0), 1e-12 * c.sd);
        EXPECT_NEAR(s.skewness, 45.0 / std::pow(12.5, 1.5), 1e-12);
        EXPECT_NEAR(s.kurtosis, 348.5 / (12.5 * 12.5), 1e-12) << "not reduced by 3";
        ASSERT_EQ(s.measuredValues.size(), 6);
        EXPECT_DOUBLE_EQ(s.measuredValues[5], 20.0);
        EXPECT_DOUBLE_EQ(s.deviationValues[5], 10.0);
    }
}

TEST_F(GridStatisticsTest, CellsRoundTheirCountsAndConvertTheSpreadIntoNominalUnits) {
    // Values 1, 2, 3 (mV) counted 2, 3 and 1: N = 6, m = 11/6,
    // v = sum w (x - m)^2 / 5 = (17/6) / 5.
    const QList<SampleRowText> rows{row("1", "-9", "", "2.4"), row("2", "-8", "", "2.5"),
                                    row("3", "-7", "", "")};
    GridStatisticsInputs in;
    in.type = SampleType::Cells;
    in.nominal = 10.0;
    in.measurementRatio = 1000.0;
    const GridStatistics s = compute(rows, in);
    const double m = 11.0 / 6.0, v = (17.0 / 6.0) / 5.0;
    EXPECT_EQ(s.valueCount, 3);
    EXPECT_DOUBLE_EQ(s.sampleCount, 6.0);
    EXPECT_NEAR(s.deviationColumnMean, -49.0 / 6.0, 1e-12);
    EXPECT_NEAR(s.columnStdDeviation, std::sqrt(v), 1e-12);
    EXPECT_NEAR(s.stdDeviation, std::sqrt(v) / 1000.0, 1e-15) << "mV against V";
    EXPECT_NEAR(s.meanStdDeviation, std::sqrt(v) / 1000.0 / std::sqrt(6.0), 1e-15);
    // The moments over N - 1, as for single values.
    const double m3 = (2 * std::pow(1 - m, 3) + 3 * std::pow(2 - m, 3) + std::pow(3 - m, 3)) / 5;
    const double m4 = (2 * std::pow(1 - m, 4) + 3 * std::pow(2 - m, 4) + std::pow(3 - m, 4)) / 5;
    EXPECT_NEAR(s.skewness, m3 / std::pow(v, 1.5), 1e-12);
    EXPECT_NEAR(s.kurtosis, m4 / (v * v), 1e-12);

    // The same six measurements as single values give the same two coefficients.
    GridStatisticsInputs values;
    values.nominal = 0.0;
    const GridStatistics same = compute(
        {row("1", "1"), row("1", "1"), row("2", "2"), row("2", "2"), row("2", "2"), row("3", "3")},
        values);
    EXPECT_NEAR(same.skewness, s.skewness, 1e-12);
    EXPECT_NEAR(same.kurtosis, s.kurtosis, 1e-12);
    ASSERT_EQ(s.measuredValues.size(), 4);
    EXPECT_DOUBLE_EQ(s.measuredValues[1], 0.001);

    // One cell has no spread, whatever its count.
    const GridStatistics one = compute({row("5", "-5", "", "7")}, in);
    EXPECT_DOUBLE_EQ(one.sampleCount, 7.0);
    EXPECT_EQ(one.stdDeviation, 0.0);
}

TEST_F(GridStatisticsTest, MeanValuesPoolWithinAndBetweenSigmaAndSkipSizesOfOne) {
    // (x, d, s, k): (10.0, 0.0, 0.1, 4), (10.2, 0.2, 0.2, 6), (9.9, -0.1, 0.5, 1).
    // N = 10, grand mean 10.12; SW = 3*0.01 + 5*0.04 = 0.23;
    // SB = 4*0.12^2 + 6*0.08^2 = 0.096; VW = SW/9, VB = SB/9.
    const QList<SampleRowText> rows{row("10.0", "0.0", "0.1", "4"), row("10.2", "0.2", "0.2", "6"),
                                    row("9.9", "-0.1", "0.5", "1")};
    GridStatisticsInputs in;
    in.type = SampleType::MeanValues;
    in.nominal = 10.0;
    const GridStatistics s = compute(rows, in);
    const double vw = 0.23 / 9.0, vb = 0.096 / 9.0;
    EXPECT_EQ(s.valueCount, 3) << "the size-1 row counts in n only";
    EXPECT_DOUBLE_EQ(s.sampleCount, 10.0);
    EXPECT_NEAR(s.meanDeviation, 0.12, 1e-12);
    EXPECT_NEAR(s.withinSampleSigma, std::sqrt(vw), 1e-12);
    EXPECT_NEAR(s.betweenSampleSigma, std::sqrt(vb), 1e-12);
    EXPECT_NEAR(s.stdDeviation, std::sqrt(vw + vb), 1e-12);
    EXPECT_NEAR(s.meanStdDeviation, std::sqrt(vw + vb) / std::sqrt(10.0), 1e-12);

    // Means typed in mV (M = 1000) with deviations and sigmas in mV too (D = 1000):
    // the same sample in nominal units.
    const QList<SampleRowText> milli{row("10000", "0", "100", "4"),
                                     row("10200", "200", "200", "6")};
    in.nominal = 10.0;
    in.measurementRatio = in.deviationRatio = 1000.0;
    const GridStatistics m = compute(milli, in);
    EXPECT_NEAR(m.stdDeviation, std::sqrt(vw + vb), 1e-9);

    // All sizes 1: everything but n is 0.
    const GridStatistics ones = compute({row("10", "0", "1", "1"), row("11", "1", "1", "")}, in);
    EXPECT_EQ(ones.valueCount, 2);
    EXPECT_EQ(ones.sampleCount, 0.0);
    EXPECT_EQ(ones.sampleMean, 0.0);
    EXPECT_EQ(ones.stdDeviation, 0.0);
}

TEST_F(GridStatisticsTest, MixedTakesTheDistributionUncertaintyAndThePopulationSize) {
    GridStatisticsInputs in;
    in.type = SampleType::Mixed;
    in.nominal = 5.0;
    in.distributionUncertainty = 0.6;
    in.populationSize = 10;
    in.confidenceLevel = 0.95;
    const GridStatistics s = compute({row("6", "1"), row("7", "2"), row("8", "3")}, in);
    EXPECT_DOUBLE_EQ(s.stdDeviation, 1.0);
    EXPECT_NEAR(s.meanStdDeviation, 0.6 / std::sqrt(3.0), 1e-12);
    // t for 9 degrees of freedom at 95 % (published table: 2.262157).
    EXPECT_NEAR(s.tStatistic, 2.2621571628, 1e-6);
    EXPECT_NEAR(s.confidenceLimits, 0.6 * s.tStatistic, 1e-12);
}

TEST_F(GridStatisticsTest, EdgeSamples) {
    GridStatisticsInputs in;
    in.nominal = 10.0;
    const GridStatistics empty = compute({}, in);
    EXPECT_EQ(empty.valueCount, 0);
    EXPECT_EQ(empty.sampleCount, 0.0);
    EXPECT_EQ(empty.sampleMean, 0.0) << "not the nominal value";

    const GridStatistics one = compute({row("10.5", "0.5")}, in);
    EXPECT_DOUBLE_EQ(one.sampleMean, 10.5);
    EXPECT_EQ(one.stdDeviation, 0.0);
    EXPECT_EQ(one.meanStdDeviation, 0.0);
    EXPECT_EQ(one.skewness, 0.0);
    EXPECT_EQ(one.kurtosis, 0.0);

    // Grey rows and texts that are not numbers are left out; the latter are named.
    const GridStatistics some = compute(
        {row("11", "1"), row("10.1 *", "0.1", "", "", true), row("abc", ""), row("13", "3")}, in);
    EXPECT_EQ(some.valueCount, 2);
    EXPECT_DOUBLE_EQ(some.sampleMean, 12.0);
    EXPECT_EQ(some.notANumberRows, QList<int>{3});
}

// Values near the largest double keep a finite spread wherever it is one.
TEST_F(GridStatisticsTest, ValuesNearTheLargestDoubleGiveTheirFiniteSpread) {
    // Deviations a, 0, 0, 0 with a = 1e308: m = a/4; the squares sum to
    // (3a/4)^2 + 3 (a/4)^2 = 3a^2/4, over 3: s = a/2. The third and fourth
    // moments over s^3 and s^4 (divided by n - 1): (27 - 3)/64 * 8/3 = 1 and
    // (81 + 3)/256 * 16/3 = 1.75.
    GridStatisticsInputs in;
    const GridStatistics one =
        compute({row("1", "1E+308"), row("1", "0"), row("1", "0"), row("1", "0")}, in);
    EXPECT_DOUBLE_EQ(one.deviationColumnMean, 2.5e307);
    EXPECT_DOUBLE_EQ(one.stdDeviation, 5e307);
    EXPECT_DOUBLE_EQ(one.meanStdDeviation, 2.5e307);
    EXPECT_NEAR(one.skewness, 1.0, 1e-12);
    EXPECT_NEAR(one.kurtosis, 1.75, 1e-12);

    // a and -a: m = 0, s = sqrt(2) a; a and a: mean a, no spread.
    const GridStatistics both = compute({row("1", "1e308"), row("1", "-1e308")}, in);
    EXPECT_DOUBLE_EQ(both.stdDeviation, std::sqrt(2.0) * 1e308);
    EXPECT_EQ(both.deviationColumnMean, 0.0);
    const GridStatistics same = compute({row("1", "1e308"), row("1", "1e308")}, in);
    EXPECT_DOUBLE_EQ(same.deviationColumnMean, 1e308);
    EXPECT_EQ(same.stdDeviation, 0.0);

    // Cells of a and -a, one count each: the same sqrt(2) a.
    in.type = SampleType::Cells;
    const GridStatistics cells =
        compute({row("1e308", "0", "", "1"), row("-1e308", "0", "", "1")}, in);
    EXPECT_DOUBLE_EQ(cells.stdDeviation, std::sqrt(2.0) * 1e308);
}

TEST_F(GridStatisticsTest, AnExtremeKurtosisKeepsTheSpreadAndRaisesTheWarning) {
    // One value far out among many equal ones: kurtosis about n.
    QList<SampleRowText> rows;
    for (int i = 0; i < 1999; ++i)
        rows.append(row("10", "0"));
    rows.append(row("1e9", "1e9"));
    GridStatisticsInputs in;
    in.nominal = 10.0;
    const GridStatistics s = compute(rows, in);
    EXPECT_GT(s.stdDeviation, 0.0);
    EXPECT_LT(s.kurtosis, kKurtosisWarningLimit);
    EXPECT_FALSE(s.kurtosisTooLarge);
    // Kurtosis of such a sample is about n - 2 + 1/n: make n large enough.
    // (A long sample takes the rows beyond 2000 only here, in the plain function.)
    QList<SampleRowText> big;
    for (int i = 0; i < 1100000; ++i)
        big.append(row("10", "0"));
    big.append(row("1e9", "1e9"));
    const GridStatistics b = compute(big, in);
    EXPECT_TRUE(b.kurtosisTooLarge);
    EXPECT_GT(b.stdDeviation, 0.0) << "the spread is kept";
}

TEST_F(GridStatisticsTest, CoverageFactorFollowsTheCountAndTypedEntriesOutrankTheGrid) {
    GridStatisticsInputs in;
    in.nominal = 0.0;
    in.confidenceLevel = 0.95;
    QList<SampleRowText> rows;
    for (int i = 0; i < 10; ++i)
        rows.append(row(QByteArray::number(i).constData(), QByteArray::number(i).constData()));
    EXPECT_NEAR(compute(rows, in).tStatistic, 2.2621571628, 1e-6);
    in.confidenceLevel = 1.0;
    EXPECT_DOUBLE_EQ(compute(rows, in).tStatistic, std::sqrt(3.0));

    // 5000 values and more take the normal quantile (1.959964).
    QList<SampleRowText> many;
    for (int i = 0; i < 5000; ++i)
        many.append(row(i % 2 ? "1" : "2", i % 2 ? "1" : "2"));
    in.confidenceLevel = 0.95;
    EXPECT_NEAR(compute(many, in).tStatistic, 1.9599639845, 1e-6);

    // A typed sample size keeps its counts, spread and mean; a typed t stays.
    GridStatistics s;
    s.valueCount = 20;
    s.sampleCount = 20.0;
    s.stdDeviation = 0.5;
    s.sampleMean = 3.0;
    s.tStatistic = 4.0;
    in.sampleSizeTyped = true;
    in.meanTyped = true;
    in.tStatisticEntered = true;
    ComputeGridStatistics(rows, in, s);
    EXPECT_EQ(s.valueCount, 20);
    EXPECT_DOUBLE_EQ(s.stdDeviation, 0.5);
    EXPECT_DOUBLE_EQ(s.meanDeviation, 3.0);
    EXPECT_DOUBLE_EQ(s.tStatistic, 4.0);
    EXPECT_DOUBLE_EQ(s.confidenceLimits, 2.0);

    // Size and spread without a mean: no deviation, whatever the nominal value.
    in.meanTyped = false;
    in.nominal = 10.0;
    s.sampleMean = 0.0;
    ComputeGridStatistics(rows, in, s);
    EXPECT_EQ(s.meanDeviation, 0.0);
    EXPECT_DOUBLE_EQ(s.confidenceLimits, 2.0);
}

}  // namespace
