// The environment error source computations without the window: the limits
// with units conversion and their decimals, u with the coverage factor or
// confidence, the conversions between them, the correction work-up with the
// applied corrections, and one parameter taken out and written back.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "platform/numbers/NumberParsing.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/environment/EnvironmentWorkup.h"

namespace {

using namespace environment;

// Two-sided coverage factors from Boost at long double precision.
double normalK(long double p) {
    // Half of 1 - p lies in each tail, so the quantile is taken at (1 + p) / 2: p = 0.95 gives
    // 0.975 and k = 1.95996. p has to stay below 1, where the normal quantile is infinite; the 100
    // % cases divide by sqrt 3 instead.
    return double(boost::math::quantile(boost::math::normal_distribution<long double>(),
                                        (1.0L + p) / 2.0L));
}
// Same two-sided rule as normalK, with heavier tails: 95 % and 9 degrees of freedom give about
// 2.26 instead of 1.96. dof must be positive here, whereas the functions under test take 0 or -1
// as infinite.
double studentK(long double p, long double dof) {
    return double(boost::math::quantile(boost::math::students_t_distribution<long double>(dof),
                                        (1.0L + p) / 2.0L));
}

class EnvironmentWorkupTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The separators are assigned after the reset and before useNumberSeparatorsOf reads them. The
    // expected texts below are written with a decimal point and would not match under another
    // setting.
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
};

// One row of the limits table. The divisor is the units conversion, and limit is the sum of the
// tolerance terms divided by it.
struct LimitCase {
    const char* what;
    LimitEntries e;
    double divisor, limit;
    // The limit as displayed. Its decimals come from the typed texts and the size of the divisor,
    // so it can be coarser than the value: 1.15 is shown as 1.
    const char* text;
};

// The terms left out default to empty texts, which add nothing to the limit. The ratios relate a
// unit to its base unit, so 0.001 goes with mV when V has 1.
LimitEntries entries(bool areaEmpty, const char* readingUnit, const char* toleranceUnit,
                     double readingRatio, double toleranceRatio, double storedReading,
                     const char* reading, const char* fixed, const char* pctReading = "",
                     const char* pctScale = "", const char* fullScale = "",
                     const char* pctRange = "", const char* range = "") {
    LimitEntries e;
    e.areaEmpty = areaEmpty;
    e.readingUnit = QString::fromUtf8(readingUnit);
    e.toleranceUnit = QString::fromUtf8(toleranceUnit);
    e.readingRatio = readingRatio;
    e.toleranceRatio = toleranceRatio;
    e.storedReading = storedReading;
    e.reading = QString::fromUtf8(reading);
    e.fixed = QString::fromUtf8(fixed);
    e.pctReading = QString::fromUtf8(pctReading);
    e.pctScale = QString::fromUtf8(pctScale);
    e.fullScale = QString::fromUtf8(fullScale);
    e.pctRange = QString::fromUtf8(pctRange);
    e.range = QString::fromUtf8(range);
    return e;
}

