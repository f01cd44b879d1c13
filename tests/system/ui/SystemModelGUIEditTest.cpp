// The System GUI's Edit menu: the clipboard on the diagram, the grids and
// the boxes, Select All, Undo, Free Object, Find / Replace and the module
// library's number check.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTextCursor>

#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "data/ui/ModuleDatabase.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "data/ui/UnitsRevision.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "tools/FindReplace.h"

namespace {

// Calls the System GUI window's menu handlers directly and checks what each leaves in the diagram,
// the text boxes, the grids, the clipboard and the shared session and analysis. The Edit handler
// takes an index: 0 cuts, 1 copies, 2 pastes, 3 deletes, 4 selects all and 9 opens Find / Replace.
// Its clipboard items and Undo act on whatever has the keyboard focus, so a test gives the focus
// to its target before the click. Modal windows are answered by a driver created before the click
// that opens them, while messages and file dialogs are recorded in ui_ and file answers are queued
// there beforehand.
const QString kNumber = QStringLiteral("Number");
const QString kName = QStringLiteral("Name");

class SystemModelGUIEditTest : public SystemGUIWindowTest {
protected:
    WindowBindingsOf bindings_{session, settings};
    // Puts two named modules into the analysis before the window is opened, so that the window
    // loads a chain of two. The names "Stage 1" and "Stage 2" are the ones block() writes on its
    // rectangles, which keeps diagram and analysis in step.
    SystemModelGUI& open() {
        analysis.system.ModuleCount = 2;
        for (int m = 1; m <= 2; ++m)
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
                QStringLiteral("Stage %1").arg(m);
        SystemModelGUI& f = openWindow();
        // Qt gives the keyboard focus only to a widget of the active window. Without this,
        // setFocus() would not take effect and the Edit items would have no target.
        QApplication::setActiveWindow(&f);
        return f;
    }
    // Draws a rectangle 1000 wide and 600 high at x and ties it to a module through its two keys.
    // Tests place blocks at 0 and 1500, which leaves a gap of 500. The module table is not
    // touched, so the number should be one that open() has set up. Returns the object's handle.
    int block(const QString& number, qint32 x) {
        const int h = md().addObject(DiagramKind::Rectangle, x, 0, x + 1000, 600);
        md().setAttribute(h, kNumber, number);
        md().setAttribute(h, kName, QStringLiteral("Stage ") + number);
        return h;
    }
    // Lets queued activation and focus events run before the caller goes on to a menu handler. The
    // widget must exist, since a findChild() that found nothing would be dereferenced here.
    void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    // The diagram objects the clipboard holds.
    int clipboardObjects() {
        // Pastes into a scene of its own, so that counting leaves the canvas under test and its
        // undo history alone. A clipboard without diagram objects counts as 0.
        DiagramScene scene;
        if (!scene.paste())
            return 0;
        return scene.objectCount();
    }
    // Keeps just the prompts of kind Message, in the order they were recorded, each as "title:
    // text". The list reaches back to the last time prompts was cleared.
    std::vector<QString> messages() {
        std::vector<QString> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out.push_back(p.title + QStringLiteral(": ") + p.text);
        return out;
    }
};

TEST_F(SystemModelGUIEditTest, CutAndPasteOnTheDiagram) {
    SystemModelGUI& f = open();
    const int one = block(QStringLiteral("1"), 0);
    const int two = block(QStringLiteral("2"), 1500);
    // An object outside the selection: it has to survive the cut and the undone paste.
    const int free = md().addObject(DiagramKind::Ellipse, 3000, 0, 3600, 600);
    // Cleared after the drawing, so that a set flag afterwards comes from the cut.
    session.AnalysisChanged = false;
    focus(f.findChild<DiagramCanvas*>("MetaDraw"));
    md().setSelection({one, two});
    f.mnu_EditOption_Click(0);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(clipboardObjects(), 2);
    ASSERT_EQ(md().objectCount(), 1);
    // handleAt() takes a position counted from 1, not a handle. With both blocks gone the ellipse
    // moves from position 3 to position 1 and keeps its handle.
    EXPECT_EQ(md().handleAt(1), free);

    // Pasted back: the blocks stand for no module; one step undoes the paste.
    session.AnalysisChanged = false;
    // The paste adds two objects and blanks two keys on each, yet the index may rise by one only.
    // Blanking the keys as a separate step would leave the user half a paste after one Undo.
    const int steps = md().undoStack().index();
    f.mnu_EditOption_Click(2);
    EXPECT_TRUE(session.AnalysisChanged);
    ASSERT_EQ(md().objectCount(), 3);
    // The pasted copies follow the ellipse, at positions 2 and 3.
    for (int j = 2; j <= 3; ++j) {
        EXPECT_EQ(md().attribute(md().handleAt(j), kNumber), "");
        EXPECT_EQ(md().attribute(md().handleAt(j), kName), "");
    }
    EXPECT_TRUE(md().findByAttribute(kNumber, QStringLiteral("1")).empty());
    EXPECT_EQ(md().undoStack().index(), steps + 1);
    // The canvas still has the focus, so this Undo goes to the diagram: 3 objects become 1.
    f.mnu_Undo_Click();
    EXPECT_EQ(md().objectCount(), 1);

    // Delete takes the selection; Select All takes everything.
    md().select(free);
    f.mnu_EditOption_Click(3);
    EXPECT_EQ(md().objectCount(), 0);
    block(QStringLiteral("1"), 0);
    block(QStringLiteral("2"), 1500);
    // Starts from no selection, so that the count of 2 must come from Select All.
    md().clearSelection();
    f.mnu_EditOption_Click(4);
    EXPECT_EQ(md().selectedCount(), 2);
    EXPECT_EQ(md().editMode(), DiagramEditMode::Select);
}

TEST_F(SystemModelGUIEditTest, APastedTextTakesTheSizeInTheFontSizeBox) {
    SystemModelGUI& f = open();
    const int text = md().addObject(DiagramKind::Text, 0, 0, 1500, 400);
    md().setText(text, QStringLiteral("Signal path"));
    // Size 10 differs from the 14 chosen in the box later, which shows whether the pasted text
    // took its size from the box or from the original.
    md().restyle({text}, [](DiagramStyle& s) { s.fontSize = 10; });
    md().select(text);
    focus(f.findChild<DiagramCanvas*>("MetaDraw"));
    f.mnu_EditOption_Click(1);
    // findText() gives -1 for a text that is not listed, and setting index -1 would leave the box
    // without a choice. The entry is therefore added when it is missing.
    if (f.findChild<QComboBox*>("cbo_FontSize")->findText(QStringLiteral("14")) < 0)
        f.findChild<QComboBox*>("cbo_FontSize")->addItem(QStringLiteral("14"));
    f.findChild<QComboBox*>("cbo_FontSize")->setCurrentIndex(f.findChild<QComboBox*>("cbo_FontSize")->findText(QStringLiteral("14")));
    f.mnu_EditOption_Click(2);
    ASSERT_EQ(md().objectCount(), 2);
    // After a paste the current object is the pasted one, so this must be read before anything
    // else is drawn or selected.
    const DiagramObject pasted = md().objectData(md().current());
    EXPECT_EQ(pasted.text, "Signal path");
    EXPECT_FLOAT_EQ(pasted.style.fontSize, 14.0f);
    EXPECT_FLOAT_EQ(md().objectData(text).style.fontSize, 10.0f);
    // A block pasted keeps its own look.
    md().setSelection({block(QStringLiteral("1"), 3000)});
    f.mnu_EditOption_Click(1);
    f.mnu_EditOption_Click(2);
    EXPECT_FLOAT_EQ(md().objectData(md().current()).style.fontSize, DiagramStyle{}.fontSize);
}

TEST_F(SystemModelGUIEditTest, TheClipboardItemsActOnTheFocusedBox) {
    SystemModelGUI& f = open();
    const int one = block(QStringLiteral("1"), 0);
    // A selected block as a witness: if an item acted on the canvas instead of the focused box,
    // the object count or the selection would change.
    md().select(one);
    QClipboard* clip = QApplication::clipboard();

    // The module name box: cut, then pasted into the system name box. The
    // diagram's selection is left alone.
    f.findChild<QLineEdit*>("txt_ModuleName")->setText(QStringLiteral("Bridge"));
    focus(f.findChild<QLineEdit*>("txt_ModuleName"));
    f.findChild<QLineEdit*>("txt_ModuleName")->selectAll();
    // Cleared after setText() and the focus change, so that the flag checked below is raised by
    // the cut.
    session.UserEdited = false;
    f.mnu_EditOption_Click(0);
    EXPECT_EQ(clip->text(), "Bridge");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_ModuleName")->text(), "");
    EXPECT_TRUE(session.UserEdited);
    EXPECT_EQ(md().objectCount(), 1);
    focus(f.findChild<QLineEdit*>("txt_SystemName"));
    // Emptied first, so that the pasted text is the whole content and can be compared exactly.
    f.findChild<QLineEdit*>("txt_SystemName")->clear();
    f.mnu_EditOption_Click(2);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_SystemName")->text(), "Bridge");

    // Delete with nothing selected: the character after the caret.
    f.findChild<QLineEdit*>("txt_SystemName")->setCursorPosition(0);
    f.mnu_EditOption_Click(3);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_SystemName")->text(), "ridge");
    EXPECT_EQ(md().objectCount(), 1);

    // The output equation box: copy the selection, Select All the whole text.
    f.txt_ModuleEquation->setPlainText(QStringLiteral("Y = a * b"));
    focus(f.txt_ModuleEquation);
    // textCursor() returns a copy, so the selection takes effect only through setTextCursor().
    // Positions 4 to 5 of "Y = a * b" enclose the single letter "a".
    QTextCursor c = f.txt_ModuleEquation->textCursor();
    c.setPosition(4);
    c.setPosition(5, QTextCursor::KeepAnchor);
    f.txt_ModuleEquation->setTextCursor(c);
    f.mnu_EditOption_Click(1);
    // Select All must leave the clipboard alone, since the "a" just copied is pasted into the
    // coefficient box next.
    f.mnu_EditOption_Click(4);
    EXPECT_EQ(f.txt_ModuleEquation->textCursor().selectedText(), "Y = a * b");
    EXPECT_EQ(md().selectedCount(), 1);

    // The coefficient box takes the copy; Select All there selects all of
    // its text, longer than the output equation.
    f.CoefficientEquationBox->setPlainText(QStringLiteral("dY/da = b + 2 * "));
    focus(f.CoefficientEquationBox);
    // setPlainText() leaves the caret at the start, where the paste would put the "a" in front of
    // the text.
    f.CoefficientEquationBox->moveCursor(QTextCursor::End);
    f.mnu_EditOption_Click(2);
    EXPECT_EQ(f.CoefficientEquationBox->toPlainText(), "dY/da = b + 2 * a");
    f.mnu_EditOption_Click(4);
    EXPECT_EQ(f.CoefficientEquationBox->textCursor().selectedText(), "dY/da = b + 2 * a");
}

TEST_F(SystemModelGUIEditTest, TheClipboardItemsActOnTheFocusedGrid) {
    SystemModelGUI& f = open();
    // The identification grid: Copy, then Delete empties the cell.
    SpreadGrid* id = f.ss_ModuleIDData;
    const int row = 1;
    id->setCellText(row, 2, QStringLiteral("Fluke"));
    // A widget on a hidden tab page cannot hold the focus, so its page is brought to the front
    // first.
    f.tab_ModuleData->setCurrentWidget(id);
    focus(id);
    // The argument order differs between the grid's methods: SetActiveCell() takes the column
    // first, setCellText() and cellText() the row. Both address row 1, column 2 here.
    id->SetActiveCell(2, row);
    f.mnu_EditOption_Click(1);
    EXPECT_EQ(QApplication::clipboard()->text().trimmed().toStdString(), "Fluke");
    f.mnu_EditOption_Click(3);
    EXPECT_EQ(id->cellText(row, 2).toStdString(), "");

    // The parameter grid: Select All from row 1, column 1 to the last row
    // with data; Delete on a name goes through the parameter rows.
    f.ss_data->setCellText(1, 1, QStringLiteral("a"));
    // Setting a cell's text from code is not the same as leaving the cell, so the panel's handler
    // is called by hand, with the row first, for each name.
    f.findChild<ParameterGridPanel*>()->ss_data_LeaveCell(1, 1);
    f.ss_data->setCellText(2, 1, QStringLiteral("b"));
    f.findChild<ParameterGridPanel*>()->ss_data_LeaveCell(2, 1);
    focus(f.ss_data);
    f.mnu_EditOption_Click(4);
    // The block's bounds mean something only while a block is selected, so the test stops here if
    // there is none.
    ASSERT_TRUE(f.ss_data->IsBlockSelected());
    EXPECT_EQ(f.ss_data->SelBlockRow(), 1);
    EXPECT_EQ(f.ss_data->SelBlockRow2(), 2);
    EXPECT_EQ(f.ss_data->SelBlockCol(), 1);
    EXPECT_EQ(f.ss_data->SelBlockCol2(), f.ss_data->MaxCols());
}

TEST_F(SystemModelGUIEditTest, ATextBoxsUndoCannotUndoItself) {
    SystemModelGUI& f = open();
    // QLineEdit's setText() also clears the undo history, which makes "Bridge" the state that Undo
    // can go back to.
    f.findChild<QLineEdit*>("txt_SystemName")->setText(QStringLiteral("Bridge"));
    focus(f.findChild<QLineEdit*>("txt_SystemName"));
    f.findChild<QLineEdit*>("txt_SystemName")->selectAll();
    // insert() replaces the selection as an undoable edit, which another setText() would not be.
    f.findChild<QLineEdit*>("txt_SystemName")->insert(QStringLiteral("Divider"));
    f.mnu_Undo_Click();
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_SystemName")->text(), "Bridge");
    // The second Undo has nothing left to take back: "Divider" must not return as though the first
    // Undo had been undone.
    f.mnu_Undo_Click();
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_SystemName")->text(), "Bridge");
}

TEST_F(SystemModelGUIEditTest, FreeObjectEmptiesTheKeysAndKeepsTheModule) {
    SystemModelGUI& f = open();
    const int one = block(QStringLiteral("1"), 0);
    const int two = block(QStringLiteral("2"), 1500);
    md().select(one);
    f.mnu_FreeObject_Click();
    // The handle stays valid because the object itself remains. Just its link to the module is
    // emptied, and the module's data in the analysis is untouched.
    EXPECT_EQ(md().attribute(one, kNumber), "");
    EXPECT_EQ(md().attribute(one, kName), "");
    EXPECT_EQ(md().attribute(two, kNumber), "2");
    EXPECT_EQ(md().objectCount(), 2);
    EXPECT_EQ(analysis.system.ModuleCount, 2);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Stage 1");
    EXPECT_FALSE(f.findChild<SystemDiagramPanel*>()->FindDiagramObject(kNumber, QStringLiteral("1")));
}

TEST_F(SystemModelGUIEditTest, FindReplaceSearchesTheNamesOfTheParameterGrid) {
    SystemModelGUI& f = open();
    for (int r = 1; r <= 3; ++r) {
        f.ss_data->setCellText(r, 1, QStringLiteral("p%1").arg(r));
        f.findChild<ParameterGridPanel*>()->ss_data_LeaveCell(r, 1);
    }
    focus(f.ss_data);
    // Column 4 of row 3, column first. The text proposed is "p3", the name in column 1 of that
    // row, although the active cell is another one.
    f.ss_data->SetActiveCell(4, 3);
    // A value other than the window's own, to show that the caller is switched while the dialog is
    // open and put back afterwards.
    session.CallerScreen = Screen::MainScreen;
    QString proposed, caller;
    int found = 0;
    // The callback runs while the menu handler is still waiting on the dialog. It therefore stores
    // what it sees for the checks below and ends with reject(), which lets the handler return.
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        proposed = d->txt_What->text();
        caller = session.CallerScreen;
        d->txt_What->setText(QStringLiteral("p2"));
        d->cmd_Click(0);
        // Packs the position into one number, row times 10 plus column, which is unambiguous for
        // columns below 10.
        found = f.ss_data->ActiveRow() * 10 + f.ss_data->ActiveCol();
        d->reject();
    });
    f.mnu_EditOption_Click(9);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(proposed, "p3");
    EXPECT_EQ(caller, Screen::SystemGUI);
    EXPECT_EQ(found, 21);  // row 2, column 1
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
}

