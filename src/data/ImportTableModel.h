#pragma once
// The rows of the scratch table as the import screen's grid shows them: the
// row count at once, the rows fetched by blocks as they come into view, so
// that the first rows show without waiting for the whole table. Sorting,
// finding and the parameter import's item filter work on columns by their
// position and bound values; no heading ever enters a statement.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/HeadedTableModel.h"

class ImportScratch;

class ImportTableModel : public HeadedTableModel {
    Q_OBJECT
public:
    explicit ImportTableModel(ImportScratch& scratch, QObject* parent = nullptr);

    // The scratch's table was replaced (or cleared): shows it unsorted and
    // unfiltered.
    void reload();
    // Only the rows whose columns hold exactly these values (column, value).
    // The count of rows that remain.
    qint64 setFilter(const QList<QPair<int, QString>>& equal);
    // Rows ordered by the column (numbers as numbers when every value of the
    // column is one), rows of equal value in the order read.
    void sortByColumn(int column, Qt::SortOrder order);
    // The first row (from 0, in the order shown) whose value in the column
    // begins with text, letter case aside; an empty text finds the first row
    // with any value. -1 when none does.
    int findPrefix(int column, const QString& text) const;

    // The cell's text ("" for Null).
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    const QStringList& headings() const override { return headings_; }

private:
    // The rows of view, in view order: identity (empty order_) or the order.
    qint64 rowIdAt(int row) const;
    const QStringList& rowAt(int row) const;
    void rebuildOrder();
    QString whereClause() const;
    QString orderClause() const;

    ImportScratch& scratch_;
    QString table_;
    QStringList headings_;
    qint64 count_ = 0;
    bool identity_ = true;
    std::vector<qint64> order_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QList<QPair<int, QString>> filter_;
    // Fetched rows by block of the view.
    mutable QHash<int, QList<QStringList>> blocks_;
    mutable QList<int> blockAge_;
};
