#pragma once
// The scratch database of the data import: one SQLite database in memory per
// import screen, holding the one table that the current source was read into.
// The columns are named by us (c1, c2, ...), the source's headings are kept
// beside them, and every value enters as a bound parameter, so that no text of
// a source ever becomes part of a statement. A new table replaces the shown
// one only when it was read completely.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct ImportTable {
    QString name;          // empty while nothing was read
    QStringList headings;  // the source's field names, column by column
    qint64 rows = 0;
};

class ImportScratch {
public:
    ImportScratch();
    ~ImportScratch();
    ImportScratch(const ImportScratch&) = delete;
    ImportScratch& operator=(const ImportScratch&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const ImportTable& table() const { return table_; }
    // The tables the database holds (a test's look).
    QStringList tableNames() const;

    // The most columns a table of the scratch database takes (SQLite's own
    // bound); a source wider than this is refused.
    static constexpr int kMostColumns = 2000;

    // A new table with these headings, filled row by row; the shown table
    // stays until commitFill.
    bool beginFill(const QStringList& headings, QString* error = nullptr);
    // One row of exactly the headings' count of values; a null or empty value
    // is stored as Null.
    bool addRow(const QStringList& values, QString* error = nullptr);
    bool addRow(const QVariantList& values, QString* error = nullptr);
    // The new table becomes the one shown, under name, and the former goes.
    bool commitFill(const QString& name, QString* error = nullptr);
    // The new table is dropped; the shown one stays.
    void abandonFill();
    // Drops the shown table.
    void clear();

    // Whether every value of the shown table's column reads as a number;
    // found when first asked (a sort), so that reading a source does not wait
    // for it.
    bool isNumericColumn(int column) const;

    // Reading the shown table (the grid's model). Rows are numbered from 1 in
    // the order they were read.
    sqlite3* handle() const { return db_; }
    // "c1" ... for column 0 ...: the only identifiers a statement ever holds.
    static QString columnName(int column);
    // A table name of ours as a statement writes it.
    static QString quotedName(const QString& name);
    // The collation that orders and compares the texts letter case aside,
    // for every script.
    static constexpr const char* kTextCollation = "IMPORT_NOCASE";

private:
    bool exec(const QByteArray& sql, QString* error);
    bool bindAndStep(QString* error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    ImportTable table_;
    mutable QList<int> numeric_;  // per column: -1 not known yet, 0 or 1
    ImportTable filling_;
    bool inFill_ = false;
};
