#pragma once
// The main screen's error-source table `SS`: thirteen rows of error sources
// with their worksheet buttons and include boxes, the cell edits, and the
// receivers that write what the worksheets report back into its rows. What
// the cell edits and the receivers ask of the screen around the table it
// asks through its signals and the reads it is handed.
#include <QObject>
#include <QString>
#include <functional>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"
#include "screens/main/MainScreenView.h"

class QCheckBox;
struct WorksheetServices;
class QColor;
class QKeyEvent;
class QPushButton;
class QWidget;
class SpreadGrid;
struct MainGridColumns;

// What the table reads of the screen around it.
struct ErrorSourceTableScreen {
    std::function<bool()> loading;          // the screen is being filled
    std::function<bool()> updating;         // the screen's controls are being written by code
    std::function<QString()> growthSigma;   // the growth row's standard uncertainty box
    std::function<QString()> computedMean;  // the computed mean value's box
};

class ErrorSourceTable final : public QObject, public MainScreenView {
    Q_OBJECT
public:
    // The grid is laid into holder; the worksheets open over owner, handed the
    // program's services.
    ErrorSourceTable(const StateGroups& groups, const WorksheetServices& services, QWidget* holder,
                     QWidget* owner, ErrorSourceTableScreen screen);

    SpreadGrid* grid() const { return SS; }
    StateGroups groups() const { return {analysis_, session_, settings_}; }
    const WorksheetServices& services() const { return services_; }
    // The cells' buttons and check boxes, rows 1 to 12, and the total row's Exit.
    QPushButton* rowButton(int row) const;
    QCheckBox* includeBox(int row) const;
    QPushButton* exitButton() const;
    // From here on the value cells take typing and the grid's events run.
    void startEditing();

    // What the full refresh and the commands write into the table.
    void RefreshBiasRows();
    void FillDegreesOfFreedomColumn();
    void FillTypeColumn();
    void ShadeErrorSourceRow(int row);
    void ShadeAllErrorSourceRows();
    void RefreshIncludeInTotalColumn();
    void ShowTotalErrorLimits();
    // The total row's u and limits, or the not-computed mark.
    void showTotalRowCells(bool computed);
    // The configuration's greyed rows 3 and 4.
    void applyConfigurationColours();

    // The grid's events.
    void SS_ButtonClicked(int col, int row);
    void SS_Change(int col, int row);
    void SS_Click(int col, int row);
    void SS_DblClick(int col, int row);
    void SS_LeaveCell(int col, int row, int newCol, int newRow);
    void SS_RightClick(int col, int row);
    // Commits a value typed into the remembered cell before another control acts.
    void commitTypedCell();

    // The typed report-back of the windows that deliver a result.
    void CmdFormControl_Click(const RandomSourceResult& result);
    void CmdFormControl_Click(const DisplayPrecisionResult& result);
    void CmdFormControl_Click(const NotesResult& result);
    void CmdFormControl_Click(const ReportOptionsResult& result);
    void CmdFormControl_Click(const UserLabelResult& result);
    void CmdFormControl_Click(const SourceRowResult& result);
    void CmdFormControl_Click(const ReliabilityModelResult& result);
    void CmdFormControl_Click(const OperatorResult& result);
    void CmdFormControl_Click(const UserDefinedResult& result);
    void CmdFormControl_Click(const ResolutionResult& result);
    void CmdFormControl_Click(const EnvironmentResult& result);
    void CmdFormControl_Click(const BiasResult& result);
    // What the report options window reports to.
    ResultReceiver<ReportOptionsResult> reportOptionsReceiver();
    // What rows 8, 9 and 11 hand their worksheet: the row's receiver and the
    // one for a close without a result.
    ResultReceiver<SourceRowResult> sourceRowReceiver();
    CancelReceiver rowCancelReceiver(int row);
    // Opens the reliability model worksheet with the table as its receiver.
    void showReliabilityModelWorksheet(bool subject);

    // What the cell edits and the command receiver ask of the window.
    QString cellText(int row, int col) const override;
    void setCellText(int row, int col, const QString& text) override;
    void activateCell(int col, int row) override;
    QString gridCellText() const override;
    void setGridCellText(const QString& text) override;
    bool formLoading() const override;
    void setPainting(bool on) override;
    void setScreenCaption() override;
    void refreshTable() override;
    void refreshBiasRows() override;
    void refreshIncludeColumn() override;
    void fillDegreesOfFreedomColumn() override;
    void fillTypeColumn() override;
    void shadeRow(int row) override;
    void showTotalErrorLimits() override;
    void setTypeCellGreyed(int row, bool greyed) override;
    void showUnitHeadings(const QString& units) override;
    void showParameterName() override;
    void showReliabilityBoxes() override;
    void refreshStepMarks() override;
    void growthChanged() override;
    void recomputeTotalRow() override;
    QString growthSigmaText() const override;
    void showWorksheet(int row) override;
    void openAnalysisCommand() override;

    // The cell last entered or clicked and its text then.
    int GridRow = 0;
    int GridCol = 0;
    QString GridCellText;

signals:
    // What the screen around the table shows or does.
    void captionRequested();
    void refreshRequested();
    void parameterNameChanged();
    void reliabilityChanged();
    void stepsChanged();
    void growthInputsChanged();
    void totalRowChanged();
    void openAnalysisRequested();
    void userLabelChanged(const QString& label);
    // The columns after the grid was laid out, for the growth row under it.
    void columnsLaidOut(const MainGridColumns& columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WorksheetOpeners;

    void layOut();
    bool gridKeyPressed(QKeyEvent* event);

    Analysis& analysis_;
    Session& session_;
    Settings& settings_;
    const WorksheetServices& services_;
    QWidget* owner_;
    ErrorSourceTableScreen screen_;
    SpreadGrid* SS = nullptr;
    bool updating_ = false;
    bool leavingCell_ = false;
};
