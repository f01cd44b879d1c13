/*
 * Reads, looks up and changes the rows of the Areas and Units tables in an SQLite file, and also
 * checks, creates and copies such files. Row access goes through withUnitsDatabase, which opens a
 * connection for one call, insists on both tables and hands the connection to a lambda, so no
 * state is shared between calls except the file itself. The editor's writes put writeUnits on top,
 * which wraps the lambda in a transaction and turns a refusal into a rollback with an outcome. An
 * area's name is stored in Areas and again in its unit rows, so both must change in the same
 * transaction.
 */
#include "data/UnitsDatabase.h"

#include <QFile>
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
// SQLite's code for a file that cannot be opened or written.
constexpr int SQLITE_CANTOPEN_CODE = 14;

// Starts with a space so that it can be appended directly after a column name or a placeholder. A
// clause built without it falls back to the column's own collation, and names differing in letter
// case might then no longer match.
QString collate() {
    return QStringLiteral(" COLLATE ") + QLatin1String(kNameCollation);
}

// SQLite itself ignores letter case in table names, so a file with a table "areas" serves the
// statements below just as well.
bool hasTable(const QStringList& tables, const QString& name) {
    return tables.contains(name, Qt::CaseInsensitive);
}

// Runs work on the units database at path when it has both tables.
template <typename Work>
UnitsDatabaseResult withUnitsDatabase(const QString& path, DatabaseConnection::Mode mode,
                                      Work work) {
    // The connection is local to this call. Work must copy out what it needs and must not keep the
    // reference it is given.
    DatabaseConnection db(path, mode);
    if (!db.isOpen())
        return db.status();
    const QStringList tables = db.tables();
    // Testing both tables first gives a file of another kind one clear wrong-format result instead
    // of an SQL error from whichever statement runs first.
    if (!hasTable(tables, kAreas) || !hasTable(tables, kUnits))
        return UnitsDatabaseResult::wrongFormat(
            QStringLiteral("The file has no tables Areas and Units."));
    return work(db);
}

}  // namespace

UnitsDatabaseResult readMeasurementAreas(const QString& path, QStringList& areas) {
    // Cleared before the file is opened, so a failed open leaves an empty list and not the areas
    // of a previous path.
    areas.clear();
    return withUnitsDatabase(path, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
        QList<QSqlRecord> rows;
        const UnitsDatabaseResult r = db.exec(
            QStringLiteral("SELECT [Measurement Area] FROM [Areas] ORDER BY [Measurement Area]") +
                collate(),
            {}, &rows);
        // Runs even when the query failed, so rows delivered before the failure are kept; the
        // result returned tells whether the list is complete.
        for (const QSqlRecord& row : rows)
            areas << row.value(0).toString();
        return r;
    });
}

// Narrows the full records to name and multiplier. Going through readAreaUnitRecords keeps a
// single definition of the order, so position i here and position i there mean the same unit as
// long as the file is unchanged.
UnitsDatabaseResult readAreaUnits(const QString& path, const QString& area,
                                  QList<UnitEntry>& units) {
    units.clear();
    QList<UnitRecord> records;
    const UnitsDatabaseResult r = readAreaUnitRecords(path, area, records);
    for (const UnitRecord& u : records)
        units.append({u.units, u.multiplier});
    return r;
}

namespace {

// unitRecordOf reads these columns by position, so the order here and the numbers there must
// change together. It is not the order of the table, where Units stands at position 3 and
// Multipliers at 6; here they are 2 and 3.
const QString kUnitColumns = QStringLiteral(
    "SELECT [Units Index], [Area Index], [Units], [Multipliers], [Units Group], [Description] "
    "FROM [Units] ");

UnitRecord unitRecordOf(const QSqlRecord& row) {
    UnitRecord u;
    u.unitsIndex = row.value(0).toInt();
    u.areaIndex = row.value(1).toInt();
    u.units = row.value(2).toString();
    // An empty multiplier becomes 0.0, the same value as a stored 0; callers can't tell the two
    // apart and must not divide by either.
    const QVariant m = row.value(3);
    u.multiplier = m.isNull() ? 0.0 : m.toDouble();
    // The text of a Null field reads as empty, so the flag is the only trace that nothing was
    // stored.
    u.unitsGroupNull = row.value(4).isNull();
    u.unitsGroup = row.value(4).toString();
    u.descriptionNull = row.value(5).isNull();
    u.description = row.value(5).toString();
    return u;
}

// The units of an area (its name compared without regard to letter case),
// narrowed and ordered by the rest of the statement.
UnitsDatabaseResult readAreaUnits(const QString& path, const QString& rest,
                                  const QVariantList& values, QList<UnitRecord>& units) {
    // Declared outside the lambda because the rows are converted after the connection is gone; a
    // QSqlRecord holds its own values, so that works.
    QList<QSqlRecord> rows;
    const UnitsDatabaseResult r =
        withUnitsDatabase(path, DatabaseConnection::Mode::ReadOnly, [&](DatabaseConnection& db) {
            // The area is the first placeholder, so values must begin with the area's name,
            // followed by the values for placeholders in rest. The rest is pasted in as SQL: it
            // may hold only fixed text, and names go through values.
            return db.exec(
                kUnitColumns + QStringLiteral("WHERE [Measurement Area] = ?") + collate() + rest,
                values, &rows);
        });
    for (const QSqlRecord& row : rows)
        units.append(unitRecordOf(row));
    return r;
}

}  // namespace

