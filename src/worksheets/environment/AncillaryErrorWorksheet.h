#pragma once
// The environmental factors worksheet (row 10 of the main table): a table of
// up to ten environment parameters whose standard uncertainties combine with
// their correlations into the row's standard uncertainty and degrees of
// freedom. Modal. The records are the truth: a cell's entry is stored when
// the cell is committed, and the table is redrawn from the records.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "core/EnvironmentTable.h"
#include "core/UncertaintyTypes.h"
#include "model/AnalysisTypes.h"
#include "model/EnvironmentParameters.h"
#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "model/analysis/EnvironmentFactors.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

struct StateGroups;

// What the worksheet reads and edits: the environment parameters and their
// slot arrays in the session, row 10's degrees of freedom (Cancel puts them
// back), what it reads of the subject parameter and the notes, what the main
// table's types are read from before a report, and the session values it
// shares with other windows.
struct AncillaryErrorWorksheetParts {
    EnvironmentFactors& environment;
    environment::SessionSlots sessionSlots;
    double& rowDegreesOfFreedom;
    // The units of the result.
    const QString& subjectUnits;
    const QString& notes;
    MainTableTypeSources typeSources;
    RowTexts& componentTypes;
    double& operatorDegreesOfFreedom;
    // The sample-size column as degrees of freedom, else as sample sizes.
    bool& degreesOfFreedomShown;
    // The report's Include Notes switch, -1 on.
    qint16& notesSelected;
    // Set while the parameter's worksheet is open.
    bool& parameterWorksheetOpen;
    // The correlations give a negative combined variance.
    bool& totalInvalid;
    // Recounted when a parameter is deleted.
    qint16& pairSampleCount;
    // The pair the correlation worksheet opens on.
    IntegerPair& correlationPair;
    QString& correlationFirstSource;
    QString& correlationSecondSource;
    // Where the comment window opens.
    int& commentLeft;
    int& commentTop;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    // The Type B calculator's uncertainty changes, cleared once taken.
    double& calculatorDeltaConfidence;
    double& calculatorDeltaLimits;
    // The steps of the test process, -1 when done.
    IntList& processStepDone;
    bool& analysisChanged;
    bool& userEdited;
    bool& errorFlag;
    QString& currentScreen;
    QString& callerScreen;
    // The report the preview window shows.
    QString& reportKind;
};

class AncillaryErrorWorksheet final : public QDialog {
    Q_OBJECT
public:
    // The services it uses.
    struct Services {
        ReportBuilding& reports;
        ReportViewing& viewing;
        ToolWindows& tools;
        BiasComputations& bias;
        WorksheetNavigation& navigation;
        Services(const WorksheetServices& all)  // NOLINT: an opener hands all
            : reports(all.reports),
              viewing(all.viewing),
              tools(all.tools),
              bias(all.bias),
              navigation(all.navigation) {}
    };

    // OK hands the row's result to receiver, once; Cancel hands back nothing.
    AncillaryErrorWorksheet(const AncillaryErrorWorksheetParts& parts, const Services& services,
                            QWidget* parent = nullptr,
                            ResultReceiver<EnvironmentResult> receiver = {});
    // The parts of the groups that the worksheet works on.
    static AncillaryErrorWorksheetParts partsOf(const StateGroups& groups);
    ~AncillaryErrorWorksheet() override;

    // The columns of a row, left to right after its button.
    enum Column { Name, Limit, Units, Confidence, DegFreedom, Coefficient, Sigma, kColumns };

    static constexpr int kRows = environment::kParameters;
    std::array<QPushButton*, kRows> IDNumber{};
    std::array<std::array<QLineEdit*, kRows>, kColumns> cells{};
    QLineEdit* cell(Column c, int row) const { return cells[std::size_t(c)][std::size_t(row)]; }
    std::array<QLabel*, 14> Lbl{};
    QLabel* AncillarySigmaBox = nullptr;
    QLabel* AncillarySigmaUnitsLabel = nullptr;
    QLabel* SampleSizePanel = nullptr;
    QMenuBar* menuBar = nullptr;
    QToolBar* tb = nullptr;
    std::array<QAction*, 2> mnu_Exit{};
    std::array<QAction*, 3> mnu_Output_Action{};
    std::array<QAction*, 3> mnu_ReportOptions{};
    QAction* mnu_Edit_Undo = nullptr;
    std::array<QAction*, 4> mnu_Edit_Action{};
    QAction* mnu_Delete = nullptr;
    std::array<QAction*, 5> mnu_Run_Action{};
    std::array<QAction*, 2> mnu_Options_DegFreedom{};
    QAction* mnu_DegFreedom = nullptr;
    QAction* mnu_Correlations = nullptr;
    std::array<QAction*, 3> mnu{};

