#include "core/CombinedUncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "HighPrecision.h"
#include "core/DegreesOfFreedom.h"
#include "core/OperatorComputation.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class CombinedUncertaintyTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.TextFontName = QStringLiteral("Arial");
        settings.SymbolFontName = QStringLiteral("Symbol");
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.mainTable.TotalConfidence = 95.0;
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat,
                                      QStringLiteral("#,##0.000"));
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceLimitsFormat,
                                      QStringLiteral("#,##0.000"));
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits, 3);
    }
    // Includes row `row` (0-based) with standard uncertainty u and the stored
    // degrees of freedom d (degrees of freedom plus one, 0 infinite).
    void source(int row, double u, double d = 0.0) {
        analysis.mainTable.rows[row].IncludeInTotal = true;
        analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[row].ErrorSourceDegFreedom = d;
    }
    double uc() const { return analysis.mainTable.rows[12].ErrorSourceStdUncertainty; }
    void compute() { total = ComputeCombinedUncertainty(analysis, session); }
    CombinedUncertaintyResult total;
};

TEST_F(CombinedUncertaintyTest, CombinesTwoSourcesWithTheirCorrelation) {
    struct Case {
        double r;
        double expected;
    };
    // GUM: 3 and 4 give 5 uncorrelated, sqrt(9 + 16 + 2 * 0.5 * 12) with
    // r = 0.5, and the linear sum 7 with r = 1.
    for (const Case c : {Case{0.0, 5.0}, Case{0.5, std::sqrt(37.0)}, Case{1.0, 7.0}}) {
        SCOPED_TRACE(c.r);
        source(2, 3.0);
        source(5, 4.0);
        analysis.correlation.MainCorrelation.at(2, 5) = c.r;
        compute();
        EXPECT_NEAR(uc(), c.expected, 1e-12);
        EXPECT_NEAR(session.CombinedVariance, c.expected * c.expected, 1e-12);
        EXPECT_NEAR(session.TotalErrorLimits, ref::normalQuantile(0.975) * c.expected, 1e-9);
        EXPECT_TRUE(total.written);
        EXPECT_TRUE(total.uncertaintyShown);
        EXPECT_TRUE(total.degreesOfFreedomShown);
        EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceDegFreedom, 0.0);  // infinite
        EXPECT_FALSE(total.failed);
        EXPECT_TRUE(total.refusals.empty());
    }
    // Only the upper triangle is read: the lower one is ignored.
    analysis.correlation.MainCorrelation.at(2, 5) = 0.0;
    analysis.correlation.MainCorrelation.at(5, 2) = 1.0;
    compute();
    EXPECT_NEAR(uc(), 5.0, 1e-12);
    // A missing correlation table adds no terms.
    analysis.correlation.MainCorrelation.erase();
    compute();
    EXPECT_NEAR(uc(), 5.0, 1e-12);
}

TEST_F(CombinedUncertaintyTest, WelchSatterthwaiteDegreesOfFreedomAndStudentsT) {
    // (3, nu = 4) and (4, infinite): 25^2 / (81 / 4) = 30.86 -> 31.
    source(2, 3.0, 5.0);
    source(3, 4.0, 0.0);
    compute();
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 31.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceDegFreedom, 32.0);
    EXPECT_TRUE(total.degreesOfFreedomShown);
    EXPECT_NEAR(session.TotalErrorLimits, ref::tQuantile(31.0, 0.975) * 5.0, 1e-9);
    EXPECT_NEAR(analysis.mainTable.EnteredDegreesOfFreedom, 625.0 / 20.25, 1e-4);

    // Halves go to the even neighbour: 12.5 -> 12, 13.5 -> 14.
    for (const auto& [d, expected] : {std::pair{13.5, 12.0}, std::pair{14.5, 14.0}}) {
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        source(4, 2.0, d);
        compute();
        EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, expected) << d;
    }
}

