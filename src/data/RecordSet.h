#pragma once
// The rows of one instrument-database query, fully fetched, with a current
// row: what a window's grid shows (a table model over the rows) and what the
// loaders and finders read and move. A row is named by its primary key; its
// position only says where it stands in this order.
#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include "data/DatabaseConnection.h"
#include "model/analysis/StateGroups.h"

class RecordSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSet(QObject* parent = nullptr);

    // The table the rows come from ("Instruments" or "Parameters"); empty
    // before the first query.
    const QString& table() const { return table_; }
    const QString& databasePath() const { return path_; }
    bool isBound() const { return !table_.isEmpty(); }

    // Runs the statement on the file and takes its rows in place of the old
    // ones, current row on the first; on a failure everything stays as it was.
    UnitsDatabaseResult bind(const QString& path, const QString& table, const QString& sql,
                             const QVariantList& values = {});
    // Runs the statement the rows came from again.
    UnitsDatabaseResult refresh();

    int recordCount() const { return static_cast<int>(rows_.size()); }
    // -1 when there is no current row.
    int currentRow() const { return current_; }
    // Out-of-range positions give -1.
    void setCurrentRow(int row);
    void moveFirst() { setCurrentRow(0); }
    void moveLast() { setCurrentRow(recordCount() - 1); }

    const QSqlRecord& record(int row) const { return rows_.at(row); }
    // The stored value of a field of a row; an invalid QVariant for a field
    // the rows lack.
    QVariant value(int row, const QString& field) const;
    bool hasField(const QString& field) const;

    // The primary key of a row, -1 when the rows have none.
    qint32 keyAt(int row) const;
    // The position of the row with that key, -1 when it is not there.
    int rowOfKey(qint32 key) const;
    // The key field of the table.
    QString keyField() const;

    // The row of that key read from the file and put after the others, the
    // order of the statement aside until the set is read again.
    UnitsDatabaseResult appendRowOfKey(qint32 key);
    // Drops a row from the set (the file is not touched); the current row
    // becomes none.
    void dropRow(int row);
    // Closes the set: no rows and no file; its fields stay for the grid.
    void close();

    // Cells that may be edited (off until set): a new value is written to the
    // file at once as one bound statement on the row's key, and the row is
    // read again. The key itself is never edited. An edited date is read in
    // the date format given, which outlives the set.
    void setEditable(const QString& dateFormat) { editDateFormat_ = &dateFormat; }
    bool isEditable() const { return editDateFormat_ != nullptr; }
    // Writes one field of a row, the value converted by the field's type
    // (an empty text is Null in a field that is no text); on a failure the
    // row keeps its stored value and the result tells Settings& settings, why.
    UnitsDatabaseResult writeField(const QString& dateFormat, int row, const QString& field,
                                   const QVariant& value);
    UnitsDatabaseResult writeField(Settings& settings, int row, const QString& field,
                                   const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a cell: writeField, a refusal told in the engine's words.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // A field of a row was written by an edit.
    void fieldWritten(int row, const QString& field);

private:
    UnitsDatabaseResult readRowOfKey(DatabaseConnection& db, qint32 key,
                                     QList<QSqlRecord>& rows) const;

    QString path_;
    QString table_;
    QString sql_;
    QVariantList values_;
    QSqlRecord fields_;
    QList<QSqlRecord> rows_;
    int current_ = -1;
    const QString* editDateFormat_ = nullptr;
};
