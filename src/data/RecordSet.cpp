/*
 * Keeps the rows of one query in memory as a Qt table model and writes single edits back to the
 * database. bind() runs the query and fills the model; the reading functions and the current row
 * then work on that copy. An edit arrives through setData() or writeField(), which converts the
 * typed text, updates the row and reads it back. Rows are addressed by position in memory but by
 * key in the database, so writing works only for the tables that keyField() knows.
 */
#include "data/RecordSet.h"

#include <cmath>
#include <optional>

#include <QSqlField>

#include "data/InstrumentDatabase.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

RecordSet::RecordSet(QObject* parent) : QAbstractTableModel(parent) {}

UnitsDatabaseResult RecordSet::bind(const QString& path, const QString& table, const QString& sql,
                                    const QVariantList& values) {
    // The query fills local lists first, so a failed bind leaves the old rows, the current row and
    // the binding as they were.
    QList<QSqlRecord> rows;
    QSqlRecord fields;
    {
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
        if (!db.isOpen())
            return db.status();
        if (UnitsDatabaseResult r = db.exec(sql, values, &rows, &fields); !r.ok())
            return r;
    }
    // refresh() passes the members themselves as arguments, so they must not be cleared before the
    // query has run.
    beginResetModel();
    path_ = path;
    table_ = table;
    sql_ = sql;
    values_ = values;
    fields_ = fields;
    rows_ = std::move(rows);
    current_ = rows_.isEmpty() ? -1 : 0;
    endResetModel();
    // Sent even when the current row was 0 before, because the row at that position may now be
    // another one.
    emit currentRowChanged(current_);
    return {};
}

UnitsDatabaseResult RecordSet::refresh() {
    if (!isBound())
        return UnitsDatabaseResult::fileNotFound(path_);
    // The current row goes back to the first one. A caller that wants to stay on its record has to
    // take keyAt() before and use rowOfKey() after.
    return bind(path_, table_, sql_, values_);
}

void RecordSet::setCurrentRow(int row) {
    // Any row out of range means no current row, and listeners hear of a change only when there is
    // one.
    const int next = row >= 0 && row < recordCount() ? row : -1;
    if (next == current_)
        return;
    current_ = next;
    emit currentRowChanged(current_);
}

QVariant RecordSet::value(int row, const QString& field) const {
    if (row < 0 || row >= recordCount())
        return {};
    // An unknown field gives an invalid value, just as a row out of range does; hasField() tells a
    // missing field from a Null.
    return rows_.at(row).value(field);
}

bool RecordSet::hasField(const QString& field) const {
    // Asks the fields of the query and not a row, so it does not depend on there being rows.
    return fields_.indexOf(field) >= 0;
}

QString RecordSet::keyField() const {
    if (table_ == QLatin1String("Instruments"))
        return QStringLiteral("Item Index");
    if (table_ == QLatin1String("Parameters"))
        return QStringLiteral("Parameter Index");
    // Without a key field keyAt() gives -1, rowOfKey() finds nothing and writeField() refuses.
    return {};
}

qint32 RecordSet::keyAt(int row) const {
    const QVariant v = value(row, keyField());
    bool ok = false;
    const qint32 key = v.toInt(&ok);
    // A Null in a whole-number column converts to 0 with ok set, so it needs its own test to keep
    // it from passing as key 0.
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
    // The table is flat: a valid parent is a cell, and cells have no children.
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
    // A typed Null is passed on as an invalid value, so views show an empty cell and not, say, a
    // 0.
    return v.isNull() ? QVariant() : v;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < fields_.count() ? fields_.fieldName(section) : QVariant();
    return section + 1;
}

