#include "data/ui/ModuleLibraryGrids.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryRecords.h"
#include "platform/ui/SpreadGrid.h"

namespace {

const QString kHeadingStyle = QStringLiteral(
    "QHeaderView::section { background-color: rgb(200, 210, 240); font-weight: bold; }");

const char* const kLibraryParameterColumns[] = {
    "Parameter Index", "Module Index",   "Category Index", "Category Type",
    "Category Name",   "Parameter Name", "Description"};

}  // namespace

void setUpModuleList(QTableView* view, QStandardItemModel* model) {
    model->setHorizontalHeaderLabels(moduleListFields());
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStyleSheet(kHeadingStyle);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    for (int c = 0; c < 3; ++c)
        view->setColumnHidden(c, true);
}

void fillModuleList(QTableView* view, QStandardItemModel* model, const QList<QSqlRecord>& rows) {
    const QSignalBlocker quiet(view->selectionModel());
    model->removeRows(0, model->rowCount());
    const QStringList& fields = moduleListFields();
    model->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c)
            model->setItem(r, c, new QStandardItem(recordText(rows[r], fields[c])));
    }
    // Widths from the first rows' texts: a long library is not measured
    // row by row.
    view->horizontalHeader()->setResizeContentsPrecision(200);
    view->resizeColumnsToContents();
    for (int c = 3; c < fields.size(); ++c)
        view->setColumnWidth(c, std::clamp(view->columnWidth(c), 60, 260));
}

void setUpParameterGrid(SpreadGrid* grid, int rows) {
    grid->setMaxRows(rows);
    grid->setMaxCols(7);
    for (int c = 1; c <= 7; ++c) {
        grid->setColHeaderText(c, QString::fromLatin1(kLibraryParameterColumns[c - 1]));
        grid->setColHidden(c, c <= 5);
    }
    grid->setColAlignment(6, Qt::AlignCenter);
    grid->horizontalHeader()->setStyleSheet(kHeadingStyle);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColWidth(6, 240);
}

void clearParameterGrid(SpreadGrid* grid) {
    grid->ClearRange(1, 1, 7, grid->MaxRows(), true);
}

void showParameterRecords(SpreadGrid* grid, const QList<QSqlRecord>& rows) {
    clearParameterGrid(grid);
    if (rows.size() > grid->MaxRows())
        grid->setMaxRows(int(rows.size()));
    const SpreadGrid::CellBatch batch(*grid);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 7; ++c)
            grid->setCellText(
                r + 1, c + 1,
                recordText(rows[r], QString::fromLatin1(kLibraryParameterColumns[c])));
    }
}

void sortParameterGrid(SpreadGrid* grid, int column) {
    if (column < 1 || column > 7)
        return;
    int last = 0;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        for (int c = 1; c <= 7; ++c) {
            if (!grid->cellText(r, c).isEmpty())
                last = r;
        }
    }
    QList<QStringList> rows;
    for (int r = 1; r <= last; ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << grid->cellText(r, c);
        rows << cells;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [column](const QStringList& a, const QStringList& b) {
                         const int k = a[column - 1].compare(b[column - 1], Qt::CaseInsensitive);
                         if (k != 0)
                             return k < 0;
                         return a[0].toLongLong() < b[0].toLongLong();
                     });
    const SpreadGrid::CellBatch batch(*grid);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 1; c <= 7; ++c)
            grid->setCellText(r + 1, c, rows[r][c - 1]);
    }
}
