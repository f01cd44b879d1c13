// The operator bias worksheet's window driven as a user would: its boxes,
// OK, Cancel, the procedure panel setting, the menus and the hand-over to row
// 7 of the main table.
#include "document/MainTableComputations.h"
#include "tools/SampleSizeCalculator.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <cmath>
#include <memory>
#include <optional>

#include "app/Startup.h"
#include "core/CombinedUncertainty.h"
#include "core/TemplateBiasData.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportRebuild.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/template/TemplateCommit.h"
#include "support/ContextHelpKeys.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/operator/OperatorWorksheetFixture.h"

namespace {

// Drives the two columns in opposite directions. Column 0 is given its limits and must yield the
// uncertainty, column 1 is given its uncertainty and must yield the limit. Both then feed the
// total, first uncorrelated, then with correlation 1, then with one column left out.
TEST_F(OperatorWorksheetTest, TypedLimitsGiveTheColumnsAndTheTotal) {
    g.analysis.records.SUParameter.ResolutionLimit = 5;
    OperatorAnalysisWorksheet* w = open();
    // 0.5 mV + 50 % of the resolution 10 mV at 95 %, infinite degrees of freedom.
    typeInto(box(w, "FixedBox", 0), QStringLiteral("0.5"));
    // Half of 10 mV adds 5 mV to the fixed 0.5 mV, so the column's whole limit is 5.5 mV.
    typeInto(box(w, "PctResolutionBox", 0), QStringLiteral("50"));
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    EXPECT_EQ(box(w, "txt_CoverageFactor", 0)->text(), QStringLiteral("1.96"));
    EXPECT_EQ(box(w, "txt_DegFreedom", 0)->text(), kSign);
    // The unrounded normal quantile is needed here. It gives 5.5 / 1.959964 = 2.80617, while the
    // 1.96 shown in the box would give 2.80612 and miss the 1e-9 tolerance.
    const double u = 5.5 / 1.959963984540054;
    // The analysis holds the uncertainty in a unit 1000 times larger than the mV shown, hence the
    // factor; the 2.00 typed below is likewise stored as 0.002.
    EXPECT_NEAR(g.analysis.operatorWorksheet.OperatorSUUncertainty * 1000, u, 1e-9);
    EXPECT_EQ(caption(w, "SUUncertaintyBox"), box(w, "txt_Uncertainty", 0)->text() + " mV");
    // The measuring column entered as an uncertainty, 9 degrees of freedom.
    w->idx->setCurrentIndex(1);
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("2.00"));
    typeInto(box(w, "ConfidenceLevelBox", 1), QStringLiteral("95"));
    typeInto(box(w, "txt_DegFreedom", 1), QStringLiteral("9"));
    // The Student t factor for 95 % and 9 degrees of freedom is 2.262, against 1.96 for infinite
    // degrees of freedom.
    EXPECT_EQ(box(w, "txt_CoverageFactor", 1)->text(), QStringLiteral("2.26"));
    // The limit box is filled backwards from the uncertainty: 2.00 x 2.262 = 4.52.
    EXPECT_EQ(box(w, "FixedBox", 1)->text(), QStringLiteral("4.52"));
    EXPECT_NEAR(g.analysis.operatorWorksheet.OperatorMTEUncertainty, 0.002, 1e-15);
    // Degrees of freedom are stored one higher than they are shown, so the 9 typed above is held
    // as 10.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorMTEDegFreedom, 10.0);
    // With no correlation entered the columns combine as a root sum of squares: sqrt(2.80617^2 +
    // 2^2) = 3.446.
    EXPECT_NEAR(w->model().ShownTotal, std::hypot(u, 2.0), 1e-9);
    // Welch-Satterthwaite with one infinite column: 9 (1 + u^2/4)^2.
    EXPECT_NEAR(g.session.OperatorDegreesOfFreedom - 1.0, 9.0 * std::pow(1.0 + u * u / 4.0, 2),
                1e-6);

    // Correlation 1 adds the columns; excluding one leaves the other.
    typeInto(w->CorrelationBox, QStringLiteral("1"));
    // The cross term 2 x 1 x u x 2 completes the square, so the root becomes the plain sum, 2.806
    // + 2 = 4.806.
    EXPECT_NEAR(w->model().ShownTotal, u + 2.0, 1e-9);
    w->chk_ComboOption[1]->click();
    // The include flags are indexed from 1 while the check boxes are indexed from 0, so box 1
    // governs element 2.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSourceIncluded[2], 0);
    EXPECT_NEAR(w->model().ShownTotal, u, 1e-9);
}

