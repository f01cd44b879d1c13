#pragma once
// "User Defined Error Worksheet": the user-defined error source as an error
// model equation over named root variables. It stands in front of the main
// window, which keeps the main screen loaded to receive the result.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "model/EquationFileTie.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "reports/MultivariateReport.h"
#include "worksheets/multivariate/EquationFileButtons.h"
#include "worksheets/multivariate/RootVariableGridPanel.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserErrorResults.h"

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

class UserErrorWorksheet final : public QWidget {
    Q_OBJECT
public:
    explicit UserErrorWorksheet(const StateGroups& groups, QWidget* parent = nullptr);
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

    // Evaluation, coefficients and the combination.
    double EvaluateEquation(const QString& text);
    // A coefficient equation with the parameter equation's further lines
    // run first; nothing on a failure. ErrorFlag is left alone.
    std::optional<double> EvaluateCoefficientEquation(const QString& text);
    void ComputeParameterValue();
    void StoreParameterEquation();
    void PrepareEvaluationArrays(int count);
    int MarkVariablesNotInEquation(const QString& text);
    double PartialDerivative(int row);
    void ComputeSensitivityCoefficient();
    void EvaluateCoefficientEquations();
    // After cells of the grid were deleted: every row again, then the value,
    // the coefficient equations and the combination.
    void RecomputeAllRows();
    // The selector of coefficient equations: the grid's names, entry
    // index - 1 selected.
    void FillVariableNameList(int index);
    void cbo_VariableName_Click(int index);
    void cbo_VariableName_GotFocus();
    void txt_eqn_Coefficient_LostFocus();
    void mnu_CoefficientEq_Click();
    // Edit menu items 1 Cut, 2 Copy, 3 Paste, 4 Delete.
    void mnu_Edit_Click(int index);
    void mnuShowMessages_Click();
    void mnu_Notes_Click();
    // "* &Notes *" while the worksheet notes hold any text.
    void refreshNotesCaption();
    void refreshRestoreWarnings();
    void ComputeCombinedUncertainty();
    bool HasStdDeviation(int row);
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

    // The grid's events.
    void SS_CellChanged(int column, int row);
    void SS_KeyDown(int key);
    // A right click on a row's cell: the row's comment window at the click.
    void SS_RightClick(int row, const QPoint& globalPosition);
    // The Incl check box of a row was toggled.
    void SS_InclClicked(int row);
    void SS_LeaveCell(int row, int column, int newRow, int newColumn);
    void SS_CellClicked(int column, int row);
    void SS_GotFocus();
    void SS_LostFocus();
    // The three derivations of a row: confidence from limits and
    // uncertainty, limits from uncertainty and confidence, uncertainty from
    // limits and confidence. false when the entry was refused.
    bool ApplyErrorLimitEntry();
    bool ApplyUncertaintyEntry();
    bool ApplyConfidenceLimitEntry();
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
    // Writes the names no grid row has yet: into the last blank-named row
    // within the named rows, else below them.
    void AddMissingVariables(const QStringList& names);
    // Shows the Edit menu's grid items.
    void UpdateEditMenu();
    void HideGridEditItems();
    void mnu_Find_Click();

    // The equation boxes' header buttons and the files they tie to the boxes.
    EquationFileButtons& equationFiles() const { return *equationFiles_; }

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
    QFrame* pnl_eqn_text = nullptr;
    QLabel* pnl_eqn_text_Hdr = nullptr;
    RichTextBox* txt_eqn_text = nullptr;
    QFrame* pnl_CfHeader = nullptr;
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
    int CurrentRow = 1;
    int CurrentColumn = 1;
    QList<double> RootValues;      // element i - 1 for row i
    QList<bool> RootIncludeFlags;  // element i - 1 for row i
    bool UpdatingGrid = false;
    bool GridEditInProgress = false;
    bool FormLoading = false;
    bool ImproperEquationShown = false;
    bool CancelDisabled = false;
    bool SuppressVariableSelect = false;
    // -1 until a selection is made, so that the first one loads its equation.
    int SelectedCoefficientIndex = -1;
    QString SelectedCoefficientVariable;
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
    // The text of the cell last entered; a refused entry puts it back.
    QString CellTextOnEntry;
    // The grid lost the focus since it was last left.
    bool GridFocusLeft = false;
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

    const UserEquationEvaluator& evaluator() const { return evaluator_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Analysis& analysis_;
    Session& session_;
    Settings& settings_;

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
    // The equation panels as their expand buttons and the coefficient
    // panels' visibility leave them.
    void arrangeEquationPanels();
    void showCoefficientPanels(bool shown);
    void rederiveRow(int row);
    void prepareEvaluation();
    QString coefficientEquationText(int row) const;
    // Row k's coefficient from its coefficient equation, stored and shown.
    void applyCoefficientEquation(int k, const QString& text);
    void trackFocusWindow();
    void fillWorksheet();
    void showCombined(double displayed, double dof);
    void writeGridRow(int row);
    QString equationText() const;
    // Closes the worksheet; the result goes to the opener when there is one.
    void closeWorksheet(std::optional<UserDefinedResult> result);
    void refuseCell(int row, int column, const QString& text, const QString& title);
    // The tables, the correlations and the evaluation arrays as long as the
    // grid's filled rows (and row).
    void followFilledRows(int row);
    friend void CloseUserErrorWorksheet();

    struct Snapshot {
        UserWorksheetSnapshot tables;
    };
    Snapshot* snapshot_ = nullptr;
    UserWorksheetReceivers receivers_;
    UserEquationEvaluator evaluator_;
    RootVariableGridPanel* grid_ = nullptr;
    EquationFileButtons* equationFiles_ = nullptr;
    // What UpdatingGrid was when the font dialog opened.
    bool updatingBeforeFont_ = false;
    // The grid of grid_, for the frame's own commands on it.
    SpreadGrid* SS = nullptr;
    ScriptError lastCoefficientError_;
    QList<QString> writtenText_;  // what the worksheet wrote into columns 2 and 7, per row
    bool closing_ = false;
    bool silentClose_ = false;
    bool busy_ = false;
    bool activating_ = false;
    // Another window of the program (not a message box) was in front since
    // the worksheet was last active: its return is an activation.
    bool otherWindowActive_ = false;
    // What failed in the last computation: the parameter value, and the rows
    // whose sensitivity coefficient could not be computed. While any did,
    // the worksheet shows and reports no result.
    bool parameterFailed_ = false;
    QSet<int> failedRows_;
    bool resultsComputed() const;
    // Names the equation uses that are no root variable: told in the status bar.
    void reportUnknownNames(const QString& equation);
};

// Opens the worksheet for row 12 of the main table, in front of the main
// window; an open one is brought to the front and keeps its receivers.
UserErrorWorksheet* ShowUserErrorWorksheet(const StateGroups& groups,
                                           UserWorksheetReceivers receivers = {});
// The open worksheet, or nullptr.
UserErrorWorksheet* OpenUserErrorWorksheet();
// Closes an open worksheet without storing and without telling the main
// screen: a new or another analysis has replaced what it showed.
void CloseUserErrorWorksheet();
