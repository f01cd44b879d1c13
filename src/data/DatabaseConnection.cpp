/*
 * Opens SQLite files through Qt's SQL driver, runs statements on them under a time limit and
 * reports failures as UnitsDatabaseResult values. The constructor either leaves an open connection
 * or stores why it failed, and the statement methods then return that stored status instead of
 * touching the engine. startStatement moves the deadline that the progress handler polls, so it
 * runs before a statement is prepared, executed or committed. Driver errors pass through failure
 * into fromEngine, which picks the number that the messages use. The free functions for checking
 * and copying a file each work on a short-lived connection of their own.
 */
#include "data/DatabaseConnection.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include "platform/TextFile.h"
#include "platform/UiServices.h"

UnitsDatabaseResult UnitsDatabaseResult::fileNotFound(const QString& path) {
    return {Error::FileNotFound, FileNotFoundNumber,
            QStringLiteral("Could not find file '%1'.").arg(path)};
}

UnitsDatabaseResult UnitsDatabaseResult::wrongFormat(const QString& text) {
    return {Error::UnrecognizedFormat, WrongFormatNumber, text};
}

UnitsDatabaseResult UnitsDatabaseResult::noRow() {
    return {Error::NoRow, ItemNotFoundNumber, QStringLiteral("The row is no longer in the table.")};
}

UnitsDatabaseResult UnitsDatabaseResult::fromEngine(int code, const QString& text) {
    // SQLite keeps the primary code in the low byte of an extended one: 266 (a failed read, 10 +
    // 256) is masked to 10, SQLITE_IOERR, and becomes a disk error.
    switch (code & 0xff) {
        // This function is for calls that failed, so even a success code gives a result that is
        // not ok; its number stays 0 and only the text explains it.
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return {Error::Other, 0, text};
        case SQLITE_CANTOPEN:
            return {Error::FileNotFound, FileNotFoundNumber, text};
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {Error::UnrecognizedFormat, DamagedNumber, text};
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return {Error::Other, DiskErrorNumber, text};
        case SQLITE_INTERRUPT:
            return {Error::Other, SQLITE_INTERRUPT,
                    QStringLiteral("The database gave no answer within %1 seconds; the query "
                                   "was stopped.")
                        .arg(DatabaseConnection::kStatementSeconds)};
        case SQLITE_ERROR:
            // A header field the engine cannot take (the schema format) is
            // a damaged file, not a failed statement.
            if (text.contains(QStringLiteral("unsupported file format")))
                return {Error::UnrecognizedFormat, DamagedNumber, text};
            // A missing table or column has no result code of its own, so the engine's wording
            // decides. The error stays Other: noRowFound is false here although the number equals
            // that of noRow.
            if (text.contains(QStringLiteral("no such table")) ||
                text.contains(QStringLiteral("no such column")))
                return {Error::Other, ItemNotFoundNumber, text};
            return {Error::Other, SQLITE_ERROR, text};
        // Other codes keep their primary value, so a unique constraint failure, 2067, is reported
        // as 19.
        default:
            return {Error::Other, code & 0xff, text};
    }
}

