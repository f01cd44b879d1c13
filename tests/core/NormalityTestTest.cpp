/*
 * Runs the chi-square, skewness and kurtosis checks of normality on samples whose answer can be
 * worked out independently from Boost quantiles. Most samples come from normalSample and go
 * through values, which adds their standard deviation and a confidence before calling
 * NormTestValues; the remaining tests fill the input by hand or call the cell and goodness-of-fit
 * functions directly. An outcome carries the cells, their display rows, the verdicts and any
 * refusals, so messages are read from the returned value. Optional results are asserted to exist
 * before they are dereferenced.
 */
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "HighPrecision.h"
#include "core/NormalityTest.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// The helpers build their input afresh on each call, so a test may run several samples in a row
// without one run affecting the next.
class NormalityTestTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it has to stay declared after it: members are initialised in
    // declaration order.
    NumberSettingsOf numbers_{settings};

protected:
    // n distinct values at the normal quantiles of (i - 0.5) / n: a sample
    // as normal as n values can be, mean 0.
    static std::vector<double> normalSample(int n, double scale = 1.0) {
        std::vector<double> v;
        boost::math::normal_distribution<double> d;
        // Counting from 1 with the half step keeps each probability strictly between 0 and 1,
        // where the quantile is finite. For n = 2 the probabilities are 0.25 and 0.75, giving
        // about -0.674 and 0.674. The values come out in ascending order for a positive scale.
        for (int i = 1; i <= n; ++i)
            v.push_back(scale * boost::math::quantile(d, (i - 0.5) / n));
        return v;
    }
    // The divisor is n - 1, so at least two values are needed; a single value would give 0 / 0.
    static double sd(const std::vector<double>& v) {
        double m = 0, s = 0;
        for (double x : v)
            m += x;
        m /= double(v.size());
        for (double x : v)
            s += (x - m) * (x - m);
        return std::sqrt(s / double(v.size() - 1));
    }
    NormTestOutcome values(const std::vector<double>& v, double p = 0.95) {
        // The mean is not passed on and keeps its default, which suits samples placed
        // symmetrically about 0.
        NormTestInput in;
        in.values = v;
        in.s = sd(v);
        in.confidence = p;
        return NormTestValues(in);
    }
    // Compares the title alone, for tests where the list may hold other refusals besides the one
    // looked for.
    static bool told(const NormTestOutcome& out, const QString& title) {
        for (const Refusal& r : out.refusals)
            if (r.title == title)
                return true;
        return false;
    }
};

TEST_F(NormalityTestTest, CellsOfEqualProbabilityTileTheWholeLine) {
    // k = round(sqrt n) cells bounded by the normal quantiles of j / k, each expecting n / k.
    struct Case {
        int n, cells;
    };
    // Sizes on both sides of the rounding: sqrt 50 = 7.07 goes down to 7, while sqrt 60 = 7.75 and
    // sqrt 2000 = 44.72 go up to 8 and 45.
    for (const Case c : {Case{50, 7}, Case{60, 8}, Case{100, 10}, Case{400, 20}, Case{2000, 45}}) {
        SCOPED_TRACE(c.n);
        const auto out = values(normalSample(c.n));
        ASSERT_TRUE(out.chiSquareRun);
        // The loop below indexes cells by the expected count, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(int(out.cells.size()), c.cells);
        // One degree of freedom goes to the fixed total and two to the estimates: 7 cells leave 4.
        EXPECT_EQ(out.dof, c.cells - 3) << "mean and standard deviation are estimated";
        // Infinite outer bounds leave no value without a cell, however far out it lies.
        EXPECT_EQ(out.cells.front().lower, -std::numeric_limits<double>::infinity());
        EXPECT_EQ(out.cells.back().upper, std::numeric_limits<double>::infinity());
        boost::math::normal_distribution<double> d;
        std::int64_t observed = 0;
        double expected = 0.0;
        for (int j = 0; j < c.cells; ++j) {
            const ChiSquareCell& cell = out.cells[size_t(j)];
            if (j > 0) {
                EXPECT_NEAR(cell.lower, boost::math::quantile(d, double(j) / c.cells), 1e-9);
                // Compared exactly, because even a tiny gap or overlap could drop a value or count
                // it twice.
                EXPECT_EQ(cell.lower, out.cells[size_t(j - 1)].upper);
            }
            EXPECT_NEAR(cell.expected, double(c.n) / c.cells, 1e-12);
            // Grid rows count from 1 while the cells count from 0.
            EXPECT_EQ(out.rows[size_t(j)].gridRow, j + 1);
            observed += cell.observed;
            expected += cell.expected;
        }
        EXPECT_EQ(observed, c.n);
        EXPECT_NEAR(expected, c.n, 1e-9);
    }
}