namespace {

// The value a typed text stands for in a field of the type; nothing when it
// is none (why tells).
std::optional<QVariant> storedValue(const QString& dateFormat, FieldType type,
                                    const QVariant& typed, QString& why) {
    // There are two kinds of nothing here: a null QVariant is a Null to be stored, while nullopt
    // refuses the edit. A text field keeps its spaces and stores empty text as such; for the other
    // types blank text means Null.
    const QString text = typed.toString();
    if (type == FieldType::Text)
        return QVariant(text);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (type) {
        case FieldType::Boolean: {
            if (t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return QVariant(-1);
            if (t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return QVariant(0);
            // Any number other than zero is stored as -1, so "5" and "yes" give the same value.
            if (isNumericText(t))
                return QVariant(TextNumber(t) != 0.0 ? -1 : 0);
            why = QStringLiteral("\"%1\" is not Yes or No.").arg(t);
            return std::nullopt;
        }
        case FieldType::Date:
            if (const std::optional<QDate> d = readDate(t, dateFormat))
                return QVariant(d->toString(Qt::ISODate));
            why = QStringLiteral("\"%1\" is not a date.").arg(t);
            return std::nullopt;
        case FieldType::Double:
            if (isNumericText(t))
                return QVariant(TextNumber(t));
            break;
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::AutoKey:
            // Halves go away from zero, so a typed 2.5 is stored as 3.
            if (isNumericText(t))
                return QVariant(static_cast<qlonglong>(std::llround(TextNumber(t))));
            break;
        case FieldType::Text:
            break;
    }
    why = QStringLiteral("\"%1\" is not a number.").arg(t);
    return std::nullopt;
}

}  // namespace

UnitsDatabaseResult RecordSet::readRowOfKey(DatabaseConnection& db, qint32 key,
                                            QList<QSqlRecord>& rows) const {
    return db.exec(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(table_, keyField()),
                   {key}, &rows);
}

UnitsDatabaseResult RecordSet::writeField(Settings& settings, int row, const QString& field,
                                          const QVariant& value) {
    return writeField(settings.DateFormatString, row, field, value);
}

UnitsDatabaseResult RecordSet::writeField(const QString& dateFormat, int row, const QString& field,
                                          const QVariant& value) {
    const qint32 key = keyAt(row);
    const std::optional<ColumnDefinition> definition = instrumentDatabaseField(table_, field);
    // The key cannot be edited, since it is what finds the row again in the UPDATE and in the
    // reading after it.
    if (key < 0 || !definition || definition->name == keyField())
        return UnitsDatabaseResult::fromEngine(
            1, QStringLiteral("The field [%1] cannot be changed here.").arg(field));
    QString why;
    const std::optional<QVariant> stored = storedValue(dateFormat, definition->type, value, why);
    if (!stored)
        return UnitsDatabaseResult::fromEngine(1, why);
    QList<QSqlRecord> rows;
    {
        DatabaseConnection db(path_, DatabaseConnection::Mode::ReadWrite);
        // Names come from the table's layout, never from the edit.
        if (UnitsDatabaseResult r = db.exec(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%3] = ?")
                                                .arg(table_, definition->name, keyField()),
                                            {*stored, key});
            !r.ok())
            return r;
        // Read back on the same connection, so that memory holds what the table now gives and not
        // what was typed.
        if (UnitsDatabaseResult r = readRowOfKey(db, key, rows); !r.ok())
            return r;
    }
    if (!rows.isEmpty()) {
        // This row comes from SELECT *, while data() reads by column position, so the bound query
        // has to give the table's columns in the same order.
        rows_[row] = rows.first();
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    emit fieldWritten(row, definition->name);
    return {};
}

UnitsDatabaseResult RecordSet::appendRowOfKey(qint32 key) {
    if (!isBound())
        return UnitsDatabaseResult::fileNotFound(path_);
    QList<QSqlRecord> rows;
    {
        DatabaseConnection db(path_, DatabaseConnection::Mode::ReadOnly);
        if (UnitsDatabaseResult r = readRowOfKey(db, key, rows); !r.ok())
            return r;
    }
    // The row is added at the end whether or not it meets the bound query's conditions or order,
    // and the current row stays. A key that is not found adds nothing and still counts as success.
    if (!rows.isEmpty()) {
        beginInsertRows({}, recordCount(), recordCount());
        rows_.append(rows.first());
        endInsertRows();
    }
    return {};
}

void RecordSet::dropRow(int row) {
    if (row < 0 || row >= recordCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    // Rows after the dropped one move up, so the old position could mean another record; no row is
    // current until the caller sets one.
    current_ = -1;
    emit currentRowChanged(current_);
}

void RecordSet::close() {
    beginResetModel();
    rows_.clear();
    path_.clear();
    table_.clear();
    sql_.clear();
    values_.clear();
    current_ = -1;
    endResetModel();
    // Sent after the reset has ended, so that listeners find the model already empty.
    emit currentRowChanged(current_);
}

Qt::ItemFlags RecordSet::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // editDateFormat_ is also the switch for editing: while it is unset, no cell can be edited and
    // setData() refuses.
    if (editDateFormat_ && index.isValid() && fields_.fieldName(index.column()) != keyField())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSet::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editDateFormat_ || role != Qt::EditRole || !index.isValid() ||
        index.row() >= recordCount())
        return false;
    const QVariant before = rows_.at(index.row()).value(index.column());
    // An edit that changes nothing writes nothing.
    if ((before.isNull() ? QString() : before.toString()) == value.toString())
        return false;
    const UnitsDatabaseResult r =
        writeField(*editDateFormat_, index.row(), fields_.fieldName(index.column()), value);
    if (!r.ok()) {
        // The message gives the reason, and false leaves the cell with the value it had.
        MsgBox(r.description, MsgButtons::OK);
        return false;
    }
    return true;
}
