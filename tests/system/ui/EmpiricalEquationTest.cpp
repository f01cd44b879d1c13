// The empirical function worksheet: a layout that keeps nothing. Its inert
// commands change nothing, the row commands follow the grid's focus, Delete
// acts on the edited cell's selection, and the Run menu's options dialog
// leaves CallerScreen alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>

#include "model/Screens.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WindowBindings.h"
#include "system/ui/EmpiricalEquation.h"
#include "tools/OptionsDialog.h"
#include "worksheets/WorksheetHostOverGroups.h"

namespace {

// Drives the EmpiricalEquation window through its public controls and click handlers, on the
// groups the fixture supplies. Tests that depend on the focus show and activate the window first
// and then wait for the widget to report it, since the row commands and Delete go by where the
// focus is. The options dialog is replaced by a handler that a test installs and TearDown removes.
// Prompts are recorded in ui_, so a command that should stay silent is checked by an empty list.
bool hasButton(const QToolBar* tb, const QString& key) {
    return tb->findChild<QAction*>(QStringLiteral("tb_") + key) != nullptr;
}

// Gives up after 50 rounds of events, so a desktop that never grants the focus yields false and
// not a hang.
bool waitForFocus(QWidget* w) {
    for (int i = 0; i < 50 && !w->hasFocus(); ++i)
        QApplication::processEvents();
    return w->hasFocus();
}

class EmpiricalEquationTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
    // An empty handler replaces the one a test set. That handler holds references to locals of the
    // test body, which are gone by now.
    void TearDown() override {
        setOptionsDialog({});
        ShellTest::TearDown();
    }
};

