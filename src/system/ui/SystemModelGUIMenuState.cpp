// The System GUI's Edit, Tools and Notes menus following the focused
// control, the diagram's selection and the module entered; the toolbar
// follows the Edit menu.
#include "system/ui/SystemModelGUIMenuState.h"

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
#include "system/ui/SystemModelMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/MenuTree.h"

// Turns one snapshot of focus, clipboard, canvas counts and module entry into the Edit menu's
// items, then derives the optional toolbar keys from that result. GuiEditMenuFor starts from the
// rule shared with the grid view, lets the kind of control switch further items on, and ends with
// the module and undo rules that hold for every kind. Neither function touches a widget itself, so
// callers gather the input first and apply the result afterwards.
GuiEditMenu GuiEditMenuFor(const GuiEditMenuInput& in) {
    GuiEditMenu m;
    auto& o = m.option;
    // Which clipboard items a kind of control offers is the grid view's rule too.
    const auto base =
        SystemEditMenuFor({in.kind, false, in.clipboardText, in.clipboardImage, false}).enabled;
    // The shared rule may cover fewer items than the 11 here, and the rest stay off until the
    // switch turns them on. It must not cover more, as the index is not checked against `option`.
    for (std::size_t i = 0; i < base.size(); ++i)
        o[i] = base[i];
    const bool one = in.selected == 1;
    const QString freeCaption =
        in.selected >= 2 ? QStringLiteral("Free O&bjects") : QStringLiteral("Free O&bject");
    switch (in.kind) {
        case EditControlKind::TextBox:
            m.editSep1 = true;
            // One selected block is enough here; the canvas case below also asks for an entered
            // module.
            if (in.control == GuiMenuControl::ModuleNumber && one)
                m.editSep3 = m.library = true;
            break;
        case EditControlKind::EditableCombo:
            m.editSep1 = true;
            break;
        case EditControlKind::RichText:
            m.editSep1 = true;
            o[8] = o[9] = true;
            if (in.control == GuiMenuControl::ModuleEquation)
                m.findCaption = QStringLiteral("&Find / Replace in the Module Output Equation");
            else if (in.control == GuiMenuControl::CoefficientEquation)
                m.findCaption =
                    QStringLiteral("&Find / Replace in the Sensitivity Coefficient Equation");
            break;
        case EditControlKind::Grid:
            m.editSep1 = true;
            if (in.control == GuiMenuControl::ParameterGrid) {
                o[5] = o[6] = o[7] = o[8] = o[9] = true;
                m.findCaption = QStringLiteral("&Find / Replace Parameter Name");
                m.insertCaption = in.blockSelected ? QStringLiteral("&Insert Parameters")
                                                   : QStringLiteral("&Insert Parameter");
                m.deleteCaption = in.blockSelected ? QStringLiteral("&Delete Parameters")
                                                   : QStringLiteral("&Delete Parameter");
            }
            break;
        case EditControlKind::PaletteGrid:
            break;
        case EditControlKind::Canvas:
            m.editSep1 = true;
            // Clearing and copying the image need objects, freeing needs a selection: with 3
            // objects and none selected, Clear shows and Free Object does not.
            if (in.objects >= 1)
                o[4] = o[10] = m.copyImage = m.clear = true;
            if (in.selected >= 1) {
                o[10] = m.freeObject = true;
                m.freeObjectCaption = freeCaption;
            }
            if (one && in.moduleEntered)
                m.moduleItems = m.viewSeparator = m.pareto = m.editSep3 = m.library =
                    m.moduleNotes = true;
            break;
        case EditControlKind::None:
            // With no recognised control focused, the canvas selection still counts, but the
            // library and module notes items are left to the canvas case.
            if (in.selected >= 1) {
                m.editSep1 = o[10] = m.freeObject = true;
                m.freeObjectCaption = freeCaption;
            }
            if (one && in.moduleEntered)
                m.moduleItems = m.viewSeparator = m.pareto = true;
            break;
    }
    // Applies to every kind of control: a text box with module 3 entered shows Pareto too, though
    // without the view separator.
    if (in.moduleEntered)
        m.pareto = true;
    m.undo = in.canUndo;
    return m;
}

QStringList GuiToolbarAddedKeys(const GuiEditMenu& menu) {
    QStringList keys;
    // The order of these tests is the order of the buttons. A parameter grid with a module entered
    // yields insertRow, deleteRow, pareto.
    if (menu.library)
        keys << QStringLiteral("getMTE") << QStringLiteral("item");
    if (menu.option[6])
        keys << QStringLiteral("insertRow");
    if (menu.option[7])
        keys << QStringLiteral("deleteRow");
    if (menu.pareto)
        keys << QStringLiteral("pareto");
    return keys;
}
