// The System GUI's menus and toolbar following the focused control, the
// diagram's selection, the module entered, the parameter rows and the notes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <cstring>

#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/WindowBindings.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUIMenuState.h"
#include "ui/HelpWindow.h"
#include "ui/MenuTree.h"

namespace {

using K = EditControlKind;
using C = GuiMenuControl;

// Items 0 to 4 and 10 of mnu_EditOption as a string: "tcpdas" for shown.
QString clipboardItems(const GuiEditMenu& m) {
    // The result is always six characters, so a hidden item leaves a dash in its place. For
    // example, "tcp---" means items 0, 1 and 2 are shown and items 3, 4 and 10 are not. Items 5 to
    // 9 don't appear here and have checks of their own in the test below.
    QString s;
    const char letters[] = "tcpda";
    for (int i = 0; i < 5; ++i)
        s += m.option[std::size_t(i)] ? QLatin1Char(letters[i]) : QLatin1Char('-');
    s += m.option[10] ? QLatin1Char('s') : QLatin1Char('-');
    return s;
}

// Table-driven and without a window: GuiEditMenuFor() gets plain input values and returns the
// whole menu state, so a new rule for the Edit menu can be tried by adding one row.
TEST(GuiEditMenuTest, TheItemsFollowTheControlTheSelectionAndTheModule) {
    // The flags: 1 mnu_EditSep1, f Free Object, l the library items, m Insert
    // and Delete Module, p Pareto, n Module Notes, d Copy and Clear Diagram.
    struct Case {
        const char* what;
        // Filled by position: the control's kind, which control it is, text on the clipboard, a
        // picture on the clipboard, the number of diagram objects, how many are selected, and
        // whether there is a module number. Rows that stop early, such as "grid", leave the rest
        // at their defaults.
        GuiEditMenuInput in;
        const char* items;  // see clipboardItems
        // The order of the letters doesn't matter, since each is looked up on its own; a letter
        // left out means the item is expected to be off.
        const char* flags;
        // Empty where Free Object is off: the caption is compared in those rows too, so it must
        // then be empty.
        const char* freeCaption;
    } const cases[] = {
        {"empty canvas", {K::Canvas, C::Other, false, false, 0, 0}, "tcpd--", "1", ""},
        {"canvas, two selected",
         {K::Canvas, C::Other, false, false, 3, 2, true},
         "tcpdas",
         "1fpd",
         "Free O&bjects"},
        {"canvas, one selected, no number",
         {K::Canvas, C::Other, false, false, 3, 1, false},
         "tcpdas",
         "1fd",
         "Free O&bject"},
        {"canvas, block 3",
         {K::Canvas, C::Other, false, false, 3, 1, true},
         "tcpdas",
         "1flmpnd",
         "Free O&bject"},
        {"number box, one selected",
         {K::TextBox, C::ModuleNumber, true, false, 3, 1, true},
         "tcpd--",
         "1lp",
         ""},
        {"name box, one selected",
         {K::TextBox, C::Other, false, false, 3, 1, true},
         "tc-d--",
         "1p",
         ""},
        {"combo, text on the clipboard",
         {K::EditableCombo, C::Other, true, false, 3, 1, true},
         "tcp---",
         "1p",
         ""},
        {"rich text, a picture", {K::RichText, C::ModuleEquation, false, true}, "tcpda-", "1", ""},
        {"grid", {K::Grid, C::Other, false, false}, "tc-da-", "1", ""},
        {"palette grid", {K::PaletteGrid, C::Other, true, true, 3, 1, true}, "------", "p", ""},
        {"other, one block",
         {K::None, C::Other, true, false, 3, 1, true},
         "-----s",
         "1fmp",
         "Free O&bject"},
        {"other, nothing selected",
         {K::None, C::Other, true, false, 3, 0, true},
         "------",
         "p",
         ""},
    };
    for (const Case& c : cases) {
        const GuiEditMenu m = GuiEditMenuFor(c.in);
        // Turns a letter into the expected bool. With flags "1fd", flag('f') is true and flag('l')
        // is false.
        const auto flag = [&](char f) { return std::strchr(c.flags, f) != nullptr; };
        EXPECT_EQ(clipboardItems(m), QString::fromLatin1(c.items)) << c.what;
        EXPECT_EQ(m.editSep1, flag('1')) << c.what;
        EXPECT_EQ(m.freeObject, flag('f')) << c.what;
        EXPECT_EQ(m.freeObjectCaption, QString::fromLatin1(c.freeCaption)) << c.what;
        EXPECT_EQ(m.library, flag('l')) << c.what;
        // The separator shares the letter of the library items, because it must come and go with
        // them; viewSeparator is tied to the module items in the same way below.
        EXPECT_EQ(m.editSep3, flag('l')) << c.what;
        EXPECT_EQ(m.moduleItems, flag('m')) << c.what;
        EXPECT_EQ(m.viewSeparator, flag('m')) << c.what;
        // In this table Pareto goes with the module number alone: it is on for the palette grid
        // and with nothing selected, but off for the selected canvas block that has no number.
        EXPECT_EQ(m.pareto, flag('p')) << c.what;
        EXPECT_EQ(m.moduleNotes, flag('n')) << c.what;
        EXPECT_EQ(m.copyImage, flag('d')) << c.what;
        EXPECT_EQ(m.clear, flag('d')) << c.what;
        // No row above uses the parameter grid, so the Insert item must stay off in all of them.
        EXPECT_FALSE(m.option[6]) << c.what;
    }

    // The parameter grid: its row items and captions; the equation boxes
    // name what Find / Replace searches.
    GuiEditMenuInput grid{K::Grid, C::ParameterGrid};
    // No block of rows is selected yet, which is why the Insert caption below is in the singular.
    GuiEditMenu m = GuiEditMenuFor(grid);
    for (int i : {5, 6, 7, 8, 9})
        EXPECT_TRUE(m.option[std::size_t(i)]) << i;
    EXPECT_EQ(m.insertCaption, "&Insert Parameter");
    EXPECT_EQ(m.findCaption, "&Find / Replace Parameter Name");
    // QStringList compares in order, so this also fixes the sequence of the added buttons. With no
    // module number in the input, no Pareto key is added.
    EXPECT_EQ(GuiToolbarAddedKeys(m), QStringList({"insertRow", "deleteRow"}));
    // The one input that changes, so the plural captions can come from nothing else.
    grid.blockSelected = true;
    m = GuiEditMenuFor(grid);
    EXPECT_EQ(m.insertCaption, "&Insert Parameters");
    EXPECT_EQ(m.deleteCaption, "&Delete Parameters");
    EXPECT_EQ(GuiEditMenuFor({K::RichText, C::CoefficientEquation}).findCaption,
              "&Find / Replace in the Sensitivity Coefficient Equation");
    EXPECT_EQ(GuiEditMenuFor({K::RichText, C::ModuleEquation}).findCaption,
              "&Find / Replace in the Module Output Equation");
    // One selected object with a module number on the canvas adds the library pair and Pareto, but
    // not the row buttons, which belong to the parameter grid.
    EXPECT_EQ(GuiToolbarAddedKeys(GuiEditMenuFor({K::Canvas, C::Other, false, false, 1, 1, true})),
              QStringList({"getMTE", "item", "pareto"}));
}

// Adds helpers that fill the module table, put blocks on the diagram, move the focus and read the
// menus and toolbar back. The tests change the state and then compare what the window shows.
class SystemGUIMenuStateTest : public SystemGUIWindowTest {
protected:
    void TearDown() override {
        // A test's handler may capture its local variables by reference, and those are gone by
        // now, so it must be dropped. The clipboard is shared by the whole application and would
        // otherwise carry text into the next test's Paste state.
        setPreviewHandler({});
        QApplication::clipboard()->clear();
        SystemGUIWindowTest::TearDown();
    }
    // Module tables are filled from index 1, so ModuleName[0] is left alone. The tests call this
    // before openWindow(), so the window starts with the names in place.
    void threeModules() {
        analysis.system.ModuleCount = 3;
        for (int m = 1; m <= 3; ++m)
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
    }
    // The number is a text attribute, which lets a test give a block an empty or non-numeric one.
    // Blocks are 1000 wide, so callers that place them at x = 0 and x = 2000 keep them apart.
    // Returns the handle that select() takes.
    int block(const QString& number, qint32 x) {
        const int h = md().addObject(DiagramKind::Rectangle, x, 0, x + 1000, 600);
        md().setAttribute(h, QStringLiteral("Number"), number);
        return h;
    }
    void focus(QWidget* w) {
        // Qt gives a widget the keyboard focus only in the active window, so the window is
        // activated first; the events are then processed so that focus handlers have run before
        // the caller checks anything.
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QApplication::processEvents();
    }
    // The default index of -1 is for items looked up by name alone, such as mnu_Undo; the others
    // are picked from a numbered group.
    QAction* menu(const char* name, int index = -1) {
        return findMenuItem(gui_->MenuBar, QString::fromLatin1(name), index);
    }
    // The toolbar's keys in order, "|" for a separator.
    QStringList toolbar() {
        QStringList keys;
        // A button's key is its object name without the first three characters, so the names given
        // to the toolbar's actions must keep a prefix of that length.
        for (QAction* a : gui_->tb->actions())
            keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(3));
        return keys;
    }
    // The whole table's order, without the optional keys not named.
    static QStringList fullToolbar(const QStringList& optional) {
        // "|lib" and "|pareto" mark separators that depend on an optional group; a plain "|" is
        // always there. The list holds 30 keys, 9 plain separators and these 2 markers.
        const QStringList all = {"exit",
                                 "|",
                                 "new",
                                 "open",
                                 "save",
                                 "saveAs",
                                 "|",
                                 "newModule",
                                 "openModule",
                                 "saveModule",
                                 "saveModuleAs",
                                 "|",
                                 "print",
                                 "preview",
                                 "configuration",
                                 "|lib",
                                 "getMTE",
                                 "item",
                                 "|",
                                 "undo",
                                 "cutBlue",
                                 "copyBlue",
                                 "pasteBlue",
                                 "deleteRed",
                                 "insertRow",
                                 "deleteRow",
                                 "|pareto",
                                 "pareto",
                                 "|",
                                 "correlations",
                                 "|",
                                 "autocalc",
                                 "|",
                                 "calculatorL",
                                 "|",
                                 "run",
                                 "spreadsheet",
                                 "calculator",
                                 "|",
                                 "functions",
                                 "help"};
        QStringList keys;
        for (const QString& k : all) {
            // A marker becomes an ordinary separator only if its group was asked for:
            // fullToolbar({"pareto"}) gets the one before pareto but not the one before getMTE.
            // The row buttons have no separator of their own.
            if (k == "|lib" || k == "|pareto") {
                if (optional.contains(k == "|lib" ? QStringLiteral("getMTE")
                                                  : QStringLiteral("pareto")))
                    keys << QStringLiteral("|");
            } else if (k == "|" ||
                       !QStringList({"getMTE", "item", "insertRow", "deleteRow", "pareto"})
                            .contains(k) ||
                       optional.contains(k)) {
                // Reached by plain separators, by keys that are not optional, and by optional keys
                // the caller named. fullToolbar({}) thus yields 25 keys and 9 separators.
                keys << k;
            }
        }
        return keys;
    }
};

