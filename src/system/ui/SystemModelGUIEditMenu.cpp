// The System Model GUI window's File and Edit commands: the module files and
// the recent analyses, the clipboard on the control with the focus or the
// diagram, Find/Replace, the units and the module library.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/SpreadGrid.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelSeams.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EditMenuState.h"

// ---- Edit menu ----

void SystemModelGUI::mnu_Clear_Click() {
    canvas().selectAll();
    canvas().setEditMode(DiagramEditMode::Select);
    ClearDiagramSelection();
    UpdateEditMenu();
}

void SystemModelGUI::mnu_CopyImage_Click() {
    DiagramScene& md = canvas();
    std::vector<int> all;
    for (int j = 1; j <= md.objectCount(); ++j)
        all.push_back(md.handleAt(j));
    const QImage image = md.image(all);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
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

void SystemModelGUI::mnu_EditOption_Click(int index) {
    if (index == 6 || index == 7) {
        index == 6 ? EditInsertRows() : EditDeleteRows();
        return;
    }
    if (index == 9) {
        EditFindReplace();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == ss_data || ss_data->isAncestorOf(focus))) {
        if (index == 1) {
            ss_data->ClipboardCopy();
            return;
        }
        // Cut and paste are taken cell by cell as if typed.
        if (index == 0 || index == 2)
            EditParameterCells(
                ss_data, kDiagramViewColumns.count,
                [&] { index == 0 ? ss_data->ClipboardCut() : ss_data->ClipboardPaste(); },
                [this](int r, int c, const QString& was) {
                    editStartText_ = was;
                    ss_data_LeaveCell(r, c);
                });
        return;
    }
    MetaDraw->commitTextEditing();
    switch (index) {
        case 0:
            canvas().cutSelection();
            break;
        case 1:
            canvas().copySelection();
            break;
        case 2: {
            // Copies of blocks stand for no module: the clipboard passes the
            // scratch canvas, which strips their link, on its way.
            DiagramScene& scratch = MDraw->model();
            scratch.clear();
            if (scratch.paste()) {
                ClearSelectedObjectKeys();
                scratch.moveSelectionBy(-8 * scratch.twipsPerPixelX(),
                                        -8 * scratch.twipsPerPixelY());
                scratch.copySelection();
            }
            canvas().paste();
            scratch.clear();
            break;
        }
        case 3:
            ClearDiagramSelection();
            break;
        case 4:
            canvas().selectAll();
            break;
        default:
            break;
    }
    UpdateEditMenu();
}

void SystemModelGUI::mnu_FileModule_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Module files"));
}

void SystemModelGUI::mnu_File_List_Click(int index) {
    OpenRecentAnalysis(index);
}

void SystemModelGUI::OpenRecentAnalysis(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Recent analyses"));
}

void SystemModelGUI::EditFindReplace() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Find / Replace"));
}

void SystemModelGUI::mnu_FreeObject_Click() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Free Object"));
}

void SystemModelGUI::mnu_Units_Click() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Update Units"));
}

void SystemModelGUI::mnu_UpdateLibrary_Click(int) {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this, QStringLiteral("Module library"));
}

void SystemModelGUI::mnu_UpdateSysInput_Click() {
    ShowSystemModelCommand(SystemModelCommandGroup::Menus, this,
                           QStringLiteral("Update System Input"));
}
