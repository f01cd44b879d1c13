/*
 * Checks how the shared resources object loads measurement areas, units and toolbar pictures, and
 * what it asks when the units database cannot be used. A test first names a database in the
 * profile and queues the user's answers, and then calls instance(), whose first call does the
 * loading. The outcome is read from the combo boxes, the session's error flag and the recorded
 * prompts. The object is shared by the whole process, so the fixture unloads it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"

namespace {

// The resources window is made on the test's own groups; those bound before
// are bound again after.
class SharedResourcesTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The object is unloaded before the new groups are bound, so that the next instance() is made
    // on this test's session and settings and not on those of an earlier test.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        SharedResources::unload();
        before_ = SharedResources::bind({&session, &settings});
    }
    // Undoes SetUp in reverse: the object goes before the groups it was made on are replaced, and
    // the base class cleans up last.
    void TearDown() override {
        SharedResources::unload();
        SharedResources::bind(before_);
        ShellTest::TearDown();
    }
    QStringList items(QComboBox* box) const {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Has to run before the first instance() of a test, since loading reads this entry.
    void useDatabase(const QString& path) {
        WriteProfileString("Units Database", "Database Name", path);
    }
    // Declines to look for another database and goes on: the program starts
    // with empty unit lists and the error marked.
    void goOnWithoutUnits() {
        // No declines the search, Yes agrees to proceed without units.
        ui_->answers = {MsgAnswer::No, MsgAnswer::Yes};
        SharedResources& r = SharedResources::instance();
        // loadSucceeded() tells that the program may go on, not that units were read: here it is
        // true although ErrorFlag is set and both lists are empty.
        EXPECT_TRUE(r.loadSucceeded());
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(r.MeasurementAreaBox->count(), 0);
        EXPECT_EQ(r.NominalUnitsBox->count(), 0);
    }
    // The file exists but has no SQLite content, which separates "not compatible" from "not
    // located". The QFile is closed as it goes out of scope, so the text is on disk before the
    // path is used.
    QString notADatabase() {
        QFile f(scratch("old.mdb"));
        f.open(QIODevice::WriteOnly);
        f.write("Standard Jet DB -- a file SQLite cannot read as a database.");
        return f.fileName();
    }
    SharedResources::Binding before_;
};

TEST_F(SharedResourcesTest, NoDatabaseNamedLeavesTheListsEmptySilently) {
    SharedResources& r = SharedResources::instance();
    EXPECT_TRUE(r.loadSucceeded());
    EXPECT_EQ(r.MeasurementAreaBox->count(), 0);
    EXPECT_TRUE(ui_->prompts.empty());
    // "Math" answers with and without its name.
    const auto global = r.sc.Eval("Arccos(-1)");
    const auto named = r.sc.Eval("Math.Arccos(-1)");
    ASSERT_TRUE(global && named);
    // Arccos(-1) is pi. The result is compared within a tolerance, but the two spellings must
    // agree exactly.
    EXPECT_NEAR(global->toDouble(), 3.14159265358979, 1e-14);
    EXPECT_EQ(named->toDouble(), global->toDouble());
}

TEST_F(SharedResourcesTest, AreasAndUnitsComeFromTheDatabase) {
    ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
    useDatabase(scratch("units.mdb"));
    SharedResources& r = SharedResources::instance();
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("units.mdb"));
    // The order ignores case: "length" stands between "Empty" and "Ohm's Law", where a plain byte
    // comparison would put it last.
    EXPECT_EQ(items(r.MeasurementAreaBox),
              QStringList({"Electrical", "Empty", "length", "Ohm's Law"}));
    EXPECT_EQ(r.MeasurementAreaBox->currentIndex(), 0);
    // Loading selects the first area, so the units listed are those of "Electrical".
    EXPECT_EQ(items(r.NominalUnitsBox), QStringList({"mA", "mV", "V", "kV"}));
    EXPECT_EQ(items(r.OffsetUnitsBox), items(r.NominalUnitsBox));
    EXPECT_EQ(r.NominalUnitsBox->currentIndex(), 0);
    // The ratios have one entry more than the boxes: a leading 1.0 for "nothing selected".
    // unitRatio(i) therefore gives entry i + 1: -1 gives 1.0, and 3, which is kV, gives entry 4,
    // 1000.
    EXPECT_EQ(r.UnitRatios, QList<double>({1.0, 0.001, 0.001, 1, 1000}));
    EXPECT_EQ(r.unitRatio(-1), 1.0);
    EXPECT_EQ(r.unitRatio(3), 1000);

    QString area = "Ohm's Law";
    SelectComboText(session, r.MeasurementAreaBox, area);
    EXPECT_FALSE(session.ErrorFlag);
    // Choosing another area refills both unit boxes and replaces the ratios, again behind the
    // leading 1.0.
    EXPECT_EQ(items(r.OffsetUnitsBox), QStringList({"ohm", "kohm"}));
    EXPECT_EQ(r.UnitRatios, QList<double>({1.0, 1, 1000}));
    EXPECT_TRUE(ui_->prompts.empty());

    area = "Empty";
    SelectComboText(session, r.MeasurementAreaBox, area);
    // An area without units clears the former area's units instead of leaving them in place, and
    // tells the user once.
    EXPECT_EQ(r.NominalUnitsBox->count(), 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Units Not Available");
}

TEST_F(SharedResourcesTest, AnEmptyAreasTableGivesEmptyListsAndTheDefaultPointer) {
    ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb")));
    useDatabase(scratch("units.mdb"));
    // Set beforehand, so that the check below shows loading put the default pointer back even with
    // no areas to read.
    ui_->setHourglass(true);
    SharedResources& r = SharedResources::instance();
    EXPECT_EQ(r.MeasurementAreaBox->count(), 0);
    EXPECT_FALSE(ui_->hourglass());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SharedResourcesTest, AnUnreadableDatabaseAsksAndNoEndsTheProgram) {
    useDatabase(notADatabase());
    // The first No declines the search, the second declines to proceed; only then does
    // loadSucceeded() turn false.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    SharedResources& r = SharedResources::instance();
    EXPECT_FALSE(r.loadSucceeded());
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Unrecognized Format");
    EXPECT_EQ(ui_->prompts[0].text, scratch("old.mdb") +
                                        " is not compatible with Velmoran.\n"
                                        "Do you want to search for a different "
                                        "database?");
    // The file is there: it is told as damaged, with its path, not as not located.
    EXPECT_EQ(ui_->prompts[1].title, "No Units Database Available");
    EXPECT_EQ(ui_->prompts[1].text, "The units database\n" + scratch("old.mdb") +
                                        "\nis damaged or is not a units database.  Do you "
                                        "want to proceed anyway (not recommended)?");
    EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Question);
}

// A units database whose table of units is damaged still lists its areas:
// it is refused before they are read, and the program goes on without it.
TEST_F(SharedResourcesTest, ADamagedDatabaseIsRefusedAtTheStartAndLeftAsItWas) {
    ASSERT_TRUE(makeDamagedUnitsFixture(scratch("units.mdb")));
    QFile file(scratch("units.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are kept from before loading, to show at the end that the refused file was not
    // written to.
    const QByteArray before = file.readAll();
    // Closed so that loading meets a file nobody holds; opening it again below also starts reading
    // from the beginning.
    file.close();
    useDatabase(scratch("units.mdb"));
    goOnWithoutUnits();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Unrecognized Format");
    EXPECT_EQ(ui_->prompts[1].text, "The units database\n" + scratch("units.mdb") +
                                        "\nis damaged or is not a units database.  Do you "
                                        "want to proceed anyway (not recommended)?");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SharedResourcesTest, GoingOnWithoutUnitsLeavesEmptyLists) {
    // A folder counts as not located, so both questions are worded differently from those for a
    // damaged file.
    QDir().mkpath(scratch("folder.mdb"));  // a path that is there but is no file
    useDatabase(scratch("folder.mdb"));
    goOnWithoutUnits();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Database Unavailable");
    EXPECT_EQ(ui_->prompts[0].text, "Unable to locate \n" + scratch("folder.mdb") +
                                        "\nDo you want to locate the units database?");
    EXPECT_EQ(ui_->prompts[1].text,
              "The units database was not located.  Do you want to proceed anyway (not "
              "recommended)?");
}

TEST_F(SharedResourcesTest, TheSearchFindsAnotherDatabaseAndRemembersIt) {
    useDatabase(notADatabase());
    ASSERT_TRUE(makeUnitsFixture(scratch("good.mdb"), {"units_sample.sql"}));
    // Yes to search; a name that is not there, try again; then the good file.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The missing name uses up the second Yes at "Try again?", and the dialog then comes back for
    // the good file.
    ui_->fileAnswers = {scratch("missing.mdb"), scratch("good.mdb")};
    SharedResources& r = SharedResources::instance();
    EXPECT_TRUE(r.loadSucceeded());
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(r.MeasurementAreaBox->count(), 4);
    // The path found replaces the unreadable one in the profile, where the next start will look.
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "", 255), scratch("good.mdb"));
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Measurement Units Database");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Units Database (*.mdb)|*.mdb");
    // The dialog opens on the path that failed.
    EXPECT_EQ(ui_->fileRequests[0].fileName, scratch("old.mdb"));
    ASSERT_EQ(ui_->prompts.size(), 4u);  // question, dialog, "Try again?", dialog
    EXPECT_EQ(ui_->prompts[2].text, "Database not found.  Try again?");
    EXPECT_EQ(ui_->prompts[2].title, "Unsuccessful Search");
}

TEST_F(SharedResourcesTest, CancellingTheSearchGoesOnWithoutUnits) {
    useDatabase(notADatabase());
    ui_->answers = {MsgAnswer::Yes};
    // std::nullopt stands for a file dialog closed without a choice.
    ui_->fileAnswers = {std::nullopt};
    SharedResources& r = SharedResources::instance();
    EXPECT_TRUE(r.loadSucceeded());
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(r.MeasurementAreaBox->count(), 0);
}

TEST_F(SharedResourcesTest, TheToolbarPicturesAreLoadedOnceUnderTheirKeys) {
    LoadToolbarImages();
    SharedResources& r = SharedResources::instance();
    ASSERT_EQ(r.ImageList.size(), 122);
    for (const char* key :
         {"exit", "OK", "cancel", "function", "functions", "saveModuleAsDisabled"})
        EXPECT_FALSE(r.ImageList.value(QString::fromLatin1(key)).isNull()) << key;
    // Two keys share one picture. The pixels are compared, since equal pixmaps loaded separately
    // have different cache keys.
    EXPECT_EQ(r.ImageList.value("function").toImage(), r.ImageList.value("functions").toImage());
    const qint64 exitPicture = r.ImageList.value("exit").cacheKey();
    LoadToolbarImages();
    EXPECT_EQ(r.ImageList.size(), 122);
    // An unchanged cache key shows that the second call kept the pixmap already there and did not
    // load it again.
    EXPECT_EQ(r.ImageList.value("exit").cacheKey(), exitPicture);
}

}  // namespace
