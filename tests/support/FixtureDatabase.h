#pragma once
// Fixture databases from the SQL scripts in tests/fixtures/databases, run
// statement by statement through QSqlQuery, so that the program's own
// creation is never what the tests check it against.
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "support/Fixtures.h"

inline QString fixtureScriptPath(const QString& script) {
    return fixturePath("/databases/") + script;
}

// The statements of a script (a statement ends with ";" at the end of a
// line); with a section, only those after the line "-- section" up to the
// next such line.
inline QStringList fixtureStatements(const QString& script, const QString& section = {}) {
    QFile f(fixtureScriptPath(script));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression marker(QStringLiteral("^-- (\\w+)$"));
    QStringList out;
    QString current;
    bool inSection = section.isEmpty();
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = marker.match(line.trimmed());
        if (m.hasMatch()) {
            inSection = section.isEmpty() || m.captured(1) == section;
            continue;
        }
        if (!inSection || line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            out << current.trimmed().chopped(1);
            current.clear();
        }
    }
    return out;
}

// Runs the statements on the database file at path (created when missing).
inline bool runFixtureStatements(const QString& path, const QStringList& statements,
                                 QString* error = nullptr) {
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& s : statements) {
            QSqlQuery q(db);
            if (ok && !q.exec(s)) {
                ok = false;
                if (error)
                    *error = q.lastError().text() + QStringLiteral(" in ") + s;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Every row of a query on the file at path, each as its values in order;
// error gets the reason when the query cannot run.
inline QList<QVariantList> fixtureRows(const QString& path, const QString& sql,
                                       QString* error = nullptr) {
    QList<QVariantList> out;
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (!q.exec(sql) && error)
            *error = q.lastError().text();
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// A units database in the program's layout with the rows of the scripts.
inline bool makeUnitsFixture(const QString& path, const QStringList& rowScripts = {},
                             const QStringList& extra = {}) {
    QStringList statements = fixtureStatements(QStringLiteral("units_schema.sql"));
    for (const QString& s : rowScripts)
        statements += fixtureStatements(s);
    return runFixtureStatements(path, statements + extra);
}

// Overwrites the first page of a table of the database: the schema still
// lists its tables in their layout, the engine's check of the file fails.
inline bool damageTable(const QString& path, const QString& table) {
    const QList<QVariantList> root = fixtureRows(
        path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table));
    QFile f(path);
    if (root.size() != 1 || !f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = f.read(100);
    const int pageSize = (quint8(head[16]) << 8) | quint8(head[17]);
    return f.seek(qint64(root[0][0].toInt() - 1) * pageSize) &&
           f.write(QByteArray(64, '\xff')) == 64;
}

// A units database of the sample rows whose table of units is damaged.
inline bool makeDamagedUnitsFixture(const QString& path) {
    return makeUnitsFixture(path, {QStringLiteral("units_sample.sql")}) &&
           damageTable(path, QStringLiteral("Units"));
}

// Holds a write lock on a database file for its lifetime, as another program
// in the middle of a change would.
class LockedDatabase {
public:
    explicit LockedDatabase(const QString& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        locked_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~LockedDatabase() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool locked() const { return locked_; }

private:
    QString name_;
    bool locked_ = false;
};