namespace {

// Qt hands over the engine's code as a string. When it holds no number, SQLITE_ERROR stands in,
// which still lets fromEngine sort the failure by its text.
UnitsDatabaseResult failure(const QSqlError& e) {
    bool known = false;
    const int code = e.nativeErrorCode().toInt(&known);
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return UnitsDatabaseResult::fromEngine(known ? code : SQLITE_ERROR, text);
}

// The engine passes lengths in bytes and text without a terminator, so each view is built from
// half the length: 10 bytes are 5 UTF-16 units. Only the sign of the result counts, and 0 makes
// two names equal, as with "Volt" and "VOLT".
int compareNames(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QStringView x(static_cast<const char16_t*>(a), lengthA / 2);
    const QStringView y(static_cast<const char16_t*>(b), lengthB / 2);
    return x.compare(y, Qt::CaseInsensitive);
}

// Polled by the engine while a statement runs: past the deadline the
// statement ends with SQLITE_INTERRUPT.
int pastDeadline(void* deadline) {
    return std::chrono::steady_clock::now() >
           *static_cast<const std::chrono::steady_clock::time_point*>(deadline);
}

// The collation goes onto the driver's own handle, which is only safe when
// the driver and this program share one SQLite library. Every statement on
// the connection is bounded in time, so that no file (a view over an endless
// recursive query, say) can hold the program.
bool registerNameCollation(QSqlDatabase& db, std::chrono::steady_clock::time_point* deadline,
                           QString& why) {
    const QVariant handle = db.driver()->handle();
    // The cast further down reads the variant's content as a sqlite3 pointer, so the type name has
    // to match first.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        why = QStringLiteral("The database driver gives no SQLite connection.");
        return false;
    }
    QSqlQuery q(db);
    const QString linked = QString::fromLatin1(sqlite3_libversion());
    if (!q.exec(QStringLiteral("select sqlite_version()")) || !q.next() ||
        q.value(0).toString() != linked) {
        why = QStringLiteral(
                  "The database driver uses SQLite %1, but Velmoran was built with SQLite %2.")
                  .arg(q.value(0).toString(), linked);
        return false;
    }
    q.finish();
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    // SQLITE_UTF16_ALIGNED makes the engine pass native-endian text at even addresses, which the
    // char16_t cast in compareNames relies on.
    if (!h || sqlite3_create_collation_v2(h, kNameCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                          compareNames, nullptr) != SQLITE_OK) {
        why = QStringLiteral("The name comparison could not be set up on the database.");
        return false;
    }
    // The handler runs about every 1000 virtual machine steps and keeps the pointer, not the time.
    // The deadline must therefore stay at its address while the connection is open, which holds
    // for a member of a class that cannot be copied.
    sqlite3_progress_handler(h, 1000, pastDeadline, deadline);
    return true;
}

// The flag lasts for the whole run of the program, so later refusals show only in the status of
// their connection, under RefusedNumber.
void tellRefusalOnce(const QString& why) {
    static bool told = false;
    if (told)
        return;
    told = true;
    MsgBox(why + QLatin1Char('\n') +
               QStringLiteral("The reference databases cannot be opened until the program and "
                              "its SQLite library are installed from the same release."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Library Mismatch"));
}

}  // namespace

DatabaseConnection::DatabaseConnection(const QString& path, Mode mode) {
    const QFileInfo file(path);
    if (mode == Mode::Create) {
        if (path.trimmed().isEmpty() || file.exists()) {
            status_ = UnitsDatabaseResult::fromEngine(
                SQLITE_CANTOPEN, QStringLiteral("The file '%1' exists already.").arg(path));
            return;
        }
    } else if (path.isEmpty() || !file.isFile()) {
        status_ = UnitsDatabaseResult::fileNotFound(path);
        return;
    }
    // Qt keeps connections in a global list by name, so a fresh UUID lets several be open at once,
    // even on one file. The early returns above leave name_ empty, which tells the destructor that
    // nothing was registered.
    name_ = QStringLiteral("velmoran-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // A URI names the open mode, so that opening never creates a file. A
    // write-protected file is opened for reading only, so that a write fails
    // (SQLite's "readonly database") also for the superuser, who could write
    // it: the owner's write bit counts, as the settings file's does.
    const bool writeProtected = mode == Mode::ReadWrite &&
                                (!file.isWritable() || !(file.permissions() & QFile::WriteOwner));
    // Indexed by Mode, so the order must follow the enum: ReadOnly 0, ReadWrite 1, Create 2.
    const char* modes[] = {"ro", "rw", "rwc"};
    const char* openMode = writeProtected ? "ro" : modes[static_cast<int>(mode)];
    // Full encoding keeps a "?", "#" or "%" in a file name from being read as part of the URI's
    // syntax, where it would cut the path short or hide the mode.
    db_.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=") + QLatin1String(openMode));
    // A lock held by another connection is waited for up to 500 milliseconds before the statement
    // fails as busy.
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=500"));
    if (!db_.open()) {
        status_ = failure(db_.lastError());
        return;
    }
    QString why;
    if (!registerNameCollation(db_, &deadline_, why)) {
        tellRefusalOnce(why);
        db_.close();
        status_ = {UnitsDatabaseResult::Error::Other, UnitsDatabaseResult::RefusedNumber, why};
        return;
    }
    // The first read of the file: a file that is no database fails here.
    startStatement();
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        status_ = failure(probe.lastError());
        probe.finish();
        db_.close();
    }
}

// db_ is emptied before removeDatabase because Qt counts a connection as in use while a
// QSqlDatabase still refers to it. Any Statement made on this connection must be gone by then too.
DatabaseConnection::~DatabaseConnection() {
    if (db_.isOpen())
        db_.close();
    db_ = QSqlDatabase();
    if (!name_.isEmpty())
        QSqlDatabase::removeDatabase(name_);
}

// A failed query also gives an empty list, so a caller that must tell it from a file without
// tables has to look further.
QStringList DatabaseConnection::tables() {
    QList<QSqlRecord> rows;
    QStringList out;
    if (exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, &rows)
            .ok()) {
        for (const QSqlRecord& r : rows)
            out << r.value(0).toString();
    }
    return out;
}