// With an area and two usable units the divisor is readingRatio / toleranceRatio, so V with mV
// gives 1 / 0.001 = 1000 and 5 mV becomes 0.005 V. With ppm it is 1e6 / reading. No area, a zero
// ratio, a zero reading or ppm as the reading's own unit leaves it at 1, which also avoids a
// division by zero.
TEST_F(EnvironmentWorkupTest, LimitsFromTheTermsWithTheUnitsConversion) {
    // In the percent case 0.5 % of 25.0 is 0.125, and with the fixed 0.1 the limit is 0.225. It
    // has four decimals: one from 25.0, one from 0.5 and two for the percent. A negative reading
    // counts by its size, so 1.0 % of -20.0 adds 0.2 and does not subtract it.
    const LimitCase cases[] = {
        // 10 ppm of a reading of 20: a = 1e6 / 20, five decimals from log10(a).
        {"ppm of the reading", entries(false, "V", "ppm", 1, 1, 20, "20", "10"), 50000, 0.0002,
         "0.00020"},
        {"volts and millivolts", entries(false, "V", "mV", 1, 0.001, 0, "", "5"), 1000, 0.005,
         "0.005"},
        {"percent of reading", entries(true, "", "", 1, 1, 0, "25.0", "0.1", "0.5"), 1, 0.225,
         "0.2250"},
        // 1 + 0.125 % of 100 + 0.25 % of 10: their decimals do not count.
        {"scale and range without % of reading",
         entries(true, "", "", 1, 1, 0, "10", "1", "", "0.125", "100", "0.25", "10.00"), 1, 1.15,
         "1"},
        {"no area", entries(true, "V", "mV", 1, 0.001, 0, "", "5"), 1, 5, "5"},
        {"reading unit ppm", entries(false, "ppm", "mV", 1, 0.001, 0, "", "3"), 1, 3, "3"},
        {"ppm of a reading of 0", entries(false, "V", "ppm", 1, 1, 0, "", "2"), 1, 2, "2"},
        {"tolerance ratio 0", entries(false, "V", "zero", 1, 0, 0, "", "2"), 1, 2, "2"},
        {"reading ratio 0", entries(false, "zero", "V", 0, 1, 0, "", "2"), 1, 2, "2"},
        {"millivolts into volts", entries(false, "mV", "V", 0.001, 1, 0, "", "0.002"), 0.001, 2,
         "2"},
        {"negative reading", entries(true, "", "", 1, 1, 0, "-20.0", "", "1.0"), 1, 0.2, "0.2000"},
    };
    for (const LimitCase& c : cases) {
        const ToleranceLimits l = computeToleranceLimits(c.e);
        EXPECT_DOUBLE_EQ(l.divisor, c.divisor) << c.what;
        // The allowance is absolute up to a limit of 1 and relative above it, so small limits such
        // as 0.0002 do not ask for more than double precision gives.
        EXPECT_NEAR(l.limit, c.limit, 1e-12 * std::max(1.0, c.limit)) << c.what;
        EXPECT_EQ(l.text, c.text) << c.what;
    }
}

// The typed decimals decide the shown ones in both directions: the factor gets two more than the
// confidence, the confidence two fewer than the factor. The texts are therefore rounded, and
// converting there and back need not return the first text.
TEST_F(EnvironmentWorkupTest, CoverageFactorAndConfidenceFollowEachOther) {
    // 95 % with infinite degrees of freedom: two decimals more than typed.
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "95", -1), "1.96");
    // 0 degrees of freedom means infinite, as -1 does, and the extra typed decimal gives 1.960
    // instead of 1.96.
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "95.0", 0), "1.960");
    // Student's t with 9 degrees of freedom.
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "95", 9),
              QString::number(studentK(0.95L, 9), 'f', 2));
    // 100 % is the uniform distribution whatever the degrees of freedom: the
    // factor shown is the sqrt 3 the uncertainty is divided by.
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "100", -1), "1.73");
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "100", 4), "1.73");
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "100.0", 4), "1.732");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
    // The division uses the full sqrt 3, not the displayed 1.73, and the sample size of 5 plays no
    // part at 100 %: 0.3 / 1.73205 = 0.17321.
    EXPECT_NEAR(standardUncertainty(0.3, 100, 0, false, 5), 0.3 / std::sqrt(3.0), 1e-15);
    // k = 2.00: 95.45 % shown with 2 - 2 decimals.
    EXPECT_EQ(confidenceFromCoverage("2.00", -1), "95");
    EXPECT_EQ(confidenceFromCoverage("2.0000", -1), "95.45");
    // An empty box converts to an empty box, not to a factor or confidence of 0.
    EXPECT_EQ(coverageFromConfidence(session.ErrorFlag, "", -1), "");
    EXPECT_EQ(confidenceFromCoverage("", -1), "");
}