TEST_F(SystemModelGUIEditTest, TheLibraryItemsWantAModuleNumberFrom1To10) {
    SystemModelGUI& f = open();
    const QString told = QStringLiteral(
        "Missing Module Number: A Module Number must be entered for the selected object to access "
        "the module library or database.");
    // An empty box, the two numbers just outside the range and a text that is no number, each
    // tried with both library items.
    for (const char* typed : {"", "0", "11", "x"})
        for (int index : {0, 1}) {
            SCOPED_TRACE(std::string(typed) + " " + std::to_string(index));
            // messages() reads the whole record, so a notice left from the previous round would
            // break the comparison with exactly one.
            ui_->prompts.clear();
            f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::fromLatin1(typed));
            // Set after the typing, so that the check below shows the refused command itself
            // leaving the current module alone.
            session.CurrentModule = 2;
            f.mnu_UpdateLibrary_Click(index);
            EXPECT_EQ(messages(), std::vector<QString>{told});
            EXPECT_EQ(session.CurrentModule, 2);
        }
}

TEST_F(SystemModelGUIEditTest, UpdateUnitsKeepsTheChoicesAndListsWhatTheEditorAdded) {
    const QString units = scratch(QStringLiteral("units.mdb"));
    ASSERT_TRUE(makeUnitsFixture(units, {QStringLiteral("units_lookups.sql")}));
    // The database is named in the profile and in the settings before the window opens, so that
    // the unit lists can be filled from it.
    WriteProfileString("Units Database", "Database Name", units);
    settings.UnitsDatabasePath = units;
    SystemModelGUI& f = open();
    f.findChild<QComboBox*>("cbo_MeasArea")->setCurrentIndex(f.findChild<QComboBox*>("cbo_MeasArea")->findText(QStringLiteral("Electrical")));
    f.findChild<QComboBox*>("cbo_OutputUnits")->setCurrentIndex(f.findChild<QComboBox*>("cbo_OutputUnits")->findText(QStringLiteral("kV")));
    f.findChild<QComboBox*>("cbo_UncertaintyUnits")->setCurrentIndex(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->findText(QStringLiteral("mV")));
    // A unit missing from a list would give index -1 and an empty box. Stopping here keeps the
    // later comparisons from running on blank choices.
    ASSERT_EQ(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->currentText().toStdString(), "mV");
    const int listed = f.findChild<QComboBox*>("cbo_OutputUnits")->count();

    // Returned without a change: the combos stay as they were.
    QString area, shown;
    // Captured by reference, so that one driver serves both visits to the editor: the first only
    // returns, the second adds a unit.
    bool add = false;
    ModalWindowDriver<UnitsRevision> driver([&](UnitsRevision* u) {
        area = u->result().selection.area;
        shown = u->result().selection.units;
        if (add) {
            // A unit added through the editor: the database changed.
            typeInto(u->findChild<QLineEdit*>("UnitsBox"), "uV", false);
            typeInto(u->findChild<QLineEdit*>("MultipliersBox"), "0.000001", false);
            u->findChild<QAction*>("tb_addUnit")->trigger();
            u->mnu_Return_Click();
        } else {
            u->mnu_Return_Click();
        }
    });
    f.mnu_Units_Click();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(area.toStdString(), "Electrical");
    // The editor starts from the uncertainty's unit, mV, and not from the output's, kV.
    EXPECT_EQ(shown.toStdString(), "mV");
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->count(), listed);
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->currentText().toStdString(), "kV");
    EXPECT_FALSE(ui().hourglass());

    // The editor changed the database: the lists are read again, each
    // keeping its choice.
    add = true;
    f.mnu_Units_Click();
    EXPECT_EQ(driver.seen, 2);
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_MeasArea")->currentText().toStdString(), "Electrical");
    // One unit was added, so the reread list is longer by exactly one while the choice is still
    // kV.
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->count(), listed + 1);
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_OutputUnits")->currentText().toStdString(), "kV");
    EXPECT_EQ(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->currentText().toStdString(), "mV");
    // The panel's own record of the units shown has to agree with the boxes after the lists were
    // refilled.
    EXPECT_EQ(f.findChild<ModuleIdentityPanel*>()->shownUnits().output.toStdString(), "kV");
    EXPECT_EQ(f.findChild<ModuleIdentityPanel*>()->shownUnits().uncertainty.toStdString(), "mV");
    EXPECT_GE(f.findChild<QComboBox*>("cbo_UncertaintyUnits")->findText(QStringLiteral("uV")), 0);
    EXPECT_FALSE(ui().hourglass());
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(SystemModelGUIEditTest, UpdateSystemInputOpensTheSubjectsBiasWorksheet) {
    SystemModelGUI& f = open();
    f.mnu_UpdateSysInput_Click();
    QApplication::processEvents();
    // The menu handler hands back no pointer, so the worksheet is looked up among the visible
    // top-level windows by its object name.
    QWidget* sheet = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ToleranceOffsetWorksheet") && w->isVisible())
            sheet = w;
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(qobject_cast<ToleranceOffsetWorksheet*>(sheet), nullptr);
    EXPECT_TRUE(qobject_cast<ToleranceOffsetWorksheet*>(sheet)->state().isSubject());
    EXPECT_TRUE(session.TemplateUpdateInProgress);
    EXPECT_FALSE(ui().hourglass());
    // Not modal: the window stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Closed and its events run here, so that the sheet does not stay open into the next test.
    sheet->close();
    QApplication::processEvents();
}

