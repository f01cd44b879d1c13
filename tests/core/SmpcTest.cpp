/*
 * Checks the SMPC estimate, which splits the difference between two instruments' readings into a
 * bias for each, weighted by their uncertainties, and gives an in-tolerance probability.
 * ComputeSmpc reads limits, samples and correlations from the analysis and leaves its results in
 * the session, where SmpcEstimatedTrueValue and the total row pick them up, so it has to run
 * first. Missing inputs are returned as refusals and open no prompt. A second fixture covers the
 * sample handling around the estimate: copying one instrument's sample settings to the other and
 * clearing a sample that the configuration does not use.
 */
#include "core/Smpc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "core/CombinedUncertainty.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// The indexes cross over: mainTable.rows[0] and ParameterSide::Subject belong to instrument 2,
// rows[1] and ParameterSide::Measuring to instrument 1. The arrays indexed by instrument start at
// 1.
class SmpcTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    // Sets up two equally good instruments that differ by 0.2 in their readings; the tests then
    // change single inputs from this state.
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        // Sized before any estimate runs; a test below writes a coefficient at (4, 5).
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.SUParameter.NominalValue = 10.0;
        session.TemplateParameter.NominalValue = 10.0;
        // Rows 1 and 2 undefined: the limits come from the main table.
        const double L = 0.1 * z();
        // At 95 % confidence the limits 0.1 x 1.96 = 0.196 correspond to a standard uncertainty of
        // 0.1, the same value as the bias uncertainties below.
        analysis.mainTable.rows[0].ErrorSourceConfidence =
            analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
        analysis.mainTable.rows[0].ErrorSourceLimits =
            analysis.mainTable.rows[1].ErrorSourceLimits = L;
        session.BiasStdUncertainty[ParameterSide::Subject] =
            session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
        // Instrument 1 reads 10.2 and instrument 2 reads 10.0, so y1 - y2 = 0.2.
        analysis.samples.DataEntrySampleMean[1] = 10.2;
        analysis.samples.DataEntrySampleMean[2] = 10.0;
    }
    // The two-sided 95 % normal factor, about 1.96, from the high-precision reference.
    static double z() { return ref::normalQuantile(0.975); }
};

