#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <vector>

#include "HighPrecision.h"
#include "core/NormalityTest.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class NormalityTestTest : public ShellTest {
protected:
    // n distinct values at the normal quantiles of (i - 0.5) / n: a sample
    // as normal as n values can be, mean 0.
    static std::vector<double> normalSample(int n, double scale = 1.0) {
        std::vector<double> v;
        boost::math::normal_distribution<double> d;
        for (int i = 1; i <= n; ++i)
            v.push_back(scale * boost::math::quantile(d, (i - 0.5) / n));
        return v;
    }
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
        NormTestInput in;
        in.values = v;
        in.s = sd(v);
        in.confidence = p;
        return NormTestValues(gSession, in);
    }
    bool told(const QString& title) {
        for (const RecordedPrompt& r : ui_->prompts)
            if (r.title == title)
                return true;
        return false;
    }
};

TEST_F(NormalityTestTest, CellLayoutFollowsTheSampleSize) {
    struct Case {
        int n, cells, perCell, lastObserved;
    };
    for (const Case c : {Case{50, 7, 7, 8}, Case{60, 7, 8, 12}, Case{68, 8, 8, 12},
                         Case{100, 10, 10, 10}, Case{1500, 39, 38, 56}}) {
        const auto out = values(normalSample(c.n));
        ASSERT_TRUE(out.chiSquareRun) << c.n;
        ASSERT_EQ(int(out.cells.size()), c.cells) << c.n;
        EXPECT_EQ(out.cells.front().observed, c.perCell) << c.n;
        EXPECT_EQ(out.cells.back().observed, c.lastObserved) << c.n;
        EXPECT_EQ(out.dof, c.cells - 1) << c.n;
        std::int64_t total = 0;
        for (const auto& cell : out.cells)
            total += cell.observed;
        EXPECT_EQ(total, c.n);
    }
}

TEST_F(NormalityTestTest, StatisticAndVerdictsOfANormalSample) {
    const std::vector<double> v = normalSample(100, 2.0);
    const auto out = values(v);
    ASSERT_TRUE(out.chiSquare.has_value());
    // Each cell: (O - E)^2 / E with E = n (Phi(upper) - Phi(lower)) over the
    // standardized bounds.
    const double s = sd(v);
    double chi = 0;
    for (int j = 0; j < 10; ++j) {
        const double lo = v[size_t(10 * j)] / s, hi = v[size_t(10 * j + 9)] / s;
        const double E = 100.0 * (ref::normalCdf(hi) - ref::normalCdf(lo));
        chi += (10 - E) * (10 - E) / E;
        EXPECT_NEAR(out.rows[size_t(j)].cell.expected, E, 1e-9);
        EXPECT_EQ(out.rows[size_t(j)].gridRow, j + 1);
    }
    EXPECT_NEAR(*out.chiSquare, chi, 1e-9);
    // The cells leave gaps between them, so the expected counts fall short
    // of n and the statistic is large, and the test rejects at 95 %.
    const double P = boost::math::cdf(boost::math::chi_squared_distribution<double>(9), chi);
    EXPECT_EQ(out.chiSquareVerdict, P > 0.95 ? TestVerdict::Rejected : TestVerdict::Accepted);
    EXPECT_EQ(out.skewness, TestVerdict::Accepted);
    EXPECT_EQ(out.kurtosis, TestVerdict::Accepted);
    EXPECT_EQ(out.overall, out.chiSquareVerdict);
}

TEST_F(NormalityTestTest, CriticalValuesAreTheChiSquareQuantiles) {
    for (const auto& [n, dof] : {std::pair{50, 6}, std::pair{100, 9}}) {
        const auto out = values(normalSample(n));
        ASSERT_TRUE(out.critical.has_value());
        const double q = static_cast<double>(boost::math::quantile(
            boost::math::chi_squared_distribution<ref::Real>(dof), ref::Real(0.95)));
        EXPECT_NEAR(*out.critical, q, 1e-6) << dof;
    }
    EXPECT_NEAR(*values(normalSample(50)).critical, 12.59, 0.005);
    EXPECT_NEAR(*values(normalSample(100)).critical, 16.92, 0.005);
}

TEST_F(NormalityTestTest, FewerThanFiftyValuesTestSkewnessAndKurtosisOnly) {
    const auto out = values(normalSample(49));
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.front().title, "Insuficient Sample");
    EXPECT_EQ(ui_->prompts.front().text,
              "At least 50 sampled values are needed to perform the Chi-Square test.\r\n\r\n"
              "The test will be based on skewness and kurtosis only.");
    EXPECT_FALSE(out.ended);
    EXPECT_TRUE(out.momentsTested);
    EXPECT_FALSE(out.chiSquareRun);
    EXPECT_TRUE(out.cells.empty());
}

