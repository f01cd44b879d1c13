// The System Model GUI window's Edit commands: the clipboard on the control
// with the focus or on the diagram, Find/Replace, freeing blocks, the units
// and the module library.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <cmath>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/SystemMenuCommands.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemViewEdit.h"
#include "ui/EditMenuState.h"

// ---- Edit menu ----

void SystemModelGUI::mnu_Clear_Click() {
    canvas().selectAll();
    canvas().setEditMode(DiagramEditMode::Select);
    diagram_->ClearDiagramSelection();
    UpdateEditMenu();
}

void SystemModelGUI::mnu_Undo_Click() {
    // Undo belongs to the control being typed into; the diagram's steps only
    // when the diagram has the focus or no control has an edit to undo.
    QWidget* focus = QApplication::focusWidget();
    const bool onCanvas = focus && (focus == MetaDraw || MetaDraw->isAncestorOf(focus));
    if (focus && !onCanvas && editMenuStateFor(focus).undo) {
        undoLastEdit(focus);
        return;
    }
    MetaDraw->commitTextEditing();
    canvas().undoStack().undo();
}

namespace {

bool within(const QWidget* w, const QWidget* control) {
    return w && control && (w == control || control->isAncestorOf(w));
}

}  // namespace

void SystemModelGUI::mnu_EditOption_Click(int index) {
    if (index == 6 || index == 7) {
        index == 6 ? grid_->EditInsertRows() : grid_->EditDeleteRows();
        return;
    }
    if (index == 9) {
        EditFindReplace();
        return;
    }
    if (index < 0 || index > 4)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!isAncestorOf(focus))
        focus = nullptr;
    SpreadGrid* grid = nullptr;
    for (SpreadGrid* g : {ss_data, ss_modules, ss_results, ss_ModuleIDData})
        if (within(focus, g))
            grid = g;
    // The diagram is the control when it has the focus or no entry field has.
    const bool combo = focus && (qobject_cast<QComboBox*>(focus) ||
                                 qobject_cast<QComboBox*>(focus->parentWidget()));
    const EditControlKind kind = grid    ? EditControlKind::Grid
                                 : combo ? EditControlKind::EditableCombo
                                         : editControlKind(focus);
    const bool onCanvas = !grid && (within(focus, MetaDraw) || kind == EditControlKind::None);
    if (index == 0 || index == 2)
        session_.AnalysisChanged = true;
    if (!onCanvas) {
        if (index == 4) {
            if (grid == ss_data)
                ss_data->SetSelection(1, 1, ss_data->MaxCols(), std::max(1, ss_data->DataRowCnt()));
            else if (within(focus, txt_ModuleEquation))
                txt_ModuleEquation->selectAll();
            else if (within(focus, CoefficientEquationBox))
                CoefficientEquationBox->selectAll();
        } else if (kind != EditControlKind::PaletteGrid) {
            // Cut, copy and paste of the other grids act on their cells as a
            // control's own edit does; Delete empties any grid's cells.
            RunViewClipboardEdit(
                session_, index, focus, grid,
                {ss_data, kDiagramViewColumns.count, [this](int r, int c, const QString& was) {
                     grid_->leaveCellFrom(r, c, was);
                 }});
        }
        UpdateEditMenu();
        return;
    }
    MetaDraw->commitTextEditing();
    DiagramScene& md = canvas();
    switch (index) {
        case 0:
            if (md.selectedCount() > 0) {
                md.copySelection();
                diagram_->ClearDiagramSelection();
            }
            break;
        case 1:
            md.copySelection();
            break;
        case 2: {
            // Copies of blocks stand for no module: the clipboard passes the
            // scratch canvas, which strips their link, on its way.
            DiagramScene& scratch = MDraw->model();
            scratch.clear();
            if (scratch.paste()) {
                ClearSelectedObjectKeys(scratch);
                scratch.moveSelectionBy(-8 * scratch.twipsPerPixelX(),
                                        -8 * scratch.twipsPerPixelY());
                scratch.copySelection();
            }
            scratch.clear();
            // The paste and the size of a pasted text undo as one step.
            md.beginStep(QStringLiteral("Paste"));
            if (md.paste() && md.kind(md.current()) == DiagramKind::Text) {
                const float size = tools_->fontSize();
                if (size > 0)
                    md.restyle({md.current()}, [size](DiagramStyle& s) { s.fontSize = size; });
            }
            md.endStep();
            break;
        }
        case 3:
            diagram_->ClearDiagramSelection();
            break;
        case 4:
            md.selectAll();
            md.setEditMode(DiagramEditMode::Select);
            break;
        default:
            break;
    }
    UpdateEditMenu();
}

void SystemModelGUI::EditFindReplace() {
    // The target is the equation box or the parameter grid that last had
    // the focus; a control of another window is none of this one's.
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w : {static_cast<QWidget*>(ss_data), static_cast<QWidget*>(txt_ModuleEquation),
                       static_cast<QWidget*>(CoefficientEquationBox)})
        if (within(focus, w))
            editTarget_ = w;
    QObject* target = editTarget_.data();
    if (target != ss_data && target != txt_ModuleEquation && target != CoefficientEquationBox)
        return;
    RunViewFindReplace(target, session_, this, ss_data, kDiagramViewColumns.name,
                       Screen::SystemGUI);
}

void SystemModelGUI::mnu_FreeObject_Click() {
    DiagramScene& md = canvas();
    const std::vector<int> selected = md.selection();
    if (selected.empty())
        return;
    md.beginStep(QStringLiteral("Free Object"));
    for (int h : selected) {
        md.setAttribute(h, QStringLiteral("Number"), QString());
        md.setAttribute(h, QStringLiteral("Name"), QString());
    }
    md.endStep();
    UpdateEditMenu();
}

void SystemModelGUI::mnu_Units_Click() {
    identity_->runUpdateUnits(this);
}

void SystemModelGUI::mnu_UpdateLibrary_Click(int index) {
    if (index != 0 && index != 1)
        return;
    const double read = std::nearbyint(leadingNumber(identity_->moduleNumber()));
    if (read < 1 || read > kLastChainModule) {
        MsgBox(QStringLiteral("A Module Number must be entered for the selected object to "
                              "access the module library or database."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Missing Module Number"));
        return;
    }
    const int m = int(read);
    pressCommitButton();
    grid_->StoreParameterNames();
    // The panel's edits count as the module's changes, which the library
    // offers to save before it replaces them.
    ModuleReference.detect();
    session_.CurrentModule = m;
    identity_->StoreModuleIdentification();
    SystemMenuFlags flags{false, SaveModuleAsNext};
    RunModuleLibraryCommand({analysis_, session_, settings_}, services(), this, m, index == 0,
                            flags, [this, &flags] {
                                OpenLibraryModule = flags.openFromLibrary;
                                SaveModuleAsNext = flags.saveAsPending;
                                mnu_FileModule_Click(1);
                            });
    OpenLibraryModule = false;
}

void SystemModelGUI::mnu_UpdateSysInput_Click() {
    cmdSysInput_Click();
}
