#pragma once
// A small units database, written through SQLite directly.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

struct FixtureUnit {
    const char* area;
    const char* units;
    const char* group;
    double multiplier;
};

inline bool makeUnitsDatabase(const QString& path, const QStringList& areas,
                              const QList<FixtureUnit>& units, bool withTables = true) {
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        if (withTables) {
            ok = ok && q.exec("CREATE TABLE [Areas] ([Measurement Area] TEXT)");
            ok = ok && q.exec(
                           "CREATE TABLE [Units] ([Measurement Area] TEXT, [Units] TEXT, "
                           "[Units Group] TEXT, [Multipliers] DOUBLE)");
        } else {
            ok = ok && q.exec("CREATE TABLE [Other] ([x] TEXT)");
        }
        for (const QString& a : areas) {
            ok = ok && q.prepare("INSERT INTO [Areas] VALUES (?)");
            q.addBindValue(a);
            ok = ok && q.exec();
        }
        for (const FixtureUnit& u : units) {
            ok = ok && q.prepare("INSERT INTO [Units] VALUES (?, ?, ?, ?)");
            q.addBindValue(QString::fromUtf8(u.area));
            q.addBindValue(QString::fromUtf8(u.units));
            q.addBindValue(QString::fromUtf8(u.group));
            q.addBindValue(u.multiplier);
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Areas "Electrical", "Ohm's Law" and "length"; units out of order on purpose.
inline bool makeSampleUnitsDatabase(const QString& path) {
    return makeUnitsDatabase(path, {"Ohm's Law", "length", "Electrical", "Empty"},
                             {{"Electrical", "kV", "Volts", 1000},
                              {"Electrical", "mV", "Volts", 0.001},
                              {"Electrical", "V", "Volts", 1},
                              {"Electrical", "mA", "Amperes", 0.001},
                              {"Ohm's Law", "ohm", "Resistance", 1},
                              {"Ohm's Law", "kohm", "Resistance", 1000},
                              {"length", "mm", "Metres", 0.001}});
}