// Covers two kinds of refusal. Text that is no number, a negative value and a correlation out of
// range leave the old text standing, whereas a confidence level that is too high empties its box
// and takes the column's uncertainty with it.
TEST_F(OperatorWorksheetTest, BadEntriesAreRefusedAndLoseNothing) {
    g.analysis.operatorWorksheet.OperatorSUFixedLimit = 0.0005;
    g.analysis.operatorWorksheet.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.0000");
    g.analysis.operatorWorksheet.OperatorSUConfidence = 95;
    // The flags go with the values around them: the subject column has a limit and a confidence
    // level to compute from, the measuring column has an uncertainty given directly.
    g.analysis.operatorWorksheet.OperatorColumnUsed = {true, false};
    // Both columns with an uncertainty: the correlation box takes entries.
    g.analysis.operatorWorksheet.OperatorMTEUncertainty = 0.001;
    g.analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    OperatorAnalysisWorksheet* w = open();
    QLineEdit* fixed = box(w, "FixedBox", 0);
    EXPECT_EQ(fixed->text(), QStringLiteral("0.5"));
    // Taken after the window is open, so the comparisons below see only what the refused entries
    // do, not what opening did.
    const double u = g.analysis.operatorWorksheet.OperatorSUUncertainty;
    typeInto(fixed, QStringLiteral("abc"));
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Illegal Entry"));
    EXPECT_EQ(fixed->text(), QStringLiteral("0.5"));
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSUUncertainty, u);

    // Negative limits or uncertainties: the column panel would be empty while
    // the total counted their size.
    for (const char* name : {"FixedBox", "PctResolutionBox", "txt_Uncertainty"}) {
        QLineEdit* b = box(w, name, 0);
        const QString before = b->text();
        // Cleared on each pass so that the size check proves one prompt per bad entry, not one for
        // the whole loop.
        ui_->prompts.clear();
        typeInto(b, QStringLiteral("-1"));
        ASSERT_EQ(ui_->prompts.size(), 1u) << name;
        EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be greater than or equal to zero."));
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Input"));
        EXPECT_EQ(b->text(), before) << name;
        EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSUUncertainty, u) << name;
    }

    ui_->prompts.clear();
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("120"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Must be less than 100%"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Input"));
    // The old text does not come back here. Without a confidence level the limit cannot be turned
    // into an uncertainty, which is why the stored value below drops to 0.
    EXPECT_TRUE(box(w, "ConfidenceLevelBox", 0)->text().isEmpty());
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSUUncertainty, 0.0);

    // The subject column valued again: the correlation applies.
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    // The box takes entries only while both columns have an uncertainty, so the 95 typed above has
    // to restore column 0 before a bad correlation can be tried.
    ASSERT_TRUE(w->CorrelationBox->isEnabled());
    ui_->prompts.clear();
    const QString rho = w->CorrelationBox->text();
    typeInto(w->CorrelationBox, QStringLiteral("1.5"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Coefficient must be between -1 and +1."));
    EXPECT_EQ(w->CorrelationBox->text(), rho);
    // The refused 1.5 must not reach the analysis either, even though the box already shows its
    // old text again.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, 0.0);
}

// Changes values by three routes (calculator, Type B flag, percent unit), then answers the
// question first with Cancel and then with No. Only the second answer may close the window and
// undo the changes.
TEST_F(OperatorWorksheetTest, CancelAsksAndPutsBackWhatTheWorksheetChanged) {
    g.analysis.operatorWorksheet.OperatorMTEUncertainty = 0.001;
    g.analysis.operatorWorksheet.OperatorMTEUncertaintyFormat = QStringLiteral("#,##0.000000");
    g.analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    // A count that differs from the calculator's 40, so that the undo can be told from a value
    // that was merely reset.
    g.analysis.operatorWorksheet.OperatorDofCalcSettings[1].CountTotal = 7;
    OperatorAnalysisWorksheet* w = open();
    // A QPointer turns null when its object is deleted, which lets the test tell a window that
    // stayed open from one that is gone.
    QPointer<OperatorAnalysisWorksheet> guard(w);
    // The calculator returns with new counts and degrees of freedom.
    setSampleSizeCalculator([this] {
        g.session.DofCalcCountTotal = 40;
        // The worksheet shows one less than this sample size as the degrees of freedom: 13 becomes
        // 12.
        g.session.DofCalcEquivalentSampleSize = 13;
        return true;
    });
    w->CmdSampleSize[1]->click();
    EXPECT_EQ(box(w, "txt_DegFreedom", 1)->text(), QStringLiteral("12"));
    // Accepting the calculator's result marks the column's degrees of freedom as a Type B
    // estimate. The flag is -1 when set and 0 when not.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorTypeBFlag1, -1);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorDofCalcSettings[1].CountTotal, 40);
    w->opt_Resolution[0][1]->click();
    // A click from the default state stores 1, although a file may hold -1 for the same choice.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSUUseResolution, 1);

    // Cancel to the question keeps the window.
    ui_->answers = {MsgAnswer::Cancel};
    // Argument 2 is Cancel and argument 1 is OK, here and in the other tests of this window.
    w->mnu_Exit_Click(2);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text,
              QStringLiteral("Do you want to retain operator bias analysis changes?"));
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Changes Made"));
    EXPECT_TRUE(guard);
    // No puts back the counts, the Type B flag and the percent unit.
    g.session.AnalysisChanged = false;
    ui_->answers = {MsgAnswer::No};
    // Closing the window itself, not through the menu, must lead to the same question and the same
    // undo.
    w->close();
    settle();
    EXPECT_FALSE(guard);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorDofCalcSettings[1].CountTotal, 7);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorTypeBFlag1, 0);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSUUseResolution, 0);
    // The degrees of freedom set through the calculator go back to the unset 0 along with the
    // counts they came from.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorMTEDegFreedom, 0.0);
    // The flag was cleared just before closing, so finding it still false shows that putting
    // values back does not count as a change to the analysis.
    EXPECT_FALSE(g.session.AnalysisChanged);
}

// Leaves through Cancel but answers Yes, which must have the full effect of OK: the value stored,
// the row delivered and the analysis marked as changed.
TEST_F(OperatorWorksheetTest, YesToTheQuestionStoresOnceAsOkDoes) {
    OperatorAnalysisWorksheet* w = open();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("2.0"));
    ui_->answers = {MsgAnswer::Yes};
    w->mnu_Exit_Click(2);
    settle();
    // One question, one store: a second question or OK would find no window.
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // With no window open, instance() is null; the other tests use the same check to confirm that
    // the window has closed.
    EXPECT_EQ(OperatorAnalysisWorksheet::instance(), nullptr);
    EXPECT_NEAR(g.analysis.operatorWorksheet.OperatorSUUncertainty, 0.002, 1e-15);
    ASSERT_EQ(delivered_.size(), 1u);
    // The opener receives the value in the unit shown, 2.0 mV, while the analysis above holds the
    // same quantity as 0.002.
    EXPECT_DOUBLE_EQ(delivered_[0].stdUncertainty, 2.0);
    EXPECT_TRUE(g.session.AnalysisChanged);
}