    int CurrentParameterRow = 0;
    bool CorrelationsEdited = false;

    // ---- the table ----
    // Redraws the rows and the results from the records, then recombines.
    void FillParameterRows();
    // Recomputes the rows and the combination over the records and shows them.
    void ComputeEnvironmentTotal();
    void mnu_Options_DegFreedom_Click(int index);
    void mnu_DegFreedom_Click();
    void mnu_Correlations_Click();
    // Commits the cell that has the focus, as leaving it would.
    void commitFocusedCell();

    // ---- the window ----
    bool EnvironmentDataChanged() const;
    void IDNumber_Click(int row);
    void IDNumber_RightClick(int row, const QPoint& at);
    // The parameter's tolerance worksheet closed with OK (the parameter is in
    // the records now) or with Cancel: the table is redrawn either way.
    void CmdFormControl_Click(const EnvironmentParameterResult& result);
    void parameterCancelled();
    void mnu_Delete_Click();
    void cmd_OK();
    void cmd_Cancel();
    void tb_ButtonClick(const QString& key);
    void mnu_Output_Action_Click(int index);
    void mnu_ReportOptions_Click(int index);
    void mnu_Edit_Click(int index);  // 0 Cut, 1 Copy, 2 Paste, 3 Delete
    void mnu_Edit_Undo_Click();
    void mnu_Run_Action_Click(int index);
    void mnu_Click(int index);
    // True once OK or Cancel (not the close box without changes) ended the
    // window; the opener then brings the navigator back.
    bool endedByCommand() const { return endedByCommand_; }

    // What a row button opens for its parameter (1-based) in place of the
    // environment error source worksheet (AncillaryOffsetCalc), which hands
    // its parameter to CmdFormControl_Click or tells parameterCancelled when
    // it closes. An empty function brings the worksheet back.
    static void setParameterWorksheet(
        std::function<void(AncillaryErrorWorksheet*, int parameter)> worksheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Snapshot;
    void buildWindow();
    void buildMenus();
    void buildToolbar();
    ToolbarCommands toolbarCommands_;
    void Form_Load();
    void showDegFreedomOption();
    void showNotesState();
    void TakeWorksheetSnapshot();
    void ShiftSnapshotRows(int n);
    void keepRowsInSnapshot();
    void restoreSnapshot();
    void closeWindow();
    void parameterClosed();
    void printReport(bool preview);

    // Cell entries.
    void commitCell(Column c, int row);
    // Whether v typed into column c of record r would give the row a term or
    // the table a total whose square is beyond the largest number.
    bool derivedTermOverflows(Column c, int r, double v) const;
    bool refuse(QLineEdit* box, const QString& message, const QString& title);
    void deriveConfidence(int row);
    void deriveLimit(int row);
    void showRowCells(int row);
    void showDegFreedomCell(int row, double typed);
    void cellKeyPressed(Column c, int row, int key, Qt::KeyboardModifiers mods);

    AncillaryErrorWorksheetParts parts_;
    // Runs the parameter's worksheet, the comment window, the notes editor,
    // the Run menu, the options, the Pareto chart, the Type B calculator, the
    // correlations and the report.
    Services services_;
    ResultReceiver<EnvironmentResult> receiver_;
    // The row's effective degrees of freedom plus one, from the last combination.
    double storedDegreesOfFreedom_ = 0.0;
    Snapshot* snapshot_ = nullptr;
    QString enteredText_;
    // The row's switches as the cell found them when it got the focus.
    bool recomputeAtFocus_ = false;
    qint16 typeBAtFocus_ = 0;
    // The parameters as the opening's combination left them: OK with them
    // unchanged is OK without an edit.
    EnvironmentFactors opened_;
    bool loading_ = true;
    bool closing_ = false;
    bool endedByCommand_ = false;
    bool refused_ = false;  // the last commit refused its entry
};

// Opens the worksheet modally, as row 10 of the main table does; OK delivers
// the row's result to receiver. Afterwards CurrentScreen is the main
// screen's again.
void ShowAncillaryErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                 QWidget* parent, ResultReceiver<EnvironmentResult> receiver);