// The flag selects the divisor: true takes the given coverage factor, false derives one from the
// confidence and the sample size. For L = 0.225 that is 0.225 / 2 = 0.1125 against 0.225 / 1.96 =
// 0.1148.
TEST_F(EnvironmentWorkupTest, StandardUncertaintyFromTheLimits) {
    const double L = 0.225;
    EXPECT_NEAR(standardUncertainty(L, 95, 0, false, 0), L / normalK(0.95L), 1e-14);
    EXPECT_NEAR(standardUncertainty(L, 95, 2, true, 0), L / 2, 1e-15);
    EXPECT_NEAR(standardUncertainty(L, 100, 0, false, 0), L / std::sqrt(3.0), 1e-15);
    // Inputs without a usable divisor give an uncertainty of 0 instead of an infinite or invalid
    // number: a confidence of 0 even when a factor is supplied, a factor of 0 when the factor is
    // to be used, and a confidence above 100.
    EXPECT_EQ(standardUncertainty(L, 0, 2, true, 10), 0.0);
    EXPECT_EQ(standardUncertainty(L, 95, 0, true, 10), 0.0);
    EXPECT_EQ(standardUncertainty(L, 150, 0, false, 0), 0.0);
    // Sample sizes: 5000, 0, a negative one and 1 are infinite; 4999 is
    // Student's t with 4998 degrees of freedom.
    for (double n : {5000.0, 0.0, -4.0, 1.0})
        EXPECT_NEAR(standardUncertainty(L, 95, 0, false, n), L / normalK(0.95L), 1e-14) << n;
    EXPECT_NEAR(standardUncertainty(L, 95, 0, false, 4999), L / studentK(0.95L, 4998), 1e-12);
    // The last argument is a sample size, so 10 means 9 degrees of freedom.
    EXPECT_NEAR(standardUncertainty(L, 95, 0, false, 10), L / studentK(0.95L, 9), 1e-12);

    // The box rules: what the sample-size box stands for.
    EXPECT_TRUE(sampleSizeBoxIsInfinite("5000"));
    EXPECT_TRUE(sampleSizeBoxIsInfinite("0"));
    EXPECT_TRUE(sampleSizeBoxIsInfinite("-3"));
    EXPECT_FALSE(sampleSizeBoxIsInfinite("4999"));
    // A sample size of 1 leaves 1 - 1 = 0 degrees of freedom, and 0 is the code for infinite. The
    // infinity sign gives the same 0.
    EXPECT_EQ(degreesOfFreedomOfBox("1", false), 0.0);
    EXPECT_EQ(degreesOfFreedomOfBox("\u221E", true), 0.0);
    // The flag tells that the box holds degrees of freedom, so 9 stands for a sample of 9 + 1 =
    // 10. Without it the number already is the sample size.
    EXPECT_EQ(sampleSizeOfBox("9", true), 10.0);
    EXPECT_EQ(sampleSizeOfBox("9", false), 9.0);
}

// Mind the order: the arguments follow E, V, D, S, C, but D goes to box 4 and S to box 3. Swapping
// them leaves the correction K D unchanged and alters the coefficient K.
WorkupEntries workup(const char* limit, const char* E, const char* V, const char* D,
                     const char* S, const char* C) {
    WorkupEntries e;
    e.limit = QString::fromUtf8(limit);
    e.box[1] = QString::fromUtf8(E);
    e.box[2] = QString::fromUtf8(V);
    e.box[4] = QString::fromUtf8(D);
    e.box[3] = QString::fromUtf8(S);
    e.box[5] = QString::fromUtf8(C);
    return e;
}

