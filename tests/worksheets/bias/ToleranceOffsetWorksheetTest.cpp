// The bias worksheet as the analyst uses it: opened from the main table for
// the subject or the measuring parameter, entries followed by the bias
// uncertainty, OK and Cancel with what they leave in the stores.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/TemplateCommit.h"
#include "support/FixtureDatabase.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "system/ui/SystemModelForm.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

// Checks that opening reads the stored subject record into the working copy, fills the lists and
// boxes from it and computes the bias once, without a prompt.
TEST_F(ToleranceOffsetWorksheetTest, OpensForTheSubjectWithItsLimitsAndBias) {
    // A copy taken before opening, so that the comparison further down shows that opening for the
    // subject leaves the measuring record alone.
    const ParameterRecord mteBefore = g.analysis.records.MTEParameter;
    open("SU");
    EXPECT_EQ(g.session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_EQ(frontWorksheet(Screen::ToleranceOffsetWorksheet), window_.data());
    EXPECT_EQ(control<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentText(), "V");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "mV");
    // The factor counts tolerance units in one nominal unit: 1000 mV in 1 V. Fixed parts are held
    // in mV, offsets and limits in V.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1000);
    EXPECT_EQ(box("txt_PctInTol")->text(), "95.00");
    // u = 10 mV / z(0.975) for a normal two-sided 95 % tolerance.
    const double u = ControlNumber(caption());
    EXPECT_NEAR(u, 10 / kZ975, 1e-4) << caption().toStdString();
    EXPECT_TRUE(caption().endsWith(" mV"));
    // The session holds the uncertainty in nominal units, so 0.010 V stands here where the caption
    // shows 10 mV, each divided by the same z value.
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], 0.010 / kZ975, 1e-9);
    EXPECT_EQ(g.analysis.records.MTEParameter, mteBefore);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Runs one window through a chain of entries, each building on the one before: percentages of
// reading added linearly, the same parts combined as RSS, then the percentage retyped in ppm.
TEST_F(ToleranceOffsetWorksheetTest, TheBiasUncertaintyFollowsEveryEntry) {
    open("SU");
    // Linear: 10 mV + 0.05 % of 10 V = 15 mV each side.
    typeInto(box("txt_UpperPctReading"), "0.05");
    typeInto(box("txt_LowerPctReading"), "0.05");
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.015, 1e-12);
    // Both boxes take a positive size; the sign enters with the offset, so the lower side is
    // -0.015 V for the same 0.05.
    EXPECT_NEAR(g.session.TemplateParameter.LowerToleranceOffset, -0.015, 1e-12);
    EXPECT_NEAR(ControlNumber(caption()), 15 / kZ975, 1e-4);
    // RSS of 10 mV and 5 mV.
    control<QRadioButton>("opt_SpecCombo(1)")->click();
    // sqrt(0.010² + 0.005²) is about 0.01118 V, less than the linear 0.015 V, so the check fails
    // if the option click does not recompute.
    const double rss = std::sqrt(0.010 * 0.010 + 0.005 * 0.005);
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, rss, 1e-12);
    // The factor 1000 turns volts into the caption's mV: 11.18 / 1.96 gives about 5.70 mV.
    EXPECT_NEAR(ControlNumber(caption()), 1000 * rss / kZ975, 1e-4);
    // Shown in ppm the part keeps its value; 25 ppm is held as 0.0025 %
    // with four more decimals.
    control<QRadioButton>("opt_ReadingPct(1)")->click();
    EXPECT_EQ(box("txt_UpperPctReading")->text(), "500");
    // One percent is 10 000 ppm, so 0.05 % reads as 500. The record stays in percent whichever
    // unit the box shows.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.UpperPctOfReading, 0.05);
    typeInto(box("txt_UpperPctReading"), "25");
    // The typed 25 is divided by 10 000 before it is stored, and the format gets enough decimals
    // to show 0.0025 in full.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.UpperPctOfReading, 0.0025);
    EXPECT_EQ(g.session.TemplateParameter.UpperPctOfReadingFormat, "#,##0.0000");
    EXPECT_EQ(g.analysis.records.SUParameter.UpperPctOfReading,
              0.0025);  // the store follows the entry
    EXPECT_TRUE(ui_->prompts.empty());
}