TEST_F(NormalityTestTest, StatisticAndVerdictsOfANormalSample) {
    // A sample as normal as n values can be passes at 95 % whatever its size.
    for (int n : {50, 100, 400, 2000}) {
        SCOPED_TRACE(n);
        // The scale of 2 makes the division by s matter: unscaled values have a standard deviation
        // near 1 and could pass without being standardized.
        const std::vector<double> v = normalSample(n, 2.0);
        const auto out = values(v);
        ASSERT_TRUE(out.chiSquare.has_value());
        // Each cell: (O - E)^2 / E, O counted here against the boost quantiles.
        const double s = sd(v);
        const int k = int(out.cells.size());
        boost::math::normal_distribution<double> d;
        std::vector<int> counted(size_t(k), 0);
        for (double x : v) {
            // Walks up while the value reaches the next bound, so a value on a bound goes to the
            // upper cell. With k = 7, a value of 0 passes the bound at about -0.18, stops before
            // the one at 0.18 and lands in cell 3. The test on j + 1 keeps it from running past
            // the last cell.
            int j = 0;
            while (j + 1 < k && x / s >= boost::math::quantile(d, double(j + 1) / k))
                ++j;
            ++counted[size_t(j)];
        }
        double chi = 0;
        for (int j = 0; j < k; ++j) {
            // For n = 50 and k = 7 this is 7.143, so a cell holding 8 values adds 0.857^2 / 7.143
            // = 0.103 to the statistic.
            const double E = double(n) / k;
            EXPECT_EQ(out.cells[size_t(j)].observed, counted[size_t(j)]) << j;
            chi += (counted[size_t(j)] - E) * (counted[size_t(j)] - E) / E;
        }
        EXPECT_NEAR(*out.chiSquare, chi, 1e-9);
        EXPECT_EQ(out.chiSquareVerdict, TestVerdict::Accepted);
        EXPECT_EQ(out.skewness, TestVerdict::Accepted);
        EXPECT_EQ(out.kurtosis, TestVerdict::Accepted);
        EXPECT_EQ(out.overall, TestVerdict::Accepted);
    }
}

TEST_F(NormalityTestTest, NormalSamplesAreRejectedAtTheNominalRate) {
    // 2000 simulated normal samples of each size, standardized by their own mean and
    // standard deviation: about 5 % fail at 95 % (a little more, since the estimates come
    // from the ungrouped values).
    std::mt19937_64 random(20261219);
    // The standard fixes the engine's sequence but not how this distribution uses it, so the
    // number of rejections may differ between standard libraries. The accepted band has to leave
    // room for that.
    std::normal_distribution<double> normal;
    for (int n : {50, 100, 400, 2000}) {
        SCOPED_TRACE(n);
        int rejected = 0;
        std::vector<double> x(static_cast<size_t>(n)), z(static_cast<size_t>(n));
        // Each value stands for itself, so the counts add up to n.
        const std::vector<std::int64_t> ones(size_t(n), 1);
        for (int trial = 0; trial < 2000; ++trial) {
            for (double& v : x)
                v = normal(random);
            const double s = sd(x);
            double m = 0;
            for (double v : x)
                m += v;
            m /= n;
            for (size_t i = 0; i < x.size(); ++i)
                z[i] = (x[i] - m) / s;
            const ChiSquareFit fit = ChiSquareGoodnessOfFit(z, ones, double(n));
            ASSERT_TRUE(fit.probability.has_value());
            // The probability is cumulative: a value above 0.95 means the statistic lies in the
            // upper 5 % tail.
            rejected += *fit.probability > 0.95 ? 1 : 0;
        }
        const double rate = rejected / 2000.0;
        // At a true rate of 0.05, 2000 trials scatter by about 0.005, so the band from 0.035 to
        // 0.07, or 70 to 140 rejections, is some three to four deviations wide on each side.
        EXPECT_GE(rate, 0.035);
        EXPECT_LE(rate, 0.07);
    }
}

