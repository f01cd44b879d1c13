// The System Model window's toolbar and the commands of its menus and
// toolbar, as the command table runs them on the grid view.
#include <QAction>
#include <QMenuBar>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "system/ui/SystemCommands.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelToolbarPanel.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

namespace {

const QString kSelectRowTitle = QStringLiteral("Select Table Row");

}  // namespace

// The grid view's own step of each command.
class GridCommandView final : public SystemCommandView {
public:
    // Only a reference is kept, so the form must outlive this object.
    explicit GridCommandView(SystemModelForm& f) : f_(f) {}

    // Command items count from 0 and the form's menu items from 1, so item 0 becomes menu index 1.
    // The module file and viewer commands shift in the same way.
    void analysisFile(int item) override { f_.mnu_FileTopic_Click(item + 1); }
    void moduleFile(int item) override { f_.mnu_File_Module_Click(item + 1); }
    void recentAnalysis(int k) override { f_.mnu_File_List_Click(k); }
    void report(bool system, bool preview) override {
        // The two choices make menu indices 1 to 4: the module report printed is 1 and previewed
        // 2, the system report printed is 1 + 2 = 3 and previewed 4.
        f_.mnu_File_Report_Click(1 + (system ? 2 : 0) + (preview ? 1 : 0));
    }
    void shownReport(bool preview) override {
        // Printed from here the report leaves step 7 as it was.
        f_.showPrintedReport(false, preview, false);
    }
    void reportOptions(int item) override { f_.mnu_PrintOptions_Click(item); }
    void exitProgram() override { f_.mnu_Exit_Click(); }
    void undo() override { f_.mnu_Edit_Undo_Click(); }
    void clipboard(int item, bool toolbar) override {
        // Toolbar items up to 3 act directly through clipboardEdit; menu commands and higher items
        // take the menu's own path, which is why the edited mark is set here only for the direct
        // ones.
        if (!toolbar || item > 3) {
            f_.mnu_EditTopic_Click(item);
            return;
        }
        // For item 2 the mark is set before the edit as well as after it, so code that runs during
        // the edit already sees it. Item 1 leaves the mark as it was.
        if (item == 2)
            f_.session_.UserEdited = true;
        f_.clipboardEdit(item);
        if (item != 1)
            f_.session_.UserEdited = true;
    }
    void parameterRows(bool insert, bool toolbar) override {
        const int item = insert ? 6 : 7;
        // A toolbar button can be pressed while its menu item is hidden, so visibility is tested
        // for the toolbar only, and a hidden item leads to the message asking for a row.
        if (!toolbar || f_.editItemVisible(item))
            f_.mnu_EditTopic_Click(item);
        else
            MsgBox(insert ? QStringLiteral("Select a row in the Error Source Table for inserting "
                                           "the new error source.")
                          : QStringLiteral("Select an error source in the Error Source Table."),
                   MsgButtons::OK, MsgIcon::Exclamation, kSelectRowTitle);
    }
    void findReplace() override { f_.mnu_EditTopic_Click(9); }
    void updateUnits() override { f_.mnu_EditTopic_Click(11); }
    // Index 14 is also what the last procedure step runs in pnl_Step_Click.
    void moduleLibrary(bool update) override { f_.mnu_EditTopic_Click(update ? 13 : 14); }
    void moduleName() override { f_.mnu_EditTopic_Click(15); }
    void viewer(int item) override { f_.mnu_ViewTopic_Click(item + 1); }
    // Indices 5 and 9 are the Pareto and coefficient panel cases of mnu_ViewTopic_Click; the
    // viewers use 1 to 3.
    void pareto() override { f_.mnu_ViewTopic_Click(5); }
    void coefficientEquation() override { f_.mnu_ViewTopic_Click(9); }
    void worksheet(int item) override { f_.mnu_Worksheets_Action_Click(item); }
    void correlations() override { f_.mnu_Correlations_Click(); }
    void recalc(int item, bool toolbar) override {
        // From the toolbar the recalculation shows what it finds.
        f_.showCoefficientMessages_ = toolbar;
        // The flag holds for this one call and is cleared afterwards, so a later recalculation
        // does not inherit the toolbar's choice.
        f_.mnu_Autocalc_Action_Click(item);
        f_.showCoefficientMessages_ = false;
    }
    void addParameters() override { f_.mnu_AddParameters_Click(); }
    void coverageFactor() override { f_.mnu_CFacCalculator_Click(); }
    void options() override { f_.mnu_Options_Click(); }
    void startupScreen(int item) override { f_.mnu_StartupScreen_Click(item); }
    void notes(int item) override { f_.mnu_Notes_Click(item); }
    void runProgram(int item) override { f_.mnu_RunAction_Click(item); }
    void goTo(int item) override { f_.mnu_GoToTopic_Click(item); }
    void help(int item) override { f_.mnu_HelpTopic_Click(item); }
    void screenHelp() override {
        // The topic describes the grid screen, so nothing is shown while another screen is the
        // session's current one.
        if (f_.session_.CurrentScreen == Screen::SystemModules)
            ShowHelpTopic(278);
    }

private:
    SystemModelForm& f_;
};

// The caller owns the view and sees only the SystemCommandView interface.
std::unique_ptr<SystemCommandView> MakeGridCommandView(SystemModelForm& form) {
    return std::make_unique<GridCommandView>(form);
}

// An item missing from the menu bar counts as not visible.
bool SystemModelForm::editItemVisible(int index) const {
    const QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_EditTopic"), index);
    return a && a->isVisible();
}

void SystemModelForm::BuildToolbar() {
    // A button does no work itself: it emits the toolbar's buttonClicked with its key, the same
    // key that tb_SysModel_ButtonClick runs through the command table. The lambda holds the
    // toolbar pointer by value, so it does not depend on this call's locals.
    tb_SysModel->BuildToolbar(SystemToolbarEntries(
        MenuBar, SystemViewKind::Grid,
        [tb = tb_SysModel](const QString& key) { emit tb->buttonClicked(key); }));
}

void SystemModelForm::tb_SysModel_ButtonClick(const QString& key) {
    // "insertRowDisabled", "deleteRowDisabled" and any other key do nothing.
    RunSystemToolbarKey(SystemViewKind::Grid, *commands_, key);
}
