/*
 * Drives the user-defined worksheet through its handlers, menu commands and simulated keys, then
 * compares its boxes, grid cells and status bar with the analysis behind them. An equation text
 * takes effect when its lost-focus handler or a ReCalc runs: the value is computed, the
 * coefficients come from differentiation or from a row's own equation, and coefficient times
 * uncertainty gives the components of the combination. The opening shows results and a ReCalc
 * stores them. Prompts pile up in ui_ until a test clears them, and windows that block are
 * answered by lambdas armed before the call that opens them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidgetItem>
#include <QTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "document/SettingsReaders.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/NotesEditor.h"
#include "ui/FrontWindows.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheetFixture.h"

namespace {

// Every cell of the root variables' grid passed as a user passes it (F2 and
// Enter, or a Tab through it) enters nothing: no message, nothing changed.
TEST_F(UserErrorWorksheetTest, AGridCellPassedWithoutTypingChangesNothing) {
    // The file is read and recomputed before the worksheet opens, because the worksheet fills
    // itself from the analysis.
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    ui_->prompts.clear();
    SpreadGrid* ss = w->rootGrid().grid();
    // The copy is taken after opening and activation, so whatever those two do to the analysis
    // does not count as a change made by passing through the cells.
    const Analysis before = analysis;
    const int rows = analysis.root.RootVariableCount;
    ASSERT_GE(rows, 1);
    for (int row = 1; row <= rows; ++row) {
        // The range stops before ColIncl, so that column is left out. Row and column count from 1
        // here, as in cellText, while setCurrentCell below counts both from 0.
        for (int column = UserErrorWorksheet::ColName; column < UserErrorWorksheet::ColIncl;
             ++column) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(row).arg(column).toStdString());
            const QString shown = ss->cellText(row, column);
            ss->setFocus();
            ss->setCurrentCell(row - 1, column - 1);
            pressFocusKey(Qt::Key_F2);
            if (!ss->activeLineEditor())
                continue;  // a cell that takes no entry
            pressFocusKey(Qt::Key_Return);
            // The first prompt is read only when the check fails, so an empty list does no harm
            // here. The list is then cleared, which charges a message to the cell that caused it.
            EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts.front().text.toStdString();
            ui_->prompts.clear();
            EXPECT_EQ(ss->cellText(row, column), shown);
        }
    }
    // And out of the grid, to the equation box.
    w->txt_eqn_text->setFocus();
    // Leaving the grid runs handling of its own, which counts the rows; that must not change
    // anything either.
    QApplication::processEvents();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(analysis == before)
        << differingAnalysisValues(analysis, before).join(' ').toStdString();
}

// F1 in an equation, in the root variables or in the results opens the page
// their info button opens.
TEST_F(UserErrorWorksheetTest, F1OpensThePageOfTheBoxItIsPressedIn) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    w->mnu_CoefficientEq->trigger();  // shows the coefficient equation
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"txt_eqn_text", 633},
                 {"cbo_VariableName", 380},
                 {"txt_eqn_Coefficient", 380},
                 {"chkMeasSystem", 218}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // The controls are found by object name, so a renamed one fails the ASSERT below and is
        // not silently passed over.
        auto* focus = w->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    SpreadGrid* ss = w->rootGrid().grid();
    // Cleared so that the page read below comes from the key pressed in the grid.
    ui_->prompts.clear();
    EXPECT_FALSE(pressF1(ss));
    EXPECT_EQ(lastHelpPage(ui_->prompts), 215);
}

// The rich analysis's equation computes no result beside the combination it
// stored: the correlations opened from a current grid cell and closed by OK
// with nothing changed, or by Cancel, keep the combination as stored.
TEST_F(UserErrorWorksheetTest, CorrelationsLeftAsTheyWereKeepTheCombination) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    ui_->prompts.clear();
    const Analysis before = analysis;
    // A ReCalc would replace the stored combination by 0, because this equation gives no result.
    // If 0 were stored already, the test could not notice that.
    ASSERT_NE(analysis.root.UserCombinedUncertainty, 0.0);
    // Index 0 is OK and 1 is Cancel. Both rounds compare with the same copy, so a change made by
    // OK would fail the Cancel round too.
    for (const int exit : {0, 1}) {
        SCOPED_TRACE(exit == 0 ? "OK" : "Cancel");
        SpreadGrid* ss = w->rootGrid().grid();
        ss->setFocus();
        // setCurrentCell counts from 0, so this is the standard uncertainty of root variable 1.
        ss->setCurrentCell(0, UserErrorWorksheet::ColStdUncertainty - 1);
        QApplication::processEvents();
        // The lambda runs while mnu_Correlations_Click is waiting for the modal window, so it must
        // be armed before that call.
        whenModalOpens<CorrelationWorksheet>([exit](CorrelationWorksheet* c) { c->mnu_Exit_Click(exit); });
        w->mnu_Correlations_Click();
        EXPECT_TRUE(analysis == before)
            << differingAnalysisValues(analysis, before).join(' ').toStdString();
    }
}

// A root variable's worksheet closed by OK with nothing entered, or by
// Cancel, hands back nothing: no ReCalc of the equation that computes no
// result, and the analysis stays on the root variable it was on.
TEST_F(UserErrorWorksheetTest, ARootVariablesWorksheetLeftAsItWasChangesNothing) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    // With the warning off, the row's worksheet opens directly. Otherwise the warning window would
    // wait for an answer that nothing in this test gives.
    settings.ShowUserWorksheetMessage = false;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    ui_->prompts.clear();
    const Analysis before = analysis;
    // Row 1 is opened below. If it were the current root variable already, a failure to put the
    // old one back would go unseen.
    ASSERT_NE(analysis.root.CurrentRootVariable, 1);
    for (const int exit : {0, 1}) {
        SCOPED_TRACE(exit == 0 ? "OK" : "Cancel");
        whenModalOpens<UserSpreadSheet>([exit](UserSpreadSheet* s) { s->mnu_Exit_Click(exit); });
        w->rootGrid().grid()->setFocus();
        w->rootGrid().grid()->SetActiveCell(1, 1);
        w->state.CurrentRow = 1;
        w->mnu_Worksheet_Click();
        EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts.front().text.toStdString();
        ui_->prompts.clear();
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_TRUE(analysis == before)
            << differingAnalysisValues(analysis, before).join(' ').toStdString();
    }
}

// With a = 2 and b = 3, y = 6, dy/da = b = 3 and dy/db = a = 2. The three parts run on the same
// worksheet, so each later part starts from what the ReCalc before it left in the grid and the
// tables.
TEST_F(UserErrorWorksheetTest, ReCalcGivesValueCoefficientsAndTheCombination) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    // The value is shown before a ReCalc was asked for: the opening computes it for display.
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "3.0");
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, UserErrorWorksheet::ColCoefficient), "2.0");
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9);
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[2], 2, 1e-9);
    // Components 0.3 and 0.4: u = 0.5; 0.0625 / (0.3^4/10 + 0.4^4/20) = 29.9.
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
    // The effective degrees of freedom of 29.9 are stored rounded to a whole number.
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 30);
    EXPECT_EQ(w->ErrorSigmaBox->text(), "0.5000");
    EXPECT_EQ(w->DegreesFreedomBox->text(), "30");
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColComponent), "0.3 V");

    // An excluded variable drops out of the combination but keeps its value in the
    // equation: 2 + 2*3 = 8.
    w->txt_eqn_text->setPlainText("y = a + 2*b");
    w->rootGrid().setIncluded(2, false);
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "8.00");
    // dy/da is now 1, so a alone contributes 1 x 0.1 with its 10 degrees of freedom.
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 1, 1e-9);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.1, 1e-9);
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 10);
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, UserErrorWorksheet::ColComponent), "0.4 V")
        << "an excluded row keeps what it showed";

    // y = a*b without a: y is still 6 and b's coefficient dy/db = a = 2, so b contributes
    // 2 x 0.2 = 0.4 with its 20 degrees of freedom.
    w->txt_eqn_text->setPlainText("y = a*b");
    w->rootGrid().setIncluded(1, false);
    w->rootGrid().setIncluded(2, true);
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[2], 2, 1e-9);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.4, 1e-9);
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 20);
}

TEST_F(UserErrorWorksheetTest, ARootTheEquationNoLongerUsesHasNoCoefficient) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    // The coefficient of 3 is asserted first, so that the 0 found later shows an old coefficient
    // being removed and not one that was never there.
    ASSERT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9);
    // a leaves the equation: only b's 2 x 0.2 counts.
    w->txt_eqn_text->setPlainText("y = 2*b");
    w->mnu_Autocalc_Click();
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 0.0);
    // Without a coefficient both cells are blank, although the table holds 0. A coefficient
    // equation that fails shows "0" in its cell instead.
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "");
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColComponent), "");
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.4, 1e-12);
    // With a single component the result takes over its degrees of freedom: 0.4^4 / (0.4^4 / 20) =
    // 20.
    EXPECT_EQ(analysis.root.UserDegreesOfFreedom, 20);
}

TEST_F(UserErrorWorksheetTest, AnEquationOfNoRootLeavesNoCoefficientInU) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
    // A constant: neither root has any effect on y.
    w->txt_eqn_text->setPlainText("y = 5");
    w->mnu_Autocalc_Click();
    // A constant is a sound equation that clears the coefficients of both rows. An equation that
    // fails, by contrast, leaves the coefficients as they were.
    for (int row : {1, 2}) {
        EXPECT_EQ(analysis.root.RootSensitivityCoefficient[row], 0.0) << row;
        EXPECT_EQ(w->rootGrid().grid()->cellText(row, UserErrorWorksheet::ColCoefficient), "")
            << row;
        EXPECT_EQ(w->rootGrid().grid()->cellText(row, UserErrorWorksheet::ColComponent), "")
            << row;
    }
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0.0);
    // The box is compared as a number, so the format in which the zero is written does not matter.
    EXPECT_EQ(ControlNumber(w->ErrorSigmaBox->text()), 0.0) << w->ErrorSigmaBox->text().toStdString();
    // Back to the roots: their coefficients come back with them.
    w->txt_eqn_text->setPlainText("y = a*b");
    w->mnu_Autocalc_Click();
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9);
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
}

TEST_F(UserErrorWorksheetTest, CancelPutsTheTablesBackAndReportsToTheOpener) {
    // The receivers refer to these counters, so the counters must outlive the worksheet; it is
    // deleted below, before the test ends.
    int results = 0, cancels = 0;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(
        groups_, servicesOver(groups_),
        receivers([&](const UserDefinedResult&) { ++results; }, [&] { ++cancels; }));
    // This ReCalc stores the combination and the coefficients, which gives Cancel something to
    // undo.
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
    w->close();  // the close box runs Cancel
    // The queued deletion is carried out now, so the checks below see the state after the
    // worksheet has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    // The fixture sets neither a combination nor coefficients, so 0 is what the analysis held when
    // the worksheet opened.
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0);
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 0);
    // The report-back had ErrorFlag set; the unload clears it again.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(UserErrorWorksheetTest, FailuresAreToldOnceAndNeverHang) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // Computed and stored by a recalculation; the opening only shows it.
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9);
    w->txt_eqn_text->setPlainText("y = Frobnicate(a) * b");
    w->mnu_Autocalc_Click();
    // A ReCalc evaluates the equation for its value and again for the derivatives, yet the failure
    // must be told in a single message.
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{"The equation could not be evaluated: Unknown function: "
                                    "'Frobnicate' (error 35)."}));
    EXPECT_EQ(w->ComputedParamBox->text(), "") << "a failed value is no result";
    EXPECT_EQ(w->ErrorSigmaBox->text(), "");
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9)
        << "the opening's coefficient stays";

    // A loop ends on the step budget of one run: the recalculation's other
    // evaluations of it take no step.
    w->txt_eqn_text->setPlainText("y = a*b\nDo While True\nLoop");
    // stepsRun is a running total, so the steps of one ReCalc are measured as a difference.
    const qint64 before = w->evaluator().stepsRun();
    w->mnu_Autocalc_Click();
    // One more than the budget, because the step that goes beyond it is counted as well.
    EXPECT_EQ(w->evaluator().stepsRun() - before, UserEquationEvaluator::kStepBudget + 1);

    w->txt_eqn_text->setPlainText("a*b");
    w->mnu_Autocalc_Click();
    // The second ReCalc of the same improper text must stay silent: the message has been given and
    // no equation box has lost the focus since.
    w->mnu_Autocalc_Click();
    // Counting by the start of the text leaves out the messages of the failures above, which are
    // in the same list.
    const auto improperCount = [this] {
        int improper = 0;
        for (const QString& t : ui_->messageTexts())
            improper += t.startsWith("Equation is improperly stated.");
        return improper;
    };
    EXPECT_EQ(improperCount(), 1);
    // Once an equation box lost the focus, the message is shown again.
    w->txt_eqn_Coefficient_LostFocus();
    // The coefficient box's handler is enough to have the message shown again, although the
    // improper text stands in the other equation box.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(improperCount(), 2);
}

// An equation without "=" is told and gives no result: neither a value of 0
// nor the combination of the equation before it stands in the boxes or goes
// to the main table.
TEST_F(UserErrorWorksheetTest, AnImproperEquationLeavesNoResultStanding) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
    // The first text has no "=" at all. The second has one on its second line only, which does not
    // help: the first line must have it.
    for (const char* text : {"a*(b", "k\ny = a*b"}) {
        w->txt_eqn_text->setPlainText(text);
        w->mnu_Autocalc_Click();
        EXPECT_EQ(w->ComputedParamBox->text(), "") << text;
        EXPECT_EQ(w->ErrorSigmaBox->text(), "") << text;
        EXPECT_EQ(w->DegreesFreedomBox->text(), "") << text;
        // The ReCalc at the start stored 0.5, so 0 here means that the old combination was taken
        // out of the analysis.
        EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0) << text;
        EXPECT_EQ(w->DisplayedCombinedUncertainty, 0) << text;  // what OK hands on
        w->txt_eqn_Coefficient_LostFocus();  // the next text is told again
    }
    // One message for each of the two texts, and no other message beside them.
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>(
                  2, "Equation is improperly stated.  Correct form is variable = expression.")));
    w->txt_eqn_text->setPlainText("y = a*b");
    // A proper equation brings the value and the combination back, so the improper ones left
    // nothing behind that blocks a later ReCalc.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
}

// A name another row holds, in any letter case, is refused once: the first
// variable would otherwise drop out of the equation without a word.
TEST_F(UserErrorWorksheetTest, ASecondRowOfANameIsRefused) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->mnu_Autocalc_Click();
    // " B " is b once the blanks around it are cut off and the letter case is ignored.
    for (const char* name : {"a", " B "}) {
        ui_->prompts.clear();
        // Row 3 is the first free row; a name accepted there would raise the count to 3.
        typeInto(w, 3, UserErrorWorksheet::ColName, name);
        ASSERT_EQ(ui_->prompts.size(), 1u) << name;
        EXPECT_EQ(ui_->prompts[0].title, "Inappropriate Variable Name");
        EXPECT_EQ(w->rootGrid().grid()->cellText(3, UserErrorWorksheet::ColName), "") << name;
        EXPECT_EQ(analysis.root.RootVariableCount, 2) << name;
    }
    // Its own name typed again is no second row.
    ui_->prompts.clear();
    // The row being edited must be left out of the comparison, or confirming an unchanged name
    // would be refused.
    typeInto(w, 1, UserErrorWorksheet::ColName, "a");
    EXPECT_TRUE(ui_->prompts.empty());
    w->mnu_Autocalc_Click();
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
}

TEST_F(UserErrorWorksheetTest, TitleRuleAndEquationFont) {
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle(""), "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  User Defined "),
              "User Defined Error Worksheet");
    EXPECT_EQ(UserErrorWorksheet::WorksheetTitle("  Thermal drift "), "Thermal drift");
    // The size goes in steps and not in proportion to the scale: 1.5 gives 10, both 1.4 and 1.1
    // give 8, and 1.0 gives 7. The first element fixes the pair type that the braces after it are
    // converted to.
    for (auto [scale, size] : {std::pair{1.5, 10}, {1.4, 8}, {1.1, 8}, {1.0, 7}})
        EXPECT_EQ(UserErrorWorksheet::BaseFontSize(scale), size) << scale;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    EXPECT_EQ(w->txt_eqn_text->font().family(), "Arial");
    EXPECT_EQ(w->txt_eqn_text->font().pointSize(), 10);
}

// The coefficient box's text as the user types it.
void typeCoefficient(UserErrorWorksheet* w, const QString& text) {
    // Setting the text stores nothing by itself. The handler is called directly, so no real change
    // of focus is needed, and it takes the text for the variable chosen in cbo_VariableName.
    w->txt_eqn_Coefficient->setPlainText(text);
    w->txt_eqn_Coefficient_LostFocus();
}

QString plain(const QString& rtf) {
    // The equations are stored as RTF, so they are compared as plain text, without blanks or line
    // ends at either end.
    return rtfToPlainText(rtf).trimmed();
}

TEST_F(UserErrorWorksheetTest, ACoefficientEquationGivesItsRowsCoefficient) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // k is set on the line below the one that uses it, and the value 2 x 3^2 = 18 shows that y
    // sees it all the same.
    w->txt_eqn_text->setPlainText("y = a * k\nk = b ^ 2");
    w->txt_eqn_text_LostFocus();
    ASSERT_EQ(w->ComputedParamBox->text(), "18.00");
    // d/db of a*b^2 = 2ab = 12 by central differences.
    ASSERT_NEAR(analysis.root.RootSensitivityCoefficient[2], 12, 1e-6);

    w->equations().mnu_CoefficientEq_Click();
    EXPECT_TRUE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    // The list follows the order of the root variables from index 0, so index 0 is a, variable 1
    // of the tables.
    ASSERT_EQ(w->cbo_VariableName->count(), 2);
    EXPECT_EQ(w->cbo_VariableName->currentIndex(), 0);
    EXPECT_EQ(w->pnl_CfHeaderCaption->text(), "          a Sensitivity Coefficient Equation");

    // The parameter equation's k is there for the coefficient equation: b^2 = 9.
    typeCoefficient(w, "= k");
    EXPECT_EQ(plain(analysis.root.RootCoefficientEquations[1]), "= k");
    // The 9 is the evaluated k and not a numerical derivative, so it is compared for equality; the
    // differentiated coefficients are compared within a tolerance.
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 9);
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    // Components 0.1 x 9 and 0.2 x 12.
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, std::sqrt(0.81 + 5.76), 1e-9);

    // ReCalc keeps an equation-driven coefficient and differentiates the rest.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    // b has no equation of its own and is differentiated again: 2ab = 2 x 2 x 3 = 12.
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[2], 12, 1e-6);

    // Another variable shows its own (empty) equation; back again shows a's.
    w->cbo_VariableName->setCurrentIndex(1);
    // No handler is called here: the change of the index itself must swap the text and the
    // caption.
    EXPECT_EQ(w->txt_eqn_Coefficient->toPlainText(), "");
    EXPECT_EQ(w->pnl_CfHeaderCaption->text(), "          b Sensitivity Coefficient Equation");
    w->cbo_VariableName->setCurrentIndex(0);
    EXPECT_EQ(w->txt_eqn_Coefficient->toPlainText().trimmed(), "= k");

    // Without "=" the text is kept but not evaluated.
    typeCoefficient(w, "k");
    EXPECT_EQ(plain(analysis.root.RootCoefficientEquations[1]), "k");
    // The 9 is left from "= k", the last text that was evaluated.
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 9);
    EXPECT_TRUE(ui_->messageTexts().empty());

    // A first line without "=" below which one has it: the message every time.
    typeCoefficient(w, "k\nz = 1");
    // The same text given twice brings two messages, because leaving the box tells it again; a
    // repeated ReCalc would stay silent.
    typeCoefficient(w, "k\nz = 1");
    EXPECT_EQ(ui_->messageTexts(),
              (std::vector<QString>{
                  "Equation is improperly stated.  Correct form is variable = expression.",
                  "Equation is improperly stated.  Correct form is variable = expression."}));

    // One that fails gives 0 and says why in the status bar, not in a box.
    typeCoefficient(w, "= Frobnicate(a)");
    // A failed coefficient equation sets its row's coefficient to 0, whereas a failed parameter
    // equation leaves the coefficients alone.
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 0);
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "0");
    EXPECT_EQ(w->sb->currentMessage(), " The coefficient equation of a could not be evaluated: "
                                       "Unknown function: 'Frobnicate'  ");
    // These are still the two messages from above: the failure of a coefficient equation adds no
    // box.
    EXPECT_EQ(ui_->messageTexts().size(), 2u);
}

TEST_F(UserErrorWorksheetTest, DeletingCellsRecomputesEveryRowOnTheSamePrograms) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->txt_eqn_text->setPlainText("y = a * k\nk = b ^ 2");
    w->txt_eqn_text_LostFocus();
    typeCoefficient(w, "= k");
    ASSERT_EQ(analysis.root.RootSensitivityCoefficient[1], 9);

    // Delete b's standard uncertainty: its component goes, a's coefficient
    // equation still sees k (it is not a failure that shows 0).
    w->rootGrid().grid()->setFocus();
    // Column first, then row: this is b's standard uncertainty. The index 4 passed to
    // mnu_Edit_Click below is Delete.
    w->rootGrid().grid()->SetActiveCell(UserErrorWorksheet::ColStdUncertainty, 2);
    w->mnu_Edit_Click(4);
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, UserErrorWorksheet::ColStdUncertainty), "");
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "9.0");
    // Only a's component of 0.1 x 9 is left.
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, 0.9, 1e-9);
    // b's mean is still there, so y stays 2 x 3^2 although b has no uncertainty.
    EXPECT_EQ(w->ComputedParamBox->text(), "18.00");
    EXPECT_FALSE(w->state.GridEditInProgress);

    // b's mean deleted: k = 0, so the value and a's coefficient are 0, also
    // after the ReCalc that ends the command.
    w->rootGrid().grid()->SetActiveCell(UserErrorWorksheet::ColMean, 2);
    // Without a mean b counts as 0. Then k = 0 makes both y and a's coefficient 0, and with b's
    // uncertainty gone as well nothing is left to combine.
    w->mnu_Edit_Click(4);
    EXPECT_EQ(w->ComputedParamBox->text(), "0.00");
    EXPECT_EQ(analysis.root.UserComputedValue, 0);
    EXPECT_EQ(analysis.root.RootSensitivityCoefficient[1], 0);
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0);
}

TEST_F(UserErrorWorksheetTest, EveryActivationStartsTheWorksheetAfresh) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // The indexes 1 to 4 are Cut, Copy, Paste and Delete, the same numbers that mnu_Edit_Click
    // takes. The tab separates the caption from the shortcut shown beside it.
    EXPECT_EQ(w->mnu_Edit[1]->text(), "Cu&t\tCtrl+X");
    EXPECT_EQ(w->mnu_Edit[2]->text(), "&Copy\tCtrl+C");
    EXPECT_EQ(w->mnu_Edit[3]->text(), "&Paste\tCtrl+V");
    EXPECT_EQ(w->mnu_Edit[4]->text(), "&Delete\tDel");
    EXPECT_EQ(w->sb->currentMessage(), " Root Variables Data Table Row 1  ");

    w->equations().mnu_CoefficientEq_Click();
    // The open coefficient panel, the active cell and the current row are moved away from their
    // starting state, so that the reset made by Form_Activate can be seen.
    w->rootGrid().grid()->SetActiveCell(3, 2);
    w->state.CurrentRow = 2;
    // Typed but not yet committed: the activation commits and recomputes it.
    w->txt_eqn_text->setPlainText("y = a + b");
    analysis.notes.RootVariableDescriptions[1] = "  Gain  ";
    analysis.root.RootVariableComments[1] = "first line\r\nsecond line";
    w->Form_Activate();
    EXPECT_FALSE(w->mnu_CoefficientEq->isChecked());
    EXPECT_FALSE(w->pnl_eqn_Coefficient->isVisibleTo(w));
    EXPECT_EQ(w->rootGrid().grid()->ActiveRow(), 1);
    EXPECT_EQ(w->rootGrid().grid()->ActiveCol(), 1);
    EXPECT_EQ(w->state.CurrentRow, 1);
    // 2 + 3 = 5. The new text stood only in the box, so Form_Activate must have taken it over
    // before it computed.
    EXPECT_EQ(w->ComputedParamBox->text(), "5.00");
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[2], 1, 1e-9);
    // A row with a description shows it without the blanks around it; without one the status bar
    // named just the table and the row.
    EXPECT_EQ(w->sb->currentMessage(), " Root Variable 1 - Gain  ");
    // The comment has two lines, and the label takes the text up to the line break.
    EXPECT_EQ(w->sbComment->text(), " first line ");
}

TEST_F(UserErrorWorksheetTest, EditMenuOnTheEquationBoxEndsWithAReCalc) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->txt_eqn_text->setFocus();
    // Copy and Cut act on the selection, so the whole text is selected first.
    w->txt_eqn_text->selectAll();
    w->mnu_Edit_Click(2);
    // The box shows the stored "y = a*b" with blanks around its operators, and the clipboard gets
    // the text as shown.
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "y = a * b");
    w->mnu_Edit_Click(1);
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), "");
    // An empty equation computes nothing: the value stays.
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    QApplication::clipboard()->setText("y = a + b");
    w->mnu_Edit_Click(3);
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "y = a + b");
    EXPECT_EQ(w->ComputedParamBox->text(), "5.00");
    // The opening stores no coefficient and the new value alone would not prove a ReCalc; the
    // stored 1 for dy/da does.
    EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 1, 1e-9);
}

TEST_F(UserErrorWorksheetTest, ReturningFromAnotherWindowIsAnActivationAMessageBoxIsNot) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->activateWindow();
    QCoreApplication::processEvents();
    // Whether a window becomes active is up to the platform. Without activation the two cases
    // below cannot be told apart, so the test is skipped.
    if (!w->isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    // The open coefficient panel serves as the marker: an activation unchecks its menu item, so a
    // checked item means that none has taken place.
    w->equations().mnu_CoefficientEq_Click();

    QMessageBox box;
    box.show();
    box.activateWindow();
    QCoreApplication::processEvents();
    box.close();
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->mnu_CoefficientEq->isChecked()) << "a question changes nothing";

    QDialog other;
    // A plain dialog with the object name of another worksheet stands for a real window that the
    // user returns from.
    other.setObjectName("CorrelationWorksheet");
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    other.close();
    w->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->mnu_CoefficientEq->isChecked());
}

TEST_F(UserErrorWorksheetTest, RestoreWarningMessagesAndTheNotesCaption) {
    // All warnings on: the restore item stays hidden.
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    EXPECT_FALSE(w->mnuShowMessages->isVisible());
    EXPECT_EQ(w->mnu_Notes->text(), "&Notes");
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The file turns the delete warning off, which gives the restore item something to restore.
    // The options are then read before the worksheet opens, since its menu is set up from them.
    writeIni("[Messages]\r\nBypassUserDeleteMsg=True\r\nBypassUserDeleteOpt=1\r\n");
    ReadMessageOptions(settings);
    ASSERT_FALSE(settings.ShowUserDeleteMessage);
    analysis.notes.UserWorksheetNotes = "{\\rtf1\\ansi Calibrated at 23 C.\\par}";
    w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    EXPECT_TRUE(w->mnuShowMessages->isVisible());
    // The stars tell the user that this worksheet has notes; the caption was plain while there
    // were none.
    EXPECT_EQ(w->mnu_Notes->text(), "* &Notes *");
    w->mnuShowMessages_Click();
    EXPECT_FALSE(w->mnuShowMessages->isVisible());
    EXPECT_TRUE(settings.ShowUserDeleteMessage && settings.ShowUserInsertMessage &&
                settings.ShowUserWorksheetMessage);
    // All three keys are written, although only the delete warning was off, so that no warning is
    // turned off again when the options are next read.
    for (const char* key : {"BypassUserWkshtMsg", "BypassUserDeleteMsg", "BypassUserInsertMsg"})
        EXPECT_EQ(GetProfileString("Messages", key, "", 60), "False") << key;
    // After a restart the warning shows again.
    settings.ShowUserDeleteMessage = false;
    // The setting is false at this point, so true afterwards can come only from what
    // mnuShowMessages_Click wrote to the profile.
    ReadMessageOptions(settings);
    EXPECT_TRUE(settings.ShowUserDeleteMessage);

    // The spy takes the place of the notes editor and counts how often it is opened.
    SeamSpy notes(setNotesEditor);
    w->mnu_Notes_Click();
    EXPECT_EQ(notes.opened, 1);
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(UserErrorWorksheetTest, NamesTheEquationDoesNotUseAreMarked) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // setCellText changes the cell's text without an entry. The name a is now a part of ab, and
    // finding ab in the equation must not count as a use of a.
    w->rootGrid().grid()->setCellText(2, UserErrorWorksheet::ColName, "ab");
    // The result is 1 here, with a in row 1 the one name marked. It is -1 when both names are
    // used, and 0 when both rows are excluded.
    EXPECT_EQ(w->gridEditor().MarkVariablesNotInEquation("y = ab"), 1);
    // item counts from 0, so these are the names in rows 1 and 2.
    const QTableWidgetItem* a = w->rootGrid().grid()->item(0, 0);
    const QTableWidgetItem* ab = w->rootGrid().grid()->item(1, 0);
    EXPECT_TRUE(a->font().bold());
    EXPECT_EQ(a->foreground().color(), QColor(180, 0, 0));
    EXPECT_FALSE(ab->font().bold());
    EXPECT_EQ(ab->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(w->gridEditor().MarkVariablesNotInEquation("y = a * ab"), -1);
    // Marking works both ways: a name that the new equation uses loses the bold type it had from
    // the call before.
    EXPECT_FALSE(a->font().bold());
    w->rootGrid().setIncluded(1, false);
    w->rootGrid().setIncluded(2, false);
    EXPECT_EQ(w->gridEditor().MarkVariablesNotInEquation("y = a * ab"), 0);
}

// The marks come from the equation as the analysis holds it, the same after
// saving and reopening as when it was typed.
TEST_F(UserErrorWorksheetTest, AReopenedAnalysisMarksTheNamesAsTheTypedEquationDid) {
    // An analysis that can be saved: every table as a new analysis has it.
    ResetAnalysis(analysis, session, settings);
    // The home folder is pointed at the test's scratch directory, and its Temp folder is made
    // before the analysis is saved.
    settings.HomeFolder = scratch(QStringLiteral("home"));
    QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
    analysis.root.RootVariableCount = 3;
    ResizeErrorSourceTables(analysis, session, 3);
    // The tables start at index 1 and this array at 0, hence names[i - 1] in the loop.
    const char* names[] = {"D", "A", "Q"};
    for (int i = 1; i <= 3; ++i) {
        analysis.root.RootVariableNames[i] = names[i - 1];
        analysis.root.RootIncluded[i] = true;
        analysis.root.RootOffsetUnitFactor[i] = 1;
        analysis.root.RootStdUncertainty[i] = 0.01;
        analysis.root.RootStdUncertaintyFormat[i] = "#,##0.000";
        analysis.root.RootMeanValue[i] = 2;
        analysis.root.RootMeanValueFormat[i] = "#,##0.00";
    }
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    // The marks are read back from the grid itself as the colour of the three names, true where
    // the name is in the marking red.
    const auto marks = [](UserErrorWorksheet* w) {
        QList<bool> m;
        for (int row = 0; row < 3; ++row)
            m << (w->rootGrid().grid()->item(row, 0)->foreground().color() == QColor(180, 0, 0));
        return m;
    };
    // D and A occur in the equation, A as the argument of Cos, and Q does not, so only the third
    // name is marked.
    const QList<bool> expected{false, false, true};
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    w->txt_eqn_text->setPlainText("L = D * Cos(A)");
    session.UserEdited = true;
    w->txt_eqn_text_LostFocus();
    ASSERT_EQ(marks(w), expected);
    // The worksheet is closed before saving, so the second worksheet starts from what the file
    // gives and not from what the first one shows.
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString path = scratch(QStringLiteral("marks.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path))
        << (ui_->prompts.empty() ? std::string() : ui_->prompts.back().text.toStdString());
    // The analysis is emptied before the file is read, so that names and equation compared
    // afterwards come from the file.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    RecomputeAfterLoad(analysis, session, settings);
    w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "L = D * Cos(A)");
    EXPECT_EQ(marks(w), expected);
}

TEST_F(UserErrorWorksheetTest, TheResultPanelShowsTheCombination) {
    struct Case {
        double dof1, dof2;
        bool secondIncluded;
        double unitFactor;
        const char* sigma;
        const char* dof;
    };
    // Components 0.3 and 0.4 of y = a*b at a = 2, b = 3.
    const Case cases[] = {
        {10, 20, true, 1, "0.5000", "30"},
        {0, 0, true, 1, "0.5000", "\u221E"},
        {4999, 0, false, 1, "0.3000", "4,999"},
        {5000, 0, false, 1, "0.3000", "\u221E"},
        {10, 20, true, 1000, "500.0000", "30"},
        // Two significant digits where the stored decimals would leave one.
        {10, 20, true, 0.001, "0.00050", "30"},
    };
    // Degrees of freedom of 0 stand for infinite ones; 4999 is shown as a number and 5000 as
    // infinite. The combination is shown times the unit factor: 0.5 x 1000 gives 500.0000, and 0.5
    // x 0.001 gives 0.0005, which gets a fifth decimal to show two significant digits.
    for (const Case& c : cases) {
        analysis.root.RootDegreesOfFreedom[1] = c.dof1;
        analysis.root.RootDegreesOfFreedom[2] = c.dof2;
        analysis.root.RootIncluded[2] = c.secondIncluded;
        // An excluded b counts as 0 in the equation, so a's coefficient is given.
        analysis.root.UserParameterEquation = c.secondIncluded ? "y = a*b" : "y = 3*a";
        analysis.records.SUParameter.ToleranceUnitFactor = c.unitFactor;
        // Read anew in each round, because the ReCalc of the round before has stored its own
        // combination.
        const double stored = analysis.root.UserCombinedUncertainty;
        // The table values and the unit factor must be set before this call, since the opening
        // computes its display from them.
        UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        EXPECT_EQ(w->ErrorSigmaBox->text(), c.sigma) << c.dof1 << " " << c.unitFactor;
        EXPECT_EQ(w->DegreesFreedomBox->text(), QString::fromUtf8(c.dof)) << c.dof1;
        // The opening shows the combination and stores nothing; a
        // recalculation stores it. The display is scaled, the stored value is
        // not.
        EXPECT_EQ(analysis.root.UserCombinedUncertainty, stored);
        w->mnu_Autocalc_Click();
        EXPECT_EQ(w->ErrorSigmaBox->text(), c.sigma);
        // With b excluded a is the only component: 3 x 0.1 = 0.3. The unit factor does not enter
        // the stored value.
        EXPECT_NEAR(analysis.root.UserCombinedUncertainty, c.secondIncluded ? 0.5 : 0.3, 1e-9);
        // Closed and deleted so that the next round opens a new worksheet filled from its own
        // case.
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UserErrorWorksheetTest, BadEquationsEmptyTheResultsAndOkReportsNone) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // This gives the results that the equations below must not leave standing: the value 6, the
    // coefficients 3 and 2 and the combination 0.5.
    w->mnu_Autocalc_Click();
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-9);
    analysis.mainTable.rows[11].ErrorSourceStdUncertainty = 0.25;  // what the main table holds
    // In turn a syntax error, a division by b - 3 = 0, an unknown function, an endless loop and a
    // text where a number is needed. No sound equation comes in between, so the later ones also
    // follow on a failure.
    for (const char* bad : {"y = a +* b", "y = a / (b - 3)", "y = Frobnicate(a) * b",
                            "y = a * b\nDo While True\nLoop", "y = \"text\""}) {
        SCOPED_TRACE(bad);
        w->txt_eqn_text->setPlainText(bad);
        const qint64 before = w->evaluator().stepsRun();
        w->txt_eqn_text_LostFocus();
        // A loop ends on one run's budget for the value and one for the
        // recalculation that follows, whatever else that asks of it.
        EXPECT_LE(w->evaluator().stepsRun() - before, 2 * (UserEquationEvaluator::kStepBudget + 1));
        // Not computed: nothing stands as a result, nothing of it is kept.
        EXPECT_EQ(analysis.root.UserComputedValue, 6);
        // The analysis keeps the last computed value of 6 while the box is blank, so the box is
        // what shows the user that there is no result.
        EXPECT_EQ(w->ComputedParamBox->text(), "");
        EXPECT_EQ(w->ErrorSigmaBox->text(), "");
        EXPECT_EQ(w->DegreesFreedomBox->text(), "");
        EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0.0);
        // The coefficients are those of the ReCalc at the start: a failed equation replaces the
        // combination by 0 but not the coefficients.
        EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[1], 3, 1e-9);
        EXPECT_NEAR(analysis.root.RootSensitivityCoefficient[2], 2, 1e-9);
        EXPECT_EQ(analysis.root.RootVariableNames[1], "a");
        EXPECT_EQ(analysis.root.RootMeanValue[2], 3);
        // ReCalc fails the same way.
        ui_->prompts.clear();
        w->mnu_Autocalc_Click();
        EXPECT_EQ(w->ComputedParamBox->text(), "");
        EXPECT_EQ(w->ErrorSigmaBox->text(), "");
        // OK refuses: the worksheet stays and the main table keeps its value.
        ui_->prompts.clear();
        // Index 0 is OK. It must refuse with one message and hand nothing on.
        w->mnu_Click(0);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Compute Failure");
        EXPECT_TRUE(ui_->prompts[0].text.endsWith("or the root variables, or Cancel."));
        // Without a Cancel to press the message does not offer it.
        w->mnu_Cancel->setEnabled(false);
        ui_->prompts.clear();
        w->mnu_Click(0);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.endsWith("or the root variables."));
        // Enabled again for the next round, whose first message must offer Cancel.
        w->mnu_Cancel->setEnabled(true);
        EXPECT_EQ(OpenUserErrorWorksheet(), w);
        EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.25);
    }
    // A sound equation again gives its results, and OK reports them.
    ui_->prompts.clear();
    w->txt_eqn_text->setPlainText("y = a*b");
    w->txt_eqn_text_LostFocus();
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    EXPECT_EQ(w->ErrorSigmaBox->text(), "0.5000");
    // The list was cleared before the sound equation was set, so neither leaving the box nor the
    // ReCalc has brought a message.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UserErrorWorksheetTest, ANameThatIsNoRootVariableIsToldByName) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->txt_eqn_text->setPlainText("y = a*b + Z");
    w->txt_eqn_text_LostFocus();
    w->mnu_Autocalc_Click();
    // Z counts as 0, so y still has its value; the unknown name is told in the status bar as a
    // notice and is no failure.
    EXPECT_EQ(w->sb->currentMessage(),
              " The equation uses Z, which is no root variable: it counts as 0.  ");
    // Names the equation assigns itself and pi are its own.
    w->txt_eqn_text->setPlainText("y = a*c + pi\nc = b");
    // c is set on the second line and pi is known to the equation language, so neither may be
    // reported as a missing root variable.
    w->mnu_Autocalc_Click();
    EXPECT_FALSE(w->sb->currentMessage().contains("no root variable"))
        << w->sb->currentMessage().toStdString();
}

// An equation without a value says why in the status bar, and the rows'
// derivative messages give the same reason; a function is never taken for a
// name that counts as 0.
TEST_F(UserErrorWorksheetTest, AnEquationWithoutAValueTellsWhy) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    const struct {
        const char* equation;
        const char* reason;
    } cases[] = {
        {"y = Frobnicate(a) * b", "Unknown function: 'Frobnicate'"},
        {"y = a / (b - 3)", "Division by zero"},
        {"y = a * 1E308 * 10", "Overflow: the result exceeds the range of a number"},
        {"y = a*b\nDo While True\nLoop", "The script ran too long and was stopped"},
    };
    // b - 3 is 0 at b = 3, and 2 x 1E308 is already beyond the largest double, about 1.8E308. The
    // reason is written once for each case because it must appear word for word in two places.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        w->txt_eqn_text->setPlainText(c.equation);
        w->mnu_Autocalc_Click();
        EXPECT_EQ(w->sb->currentMessage(),
                  QStringLiteral(" The equation could not be evaluated: %1  ").arg(c.reason));
        // The message kept for row 1 must carry the same reason as the status bar, so that a
        // missing coefficient is explained by its true cause.
        EXPECT_EQ(session.CoefficientMessages.at(1, 3),
                  QStringLiteral("Unable to compute a value for the parameter (%1).").arg(c.reason));
    }
    // Corrected, the equation has its value and the status bar no reason left.
    w->txt_eqn_text->setPlainText("y = a*b");
    // The ReCalc must also take the old reason out of the status bar, or it would contradict the
    // new value.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(w->ComputedParamBox->text(), "6.00");
    EXPECT_FALSE(w->sb->currentMessage().contains("could not be evaluated"))
        << w->sb->currentMessage().toStdString();
}

// ReCalc of an equation without a value says why in one box, as the
// equation-language reference names the error, the place of a syntax error
// included; the results stay empty. Also with no root variable at all.
TEST_F(UserErrorWorksheetTest, ReCalcTellsWhyTheEquationHasNoValueOnce) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // e^710 is beyond the largest double, and Log(0) has no value. The expected texts are looked
    // for inside the message, so "at character" is enough to show that a syntax error comes with
    // its place.
    const struct {
        const char* equation;
        const char* told;
    } cases[] = {
        {"y = Exp(710) * a",
         "The equation could not be evaluated: Overflow: the result exceeds the range of a "
         "number (error 6)."},
        {"y = Log(0) + b",
         "The equation could not be evaluated: Invalid procedure call or argument: 'Log' "
         "(error 5)."},
        {"y = 2 * (", "at character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        // Cleared in each round, so the count of 1 below stands for this equation's ReCalc alone.
        ui_->prompts.clear();
        w->txt_eqn_text->setPlainText(QString::fromLatin1(c.equation));
        w->mnu_Autocalc_Click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.contains(QString::fromLatin1(c.told)))
            << ui_->prompts[0].text.toStdString();
        EXPECT_EQ(ui_->prompts[0].title, "Compute Failure");
        EXPECT_TRUE(w->ComputedParamBox->text().isEmpty());
        EXPECT_TRUE(w->ErrorSigmaBox->text().isEmpty());
    }
    // The prompt of the last round is still in the list. For a syntax error it also quotes the
    // line it was found in.
    EXPECT_TRUE(ui_->prompts[0].text.contains("\"y = 2 * (\""));
}

TEST_F(UserErrorWorksheetTest, ReCalcWithoutRootVariablesTellsTheError) {
    // The loop starts at 1 because index 0 holds no variable. The names are emptied as well as the
    // count set to 0, so that the two agree.
    for (int i = 1; i < analysis.root.RootVariableNames.size(); ++i)
        analysis.root.RootVariableNames[i].clear();
    analysis.root.RootVariableCount = 0;
    analysis.root.UserParameterEquation.clear();
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ui_->prompts.clear();
    // 1/0 fails without the help of a root variable, so the ReCalc must evaluate the equation even
    // though there is no row to differentiate for.
    w->txt_eqn_text->setPlainText(QStringLiteral("y = 1/0"));
    w->mnu_Autocalc_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The equation could not be evaluated: Division by zero (error 11).");
    EXPECT_TRUE(w->ComputedParamBox->text().isEmpty());
}

// The factor between a standard uncertainty and its 95 % limits for infinite degrees of freedom: u
// = L / 1.96 and L = 1.96 u. Limits of 0.2 give 0.102, and an uncertainty of 0.1 gives 0.196.
constexpr double kZ975 = 1.95996398454005423552;

TEST_F(UserErrorWorksheetTest, FillingShowsTheStoredValues) {
    // Row 1 gets a unit factor and a coefficient of 0, and row 2 scaled units and a very large
    // coefficient, to see how the filling deals with unset and with extreme values.
    analysis.root.RootOffsetUnitFactor[1] = 0;
    analysis.root.RootSensitivityCoefficient[1] = 0;
    analysis.root.RootSensitivityCoefficientFormat[1] = "#,##0.00";
    analysis.root.RootSensitivityCoefficient[2] = 2e7;
    analysis.root.RootOffsetUnitFactor[2] = 1000;
    analysis.root.RootOffsetUnits[2] = "mV";
    analysis.root.RootErrorLimits[2] = 0.0005;
    analysis.root.RootErrorLimitsFormat[2] = "#,##0.00000";
    analysis.root.RootUnitDigitOffset[2] = 3;
    analysis.root.RootConfidence[2] = 95;
    analysis.root.RootConfidenceFormat[2] = "#,##0.0";
    analysis.root.UserCombinedUncertainty = 0.5;
    analysis.root.UserDegreesOfFreedom = 12;
    analysis.records.SUParameter.OffsetUnits = "mV";
    // The worksheet is built directly and filled by Form_Load, without ShowUserErrorWorksheet, so
    // the checks see what the filling alone does.
    UserErrorWorksheet w(UserErrorWorksheet::partsOf(groups_), servicesOver(groups_));
    w.Form_Load();
    // A factor of 0 would turn the scaled amounts of the row into 0, so the filling replaces it by
    // 1 in the table itself.
    EXPECT_EQ(analysis.root.RootOffsetUnitFactor[1], 1);
    EXPECT_EQ(w.rootGrid().grid()->cellText(1, UserErrorWorksheet::ColCoefficient), "");
    EXPECT_EQ(analysis.root.RootSensitivityCoefficientFormat[1], "#.000E+");
    EXPECT_EQ(analysis.root.RootSensitivityCoefficientFormat[2], "#.000E+");
    // 0.2 x 1000 = 200 in mV, with the four decimals of the row's own format.
    EXPECT_EQ(w.rootGrid().grid()->cellText(2, UserErrorWorksheet::ColStdUncertainty), "200.0000 mV");
    // 0.0005 x 1000 = 0.5 in mV.
    EXPECT_EQ(w.rootGrid().grid()->cellText(2, UserErrorWorksheet::ColErrorLimits), "0.50 mV");
    EXPECT_EQ(w.rootGrid().grid()->cellText(2, UserErrorWorksheet::ColConfidence), "95.0");
    // 2e7 x 0.2 = 4,000,000. The component belongs to the result y and is not multiplied by the
    // row's unit factor of 1000.
    EXPECT_EQ(w.rootGrid().grid()->cellText(2, UserErrorWorksheet::ColComponent), "4,000,000 V");
    EXPECT_EQ(w.rootGrid().grid()->cellText(1, UserErrorWorksheet::ColMean), "2.00");
    EXPECT_EQ(w.ErrorUnitsBox->text(), "mV");
    // Filling the cells must not count as an edit by the user.
    EXPECT_FALSE(w.rootGrid().grid()->ChangeMade());

    // The degrees of freedom box.
    struct Case {
        double dof, combined;
        const char* shown;
    };
    // Degrees of freedom of 0 or of 5000 and more show the infinity sign only when there is a
    // combination for them to belong to; with a combination of 0 the box stays blank.
    const Case cases[] = {
        {0, 0.5, "\u221E"}, {5000, 0.5, "\u221E"}, {7000, 0.5, "\u221E"}, {4999, 0.5, "4,999"},
        {0, 0, ""},         {5000, 0, ""}};
    for (const Case& c : cases) {
        analysis.root.UserDegreesOfFreedom = c.dof;
        analysis.root.UserCombinedUncertainty = c.combined;
        // Each case needs a new worksheet, because the box is filled from the analysis while
        // loading.
        UserErrorWorksheet v(UserErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        v.Form_Load();
        EXPECT_EQ(v.DegreesFreedomBox->text(), QString::fromUtf8(c.shown)) << c.dof;
    }

    // No root variables: no rows.
    analysis.root.RootVariableCount = 0;
    UserErrorWorksheet empty(UserErrorWorksheet::partsOf(groups_), servicesOver(groups_));
    empty.Form_Load();
    EXPECT_EQ(empty.rootGrid().grid()->DataRowCnt(), 0);
}

TEST_F(UserErrorWorksheetTest, CancelIsRefusedOnceRowsWereInsertedOrDeleted) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // The flag is set by hand in place of a row insert or delete; Cancel has to respect it
    // whatever set it.
    w->CancelDisabled = true;
    w->mnu_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Can't undo changes due to row inserts or deletes or changes made on the Error "
              "Source Uncertainty Worksheet.");
    EXPECT_EQ(ui_->prompts[0].title, "Cancel Not Active");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
    EXPECT_EQ(OpenUserErrorWorksheet(), w) << "the worksheet stays open";
}

TEST_F(UserErrorWorksheetTest, ChangeDetectionToleratesOnlyRoundingOfTheCombination) {
    analysis.root.UserCombinedUncertainty = 0.5;
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // The combination found at the opening is remembered, as this is what later values are
    // compared with.
    ASSERT_EQ(w->LoadedCombinedUncertainty, 0.5);
    // Cleared after the opening, so that a true found below comes from DetectWorksheetChanges.
    session.AnalysisChanged = false;
    analysis.root.UserCombinedUncertainty = 0.5 + 1e-14;
    w->DetectWorksheetChanges();
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(w->WorksheetChanged);
    // A difference of 1e-14 counts as rounding and one of 1e-12 as a change, so the tolerance lies
    // between them. Near 0.5 neighbouring doubles are about 1e-16 apart, so both test values
    // really differ from the loaded one.
    analysis.root.UserCombinedUncertainty = 0.5 + 1e-12;
    w->DetectWorksheetChanges();
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(w->WorksheetChanged);
}

TEST_F(UserErrorWorksheetTest, GridEntriesDeriveTheThirdValueOrAreRefused) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    using W = UserErrorWorksheet;
    // A value below the last row lengthens every table and the correlations.
    typeInto(w, 3, W::ColName, "c");
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    EXPECT_EQ(analysis.root.RootVariableNames[3], "c");
    // Index 0 is unused, so three variables need four entries. The tables must grow together, or a
    // later access by row would run past the end of one of them.
    EXPECT_EQ(analysis.root.RootDegreesOfFreedom.size(), 4);
    EXPECT_EQ(analysis.root.RootExpandedUncertainty.size(), 4);
    // The highest row index of the correlations, which equals the number of variables.
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 3);
    EXPECT_EQ(w->cbo_VariableName->count(), 3);

    // Limits at 95 % and infinite degrees of freedom give u = L / z.
    typeInto(w, 3, W::ColConfidence, "95");
    // The confidence is there already, so typing the limits completes the pair and the uncertainty
    // follows: 0.2 / 1.96 = 0.102. It is shown in the mV typed with the limits.
    typeInto(w, 3, W::ColErrorLimits, "0.2 mV");
    // The flag is true after limits were typed and false after an uncertainty was, so it tells
    // which of the two was entered and which was derived.
    EXPECT_TRUE(session.RootVariableFlags[3]);
    EXPECT_EQ(w->rootGrid().grid()->cellText(3, W::ColStdUncertainty), "0.102 mV");
    EXPECT_NEAR(w->rootGrid().cellNumber(3, W::ColStdUncertainty), 0.2 / kZ975, 1e-12)
        << "the exact value stands behind the rounded text";
    // 100 % gives the square root of 3 whatever the degrees of freedom.
    analysis.root.RootDegreesOfFreedom[3] = 10;
    // 0.2 / 1.732 gives about 0.1155; the 10 degrees of freedom set above must have no effect at
    // 100 %.
    typeInto(w, 3, W::ColConfidence, "100");
    EXPECT_NEAR(w->rootGrid().cellNumber(3, W::ColStdUncertainty), 0.2 / std::sqrt(3.0), 1e-12);
    // A typed uncertainty derives the limits: 4999 counts as infinite.
    analysis.root.RootDegreesOfFreedom[3] = 4999;
    // The confidence goes back to 95 before the uncertainty is typed, because the factor for the
    // limits depends on it.
    typeInto(w, 3, W::ColConfidence, "95");
    typeInto(w, 3, W::ColStdUncertainty, "0.1 mV");
    EXPECT_FALSE(session.RootVariableFlags[3]);
    EXPECT_NEAR(w->rootGrid().cellNumber(3, W::ColErrorLimits), 0.1 * kZ975, 1e-12);
    // 0.1 x 1.96 = 0.196 is rounded for display, while cellNumber still gives the exact product.
    EXPECT_EQ(w->rootGrid().grid()->cellText(3, W::ColErrorLimits), "0.2 mV");
    typeInto(w, 3, W::ColMean, "1.5 V");
    // At this window width the columns must fit without scrolling, with the texts typed above in
    // them.
    w->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->rootGrid().grid()->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), "user-error-worksheet-typed.png");

    struct Refusal {
        int row, col;
        const char* typed;
        const char* text;
        const char* title;
    };
    // The texts are compared by their beginning. A negative limit is refused in both rows, but row
    // 2, which was given no confidence, gets another title than row 3. For the last two the square
    // decides: those of 1e300 and 2e200 both exceed the largest double, about 1.8e308.
    const Refusal refusals[] = {
        {3, W::ColStdUncertainty, "-0.1", "Uncertainty must be greater than zero.",
         "Inappropriate Entry"},
        {3, W::ColConfidence, "150", "Confidence must be between zero and 100.",
         "Inappropriate Confidence Level"},
        {2, W::ColErrorLimits, "-1", "Limits must be greater than zero.",
         "Inappropriate Error Limits"},
        {3, W::ColErrorLimits, "-1", "Limits must be greater than zero.",
         "Inappropriate Confidence Limits"},
        {3, W::ColStdUncertainty, "abc", "\"abc\" is not a number.", "Inappropriate Entry"},
        {3, W::ColName, "Sin", "\"Sin\" is already a name", "Inappropriate Variable Name"},
        {3, W::ColName, "c d", "\"c d\" cannot name a root variable",
         "Inappropriate Variable Name"},
        // A square beyond the largest number cannot enter the combination.
        {3, W::ColStdUncertainty, "1e300", "1e300\nis too large", "Illegal Entry"},
        {3, W::ColErrorLimits, "2e200", "2e200\nis too large", "Illegal Entry"},
    };
    for (const Refusal& r : refusals) {
        // The cell, the names and the uncertainties are copied before the attempt; a refusal must
        // leave all three as they were.
        const QString before = w->rootGrid().grid()->cellText(r.row, r.col);
        const auto names = analysis.root.RootVariableNames;
        const auto u = analysis.root.RootStdUncertainty;
        ui_->prompts.clear();
        typeInto(w, r.row, r.col, r.typed);
        ASSERT_EQ(ui_->prompts.size(), 1u) << r.typed;
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(r.text)) << ui_->prompts[0].text.toStdString();
        EXPECT_EQ(ui_->prompts[0].title, r.title);
        EXPECT_EQ(w->rootGrid().grid()->cellText(r.row, r.col), before) << "the old text is back";
        EXPECT_EQ(analysis.root.RootVariableNames, names);
        EXPECT_EQ(analysis.root.RootStdUncertainty, u);
    }

    // Each a number with a finite square, an uncertainty of 1e150 and a
    // coefficient of 1e10 make a component of 1e160 that has none.
    ui_->prompts.clear();
    // The square of 1e150 is 1e300, still a finite number, so this entry is taken.
    typeInto(w, 3, W::ColStdUncertainty, "1e150");
    ASSERT_TRUE(ui_->prompts.empty());
    const QString coefficient = w->rootGrid().grid()->cellText(3, W::ColCoefficient);
    // The component would be 1e150 x 1e10 = 1e160 and its square 1e320. The check must therefore
    // look at the row as a whole and not at the typed number alone.
    typeInto(w, 3, W::ColCoefficient, "1e10");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("1e10\nis too large"))
        << ui_->prompts[0].text.toStdString();
    EXPECT_EQ(w->rootGrid().grid()->cellText(3, W::ColCoefficient), coefficient);
    // The square is tested, and not just the value, because a later combination squares it again.
    EXPECT_TRUE(std::isfinite(analysis.root.UserCombinedUncertainty *
                              analysis.root.UserCombinedUncertainty));
    // An ordinary uncertainty again, so that the steps below do not work with the extreme one.
    typeInto(w, 3, W::ColStdUncertainty, "0.1 mV");

    // A row with sample statistics keeps its uncertainty.
    analysis.root.RootStdDeviation[1] = 0.05;
    ui_->prompts.clear();
    const QString u1 = w->rootGrid().grid()->cellText(1, W::ColStdUncertainty);
    // The standard deviation set above marks row 1 as a row with sample statistics. The typed 0.7
    // would no longer agree with them, so it is refused.
    typeInto(w, 1, W::ColStdUncertainty, "0.7");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "To modify the uncertainty, use the Error Source Uncertainty Worksheet.");
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColStdUncertainty), u1);

    // Emptying the last row shortens the tables again: its name the last
    // cell emptied.
    for (int c = W::ColStdUncertainty; c <= W::ColMean; ++c)
        w->rootGrid().grid()->setCellText(3, c, QString());
    // setCellText empties the other cells without an entry's handling. The name goes through a
    // real edit, so the rows are counted again when the whole row is blank.
    typeInto(w, 3, W::ColName, "");
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    // Three entries for two variables, index 0 included.
    EXPECT_EQ(analysis.root.RootDegreesOfFreedom.size(), 3);
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 2);
}

TEST_F(UserErrorWorksheetTest, DeleteAsksAndAPasteOfTextIntoNumbersIsRefused) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    using W = UserErrorWorksheet;
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->setCurrentCell(0, W::ColMean - 1);
    const QString mean = w->rootGrid().grid()->cellText(1, W::ColMean);
    // One answer is queued for the first question. Once it is used up, the second question gets
    // its default answer.
    ui_->answers = {MsgAnswer::Cancel};
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The key goes to the grid itself with no cell editor open, so it acts on the whole cell and
    // not on a character. The same event is sent again below.
    QApplication::sendEvent(w->rootGrid().grid(), &del);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Delete Variable");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColMean), mean) << "Cancel changes nothing";
    // No, the default answer, empties the cell.
    QApplication::sendEvent(w->rootGrid().grid(), &del);
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColMean), "");

    ui_->prompts.clear();
    w->rootGrid().grid()->setCurrentCell(0, W::ColName - 1);
    // The tab splits the text into two columns, so x would go into the name and abc into the
    // number column beside it.
    QApplication::clipboard()->setText("x\tabc\n");
    w->mnu_Edit_Click(3);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("\"abc\" is not a number."));
    // x would have been a proper name by itself, so the paste is refused as a whole and not cell
    // by cell.
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColName), "a") << "nothing was pasted";
}

TEST_F(UserErrorWorksheetTest, TheEditMenuOffersWhatTheFocusedControlCanDo) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    QApplication::clipboard()->setText("1.5");
    w->txt_eqn_text->setFocus();
    const QString shown = w->txt_eqn_text->toPlainText();
    // Text inserted through the cursor leaves an undo step; setPlainText would have cleared the
    // undo history and left nothing to undo.
    w->txt_eqn_text->textCursor().insertText(" + 1");
    w->mnu_Click(3);
    // mnu_Click(3) decides which items of the Edit menu are enabled. It goes by the focus and the
    // clipboard at that moment, so the test calls it again after changing either of them.
    EXPECT_TRUE(w->mnu_Edit_Undo->isEnabled());
    EXPECT_TRUE(w->mnu_Edit[3]->isEnabled());
    w->mnu_Edit_Undo->trigger();
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), shown);
    w->rootGrid().grid()->setFocus();
    w->mnu_Click(3);
    EXPECT_FALSE(w->mnu_Edit_Undo->isEnabled());
    EXPECT_TRUE(w->mnu_Edit[1]->isEnabled());
    EXPECT_TRUE(w->mnu_Edit[4]->isEnabled());
    // Emptying the clipboard changes the menu only at the next mnu_Click(3), which follows.
    QApplication::clipboard()->clear();
    w->mnu_Click(3);
    EXPECT_FALSE(w->mnu_Edit[3]->isEnabled()) << "nothing to paste";
}

TEST_F(UserErrorWorksheetTest, ArrowsLeaveAnEnteredCellAndStayInATypedOne) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    QApplication::setActiveWindow(w);
    SpreadGrid* ss = w->rootGrid().grid();
    ss->setFocus();
    // The grid is put on its first cell so that the next call is a real move into another cell and
    // not a repeated choice of the same one.
    ss->setCurrentCell(0, 0);
    ss->setCurrentCell(1, UserErrorWorksheet::ColMean - 1);
    EXPECT_TRUE(ss->arrowsExitEditMode());

    // Typing opens the cell: the arrows move in its text, the cell stays.
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    // The event carries the text "7", as a typed key does; the typed character is what opens the
    // editor.
    QApplication::sendEvent(ss, &seven);
    QLineEdit* editor = ss->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(ss->arrowsExitEditMode());
    // Three characters with the cursor behind the last one. Of the three arrows sent below only
    // Left has somewhere to go, from 3 to 2; Up and Down must neither move it nor leave the cell.
    editor->setText("3.5");
    editor->setCursorPosition(3);
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) {
        QKeyEvent arrow(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(editor, &arrow);
    }
    EXPECT_EQ(ss->activeLineEditor(), editor);
    EXPECT_EQ(editor->cursorPosition(), 2);
    // Two of the arrows point to other rows, so staying in row 2 shows that the editor kept them.
    EXPECT_EQ(ss->ActiveRow(), 2);

    // A cell opened without typing is left by an arrow, its entry taken.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // An edit begun by typing is ended by Enter, which takes the 3.5 into the table.
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    EXPECT_NEAR(analysis.root.RootMeanValue[2], 3.5, 1e-12);
    ss->setCurrentCell(0, UserErrorWorksheet::ColMean - 1);
    // editItem opens the editor without a typed key. This is the state in which an arrow leaves
    // the cell.
    ss->editItem(ss->item(0, UserErrorWorksheet::ColMean - 1));
    editor = ss->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("2.5");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(editor, &down);
    QApplication::processEvents();
    // The arrow has done both: the editor is closed with its 2.5 taken, and the active cell has
    // moved down from row 1 to row 2.
    EXPECT_EQ(ss->activeLineEditor(), nullptr);
    EXPECT_EQ(ss->ActiveRow(), 2);
    EXPECT_NEAR(analysis.root.RootMeanValue[1], 2.5, 1e-12);
}

TEST_F(UserErrorWorksheetTest, LeavingTheGridCountsItsRowsAndClearsTheStatusBar) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    w->show();
    QApplication::setActiveWindow(w);
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->setCurrentCell(1, 0);
    // A text must be there first, or the empty status bar at the end would show nothing.
    EXPECT_FALSE(w->sb->currentMessage().isEmpty());
    // A name written without an entry's handling: the tables learn of it
    // when the grid is left.
    w->rootGrid().grid()->setCellText(3, UserErrorWorksheet::ColName, "c");
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    // A real change of focus is needed here, because the grid's own handling of being left does
    // the counting.
    w->txt_eqn_text->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    // Three variables from index 1 need at least four entries.
    EXPECT_GE(analysis.root.RootVariableNames.size(), 4);
    EXPECT_TRUE(w->sb->currentMessage().isEmpty());
    EXPECT_TRUE(w->state.GridFocusLeft);
}

TEST_F(UserErrorWorksheetTest, ARightClickEditsTheRowsComment) {
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // Row and column count from 1 in this helper, hence the - 1 for item.
    const auto rightClick = [&](int row, int col) {
        // The middle of the cell, in the coordinates of the viewport that gets the event. The
        // place is taken from the cell's item, so the cell must have one.
        const QPoint at = w->rootGrid().grid()->visualItemRect(w->rootGrid().grid()->item(row - 1, col - 1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->rootGrid().grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w->rootGrid().grid()->viewport(), &event);
    };
    bool opened = false;
    // Set before the right click, because the click does not return while the comment window is
    // open. A failed ASSERT leaves just this lambda; opened then stays false and the check after
    // the click reports it.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        opened = true;
        form->findChild<QPlainTextEdit*>("txtComment")->setPlainText("Calibrated 2026");
        // This action closes the window and keeps the comment, which lets the right click return.
        form->findChild<QAction*>("mnu(0)")->trigger();
    });
    rightClick(2, UserErrorWorksheet::ColMean);
    EXPECT_TRUE(opened);
    EXPECT_EQ(analysis.root.RootVariableComments[2], "Calibrated 2026");
    EXPECT_EQ(w->sbComment->text(), " Calibrated 2026 ");
    // No comment window for a row without a root variable, nor for Incl.
    w->rootGrid().grid()->setCellText(5, UserErrorWorksheet::ColName, "");
    // The blank cell is given an item because the helper finds its place through one.
    w->rootGrid().grid()->setItem(4, 0, new QTableWidgetItem());
    rightClick(5, UserErrorWorksheet::ColName);
    rightClick(1, UserErrorWorksheet::ColIncl);
    // No lambda is armed for these two clicks. If a comment window did open, nothing would close
    // it and the click would not return.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
