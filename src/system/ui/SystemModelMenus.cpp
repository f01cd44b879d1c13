// The System Model window's menu bar from the command table, the start-up
// screen choice and the Notes and Tools items' marks.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <algorithm>

#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/RecentFilesMenu.h"
#include "core/ModuleTables.h"
#include "system/ui/SystemCommands.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/MenuTree.h"
#include "ui/ScreenCommands.h"

namespace {

// The callers use the result without a null test, so the name and index must belong to the menu
// bar that buildMenus has filled.
QAction* menuItem(const QObject* root, const char* name, int index) {
    return findMenuItem(root, QString::fromLatin1(name), index);
}

}  // namespace

void SystemModelForm::buildMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);
    // The command view has to exist before the bar is built, because BuildSystemMenuBar is handed
    // the object itself.
    commands_ = MakeGridCommandView(*this);
    BuildSystemMenuBar(*this, MenuBar, SystemViewKind::Grid, *commands_,
                       {{"mnu_Edit", [this] { mnu_Edit_Click(); }},
                        {"mnu_Tools", [this] { UpdateToolsMenu(); }}});
    for (int i = 0; i <= 6; ++i)
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == settings_.StartupScreenIndex);
    UpdateRecentFilesMenu(settings_, this);
}

void SystemModelForm::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(settings_, index))
        return;
    // All seven marks are set again from the stored index, so exactly the chosen item ends up
    // checked, and the former one loses its mark.
    for (int i = 0; i <= 6; ++i)
        menuItem(MenuBar, "mnu_StartupScreen", i)->setChecked(i == settings_.StartupScreenIndex);
}

void SystemModelForm::UpdateNotesMenu() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    struct Notes {
        // `item` is the entry that tells whether notes exist, and the entry after it is the one
        // that includes them in the report: 0 and 1 for the module, 3 and 4 for the system.
        int item;
        bool text;
        int flag;  // ReportNotesSelected element
    } const notes[] = {{0, IsRichTextNotEmpty(analysis_.notes.ModuleNotes[std::size_t(m)]), 19},
                       {3, IsRichTextNotEmpty(analysis_.notes.SystemAnalysisNotes), 18}};
    for (const Notes& n : notes) {
        QAction* shown = menuItem(MenuBar, "mnu_Notes", n.item);
        QAction* include = menuItem(MenuBar, "mnu_Notes", n.item + 1);
        shown->setCheckable(true);
        include->setCheckable(true);
        shown->setChecked(n.text);
        include->setEnabled(n.text);
        // Without text the choice itself is dropped, not just hidden, so notes written later start
        // out not included.
        if (!n.text)
            session_.ReportNotesSelected[std::size_t(n.flag)] = 0;
        include->setChecked(n.text && session_.ReportNotesSelected[std::size_t(n.flag)] != 0);
    }
}

// The commit button is pressed before the state is read, so the items are judged by what the grid
// and equation hold afterwards.
void SystemModelForm::UpdateToolsMenu() {
    pressCommitButton();
    refreshToolsItems();
}

void SystemModelForm::refreshToolsItems() {
    QWidget* focus = QApplication::focusWidget();
    SystemToolsState state;
    state.view = SystemViewKind::Grid;
    // An open cell editor is a child of the grid and has the focus itself, so descendants count as
    // being on a parameter row.
    state.onParameterRow = focus && (focus == ss_data || ss_data->isAncestorOf(focus));
    state.rows = ss_data->DataRowCnt();
    state.outputEquation = !txt_ModuleEquation->toPlainText().trimmed().isEmpty();
    ApplySystemToolsState(MenuBar, state);
}
