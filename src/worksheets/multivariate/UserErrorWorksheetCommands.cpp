// The user-defined worksheet's commands: inserting, deleting and adding root
// variables, the menus and the toolbar.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "core/EquationText.h"
#include "model/RootVariableRows.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoAnalysis.h"
#include "tools/CovFactor.h"
#include "tools/Scratchpad.h"
#include "ui/EditCommands.h"
#include "ui/EquationHighlighter.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "ui/WarningMessages.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Carries out the commands given on the root-variable grid and builds the menus and the toolbar
// that start them. Inserting and deleting follow one path: end the open entry, take the selected
// rows, ask the warnings, let the grid move its rows, then bring the tables in p_.rows, the
// evaluation arrays and the name list to the same rows. Grid and tables count rows from 1 and have
// to move together, or a variable would be computed with its neighbour's figures. Toolbar buttons
// mostly trigger menu actions found by object name, so those names tie buildCommandMenus to
// BuildToolbar. CancelDisabled decides which Cancel button BuildToolbar makes and has to be set
// before it runs.
struct RowSpan {
    int first = 0;
    int last = 0;
    // True for a selection of two rows or more. A block of one row counts as a single row, which
    // picks the delete question that names the variable.
    bool block = false;
    // Both ends belong to the span: rows 3 to 5 give 5 - 3 + 1 = 3. The default 0 to 0 would also
    // give 1, so callers test first before they use the count.
    int count() const { return last - first + 1; }
};

RowSpan selectedRows(SpreadGrid* grid) {
    // A block wins over the active cell if it starts at row 1 or below. If its second row is
    // smaller than its first, the span shrinks to the first row: 4 and -1 give max(4, -1) = 4, so
    // 4 to 4 with block false.
    if (grid->IsBlockSelected() && grid->SelBlockRow() >= 1)
        return {grid->SelBlockRow(), std::max(grid->SelBlockRow(), grid->SelBlockRow2()),
                grid->SelBlockRow2() > grid->SelBlockRow()};
    // The active row is handed on unchecked; the insert and the delete leave when it is below 1.
    return {grid->ActiveRow(), grid->ActiveRow(), false};
}

// The worksheet's copy of one warning switch and the warning window's keys.
struct ChangeWarning {
    // A pointer to a member, so that confirmChange can read and write whichever switch of the
    // worksheet the caller names.
    bool UserErrorWorksheet::* copy;
    // The setting behind the copy. It is held by address because its value is wanted after the
    // warning window has closed, not when this struct is filled.
    bool* global;
    // The key used while FirstChangeWarning is still set; the second key replaces it after the
    // first confirmed change.
    const char* first;
    const char* second;
};

// True when the action may go on: the warning is off, or the analyst did not
// answer No.
bool confirmChange(ToolWindows& tools, UserErrorWorksheet& w, const ChangeWarning& warning) {
    // With the switch off no window opens, and neither the copy nor the restore item is touched.
    if (!(w.*warning.copy))
        return true;
    const WarningAnswer answer = tools.showWarningWindow(
        QString::fromLatin1(w.FirstChangeWarning ? warning.first : warning.second), &w);
    // Read again after the window has closed, whatever the answer was, so a setting changed
    // meanwhile also governs this worksheet's next question.
    w.*warning.copy = *warning.global;
    w.refreshRestoreWarnings();
    return answer != WarningAnswer::No;
}

// An insert (else a delete) of rows the analyst confirmed: from now on
// Cancel cannot restore the worksheet's opening. The switches are the
// settings' insert and delete warnings.
bool confirmRowChange(ToolWindows& tools, bool& insertSwitch, bool& deleteSwitch,
                      UserErrorWorksheet& w, bool insert) {
    // The switches arrive by reference because the warning keeps the address of one of them; a
    // copy would leave confirmChange reading a stale value.
    const ChangeWarning warning =
        insert ? ChangeWarning{&UserErrorWorksheet::ShowInsertWarning, &insertSwitch,
                               "User Insert Warning", "User Insert Warning 2"}
               : ChangeWarning{&UserErrorWorksheet::ShowDeleteWarning, &deleteSwitch,
                               "User Delete Warning", "User Delete Warning 2"};
    if (!confirmChange(tools, w, warning))
        return false;
    // Reached also when the warning is switched off, since confirmChange then returns true. From
    // here on the second key is used for the warnings of insert, delete and worksheet opening.
    w.FirstChangeWarning = false;
    w.mnu_Cancel->setEnabled(false);
    return true;
}

