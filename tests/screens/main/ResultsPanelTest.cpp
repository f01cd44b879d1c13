/*
 * Sets up an analysis by hand, calls RefreshResultsPanelValues and checks the view it returns:
 * which mean sources are offered, and the texts for the mean and its deviation from nominal. The
 * chosen source is MeanOption[0], with 1 for the measuring sample, 2 for the subject's, 3 for SMPC
 * and 4 for the user's value. A refresh is not a pure read, since it also stores the computed mean
 * in the session and may raise a message. Tests that refresh repeatedly therefore depend on the
 * order of their calls.
 */
#include "screens/main/ResultsPanel.h"

#include <gtest/gtest.h>

#include "document/AnalysisDocument.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

class ResultsPanelTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The separators go into the settings before useNumberSeparatorsOf reads them, and the
    // analysis values follow the reset so that it cannot overwrite them. The nominal value of 10
    // is what the expected deviations are measured from.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        // Three decimals here, plus UnitsDigits, give the decimals of the mean: 3 + 0 shows 10.5
        // as 10.500.
        analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.SUParameter.UnitsDigits = 0;
        analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    }
    // A measured sample for parameter p (1 measuring, 2 subject).
    void sample(int p, double count, double mean) {
        analysis.samples.DataEntrySampleCount[p] = count;
        analysis.samples.DataEntrySampleMean[p] = mean;
    }
};

TEST_F(ResultsPanelTest, ConfigurationDecidesWhatIsOffered) {
    struct Case {
        const char* configuration;
        bool mte, su, smpc, suStep, mteStep;
    };
    // In these cases each random step is enabled exactly when its own sample is offered as a
    // source, while SMPC is offered under the first three configurations but not under "General"
    // or "None".
    for (const Case c :
         {Case{"MTE", true, false, true, false, true}, Case{"SU", false, true, true, true, false},
          Case{"Indirect", true, true, true, true, true},
          Case{"General", true, true, false, true, true},
          Case{"None", true, true, false, true, true}}) {
        SCOPED_TRACE(c.configuration);
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        // The same stored source in each case, so the differences come from the configuration
        // alone. Under "SU" this source is stored although it is not offered.
        analysis.mainTable.MeanOption[0] = 1;
        const ResultsPanelView v = RefreshResultsPanelValues(groups_);
        EXPECT_EQ(v.sourceEnabled[1], c.mte);
        EXPECT_EQ(v.sourceEnabled[2], c.su);
        EXPECT_EQ(v.sourceEnabled[3], c.smpc);
        EXPECT_EQ(v.smpcWorksheetEnabled, c.smpc);
        EXPECT_EQ(v.suRandomStepEnabled, c.suStep);
        EXPECT_EQ(v.mteRandomStepEnabled, c.mteStep);
    }
}

TEST_F(ResultsPanelTest, GeneralKeepsAStoredSmpcSourceAndShowsNoEstimate) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    analysis.mainTable.MeanOption[0] = 3;
    analysis.mainTable.UseEstimatedValue = true;
    // A measuring sample is present, so the blank mean below cannot be put down to missing
    // readings.
    sample(1, 4, 10.25);
    const ResultsPanelView v = RefreshResultsPanelValues(groups_);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    EXPECT_FALSE(v.sourceEnabled[3]);
    EXPECT_EQ(v.meanText, QString());
    EXPECT_EQ(v.deviationText, QString());
    // The flag is the analyst's until a source is chosen again.
    EXPECT_EQ(v.meanLabel, QStringLiteral("Estimated True Value"));
    // "User" follows the user-defined worksheet, not the configuration.
    EXPECT_FALSE(v.sourceEnabled[4]);
    // Both values are set together before the user's source is expected to be offered; the
    // configuration stays "General".
    analysis.root.RootVariableCount = 1;
    analysis.root.UserCombinedUncertainty = 0.1;
    EXPECT_TRUE(RefreshResultsPanelValues(groups_).sourceEnabled[4]);
}

TEST_F(ResultsPanelTest, MeanTakesTheCorrectionsTheDataEntryAsksFor) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.MeanOption[0] = 2;
    sample(2, 5, 10.0);
    analysis.samples.DataEntryCorrectionFactor[2] = 0.5;
    analysis.samples.DataEntryCorrectionOffset[2] = 0.125;
    // The subject's numbers sit at index 2, but the two flags that govern them here are set at
    // index 1. The factor is added, not multiplied: 10.0 + 0.5 = 10.500. With the second flag the
    // offset joins in as well, 10.0 + 0.5 + 0.125 = 10.625.
    analysis.samples.DataEntryIncludeOffset[1] = true;
    EXPECT_EQ(RefreshResultsPanelValues(groups_).meanText, QStringLiteral("10.500"));
    analysis.samples.DataEntryUseComputedValue[1] = true;
    EXPECT_EQ(RefreshResultsPanelValues(groups_).meanText, QStringLiteral("10.625"));
    // The session keeps the corrected mean as a number, next to the formatted text in the view.
    EXPECT_DOUBLE_EQ(session.ComputedMeanValue, 10.625);
}

TEST_F(ResultsPanelTest, ASummaryTypedWithoutAMeanShowsNoMeanAndNoDeviation) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.MeanOption[0] = 2;
    analysis.records.SUParameter.NominalValue = 10.0;
    sample(2, 12, 0.0);
    // The size is marked as typed but the mean is not, so the stored 0.0 counts as absent. Taken
    // as a reading, it would give a deviation of 0 - 10 = -10.
    analysis.samples.DataEntrySampleSizeTyped[2] = true;
    const ResultsPanelView v = RefreshResultsPanelValues(groups_);
    EXPECT_TRUE(v.meanText.isEmpty());
    EXPECT_TRUE(v.deviationText.isEmpty()) << "not minus the nominal value";
    analysis.samples.DataEntryMeanTyped[2] = true;
    analysis.samples.DataEntrySampleMean[2] = 10.25;
    EXPECT_EQ(RefreshResultsPanelValues(groups_).deviationText, QStringLiteral("0.250"));
}

