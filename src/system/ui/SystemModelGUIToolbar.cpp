// The System Model GUI window's toolbar and the commands of its menus and
// toolbar, as the command table runs them on the diagram view.
#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/DiagramCanvas.h"
#include "system/DiagramPage.h"
#include "system/ui/SystemCommands.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

// The diagram view's own step of each command.
class DiagramCommandView final : public SystemCommandView {
public:
    explicit DiagramCommandView(SystemModelGUI& f) : f_(f) {}

    void analysisFile(int item) override { f_.mnu_FileOption_Click(item); }
    void moduleFile(int item) override { f_.mnu_FileModule_Click(item); }
    void recentAnalysis(int k) override { f_.mnu_File_List_Click(k); }
    void report(bool system, bool preview) override {
        f_.mnu_Print_Click((system ? 2 : 0) + (preview ? 1 : 0));
    }
    void shownReport(bool preview) override {
        const int item = preview ? 1 : 0;
        DiagramScene& md = f_.canvas();
        if (md.selectedCount() == 1) {
            // A block of a module prints that module; any other object nothing.
            const int h = md.walkFirstSelected();
            if (diagramModuleNumber(md.attribute(h, QStringLiteral("Number"))) > 0)
                f_.mnu_Print_Click(item);
        } else if (md.selectedCount() == 0) {
            f_.mnu_Print_Click(item + 2);
        }
    }
    void reportOptions(int) override { f_.mnu_Print_Click(4); }
    void exitProgram() override { f_.mnu_Exit_Click(); }
    void undo() override { f_.mnu_Undo_Click(); }
    void clipboard(int item, bool) override { f_.mnu_EditOption_Click(item); }
    void parameterRows(bool insert, bool) override { f_.mnu_EditOption_Click(insert ? 6 : 7); }
    void findReplace() override { f_.mnu_EditOption_Click(9); }
    void updateUnits() override { f_.mnu_Units_Click(); }
    void moduleLibrary(bool update) override { f_.mnu_UpdateLibrary_Click(update ? 0 : 1); }
    void viewer(int item) override { f_.mnu_View_Click(item); }
    void pareto() override { f_.mnu_View_Click(4); }
    void worksheet(int item) override { f_.mnu_Tools_Click(item); }
    void correlations() override { f_.mnu_Correlations_Click(); }
    void recalc(int item, bool) override { f_.mnu_Autocalc_Click(item); }
    void coverageFactor() override { f_.mnu_CFacCalculator_Click(); }
    void options() override { f_.mnu_Options_Click(); }
    void startupScreen(int item) override { f_.mnu_StartupScreen_Click(item); }
    void notes(int item) override { f_.mnu_Notes_Click(item); }
    void runProgram(int item) override { f_.mnu_Run_Click(item); }
    void goTo(int item) override { f_.mnu_GoToTopic_Click(item); }
    void help(int item) override { f_.mnu_Help_Click(item); }
    void clearDiagram() override { f_.mnu_Clear_Click(); }
    void copyDiagram() override { f_.diagram_->mnu_CopyImage_Click(); }
    void freeObjects() override { f_.mnu_FreeObject_Click(); }
    void zoom(int step) override { f_.diagram_->mnu_Zoom_Click(step); }
    void updateSystemInput() override { f_.mnu_UpdateSysInput_Click(); }
    void moduleCommand(int item) override { f_.mnu_EditModule_Click(item); }

private:
    SystemModelGUI& f_;
};

std::unique_ptr<SystemCommandView> MakeDiagramCommandView(SystemModelGUI& form) {
    return std::make_unique<DiagramCommandView>(form);
}

void SystemModelGUI::BuildToolbar() {
    // A button that follows its menu item is left out while the item is hidden.
    const std::vector<WorksheetToolbarEntry> entries = SystemToolbarEntries(
        MenuBar, SystemViewKind::Diagram, [this](const QString& key) { tb_ButtonClick(key); });
    ClearWorksheetToolbar(tb);
    BuildWorksheetToolbar(tb, entries);
}

void SystemModelGUI::tb_ButtonClick(const QString& key) {
    // The command runs whatever its item's state: a hidden item is disabled,
    // and a command that cannot run says so itself.
    RunSystemToolbarKey(SystemViewKind::Diagram, *commands_, key);
}
