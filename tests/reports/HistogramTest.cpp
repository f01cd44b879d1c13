#include "reports/Histogram.h"

#include <gtest/gtest.h>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

class HistogramTest : public ShellTest, protected GroupsUnderTest {};

TEST_F(HistogramTest, RelativeFrequenciesOfEqualClasses) {
    struct Case {
        std::vector<double> values;
        std::vector<int> weights;
        int k;
        std::vector<float> expected;  // classes 1 to k
    } cases[] = {
        {{1, 2, 3, 4}, {1, 1, 1, 1}, 3, {0.25f, 0.25f, 0.5f}},
        {{-1, 1}, {3, 1}, 2, {0.75f, 0.25f}},
        // 2 lies on the boundary of the two classes: the higher one takes it.
        {{0, 2, 4}, {1, 1, 1}, 2, {1.0f / 3, 2.0f / 3}},
        // The maximum stays in the last class; the others go by their edges.
        {{0, 1, 2, 3, 10}, {1, 2, 1, 1, 5}, 5, {0.3f, 0.2f, 0.0f, 0.0f, 0.5f}},
        // Eleven values 0, 0.1, ..., 1 in ten classes of width 0.1: one value a class, and
        // the last class [0.9, 1] holds 0.9 and the maximum 1.
        {{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
         std::vector<int>(11, 1),
         10,
         {1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11, 1.f / 11,
          2.f / 11}},
        // Seven classes of width 3/7, which no sum of widths reaches exactly.
        {{0, 1, 2, 3}, {1, 1, 1, 1}, 7, {0.25f, 0.0f, 0.25f, 0.0f, 0.25f, 0.0f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        session.ErrorFlag = true;
        std::vector<float> f{9.0f};
        double lo = 0, hi = 0;
        BuildHistogram(session.ErrorFlag, c.values, c.weights, f, c.k, lo, hi);
        EXPECT_FALSE(session.ErrorFlag);
        ASSERT_EQ(f.size(), c.expected.size() + 2);
        EXPECT_EQ(f.front(), 0.0f);
        EXPECT_EQ(f.back(), 0.0f);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(f[i + 1], c.expected[i]) << i + 1;
        EXPECT_EQ(lo, *std::min_element(c.values.begin(), c.values.end()));
        EXPECT_EQ(hi, *std::max_element(c.values.begin(), c.values.end()));
    }
}

TEST_F(HistogramTest, NothingToSortOrNoWeight) {
    for (const std::vector<double>& same : {std::vector<double>{2, 2, 2}, {0, 0}}) {
        session.ErrorFlag = true;
        std::vector<float> f{7.0f, 8.0f};
        double lo = 0, hi = 0;
        BuildHistogram(session.ErrorFlag, same, std::vector<int>(same.size(), 1), f, 3, lo, hi);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(f, (std::vector<float>{7.0f, 8.0f}));
        EXPECT_EQ(lo, same[0]);
        EXPECT_EQ(hi, same[0]);
    }
    std::vector<float> f;
    double lo = 0, hi = 0;
    BuildHistogram(session.ErrorFlag, {1, 2}, {1, -1}, f, 2, lo, hi);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(f.empty());
}

}  // namespace

namespace {

// The printed axis: round ticks, the last at or above the tallest class, and
// labels with the decimals the step needs, so that each bar reads its own
// frequency (0.044 stands between the ticks 0.04 and 0.06, not at "0.04").
TEST(FrequencyAxisTest, TicksAtRoundValuesUpToTheTallestClass) {
    struct Case {
        double tallest, step;
        int ticks, decimals;
    } cases[] = {
        {0.044, 0.02, 3, 2}, {1.0, 0.5, 2, 1}, {0.4, 0.1, 4, 1},  {0.25, 0.1, 3, 1},
        {0.3, 0.1, 3, 1},    {0.07, 0.02, 4, 2}, {0.002, 0.0005, 4, 4}, {0.9, 0.5, 2, 1},
    };
    for (const Case& c : cases) {
        const FrequencyAxis a = frequencyAxis(c.tallest);
        EXPECT_NEAR(a.step, c.step, 1e-15) << c.tallest;
        EXPECT_EQ(a.ticks, c.ticks) << c.tallest;
        EXPECT_EQ(a.decimals, c.decimals) << c.tallest;
        EXPECT_GE(a.top(), c.tallest);
        EXPECT_LE(a.ticks, 4);
    }
}

}  // namespace