// The worksheet hands its result to its opener instead of writing the main table's row. The first
// half checks the contents of that delivery, the second that leaving with No delivers nothing and
// restores the analysis.
TEST_F(OperatorWorksheetTest, OkDeliversTheRowOnceAndCancelDeliversNothing) {
    // 9 degrees of freedom at the row's 99 %: t(0.995, 9) = 3.249836 (tables).
    g.analysis.mainTable.rows[6].ErrorSourceConfidence = 99;
    OperatorAnalysisWorksheet* w = open();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("4.0"));
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    typeInto(box(w, "txt_DegFreedom", 0), QStringLiteral("9"));
    w->mnu_Exit_Click(1);
    settle();
    ASSERT_EQ(OperatorAnalysisWorksheet::instance(), nullptr);
    ASSERT_EQ(delivered_.size(), 1u);
    const OperatorResult& r = delivered_[0];
    // Rows count from 0, so index 6 is the main table's row 7.
    EXPECT_EQ(r.errorSource, 6);
    EXPECT_DOUBLE_EQ(r.stdUncertainty, 4.0);
    // Delivered in the stored form, one more than the 9 that was typed.
    EXPECT_EQ(r.storedDegreesOfFreedom, 10.0);
    // The delivery carries the row's own 99 %, not the 95 % typed in the worksheet's column.
    EXPECT_EQ(r.confidence, 99.0);
    // The limits are worked out again at the row's confidence level: 4.0 x 3.249836 = 12.99934.
    EXPECT_NEAR(r.limits, 4.0 * 3.249836, 1e-5);
    // The opener writes its row; the worksheet left it alone.
    EXPECT_EQ(g.analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(g.analysis.mainTable.rows[6].ErrorSourceLimits, 0.0);
    EXPECT_FALSE(g.analysis.mainTable.rows[6].ErrorSourceDefined);

    // Cancel after a change: nothing delivered, the analysis as it was. Cancel
    // recomputes the total, which the main screen keeps current.
    delivered_.clear();
    (void)ComputeCombinedUncertainty(g.analysis, g.session);
    // A full copy taken after the total has been brought up to date. Taken earlier, it would
    // differ in the total that Cancel recomputes, and the comparison at the end would fail.
    const Analysis before = g.analysis;
    w = open();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("7.0"));
    // Adds a change to an include flag, so the undo has to cover more than the typed uncertainty.
    w->chk_ComboOption[1]->click();
    ui_->answers = {MsgAnswer::No};
    w->mnu_Exit_Click(2);
    settle();
    ASSERT_EQ(OperatorAnalysisWorksheet::instance(), nullptr);
    EXPECT_TRUE(delivered_.empty());
    // The comparison returns the names of values that differ, so a failure shows which one was not
    // restored.
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

TEST_F(OperatorWorksheetTest, ACancelledCalculatorChangesNothing) {
    OperatorAnalysisWorksheet* w = open();
    const QString dof = box(w, "txt_DegFreedom", 0)->text();
    {
        // Cancelled, as its notice is until it is built.
        SeamSpy calculator(setSampleSizeCalculator);
        // Returning false stands for a cancelled calculator; the test that returns true also fills
        // the session with new counts first.
        calculator.whenOpened = [] { return false; };
        w->CmdSampleSize[0]->click();
        EXPECT_EQ(calculator.opened, 1);
    }
    EXPECT_EQ(box(w, "txt_DegFreedom", 0)->text(), dof);
    // An accepted result would have set this flag to -1, so 0 shows that the click alone marks
    // nothing.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorTypeBFlag0, 0);
    EXPECT_FALSE(g.session.ErrorFlag);
}

// Typing a coverage factor instead of a confidence level is remembered per column in the session,
// so the choice outlives both the window and the analysis it was made in.
TEST_F(OperatorWorksheetTest, TheCoverageFactorEnteredLastLastsTheRun) {
    OperatorAnalysisWorksheet* w = open();
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("1.0"));
    typeInto(box(w, "txt_CoverageFactor", 1), QStringLiteral("2.0000"));
    // The confidence level is worked back from the factor: with infinite degrees of freedom, plus
    // or minus 2 standard deviations cover 95.45 % of a normal distribution.
    EXPECT_EQ(box(w, "ConfidenceLevelBox", 1)->text(), QStringLiteral("95.45"));
    w->mnu_Exit_Click(1);
    settle();
    EXPECT_TRUE(g.session.OperatorMemory.coverageFactorEntered[1]);
    // The memory is kept per column: the untouched subject column must not pick up the setting.
    EXPECT_FALSE(g.session.OperatorMemory.coverageFactorEntered[0]);
    // A new analysis keeps it.
    ResetAnalysis(g.analysis, g.session, g.settings);
    w = open();
    // The new window takes the flag from the session's memory, which came through the reset even
    // though the session was passed to it.
    EXPECT_TRUE(w->model().CoverageFactorEntered[1]);
}

