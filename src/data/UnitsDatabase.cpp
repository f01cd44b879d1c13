#include "data/UnitsDatabase.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QVariant>

#include "data/DatabaseSchema.h"
#include "document/FilePaths.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

const QString kAreas = QStringLiteral("Areas");
const QString kUnits = QStringLiteral("Units");
const QString kCrLf = QStringLiteral("\r\n");

QString collate() {
    return QStringLiteral(" COLLATE ") + QLatin1String(kNameCollation);
}

bool hasTable(const QStringList& tables, const QString& name) {
    return tables.contains(name, Qt::CaseInsensitive);
}

// Runs work on the units database at path when it has both tables.
template <typename Work>
UnitsDatabaseResult withUnitsDatabase(const QString& path, DatabaseConnection::Mode mode,
                                      Work work) {
    DatabaseConnection db(path, mode);
    if (!db.isOpen())
        return db.status();
    const QStringList tables = db.tables();
    if (!hasTable(tables, kAreas) || !hasTable(tables, kUnits))
        return UnitsDatabaseResult::wrongFormat(
            QStringLiteral("The file has no tables Areas and Units."));
    return work(db);
}

}  // namespace

UnitsDatabaseResult readMeasurementAreas(const QString& path, QStringList& areas) {
    areas.clear();
    return withUnitsDatabase(path, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
        QList<QSqlRecord> rows;
        const UnitsDatabaseResult r = db.exec(
            QStringLiteral("SELECT [Measurement Area] FROM [Areas] ORDER BY [Measurement Area]") +
                collate(),
            {}, &rows);
        for (const QSqlRecord& row : rows)
            areas << row.value(0).toString();
        return r;
    });
}

UnitsDatabaseResult readAreaUnits(const QString& path, const QString& area,
                                  QList<UnitEntry>& units) {
    units.clear();
    return withUnitsDatabase(path, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
        QList<QSqlRecord> rows;
        const UnitsDatabaseResult r =
            db.exec(QStringLiteral("SELECT [Units], [Multipliers] FROM [Units] "
                                   "WHERE [Measurement Area] = ?") +
                        collate() + QStringLiteral(" ORDER BY [Units Group]") + collate() +
                        QStringLiteral(", [Multipliers], [Units Index]"),
                    {area}, &rows);
        for (const QSqlRecord& row : rows) {
            const QVariant m = row.value(1);
            units.append({row.value(0).toString(), m.isNull() ? 0.0 : m.toDouble()});
        }
        return r;
    });
}

UnitsDatabaseResult createUnitsDatabaseFile(const QString& path) {
    return createDatabaseFile(path, {createTableStatement(kAreas, areasColumns()),
                                     createTableStatement(kUnits, unitsColumns())});
}

UnitsDatabaseCheck checkUnitsDatabase(const QString& path) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return UnitsDatabaseCheck::NotADatabase;
    const QStringList tables = db.tables();
    if (!hasTable(tables, kAreas))
        return UnitsDatabaseCheck::NotADatabase;
    // Columns are checked by position and exact name, as the readers rely on them.
    const QStringList areas = db.fieldNames(kAreas);
    bool passes = areas.size() >= 2 && areas[0] == QStringLiteral("Area Index") &&
                  areas[1] == QStringLiteral("Measurement Area");
    if (!hasTable(tables, kUnits))
        return UnitsDatabaseCheck::WrongFormat;
    const QStringList units = db.fieldNames(kUnits);
    const char* expected[] = {"Units Index", "Area Index",  nullptr,      "Units",
                              "Description", "Units Group", "Multipliers"};
    passes = passes && units.size() >= 7 &&
             units.contains(QStringLiteral("Measurement Area"), Qt::CaseInsensitive);
    for (int i = 0; passes && i < 7; ++i) {
        if (expected[i] && units[i] != QLatin1String(expected[i]))
            passes = false;
    }
    return passes ? UnitsDatabaseCheck::Passes : UnitsDatabaseCheck::WrongFormat;
}

bool OpenUnitsDatabase(const QString& path, bool tellEveryFailure) {
    switch (checkUnitsDatabase(path)) {
        case UnitsDatabaseCheck::Passes:
            return true;
        case UnitsDatabaseCheck::NotADatabase:
            if (!tellEveryFailure)
                return false;
            break;
        case UnitsDatabaseCheck::WrongFormat:
            break;
    }
    MsgBox(path + kCrLf + QStringLiteral("is not an Velmoran units database."), MsgButtons::OK,
           MsgIcon::Exclamation, QStringLiteral("Failure Opening Database"));
    return false;
}

bool CreateUnitsDatabase() {
    const std::optional<QString> path = CreateChosenDatabase(
        QStringLiteral("Create Units Database"), QStringLiteral("Units Database (*.mdb)|*.mdb"),
        false, createUnitsDatabaseFile);
    if (!path)
        return false;
    UnitsDatabasePath = *path;
    return true;
}