// The ppm switch multiplies what a box holds. An empty text has to stay empty instead of turning
// into a zero, while the range box does show its 0.
TEST_F(ToleranceOffsetWorksheetTest, SwitchingToPpmKeepsAnEmptyReadingBoxEmpty) {
    open("SU");
    control<QRadioButton>("opt_ReadingPct(1)")->click();
    EXPECT_EQ(box("txt_UpperPctReading")->text(), "");
    control<QRadioButton>("opt_RangePct(1)")->click();
    EXPECT_EQ(box("txt_UpperPctRange")->text(), "0");
    EXPECT_EQ(g.session.TemplateParameter.PctOfRangeUnits, "ppm");
}

TEST_F(ToleranceOffsetWorksheetTest, TheSameValueTypedAgainRunsNoRecompute) {
    open("SU");
    int runs = 0;
    // Set after open(), so that recomputes belonging to the opening are not counted.
    ToleranceOffsetWorksheet::setRecomputeProbe([&] { ++runs; });
    // The stored percentage is already 0, so committing "0" is no change. The worksheet compares
    // values, not the mere fact that keys were pressed.
    typeInto(box("txt_UpperPctScale"), "0");
    EXPECT_EQ(runs, 0);
    typeInto(box("txt_UpperPctScale"), "0.5");
    EXPECT_EQ(runs, 1);
    // Repeats the entry just stored, so the count has to stay at 1.
    typeInto(box("txt_UpperPctScale"), "0.5");
    EXPECT_EQ(runs, 1);
}

TEST_F(ToleranceOffsetWorksheetTest, AnEntryThatIsNoNumberIsRefusedAndChangesNothing) {
    open("SU");
    // The whole record is copied, so a change to another field, such as a format, would show as
    // well.
    const ParameterRecord before = g.analysis.records.SUParameter;
    QLineEdit* fixed = box("txt_UpperFixed");
    // The text is read before typing, because the refused box has to get back exactly what it
    // showed and not a newly formatted number.
    const QString shown = fixed->text();
    typeInto(fixed, "abc");
    // One prompt is required; a second would mean that the same entry was refused again on the way
    // out of the box.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(fixed->text(), shown);
    EXPECT_EQ(g.analysis.records.SUParameter, before);
    EXPECT_TRUE(isOpen());
}

// The refusal's message box takes the focus from the window and gives it
// back: told once, and the refused box gets its own text back, not the text
// of the box the click went to.
TEST_F(ToleranceOffsetWorksheetTest, ARefusalWhoseMessageTakesTheFocusIsToldOnce) {
    struct Case {
        const char* box;
        const char* clicked;
    } cases[] = {
        {"txt_UpperFixed", "txt_PctInTol"},  // the limits panel's own boxes
        {"txt_Data(0)", "txt_PctInTol"},     // a panel's box
        {"txt_PctInTol", "txt_UpperFixed"},  // the window's own box
    };
    // One window serves all six passes (three boxes, by Enter and by click), so a pass that left a
    // wrong text behind would also upset the passes after it.
    open("SU");
    // Runs during each message and gives it the focus behaviour of a modal box. Without this the
    // refused box would not lose the focus a second time, which is the case that could tell the
    // refusal twice.
    ui_->duringMessage = runLikeAModalBox;
    for (const Case& c : cases) {
        QLineEdit* refused = box(c.box);
        QLineEdit* other = box(c.clicked);
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(c.box) + (byEnter ? " Enter" : " click"));
            // Qt gives keyboard focus events to the active window, and the message of the pass
            // before may have taken the activation away.
            ASSERT_TRUE(activate(window_.data()));
            userClick(refused, QPoint(5, 5));
            const QString shown = refused->text(), otherShown = other->text();
            // With equal texts the checks below could not tell the box's own text from that of the
            // box clicked.
            ASSERT_NE(shown, otherShown);
            ui_->prompts.clear();
            typeKeys(refused, "abc");
            if (byEnter) {
                // Return is sent straight to the refused box, so the entry is committed while the
                // focus is still there. The click below commits by moving the focus away.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(refused, &enter);
            } else {
                userClick(other, QPoint(5, 5));
            }
            // Lets focus changes and other posted events run before the prompts are counted, so
            // that a late second message is caught.
            QApplication::processEvents();
            EXPECT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(refused->text(), shown);
            EXPECT_EQ(other->text(), otherShown);
        }
    }
    // Takes the hook out again, so that later messages no longer run the modal imitation.
    ui_->duringMessage = {};
    // After six refusals the bias is still the one of the opening limits, 10 mV each side.
    EXPECT_NEAR(ControlNumber(caption()), 10 / kZ975, 1e-4);
}

