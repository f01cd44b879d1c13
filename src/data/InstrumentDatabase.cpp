#include "data/InstrumentDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "model/State.h"

namespace {

// Opens the database in a connection of its own and closes it again, so that
// no database stays open between user actions.
template <typename Work>
void withDatabase(const QString& path, Work work) {
    const QString name = QStringLiteral("upgrade-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READWRITE"));
        if (db.open()) {
            work(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

void OpenInstrumentDatabase(const QString& path) {
    // SQLite keeps text of any length, so the control number needs no widening.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (InstrumentDatabasePath.isEmpty() || !QFileInfo(InstrumentDatabasePath).isFile())
        return;
    withDatabase(InstrumentDatabasePath, [](QSqlDatabase& db) {
        if (!db.tables().contains(QStringLiteral("Parameters")))
            return;
        const QSqlRecord fields = db.record(QStringLiteral("Parameters"));
        struct Field {
            const char* name;
            const char* type;
        };
        const Field wanted[] = {{"Resolution Increment", "DOUBLE"},
                                {"Resolution Increment Entered", "BOOLEAN"},
                                {"Resolution Units Index", "INTEGER"},
                                {"Digital Resolution Index", "INTEGER"}};
        for (const Field& f : wanted) {
            if (fields.contains(QString::fromLatin1(f.name)))
                continue;
            // Field names come from the fixed list above, never from input.
            QSqlQuery q(db);
            q.exec(QStringLiteral("ALTER TABLE [Parameters] ADD COLUMN [%1] %2")
                       .arg(QString::fromLatin1(f.name), QString::fromLatin1(f.type)));
        }
    });
}

void DefineInstrumentFields() {}

void DefineParameterFields() {}