UnitsDatabaseResult readAreaUnitRecords(const QString& path, const QString& area,
                                        QList<UnitRecord>& units) {
    units.clear();
    // Units Index comes last to settle ties, so two units of one group with the same multiplier
    // keep a fixed order from call to call. SQLite sorts Null first, so units without a group lead
    // the list.
    return readAreaUnits(path,
                         QStringLiteral(" ORDER BY [Units Group]") + collate() +
                             QStringLiteral(", [Multipliers], [Units Index]"),
                         {area}, units);
}

UnitsDatabaseResult findAreaUnit(const QString& path, const QString& area, const QString& unit,
                                 std::optional<UnitRecord>& found) {
    // Reset first, so after a failure the caller doesn't see a record from an earlier search.
    found.reset();
    QList<UnitRecord> units;
    const UnitsDatabaseResult r =
        readAreaUnits(path,
                      QStringLiteral(" AND [Units] = ?") + collate() +
                          QStringLiteral(" ORDER BY [Units Index] LIMIT 1"),
                      {area, unit}, units);
    if (!units.isEmpty())
        found = units.first();
    return r;
}

// The column lists used here must agree with the positions and names that checkUnitsDatabase
// expects; a column moved on one side only makes new databases fail that check.
UnitsDatabaseResult createUnitsDatabaseFile(const QString& path) {
    return createDatabaseFile(path, {createTableStatement(kAreas, areasColumns()),
                                     createTableStatement(kUnits, unitsColumns())});
}

UnitsDatabaseCheck checkUnitsDatabase(const QString& path) {
    // A file cut short or overwritten in part may still list its tables; the
    // readers would then see some rows and fail on others.
    if (const UnitsDatabaseResult r = checkDatabaseFile(path); !r.ok())
        return isDamagedDatabaseFile(r, path) ? UnitsDatabaseCheck::Damaged
                   : UnitsDatabaseCheck::NotADatabase;
    // Opens its own connection instead of using withUnitsDatabase, because a missing table is a
    // finding to be graded here, not an error.
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return UnitsDatabaseCheck::NotADatabase;
    const QStringList tables = db.tables();
    // Areas decides whether the file counts as a units database at all. Without it the answer is
    // NotADatabase; with Areas but without Units it is WrongFormat, which OpenUnitsDatabase
    // reports even when told to be quiet.
    if (!hasTable(tables, kAreas))
        return UnitsDatabaseCheck::NotADatabase;
    // Columns are checked by position and exact name, as the readers rely on them.
    const QStringList areas = db.fieldNames(kAreas);
    // The size is tested first so that the indexing can't run past the end. Further columns after
    // the first two are accepted.
    bool passes = areas.size() >= 2 && areas[0] == QStringLiteral("Area Index") &&
                  areas[1] == QStringLiteral("Measurement Area");
    if (!hasTable(tables, kUnits))
        return UnitsDatabaseCheck::WrongFormat;
    const QStringList units = db.fieldNames(kUnits);
    // The null entry leaves position 2 open: Measurement Area is looked for by name anywhere and
    // in any letter case. With exactly seven columns it can only be at position 2, since the other
    // six are fixed; with eight or more it may also stand at position 7 or later.
    const char* expected[] = {"Units Index", "Area Index",  nullptr,      "Units",
                              "Description", "Units Group", "Multipliers"};
    passes = passes && units.size() >= 7 &&
             units.contains(QStringLiteral("Measurement Area"), Qt::CaseInsensitive);
    // passes is part of the loop condition for a reason: it is false when there are fewer than
    // seven columns, and units[i] is then never reached.
    for (int i = 0; passes && i < 7; ++i) {
        if (expected[i] && units[i] != QLatin1String(expected[i]))
            passes = false;
    }
    return passes ? UnitsDatabaseCheck::Passes : UnitsDatabaseCheck::WrongFormat;
}

