#pragma once
// The System Model window's module parameters: the parameter grid, with each
// row's button to its worksheets and the typed entries converted at once,
// under its header and the "Add Parameters from Output Equation" button.
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "model/analysis/StateGroups.h"

class ModuleEquations;
class SpreadGrid;

class SystemModelParameterPanel final : public QWidget {
    Q_OBJECT
public:
    // Names are checked against `equations` and the module input's name
    // that `inputVariable` gives. `quiet` is the window's flag for its own
    // updates, set meanwhile and honoured by the controls' handlers.
    SystemModelParameterPanel(Analysis& analysis, Session& session,
                              const ModuleEquations& equations, bool& quiet,
                              std::function<QString()> inputVariable, int spacing, QWidget* parent);
    ~SystemModelParameterPanel() override;

    // Every row of the module shown, as stored.
    void showParameterRows();
    // Row r's values as stored, its description and name as they stand.
    void writeRowCells(int row);
    // The descriptions and names as shown go into the module's tables.
    void StoreParameterNames();
    // The names the output equation does not use marked bold and red;
    // whether `inputVariable` is one of them.
    bool markNamesNotInEquation(const QString& inputVariable);
    void showComponentHeader(const QString& outputUnits);
    // The selected block of rows (first, last), or the active row.
    std::pair<int, int> selectedParameterRows() const;
    // A cell changed as if typed, `before` its text when it was entered.
    void enterCell(int row, int column, const QString& before);
    // Where a worksheet's report-back makes the active cell again.
    void setReturnCell(int row, int column);
    void setReturnColumn(int column);
    void returnToCell();
    // The grid, its cell editor included, gaining and losing the focus:
    // the window's items for a row follow, and Find/Replace acts on it.
    void ss_data_GotFocus();
    void ss_data_LostFocus();
    // The row's "Edit" button (column 0): the worksheets of the row.
    void ss_data_CellClicked(int row, int column);
    void applyFonts();
    // The columns by the grid's width, each in proportion to its sample.
    void sizeColumns();

signals:
    void statusChanged(const QString& first, const QString& second);
    // A description, name or value of a row about to be taken.
    void parametersEdited();
    // Row `row` taken: `named` when its name changed.
    void rowEntered(int row, bool named);
    void worksheetChosen(int index);
    // The focus came into the grid (true) or left it.
    void gridFocusChanged(bool in);
    void addParametersClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    void ss_data_LeaveCell(int row, int column);
    bool CheckDuplicateVariableName(int row);
    int currentModule() const;

    Analysis& analysis_;
    Session& session_;
    const ModuleEquations& equations_;
    bool& quiet_;
    std::function<QString()> inputVariable_;
    SpreadGrid* ss_data{};
    QWidget* pnl_AddParameters{};
    // The text of the grid cell when it was entered.
    QString editStartText_;
    // The cell made active again after a worksheet reported back.
    int returnRow_ = 0;
    int returnCol_ = 0;
};