TEST_F(ToleranceOffsetWorksheetTest, ANegativePartIsToldAndTheEntryBeforeComesBack) {
    open("SU");
    QLineEdit* range = box("txt_UpperPctRange");
    const QString shown = range->text();
    typeInto(range, "-1");
    // An assertion and not an expectation, because the next line reads the first prompt.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Must be greater than or equal to zero.");
    EXPECT_EQ(range->text(), shown);
    // The old text in the box is not enough: the working copy must not have kept the -1 either.
    EXPECT_GE(g.session.TemplateParameter.UpperPctOfRange, 0);
}

// Follows OK through its whole path: the result handed to the receiver, the report to the main
// table, the limits stored in the subject record, and the window closing.
TEST_F(ToleranceOffsetWorksheetTest, OkReportsToTheMainTableAndFillsTheRow) {
    open("SU");
    // Three columns of the main table are copied before any entry, so that the end of the test can
    // show which rows the worksheet left as they were.
    const RowDoubles dof = g.analysis.mainTable.column(&ErrorSourceRow::ErrorSourceDegFreedom);
    const RowDoubles u = g.analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
    const auto typeB = g.analysis.mainTable.column(&ErrorSourceRow::ErrorSourceTypeBFlag);
    // The boxes work in nominal units here, so 0.020 is volts and equals 20 mV.
    typeInto(box("txt_UpperFixed"), "0.020");
    typeInto(box("txt_LowerFixed"), "0.020");
    window_->mnu_OK_Click();
    ASSERT_EQ(reports_.size(), 1u);
    // Code 0 stands for the subject; the tests that open the measuring parameter expect 1 in the
    // same place.
    EXPECT_EQ(reports_[0].code, 0);
    EXPECT_FALSE(reports_[0].error);
    EXPECT_FALSE(g.session.ErrorFlag);
    const BiasResult& r = results_.at(0);
    // The result is handed over in offset units while the session holds nominal units, hence the
    // factor 1000 between them.
    EXPECT_NEAR(r.stdUncertainty, g.session.BiasStdUncertainty[ParameterSide::Subject] * 1000,
                1e-12);
    // 20 mV at 95 % normal.
    EXPECT_NEAR(r.stdUncertainty, 20 / kZ975, 1e-6);
    EXPECT_EQ(r.confidence, 95.0);
    EXPECT_EQ(r.storedDegreesOfFreedom, 0.0);
    EXPECT_EQ(r.nominalUnits, "V");
    EXPECT_EQ(r.offsetUnits, "mV");
    // The main table's row is its receiver's to write.
    EXPECT_EQ(g.analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty), u);
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
    // The stored limits are the nominal 10 V plus and minus the typed 0.020 V.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.UpperLimit, 10.020);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.LowerLimit, 9.980);
    // The environment and stress rows keep their marks.
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag, typeB[9]);
    EXPECT_EQ(g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag, typeB[10]);
    EXPECT_EQ(g.analysis.mainTable.column(&ErrorSourceRow::ErrorSourceDegFreedom), dof);
    // Events posted by the closing are run first, so that isOpen() sees the end state of the
    // window.
    QApplication::processEvents();
    EXPECT_FALSE(isOpen());
}

TEST_F(ToleranceOffsetWorksheetTest, AnUneditedOkLeavesTheAnalysisAsFoundAndHandsNothingBack) {
    // Copies the whole analysis before opening, since opening itself could already write
    // normalised values into the stores.
    const Analysis before = g.analysis;
    open("SU");
    window_->mnu_OK_Click();
    EXPECT_TRUE(ui_->prompts.empty());
    // Compares against an empty list and not a plain true, so a failure prints which values
    // differ.
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    EXPECT_TRUE(results_.empty());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].error);  // told as a cancel
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
    QApplication::processEvents();
    EXPECT_FALSE(isOpen());
}

