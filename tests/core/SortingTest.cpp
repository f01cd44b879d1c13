#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "core/Sorting.h"

namespace {

TEST(SortingTest, SortsTheRangeAndLeavesTheRest) {
    std::vector<double> v{9, 8, 7, 3, 5, 1, 4, 2, 0};
    SortDoubleValues(v, 2, 6);
    EXPECT_EQ(v, (std::vector<double>{9, 8, 1, 3, 4, 5, 7, 2, 0}));

    std::vector<std::int16_t> n{5, -3, 5, 0, 32767, -32768, 5};
    SortIntegers(n, 0, 6);
    EXPECT_EQ(n, (std::vector<std::int16_t>{-32768, -3, 0, 5, 5, 5, 32767}));
}

TEST(SortingTest, RowsMoveWithTheirKey) {
    std::vector<std::array<double, 2>> rows{{3, 30}, {1, 10}, {2, 20}, {1, 11}};
    SortStatsRecords(rows, 0, 3);
    EXPECT_EQ(rows[0][0], 1);
    EXPECT_EQ(rows[1][0], 1);
    EXPECT_EQ(rows[0][1] + rows[1][1], 21);  // equal keys in either order
    EXPECT_EQ(rows[2], (std::array<double, 2>{2, 20}));
    EXPECT_EQ(rows[3], (std::array<double, 2>{3, 30}));
}

TEST(SortingTest, EmptyAndReversedRangesChangeNothing) {
    std::vector<double> v{3, 2, 1};
    SortDoubleValues(v, 2, 2);
    SortDoubleValues(v, 2, 0);
    EXPECT_EQ(v, (std::vector<double>{3, 2, 1}));
    // Bounds beyond the array are clipped to it.
    SortDoubleValues(v, -4, 10);
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
    std::vector<double> none;
    SortDoubleValues(none, 0, 5);
}

TEST(SortingTest, LargeRandomAndAllEqualInputs) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-1e6, 1e6);
    std::vector<double> v(20000);
    for (double& x : v)
        x = d(gen);
    std::vector<double> expected = v;
    std::sort(expected.begin(), expected.end());
    SortDoubleValues(v, 0, static_cast<int>(v.size()) - 1);
    EXPECT_EQ(v, expected);

    // Every pivot falls at the edge here; the sort must not exhaust the stack.
    std::vector<std::int16_t> same(20000, 4);
    SortIntegers(same, 0, static_cast<int>(same.size()) - 1);
    EXPECT_TRUE(std::all_of(same.begin(), same.end(), [](auto x) { return x == 4; }));
}

}  // namespace
