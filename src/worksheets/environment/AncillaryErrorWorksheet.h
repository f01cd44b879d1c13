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
#include "core/GroupMembers.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/WorksheetHost.h"
#include "ui/WorksheetToolbar.h"

class AncillaryErrorWorksheet final : public QDialog, private GroupMembers {
    Q_OBJECT
public:
    // OK hands the row's result to receiver, once; Cancel hands back nothing.
    explicit AncillaryErrorWorksheet(const StateGroups& groups, QWidget* parent = nullptr,
                                     ResultReceiver<EnvironmentResult> receiver = {});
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

    // What a row button opens for SelectedEnvParam in place of the
    // environment error source worksheet (AncillaryOffsetCalc), which hands
    // its parameter to CmdFormControl_Click or tells parameterCancelled when
    // it closes. An empty function brings the worksheet back.
    static void setParameterWorksheet(std::function<void(AncillaryErrorWorksheet*)> worksheet);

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
    bool refuse(QLineEdit* box, const QString& message, const QString& title);
    void deriveConfidence(int row);
    void deriveLimit(int row);
    void showRowCells(int row);
    void showDegFreedomCell(int row, double typed);
    void cellKeyPressed(Column c, int row, int key, Qt::KeyboardModifiers mods);

    // Runs the notes editor, the Run menu, the options, the Pareto chart, the
    // Type B calculator, the correlations and the report.
    std::unique_ptr<WorksheetHost> host_;
    ResultReceiver<EnvironmentResult> receiver_;
    // The row's effective degrees of freedom plus one, from the last combination.
    double storedDegreesOfFreedom_ = 0.0;
    Snapshot* snapshot_ = nullptr;
    QString enteredText_;
    bool loading_ = true;
    bool closing_ = false;
    bool endedByCommand_ = false;
    bool refused_ = false;  // the last commit refused its entry
};

// Opens the worksheet modally, as row 10 of the main table does; OK delivers
// the row's result to receiver. Afterwards CurrentScreen is the main
// screen's again.
void ShowAncillaryErrorWorksheet(const StateGroups& groups, QWidget* parent,
                                 ResultReceiver<EnvironmentResult> receiver);