TEST_F(NormalityTestTest, CriticalValuesAreTheChiSquareQuantiles) {
    for (const auto& [n, dof] : {std::pair{50, 4}, std::pair{100, 7}}) {
        const auto out = values(normalSample(n));
        ASSERT_TRUE(out.critical.has_value());
        // The reference is computed in ref::Real and narrowed to double at the end.
        const double q = static_cast<double>(boost::math::quantile(
            boost::math::chi_squared_distribution<ref::Real>(dof), ref::Real(0.95)));
        EXPECT_NEAR(*out.critical, q, 1e-6) << dof;
    }
    // Published table: 9.488 (4 degrees of freedom) and 14.067 (7).
    EXPECT_NEAR(*values(normalSample(50)).critical, 9.488, 0.0005);
    // The loop above has already asserted that both sizes yield a critical value, so the
    // dereference holds here.
    EXPECT_NEAR(*values(normalSample(100)).critical, 14.067, 0.0005);
}

TEST_F(NormalityTestTest, FewerThanFiftyValuesTestSkewnessAndKurtosisOnly) {
    // One value short of the threshold, to pin the boundary itself.
    const auto out = values(normalSample(49));
    EXPECT_EQ(out.refusals,
              (Refusals{{"Insuficient Sample",
                         "At least 50 sampled values are needed to perform the Chi-Square "
                         "test.\r\n\r\nThe test will be based on skewness and kurtosis only.",
                         MsgIcon::Information}}));
    // The refusal is a notice and not a stop: the failure is cleared and the moments are still
    // tested.
    EXPECT_TRUE(out.failureCleared);
    EXPECT_FALSE(out.ended);
    EXPECT_TRUE(out.momentsTested);
    EXPECT_FALSE(out.chiSquareRun);
    EXPECT_TRUE(out.cells.empty());
}

TEST_F(NormalityTestTest, NoSpreadEndsTheRun) {
    NormTestInput in;
    // Sixty values are enough for the chi-square test, so the refusal can only come from the
    // missing spread.
    const std::vector<double> v(60, 1.0);
    in.values = v;
    in.mean = 1.0;
    const auto out = NormTestValues(in);
    EXPECT_TRUE(out.ended);
    EXPECT_FALSE(out.failureCleared);
    EXPECT_EQ(out.refusals,
              (Refusals{{"No Sample Sigma",
                         "Cannot complete the test.  The sample standard deviation is zero.",
                         MsgIcon::Information}}));
}

