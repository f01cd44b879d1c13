// The System Model window's Edit menu: the clipboard on the control with the
// focus, inserting and deleting parameter rows, Find/Replace, Update Units,
// the module library and the module's name.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/ModuleNameForm.h"
#include "system/ui/SystemCommands.h"
#include "system/ui/ParameterRowSteps.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelMenuState.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemModelToolbarPanel.h"
#include "system/ui/SystemViewEdit.h"
#include "system/ui/SystemViewShared.h"
#include "tools/FindReplace.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"

namespace {

// The focus may sit on a child of the grid, such as the editor of an open cell, and that still
// counts as the grid. No focus at all counts as outside.
bool within(const QWidget* w, const QWidget* grid) {
    return w && (w == grid || grid->isAncestorOf(w));
}

// For indexing the chain: a session without a module (0) is taken as module 1.
int currentModule(const Session& session) {
    return std::clamp(int(session.CurrentModule), 1, kLastChainModule);
}

}  // namespace

// The grid view's parameter grid as the row steps see it.
class GridParameterRows final : public ParameterRowsView {
public:
    explicit GridParameterRows(SystemModelForm& f) : f_(f) {}

    // Unlike currentModule above, a number outside the chain becomes 0 here instead of the nearest
    // module, so that the row steps can tell that there is none.
    int rowsModule() const override {
        const int m = f_.session_.CurrentModule;
        return m >= 1 && m <= kLastChainModule ? m : 0;
    }
    bool rowsFocused() const override { return within(QApplication::focusWidget(), f_.ss_data); }
    std::pair<int, int> selectedRows() const override {
        return f_.parameterPanel_->selectedParameterRows();
    }
    // The open cell is closed first, as its text reaches the grid just then; the names read before
    // that would lack what is being typed.
    void storeTypedRows() override {
        f_.ss_data->endEdit();
        f_.parameterPanel_->StoreParameterNames();
    }
    void showInsertedRows(int first) override {
        f_.parameterPanel_->showParameterRows();
        f_.MarkParametersNotInEquation();
        f_.ss_data->SetActiveCell(1, first);
    }
    // Brings the view in line after rows were deleted: grid and picker first, then the equation,
    // then the recalculation for the deleted names, and last the active cell. The calculation has
    // to follow the equation's update, and the cell is set when the rows no longer move.
    void showDeletedRows(int m, int first, const QStringList& names) override {
        // The flag keeps the grid's refill from being handled as typing.
        f_.updatingDisplay_ = true;
        f_.parameterPanel_->showParameterRows();
        f_.updatingDisplay_ = false;
        f_.MarkParametersNotInEquation();
        // The picker's entries follow the rows, so it is filled again; 0 asks for no row to be
        // chosen.
        f_.equationPanels_->FillParameterPicker(0);
        // The equation's names coloured by the rows left.
        if (const QString rich = TakeModuleEquation(f_.analysis_.system, f_.session_, f_.settings_,
                                                    f_.txt_ModuleEquation, m, f_.updatingDisplay_);
            !rich.isEmpty())
            f_.analysis_.system[std::size_t(m)].ModuleEquationRtf = rich;
        f_.showRecalc(f_.panel_->recalcAfterDeletion(m, names));
        f_.recomputeModule();
        f_.ss_data->SetActiveCell(kGridViewColumns.name, first);
        // Set by hand, so that the session's row agrees with the active cell whether or not moving
        // the cell reports it.
        f_.session_.CurrentModuleRow = qint16(first);
    }

private:
    SystemModelForm& f_;
};

void SystemModelForm::mnu_Edit_Click() {
    UpdateEditMenu();
}

void SystemModelForm::UpdateEditMenu() {
    QWidget* focus = QApplication::focusWidget();
    SystemEditMenuInput in;
    // A grid with a cell being edited is still the grid.
    const SpreadGrid* grid = nullptr;
    // Climbs from the focused widget towards the window and stops at the first grid met. Without a
    // grid on the way, the focused control itself decides what the menu offers.
    for (QWidget* w = focus; w && w != this && !grid; w = w->parentWidget())
        grid = qobject_cast<const SpreadGrid*>(w);
    in.kind = grid ? EditControlKind::Grid : editControlKind(focus);
    // The results grid is a grid too, but leaves this false, so that the menu can tell the two
    // apart.
    in.parameterGrid = grid == ss_data;
    // Qt may return no clipboard data at all; the two flags then keep their initial values.
    if (const QMimeData* data = QApplication::clipboard()->mimeData()) {
        in.clipboardText = data->hasText();
        in.clipboardImage = data->hasImage();
    }
    in.blockSelected = ss_data->IsBlockSelected();
    SystemEditState state;
    state.view = SystemViewKind::Grid;
    // Within a grid Undo stays off, even when the cell's editor could undo something.
    state.grid = SystemEditMenuFor(in);
    // Undo asks the control's own undo buffer.
    state.undoEnabled = !grid && editMenuStateFor(focus).undo;
    // Find/Replace stays hidden, except where an equation box or the
    // parameter grid names what it acts on.
    const QObject* target = editTarget_.data();
    const QString find =
        target == txt_ModuleEquation ? QStringLiteral("&Find/Replace in Module Output Equation")
        : target == CoefficientEquationBox ? QStringLiteral("&Find/Replace in Coefficient Equation")
        : target == ss_data                ? QStringLiteral("&Find/Replace Parameter Name")
                                           : QString();
    state.gridFind = find;
    ApplySystemEditState(MenuBar, state);
    BuildToolbar();
}

