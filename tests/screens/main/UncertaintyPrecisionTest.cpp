/*
 * Drives the dialog that sets how many decimals the main table shows, and checks the grid's text,
 * the digits and flags stored in the analysis, and the growth panel. The dialog takes its entry
 * and column from the session, so both are set before it is built. What it applies goes into the
 * shared analysis, and a report through the receiver makes the main screen bring the growth panel
 * up to date. Most tests build the dialog directly and call its handlers; the last two open it
 * from the menu, with the steps to run inside it arranged beforehand.
 */
#include "screens/main/UncertaintyPrecision.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/WidgetDriving.h"

namespace {

// Rows 7 and 10 carry 3 and 4, which combine to a total of 5; the growth
// panel shows the total at time 0 in the total row's format.
class UncertaintyPrecisionTest : public MainScreenFixture {
protected:
    // The entry counts from 0 as the analysis rows do, while the grid counts from 1: entry 6 is
    // grid row 7 and entry 12 is the total in grid row 13. The column name selects what the dialog
    // works on: "Sigma" is grid column 3, "Confidence" column 4 and "Limits" column 5.
    Velmoran& open(int entry, const char* column) {
        ResetAnalysis(analysis, session, settings);
        analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
        analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
        analysis.mainTable.rows[6].ErrorSourceLimits = 6;
        // Grid row 8 is the bystander: its limits of 2 show whether a change meant for another row
        // has reached it.
        analysis.mainTable.rows[7].ErrorSourceLimits = 2;
        Velmoran& w = openScreen();
        w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->setText(QStringLiteral("0"));
        // The time is marked as the user's entry before the change handler is called by hand, so
        // that the panel holds a total for the tests to compare.
        session.UserEdited = true;
        w.growth().TimeBox_Change();
        session.CurrentErrorSource = static_cast<qint16>(entry);
        session.TemplateParameter.PrecisionColumn = QString::fromLatin1(column);
        return w;
    }
    // The main screen's receiver, counting each report.
    ResultReceiver<DisplayPrecisionResult> receiver() {
        // Counts the report before passing it on, so a test can tell a redisplay made by the
        // dialog alone from one that also went to the main screen. The window must be open by the
        // time a report comes.
        return [this](const DisplayPrecisionResult& r) {
            ++presses_;
            window_->table().CmdFormControl_Click(r);
        };
    }
    QString cell(int row, int col) const { return window_->table().grid()->cellText(row, col); }
    QString growth() const {
        return window_->findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text();
    }
    int presses_ = 0;
};

// The digits go from 3 to 4 to 5 in two applies. Cancel must go back to the 3 held when the dialog
// opened, not to the 4 of the first apply.
TEST_F(UncertaintyPrecisionTest, AllErrorSourcesTwiceAppliedThenCancelRestoresAndRecomputesGrowth) {
    Velmoran& w = open(6, "Sigma");
    ASSERT_EQ(cell(13, 3), "5.000");
    ASSERT_EQ(growth(), "5.000");
    UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                           receiver());
    EXPECT_EQ(d.txt->text(), "3");
    // This choice covers the uncertainty and the limits of all rows, the total included, though
    // the dialog was opened for the uncertainty of one.
    d.optApply[0]->setChecked(true);
    d.spn_Precision_UpClick();
    // Button 2 applies and keeps the dialog open, 1 cancels and 0 is OK.
    d.cmd_Click(2);
    EXPECT_EQ(cell(7, 3), "3.0000");
    EXPECT_EQ(cell(7, 5), "6.0000");
    EXPECT_EQ(cell(13, 3), "5.0000");
    EXPECT_EQ(growth(), "5.0000");
    d.spn_Precision_UpClick();
    d.cmd_Click(2);
    EXPECT_EQ(cell(8, 5), "2.00000");
    EXPECT_EQ(growth(), "5.00000");
    for (int i = 0; i <= 12; ++i) {
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits, 5) << i;
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceLimitsDigits, 5) << i;
        // -1 marks a precision the user has set and 0 one that is still the default.
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourcePrecisionSet, -1) << i;
    }
    // The confidence column is not touched.
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidenceFormat, "#,##0.00");
    EXPECT_EQ(presses_, 2);
    d.show();
    saveScreenshot(d.grab().toImage(), QStringLiteral("uncertainty_precision.png"));

    d.cmd_Click(1);
    EXPECT_EQ(cell(7, 3), "3.000");
    EXPECT_EQ(cell(8, 5), "2.000");
    EXPECT_EQ(cell(13, 3), "5.000");
    EXPECT_EQ(growth(), "5.000");
    for (int i = 0; i <= 12; ++i) {
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits, 3) << i;
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourcePrecisionSet, 0) << i;
    }
    // Cancel reports once more after the two applies; without that the growth panel would keep its
    // 5 decimals.
    EXPECT_EQ(presses_, 3);
}