// The process plot's degrees of freedom are those of this combination: the
// whole total's (rounded), or without the bias rows when the test process
// stands for the total; never those of the combination before.
// The call returns the total row's values, and the limits kept for the
// reports and the stored total are those it returned.
TEST_F(CombinedUncertaintyTest, TheResultCarriesTheTotalRowsValues) {
    struct Case {
        const char* name;
        double d;           // stored degrees of freedom of the first source
        double confidence;  // percent
        double dof, k;
    };
    // 3 and 4 give 5; (3, nu = 4) with (4, infinite) gives 31 degrees of
    // freedom (see above); 100 % takes the uniform sqrt(3) for any.
    const Case cases[] = {
        {"normal", 0.0, 95.0, 0.0, ref::normalQuantile(0.975)},
        {"Student's t", 5.0, 95.0, 31.0, ref::tQuantile(31.0, 0.975)},
        {"normal at 99 %", 0.0, 99.0, 0.0, ref::normalQuantile(0.995)},
        {"100 %", 5.0, 100.0, 31.0, std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source(2, 3.0, c.d);
        source(3, 4.0);
        analysis.mainTable.TotalConfidence = c.confidence;
        compute();
        EXPECT_NEAR(total.stdUncertainty, 5.0, 1e-12);
        EXPECT_EQ(total.degreesOfFreedom, c.dof);
        EXPECT_EQ(total.confidence, c.confidence);
        EXPECT_NEAR(total.coverageFactor, c.k, 1e-9);
        EXPECT_NEAR(total.errorLimits, c.k * 5.0, 1e-8);
        EXPECT_EQ(session.TotalErrorLimits, total.errorLimits);
        EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, total.errorLimits);
    }
}

TEST_F(CombinedUncertaintyTest, ThePlotsDegreesOfFreedomFollowTheCombination) {
    analysis.bias.PlotDegreesOfFreedom = 127.0f;  // of an earlier computation
    source(2, 3.0, 5.0);
    source(3, 4.0, 0.0);
    compute();
    EXPECT_EQ(analysis.bias.PlotDegreesOfFreedom, 31.0f);
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    compute();
    EXPECT_NEAR(analysis.bias.PlotDegreesOfFreedom, 625.0 / 20.25, 1e-4);
}

TEST_F(CombinedUncertaintyTest, ASingleSourceHasTheLimitsOfTheTotalItMakes) {
    // A fractional number of degrees of freedom takes the coverage factor of
    // the whole number shown, in the source's row as in the total.
    struct Case {
        double stored, whole;
    } cases[] = {{30.77, 30.0}, {13.5, 12.0}, {14.5, 14.0}, {2.3, 1.0}};
    const double u = 0.003675;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        source(6, u, c.stored);
        compute();
        const double limits = ref::tQuantile(c.whole, 0.975) * u;
        EXPECT_NEAR(session.TotalErrorLimits, limits, 1e-12);
        EXPECT_NEAR(OperatorTotalRow(6, u, c.stored, 95.0).limits, limits, 1e-12);
        EXPECT_NEAR(tOrNormalCoverageFactor(0.95, c.stored - 1.0) * u, limits, 1e-12);
    }
    // The published t table: 2.0423 for 30 degrees of freedom at 97.5 %.
    EXPECT_NEAR(ref::tQuantile(30.0, 0.975), 2.0422724563, 1e-9);
}

TEST_F(CombinedUncertaintyTest, WelchSatterthwaiteDoesNotDependOnTheScale) {
    // (2s, nu = 4) and (s, nu = 9): (5 s^2)^2 / (16 s^4 / 4 + s^4 / 9) = 225 / 37 for any s,
    // also where s^4 leaves the range of a double.
    for (double s : {1.0, 1e-100, 2e77, 1e150, 1e300}) {
        SCOPED_TRACE(s);
        const double u[] = {2.0 * s, s}, dof[] = {4.0, 9.0};
        EXPECT_NEAR(welchSatterthwaite(u, dof), 225.0 / 37.0, 1e-12);
        const double one[] = {s}, five[] = {5.0};
        EXPECT_NEAR(welchSatterthwaite(one, five), 5.0, 1e-12);
    }
    const double none[] = {0.0, 0.0}, dof[] = {3.0, 4.0};
    EXPECT_EQ(welchSatterthwaite(none, dof), 0.0);
    // The main table at 2e77: the example above with s = 1e77.
    source(2, 3e77, 5.0);
    source(3, 4e77, 0.0);
    compute();
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 31.0);
}

