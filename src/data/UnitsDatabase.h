#pragma once
// The units database: the measurement areas and the units of an area with
// their multipliers. Each call opens the database read-only in a connection of
// its own and closes it again.
#include <QList>
#include <QString>
#include <QStringList>

struct UnitsDatabaseResult {
    enum class Error {
        None,
        FileNotFound,        // no file at the path
        UnrecognizedFormat,  // not a database, or one without the units tables
        Other,
    };
    Error error = Error::None;
    QString description;  // the database's own words for an Other error
    bool ok() const { return error == Error::None; }
};

struct UnitEntry {
    QString units;
    double multiplier = 1.0;
};

// All measurement areas, ordered by name (letter case aside).
UnitsDatabaseResult readMeasurementAreas(const QString& path, QStringList& areas);
// The units of one area, ordered by units group and then multiplier. On a
// failure part way, units holds the rows read before it.
UnitsDatabaseResult readAreaUnits(const QString& path, const QString& area,
                                  QList<UnitEntry>& units);
