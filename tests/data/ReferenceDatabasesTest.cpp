// The first start's databases in the user's data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

#include "data/InstrumentDatabase.h"
#include "data/ReferenceDatabases.h"
#include "data/UnitsCatalogue.h"
#include "data/UnitsDatabase.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Runs prepareReferenceDatabases on a scratch folder and checks what it leaves behind: the
// database files, the profile keys that name them and the prompts raised on the way. Most tests
// call it more than once in the same folder and change the settings or the files in between, so
// each later call meets the state the earlier one left. The files are then read back through the
// ordinary database functions, which shows that they can be used and not merely that they exist.
class ReferenceDatabasesTest : public ShellTest {
protected:
    // Only the path is built here. A test that puts a file in place before the first start has to
    // create the folder itself.
    QString folder() const { return scratch("data/Velmoran"); }
    // The default is an empty string, so a key that was never written reads as empty. The test of
    // the rejected file relies on that.
    QString key(const char* section) const {
        return GetProfileString(section, "Database Name", QString(), 255);
    }
};

TEST_F(ReferenceDatabasesTest, AFirstStartCreatesBothDatabasesAndNamesThem) {
    prepareReferenceDatabases(folder());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(key("Units Database"), folder() + "/Units.mdb");
    EXPECT_EQ(key("Instrument Database"), folder() + "/Instruments.mdb");
    EXPECT_TRUE(OpenUnitsDatabase(folder() + "/Units.mdb"));
    EXPECT_TRUE(CheckInstrumentDatabase(folder() + "/Instruments.mdb"));
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(folder() + "/Units.mdb", areas).ok());
    EXPECT_EQ(areas.size(), static_cast<qsizetype>(unitsCatalogue().size()))
        << "the units catalogue, so that a first start can pick units";

    EXPECT_FALSE(QFile::exists(folder() + "/Units.mdb.part"));

    // A second start creates nothing.
    const QDateTime made = QFileInfo(folder() + "/Units.mdb").lastModified();
    // Hidden files are listed too, so a stray temporary file would show. Equal names alone would
    // not reveal a file written anew under its old name, hence the comparison of the modification
    // time as well.
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    prepareReferenceDatabases(folder());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(QFileInfo(folder() + "/Units.mdb").lastModified(), made);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ReferenceDatabasesTest, WhatAStartCutOffHalfWayLeftIsNoDatabase) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The leftover has the very name whose absence is checked after a normal start. Its content is
    // plain text, so renaming it into place would fail the check by OpenUnitsDatabase below.
    QFile part(folder() + "/Units.mdb.part");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("the first tables of a start that was killed");
    part.close();
    prepareReferenceDatabases(folder());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(key("Units Database"), folder() + "/Units.mdb");
    EXPECT_TRUE(OpenUnitsDatabase(folder() + "/Units.mdb"));
    EXPECT_FALSE(QFile::exists(folder() + "/Units.mdb.part"));
}

TEST_F(ReferenceDatabasesTest, ALostSettingsFileAdoptsTheFilesThatPass) {
    prepareReferenceDatabases(folder());
    // Losing the settings file loses both keys while both databases stay in the folder.
    ASSERT_TRUE(QFile::remove(iniPath()));
    // The user's own catalogue in place of the one the first start wrote.
    ASSERT_TRUE(QFile::remove(folder() + "/Units.mdb"));
    // This fixture has four areas, while the built-in catalogue has at least the thirteen named in
    // the factor test. The count below therefore tells an adopted file from one written anew.
    ASSERT_TRUE(makeUnitsFixture(folder() + "/Units.mdb", {"units_sample.sql"}));
    prepareReferenceDatabases(folder());
    EXPECT_EQ(key("Units Database"), folder() + "/Units.mdb");
    EXPECT_EQ(key("Instrument Database"), folder() + "/Instruments.mdb");
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(folder() + "/Units.mdb", areas).ok());
    EXPECT_EQ(areas.size(), 4) << "the adopted file keeps its areas";
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ReferenceDatabasesTest, AFileThatFailsItsCheckIsNeitherAdoptedNorReplaced) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile f(folder() + "/Units.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a units database, and not SQLite either, just some text");
    f.close();
    prepareReferenceDatabases(folder());
    EXPECT_TRUE(key("Units Database").isEmpty());
    // A units file that fails its check does not hold up the instrument database, which is still
    // made and named.
    EXPECT_EQ(key("Instrument Database"), folder() + "/Instruments.mdb");
    QFile again(folder() + "/Units.mdb");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "not a units database, and not SQLite either, just some text");
    // An ASSERT, since the next line indexes the first prompt.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(folder() + "/Units.mdb"));

    // A key that names a missing file is the start's own business: nothing is made for it.
    WriteProfileString("Instrument Database", "Database Name", scratch("gone.mdb"));
    // The Units key is still empty and the text file still in place during this call, so the
    // prompts are not compared again.
    prepareReferenceDatabases(folder());
    EXPECT_FALSE(QFile::exists(scratch("gone.mdb")));
}