// The setting hides the panel only for the word "no" in any case. "None" begins with the same
// letters but still shows the panel, as does a key that is absent.
TEST_F(OperatorWorksheetTest, TheProcedurePanelFollowsFullFormDisplay) {
    struct Case {
        const char* value;  // nullptr: no key
        bool wide;
    } cases[] = {{"no", false}, {"No", false}, {"NO", false}, {"None", true}, {nullptr, true}};
    int wideWidth = 0;
    for (const Case& c : cases) {
        // Written before each opening, since the window takes its starting form from the file. A
        // null value writes an empty file, which tests the absent key.
        writeIni(c.value ? QStringLiteral("[Full Form Display]\nOperator=%1\n")
                               .arg(QLatin1String(c.value))
                         : QString());
        OperatorAnalysisWorksheet* w = open();
        EXPECT_EQ(w->pnl_Procedure->isVisible(), c.wide) << (c.value ? c.value : "absent");
        EXPECT_EQ(w->mnu_View->text(),
                  c.wide ? QStringLiteral("&Hide Procedure") : QStringLiteral("&View Procedure"));
        // The commands that print and preview the procedure are offered only while the panel is
        // visible.
        EXPECT_EQ(w->mnu_Print_Procedure->isEnabled(), c.wide);
        EXPECT_EQ(w->mnu_Procedure_Preview->isEnabled(), c.wide);
        if (c.wide)
            wideWidth = w->width();
        w->mnu_Exit_Click(2);
        settle();
    }
    // The last case left the file without the key, so this window opens wide and the first menu
    // click has to hide the panel.
    OperatorAnalysisWorksheet* w = open();
    EXPECT_EQ(w->width(), wideWidth);
    w->mnu_View_Click();
    EXPECT_LT(w->width(), wideWidth);
    // The menu writes the new state straight to the file, without waiting for the window to close,
    // so the next opening starts from it.
    EXPECT_TRUE(readIni().contains(QStringLiteral("Operator=No")));
    w->mnu_View_Click();
    EXPECT_TRUE(readIni().contains(QStringLiteral("Operator=Yes")));
    EXPECT_EQ(w->width(), wideWidth);
}

// Gives the subject parameter an unusable factor and the measuring parameter no unit, then checks
// that opening the window makes both consistent.
TEST_F(OperatorWorksheetTest, TheUnitsOfTheTwoParametersAreRepairedAtLoad) {
    // A factor of 0 would wipe out every value multiplied by it; opening replaces it with 1.
    g.analysis.records.SUParameter.ToleranceUnitFactor = 0;
    g.analysis.records.SUParameter.UnitsDigits = 2;
    g.analysis.records.MTEParameter.OffsetUnits.clear();
    // A factor that is valid in itself but belongs to no unit here. It must be replaced together
    // with the missing unit, not kept beside the new one.
    g.analysis.records.MTEParameter.ToleranceUnitFactor = 7;
    OperatorAnalysisWorksheet* w = open();
    EXPECT_EQ(g.analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(g.analysis.records.MTEParameter.OffsetUnits, QStringLiteral("mV"));
    // The 2 set on the subject parameter turns up here, which shows that the measuring parameter
    // takes over the subject's unit as a whole, with digits and factor.
    EXPECT_EQ(g.analysis.records.MTEParameter.UnitsDigits, 2.0);
    EXPECT_EQ(g.analysis.records.MTEParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("UncertaintyUnitsBox(1)"))->text(),
              QStringLiteral("mV"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("ResolutionBox(0)"))->text(),
              QStringLiteral("0.01 mV"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("SpecTypeBox(0)"))->text(), QStringLiteral("analog"));
}

TEST_F(OperatorWorksheetTest, EditFollowsTheFocusedControlAndHelpOpensItsTopic) {
    OperatorAnalysisWorksheet* w = open();
    // Qt reports a focus widget only in the active window, and the Edit menu's state depends on
    // the focus.
    activate(w);
    // Gives the Edit menu something to paste, so that none of its actions is disabled for want of
    // clipboard contents.
    QApplication::clipboard()->setText(QStringLiteral("0.25"));
    box(w, "FixedBox", 0)->setFocus();
    w->mnu_Edit_Click();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w->mnu_Edit_Action[std::size_t(i)]->isEnabled()) << i;
    // A button has no text to edit, so all four actions must be switched off when the menu opens
    // again.
    w->CmdSampleSize[0]->setFocus();
    w->mnu_Edit_Click();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->mnu_Edit_Action[std::size_t(i)]->isEnabled()) << i;

    w->tb_ButtonClick(QStringLiteral("help"));
    ASSERT_FALSE(ui_->messageTexts().empty());
    EXPECT_TRUE(ui_->messageTexts().back().contains(QStringLiteral("145")));
    // The spies take the place of the notes editor and the guide, so the clicks below only raise
    // counters and open no real window.
    SeamSpy notes(setNotesEditor);
    SeamSpy guide(setAnalysisGuideTopic);
    w->mnu_Notes_Click();
    w->mnu_HelpTopic_Click(3);
    EXPECT_EQ(notes.opened, 1);
    EXPECT_EQ(guide.opened, 1);
}

// F1 in the bias data of either page or in the results opens the page their
// info button opens; elsewhere, the worksheet's page.
TEST_F(OperatorWorksheetTest, F1OpensThePageOfTheFrameItIsPressedIn) {
    // Both columns valued: the correlation box takes entries.
    g.analysis.operatorWorksheet.OperatorSUFixedLimit = 0.0005;
    g.analysis.operatorWorksheet.OperatorSUConfidence = 95;
    g.analysis.operatorWorksheet.OperatorColumnUsed = {true, false};
    g.analysis.operatorWorksheet.OperatorMTEUncertainty = 0.001;
    g.analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    OperatorAnalysisWorksheet* w = open();
    activate(w);
    // A disabled widget cannot take the focus, so F1 could not be pressed in the correlation box
    // unless both columns had an uncertainty.
    ASSERT_TRUE(w->CorrelationBox->isEnabled());
    struct Case {
        int page;
        const char* focus;
        int help;
    } cases[] = {{0, "FixedBox(0)", 673},       {1, "ConfidenceLevelBox(1)", 673},
                 {0, "CorrelationBox", 674},    {0, "chk_ComboOption(1)", 674},
                 {0, "txt_Procedure", 145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // The page has to be in front first, as a widget on a hidden tab cannot receive the key
        // press.
        w->idx->setCurrentIndex(c.page);
        auto* focus = w->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.help);
    }
}

