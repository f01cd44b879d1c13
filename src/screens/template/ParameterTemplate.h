#pragma once
// The parameter template: one window for the subject parameter (tab 4) and
// the measuring parameter (tab 5), set up for whichever `CurrentScreen` names.
// It shows the template copies `TemplateItem` / `TemplateParameter` and is
// laid out by their mode: bias uncertainty data or a specification, two-sided
// or single-sided.
#include <QMap>
#include <array>
#include <optional>
#include <type_traits>

#include "model/Records.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "screens/ProcedureSteps.h"
#include "ui/MainScreenPage.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
struct ReliabilityModelResult;

class ParameterTemplate final : public MainScreenPage {
    Q_OBJECT
public:
    ParameterTemplate(const MainScreenInfo& info, const StateGroups& groups,
                      QWidget* parent = nullptr);
    ~ParameterTemplate() override;
    // The one template window, or nullptr.
    static ParameterTemplate* instance();
    // What the template reads and edits, handed over by its opener.
    StateGroups groups() const { return {analysis_, session_, settings_}; }

private:
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;

public:
    // Sets the window up for the parameter `CurrentScreen` names and fills it
    // from that parameter's store.
    void SetupParameterTemplate();
    // Fills the window again from the template copies.
    void SetupTemplateTitle();
    void SetShortCaptions();
    void ColorTemplateControls();
    void EnableSpecOptionControls();
    void ArrangeTolerancePanels();
    void ShowTemplateSpecification();
    void ShowToleranceOffsets();
    // The limits of the sides there are from the specification shown, each
    // offset with the precision of the parts typed.
    void ComputeTemplateLimits();
    void ShowPctInTail();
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

    // Entry of the specification, the % in-tolerance and the tails.
    void SpecBox_LostFocus(QLineEdit* box);
    void PercentUnitsOption_Click(QLineEdit* upperBox, int index);
    void ReadingOption_Click(int index);
    void RangeOption_Click(int index);
    void ScaleOption_Click(int index);
    void chk_Symmetry_Click(int value);
    void ApplyLimitSymmetry();
    void TwoSideOption_Click();
    void SingleUpperOption_Click();
    void SingleLowerOption_Click();
    void opt_Category_Click(int index);
    void opt_TolOption_Click(int index);
    // The Plot command computes a parameter given by bias data as two-sided:
    // Load keeps its sidedness and makes the store two-sided, Store puts it back.
    void LoadSUSidedness();
    void LoadMTESidedness();
    void StoreSUSidedness();
    void StoreMTESidedness();
    bool SavedTwoSided = false;
    bool SavedSingleSidedUpper = false;
    bool SavedSingleSidedLower = false;
    QString SavedToleranceCategory;
    void PctInToleranceBox_LostFocus();
    void txt_PctInTail_LostFocus(int index);
    void PctInToleranceFromTail();
    // The hidden button the tab strip presses: commits the entry being
    // edited and stores the template into its parameter's store.
    void cmd_LostFocus_Click();
    void pressCommitButton() override;
    // The commit that every command leaving the template or saving the
    // analysis runs first. A refused entry puts the analysis back as it was
    // last accepted (the template keeps what was typed) and returns false.
    bool validateBeforeLeaving() override;
    // % In-Tolerance is 0 where limits or bias data need it (an empty box
    // stands for the end-of-period probability when there is one); told with
    // the box marked and focused.
    bool PctInToleranceMissing() const;
    void tellPctInToleranceMissing();
    // How often the refusal was told, and whether the tab strip's commit of
    // the entry being edited told it just before a leave (told once, then).
    int pctInToleranceTold_ = 0;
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
    qint16 KindIndex = 0;  // 0 subject, 1 measuring
    double NominalUnitRatio = 1.0;
    bool SkipOrdaneReload = false;