// One deadline covers preparing, running and fetching. Fetched rows are appended to what the list
// already holds, and a failure during the fetch leaves the rows read so far in it.
UnitsDatabaseResult DatabaseConnection::exec(const QString& sql, const QVariantList& values,
                                             QList<QSqlRecord>* rows, QSqlRecord* fields) {
    if (!isOpen())
        return status_;
    startStatement();
    // Cleared first, so that a statement that fails does not leave the count of the one before.
    rowsChanged_ = 0;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failure(q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return failure(q.lastError());
    // Qt answers -1 when it has no count, which becomes 0 here.
    rowsChanged_ = std::max(q.numRowsAffected(), 0);
    // Taken before the first fetch, so the columns are known even when no row follows.
    if (fields)
        *fields = q.record();
    if (rows) {
        while (q.next())
            rows->append(q.record());
        // next returns false at the end and on an error alike; only lastError tells a complete
        // result from one stopped at the deadline.
        if (q.lastError().isValid())
            return failure(q.lastError());
    }
    q.finish();
    return {};
}

QStringList DatabaseConnection::fieldNames(const QString& table) {
    QList<QSqlRecord> rows;
    QStringList out;
    if (exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}, &rows)
            .ok()) {
        for (const QSqlRecord& r : rows)
            out << r.value(0).toString();
    }
    return out;
}

// The argument 1 ends the check at the first problem, whose text becomes the description; a sound
// file gives the single row "ok". When the statement itself fails, say at the deadline, that
// failure is returned, so the number need not be DamagedNumber.
UnitsDatabaseResult DatabaseConnection::integrityCheck() {
    QList<QSqlRecord> check;
    if (UnitsDatabaseResult r = exec(QStringLiteral("PRAGMA integrity_check(1)"), {}, &check);
        !r.ok())
        return r;
    if (check.size() == 1 && check[0].value(0).toString() == QLatin1String("ok"))
        return {};
    return UnitsDatabaseResult::fromEngine(
        SQLITE_CORRUPT, check.isEmpty() ? QStringLiteral("database disk image is malformed")
                                        : check[0].value(0).toString());
}

UnitsDatabaseResult checkDatabaseFile(const QString& path) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    return db.isOpen() ? db.integrityCheck() : db.status();
}