// The grid's own "Insert Row" or "Delete Row" on the rows, whole; no
// evaluation runs while the rows move.
void editGridRows(RootVariableGridPanel& grid, UserWorksheetState& state, const RowSpan& rows,
                  const QString& command) {
    SpreadGrid* SS = grid.grid();
    // Raised before the selection is touched, because selecting cells and moving rows can both set
    // off the grid's own handlers.
    state.GridEditInProgress = true;
    SS->clearSelection();
    SS->SetActiveCell(1, rows.first);
    // The edit command is given the grid and a name but no rows, so the selection has to tell it
    // which rows are meant. It runs from column 1 to ColIncl to cover them whole.
    SS->SetSelection(1, rows.first, RootVariableGridPanel::ColIncl, rows.last);
    SpreadsheetEdit(SS, command);
    grid.keepGridRows();
    state.GridEditInProgress = false;
    // Events queued by the edit are handled here, after the flag is down, and before the callers
    // go on to move the tables.
    ui().processEvents();
}

}  // namespace

// ---- begin: the error-source worksheet of a root variable ----
void UserErrorWorksheet::mnu_Worksheet_Click() {
    // Opens the error-source worksheet for the current row and takes its results back through
    // CmdFormControl_Click. The cell is noted first, because the recalculation further down sets
    // state.CurrentRow to 1 and the end of this method has to return to where the user was.
    int c0 = state.CurrentColumn;
    const int r0 = state.CurrentRow;
    // Kept so that an opening that hands back no row can restore it at the end.
    const qint32 current = root_.CurrentRootVariable;
    root_.CurrentRootVariable = r0;
    int n = grid_->filledRowCount();
    root_.RootVariableCount = n;
    QWidget* focus = focusWidget();
    // While a cell is being edited the focus sits on an editor inside the grid, so descendants of
    // the grid count as the grid too.
    const bool onGrid = focus && (focus == SS || SS->isAncestorOf(focus));
    // A row without a name has no worksheet of its own, from the grid or
    // from anywhere else; no row at all asks for one.
    if (r0 < 1 || (!onGrid && n < 1)) {
        MsgBox(QStringLiteral("Select the desired Root Variable prior to opening the worksheet."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Select Root Variable"));
        if (n < 1) {
            SS->SetActiveCell(1, 1);
            SS->setFocus();
        }
        return;
    }
    const QString name = SS->cellText(r0, ColName).trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You must enter a Root Variable Name to access the Worksheet."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Enter Variable Name"));
        // SetActiveCell takes the column first and the row second. The column may be below 1 here,
        // hence the max.
        SS->SetActiveCell(std::max(1, c0), r0);
        SS->setFocus();
        return;
    }
    mnuShowMessages->setVisible(true);
    if (!confirmChange(services_.tools, *this,
                       {&UserErrorWorksheet::ShowWorksheetWarning, &p_.showUserWorksheetMessage,
                        "User Worksheet Warning", "User Worksheet Warning 2"}))
        return;
    // The opened row must not lie beyond the last row reported: with 5 rows counted and row 7
    // opened, n becomes 7.
    n = std::max(n, r0);
    // The deviation before the opening, compared afterwards to tell whether the analysis has
    // changed.
    const double s0 = root_.RootStdDeviation.value(r0);
    // Only what this opening reports counts.
    p_.userWorksheetRowsChanged = false;
    p_.userSpreadsheetMode = false;
    ErrorSourceOpening opening;
    opening.receiver = this;
    opening.screen = Screen::UserErrorWorksheet;
    opening.rootVariable = r0;
    opening.lastFilledRow = n;
    opening.variableName = name;
    opening.grid = {SS->MaxRows(), SS->cellText(r0, 3)};
    // Guards the callback: the pointer turns null if this worksheet is destroyed while the other
    // one is open.
    const QPointer<UserErrorWorksheet> self(this);
    // The callback captures this local by reference, so it may run only while
    // openErrorSourceWorksheet has not yet returned. The lines after the call rely on that as
    // well, since they read what the opening left behind.
    bool reported = false;
    opening.onResult = [self, &reported](const ErrorSourceRowResult& row) {
        reported = true;
        if (self)
            self->CmdFormControl_Click(row);
    };
    services_.navigation.openErrorSourceWorksheet(opening);
    // The worksheet's Cancel leaves ErrorFlag set for its opener.
    p_.errorFlag = false;
    ui().setHourglass(false);
    // Both flags are needed: rows changed in spreadsheet mode put Cancel out of use, in the menu
    // and on the toolbar, as an insert or a delete does. The flags are cleared so that the same
    // change is not counted twice.
    if (p_.userWorksheetRowsChanged && p_.userSpreadsheetMode) {
        FirstChangeWarning = false;
        mnu_Cancel->setEnabled(false);
        p_.userWorksheetRowsChanged = false;
        p_.userSpreadsheetMode = false;
        CancelDisabled = true;
        BuildToolbar();
    }
    ui().processEvents();
    // Differences below half of 1e-12 count as none: 4e-13 scales to 0.4 and rounds to 0, while
    // 6e-13 rounds to 1 and marks the grid as changed. The limit is absolute, whatever the size of
    // the deviation.
    if (std::round((root_.RootStdDeviation.value(r0) - s0) * 1e12) != 0.0)
        SS->setChangeMade(true);
    if (c0 < 1)
        c0 = 1;
    // The click handler brings the editor's state to the cell and SetActiveCell moves the grid's
    // cursor; both are needed to be back on the row.
    const auto backToRow = [&] {
        gridEditor_->SS_CellClicked(c0, r0);
        SS->SetActiveCell(c0, r0);
    };
    // Done once before the recalculation and again after it, because ReCalc moves state.CurrentRow
    // and choosing a name in the list may move the cell.
    backToRow();
    // A worksheet closed without handing back a row changed nothing to
    // recompute, nor which root variable the analysis was last on.
    if (reported)
        mnu_Autocalc_Click();
    else
        root_.CurrentRootVariable = current;
    // Lifted before the name is chosen, so that the choice in the list takes its usual effect.
    state.SuppressVariableSelect = false;
    // List entries count from 0 and rows from 1, so row 3 is entry 2. A list shorter than the row
    // keeps its present choice.
    if (cbo_VariableName->count() >= r0)
        cbo_VariableName->setCurrentIndex(r0 - 1);
    backToRow();
    SS->setFocus();
    state.SuppressVariableSelect = false;
}