TEST_F(SmpcTest, EqualWorkingUncertaintiesSplitTheDifference) {
    ASSERT_FALSE(ComputeSmpc(analysis, session).failed);
    EXPECT_EQ(session.SmpcInstrumentCount, 2);
    EXPECT_NEAR(session.SmpcBiasStdUncertainty[1], 0.1, 1e-12);
    EXPECT_NEAR(session.SmpcParameterLimits[2], 0.1 * z(), 1e-12);
    // R = 1 and y1 - y2 = 0.2: beta1 = 0.1, u(beta1) = U2 / sqrt 2.
    EXPECT_NEAR(session.SmpcBiasEstimate[1], 0.1, 1e-12);
    // The two biases share the difference with opposite signs: 0.1 - (-0.1) = 0.2.
    EXPECT_NEAR(session.SmpcBiasEstimate[2], -0.1, 1e-12);
    EXPECT_NEAR(session.SmpcBiasUncertainty[1], 0.1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(session.SmpcBiasUncertainty[2], 0.1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(session.SmpcBiasLimits[1], z() * 0.1 / std::sqrt(2.0), 1e-12);
    const double a = std::sqrt(2.0) / 0.1, L = 0.1 * z();
    // The probability that the bias lies within +-L, for a normal distribution around the estimate
    // 0.1 with the uncertainty 0.0707. The upper distance is (0.196 - 0.1) x 14.14 = 1.36
    // deviations and the lower one 4.19, which gives about 0.913.
    EXPECT_NEAR(session.SmpcInTolerance[1],
                ref::normalCdf((L + 0.1) * a) + ref::normalCdf((L - 0.1) * a) - 1.0, 1e-12);
    // The limits lie around the nominal value, about 9.804 and 10.196, written with 15 significant
    // digits.
    EXPECT_EQ(session.SmpcLowerLimitText[1], QString::number(10.0 - L, 'g', 15));
    EXPECT_EQ(session.SmpcUpperLimitText[2], QString::number(10.0 + L, 'g', 15));
    // Sample and data counts of 0 count as 1 and are restored.
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[1], 0.0);
    EXPECT_EQ(session.DataEntryDataCount[2], 0);
}

TEST_F(SmpcTest, SampleAndProcessUncertaintiesEnterTheReference) {
    // Instrument 2 has a sample of 4 whose stored uncertainty is that of the
    // mean (0.05): the estimate uses its standard deviation 0.1 over sqrt 4.
    analysis.samples.DataEntrySampleCount[2] = 4.0;
    analysis.samples.DataEntryStdUncertainty[2] = 0.05;
    analysis.samples.DataEntryUseMeanUncertainty[2] = true;
    // Included process errors (rows 5 and 6) with a correlation.
    session.IncludedStdUncertainty[4] = 0.03;
    session.IncludedStdUncertainty[5] = 0.04;
    // Setting this one element is enough; its mirror image (5, 4) stays 0.
    analysis.correlation.MainCorrelation.at(4, 5) = 0.5;
    ASSERT_FALSE(ComputeSmpc(analysis, session).failed);
    // 0.0009 + 0.0016 + 0.0012 = 0.0037; the last term is the correlation's share.
    const double P2 = 0.03 * 0.03 + 0.04 * 0.04 + 2 * 0.5 * 0.03 * 0.04;
    const double U1 = 0.1;
    // Bias, sample mean and process variances add up to 0.01 + 0.0025 + 0.0037 = 0.0162. The
    // process part enters U2 but not U1, so R^2 = 0.01 / 0.0162 = 0.617, and instrument 1 takes
    // 0.617 x 0.2 / 1.617 = 0.0763 of the difference instead of half.
    const double U2 = std::sqrt(0.01 + 0.05 * 0.05 + P2);
    const double R = U1 / U2;
    const double d = 1.0 + R * R;
    EXPECT_NEAR(session.SmpcBiasEstimate[1], R * R * 0.2 / d, 1e-12);
    EXPECT_NEAR(session.SmpcBiasUncertainty[1], std::sqrt(R * R * U2 * U2 / d), 1e-12);
    // The estimate works with the deviation 0.1, but the stored uncertainty of the mean and the
    // count must be the user's inputs again afterwards.
    EXPECT_EQ(analysis.samples.DataEntryStdUncertainty[2], 0.05);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 4.0);
}

TEST_F(SmpcTest, TheTrueValueLiesBesideTheBetterInstrumentsReading) {
    // A calibrator ten times better than the artifact (nominal 10) reads 10.3.
    analysis.mainTable.rows[1].ErrorSourceLimits = 0.0014 * z();
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.0014;
    analysis.mainTable.rows[0].ErrorSourceLimits = 0.014 * z();
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.014;
    analysis.samples.DataEntrySampleMean[1] = 10.3;
    // Fills the session's biases, from which the true value below is derived.
    ASSERT_FALSE(ComputeSmpc(analysis, session).failed);
    // R = 10: the artifact's bias (indicated minus true) is 100 (10 - 10.3) / 101.
    const double bias = 100.0 * (10.0 - 10.3) / 101.0;
    EXPECT_NEAR(session.SmpcBiasEstimate[2], bias, 1e-12);
    // 10 + 0.297 = 10.297, close to the calibrator's 10.3 because its weight is 100 to 1.
    EXPECT_NEAR(SmpcEstimatedTrueValue(analysis, session), 10.0 - bias, 1e-12);

    // The correction moves the subject's reading from 10 to 10.01. The bias from the run above is
    // used again, so the true value moves by the same 0.01.
    analysis.samples.DataEntryIncludeOffset[0] = true;
    analysis.samples.DataEntryCorrectionFactor[2] = 0.01;
    EXPECT_NEAR(SmpcEstimatedTrueValue(analysis, session), 10.01 - bias, 1e-12);
}