TEST_F(NormalityTestTest, UntestableConfidenceLevelsLeaveSkewnessAndKurtosisUntested) {
    // The third level lies inside the open range and still has a critical value, yet it is too
    // small for the skewness and kurtosis tests.
    for (double p : {1.0, 0.0, 0.000005}) {
        const auto out = values(normalSample(60), p);
        EXPECT_FALSE(out.momentsTested) << p;
        EXPECT_EQ(out.skewness, TestVerdict::NotTested);
        EXPECT_EQ(out.kurtosis, TestVerdict::NotTested);
        // Only the chi-square verdict decides the overall verdict.
        EXPECT_EQ(out.overall, out.chiSquareVerdict) << p;
        // At the ends of the range the chi-square quantile is infinite or zero, so no critical
        // value is given.
        if (p == 1.0) {
            EXPECT_TRUE(told(out, "Excessive Confidence Level"));
            EXPECT_FALSE(out.critical.has_value());
        } else if (p == 0.0) {
            EXPECT_TRUE(told(out, "Insignificant Confidence Level"));
            EXPECT_FALSE(out.critical.has_value());
        } else {
            EXPECT_TRUE(out.critical.has_value());
        }
    }
    // This level is below 1 and still too close to it. Only the last refusal is compared, as
    // others may come before it.
    const auto out = values(normalSample(60), 0.999995);
    ASSERT_FALSE(out.refusals.empty());
    EXPECT_EQ(out.refusals.back().text,
              "Unable to compute a critical chi-square value for the entered confidence level.");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(NormalityTestTest, EqualValuesAndValuesOnABound) {
    // Two cells split at 0: a value on the bound counts in the cell above it.
    const double z[] = {-1.0, 0.0, 0.0, 0.5, 2.0};
    const std::int64_t ones[] = {1, 1, 1, 1, 1};
    // Five values give round(2.236) = 2 cells, each expecting 2.5.
    const auto cells = ChiSquareCells(z, ones, 5.0);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].upper, 0.0);
    EXPECT_EQ(cells[0].observed, 1);
    EXPECT_EQ(cells[1].observed, 4);
    EXPECT_EQ(cells[0].expected, 2.5);

    // Runs of equal values leave every expected count in place and the statistic finite.
    std::vector<double> v = normalSample(64);
    // Entries 16 to 23 are one cell's worth, 64 / 8 = 8 values, collapsed onto the smallest of
    // them.
    for (size_t i = 16; i < 24; ++i)
        v[i] = v[16];
    // The same for the top eight, which leaves the sample lopsided.
    for (size_t i = 56; i < 64; ++i)
        v[i] = v[56];
    const auto out = values(v);
    ASSERT_TRUE(out.chiSquare.has_value());
    EXPECT_TRUE(std::isfinite(*out.chiSquare));
    EXPECT_EQ(out.cells.size(), 8u);
    EXPECT_EQ(out.dof, 5);
}

TEST_F(NormalityTestTest, CellsRowsCarryTheirCountsAndTheSampleSizeIsCapped) {
    const std::vector<double> v = normalSample(60);
    std::vector<std::int32_t> counts(60, 25);
    counts[0] = 0;  // a count of 0 counts once
    NormTestInput in;
    in.values = v;
    in.counts = counts;
    in.s = sd(v);
    in.confidence = 0.95;
    // The total is handed over separately from the counts; 1501 is the first size refused.
    in.totalCount = 1501;
    const auto over = NormTestCells(in);
    EXPECT_TRUE(over.ended);
    EXPECT_EQ(over.refusals,
              (Refusals{{kProgramTitle,
                         "Cannot complete the test.  The sample size must be less than or equal "
                         "to 1500 to avoid overrun.",
                         MsgIcon::None}}));
    in.totalCount = 1500;
    const auto out = NormTestCells(in);
    EXPECT_FALSE(out.ended);
    EXPECT_TRUE(out.refusals.empty());
    // round(sqrt 1500) = 39 cells over N = 1500, each row counted as often as its count.
    ASSERT_EQ(out.cells.size(), 39u);
    std::int64_t observed = 0;
    for (const auto& cell : out.cells) {
        observed += cell.observed;
        EXPECT_NEAR(cell.expected, 1500.0 / 39.0, 1e-9);
    }
    // Observed values follow the counts, 1476 in all, while the expected ones follow the total of
    // 1500.
    EXPECT_EQ(observed, 1 + 59 * 25);
    ASSERT_EQ(out.rows.size(), out.cells.size());
    for (size_t i = 0; i < out.rows.size(); ++i)
        EXPECT_EQ(out.rows[i].gridRow, int(i) + 1);
    EXPECT_NEAR(ref::normalCdf(out.cells[1].upper) - ref::normalCdf(out.cells[1].lower), 1.0 / 39.0,
                1e-12);
}

TEST_F(NormalityTestTest, StandardDeviationOfTheMeanIsScaledBySampleSize) {
    const std::vector<double> v = normalSample(100);
    NormTestInput in;
    in.values = v;
    // The standard deviation of the mean is s / sqrt(n), here s / 10. With sdOfMean set, the test
    // has to multiply by 10 again to reach the same statistic.
    in.s = sd(v) / 10.0;
    in.sdOfMean = true;
    in.confidence = 0.95;
    const auto a = NormTestValues(in);
    const auto b = values(v);
    ASSERT_TRUE(a.chiSquare && b.chiSquare);
    EXPECT_NEAR(*a.chiSquare, *b.chiSquare, 1e-9);
}

}  // namespace