// The factors against their definitions: the international inch and pound,
// standard gravity, the conventional manometric liquids.
TEST_F(ReferenceDatabasesTest, TheFirstCatalogueHoldsTheCommonUnitsWithTheirSiFactors) {
    prepareReferenceDatabases(folder());
    const QString path = folder() + "/Units.mdb";
    struct Case {
        const char* area;
        const char* units;
        double multiplier;
    };
    // Each multiplier turns a value in the unit into the SI one. A gallon is 3.785411784e-3 cubic
    // metres, so a gallon per minute is that over 60, about 6.309e-5 cubic metres per second. For
    // °F the 5/9 is the scale alone, without the offset of 32.
    const Case cases[] = {
        {"DC Voltage", "V", 1.0},
        {"DC Voltage", "µV", 1e-6},
        {"AC Current", "mA", 1e-3},
        {"Resistance", "Mohm", 1e6},
        {"Temperature", "°C", 1.0},
        {"Temperature", "°F", 5.0 / 9.0},
        {"Length", "in", 0.0254},
        {"Length", "mi", 1609.344},
        {"Mass", "lb", 0.45359237},
        {"Pressure", "psi", 6894.757293168361},  // lbf / in^2
        {"Pressure", "inHg", 3386.388640341},
        {"Pressure", "torr", 133.32236842105263},
        {"Force", "lbf", 4.4482216152605},
        {"Torque", "lbf·ft", 1.3558179483314004},
        {"Flow", "gal/min", 3.785411784e-3 / 60.0},
        {"Time", "h", 3600.0},
        {"Angle", "°", 0.017453292519943295},
        {"Ratio", "%", 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        std::optional<UnitRecord> found;
        // A unit that is not there is no error: the call returns ok and leaves the optional empty,
        // as the kV lookup at the end shows. Both have to be checked.
        ASSERT_TRUE(
            findAreaUnit(path, QString::fromUtf8(c.area), QString::fromUtf8(c.units), found).ok());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->units, QString::fromUtf8(c.units)) << "stored as written";
        // The tolerance is relative, because the factors run from 1e-6 to 1e6. For psi it comes to
        // about 6.9e-12, a few steps of the last bit of a double.
        EXPECT_NEAR(found->multiplier, c.multiplier, 1e-15 * c.multiplier);
    }
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(path, areas).ok());
    for (const QString& area : areas) {
        SCOPED_TRACE(area.toStdString());
        QList<UnitEntry> units;
        ASSERT_TRUE(readAreaUnits(path, area, units).ok());
        // Every area has a unit of factor 1 for the templates to start with.
        EXPECT_TRUE(std::any_of(units.cbegin(), units.cend(), [](const UnitEntry& u) {
            // A ppm entry of factor 1 does not count, so an area with no other unit of factor 1
            // fails.
            return u.multiplier == 1.0 && u.units != QLatin1String("ppm");
        }));
        QStringList names;
        for (const UnitEntry& u : units)
            names << u.units.toLower();
        // With both mV and MV in one area, the two would fold to "mv" and leave one name fewer
        // than there are units.
        names.removeDuplicates();
        EXPECT_EQ(names.size(), units.size()) << "units found without letter case are one";
        for (const UnitEntry& u : units) {
            // An analysis file keeps its units in windows-1252.
            QStringEncoder encode("windows-1252");
            QStringDecoder decode("windows-1252");
            // The encoder has to run before hasError is asked, since the flag tells of what was
            // encoded so far. Both converters are made anew for each unit, so that one failure
            // does not carry over to the next.
            const QByteArray bytes = encode(u.units);
            EXPECT_FALSE(encode.hasError()) << u.units.toStdString();
            EXPECT_EQ(QString(decode(bytes)), u.units);
            EXPECT_GT(u.multiplier, 0.0);
        }
    }
    // Another start leaves the catalogue as the user made it.
    WriteProfileString("Units Database", "Database Name", QString());
    // The deleted kV serves as a marker. With the key emptied the start has to look at the file
    // again, and a catalogue written anew would bring the unit back.
    ASSERT_TRUE(runFixtureStatements(path, {"DELETE FROM [Units] WHERE [Units] = 'kV'"}));
    prepareReferenceDatabases(folder());
    std::optional<UnitRecord> kv;
    ASSERT_TRUE(findAreaUnit(path, "DC Voltage", "kV", kv).ok());
    EXPECT_FALSE(kv.has_value());
}

}  // namespace