TEST_F(UncertaintyPrecisionTest, AllConfidenceLevelsLeaveTheTotalsDigitsAndDoNotPress) {
    Velmoran& w = open(6, "Confidence");
    UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                           receiver());
    EXPECT_EQ(d.txt->text(), "2");
    // This choice covers the one column the dialog was opened for, in all rows.
    d.optApply[1]->setChecked(true);
    d.spn_Precision_DownClick();
    d.cmd_Click(0);
    EXPECT_EQ(cell(1, 4), "95.0");
    EXPECT_EQ(cell(12, 4), "95.0");
    EXPECT_EQ(cell(13, 4), "95.0");
    // The total's confidence level has a format of its own, which follows the change, while the
    // digits held in its row stay at 2.
    EXPECT_EQ(analysis.mainTable.TotalConfidenceFormat, "#,##0.0");
    EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceConfidenceDigits, 1);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceConfidenceDigits, 2);
    EXPECT_EQ(cell(7, 3), "3.000");
    // The growth panel shows no confidence level, so there is nothing to report.
    EXPECT_EQ(presses_, 0);
}

TEST_F(UncertaintyPrecisionTest, OneRowsDigitsRedisplayThatRowOnly) {
    struct Case {
        const char* column;
        int entry;
        int col;
        const char* shown;
        int presses;
    };
    // Only the total's standard uncertainty reaches the growth panel.
    const Case cases[] = {{"Limits", 6, 5, "6.0", 0},
                          {"Sigma", 6, 3, "3.0", 0},
                          {"Sigma", 12, 3, "5.0", 1},
                          {"Limits", 12, 5, nullptr, 0}};
    for (const Case& c : cases) {
        presses_ = 0;
        Velmoran& w = open(c.entry, c.column);
        // Read before the dialog changes anything, to compare with afterwards.
        const QString total = cell(13, c.col);
        UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                               receiver());
        // Text set by code does not count as typed. The key handler and then the change handler
        // are called so that the 1 is taken as the user's.
        d.txt->setText(QStringLiteral("1"));
        d.txt_KeyDown();
        d.txt_Change();
        d.cmd_Click(0);
        if (c.shown) {
            EXPECT_EQ(cell(c.entry + 1, c.col), c.shown) << c.column << c.entry;
        }
        // For an ordinary row the bystander and the total must keep their 3 decimals; for the
        // total itself the second check would fail, since its text is what changes.
        if (c.entry != 12) {
            EXPECT_EQ(cell(8, c.col), c.col == 5 ? "2.000" : "0.000") << c.column;
            EXPECT_EQ(cell(13, c.col), total) << c.column;
        }
        EXPECT_EQ(presses_, c.presses) << c.column << c.entry;
        EXPECT_EQ(analysis.mainTable.rows[c.entry].ErrorSourcePrecisionSet, -1)
            << c.column << c.entry;
    }
}

TEST_F(UncertaintyPrecisionTest, HeadingNamesTheEntry) {
    const std::pair<int, const char*> cases[] = {
        {12, "Set the Displayed Precision for Process Uncertainty"},
        {3, "Set the Displayed Precision for Measuring Parameter Random Error"},
        {2, "Set the Displayed Precision for Subject Parameter Random"},
        {7, "Set the Displayed Precision for Digital Sampling Error"}};
    Velmoran& w = open(12, "");
    // The dialog is built anew for each entry because the heading follows the session's entry at
    // that time.
    for (const auto& [entry, heading] : cases) {
        session.CurrentErrorSource = static_cast<qint16>(entry);
        UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                               receiver());
        EXPECT_EQ(d.pnlHeader->text(), heading);
    }
}