    // ---- begin: identification and units entries ----
    // The list index each units combo had when it got the focus or when its
    // choice was last applied; -1 makes the next selection count as new.
    int LastAreaIndex = -1;
    int LastNominalUnitsIndex = -1;
    int LastOffsetUnitsIndex = -1;
    int LastIntervalUnitsIndex = -1;  // shared by the two interval-units combos
    void connectIdentificationHandlers();
    void IdentificationBox_Change(QLineEdit* box);
    void IdentificationBox_LostFocus();
    void UnitsCombo_GotFocus(QComboBox* combo);
    void MeasurementAreaBox_SelectionChanged();
    void MeasurementAreaBox_SelectionConfirmed();
    void MeasurementAreaBox_LostFocus();
    void NominalUnitsBox_SelectionChanged();
    void NominalUnitsBox_SelectionConfirmed();
    void OffsetUnitsBox_SelectionChanged();
    void OffsetUnitsBox_SelectionConfirmed();
    void CalIntervalUnitsBox_SelectionChanged();
    void RecallIntervalUnitsBox_SelectionChanged();
    void IntervalUnitsBox_SelectionConfirmed(QComboBox* combo);
    // 0 recall interval, 1 area, 2 nominal, 3 tolerance, 4 calibration interval units.
    void cmd_DropDown_Pressed(int index);
    void NominalValueBox_Change();
    void NominalValueBox_LostFocus();
    void RangeLimitBox_Change(int index);
    void RangeLimitBox_LostFocus(int index);
    void UpperScaleLimitBox_LostFocus();
    void RecallIntervalBox_Change();
    void RecallIntervalBox_LostFocus();
    void txt_GotFocus_GotFocus();
    // The display of the tolerance values: 0 nominal units, 1 tolerance units.
    void OffsetUnitsOption_Click(int index);
    // After new nominal units: the values re-labelled, the factor and the
    // bias values in the new units, the fixed parts and limits shown anew.
    void ShowValuesWithUnits();
    // After the equation worksheet: the combos show the area and units it left.
    void RestoreUnitsSelection(QString& area, QString& nominalUnits, QString& toleranceUnits);
    bool LayoutDone = false;
    // The analysis as the template found it, or as its last file command left
    // it. A leave that the commit refuses puts it back: the template keeps
    // what was typed, and nothing refused reaches the analysis.
    void keepStores();
    void restoreStores();

private:
    template <class T>
    using Held = std::remove_cvref_t<T>;
    struct Stores {
        Analysis analysis;
        ItemRecord suItem, mteItem;
        Held<decltype(Session::MTETestPoint)> testPoint{};
        Held<decltype(Session::MTETestPointFormat)> testPointFormat;
        Held<decltype(Session::MTETestPointPhysicalLimit)> testPointPhysicalLimit{};
        Held<decltype(Session::MTETestPointPhysicalLimitFormat)> testPointPhysicalLimitFormat;
        Held<decltype(Session::SUDegFreedomOption)> suDegFreedomOption{};
        Held<decltype(Session::MTEDegFreedomOption)> mteDegFreedomOption{};
        Held<decltype(Session::SUBiasOutdated)> suBiasOutdated{};
        Held<decltype(Session::MTEBiasOutdated)> mteBiasOutdated{};
        Held<decltype(Session::ParameterIncludeBias)> includeBias{};
        Held<decltype(Session::ComponentUncertaintyType)> uncertaintyType{};
        bool analysisChanged = false;
    };
    std::optional<Stores> KeptStores;
    bool identificationEvent(QObject* watched, QEvent* event);
    // A typed number, or nothing after telling the user that it is none; the
    // box then shows restore again.
    std::optional<double> acceptTypedNumber(QLineEdit* box, const QString& restore);
    // A box that stores while it is typed into: the template as it was when
    // the entry began, so that a refused entry leaves nothing of its keys.
    struct EntryStart {
        QLineEdit* box = nullptr;
        QString text;
        ParameterRecord parameter;
        ItemRecord item;
        bool specFromDatabase = false;
        qint16 nominalDecimals = 0;
    };
    EntryStart EntryStartState;
    void beginEntry(QLineEdit* box);
    // The text the box showed when its entry began (empty for another box).
    QString entryStartText(QLineEdit* box) const;
    // Refuses a text that is not a number; the box then shows restore. A box
    // that stores while typed gives the template back as its entry found it.
    bool refuseUnlessNumber(QLineEdit* box, const QString& restore);
    void tellRefusal(const QString& text);
    bool refusingEntry_ = false;
    void recomputeTemplateValues();
    void writeUnitCaptions();
    void colourByText(QComboBox* combo);
    friend class IdentificationEvents;

public:
    // ---- end: identification and units entries ----

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(class QVBoxLayout* outer);
    bool specComboEvent(QObject* watched, QEvent* event);
    void CommitForFileMenu();
    void ShowEditMenuState();
    void PlotCommand();
    void ReliabilityModelCommand();
    void BiasReferenceCommand();
    // What a command held before it let a dialog set the % in-tolerance.
    struct HeldPctInTolerance {
        double value;
        QString format;
        bool entered;
    };
    HeldPctInTolerance heldPctInTolerance() const;
    // A % in-tolerance that a dialog wrote into the template goes through the
    // box's commit as if typed; a refused one gives the held value back to the
    // template and its store.
    void commitPctInToleranceFromDialog(const HeldPctInTolerance& held);
    void NotesCommand();
    void UpdateUnitsCommand();
    void FileNew(const QString& path);
    void FileOpen(const QString& path);
    void FileSave(const QString& path, bool saveAs);
    void SelectItemFromDatabase();
    void BrowseDatabase();
    // After the browser: the item and parameter that a Select took, into the
    // template; nothing after a Return.
    void TakeDatabaseSelection(bool biasDataModeBefore);
    void EnterUpdateParameter();
    void RefillTakenUnits(bool emptyOffsetUnits);
    void ShowTakenDataOption();
    void PrintItemReport(bool preview);
    void buildProcedurePanel(QWidget* host);
    QGridLayout* sectionGrid(const QString& frameName, QLabel*& header, const QString& headerName);
    QWidget* buildUnitFrame();
    QWidget* buildParameterFrame();
    QWidget* buildToleranceFrame();
    QLabel* fieldLabel(int index, const QString& caption);
    QLineEdit* entry(const QString& name);
    QFrame* valuePanel(const QString& name, QWidget* content);
    void fillUnitLists();
    void showPercentUnitOptions();
    void showIntervalUnits();
    void loadWindow();
    void pnl_Step_Click(int index);
    void clearStepHover();
    void connectEntryHandlers();
    bool entryEvent(QObject* watched, QEvent* event);
    void singleSideClick(bool lower);
    void setStepHover(int index);

