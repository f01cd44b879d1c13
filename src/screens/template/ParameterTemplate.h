#pragma once
// The parameter template: one window for the subject parameter (tab 4) and
// the measuring parameter (tab 5), set up for whichever `CurrentScreen` names.
// It shows the template copies `TemplateItem` / `TemplateParameter` and is
// laid out by their mode: bias uncertainty data or a specification, two-sided
// or single-sided. The window is a frame of menus, toolbar and procedure
// column around two panels: the unit and parameter identification, and the
// tolerance data.
#include <array>
#include <optional>

#include "model/ParameterSide.h"
#include "model/Records.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "screens/ProcedureSteps.h"
#include "screens/template/TemplateEntryCheck.h"
#include "screens/template/TemplateKeptStores.h"
#include "screens/template/TemplateSidedness.h"
#include "ui/MainScreenPage.h"

struct WorksheetServices;

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
struct ReliabilityModelResult;
class TemplateIdentificationPanel;
class TemplateTolerancePanel;

class ParameterTemplate final : public MainScreenPage {
    Q_OBJECT
public:
    ParameterTemplate(const MainScreenInfo& info, const MainScreenGroups& groups,
                      const WorksheetServices& services, QWidget* parent = nullptr);
    ~ParameterTemplate() override;
    // The one template window, or nullptr.
    static ParameterTemplate* instance();
    // What the template reads and edits, handed over by its opener.
    StateGroups groups() const { return {analysis_, session_, settings_}; }
    // The program's services, handed on to the windows the screen opens.
    const WorksheetServices& services() const { return services_; }

private:
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const WorksheetServices& services_;

public:
    // The frames of the window; tests and the commit reach their values here.
    TemplateIdentificationPanel* identification() const { return identification_; }
    TemplateTolerancePanel* tolerance() const { return tolerance_; }

    // Sets the window up for the parameter `CurrentScreen` names and fills it
    // from that parameter's store.
    void SetupParameterTemplate();
    // Fills the window again from the template copies.
    void SetupTemplateTitle();
    void SetShortCaptions();
    void ColorTemplateControls();
    void ShowTemplateSpecification();
    void RefreshProcedureSteps();
    void EnableReliabilityStep();
    const StepStateArray& stepStates() const { return StepStates; }

    // Life cycle: the activation's fonts, the hidden command button, the
    // template's recent-file open and the check of the item's identity.
    void ApplyPanelFonts();
    void cmd_FormControl_Click();
    void OpenRecentAnalysis(int index);
    void RefreshUnitIdentification();
    void LoadOrdaneWorksheet();
    void StoreOrdaneWorksheet();
    // Opens the Ordane worksheet on the parameter's equation set and
    // takes its limits, units and set back (ParameterTemplateLimitEquations.cpp).
    void cmd_SpecCombo_Click();
    void MakeTemplateToolbar();
    void tb_Template_ButtonClick(const QString& key);
    // The switcher's move from one template to the other: the window stays
    // and is set up for the parameter the target names.
    void SwitchToTemplate(const QString& screenName);
    bool isParameterTemplate() const override { return true; }
    void switchToTemplate(const QString& screenName) override { SwitchToTemplate(screenName); }

    // What the Plot command keeps of a parameter given by bias data.
    SavedSidedness SavedSides;
    // The hidden button the tab strip presses: commits the entry being
    // edited and stores the template into its parameter's store.
    void cmd_LostFocus_Click();
    void pressCommitButton() override;
    // The commit that every command leaving the template or saving the
    // analysis runs first. A refused entry puts the analysis back as it was
    // last accepted (the template keeps what was typed) and returns false.
    bool validateBeforeLeaving() override;
    // Whether the tab strip's commit of the entry being edited told the
    // missing % in-tolerance just before a leave (told once, then).
    bool pctInToleranceToldByCommit_ = false;

    // The menu bar (ParameterTemplateMenus.cpp) and the File menu
    // (ParameterTemplateFileMenu.cpp). Items are QActions named as their
    // controls ("mnu(8)", "mnu_File(3)"); the toolbar and the procedure steps
    // run the same handlers with an item index.
    class QMenuBar* MenuBar = nullptr;
    QAction* menuItem(const QString& name, int index = -1) const;
    QMenu* menuNamed(const QString& name) const;
    void mnu_Click(int index);
    void mnu_Edit_Click(int index);
    void mnu_Edit_Undo_Click();
    void mnu_StartupScreen_Click(int index);
    void mnu_Run_Click(int index);
    void mnu_GoTo_Click(int index);
    void mnu_Help_Click(int index);
    void mnu_ReportOptions_Click(int index);
    void mnu_Exit_Click();
    void mnu_File_Click(int index);
    void mnu_File_List_Click(int index);
    // While set, the start-up screen items do nothing.
    bool SuppressOptionClicks = false;

