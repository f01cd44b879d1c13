// The calculator's menus and toolbar: the grid's Edit commands, Print and
// Preview of the "Interface" report, the Run menu and Help.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "core/TemplateIdentification.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/InterfaceReport.h"
#include "reports/PrintPreviewWindow.h"
#include "system/ui/InterfaceDataForm.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/HelpTopics.h"
#include "ui/MenuItems.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"

namespace {
const QString kReportTitle = QStringLiteral("Module Gains / Losses Analysis Calculator");
// The constructor passes the same number to setHelpPage, so the two have to be changed together.
constexpr int kHelpTopic = 282;
}  // namespace

// Runs before the grid exists. That works because the handlers are only connected here and reach
// the grid when a command is chosen.
void InterfaceDataForm::buildMenus(QMenuBar* bar) {
    mnu_Exit[0] = addMenuCommand(bar, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), this,
                                 [this] { mnu_Exit_Click(0); });
    mnu_Exit[1] = addMenuCommand(bar, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"),
                                 this, [this] { mnu_Exit_Click(1); });

    // An empty entry takes up an index too, so Report Fonts reaches the handler as 3, not 2.
    addItemsMenu(
        bar, QStringLiteral("&Print"), QStringLiteral("mnu_Print"),
        QStringLiteral("mnu_Print_Option(%1)"),
        {{"&Print"}, {"Pre&view"}, {}, {"Report &Fonts"}, {"Report &Nomenclature"}}, this,
        [this](int i) { mnu_Print_Option_Click(i); }, mnu_Print_Option);

    // The positions are the numbers that mnu_Edit_Action_Click switches on: the empty entry is 5,
    // Insert Row 6 and Delete Row 7. Moving an item means changing the switch and the enabling
    // code as well.
    mnu_Edit = addItemsMenu(
        bar, QStringLiteral("&Edit"), QStringLiteral("mnu_Edit"),
        QStringLiteral("mnu_Edit_Action(%1)"),
        {{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
         {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
         {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
         {"&Delete"},
         {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
         {},
         {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         {"&Delete Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        this, [this](int i) { mnu_Edit_Action_Click(i); }, mnu_Edit_Action);
    // Del is the grid's own key; the menu only names it.
    mnu_Edit_Action[3]->setText(QStringLiteral("&Delete\tDel"));
    // Brings the items up to date at the last moment, as a selection inside a cell can change
    // without any change of focus or clipboard.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run_Action(%1)")},
               this, [this](int i) { mnu_Run_Action_Click(i); });
    mnu_Help = addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                              [this] { mnu_Help_Click(); });
}

// The buttons call the same handlers with the same indices as the menus, so a command behaves
// alike from both. Needs tb, which buildWindow creates.
void InterfaceDataForm::BuildToolbar() {
    toolbarCommands_ =
        ToolbarCommands(ToolbarTable({ExitButtons([this](int i) { mnu_Exit_Click(i); }, 0, 1),
                                      PrintButtons([this](int i) { mnu_Print_Option_Click(i); }),
                                      EditButtons(
                                          {}, [this](int i) { mnu_Edit_Action_Click(i); }, 0, 6),
                                      RunButtons([this](int i) { mnu_Run_Action_Click(i); }),
                                      HelpButton([this] { mnu_Help_Click(); })}));
    toolbarCommands_.build(tb);
}

void InterfaceDataForm::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// ---- the Edit menu ----

bool InterfaceDataForm::gridHasFocus() const {
    return FocusIsWithin(SS);
}

// Row 1 is the module input row, where rows can be neither inserted nor deleted. A row of 0 or
// less means no active cell and leaves the items as they are.
void InterfaceDataForm::updateRowItems(int row) {
    if (row <= 0)
        return;
    mnu_Edit_Action[6]->setEnabled(row >= 2);
    mnu_Edit_Action[7]->setEnabled(row >= 2);
}

// Starts with everything off and switches items on only while the focus is within the grid, so the
// shortcuts do not act on the grid from elsewhere.
void InterfaceDataForm::mnu_Edit_Click() {
    for (QAction* a : mnu_Edit_Action) {
        // The separator's slot may hold no action.
        if (a)
            a->setEnabled(false);
    }
    if (!gridHasFocus())
        return;
    // A cell being edited counts as a text box, with its own selection.
    const EditMenuState s = editMenuStateFor(QApplication::focusWidget());
    mnu_Edit_Action[0]->setEnabled(s.cut);
    mnu_Edit_Action[1]->setEnabled(s.copy);
    mnu_Edit_Action[2]->setEnabled(s.paste);
    mnu_Edit_Action[3]->setEnabled(true);
    mnu_Edit_Action[4]->setEnabled(true);
    const bool rows = SS->ActiveRow() >= 2;
    mnu_Edit_Action[6]->setEnabled(rows);
    mnu_Edit_Action[7]->setEnabled(rows);
}

// Tries the clipboard against the cells it would land in, before anything is written. True means
// do not paste: either there is no target cell, which gives no message, or a value is not a
// number, which gives one.
bool InterfaceDataForm::pasteRefused() const {
    const int col = SS->IsBlockSelected() ? SS->SelBlockCol() : SS->ActiveCol();
    const int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    if (row < 1 || col < 1)
        return true;
    const QList<QStringList> rows = parseTabSeparated(QApplication::clipboard()->text());
    // Values that would fall outside the grid are not tested. With three values pasted at column
    // 5, the first two meet columns 5 and 6, and the third is passed over.
    for (qsizetype i = 0; i < rows.size() && row + i <= kInterfaceGridRows; ++i) {
        for (qsizetype j = 0; j < rows[i].size() && col + j <= kInterfaceColumns; ++j) {
            const QString t = rows[i][j].trimmed();
            // Column 1 takes any text, and row 1 is not tested. An empty value and the text for
            // minus infinity are let through although they are not typed numbers.
            if (row + i >= 2 && col + j >= 2 && !t.isEmpty() && t != kMinusInfinityText.trimmed() &&
                !ReadTypedNumber(t).isNumber()) {
                MsgBox(TypedNumberRefusal(t) +
                           QStringLiteral("\nColumns 2 to 6 take numbers: nothing was pasted."),
                       MsgButtons::OK, MsgIcon::Exclamation, kTypedNumberRefusalTitle);
                // The first bad value refuses the whole paste, so the grid never ends up with only
                // part of the block.
                return true;
            }
        }
    }
    return false;
}

void InterfaceDataForm::mnu_Edit_Action_Click(int index) {
    QLineEdit* editor = SS->activeLineEditor();
    // Taken before the command runs: comparing the texts afterwards marks a change only if some
    // cell really differs. Deleting cells that are already empty therefore does not make Cancel
    // ask.
    const InterfaceGrid before = gridTexts();
    const auto changedSince = [&] {
        if (gridTexts() != before)
            markChanged();
    };
    switch (index) {
        case 0:
        case 1:
        case 2:
            // With a cell open for editing, these three act on the text in its editor. The grid
            // reports the entry when the edit ends, so nothing is recounted or marked here.
            if (editor) {
                EditMenuCommand(editor, index);
                return;
            }
            if (index == 1) {
                SpreadsheetEdit(SS, QStringLiteral("Copy"));
                return;
            }
            // Only a paste into the grid is checked; Cut brings in no new values.
            if (index == 2 && pasteRefused())
                return;
            SpreadsheetEdit(SS, index == 0 ? QStringLiteral("Cut") : QStringLiteral("Paste"));
            // Comes before the comparison, which therefore also sees the cells that the recount
            // has worked out anew.
            RecountInterfaces();
            changedSince();
            return;
        case 3:
            editDelete();
            changedSince();
            return;
        case 4:
            // Column first, then row, down to the last row that holds data. An empty grid gives 0
            // data rows, and the lower limit of 1 still makes a valid selection.
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(1, SS->DataRowCnt()));
            return;
        case 6:
            insertRows();
            changedSince();
            return;
        case 7:
            deleteRows();
            changedSince();
            return;
        default:
            return;
    }
}

void InterfaceDataForm::editDelete() {
    if (QLineEdit* e = SS->activeLineEditor()) {
        // In the cell being edited: the selection, or the character after the caret.
        e->del();
        return;
    }
    // The recount follows because removing a gain shifts the levels and totals that depend on it.
    SpreadsheetEdit(SS, QStringLiteral("Delete"));
    RecountInterfaces();
}

// Inserts as many rows as are selected, or one at the active row. The start is moved down to row
// 2: a selection of rows 1 to 3 inserts 2 rows at row 2, while the active row 1 alone gives row2 =
// 1 and does nothing.
void InterfaceDataForm::insertRows() {
    int row = SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow();
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    row = std::max(row, 2);
    if (row2 < row || row > kInterfaceGridRows)
        return;
    const int count = row2 - row + 1;
    // The grid holds the 30 interfaces of the tables: a row pushed past the
    // last would be lost.
    for (int r = kInterfaceGridRows - count + 1; r <= kInterfaceGridRows; ++r) {
        // Looks through the last count rows, the ones the insertion pushes out. With 31 grid rows
        // and count 2 these are rows 30 and 31; text in row 31 is reported as interface 30. Blanks
        // alone do not count as filled.
        bool filled = false;
        for (int c = 1; c <= kInterfaceColumns; ++c)
            filled = filled || !SS->cellText(r, c).trimmed().isEmpty();
        if (filled && r >= row) {
            MsgBox(QStringLiteral("A module holds at most %1 interfaces, and inserting %2 row(s) "
                                  "here would push interface %3 out of the calculator.\nDelete "
                                  "rows at the end first.")
                       .arg(kLastInterface)
                       .arg(count)
                       .arg(r - 1),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Insert Row"));
            return;
        }
    }
    // Ends an open edit while its cell still has its old row number.
    SS->endEdit();
    // Widened to whole rows, so that a block covering only some columns still moves complete
    // interfaces.
    SS->SetSelection(1, row, SS->MaxCols(), row2);
    SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
    // Brings the grid back to its fixed length after the insertion. The rows cut off are the ones
    // found empty above.
    SS->setMaxRows(kInterfaceGridRows);
    setRowColours();
    SS->SetSelection(1, row, SS->MaxCols(), row2);
}

// With rows 1 to 4 selected, rows 2 to 4 go. With only row 1 active, row2 is 1, less than 2, and
// nothing happens.
void InterfaceDataForm::deleteRows() {
    // The module input row is never deleted.
    const int row = std::max(SS->IsBlockSelected() ? SS->SelBlockRow() : SS->ActiveRow(), 2);
    const int row2 = SS->IsBlockSelected() ? SS->SelBlockRow2() : SS->ActiveRow();
    if (row2 < row)
        return;
    SS->endEdit();
    SS->SetSelection(1, row, SS->MaxCols(), row2);
    SpreadsheetEdit(SS, QStringLiteral("Delete Row"));
    setRowColours();
    // The interfaces below a deleted row now follow a different level, so the chain, the count and
    // the totals are worked out again.
    RecountInterfaces();
}

// ---- Print, Run and Help ----

bool InterfaceDataForm::printReport(bool preview) {
    // Only describes how to write the report for the loaded module; it runs when the report
    // service calls it. It uses this window, so it must not be kept beyond the window's life.
    const ReportBuilding::ReportWriter write = [this](Analysis& a, Session& s, Settings& settings,
                                                      ReportDocument& d) {
        return PrintInterfaceReport(a, s, settings, d, m_, 1);
    };
    // The report is built from the analysis, not from the grid, so the entries have to be stored
    // first. This does not settle them: changed_ stays set, and Cancel can still put the snapshot
    // back.
    const auto prepare = [this] {
        StoreInterfaceData();
        p_.reportKind = ReportKinds::Interface;
    };
    // Printing hands prepare over to the print service, while a preview runs it here, ahead of
    // buildReport, so that the document holds the current entries.
    if (!preview)
        return services_.viewing.printReportCopies(this, kReportTitle, write, prepare);
    prepare();
    ReportDocument doc;
    services_.reports.buildReport(doc, write);
    services_.viewing.previewDocument(doc, this, kReportTitle);
    return true;
}

void InterfaceDataForm::mnu_Print_Option_Click(int index) {
    switch (index) {
        case 0:
        case 1:
            // An open entry is ended first, so that it is part of the report.
            SS->endEdit();
            printReport(index == 1);
            return;
        default:
            services_.viewing.showReportFontsOrLabels(index, 3);
            return;
    }
}

void InterfaceDataForm::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void InterfaceDataForm::mnu_Help_Click() {
    ShowHelpTopic(kHelpTopic);
}