    StepStateArray StepStates{};
    qint16 ScreenFontSize = 7;
    bool ScreenUpdating = false;

public:
    // Controls, named as the window's design names them.
    QLabel* pnl_Unit_Hdr = nullptr;
    QLabel* pnl_Parameter_Hdr = nullptr;
    QLabel* pnl_Tolerances_Hdr = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    QFrame* pnl_Procedure = nullptr;
    std::array<QFrame*, kProcedureStepCount> pnl_Step{};
    std::array<QLabel*, kProcedureStepCount> pnl_Step_Check{};
    std::array<QLabel*, kProcedureStepCount> pnl_StepLabel{};
    std::array<QLabel*, 32> pnl_Label{};

    QLineEdit *ManufacturerBox, *ModelNumberBox, *OptionBox, *SerialNumberBox, *DescriptionBox,
        *ClassCodeBox, *txt_ClassDescription, *PIDNumberBox, *ControlNumberBox, *LocationBox,
        *BuildingBox, *RoomNumberBox, *DepartmentBox, *DeptNumberBox, *UserBox, *SystemIDBox,
        *RecallIntervalBox;
    QComboBox* RecallIntervalUnitsBox = nullptr;

    QLineEdit *ParameterNameBox, *Qualifier1Box, *Qualifier2Box, *NominalValueBox,
        *UpperScaleLimitBox, *CalIntervalBox, *PctInToleranceBox;
    std::array<QLineEdit*, 2> RangeLimitBox{};
    QComboBox *MeasurementAreaBox, *NominalUnitsBox, *OffsetUnitsBox, *CalIntervalUnitsBox;

    QLabel *FixedOffsetLabel, *pnl_Offset_Label, *pnl_Units_Label;
    QFrame *Panel3D1, *Panel3D2, *Panel3D3;
    std::array<QRadioButton*, 2> ReadingOption{}, ScaleOption{}, RangeOption{};
    QLineEdit *UpperFixedBox, *LowerFixedBox, *UpperPctReadingBox, *LowerPctReadingBox,
        *UpperPctScaleBox, *LowerPctScaleBox, *UpperPctRangeBox, *LowerPctRangeBox;
    QFrame *UpperFixedPanel, *LowerFixedPanel, *UpperPctReadingPanel, *LowerPctReadingPanel,
        *UpperPctScalePanel, *LowerPctScalePanel, *UpperPctRangePanel, *LowerPctRangePanel;
    QLabel *UpperOffsetBox, *LowerOffsetBox;
    QLineEdit* ExpandedUncertaintyBox = nullptr;
    std::array<QLabel*, 2> pnl_OffsetUnits{};
    std::array<QFrame*, 2> pnl_PctInTail{};
    std::array<QLineEdit*, 2> txt_PctInTail{};