bool OpenUnitsDatabase(const QString& path, bool tellEveryFailure,
                       UnitsDatabaseCheck* outcome) {
    const UnitsDatabaseCheck check = checkUnitsDatabase(path);
    // Set before any message is shown, so the caller gets the finding on every path, including the
    // silent ones.
    if (outcome)
        *outcome = check;
    switch (check) {
        case UnitsDatabaseCheck::Passes:
            return true;
        case UnitsDatabaseCheck::Damaged:
            if (tellEveryFailure)
                tellDamagedDatabase(QStringLiteral("Units Database"), path);
            return false;
        // When told, this case shares the message box of WrongFormat below; only a damaged file
        // has a message of its own.
        case UnitsDatabaseCheck::NotADatabase:
            if (!tellEveryFailure)
                return false;
            break;
        case UnitsDatabaseCheck::WrongFormat:
            break;
    }
    MsgBox(path + kCrLf + QStringLiteral("is not a Velmoran units database."), MsgButtons::OK,
           MsgIcon::Exclamation, QStringLiteral("Failure Opening Database"));
    return false;
}

bool CreateUnitsDatabase(bool& errorFlag, QString& unitsDatabasePath) {
    const std::optional<QString> path = CreateChosenDatabase(
        errorFlag, QStringLiteral("Create Units Database"),
        QStringLiteral("Units Database (*.mdb)|*.mdb"), false, createUnitsDatabaseFile);
    if (!path)
        return false;
    // Assigned only once a database was made, which is how a cancel keeps the previous path.
    unitsDatabasePath = *path;
    return true;
}

namespace {

// The first column of the query's first row as an index; 0 where it gives no
// row or no database is set.
qint32 firstIndexOf(const QString& databasePath, const QString& sql, const QVariantList& values,
                    UnitsDatabaseResult* outcome) {
    // 0 stands for "no row", which works only as long as no stored row has index 0.
    qint32 found = 0;
    // Stays at its default, a success, when the path is empty. A 0 with a successful outcome
    // therefore means no match or no database, while a 0 with a failed outcome says nothing about
    // whether the name exists.
    UnitsDatabaseResult r;
    if (!databasePath.isEmpty()) {
        r = withUnitsDatabase(databasePath, DatabaseConnection::Mode::ReadOnly,
                              [&](DatabaseConnection& db) {
                                  QList<QSqlRecord> rows;
                                  const UnitsDatabaseResult q = db.exec(sql, values, &rows);
                                  if (!rows.isEmpty())
                                      found = rows.first().value(0).toInt();
                                  return q;
                              });
    }
    if (outcome)
        *outcome = r;
    return found;
}

}  // namespace

// Letter case is ignored and the lowest index wins: with "kPa" at 4 and "KPA" at 9 in one area,
// either spelling gives 4.
qint32 UnitsQueryByIndex(const QString& databasePath, qint32 areaIndex, const QString& unit,
                         UnitsDatabaseResult* outcome) {
    return firstIndexOf(databasePath,
                        QStringLiteral("SELECT [Units Index] FROM [Units] WHERE [Area Index] = ? "
                                       "AND [Units] = ?") +
                            collate() + QStringLiteral(" ORDER BY [Units Index] LIMIT 1"),
                        {areaIndex, unit}, outcome);
}

qint32 AreaIndexOfName(const QString& databasePath, const QString& area,
                       UnitsDatabaseResult* outcome) {
    // All rows that match are equal under the collation, so in effect the Area Index decides and
    // the lowest one is returned.
    return firstIndexOf(
        databasePath,
        QStringLiteral("SELECT [Area Index] FROM [Areas] WHERE [Measurement Area] = ?") +
            collate() + QStringLiteral(" ORDER BY [Measurement Area]") + collate() +
            QStringLiteral(", [Area Index] LIMIT 1"),
        {area}, outcome);
}