TEST_F(ToleranceOffsetWorksheetTest, OkRefusesANegativeFixedPartAndStaysOpen) {
    open("SU");
    // The last argument keeps the helper from leaving the box, so the -1 is still uncommitted text
    // when OK is pressed.
    typeInto(box("txt_UpperFixed"), "-1", false);
    g.session.UserEdited = false;  // still being typed: not committed yet
    const ParameterRecord before = g.analysis.records.SUParameter;
    // OK has to check the boxes itself. Relying on the check made on leaving a box would let this
    // -1 through.
    window_->mnu_OK_Click();
    ASSERT_FALSE(ui_->prompts.empty());
    // The last prompt is the one of interest, whatever number of them came before it.
    const RecordedPrompt& m = ui_->prompts.back();
    EXPECT_EQ(m.title, "Parameter Upper Fixed Limit");
    EXPECT_EQ(m.text, "Must be greater than or equal to zero.\nTry again.");
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(g.analysis.records.SUParameter, before);
    EXPECT_TRUE(isOpen());
    // The options react again.
    control<QRadioButton>("opt_SpecCombo(1)")->click();
    EXPECT_EQ(window_->state().specCombination, 1);
}

// The counterpart of the refusal above: with single-sided upper limits the lower box is not held
// to the rule of zero or more, so the same -1 does not stop OK.
TEST_F(ToleranceOffsetWorksheetTest, ANegativeLowerFixedOfSingleSidedUpperLimitsPasses) {
    // The category is kept both as a text and as flags. The three assignments belong together, or
    // the record would contradict itself.
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    open("SU");
    // setText() puts the value in without key or focus events, so no check on leaving the box runs
    // and OK is the first to meet it.
    box("txt_LowerFixed")->setText("-1");
    window_->mnu_OK_Click();
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(ToleranceOffsetWorksheetTest, CancelWithoutChangeAsksNothingAndRestoresBothStores) {
    // Both sides are copied although just the subject is opened, because Cancel puts back the
    // records and items of both.
    const ParameterRecord su = g.analysis.records.SUParameter,
                          mte = g.analysis.records.MTEParameter;
    const ItemRecord suItem = g.session.ParameterItem[ParameterSide::Subject],
                     mteItem = g.session.ParameterItem[ParameterSide::Measuring];
    open("SU");
    window_->mnu_Cancel_Click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(g.analysis.records.SUParameter, su);
    EXPECT_EQ(g.analysis.records.MTEParameter, mte);
    EXPECT_EQ(g.session.ParameterItem[ParameterSide::Subject], suItem);
    EXPECT_EQ(g.session.ParameterItem[ParameterSide::Measuring], mteItem);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].error);
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
}

// Each answer to the question has its own outcome: Cancel goes back to the worksheet, No restores
// the stores and reports a cancel, Yes keeps the change and reports without error.
TEST_F(ToleranceOffsetWorksheetTest, CancelAfterAChangeAsksWhetherToRetainIt) {
    struct Case {
        // The store follows each entry at once, so after Cancel it holds 20 mV as after Yes. No is
        // the one answer that brings back 10.
        MsgAnswer answer;
        bool staysOpen;
        bool reported;
        bool errorReported;
        double upperFixed;  // in the store afterwards
    } cases[] = {
        {MsgAnswer::Cancel, true, false, false, 20},
        {MsgAnswer::No, false, true, true, 10},
        {MsgAnswer::Yes, false, true, false, 20},
    };
    for (const Case& c : cases) {
        // The Cancel case leaves its window open. It has to go before the groups are replaced, so
        // that no window works on stores that are being exchanged.
        if (window_)
            delete window_.data();
        owned_ = OwnedGroups{};
        // The new groups start with default settings, so the path of the units database and the
        // subject have to be filled in again for each case.
        g.settings.UnitsDatabasePath = scratch("units.mdb");
        fillSubject();
        reports_.clear();
        ui_->prompts.clear();
        open("SU");
        typeInto(box("txt_UpperFixed"), "0.020");  // volts: 20 mV
        // Answers are queued ahead of the action, because the question is asked and answered
        // inside the cancel call.
        ui_->answers.push_back(c.answer);
        window_->mnu_Cancel_Click();
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.back().text, "Do you want to retain changes?");
        EXPECT_EQ(ui_->prompts.back().title, "Changes Made");
        QApplication::processEvents();
        EXPECT_EQ(isOpen(), c.staysOpen);
        EXPECT_EQ(reports_.size(), c.reported ? 1u : 0u);
        // The report is read just where one is expected; in the Cancel case the list is empty.
        if (c.reported) {
            EXPECT_EQ(reports_[0].error, c.errorReported);
        }
        EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.UpperFixedOffset, c.upperFixed);
    }
}

