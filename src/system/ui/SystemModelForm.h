#pragma once
// The System Model window (screen "SystemModules"): the grid view of the
// module chain. It shows the current module's definition, equation and
// parameter rows, the module input, the modules of the chain and the system
// results; a row's typed uncertainty, confidence or limits converts at once
// and the modules and results follow.
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "platform/Refusal.h"
#include "system/SystemResults.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/SystemMenuCommands.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"
#include "ui/MainScreenPage.h"

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QStatusBar;
class QTextEdit;
class QToolBar;
struct ModuleForm;
struct ModuleRowResult;
class ProcedureStep;
class SystemModelDefinitionPanel;
class SystemModelEquationPanels;
class SystemModelModuleTabs;
class SystemModelParameterPanel;
class SystemModelInputPanel;
class SystemModelResultsPanel;
class SystemModelStatusBar;
class SystemModelToolbarPanel;
class SystemCommandView;

class SystemModelForm final : public SystemModelView {
    Q_OBJECT
public:
    SystemModelForm(const MainScreenInfo& info, const MainScreenGroups& groups,
                    const WorksheetServices& services, QWidget* parent = nullptr);
    // Runs Form_Unload too: the program may end without a screen switch.
    ~SystemModelForm() override;

    void pressCommitButton() override;
    bool validateBeforeLeaving() override;

    // The full display of the current module, the main window's title and
    // the status bar naming it.
    void RefreshModuleDisplay();

    // Tools: worksheets 0 to 5 for the current module or its selected row.
    void mnu_Worksheets_Action_Click(int index);
    // Tools: 0 recalculates the selected row, 1 every row and the input.
    void mnu_Autocalc_Action_Click(int index);
    void mnu_Correlations_Click();
    void mnu_AddParameters_Click();
    void cmdUpdate_Click();
    void mnu_StartupScreen_Click(int index);
    // Marks and enables the Notes items by the notes' texts.
    void UpdateNotesMenu();
    void UpdateToolsMenu();
    // What leaving the screen does: every module recomputed, and the system
    // as the measuring parameter when "Use as Measuring System" is ticked.
    void Form_Unload();
    // The receiver of the worksheets opened on a module row or on the
    // module input: the panel writes the row, the window shows it.
    void receiveModuleRow(const ModuleRowResult& result);
    // Module n (1 to 10) becomes the one shown; the one left is compared
    // with its copy first. Out of range: the message, and ErrorFlag.
    void SelectModuleNumber(int n);
    // The system input's bias worksheet.
    void cmd_SUWorksheet_Click();
    // Opens entry index (1 to 4) of the recent-files list; the open
    // analysis is compared with its copy first, so that the save question
    // covers the module's edits.
    void OpenRecentAnalysis(int index);
    // The module selection of an analysis just read or started: no
    // equation file tied and the number list "1".
    void ResetModuleSelection();
    // The equation-file state of the two equation boxes.
    ModulePanelFiles& equationFiles() { return files_; }
    const ModulePanelSnapshot& moduleSnapshot() const { return snapshot_; }
    // The rules the window was laid out by.
    const SystemModelLayoutRules& layoutRules() const { return rules_; }

    // ---- module structure and equation files ----
    // The module buttons: 0 Insert Module, 1 Delete Module, 2 Add Module.
    void cmdEditModule_Click(int index);
    // ---- end: module structure and equation files ----
    // ---- the menus: File, Notes, Tools, Run, Edit, View, Go To, Help ----
    // File: 1 New, 2 Open, 3 Save, 4 Save As Analysis.
    void mnu_FileTopic_Click(int index);
    // File: 1 New, 2 Open, 3 Save, 4 Save As Module.
    void mnu_File_Module_Click(int index);
    // File: 1 print and 2 preview the module report, 3 and 4 the system's.
    void mnu_File_Report_Click(int index);
    // Report Options: 0 elements, 1 fonts, 2 nomenclature.
    void mnu_PrintOptions_Click(int index);
    void mnu_File_List_Click(int index);
    void mnu_Exit_Click();
    // Notes: 0 module notes, 1 include them, 3 system notes, 4 include them.
    void mnu_Notes_Click(int index);
    void mnu_Options_Click();
    void mnu_RunAction_Click(int index);
    void mnu_CFacCalculator_Click();
    // The Edit menu opening: its items for the control with the focus.
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click();
    void mnu_EditTopic_Click(int index);
    // View: 1 to 3 the pop-ups, 5 the Pareto chart, 9 the coefficient
    // equation shown or hidden.
    void mnu_ViewTopic_Click(int index);
    void mnu_GoToTopic_Click(int index);
    void mnu_HelpTopic_Click(int index);
    // The first activation lays the window out; a later one does nothing.
    void Form_Activate();