TEST_F(CombinedUncertaintyTest, InfiniteThresholdsOfTheTotalRow) {
    // 4999 shows as a number while k is the normal one.
    source(3, 2.0, 5000.0);
    compute();
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 4999.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceDegFreedom, 5000.0);
    EXPECT_NEAR(session.TotalErrorLimits, ref::normalQuantile(0.975) * 2.0, 1e-9);

    // 4998 still takes Student's t.
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 4999.0;
    compute();
    EXPECT_NEAR(session.TotalErrorLimits, ref::tQuantile(4998.0, 0.975) * 2.0, 1e-9);

    // 5000 and more are infinite.
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 5001.0;
    compute();
    EXPECT_TRUE(total.degreesOfFreedomShown);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceDegFreedom, 0.0);

    // Rows with stored degrees of freedom of 1 or less are infinite.
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 1.0;
    compute();
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 0.0);
    EXPECT_TRUE(total.degreesOfFreedomShown);

    // 100 % with infinite degrees of freedom: k = sqrt 3.
    analysis.mainTable.TotalConfidence = 100.0;
    compute();
    EXPECT_NEAR(session.TotalErrorLimits, std::sqrt(3.0) * 2.0, 1e-12);
    // and with finite ones: the same factor, never limits of 0.
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 11.0;
    compute();
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 10.0);
    EXPECT_NEAR(session.TotalErrorLimits, std::sqrt(3.0) * 2.0, 1e-12);
}

TEST_F(CombinedUncertaintyTest, NothingIncludedGivesAnEmptyTotal) {
    analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 3.0;  // not included
    analysis.mainTable.rows[12].ErrorSourceDegFreedom = 7.0;
    compute();
    EXPECT_EQ(uc(), 0.0);
    EXPECT_EQ(session.TotalErrorLimits, 0.0);
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 0.0);
    EXPECT_FALSE(total.degreesOfFreedomShown);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceDegFreedom, 7.0);
    EXPECT_TRUE(total.written);
}

TEST_F(CombinedUncertaintyTest, BiasRowsAndTheTestProcessUncertainty) {
    // Rows 1 and 2 come from the bias uncertainties in tolerance units.
    analysis.records.SUParameter.ToleranceUnitFactor = 0.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 1.0;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.5;
    analysis.mainTable.rows[0].IncludeInTotal = analysis.mainTable.rows[1].IncludeInTotal = true;
    source(2, 2.0);
    analysis.correlation.MainCorrelation.at(0, 2) = 0.5;
    compute();
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 1.0);
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceStdUncertainty, 0.5);
    EXPECT_NEAR(uc(), std::sqrt(1.0 + 0.25 + 4.0 + 2.0), 1e-12);
    // The correlation of rows 1 and 3 stays in the test-process uncertainty.
    EXPECT_NEAR(analysis.mainTable.TestProcessUncertainty, std::sqrt(6.0), 1e-12);

    analysis.records.SUParameter.ToleranceUnitFactor = 2.0;
    compute();
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 2.0);
    EXPECT_NEAR(analysis.mainTable.TestProcessUncertainty,
                std::sqrt(4.0 + 2.0 * 0.5 * 2.0 * 2.0) / 2.0, 1e-12);

    // Without other sources the test-process uncertainty is no longer the total.
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    analysis.mainTable.rows[2].IncludeInTotal = false;
    compute();
    EXPECT_EQ(analysis.mainTable.TestProcessUncertainty, 0.0);
    EXPECT_FALSE(analysis.mainTable.TestProcessUncertaintyIsTotal);
}

TEST_F(CombinedUncertaintyTest, PerfectCorrelationUsesTheUncorrelatedSumForDegreesOfFreedom) {
    source(2, 1.0, 5.0);
    source(3, 1.0, 5.0);
    analysis.correlation.MainCorrelation.at(2, 3) = 1.0;
    compute();
    EXPECT_NEAR(uc(), 2.0, 1e-12);
    // S = 2, W = 2 / 4: 8 degrees of freedom.
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 8.0);
}

TEST_F(CombinedUncertaintyTest, DisplayPrecisionOfTheTotal) {
    source(2, 1.23456);
    analysis.mainTable.rows[7].ErrorSourceStdUncertaintyDigits = 5;  // not included, still counted
    compute();
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertaintyDigits, 5);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat,
              QStringLiteral("#,##0.00000"));

    analysis.mainTable.rows[12].ErrorSourcePrecisionSet = -1;
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyDigits = 2;
    compute();
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertaintyDigits, 2);
}