TEST_F(SmpcTest, HundredPercentConfidenceUsesTheUniformFactor) {
    // Row 0 is the subject, so the change shows up in instrument 2's results.
    analysis.mainTable.rows[0].ErrorSourceConfidence = 100.0;
    (void)ComputeSmpc(analysis, session);
    // The limits are derived from the bias uncertainty, 0.1 x 1.732 = 0.173, and do not repeat the
    // 0.196 entered in the table.
    EXPECT_NEAR(session.SmpcParameterLimits[2], 0.1 * std::sqrt(3.0), 1e-12);
    // Still the 0.1 of the session; dividing the table's limits by sqrt 3 would give 0.113.
    EXPECT_NEAR(session.SmpcBiasStdUncertainty[2], 0.1, 1e-12);
}

TEST_F(SmpcTest, MissingBiasUncertaintiesAreReported) {
    // Limits of 0 alone count as a missing estimate, although the measuring bias uncertainty in
    // the session is still 0.1.
    analysis.mainTable.rows[1].ErrorSourceLimits = 0.0;
    const SmpcOutcome quiet = ComputeSmpc(analysis, session);
    EXPECT_TRUE(quiet.failed);
    EXPECT_TRUE(quiet.refusals.empty());  // the results window asks for the messages

    // The outcome is a failure either way; this flag decides whether the reason comes along as a
    // refusal.
    session.SmpcShowMessages = true;
    const SmpcOutcome measuring = ComputeSmpc(analysis, session);
    EXPECT_TRUE(measuring.failed);
    const Refusals told{
        {QStringLiteral("SMPC Not Available"),
         QStringLiteral("The bias uncertainty for the measuring parameter has not been "
                        "estimated.  This must be done before SMPC analysis can be "
                        "performed.\n\nClick the 'Measuring Parameter Bias' button on this "
                        "screen and complete this step."),
         MsgIcon::Exclamation}};
    EXPECT_EQ(measuring.refusals, told);

    // The measuring side is complete again, so the next run reaches the subject. There the
    // uncertainty is 0 while the limits are set, and that is also enough to fail.
    analysis.mainTable.rows[1].ErrorSourceLimits = 0.2;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.0;
    const SmpcOutcome subject = ComputeSmpc(analysis, session);
    EXPECT_TRUE(subject.failed);
    ASSERT_EQ(subject.refusals.size(), 1u);
    EXPECT_TRUE(subject.refusals[0].text.startsWith(
        QStringLiteral("The bias uncertainty for the subject parameter")));
    // The refusals are handed to the caller; no prompt was opened on the way.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SmpcTest, AFailedSubjectCheckKeepsThePreviousResults) {
    ASSERT_FALSE(ComputeSmpc(analysis, session).failed);
    // A defined row 0 makes the estimate check the subject's own tolerance limits, which the tests
    // above skip.
    analysis.mainTable.rows[0].ErrorSourceDefined = true;
    analysis.records.SUParameter.UpperLimit = 9.0;  // below the nominal value
    analysis.records.SUParameter.TwoSided = true;
    // A fresh estimate with this reading would give (11 - 10) / 2 = 0.5, so the unchanged 0.1 at
    // the end shows that the old results were kept.
    analysis.samples.DataEntrySampleMean[1] = 11.0;
    const SmpcOutcome checked = ComputeSmpc(analysis, session);
    // The failed check is no failure of the run and brings no refusal; the session just notes the
    // input concerned.
    EXPECT_FALSE(checked.failed);
    EXPECT_TRUE(checked.refusals.empty());
    EXPECT_EQ(session.LastToleranceInput, QStringLiteral("UpperLimit"));
    EXPECT_NEAR(session.SmpcBiasEstimate[1], 0.1, 1e-12);
}

