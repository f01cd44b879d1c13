// The System GUI's Edit, Tools and Notes menus following the focused
// control, the diagram's selection and the module entered; the toolbar
// follows the Edit menu. Apart from the menu state itself, which the
// command table reads.
#include "system/ui/SystemModelGUI.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/DiagramScene.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/SystemCommands.h"
#include "system/ui/SystemModelMenuState.h"
#include "tools/CovFactor.h"
#include "ui/EntryHelpers.h"
#include "ui/MenuTree.h"

namespace {

// Keeps the Edit, Tools and Notes menus in step with what the user is working on. connectMenuState
// ties focus changes, grid clicks and the diagram's undo stack to the updates. An Edit update
// takes a snapshot with editMenuInput, has GuiEditMenuFor decide the items, applies them and then
// rebuilds the toolbar. The Tools and Notes updates read the panels and the analysis directly, and
// the Notes update also clears report selections whose notes are empty.
QAction* menuItem(QMenuBar* bar, const char* name, int index = -1) {
    return findMenuItem(bar, QString::fromLatin1(name), index);
}

void showItem(QAction* a, bool on) {
    if (a)
        a->setVisible(on);
}

// Counts a control's descendants as the control, since a cell editor or a combo box's line edit
// takes the focus in its place. Null on either side gives false, so a missing focus or a failed
// name lookup needs no test by the caller.
bool within(const QWidget* w, const QWidget* control) {
    return control && w && (w == control || control->isAncestorOf(w));
}

}  // namespace

// Run this once, after the grids and the canvas exist: they are dereferenced here, and a second
// call would make each event run its update twice.
void SystemModelGUI::connectMenuState() {
    // Every entry field, combo box, equation box and grid runs the Edit menu
    // update when it gets the focus; the parameter grid also the Tools update
    // when it gets or loses it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The new focus widget decides whether the change concerns this window. The old one is
        // asked only when nothing has the focus now, so a move to a widget of another window is
        // ignored.
        if (unloaded_ || !isAncestorOf(now ? now : old))
            return;
        const auto named = [this](const char* name) {
            return findChild<QWidget*>(QString::fromLatin1(name));
        };
        // Looked up at each focus change, so the list holds the widgets of that moment.
        const QWidget* controls[] = {named("txt_ModuleNumber"),
                                     named("txt_ModuleName"),
                                     named("txt_SystemName"),
                                     named("txt_InputVariableName"),
                                     named("cbo_MeasArea"),
                                     named("cbo_OutputUnits"),
                                     named("cbo_UncertaintyUnits"),
                                     cbo_ParamName,
                                     named("cbo_FontName"),
                                     named("cbo_FontSize"),
                                     txt_ModuleEquation,
                                     CoefficientEquationBox,
                                     ss_data,
                                     ss_modules,
                                     ss_results,
                                     ss_ModuleIDData,
                                     named("ss_Symbols"),
                                     MetaDraw};
        bool entered = false;
        // Entering means that the new focus is inside a control and the old one was not. Going
        // from one text box to another counts; going from a grid to the editor of its own cell
        // does not, which spares a toolbar rebuild at each cell edit.
        for (const QWidget* c : controls)
            entered = entered || (within(now, c) && !within(old, c));
        if (entered)
            UpdateEditMenu();
        // Differs both on entering and on leaving the parameter grid, but not on moves inside it.
        if (within(now, ss_data) != within(old, ss_data))
            UpdateToolsMenu();
    });
    // A click on a cell of these grids changes the block the row items name;
    // the parameter grid's own click handling runs the update.
    for (SpreadGrid* grid : {ss_ModuleIDData, ss_modules})
        connect(grid, &QTableWidget::cellClicked, this, [this] { UpdateEditMenu(); });
    // The diagram can change while another control has the focus. The Undo item then belongs to
    // that control and must not follow the diagram's stack.
    connect(&canvas().undoStack(), &QUndoStack::canUndoChanged, this, [this](bool can) {
        if (within(QApplication::focusWidget(), MetaDraw))
            showItem(menuItem(MenuBar, "mnu_Undo"), can);
    });
}