// Receives a row from the error-source worksheet while mnu_Worksheet_Click is still waiting for it
// to close. It writes the cells, then combines and evaluates anew. A row number outside the grid
// writes nothing, but the computation still runs.
void UserErrorWorksheet::CmdFormControl_Click(const ErrorSourceRowResult& row) {
    const int j = row.row;
    if (j >= 1 && j <= SS->MaxRows()) {
        SS->setCellText(j, ColName, row.name);
        // A number handed back is computed with as it is, behind its text.
        const auto write = [&](int column, const std::optional<QString>& text,
                               const std::optional<double>& value) {
            // A missing text leaves the cell as it is, whereas a text that is present but empty is
            // written and so blanks the cell.
            if (!text)
                return;
            if (value)
                grid_->writeCellNumber(j, column, *value, *text);
            else
                SS->setCellText(j, column, *text);
        };
        // The confidence level comes without a number of its own, so its text alone goes into the
        // cell.
        write(ColConfidence, row.confidence, std::nullopt);
        write(ColErrorLimits, row.errorLimits, row.errorLimitsValue);
        write(ColStdUncertainty, row.stdUncertainty, row.stdUncertaintyValue);
        write(ColMean, row.mean, row.meanValue);
    }
    ComputeCombinedUncertainty();
    // Counted again after the combination, which sets the count to the larger of the last named
    // row and the old count and so does not lower it.
    root_.RootVariableCount = grid_->filledRowCount();
    // CurrentRootVariable was set to the opened row by mnu_Worksheet_Click, so the snapshot covers
    // that one row.
    TakeWorksheetSnapshot(root_.CurrentRootVariable, root_.CurrentRootVariable);
    // 0 stands for no current row, as mnu_Scratchpad_Click also reads it; mnu_Worksheet_Click
    // returns to its own row afterwards.
    state.CurrentRow = 0;
    ComputeParameterValue();
    ui().processEvents();
}
// ---- end: the error-source worksheet of a root variable ----

