#pragma once
// Insert and Delete Row of a System Model view's parameter grid: the steps
// both views take, in their order, around the module panel's row commands.
#include <QString>
#include <QStringList>
#include <utility>

class ModulePanel;
struct Analysis;
struct Session;

// What the row steps ask of the view's parameter grid.
class ParameterRowsView {
public:
    virtual ~ParameterRowsView() = default;
    // The module whose rows the grid shows (1 to 10), 0 for none.
    virtual int rowsModule() const = 0;
    // Whether the focus is in the parameter grid.
    virtual bool rowsFocused() const = 0;
    // The first and last row selected (1 to 30).
    virtual std::pair<int, int> selectedRows() const = 0;
    // The cell being typed and the names typed into the tables, so that they
    // move with their rows.
    virtual void storeTypedRows() = 0;
    // The grid after rows were inserted at `first`.
    virtual void showInsertedRows(int first) = 0;
    // The grid after the rows named `names` were deleted from module m at
    // `first`: the module's equation and coefficients follow.
    virtual void showDeletedRows(int m, int first, const QStringList& names) = 0;
};

// The message when a row command finds the focus outside the grid.
extern const QString kInsertRowFocusText;
extern const QString kDeleteRowFocusText;

// Empty rows in place of the selected ones, which move down; false when
// refused (the user told) or nothing was done.
bool InsertSelectedParameterRows(ModulePanel& panel, Session& session, ParameterRowsView& view);
// The selected rows deleted once the user agreed where any holds data;
// false when refused, declined or nothing was done.
bool DeleteSelectedParameterRows(ModulePanel& panel, const Analysis& analysis, Session& session,
                                 ParameterRowsView& view);
