#pragma once
// A read-only table model whose columns carry headings and whose rows are
// numbered from 1 down the side.
#include <QAbstractTableModel>
#include <QStringList>

class HeadedTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // A column's heading across the top (none past the last), the row's
    // number from 1 down the side.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    virtual const QStringList& headings() const = 0;
};