TEST_F(EmpiricalEquationTest, ItSaysItKeepsNothingAndItsFileAndReportCommandsDoNothing) {
    EmpiricalEquation w(worksheetHostOver(groups_));
    EXPECT_EQ(w.windowTitle(), "Empirical Function Worksheet");
    EXPECT_TRUE(w.pnl_Status->text().contains(QStringLiteral("nothing")));
    EXPECT_TRUE(w.pnl_Status->text().contains(QStringLiteral("kept")));
    w.txt_eqn_text->setText(QStringLiteral("y = a * x ^ 2"));
    w.SS->setCellText(1, 1, QStringLiteral("x"));
    // Cleared after the two edits above, so that the check below speaks of the commands alone.
    session.AnalysisChanged = false;
    // The menu arrays may hold null entries, which are skipped.
    for (QAction* a : w.mnu_FileOptions)
        if (a)
            a->trigger();
    for (QAction* a : w.mnu_ReportOptions)
        if (a)
            a->trigger();
    w.tb_ButtonClick(QStringLiteral("print"));
    w.tb_ButtonClick(QStringLiteral("preview"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(w.SS->cellText(1, 1), "x");
    EXPECT_EQ(w.pnl_Value->text(), "");
    EXPECT_EQ(w.pnl_Uncertainty->text(), "");
    EXPECT_EQ(w.SS->colHeaderText(1), "Variable Name");
}

// The function box and the variables grid take the pages of their help
// buttons; elsewhere F1 opens the worksheet's own page.
TEST_F(EmpiricalEquationTest, F1OpensThePageOfTheAreaItIsPressedIn) {
    EmpiricalEquation w(worksheetHostOver(groups_));
    w.show();
    struct Case {
        QWidget* focus;
        int page;
    } cases[] = {{w.txt_eqn_text, 633}, {w.SS, 215}, {&w, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus->objectName().toStdString());
        EXPECT_EQ(pageOfF1(c.focus, *ui_), c.page);
    }
}

TEST_F(EmpiricalEquationTest, TheRowCommandsAreOfferedOnlyWhileTheGridHasTheFocus) {
    EmpiricalEquation w(worksheetHostOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    w.txt_eqn_text->setFocus();
    waitForFocus(w.txt_eqn_text);
    EXPECT_FALSE(w.gridFocused());
    // Entries 4 to 6 come and go together with the grid's focus. Entry 3, Delete, stays because it
    // also serves the equation box.
    for (int i = 4; i <= 6; ++i)
        EXPECT_FALSE(w.mnu_EditOptions[std::size_t(i)]->isVisible()) << i;
    EXPECT_TRUE(w.mnu_EditOptions[3]->isVisible());
    EXPECT_FALSE(hasButton(w.tb, QStringLiteral("insertRow")));
    w.SS->setFocus();
    ASSERT_TRUE(waitForFocus(w.SS));
    EXPECT_TRUE(w.gridFocused());
    for (int i = 4; i <= 6; ++i)
        EXPECT_TRUE(w.mnu_EditOptions[std::size_t(i)]->isVisible()) << i;
    EXPECT_TRUE(hasButton(w.tb, QStringLiteral("insertRow")));
    EXPECT_TRUE(hasButton(w.tb, QStringLiteral("deleteRow")));
    // The row buttons stand after "deleteRed".
    const QList<QAction*> actions = w.tb->actions();
    // With neither button found the check compares -1 with 0 and fails, so two absent buttons
    // cannot pass as neighbours.
    qsizetype del = -1, ins = -1;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QStringLiteral("tb_deleteRed"))
            del = i;
        if (actions[i]->objectName() == QStringLiteral("tb_insertRow"))
            ins = i;
    }
    EXPECT_EQ(ins, del + 1);
    // Insert Row puts an empty row above the active one.
    w.SS->setCellText(2, 1, QStringLiteral("b"));
    // SetActiveCell takes the column first, while setCellText and cellText take the row first:
    // this is row 2, column 1.
    w.SS->SetActiveCell(1, 2);
    w.mnu_EditOptions_Click(5);
    EXPECT_EQ(w.SS->cellText(2, 1), "");
    EXPECT_EQ(w.SS->cellText(3, 1), "b");
    // Row 2 is now the empty one, so deleting it brings "b" back up from row 3.
    w.SS->SetActiveCell(1, 2);
    w.mnu_EditOptions_Click(6);
    EXPECT_EQ(w.SS->cellText(2, 1), "b");
}

TEST_F(EmpiricalEquationTest, DeleteInAnEditedCellRemovesOnlyTheSelection) {
    EmpiricalEquation w(worksheetHostOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    w.SS->setCellText(1, 2, QStringLiteral("12345"));
    w.SS->setCellText(2, 2, QStringLiteral("keep"));
    w.SS->SetActiveCell(2, 1);
    w.SS->setFocus();
    ASSERT_TRUE(waitForFocus(w.SS));
    // item counts from 0, so (0, 1) is the cell that the grid's own calls name row 1, column 2.
    w.SS->editItem(w.SS->item(0, 1));
    QApplication::processEvents();
    QLineEdit* editor = w.SS->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    // Two characters from position 1 are "23", so "12345" becomes "145".
    editor->setSelection(1, 2);
    w.mnu_EditOptions_Click(3);
    EXPECT_EQ(editor->text(), "145");
    // With no selection the command empties the whole editor, not a single character.
    editor->deselect();
    w.mnu_EditOptions_Click(3);
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(w.SS->cellText(2, 2), "keep");
    // The equation box deletes in its own text, never in the grid.
    w.SS->endEdit();
    w.txt_eqn_text->setText(QStringLiteral("abc"));
    w.txt_eqn_text->setFocus();
    ASSERT_TRUE(waitForFocus(w.txt_eqn_text));
    w.txt_eqn_text->selectAll();
    w.mnu_EditOptions_Click(3);
    EXPECT_EQ(w.txt_eqn_text->Text(), "");
    EXPECT_EQ(w.SS->cellText(2, 2), "keep");
}

TEST_F(EmpiricalEquationTest, RunOptionsLeavesCallerScreenAsItWas) {
    session.CallerScreen = Screen::SystemModules;
    QString seen;
    int tab = 0;
    // Stands in for the dialog: it notes what the window set up for it, then overwrites
    // CallerScreen. The final check therefore needs a real restore after the dialog, not just a
    // value nobody touched.
    setOptionsDialog([&] {
        seen = session.CallerScreen;
        tab = session.OptionsTabIndex;
        session.CallerScreen = QStringLiteral("Elsewhere");
    });
    EmpiricalEquation w(worksheetHostOver(groups_));
    w.mnu_RunOptions_Click(4);
    EXPECT_EQ(seen, Screen::Notes);
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(session.CallerScreen, Screen::SystemModules);
}

TEST_F(EmpiricalEquationTest, TheWorksheetShowsWhole) {
    EmpiricalEquation w(worksheetHostOver(groups_));
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("empirical-equation.png"));
    // No horizontal scroll bar means the columns fit the grid's width.
    EXPECT_FALSE(w.SS->horizontalScrollBar()->isVisible());
    w.mnu_Exit_Click(0);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
