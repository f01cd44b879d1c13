// The sensor error worksheet driven through its controls: the limits of the
// three parts as they are typed, percent and ppm, the confidence level and
// the coverage factor, refused entries, and OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"

namespace {

// Opens the sensor error worksheet on module 12 of a freshly reset analysis, types into its boxes
// and checks what they show, what the analysis stores and which prompts appear. The fixture fixes
// the two numbers the percentages act on: an input of 10 V and a signal of 2 V RMS. Worksheet and
// tests share the analysis and session groups, so an entry can be checked in the box and in the
// stored tables. Answers to a question are queued in ui_->answers before the step that asks it.
const QString kPm = QString(QChar(0x00B1));

class SensorErrorWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // What the worksheet's opener hands it, from the test's groups.
    SamplingSubWorksheetParts parts() { return SensorErrorWorksheet::partsOf(own_.groups()); }
    std::unique_ptr<WorksheetHost> host() { return worksheetHostOver(own_.groups()); }
    // The reset has to come before the values below, which it would otherwise wipe. The worksheet
    // shows them as soon as it is constructed, so a test that needs others sets them first.
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        analysis.sampling[12].SignalUnits = QStringLiteral("V");
        // The input of module 12 is the output of the module before it, hence index 11.
        analysis.system.SystemModuleTable.ModuleOutputValue[11] = 10.0;
        analysis.system[11].ModuleOutputValueFormat = QStringLiteral("#,##0.000");
        analysis.system[11].ModuleOutputUnits = QStringLiteral("V");
        // An RMS amplitude of 2 V.
        analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude =
            2.0 * std::sqrt(2.0);
        analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency = 50.0;
        analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    }
    // With the values of SetUp each part comes to 0.01 V: the fixed one, 0.1 % of the 10 V input
    // and 0.5 % of the 2 V signal, 0.03 V together.
    static void enterParts(SensorErrorWorksheet& w) {
        typeInto(w.FixedBox, QStringLiteral("0.01"));
        typeInto(w.PctReadingBox, QStringLiteral("0.1"));
        typeInto(w.PctSignalBox, QStringLiteral("0.5"));
    }
};

