#include "screens/main/ResultsPanel.h"

#include <gtest/gtest.h>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class ResultsPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        ResetAnalysis(gAnalysis, gSession, gSettings);
        ErrorSourceStdUncertaintyFormat[12] = QStringLiteral("#,##0.000");
        SUParameter.NominalValue = 10.0;
        SUParameter.NominalUnits = QStringLiteral("V");
        SUParameter.OffsetUnits = QStringLiteral("mV");
        SUParameter.ToleranceUnitFactor = 1.0;
        SUParameter.UnitsDigits = 0;
        DeviationUnits = QStringLiteral("Nominal");
    }
    // A measured sample for parameter p (1 measuring, 2 subject).
    static void sample(int p, double count, double mean) {
        DataEntrySampleCount[p] = count;
        DataEntrySampleMean[p] = mean;
    }
};

TEST_F(ResultsPanelTest, ConfigurationDecidesWhatIsOffered) {
    struct Case {
        const char* configuration;
        bool mte, su, smpc, suStep, mteStep;
    };
    for (const Case c : {Case{"MTE", true, false, true, false, true},
                         Case{"SU", false, true, true, true, false},
                         Case{"Indirect", true, true, true, true, true},
                         Case{"General", true, true, false, true, true},
                         Case{"None", true, true, false, true, true}}) {
        SCOPED_TRACE(c.configuration);
        MeasurementConfiguration = QString::fromLatin1(c.configuration);
        MeanOption[0] = 1;
        const ResultsPanelView v = RefreshResultsPanelValues(ProcessGroups());
        EXPECT_EQ(v.sourceEnabled[1], c.mte);
        EXPECT_EQ(v.sourceEnabled[2], c.su);
        EXPECT_EQ(v.sourceEnabled[3], c.smpc);
        EXPECT_EQ(v.smpcWorksheetEnabled, c.smpc);
        EXPECT_EQ(v.suRandomStepEnabled, c.suStep);
        EXPECT_EQ(v.mteRandomStepEnabled, c.mteStep);
    }
}

TEST_F(ResultsPanelTest, GeneralTurnsAStoredSmpcSourceIntoTheMeasuringSample) {
    MeasurementConfiguration = QStringLiteral("General");
    MeanOption[0] = 3;
    UseEstimatedValue = true;
    sample(1, 4, 10.25);
    const ResultsPanelView v = RefreshResultsPanelValues(ProcessGroups());
    EXPECT_EQ(MeanOption[0], 1);
    EXPECT_EQ(v.meanText, QStringLiteral("10.250"));
    EXPECT_EQ(v.deviationText, QStringLiteral("0.250"));
    // The flag is the analyst's until a source is chosen again.
    EXPECT_EQ(v.meanLabel, QStringLiteral("Estimated True Value"));
    // "User" follows the user-defined worksheet, not the configuration.
    EXPECT_FALSE(v.sourceEnabled[4]);
    RootVariableCount = 1;
    UserCombinedUncertainty = 0.1;
    EXPECT_TRUE(RefreshResultsPanelValues(ProcessGroups()).sourceEnabled[4]);
}

TEST_F(ResultsPanelTest, MeanTakesTheCorrectionsTheDataEntryAsksFor) {
    MeasurementConfiguration = QStringLiteral("Indirect");
    MeanOption[0] = 2;
    sample(2, 5, 10.0);
    DataEntryCorrectionFactor[2] = 0.5;
    DataEntryCorrectionOffset[2] = 0.125;
    DataEntryIncludeOffset[1] = true;
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).meanText, QStringLiteral("10.500"));
    DataEntryUseComputedValue[1] = true;
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).meanText, QStringLiteral("10.625"));
    EXPECT_DOUBLE_EQ(ComputedMeanValue, 10.625);
    EXPECT_EQ(TotalRowDisplay.computedMeanText, QStringLiteral("10.625"));
}

TEST_F(ResultsPanelTest, ASummaryTypedWithoutAMeanShowsNoMeanAndNoDeviation) {
    MeasurementConfiguration = QStringLiteral("Indirect");
    MeanOption[0] = 2;
    SUParameter.NominalValue = 10.0;
    sample(2, 12, 0.0);
    DataEntrySampleSizeTyped[2] = true;
    const ResultsPanelView v = RefreshResultsPanelValues(ProcessGroups());
    EXPECT_TRUE(v.meanText.isEmpty());
    EXPECT_TRUE(v.deviationText.isEmpty()) << "not minus the nominal value";
    DataEntryMeanTyped[2] = true;
    DataEntrySampleMean[2] = 10.25;
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).deviationText, QStringLiteral("0.250"));
}