TEST_F(ToleranceOffsetWorksheetTest, TheCloseBoxAndTheMainWindowsCloseRunCancel) {
    open("SU");
    typeInto(box("txt_UpperFixed"), "0.020");  // volts: 20 mV
    ui_->answers.push_back(MsgAnswer::Cancel);
    // The close box asks the same question as Cancel, and the queued Cancel answer makes the
    // window refuse to close.
    window_->close();
    EXPECT_TRUE(isOpen());
    // A close of the main window asks the worksheet in front, which cancels.
    ui_->answers.push_back(MsgAnswer::No);
    // The first answer left the edit in place, so the question comes again; No closes the
    // worksheet and the change is dropped.
    EXPECT_TRUE(routeMainWindowClose(Screen::ToleranceOffsetWorksheet));
    QApplication::processEvents();
    EXPECT_FALSE(isOpen());
    // Closing the main window ended with the worksheet. The session must not stay marked as
    // closing, or the program would carry on in that state.
    EXPECT_FALSE(g.session.ShellClosing);
    // The 20 mV typed at the start is gone and the 10 mV found on opening is back.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.UpperFixedOffset, 10);
}

TEST_F(ToleranceOffsetWorksheetTest, AUserResultDisablesCancel) {
    g.session.UserResultTransfer[0] = true;
    open("SU");
    EXPECT_FALSE(control<QAction>("mnu_Cancel")->isEnabled());
    // The close box runs Cancel, so with Cancel disabled it must not offer a way round it: the
    // window stays.
    window_->close();
    EXPECT_TRUE(isOpen());
}

TEST_F(ToleranceOffsetWorksheetTest, CancelForASystemModelCallerPressesNothing) {
    // The screen that is current before opening is the caller the worksheet goes back to, so it is
    // set first. It decides between a report to the main table and a plain return.
    g.session.CurrentScreen = Screen::SystemModules;
    window_ = ShowToleranceOffsetWorksheet(g, servicesOver(g), ParameterSide::Subject);
    window_->mnu_Cancel_Click();
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(g.session.CurrentScreen, Screen::SystemModules);
}

// Opens the worksheet through the system form's own button, so that the way back from OK into the
// form's input box is covered as well as the computation.
TEST_F(ToleranceOffsetWorksheetTest, OkForASystemModelCallerReachesItsInputBox) {
    g.analysis.system.ModuleCount = 1;
    // A known start of zero, so that the box shows "0.000 mV" and the later value can only come
    // from OK.
    g.session.BiasStdUncertainty[ParameterSide::Subject] = 0.0;
    SystemModelForm form(*mainScreenByName(Screen::SystemModules),
                         MainScreenGroups{g.analysis, g.session, g.settings},
                         servicesOver(MainScreenGroups{g.analysis, g.session, g.settings}));
    auto* inputSigma = form.findChild<QLineEdit*>(QStringLiteral("InputSigmaBox"));
    ASSERT_NE(inputSigma, nullptr);
    EXPECT_EQ(inputSigma->text(), "0.000 mV");
    form.findChild<QPushButton*>(QStringLiteral("cmd_SUWorksheet"))->click();
    // The button opened the window, not the fixture, so it is looked up as the front worksheet and
    // kept in window_ for the helpers that work on it.
    window_ =
        qobject_cast<ToleranceOffsetWorksheet*>(frontWorksheet(Screen::ToleranceOffsetWorksheet));
    ASSERT_TRUE(window_);
    typeInto(box("txt_UpperFixed"), "0.020");
    typeInto(box("txt_LowerFixed"), "0.020");
    window_->mnu_OK_Click();
    // 20 mV at 95 % normal: the system input in the subject's offset units.
    EXPECT_NEAR(ControlNumber(inputSigma->text()), 20 / kZ975, 1e-4);
    EXPECT_TRUE(inputSigma->text().endsWith(" mV"));
    // The module holds the input in volts, 0.020 / 1.96 or about 0.0102, while the box shows the
    // same value as 10.2 mV.
    EXPECT_NEAR(g.analysis.system[1].ModuleInputUncertainty, 0.020 / kZ975, 1e-9);
    EXPECT_EQ(g.session.CurrentScreen, Screen::SystemModules);
}