// One window is taken through a series of states, and later steps use the blocks and the selection
// left by earlier ones, so the order of the steps matters.
TEST_F(SystemGUIMenuStateTest, TheToolbarFollowsTheFocusAndTheSelection) {
    threeModules();
    SystemModelGUI& f = openWindow();
    // No module entered: no library, row or Pareto buttons.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->clear();
    f.UpdateEditMenu();
    EXPECT_EQ(toolbar(), fullToolbar({}));
    const int three = block(QStringLiteral("3"), 0);
    // A second block, so that selectAll() further down yields a selection of two.
    block(QStringLiteral("1"), 2000);

    // The canvas with block 3 selected.
    focus(f.findChild<DiagramCanvas*>("MetaDraw"));
    md().select(three);
    // Called directly, as the diagram would on a click: it copies the selected block's number into
    // the module number box, and the menu update after it works with module 3.
    f.MetaDraw_ObjectSelected();
    f.UpdateEditMenu();
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleNumber")->text(), "3");
    EXPECT_EQ(toolbar(), fullToolbar({"getMTE", "item", "pareto"}));
    QStringList buttons = toolbar();
    buttons.removeAll(QStringLiteral("|"));
    // With all optional groups present there are 9 plain separators plus the 2 that depend on a
    // group.
    EXPECT_EQ(fullToolbar({"getMTE", "item", "insertRow", "deleteRow", "pareto"}).count("|"), 11);
    // The 30 keys less insertRow and deleteRow, which stay away while the canvas has the focus.
    EXPECT_EQ(buttons.size(), 28);
    for (const char* on : {"mnu_Clear", "mnu_CopyImage", "mnu_FreeObject"})
        EXPECT_TRUE(menu(on)->isVisible()) << on;
    EXPECT_TRUE(menu("mnu_EditModule", 1)->isEnabled());
    EXPECT_TRUE(menu("mnu_EditModule", 2)->isEnabled());
    EXPECT_TRUE(menu("mnu_Notes", 0)->isEnabled());
    EXPECT_TRUE(menu("mnu_UpdateLibrary", 1)->isEnabled());
    EXPECT_TRUE(menu("mnu_View", 3)->isVisible());

    // Two selected: "Free O&bjects", the module items off.
    md().selectAll();
    f.UpdateEditMenu();
    EXPECT_EQ(menu("mnu_FreeObject")->text(), "Free O&bjects");
    EXPECT_FALSE(menu("mnu_EditModule", 1)->isEnabled());
    EXPECT_FALSE(menu("mnu_UpdateLibrary", 0)->isVisible());

    // The parameter grid with a block of rows: its row buttons, gone again
    // when the focus moves to the module name box.
    focus(f.ss_data);
    // Qt refuses a range of several cells in single-selection mode, so the mode is set before the
    // block is selected.
    f.ss_data->setSelectionMode(QAbstractItemView::ExtendedSelection);
    f.ss_data->SetActiveCell(1, 2);
    // The range is given as top, left, bottom, right: rows 1 to 3 in columns 0 and 1. More than
    // one row is what turns the caption into "&Insert Parameters".
    f.ss_data->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 1), true);
    f.UpdateEditMenu();
    EXPECT_TRUE(toolbar().contains("insertRow"));
    EXPECT_TRUE(toolbar().contains("deleteRow"));
    // The text after a tab in a menu item is its shortcut, so only the part before it is compared.
    EXPECT_EQ(menu("mnu_EditOption", 6)->text().section('\t', 0, 0), "&Insert Parameters");
    EXPECT_EQ(menu("mnu_EditOption", 9)->text(), "&Find / Replace Parameter Name");
    // UpdateEditMenu() is not called from here on: moving the focus must refresh the menus and the
    // toolbar by itself.
    focus(f.findChild<QLineEdit*>("txt_ModuleName"));
    EXPECT_FALSE(toolbar().contains("insertRow"));
    EXPECT_FALSE(menu("mnu_EditOption", 6)->isVisible());
    EXPECT_TRUE(menu("mnu_EditOption", 3)->isVisible());

    // The palette grid offers no clipboard item.
    focus(f.findChild<QTableWidget*>("ss_Symbols"));
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(menu("mnu_EditOption", i)->isVisible()) << i;

    // A combo box with text on the clipboard: no Delete.
    QApplication::clipboard()->setText(QStringLiteral("Voltage"));
    focus(f.findChild<QComboBox*>("cbo_MeasArea"));
    EXPECT_TRUE(menu("mnu_EditOption", 2)->isVisible());
    EXPECT_FALSE(menu("mnu_EditOption", 3)->isVisible());

    // The module number box with one block selected: the library buttons.
    md().clearSelection();
    md().select(three);
    focus(f.findChild<QLineEdit*>("txt_ModuleNumber"));
    EXPECT_TRUE(toolbar().contains("getMTE"));
    EXPECT_TRUE(menu("mnu_UpdateLibrary", 0)->isEnabled());
}

