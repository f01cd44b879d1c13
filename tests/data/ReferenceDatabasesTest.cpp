// The first start's databases in the user's data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/InstrumentDatabase.h"
#include "data/ReferenceDatabases.h"
#include "data/UnitsDatabase.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

class ReferenceDatabasesTest : public ShellTest {
protected:
    QString folder() const { return scratch("data/Velmoran"); }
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
    QStringList areas{"stale"};
    ASSERT_TRUE(readMeasurementAreas(folder() + "/Units.mdb", areas).ok());
    EXPECT_TRUE(areas.isEmpty());

    // A second start creates nothing.
    const QDateTime made = QFileInfo(folder() + "/Units.mdb").lastModified();
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    prepareReferenceDatabases(folder());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(QFileInfo(folder() + "/Units.mdb").lastModified(), made);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ReferenceDatabasesTest, ALostSettingsFileAdoptsTheFilesThatPass) {
    prepareReferenceDatabases(folder());
    ASSERT_TRUE(QFile::remove(iniPath()));
    ASSERT_TRUE(
        runFixtureStatements(folder() + "/Units.mdb", fixtureStatements("units_sample.sql")));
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
    EXPECT_EQ(key("Instrument Database"), folder() + "/Instruments.mdb");
    QFile again(folder() + "/Units.mdb");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "not a units database, and not SQLite either, just some text");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(folder() + "/Units.mdb"));

    // A key that names a missing file is the start's own business: nothing is made for it.
    WriteProfileString("Instrument Database", "Database Name", scratch("gone.mdb"));
    prepareReferenceDatabases(folder());
    EXPECT_FALSE(QFile::exists(scratch("gone.mdb")));
}

}  // namespace
