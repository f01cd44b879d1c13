/*
 * Menu items are triggered by name and index on a headless main screen, and the outcome is read
 * from the grid's text, the row boxes, the analysis and session fields and the ini file. A test
 * first calls open(), which resets the analysis, plants three uncertainties and builds the window
 * that the other helpers dereference. Edit commands act on the focused control, so focusOn() or a
 * move of the active cell comes before them. Message answers, file choices and modal handlers are
 * queued before the trigger that uses them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "data/ui/UnitsRevision.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenFixture.h"
#include "support/FixtureDatabase.h"
#include "support/Screenshots.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

class MainScreenFormatMenusTest : public MainScreenFixture {
protected:
    // Rows 7, 10 and 11 carry 3, 4 and 12: all three combine to 13, the
    // first two to 5.
    Velmoran& open() {
        // The reset has to come first, since it would wipe the planted values, and the screen
        // last, since it shows the analysis as it stands. The vector counts from 0, so rows[6] is
        // grid row 7.
        ResetAnalysis(analysis, session, settings);
        analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
        analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 4;
        analysis.mainTable.rows[10].ErrorSourceStdUncertainty = 12;
        return openScreen();
    }
    // Hides the fixture's overload so that tests need not pass the window. An index of -1 stands
    // for a menu item that has no index.
    void trigger(const char* name, int index = -1) {
        MainScreenFixture::trigger(*window_, name, index);
    }
    // Qt gives keyboard focus only within the active window, so the window is shown and activated
    // first. A failed ASSERT here leaves only this helper; the calling test runs on.
    void focusOn(QWidget* w) {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // A row's button is a widget of its own: focusing the grid on it
        // would focus the button, so the grid is entered on a typed cell.
        if (w == window_->table().grid())
            window_->table().grid()->SetActiveCell(3, 7);
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // Row comes first here and counts from 1, whereas SetActiveCell takes the column first:
    // SetActiveCell(3, 7) is read back with cell(7, 3).
    QString cell(int row, int col) const { return window_->table().grid()->cellText(row, col); }
    // What the screen shows, to be held against flags(), which is what the analysis stores.
    // Element 0 is row 1; row 13, the total, has no place in either.
    std::vector<bool> boxes() const {
        std::vector<bool> b;
        for (int r = 1; r <= 12; ++r)
            b.push_back(window_->table().includeBox(r)->isChecked());
        return b;
    }
    // The column also holds the total row, so only the first 12 entries are copied; this lets the
    // result be compared directly with boxes().
    std::vector<bool> flags() const {
        const RowFlags included = analysis.mainTable.column(&ErrorSourceRow::IncludeInTotal);
        return std::vector<bool>(included.begin(), included.begin() + 12);
    }
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(MainScreenFormatMenusTest, UseDefaultRestoresTheCombinationSetAsDefault) {
    Velmoran& w = open();
    // Item 2 takes all rows: sqrt(3² + 4² + 12²) = 13.
    trigger("mnu_Combo_Option", 2);
    EXPECT_EQ(cell(13, 3), "13.000");
    // The analyst takes rows 2, 5 and 11 out by their boxes, then saves that.
    for (int r : {2, 5, 11})
        w.table().includeBox(r)->click();
    // Row 11 took its 12 with it, leaving sqrt(9 + 16) = 5; rows 2 and 5 added nothing to the
    // total.
    EXPECT_EQ(cell(13, 3), "5.000");
    // Item 5 stores the present boxes as the default set and marks the analysis as using it.
    trigger("mnu_Combo_Option", 5);
    EXPECT_TRUE(analysis.mainTable.UseDefaultCombination);

    // The ini keys count from 0, so rows 2, 5 and 11 appear as Include 1, 4 and 10. "True "
    // carries a trailing blank to match the length of "False", and the comparison depends on it.
    QString expected = QStringLiteral("[Main Screen Options]\n");
    for (int n = 0; n <= 11; ++n)
        expected += QStringLiteral("Include %1=%2\n")
                        .arg(n)
                        .arg(n == 1 || n == 4 || n == 10 ? "False" : "True ");
    EXPECT_TRUE(readIni().contains(expected)) << readIni().toStdString();

    // Item 1 clears all rows and ends the use of the default, but the saved set must survive for
    // item 0 below.
    trigger("mnu_Combo_Option", 1);
    EXPECT_FALSE(analysis.mainTable.UseDefaultCombination);
    EXPECT_EQ(boxes(), std::vector<bool>(12, false));
    EXPECT_EQ(cell(13, 3), "0.000");
    // Row 2 is outside the saved set and row 7 inside it, so the restore has to clear a box as
    // well as set others.
    w.table().includeBox(2)->click();
    w.table().includeBox(7)->click();

    trigger("mnu_Combo_Option", 0);
    std::vector<bool> saved(12, true);
    // Elements 1, 4 and 10 are rows 2, 5 and 11.
    saved[1] = saved[4] = saved[10] = false;
    EXPECT_EQ(flags(), saved);
    EXPECT_EQ(boxes(), saved);
    EXPECT_TRUE(analysis.mainTable.UseDefaultCombination);
    EXPECT_EQ(cell(13, 3), "5.000");
    // The Type text of an excluded row is drawn in the cell's own back colour.
    const QTableWidgetItem* type = w.table().grid()->item(1, 1);
    // item() counts from 0, so this is grid row 2, one of the excluded rows.
    EXPECT_EQ(type->foreground().color(), type->background().color());
}

TEST_F(MainScreenFormatMenusTest, OpeningTheUncertaintiesSubmenuRecomputesWithoutChangingFlags) {
    Velmoran& w = open();
    trigger("mnu_Combo_Option", 1);
    // Rows 10 and 11 alone combine to sqrt(16 + 144), about 12.649, so the 13.000 expected at the
    // end can come only from a fresh computation.
    w.table().includeBox(10)->click();
    w.table().includeBox(11)->click();
    const auto before = flags();
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 5;  // changed behind the table's back
    // Emitting the signal runs the menu's opening handler without putting a popup on the screen.
    emit w.menuNamed(QStringLiteral("mnu_Combo_Option(3)"))->aboutToShow();
    EXPECT_EQ(flags(), before);
    EXPECT_FALSE(analysis.mainTable.UseDefaultCombination);
    // With row 10 now at 5, the total is sqrt(25 + 144) = 13. Row 7's 3 stays out because its box
    // was not clicked.
    EXPECT_EQ(cell(13, 3), "13.000");
}

TEST_F(MainScreenFormatMenusTest, CheckingSourcesWithUncertaintiesTakesRowsThatHaveOne) {
    struct Case {
        int index;
        // Whether row 1, the subject parameter's bias, is taken although it shows an uncertainty
        // in both cases.
        bool subjectBias;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.index);
        analysis.records.SUParameter.Distribution.clear();
        // Each pass replaces the window, so the reference has to be taken again from open().
        Velmoran& w = open();
        // Starting with all rows taken means the command must also drop those without an
        // uncertainty.
        trigger("mnu_Combo_Option", 2);
        // The subject parameter's bias row shows a positive uncertainty.
        w.table().grid()->setCellText(1, 3, QStringLiteral("0.500"));
        trigger("mnu_SUCombo_Option", c.index);
        std::vector<bool> want(12, false);
        want[0] = c.subjectBias;
        want[6] = want[9] = want[10] = true;
        EXPECT_EQ(flags(), want);
        EXPECT_EQ(boxes(), want);
        EXPECT_FALSE(analysis.mainTable.UseDefaultCombination);
        EXPECT_EQ(w.table().grid()->ActiveRow(), 1);
        EXPECT_EQ(w.table().grid()->ActiveCol(), 3);
    }
}

TEST_F(MainScreenFormatMenusTest, TotalRowShowsTheChosenUncertaintyWithOneCheckMark) {
    Velmoran& w = open();
    QAction* process = w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 0);
    QAction* smpc = w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 1);
    EXPECT_TRUE(process->isChecked());
    EXPECT_FALSE(smpc->isChecked());
    smpc->trigger();
    // MeanOption[1] holds the index of the chosen menu item, 0 or 1.
    EXPECT_EQ(analysis.mainTable.MeanOption[1], 1);
    EXPECT_EQ(cell(13, 1), "SMPC Bias Uncertainty");
    EXPECT_FALSE(process->isChecked());
    EXPECT_TRUE(smpc->isChecked());
    // A checkable action on its own would toggle off when triggered a second time; the choice must
    // nevertheless keep its mark.
    smpc->trigger();  // chosen again: stays chosen
    EXPECT_TRUE(smpc->isChecked());
    process->trigger();
    EXPECT_EQ(analysis.mainTable.MeanOption[1], 0);
    EXPECT_EQ(cell(13, 1), "Combined Uncertainty");
    EXPECT_EQ(cell(13, 3), "13.000");
    EXPECT_TRUE(process->isChecked());
    EXPECT_FALSE(smpc->isChecked());
    smpc->trigger();  // and back: the caption it showed for this choice
    EXPECT_EQ(cell(13, 1), "SMPC Bias Uncertainty");
}

TEST_F(MainScreenFormatMenusTest, BlankZerosIsSavedAtOnceBoldFontsOnlyFollowed) {
    Velmoran& w = open();
    QAction* blank = w.menuItem(QStringLiteral("mnu_BlankZeros"));
    // Setting and check mark start in agreement, because each trigger flips the mark. setChecked
    // does not emit triggered, so this preparation does not count as a choice.
    settings.BlankZerosOption = false;
    blank->setChecked(false);
    blank->trigger();
    EXPECT_TRUE(blank->isChecked());
    EXPECT_TRUE(settings.BlankZerosOption);
    // The value is padded with blanks to ten characters: six after True, five after False.
    EXPECT_TRUE(readIni().contains("[Blank Zeros]\nOption=True      \n"))
        << readIni().toStdString();
    // Zero rows vanish into their background.
    const QTableWidgetItem* zero = w.table().grid()->item(7, 2);
    // item(7, 2) is grid row 8, column 3, a source to which open() gave no uncertainty.
    EXPECT_EQ(zero->foreground().color(), zero->background().color());
    blank->trigger();
    EXPECT_FALSE(settings.BlankZerosOption);
    EXPECT_TRUE(readIni().contains("Option=False     \n"));
    // While this flag is set the click must not stick: the trigger flips the mark on, and it has
    // to be off again afterwards.
    w.ControlsUpdating = true;
    blank->trigger();
    EXPECT_FALSE(blank->isChecked());
    w.ControlsUpdating = false;

    QAction* bold = w.menuItem(QStringLiteral("mnu_BoldFonts"));
    const QString before = readIni();
    bold->trigger();
    // On is stored as -1 and off as 0, so a comparison with 1 would miss it.
    EXPECT_EQ(settings.BoldFontsOption, -1);
    EXPECT_TRUE(bold->isChecked());
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("SUNominalBox"))->font().bold());
    EXPECT_EQ(readIni(), before);  // written at exit only
    bold->trigger();
    EXPECT_EQ(settings.BoldFontsOption, 0);
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("SUNominalBox"))->font().bold());
}

TEST_F(MainScreenFormatMenusTest, EditMenuOffersWhatTheFocusedControlTakes) {
    Velmoran& w = open();
    // Paste is offered only while the clipboard holds something, as the cleared clipboard further
    // down shows.
    QApplication::clipboard()->setText(QStringLiteral("1.5"));
    struct Case {
        QWidget* control;
        bool cut, paste, del;
    };
    const Case cases[] = {
        {w.findChild<QLineEdit*>(QStringLiteral("TimeBox")), true, true, true},
        {w.table().grid(), true, true, true},
        {w.table().rowButton(3), false, false, false},
    };
    QMenu* edit = w.menuNamed(QStringLiteral("mnu_Edit"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        c.control->setFocusPolicy(Qt::StrongFocus);
        focusOn(c.control);
        // The items are enabled or disabled as the menu opens, so the signal has to follow the
        // change of focus.
        emit edit->aboutToShow();
        EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Edit_Action"), 1)->isEnabled(), c.cut);
        EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Edit_Action"), 2)->isEnabled(), c.cut);
        EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Edit_Action"), 3)->isEnabled(), c.paste);
        EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Edit_Action"), 4)->isEnabled(), c.del);
        EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Edit_Undo"))->isEnabled());
        EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Edit_Action"), 6)->isEnabled());
    }
    QApplication::clipboard()->clear();
    focusOn(w.findChild<QLineEdit*>(QStringLiteral("TimeBox")));
    emit edit->aboutToShow();
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Edit_Action"), 3)->isEnabled());

    // Undo once: the edit goes, and a second Undo has nothing left.
    w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->setText(QStringLiteral("12"));
    // setText clears a line edit's undo history, while insert adds a step to it. Undo therefore
    // turns "125" back into "12", not into an empty box.
    w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->insert(QStringLiteral("5"));
    emit edit->aboutToShow();
    ASSERT_TRUE(w.menuItem(QStringLiteral("mnu_Edit_Undo"))->isEnabled());
    trigger("mnu_Edit_Undo");
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->text(), "12");
    emit edit->aboutToShow();
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Edit_Undo"))->isEnabled());
}

TEST_F(MainScreenFormatMenusTest, PasteAndDeleteInTheGridAreHandledAsTypedEntries) {
    Velmoran& w = open();
    focusOn(w.table().grid());
    w.table().grid()->SetActiveCell(3, 7);
    // A block from a spreadsheet: only its first value goes into the cell.
    QApplication::clipboard()->setText(QStringLiteral("2.5\t99\n7\t8\n"));
    // Tab and line break end the first value, so 2.5 is stored while 99, 7 and 8 are dropped; the
    // checks on column 4 and row 8 would catch a spill.
    trigger("mnu_Edit_Action", 3);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 2.5);
    EXPECT_EQ(cell(7, 3), "2.500");
    EXPECT_EQ(cell(7, 4), "95.00");
    EXPECT_EQ(cell(8, 3), "0.000");
    // These two flags tell which quantity was entered for the row, the uncertainty or the limits.
    // After either entry just one of them is set.
    EXPECT_TRUE(session.RowStdUncertaintyEntered[6]);
    EXPECT_FALSE(session.RowErrorLimitsEntered[6]);
    // 2.5 has replaced the 3 of row 7: sqrt(6.25 + 16 + 144), about 12.894.
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty,
                std::sqrt(2.5 * 2.5 + 16 + 144), 1e-12);

    // Confidence changes neither flag; limits then leave only the limits flag.
    w.table().grid()->SetActiveCell(4, 7);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    trigger("mnu_Edit_Action", 3);
    EXPECT_TRUE(session.RowStdUncertaintyEntered[6]);
    EXPECT_FALSE(session.RowErrorLimitsEntered[6]);
    w.table().grid()->SetActiveCell(5, 7);
    QApplication::clipboard()->setText(QStringLiteral("6"));
    trigger("mnu_Edit_Action", 3);
    EXPECT_FALSE(session.RowStdUncertaintyEntered[6]);
    EXPECT_TRUE(session.RowErrorLimitsEntered[6]);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 6);

    // Delete empties row 10's uncertainty: an entry of 0, committed on leaving.
    w.table().grid()->SetActiveCell(3, 10);
    trigger("mnu_Edit_Action", 4);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 0);
    w.table().grid()->SetActiveCell(3, 11);
    EXPECT_EQ(cell(10, 3), "0.000");

    // The degrees of freedom are the tables' and stay.
    w.table().grid()->SetActiveCell(6, 11);
    const QString shown = cell(11, 6);
    // An empty cell would make the later comparison pass without proving anything.
    ASSERT_FALSE(shown.isEmpty());
    // Delete, cut and paste are each tried on column 6, and none may alter the cell or the row's
    // uncertainty of 12.
    trigger("mnu_Edit_Action", 4);
    trigger("mnu_Edit_Action", 1);
    QApplication::clipboard()->setText(QStringLiteral("3"));
    trigger("mnu_Edit_Action", 3);
    EXPECT_EQ(cell(11, 6), shown);
    EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceStdUncertainty, 12);
}

TEST_F(MainScreenFormatMenusTest, CutAndCopyInATextBoxUseTheClipboard) {
    Velmoran& w = open();
    focusOn(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")));
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setReadOnly(false);
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setText(QStringLiteral("0.125"));
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->selectAll();
    // Item 2 copies and leaves the text alone; item 1 below cuts, so taking the first two
    // characters of "0.125" leaves "125".
    trigger("mnu_Edit_Action", 2);
    EXPECT_EQ(QApplication::clipboard()->text(), "0.125");
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setSelection(0, 2);
    trigger("mnu_Edit_Action", 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "0.");
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text(), "125");
    EXPECT_TRUE(session.UserEdited);
}

TEST_F(MainScreenFormatMenusTest, DisplayedPrecisionOutsideTheGridWorksOnTheTotal) {
    Velmoran& w = open();
    focusOn(w.findChild<QLineEdit*>(QStringLiteral("TimeBox")));
    session.CurrentErrorSource = 4;
    // The dialog runs inside the trigger, so whatever closes it must be registered beforehand or
    // the call would not return.
    whenModalOpens<QDialog>([](QDialog* d) { d->close(); });
    trigger("mnu_Precision");
    // The index counts from 0: 12 is the total in row 13, and it replaces the 4 set above. From
    // grid row 7 the same command yields 6.
    EXPECT_EQ(session.CurrentErrorSource, 12);
    // Left set, it would keep typed limits from being stored.
    EXPECT_FALSE(session.PrecisionChanged);
    focusOn(w.table().grid());
    w.table().grid()->SetActiveCell(3, 7);
    whenModalOpens<QDialog>([](QDialog* d) { d->close(); });
    trigger("mnu_Precision");
    EXPECT_EQ(session.CurrentErrorSource, 6);
}

TEST_F(MainScreenFormatMenusTest, UpdateUnitsHandsTheAreaAndUnitsToTheUnitsEditor) {
    // Opening resets the analysis, so the area and units are filled in only afterwards.
    open();
    analysis.records.MeasurementArea = QStringLiteral("DC Voltage");
    analysis.records.SUParameter.NominalUnits = QStringLiteral("mV");
    // No units database: the editor asks for one, and cancelled it never opens.
    ui_->answers = {MsgAnswer::Yes};
    // An empty optional plays a cancelled file choice.
    ui_->fileAnswers = {std::nullopt};
    trigger("mnu_Edit_Action", 6);
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Database Unavailable");
    EXPECT_EQ(ui_->fileRequests.back().title, "Locate the Measurement Units Database");
    // A database located: the editor opens on the area and units.
    const QString units = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(units));
    ui_->answers = {MsgAnswer::Yes};
    ui_->fileAnswers = {units};
    // Filled by the handler while the editor is open within the trigger, and so ready when the
    // trigger returns.
    UnitsSelection opened;
    whenModalOpens<UnitsRevision>([&](UnitsRevision* d) {
        opened = d->result().selection;
        d->mnu_Return_Click();
    });
    trigger("mnu_Edit_Action", 6);
    EXPECT_EQ(opened.area, "DC Voltage");
    EXPECT_EQ(opened.units, "mV");
}

TEST_F(MainScreenFormatMenusTest, Screenshot) {
    Velmoran& w = open();
    w.show();
    QMenu* combo = w.menuNamed(QStringLiteral("mnu_Uncertainty"));
    // popup returns at once, unlike exec, so pending events are processed before the menu is
    // grabbed.
    combo->popup(w.mapToGlobal(QPoint(300, 20)));
    QApplication::processEvents();
    const QImage comboShot = combo->grab().toImage();
    expectShowsWindow(*combo, comboShot);
    saveScreenshot(comboShot, QStringLiteral("main-combined-uncertainty-menu.png"));
    combo->hide();
    // The Edit menu's items depend on the focused control; with the grid focused the picture shows
    // them as they stand for a cell.
    w.table().grid()->setFocus();
    QMenu* edit = w.menuNamed(QStringLiteral("mnu_Edit"));
    edit->popup(w.mapToGlobal(QPoint(40, 20)));
    QApplication::processEvents();
    const QImage editShot = edit->grab().toImage();
    expectShowsWindow(*edit, editShot);
    // Every item's text fits: the menu is as wide as its widest item asks.
    EXPECT_GE(edit->width(), edit->sizeHint().width());
    saveScreenshot(editShot, QStringLiteral("main-edit-menu.png"));
    edit->hide();
}

}  // namespace
