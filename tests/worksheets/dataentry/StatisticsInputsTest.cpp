/*
 * Turns small hand-made samples into the inputs of the statistics window and compares the figures
 * with sums worked out by hand. A selected row range is first cut to the filled rows; then either
 * the selection or the whole sample fills a StatsViewInputs. The lists checked here carry a
 * leading 0, so that the first value stands at index 1. The sample type decides how a row's text
 * counts: as one value, as a cell with a count, or as a mean value with a count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/State.h"
#include "worksheets/dataentry/StatisticsInputs.h"

namespace {

// The nominal of 10 ties the two text columns together: a value of 10.1 has the deviation 0.1, and
// a mean deviation of 0.2 must come back as a mean of 10.2.
SelectionContext context(SampleType type) {
    SelectionContext c;
    c.type = type;
    c.nominal = 10.0;
    return c;
}

TEST(StatisticsInputs, TheSelectionIsCutAtTheLastFilledRow) {
    struct Case {
        int row, row2, L, first, last;
    } cases[] = {{3, 50, 20, 3, 20}, {25, 30, 20, 20, 20}, {4, 4, 20, 4, 4}, {1, 9, 0, 0, 0}};
    // With 20 filled rows, 3..50 ends at 20, and 25..30, which lies wholly below the data,
    // collapses to the single row 20. A sample without rows gives 0..0.
    for (const Case& c : cases) {
        const SelectionRows r = statisticsSelection(c.row, c.row2, c.L);
        EXPECT_EQ(r.first, c.first) << c.row << ".." << c.row2;
        EXPECT_EQ(r.last, c.last) << c.row << ".." << c.row2;
    }
}

TEST(StatisticsInputs, SelectedValuesGiveTheirMeanAndSpread) {
    const auto r = [](const char* m, const char* d) { return SampleRowText{m, d, {}, {}, false}; };
    const QList<SampleRowText> rows{r("10.1", "0.1"), r("", ""), r("10.2", "0.2"), r("10.6", "0.6"),
                                    r("9.9", "-0.1")};
    StatsViewInputs v;
    LoadStatisticsView(v, rows, 1, 5, context(SampleType::Values));
    // Blank rows are skipped: 0.1, 0.2, 0.6, -0.1; mean 0.2, variance 0.26/3.
    EXPECT_EQ(v.StatsViewCount, 4);
    EXPECT_EQ(v.StatsViewSelectionTotal, 4);
    EXPECT_EQ(v.StatsViewFirstRow, 1);
    EXPECT_NEAR(v.StatsViewMean, 10.2, 1e-12);
    EXPECT_NEAR(v.StatsViewStdDev, std::sqrt(0.26 / 3.0), 1e-12);
    // The blank second row leaves no gap: after the leading 0 the four values follow one another.
    EXPECT_EQ(v.StatsViewData2, (QList<double>{0.0, 10.1, 10.2, 10.6, 9.9}));

    // One row forms no selection figures.
    LoadStatisticsView(v, rows, 3, 3, context(SampleType::Values));
    EXPECT_EQ(v.StatsViewCount, 0);
    EXPECT_EQ(v.StatsViewFirstRow, 3);
    EXPECT_EQ(v.StatsViewMean, 0.0);
    EXPECT_EQ(v.StatsViewStdDev, 0.0);

    // A typed sample size has no selection figures of its own.
    SelectionContext typed = context(SampleType::Values);
    typed.sampleSizeTyped = true;
    LoadStatisticsView(v, rows, 1, 5, typed);
    EXPECT_EQ(v.StatsViewCount, 0);
    EXPECT_EQ(v.StatsViewStdDev, 0.0);
}

TEST(StatisticsInputs, CellCountsBelowAHalfAddNothingAndEachCountStaysWithItsRow) {
    // Cells (column 2 the deviation, column 4 the count).
    const QList<SampleRowText> rows{{"10.1", "0.1", "", "3"},
                                    {"", "", "", ""},
                                    {"10.2", "0.2", "", "0.4"},
                                    {"10.3", "0.3", "", "0.5"},
                                    {"10.4", "0.4", "", "2"}};
    StatsViewInputs v;
    LoadStatisticsView(v, rows, 1, 5, context(SampleType::Cells));
    EXPECT_EQ(v.StatsViewCount, 4);
    // 3 + 1 (0.5 counts once) + 2; the 0.4 row adds nothing.
    EXPECT_EQ(v.StatsViewSelectionTotal, 6);
    // The 0.2 of the third row is absent because its count of 0.4 weighs nothing: (0.3 + 0.3 +
    // 0.8) / 6 = 0.2333.
    const double m = (3 * 0.1 + 0.3 + 2 * 0.4) / 6.0;
    EXPECT_NEAR(v.StatsViewMean, 10.0 + m, 1e-12);
    const double ss = 3 * 0.01 + 0.09 + 2 * 0.16 - 6 * m * m;
    EXPECT_NEAR(v.StatsViewStdDev, std::sqrt(ss / 5.0), 1e-12);
    // One entry for each filled row after the leading 0; the blank row has none. The entry of the
    // 0.5 row is 0 although that row adds one to the total above.
    EXPECT_EQ(v.StatsViewRowCounts, (QList<qint32>{0, 3, 0, 0, 2}));
}

TEST(StatisticsInputs, ANegativePooledVarianceGivesNoSpread) {
    // Mean values with counts of 2.4: each counts 2 observations but weighs
    // 2.4, and the pooled variance comes out below zero.
    const QList<SampleRowText> rows{{"15", "5", "0", "2.4"}, {"15", "5", "0", "2.4"}};
    StatsViewInputs v;
    LoadStatisticsView(v, rows, 1, 2, context(SampleType::MeanValues));
    EXPECT_EQ(v.StatsViewSelectionTotal, 4);
    // The square root of a negative variance would be NaN, which the window could not show as a
    // figure, so the spread is expected as 0.
    EXPECT_EQ(v.StatsViewStdDev, 0.0);
    EXPECT_FALSE(std::isnan(v.StatsViewStdDev));
}

TEST(StatisticsInputs, TheWholeSampleReadsNoValueItDoesNotHave) {
    GridStatistics s;
    s.valueCount = 3;
    s.sampleCount = 60;
    s.sampleMean = 10.2;
    s.measuredValues = {0.0, 10.1, 10.3, 10.2};
    // Value 2 (10.3) comes from row 3, because row 2 is excluded. Without this mapping the count 7
    // of the excluded row would slip in at the second value.
    s.valueRows = {0, 1, 3, 4};
    const QList<SampleRowText> rows{{"10.1", "", "", "10"},
                                    {"10.9 *", "", "", "7", true},
                                    {"10.3", "", "", "20"},
                                    {"10.2", "", "", "30"}};
    StatsViewInputs v;
    // A typed size of 50 rows: only the three values there are.
    fillWholeSampleInputs(v, s, SampleType::Values, 50, 0.1, false, rows);
    EXPECT_EQ(v.StatsViewValue1, 50);
    EXPECT_EQ(v.StatsViewData, (QList<double>{0.0, 10.1, 10.3, 10.2}));
    // Cells: each count belongs to its value's own row, past the excluded one.
    fillWholeSampleInputs(v, s, SampleType::Cells, 3, 0.1, true, rows);
    EXPECT_EQ(v.StatsViewSampleRowCounts, (QList<qint32>{0, 10, 20, 30}));
    EXPECT_EQ(v.StatsViewTotalCount, 60);
    EXPECT_EQ(v.StatsViewOption, -1);
    EXPECT_EQ(v.StatsViewSampleType, 1);
}

}  // namespace