// Steps 0 to 2 follow column 0 (limits or uncertainty, confidence level, degrees of freedom),
// steps 3 to 5 follow column 1 in the same order, step 6 follows the include boxes and step 7 the
// correlation. The entries are made one at a time to show which mark each one moves.
TEST_F(OperatorWorksheetTest, TheStepMarksFollowTheEntriesOfBothPages) {
    using S = StepState;
    OperatorAnalysisWorksheet* w = open();
    const auto state = [w](int i) { return w->pnl_Step[std::size_t(i)]->state(); };
    const auto enabled = [w](int i) { return w->pnl_Step[std::size_t(i)]->isEnabled(); };
    // No uncertainty: steps 6 and 7, the include boxes and the correlation do not apply.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(state(i), S::NotDone) << i;
    EXPECT_FALSE(enabled(6));
    EXPECT_FALSE(enabled(7));
    // A step that does not apply carries the mark -1, which sets it apart from one that applies
    // but is not done.
    EXPECT_EQ(w->pnl_Step[6]->property("mark").toInt(), -1);
    EXPECT_FALSE(w->chk_ComboOption[0]->isEnabled());
    EXPECT_FALSE(w->chk_ComboOption[1]->isEnabled());
    EXPECT_FALSE(w->CorrelationBox->isEnabled());
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, QStringLiteral("operator_steps_not_applicable.png"));

    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("0.20"));
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    EXPECT_EQ(state(0), S::Done);
    EXPECT_EQ(state(1), S::Done);
    EXPECT_EQ(state(2), S::NotDone);  // the infinity sign
    // One column with an uncertainty is enough for the include step, while the correlation step
    // needs two and stays disabled below.
    EXPECT_TRUE(enabled(6));
    EXPECT_EQ(state(6), S::Done);
    EXPECT_FALSE(enabled(7));
    EXPECT_TRUE(w->chk_ComboOption[0]->isEnabled());
    // Each include box is enabled by its own column's uncertainty, so box 1 stays off until column
    // 1 has one.
    EXPECT_FALSE(w->chk_ComboOption[1]->isEnabled());
    typeInto(box(w, "txt_DegFreedom", 0), QStringLiteral("12"));
    EXPECT_EQ(state(2), S::Done);

    w->idx->setCurrentIndex(1);
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("0.30"));
    EXPECT_EQ(state(3), S::Done);
    EXPECT_EQ(state(4), S::NotDone);  // no confidence level yet
    EXPECT_TRUE(enabled(7));
    EXPECT_TRUE(w->CorrelationBox->isEnabled());
    EXPECT_EQ(state(7), S::NotDone);
    w->chk_ComboOption[1]->click();
    // Both columns have an uncertainty but only one is included, which the include step shows as
    // partly done.
    EXPECT_EQ(state(6), S::PartlyDone);
    typeInto(w->CorrelationBox, QStringLiteral("0.3"));
    EXPECT_EQ(state(7), S::Done);
    typeInto(w->CorrelationBox, QStringLiteral("0"));
    // A correlation of 0 counts as none entered, so typing 0 takes the step back from done.
    EXPECT_EQ(state(7), S::NotDone);
}

// A click on a step brings its page to the front and puts the focus in the entry it stands for.
// Step 0 picks its target from what the column already holds, and step 7 opens a window instead.
TEST_F(OperatorWorksheetTest, AStepClickTakesTheAnalystToItsEntry) {
    OperatorAnalysisWorksheet* w = open();
    // Asserted because QApplication::focusWidget() is null without an active window, and each
    // focus check below would then fail for the wrong reason.
    ASSERT_TRUE(activate(w));
    // Step 4 on page 0 brings page 1 and its confidence level.
    ASSERT_EQ(w->idx->currentIndex(), 0);
    userClick(w->pnl_StepLabel[4], QPoint(3, 3));
    EXPECT_EQ(w->idx->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box(w, "ConfidenceLevelBox", 1));
    // Step 0: a fixed part and an uncertainty without a percent go to the percent.
    w->FixedBox[0]->setText(QStringLiteral("2"));
    // setText fills the box without the focus changes and key presses of real typing, so the step
    // has only the boxes' text to go by.
    w->txt_Uncertainty[0]->setText(QStringLiteral("0.7"));
    userClick(w->pnl_Step[0], QPoint(3, 3));
    EXPECT_EQ(w->idx->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box(w, "PctResolutionBox", 0));
    w->txt_Uncertainty[0]->clear();
    w->pnl_Step[0]->click();
    // With the uncertainty cleared and the fixed part still there, the same step now leads to the
    // confidence level instead of the percent.
    EXPECT_EQ(QApplication::focusWidget(), box(w, "ConfidenceLevelBox", 0));
    w->pnl_Step[5]->click();
    // Step 5 is the third step of column 1, hence its degrees of freedom.
    EXPECT_EQ(QApplication::focusWidget(), box(w, "txt_DegFreedom", 1));
    // Step 7 applies once both columns are valued, and opens the correlations.
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("0.2"));
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("0.3"));
    ASSERT_TRUE(w->pnl_Step[7]->isEnabled());
    // Set up before the click, because a modal window holds up the call that opens it until it is
    // closed. In the correlation window argument 1 is Cancel, unlike in the operator worksheet,
    // where it is OK.
    ModalWindowDriver<CorrelationWorksheet> cancel(
        [](CorrelationWorksheet* c) { c->mnu_Exit_Click(1); });
    w->pnl_Step[7]->click();
    EXPECT_EQ(cancel.seen, 1);
    // The session tells the correlation window which worksheet called it, and the value stays set
    // after the window is cancelled.
    EXPECT_EQ(g.session.CorrelationContext, QStringLiteral("Operator"));
}