// Covers the selections that must not print: one block whose number is empty, one whose number is
// not numeric, and two blocks at once.
TEST_F(SystemGUIMenuStateTest, PrintAndPreviewNeedOneModuleBlockOrNone) {
    threeModules();
    SystemModelGUI& f = openWindow();
    const int empty = block(QString(), 0);
    const int text = block(QStringLiteral("two"), 2000);
    int previews = 0;
    setPreviewHandler([&](const ReportDocument&) { ++previews; });
    for (int h : {empty, text}) {
        // Without this the second pass would have two blocks selected and would no longer test the
        // non-numeric number.
        md().clearSelection();
        md().select(h);
        f.tb_ButtonClick(QStringLiteral("preview"));
    }
    md().selectAll();
    f.tb_ButtonClick(QStringLiteral("preview"));
    f.tb_ButtonClick(QStringLiteral("Preview"));  // keys are exact
    EXPECT_EQ(previews, 0);
    // The command is ignored silently: the user gets no message either.
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(SystemGUIMenuStateTest, ToolsFollowTheNamedRowsAndTheEquation) {
    threeModules();
    SystemModelGUI& f = openWindow();
    const int three = block(QStringLiteral("3"), 0);
    md().select(three);
    f.MetaDraw_ObjectSelected();
    // Clears the names the grid may have been filled with, so the rows named below are the only
    // ones that count. setCellText() takes the row first, then the column.
    for (int r = 1; r <= 30; ++r)
        f.ss_data->setCellText(r, 1, QString());
    f.ss_data->setCellText(1, 1, QStringLiteral("R1"));
    f.UpdateToolsMenu();
    // Correlations need a pair, and only R1 has a name so far.
    EXPECT_FALSE(menu("mnu_Correlations")->isEnabled());
    EXPECT_TRUE(menu("mnu_Autocalc", 1)->isEnabled());
    EXPECT_FALSE(menu("mnu_Tools", 0)->isVisible());
    // Rows 2 and 3 stay empty on purpose: the named rows need not follow each other.
    f.ss_data->setCellText(4, 1, QStringLiteral("R4"));
    f.UpdateToolsMenu();
    EXPECT_TRUE(menu("mnu_Correlations")->isEnabled());
    // Two names are still there, so it is the lost selection that switches Correlations off.
    md().clearSelection();
    f.UpdateToolsMenu();
    EXPECT_FALSE(menu("mnu_Correlations")->isEnabled());

    // In the grid the worksheets show, and the cell stays active.
    focus(f.ss_data);
    // Column first, then row, the reverse of setCellText(): this is column 2, row 4, as the
    // ActiveRow() check below confirms.
    f.ss_data->SetActiveCell(2, 4);
    f.UpdateToolsMenu();
    for (int i : {0, 1, 2})
        EXPECT_TRUE(menu("mnu_Tools", i)->isVisible()) << i;
    EXPECT_TRUE(menu("mnu_Autocalc", 0)->isEnabled());
    EXPECT_EQ(f.ss_data->ActiveRow(), 4);
    EXPECT_FALSE(menu("mnu_Tools", 3)->isVisible());
    EXPECT_TRUE(menu("mnu_Tools", 5)->isVisible());
    EXPECT_FALSE(menu("mnu_CFacCalculator")->isVisible());

    // An equation of spaces only counts as empty, while spaces around real text, as in the next
    // step, do no harm.
    f.txt_ModuleEquation->setPlainText(QStringLiteral("   "));
    f.UpdateToolsMenu();
    EXPECT_FALSE(f.pnl_AddParameters->isEnabled());
    f.txt_ModuleEquation->setPlainText(QStringLiteral(" Y = R1 "));
    f.UpdateToolsMenu();
    EXPECT_TRUE(f.pnl_AddParameters->isEnabled());
}

TEST_F(SystemGUIMenuStateTest, NotesItemsFollowTheNotesAndTheirFlags) {
    SystemModelGUI& f = openWindow();
    analysis.notes.ModuleNotes[3] = QStringLiteral("Calibrated in May.");
    // Entry 19 is the include flag for the notes of the module in the number box, entry 18 the one
    // for the system's notes.
    session.ReportNotesSelected[19] = 1;
    analysis.notes.SystemAnalysisNotes.clear();
    // Set although the notes are empty, so that the update has a flag to clear.
    session.ReportNotesSelected[18] = 1;
    struct Case {
        // The text put into the module number box, not a number, so that empty and fractional
        // entries can be tried.
        const char* box;
        // The first pair is for mnu_Notes 0, which opens the notes, and the second for mnu_Notes
        // 1, which includes them in the report. Module 12 shows the difference: its notes can be
        // opened, but there is nothing to include.
        bool notesOn, notesChecked, includeOn, includeChecked;
    } const cases[] = {
        {"", false, false, false, false},
        {"0", false, false, false, false},
        {"3", true, true, true, true},
        {"2.6", true, true, true, true},  // read as 3
        {"12", true, false, false, false},
        {"99", true, false, false, false},  // past the module tables
    };
    for (const Case& c : cases) {
        // Set again on each pass, since a module without notes clears it and the next case would
        // otherwise start from 0.
        session.ReportNotesSelected[19] = 1;
        f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::fromLatin1(c.box));
        f.UpdateNotesMenu();
        EXPECT_EQ(menu("mnu_Notes", 0)->isEnabled(), c.notesOn) << c.box;
        EXPECT_EQ(menu("mnu_Notes", 0)->isChecked(), c.notesChecked) << c.box;
        EXPECT_EQ(menu("mnu_Notes", 1)->isEnabled(), c.includeOn) << c.box;
        EXPECT_EQ(menu("mnu_Notes", 1)->isChecked(), c.includeChecked) << c.box;
    }
    // Module 12 has no notes: its include flag is cleared.
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
    EXPECT_EQ(session.ReportNotesSelected[18], 0);
    EXPECT_FALSE(menu("mnu_Notes", 4)->isEnabled());

    analysis.notes.SystemAnalysisNotes = QStringLiteral("Whole chain checked.");
    // The update above cleared this flag, so it has to be set again along with the text for both
    // items to be checked.
    session.ReportNotesSelected[18] = 1;
    f.UpdateNotesMenu();
    EXPECT_TRUE(menu("mnu_Notes", 3)->isChecked());
    EXPECT_TRUE(menu("mnu_Notes", 4)->isChecked());
}

}  // namespace

