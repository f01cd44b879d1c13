#pragma once
// What the two module library windows share about their grids: the module
// list (the 22 [Modules] fields, the three keys hidden) and the parameter
// grid (the 7 [Parameter List] fields, the five keys hidden), how records go
// into them, and the parameter grid's in-place sort.
#include <QList>
#include <QSqlRecord>
#include <functional>

#include "data/HeadedTableModel.h"

class QTableView;
class SpreadGrid;

// The module list's rows: the [Modules] records as read, shown field by
// field in table order (a long library costs no item per cell).
class ModuleRecordsModel final : public HeadedTableModel {
    Q_OBJECT
public:
    using HeadedTableModel::HeadedTableModel;
    void setRecords(const QList<QSqlRecord>& rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    const QStringList& headings() const override;

private:
    QList<QSqlRecord> rows_;
    QList<int> fieldOf_;  // the record's field of each column, -1 for none
};

// The module list over its model: rows selected whole, not editable, headers
// bold on the window's heading colour.
void setUpModuleList(QTableView* view, ModuleRecordsModel* model);
// The list's clicks reach click with the column and the row from 1 (row 0 for
// a heading); moving to another row, by mouse or keyboard, reaches moved with
// the row from 1.
void connectModuleList(QTableView* view, QObject* context,
                       const std::function<void(int column, int row)>& click,
                       const std::function<void(int row)>& moved);
// Replaces the list's rows with the records (no selection signal raised).
void fillModuleList(QTableView* view, ModuleRecordsModel* model, const QList<QSqlRecord>& rows);
// The row (from 1) of the module with that [Module Index]; the first row when
// none has it, 0 when there are no modules.
int moduleRowOf(const QList<QSqlRecord>& modules, qint64 moduleIndex);

// The parameter grid: rows rows, captions, keys hidden, names centred.
void setUpParameterGrid(SpreadGrid* grid, int rows);
// Empties every cell (the rows stay).
void clearParameterGrid(SpreadGrid* grid);
// The records in rows 1 on, after emptying the grid; it has 30 rows, or as
// many as the records.
void showParameterRecords(SpreadGrid* grid, const QList<QSqlRecord>& rows);
// Sorts rows 1 to the last row holding data, ascending by column (6 name,
// 7 description) without regard to letter case; ties keep the stored order.
void sortParameterGrid(SpreadGrid* grid, int column);