TEST_F(ResultsPanelTest, DeviationInToleranceUnitsScalesByTheFactor) {
    MeasurementConfiguration = QStringLiteral("MTE");
    MeanOption[0] = 1;
    sample(1, 3, 10.0021);
    ErrorSourceStdUncertaintyFormat[12] = QStringLiteral("#,##0.0");
    SUParameter.UnitsDigits = 3;  // mV against V
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).deviationText, QStringLiteral("0.0021"));
    SUParameter.ToleranceUnitFactor = 1000.0;
    DeviationUnits = QStringLiteral("Offset");
    const ResultsPanelView v = RefreshResultsPanelValues(ProcessGroups());
    EXPECT_EQ(v.deviationText, QStringLiteral("2.1"));
    EXPECT_EQ(v.deviationUnits, QStringLiteral("mV"));
    EXPECT_EQ(v.meanText, QStringLiteral("10.0021"));
}

TEST_F(ResultsPanelTest, BlanksASampleTheConfigurationDoesNotUse) {
    struct Case {
        const char* configuration;
        int source;
        double count;
        bool blank;
    };
    sample(1, 4, 10.5);
    sample(2, 4, 10.5);
    for (const Case c : {Case{"MTE", 2, 4, true}, Case{"SU", 1, 4, true}, Case{"MTE", 1, 0, true},
                         Case{"Indirect", 2, 4, false}, Case{"General", 1, 4, false},
                         Case{"None", 4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.configuration << " " << c.source);
        MeasurementConfiguration = QString::fromLatin1(c.configuration);
        MeanOption[0] = static_cast<qint16>(c.source);
        DataEntrySampleCount[1] = c.count;
        const ResultsPanelView v = RefreshResultsPanelValues(ProcessGroups());
        EXPECT_EQ(v.meanText.isEmpty(), c.blank);
        EXPECT_EQ(v.deviationText.isEmpty(), c.blank);
    }
    // The SMPC source counts the measuring sample under "Indirect".
    MeasurementConfiguration = QStringLiteral("Indirect");
    MeanOption[0] = 3;
    UseEstimatedValue = true;
    SmpcEstimatedValue = 10.1;
    DataEntrySampleCount[1] = 0;
    EXPECT_TRUE(RefreshResultsPanelValues(ProcessGroups()).meanText.isEmpty());
    DataEntrySampleCount[1] = 2;
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).meanText, QStringLiteral("10.100"));
}

TEST_F(ResultsPanelTest, TooSmallUnitsAreToldOncePerCause) {
    MeasurementConfiguration = QStringLiteral("MTE");
    MeanOption[0] = 1;
    sample(1, 2, 10.0);
    ErrorSourceStdUncertaintyFormat[12] = QStringLiteral("#,##0.000");
    SUParameter.UnitsDigits = 27;  // 30 decimals asked for
    RefreshResultsPanelValues(ProcessGroups());
    RefreshResultsPanelValues(ProcessGroups());
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
    SUParameter.UnitsDigits = 28;
    RefreshResultsPanelValues(ProcessGroups());
    EXPECT_EQ(ui_->messageTexts().size(), 2u);
    SUParameter.UnitsDigits = 0;
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).meanText, QStringLiteral("10.000"));
    SUParameter.UnitsDigits = 28;
    RefreshResultsPanelValues(ProcessGroups());
    ASSERT_EQ(ui_->messageTexts().size(), 3u);
    EXPECT_EQ(ui_->messageTexts().back(),
              QStringLiteral("Uncertainty units are too small relative to the nominal units."));
    EXPECT_FALSE(ErrorFlag);
}

TEST_F(ResultsPanelTest, UserSourceIsShownWithoutRootVariables) {
    MeasurementConfiguration = QStringLiteral("General");
    MeanOption[0] = 4;
    UserComputedValue = 9.5;
    RootVariableCount = 0;
    // Shown even without root variables.
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).meanText, QStringLiteral("9.500"));
    EXPECT_EQ(RefreshResultsPanelValues(ProcessGroups()).deviationText, QStringLiteral("-0.500"));
}

TEST_F(ResultsPanelTest, ChoosingASourceSetsTheTotalChoice) {
    MeanOption[1] = 1;
    UseEstimatedValue = true;
    ASSERT_TRUE(ChooseSampleSource(ProcessGroups(), 2));
    EXPECT_EQ(MeanOption[0], 2);
    EXPECT_EQ(MeanOption[1], 0);
    EXPECT_FALSE(UseEstimatedValue);
    EXPECT_EQ(totalUncertaintyCaption(ProcessGroups()), QStringLiteral("Combined Uncertainty"));
}

}  // namespace