// DamagedNumber also comes from SQLITE_NOTADB, which a file of any other kind can cause, so the
// file's start decides. The 16 bytes are 15 characters and the closing zero; a shorter or
// unreadable file gives false.
bool isDamagedDatabaseFile(const UnitsDatabaseResult& check, const QString& path) {
    if (check.number != UnitsDatabaseResult::DamagedNumber)
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// The work must not begin or end a transaction itself, since SQLite does not nest them. Statements
// that it runs through exec set their own deadlines.
UnitsDatabaseResult DatabaseConnection::transaction(
    const std::function<UnitsDatabaseResult()>& work) {
    if (!isOpen())
        return status_;
    startStatement();
    if (!db_.transaction())
        return failure(db_.lastError());
    UnitsDatabaseResult r = work();
    // The work may have used up the last deadline, and the commit needs its full time.
    startStatement();
    if (r.ok() && !db_.commit())
        r = failure(db_.lastError());
    // Reached after failed work and after a failed commit, since the latter can leave the
    // transaction open.
    if (!r.ok())
        db_.rollback();
    return r;
}

UnitsDatabaseResult DatabaseConnection::begin() {
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// Unlike transaction, this does not roll back when the commit fails; the caller calls rollback or
// closes the connection.
UnitsDatabaseResult DatabaseConnection::commit() {
    if (!isOpen())
        return status_;
    startStatement();
    if (!db_.commit())
        return failure(db_.lastError());
    return {};
}

void DatabaseConnection::rollback() {
    if (isOpen())
        db_.rollback();
}

// Starts from the connection's status, so on a closed connection nothing is prepared and exec
// returns the reason. The connection is held by reference and must outlive the statement.
DatabaseConnection::Statement::Statement(DatabaseConnection& db, const QString& sql)
    : db_(db), query_(db.db_), status_(db.status_) {
    if (!status_.ok())
        return;
    db_.startStatement();
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        status_ = failure(query_.lastError());
}

// Values are bound by position, replacing those of the previous run. A failed run is returned but
// not stored in status_, so the next one can still go ahead. The connection's rowsChanged is not
// updated on this path.
UnitsDatabaseResult DatabaseConnection::Statement::exec(const QVariantList& values,
                                                        QList<QSqlRecord>* rows) {
    if (!status_.ok())
        return status_;
    db_.startStatement();
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, values[i]);
    UnitsDatabaseResult r;
    if (!query_.exec()) {
        r = failure(query_.lastError());
    } else if (rows) {
        while (query_.next())
            rows->append(query_.record());
        if (query_.lastError().isValid())
            r = failure(query_.lastError());
    }
    // Reset, so that nothing of it stays in progress when the run commits.
    query_.finish();
    return r;
}

// The handler reads deadline_ through its pointer, so the new time counts from the next poll. A
// limit set by allowSeconds takes effect here, at the next start.
void DatabaseConnection::startStatement() {
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
}

UnitsDatabaseResult copyDatabaseFile(const QString& source, const QString& target,
                                     const std::function<bool(const QString&)>& verify) {
    PendingSave save(target);
    FileFailure failure;
    // VACUUM INTO accepts a target that is missing or empty, so the empty file made here can be
    // filled.
    const QString copy = save.createEmpty(&failure);
    if (copy.isEmpty())
        return UnitsDatabaseResult::fromEngine(SQLITE_CANTOPEN, failure.description);
    UnitsDatabaseResult r;
    {
        // The scope closes the source before the copy is verified and put in place. A source that
        // did not open needs no test of its own, because exec returns its status.
        DatabaseConnection db(source, DatabaseConnection::Mode::ReadOnly);
        // A copy reads every page once and cannot run without end: a large
        // file may take its time.
        db.allowSeconds(600);
        r = db.exec(QStringLiteral("VACUUM INTO ?"), {copy});
    }
    // verify is given the path of the unfinished copy, not the target, which is still untouched at
    // this point.
    if (r.ok() && verify && !verify(copy))
        r = UnitsDatabaseResult::wrongFormat(QStringLiteral("The copy is incomplete."));
    if (r.ok() && !save.commit(&failure))
        r = UnitsDatabaseResult::fromEngine(SQLITE_CANTOPEN, failure.description);
    return r;
}
