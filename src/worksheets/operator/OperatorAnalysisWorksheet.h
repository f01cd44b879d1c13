#pragma once
// The operator bias worksheet "Operator Bias Uncertainty Worksheet": row 7 of
// the main table. Two columns on two tabs (the subject and the measuring
// parameter) and a results panel with their total. It stands beside the main
// window without blocking it and writes the operator record at once; OK hands
// row 7's values to its opener and Cancel puts back what it changed. The
// computations are OperatorWorksheetModel's; this window shows its texts and
// passes it the user's edits.
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "core/OperatorComputation.h"
#include "model/AnalysisTypes.h"
#include "model/WorksheetResults.h"
#include "model/analysis/OperatorWorksheet.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/ui/WidgetDeclarations.h"
#include "reports/OperatorBiasReport.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

class QKeyEvent;
class ProcedureCommand;
class ProcedureStep;
class ProcedureStepColumn;
class ReportTextTable;
struct MainTable;
struct OperatorWorksheetMemory;
struct StateGroups;

// What the worksheet does to its opener's main table while it is open: brings
// the total up to date after an entry changes the row, and puts the focus on
// a cell (column, row from 1) when the worksheet closes. Opened without a
// main table, the opener recomputes the analysis' total.
struct OperatorMainTable {
    std::function<void()> recombineTotal;
    std::function<void(int col, int row)> activateCell;
};

// What the worksheet reads and edits: its record and the two parameters it
// draws on (loading fills in their missing units), what it reads of the notes
// and of the main table, the session values it shares with other windows, and
// what it keeps from one opening to the next.
struct OperatorWorksheetParts {
    OperatorWorksheet& worksheet;
    ParameterRecords& records;
    const QString& notes;
    const MainTable& mainTable;
    bool& userEdited;
    bool& errorFlag;
    bool& analysisChanged;
    // The main table's row that opened it; OK reports to it.
    qint16& currentErrorSource;
    // The total's, stored plus one.
    double& degreesOfFreedom;
    // The report's Include Notes switch, -1 on.
    qint16& notesSelected;
    // The report the preview window shows.
    QString& reportKind;
    IntList& processStepDone;
    // Put back as it was at the opening when the worksheet closes.
    QString& templateDistribution;
    ReportTextTable& reportTable;
    OperatorWorksheetMemory& memory;
};