qint32 UnitsQueryByIndex(qint32 areaIndex, const QString& unit, UnitsDatabaseResult* outcome) {
    qint32 found = 0;
    UnitsDatabaseResult r;
    if (!UnitsDatabasePath.isEmpty()) {
        r = withUnitsDatabase(
            UnitsDatabasePath, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
                QList<QSqlRecord> rows;
                const UnitsDatabaseResult q = db.exec(
                    QStringLiteral("SELECT [Units Index] FROM [Units] WHERE [Area Index] = ? "
                                   "AND [Units] = ?") +
                        collate() + QStringLiteral(" ORDER BY [Units Index] LIMIT 1"),
                    {areaIndex, unit}, &rows);
                if (!rows.isEmpty())
                    found = rows.first().value(0).toInt();
                return q;
            });
    }
    if (outcome)
        *outcome = r;
    return found;
}

qint32 AreaIndexOfName(const QString& area, UnitsDatabaseResult* outcome) {
    qint32 found = 0;
    UnitsDatabaseResult r;
    if (!UnitsDatabasePath.isEmpty()) {
        r = withUnitsDatabase(
            UnitsDatabasePath, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
                QList<QSqlRecord> rows;
                const UnitsDatabaseResult q =
                    db.exec(QStringLiteral(
                                "SELECT [Area Index] FROM [Areas] WHERE [Measurement Area] = ?") +
                                collate() + QStringLiteral(" ORDER BY [Measurement Area]") +
                                collate() + QStringLiteral(", [Area Index] LIMIT 1"),
                            {area}, &rows);
                if (!rows.isEmpty())
                    found = rows.first().value(0).toInt();
                return q;
            });
    }
    if (outcome)
        *outcome = r;
    return found;
}

bool MeasurementAreaExists(const QString& area, UnitsDatabaseResult* outcome) {
    UnitsDatabaseResult r;
    const bool found = !UnitsDatabasePath.isEmpty() && AreaIndexOfName(area, &r) != 0;
    if (outcome)
        *outcome = r;
    return found;
}

bool AddOrReplaceUnit(const QString& area, const QString& unit, bool& replaced,
                      const NewUnitRow* row, UnitsDatabaseResult* outcome) {
    bool exists = false;
    qint32 oldRow = 0;
    UnitsDatabaseResult r = withUnitsDatabase(
        UnitsDatabasePath, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
            QList<QSqlRecord> rows;
            const UnitsDatabaseResult q =
                db.exec(QStringLiteral("SELECT [Units Index], [Units] FROM [Units] "
                                       "WHERE [Measurement Area] = ?") +
                            collate() + QStringLiteral(" AND [Units] = ?") + collate() +
                            QStringLiteral(" ORDER BY [Units Index] LIMIT 1"),
                        {area, unit}, &rows);
            // A unit that differs only in letter case is another unit.
            if (!rows.isEmpty() && rows.first().value(1).toString() == unit) {
                exists = true;
                oldRow = rows.first().value(0).toInt();
            }
            return q;
        });
    if (r.ok() && exists) {
        const bool yes =
            replaced || MsgBox(QStringLiteral("A unit with the same name and measurement area ") +
                                   QStringLiteral(" as ") + area + QLatin1Char('/') + unit +
                                   QStringLiteral(" already exists in the database.") + kCrLf +
                                   QStringLiteral("Do you want to overwrite it?") + kCrLf + kCrLf +
                                   QStringLiteral("If so, the existing unit will be replaced.  ") +
                                   QStringLiteral("If not, the action will be cancelled."),
                               MsgButtons::YesNo, MsgIcon::Question,
                               QStringLiteral("Overwrite Unit?")) == MsgAnswer::Yes;
        if (!yes) {
            if (outcome)
                *outcome = r;
            return true;
        }
    }
    if (r.ok() && (exists || row)) {
        // The old row goes only together with the new one coming in.
        r = withUnitsDatabase(
            UnitsDatabasePath, DatabaseConnection::Mode::ReadWrite, [&](DatabaseConnection& db) {
                return db.transaction([&] {
                    if (exists) {
                        if (UnitsDatabaseResult d = db.exec(
                                QStringLiteral("DELETE FROM [Units] WHERE [Units Index] = ?"),
                                {oldRow});
                            !d.ok())
                            return d;
                    }
                    if (!row)
                        return UnitsDatabaseResult{};
                    return db.exec(QStringLiteral("INSERT INTO [Units] ([Area Index], "
                                                  "[Measurement Area], [Units], [Description], "
                                                  "[Units Group], [Multipliers]) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                                   {row->areaIndex, row->area, row->units, row->description,
                                    row->unitsGroup, row->multiplier});
                });
            });
        if (r.ok() && exists)
            replaced = true;
    }
    if (!r.ok()) {
        MsgBox(QStringLiteral("The unit ") + area + QLatin1Char('/') + unit +
                   QStringLiteral(" could not be stored in the units database") + kCrLf +
                   UnitsDatabasePath + QStringLiteral(".") + kCrLf + r.description + kCrLf +
                   QStringLiteral("Nothing in the database was changed."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
    }
    if (outcome)
        *outcome = r;
    return false;
}
