// The resolution worksheet: limits of analog and digital readouts as they
// are typed, the units switch, refusals, the one result OK hands its opener
// and the nothing Cancel hands it, and the procedure pane with its setting. References:
// 0.005 / sqrt 3 = 0.00289, 0.01 / sqrt 3 = 0.00577, 0.05 / 1.959964 = 0.0255.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <cmath>
#include <vector>

#include "document/AnalysisDocument.h"
#include "support/ContextHelpKeys.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/FullFormDisplay.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/resolution/ResolutionLimits.h"
#include "worksheets/resolution/ResolutionProcedure.h"

namespace {

// Drives the resolution worksheet through its own widgets and checks the shown texts, the stored
// parameter and the result handed to the receiver. Each window is built from parts and a host made
// over the fixture's groups, and reads the role, error source and readout from them, so a test
// changes the groups before it constructs the window. Typing updates the window's limits,
// confidence and uncertainty; mnu_Click(0) is OK and mnu_Click(1) is Cancel. OK stores the readout
// in the parameter record, while the main table row is left to the receiver. Prompts are collected
// in ui_->prompts and answered from ui_->answers.
const QString kPm = QString(QChar(0x00B1));

// Prepares a subject parameter in V and mV with error source 4, whose main table row is rows[4].
// Tests of the measuring parameter switch the role to "MTE" and the error source to 5.
class ResolutionWorksheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        // Reset comes before the assignments below, which would otherwise be lost to it.
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.WorksheetParameterRole = QStringLiteral("SU");
        g.session.CurrentErrorSource = 4;
        g.analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // A factor of 1 keeps the two units numerically equal, so limits can be compared with the
        // typed increment without conversion.
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        g.analysis.records.SUParameter.ResolutionUnitsIndex = 1;
    }

    // What the worksheet's opener hands it, from the test's groups.
    ResolutionWorksheetParts parts() { return ResolutionErrorWorksheet::partsOf(g.groups()); }
    std::unique_ptr<WorksheetHost> host() { return worksheetHostOver(g.groups()); }

    OwnedGroups g;
    // Depends on g.settings and therefore follows g in the declaration order.
    NumberSettingsOf numbers_{g.settings};
};

