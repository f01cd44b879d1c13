#include "data/RecordSet.h"

#include <QSqlField>

RecordSet::RecordSet(QObject* parent) : QAbstractTableModel(parent) {}

UnitsDatabaseResult RecordSet::bind(const QString& path, const QString& table, const QString& sql,
                                    const QVariantList& values) {
    QList<QSqlRecord> rows;
    QSqlRecord fields;
    {
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
        if (!db.isOpen())
            return db.status();
        if (UnitsDatabaseResult r = db.exec(sql, values, &rows, &fields); !r.ok())
            return r;
    }
    beginResetModel();
    path_ = path;
    table_ = table;
    sql_ = sql;
    values_ = values;
    fields_ = fields;
    rows_ = std::move(rows);
    current_ = rows_.isEmpty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(current_);
    return {};
}

UnitsDatabaseResult RecordSet::refresh() {
    if (!isBound())
        return UnitsDatabaseResult::fileNotFound(path_);
    return bind(path_, table_, sql_, values_);
}

void RecordSet::setCurrentRow(int row) {
    const int next = row >= 0 && row < recordCount() ? row : -1;
    if (next == current_)
        return;
    current_ = next;
    emit currentRowChanged(current_);
}

QVariant RecordSet::value(int row, const QString& field) const {
    if (row < 0 || row >= recordCount())
        return {};
    return rows_.at(row).value(field);
}

bool RecordSet::hasField(const QString& field) const {
    return fields_.indexOf(field) >= 0;
}

QString RecordSet::keyField() const {
    if (table_ == QLatin1String("Instruments"))
        return QStringLiteral("Item Index");
    if (table_ == QLatin1String("Parameters"))
        return QStringLiteral("Parameter Index");
    return {};
}

qint32 RecordSet::keyAt(int row) const {
    const QVariant v = value(row, keyField());
    bool ok = false;
    const qint32 key = v.toInt(&ok);
    return ok && !v.isNull() ? key : -1;
}

int RecordSet::rowOfKey(qint32 key) const {
    const int column = fields_.indexOf(keyField());
    if (column < 0)
        return -1;
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant v = rows_.at(i).value(column);
        if (!v.isNull() && v.toLongLong() == key)
            return i;
    }
    return -1;
}

int RecordSet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordCount();
}

int RecordSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fields_.count();
}

QVariant RecordSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= recordCount() || index.column() >= fields_.count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = rows_.at(index.row()).value(index.column());
    return v.isNull() ? QVariant() : v;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < fields_.count() ? fields_.fieldName(section) : QVariant();
    return section + 1;
}
