#pragma once
// The module's parameters in the System GUI window: the "Parameters" page
// (the parameter grid, a row an error source with its name, uncertainty,
// confidence, limits, coefficient and component) and the strip under the
// views, whose status panels name the row or table shown and whose module
// input panels, lined up with the grid's columns, show the module's input.
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "system/ui/ParameterRowSteps.h"

class ModuleEquations;
class ModulePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class SpreadGrid;
struct Analysis;
struct ModulePanelFiles;
struct RecalcOutcome;
struct ParameterRowCells;
struct Session;

class ParameterGridPanel final : public QObject, private ParameterRowsView {
    Q_OBJECT
public:
    // Places a control of the module data panel at its design place (twips).
    using Placer = std::function<void(QWidget*, const QRect&)>;
    // The strip goes onto `moduleData`; `grid` is the name the module
    // commands know the parameter grid by; `moduleInBox` gives the module
    // the number box names (0 for none); the input name box is as tall as
    // the text of `window`'s font. `quiet` is set while the window writes
    // its module panel itself.
    ParameterGridPanel(Analysis& analysis, Session& session, ModulePanel& panel,
                       ModuleEquations& equations, const ModulePanelFiles& files, bool& quiet,
                       std::function<int()> moduleInBox,
                       const QWidget* window, QWidget* moduleData, const Placer& place,
                       SpreadGrid*& grid, QObject* parent);
    // The page onto the views strip.
    void addPageTo(QTabWidget* views);
    // Columns, rows, alignment and colours of the grid, as the window loads.
    void setUpGrid();

    // ---- the strip ----
    void setStatus(const QString& name, const QString& row);
    void setStatusName(const QString& name);
    void setStatusRow(const QString& row);
    // The status line's second panel holds "Module 10" whole.
    void fitStatusStrip();
    int stripHeight() const;
    void placeStrip(int top, int width);
    // The strip's panels the view `view` shows (the module input's only
    // with a module in the number box); the "Parameters" view's grid takes
    // the focus on its first cell.
    void showForView(int view, bool module);
    QString inputVariableName() const;
    void setInputCoefficient(const QString& text);
    // The grid, the status and the module input emptied.
    void clear();

    // ---- the grid ----
    // Sizes the parameter grid to its page and lines the module input strip
    // up with its columns.
    void SetupParameterGrid();
    // -1 when the output equation uses every parameter name and the input
    // variable, 1 when it uses some, 0 when none; the unused ones are marked.
    int MarkParametersNotInEquation(const QString& equation);
    void StoreParameterNames();
    void showParameterRows();
    void showModuleInput();
    // A committed coefficient shown in its row, the row's coefficient cell
    // active.
    void showCommittedRow(int row, const ParameterRowCells& cells);
    // The grid's selected rows, else its active row (1 to 30).
    std::pair<int, int> selectedParameterRows() const;
    // The cell a worksheet's report-back makes active again.
    void rememberCell(int row, int column);
    // Row and column of the cell remembered; 0, 0 for none.
    std::pair<int, int> savedCell() const { return {savedCellRow_, savedCellCol_}; }
    void restoreSavedCell();
    // A cell edited elsewhere (the Edit menu), with the text it had.
    void leaveCellFrom(int row, int column, const QString& was);
    void ss_data_LeaveCell(int row, int column);
    void ss_data_CellMoved(int newColumn, int newRow);
    // A click on a cell of the grid (column 0 the row header).
    void ss_data_CellClicked(int column, int row);
    // The coefficients recomputed shown, and what follows them; the
    // messages window only when `showMessages`.
    void showRecalc(const RecalcOutcome& out, bool showMessages, QWidget* messageParent);
    // Messages that wait for Recalc or Update, in the status line.
    void showHeldMessages(const QString& text);
    void txt_InputVariableName_GotFocus();
    void txt_InputVariableName_LostFocus();
    // True when the grid's active row has a parameter for a worksheet;
    // otherwise the user is told why not.
    bool CheckParameterSelected();

    // ---- rows ----
    // Edit > Insert Row and Delete Row on the selected rows.
    void EditInsertRows();
    void EditDeleteRows();

signals:
    // A click on a row's header: the Worksheets pop-up.
    void rowHeaderClicked();
    // A click on a cell: whether any row has a name (the row commands).
    void rowsNamed(bool named);
    // A name typed into the grid was stored.
    void parameterNamesChanged();
    // The module's uncertainty, then the system's tables, follow an entry.
    void moduleUncertaintyChanged();
    void tablesOutdated();
    // The input variable was stored: the output equation shows it.
    void inputVariableEntered();
    void editMenuOutdated();
    // Rows moved: the parameter list and the chosen row's coefficient
    // equation follow.
    void rowsMoved();
    // Rows named `names` were deleted from module `module`: its equation
    // and coefficients follow.
    void rowsDeleted(int module, const QStringList& names);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row steps' view of the grid.
    int rowsModule() const override;
    bool rowsFocused() const override;
    std::pair<int, int> selectedRows() const override;
    void storeTypedRows() override;
    void showInsertedRows(int first) override;
    void showDeletedRows(int m, int first, const QStringList& names) override;

private:
    // The status line's name panel, without the tip a held-messages text left.
    void showParamName(const QString& text);
    void buildStrip(QWidget* moduleData, const Placer& place);
    void connectGrid();
    void showMovedRows(int first);

    Analysis& analysis_;
    Session& session_;
    ModulePanel& panel_;
    ModuleEquations& equations_;
    const ModulePanelFiles& files_;
    bool& quiet_;
    std::function<int()> moduleInBox_;
    const QWidget* window_ = nullptr;
    QWidget* moduleData_ = nullptr;
    QWidget* parametersPage_ = nullptr;
    QTabWidget* views_ = nullptr;
    SpreadGrid* ss_data = nullptr;
    QFrame* pnl_InputLabel = nullptr;
    QLabel* pnl_ParamName = nullptr;
    QLabel* pnl_SSRow = nullptr;
    QLabel* inputLabel_ = nullptr;
    QFrame* pnl_InputName = nullptr;
    QLineEdit* txt_InputVariableName = nullptr;
    QLabel* pnl_InputSigma = nullptr;
    QLabel* pnl_InputCoefficient = nullptr;
    QLabel* pnl_InputUncertainty = nullptr;
    int savedCellRow_ = 0;
    int savedCellCol_ = 0;
    QString editStartText_;
};
