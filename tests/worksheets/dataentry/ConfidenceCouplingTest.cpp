/*
 * Checks how the confidence level, the coverage factor, the limits and the spread of a sample
 * determine one another, and how the panel writes such numbers and reads them back. A coupling
 * test fills a SampleForm, leaves one quantity to be derived, calls an update function that
 * changes the form in place, and compares the result with the distribution functions of
 * Boost.Math. The form carries both input and output, so a test that calls twice resets the field
 * it wants derived. The text tests depend on the number separators and set these first.
 */
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"
#include "worksheets/dataentry/StatisticsPanel.h"

namespace {

using boost::math::complement;

// Two-sided coverage factor of Student's t, or of the normal distribution
// for infinite degrees of freedom.
double referenceFactor(double p, double dof) {
    // The probability left in one tail: p = 0.95 gives q = 0.025, and the normal factor is then
    // about 1.96.
    const double q = (1.0 - p) / 2.0;
    if (std::isinf(dof))
        return boost::math::quantile(complement(boost::math::normal(), q));
    return boost::math::quantile(complement(boost::math::students_t(dof), q));
}

// The inverse of referenceFactor: the share of the distribution between -t and t. For t = 2 and
// infinite degrees of freedom it is about 0.9545.
double referenceContainment(double t, double dof) {
    if (std::isinf(dof))
        return 1.0 - 2.0 * boost::math::cdf(complement(boost::math::normal(), t));
    return 1.0 - 2.0 * boost::math::cdf(complement(boost::math::students_t(dof), t));
}

// Level, coverage factor and limits are left as SampleForm creates them, so a test sets those it
// treats as given. An empty sample gets a zero deviation of the mean instead of a division by
// zero.
SampleForm valuesSample(qint64 n, double sd) {
    SampleForm f;
    f.type = SampleType::Values;
    f.stats.valueCount = n;
    f.stats.sampleCount = static_cast<double>(n);
    f.stats.stdDeviation = sd;
    f.stats.meanStdDeviation = n > 0 ? sd / std::sqrt(static_cast<double>(n)) : 0.0;
    return f;
}

class ConfidenceCouplingTest : public ShellTest, protected GroupsUnderTest {};

TEST_F(ConfidenceCouplingTest, CoverageFactorByCountAndLevel) {
    const double inf = INFINITY;
    struct Case {
        double K;
        double dof;  // of the reference
    };
    // Counts 2 to 4999 are compared with Student's t at one degree of freedom less than the count.
    // A single value, which leaves none, and 5000 values are compared with the normal
    // distribution; 4999 and 5000 stand on either side of that switch.
    for (const Case c : {Case{1, inf}, Case{2, 1}, Case{10, 9}, Case{251, 250}, Case{4999, 4998},
                         Case{5000, inf}}) {
        SCOPED_TRACE(c.K);
        SampleForm f = valuesSample(static_cast<qint64>(c.K), 0.5);
        f.confidenceLevel = 0.95;
        ASSERT_TRUE(UpdateConfidenceLimits(f));
        EXPECT_NEAR(f.stats.tStatistic, referenceFactor(0.95, c.dof), 1e-9);
        // The limits are the spread times the factor, not divided by the root of the count: for
        // ten values 0.5 x 2.262 = 1.131.
        EXPECT_NEAR(f.stats.confidenceLimits, 0.5 * f.stats.tStatistic, 1e-12);
        EXPECT_FALSE(ui_->hourglass()) << "the arrow after Student's t";

        // Cleared so that the factor checked below must come from the second call. At level 1 the
        // quantile would be infinite; the square root of 3 is expected instead, whatever the
        // count.
        f.stats.tStatistic = 0.0;
        f.confidenceLevel = 1.0;
        ASSERT_TRUE(UpdateConfidenceLimits(f));
        EXPECT_NEAR(f.stats.tStatistic, 1.7320508075688772, 1e-15);
    }
}

TEST_F(ConfidenceCouplingTest, ATypedCoverageFactorGivesTheLevel) {
    struct Case {
        qint64 n;
        double dof;
    };
    for (const Case c : {Case{10, 9}, Case{5000, INFINITY}, Case{20000, INFINITY}}) {
        SCOPED_TRACE(c.n);
        SampleForm f = valuesSample(c.n, 0.5);
        // The factor is given and the level is not, so the calculation runs the other way; the
        // limits are again 0.5 x 2.0 = 1.0.
        f.stats.tStatistic = 2.0;
        ASSERT_TRUE(UpdateConfidenceLimits(f));
        EXPECT_NEAR(f.confidenceLevel, referenceContainment(2.0, c.dof), 1e-9);
        EXPECT_DOUBLE_EQ(f.stats.confidenceLimits, 1.0);
    }
    // 92.34 % for ten values, 95.45 % from 5000 on.
    SampleForm ten = valuesSample(10, 0.5);
    ten.stats.tStatistic = 2.0;
    UpdateConfidenceLimits(ten);
    EXPECT_NEAR(ten.confidenceLevel, 0.9234, 5e-5);

    // A single value has no spread: the level stays to be derived.
    SampleForm one = valuesSample(1, 0.0);
    // The direction matters for a count of one: a given level yields a factor, as tested above,
    // but a given factor yields no level.
    one.stats.tStatistic = 2.0;
    UpdateConfidenceLimits(one);
    EXPECT_EQ(one.confidenceLevel, 0.0);

    // Neither given: nothing is computed.
    SampleForm none = valuesSample(10, 0.5);
    // A marker value: a call that returns false must leave the earlier limits alone.
    none.stats.confidenceLimits = 7.0;
    EXPECT_FALSE(UpdateConfidenceLimits(none));
    EXPECT_EQ(none.stats.confidenceLimits, 7.0);
}

TEST_F(ConfidenceCouplingTest, TypedLimitsDriveTheSpread) {
    SampleForm f = valuesSample(10, 0.5);
    f.confidenceLevel = 0.95;
    // Level and limits are given, so the spread of 0.5 is replaced by limits over factor, 1.0 /
    // 2.262 = 0.442.
    f.stats.confidenceLimits = 1.0;
    ASSERT_TRUE(UpdateFromConfidenceEntry(f));
    const double t9 = referenceFactor(0.95, 9);
    EXPECT_NEAR(f.stats.tStatistic, t9, 1e-9);
    EXPECT_NEAR(f.stats.stdDeviation, 1.0 / t9, 1e-9);

    // "Mixed" takes the limits into the distribution uncertainty estimate,
    // with the population size as the count.
    SampleForm mixed;
    mixed.type = SampleType::Mixed;
    // 5000 is large enough for the normal distribution. The estimate becomes 3.0 / 2.0 = 1.5,
    // while the standard deviation of the values stays zero.
    mixed.populationSize = 5000;
    mixed.confidenceLevel = 0.0;
    mixed.stats.tStatistic = 2.0;
    mixed.stats.confidenceLimits = 3.0;
    ASSERT_TRUE(UpdateFromConfidenceEntry(mixed));
    EXPECT_NEAR(mixed.confidenceLevel, referenceContainment(2.0, INFINITY), 1e-12);
    EXPECT_DOUBLE_EQ(mixed.distributionUncertainty, 1.5);
    EXPECT_EQ(mixed.stats.stdDeviation, 0.0);
}

TEST_F(ConfidenceCouplingTest, TheUncertaintyOfTheMeanFollowsTheCount) {
    // Cells and means count observations, values and "Mixed" rows; a typed
    // size gets its standard deviation of the mean from the typed spread.
    struct Case {
        SampleType type;
        qint64 n;
        double N;
        double expected;
    };
    // The counts n and N differ for cells and means, so the wrong divisor shows: cells give 1 /
    // sqrt(16) = 0.25, where n = 2 would give 0.707.
    for (const Case c :
         {Case{SampleType::Values, 4, 4, 0.5}, Case{SampleType::Cells, 2, 16, 0.25},
          Case{SampleType::MeanValues, 3, 25, 0.2}, Case{SampleType::Mixed, 4, 4, 1.5}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SampleForm f;
        f.type = c.type;
        f.sampleSizeTyped = true;
        f.stats.valueCount = c.n;
        f.stats.sampleCount = c.N;
        f.stats.stdDeviation = 1.0;
        f.distributionUncertainty = 3.0;
        f.useMeanUncertainty = true;
        // Differs from the counts on purpose: "Mixed" must give 3.0 / sqrt(4) = 1.5 and not divide
        // by the root of 10.
        f.populationSize = 10;
        EXPECT_DOUBLE_EQ(shownStandardUncertainty(f), c.expected);
        EXPECT_DOUBLE_EQ(meanUncertainty(f), c.expected);
        f.confidenceLevel = 0.95;
        ASSERT_TRUE(UpdateConfidenceLimits(f));
        EXPECT_NEAR(f.stats.confidenceLimits, c.expected * f.stats.tStatistic, 1e-12);
        f.useMeanUncertainty = false;
        // Without the uncertainty of the mean the undivided spread is shown, which for "Mixed" is
        // the distribution uncertainty.
        EXPECT_DOUBLE_EQ(shownStandardUncertainty(f), c.type == SampleType::Mixed ? 3.0 : 1.0);
    }
}

TEST_F(ConfidenceCouplingTest, PanelTextsCarryTheDeviationUnits) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    SampleForm f = valuesSample(10, 0.0012);
    f.nominal = 10.0;
    f.stats.sampleMean = 10.0005;
    f.stats.meanDeviation = 0.0005;
    f.stats.tStatistic = 2.0;
    f.confidenceLevel = 0.9534;
    PanelUnits u{1.0, 1000.0, QStringLiteral("V"), QStringLiteral("mV")};
    // A factor of 1000 between the units moves the decimal point three places, so five decimals in
    // V leave two in mV.
    EXPECT_EQ(deviationDecimalShift(u), 3);
    StatisticsPanelTexts t =
        statisticsPanelTexts(f, u, 5, QStringLiteral("#,##0.00000"), QStringLiteral("#,##0.00"));
    // The form's limits are not set here: the text follows from 2.0 x 0.0012 V = 0.0024 V, shown
    // as 2.40 mV.
    EXPECT_EQ(t.confidenceLimits, QStringLiteral("\u00B1 2.40 mV"));
    EXPECT_EQ(t.stdDeviation, QStringLiteral("1.20 mV"));
    EXPECT_EQ(t.mean, QStringLiteral("10.00050 V"));
    EXPECT_EQ(t.meanDeviation, QStringLiteral("0.50 mV"));
    EXPECT_EQ(t.confidenceLevel, QStringLiteral("95.34"));
    EXPECT_EQ(t.limitsCaption, QStringLiteral("Confidence Limits"));
    // Without deviation units the limits end with the number; at least one decimal.
    u = PanelUnits{1.0, 1.0, QString(), QString()};
    t = statisticsPanelTexts(f, u, 0, QStringLiteral("#,##0"), QStringLiteral("#,##0.00"));
    EXPECT_EQ(t.confidenceLimits, QStringLiteral("\u00B1 0.0"));

    // The limits box reads its number whatever surrounds it.
    for (const char* text : {"\u00B1 2.40 mV", "\u00B1 2.40", "2.40 mV", "+2.40", "\u00B12.40"})
        EXPECT_DOUBLE_EQ(limitsBoxNumber(QString::fromUtf8(text)), 2.4) << text;
    // A sign without a number reads as zero.
    EXPECT_EQ(limitsBoxNumber(QStringLiteral("\u00B1 ")), 0.0);
}

TEST_F(ConfidenceCouplingTest, CorrectionsInPanelUnitsKeepTheirDecimals) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    // 1.5 mV against V (1000 mV per V, 3 more decimals).
    const CorrectionValue c = typedCorrection(QStringLiteral("1.5"), 1000.0, 3);
    EXPECT_DOUBLE_EQ(c.value, 0.0015);
    EXPECT_EQ(c.format, QStringLiteral("#,##0.0000"));
    // The way back takes the three decimals off again, 4 - 3 = 1, so the user sees the text as
    // typed.
    EXPECT_EQ(correctionText(c.value, 4, 1000.0, 3), QStringLiteral("1.5"));
    EXPECT_EQ(correctionText(c.value, 4, 1.0, 0), QStringLiteral("0.0015"));
}

}  // namespace