TEST_F(ToleranceOffsetWorksheetTest, MeasuringParameterWorksAtTheSubjectsNominal) {
    // The measuring record gets 5 mV, unlike the subject's 10 V in both value and units, so the
    // checks show which of the two the worksheet works with.
    g.analysis.records.MTEParameter.NominalValue = 5;
    g.analysis.records.MTEParameter.NominalValueFormat = "#,##0.0";
    g.analysis.records.MTEParameter.NominalUnits = "mV";
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    g.analysis.records.MTEParameter.LimitDistribution =
        g.analysis.records.MTEParameter.Distribution = "Normal";
    g.session.BiasOutdated[ParameterSide::Measuring] = true;
    // Copied once the set-up is complete and before opening replaces the nominal value in the
    // working copy.
    const ParameterRecord mte = g.analysis.records.MTEParameter;
    open("MTE");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 10);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(g.session.TemplateParameter.OffsetUnits,
              "mV");  // the subject's, as the store had none
    // Cancel brings the measuring parameter's own nominal value and units back.
    window_->mnu_Cancel_Click();
    EXPECT_EQ(g.analysis.records.MTEParameter, mte);
}

// Each worksheet has to keep what Cancel restores for itself. If two windows shared that copy,
// cancelling the first would write the second's records into its analysis.
TEST_F(ToleranceOffsetWorksheetTest, CancelPutsBackTheStoresOfItsOwnAnalysis) {
    const ParameterRecord su = g.analysis.records.SUParameter;
    open("SU");
    // A second worksheet over an analysis of its own, opened while the first
    // is open, keeps its stores apart from the first's.
    OwnedGroups other;
    other.settings.UnitsDatabasePath = g.settings.UnitsDatabasePath;
    other.analysis.records = g.analysis.records;
    // The odd value 99 marks the second analysis, so a mix-up of the two would show in either
    // comparison.
    other.analysis.records.SUParameter.UpperFixedOffset =
        other.analysis.records.SUParameter.LowerFixedOffset = 99;
    other.session.CurrentScreen = Screen::MainScreen;
    const ParameterRecord otherSu = other.analysis.records.SUParameter;
    {
        // Built in a block of its own, so the second window is gone before the first is cancelled.
        ToleranceOffsetWorksheet second(ToleranceOffsetWorksheet::partsOf(other.groups()),
                                        servicesOver(other.groups()), ParameterSide::Subject);
        second.mnu_Cancel_Click();
    }
    EXPECT_EQ(other.analysis.records.SUParameter, otherSu);
    window_->mnu_Cancel_Click();
    EXPECT_EQ(g.analysis.records.SUParameter, su);
}

TEST_F(ToleranceOffsetWorksheetTest, NoToTheNominalUnitsQuestionWritesNothing) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    open("MTE");
    pickInCell("ss_para", 6, "mV");
    // Copied after the pick in the units cell, so it includes what the pick itself stored. The
    // test is about what OK adds when the answer is No.
    const ParameterRecord su = g.analysis.records.SUParameter,
                          mte = g.analysis.records.MTEParameter;
    ui_->answers.push_back(MsgAnswer::No);
    window_->mnu_OK_Click();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Nominal Units Discrepancy");
    EXPECT_EQ(ui_->prompts.back().text,
              "The nominal units (mV) are different from the subject parameter nominal units "
              "(V).\nDo you want to replace the subject parameter nominal units?\n\nIf YES, you "
              "may need to update the tolerances for the subject parameter and make changes to "
              "other error limits.");
    EXPECT_EQ(g.analysis.records.SUParameter, su);
    EXPECT_EQ(g.analysis.records.MTEParameter, mte);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ToleranceOffsetWorksheetTest, YesToTheNominalValueQuestionGivesTheSubjectTheValue) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    open("MTE");
    // Row 5 of the parameter grid is the nominal value. The subject stands at 10, so OK finds a
    // difference to ask about.
    editCell("ss_para", 5, "12.000");
    ui_->answers.push_back(MsgAnswer::Yes);
    window_->mnu_OK_Click();
    // Looks through all prompts by title, because the position of this question among them does
    // not matter here.
    EXPECT_TRUE(std::any_of(ui_->prompts.begin(), ui_->prompts.end(), [](const RecordedPrompt& p) {
        return p.title == "Nominal Value Discrepancy";
    }));
    // Yes writes the new nominal value to both records, so the two parameters agree again.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 12);
    EXPECT_DOUBLE_EQ(g.analysis.records.MTEParameter.NominalValue, 12);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].code, 1);
}

