#pragma once
// The measurement areas and units a new units database starts with, so that
// a first start can pick units in the templates at once. Each area holds one
// quantity, its units with their factors to the area's SI unit, and "ppm" of
// the nominal value.
#include <QString>
#include <span>

#include "data/DatabaseConnection.h"

struct CatalogueUnit {
    // As the lists show it; windows-1252 characters only. Names are compared
    // without letter case, so no two of an area differ in case alone.
    const char* units;
    const char* description;
    double multiplier;  // the area's SI unit per this unit
};

struct CatalogueArea {
    const char* area;
    const char* unitsGroup;  // at most 10 characters, as the database holds them
    std::span<const CatalogueUnit> units;
    bool relativeUnit;  // the area offers "ppm" of the nominal value
};

std::span<const CatalogueArea> unitsCatalogue();

// Writes the catalogue into the empty units database at path, in one
// transaction: a failure leaves the database as it was.
UnitsDatabaseResult writeUnitsCatalogue(const QString& path);
// A new units database at path holding the catalogue; fails when the path
// exists, and leaves no file of its own behind when it fails.
UnitsDatabaseResult createUnitsDatabaseWithCatalogue(const QString& path);