// A step past either end leaves the count where it is, at 14 or at 0. The step up at 14 does not
// mark the entry as set either. The last step up, from 0 to 1, shows that the box and the count
// still agree.
TEST_F(UncertaintyPrecisionTest, UpDownButtonsStayWithinTheirRange) {
    Velmoran& w = open(4, "Sigma");
    UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                           receiver());
    d.txt->setText(QString::number(kMaxPrecisionDigits));
    d.spn_Precision_UpClick();
    EXPECT_EQ(d.txt->text(), "14");
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourcePrecisionSet, 0);
    d.txt->setText(QStringLiteral("0"));
    d.spn_Precision_DownClick();
    EXPECT_EQ(d.txt->text(), "0");
    EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourcePrecisionSet, -1);
    d.spn_Precision_UpClick();
    EXPECT_EQ(d.digits(), 1);
}

TEST_F(UncertaintyPrecisionTest, OnlyAnotherTypedCountSetsTheEntrysPrecision) {
    Velmoran& w = open(6, "Sigma");
    UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                           receiver());
    enterField(d.txt);
    // These keys reach the box but change no text, so a key press alone must not mark the
    // precision as set.
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Shift}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(d.txt, &press);
    }
    leaveField(d.txt);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourcePrecisionSet, 0);
    // The count shown typed again sets nothing either; another count is the
    // user's precision until the shown one is typed back.
    ASSERT_EQ(d.txt->text(), "3");
    typeKeys(d.txt, QStringLiteral("3"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourcePrecisionSet, 0);
    typeKeys(d.txt, QStringLiteral("4"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourcePrecisionSet, -1);
    EXPECT_EQ(d.digits(), 4);
    // Typing the shown count back clears the flag again, so it tells whether the count differs,
    // not whether something was typed.
    typeKeys(d.txt, QStringLiteral("3"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourcePrecisionSet, 0);
}

TEST_F(UncertaintyPrecisionTest, TypedDigitCountsBeyondTheRangeAreRefused) {
    Velmoran& w = open(6, "Sigma");
    // Pasted over the shown 3: one key, then the whole text at once.
    const std::pair<const char*, int> cases[] = {
        {"15", 3}, {"99999999999999999999999", 3}, {"12", 12}, {"007", 7}, {"", 0}};
    for (const auto& [pasted, digits] : cases) {
        UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                               receiver());
        ui_->prompts.clear();
        d.txt_KeyDown();
        d.txt->setText(QString::fromLatin1(pasted));
        EXPECT_EQ(d.digits(), digits) << pasted;
        const bool refused = digits == 3;
        ASSERT_EQ(ui_->prompts.size(), refused ? 1u : 0u) << pasted;
        if (refused) {
            EXPECT_EQ(ui_->prompts[0].title, "Display Precision");
            EXPECT_EQ(ui_->prompts[0].text,
                      "The number of digits past the decimal must be a whole number from 0 to 14.");
            EXPECT_EQ(d.txt->text(), "3");
        }
        // Cancelling drops the pasted count, so the next dialog starts from 3 again.
        d.cmd_Click(1);
    }
    // Typed key by key, the last good count stays.
    UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                           receiver());
    ui_->prompts.clear();
    // The 1 is accepted as it is typed; the 5 makes 15, which is refused once, and the box falls
    // back to 1 and not to the 3 it opened with.
    typeInto(d.txt, QStringLiteral("15"), false);
    EXPECT_EQ(d.txt->text(), "1");
    EXPECT_EQ(d.digits(), 1);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    d.cmd_Click(2);
    EXPECT_EQ(cell(7, 3), "3.0");
}