TEST_F(ResolutionWorksheetTest, ReadoutsGiveTheirLimitsAndUncertainty) {
    struct Case {
        bool digital, truncation;
        const char* increment;
        const char* confidence;  // typed for an analog readout
        const char* limitsCaption;
        const char* plusMinus;
        const char* limits;
        const char* shownConfidence;
        const char* coverage;
        const char* u;
        // The shown texts are rounded while the result keeps full precision: 0.01 rounded gives
        // 0.005 / sqrt 3 = 0.0028868, shown as 0.0029. Truncation errs to one side, so its limit
        // is the whole increment and the plus-minus sign is blank.
        double resultLimits, resultConfidence, resultU;
    } cases[] = {
        {true, false, "0.01", nullptr, "Resolution Limits", "\u00B1", "0.005", "100.00", "1.7321",
         "0.0029", 0.005, 100.0, 0.005 / std::sqrt(3.0)},
        {true, true, "0.01", nullptr, "Resolution Limit", "", "0.010", "100.00", "1.7321", "0.0058",
         0.01, 100.0, 0.01 / std::sqrt(3.0)},
        {false, false, "0.1", "95", "Resolution Limits", "\u00B1", "0.05", "95.00", "1.9600",
         "0.026", 0.05, 95.0, 0.05 / 1.959963984540054},
    };
    // OK stores the parameter's readout: each case opens on the same one.
    const ParameterRecord subject = g.analysis.records.SUParameter;
    for (const Case& c : cases) {
        g.analysis.records.SUParameter = subject;
        // The row's values before anything is typed, to show later that the window did not write
        // them.
        const double u0 = g.analysis.mainTable.rows[4].ErrorSourceStdUncertainty,
                     c0 = g.analysis.mainTable.rows[4].ErrorSourceConfidence,
                     l0 = g.analysis.mainTable.rows[4].ErrorSourceLimits;
        ResolutionErrorWorksheet w(parts(), host());
        std::vector<ResolutionResult> delivered;
        w.setResultReceiver([&](const ResolutionResult& r) { delivered.push_back(r); });
        // Analog is the state a new window opens in here, so just the digital cases click. Button
        // 1 of the second group chooses truncation over rounding.
        if (c.digital) {
            w.opt_DisplayType[1]->click();
            if (c.truncation)
                w.opt_DistributionType[1]->click();
        }
        typeInto(w.txt_Resolution, QString::fromUtf8(c.increment));
        if (c.confidence)
            typeInto(w.ConfidenceLevelBox, QString::fromLatin1(c.confidence));
        EXPECT_EQ(w.pnl_ResolutionLimits->text(), c.limitsCaption);
        EXPECT_EQ(w.Panel3D5->text(), QString::fromUtf8(c.plusMinus));
        EXPECT_EQ(w.txt_ResLimits->text(), c.limits);
        EXPECT_EQ(w.ConfidenceLevelBox->text(), c.shownConfidence);
        EXPECT_EQ(w.txt_CoverageFactor->text(), c.coverage);
        EXPECT_EQ(w.pnl_ResUncertainty->text(), c.u) << c.increment;
        EXPECT_TRUE(ui_->prompts.empty());
        // The row is the receiver's: typing leaves it alone, OK hands it once.
        EXPECT_EQ(g.analysis.mainTable.rows[4].ErrorSourceStdUncertainty, u0);
        EXPECT_EQ(g.analysis.mainTable.rows[4].ErrorSourceConfidence, c0);
        w.mnu_Click(0);
        // Asserted first, since delivered[0] is read below.
        ASSERT_EQ(delivered.size(), 1u) << c.increment;
        EXPECT_EQ(delivered[0].errorSource, 4);
        EXPECT_NEAR(delivered[0].limits, c.resultLimits, 1e-15);
        EXPECT_EQ(delivered[0].confidence, c.resultConfidence);
        EXPECT_NEAR(delivered[0].stdUncertainty, c.resultU, 1e-12);
        // Even after OK the row is unchanged, because this receiver merely records the result.
        EXPECT_EQ(g.analysis.mainTable.rows[4].ErrorSourceLimits, l0);
    }
}

// Digital and back to Analog gives the analog readout back: the confidence it
// had (95 %: T / 1.959964) and limits typed with the compute box cleared.
// No box of the window has a page of its own: F1 opens the window's.
TEST_F(ResolutionWorksheetTest, F1OpensTheWindowsPageFromEveryBox) {
    ResolutionErrorWorksheet w(parts(), host());
    w.show();
    // The loop stops at a text box, the units list and two computed-value boxes, so the help key
    // is tried on more than one kind of widget.
    for (QWidget* focus : std::initializer_list<QWidget*>{
             w.txt_Resolution, w.cbo_Units, w.ConfidenceLevelBox, w.txt_CoverageFactor}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        EXPECT_EQ(pageOfF1(focus, *ui_), 144);
    }
}

