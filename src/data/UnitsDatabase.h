#pragma once
// The units database: the measurement areas and the units of each area with
// their multipliers. Each call opens the file in a connection of its own and
// closes it again; names are compared without letter case, as the lists and
// the units editor have always found them.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/DatabaseConnection.h"

struct UnitEntry {
    QString units;
    double multiplier = 1.0;  // 0 for a stored 0 or an empty multiplier: no usable ratio
};

// All measurement areas, ordered by name.
UnitsDatabaseResult readMeasurementAreas(const QString& path, QStringList& areas);
// The units of one area, ordered by units group and then multiplier. On a
// failure part way, units holds the rows read before it.
UnitsDatabaseResult readAreaUnits(const QString& path, const QString& area,
                                  QList<UnitEntry>& units);

// A stored unit row with every field; a Null text reads as the empty text
// and is marked, so that it never counts as a value that was changed.
struct UnitRecord {
    qint32 unitsIndex = 0;
    qint32 areaIndex = 0;
    QString units;
    double multiplier = 0.0;
    QString unitsGroup;
    bool unitsGroupNull = false;
    QString description;
    bool descriptionNull = false;
};
// The unit rows of one area (by name), in the order of readAreaUnits.
UnitsDatabaseResult readAreaUnitRecords(const QString& path, const QString& area,
                                        QList<UnitRecord>& units);
// The first row (by Units Index) of the area whose name equals unit without
// letter case; nothing when there is none.
UnitsDatabaseResult findAreaUnit(const QString& path, const QString& area, const QString& unit,
                                 std::optional<UnitRecord>& found);

// A new, empty units database (the two tables, no rows) at path; fails when
// the path exists, and then leaves no file of its own behind.
UnitsDatabaseResult createUnitsDatabaseFile(const QString& path);

enum class UnitsDatabaseCheck { Passes, NotADatabase, WrongFormat, Damaged };
// The check without messages: a database file that fails the engine's check
// of its pages, indexes and constraints is Damaged; otherwise the tables and
// their fields by position.
UnitsDatabaseCheck checkUnitsDatabase(const QString& path);
// The check of the units editor: false when the file is not a sound units
// database; a database of another layout is told once ("Failure Opening
// Database"); a damaged file ("Database Damaged"), a file that is no
// database, or has no `Areas`, silently unless tellEveryFailure. outcome,
// when given, receives the check's finding.
bool OpenUnitsDatabase(const QString& path, bool tellEveryFailure = false,
                       UnitsDatabaseCheck* outcome = nullptr);

// The New Database command's work: asks for a file name (the extension made
// ".mdb"), creates the empty database and makes it UnitsDatabasePath. A cancel
// or a failure sets ErrorFlag and keeps the previous path; a failure is told.
// The caller writes the settings and reloads its lists.
bool CreateUnitsDatabase(bool& errorFlag, QString& unitsDatabasePath);

// Look-ups in the units database at databasePath; 0 or false for an empty
// path, a missing name and any failure, which outcome (when given) tells.
qint32 UnitsQueryByIndex(const QString& databasePath, qint32 areaIndex, const QString& unit,
                         UnitsDatabaseResult* outcome = nullptr);
qint32 AreaIndexOfName(const QString& databasePath, const QString& area,
                       UnitsDatabaseResult* outcome = nullptr);
bool MeasurementAreaExists(const QString& databasePath, const QString& area,
                           UnitsDatabaseResult* outcome = nullptr);

// A unit row to store.
struct NewUnitRow {
    qint32 areaIndex = 0;
    QString area;
    QString units;
    QString description;
    QString unitsGroup;
    double multiplier = 1.0;
};

// The duplicate check before a unit is added. True when the area holds a unit
// of exactly that name and the user keeps it ("Overwrite Unit?" answered No;
// replaced true on entry answers Yes without a question). On Yes the old row
// goes and replaced becomes true. With a row given, the deletion and the
// insertion of the row are one transaction, so a refused row keeps the old
// unit; a failed write is told.
bool AddOrReplaceUnit(const QString& databasePath, const QString& area, const QString& unit,
                      bool& replaced, const NewUnitRow* row = nullptr,
                      UnitsDatabaseResult* outcome = nullptr);

// The "Overwrite Unit?" question of an existing unit; true for Yes.
bool askUnitOverwrite(const QString& area, const QString& unit);

// The writes of the units editor. Each runs in one transaction, so a refused
// step leaves the database as it was.
struct UnitsWrite {
    enum class Outcome {
        Written,
        NotFound,   // no row with the index given
        NameTaken,  // another row has the name already
        Failed,     // the engine refused; error tells why
    };
    Outcome outcome = Outcome::Failed;
    UnitsDatabaseResult error;
    qint32 index = 0;  // the new area's index after addAreaWithUnit
    bool written() const { return outcome == Outcome::Written; }
};
// A new area (refused when an area of that name exists, letter case aside)
// together with its first unit (row.areaIndex and row.area are taken from the
// new area).
UnitsWrite addAreaWithUnit(const QString& path, const QString& area, const NewUnitRow& row);
// Renames the area of that index in `Areas` and in each of its unit rows;
// refused when another area has the name, letter case aside.
UnitsWrite renameMeasurementArea(const QString& path, qint32 areaIndex, const QString& name);
// Rewrites the unit row of that index (its area and indexes stay); refused
// when another unit of its area has exactly that name.
UnitsWrite updateUnitRow(const QString& path, qint32 unitsIndex, const NewUnitRow& row);
// Deletes the area of that index with all of its units.
UnitsWrite deleteMeasurementArea(const QString& path, qint32 areaIndex);
// Deletes one unit row.
UnitsWrite deleteUnitRow(const QString& path, qint32 unitsIndex);

// A consistent copy of the database at source, written beside target under
// a temporary name and renamed over target only when complete; the source
// may be open meanwhile. A failure leaves target as it was.
UnitsDatabaseResult copyUnitsDatabase(const QString& source, const QString& target);
