#pragma once
// The instrument database of the browser's tests (three items, one a
// reference standard, one by O'Neil) and a units database that knows its
// units, both named in the settings file as the program finds them.
#include <QString>

#include "platform/Profile.h"
#include "support/FixtureDatabase.h"

inline bool makeBrowserDatabases(const QString& folder) {
    const QString units = folder + QStringLiteral("/units.mdb");
    const QString instruments = folder + QStringLiteral("/instruments.mdb");
    if (!makeUnitsFixture(units, {QStringLiteral("units_sample.sql")},
                          {QStringLiteral("INSERT INTO [Units] VALUES (20, 3, 'Electrical', "
                                          "'ppm', NULL, 'Ratio', 0.000001)")}) ||
        !runFixtureStatements(instruments,
                              fixtureStatements(QStringLiteral("instruments_browser.sql"))))
        return false;
    WriteProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"), units);
    WriteProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                       instruments);
    return true;
}