TEST_F(OperatorWorksheetTest, StepSixIncludesTheColumnsThatHaveAnUncertainty) {
    // Starts with the flags the wrong way round: the column that gets an uncertainty is excluded,
    // and the one without is included.
    g.analysis.operatorWorksheet.OperatorSourceIncluded[1] = 0;
    g.analysis.operatorWorksheet.OperatorSourceIncluded[2] = -1;
    OperatorAnalysisWorksheet* w = open();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("0.20"));
    // The only column with an uncertainty is excluded and the included one has none, so the total
    // is 0 despite the 0.20 just typed.
    EXPECT_NEAR(w->model().ShownTotal, 0.0, 1e-12);
    EXPECT_EQ(w->pnl_Step[6]->state(), StepState::NotDone);
    w->pnl_Step[6]->click();
    EXPECT_TRUE(w->chk_ComboOption[0]->isChecked());
    EXPECT_FALSE(w->chk_ComboOption[1]->isChecked());
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSourceIncluded[1], 1);
    // The step also clears the flag of a column without an uncertainty; it does not simply include
    // both.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSourceIncluded[2], 0);
    EXPECT_NEAR(w->model().ShownTotal, 0.2, 1e-12);
    EXPECT_EQ(w->pnl_Step[6]->state(), StepState::Done);
    // A second click changes nothing.
    w->pnl_Step[6]->click();
    // The step sets the flags from the uncertainties and does not toggle them, so repeating it
    // leaves the same result.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSourceIncluded[1], 1);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorSourceIncluded[2], 0);
}

// The href of the link with this text in the procedure panel.
QString linkHref(QTextBrowser* browser, const QString& text) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Qt splits a block into fragments wherever the character format changes, so a link is
            // found only if its whole text has one format and matches exactly.
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.text() == text)
                return f.charFormat().anchorHref();
        }
    // An empty result means that no link has this text, which a caller can check before following
    // it.
    return {};
}

TEST_F(OperatorWorksheetTest, TheProcedureLinksFollowThePageInFront) {
    OperatorAnalysisWorksheet* w = open();
    // The button's calculator is cancelled at once.
    SeamSpy calculator(setSampleSizeCalculator);
    calculator.whenOpened = [] { return false; };
    // Counts the presses of each column's button, so the test can tell which column a link acted
    // on.
    int pressed[2] = {0, 0};
    for (int c = 0; c < 2; ++c)
        QObject::connect(w->CmdSampleSize[std::size_t(c)], &QPushButton::clicked,
                         [&pressed, c] { ++pressed[c]; });
    EXPECT_TRUE(w->txt_Procedure->toPlainText().contains(QStringLiteral("Subject Parameter")));
    // A page change names the other parameter.
    w->idx->setCurrentIndex(1);
    const QString text = w->txt_Procedure->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("operator bias of the Measuring Parameter.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Subject Parameter")));
    const QString href = linkHref(w->txt_Procedure, QStringLiteral("Degrees of Freedom button"));
    ASSERT_FALSE(href.isEmpty());
    // Emitting the signal stands in for a mouse click on the link, whose position would depend on
    // the layout.
    emit w->txt_Procedure->anchorClicked(QUrl(href));
    EXPECT_EQ(pressed[0], 0);
    // Page 1 is in front, so the link must press the measuring column's button and leave the
    // subject column's alone.
    EXPECT_EQ(pressed[1], 1);

    // A help link opens its context; an unknown link does nothing.
    ui_->prompts.clear();
    emit w->txt_Procedure->anchorClicked(
        QUrl(linkHref(w->txt_Procedure, QStringLiteral("Error Limits"))));
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains(QStringLiteral("298")));
    ui_->prompts.clear();
    g.session.AnalysisChanged = false;
    w->txt_Procedure_LinkClicked(QStringLiteral("Nowhere"));
    // An unknown fragment is tried through the signal as well as through the handler called
    // directly above; neither may open help, press a button or mark the analysis as changed.
    emit w->txt_Procedure->anchorClicked(QUrl(QStringLiteral("#99")));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_EQ(pressed[0] + pressed[1], 1);
    // The information buttons open their own topics.
    w->btn_Info[1]->click();
    // The prompts were cleared above and the unknown links added none, so this single message
    // comes from the information button.
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains(QStringLiteral("673")));
}

