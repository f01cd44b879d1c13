#pragma once
// What the list windows (the equipment used list, the root variables list)
// share about their grids: a grid that tells when a cell's edit begins, and
// the Edit commands on its rows.
#include <QString>
#include <functional>

#include "platform/ui/SpreadGrid.h"

// The list grid: tells when a cell is about to be edited, so that a list
// cell gets its entries before its list opens.
class ListGrid final : public SpreadGrid {
    Q_OBJECT
public:
    using SpreadGrid::edit;
    // Edited by a double click, the edit key or typing.
    explicit ListGrid(QWidget* parent = nullptr);
    // A cell is being edited.
    bool editing() const { return state() == EditingState; }

signals:
    void editModeStarting(int row, int column);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

// The grid's events as the list windows take them, rows and columns from 1.
struct ListGridEvents {
    // A cell's text has changed: each change, also the window's own.
    std::function<void(int row, int column)> change;
    // A cell's edit begins (before its list opens).
    std::function<void(int column, int row)> editMode;
    // The active cell moves from (column, row) to (newColumn, newRow).
    std::function<void(int column, int row, int newColumn, int newRow)> leaveCell;
    std::function<void(int column, int row)> click;
    std::function<void(int column, int row)> dblClick;
};
// Connects the events for as long as context lives.
void ConnectListGrid(ListGrid* grid, QObject* context, const ListGridEvents& events);

// The Edit commands every list window has.
enum class ListEdit { Cut, Copy, Paste, Delete, InsertRow, DeleteRow };

// Runs the command on the grid's selected block or active cell. Copy changes
// nothing and goes straight to the grid; the others go through write, the
// window's own edit of its grid (given the grid command's name). Insert Row
// is refused with a message when it would push listed rows past maxRows,
// and leaves the grid maxRows rows long.
void RunListEdit(SpreadGrid* grid, ListEdit command, int maxRows,
                 const std::function<void(const QString&)>& write);

// Asks how a list saved as text is delimited: a tab, a comma, or nothing
// (cancelled or refused, with the message said).
QChar AskListSaveDelimiter(const QString& fileName);