class OperatorAnalysisWorksheet final : public QMainWindow {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        ToolWindows& tools;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              tools(all.tools),
              navigation(all.navigation) {}
    };

    OperatorAnalysisWorksheet(const OperatorWorksheetParts& parts, const Services& services,
                              OperatorMainTable mainTable = {}, QWidget* parent = nullptr);
    ~OperatorAnalysisWorksheet() override;
    // The parts of the groups that the worksheet works on.
    static OperatorWorksheetParts partsOf(const StateGroups& groups);

    // The open worksheet, or nullptr.
    static OperatorAnalysisWorksheet* instance();

    const OperatorWorksheetModel& model() const { return m_; }
    // Where OK delivers the row; none delivers nothing.
    void setResultReceiver(ResultReceiver<OperatorResult> receiver) {
        receiver_ = std::move(receiver);
    }

    // Index 1 OK, 2 Cancel.
    void mnu_Exit_Click(int index);
    // Cancel as the document commands ask for it; false when the user kept
    // the worksheet open.
    bool closeAsCancel();
    void FillReportTable();
    void mnu_View_Click();
    void mnu_Edit_Click();
    void mnu_Edit_Undo_Click();
    void mnu_Edit_Action_Click(int index);
    void mnu_Correlation_Click();
    void mnu_Notes_Click();
    void mnu_Run_External_Click(int index);
    void mnu_HelpTopic_Click(int index);
    void mnu_Print_Option_Click(int index);
    void mnu_Procedure_Click(int index);
    void tb_ButtonClick(const QString& key);
    void CmdSampleSize_Click(int c);
    void chk_ComboOption_Click(int c);
    void opt_Resolution_Click(int c, int option);
    // The procedure guide: the step marks, the step commands, the
    // information buttons, the text for the page in front and its links.
    void RefreshStepCheckMarks();
    void pnl_Step_Click(int index);
    void btn_Info_Click(int index);
    void ShowProcedureText();
    void txt_Procedure_LinkClicked(const QString& link);
    // The procedure text printed, or previewed.
    void PrintProcedure(bool preview);
    // The operator bias report of what the window shows (fills the report
    // table).
    OperatorReportView reportView();

    // Controls, named as the window's design names them.
    QToolBar* tb = nullptr;
    QLabel *pnl_Procedure_Hdr = nullptr, *pnl_MeasParam_Hdr = nullptr, *pnl_Other_Hdr = nullptr;
    ProcedureStepColumn* stepColumn = nullptr;
    std::array<ProcedureStep*, 8> pnl_Step{};
    std::array<QLabel*, 8> pnl_StepLabel{};
    QFrame *shp_Notes = nullptr, *shp_Print = nullptr;
    ProcedureCommand *cmd_Notes = nullptr, *cmd_Print = nullptr;
    QTabWidget* idx = nullptr;
    std::array<QGroupBox*, 2> SpecFrame{}, BiasDataFrame{};
    std::array<QLabel*, 2> pnl_ParameterName{}, NominalBox{}, SpecTypeBox{}, ResolutionBox{},
        FixedUnitsBox{}, UncertaintyUnitsBox{}, pnl_DegFreedomHdr{};
    std::array<QLineEdit*, 2> FixedBox{}, PctResolutionBox{}, ConfidenceLevelBox{},
        txt_CoverageFactor{}, txt_DegFreedom{}, txt_Uncertainty{};
    // By column (subject, measuring): the resolution given as a value or in ppm.
    std::array<std::array<QRadioButton*, 2>, 2> opt_Resolution{};
    std::array<QPushButton*, 2> CmdSampleSize{};
    std::array<QPushButton*, 3> btn_Info{};
    QFrame* pnl_Results = nullptr;
    std::array<QCheckBox*, 2> chk_ComboOption{};
    QLabel *SUUncertaintyBox = nullptr, *MTEUncertaintyBox = nullptr, *UncertaintyBox = nullptr,
           *SampleSizeBox = nullptr;
    QFrame* pnl_Correlation = nullptr;
    QLineEdit* CorrelationBox = nullptr;
    QFrame* pnl_Procedure = nullptr;
    QTextBrowser* txt_Procedure = nullptr;
    QLineEdit* txt_Focus = nullptr;
    QAction *mnu_View = nullptr, *mnu_Print_Procedure = nullptr, *mnu_Procedure_Preview = nullptr,
            *mnu_Notes = nullptr, *mnu_Edit_Undo = nullptr;
    std::array<QAction*, 6> mnu_Print_Option{};
    std::array<QAction*, 4> mnu_Edit_Action{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ToolbarCommands toolbarCommands_;
    OperatorWorksheetParts p_;
    // What the computations work on, drawn from p_.
    OperatorState st_;
    Services services_;
    OperatorMainTable mainTable_;
    struct Snapshot {
        QString correlationText;
        double correlation = 0.0;
        std::array<qint16, 3> included{};
        std::array<QString, 2> fixed, pct, confidence;
        std::array<bool, 2> ppm{};
        std::array<qint16, 2> typeB{};
        DofCalcSettingsPair settings{};
        std::array<double, 2> dof{}, uncertainty{};
        std::array<QString, 2> dofText, uncertaintyText;
        QString totalText;
        // The worksheet and the records as the opening found them: the
        // opening's computations show, they store nothing; Cancel puts both
        // back, a choice back to what was shown the worksheet.
        OperatorWorksheet worksheet;
        ParameterRecords records;
        double totalLimits = 0.0, totalConfidence = 0.0, totalUncertainty = 0.0;
        // The total's, as found.
        double degreesOfFreedom = 0.0;
        qint16 notesSelected = 0;
        QString distribution;
    };

    void buildLayout();
    QWidget* buildColumnTab(int c);
    QWidget* buildResultsPanel();
    QWidget* buildStepColumn();
    void buildMenus();
    void BuildToolbar();
    void Form_Load();
    void showModel();
    void takeBoxTexts();
    // After a choice: where every box and option shows as at the opening, the
    // worksheet and records go back to what the opening found.
    void restoreWhenShownAsOpened();
    // Before the first edit: the record takes the results the opening
    // computed and shows.
    void takeOpeningResults();
    void setBox(QLineEdit* box, const QString& text);
    void showDegreesOfFreedomSign(QLineEdit* box);
    void showNotesMarker();
    void applyProcedurePanel(bool shown);
    void recomputeMainTotal();
    void storeRecord();
    void reportRow();
    // Shows what the model told and sets ErrorFlag as it left it.
    void tell(const OperatorTold& told);
    void RestoreOperatorRecord();
    void CheckForChanges();
    void commitAndCheck();
    void finishClose();
    void printReportCopies();
    void previewOperatorReport();
    void showReportOptions(int tab);
    // The box's column and kind, or -1.
    int columnOf(QObject* box) const;
    void boxGotFocus(QLineEdit* box);
    void boxLostFocus(QLineEdit* box);
    bool boxKeyPress(QLineEdit* box, const QKeyEvent& key);
    bool refuseNotNumber(QLineEdit* box);
    // Whether a column's limits or uncertainty, or the total, squares beyond
    // the largest number.
    bool termOverflows() const;
    void CorrelationBox_Change();

    OperatorWorksheetModel m_;
    ResultReceiver<OperatorResult> receiver_;
    Snapshot snapshot_;
    QString textAtFocus_;
    // The modes typing may change, as they were when the box got the focus:
    // a refused entry puts them back.
    std::array<bool, 2> limitsEnteredAtFocus_{}, coverageEnteredAtFocus_{};
    bool calculatorUsedAtFocus_ = false;
    // The record as a box found it when it got the focus: left with the same
    // text, the box puts it back.
    struct RecordAt {
        OperatorWorksheet worksheet;
        double degreesOfFreedom = 0.0;
    };
    RecordAt atFocus_;
    // What the opening computed; taken by the first edit.
    RecordAt opened_;
    bool openingTaken_ = false;
    bool openingTakenAtFocus_ = false;
    QLineEdit* focusBox_ = nullptr;
    bool loading_ = false;
    bool showing_ = false;
    bool ChangesFound = false;
    // Set once an edit has recombined the main table's total.
    bool recombined_ = false;
    bool ExitRefused = false;
    bool ExitInProgress = false;
    bool closed_ = false;
    int narrowWidth_ = 0;
    int row_ = 6;
    QStringList procedureLinks_;
};

// The main screen's row-7 action: shows the worksheet beside the main window,
// its OK delivering to receiver, or brings the open one to the front (which
// keeps the receiver it was opened with).
OperatorAnalysisWorksheet* ShowOperatorAnalysisWorksheet(const StateGroups& groups,
                                                         const WorksheetServices& services,
                                                         ResultReceiver<OperatorResult> receiver,
                                                         OperatorMainTable mainTable = {});
