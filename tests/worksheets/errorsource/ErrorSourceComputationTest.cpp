// The computations of the error-source worksheet over plain values, checked
// against closed forms and published or high-precision references.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "core/ErrorSourceComputation.h"
#include "model/RootVariableTables.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberSettings.h"
#include "support/OwnedGroups.h"
#include "worksheets/errorsource/ErrorSourceData.h"

namespace {

// Checks the worksheet's calculations by calling them with plain values and comparing the returned
// numbers, decimals and texts. Most tests walk a local table of cases and attach the case's name
// or inputs to a failure, so a broken row can be told from its neighbours. References are closed
// forms, Boost quantiles or literal numbers. The last two tests fill the analysis and session
// tables of an OwnedGroups first and check what is loaded from them into an ErrorSourceData. The
// fixture holds no state, so every test builds its own inputs.
class ErrorSourceComputationTest : public ::testing::Test {};

// The 0.975 quantile leaves 2.5 % in each tail, which makes it the two-sided 95 % factor. The
// tests narrow it to double when they compare.
long double studentsT975(int dof) {
    boost::math::students_t_distribution<long double> t(dof);
    return boost::math::quantile(t, 0.975L);
}

// The value, about 1.96, that the t quantile approaches as the degrees of freedom grow.
long double normal975() {
    return boost::math::quantile(boost::math::normal_distribution<long double>(), 0.975L);
}

// The shift is the power of ten between the two unit factors: V to mV is 1.0 / 0.001 = 1000, so 3,
// and mV to V is -3. An error unit of ppm gives 6 although both factors are 1, while ppm as the
// nominal unit gives 0. An empty area gives 0 even for V and mV, and so does a zero error factor,
// which can't be divided by.
TEST_F(ErrorSourceComputationTest, TheUnitsDecimalShiftFollowsTheTwoUnits) {
    struct Case {
        const char* nominal;
        const char* error;
        const char* area;
        double rN;
        double rO;
        // Ratios that are no power of ten still give a whole shift: 2.5 / 0.02 = 125 has a
        // logarithm near 2.1 and gives 2, and 1 / 2.5 = 0.4 has one near -0.4 and gives 0.
        int expected;
    } cases[] = {
        {"V", "mV", "Electrical", 1.0, 0.001, 3},  {"kV", "V", "Electrical", 1000.0, 1.0, 3},
        {"mV", "V", "Electrical", 0.001, 1.0, -3}, {"V", "ppm", "Electrical", 1.0, 1.0, 6},
        {"ppm", "V", "Electrical", 1.0, 1.0, 0},   {"V", "mV", "", 1.0, 0.001, 0},
        {"a1", "a2.5", "alpha", 1.0, 2.5, 0},      {"a2.5", "a0.02", "alpha", 2.5, 0.02, 2},
        {"V", "zero", "Broken", 1.0, 0.0, 0},      {"V", "V", "Electrical", 1.0, 1.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsDecimalShift(c.nominal, c.error, c.area, c.rN, c.rO), c.expected)
            << c.nominal << " " << c.error << " " << c.area;
}

// A percentage term is pct / 100 times its reference value, or pct / 1e6 with the ppm flag.
// Combination 0 adds the terms, 0.1 + 1 % of 10 = 0.2; combination 1 takes the root of the summed
// squares, sqrt(0.01 + 0.01).
TEST_F(ErrorSourceComputationTest, TheLimitJoinsTheFixedAndThePercentageTerms) {
    // Fills only the first of the four terms. The other three stay default-made and must add
    // nothing to the limit.
    const auto terms = [](const char* pct, const char* ref, bool ppm = false) {
        return std::array<LimitTerm, 4>{LimitTerm{pct, ref, ppm}, LimitTerm{}, LimitTerm{},
                                        LimitTerm{}};
    };
    struct Case {
        const char* what;
        const char* fixed;
        std::array<LimitTerm, 4> terms;
        double factor;
        int shift;
        int combination;
        // The result in nominal units, where limit is the same amount in error units, that is
        // nominal times the factor. Signs count while the terms are summed and are dropped at the
        // end: 0.1 - 0.2 gives 0.1, not -0.1.
        double nominal;
        double limit;
        int decimals;
    } cases[] = {
        {"linear", "0.1", terms("1", "10"), 1.0, 0, 0, 0.2, 0.2, 1},
        {"rss", "0.1", terms("1", "10"), 1.0, 0, 1, std::sqrt(0.02), std::sqrt(0.02), 1},
        {"a negative term cancels", "0.1", terms("-1", "10"), 1.0, 0, 0, 0.0, 0.0, 1},
        {"the absolute value", "0.1", terms("-2", "10"), 1.0, 0, 0, 0.1, 0.1, 1},
        {"ppm", "", terms("5", "10.000", true), 1.0, 0, 0, 5e-5, 5e-5, 8},
        // 100 mV fixed with 1 % of 10 V: 0.1 V + 0.1 V, shown as 200 mV.
        {"fixed in error units", "100", terms("1", "10"), 1000.0, 3, 0, 0.2, 200.0, 0},
        {"a zero factor counts as 1", "0.5", terms("", "10"), 0.0, 0, 0, 0.5, 0.5, 1},
        {"a third combination keeps the limit", "0.1", terms("1", "10"), 1.0, 0, 2, 7.0, 7.0, 1},
    };
    for (const Case& c : cases) {
        // The final 7.0 is the limit held before the call. Combination 2 has to hand it back, and
        // since every row passes it, a row that wrongly kept the old limit would show 7 as well.
        const ErrorLimitResult r =
            ComputeErrorLimit(c.fixed, c.terms, c.factor, c.shift, c.combination, 7.0);
        EXPECT_NEAR(r.nominal, c.nominal, 1e-12) << c.what;
        EXPECT_NEAR(r.limit, c.limit, 1e-9) << c.what;
        EXPECT_EQ(r.decimals, c.decimals) << c.what;
        EXPECT_TRUE(r.computed) << c.what;
    }
    // The reference 3 term and every term together, linear.
    const std::array<LimitTerm, 4> all{LimitTerm{"1", "10"}, LimitTerm{"2", "5"},
                                       LimitTerm{"10", "1", true}, LimitTerm{"0.5", "20"}};
    // The sum is 0.05 + 1 % of 10 + 2 % of 5 + 10 ppm of 1 + 0.5 % of 20 = 0.35001. The ppm term
    // is only 1e-5, but the tolerance is far smaller, so losing it would fail the test.
    EXPECT_NEAR(ComputeErrorLimit("0.05", all, 1.0, 0, 0, 0).nominal, 0.05 + 0.1 + 0.1 + 1e-5 + 0.1,
                1e-12);
}

// A standard deviation from a sample makes type A with n - 1 degrees of freedom, so 3 values give
// 2. A limit divided by its coverage factor makes type B. Without a coverage factor the limit
// can't be used, and the type stays empty.
TEST_F(ErrorSourceComputationTest, TypeAndDegreesOfFreedomFollowTheEstimates) {
    struct Case {
        const char* what;
        double limit, k, sd;
        int n;
        // A sample size, not degrees of freedom: 11 gives 10. Both 0 and 1 leave no finite count,
        // and the result is then infinite.
        double typeB;
        const char* type;
        // 0 stands for infinite degrees of freedom as well as for no estimate at all. A sample of
        // 1000 still gives 999, while one of 6000 already counts as infinite.
        double dof;
        const char* caption;
    } cases[] = {
        {"limit, no sample, finite", 0.2, 2.0, 0.0, 0, 11.0, "B", 10.0, "  10"},
        {"limit, no sample, infinite", 0.2, 2.0, 0.0, 0, 0.0, "B", 0.0, "  \u221E"},
        {"limit, no sample, stored 1", 0.2, 2.0, 0.0, 0, 1.0, "B", 0.0, "  \u221E"},
        {"sample, no limit", 0.0, 2.0, 0.01, 3, 0.0, "A", 2.0, "  2"},
        {"sd with size 0", 0.0, 2.0, 0.01, 0, 0.0, "B", 0.0, "  \u221E"},
        {"sd with size 1", 0.0, 2.0, 0.01, 1, 0.0, "A", 0.0, "  \u221E"},
        {"no coverage factor", 0.2, 0.0, 0.0, 0, 11.0, "", 0.0, ""},
        {"large sample", 0.0, 2.0, 0.01, 6000, 0.0, "A", 0.0, "  \u221E"},
        {"1000 samples", 0.0, 2.0, 0.01, 1000, 0.0, "A", 999.0, "  999"},
        {"nothing", 0.0, 2.0, 0.0, 0, 0.0, "", 0.0, ""},
    };
    for (const Case& c : cases) {
        UncertaintyInput in;
        in.errorLimit = c.limit;
        in.coverageFactor = c.k;
        in.stdDeviation = c.sd;
        in.sampleSize = c.n;
        in.typeBSampleSize = c.typeB;
        const UncertaintyResult r = CombineUncertainty(in);
        EXPECT_EQ(r.type, c.type) << c.what;
        EXPECT_EQ(r.degreesOfFreedom, c.dof) << c.what;
        // The caption needs u besides the degrees of freedom, because 0 alone is ambiguous: with
        // an uncertainty it reads as the infinity sign, without one the caption is empty. Finite
        // counts carry two leading spaces.
        EXPECT_EQ(DegreesOfFreedomCaption(r.degreesOfFreedom, r.u), c.caption) << c.what;
    }
}

// The combined degrees of freedom are 1 / (a² / (n - 1) + b² / (typeB - 1)), where a and b are the
// shares of the two variances in their sum. For the first case both shares are 0.5, so 0.25 / 2 +
// 0.25 / 10 = 0.15, and 1 / 0.15 = 6.67 rounds to 7.
TEST_F(ErrorSourceComputationTest, BothEstimatesCombineByWelchSatterthwaite) {
    struct Case {
        double uA, uB;
        int n;
        double typeB;
    } cases[] = {
        {0.01, 0.01, 3, 11.0}, {0.02, 0.05, 5, 4.0}, {0.3, 0.1, 10, 0.0}, {1e150, 2e150, 8, 21.0}};
    for (const Case& c : cases) {
        UncertaintyInput in;
        // The limit is twice uB and the coverage factor is 2, so dividing one by the other gives
        // uB back.
        in.errorLimit = 2.0 * c.uB;
        in.coverageFactor = 2.0;
        in.stdDeviation = c.uA;
        in.sampleSize = c.n;
        in.typeBSampleSize = c.typeB;
        const UncertaintyResult r = CombineUncertainty(in);
        const long double u2 = (long double)c.uA * c.uA + (long double)c.uB * c.uB;
        // The tolerance is relative because the cases run from about 0.01 to 1e150, where a fixed
        // one would be too loose or impossible to meet.
        EXPECT_NEAR(r.u, std::sqrt((double)u2), 1e-12 * std::sqrt((double)u2));
        // Each variance is divided by the total before it is squared. Squared directly, the values
        // of 1e150 would reach 1e600, beyond the range of a double, although the result itself is
        // an ordinary number.
        long double s = std::pow((long double)c.uA * c.uA / u2, 2) / (c.n - 1);
        // With infinite type B degrees of freedom that term is zero and is left out. For 0.3 and
        // 0.1 with n = 10 this leaves 0.9² / 9 = 0.09, so 11.1 rounds to 11.
        if (c.typeB > 1.0)
            s += std::pow((long double)c.uB * c.uB / u2, 2) / (c.typeB - 1);
        const double v = std::nearbyint(double(1.0L / s));
        EXPECT_EQ(r.degreesOfFreedom, v) << c.uA << " " << c.uB;
        EXPECT_EQ(r.type, "A,B");
        EXPECT_TRUE(r.computed);
    }
    // The mean's uncertainty: s / sqrt(n).
    UncertaintyInput mean;
    mean.stdDeviation = 0.03;
    mean.sampleSize = 9;
    mean.useMeanValue = true;
    mean.unitFactor = 1000.0;
    // 0.03 / sqrt(9) = 0.01 in nominal units, times the unit factor 1000 gives 10 in error units.
    EXPECT_NEAR(CombineUncertainty(mean).uA, 10.0, 1e-12);
    // Chosen decimals win over the automatic ones.
    UncertaintyInput chosen;
    chosen.stdDeviation = 0.012345;
    chosen.sampleSize = 3;
    chosen.resultDecimals = 4;
    EXPECT_EQ(formatNumber(CombineUncertainty(chosen).u, CombineUncertainty(chosen).uFormat),
              "0.0123");
}

// Both products leave the range of a double, which ends near 1.8e308: 1e200 times a factor of
// 1e200, and 1e300 percent of 1e300. The result has to report this through computed instead of
// passing infinity on as a number.
TEST_F(ErrorSourceComputationTest, AnOverflowingEstimateIsNotComputed) {
    UncertaintyInput in;
    in.stdDeviation = 1e200;
    in.sampleSize = 3;
    in.unitFactor = 1e200;
    EXPECT_FALSE(CombineUncertainty(in).computed);
    const std::array<LimitTerm, 4> huge{LimitTerm{"1e300", "1e300"}, {}, {}, {}};
    EXPECT_FALSE(ComputeErrorLimit("", huge, 1.0, 0, 0, 0).computed);
}

TEST_F(ErrorSourceComputationTest, SampleStatisticsOfMeasuredValues) {
    // The second argument tells what the cells hold: 0 for measurements, 1 for deviations from the
    // nominal value, which is the fourth from the end.
    const SampleStatistics s =
        ComputeSampleStatistics({"10.01", "10.03", "10.02"}, 0, 10.0, 2, 1.0, 0);
    ASSERT_EQ(s.n, 3);
    EXPECT_NEAR(s.mean, 10.02, 1e-12);
    // Mean and standard deviation are shown with one decimal more than the two of the cells.
    EXPECT_EQ(formatNumber(s.mean, s.meanFormat), "10.020");
    // The distances from the mean are -0.01, 0.01 and 0, so the squares sum to 0.0002. Divided by
    // n - 1 = 2 and rooted, this gives 0.01.
    EXPECT_NEAR(s.stdDeviation, 0.01, 1e-12);
    EXPECT_EQ(formatNumber(s.stdDeviation, s.stdDeviationFormat), "0.010");
    EXPECT_NEAR(s.stdDeviationOfMean, 0.01 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(s.deviations[1], 0.03, 1e-12);
    EXPECT_NEAR(s.meanDeviation, 0.02, 1e-12);

    // Deviations in error units: 5 mV on 10 V.
    const SampleStatistics dev = ComputeSampleStatistics({"5"}, 1, 10.0, 2, 1000.0, 3);
    ASSERT_EQ(dev.n, 1);
    // The deviation is brought back to nominal units and added: 10 + 5 / 1000. Its value needs
    // three decimals though the cell had none, which is the shift of 3.
    EXPECT_NEAR(dev.values[0], 10.005, 1e-12);
    EXPECT_EQ(dev.decimals[0], 3);
    // A single value has no spread. Dividing by n - 1 would be 0 / 0, so the result must be a
    // plain 0 and not NaN.
    EXPECT_EQ(dev.stdDeviation, 0.0);
    EXPECT_EQ(dev.stdDeviationOfMean, 0.0);

    // No value, and a text that is not a number, which is not taken as 0.
    const SampleStatistics none = ComputeSampleStatistics({"abc", "1.2.3"}, 0, 4.5, 1, 1.0, 0);
    EXPECT_EQ(none.n, 0);
    // Without a usable value the mean falls back to the nominal value, here 4.5.
    EXPECT_EQ(none.mean, 4.5);
    const SampleStatistics mixed = ComputeSampleStatistics({"2", "x", "4"}, 0, 0.0, 0, 1.0, 0);
    // The unreadable cell is skipped in the count too. Read as 0 it would give n = 3 and a mean of
    // 2.
    EXPECT_EQ(mixed.n, 2);
    EXPECT_NEAR(mixed.mean, 3.0, 1e-12);
}

// A cell's number and decimals, under each pair of separators: plain digits
// and every other form a cell may hold, and texts that hold no number.
TEST_F(ErrorSourceComputationTest, ASampleCellReadsItsNumberAndDecimals) {
    struct Row {
        const char* thousands;
        const char* decimal;
        const char* text;
        bool isNumber;
        double value;
        int decimals;
    };
    // Decimals are those of the value written out: 1.5E-3 is 0.0015 and has 4. A thousands
    // separator is accepted only where it splits off groups of three, so "1,234.5" is a number and
    // "10,5" is not; with the separators swapped the same holds for "10.5".
    const Row rows[] = {
        {",", ".", "10.048", true, 10.048, 3},
        {",", ".", "-0.5", true, -0.5, 1},
        {",", ".", "007", true, 7.0, 0},
        {",", ".", "0.000", true, 0.0, 3},
        {",", ".", "12345678901234567890123", true, 12345678901234567890123.0, 0},
        {",", ".", " 10.5 ", true, 10.5, 1},
        {",", ".", "+2.25", true, 2.25, 2},
        {",", ".", "1,234.5", true, 1234.5, 1},
        {",", ".", "1.5E-3", true, 0.0015, 4},
        {",", ".", "1.2.3", false, 0.0, 0},
        {",", ".", "10,5", false, 0.0, 0},
        {",", ".", "-", false, 0.0, 0},
        {",", ".", "1-2", false, 0.0, 0},
        {",", ".", "abc", false, 0.0, 0},
        {",", ".", "", false, 0.0, 0},
        {".", ",", "10,048", true, 10.048, 3},
        {".", ",", "-3,25", true, -3.25, 2},
        {".", ",", "1.234,5", true, 1234.5, 1},
        {".", ",", "10.5", false, 0.0, 0},
        {" ", ",", "10,5", true, 10.5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The reading functions take only the text, so the separators have to be in force before
        // they are called. The object lives for one pass of the loop, and each row sets its own
        // pair.
        const ScopedNumberSeparators separators(
            {QString::fromLatin1(row.thousands), QString::fromLatin1(row.decimal)});
        const QString text = QString::fromLatin1(row.text);
        const SampleCell cell = ReadSampleCell(text);
        EXPECT_EQ(IsSampleNumber(text), row.isNumber);
        EXPECT_EQ(cell.isNumber, row.isNumber);
        if (row.isNumber) {
            // Compared exactly, also for the 23-digit row: the text must become the same double
            // that the compiler makes of the literal.
            EXPECT_EQ(cell.value, row.value);
            // Equality can't tell -0.0 from 0.0, so the sign is checked on its own.
            EXPECT_EQ(std::signbit(cell.value), std::signbit(row.value));
            EXPECT_EQ(cell.decimals, row.decimals);
        }
    }
}

// A value and its units as one text, trimmed, and nothing for a value that
// shows nothing.
TEST_F(ErrorSourceComputationTest, AValueJoinsItsUnits) {
    // Only the ends of the joined text are trimmed, not the seam: units of " mV" keep their own
    // space behind the added one, hence two spaces. A blank number drops the units as well, while
    // "0" is a value and keeps them.
    const struct {
        const char* number;
        const char* units;
        const char* joined;
    } rows[] = {
        {"10.02", "V", "10.02 V"}, {"10.02", "", "10.02"},    {" 10.02", "V", "10.02 V"},
        {"10.02 ", "", "10.02"},   {"10.02", "V ", "10.02 V"}, {"10.02", " mV", "10.02  mV"},
        {"", "V", ""},             {"  ", "V", ""},           {"0", "%", "0 %"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(WithUnits(QString::fromLatin1(row.number), QString::fromLatin1(row.units)),
                  QString::fromLatin1(row.joined));
    }
}

TEST_F(ErrorSourceComputationTest, ASampleFarFromItsNominalValueKeepsItsSpread) {
    // s = 0.1 for 1e8 + 0.1, 0.2, 0.3; the one-pass sum of squares loses it.
    const SampleStatistics s =
        ComputeSampleStatistics({"100000000.1", "100000000.2", "100000000.3"}, 0, 0.0, 0, 1.0, 0);
    // The squares are near 1e16, where neighbouring doubles lie 2 apart, while the squared
    // distances from the mean sum to only 0.02. Subtracting the mean first keeps them. The
    // tolerance is 1e-7 because the inputs themselves are stored only to about 1.5e-8.
    EXPECT_NEAR(s.stdDeviation, 0.1, 1e-7);
}

// The second argument is the sample size, so the t distribution has one degree of freedom less.
// From 5000 values on, and for a single value, which leaves no degrees of freedom, the normal
// quantile is used.
TEST_F(ErrorSourceComputationTest, TheTStatisticIsStudentsTOrTheNormalQuantile) {
    const TStatisticResult t95 = ComputeTStatistic(95.0, 3);
    EXPECT_NEAR(t95.t, 4.302653, 5e-7);  // published table, 2 degrees of freedom
    EXPECT_TRUE(t95.rewriteBox);
    EXPECT_NEAR(ComputeTStatistic(95.0, 4999).t, (double)studentsT975(4998), 1e-9);
    EXPECT_NEAR(ComputeTStatistic(95.0, 5000).t, (double)normal975(), 1e-9);
    EXPECT_NEAR(ComputeTStatistic(95.0, 1).t, (double)normal975(), 1e-9);
    // The t quantile lies above the normal one for any finite degrees of freedom. At 4998 the gap
    // is near 5e-4, wide enough for the 1e-9 checks above to tell the two apart.
    EXPECT_GT(ComputeTStatistic(95.0, 4999).t, ComputeTStatistic(95.0, 5000).t);
    const TStatisticResult full = ComputeTStatistic(100.0, 10);
    // The quantile for 100 % would be infinite; sqrt(3) is returned instead, and the box is not to
    // be rewritten.
    EXPECT_DOUBLE_EQ(full.t, std::sqrt(3.0));
    EXPECT_FALSE(full.rewriteBox);
    const TStatisticResult zero = ComputeTStatistic(0.0, 10);
    EXPECT_EQ(zero.t, 0.0);
    EXPECT_FALSE(zero.rewriteBox);

    double t = 0.0;
    // t is read and written: 0 means that no factor is known yet, so one is computed, returned and
    // stored in t.
    EXPECT_NEAR(SampleCoverageFactor(t, 95.0, 3), 4.302653, 5e-7);
    EXPECT_NEAR(t, 4.302653, 5e-7);
    t = 0.0;
    EXPECT_NEAR(SampleCoverageFactor(t, 95.0, 1), (double)normal975(), 1e-9);
    // For a sample of one the normal quantile is returned but not stored, so t still reads as
    // unknown.
    EXPECT_EQ(t, 0.0);
    t = 2.5;
    // A factor already in t wins over the computed 4.30.
    EXPECT_EQ(SampleCoverageFactor(t, 95.0, 3), 2.5);
    t = 0.0;
    EXPECT_DOUBLE_EQ(SampleCoverageFactor(t, 100.0, 3), std::sqrt(3.0));
    // t isn't reset after the call above; a confidence of 0 has to give 0 whatever that call left
    // in it.
    EXPECT_EQ(SampleCoverageFactor(t, 0.0, 3), 0.0);
}

// An empty refusal means the level is accepted. The four distributions refused at 100 % have
// unbounded tails, so no finite limit covers everything; the uniform and triangular ones end at
// their limits and allow it. Levels of -1 and 100.5 are refused even for the uniform distribution.
TEST_F(ErrorSourceComputationTest, TypeBConfidenceRefusals) {
    struct Case {
        double x;
        const char* name;
        const char* refusal;
    } cases[] = {
        {100.0, "Normal", "Confidence level for the normal distribution must be less than 100%."},
        {100.0, "Student's t", "Confidence level for the t-distribution must be less than 100%."},
        {100.0, "LogNormal",
         "Confidence level for the lognormal distribution must be less than 100%."},
        {100.0, "Exponential",
         "Confidence level for the exponential distribution must be less than 100%."},
        {100.0, "Uniform", ""},
        {100.0, "Triangular", ""},
        {0.0, "Normal", ""},
        {99.9, "Normal", ""},
        {-1.0, "Uniform", "The confidence level must be greater than zero."},
        {100.5, "Uniform", "The confidence level can't be greater than 100%."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeBConfidenceRefusal(c.x, c.name), c.refusal) << c.x << " " << c.name;
}

// A deviation is (measurement - nominal) * factor: (5.00 - 4.90) * 1000 = 100. The way back is 100
// / 1000 + 4.90. The shift moves the decimals along, three fewer in error units and three more in
// nominal units, hence "100" and "5.000".
TEST_F(ErrorSourceComputationTest, SampleCellsConvertBetweenMeasurementsAndDeviations) {
    EXPECT_EQ(DeviationCellText("5.00", 4.90, 1000.0, 3), "100");
    EXPECT_EQ(MeasurementCellText("100", 4.90, 1000.0, 3), "5.000");
    EXPECT_EQ(DeviationCellText("10.000", 10.0, 1000.0, 3), "0");
    // A factor of 0 counts as 1, so this is -2.5 + 1.0 and no division by zero.
    EXPECT_EQ(MeasurementCellText("-2.5", 1.0, 0.0, 0), "-1.5");
    // A text that is no number passes through unchanged, so converting the column doesn't lose
    // what was typed.
    EXPECT_EQ(DeviationCellText("n/a", 4.90, 1000.0, 3), "n/a");
}

// s is a sample size, shown less one, and 5000 or more shows as infinity. With 0 or 1 the text
// depends on the other two values: infinity if both a limit and a confidence are given, otherwise
// nothing.
TEST_F(ErrorSourceComputationTest, TheTypeBDegreesOfFreedomShown) {
    struct Case {
        double s, limit, confidence;
        const char* text;
    } cases[] = {{11.0, 0.0, 0.0, "10"},       {5000.0, 0.0, 0.0, "\u221E"},
                 {7000.0, 0.0, 0.0, "\u221E"}, {4999.0, 0.0, 0.0, "4998"},
                 {0.0, 0.2, 95.0, "\u221E"},   {0.0, 0.0, 95.0, ""},
                 {0.0, 0.2, 0.0, ""},          {1.0, 0.2, 95.0, "\u221E"}};
    for (const Case& c : cases)
        EXPECT_EQ(TypeBDegreesOfFreedomText(c.s, c.limit, c.confidence), c.text) << c.s;
}

TEST_F(ErrorSourceComputationTest, ARootVariableLoadsAsItsOwnCopy) {
    OwnedGroups g;
    // Sized for two variables, so row 2 is the last one, and row 3 below lies outside.
    ResizeErrorSourceTables(g.analysis, g.session, 2);
    g.analysis.root.RootVariableNames[2] = "X2";
    g.analysis.notes.RootVariableDescriptions[2] = "  ";
    g.analysis.root.RootSampleSize[2] = 2.5;  // rounds to 2, half to even
    // The capacity and the three sample arrays are brought to the same size before samples are
    // written at (variable, sample).
    g.analysis.root.RootSampleCapacity = 2;
    g.analysis.root.RootSampleValues.resizeKeep(2, 2);
    g.analysis.root.RootSampleFlags.resizeKeep(2, 2);
    g.analysis.root.RootSampleFormats.resizeKeep(2, 2);
    g.analysis.root.RootSampleValues.at(2, 1) = 1.5;
    g.analysis.root.RootSampleValues.at(2, 2) = 2.5;
    g.analysis.root.RootSampleFlags.at(2, 1) = 1;
    g.analysis.root.RootSampleFlags.at(2, 2) = 1;
    // The reference tables are indexed the other way round from the samples: reference first, then
    // the variable.
    g.analysis.root.RootReferenceValues.at(0, 2) = 10.0;
    g.analysis.root.RootPctSampleMeanUnits[2] = "ppm";
    g.analysis.root.RootMeanValue[2] = 2.0;

    std::optional<ErrorSourceData> d =
        LoadUserErrorSource(g.analysis.root, g.analysis.notes, g.session.UserDofCalcResult, 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SampleSize, 2);
    EXPECT_EQ(d->SampleValues, (QList<double>{1.5, 2.5}));
    EXPECT_EQ(d->ParameterName, "X2");  // the empty description shows the name
    EXPECT_EQ(d->ReferenceValues[0], 10.0);
    EXPECT_EQ(d->PercentUnits[3], "ppm");
    // The table holds a mean of 2.0, but with samples present it does not count as entered by
    // hand.
    EXPECT_FALSE(d->MeanValueEntered);

    // With the no-samples flag set and the size at 0, the same stored mean now counts as entered,
    // and the values still in the table are not loaded.
    g.analysis.root.RootNoSamples[2] = -1;
    g.analysis.root.RootSampleSize[2] = 0.0;
    d = LoadUserErrorSource(g.analysis.root, g.analysis.notes, g.session.UserDofCalcResult, 2);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->NoSampleData);
    EXPECT_TRUE(d->MeanValueEntered);
    EXPECT_TRUE(d->SampleValues.isEmpty());

    // A row beyond the tables or below zero gives an empty optional, which callers have to test
    // before using the source.
    EXPECT_FALSE(
        LoadUserErrorSource(g.analysis.root, g.analysis.notes, g.session.UserDofCalcResult, 3));
    EXPECT_FALSE(
        LoadUserErrorSource(g.analysis.root, g.analysis.notes, g.session.UserDofCalcResult, -1));
}

TEST_F(ErrorSourceComputationTest, AModuleRowLoadsItsSamples) {
    OwnedGroups g;
    g.analysis.system.ModuleWorksheetSampleCapacity = 3;
    // Makes room for the samples before they are written below, matching the capacity set above.
    g.analysis.system.redimSamples(3);
    g.analysis.system[2].row(5).ModuleWorksheetSampleSize = 3.0;
    for (int i = 1; i <= 3; ++i) {
        g.analysis.system[2].row(5).ModuleWorksheetSamples.at(i) = i * 1.25;
        // The flag is the number of decimals of the sample and comes back in SampleDecimalPlaces.
        g.analysis.system[2].row(5).ModuleWorksheetSampleFlags.at(i) = 2;
    }
    g.analysis.system[2].row(5).ModuleParameterName = "R";
    // Taken over unchanged as the type B sample size; the 10 degrees of freedom follow only when
    // the uncertainty is combined.
    g.session.ModuleLimitDegFreedom.at(2, 5) = 11.0;
    std::optional<ErrorSourceData> d =
        LoadModuleErrorSource(g.analysis.system, g.analysis.notes, errorSourceTablesOf(g.session),
                              g.session.ErrorSourceMemory, 2, 5);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SampleSize, 3);
    EXPECT_EQ(d->SampleValues, (QList<double>{1.25, 2.5, 3.75}));
    EXPECT_EQ(d->SampleDecimalPlaces, (QList<qint16>{2, 2, 2}));
    EXPECT_EQ(d->VariableName, "R");
    EXPECT_EQ(d->TypeBSampleSize, 11.0);
    EXPECT_FALSE(d->MeanValueEntered);
    // Module 14 and row 31 are each refused with an empty optional.
    EXPECT_FALSE(LoadModuleErrorSource(g.analysis.system, g.analysis.notes,
                                       errorSourceTablesOf(g.session), g.session.ErrorSourceMemory,
                                       14, 1));
    EXPECT_FALSE(LoadModuleErrorSource(g.analysis.system, g.analysis.notes,
                                       errorSourceTablesOf(g.session), g.session.ErrorSourceMemory,
                                       1, 31));
}

}  // namespace
