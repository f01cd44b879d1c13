// The user-defined worksheet's Find/Replace: the grid's root-variable names
// and the equation boxes searched through the find and replace dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidgetItem>
#include <QTextCursor>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/FindReplace.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using W = UserErrorWorksheet;

// Fixture with three variables v1 to v3, all used in the equation, and the worksheet already open
// in w. The tests drive the modal dialog from a callback and then check grid, equation and bold
// marks.
class UserWorksheetFindTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const int n = 3;
        analysis.root.RootVariableCount = n;
        ResizeErrorSourceTables(analysis, session, n);
        analysis.root.UserCorrelation = DoubleTable2(n, n);
        for (int i = 1; i <= n; ++i) {
            analysis.root.RootVariableNames[i] = QStringLiteral("v%1").arg(i);
            analysis.root.RootStdUncertainty[i] = 0.1 * i;
            analysis.root.RootStdUncertaintyFormat[i] = "#,##0.0000";
            analysis.root.RootMeanValue[i] = i;
            analysis.root.RootMeanValueFormat[i] = "#,##0.00";
            analysis.root.RootIncluded[i] = true;
            analysis.root.RootOffsetUnitFactor[i] = 1;
        }
        analysis.root.UserParameterEquation = "y = v1 + v2 + v3";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
            settings.ShowUserWorksheetMessage = false;
        // A recognisable value, to show that the caller is put back once the dialog has closed.
        session.CallerScreen = "before";
        w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        w->mnu_Autocalc_Click();
        // The window has to be active for setFocus() to take effect, and findTarget() follows the
        // focus.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Worksheet rows and columns count from 1, the table's items from 0, so row 2 is item row 1.
    // Bold marks a name that the equation does not use.
    bool marked(int row) const { return w->rootGrid().grid()->item(row - 1, W::ColName - 1)->font().bold(); }
    W* w = nullptr;
};

TEST_F(UserWorksheetFindTest, RenamingARootVariableThroughTheGrid) {
    w->rootGrid().grid()->setFocus();
    // The second argument is the row: the dialog then proposes "v2".
    w->rootGrid().grid()->SetActiveCell(3, 2);
    QApplication::processEvents();
    EXPECT_EQ(w->findTarget(), w->rootGrid().grid());
    QString proposed, caller;
    // Registered before the dialog opens, since mnu_Find_Click returns only after it closes.
    whenModalOpens<FindReplaceDialog>([&](FindReplaceDialog* d) {
        proposed = d->txt_What->text();
        caller = session.CallerScreen;
        d->txt_Replace->setText("speed");
        d->cmd[0]->click();
        d->cmd[2]->click();
        // This button closes the dialog, so it is clicked last.
        d->cmd[1]->click();
    });
    w->mnu_Find_Click();
    EXPECT_EQ(proposed, "v2");
    EXPECT_EQ(caller, Screen::UserErrorWorksheet);
    EXPECT_EQ(session.CallerScreen, "before");
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColName), "speed");
    // The end of the table was reported, and the new name is marked as one
    // the equation does not use.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, "Search Finished");
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(1));
    // Up to here the new name was seen only in the grid; the analysis is checked after this call.
    w->mnu_Autocalc_Click();
    EXPECT_EQ(analysis.root.RootVariableNames[2], "speed");
}

TEST_F(UserWorksheetFindTest, ReplacingInTheEquationMarksTheOldName) {
    w->txt_eqn_text->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->findTarget(), w->txt_eqn_text);
    QTextCursor c = w->txt_eqn_text->textCursor();
    // In "y = v1 + v2 + v3" the name starts at 4, and the selection runs from 4 to 6. The position
    // is searched for, so blanks added by formatting do no harm.
    const int at = int(w->txt_eqn_text->toPlainText().indexOf("v1"));
    c.setPosition(at);
    c.setPosition(at + 2, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection shows in the box only once it is set back.
    w->txt_eqn_text->setTextCursor(c);
    bool selectedRange = false;
    whenModalOpens<FindReplaceDialog>([&](FindReplaceDialog* d) {
        // Read before the next click changes it: a selection in the box makes the dialog start
        // with this option.
        selectedRange = d->opt_Search[0]->isChecked();
        d->opt_Search[1]->click();
        d->txt_Replace->setText("w1");
        d->cmd[3]->click();
        d->cmd[1]->click();
    });
    w->mnu_Find_Click();
    EXPECT_TRUE(selectedRange);
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "y = w1 + v2 + v3");
    // The equation now reads w1, so v1 is unused and bold, while v2 is still used.
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
}

TEST_F(UserWorksheetFindTest, ScreenshotOfTheDialogOverTheWorksheet) {
    w->resize(1280, 800);
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->SetActiveCell(1, 1);
    QApplication::processEvents();
    whenModalOpens<FindReplaceDialog>([&](FindReplaceDialog* d) {
        d->txt_Replace->setText("v4");
        QElapsedTimer wait;
        wait.start();
        // Handles events for 300 ms so that the dialog is fully painted before it is grabbed.
        while (wait.elapsed() < 300)
            QApplication::processEvents();
        const QImage dialog = d->grab().toImage();
        expectShowsWindow(*d, dialog);
        // On xcb the whole screen is taken, with the worksheet behind the dialog; on other
        // platforms the picture shows the dialog alone.
        const QImage shot = qGuiApp->platformName() == QLatin1String("xcb")
                                ? d->screen()->grabWindow(0).toImage()
                                : dialog;
        saveScreenshot(shot, QStringLiteral("find-replace-over-user-worksheet.png"));
        d->cmd[1]->click();
    });
    w->mnu_Find_Click();
    // Closing the dialog leaves no find window registered.
    EXPECT_EQ(FindReplaceWindow(), nullptr);
}

}  // namespace
