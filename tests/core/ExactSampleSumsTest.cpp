// The exact sums of a sample: against sums worked out in 1,100 bits (which
// hold every sum of the range exactly), and kept up to date through many
// edits without drifting from sums taken afresh.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "core/ExactSampleSums.h"

namespace {

using Exact = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<340>>;

ExactSampleSums sumsOf(const std::vector<double>& xs) {
    ExactSampleSums s;
    for (double x : xs)
        s.add(x);
    return s;
}

// The sum is rounded to a double once, in the final conversion, so it can serve as the reference
// for an exact comparison.
double exactSum(const std::vector<double>& xs) {
    Exact s = 0;
    for (double x : xs)
        s += Exact(x);
    return s.convert_to<double>();
}

// Works from the sum s and the sum of squares a as (n * a - s * s) / n. For 1 and 2 that is (2 * 5
// - 3 * 3) / 2 = 0.5. The subtraction cancels leading digits, hence the wide type. The list must
// not be empty, because the result is divided by n.
double exactSquaresAboutMean(const std::vector<double>& xs) {
    Exact s = 0, a = 0;
    for (double x : xs) {
        s += Exact(x);
        a += Exact(x) * Exact(x);
    }
    const Exact n(static_cast<double>(xs.size()));
    return ((n * a - s * s) / n).convert_to<double>();
}

// Ulps between two positive doubles.
double ulpsApart(double a, double b) {
    // The unit is the gap just above the larger value. At a power of two that gap is twice the one
    // below it.
    const double top = std::max(a, b);
    return std::fabs(a - b) / (std::nextafter(top, INFINITY) - top);
}

TEST(ExactSampleSumsTest, SumsAreRoundedOnceFromTheExactValue) {
    struct Case {
        const char* what;
        std::vector<double> xs;
    };
    // In the tie case, 1 + 2^-53 lies halfway between 1 and the next double and rounds to the even
    // one, 1. Adding 2^-120 tips it to the upper neighbour, which a sum rounded at each step would
    // miss.
    const Case cases[] = {
        {"a large value cancels", {1e60, 1.0, -1e60}},
        {"tenths", {0.1, 0.2, 0.3, 0.4}},
        {"far from zero, little spread", {1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3}},
        {"the ends of the range", {std::ldexp(1.0, -200), std::ldexp(0.999, 200), -1e-50, 3.0}},
        {"a tie between two doubles", {1.0, std::ldexp(1.0, -53)}},
        {"just above a tie", {1.0, std::ldexp(1.0, -53), std::ldexp(1.0, -120)}},
        {"negative", {-2.5, -7.25, 1e-3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExactSampleSums s = sumsOf(c.xs);
        EXPECT_TRUE(s.exact());
        EXPECT_EQ(s.count(), std::int64_t(c.xs.size()));
        EXPECT_EQ(s.sum(), exactSum(c.xs));
        const double q = s.squaresAboutMean();
        const double want = exactSquaresAboutMean(c.xs);
        // ulpsApart is meant for positive values, so a spread of zero is compared directly.
        if (want == 0.0)
            EXPECT_EQ(q, 0.0);
        else
            EXPECT_LE(ulpsApart(q, want), 2.0) << q << " " << want;
    }
    // The naive sum of the first case is 0, its spread enormous.
    EXPECT_EQ(sumsOf({1e60, 1.0, -1e60}).sum(), 1.0);
}

TEST(ExactSampleSumsTest, EqualValuesHaveNoSpreadAtAll) {
    for (double x : {0.1, 1e8 + 0.1, -3.3e-7, 12345.6789}) {
        std::vector<double> xs(7, x);
        EXPECT_EQ(sumsOf(xs).squaresAboutMean(), 0.0) << x;
    }
    EXPECT_EQ(sumsOf({}).sum(), 0.0);
    EXPECT_EQ(sumsOf({5.0}).squaresAboutMean(), 0.0);
    EXPECT_EQ(sumsOf({0.0, 0.0}).squaresAboutMean(), 0.0);
}

// Each value is removed before the next is added, so exact() must recover every time. NaN is not
// equal to itself, so its removal cannot rely on an equality test.
TEST(ExactSampleSumsTest, ValuesOutsideTheRangeAreCountedButNotSummed) {
    ExactSampleSums s = sumsOf({1.0, 2.0});
    for (double x : {1e70, 1e-70, double(INFINITY), double(NAN)}) {
        s.add(x);
        EXPECT_FALSE(s.exact()) << x;
        EXPECT_EQ(s.count(), 3);
        s.remove(x);
        EXPECT_TRUE(s.exact()) << x;
    }
    EXPECT_EQ(s.sum(), 3.0);
}

// Values added and taken away again in any order, hundreds of thousands of
// times, leave the same bits as the values present summed once.
TEST(ExactSampleSumsTest, EditsLeaveNoTrace) {
    std::mt19937_64 random(20261228);
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-40, 40);
    auto value = [&] {
        // The scale is drawn once to choose and again for the exponent: about a third of the
        // values get a power of ten from -40 to 40, the others stay near 1e8.
        return (1e8 + spread(random)) * std::pow(10.0, scale(random) % 3 == 0 ? scale(random) : 0);
    };
    std::vector<double> present(500);
    for (double& x : present)
        x = value();
    ExactSampleSums kept = sumsOf(present);
    std::uniform_int_distribution<std::size_t> at(0, present.size() - 1);
    for (int edit = 0; edit < 300000; ++edit) {
        const std::size_t i = at(random);
        // The old value must be taken out before it is overwritten, since remove needs the very
        // value that was added.
        kept.remove(present[i]);
        present[i] = value();
        kept.add(present[i]);
    }
    const ExactSampleSums fresh = sumsOf(present);
    ASSERT_TRUE(kept.exact());
    EXPECT_EQ(kept.sum(), fresh.sum());
    EXPECT_EQ(kept.squaresAboutMean(), fresh.squaresAboutMean());
    // The fresh sums share their code with the kept ones, so the wide reference is needed to catch
    // an error common to both.
    EXPECT_EQ(kept.sum(), exactSum(present));
    EXPECT_LE(ulpsApart(kept.squaresAboutMean(), exactSquaresAboutMean(present)), 2.0);
}

}  // namespace