    // Set by the menus that visit the notes and the instrument database.
    bool NotesVisited = false;
    bool ItemDatabaseVisited = false;
    // Enter /Update Item handed over to the parameter: once, and for the next command.
    bool ItemUpdateWentOn = false;
    bool ParameterUpdateChained = false;
    bool ParameterDatabaseVisited = false;
    // The command word that cmd_FormControl reads ("Make Toolbar").
    QString FormCommand;
    // The parameter the template shows, taken from its screen when it is set up.
    ParameterSide ShownSide = ParameterSide::Subject;
    bool SkipOrdaneReload = false;
    void txt_GotFocus_GotFocus();
    bool LayoutDone = false;

    // Takes the reliability model that the worksheet kept into the template.
    void reliabilityModelReported(const ReliabilityModelResult& result);
    // Checks the template, stores it into its parameter's store and
    // recomputes the bias; the plot itself is not shown. False (and
    // `ErrorFlag` set by a failing step) when nothing was prepared.
    bool BuildParameterPlot();
    void RefreshDistributionMenu();
    void mnu_Distribution_Click(int index);
    // Commits the entry being edited, as leaving it would.
    void CommitEditedEntry();
    // While set, the plot input shows none of its check messages.
    bool QuietPlotCheck = false;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    void connectPanels();
    void buildMenus(class QVBoxLayout* outer);
    void buildProcedurePanel(QWidget* host);
    void pnl_Step_Click(int index);
    void clearStepHover();
    void setStepHover(int index);
    void writeUnitCaptions();
    // After an accepted % in-tolerance: the distributions it allows, the plot input.
    void takePctInTolerance();
    void CommitForFileMenu();
    void ShowEditMenuState();
    void PlotCommand();
    void showParameterPlot();
    void ReliabilityModelCommand();
    void BiasReferenceCommand();
    void NotesCommand();
    void UpdateUnitsCommand();
    void FileNew(const QString& path);
    void FileOpen(const QString& path);
    void FileSave(const QString& path, bool saveAs);
    void SelectItemFromDatabase();
    void BrowseDatabase();
    // After the browser: the item and parameter that a Select took, into the
    // template; nothing after a Return.
    void TakeDatabaseSelection(bool selected, bool biasDataModeBefore);
    void EnterUpdateParameter();
    void ShowTakenDataOption();
    void PrintItemReport(bool preview);

    StepStateArray StepStates{};
    qint16 ScreenFontSize = 7;
    bool ScreenUpdating = false;
    // Set while the user's Plot or View Distribution command prepares the plot.
    bool plotAsked_ = false;
    std::optional<KeptTemplateStores> KeptStores;
    TemplateEntryCheck Entries;
    TemplateIdentificationPanel* identification_ = nullptr;
    TemplateTolerancePanel* tolerance_ = nullptr;

public:
    // Controls of the frame itself, named as the window's design names them.
    QLabel* pnl_Procedure_Hdr = nullptr;
    QFrame* pnl_Procedure = nullptr;
    std::array<QFrame*, kProcedureStepCount> pnl_Step{};
    std::array<QLabel*, kProcedureStepCount> pnl_Step_Check{};
    std::array<QLabel*, kProcedureStepCount> pnl_StepLabel{};

    QMenu* mnu_Distribution = nullptr;
    std::array<QAction*, 10> mnu_DistributionItem{};  // 1 to 9
    QAction* mnu_ViewDistribution = nullptr;          // mnu_Distribution(11)
    QAction* mnu_GoTo5 = nullptr;
    QAction* mnu_BiasReference = nullptr;  // mnu(8)
    QAction* mnu_Notes = nullptr;          // mnu(11)
    QPushButton* cmd_LostFocus = nullptr;
    QPushButton* cmd_FormControl = nullptr;
    QLineEdit* txt_GotFocus = nullptr;
    QLabel *Lbl_TextHeight = nullptr, *Lbl_ProcedureKey = nullptr, *Lbl_Font = nullptr;
    QToolBar* tb_Template = nullptr;
    // Menu items that the window's own code writes; the menus hold them.
    std::array<QAction*, 7> mnu_StartupScreen{};
    std::array<QAction*, 5> mnu_File_List{};  // 1 to 4
    QAction* mnu_FileListSep = nullptr;
    QAction* mnu_Edit4 = nullptr;         // mnu_Edit(4)
    QAction* mnu_IncludeNotes = nullptr;  // mnu_ReportOptions(3)
};

// Lets tabs 4 and 5 show the template.
void registerParameterTemplate();