TEST_F(ResultsPanelTest, DeviationInToleranceUnitsScalesByTheFactor) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    analysis.mainTable.MeanOption[0] = 1;
    sample(1, 3, 10.0021);
    // One decimal in the format plus three unit digits gives four, enough for 10.0021 and its
    // deviation of 0.0021.
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.0");
    analysis.records.SUParameter.UnitsDigits = 3;  // mV against V
    EXPECT_EQ(RefreshResultsPanelValues(groups_).deviationText, QStringLiteral("0.0021"));
    // The factor converts the deviation but not the mean: 0.0021 V * 1000 = 2.1 mV, now with the
    // format's single decimal, while the mean remains in nominal units.
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    analysis.mainTable.DeviationUnits = QStringLiteral("Offset");
    const ResultsPanelView v = RefreshResultsPanelValues(groups_);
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
    // A source is blank when the configuration leaves its sample out, or when its sample has no
    // readings. The last case has no measuring readings either, but the user's value does not come
    // from a sample and is still shown.
    for (const Case c :
         {Case{"MTE", 2, 4, true}, Case{"SU", 1, 4, true}, Case{"MTE", 1, 0, true},
          Case{"Indirect", 2, 4, false}, Case{"General", 1, 4, false}, Case{"None", 4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.configuration << " " << c.source);
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        analysis.mainTable.MeanOption[0] = static_cast<qint16>(c.source);
        // Changes the measuring count alone; the subject's sample keeps its four readings
        // throughout.
        analysis.samples.DataEntrySampleCount[1] = c.count;
        const ResultsPanelView v = RefreshResultsPanelValues(groups_);
        EXPECT_EQ(v.meanText.isEmpty(), c.blank);
        EXPECT_EQ(v.deviationText.isEmpty(), c.blank);
    }
    // The SMPC source counts the measuring sample under "Indirect".
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.MeanOption[0] = 3;
    analysis.mainTable.UseEstimatedValue = true;
    // Differs from the sample means of 10.5, so the 10.100 expected below can come only from the
    // estimate. The measuring count merely decides whether that estimate appears.
    session.SmpcEstimatedValue = 10.1;
    analysis.samples.DataEntrySampleCount[1] = 0;
    EXPECT_TRUE(RefreshResultsPanelValues(groups_).meanText.isEmpty());
    analysis.samples.DataEntrySampleCount[1] = 2;
    EXPECT_EQ(RefreshResultsPanelValues(groups_).meanText, QStringLiteral("10.100"));
}

TEST_F(ResultsPanelTest, TooSmallUnitsAreToldOncePerCause) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    analysis.mainTable.MeanOption[0] = 1;
    sample(1, 2, 10.0);
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat = QStringLiteral("#,##0.000");
    analysis.records.SUParameter.UnitsDigits = 27;  // 30 decimals asked for
    RefreshResultsPanelValues(groups_);
    // A second refresh with unchanged units must stay quiet, or each repaint of the panel would
    // bring the message up again.
    RefreshResultsPanelValues(groups_);
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
    // Another digit count is a new cause and is told again, even though the previous one was never
    // put right.
    analysis.records.SUParameter.UnitsDigits = 28;
    RefreshResultsPanelValues(groups_);
    EXPECT_EQ(ui_->messageTexts().size(), 2u);
    // A refresh with usable units ends the complaint, so the same 28 digits are reported afresh
    // afterwards and the count goes from 2 to 3.
    analysis.records.SUParameter.UnitsDigits = 0;
    EXPECT_EQ(RefreshResultsPanelValues(groups_).meanText, QStringLiteral("10.000"));
    analysis.records.SUParameter.UnitsDigits = 28;
    RefreshResultsPanelValues(groups_);
    ASSERT_EQ(ui_->messageTexts().size(), 3u);
    EXPECT_EQ(ui_->messageTexts().back(),
              QStringLiteral("Uncertainty units are too small relative to the nominal units."));
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(ResultsPanelTest, UserSourceIsShownWithoutRootVariables) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    analysis.mainTable.MeanOption[0] = 4;
    // No sample is entered here: the mean is this value itself, and the deviation is 9.5 - 10 =
    // -0.500.
    analysis.root.UserComputedValue = 9.5;
    analysis.root.RootVariableCount = 0;
    // Shown even without root variables.
    EXPECT_EQ(RefreshResultsPanelValues(groups_).meanText, QStringLiteral("9.500"));
    EXPECT_EQ(RefreshResultsPanelValues(groups_).deviationText, QStringLiteral("-0.500"));
}

TEST_F(ResultsPanelTest, ChoosingASourceSetsTheTotalChoice) {
    // Starts from a different total choice with the estimate in use, so the test sees both being
    // cleared. With the estimate off, the caption is the combined one.
    analysis.mainTable.MeanOption[1] = 1;
    analysis.mainTable.UseEstimatedValue = true;
    ASSERT_TRUE(ChooseSampleSource(groups_, 2));
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 2);
    EXPECT_EQ(analysis.mainTable.MeanOption[1], 0);
    EXPECT_FALSE(analysis.mainTable.UseEstimatedValue);
    EXPECT_EQ(totalUncertaintyCaption(groups_), QStringLiteral("Combined Uncertainty"));
}

}  // namespace