TEST_F(UncertaintyPrecisionTest, ATextThatIsNoNumberIsRefusedAsInTheOtherNumberBoxes) {
    Velmoran& w = open(6, "Sigma");
    // "4x" must not pass as 4. These texts get the message for text that is no number, not the one
    // about the range.
    for (const char* typed : {"abc", "4x", "e"}) {
        UncertaintyPrecision d(UncertaintyPrecision::partsOf(groups_), servicesOver(groups_), &w,
                               receiver());
        ui_->prompts.clear();
        d.txt_KeyDown();
        d.txt->setText(QString::fromLatin1(typed));
        ASSERT_EQ(ui_->prompts.size(), 1u) << typed;
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(ui_->prompts[0].text,
                  QString::fromLatin1(typed) + "\nis not a number.\nPlease Try Again.");
        EXPECT_EQ(d.txt->text(), "3");
        EXPECT_EQ(d.digits(), 3);
        // OK applies the count the box went back to, not a 0 read from the text.
        d.cmd_Click(0);
        EXPECT_EQ(cell(7, 3), "3.000") << typed;
    }
}

TEST_F(UncertaintyPrecisionTest, FormatMenuOpensItAndClosingTheWindowCancels) {
    Velmoran& w = open(6, "Sigma");
    w.show();
    w.table().grid()->setFocus();
    // The active cell is given column first, so this is row 7's uncertainty, the reverse of the
    // order used to read a cell.
    w.table().grid()->SetActiveCell(3, 7);
    // Cleared so that the command found at the end can only come from this dialog.
    session.FormControlCommand = 0;
    // Arranged before the menu is triggered, because a modal dialog holds up the trigger until it
    // closes.
    whenModalOpens<UncertaintyPrecision>([](UncertaintyPrecision* d) {
        d->optApply[0]->setChecked(true);
        d->spn_Precision_UpClick();
        d->cmd_Click(2);
        // The apply has already put 4 decimals in the table; closing the window must undo it as
        // Cancel does.
        d->close();
    });
    trigger(w, "mnu_Precision");
    EXPECT_EQ(cell(7, 3), "3.000");
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertaintyDigits, 3);
    EXPECT_EQ(session.FormControlCommand, FormCommand::DisplayPrecision)
        << "the main screen was told";

    // Opened with the focus outside the grid it works on the total, whose
    // standard uncertainty the growth panel takes over on OK.
    w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->setFocus();
    whenModalOpens<UncertaintyPrecision>([](UncertaintyPrecision* d) {
        // No choice to apply more widely is made, so only the total goes to 4 decimals and row 7
        // keeps its 3.
        d->spn_Precision_UpClick();
        d->cmd[0]->click();
    });
    trigger(w, "mnu_Precision");
    EXPECT_EQ(session.CurrentErrorSource, 12);
    EXPECT_EQ(cell(13, 3), "5.0000");
    EXPECT_EQ(cell(7, 3), "3.000");
    EXPECT_EQ(growth(), "5.0000");
}

// Enter from the keyboard: in the box it is OK, on a focused button that
// button (Cancel leaves the digits as they were).
TEST_F(UncertaintyPrecisionTest, EnterPressesOkFromTheBoxAndTheFocusedButton) {
    Velmoran& w = open(6, "Sigma");
    w.show();
    // Opens the dialog from the menu, raises the count by one and presses Enter on the named
    // control. The runs share one screen, so the digits build up and the order of the calls
    // matters: Cancel leaves 3, the box makes it 4 and the OK button 5.
    const auto enterOn = [this, &w](const char* control) {
        // Opened from row 7's uncertainty cell.
        QApplication::setActiveWindow(&w);
        w.table().grid()->setFocus();
        w.table().grid()->SetActiveCell(3, 7);
        whenModalOpens<UncertaintyPrecision>([control](UncertaintyPrecision* d) {
            // A widget gets the keyboard focus only in the active window, so the dialog is made
            // active first.
            QApplication::setActiveWindow(d);
            QWidget* focus = d->findChild<QWidget*>(QString::fromLatin1(control));
            focus->setFocus();
            d->spn_Precision_UpClick();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Sent to the focused control, as a real key press would be; Qt passes it up to the
            // dialog if the control does not accept it.
            QApplication::sendEvent(focus, &enter);
            // Nothing took it: the dialog goes without an answer.
            if (d->isVisible())
                d->close();
        });
        trigger(w, "mnu_Precision");
    };
    enterOn("cmd(1)");
    EXPECT_EQ(cell(7, 3), "3.000");
    enterOn("txt");
    EXPECT_EQ(cell(7, 3), "3.0000");
    enterOn("cmd(0)");
    EXPECT_EQ(cell(7, 3), "3.00000");
}

}  // namespace