TEST_F(EnvironmentWorkupTest, CorrectionWorkup) {
    // K = 0.002 x 1 x 10 = 0.02; the correction K D = 0.03.
    WorkupEntries e = workup("0.50", "0.002", "1", "1.5", "10", "95");
    // The first flag switches the correction on and the third gives it the negative sign, as in
    // the AppliedCorrections test below.
    e.apply[2] = {true, false, true};
    WorkupResults r = computeCorrectionUncertainty(e);
    EXPECT_EQ(r.correction, "0.030");
    EXPECT_EQ(r.coefficient, "0.020");
    const double u = 0.5 / normalK(0.95L);
    EXPECT_EQ(r.uncertainty, "0.255");  // 2 + 0 + 1 decimals
    // 0.02 x 0.2551 = 0.0051: two significant digits, not the three decimals' 0.005.
    EXPECT_EQ(r.correctionUncertainty, "0.0051");
    // The sign is applied to the full value 0.03, not to its text. Slot 1 had no flags set and
    // stays at 0.
    EXPECT_DOUBLE_EQ(r.applied[2], -0.03);
    EXPECT_EQ(r.applied[1], 0.0);

    // F converts the coefficient and the uncertainty into the subject's
    // tolerance units; a factor of 0 counts as 1.
    e.toleranceUnitFactor = 1000;
    // The coefficient becomes 0.02 x 1000 = 20 and the propagated uncertainty 20 x 0.2551 = 5.102,
    // both still with three decimals.
    r = computeCorrectionUncertainty(e);
    EXPECT_EQ(r.coefficient, "20.000");
    EXPECT_EQ(r.correctionUncertainty, QString::number(20 * u, 'f', 3));
    e.toleranceUnitFactor = 0;
    EXPECT_EQ(computeCorrectionUncertainty(e).coefficient, "0.020");

    // Any of E, V or S of 0: no correction, boxes 9 and 6 empty.
    for (auto [E, V, S] : {std::tuple{"0", "1", "10"}, {"2", "0", "10"}, {"2", "1", ""}}) {
        // An empty box counts as 0, which the third triple shows with an empty S. The correction
        // is compared as a number, since its text is not what matters here.
        r = computeCorrectionUncertainty(workup("0.50", E, V, "1.5", S, "95"));
        EXPECT_EQ(ControlNumber(r.correction), 0.0) << E << V << S;
        EXPECT_EQ(r.coefficient, "") << E << V << S;
        EXPECT_EQ(r.correctionUncertainty, "") << E << V << S;
    }
    // A negative K (a falling response): the coefficient with its sign, and
    // box 6 the size |K| u F, the same as for +2.
    r = computeCorrectionUncertainty(workup("0.50", "-2", "1", "1.5", "1", "95"));
    EXPECT_EQ(r.coefficient, "-2.00");
    EXPECT_GT(r.u, 0.0);
    EXPECT_EQ(r.correctionUncertainty,
              computeCorrectionUncertainty(workup("0.50", "2", "1", "1.5", "1", "95"))
                  .correctionUncertainty);
    // r.u is the unrounded uncertainty and box 6 a rounded text, hence the allowance of half a
    // unit in the second decimal.
    EXPECT_NEAR(ControlNumber(r.correctionUncertainty), 2 * r.u, 0.005);
    // Below 1e-7 in size the exponent format, either sign.
    r = computeCorrectionUncertainty(workup("0.50", "-0.00000002", "1", "1.5", "1", "95"));
    // K is -2e-8 here, which a fixed format with few decimals would show as zero.
    EXPECT_TRUE(r.coefficient.contains(QLatin1Char('E'))) << r.coefficient.toStdString();
}

// The three flags are apply, add and subtract, in that order. With apply off the result is 0
// whatever else is set. With apply on but no sign chosen, the third argument comes back unchanged,
// here 0.7.
TEST_F(EnvironmentWorkupTest, AppliedCorrections) {
    EXPECT_EQ(appliedCorrection(0.5, {true, false, true}, 0), -0.5);
    EXPECT_EQ(appliedCorrection(0.5, {true, true, false}, 0), 0.5);
    EXPECT_EQ(appliedCorrection(0.5, {false, true, false}, 0.7), 0.0);
    EXPECT_EQ(appliedCorrection(0.5, {true, false, false}, 0.7), 0.7);
}