    // What leaving this screen for `target` does before it goes.
    void LeaveForScreen(const QString& target);
    void leaveForScreen(const QString& next) override { LeaveForScreen(next); }
    bool activated() const { return activated_; }
    // The module library's flags around Open and Save Module.
    SystemMenuFlags& menuFlags() { return menuFlags_; }
    // ---- end: the menus ----

    // ---- procedure steps, toolbar, menu state and equation panel layout ----
    // The ten step marks from the module shown; also SystemStepDone.
    void RefreshStepCheckMarks();
    // A click on step index (its panel, mark or caption) runs its command.
    void pnl_Step_Click(int index);
    // The pointer onto a step's caption: only that step is lit.
    void pnl_StepLabel_MouseEnter(int index);
    void ArrangeProcedureSteps();
    int notesStepState() const { return notesStepState_; }
    void tb_SysModel_ButtonClick(const QString& key);
    // The Edit menu's items for the control with the focus and the
    // clipboard, then the toolbar.
    void UpdateEditMenu();
    // The layout of the first activation.
    void ArrangeEquationPanels();
    // ---- end: procedure steps, toolbar, menu state and equation panel layout ----

    // The toolbar, the status bar and the procedure column.
    SystemModelToolbarPanel* tb_SysModel{};
    SystemModelStatusBar* sb{};
    QFrame* pnl_Procedure{};
    QLabel* pnl_Procedure_Hdr{};
    std::array<ProcedureStep*, 10> pnl_Step{};
    // The module's identification on the definition tabs.
    QFrame* DisplayPanel{};
    // The module input under the parameter grid, and the chain's buttons.
    std::array<QPushButton*, 3> cmdEditModule{};

    // What Find and Replace would work on now.
    QObject* findTarget() const { return editTarget_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // pressCommitButton's work; true when it stored an edited output
    // equation and so recomputed every coefficient.
    bool commitEdits();
    // The equation box or the parameter grid that last had the focus: what
    // Find and Replace works on.
    QPointer<QObject> editTarget_;
    friend class SystemModelMenuView;
    friend class GridModulePanelView;
    friend class GridCommandView;
    friend class GridParameterRows;
    // What the command table runs on this view.
    std::unique_ptr<SystemCommandView> commands_;
    // The toolbar's buttons by the Edit menu's items shown.
    void BuildToolbar();
    // The main window's title for this screen and the analysis shown.
    void showCaption();
    // The status bar names the current module.
    void showModuleStatus();
    // Whether Edit item index is shown.
    bool editItemVisible(int index) const;
    // Cut (0), Copy, Paste or Delete (3) on the control with the focus; a
    // parameter cell they change is taken as typed.
    void clipboardEdit(int index);
    void showPrintedReport(bool system, bool preview, bool markPrinted = true);
    // The two equation panels beside the definition tabs.
    // The module tabs, the module's definition on the first.
    SystemModelModuleTabs* moduleTabs_{};
    SystemModelDefinitionPanel* definitionPanel_{};
    SystemModelEquationPanels* equationPanels_{};
    // The module's parameter grid.
    SystemModelParameterPanel* parameterPanel_{};
    // The module input under the parameter grid.
    SystemModelInputPanel* inputPanel_{};
    // The system analysis under the module's parameters.
    SystemModelResultsPanel* resultsPanel_{};
    SystemMenuFlags menuFlags_;
    // The notes step: -1 after the notes were updated with text, 1 when the
    // module changed since, 0 otherwise.
    int notesStepState_ = 0;
    bool showCoefficientMessages_ = false;
    void connectStep(ProcedureStep* step);
    bool activated_ = false;

    void buildControls();
    // ---- module structure and equation files ----
    // The module shown goes into the tables before the chain changes.
    void commitShownModule();
    // CurrentModule shown after the chain changed, as the reference of its edits.
    void showChangedChain();
    void moduleButtonsClosing();
    // ---- end: module structure and equation files ----
    void buildMenus();
    // The Tools items by where the focus is, without committing an edit.
    void refreshToolsItems();
    void showRecalc(const RecalcOutcome& outcome);
    void applyFonts();
    void sizeGridColumns();
    void Form_Load();
    void showSystemTables();
    void StoreParameterNames();
    void MarkParametersNotInEquation();
    void recomputeModule();

    SystemModelLayoutRules rules_;
    bool updatingDisplay_ = false;
    // Add Parameters commits the equation being typed: its messages wait.
    bool addingParameters_ = false;
    // A recalculation never starts inside another.
    bool recalcRunning_ = false;
    bool unloaded_ = false;
    // The copy of the shown module that edits are told against.
    ModulePanelSnapshot snapshot_;
    ModulePanelFiles files_;
    int shownModule_ = 1;
};

std::unique_ptr<SystemCommandView> MakeGridCommandView(SystemModelForm& form);

// Gives screen 6 this window.
void registerSystemModelScreen();