// No to the replace question, then Yes to going on: the measuring parameter
// works at 12, the subject keeps its own nominal value, format and units.
TEST_F(ToleranceOffsetWorksheetTest, NoToTheNominalValueQuestionKeepsTheSubjectsValue) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    const ParameterRecord su = g.analysis.records.SUParameter;
    // Guards the set-up: if the subject already stood at 12 there would be no difference and no
    // question.
    ASSERT_NE(su.NominalValue, 12);
    open("MTE");
    editCell("ss_para", 5, "12.00");
    // The answers are used in the order they are queued: No to replacing the subject's value, then
    // Yes to going on with two different values.
    ui_->answers.push_back(MsgAnswer::No);
    ui_->answers.push_back(MsgAnswer::Yes);
    window_->mnu_OK_Click();
    ASSERT_GE(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text,
              "The nominal value is different from that of the subject parameter.\nIs this OK?");
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, su.NominalValue);
    EXPECT_EQ(g.analysis.records.SUParameter.NominalValueFormat, su.NominalValueFormat);
    EXPECT_EQ(g.analysis.records.SUParameter.NominalUnits, su.NominalUnits);
    EXPECT_DOUBLE_EQ(g.analysis.records.MTEParameter.NominalValue, 12);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].code, 1);
}

TEST_F(ToleranceOffsetWorksheetTest, ARunTimeFailureIsToldAndTheWorksheetStaysUsable) {
    open("SU");
    // The probe runs within the recompute, so throwing from it stands in for an arithmetic failure
    // in the middle of the computation.
    ToleranceOffsetWorksheet::setRecomputeProbe([] { throw std::overflow_error("Overflow"); });
    typeInto(box("txt_UpperFixed"), "0.012");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Improper Input");
    EXPECT_EQ(ui_->prompts[0].text,
              "Overflow\r\n\r\nThe combination of input values has resulted in an execution "
              "error.  Please check inputs for validity.");
    EXPECT_TRUE(g.session.ErrorFlag);
    // The wait cursor has to be taken back on the failing path too, or the window would look busy
    // for good.
    EXPECT_FALSE(ui_->hourglass());
    ToleranceOffsetWorksheet::setRecomputeProbe({});
    // Differs from the 0.012 that failed, so it counts as a change and recomputes. The success
    // then clears the error flag set before.
    typeInto(box("txt_UpperFixed"), "0.014");
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.014, 1e-12);
}

TEST_F(ToleranceOffsetWorksheetTest, PpmNominalUnitsLockTheToleranceUnits) {
    g.analysis.records.SUParameter.NominalUnits = "ppm";
    // The stored tolerance units contradict the ppm nominal on purpose: opening has to replace
    // them with ppm, not just lock the list on mV.
    g.analysis.records.SUParameter.OffsetUnits = "mV";
    open("SU");
    QComboBox* tolerance = control<QComboBox>("cbo_ToleranceUnits");
    EXPECT_EQ(tolerance->currentText(), "ppm");
    EXPECT_FALSE(tolerance->isEnabled());
}

TEST_F(ToleranceOffsetWorksheetTest, AnAreaOfNoneLeavesBothUnitListsUnselected) {
    // The area is set in the shared records and in the parameter, so neither place can supply
    // units for the lists.
    g.analysis.records.MeasurementArea = "None";
    g.analysis.records.SUParameter.MeasurementArea = "None";
    open("SU");
    // An index of -1 is how a Qt combo box says that no entry is selected.
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentIndex(), -1);
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "");
}

TEST_F(ToleranceOffsetWorksheetTest, EmptyingThePhysicalLimitTurnsLogNormalIntoNormal) {
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    // The limit of 9 lies below the nominal 10, on the side without a tolerance, which is what an
    // upper-limited lognormal needs.
    g.analysis.records.SUParameter.PhysicalLimit = 9;
    g.analysis.records.SUParameter.PhysicalLimitEntered = true;
    g.analysis.records.SUParameter.LimitDistribution = g.analysis.records.SUParameter.Distribution =
        "LogNormal";
    open("SU");
    // The Delete key empties the box.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // With single-sided upper limits this box carries the physical limit. The order matters:
    // enter, empty, Delete key, leave, as clear() on its own sends no key event that would mark an
    // edit by the user.
    enterField(box("txt_LowerFixed"));
    box("txt_LowerFixed")->clear();
    QApplication::sendEvent(box("txt_LowerFixed"), &del);
    leaveField(box("txt_LowerFixed"));
    EXPECT_FALSE(g.session.TemplateParameter.PhysicalLimitEntered);
    // A lognormal is tied to its physical limit, so without one the worksheet falls back to the
    // normal distribution.
    EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "Normal");
}

