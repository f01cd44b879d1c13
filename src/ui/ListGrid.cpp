/*
 * Turns the grid's zero-based Qt signals into callbacks that count from 1, and runs the Edit
 * commands and the delimiter questions of the list windows. ListGrid adds a signal sent just
 * before a cell's editor opens, and ConnectListGrid passes it on with the others. RunListEdit
 * hands each changing command to the window's own write function and keeps Insert Row within the
 * row limit.
 */
#include "ui/ListGrid.h"

#include "platform/UiServices.h"
#include "ui/EditCommands.h"

ListGrid::ListGrid(QWidget* parent) : SpreadGrid(parent) {
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

// Signals only when an edit can really begin: a valid, editable cell, no edit under way and a
// trigger the grid accepts. AllEditTriggers is what a call from code passes. The signal precedes
// the base call, so a handler can still fill the cell's list.
bool ListGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && state() != EditingState && (index.flags() & Qt::ItemIsEditable) &&
        (trigger == AllEditTriggers || (editTriggers() & trigger)))
        emit editModeStarting(index.row() + 1, index.column() + 1);
    return SpreadGrid::edit(index, trigger, event);
}

// Qt gives the row first; all callbacks but change take the column first, hence the swaps. The
// functions are copied, so events need not outlive the call.
void ConnectListGrid(ListGrid* grid, QObject* context, const ListGridEvents& events) {
    QObject::connect(grid, &QTableWidget::itemChanged, context,
                     [change = events.change](QTableWidgetItem* item) {
                         change(item->row() + 1, item->column() + 1);
                     });
    QObject::connect(grid, &ListGrid::editModeStarting, context,
                     [editMode = events.editMode](int row, int column) { editMode(column, row); });
    QObject::connect(
        grid, &QTableWidget::currentCellChanged, context,
        [leave = events.leaveCell](int row, int column, int previousRow, int previousColumn) {
            // Without a previous cell Qt reports -1, which arrives here as column 0 and row 0.
            leave(previousColumn + 1, previousRow + 1, column + 1, row + 1);
        });
    QObject::connect(grid, &QTableWidget::cellClicked, context,
                     [click = events.click](int row, int column) { click(column + 1, row + 1); });
    QObject::connect(
        grid, &QTableWidget::cellDoubleClicked, context,
        [dblClick = events.dblClick](int row, int column) { dblClick(column + 1, row + 1); });
}

namespace {

// Rows pushed past the list's last row would be lost.
bool insertRowFits(SpreadGrid* grid, int maxRows) {
    // With maxRows 50, data down to row 49 and rows 3 to 4 selected, count is 2 and 49 + 2 = 51,
    // so the insert is refused. Below the last data row only blank rows move, so any insert
    // passes.
    const int first = grid->IsBlockSelected() ? grid->SelBlockRow() : grid->ActiveRow();
    const int count = grid->IsBlockSelected() ? grid->SelBlockRow2() - grid->SelBlockRow() + 1 : 1;
    const int last = grid->DataRowCnt();
    if (first < 1 || last < first || last + count <= maxRows)
        return true;
    MsgBox(QStringLiteral("The list holds at most %1 rows: %2 rows cannot be inserted before "
                          "row %3.")
               .arg(maxRows)
               .arg(count)
               .arg(first),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Insert Row"));
    return false;
}

}  // namespace

void RunListEdit(SpreadGrid* grid, ListEdit command, int maxRows,
                 const std::function<void(const QString&)>& write) {
    switch (command) {
        case ListEdit::Cut:
            write(QStringLiteral("Cut"));
            break;
        case ListEdit::Copy:
            SpreadsheetEdit(grid, QStringLiteral("Copy"));
            break;
        case ListEdit::Paste:
            write(QStringLiteral("Paste"));
            break;
        case ListEdit::Delete:
            write(QStringLiteral("Delete"));
            break;
        case ListEdit::InsertRow:
            if (!insertRowFits(grid, maxRows))
                break;
            // Runs only after the check above, so the trimming below takes rows off the end
            // without losing data: 52 rows lose rows 52 and 51.
            write(QStringLiteral("Insert Row"));
            // The rows pushed past the end are blank.
            while (grid->rowCount() > maxRows)
                grid->removeRow(grid->rowCount() - 1);
            break;
        case ListEdit::DeleteRow:
            write(QStringLiteral("Delete Row"));
            break;
    }
}

QChar AskListSaveDelimiter(const QString& fileName) {
    const QString title = QStringLiteral("Text File Structure for ") + fileName;
    MsgAnswer a = MsgBox(QStringLiteral("Do you want to save the file in tab-delimited format?"),
                         MsgButtons::YesNoCancel, MsgIcon::Question, title);
    if (a == MsgAnswer::Yes)
        return QLatin1Char('\t');
    if (a == MsgAnswer::Cancel)
        return {};
    a = MsgBox(QStringLiteral("Do you want to save the file in comma-delimited format?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, title);
    if (a == MsgAnswer::Yes)
        return QLatin1Char(',');
    // Only a second No gets this message; Cancel ends quietly. Both return a null QChar, which
    // callers must test for.
    if (a == MsgAnswer::No)
        MsgBox(QStringLiteral("File must be either tab- or comma-delimited."));
    return {};
}
