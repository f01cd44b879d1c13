#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/UnitsDatabase.h"
#include "data/UnitsDbFixture.h"

namespace {
QStringList unitNames(const QList<UnitEntry>& units) {
    QStringList out;
    for (const UnitEntry& u : units)
        out << u.units;
    return out;
}
}  // namespace

TEST(UnitsDatabaseTest, AreasByNameAndUnitsByGroupThenMultiplier) {
    QTemporaryDir dir;
    const QString path = dir.filePath("units.mdb");
    ASSERT_TRUE(makeSampleUnitsDatabase(path));
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(path, areas).ok());
    EXPECT_EQ(areas, QStringList({"Electrical", "Empty", "length", "Ohm's Law"}));

    QList<UnitEntry> units;
    ASSERT_TRUE(readAreaUnits(path, "Electrical", units).ok());
    EXPECT_EQ(unitNames(units), QStringList({"mA", "mV", "V", "kV"}));
    EXPECT_EQ(units[1].multiplier, 0.001);
    // The area is a bound value: an apostrophe is only a character.
    ASSERT_TRUE(readAreaUnits(path, "Ohm's Law", units).ok());
    EXPECT_EQ(unitNames(units), QStringList({"ohm", "kohm"}));
    ASSERT_TRUE(readAreaUnits(path, "x' OR '1'='1", units).ok());
    EXPECT_TRUE(units.isEmpty());
}

TEST(UnitsDatabaseTest, FailuresAreToldApart) {
    QTemporaryDir dir;
    QStringList areas{"stale"};
    EXPECT_EQ(readMeasurementAreas(dir.filePath("none.mdb"), areas).error,
              UnitsDatabaseResult::Error::FileNotFound);
    EXPECT_TRUE(areas.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.mdb"))) << "reading must not create the file";
    EXPECT_EQ(readMeasurementAreas(dir.path(), areas).error,
              UnitsDatabaseResult::Error::FileNotFound);

    QFile text(dir.filePath("text.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Standard Jet DB, or anything that is not SQLite, and long enough to be read.");
    text.close();
    EXPECT_EQ(readMeasurementAreas(text.fileName(), areas).error,
              UnitsDatabaseResult::Error::UnrecognizedFormat);

    ASSERT_TRUE(makeUnitsDatabase(dir.filePath("other.mdb"), {}, {}, false));
    EXPECT_EQ(readMeasurementAreas(dir.filePath("other.mdb"), areas).error,
              UnitsDatabaseResult::Error::UnrecognizedFormat);
}