TEST_F(OperatorWorksheetTest, PrintReportBuildsOneDocumentPerCopy) {
    loadReportWords(g.settings);
    g.analysis.operatorWorksheet.OperatorMTEUncertainty = 0.0012;
    g.analysis.operatorWorksheet.OperatorMTEUncertaintyFormat = QStringLiteral("#,##0.00000");
    g.analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    OperatorAnalysisWorksheet* w = open();
    QStringList docs;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    // Set to a known value because printing must leave the session's report kind as it found it,
    // which is checked after the copies.
    g.session.ReportKind = QStringLiteral("Analysis");
    w->mnu_Print_Option_Click(0);
    ASSERT_EQ(docs.size(), 3);
    EXPECT_TRUE(docs[0].contains(QStringLiteral("Analysis Results:")));
    EXPECT_TRUE(docs[0].contains(w->MTEUncertaintyBox->text()));
    // The first and last copies must match, so nothing may carry over from one copy into the next.
    EXPECT_EQ(docs[0], docs[2]);
    EXPECT_EQ(g.session.ReportKind, QStringLiteral("Analysis"));
    // The Print the Report panel prints as the menu does.
    docs.clear();
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(1, docs); });
    userClick(w->cmd_Print, QPoint(4, 4));
    EXPECT_EQ(docs.size(), 1);
    // A cancelled printer dialog prints nothing.
    docs.clear();
    // A null printer is what the caller gets when the dialog is cancelled; it has to stop there
    // without printing or prompting.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    w->mnu_Print_Option_Click(0);
    EXPECT_TRUE(docs.isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(OperatorWorksheetTest, IncludeNotesNeedsNotesAndPutsThemIntoTheReport) {
    loadReportWords(g.settings);
    OperatorAnalysisWorksheet* w = open();
    // There are no notes yet, so there is nothing to include and the option is off.
    EXPECT_FALSE(w->mnu_Print_Option[2]->isEnabled());
    w->mnu_Exit_Click(2);
    settle();
    g.analysis.notes.OperatorNotes = QStringLiteral("Two operators, one meter.");
    w = open();
    ASSERT_TRUE(w->mnu_Print_Option[2]->isEnabled());
    // Having notes makes the option available but does not select it; the choice is left to the
    // user.
    EXPECT_FALSE(w->mnu_Print_Option[2]->isChecked());
    w->mnu_Print_Option[2]->trigger();
    // Element 9 is the operator worksheet's entry in the session's list of selected notes, with -1
    // for selected and 0 for not.
    EXPECT_EQ(g.session.ReportNotesSelected[9], -1);
    EXPECT_TRUE(w->mnu_Print_Option[2]->isChecked());
    QString previewed;
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    // Argument 1 previews the report and argument 0 prints it, so the text can be checked without
    // a printer.
    w->mnu_Print_Option_Click(1);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Two operators, one meter.")));
    w->mnu_Print_Option[2]->trigger();
    EXPECT_EQ(g.session.ReportNotesSelected[9], 0);
    w->mnu_Print_Option_Click(1);
    EXPECT_FALSE(previewed.contains(QStringLiteral("Two operators, one meter.")));
}

TEST_F(OperatorWorksheetTest, TheProcedurePrintsAndPreviews) {
    OperatorAnalysisWorksheet* w = open();
    ReportDocument shown;
    int previews = 0;
    setPreviewHandler([&](const ReportDocument& d) {
        // The document is copied out of the handler because it is rendered to PDF at the end of
        // the test.
        shown = d;
        ++previews;
    });
    g.session.ReportKind = QStringLiteral("Analysis");
    w->mnu_Procedure_Click(1);
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(g.session.ReportKind, QStringLiteral("Analysis"));
    EXPECT_EQ(shown.pageHeader(1), QStringLiteral("Operator Bias Uncertainty Worksheet||"));
    bool headingBold = false;
    // Looks through the placed text for the heading, since plain text alone would not show that it
    // is set in 12 point bold.
    for (const ReportDocument::PlacedText& t : shown.placedTexts())
        if (t.text == QLatin1String("Correlated Biases"))
            headingBold = t.font.bold && t.font.size == 12;
    EXPECT_TRUE(headingBold);
    EXPECT_TRUE(shown.plainText().contains(QStringLiteral("Measuring Parameter")));
    int printed = 0;
    setPrintHandler([&](const ReportDocument&) {
        ++printed;
        return true;
    });
    w->mnu_Procedure_Click(0);
    EXPECT_EQ(printed, 1);
    // A print handler that returns false stands for printing that did not take place, which must
    // pass without a message.
    setPrintHandler([](const ReportDocument&) { return false; });
    w->mnu_Procedure_Click(0);
    // Still one, so neither call to print went through the preview.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(ui_->prompts.empty());

    QTemporaryDir dir;
    const RenderedPdf pdf = renderAndReadPdf(
        shown, dir.filePath(QStringLiteral("procedure.pdf")), QStringLiteral("operator_procedure"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Estimating Operator Bias")));
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("on the menu bar.")));
}

TEST_F(OperatorWorksheetTest, ReportFontsAndNomenclatureOpenTheOptionsOnTheirTab) {
    OperatorAnalysisWorksheet* w = open();
    g.session.CallerScreen = QStringLiteral("Velmoran");
    SeamSpy options(setOptionsDialog);
    // Each pair holds a menu item and the tab it must open: item 4 leads to tab 2 and item 5 to
    // tab 4.
    for (const auto& [item, tab] : {std::pair{4, 2}, std::pair{5, 4}}) {
        // One spy serves both passes, so its count starts again at 0 for each item.
        options.opened = 0;
        w->mnu_Print_Option_Click(item);
        EXPECT_EQ(g.session.OptionsTabIndex, tab);
        // Opening the options from here must not overwrite the caller that the session already
        // holds.
        EXPECT_EQ(g.session.CallerScreen, QStringLiteral("Velmoran"));
        EXPECT_EQ(options.opened, 1);
    }
}

TEST_F(OperatorWorksheetTest, ScreenshotsOfBothTabsWideAndNarrow) {
    g.analysis.operatorWorksheet.OperatorSUFixedLimit = 0.0005;
    g.analysis.operatorWorksheet.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.0000");
    g.analysis.operatorWorksheet.OperatorSUPctResolution = 50;
    g.analysis.operatorWorksheet.OperatorSUConfidence = 95;
    // Stored one higher than shown, so this stands for 9 degrees of freedom.
    g.analysis.operatorWorksheet.OperatorSUDegFreedom = 10;
    g.analysis.operatorWorksheet.OperatorMTEUncertainty = 0.0012;
    g.analysis.operatorWorksheet.OperatorMTEUncertaintyFormat = QStringLiteral("#,##0.00000");
    g.analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    g.analysis.operatorWorksheet.OperatorColumnUsed = {true, false};
    for (bool wide : {true, false}) {
        writeIni(QStringLiteral("[Full Form Display]\nOperator=%1\n")
                     .arg(wide ? QLatin1String("Yes") : QLatin1String("No")));
        OperatorAnalysisWorksheet* w = open();
        // Both forms of the window, frame included, must fit a screen of 1280 by 800.
        EXPECT_LE(w->frameGeometry().width(), 1280);
        EXPECT_LE(w->frameGeometry().height(), 800);
        for (int tab = 0; tab < 2; ++tab) {
            w->idx->setCurrentIndex(tab);
            settle();
            const QImage shot = w->grab().toImage();
            // Checks that the picture really shows the window before it is saved, for each of the
            // four combinations of form and tab.
            expectShowsWindow(*w, shot);
            saveScreenshot(shot, QStringLiteral("operator_%1_tab%2.png")
                                     .arg(wide ? QLatin1String("wide") : QLatin1String("narrow"))
                                     .arg(tab));
        }
        w->mnu_Exit_Click(2);
        settle();
    }
}

}  // namespace