bool MeasurementAreaExists(const QString& databasePath, const QString& area,
                           UnitsDatabaseResult* outcome) {
    UnitsDatabaseResult r;
    // False also covers a failed look-up. A caller about to use the name as a free one must look
    // at outcome first.
    const bool found = !databasePath.isEmpty() && AreaIndexOfName(databasePath, area, &r) != 0;
    if (outcome)
        *outcome = r;
    return found;
}

// Anything but an explicit Yes counts as No, so nothing is overwritten by a dismissed question.
bool askUnitOverwrite(const QString& area, const QString& unit) {
    return MsgBox(QStringLiteral("A unit with the same name and measurement area ") +
                      QStringLiteral(" as ") + area + QLatin1Char('/') + unit +
                      QStringLiteral(" already exists in the database.") + kCrLf +
                      QStringLiteral("Do you want to overwrite it?") + kCrLf + kCrLf +
                      QStringLiteral("If so, the existing unit will be replaced.  ") +
                      QStringLiteral("If not, the action will be cancelled."),
                  MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Overwrite Unit?")) == MsgAnswer::Yes;
}

// The return value only says whether the user kept the existing unit. False covers a stored row,
// nothing to do and a failure alike, so callers that need to know pass outcome.
bool AddOrReplaceUnit(const QString& databasePath, const QString& area, const QString& unit,
                      bool& replaced, const NewUnitRow* row, UnitsDatabaseResult* outcome) {
    bool exists = false;
    qint32 oldRow = 0;
    std::optional<UnitRecord> first;
    UnitsDatabaseResult r = findAreaUnit(databasePath, area, unit, first);
    // A unit that differs only in letter case is another unit.
    if (first && first->units == unit) {
        exists = true;
        oldRow = first->unitsIndex;
    }
    // After a failed search nothing is asked and nothing is written; control falls through to the
    // error message at the end.
    if (r.ok() && exists) {
        // A caller that passes the same flag for a series of units is asked only until the first
        // Yes: that call sets replaced, and later duplicates are overwritten without a question.
        const bool yes = replaced || askUnitOverwrite(area, unit);
        if (!yes) {
            if (outcome)
                *outcome = r;
            return true;
        }
    }
    // Without a row, an existing unit the user gave up is just deleted, and the caller has to
    // insert the new one. With neither a row nor an existing unit, the file isn't opened for
    // writing.
    if (r.ok() && (exists || row)) {
        // The old row goes only together with the new one coming in.
        r = withUnitsDatabase(
            databasePath, DatabaseConnection::Mode::ReadWrite, [&](DatabaseConnection& db) {
                // An error returned from this lambda undoes the deletion too. The replacement is a
                // new row, not an update: the insert doesn't carry over the old Units Index, so
                // indexes read earlier must be read again.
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
        // Set only after the transaction succeeded, so a failed deletion doesn't turn into a
        // silent Yes for the next unit.
        if (r.ok() && exists)
            replaced = true;
    }
    if (!r.ok()) {
        MsgBox(QStringLiteral("The unit ") + area + QLatin1Char('/') + unit +
                   QStringLiteral(" could not be stored in the units database") + kCrLf +
                   databasePath + QStringLiteral(".") + kCrLf + r.description + kCrLf +
                   QStringLiteral("Nothing in the database was changed."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Units Database Error"));
    }
    if (outcome)
        *outcome = r;
    return false;
}

namespace {

// The values must be given in exactly this order: area index, area name, unit, description, group,
// multiplier.
const QString kInsertUnit = QStringLiteral(
    "INSERT INTO [Units] ([Area Index], [Measurement Area], [Units], [Description], "
    "[Units Group], [Multipliers]) VALUES (?, ?, ?, ?, ?, ?)");

// Runs work in one transaction on the units database at path; work sets the
// outcome unless it fails.
UnitsWrite writeUnits(const QString& path,
                      const std::function<UnitsDatabaseResult(DatabaseConnection&, UnitsWrite&)>&
                          work) {
    UnitsWrite w;
    // Starts as Written, so work has to name only a refusal. Errors of the engine, including a
    // file that can't be opened, are turned into Failed further down.
    w.outcome = UnitsWrite::Outcome::Written;
    const UnitsDatabaseResult r = withUnitsDatabase(
        path, DatabaseConnection::Mode::ReadWrite, [&](DatabaseConnection& db) {
            return db.transaction([&] {
                const UnitsDatabaseResult step = work(db, w);
                // A refused change keeps nothing.
                if (step.ok() && !w.written())
                    return UnitsDatabaseResult::fromEngine(0, QStringLiteral("refused"));
                return step;
            });
        });
    // Must come before the test of r: after a refusal r holds only the made-up "refused" error,
    // and testing it first would report Failed instead of the real reason.
    if (w.outcome == UnitsWrite::Outcome::NotFound || w.outcome == UnitsWrite::Outcome::NameTaken)
        return w;
    if (!r.ok()) {
        w.outcome = UnitsWrite::Outcome::Failed;
        w.error = r;
    }
    return w;
}

// True when the statement gives a row.
bool anyRow(DatabaseConnection& db, const QString& sql, const QVariantList& values,
            UnitsDatabaseResult& r) {
    QList<QSqlRecord> rows;
    r = db.exec(sql, values, &rows);
    return r.ok() && !rows.isEmpty();
}

// SQLite's changes() counts the rows of the latest insert, update or delete on this connection, so
// this must run right after the statement in question. It overwrites r and gives 0 on failure;
// only a 0 with r still ok means that nothing was changed.
int changedRows(DatabaseConnection& db, UnitsDatabaseResult& r) {
    QList<QSqlRecord> rows;
    r = db.exec(QStringLiteral("SELECT changes()"), {}, &rows);
    return r.ok() && !rows.isEmpty() ? rows.first().value(0).toInt() : 0;
}

}  // namespace

UnitsWrite addAreaWithUnit(const QString& path, const QString& area, const NewUnitRow& row) {
    return writeUnits(path, [&](DatabaseConnection& db, UnitsWrite& w) {
        UnitsDatabaseResult r;
        if (anyRow(db,
                   QStringLiteral("SELECT 1 FROM [Areas] WHERE [Measurement Area] = ?") +
                       collate(),
                   {area}, r)) {
            w.outcome = UnitsWrite::Outcome::NameTaken;
            return r;
        }
        if (!r.ok())
            return r;
        r = db.exec(QStringLiteral("INSERT INTO [Areas] ([Measurement Area]) VALUES (?)"), {area});
        if (!r.ok())
            return r;
        QList<QSqlRecord> rows;
        // Must run before the unit is inserted, because that insert would make last_insert_rowid()
        // return the unit's row. The value serves as the area's index in the unit row.
        r = db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows);
        if (!r.ok())
            return r;
        w.index = rows.isEmpty() ? 0 : rows.first().value(0).toInt();
        // The index and name come from the new area, not from row, so the unit can't end up under
        // another area. If this insert fails, the area is rolled back with it and w.index, though
        // already set, belongs to no row.
        return db.exec(kInsertUnit, {w.index, area, row.units, row.description, row.unitsGroup,
                                     row.multiplier});
    });
}

UnitsWrite renameMeasurementArea(const QString& path, qint32 areaIndex, const QString& name) {
    return writeUnits(path, [&](DatabaseConnection& db, UnitsWrite& w) {
        UnitsDatabaseResult r;
        const bool exists = anyRow(
            db, QStringLiteral("SELECT 1 FROM [Areas] WHERE [Area Index] = ?"), {areaIndex}, r);
        if (!r.ok())
            return r;
        // Tested before the name, so a vanished area is reported as NotFound even when the wanted
        // name is taken as well.
        if (!exists) {
            w.outcome = UnitsWrite::Outcome::NotFound;
            return r;
        }
        // Leaving out the area's own index lets a rename change letter case only: "length" to
        // "Length" would otherwise collide with itself.
        if (anyRow(db,
                   QStringLiteral("SELECT 1 FROM [Areas] WHERE [Measurement Area] = ?") +
                       collate() + QStringLiteral(" AND [Area Index] <> ?"),
                   {name, areaIndex}, r)) {
            w.outcome = UnitsWrite::Outcome::NameTaken;
            return r;
        }
        if (!r.ok())
            return r;
        r = db.exec(
            QStringLiteral("UPDATE [Areas] SET [Measurement Area] = ? WHERE [Area Index] = ?"),
            {name, areaIndex});
        if (!r.ok())
            return r;
        w.index = areaIndex;
        // Units are read by the area name in their own rows. If this update were left out, the
        // renamed area would show no units, while the old name would still find them.
        return db.exec(
            QStringLiteral("UPDATE [Units] SET [Measurement Area] = ? WHERE [Area Index] = ?"),
            {name, areaIndex});
    });
}

UnitsWrite updateUnitRow(const QString& path, qint32 unitsIndex, const NewUnitRow& row) {
    return writeUnits(path, [&](DatabaseConnection& db, UnitsWrite& w) {
        QList<QSqlRecord> rows;
        UnitsDatabaseResult r = db.exec(
            QStringLiteral("SELECT [Area Index] FROM [Units] WHERE [Units Index] = ?"),
            {unitsIndex}, &rows);
        if (!r.ok())
            return r;
        if (rows.isEmpty()) {
            w.outcome = UnitsWrite::Outcome::NotFound;
            return r;
        }
        // The area comes from the stored row; row.areaIndex and row.area are ignored, so this call
        // can't move a unit to another area.
        const qint32 areaIndex = rows.first().value(0).toInt();
        // Compared exactly here, unlike area names, because letter case can separate units such as
        // "mPa" and "MPa". With "Pa" stored at index 15, renaming unit 12 to "Pa" is refused while
        // "PA" passes. Leaving out the row's own index allows a change to the description alone.
        if (anyRow(db,
                   QStringLiteral("SELECT 1 FROM [Units] WHERE [Area Index] = ? AND [Units] = ? "
                                  "COLLATE BINARY AND [Units Index] <> ?"),
                   {areaIndex, row.units, unitsIndex}, r)) {
            w.outcome = UnitsWrite::Outcome::NameTaken;
            return r;
        }
        if (!r.ok())
            return r;
        w.index = unitsIndex;
        return db.exec(QStringLiteral("UPDATE [Units] SET [Units] = ?, [Description] = ?, "
                                      "[Units Group] = ?, [Multipliers] = ? "
                                      "WHERE [Units Index] = ?"),
                       {row.units, row.description, row.unitsGroup, row.multiplier, unitsIndex});
    });
}

UnitsWrite deleteMeasurementArea(const QString& path, qint32 areaIndex) {
    return writeUnits(path, [&](DatabaseConnection& db, UnitsWrite& w) {
        UnitsDatabaseResult r =
            db.exec(QStringLiteral("DELETE FROM [Areas] WHERE [Area Index] = ?"), {areaIndex});
        if (!r.ok())
            return r;
        // Counted before the units are deleted, since that statement would replace the count. An
        // area without units is thus still found and deleted.
        const int deleted = changedRows(db, r);
        if (!r.ok())
            return r;
        // Returns before the units are touched: unit rows that carry this index without a row in
        // Areas stay where they are.
        if (deleted == 0) {
            w.outcome = UnitsWrite::Outcome::NotFound;
            return r;
        }
        w.index = areaIndex;
        return db.exec(QStringLiteral("DELETE FROM [Units] WHERE [Area Index] = ?"), {areaIndex});
    });
}

UnitsWrite deleteUnitRow(const QString& path, qint32 unitsIndex) {
    return writeUnits(path, [&](DatabaseConnection& db, UnitsWrite& w) {
        UnitsDatabaseResult r =
            db.exec(QStringLiteral("DELETE FROM [Units] WHERE [Units Index] = ?"), {unitsIndex});
        // The second r.ok() matters: changedRows reassigns r and returns 0 when its query fails,
        // and without the test that failure would be reported as NotFound. The conditions run from
        // left to right, so it sees the new value.
        if (r.ok() && changedRows(db, r) == 0 && r.ok())
            w.outcome = UnitsWrite::Outcome::NotFound;
        w.index = unitsIndex;
        return r;
    });
}

UnitsDatabaseResult copyUnitsDatabase(const QString& source, const QString& target) {
    // Refused before any copying starts. A name of blanks only counts as empty, and a folder can't
    // be replaced by a file.
    if (target.trimmed().isEmpty() || QFileInfo(target).isDir())
        return UnitsDatabaseResult::fromEngine(
            SQLITE_CANTOPEN_CODE, QStringLiteral("'%1' is no file name.").arg(target));
    // The finished copy has to pass the same check as a database being opened, so a source that is
    // damaged or has another layout doesn't yield an accepted copy.
    return copyDatabaseFile(source, target, [](const QString& copy) {
        return checkUnitsDatabase(copy) == UnitsDatabaseCheck::Passes;
    });
}
