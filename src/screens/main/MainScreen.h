#pragma once
// The main screen "Uncertainty Analysis Worksheet" (tab 3): a frame of menus,
// toolbar and procedure column around its panels, the subject parameter's
// information, the thirteen-row error-source table `SS`, the uncertainty-growth
// row and the function lists. The frame connects the panels and runs the
// refresh and the commands that reach across them. What the table shows is
// worked out in MainScreenLogic.h.
#include <QColor>
#include <QStringList>
#include <array>
#include <functional>

#include "model/WorksheetResults.h"
#include "screens/main/ErrorSourceTable.h"
#include "screens/main/FunctionLists.h"
#include "core/GrowthProjection.h"
#include "screens/main/SubjectParameterPanel.h"
#include "screens/main/UncertaintyGrowthPanel.h"
#include "tools/NotesReturn.h"
#include "ui/MainScreenPage.h"

struct WorksheetServices;

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;
struct MainGridColumns;

// The File menu's link with the partner program: "&Link to Brevant" (1) and
// "&Import Brevant Analysis" (2). The shell supplies it with the main window.
using MainScreenLinkCommand = std::function<void(const StateGroups& groups, int index)>;

class Velmoran final : public MainScreenPage,
                       public LoadedMainScreen,
                       public MainScreenNotesOwner {
    Q_OBJECT
public:
    Velmoran(const MainScreenInfo& info, const MainScreenGroups& groups,
             const WorksheetServices& services, QWidget* parent = nullptr);
    ~Velmoran() override;
    // The main screen while it is loaded, or nullptr.
    static Velmoran* instance();
    // The groups the screen was handed, for the functions and windows it runs.
    StateGroups groups() const { return {analysis_, session_, settings_}; }
    // The program's services, handed on to the windows the screen opens.
    const WorksheetServices& services() const { return services_; }
    void setLinkCommand(MainScreenLinkCommand link) { link_ = std::move(link); }

    void Form_Load();
    void RefreshErrorSourceTable();
    // After a worksheet reported back or the combination changed: the total
    // row, its degrees of freedom and type, the results and the growth panel.
    void RecomputeTotalRow();
    void SetShortCaptions();
    // What the panels and the total row show, for the analysis summary.
    AnalysisSummaryRecord shownSummary(const Analysis& analysis) const override;
    bool loadFailed() const override { return loadFailed_; }
    void receiveParameterTemplate(const StateGroups& groups, int parameter,
                                  bool loadFailed) override;
    // The error-source table with its cells, its commands and the receivers
    // of what the worksheets report back.
    ErrorSourceTable& table() const { return *table_; }
    // The results in the panels (MainScreenResults.cpp).
    void RefreshResultsPanel();
    void MeanOptionButton_Click(int index);
    void ChangeMeasurementConfiguration();
    void SetBiasReference(int kind);
    // The uncertainty growth panel under the table.
    UncertaintyGrowthPanel& growth() const { return *growth_; }
    // The subject parameter information above the table.
    SubjectParameterPanel& information() const { return *info_; }

    // The steps of the last full refresh that failed, in order, each with
    // its reason; empty after a clean refresh.
    const QStringList& refreshFailures() const { return refreshFailures_; }

    bool FormLoading = false;
    bool ControlsUpdating = false;
    int PanelFontSize = 7;
    int StepColor = 13806210;
    double ReportGrowthSigma = 0;

    // Controls, named as the window's design names them.
    QFrame* pnl_Procedure = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<QFrame*, 8> pnl_Step{};
    std::array<QLabel*, 8> pnl_Step_Check{};
    std::array<QLabel*, 8> pnl_StepLabel{};
    std::array<QLabel*, 10> pnl_Process_Step{};
    std::array<QLabel*, 10> pnl_Process_Check{};

    QFrame* ControlsPanel = nullptr;
    QLabel* pnl_SUInfoHdr = nullptr;

    QPushButton* cmd_LostFocus = nullptr;
    // Out of sight: 0 "E&xit", pressed when the main window closes; 1 the
    // access key of the subject parameter's bias.
    std::array<QPushButton*, 2> cmdExit{};
    void cmd_LostFocus_Click();
    void cmdExit_Click(int index);

    // The notes editor's report-back, which the table receives.
    void CmdFormControl_Click(const NotesResult& result) override;

    // The menu bar (MainScreenMenus.cpp). Every item is a QAction named as
    // its control ("mnu_Exit"; an element of an item array "mnu_Print(2)");
    // a submenu is a QMenu with that name. Check marks are set by the
    // handlers, never by the click itself.
    class QMenuBar* MenuBar = nullptr;
    class QAction* menuItem(const QString& name, int index = -1) const;
    class QMenu* menuNamed(const QString& name) const;

    // File menu (MainScreenFileMenu.cpp).
    void mnu_File_Action_Click(int index);
    void mnu_BRLink_Click(int index);
    void mnu_Print_Click(int index);
    void mnu_ReportOptions_Click(int index);
    void mnu_File_List_Click(int index);
    void mnu_Exit_Click();
    // Opens entry index (1 to 4) of the recent-files list and refills the screen.
    void OpenRecentAnalysis(int index);
    // What the window does when it is shown or activated again: the recent
    // files, the reliability boxes and the step marks follow what other
    // windows changed meanwhile.
    void Form_Paint();
    // A close request; unloadMode 0 is the user's own close, which runs Exit
    // and sets cancel when the user keeps the program.
    void Form_QueryUnload(bool& cancel, int unloadMode);
    // Before the main window switches screens or closes: commits a typed
    // value and counts the table's edits as changes of the analysis.
    void pressCommitButton() override;

    // Main toolbar (MainScreenToolbar.cpp).
    class QToolBar* tb_Main = nullptr;
    void BuildToolbar();
    // Runs the command of a button's key; a key of no button does nothing.
    void tb_Main_ButtonClick(const QString& key);
    // The menu bar with the toolbar below it, as the window's top strip.
    QWidget* menuAndToolbar();

    // Summary report and the info buttons (MainScreenSummary.cpp).
    void PrintSummaryReport(bool preview);
    void btnInfo_Click(int index);
    // Edit, Format and Combined Uncertainty menus (MainScreenFormatMenus.cpp).
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_Precision_Click();
    void mnu_BoldFonts_Click();
    void mnu_BlankZeros_Click();
    void mnu_Combo_Option_Click(int index);
    void mnu_SUCombo_Option_Click(int index);
    void mnu_Uncertainty_Options_Click(int index);
    // View, Startup Screen, Run, Notes, Go To and Help (MainScreenViewMenus.cpp).
    void mnu_SUPlot_Click();
    void mnu_MTEPlot_Click();
    void mnu_ProcessPlot_Click();
    void mnu_Plot_UGrowth_Click();
    void mnu_ParetoChart_Click();
    void mnu_Setup_Start_Click(int index);
    void mnu_Run_Click();
    void mnu_RunAction_Click(int index);
    void mnu_Notes_Click();
    void mnu_Window_Action_Click(int index);
    void mnu_Help_Action_Click(int index);
    // Tools menu and the units from the instrument database (MainScreenToolsMenu.cpp).
    void mnu_Configuration_Click();
    void mnu_Correlations_Click();
    void mnu_SPC_Action_Click(int index);
    void mnu_Scratchpad_Click();
    void mnu_Reliability_Click();
    void mnu_Options_Click();
    void mnu_Select_SU_Click();
    void mnu_Select_MTE_Click();

    // Edit, Format and Combined Uncertainty, View and Help menus: the check
    // marks that follow the options at set-up.
    void showMenuOptionMarks();
    void showStartupScreenMark();

    // ---- begin: function lists, procedure steps, activation ----
    // What an item of the function lists runs (MainScreenFunctionLists.cpp).
    void runFunctionListItem(FunctionList list, const QString& text);
    // The procedure steps (MainScreenProcedure.cpp).
    void RefreshStepCheckMarks();
    void pnl_Step_Click(int index);
    void pnl_Process_Step_Click(int index);
    // The activation layout (MainScreenActivation.cpp): fonts and colours,
    // applied at construction too.
    void Form_Activate();
    void styleForActivation();
    int StepCheckLeft = 0;
    int StepCheckTop = 0;

protected:
    void changeEvent(QEvent* event) override;

private:
    class FunctionListsPanel* functionLists_ = nullptr;

public:
    // ---- end: function lists, procedure steps, activation ----

protected:
    // Show, activation and close reach Form_Paint and Form_QueryUnload.
    bool event(QEvent* event) override;

private:
    void buildProcedurePanel();
    void buildMenus();
    void buildTable();
    void connectResultsPanel();

    // What the screen reads and edits, handed by its opener.
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const WorksheetServices& services_;
    MainScreenLinkCommand link_;

    ErrorSourceTable* table_ = nullptr;
    UncertaintyGrowthPanel* growth_ = nullptr;
    SubjectParameterPanel* info_ = nullptr;
    SpreadGrid* SS = nullptr;  // the table's grid, for the Edit menu and the refresh
    QStringList refreshFailures_;
    QString currentStep_;
    bool loadFailed_ = false;
};

// Lets tab 3 show the main screen, with the shell's link command.
void registerMainScreenVelmoran(MainScreenLinkCommand link);