GuiEditMenuInput SystemModelGUI::editMenuInput() const {
    GuiEditMenuInput in;
    QWidget* focus = QApplication::focusWidget();
    // A grid with a cell being edited is still the grid; a focus outside the
    // window is no control of it.
    if (!isAncestorOf(focus))
        focus = nullptr;
    // The first match wins, so the window's own canvas, palette and grids are recognised before
    // the general test by widget type at the end. The combo box test looks at the parent as well,
    // because the line edit inside an editable combo box would otherwise pass for a plain text
    // box.
    if (within(focus, MetaDraw))
        in.kind = EditControlKind::Canvas;
    else if (within(focus, findChild<QWidget*>(QStringLiteral("ss_Symbols"))))
        in.kind = EditControlKind::PaletteGrid;
    else if (within(focus, ss_data) || within(focus, ss_modules) || within(focus, ss_results) ||
             within(focus, ss_ModuleIDData))
        in.kind = EditControlKind::Grid;
    else if (focus &&
             (qobject_cast<QComboBox*>(focus) || qobject_cast<QComboBox*>(focus->parentWidget())))
        in.kind = EditControlKind::EditableCombo;  // a drop-down list offers the same items
    else
        in.kind = editControlKind(focus);
    in.control = focus && focus->objectName() == QLatin1String("txt_ModuleNumber")
                     ? GuiMenuControl::ModuleNumber
                 : within(focus, txt_ModuleEquation)     ? GuiMenuControl::ModuleEquation
                 : within(focus, CoefficientEquationBox) ? GuiMenuControl::CoefficientEquation
                 : within(focus, ss_data)                ? GuiMenuControl::ParameterGrid
                                                         : GuiMenuControl::Other;
    // The clipboard may have no data to offer; both flags then stay false.
    if (const QMimeData* data = QApplication::clipboard()->mimeData()) {
        in.clipboardText = data->hasText();
        in.clipboardImage = data->hasImage();
    }
    // Taken whatever has the focus, since the selection also decides items when no known control
    // is focused.
    const DiagramScene& md = MetaDraw->model();
    in.objects = md.objectCount();
    in.selected = md.selectedCount();
    in.moduleEntered = leadingNumber(identity_->moduleNumber()) > 0;
    in.blockSelected = ss_data->IsBlockSelected();
    in.canUndo = focus && editMenuStateFor(focus).undo;
    return in;
}

void SystemModelGUI::UpdateEditMenu() {
    SystemEditState state;
    state.view = SystemViewKind::Diagram;
    state.diagram = GuiEditMenuFor(editMenuInput());
    // Enabled by what it would undo: the diagram's steps on the diagram, the
    // focused control's own edit elsewhere.
    QWidget* focus = QApplication::focusWidget();
    state.undoEnabled = within(focus, MetaDraw) ? canvas().undoStack().canUndo()
                                                : focus && editMenuStateFor(focus).undo;
    // Comes before the toolbar is built, because the toolbar follows the Edit menu's items.
    ApplySystemEditState(MenuBar, state);
    BuildToolbar();
}

void SystemModelGUI::UpdateToolsMenu() {
    // Read before the menu state is applied, so that the same cell can be made active again
    // afterwards.
    const int row = ss_data->ActiveRow();
    const int column = ss_data->ActiveCol();
    SystemToolsState state;
    state.view = SystemViewKind::Diagram;
    // True only with the focus in the parameter grid and an active cell whose row and column are
    // both at least 1.
    state.onParameterRow = within(QApplication::focusWidget(), ss_data) && row > 0 && column > 0;
    state.rows = LastFilledRow(ss_data, 1);
    state.selected = canvas().selectedCount();
    ApplySystemToolsState(MenuBar, state);
    // The column comes first in this call. Off a parameter row the active cell is left alone.
    if (state.onParameterRow)
        ss_data->SetActiveCell(column, row);
    // An equation of blanks or line breaks alone counts as empty and keeps the panel disabled.
    pnl_AddParameters->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
}

void SystemModelGUI::UpdateNotesMenu() {
    // The menu must already hold all four items, as the pointers are used without a test.
    QAction* moduleNotes = menuItem(MenuBar, "mnu_Notes", 0);
    QAction* moduleInclude = menuItem(MenuBar, "mnu_Notes", 1);
    QAction* systemNotes = menuItem(MenuBar, "mnu_Notes", 3);
    QAction* systemInclude = menuItem(MenuBar, "mnu_Notes", 4);
    for (QAction* a : {moduleNotes, moduleInclude, systemNotes, systemInclude})
        a->setCheckable(true);
    // Rounds to a whole module number, halves to the even neighbour: 0.5 gives 0, which means no
    // module, and 1.5 gives module 2.
    const double read = std::nearbyint(leadingNumber(identity_->moduleNumber()));
    if (read <= 0) {
        moduleNotes->setChecked(false);
        moduleNotes->setEnabled(false);
        moduleInclude->setChecked(false);
        moduleInclude->setEnabled(false);
    } else {
        // The notes item stays enabled even without text; its check mark tells whether notes
        // exist. The size test below compares doubles ahead of the index conversion, so a huge
        // entry such as 1e12 is never converted.
        moduleNotes->setEnabled(true);
        // A number past the module tables has no notes.
        const bool text = read < double(analysis_.notes.ModuleNotes.size()) &&
                          IsRichTextNotEmpty(analysis_.notes.ModuleNotes[std::size_t(read)]);
        moduleNotes->setChecked(text);
        moduleInclude->setEnabled(text);
        // Empty notes lose their place in the report, and text added later does not bring it back
        // by itself. With no module entered the selection is left as it was.
        if (!text)
            session_.ReportNotesSelected[19] = 0;
        moduleInclude->setChecked(text && session_.ReportNotesSelected[19] != 0);
    }
    // The system notes belong to no module, so this part runs whatever the number box holds. Slot
    // 18 follows the same rule as slot 19 above.
    const bool text = IsRichTextNotEmpty(analysis_.notes.SystemAnalysisNotes);
    systemNotes->setChecked(text);
    systemInclude->setEnabled(text);
    if (!text)
        session_.ReportNotesSelected[18] = 0;
    systemInclude->setChecked(text && session_.ReportNotesSelected[18] != 0);
}

void SystemModelGUI::mnu_CFacCalculator_Click() {
    showCovFactor({analysis_, session_, settings_}, services(), this);
}