TEST_F(SensorErrorWorksheetTest, TheThreePartsGiveTheLimitsAndTheUncertainty) {
    SensorErrorWorksheet w(parts(), host());
    EXPECT_EQ(w.windowTitle(), "Sampling Sensor Worksheet");
    EXPECT_EQ(w.NominalBox->text(), "10.000");
    EXPECT_EQ(w.SignalLevelBox->text(), "2.0");
    EXPECT_EQ(w.LowestFreqBox->text(), " 50");
    EXPECT_EQ(w.HighestFreqBox->text(), " 50");
    enterParts(w);
    EXPECT_EQ(w.ErrorLimitBox->text(), kPm + " 0.030 V");
    // Without a confidence level there is no coverage factor to divide by, so the box stays empty.
    EXPECT_EQ(w.UncertaintyBox->text(), "");
    typeInto(w.ConfidenceLevelBox, QStringLiteral("95"));
    EXPECT_EQ(w.txt_CoverageFactor->text(), "1.96");
    EXPECT_EQ(w.UncertaintyBox->text(), "0.015 V");
    // The ppm switch recomputes at once.
    w.ReadingOptionButton[1]->click();
    // 0.1 ppm of 10 V is 1e-6 V where 0.1 % gave 0.01 V; the other two parts keep their 0.01 V.
    EXPECT_NEAR(w.limits(), 0.01 + 1e-7 * 10.0 + 0.01, 1e-15);
    w.ReadingOptionButton[0]->click();
    EXPECT_NEAR(w.limits(), 0.03, 1e-15);
    // A normal distribution has no finite factor at 100 %. The worksheet takes sqrt(3), the ratio
    // of limit to standard deviation of a uniform distribution, and accepts the entry without a
    // prompt.
    typeInto(w.ConfidenceLevelBox, QStringLiteral("100"));
    EXPECT_EQ(w.txt_CoverageFactor->text(), "1.73");
    EXPECT_NEAR(w.coverageFactor(), std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(ui_->prompts.empty());
}

// One sensor, one limit: an input value typed into the digital sampling
// worksheet is the input here too, as in the worksheet's sensing row.
TEST_F(SensorErrorWorksheetTest, ATypedModuleInputIsTheInputOfTheLimits) {
    // The flag puts the typed 5 V in place of the 10 V from module 11.
    analysis.sampling[12].SamplingInputValueEntered = -1;
    analysis.sampling[12].SamplingInputValue = 5.0;
    analysis.sampling[12].SamplingInputValueFormat = QStringLiteral("0");
    SensorErrorWorksheet w(parts(), host());
    EXPECT_EQ(w.NominalBox->text(), "5");
    enterParts(w);
    // 0.01 + 0.1 % of 5 + 0.5 % of 2
    EXPECT_NEAR(w.limits(), 0.025, 1e-15);
    EXPECT_EQ(w.ErrorLimitBox->text(), kPm + " 0.025 V");
    w.cmd_OK();
    // After OK the stored parts must lead the computation outside the window to the same limit.
    EXPECT_NEAR(sampling::SensorLimits(analysis.sampling, 12, 1.0, 5.0), w.limits(), 1e-15);
}

// The uncertainty keeps two significant digits where the limits' decimals
// would leave one: 0.002 / 1.959964 = 0.00102.
TEST_F(SensorErrorWorksheetTest, TheUncertaintyShowsTwoSignificantDigits) {
    SensorErrorWorksheet w(parts(), host());
    typeInto(w.FixedBox, QStringLiteral("0.002"));
    typeInto(w.ConfidenceLevelBox, QStringLiteral("95"));
    EXPECT_EQ(w.ErrorLimitBox->text(), kPm + " 0.002 V");
    EXPECT_EQ(w.UncertaintyBox->text(), "0.0010 V");
    w.cmd_Cancel();
}

TEST_F(SensorErrorWorksheetTest, ATypedCoverageFactorIsUsedAsTyped) {
    SensorErrorWorksheet w(parts(), host());
    enterParts(w);
    typeInto(w.txt_CoverageFactor, QStringLiteral("2"));
    // The box rounds the 95.45 % of k = 2 to 95, which would lead back to 1.96. The uncertainty
    // cannot tell the two apart, as 0.03 / 2 and 0.03 / 1.96 both show as 0.015, so the factor
    // itself is checked.
    EXPECT_EQ(w.ConfidenceLevelBox->text(), "95");
    EXPECT_EQ(w.coverageFactor(), 2.0);
    EXPECT_EQ(w.UncertaintyBox->text(), "0.015 V");
    w.cmd_OK();
    // The stored confidence is the one of k = 2, so the row keeps k = 2.
    EXPECT_NEAR(analysis.sampling[12].rows.at(6).SamplingRowConfidence, 95.449973610364, 1e-9);
    EXPECT_NEAR(analysis.sampling[12].SensorFixedLimit, 0.01, 1e-15);
    EXPECT_EQ(analysis.sampling[12].SensorPctReading, 0.1);
    EXPECT_EQ(analysis.sampling[12].SensorPctSignal, 0.5);
    EXPECT_EQ(analysis.sampling[12].SensorReadingInPercent, -1);
    EXPECT_TRUE(session.AnalysisChanged);
    // Had OK stored the rounded 95 %, this second worksheet would open with 1.96.
    SensorErrorWorksheet again(parts(), host());
    EXPECT_EQ(again.txt_CoverageFactor->text(), "2.00");
    EXPECT_EQ(again.FixedBox->text(), "0.01");
}

TEST_F(SensorErrorWorksheetTest, BadEntriesAreRefused) {
    SensorErrorWorksheet w(parts(), host());
    // A valid entry first, so that the refused 120 has a text and a factor to fall back to.
    typeInto(w.ConfidenceLevelBox, QStringLiteral("95"));
    typeInto(w.ConfidenceLevelBox, QStringLiteral("120"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Improper Confidence Level");
    EXPECT_EQ(w.ConfidenceLevelBox->text(), "95");
    EXPECT_EQ(w.txt_CoverageFactor->text(), "1.96");
    ui_->prompts.clear();
    typeInto(w.FixedBox, QStringLiteral("0.01"));
    // The letter o makes this no number; taken as 1 it would give a limit of 1 V.
    typeInto(w.FixedBox, QStringLiteral("1o"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.FixedBox->text(), "0.01");
    EXPECT_NEAR(w.limits(), 0.01, 1e-15);
}

TEST_F(SensorErrorWorksheetTest, CancelAsksAfterAChangeAndTellsTheCallerItWasCancelled) {
    session.AnalysisChanged = false;
    {
        SensorErrorWorksheet w(parts(), host());
        w.cmd_Cancel();
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_TRUE(session.ErrorFlag);
    }
    // The first Cancel set this flag, so without the reset the check after the second one would
    // prove nothing.
    session.ErrorFlag = false;
    SensorErrorWorksheet w(parts(), host());
    enterParts(w);
    // Cancel as the answer withdraws the closing, so the same worksheet can be cancelled again and
    // answered with No.
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.cmd_Cancel();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain changes?");
    EXPECT_TRUE(w.stayOpen());
    ui_->answers.push_back(MsgAnswer::No);
    w.cmd_Cancel();
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(analysis.sampling[12].SensorFixedLimit, 0.0);
}

// No box of the window has a page of its own: F1 opens the window's.
TEST_F(SensorErrorWorksheetTest, F1OpensTheWindowsPageFromEveryBox) {
    SensorErrorWorksheet w(parts(), host());
    w.show();
    for (QWidget* focus : std::initializer_list<QWidget*>{
             w.FixedBox, w.PctSignalBox, w.ConfidenceLevelBox, w.txt_CoverageFactor}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        EXPECT_EQ(pageOfF1(focus, *ui_), 194);
    }
    w.cmd_OK();
}

TEST_F(SensorErrorWorksheetTest, Picture) {
    SensorErrorWorksheet w(parts(), host());
    w.show();
    enterParts(w);
    typeInto(w.ConfidenceLevelBox, QStringLiteral("95"));
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    saveScreenshot(shot, QStringLiteral("sensor_error_worksheet.png"));
    w.cmd_OK();
}

}  // namespace
