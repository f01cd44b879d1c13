// The System Model window's File, Notes, Tools > Options and Run menus: the
// analysis and module file commands run through the module panel's commands
// with this window as their view; the reports, notes and options here.
#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ModuleReport.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportOptions.h"
#include "reports/SystemReport.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "core/ModuleTables.h"
#include "system/SystemResults.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelModuleTabs.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemReportCommands.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "tools/CovFactor.h"
#include "ui/RunCommands.h"
#include "ui/ExitProgram.h"

// This window as the view of the module panel's menu commands.
class SystemModelMenuView final : public SystemMenuView {
public:
    // Holds only a reference to the form and no state of its own, so each menu handler builds one
    // on the stack for a single command. The form must outlive it.
    explicit SystemModelMenuView(SystemModelForm& form) : f_(form) {}
    // The commit button and the parameter names come first: DetectModuleChanges is handed the
    // snapshot together with the analysis, and edits still waiting in the controls would otherwise
    // be left out of that comparison.
    void detectModuleChanges() override {
        f_.pressCommitButton();
        f_.parameterPanel_->StoreParameterNames();
        DetectModuleChanges(f_.snapshot_, f_.files_, f_.session_, f_.analysis_, f_.shownModule_);
    }
    void storeSystemTables() override {
        f_.pressCommitButton();
        // The flag is only ever raised here. An unedited results panel leaves it as it was, so a
        // change noted earlier is not lost.
        if (f_.resultsPanel_->edited())
            f_.session_.AnalysisChanged = true;
    }
    void resetModuleSelection() override { f_.ResetModuleSelection(); }
    void refreshModuleDisplay() override { f_.RefreshModuleDisplay(); }
    void clearEquationBoxes() override { f_.equationPanels_->clearEquations(); }
    // Both snapshots are retaken together, so that the module's and the results panel's later
    // edits are judged from the same moment. The module is the form's shownModule_, not the
    // session's CurrentModule.
    void takeModuleSnapshot() override {
        f_.snapshot_ = TakeModulePanelSnapshot(f_.analysis_, f_.shownModule_);
        f_.resultsPanel_->takeSnapshot();
    }
    void rememberModuleData(int m) override {
        RememberModuleData(f_.snapshot_, f_.files_, f_.analysis_, f_.session_, m);
    }
    void clearRememberedModuleData() override {
        f_.files_.clear();
        f_.session_.UserEdited = false;
    }
    void showModuleIdentification() override { f_.moduleTabs_->showIdentification(); }
    void rebuildRecentFiles() override { UpdateRecentFilesMenu(f_.settings_, &f_); }
    void setBusy(bool busy) override {
        // The boxes' exits while the window is disabled ask nothing.
        f_.files_.busy = busy;
        // Disabling a window takes the focus from the box that has it, which runs that box's exit
        // handler at once. The busy flag must therefore already be set when this line runs.
        f_.setEnabled(!busy);
    }
    void showCaption() override { f_.showCaption(); }
    void showModuleStatus() override { f_.showModuleStatus(); }
    void showOpenedModule(int m) override {
        f_.showRecalc(f_.panel_->recalcOpened(m));
        f_.tab_ModuleData->setCurrentIndex(0);
        // The argument is true for module 1 alone; the focus is set after the switch to the first
        // tab.
        f_.definitionPanel_->focusName(m == 1);
    }
    QString equationFile() const override { return f_.files_.moduleEquation.path; }
    void setEquationFile(const QString& path) override { f_.files_.moduleEquation.path = path; }
    int selectedModule() const override { return f_.definitionPanel_->selectedModule(); }
    // Writes the session's current module and row, leaving the form's shownModule_ alone. The
    // module is clamped before it is narrowed to 16 bits, so 0 becomes 1 and anything too high
    // becomes kLastChainModule. A row of 0 or less means "keep the present row".
    void setShownModule(int m, int row) override {
        f_.session_.CurrentModule = qint16(std::clamp(m, 1, kLastChainModule));
        if (row > 0)
            f_.session_.CurrentModuleRow = qint16(row);
    }

private:
    SystemModelForm& f_;
};

void SystemModelForm::mnu_FileTopic_Click(int index) {
    SystemModelMenuView view(*this);
    session_.ErrorFlag =
        RunAnalysisFileCommand(analysis_, session_, settings_, view, index) != FileOutcome::Done;
}

void SystemModelForm::mnu_File_Module_Click(int index) {
    SystemModelMenuView view(*this);
    // An empty outcome leaves ErrorFlag untouched; otherwise any result but Done sets it.
    if (const auto outcome = RunModuleFileCommand(analysis_, session_, view, menuFlags_, index))
        session_.ErrorFlag = *outcome != FileOutcome::Done;
}

void SystemModelForm::mnu_File_List_Click(int index) {
    OpenRecentAnalysis(index);
}

void SystemModelForm::OpenRecentAnalysis(int index) {
    SystemModelMenuView view(*this);
    // Looked up before the command runs, because the command works on the same settings and can
    // have the recent list rebuilt through the view. An index without an entry then leaves
    // ErrorFlag alone, while an entry that did not open sets it.
    const bool entry = HasRecentFile(settings_, index);
    const bool opened = RunOpenRecentAnalysis(analysis_, session_, settings_, view, index);
    if (entry)
        session_.ErrorFlag = !opened;
}

void SystemModelForm::mnu_Exit_Click() {
    // Runs before the exit is requested, so that edits still in the controls are taken into
    // account by ExitProgram.
    SystemModelMenuView(*this).detectModuleChanges();
    session_.ExitRequested = true;
    ExitProgram({analysis_, session_, settings_});
}

void SystemModelForm::showPrintedReport(bool system, bool preview, bool markPrinted) {
    pressCommitButton();
    // The reports read the system's limits as the results grid shows them.
    showSystemTables();
    ShowSystemModelReport({analysis_, session_, settings_}, this, system, preview, markPrinted);
}

void SystemModelForm::mnu_File_Report_Click(int index) {
    // Items 1 and 2 are the module report, 3 and 4 the system report, the even ones as a preview:
    // 3 gives system true and preview false. Other indexes show no report, but the check marks are
    // still refreshed.
    if (index >= 1 && index <= 4)
        showPrintedReport(index >= 3, index == 2 || index == 4);
    RefreshStepCheckMarks();
}

void SystemModelForm::mnu_PrintOptions_Click(int index) {
    if (index == 0) {
        pressCommitButton();
        showSystemTables();
        session_.CurrentScreen = Screen::SystemModules;
        ShowReportOptions(analysis_, session_, settings_, services(), this);
        RefreshStepCheckMarks();
    } else if (index == 1 || index == 2) {
        // Item 1 opens options tab 2 and item 2 opens tab 4; mnu_Options_Click opens the same
        // options at tab 0.
        showOptionsTab(session_, settings_, index == 1 ? 2 : 4);
    }
}

void SystemModelForm::mnu_Notes_Click(int index) {
    // Commits the pending entry before the notes command gets the analysis; the menu and check
    // marks are refreshed afterwards because the command may have changed what they reflect.
    pressCommitButton();
    RunNotesItem({analysis_, session_, settings_}, services(), this, index, session_.CurrentModule);
    UpdateNotesMenu();
    RefreshStepCheckMarks();
}

void SystemModelForm::mnu_Options_Click() {
    showOptionsTab(session_, settings_, 0);
}

void SystemModelForm::mnu_RunAction_Click(int index) {
    runMenuCommand({analysis_, session_, settings_}, index);
}

void SystemModelForm::mnu_CFacCalculator_Click() {
    showCovFactor({analysis_, session_, settings_}, services(), this);
}
