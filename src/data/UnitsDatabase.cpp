#include "data/UnitsDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// SQLite's result code for a file that is not a database.
const QString kNotADatabase = QStringLiteral("26");

UnitsDatabaseResult failure(const QSqlError& e) {
    UnitsDatabaseResult r;
    r.error = e.nativeErrorCode() == kNotADatabase ? UnitsDatabaseResult::Error::UnrecognizedFormat
                                                   : UnitsDatabaseResult::Error::Other;
    r.description = e.text();
    return r;
}

template <typename Work>
UnitsDatabaseResult withUnitsDatabase(const QString& path, Work work) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {UnitsDatabaseResult::Error::FileNotFound, QString()};
    const QString name = QStringLiteral("units-") + QUuid::createUuid().toString();
    UnitsDatabaseResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            result = failure(db.lastError());
        } else {
            // Reading the table list is the first read of the file: a file
            // that is no database fails here.
            QSqlQuery probe(db);
            if (!probe.exec(
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
                result = failure(probe.lastError());
            } else {
                QStringList tables;
                while (probe.next())
                    tables << probe.value(0).toString();
                if (!tables.contains(QStringLiteral("Areas"), Qt::CaseInsensitive) ||
                    !tables.contains(QStringLiteral("Units"), Qt::CaseInsensitive)) {
                    result.error = UnitsDatabaseResult::Error::UnrecognizedFormat;
                } else {
                    result = work(db);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

}  // namespace

UnitsDatabaseResult readMeasurementAreas(const QString& path, QStringList& areas) {
    areas.clear();
    return withUnitsDatabase(path, [&areas](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT [Measurement Area] FROM [Areas] "
                                   "ORDER BY [Measurement Area] COLLATE NOCASE")))
            return failure(q.lastError());
        while (q.next())
            areas << q.value(0).toString();
        return UnitsDatabaseResult{};
    });
}

UnitsDatabaseResult readAreaUnits(const QString& path, const QString& area,
                                  QList<UnitEntry>& units) {
    units.clear();
    return withUnitsDatabase(path, [&units, &area](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT [Units], [Multipliers] FROM [Units] "
                                      "WHERE [Measurement Area] = ? "
                                      "ORDER BY [Units Group], [Multipliers]")))
            return failure(q.lastError());
        q.addBindValue(area);
        if (!q.exec())
            return failure(q.lastError());
        while (q.next())
            units.append({q.value(0).toString(), q.value(1).toDouble()});
        return UnitsDatabaseResult{};
    });
}