// MeanOption picks the source of the value. The steps build on each other, so values set earlier
// still hold in later ones, and the sources are gathered anew after each change.
TEST_F(EnvironmentWorkupTest, SubjectValueOfTheSampleSource) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.00");
    analysis.records.SUParameter.UnitsDigits = 1;
    analysis.samples.DataEntrySampleMean[1] = 10.5;
    analysis.samples.DataEntryCorrectionFactor[1] = 0.25;
    analysis.samples.DataEntryIncludeOffset[0] = true;
    analysis.mainTable.MeanOption[0] = 1;
    // Option 1 is the sample mean, with the correction factor added when the offset is included:
    // 10.5 + 0.25 = 10.75. Without it the mean stands alone.
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "10.750");
    analysis.samples.DataEntryIncludeOffset[0] = false;
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "10.500");
    analysis.mainTable.MeanOption[0] = 3;
    session.SmpcEstimatedValue = 4;
    analysis.samples.DataEntryCorrectionOffset[1] = 0.5;
    // Option 3 gives 0 until UseEstimatedValue is set, although an estimate of 4 is already there.
    // Then the offset is subtracted: 4 - 0.5 = 3.5.
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "0.000");
    analysis.mainTable.UseEstimatedValue = true;
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "3.500");
    analysis.mainTable.MeanOption[0] = 4;
    analysis.root.UserComputedValue = 7.25;
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "7.250");
    analysis.mainTable.MeanOption[0] = 0;
    analysis.records.SUParameter.NominalValue = 12;
    analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.0");
    // Option 0 takes the nominal value in its own format, so one decimal appears instead of the
    // three of the other sources.
    EXPECT_EQ(sampleSubjectValueText(subjectValueSourcesOf(analysis, session)), "12.0");
}

// Parameter 3 is taken out, renamed and stored as parameter 4. The copy drops the parameter index,
// so [2][3] in the document is [2] in the copy.
TEST_F(EnvironmentWorkupTest, OneParameterTakenOutAndWrittenBack) {
    analysis.environment.EnvParamName[3] = QStringLiteral("Temperature");
    analysis.environment.EnvSpecFixed[3] = 0.5;
    analysis.environment.EnvCorrectionValues[2][3] = -0.25;
    analysis.environment.EnvCorrectionApplied[1][3] = true;
    analysis.environment.EnvDofCalcMethod[3] = 3;
    ParameterCopy p = takeParameter(analysis.environment, sessionSlotsOf(session), 3);
    EXPECT_EQ(p.EnvParamName, "Temperature");
    EXPECT_EQ(p.EnvCorrectionValues[2], -0.25);
    EXPECT_TRUE(p.EnvCorrectionApplied[1]);
    p.EnvParamName = QStringLiteral("Humidity");
    storeParameter(analysis.environment, sessionSlotsOf(session), p, 4);
    // Renaming the copy must not reach back into the slot it was taken from.
    EXPECT_EQ(analysis.environment.EnvParamName[3], "Temperature");
    EXPECT_EQ(analysis.environment.EnvParamName[4], "Humidity");
    EXPECT_EQ(analysis.environment.EnvSpecFixed[4], 0.5);
    EXPECT_EQ(analysis.environment.EnvCorrectionValues[2][4], -0.25);
    EXPECT_TRUE(analysis.environment.EnvCorrectionApplied[1][4]);
    EXPECT_EQ(analysis.environment.EnvDofCalcMethod[4], 3);
}

// The first argument switches from the correction mode to the variation mode. An empty unit is
// replaced by the words Nominal Units, in either mode.
TEST_F(EnvironmentWorkupTest, LabelsOfTheTwoModes) {
    const ModeLabels c = modeLabels(false, "C", "", 1.0);
    EXPECT_EQ(c.limits, "\u00B1 Tolerance Limits\n(C)");
    EXPECT_EQ(c.deviation, "Deviation from\nReference\n(C)");
    // The correction takes the second unit, which is empty here, while the limits and the
    // deviation take the first. The second label set has it the other way round.
    EXPECT_EQ(c.correction, "Correction\n(Nominal Units)");
    EXPECT_EQ(c.confidence, "In-Tolerance Probability");
    EXPECT_TRUE(c.referenceShown);
    const ModeLabels v = modeLabels(true, "", "mV", 0.8);
    EXPECT_EQ(v.limits, "\u00B1 Confidence Limits\n(Nominal Units)");
    EXPECT_EQ(v.deviation, "\nVariation Limits\n(Nominal Units)");
    EXPECT_EQ(v.correction, "Error Limits\n(mV)");
    EXPECT_EQ(v.confidence, "Conf Level");
    EXPECT_EQ(v.workupHeader, "Uncertainty due to Environmental Variations");
    EXPECT_FALSE(v.referenceShown);
}

}  // namespace
