#pragma once
// The one way into the SQLite files of the reference databases: a connection
// per operation (open, work, close), the letter-case-blind name collation on
// every connection, fully fetched statements with bound values, and the
// engine error numbers that the messages use, derived in one place.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <functional>

struct UnitsDatabaseResult {
    enum class Error {
        None,
        FileNotFound,        // no file at the path (3024)
        UnrecognizedFormat,  // damaged, not a database (3049), or without the tables (3343)
        NoRow,               // the row to change is not in the table (3265): removed meanwhile
        Other,
    };
    // The error numbers that the messages tell apart.
    static constexpr int FileNotFoundNumber = 3024;
    static constexpr int DiskErrorNumber = 3043;
    static constexpr int DamagedNumber = 3049;
    static constexpr int ItemNotFoundNumber = 3265;
    // The connection was refused by this layer, which has said why already.
    static constexpr int RefusedNumber = 3279;
    static constexpr int WrongFormatNumber = 3343;

    Error error = Error::None;
    int number = 0;       // 0 when ok; one of the numbers above, or SQLite's primary result code
    QString description;  // the engine's own words
    bool ok() const { return error == Error::None; }

    static UnitsDatabaseResult fileNotFound(const QString& path);
    static UnitsDatabaseResult wrongFormat(const QString& text);
    static UnitsDatabaseResult noRow();
    bool noRowFound() const { return error == Error::NoRow; }
    // The result of a failed SQLite call, from its (extended) result code.
    static UnitsDatabaseResult fromEngine(int code, const QString& text);
};

// The collation that compares names as the reference databases always have:
// without letter case, for every script (NOCASE folds ASCII only). Statements
// that compare or order names name it; the files never do.
inline constexpr const char* kNameCollation = "VELMORAN_NOCASE";

// Copies the database at source to target in one step: a consistent copy is
// written beside the target and renamed over it only when complete and, with
// verify, accepted by it. A target that the program may not write (a file
// without write permission) fails as every other save does, and stays as it
// was; on any failure no new file stays.
UnitsDatabaseResult copyDatabaseFile(const QString& source, const QString& target,
                                     const std::function<bool(const QString&)>& verify = {});

// The damage check of a reference database before it is used: the engine's
// full check on a connection of its own, one that may write where the file
// may be written (it writes nothing), so that rows breaking their table's
// CHECK constraints count too. Why the file cannot be opened, when it cannot.
UnitsDatabaseResult checkDatabaseFile(const QString& path);
// Whether a failed check found a database file damaged: the file begins as
// every database of the engine does, so it is no other kind of file.
bool isDamagedDatabaseFile(const UnitsDatabaseResult& check, const QString& path);

class DatabaseConnection {
public:
    enum class Mode {
        ReadOnly,
        ReadWrite,  // an existing file only
        Create,     // a new file only: fails when the path exists
    };
    DatabaseConnection(const QString& path, Mode mode);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    bool isOpen() const { return status_.ok(); }
    // Why the open failed; ok once open.
    const UnitsDatabaseResult& status() const { return status_; }
    QSqlDatabase& database() { return db_; }

    // The tables of the file, as stored.
    QStringList tables();
    // Runs one statement with bound values, fetching every row it gives;
    // fields receives the statement's columns, also when it gives no row.
    UnitsDatabaseResult exec(const QString& sql, const QVariantList& values = {},
                             QList<QSqlRecord>* rows = nullptr, QSqlRecord* fields = nullptr);
    // The rows the last statement run by exec inserted, changed or deleted:
    // 0 when an update or delete found no row (another program removed it).
    int rowsChanged() const { return rowsChanged_; }
    // The field names of a table in their order; empty when there is no such table.
    QStringList fieldNames(const QString& table);
    // The engine's full check of the file: every page, each index against its
    // table, the constraints of every row (CHECK constraints only on a
    // connection that may write: the engine keeps them for no other). A file
    // that fails it is damaged (DamagedNumber), whatever the engine found.
    UnitsDatabaseResult integrityCheck();
    // Work in one transaction: committed when it returns ok, rolled back otherwise.
    UnitsDatabaseResult transaction(const std::function<UnitsDatabaseResult()>& work);
    // A transaction held over a run of statements that must land together or
    // not at all. It takes the write lock at once, so that what the run reads
    // after begin stays true until its commit. A connection closed without a
    // commit rolls back.
    UnitsDatabaseResult begin();
    UnitsDatabaseResult commit();
    void rollback();

    // A statement prepared once and run again with new values, for many rows
    // of the same shape.
    class Statement {
    public:
        Statement(DatabaseConnection& db, const QString& sql);
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        const UnitsDatabaseResult& status() const { return status_; }
        // rows receives what the statement gives (a RETURNING clause, say).
        UnitsDatabaseResult exec(const QVariantList& values, QList<QSqlRecord>* rows = nullptr);

    private:
        DatabaseConnection& db_;
        QSqlQuery query_;
        UnitsDatabaseResult status_;
    };

    // How long one statement may run before it is stopped with a failure;
    // a statement known to end may be given longer.
    static constexpr int kStatementSeconds = 3;
    void allowSeconds(int seconds) { seconds_ = seconds; }

private:
    void startStatement();

    int seconds_ = kStatementSeconds;
    int rowsChanged_ = 0;
    QString name_;
    QSqlDatabase db_;
    UnitsDatabaseResult status_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
};