namespace {

TEST_F(SystemGUIMenuStateTest, UndoTakesBackTheTypingOfTheFocusedBoxNotTheDiagram) {
    threeModules();
    SystemModelGUI& f = openWindow();
    block(QStringLiteral("1"), 0);
    // Adding the block left steps on the diagram's undo stack; this index shows later whether an
    // undo reached the diagram.
    const int steps = md().undoStack().index();
    // Stops the test here if nothing was recorded, as the last check relies on there being a step
    // to take back.
    ASSERT_GT(steps, 0);
    focus(f.findChild<QLineEdit*>("txt_ModuleName"));
    // Selecting first makes the insert replace the loaded name. setText() would not do here, since
    // it clears the line edit's undo history.
    f.findChild<QLineEdit*>("txt_ModuleName")->selectAll();
    f.findChild<QLineEdit*>("txt_ModuleName")->insert(QStringLiteral("Bridge"));  // as typed: it can be undone
    f.UpdateEditMenu();
    EXPECT_TRUE(menu("mnu_Undo")->isEnabled());
    f.mnu_Undo_Click();
    // Checks only that the typed word is gone, not which text comes back.
    EXPECT_NE(f.findChild<QLineEdit*>("txt_ModuleName")->text(), QStringLiteral("Bridge"));
    EXPECT_EQ(md().undoStack().index(), steps);
    // On the diagram the same command takes back the diagram's last step.
    focus(f.findChild<DiagramCanvas*>("MetaDraw"));
    f.UpdateEditMenu();
    EXPECT_TRUE(menu("mnu_Undo")->isEnabled());
    f.mnu_Undo_Click();
    EXPECT_EQ(md().undoStack().index(), steps - 1);
}

// Looks at which panels each tab shows and at the help buttons, and saves a picture of every view
// it switches to.
class SystemGUIViewsTest : public SystemGUIWindowTest {
protected:
    // As a member it is built before SetUp() and destroyed after TearDown(), so the bindings
    // outlast the window that a test opens.
    WindowBindingsOf bindings_{session, settings};
    void TearDown() override {
        // The help window is not part of the fixture's window, so it is removed here to keep it
        // out of the next test. Deleting null does nothing, which covers tests that never opened
        // help.
        delete HelpWindow::instance();
        SystemGUIWindowTest::TearDown();
    }
    bool shown(const char* name) {
        auto* w = gui_->findChild<QWidget*>(QString::fromLatin1(name));
        // isHidden() looks at the widget's own state, while isVisible() would also be false
        // whenever a parent, such as a tab page, is hidden. A name that isn't found counts as not
        // shown.
        return w && !w->isHidden();
    }
    void view(int tab) {
        gui_->tab_Views->setCurrentIndex(tab);
        QApplication::processEvents();
        // The name holds only the tab index, so a second visit to the same tab in a test uses the
        // same file name.
        saveScreenshot(gui_->grab().toImage(), QStringLiteral("system_gui_view_%1.png").arg(tab));
    }
};

TEST_F(SystemGUIViewsTest, EachViewShowsItsPanelsAndHelpButton) {
    analysis.system.ModuleCount = 4;
    for (int m = 1; m <= 4; ++m)
        analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
            QStringLiteral("Stage %1").arg(m);
    SystemModelGUI& f = openWindow();
    QApplication::setActiveWindow(&f);
    // The module the activation shows has its input on the equation view.
    f.Form_Activate();
    // The rest of the test starts from a module being shown; an empty box here would make the
    // later clear() meaningless.
    ASSERT_FALSE(f.findChild<QLineEdit*>("txt_ModuleNumber")->text().isEmpty());
    EXPECT_TRUE(shown("pnl_InputName"));

    // No module number: no input panels on tabs 0 and 2, row 1 of tab 3.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->clear();
    // Qt reports a tab change only when the index differs. Going to tab 1 first makes the switch
    // to tab 0 a real change even if that tab was already open.
    view(1);
    view(0);
    EXPECT_TRUE(shown("pic_Help(1)"));
    EXPECT_FALSE(shown("pic_Help(2)"));
    EXPECT_FALSE(shown("pnl_InputName"));
    EXPECT_FALSE(shown("pnl_AddParameters"));
    view(2);
    // Button and tab numbers don't run in step: tabs 0, 1, 2, 3 and 4 show buttons 1, 2, 4, 3 and
    // 5.
    EXPECT_TRUE(shown("pic_Help(4)"));
    EXPECT_FALSE(shown("pic_Help(1)"));
    EXPECT_TRUE(shown("pnl_ParamName"));
    EXPECT_FALSE(shown("pnl_InputSigma"));
    EXPECT_EQ(f.ss_data->ActiveRow(), 1);
    view(3);
    EXPECT_TRUE(shown("pic_Help(3)"));
    // With no number in the box there is no row to look up, so the view falls back to the first
    // one.
    EXPECT_EQ(f.ss_modules->ActiveRow(), 1);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Row 1");

    // The digit 0 counts as text: the input panels show; tab 3 takes row 1.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("0"));
    view(0);
    EXPECT_TRUE(shown("pnl_InputName"));
    EXPECT_TRUE(shown("pnl_AddParameters"));
    // The same label serves tabs 0 and 2 and gets a new caption with each view, as the check after
    // view(2) shows.
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ModuleInputLabel")->text(), "INPUT VAR. NAME");
    view(2);
    EXPECT_TRUE(shown("pnl_InputSigma"));
    EXPECT_FALSE(shown("pnl_AddParameters"));
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ModuleInputLabel")->text(), "MODULE INPUT");
    view(3);
    EXPECT_EQ(f.ss_modules->ActiveRow(), 1);
    EXPECT_FALSE(shown("pnl_InputSigma"));

    // Module 4: row 4, captioned with its name.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("4"));
    view(4);
    EXPECT_TRUE(shown("cmdUpdate"));
    EXPECT_TRUE(shown("pic_Help(5)"));
    view(3);
    EXPECT_FALSE(shown("cmdUpdate"));
    EXPECT_EQ(f.ss_modules->ActiveRow(), 4);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_SSRow")->text(), "Row 4");
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Stage 4");

    // The coefficient view empties its box without a parameter chosen.
    f.cbo_ParamName->setCurrentIndex(-1);
    f.CoefficientEquationBox->setPlainText(QStringLiteral("c = 2"));
    view(1);
    EXPECT_TRUE(shown("pic_Help(2)"));
    EXPECT_TRUE(f.CoefficientEquationBox->toPlainText().isEmpty());
}

TEST_F(SystemGUIViewsTest, HelpButtonsOpenTheirTopics) {
    // With no help file path set, the pages are taken from the Help folder under HomeFolder, where
    // this test writes its own.
    settings.HelpFilePath.clear();
    QDir().mkpath(settings.HomeFolder + "/Help");
    // Indexed by button number, so the order matters: button 3 opens topic 864 and button 4 opens
    // 863.
    const int topics[] = {838, 861, 862, 864, 863, 865};
    for (int topic : topics) {
        // The file object lives for one pass of the loop, so each page is closed and written out
        // before a button is clicked.
        QFile page(settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(topic).toUtf8());
    }
    SystemModelGUI& f = openWindow();
    for (int i = 0; i < 6; ++i) {
        f.findChild<QToolButton*>(QStringLiteral("pic_Help(%1)").arg(i))->click();
        // Fatal on failure, because the next check uses the pointer.
        ASSERT_TRUE(HelpWindow::instance());
        EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains(
            QStringLiteral("Topic %1").arg(topics[i])))
            << i;
    }
    EXPECT_TRUE(ui_->messageTexts().empty());
    // A missing page says so and opens nothing else.
    QFile::remove(settings.HomeFolder + "/Help/865.html");
    f.findChild<QToolButton*>(QStringLiteral("pic_Help(5)"))->click();
    // No message had come up before this click, so exactly one must be there now; the index below
    // relies on it.
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains("865"));
}

}  // namespace
