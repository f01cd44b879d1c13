#pragma once
// "User Defined Error Worksheet": the user-defined error source as an error
// model equation over named root variables. It stands in front of the main
// window, which keeps the main screen loaded to receive the result.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/EquationFormatting.h"
#include "model/AnalysisTypes.h"
#include "model/EquationFileTie.h"
#include "model/EvaluatorWords.h"
#include "model/RootVariableTables.h"
#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "model/analysis/RootVariableTables.h"
#include "model/analysis/StateGroups.h"
#include "reports/MultivariateReport.h"
#include "ui/WorksheetServices.h"
#include "worksheets/multivariate/EquationFileButtons.h"
#include "worksheets/multivariate/RootVariableGridEditor.h"
#include "worksheets/multivariate/RootVariableGridPanel.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserEquationBoxes.h"
#include "worksheets/multivariate/UserErrorEvaluation.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserWorksheetState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPoint;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class ProcedureStep;
class ProcedureStepColumn;
class QToolBar;
class RichTextBox;
class SpreadGrid;
struct AnalysisNotes;
struct ParameterRecord;
struct UserStepParts;

// What the opener of the worksheet passes: who takes the result on OK, who
// is told of a Cancel, and who opens another analysis when the worksheet's
// File menu asks for one (after the worksheet has closed).
struct UserWorksheetReceivers {
    ResultReceiver<UserDefinedResult> onResult;
    CancelReceiver onCancelled;
    std::function<void()> onOpenAnalysis;
    // The result stored into the main table without a close: before a save
    // (asOk false), or kept as OK keeps it before another analysis is opened.
    std::function<void(const UserDefinedResult&, bool asOk)> onStored;
};

// What the worksheet reads and edits: every table kept per root variable,
// the notes, the subject parameter (its units; the result's tolerance
// factor), the main table's mark of the result serving as the measuring
// system, the equation language and font, the warnings' switches, and the
// session values it shares with the windows it opens and with the main
// screen.
struct UserErrorWorksheetParts {
    RootVariableRowTables rows;
    AnalysisNotes& notes;
    ParameterRecord& subjectParameter;
    // Element 1 of the main table's EquipmentListCount.
    qint16& asMeasuringSystem;
    EvaluatorWords words;
    EquationFontSettings equationFont;
    const QString& textFontName;
    // The settings' switches of the insert, delete and worksheet warnings.
    bool& showUserInsertMessage;
    bool& showUserDeleteMessage;
    bool& showUserWorksheetMessage;
    bool& errorFlag;
    bool& userEdited;
    bool& analysisChanged;
    const QString& analysisFileName;
    QString& currentScreen;
    QString& callerScreen;
    const qint16& currentErrorSource;
    IntegerPair& userFormsOpen;
    FlagPair& userResultTransfer;
    bool& skipNextActivate;
    // The screen's height over the design's.
    const double& screenScaleY;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    TextTable2& coefficientMessages;
    bool& coefficientMessagesHeld;
    bool& coefficientMessagesPending;
    // What the error-source worksheet of a root variable reports back.
    bool& userSpreadsheetMode;
    bool& userWorksheetRowsChanged;
    // The pair the correlation worksheet opens on.
    IntegerPair& correlationPairIndex;
    QString& correlationFirstSource;
    QString& correlationSecondSource;
    QString& findSelectedText;
    // Where the comment window of a root variable opens.
    int& commentFormLeft;
    int& commentFormTop;
    QString& paretoValueName;
    // Set for the bias worksheet of the subject parameter.
    bool& templateUpdateInProgress;
    bool& suppressDataMessages;
    // The report the preview window shows, and the report's choices.
    QString& reportKind;
    ReportSectionFlags& reportSectionSelected;
    IntegerArray<kReportItemCount + 1>& reportNotesSelected;
    IntegerArray<kReportItemCount + 1>& worksheetOpenForReport;
    // What the procedure's marks read besides the worksheet, and the marks.
    const double& subjectBiasStdUncertainty;
    const IntList& reportOptionsVisited;
    IntList& userStepDone;
    // The equations' evaluator, handing its results back through the
    // session's script values.
    std::function<std::unique_ptr<UserEquationEvaluator>()> makeEvaluator;
};