TEST_F(ResolutionWorksheetTest, DigitalAndBackToAnalogGivesTheAnalogReadoutBack) {
    ResolutionErrorWorksheet w(parts(), host());
    w.opt_DisplayType[1]->click();
    typeInto(w.txt_Resolution, QStringLiteral("0.01"));
    // A digital readout is taken as certain to lie within its limits, hence 100 %.
    EXPECT_EQ(w.result().confidence, 100.0);
    w.opt_DisplayType[0]->click();
    EXPECT_EQ(w.ConfidenceLevelBox->text(), "95.00");
    EXPECT_EQ(w.txt_CoverageFactor->text(), "1.9600");
    EXPECT_EQ(w.result().confidence, 95.0);
    // The increment of 0.01 survives the switch; its half, 0.005, is now divided by the 95 %
    // factor instead of sqrt 3.
    EXPECT_NEAR(w.result().stdUncertainty, 0.005 / 1.959963984540054, 1e-12);
    EXPECT_TRUE(w.chk_ComputeLimits->isEnabled());
    EXPECT_TRUE(w.chk_ComputeLimits->isChecked());

    // Unticking the box lets limits be typed that differ from half the increment: 0.02 instead of
    // 0.005.
    w.chk_ComputeLimits->click();
    typeInto(w.txt_ResLimits, QStringLiteral("0.02"));
    w.opt_DisplayType[1]->click();
    // Digital limits are computed, so the box is ticked there. The cleared state and the typed
    // 0.02 must be remembered for the return to analog, not overwritten.
    EXPECT_TRUE(w.chk_ComputeLimits->isChecked());
    w.opt_DisplayType[0]->click();
    EXPECT_FALSE(w.chk_ComputeLimits->isChecked());
    EXPECT_EQ(w.txt_ResLimits->text(), "0.02");
    EXPECT_NEAR(w.result().limits, 0.02, 1e-15);
    EXPECT_NEAR(w.result().stdUncertainty, 0.02 / 1.959963984540054, 1e-12);

    // OK with the confidence box blank asks for a confidence and stays open.
    enterField(w.ConfidenceLevelBox);
    w.ConfidenceLevelBox->selectAll();
    // The box is emptied with a key event between entering and leaving it, so the window sees the
    // edit as it would from the keyboard.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.ConfidenceLevelBox, &del);
    leaveField(w.ConfidenceLevelBox);
    ASSERT_EQ(w.ConfidenceLevelBox->text(), "");
    w.mnu_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(w.stayedOpen());
}

// An unedited OK stores the parameter's readout as found, for both roles: the
// opening's display gives the increment no format and the limits no digits.
TEST_F(ResolutionWorksheetTest, AnUneditedOkStoresTheReadoutAsFound) {
    for (const char* role : {"SU", "MTE"}) {
        g.session.WorksheetParameterRole = QString::fromLatin1(role);
        // The error source has to match the role: 4 goes with the subject parameter, 5 with the
        // measuring one.
        g.session.CurrentErrorSource = role[0] == 'S' ? 4 : 5;
        // SetUp gives a units index to the subject parameter alone.
        g.analysis.records.MTEParameter.ResolutionUnitsIndex = 1;
        const Analysis before = g.analysis;
        ResolutionErrorWorksheet w(parts(), host());
        int results = 0;
        w.setResultReceiver([&results](const ResolutionResult&) { ++results; });
        w.mnu_Click(0);
        // OK delivers a result here although nothing was typed, since the row still holds its
        // reset values. The stored digital readout further down delivers none.
        EXPECT_EQ(results, 1) << role;
        EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList()) << role;
    }
}

TEST_F(ResolutionWorksheetTest, AUnitsSwitchConvertsTheIncrement) {
    g.analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    g.analysis.records.SUParameter.UnitsDigits = 3;
    ResolutionErrorWorksheet w(parts(), host());
    typeInto(w.txt_Resolution, QStringLiteral("0.5"));
    // The limits keep their own units, so the switch must change the increment's text and leave
    // this text alone.
    const QString limits = w.txt_ResLimits->text();
    w.cbo_Units->setCurrentIndex(0);
    // Index 1 is the smaller unit and index 0 the larger one, at 1000 to 1: 0.5 / 1000 = 0.0005.
    EXPECT_EQ(w.txt_Resolution->text(), "0.0005");
    EXPECT_EQ(w.txt_ResLimits->text(), limits);
    // With false the conversion runs the other way, 0.0005 x 1000 = 0.5, and gives back the text
    // first typed.
    EXPECT_EQ(resolution::ConvertIncrementText(QStringLiteral("0.0005"), false, 1000.0, 3), "0.5");
}