// Over a rich analysis file, whose stored total (0.289) the columns do not
// give again: the opening shows what it computes and stores nothing, a unit
// option switched and back leaves the stored flag (-1) as it is, a box's own
// text typed again or Enter in it is no edit, an unedited OK keeps the
// worksheet and delivers no row, and Cancel puts back everything, the units
// the opening repaired included.
TEST_F(OperatorWorksheetTest, WhatWasNotEditedStaysAsTheFileHasIt) {
    ASSERT_TRUE(ReadAnalysisFile(g.analysis, g.session, g.settings,
                                 fixturePath("/analysis_rich.vlm")));
    // The opener's row is chosen after the file is read, so that reading cannot replace it.
    g.session.CurrentErrorSource = 6;
    // These two checks guard the test's own premises: without a stored total and a flag of -1, an
    // unwanted rewrite could go unnoticed.
    ASSERT_EQ(g.analysis.operatorWorksheet.OperatorTotalUncertainty, 0.289);
    ASSERT_EQ(g.analysis.operatorWorksheet.OperatorSUUseResolution, -1);
    const Analysis before = g.analysis;
    OperatorAnalysisWorksheet* w = open();
    EXPECT_TRUE(g.analysis.operatorWorksheet == before.operatorWorksheet);
    w->opt_Resolution[0][0]->click();
    w->opt_Resolution[0][1]->click();
    // A click on this option can store 1, as the Cancel test shows. Going there and back must
    // leave the file's -1, or merely looking at the other unit would alter the analysis.
    EXPECT_TRUE(g.analysis.operatorWorksheet == before.operatorWorksheet);
    w->mnu_Exit_Click(2);
    settle();
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());

    // Kept because opening the window again and retyping must not move the session's degrees of
    // freedom either.
    const double dofFound = g.session.OperatorDegreesOfFreedom;
    w = open();
    for (QLineEdit* b : {box(w, "FixedBox", 0), w->CorrelationBox}) {
        const QString text = b->text();
        // Retyping an empty text would prove nothing, so both boxes must show a value.
        ASSERT_FALSE(text.isEmpty());
        typeInto(b, text);
        EXPECT_TRUE(g.analysis.operatorWorksheet == before.operatorWorksheet)
            << b->objectName().toStdString() << " retyped";
        enterField(b);
        // Return is sent between entering and leaving the box, so that both the key and the loss
        // of focus have a chance to commit an unchanged text.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(b, &enter);
        leaveField(b);
        EXPECT_TRUE(g.analysis.operatorWorksheet == before.operatorWorksheet)
            << b->objectName().toStdString() << " Enter";
    }
    EXPECT_EQ(g.session.OperatorDegreesOfFreedom, dofFound);
    w->mnu_Exit_Click(1);
    settle();
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    // OK delivers a row only after an edit, so the opener's row keeps what the file gave it.
    EXPECT_TRUE(delivered_.empty());
}

// The opening shows the subject column computed from its limits while the
// file holds another uncertainty for it: an edit of the measuring column
// combines with the subject column as shown.
TEST_F(OperatorWorksheetTest, AnEditCombinesWithTheOtherColumnAsShown) {
    // A reference, so the checks below read the live analysis while the window changes it.
    OperatorWorksheet& ws = g.analysis.operatorWorksheet;
    // 2 mV at 100 %: 2 / sqrt 3 mV; the file says 0.5 mV.
    ws.OperatorSUFixedLimit = 0.002;
    ws.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.000");
    ws.OperatorSUConfidence = 100;
    // Deliberately at odds with the limits above, which give 1.1547 mV, so the checks can tell
    // which of the two values was used.
    ws.OperatorSUUncertainty = 0.0005;
    ws.OperatorColumnUsed = {true, false};
    ws.OperatorMTEConfidence = 95;
    ws.OperatorMTEUncertainty = 0.001;
    // Element 0 is unused; elements 1 and 2 include the two columns.
    ws.OperatorSourceIncluded = {0, 1, 1};
    const OperatorWorksheet found = ws;
    OperatorAnalysisWorksheet* w = open();
    // Opening may show 1.1547 mV but must not store it; the file's 0.5 mV stays until something is
    // edited.
    EXPECT_TRUE(ws == found);
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("3.0"));
    // The first edit, though made in the other column, also stores the subject column's computed
    // value, so that the stored parts agree with the stored total.
    EXPECT_NEAR(ws.OperatorSUUncertainty * 1000, 2.0 / std::sqrt(3.0), 1e-12);
    // sqrt(1.1547^2 + 3^2) = 3.2146 mV. Using the file's 0.5 mV instead would give 3.0414.
    EXPECT_NEAR(ws.OperatorTotalUncertainty * 1000, std::hypot(2.0 / std::sqrt(3.0), 3.0), 1e-12);
    EXPECT_NEAR(w->model().ShownTotal, std::hypot(2.0 / std::sqrt(3.0), 3.0), 1e-12);
}