void UserErrorWorksheet::InsertRootVariables() {
    // Ended first, so that text still being typed is in its cell before rows are counted and
    // moved.
    SS->endEdit();
    const RowSpan rows = selectedRows(SS);
    if (rows.first < 1)
        return;
    // Taken before the grid changes, because the tables are shifted by the old count.
    const int before = grid_->filledRowCount();
    // The grid holds 1000 rows: an insert that would push a root variable
    // out of it changes nothing.
    if (before >= rows.first && before + rows.count() > kGridRows) {
        // With 998 variables, three rows before row 5 would give 1001 and are refused; with 997
        // they give exactly 1000 and pass. Rows selected below the last variable push none out and
        // skip this test.
        MsgBox(QStringLiteral("The root variables table holds at most %1 rows: %2 rows cannot "
                              "be inserted before row %3.")
                   .arg(kGridRows)
                   .arg(rows.count())
                   .arg(rows.first),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Insert Root Variable"));
        return;
    }
    // Asked after the capacity check, because a confirmed change already disables Cancel and a
    // refused insert must leave it alone.
    if (!confirmRowChange(services_.tools, p_.showUserInsertMessage,
                          p_.showUserDeleteMessage, *this, true))
        return;
    ui().processEvents();
    editGridRows(*grid_, state, rows, QStringLiteral("Insert Row"));
    // Blank rows inserted below the last root variable add none.
    const int n = rows.first <= before ? before + rows.count() : before;
    if (n > before) {
        // With 10 variables and rows 4 to 5 selected, n is 12: two rows open at row 4 of the
        // tables, and the former row 4 becomes row 6.
        InsertErrorSourceRows(p_.rows, rows.first, n - before, before);
        // Numbers kept behind cell texts are held by row, so they have to move down with the texts
        // they belong to.
        grid_->shiftWrittenCells(rows.first, n - before);
    }
    root_.RootVariableCount = n;
    evaluation_.PrepareEvaluationArrays(n);
    // Rows above the insertion kept their places, so the snapshot starts at the first inserted
    // row.
    TakeWorksheetSnapshot(rows.first, n);
    gridEditor_->FillVariableNameList(SS->ActiveRow());
    // Set before the rebuild, because BuildToolbar chooses between the live and the greyed Cancel
    // button by it.
    CancelDisabled = true;
    BuildToolbar();
}

// Asks the general delete warning and then, if a named row is affected, a second question about
// the variables themselves. Rows go from the grid first and from the tables next, and finally
// everything is sized to the new count.
void UserErrorWorksheet::DeleteRootVariables() {
    SS->endEdit();
    const RowSpan rows = selectedRows(SS);
    if (rows.first < 1)
        return;
    if (!confirmRowChange(services_.tools, p_.showUserInsertMessage,
                          p_.showUserDeleteMessage, *this, false))
        return;
    // Stays empty when none of the rows has a name, and blank rows are then deleted without a
    // second question.
    QString question;
    if (rows.block) {
        // One named row is enough: the loop ends as soon as the question has been filled.
        for (int r = rows.first; r <= rows.last && question.isEmpty(); ++r) {
            if (grid_->RowHasName(r))
                question = QStringLiteral("Are you sure you want to delete the selected root "
                                          "variables?");
        }
    } else if (grid_->RowHasName(rows.first)) {
        question = QStringLiteral("Are you sure you want to delete the root variable ") +
                   SS->cellText(rows.first, ColName).trimmed() + QStringLiteral("?");
    }
    // Any answer but Yes keeps the rows.
    if (!question.isEmpty() &&
        MsgBoxWithHelp(question, MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Warning"),
                       kDeleteQuestionHelp) != MsgAnswer::Yes)
        return;
    // The count before the delete decides which of the deleted rows also have rows in the tables.
    const int before = grid_->filledRowCount();
    editGridRows(*grid_, state, rows, QStringLiteral("Delete Row"));
    // Only a delete that reaches the last root variable can leave blank
    // rows at the end.
    root_.RootVariableCount = rows.last < before ? before - rows.count() : grid_->filledRowCount();
    // Rows wholly below the last variable have nothing in the tables to remove or shift.
    if (rows.first <= before) {
        DeleteErrorSourceRows(p_.rows, rows.first, rows.count(), before);
        grid_->shiftWrittenCells(rows.first, -rows.count());
    }
    // Follows the removal on purpose: cutting the tables to the new length first would drop the
    // last variables instead of the deleted ones.
    ResizeErrorSourceTables(p_.rows, root_.RootVariableCount);
    root_.UserCorrelation.resizeKeep(root_.RootVariableCount, root_.RootVariableCount);
    evaluation_.PrepareEvaluationArrays(root_.RootVariableCount);
    gridEditor_->FillVariableNameList(SS->ActiveRow());
    TakeWorksheetSnapshot(rows.first, root_.RootVariableCount);
    CancelDisabled = true;
    BuildToolbar();
    // Formatting rewrites the equation box, and the flag keeps that from passing as an edit by the
    // user. It is done again here because the names in the grid have changed.
    state.UpdatingGrid = true;
    FormatEquationText(equationFormat(), txt_eqn_text);
    state.UpdatingGrid = false;
}

// Takes the variable names out of the equation and adds rows for those the grid lacks.
void UserErrorWorksheet::mnu_AddVariables_Click() {
    // Runs the handling of leaving the box first, so that the text read next is in its finished
    // form.
    txt_eqn_text_LostFocus();
    const QString e = EquationBoxText(txt_eqn_text).trimmed();
    if (e.isEmpty()) {
        MsgBox(QStringLiteral("No variables to add."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Missing Equation"));
        txt_eqn_text->setFocus();
        return;
    }
    int count = 0;
    QStringList names = ListEquationVariables(p_.words, e, count);
    // Keeps the first of equal names, so x in x*x + y is handed on once. The comparison is by
    // exact text: X and x stay two names.
    names.removeDuplicates();
    gridEditor_->AddMissingVariables(names);
    // Marked after the rows are added, so that the new variables are judged as well.
    gridEditor_->MarkVariablesNotInEquation(e);
    state.UpdatingGrid = true;
    FormatEquationText(equationFormat(), txt_eqn_text);
    state.UpdatingGrid = false;
}

void UserErrorWorksheet::mnu_Find_Click() {
    // Stays up while the find window is open, so that moving the cell and replacing text are not
    // taken for the user's own entries.
    state.UpdatingGrid = true;
    // The box or grid that last had the focus is searched; with none of ours
    // (the menu item shows only after one had it) the grid is.
    QObject* target = editTarget_.data();
    // A null target, when the last focused widget is gone or there was none, fails all three
    // comparisons and ends up at the grid too.
    if (target != SS && target != txt_eqn_text && target != txt_eqn_Coefficient)
        editTarget_ = target = SS;
    if (target == SS) {
        // With the grid the name of the active row is what is looked for.
        const int row = std::max(1, SS->ActiveRow());
        SS->setRow(row);
        SS->setCol(ColName);
        SS->SetActiveCell(ColName, row);
        p_.findSelectedText = SS->cellText(row, ColName);
    } else {
        // The cast holds because the check above leaves just the two equation boxes besides the
        // grid. A selection across paragraphs carries U+2029 where the line breaks are.
        p_.findSelectedText = static_cast<RichTextBox*>(target)->textCursor().selectedText();
    }
    // Saved in a local and put back afterwards, since another screen's value may be standing here.
    const QString caller = p_.callerScreen;
    p_.callerScreen = Screen::UserErrorWorksheet;
    services_.tools.showFindReplace(target, this);
    p_.callerScreen = caller;
    state.UpdatingGrid = false;
    // A replacement may have changed the equation or the names in the grid, so the marks are
    // worked out anew once the flag is down.
    gridEditor_->MarkVariablesNotInEquation(EquationBoxText(txt_eqn_text));
}

// Opens the correlation editor on the current names and combines again only if a coefficient
// really changed.
void UserErrorWorksheet::mnu_Correlations_Click() {
    // An open entry ends as the user would; the grid announces it only when
    // something was entered, and a cell merely current is no entry.
    if (QWidget* f = focusWidget(); f && (f == SS || SS->isAncestorOf(f)))
        SS->endEdit();
    const int n = grid_->filledRowCount();
    if (!EnoughSourcesToCorrelate(n))
        return;
    root_.RootVariableCount = n;
    // The tables are sized before the loop, which writes names at the indices 1 to n.
    ResizeErrorSourceTables(p_.rows, n);
    for (int i = 1; i <= n; ++i)
        root_.RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
    p_.correlationFirstSource = root_.RootVariableNames.value(p_.correlationPairIndex[0]);
    p_.correlationSecondSource = root_.RootVariableNames.value(p_.correlationPairIndex[1]);
    // Cleared beforehand, so that a flag found set after the editor closes does not stem from
    // earlier work.
    p_.errorFlag = false;
    // A copy, not a reference: the editor works on the table itself, and the comparison below
    // needs the coefficients as they were.
    const auto correlations = root_.UserCorrelation;
    const bool kept = services_.navigation.editCorrelations(QStringLiteral("User"), this);
    state.SuppressVariableSelect = false;
    ui().processEvents();
    if (p_.errorFlag || !kept) {
        p_.errorFlag = false;
        return;
    }
    // Coefficients kept as they were leave the combination as it stands.
    if (root_.UserCorrelation == correlations)
        return;
    ComputeCombinedUncertainty();
    state.SuppressVariableSelect = false;
}

void UserErrorWorksheet::mnu_Variables_Click() {
    SS->endEdit();
    if (services_.navigation.showRootVariableList(this, SS)) {
        // The root variables were replaced: Cancel can no longer undo.
        CancelDisabled = true;
        mnu_Cancel->setEnabled(false);
        BuildToolbar();
    }
    SS->SetActiveCell(1, 1);
}

// Opens the same list window as mnu_Variables_Click; currentScreen set to ErrorComments is what
// tells the two uses apart. The result is ignored, so Cancel stays as it was.
void UserErrorWorksheet::mnu_Comments_Click() {
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::ErrorComments;
    services_.navigation.showRootVariableList(this, SS);
    // Restored from callerScreen, not from a local, so this relies on callerScreen still holding
    // the value set above.
    p_.currentScreen = p_.callerScreen;
}

void UserErrorWorksheet::mnu_Scratchpad_Click() {
    UnloadScratchpad();
    // The worksheet's own pad is its place: the current root variable stays.
    services_.tools.showScratchpad(QStringLiteral("User Defined Error Worksheet"), this);
    // The row is 0 after a result from the error-source worksheet, and then there is no cell to go
    // back to.
    if (state.CurrentRow <= 0)
        SS->SetActiveCell(1, 1);
    else
        SS->SetActiveCell(state.CurrentColumn, state.CurrentRow);
    SS->setFocus();
}

// Index 0 plots the uncertainty and the other menu index, 1, the sensitivity.
void UserErrorWorksheet::mnu_Pareto_Click(int index) {
    root_.RootVariableCount = grid_->filledRowCount();
    p_.paretoValueName = index == 0 ? QStringLiteral("Uncertainty") : QStringLiteral("Sensitivity");
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::UserErrorWorksheet;
    services_.bias.showParetoPlot(kParetoMainSlot, this);
}

// Index 0 checks the rows up to the last filled one; any other index unchecks. Both then combine
// anew, because ComputeCombinedUncertainty reads the check marks from the grid.
void UserErrorWorksheet::mnu_Include_Click(int index) {
    const int a = SS->ActiveRow();
    const int b = SS->ActiveCol();
    // While this is set, ReCalc withholds its message about values that could not be computed.
    p_.coefficientMessagesHeld = true;
    if (index == 0) {
        const int n = grid_->filledRowCount();
        for (int r = 1; r <= n; ++r)
            grid_->setIncluded(r, true);
    } else {
        // Searches upwards from the bottom of the grid, so a check mark below the last filled row
        // is found as well. With rows 2 and 7 checked it stops at 7, clears rows 1 to 7 and ends;
        // with none checked it changes nothing.
        for (int r = kGridRows; r >= 1; --r) {
            if (grid_->isIncluded(r)) {
                for (int i = 1; i <= r; ++i)
                    grid_->setIncluded(i, false);
                break;
            }
        }
    }
    ui().setHourglass(true);
    ComputeCombinedUncertainty();
    ui().setHourglass(false);
    state.UpdatingGrid = false;
    p_.coefficientMessagesHeld = false;
    // Returns to the cell that was active before, if there was one.
    if (a >= 1 && b >= 1)
        SS->SetActiveCell(b, a);
    state.CurrentRow = a;
}

void UserErrorWorksheet::mnu_Run_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void UserErrorWorksheet::mnu_View_Item_Click(int index) {
    if (index == 0)
        services_.systemModel.showSystemPopUp(SystemPopUp::Diagram, this);
    else if (index == 1)
        services_.systemModel.showSystemPopUp(SystemPopUp::Equations, this);
    else if (index == 2)
        services_.systemModel.showSystemPopUp(SystemPopUp::ErrorEquations, this);
}

void UserErrorWorksheet::mnu_Help_Subtopic_Click(int index) {
    // The cases follow the order of helpItems in buildCommandMenus. Index 4 is the separator there
    // and so has no case.
    switch (index) {
        case 0:
            ShowHelpContents();
            break;
        case 1:
            ShowHelpTopic(210, QStringLiteral("User Defined Error Worksheet"));
            break;
        case 2:
            ShowEquationLanguageHelp(0);
            break;
        case 3:
            ShowEquationLanguageHelp(107);
            break;
        case 5:
            ShowHelpOnHelp();
            break;
        default:
            break;
    }
}

// Builds the menu bar from left to right, so the order of the blocks is the order on screen. The
// object names matter: BuildToolbar looks actions up by them, and a button whose name no longer
// matches does nothing.
void UserErrorWorksheet::buildCommandMenus() {
    buildFileMenu();

    buildEditMenu();

    QMenu* tools = menuBar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnu_Tools"));
    mnu_Worksheet = tools->addAction(QStringLiteral("&Worksheet"));
    mnu_Worksheet->setObjectName(QStringLiteral("mnu_Worksheet"));
    connect(mnu_Worksheet, &QAction::triggered, this, [this] { mnu_Worksheet_Click(); });
    mnu_Correlations = tools->addAction(QStringLiteral("Co&rrelations"));
    mnu_Correlations->setObjectName(QStringLiteral("mnu_Correlations"));
    connect(mnu_Correlations, &QAction::triggered, this, [this] { mnu_Correlations_Click(); });
    QAction* equipment = tools->addAction(QStringLiteral("Equipment &Used List"));
    equipment->setObjectName(QStringLiteral("mnu_EquipmentUsed"));
    connect(equipment, &QAction::triggered, this,
            [this] { services_.navigation.showEquipmentList(this); });
    mnu_Variables = tools->addAction(QStringLiteral("Root Variables &List"));
    mnu_Variables->setObjectName(QStringLiteral("mnu_Variables"));
    connect(mnu_Variables, &QAction::triggered, this, [this] { mnu_Variables_Click(); });
    QAction* cfac = tools->addAction(QStringLiteral("Coverage &Factor Calculator"));
    cfac->setObjectName(QStringLiteral("mnu_CFacCalculator"));
    connect(cfac, &QAction::triggered, this,
            [this] { showCovFactor(p_.errorFlag, services_.fitting, this); });
    QAction* scratch = tools->addAction(QStringLiteral("&Scratchpad"));
    scratch->setObjectName(QStringLiteral("mnu_Scratchpad"));
    connect(scratch, &QAction::triggered, this, [this] { mnu_Scratchpad_Click(); });

    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    mnu_CoefficientEq = view->addAction(QStringLiteral("&Coefficient Equation"));
    mnu_CoefficientEq->setObjectName(QStringLiteral("mnu_CoefficientEq"));
    // Triggering a checkable action flips its mark. The toolbar's button calls equations_ directly
    // instead.
    mnu_CoefficientEq->setCheckable(true);
    view->addSeparator();
    const char* popUps[3] = {"System &Diagram", "System &Equation", "System Error E&quation"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = view->addAction(QString::fromLatin1(popUps[i]));
        a->setObjectName(QStringLiteral("mnu_View_Item(%1)").arg(i));
        // The index is captured by value, because the loop variable is gone by the time the item
        // is clicked. The same number stands in the object name and selects the branch in
        // mnu_View_Item_Click.
        connect(a, &QAction::triggered, this, [this, i] { mnu_View_Item_Click(i); });
    }
    view->addSeparator();
    QMenu* pareto = view->addMenu(QStringLiteral("&Pareto Diagram"));
    pareto->setObjectName(QStringLiteral("mnu_ParetoMenu"));
    const char* paretoItems[2] = {"&Uncertainty", "Sensiti&vity"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = pareto->addAction(QString::fromLatin1(paretoItems[i]));
        a->setObjectName(QStringLiteral("mnu_Pareto(%1)").arg(i));
        // The toolbar's Pareto button triggers mnu_Pareto(0), so the uncertainty has to stay first
        // in paretoItems.
        connect(a, &QAction::triggered, this, [this, i] { mnu_Pareto_Click(i); });
    }
    QAction* comments = view->addAction(QStringLiteral("Root Variables &Comments"));
    comments->setObjectName(QStringLiteral("mnu_Comments"));
    connect(comments, &QAction::triggered, this, [this] { mnu_Comments_Click(); });
    view->addSeparator();
    mnuShowMessages = view->addAction(QStringLiteral("Restore &Warning Messages"));
    mnuShowMessages->setObjectName(QStringLiteral("mnuShowMessages"));

    mnu_Autocalc = menuBar->addAction(QStringLiteral("ReCa&lc"));
    mnu_Autocalc->setObjectName(QStringLiteral("mnu_Autocalc"));

    QMenu* include = menuBar->addMenu(QStringLiteral("&Include"));
    include->setObjectName(QStringLiteral("mnu_IncludeMenu"));
    mnu_AddVariables = include->addAction(QStringLiteral("&Add Variables from the Equation to the Table"));
    mnu_AddVariables->setObjectName(QStringLiteral("mnu_AddVariables"));
    connect(mnu_AddVariables, &QAction::triggered, this, [this] { mnu_AddVariables_Click(); });
    include->addSeparator();
    const char* includeItems[2] = {"Check &Incl for All Root Variables", "&Uncheck All"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = include->addAction(QString::fromLatin1(includeItems[i]));
        a->setObjectName(QStringLiteral("mnu_Include(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Include_Click(i); });
    }

    // The toolbar triggers mnu_Run(0) to mnu_Run(2) by the names formed from this pattern.
    addRunMenu(menuBar,
               {.menu = QStringLiteral("mnu_RunMenu"),
                .item = QStringLiteral("mnu_Run(%1)"),
                .separator = 3},
               this, [this](int i) { mnu_Run_Click(i); });

    mnu_Notes = menuBar->addAction(QStringLiteral("&Notes"));
    mnu_Notes->setObjectName(QStringLiteral("mnu_Notes"));

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_HelpMenu"));
    const char* helpItems[6] = {"&Velmoran", "&User Defined Error Worksheet",
                                "&VBScript (Equation Support)", "Math &Functions", "-",
                                "&Help on Help"};
    for (int i = 0; i < 6; ++i) {
        // The dash keeps its place in the array, so that the item after it stays index 5, as the
        // switch in mnu_Help_Subtopic_Click expects.
        if (i == 4) {
            help->addSeparator()->setObjectName(QStringLiteral("mnu_Help_Subtopic(4)"));
            continue;
        }
        QAction* a = help->addAction(QString::fromLatin1(helpItems[i]));
        a->setObjectName(QStringLiteral("mnu_Help_Subtopic(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Help_Subtopic_Click(i); });
    }
}

// Builds the whole toolbar anew from the present state. It has to be called again after
// CancelDisabled or the visibility of the insert and delete items changes, since the buttons do
// not follow by themselves.
void UserErrorWorksheet::BuildToolbar() {
    // Gives a button a command that looks its action up at the click, not now. A name that is not
    // found does nothing, and an action disabled in the menu does not fire from the toolbar
    // either.
    const auto item = [this](const QString& name) {
        return [this, name] {
            if (auto* a = menuBar->findChild<QAction*>(name))
                a->trigger();
        };
    };
    // The null tests let the toolbar be built while these entries are still unset; the buttons are
    // then greyed.
    const bool insertShown = mnu_Edit[6] && mnu_Edit[6]->isVisible();
    const bool deleteShown = mnu_Edit[7] && mnu_Edit[7]->isVisible();
    std::vector<WorksheetToolbarEntry> entries = {
        {"OK", "OK", item(QStringLiteral("mnu(0)"))},
        CancelDisabled ? WorksheetToolbarEntry{"cancelDisabled", "Cancel", {}}
                       : WorksheetToolbarEntry{"cancel", "Cancel", item(QStringLiteral("mnu(1)"))},
        {nullptr, nullptr, {}},
        {"open", "Open Analysis File", item(QStringLiteral("mnu_File_Item(1)"))},
        {"save", "Save Analysis", item(QStringLiteral("mnu_File_Item(2)"))},
        {"browse", "Browse Database", item(QStringLiteral("mnu_File_Item(11)"))},
        {"print", "Print Report", item(QStringLiteral("mnu_File_Item(13)"))},
        {"preview", "Print Preview", item(QStringLiteral("mnu_File_Item(14)"))},
        {"configuration", "Select Report Options", item(QStringLiteral("mnu_ReportOptions_Item(0)"))},
        {nullptr, nullptr, {}},
        {"undo", "Undo Equation", item(QStringLiteral("mnu_Edit_Undo"))},
        {"cutBlue", "Cut", item(QStringLiteral("mnu_Edit(1)"))},
        {"copyBlue", "Copy", item(QStringLiteral("mnu_Edit(2)"))},
        {"pasteBlue", "Paste", item(QStringLiteral("mnu_Edit(3)"))},
        {"deleteRed", "Delete", item(QStringLiteral("mnu_Edit(4)"))},
        insertShown ? WorksheetToolbarEntry{"insertRow", "Insert Root Variable",
                                            [this] { mnu_Edit_Click(6); }}
                    : WorksheetToolbarEntry{"insertRowDisabled", "Insert Root Variable", {}},
        deleteShown ? WorksheetToolbarEntry{"deleteRow", "Delete Root Variable",
                                            [this] { mnu_Edit_Click(7); }}
                    : WorksheetToolbarEntry{"deleteRowDisabled", "Delete Root Variable", {}},
        {nullptr, nullptr, {}},
        {"addVariables", "Add Variables from Equation", item(QStringLiteral("mnu_AddVariables"))},
        {nullptr, nullptr, {}},
        {"correlations", "Establish Correlations", item(QStringLiteral("mnu_Correlations"))},
        {"autocalc", "ReCalc", item(QStringLiteral("mnu_Autocalc"))},
        {"scratchPad", "Open Scratchpad", item(QStringLiteral("mnu_Scratchpad"))},
        {nullptr, nullptr, {}},
        {"coeffEqn", "View Coefficient Equation", [this] { equations_->mnu_CoefficientEq_Click(); }},
        {"pareto", "View Pareto Diagram", item(QStringLiteral("mnu_Pareto(0)"))},
        {nullptr, nullptr, {}},
        {"calculatorL", "Run Coverage Factor Calculator", item(QStringLiteral("mnu_CFacCalculator"))},
        {nullptr, nullptr, {}},
        {"run", "Run External Application", item(QStringLiteral("mnu_Run(0)"))},
        {"spreadsheet", "Run Spreadsheet", item(QStringLiteral("mnu_Run(1)"))},
        {"calculator", "Run Calculator", item(QStringLiteral("mnu_Run(2)"))},
        {nullptr, nullptr, {}},
        {"functions", "Math Functions", item(QStringLiteral("mnu_Help_Subtopic(3)"))},
        {"help", "Show Help", item(QStringLiteral("mnu_Help_Subtopic(1)"))},
    };
    // The old buttons go once their click is over: a command run from the
    // toolbar may rebuild it.
    for (QAction* a : tb_User->actions()) {
        tb_User->removeAction(a);
        // deleteLater leaves the action alive until control returns to the event loop. Without its
        // name it cannot be found in place of the new button, as by the search for tb_browse
        // below.
        a->setObjectName(QString());
        a->disconnect(tb_User);
        a->deleteLater();
    }
    BuildWorksheetToolbar(tb_User, entries);
    // Runs after the build, because the action must exist before its picture can be replaced.
    if (auto* browse = tb_User->findChild<QAction*>(QStringLiteral("tb_browse")))
        browse->setIcon(toolbarImage(QStringLiteral("getSU")));
}

void UserErrorWorksheet::tb_User_ButtonClick(const QString& key) {
    PressWorksheetToolbarButton(tb_User, key);
}