TEST_F(SmpcTest, TheTotalRowShowsTheSmpcResult) {
    analysis.mainTable.MeanOption = {3, 1};
    analysis.mainTable.TotalConfidence = 95.0;
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.samples.DataEntrySampleCount[1] = 5.0;
    analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat,
                                  QStringLiteral("#,##0.000"));
    analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceLimitsFormat,
                                  QStringLiteral("#,##0.000"));
    analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits, 3);
    analysis.mainTable.rows[2].IncludeInTotal = true;
    // An included uncertainty of 1.0 would dominate an ordinary combination, so the 0.0707
    // expected in the total row can come only from SMPC.
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 1.0;
    // Runs the SMPC estimate itself; no call of ComputeSmpc has to come before it.
    const CombinedUncertaintyResult total = ComputeCombinedUncertainty(analysis, session);
    // The measuring instrument reads 0.2 above the subject: the true value
    // lies above the subject's nominal value.
    EXPECT_NEAR(session.SmpcEstimatedValue, 10.1, 1e-12);
    EXPECT_TRUE(total.smpcRun);
    EXPECT_TRUE(total.smpcEstimated);
    EXPECT_TRUE(total.smpcMeanShown);
    EXPECT_TRUE(total.uncertaintyShown);
    // R = 1: u(beta2) = 0.1 / sqrt 2 replaces the combined uncertainty.
    const double u = session.SmpcBiasUncertainty[2];
    EXPECT_NEAR(u, 0.1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, u, 1e-15);
    // 1.96 x 0.0707 = 0.1386: the total's limits follow from its confidence of 95 % and the SMPC
    // uncertainty.
    EXPECT_NEAR(session.TotalErrorLimits, z() * u, 1e-12);
    EXPECT_FALSE(total.failed);

    // Without a sample the captions show no estimated value.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("None");
    const CombinedUncertaintyResult none = ComputeCombinedUncertainty(analysis, session);
    // The estimate is still made; just its display depends on the configuration.
    EXPECT_TRUE(none.smpcEstimated);
    EXPECT_FALSE(none.smpcMeanShown);
}

}  // namespace

namespace {

// Covers the two functions that prepare the samples. Its tables start smaller than the sample of
// instrument 1, so the functions have to enlarge them.
class SmpcSampleTest : public ShellTest {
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
        analysis.records.SUParameter.NominalValue = 10.0;
        // The first index is the instrument and the second the row. The rows end at 2 although the
        // sample has 3 values.
        analysis.samples.DataEntryMeasuredValues.redim(2, 2);
        analysis.samples.DataEntryDeviations.redim(2, 2);
        analysis.samples.DataEntryStdDeviations.redim(2, 2);
        analysis.samples.DataEntryCellCounts.redim(2, 2);
        // Instrument 1 (the measuring parameter) has a sample of 3.
        analysis.samples.DataEntrySampleCount[1] = 3.0;
        session.DataEntryDataCount[1] = 3;
        analysis.samples.DataEntryStdUncertainty[1] = 0.02;
        analysis.samples.DataEntrySampleMean[1] = 10.01;
        analysis.samples.DataEntryMeasurementUnits[1] = QStringLiteral("V");
        // Neither a default nor a cleared value, so a test can tell whether this index is kept.
        session.DataEntryDevUnitsIndex[1] = 4;
        for (int r = 1; r <= 2; ++r)
            analysis.samples.DataEntryMeasuredValues.at(1, r) =
                analysis.samples.DataEntryMeasuredValues.at(2, r) = QStringLiteral("9.9");
    }
};

