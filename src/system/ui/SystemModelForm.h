#pragma once
// The System Model window (screen "SystemModules"): the grid view of the
// module chain. It shows the current module's definition, equation and
// parameter rows, the module input, the modules of the chain and the system
// results; a row's typed uncertainty, confidence or limits converts at once
// and the modules and results follow.
#include <QStringList>
#include <array>
#include <memory>

#include "system/SystemResults.h"
#include "system/ui/SystemModelLayout.h"
#include "ui/MainScreenPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class ModuleEquations;
struct ModuleForm;
struct RecalcOutcome;
class ProcedureStep;
class SpreadGrid;

class SystemModelForm final : public MainScreenPage {
    Q_OBJECT
public:
    SystemModelForm(const MainScreenInfo& info, QWidget* parent = nullptr);
    ~SystemModelForm() override;

    void pressCommitButton() override;
    bool validateBeforeLeaving() override;

    // The full display of the current module.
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
    // The parameter grid's click: the row becomes current; column 0 pops up
    // the worksheets.
    void ss_data_CellClicked(int row, int column);
    // What leaving the screen does: every module recomputed, and the system
    // as the measuring parameter when "Use as Measuring System" is ticked.
    void Form_Unload();
    // The rules the window was laid out by.
    const SystemModelLayoutRules& layoutRules() const { return rules_; }
    double totalUncertainty() const { return total_; }

    QMenuBar* MenuBar = nullptr;
    QToolBar* tb_SysModel = nullptr;
    QStatusBar* sb = nullptr;
    QFrame* pnl_Procedure = nullptr;
    QLabel* pnl_Procedure_Hdr = nullptr;
    std::array<ProcedureStep*, 10> pnl_Step{};
    QFrame* DisplayPanel = nullptr;
    QTabWidget* tab_ModuleData = nullptr;
    QLineEdit* SystemNameBox = nullptr;
    QComboBox* cbo_ModuleName = nullptr;
    QComboBox* cbo_ModuleNumber = nullptr;
    QComboBox* MeasAreaBox = nullptr;
    QComboBox* OutputUnitsBox = nullptr;
    QComboBox* OffsetUnitsBox = nullptr;
    SpreadGrid* ss_ModuleIDData = nullptr;
    QTextEdit* txt_ModuleEquation = nullptr;
    QLabel* pnl_CoeffLabel = nullptr;
    QComboBox* cbo_ParamName = nullptr;
    QTextEdit* CoefficientEquationBox = nullptr;
    QLabel* pnl_DataHeader = nullptr;
    QPushButton* pnl_AddParameters = nullptr;
    SpreadGrid* ss_data = nullptr;
    QLineEdit* txt_InputVariable = nullptr;
    QLabel* InputSigmaPanel = nullptr;
    QLabel* SigmaCoefficientBox = nullptr;
    QLabel* InputUncertaintyBox = nullptr;
    std::array<QPushButton*, 3> cmdEditModule{};
    QLabel* ErrorSigmaBox = nullptr;
    QCheckBox* chk_UseAsMeasReference = nullptr;
    QCheckBox* chk_SeriesSystem = nullptr;
    QPushButton* cmdUpdate = nullptr;
    SpreadGrid* ss_modules = nullptr;
    SpreadGrid* ss_results = nullptr;
    QPushButton* CmdFormControl = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    static void lightUp(QWidget* panel, bool on);
    bool CheckParameterSelected();
    ModuleForm moduleForm() const;
    void showRecalc(const RecalcOutcome& outcome);
    void takeWorksheetResult();
    void recomputeEveryModule();
    void buildToolbar();
    void setUpGrids();
    void applyFonts();
    void sizeGridColumns();
    void Form_Load();
    void showParameterRows();
    void showModuleInput();
    void showIdentification();
    void showSystemTables();
    void SelectModuleRow(int row);
    void SelectModuleNumber(int index);
    void ss_data_LeaveCell(int row, int column);
    void ss_results_LeaveCell(int row, int column);
    void ss_modules_LeaveCell(int row, int column);
    void StoreParameterNames();
    void MarkParametersNotInEquation();
    void FillParameterPicker(int selectRow);
    void txt_ModuleEquation_LostFocus();
    void CoefficientEquationBox_LostFocus();
    void ShowCoefficientEquationForRow(int row);
    int coefficientRow() const;
    bool CheckDuplicateVariableName(int row);
    void recomputeModule();
    void writeRowCells(int row);

    SystemModelLayoutRules rules_;
    std::unique_ptr<ModuleEquations> equations_;
    SystemResultTexts results_;
    double total_ = 0.0;
    bool updatingDisplay_ = false;
    // A recalculation never starts inside another.
    bool recalcRunning_ = false;
    bool unloaded_ = false;
    QString confidenceTextShown_;
    // The text of the grid cell when it was entered.
    QString editStartText_;
    // The output box's text at its last click, and whether it was edited.
    QString equationStartText_;
    bool equationEdited_ = false;
};

// Gives screen 6 this window.
void registerSystemModelScreen();