TEST_F(CombinedUncertaintyTest, ParetoAsksForTheTotalsWithoutCells) {
    source(2, 3.0);
    source(3, 4.0);
    session.ParetoComputing = true;
    compute();
    EXPECT_NEAR(uc(), 5.0, 1e-12);
    EXPECT_FALSE(total.written);
    EXPECT_FALSE(total.uncertaintyShown);
    EXPECT_EQ(session.TotalErrorLimits, 0.0);
}

TEST_F(CombinedUncertaintyTest, NegativeCombinedVarianceIsAnInvalidCorrelationSet) {
    // Three sources that each oppose the other two cannot exist: V = 3 - 6.
    for (int r : {2, 3, 4})
        source(r, 1.0);
    analysis.correlation.MainCorrelation.at(2, 3) = analysis.correlation.MainCorrelation.at(2, 4) =
        analysis.correlation.MainCorrelation.at(3, 4) = -1.0;
    compute();
    EXPECT_TRUE(session.CombinedVarianceInvalid);
    EXPECT_EQ(uc(), 0.0);
    EXPECT_EQ(session.TotalErrorLimits, 0.0);
    EXPECT_FALSE(total.uncertaintyShown);
    EXPECT_FALSE(total.degreesOfFreedomShown);
    const Refusals told{{kInvalidCorrelationTitle, kInvalidCorrelationText, MsgIcon::Exclamation}};
    EXPECT_EQ(total.refusals, told);
    EXPECT_TRUE(ui_->prompts.empty());

    // The Pareto plot is not interrupted.
    session.ParetoComputing = true;
    compute();
    EXPECT_TRUE(session.CombinedVarianceInvalid);
    EXPECT_TRUE(total.refusals.empty());
    session.ParetoComputing = false;

    // Two equal sources with r = -1 cancel exactly: a valid total of 0.
    analysis.mainTable.rows[4].IncludeInTotal = false;
    analysis.correlation.MainCorrelation.at(2, 3) = -1.0;
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty =
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.1;
    compute();
    EXPECT_FALSE(session.CombinedVarianceInvalid);
    EXPECT_EQ(uc(), 0.0);
    EXPECT_TRUE(total.refusals.empty());
}

// Rows that are each a number with a finite square can still sum beyond the
// largest number, and a row read from a file may be no number at all: the
// total then has no value, no limits, and nothing infinite is stored.
TEST_F(CombinedUncertaintyTest, ATotalThatIsNoFiniteNumberIsNotComputed) {
    struct Case {
        const char* name;
        double u2, u3;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{"squares sum beyond the largest", 1e154, 1e154},
                          {"a row no number", 3.0, nan},
                          {"an infinite row", inf, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source(2, c.u2, 10.0);
        source(3, c.u3);
        compute();
        EXPECT_TRUE(session.CombinedVarianceInvalid);
        EXPECT_EQ(uc(), 0.0);
        EXPECT_EQ(session.CombinedVariance, 0.0);
        EXPECT_EQ(session.TotalErrorLimits, 0.0);
        EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, 0.0);
        EXPECT_EQ(analysis.mainTable.TestProcessUncertainty, 0.0);
        EXPECT_FALSE(total.uncertaintyShown);
        EXPECT_FALSE(total.degreesOfFreedomShown);
        const Refusals told{{kTotalOverflowTitle, kTotalOverflowText, MsgIcon::Exclamation}};
        EXPECT_EQ(total.refusals, told);
    }
    // Just below: sqrt(2) * 1e150 with its normal limits.
    source(2, 1e150);
    source(3, 1e150);
    compute();
    EXPECT_FALSE(session.CombinedVarianceInvalid);
    EXPECT_NEAR(uc() / (std::sqrt(2.0) * 1e150), 1.0, 1e-15);
    EXPECT_NEAR(session.TotalErrorLimits / (ref::normalQuantile(0.975) * std::sqrt(2.0) * 1e150),
                1.0, 1e-9);
    EXPECT_TRUE(total.refusals.empty());
}

}  // namespace