    QGroupBox* pnl_Options = nullptr;
    std::array<QRadioButton*, 3> opt_TolOption{}, opt_SpecCombo{};
    QPushButton* cmd_SpecCombo = nullptr;
    std::array<QRadioButton*, 2> OffsetUnitsOption{};
    QCheckBox* chk_Symmetry = nullptr;
    QRadioButton *TwoSideOption, *SingleUpperOption, *SingleLowerOption;

    std::array<QLabel*, 4> pnl_RefLabel{};
    QLineEdit *ParameterBiasBox, *ParameterSigmaBox, *CoverageFactorBox, *PctConfidenceBox,
        *SampleSizeBox;
    QLabel* pnl_BiasUnits = nullptr;
    QCheckBox* chk_IncludeBias = nullptr;
    std::array<QRadioButton*, 2> opt_BiasSign{}, optDegFreedom{};
    QPushButton* CmdSampleSize = nullptr;
    QFrame* stdLabelPanel = nullptr;
    QGroupBox* frm_Category = nullptr;
    std::array<QRadioButton*, 3> opt_Category{};
    QMap<int, QPushButton*> CueBtn;

    QMenu* mnu_Distribution = nullptr;
    std::array<QAction*, 10> mnu_DistributionItem{};  // 1 to 9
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

    // ---- begin: bias uncertainty data, plot input and distribution choice ----
public:
    void CoverageFactorBox_LostFocus();
    void PctConfidenceBox_LostFocus();
    void SampleSizeBox_LostFocus();
    void ParameterSigmaBox_LostFocus();
    void ExpandedUncertaintyBox_LostFocus();
    void ParameterBiasBox_LostFocus();
    void optDegFreedom_Click(int index);
    void CmdSampleSize_Click();
    void chk_IncludeBias_Click();
    void opt_BiasSign_Click(int index);
    void CalIntervalBox_Change();
    void Spin1_UpClick();
    void Spin1_DownClick();
    void Spin2_UpClick();
    void Spin2_DownClick();
    // Takes the reliability model that the worksheet kept into the template.
    void reliabilityModelReported(const ReliabilityModelResult& result);
    void CueBtn_Click(int index);
    void opt_SpecCombo_Click(int index);
    // Checks the template, stores it into its parameter's store and
    // recomputes the bias; the plot itself is not shown. False (and
    // `ErrorFlag` set by a failing step) when nothing was prepared.
    bool BuildParameterPlot();
    void RefreshDistributionMenu();
    void mnu_Distribution_Click(int index);
    // Commits the entry being edited, as leaving it would.
    void CommitEditedEntry();
    // The include-bias check box edits the template; its parameter's flag
    // takes it when the template is stored, so that an abandoned edit is lost.
    void StoreIncludeBias();
    // While set, the plot input shows none of its check messages.
    bool QuietPlotCheck = false;
    std::array<QToolButton*, 2> Spin1{}, Spin2{};  // up, down
    QAction* mnu_ViewDistribution = nullptr;       // mnu_Distribution(11)

private:
    friend class BiasEntryFilter;
    void connectBiasDataHandlers();
    bool biasEntryEvent(QObject* watched, QEvent* event);
    bool commitBiasEntry(QLineEdit* box);
    // A text that is not a number: told, the box shows restored, nothing stored.
    std::optional<double> acceptedNumber(QLineEdit* box, const QString& restored);
    void showDerivedUncertainty();
    void showParameterPlot();
    // Set while the user's Plot or View Distribution command prepares the plot.
    bool plotAsked_ = false;
    void spinInterval(QLineEdit* box, int step);
    // ---- end: bias uncertainty data, plot input and distribution choice ----

private:
    QGridLayout* toleranceGrid_ = nullptr;
};

// Lets tabs 4 and 5 show the template.
void registerParameterTemplate();