TEST_F(SmpcSampleTest, MirroringCopiesTheSampleSettingsAtTheNominalValue) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    // Starts from a value other than 0 so that the reset by the mirroring is visible.
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.5;
    MirrorSampleForSmpc(analysis, session);
    EXPECT_TRUE(analysis.mainTable.rows[3].ErrorSourceDefined);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceConfidence, 95.0);
    EXPECT_EQ(session.SmpcInstrumentCount, 2);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 3.0);
    EXPECT_EQ(analysis.samples.DataEntryStdUncertainty[2], 0.02);
    EXPECT_EQ(analysis.samples.DataEntryMeasurementUnits[2], QStringLiteral("V"));
    // The mean is not copied: instrument 1 has 10.01, but the mirrored sample stands at the
    // nominal value, which also makes its deviations 0.
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[2], 10.0);
    // The cell tables grow to the sample; every value is the nominal value.
    ASSERT_GE(analysis.samples.DataEntryMeasuredValues.ub1(), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, r), QStringLiteral("10.000"));
        EXPECT_EQ(analysis.samples.DataEntryDeviations.at(2, r), QStringLiteral("0.000"));
    }
    // Growing the table keeps the entries of instrument 1.
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 2), QStringLiteral("9.9"));

    // Other configurations mirror nothing.
    analysis = Analysis{};
    session = Session{};
    settings = Settings{};
    // There is again a sample that could be mirrored, so the count of 0 below is due to the
    // configuration.
    analysis.samples.DataEntrySampleCount[1] = 3.0;
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    MirrorSampleForSmpc(analysis, session);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 0.0);
}

TEST_F(SmpcSampleTest, ClearingTheUnusedSample) {
    // With "SU" the sample of instrument 1 and the table's row 3 are the unused ones; "MTE"
    // further down clears instrument 2 instead.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    analysis.mainTable.rows[3].ErrorSourceDefined = true;
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.3;
    analysis.mainTable.rows[3].ErrorSourceDegFreedom = 4.0;
    session.ComponentUncertaintyType[3] = QStringLiteral("A");
    analysis.samples.DataEntryMTEFormat = QStringLiteral("0.0");
    ClearUnusedRandomSample(analysis, session);
    EXPECT_FALSE(analysis.mainTable.rows[3].ErrorSourceDefined);
    EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceDegFreedom, 0.0);
    EXPECT_TRUE(session.ComponentUncertaintyType[3].isEmpty());
    // Reset to the default format with three decimals, not to an empty one.
    EXPECT_EQ(analysis.samples.DataEntryMTEFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[1], 0.0);
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[1], 0.0);
    EXPECT_EQ(session.DataEntryDataDigits[1], 3);
    EXPECT_EQ(session.DataEntryMeasUnitsIndex[1], -1);
    // The deviation units index keeps its 4, while the measurement units index above goes to -1.
    EXPECT_EQ(session.DataEntryDevUnitsIndex[1], 4);
    EXPECT_TRUE(analysis.samples.DataEntryMeasurementUnits[1].isEmpty());
    // Its column is emptied in every row, grown to the old sample of 3.
    ASSERT_GE(analysis.samples.DataEntryMeasuredValues.ub1(), 3);
    for (int r = 0; r <= 3; ++r)
        EXPECT_TRUE(analysis.samples.DataEntryMeasuredValues.at(1, r).isEmpty()) << r;
    // The column of the other instrument is left as it was.
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, 1), QStringLiteral("9.9"));

    // Without a configuration the SMPC configuration decides; "Indirect" clears nothing.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("None");
    session.SmpcConfiguration = QStringLiteral("Indirect");
    // Gives instrument 2 a count to lose: "Indirect" leaves the 5, and "MTE" then sets it to 0.
    analysis.samples.DataEntrySampleCount[2] = 5.0;
    ClearUnusedRandomSample(analysis, session);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 5.0);
    session.SmpcConfiguration = QStringLiteral("MTE");
    session.ComponentUncertaintyType[2] = QStringLiteral("A");
    ClearUnusedRandomSample(analysis, session);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 0.0);
    // The component type at index 2 survives the clearing, unlike the one at index 3 in the "SU"
    // case.
    EXPECT_EQ(session.ComponentUncertaintyType[2], QStringLiteral("A"));
}

}  // namespace