TEST_F(SystemModelGUIEditTest, AModuleFromTheLibraryIsOpenedWithoutADialog) {
    SystemModelGUI& f = open();
    // Module 1 kept in a module file.
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
    const QString file = scratch(QStringLiteral("bridge.mdl"));
    // Queued before the click: it answers the file dialog of Save As, index 3 of the module items.
    ui_->fileAnswers.push_back(file);
    f.mnu_FileModule_Click(3);
    ASSERT_TRUE(QFile::exists(file));
    // Stands in for the user's pick in a library window by filling the module's three file entries
    // in the session. It refers to the local path, so it may be called only while this test runs.
    const auto chosen = [&](int m) {
        session.ModuleFilePath[std::size_t(m)] = file;
        session.ModuleFileName[std::size_t(m)] = QStringLiteral("bridge.mdl");
        session.ModuleFileFolder[std::size_t(m)] = QFileInfo(file).absolutePath();
    };

    // Select Module from Library for module 2: read at once, saved to its
    // own file.
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("2"));
    ModalWindowDriver<ModuleDatabase> access([&](ModuleDatabase* w) {
        chosen(2);
        w->mnu_Exit_Click(1);
    });
    // The Save As above has left a request in the record. Cleared, an empty list means that no
    // dialog was asked for from here on.
    ui_->fileRequests.clear();
    f.mnu_UpdateLibrary_Click(1);
    EXPECT_EQ(access.seen, 1);
    EXPECT_TRUE(ui_->fileRequests.empty());
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2].toStdString(), "Bridge");
    EXPECT_EQ(session.CurrentModule, 2);
    EXPECT_FALSE(f.OpenLibraryModule);
    EXPECT_FALSE(f.SaveModuleAsNext);
    // Index 2 is Save. With SaveModuleAsNext clear it writes the module's own file without asking.
    f.mnu_FileModule_Click(2);
    EXPECT_TRUE(ui_->fileRequests.empty());

    // Update Module Library: the first Save asks for a new file, the next
    // one writes it again.
    ModalWindowDriver<ModuleLibraryInterface> update([&](ModuleLibraryInterface* w) {
        chosen(2);
        session.ModuleDialogResult = QStringLiteral("Select");
        session.ModuleLibraryApplied = true;
        w->done(QDialog::Accepted);
    });
    f.mnu_UpdateLibrary_Click(0);
    EXPECT_EQ(update.seen, 1);
    EXPECT_TRUE(ui_->fileRequests.empty());
    // This flag makes the next Save ask for a file name once. That Save clears it again, so the
    // one after stays at a single recorded request.
    EXPECT_TRUE(f.SaveModuleAsNext);
    const QString copy = scratch(QStringLiteral("copy.mdl"));
    ui_->fileAnswers.push_back(copy);
    f.mnu_FileModule_Click(2);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(f.SaveModuleAsNext);
    f.mnu_FileModule_Click(2);
    EXPECT_EQ(ui_->fileRequests.size(), 1u);
}

