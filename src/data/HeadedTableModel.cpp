#include "data/HeadedTableModel.h"

QVariant HeadedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const QStringList& h = headings();
    return section >= 0 && section < h.size() ? QVariant(h[section]) : QVariant();
}
