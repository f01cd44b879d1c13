// Access sources: the program's own ".mdb" files are SQLite databases, read
// through the database layer for reading only; a database of the original
// engine is read through the MDB Tools ODBC driver, which never writes.
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "data/DatabaseConnection.h"
#include "data/SourceFiles.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

enum class AccessKind { Missing, Unreadable, Sqlite, Jet, Foreign };

AccessKind kindOf(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return AccessKind::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return AccessKind::Unreadable;
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return AccessKind::Sqlite;
    const QByteArrayView engine = QByteArrayView(head).sliced(std::min<qsizetype>(4, head.size()));
    if (engine.startsWith("Standard Jet DB") || engine.startsWith("Standard ACE DB"))
        return AccessKind::Jet;
    return AccessKind::Foreign;
}

SourceReadResult kindFailure(AccessKind kind, const QString& path) {
    using E = SourceReadResult::Error;
    switch (kind) {
        case AccessKind::Missing:
            return {E::FileMissing, path};
        case AccessKind::Unreadable:
            return {E::Damaged, QStringLiteral("The file cannot be opened for reading.")};
        default:
            return {E::NotThisType, QStringLiteral("The file is not an Access database.")};
    }
}

// The tables of a SQLite database in the order they were made.
QStringList sqliteTables(DatabaseConnection& db) {
    QList<QSqlRecord> rows;
    QStringList out;
    if (db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                               "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                {}, &rows)
            .ok()) {
        for (const QSqlRecord& r : rows)
            out << r.value(0).toString();
    }
    return out;
}

// An ODBC attribute value in braces, so that no character of it can end
// the attribute or start another.
QString braced(const QString& value) {
    QString v = value;
    v.replace(u'}', QStringLiteral("}}"));
    return u'{' + v + u'}';
}

class JetConnection {
public:
    explicit JetConnection(const QString& path)
        : name_(QStringLiteral("velmoran-import-") +
                QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            return;
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        db_.setDatabaseName(QStringLiteral("DRIVER={MDBTools};DBQ=") +
                            braced(QFileInfo(path).absoluteFilePath()) + u';');
        db_.open();
    }
    ~JetConnection() {
        if (db_.isValid()) {
            db_.close();
            db_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
        }
    }
    JetConnection(const JetConnection&) = delete;
    JetConnection& operator=(const JetConnection&) = delete;

    bool open() const { return db_.isValid() && db_.isOpen(); }
    QSqlDatabase& database() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

SourceReadResult noJetReader() {
    return {SourceReadResult::Error::NoReader,
            QStringLiteral("Databases of the original Access engine are read through the MDB "
                           "Tools ODBC driver, which is not installed.")};
}

// The listed spelling of a table name typed in any letter case.
QString listedName(const QStringList& tables, const QString& typed) {
    for (const QString& t : tables) {
        if (t.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

// A field's text: a whole number with all its digits, a real one with every
// digit its double holds (under the regional decimal separator, as the
// import reads it), anything else as its text.
QString fieldText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return sheetNumberText(value.toDouble())
                .replace(QLatin1Char('.'), decimalSeparatorInUse());
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return QString::number(value.toULongLong());
        default:
            return valueText(value);
    }
}

SourceReadResult streamQuery(QSqlQuery& q, const QString& sql, const SourceRowSink& sink) {
    using E = SourceReadResult::Error;
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return {E::Damaged, q.lastError().text()};
    const QSqlRecord fields = q.record();
    QStringList headings;
    for (int c = 0; c < fields.count(); ++c)
        headings << fields.fieldName(c);
    if (!sink.headings(headings))
        return {E::Stopped, {}};
    QStringList cells;
    while (q.next()) {
        cells.clear();
        for (int c = 0; c < fields.count(); ++c)
            cells << fieldText(q.value(c));
        if (!sink.row(cells))
            return {E::Stopped, {}};
    }
    if (q.lastError().isValid())
        return {E::Damaged, q.lastError().text()};
    return {};
}

}  // namespace

SourceReadResult listAccessTables(const QString& path, QStringList& tables) {
    tables.clear();
    const AccessKind kind = kindOf(path);
    if (kind == AccessKind::Sqlite) {
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
        if (!db.isOpen())
            return {SourceReadResult::Error::Damaged, db.status().description};
        tables = sqliteTables(db);
        return {};
    }
    if (kind == AccessKind::Jet) {
        JetConnection jet(path);
        if (!jet.open())
            return noJetReader();
        tables = jet.database().tables(QSql::Tables);
        return {};
    }
    return kindFailure(kind, path);
}

SourceReadResult readAccessTable(const QString& path, const QString& table,
                                 const SourceRowSink& sink) {
    using E = SourceReadResult::Error;
    const AccessKind kind = kindOf(path);
    if (kind == AccessKind::Sqlite) {
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
        if (!db.isOpen())
            return {E::Damaged, db.status().description};
        // The listing runs under a long limit, which the reading then keeps.
        db.allowSeconds(3600);
        const QString name = listedName(sqliteTables(db), table);
        if (name.isEmpty())
            return {E::TableMissing, table};
        QSqlQuery q(db.database());
        QString quoted = name;
        quoted.replace(u'"', QStringLiteral("\"\""));
        return streamQuery(q, QStringLiteral("SELECT * FROM \"") + quoted + u'"', sink);
    }
    if (kind == AccessKind::Jet) {
        JetConnection jet(path);
        if (!jet.open())
            return noJetReader();
        const QString name = listedName(jet.database().tables(QSql::Tables), table);
        if (name.isEmpty())
            return {E::TableMissing, table};
        QSqlQuery q(jet.database());
        return streamQuery(
            q,
            QStringLiteral("SELECT * FROM ") +
                jet.database().driver()->escapeIdentifier(name, QSqlDriver::TableName),
            sink);
    }
    return kindFailure(kind, path);
}