TEST_F(NormalityTestTest, NoSpreadEndsTheRun) {
    NormTestInput in;
    const std::vector<double> v(60, 1.0);
    in.values = v;
    in.mean = 1.0;
    const auto out = NormTestValues(gSession, in);
    EXPECT_TRUE(out.ended);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "No Sample Sigma");
    EXPECT_EQ(ui_->prompts[0].text,
              "Cannot complete the test.  The sample standard deviation is zero.");
}

TEST_F(NormalityTestTest, UntestableConfidenceLevelsLeaveSkewnessAndKurtosisUntested) {
    for (double p : {1.0, 0.0, 0.000005}) {
        ui_->prompts.clear();
        const auto out = values(normalSample(60), p);
        EXPECT_FALSE(out.momentsTested) << p;
        EXPECT_EQ(out.skewness, TestVerdict::NotTested);
        EXPECT_EQ(out.kurtosis, TestVerdict::NotTested);
        // Only the chi-square verdict decides the overall verdict.
        EXPECT_EQ(out.overall, out.chiSquareVerdict) << p;
        if (p == 1.0) {
            EXPECT_TRUE(told("Excessive Confidence Level"));
            EXPECT_FALSE(out.critical.has_value());
        } else if (p == 0.0) {
            EXPECT_TRUE(told("Insignificant Confidence Level"));
            EXPECT_FALSE(out.critical.has_value());
        } else {
            EXPECT_TRUE(out.critical.has_value());
        }
    }
    ui_->prompts.clear();
    values(normalSample(60), 0.999995);
    EXPECT_EQ(ui_->prompts.back().text,
              "Unable to compute a critical chi-square value for the entered confidence level.");
}

TEST_F(NormalityTestTest, TiedRunsJoinTheirNeighbourInsteadOfDividingByZero) {
    // Runs of 8: values 17 to 24 are equal (no expected count, the next run
    // joins them), and so are the last eight (they join the cell before).
    std::vector<double> v = normalSample(64);
    for (size_t i = 16; i < 24; ++i)
        v[i] = v[16];
    for (size_t i = 56; i < 64; ++i)
        v[i] = v[56];
    const auto out = values(v);
    ASSERT_TRUE(out.chiSquare.has_value());
    EXPECT_TRUE(std::isfinite(*out.chiSquare));
    std::vector<std::int64_t> observed;
    for (const auto& cell : out.cells) {
        EXPECT_GT(cell.expected, 0.0);
        observed.push_back(cell.observed);
    }
    EXPECT_EQ(observed, (std::vector<std::int64_t>{8, 8, 16, 8, 8, 16}));
    EXPECT_EQ(out.dof, 5);
    EXPECT_DOUBLE_EQ(out.cells[2].lower, v[16] / sd(v));
    EXPECT_DOUBLE_EQ(out.cells[5].upper, v[63] / sd(v));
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
    in.totalCount = 1501;
    const auto over = NormTestCells(gSession, in);
    EXPECT_TRUE(over.ended);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Cannot complete the test.  The sample size must be less than or equal to 1500 to "
              "avoid overrun.");
    ui_->prompts.clear();
    in.totalCount = 1500;
    const auto out = NormTestCells(gSession, in);
    EXPECT_FALSE(out.ended);
    EXPECT_TRUE(ui_->prompts.empty());
    ASSERT_EQ(out.cells.size(), 7u);
    EXPECT_EQ(out.cells.front().observed, 1 + 7 * 25);
    EXPECT_EQ(out.cells.back().observed, 12 * 25);
    // Cells of 5 or more fill consecutive grid rows.
    for (size_t i = 0; i < out.rows.size(); ++i)
        EXPECT_EQ(out.rows[i].gridRow, int(i) + 1);
    EXPECT_NEAR(out.cells[1].expected,
                1500.0 * (ref::normalCdf(out.cells[1].upper) - ref::normalCdf(out.cells[1].lower)),
                1e-9);
}

TEST_F(NormalityTestTest, StandardDeviationOfTheMeanIsScaledBySampleSize) {
    const std::vector<double> v = normalSample(100);
    NormTestInput in;
    in.values = v;
    in.s = sd(v) / 10.0;
    in.sdOfMean = true;
    in.confidence = 0.95;
    const auto a = NormTestValues(gSession, in);
    const auto b = values(v);
    ASSERT_TRUE(a.chiSquare && b.chiSquare);
    EXPECT_NEAR(*a.chiSquare, *b.chiSquare, 1e-9);
}

}  // namespace
