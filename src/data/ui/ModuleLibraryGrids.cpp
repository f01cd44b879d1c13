/*
 * Fills, sizes and connects a read-only list of module records, and loads and sorts a grid of
 * parameter records. The list runs on a model that looks values up in the records when the view
 * asks, while the grid gets a copy of each text in its cells. Rows and columns count from 0 in the
 * model and from 1 in the grid and in the callbacks, so the code shifts by one at each crossing.
 * The list must be set up before it is filled or connected, because setting the model creates the
 * selection model both steps use.
 */
#include "data/ui/ModuleLibraryGrids.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryFields.h"
#include "data/ModuleLibraryRecords.h"
#include "platform/ui/SpreadGrid.h"

namespace {

const QString kHeadingStyle = QStringLiteral(
    "QHeaderView::section { background-color: rgb(200, 210, 240); font-weight: bold; }");

// These texts serve both as headings and as the field names by which records are read, so
// rewording one breaks the lookup. The order matters too: the first five are hidden, and the first
// one settles ties in the sort.
const char* const kLibraryParameterColumns[] = {
    "Parameter Index", "Module Index",   "Category Index", "Category Type",
    "Category Name",   "Parameter Name", "Description"};

}  // namespace

// Field positions are looked up once, in the first record, and then used for every row, so all the
// records must come from the same query layout. With no rows each position is -1. The changes
// stand between the reset calls so that views drop their old indexes.
void ModuleRecordsModel::setRecords(const QList<QSqlRecord>& rows) {
    beginResetModel();
    rows_ = rows;
    fieldOf_.clear();
    for (const QString& f : moduleListFields())
        fieldOf_ << (rows_.isEmpty() ? -1 : rows_.first().indexOf(f));
    endResetModel();
}

int ModuleRecordsModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ModuleRecordsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(moduleListFields().size());
}

QVariant ModuleRecordsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size() ||
        index.column() >= fieldOf_.size())
        return {};
    const int field = fieldOf_[index.column()];
    const QSqlRecord& r = rows_[index.row()];
    // A field the record lacks and a null value both show as empty text.
    return field < 0 || r.isNull(field) ? QString() : r.value(field).toString();
}

const QStringList& ModuleRecordsModel::headings() const {
    return moduleListFields();
}

// The model goes in first: the columns must exist before they can be hidden. Their number comes
// from the field list, so this works before records are loaded.
void setUpModuleList(QTableView* view, ModuleRecordsModel* model) {
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStyleSheet(kHeadingStyle);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    for (int c = 0; c < 3; ++c)
        view->setColumnHidden(c, true);
}

void fillModuleList(QTableView* view, ModuleRecordsModel* model, const QList<QSqlRecord>& rows) {
    // Holds back the selection model's signals until the function ends, so replacing the rows does
    // not reach the moved callback as if the user had changed rows.
    const QSignalBlocker quiet(view->selectionModel());
    model->setRecords(rows);
    const QStringList& fields = moduleListFields();
    // Widths from the first rows' texts: a long library is not measured
    // row by row.
    view->horizontalHeader()->setResizeContentsPrecision(200);
    view->resizeColumnsToContents();
    // The hidden keys are passed over. A column measured at 40 pixels becomes 60, and one at 400
    // becomes 260.
    for (int c = 3; c < fields.size(); ++c)
        view->setColumnWidth(c, std::clamp(view->columnWidth(c), 60, 260));
}

void connectModuleList(QTableView* view, QObject* context,
                       const std::function<void(int column, int row)>& click,
                       const std::function<void(int row)>& moved) {
    // The cell at model row 4, column 3 is reported as column 4, row 5.
    QObject::connect(view, &QTableView::clicked, context,
                     [click](const QModelIndex& i) { click(i.column() + 1, i.row() + 1); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, context,
                     [click](int section) { click(section + 1, 0); });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
                     [moved](const QModelIndex& now, const QModelIndex& before) {
                         // At the first selection before is invalid and its row is -1, so that
                         // move is reported too.
                         if (now.isValid() && now.row() != before.row())
                             moved(now.row() + 1);
                     });
}

int moduleRowOf(const QList<QSqlRecord>& modules, qint64 moduleIndex) {
    for (int i = 0; i < modules.size(); ++i) {
        if (recordText(modules[i], QStringLiteral("Module Index")).toLongLong() == moduleIndex)
            return i + 1;
    }
    return modules.isEmpty() ? 0 : 1;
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
    // A module's thirty rows at the least; more for a longer list, and back
    // to thirty after one.
    grid->setMaxRows(std::max(kLibraryRows, int(rows.size())));
    clearParameterGrid(grid);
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
    // Hidden cells count as well, so a row that holds nothing but keys is still sorted. The empty
    // rows after the last filled one stay out; they would otherwise sort to the top.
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
        // The hidden cells are carried along, so a row keeps its keys when it moves.
        rows << cells;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [column](const QStringList& a, const QStringList& b) {
                         const int k = a[column - 1].compare(b[column - 1], Qt::CaseInsensitive);
                         if (k != 0)
                             return k < 0;
                         // Equal texts are ordered by Parameter Index as a number, which puts 9
                         // before 10; as text, 10 would come first.
                         return a[0].toLongLong() < b[0].toLongLong();
                     });
    const SpreadGrid::CellBatch batch(*grid);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 1; c <= 7; ++c)
            grid->setCellText(r + 1, c, rows[r][c - 1]);
    }
}