// Select in a library that names no module file leaves the module shown as
// it was: nothing is opened, saved or asked for.
TEST_F(SystemModelGUIEditTest, ASelectThatNamesNoFileOpensNothing) {
    SystemModelGUI& f = open();
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    f.findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
    // The starting point for the check at the end: module 1 has no file of its own yet.
    ASSERT_EQ(session.ModuleFilePath[1], "(Untitled)");
    // The library's Select with no module row: the slot keeps its entries.
    ModalWindowDriver<ModuleDatabase> access([&](ModuleDatabase* w) {
        session.ModuleDialogResult = QStringLiteral("Select");
        w->done(QDialog::Accepted);
    });
    ui_->prompts.clear();
    ui_->fileRequests.clear();
    f.mnu_UpdateLibrary_Click(1);
    EXPECT_EQ(access.seen, 1);
    // Only the library's own notice; no save question, no file dialog.
    for (const auto& p : ui_->prompts)
        EXPECT_EQ(p.title, "Database Not Found") << p.text.toStdString();
    EXPECT_TRUE(ui_->fileRequests.empty());
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1].toStdString(), "Bridge");
    EXPECT_EQ(session.ModuleFilePath[1], "(Untitled)");
    EXPECT_FALSE(f.OpenLibraryModule);
}

}  // namespace
