#include "core/Smpc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "core/CombinedUncertainty.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class SmpcTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        MainCorrelation.redim(12, 12);
        SUParameter.ToleranceUnitFactor = 1.0;
        SUParameter.NominalValue = 10.0;
        TemplateParameter.NominalValue = 10.0;
        // Rows 1 and 2 undefined: the limits come from the main table.
        const double L = 0.1 * z();
        ErrorSourceConfidence[0] = ErrorSourceConfidence[1] = 95.0;
        ErrorSourceLimits[0] = ErrorSourceLimits[1] = L;
        SUBiasStdUncertainty = MTEBiasStdUncertainty = 0.1;
        DataEntrySampleMean[1] = 10.2;
        DataEntrySampleMean[2] = 10.0;
    }
    static double z() { return ref::normalQuantile(0.975); }
};

TEST_F(SmpcTest, EqualWorkingUncertaintiesSplitTheDifference) {
    ComputeSmpc(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_EQ(SmpcInstrumentCount, 2);
    EXPECT_NEAR(SmpcBiasStdUncertainty[1], 0.1, 1e-12);
    EXPECT_NEAR(SmpcParameterLimits[2], 0.1 * z(), 1e-12);
    // R = 1 and y1 - y2 = 0.2: beta1 = 0.1, u(beta1) = U2 / sqrt 2.
    EXPECT_NEAR(SmpcBiasEstimate[1], 0.1, 1e-12);
    EXPECT_NEAR(SmpcBiasEstimate[2], -0.1, 1e-12);
    EXPECT_NEAR(SmpcBiasUncertainty[1], 0.1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(SmpcBiasUncertainty[2], 0.1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(SmpcBiasLimits[1], z() * 0.1 / std::sqrt(2.0), 1e-12);
    const double a = std::sqrt(2.0) / 0.1, L = 0.1 * z();
    EXPECT_NEAR(SmpcInTolerance[1],
                ref::normalCdf((L + 0.1) * a) + ref::normalCdf((L - 0.1) * a) - 1.0, 1e-12);
    EXPECT_EQ(SmpcLowerLimitText[1], QString::number(10.0 - L, 'g', 15));
    EXPECT_EQ(SmpcUpperLimitText[2], QString::number(10.0 + L, 'g', 15));
    // Sample and data counts of 0 count as 1 and are restored.
    EXPECT_EQ(DataEntrySampleCount[1], 0.0);
    EXPECT_EQ(DataEntryDataCount[2], 0);
}

TEST_F(SmpcTest, SampleAndProcessUncertaintiesEnterTheReference) {
    // Instrument 2 has a sample of 4 whose stored uncertainty is that of the
    // mean (0.05): the estimate uses its standard deviation 0.1 over sqrt 4.
    DataEntrySampleCount[2] = 4.0;
    DataEntryStdUncertainty[2] = 0.05;
    DataEntryUseMeanUncertainty[2] = true;
    // Included process errors (rows 5 and 6) with a correlation.
    IncludedStdUncertainty[4] = 0.03;
    IncludedStdUncertainty[5] = 0.04;
    MainCorrelation.at(4, 5) = 0.5;
    ComputeSmpc(gAnalysis, gSession);
    ASSERT_FALSE(ErrorFlag);
    const double P2 = 0.03 * 0.03 + 0.04 * 0.04 + 2 * 0.5 * 0.03 * 0.04;
    const double U1 = 0.1;
    const double U2 = std::sqrt(0.01 + 0.05 * 0.05 + P2);
    const double R = U1 / U2;
    const double d = 1.0 + R * R;
    EXPECT_NEAR(SmpcBiasEstimate[1], R * R * 0.2 / d, 1e-12);
    EXPECT_NEAR(SmpcBiasUncertainty[1], std::sqrt(R * R * U2 * U2 / d), 1e-12);
    EXPECT_EQ(DataEntryStdUncertainty[2], 0.05);
    EXPECT_EQ(DataEntrySampleCount[2], 4.0);
}

TEST_F(SmpcTest, HundredPercentConfidenceUsesTheUniformFactor) {
    ErrorSourceConfidence[0] = 100.0;
    ComputeSmpc(gAnalysis, gSession);
    EXPECT_NEAR(SmpcParameterLimits[2], 0.1 * std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(SmpcBiasStdUncertainty[2], 0.1, 1e-12);
}

TEST_F(SmpcTest, MissingBiasUncertaintiesAreReported) {
    ErrorSourceLimits[1] = 0.0;
    ComputeSmpc(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());  // the results window asks for the messages

    SmpcShowMessages = true;
    ComputeSmpc(gAnalysis, gSession);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("SMPC Not Available"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The bias uncertainty for the measuring parameter has not been "
                             "estimated.  This must be done before SMPC analysis can be "
                             "performed.\n\nClick the 'Measuring Parameter Bias' button on this "
                             "screen and complete this step."));

    ErrorSourceLimits[1] = 0.2;
    SUBiasStdUncertainty = 0.0;
    ComputeSmpc(gAnalysis, gSession);
    EXPECT_TRUE(ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[1].text.startsWith(
        QStringLiteral("The bias uncertainty for the subject parameter")));
}

TEST_F(SmpcTest, AFailedSubjectCheckKeepsThePreviousResults) {
    ComputeSmpc(gAnalysis, gSession);
    ErrorSourceDefined[0] = true;
    SUParameter.UpperLimit = 9.0;  // below the nominal value
    SUParameter.TwoSided = true;
    DataEntrySampleMean[1] = 11.0;
    ComputeSmpc(gAnalysis, gSession);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(LastToleranceInput, QStringLiteral("UpperLimit"));
    EXPECT_NEAR(SmpcBiasEstimate[1], 0.1, 1e-12);
}

TEST_F(SmpcTest, TheTotalRowShowsTheSmpcResult) {
    MeanOption = {3, 1};
    TotalConfidence = 95.0;
    MeasurementConfiguration = QStringLiteral("Indirect");
    DataEntrySampleCount[1] = 5.0;
    ErrorSourceStdUncertaintyFormat.fill(QStringLiteral("#,##0.000"));
    ErrorSourceLimitsFormat.fill(QStringLiteral("#,##0.000"));
    ErrorSourceStdUncertaintyDigits.fill(3);
    IncludeInTotal[2] = true;
    ErrorSourceStdUncertainty[2] = 1.0;
    ComputeCombinedUncertainty(gAnalysis, gSession, gSettings);
    EXPECT_NEAR(SmpcEstimatedValue, 9.9, 1e-12);
    EXPECT_TRUE(TotalRowDisplay.smpcCaptionsWritten);
    EXPECT_EQ(TotalRowDisplay.computedMeanText, QStringLiteral("9.900"));
    EXPECT_EQ(TotalRowDisplay.computedMeanDeviationText, QStringLiteral("-0.100"));
    const double u = SmpcBiasUncertainty[2];
    EXPECT_NEAR(ErrorSourceStdUncertainty[12], u, 1e-15);
    EXPECT_NEAR(TotalErrorLimits, z() * u, 1e-12);
    EXPECT_EQ(TotalRowDisplay.stdUncertaintyText, QStringLiteral("0.071"));
    EXPECT_FALSE(ErrorFlag);

    // Without a sample the captions are emptied.
    MeasurementConfiguration = QStringLiteral("None");
    ComputeCombinedUncertainty(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(TotalRowDisplay.computedMeanText.isEmpty());
}

}  // namespace

namespace {

class SmpcSampleTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        SUParameter.NominalValue = 10.0;
        DataEntryMeasuredValues.redim(2, 2);
        DataEntryDeviations.redim(2, 2);
        DataEntryStdDeviations.redim(2, 2);
        DataEntryCellCounts.redim(2, 2);
        // Instrument 1 (the measuring parameter) has a sample of 3.
        DataEntrySampleCount[1] = 3.0;
        DataEntryDataCount[1] = 3;
        DataEntryStdUncertainty[1] = 0.02;
        DataEntrySampleMean[1] = 10.01;
        DataEntryMeasurementUnits[1] = QStringLiteral("V");
        DataEntryDevUnitsIndex[1] = 4;
        for (int r = 1; r <= 2; ++r)
            DataEntryMeasuredValues.at(1, r) = DataEntryMeasuredValues.at(2, r) =
                QStringLiteral("9.9");
    }
};

TEST_F(SmpcSampleTest, MirroringCopiesTheSampleSettingsAtTheNominalValue) {
    MeasurementConfiguration = QStringLiteral("MTE");
    ErrorSourceStdUncertainty[2] = 0.5;
    MirrorSampleForSmpc(gAnalysis, gSession);
    EXPECT_TRUE(ErrorSourceDefined[3]);
    EXPECT_EQ(ErrorSourceStdUncertainty[2], 0.0);
    EXPECT_EQ(ErrorSourceConfidence[2], 95.0);
    EXPECT_EQ(SmpcInstrumentCount, 2);
    EXPECT_EQ(DataEntrySampleCount[2], 3.0);
    EXPECT_EQ(DataEntryStdUncertainty[2], 0.02);
    EXPECT_EQ(DataEntryMeasurementUnits[2], QStringLiteral("V"));
    EXPECT_EQ(DataEntrySampleMean[2], 10.0);
    // The cell tables grow to the sample; every value is the nominal value.
    ASSERT_GE(DataEntryMeasuredValues.ub1(), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(DataEntryMeasuredValues.at(2, r), QStringLiteral("10.000"));
        EXPECT_EQ(DataEntryDeviations.at(2, r), QStringLiteral("0.000"));
    }
    EXPECT_EQ(DataEntryMeasuredValues.at(1, 2), QStringLiteral("9.9"));

    // Other configurations mirror nothing.
    resetProcessState();
    DataEntrySampleCount[1] = 3.0;
    MeasurementConfiguration = QStringLiteral("Indirect");
    MirrorSampleForSmpc(gAnalysis, gSession);
    EXPECT_EQ(DataEntrySampleCount[2], 0.0);
}

TEST_F(SmpcSampleTest, ClearingTheUnusedSample) {
    MeasurementConfiguration = QStringLiteral("SU");
    ErrorSourceDefined[3] = true;
    ErrorSourceStdUncertainty[3] = 0.3;
    ErrorSourceDegFreedom[3] = 4.0;
    ComponentUncertaintyType[3] = QStringLiteral("A");
    DataEntryMTEFormat = QStringLiteral("0.0");
    ClearUnusedRandomSample(gAnalysis, gSession);
    EXPECT_FALSE(ErrorSourceDefined[3]);
    EXPECT_EQ(ErrorSourceStdUncertainty[3], 0.0);
    EXPECT_EQ(ErrorSourceDegFreedom[3], 0.0);
    EXPECT_TRUE(ComponentUncertaintyType[3].isEmpty());
    EXPECT_EQ(DataEntryMTEFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(DataEntrySampleCount[1], 0.0);
    EXPECT_EQ(DataEntrySampleMean[1], 0.0);
    EXPECT_EQ(DataEntryDataDigits[1], 3);
    EXPECT_EQ(DataEntryMeasUnitsIndex[1], -1);
    EXPECT_EQ(DataEntryDevUnitsIndex[1], 4);
    EXPECT_TRUE(DataEntryMeasurementUnits[1].isEmpty());
    // Its column is emptied in every row, grown to the old sample of 3.
    ASSERT_GE(DataEntryMeasuredValues.ub1(), 3);
    for (int r = 0; r <= 3; ++r)
        EXPECT_TRUE(DataEntryMeasuredValues.at(1, r).isEmpty()) << r;
    EXPECT_EQ(DataEntryMeasuredValues.at(2, 1), QStringLiteral("9.9"));

    // Without a configuration the SMPC configuration decides; "Indirect" clears nothing.
    MeasurementConfiguration = QStringLiteral("None");
    SmpcConfiguration = QStringLiteral("Indirect");
    DataEntrySampleCount[2] = 5.0;
    ClearUnusedRandomSample(gAnalysis, gSession);
    EXPECT_EQ(DataEntrySampleCount[2], 5.0);
    SmpcConfiguration = QStringLiteral("MTE");
    ComponentUncertaintyType[2] = QStringLiteral("A");
    ClearUnusedRandomSample(gAnalysis, gSession);
    EXPECT_EQ(DataEntrySampleCount[2], 0.0);
    EXPECT_EQ(ComponentUncertaintyType[2], QStringLiteral("A"));
}

}  // namespace