TEST_F(ResolutionWorksheetTest, BadEntriesAreRefusedAndTheTextComesBack) {
    ResolutionErrorWorksheet w(parts(), host());
    typeInto(w.txt_Resolution, QStringLiteral("0.1"));
    // The refusal must restore both the text and what follows from it: the box returns to 0.1 and
    // the limits stay at 0.05.
    typeInto(w.txt_Resolution, QStringLiteral("-1"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Resolution must be greater than or equal to zero.");
    EXPECT_EQ(w.txt_Resolution->text(), "0.1");
    EXPECT_EQ(w.txt_ResLimits->text(), "0.05");
    // Cleared between entries so that a size of 1 means this entry alone raised a prompt.
    ui_->prompts.clear();
    typeInto(w.txt_Resolution, QStringLiteral("abc"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.txt_Resolution->text(), "0.1");
    ui_->prompts.clear();
    typeInto(w.ConfidenceLevelBox, QStringLiteral("150"));
    // A confidence above 100 is turned back without a prompt, unlike a bad increment.
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.ConfidenceLevelBox->text(), "95.00");
    EXPECT_EQ(w.result().confidence, 95.0);
    // An emptied coverage factor is no confidence of 0: the factor comes back.
    enterField(w.txt_CoverageFactor);
    w.txt_CoverageFactor->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w.txt_CoverageFactor, &erase);
    leaveField(w.txt_CoverageFactor);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.txt_CoverageFactor->text(), "1.9600");
    EXPECT_EQ(w.ConfidenceLevelBox->text(), "95.00");
    EXPECT_EQ(w.result().confidence, 95.0);
    // The tolerance is wider than elsewhere. It leaves room for a factor read back from the shown
    // 1.9600: 0.05 / 1.96 differs from 0.05 / 1.959964 by about 5e-7.
    EXPECT_NEAR(w.result().stdUncertainty, 0.05 / 1.959963984540054, 1e-4);
    // User-entered limits.
    w.chk_ComputeLimits->click();
    typeInto(w.txt_ResLimits, QStringLiteral("-1"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Resolution limit must be greater than or equal to zero.");
}

// A zero typed with its sign reads 0 once the box is left, and so do the
// limits and the result it gives.
TEST_F(ResolutionWorksheetTest, ASignedZeroIsZero) {
    ResolutionErrorWorksheet w(parts(), host());
    w.opt_DisplayType[1]->click();
    typeInto(w.txt_Resolution, QStringLiteral("-0"));
    EXPECT_EQ(w.txt_Resolution->text(), "0");
    EXPECT_EQ(w.txt_ResLimits->text(), "0.0");
    // -0.0 == 0.0 is true in floating point, so a plain comparison would miss the sign; signbit
    // sees it.
    EXPECT_FALSE(std::signbit(w.result().limits));
    w.chk_ComputeLimits->click();
    typeInto(w.txt_ResLimits, QStringLiteral("-0.00"));
    EXPECT_FALSE(w.txt_ResLimits->text().startsWith('-')) << w.txt_ResLimits->text().toStdString();
    EXPECT_FALSE(std::signbit(w.result().limits));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ResolutionWorksheetTest, MeasuringLimitsTypedWithAUnitRatioStayAsTyped) {
    g.session.WorksheetParameterRole = QStringLiteral("MTE");
    g.session.CurrentErrorSource = 5;
    // Opening, typing and storing must convert between the two parameters' units by r = 1000 / 1.
    // The typed 0.02 is stored as 0.02 / 1000 = 0.00002, while the result keeps 0.02.
    g.analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;  // r = 1000
    g.analysis.records.MTEParameter.ToleranceUnitFactor = 1.0;
    g.analysis.records.MTEParameter.ResolutionUnitsIndex = 1;
    // The first pass types the limit and the next two open on what was stored. A conversion missed
    // or applied twice would show as something other than 0.02 on reopening.
    for (int opening = 0; opening < 3; ++opening) {
        ResolutionErrorWorksheet w(parts(), host());
        // Starts at a value no limit can have, so a receiver that is not called fails the check
        // below.
        double limits = -1.0;
        w.setResultReceiver([&limits](const ResolutionResult& r) { limits = r.limits; });
        EXPECT_EQ(w.windowTitle(), "Measuring Parameter Resolution Error Worksheet");
        if (opening == 0) {
            w.chk_ComputeLimits->click();
            typeInto(w.txt_ResLimits, QStringLiteral("0.02"));
        }
        EXPECT_EQ(w.txt_ResLimits->text(), "0.02") << opening;
        w.mnu_Click(0);
        EXPECT_NEAR(g.analysis.records.MTEParameter.ResolutionLimit, 0.00002, 1e-15);
        EXPECT_NEAR(limits, 0.02, 1e-15);
    }
}

TEST_F(ResolutionWorksheetTest, CancelAsksOnlyAfterAChange) {
    int results = 0, cancels = 0;
    // The second callback counts cancels; both windows of this test share the counters.
    const auto receive = [&](ResolutionErrorWorksheet& w) {
        w.setResultReceiver([&results](const ResolutionResult&) { ++results; },
                            [&cancels] { ++cancels; });
    };
    {
        ResolutionErrorWorksheet w(parts(), host());
        receive(w);
        // Nothing has been typed, so Cancel leaves at once.
        w.mnu_Click(1);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(cancels, 1);
    }
    // Distinct values in the row make any write to it visible in the comparison at the end.
    g.analysis.mainTable.rows[4].ErrorSourceLimits = 0.5;
    g.analysis.mainTable.rows[4].ErrorSourceConfidence = 100.0;
    g.analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 0.25;
    g.session.AnalysisChanged = false;
    const Analysis before = g.analysis;
    ResolutionErrorWorksheet w(parts(), host());
    receive(w);
    typeInto(w.txt_Resolution, QStringLiteral("0.1"));
    // The answer is queued before the click because the prompt is answered during it.
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.mnu_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain resolution error changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    // Cancel in the prompt takes back the leaving: the window stays open and the cancel callback
    // is not called, so the count remains 1.
    EXPECT_TRUE(w.stayedOpen());
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_EQ(cancels, 1);
    ui_->answers.push_back(MsgAnswer::No);
    // No discards the change and leaves. The cancel callback then runs, no result is delivered and
    // AnalysisChanged stays false.
    w.mnu_Click(1);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

// The read-only Typical Reading box types nothing, and the keys that leave
// a box or the worksheet work there as anywhere.
TEST_F(ResolutionWorksheetTest, TheTypicalReadingPassesTabShiftTabAndEscapeOn) {
    int cancels = 0;
    ResolutionErrorWorksheet w(parts(), host());
    w.setResultReceiver([](const ResolutionResult&) {}, [&cancels] { ++cancels; });
    w.show();
    // Qt reports a focus widget for the active window, so the window is shown and activated before
    // setFocus.
    QApplication::setActiveWindow(&w);
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up at each press, because the Tab keys move the focus between presses.
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(focus, &event);
    };
    w.txt_Reading->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.txt_Reading);
    const QString shown = w.txt_Reading->text();
    press(Qt::Key_5);
    EXPECT_EQ(w.txt_Reading->text(), shown);
    press(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, w.txt_Reading);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.txt_Reading);
    press(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    // Escape leaves as Cancel does, and without a question since nothing was changed.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ui_->prompts.empty());
}

// A stored digital readout whose row holds 93 % (a digital readout shows
// 100 %): nothing typed, Cancel asks nothing and OK hands back nothing; the
// analysis stays as found either way.
TEST_F(ResolutionWorksheetTest, AStoredRowTheOpeningShowsOtherwiseIsNoChange) {
    // A complete stored readout: type 1 is digital, and the limit 0.005 is half the increment
    // 0.01. The row agrees on the limit but not on the confidence and uncertainty.
    auto& su = g.analysis.records.SUParameter;
    su.ResolutionType = 1;
    su.ResolutionDefined = true;
    su.ResolutionIncrement = 0.01;
    su.ResolutionIncrementFormat = QStringLiteral("#,##0.00");
    su.ResolutionLimit = 0.005;
    su.ResolutionDigits = 3;
    auto& row = g.analysis.mainTable.rows[4];
    row.ErrorSourceLimits = 0.005;
    row.ErrorSourceConfidence = 93.0;
    row.ErrorSourceStdUncertainty = 0.0027;
    // 1 leaves by Cancel, 0 by OK.
    for (int exit : {1, 0}) {
        SCOPED_TRACE(exit);
        g.session.AnalysisChanged = false;
        const Analysis before = g.analysis;
        ResolutionErrorWorksheet w(parts(), host());
        int results = 0;
        w.setResultReceiver([&results](const ResolutionResult&) { ++results; });
        // The window shows 100 where the row holds 93. Comparing the shown values with the row
        // would therefore report a change nobody made.
        ASSERT_EQ(w.ConfidenceLevelBox->text(), "100.00");
        // From here on, a prompt can come from the exit alone.
        ui_->prompts.clear();
        w.mnu_Click(exit);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(results, 0);
        EXPECT_FALSE(g.session.AnalysisChanged);
        EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    }
}

TEST_F(ResolutionWorksheetTest, ThePaneFollowsItsSetting) {
    {
        // Saved before construction, since the window takes its pane state from the setting when
        // it is built.
        SaveFullFormDisplay(QStringLiteral("Resolution"), false);
        ResolutionErrorWorksheet w(parts(), host());
        // The window is never shown in this test, so isVisible would be false in any case;
        // isVisibleTo asks whether the pane would appear with it.
        EXPECT_FALSE(w.pnl_Procedure->isVisibleTo(&w));
        EXPECT_EQ(w.mnu_ShowProcedure->text(), "View &Procedure");
        EXPECT_FALSE(w.mnu_Print->isEnabled());
    }
    ResolutionErrorWorksheet w(parts(), host());
    // Starts from the saved false, so this click shows the pane and the later one hides it. Each
    // click also writes the setting.
    w.mnu_ShowProcedure_Click();
    EXPECT_TRUE(FullFormDisplayShown(QStringLiteral("Resolution")));
    EXPECT_TRUE(w.pnl_Procedure->isVisibleTo(&w));
    EXPECT_EQ(w.mnu_ShowProcedure->text(), "Hide &Procedure");
    EXPECT_TRUE(w.mnu_Preview->isEnabled());
    w.cmd_ProcedureType_Click(2);
    // The chosen topic's button is in capitals and bold; the others keep mixed case.
    EXPECT_EQ(w.cmd_ProcedureType[2]->text(), "DIGITAL  RESOLUTION");
    EXPECT_TRUE(w.cmd_ProcedureType[2]->font().bold());
    EXPECT_EQ(w.cmd_ProcedureType[1]->text(), "Analog  Resolution");
    EXPECT_TRUE(w.txt_Procedure->toPlainText().contains("Procedure"));
    w.mnu_ShowProcedure_Click();
    EXPECT_FALSE(FullFormDisplayShown(QStringLiteral("Resolution")));
    const auto runs = resolution::TopicPrintRuns(resolution::Topic::Analog);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].text, "Procedure for Analog Displays\n\n");
    EXPECT_TRUE(runs[0].bold);
    int steps = 0;
    for (const PrintRun& r : runs) {
        // No backslash may remain in text meant for the printer.
        EXPECT_FALSE(r.text.contains(QLatin1Char('\\')));
        if (r.text.startsWith("Step ")) {
            ++steps;
            EXPECT_TRUE(r.bold);
        }
    }
    // The count guards the loop above, which would check no step at all if none began with "Step
    // ".
    EXPECT_EQ(steps, 6);
}

TEST_F(ResolutionWorksheetTest, LooksRightInBothTypes) {
    // Two readout types with the pane shown and hidden give four windows and four pictures, such
    // as resolution_digital_pane.png.
    for (int type : {0, 1}) {
        for (bool pane : {true, false}) {
            SaveFullFormDisplay(QStringLiteral("Resolution"), pane);
            ResolutionErrorWorksheet w(parts(), host());
            w.opt_DisplayType[std::size_t(type)]->click();
            typeInto(w.txt_Resolution, QStringLiteral("0.01"));
            w.show();
            // Pending layout and paint events run first, so the grab shows the finished window.
            QApplication::processEvents();
            const QImage shot = w.grab().toImage();
            expectShowsWindow(w, shot);
            // Each variant has to fit a 1280 x 800 screen.
            EXPECT_LE(w.width(), 1280);
            EXPECT_LE(w.height(), 800);
            saveScreenshot(shot, QStringLiteral("resolution_%1_%2.png")
                                     .arg(type ? "digital" : "analog", pane ? "pane" : "narrow"));
            w.hide();
        }
    }
}

}  // namespace