void SystemModelForm::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
}

// Passes the edit on with the grid that holds the focus, or with none for a text box. Cells
// changed in the parameter grid go through enterCell along with their former text.
void SystemModelForm::clipboardEdit(int index) {
    QWidget* focus = QApplication::focusWidget();
    SpreadGrid* grid = within(focus, ss_data)      ? ss_data
                       : within(focus, ss_results) ? ss_results
                                                   : nullptr;
    RunViewClipboardEdit(
        session_, index, focus, grid,
        {ss_data, kGridViewColumns.count,
         [this](int r, int c, const QString& was) { parameterPanel_->enterCell(r, c, was); }});
}

void SystemModelForm::mnu_EditTopic_Click(int index) {
    QWidget* focus = QApplication::focusWidget();
    SpreadGrid* grid = within(focus, ss_data)      ? ss_data
                       : within(focus, ss_results) ? ss_results
                                                   : nullptr;
    // Remembered before the command runs, so that Find/Replace (9) finds its target. Focus on
    // another control leaves the earlier target in place.
    if (focus == txt_ModuleEquation || focus == CoefficientEquationBox)
        editTarget_ = focus;
    switch (index) {
        case 0:
        case 2:
            // Items 0 and 2 mark the analysis changed before the edit runs; 1 and 3 leave the flag
            // alone.
            session_.AnalysisChanged = true;
            clipboardEdit(index);
            break;
        case 1:
        case 3:
            clipboardEdit(index);
            break;
        case 4:
            if (grid) {
                // Selects from the first cell to the last row with data: 5 filled rows give rows 1
                // to 5, and an empty grid still gives row 1.
                grid->SetSelection(1, 1, grid->MaxCols(), std::max(1, grid->DataRowCnt()));
            } else if (focus == txt_ModuleEquation || focus == CoefficientEquationBox) {
                static_cast<RichTextBox*>(focus)->selectAll();
            }
            break;
        case 6:
        case 7: {
            GridParameterRows rows(*this);
            index == 6 ? InsertSelectedParameterRows(*panel_, session_, rows)
                       : DeleteSelectedParameterRows(*panel_, analysis_, session_, rows);
            break;
        }
        case 9:
            RunViewFindReplace(editTarget_, session_, this, ss_data, kGridViewColumns.name,
                               Screen::SystemModules);
            break;
        case 11:
            definitionPanel_->updateUnits(this);
            break;
        case 13:
        case 14:
            // Pending entries are committed and the names stored before the changes are detected,
            // so that the library command works on what the window shows and knows whether the
            // module differs from its snapshot.
            pressCommitButton();
            parameterPanel_->StoreParameterNames();
            DetectModuleChanges(snapshot_, files_, session_, analysis_, shownModule_);
            RunModuleLibraryCommand({analysis_, session_, settings_}, services(), this,
                                    currentModule(session_), index == 13, menuFlags_,
                                    [this] { mnu_File_Module_Click(2); });
            break;
        case 15: {
            const int m = currentModule(session_);
            const QString old = definitionPanel_->moduleName();
            ShowModuleNameForm({analysis_, session_, settings_}, services(), this);
            const QString now = analysis_.system.SystemModuleTable.ModuleName[std::size_t(m)];
            // The name in the box before the form is compared with the table's name after it; when
            // they agree, there is nothing to show anew.
            if (now == old)
                break;
            definitionPanel_->showModuleName(m, now);
            resultsPanel_->showModuleName(m, now);
            break;
        }
        default:
            // Separators (5, 8, 10, 12) do nothing.
            break;
    }
    // Reached by each item, separators included, because the cases above leave the switch with
    // break and not with return.
    RefreshStepCheckMarks();
}
