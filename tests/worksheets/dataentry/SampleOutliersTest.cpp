#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include "model/State.h"
#include "worksheets/dataentry/SampleOutliers.h"

namespace {

SampleRowText value(const char* measured) {
    return {measured, {}, {}, {}, false};
}

double normalQuantile(double p) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

TEST(SampleOutliers, ChauvenetsThresholdAndAValueExactlyAtIt) {
    // 1 - 1/(4N): 0.75 for one observation (0.674 s), 0.975 for ten (1.960 s).
    EXPECT_NEAR(outlierThreshold(1, 2.0), 2.0 * normalQuantile(0.75), 1e-9);
    EXPECT_NEAR(outlierThreshold(10, 2.0), 2.0 * normalQuantile(0.975), 1e-9);
    EXPECT_NEAR(outlierThreshold(1, 1.0), 0.674, 5e-4);
    EXPECT_NEAR(outlierThreshold(10, 1.0), 1.960, 5e-4);
    EXPECT_EQ(outlierThreshold(0, 1.0), 0.0);
    const double T = outlierThreshold(10, 1.0);
    EXPECT_FALSE(isOutlier(T, 0.0, T));
    EXPECT_FALSE(isOutlier(-T, 0.0, T));
    EXPECT_TRUE(isOutlier(T * (1.0 + 1e-12), 0.0, T));
    // No spread, no outlier: a summary without one removes no value.
    EXPECT_FALSE(isOutlier(10.1, 10.05, outlierThreshold(3, 0.0)));
    const QList<SampleRowText> rows = {{"10.1"}, {"9.9"}, {"10"}};
    EXPECT_TRUE(outlierRowsToRemove(rows, SampleType::Values, 3, 10.05, 0.0).isEmpty());
}

TEST(SampleOutliers, RemoveSubtractsTheRemovedRowsOwnCount) {
    // Cells: 5 + 1 + 100 observations, s = 1, mean 0. Row 2 lies far out;
    // row 3 lies 2.5 s out, inside the threshold of the 105 that remain
    // (2.82 s) but outside that of 6 (1.73 s), which a count taken from the
    // row that moved up would give.
    const QList<SampleRowText> rows{{"0", "", "", "5"}, {"9", "", "", "1"}, {"2.5", "", "", "100"}};
    EXPECT_EQ(outlierRowsToRemove(rows, SampleType::Cells, 106, 0.0, 1.0), QList<int>{2});
    // Sampled values: the threshold shrinks as N drops, mean and s stay.
    const QList<SampleRowText> values{value("0"), value("3.0"), value("1.6"), value("0.1"),
                                      value("-0.1")};
    // N = 5: T = 1.645; after row 2 goes, N = 4: T = 1.534, and 1.6 goes too.
    EXPECT_EQ(outlierRowsToRemove(values, SampleType::Values, 5, 0.0, 1.0), (QList<int>{2, 3}));
    EXPECT_EQ(rowObservations(SampleType::MeanValues, {"1", "", "", "1"}), 0.0);
    EXPECT_EQ(rowObservations(SampleType::Values, {"1 *", "", "", "", true}), 0.0);
}

TEST(SampleOutliers, WhichCommandsTheMenuOffers) {
    const auto row = [](double v, bool red = false, bool grey = false) {
        return OutlierRowState{false, v, red, grey};
    };
    struct Case {
        const char* name;
        QList<OutlierRowState> rows;
        bool marks;
        OutlierCommandStates expected;
    } cases[] = {
        {"empty grid", {}, true, {}},
        {"an outlier", {row(0.0), row(9.0)}, false, {true, false, true, false, true, false}},
        {"highlighted", {row(0.0), row(9.0, true)}, false, {true, false, false, true, true, false}},
        {"excluded",
         {row(0.0), row(9.0, false, true)},
         false,
         {true, false, false, false, false, true}},
        {"none, after a Remove",
         {row(0.0), row(0.5)},
         true,
         {false, true, false, false, false, false}},
        {"none, grey rows left", {row(0.0), row(0.5, false, true)}, false, {}},
    };
    for (const Case& c : cases) {
        const OutlierCommandStates s = outlierCommandStates(c.rows, 0.0, 2.0, c.marks);
        EXPECT_EQ(s.remove, c.expected.remove) << c.name;
        EXPECT_EQ(s.restore, c.expected.restore) << c.name;
        EXPECT_EQ(s.highlight, c.expected.highlight) << c.name;
        EXPECT_EQ(s.undoHighlight, c.expected.undoHighlight) << c.name;
        EXPECT_EQ(s.exclude, c.expected.exclude) << c.name;
        EXPECT_EQ(s.include, c.expected.include) << c.name;
    }
}

}  // namespace