class UserErrorWorksheet final : public QWidget {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        DatabaseWindows& databases;
        ToolWindows& tools;
        BiasComputations& bias;
        SystemModelWindows& systemModel;
        WindowFitting& fitting;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              databases(all.databases),
              tools(all.tools),
              bias(all.bias),
              systemModel(all.systemModel),
              fitting(all.fitting),
              navigation(all.navigation) {}
    };

    UserErrorWorksheet(const UserErrorWorksheetParts& parts, const Services& services,
                       QWidget* parent = nullptr);
    // The parts of the groups that the worksheet works on.
    static UserErrorWorksheetParts partsOf(const StateGroups& groups);
    ~UserErrorWorksheet() override;

    // Grid columns.
    using Column = RootVariableGridPanel::Column;
    using enum RootVariableGridPanel::Column;
    static constexpr int kGridRows = RootVariableGridPanel::kGridRows;

    // The worksheet title rule: the label of the user-defined source.
    static QString WorksheetTitle(const QString& label);
    // The controls' font size for the screen's vertical scale.
    static int BaseFontSize(double screenScaleY);
    // Help topics of the five info buttons.
    static constexpr int kInfoTopics[5] = {218, 633, 380, 217, 215};

    void Form_Load();
    void setReceivers(UserWorksheetReceivers receivers) { receivers_ = std::move(receivers); }
    // Each time the worksheet becomes the active window again.
    void Form_Activate();
    // The close from the worksheet's own close box: OK once Cancel can no
    // longer restore the opening state, Cancel otherwise.
    void Form_QueryUnload();
    void Form_Unload();

    // The parameter value and the combination.
    void ComputeParameterValue();
    void cbo_VariableName_GotFocus();
    void txt_eqn_Coefficient_LostFocus();
    // Edit menu items 1 Cut, 2 Copy, 3 Paste, 4 Delete.
    void mnu_Edit_Click(int index);
    void mnuShowMessages_Click();
    void mnu_Notes_Click();
    // "* &Notes *" while the worksheet notes hold any text.
    void refreshNotesCaption();
    void refreshRestoreWarnings();
    void ComputeCombinedUncertainty();
    void mnu_Autocalc_Click();
    // 0 OK, 1 Cancel, 3 the Edit menu opening.
    void mnu_Click(int index);
    // The snapshot of everything the worksheet can change, as it is now:
    // whole for rows 1 to RootVariableCount, else rows first to last of it.
    void TakeWorksheetSnapshot(int first, int last);
    void RestoreWorksheetSnapshot();
    // Sets AnalysisChanged and WorksheetChanged when the worksheet differs
    // from its opening; never clears them.
    void DetectWorksheetChanges();
    // The grid into the tables; the result for the main table's row.
    UserDefinedResult StoreResults();

    // The root-variable grid with its cell values and entry checks.
    RootVariableGridPanel& rootGrid() const { return *grid_; }

    // The grid's events and entries, the names marked and added.
    RootVariableGridEditor& gridEditor() const { return *gridEditor_; }
    void txt_eqn_text_LostFocus();

    QMenuBar* menuBar = nullptr;
    QAction* mnu_OK = nullptr;
    QAction* mnu_Cancel = nullptr;
    QAction* mnu_Autocalc = nullptr;
    QAction* mnu_CoefficientEq = nullptr;
    QAction* mnu_Edit_Undo = nullptr;
    // Items 1 to 10 (5, 8 and 10 separators); element 0 is unused.
    std::array<QAction*, 11> mnu_Edit{};
    QAction* mnu_Find = nullptr;
    QToolBar* tb_User = nullptr;
    QAction* mnu_Worksheet = nullptr;
    QAction* mnu_Correlations = nullptr;
    QAction* mnu_Variables = nullptr;
    QAction* mnu_AddVariables = nullptr;

    // Root-variable editing.
    void InsertRootVariables();
    void DeleteRootVariables();
    void mnu_AddVariables_Click();
    void mnu_Find_Click();
    // What Find and Replace would work on now.
    QObject* findTarget() const { return editTarget_.data(); }

    // The equation boxes, their coefficient selector and the panels' expansion.
    UserEquationBoxes& equations() const { return *equations_; }
    // The equation boxes' header buttons and the files they tie to the boxes.
    EquationFileButtons& equationFiles() const { return equations_->files(); }

    // Menus and toolbar.
    void BuildToolbar();
    // Runs the command of a toolbar key; a key of no button does nothing.
    void tb_User_ButtonClick(const QString& key);
    void mnu_Correlations_Click();
    void mnu_Variables_Click();
    void mnu_Comments_Click();
    void mnu_Scratchpad_Click();
    void mnu_Pareto_Click(int index);
    void mnu_Include_Click(int index);
    void mnu_Help_Subtopic_Click(int index);
    void mnu_Run_Click(int index);
    // The System Model's pop-ups: 0 diagram, 1 equation, 2 error equation.
    void mnu_View_Item_Click(int index);

    // ---- begin: error-source worksheet link and File menu ----
    // Opens the error-source worksheet of the current row.
    void mnu_Worksheet_Click();
    // The row the error-source worksheet of a root variable hands back.
    void CmdFormControl_Click(const ErrorSourceRowResult& row);
    // The bias worksheet's OK: the captions back, then the subject's units.
    void cmdFormCaption_Click(const BiasResult& bias);
    // File items 1 to 15 (6, 10 and 12 separators, 15 the Report Options
    // submenu); element 0 is unused.
    std::array<QAction*, 16> mnu_File{};
    // Report Options items 0 Elements, 1 Fonts, 2 Nomenclature, 3 Include Notes.
    std::array<QAction*, 4> mnu_Report_Options{};
    void mnu_File_Click(int index);
    void mnu_Report_Options_Click(int index);
    // What the worksheet shows, for its report.
    UserWorksheetWindowView reportView() const;
    // The analysis's title in the worksheet's caption, as after a save.
    void showFileCaption();
    // Closed and waiting to go: no longer the open worksheet.
    bool isClosing() const { return closing_; }
    // ---- end: error-source worksheet link and File menu ----
    QAction* mnuShowMessages = nullptr;
    QAction* mnu_Notes = nullptr;
    QFrame* pnl_Procedure = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<QLabel*, 9> pnl_StepLabel{};
    // The controls of equations() the worksheet works with.
    RichTextBox* txt_eqn_text = nullptr;
    QLabel* pnl_CfHeaderCaption = nullptr;
    QComboBox* cbo_VariableName = nullptr;
    QFrame* pnl_eqn_Coefficient = nullptr;
    RichTextBox* txt_eqn_Coefficient = nullptr;
    QFrame* pnl_Header = nullptr;
    QPushButton* pnl_AddParameters = nullptr;
    QFrame* pnl_Results = nullptr;
    std::array<QLabel*, 5> pnl_Lbl{};
    std::array<QPushButton*, 5> infoBtn{};
    QLabel* ComputedParamBox = nullptr;
    QLabel* ComputedUnitsBox = nullptr;
    QLabel* ErrorSigmaBox = nullptr;
    QLabel* ErrorUnitsBox = nullptr;
    QLabel* DegreesFreedomBox = nullptr;
    QCheckBox* chkMeasSystem = nullptr;
    QStatusBar* sb = nullptr;
    // The status bar's second panel: the first line of row 1's comment.
    QLabel* sbComment = nullptr;

    // Working state.
    UserWorksheetState state;
    bool CancelDisabled = false;
    bool FirstChangeWarning = true;
    bool ShowInsertWarning = true;
    bool ShowDeleteWarning = true;
    bool ShowWorksheetWarning = true;
    // Set once change detection found the worksheet differs from its opening.
    bool WorksheetChanged = false;
    double LoadedCombinedUncertainty = 0.0;
    QString LoadedParameterEquation;
    QString LoadedEquationText;
    QStringList LoadedCoefficientEquations;  // element i for row i
    double DisplayedCombinedUncertainty = 0.0;
    // The screen name in front before the worksheet opened.
    QString SavedScreen;

    // ---- procedure steps ----
    // UserStepDone from the worksheet and the analysis, and the nine marks.
    void RefreshStepCheckMarks();
    // A step, its caption or its mark clicked.
    void pnl_Step_Click(int index);
    ProcedureStepColumn* stepColumn = nullptr;
    std::array<ProcedureStep*, 9> pnl_Step{};
    std::array<QLabel*, 9> pnl_Step_Check{};
    // ---- end: procedure steps ----

    const UserEquationEvaluator& evaluator() const { return *evaluator_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    UserErrorWorksheetParts p_;
    // The box or grid that last had the focus: what Find and Replace works on.
    QPointer<QObject> editTarget_;
    RootVariableTables& root_;
    // The tables as the opening found them: what the load and the first
    // activation compute for the display (the results, the coefficients'
    // formats, the equation's rich text) is shown, not stored.
    RootVariableTables rootAtOpening_;
    // Runs the windows the worksheet opens over the rest of the state.
    Services services_;
    // How the equation boxes are formatted.
    EquationBoxFormat equationFormat() const;
    UserWorksheetSnapshotParts snapshotParts() const;
    UserStepParts stepParts() const;

    void buildWindow();
    // The step column in the procedure panel, its pictures and the bias
    // worksheet's way back.
    void buildProcedureSteps(QVBoxLayout* panel);
    bool refreshingSteps_ = false;
    void buildEditMenu();
    void buildCommandMenus();
    // ---- begin: error-source worksheet link and File menu ----
    void buildFileMenu();
    void buildHiddenButtons();
    // What OK stores into the worksheet's tables, and the result.
    UserDefinedResult storeAsOk();
    void storeWithoutClosing(const UserDefinedResult& result, bool asOk);
    void openAnalysisFromWorksheet();
    void saveFromWorksheet(bool saveAs);
    void printFromWorksheet();
    void previewFromWorksheet();
    // The procedure's marks after a print or the report options.
    void stepMarksChanged();
    // ---- end: error-source worksheet link and File menu ----
    void trackFocusWindow();
    void fillWorksheet();
    void showCombined(double displayed, double dof);
    // Closes the worksheet; the result goes to the opener when there is one.
    void closeWorksheet(std::optional<UserDefinedResult> result);
    friend void CloseUserErrorWorksheet();

    struct Snapshot {
        UserWorksheetSnapshot tables;
    };
    Snapshot* snapshot_ = nullptr;
    UserWorksheetReceivers receivers_;
    std::unique_ptr<UserEquationEvaluator> evaluator_;
    UserErrorEvaluation evaluation_;
    RootVariableGridPanel* grid_ = nullptr;
    RootVariableGridEditor* gridEditor_ = nullptr;
    UserEquationBoxes* equations_ = nullptr;
    // The grid of grid_, for the frame's own commands on it.
    SpreadGrid* SS = nullptr;
    QList<QString> writtenText_;  // what the worksheet wrote into columns 2 and 7, per row
    bool closing_ = false;
    bool silentClose_ = false;
    bool busy_ = false;
    bool activating_ = false;
    // Another window of the program (not a message box) was in front since
    // the worksheet was last active: its return is an activation.
    bool otherWindowActive_ = false;
};

// Opens the worksheet for row 12 of the main table, in front of the main
// window; an open one is brought to the front and keeps its receivers.
UserErrorWorksheet* ShowUserErrorWorksheet(const StateGroups& groups,
                                           const WorksheetServices& services,
                                           UserWorksheetReceivers receivers = {});
// The open worksheet, or nullptr.
UserErrorWorksheet* OpenUserErrorWorksheet();
// Closes an open worksheet without storing and without telling the main
// screen: a new or another analysis has replaced what it showed.
void CloseUserErrorWorksheet();