TEST_F(ToleranceOffsetWorksheetTest, AFailingBiasComputationStillClosesAndReports) {
    // Single-sided upper with no offset, sitting on its physical limit: the
    // distribution becomes exponential and the core refuses the limits.
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    // Nominal 10 with no offset puts the upper limit at 10, exactly on the physical limit set
    // below, so there is no width left between them.
    g.analysis.records.SUParameter.UpperFixedOffset = 0;
    g.analysis.records.SUParameter.PhysicalLimit = 10;
    g.analysis.records.SUParameter.PhysicalLimitEntered = true;
    open("SU");
    EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "Exponential");
    ASSERT_TRUE(g.session.BiasOutdated[ParameterSide::Subject]);
    // Changes one entry, because OK without an edit is told as a cancel and would not reach the
    // computation.
    typeInto(box("txt_PctInTol"), "99");
    EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "Exponential");
    window_->mnu_OK_Click();
    ASSERT_EQ(reports_.size(), 1u);
    // The failure does not make the report an error. The outdated mark checked below is what tells
    // that the bias was not renewed.
    EXPECT_FALSE(reports_[0].error);
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_TRUE(g.session.BiasOutdated[ParameterSide::Subject]);  // as before OK
    QApplication::processEvents();
    EXPECT_FALSE(isOpen());
}

// In this mode the analyst gives the uncertainty itself, and the confidence level takes the place
// of the percentage in tolerance.
TEST_F(ToleranceOffsetWorksheetTest, BiasDataReportsItsOwnUncertaintyAndConfidence) {
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.BiasDataMode = true;
    s.StdUncertaintyEntered = true;
    s.BiasUncertainty = 0.004;
    s.BiasUncertaintyFormat = "#,##0.0000";
    s.CoverageFactor = 2;
    s.CoverageFactorEntered = true;
    s.ConfidenceLevel = 95.45;
    s.ConfidenceLevelFormat = "#,##0.00";
    s.PctInTolerance = 0;
    // Stored as lognormal on purpose: opening in bias data mode has to turn it into normal and
    // two-sided, as the next checks show.
    s.LimitDistribution = s.Distribution = "LogNormal";
    open("SU");
    EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "Normal");
    EXPECT_EQ(g.analysis.records.SUParameter.ToleranceCategory, "Two-Sided");
    typeInto(box("txt_StdUncertainty"), "0.005");
    window_->mnu_OK_Click();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.BiasUncertainty, 0.005);
    // The percentage started at 0, so 95.45 and its two-decimal format can only have come from the
    // confidence level.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.PctInTolerance, 95.45);
    EXPECT_EQ(g.analysis.records.SUParameter.PctInToleranceFormat, "#,##0.00");
    // Not scaled by the tolerance-unit factor.
    EXPECT_DOUBLE_EQ(results_[0].stdUncertainty,
                     g.session.BiasStdUncertainty[ParameterSide::Subject]);
}

TEST_F(ToleranceOffsetWorksheetTest, Screenshot) {
    // Adds 0.05 % of reading, so the picture shows a filled percentage box beside the fixed part.
    g.analysis.records.SUParameter.UpperPctOfReading =
        g.analysis.records.SUParameter.LowerPctOfReading = 0.05;
    g.analysis.records.SUParameter.UpperPctOfReadingFormat =
        g.analysis.records.SUParameter.LowerPctOfReadingFormat = "#,##0.00";
    open("SU");
    // A fixed size keeps the pictures alike from run to run; the events that follow let the layout
    // settle before the grab.
    window_->resize(1280, 760);
    QApplication::processEvents();
    saveScreenshot(window_->grab().toImage(), QStringLiteral("bias_worksheet_subject.png"));
    EXPECT_FALSE(caption().isEmpty());
}

}  // namespace
