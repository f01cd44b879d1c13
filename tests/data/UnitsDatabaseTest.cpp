// The units database: its layout, creation and check, and the look-ups.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QVariant>

#include "data/UnitsDatabase.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Keeps the order of the entries, so one comparison with an expected list checks both which units
// came back and how they were sorted.
QStringList unitNames(const QList<UnitEntry>& units) {
    QStringList out;
    for (const UnitEntry& u : units)
        out << u.units;
    return out;
}

// A file that cannot be opened gives the same empty array as an empty file. A before-and-after
// comparison therefore proves something only once the first reading is known not to be empty.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UnitsDatabaseTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    NumberSettingsOf numbers_{settings};

protected:
    // Gives a file whose first bytes are not the SQLite header. The QFile closes when the function
    // returns, so the text is on disk before the caller uses the path.
    QString garbage() {
        QFile f(scratch("garbage.mdb"));
        f.open(QIODevice::WriteOnly);
        f.write("Standard Jet DB -- a file that SQLite cannot read as a database at all.");
        return f.fileName();
    }
    // Builds a database from one named section of units_variants.sql and names the file after that
    // section. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value; after a failure the path is still returned.
    QString variant(const QString& section) {
        const QString path = scratch(section + ".mdb");
        EXPECT_TRUE(runFixtureStatements(path, fixtureStatements("units_variants.sql", section)));
        return path;
    }
    // Runs a query on a read-only connection and returns the first column of its first row as a
    // number.
    int rows(const QString& path, const QString& sql) {
        DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
        QList<QSqlRecord> out;
        EXPECT_TRUE(db.exec(sql, {}, &out).ok());
        // -1 stands for a result without rows, which keeps it apart from a count of 0.
        return out.isEmpty() ? -1 : out.first().value(0).toInt();
    }
};

TEST_F(UnitsDatabaseTest, AreasByNameAndUnitsByGroupThenMultiplier) {
    const QString path = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(path, {"units_sample.sql"}));
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(path, areas).ok());
    // The order ignores letter case: sorted by character code, "Ohm's Law" would come before
    // "length", since capitals precede small letters.
    EXPECT_EQ(areas, QStringList({"Electrical", "Empty", "length", "Ohm's Law"}));

    QList<UnitEntry> units;
    ASSERT_TRUE(readAreaUnits(path, "Electrical", units).ok());
    // Sorting by name without regard to case would put kV first. Here mA stands apart from the
    // volts, which run upwards from mV.
    EXPECT_EQ(unitNames(units), QStringList({"mA", "mV", "V", "kV"}));
    EXPECT_EQ(units[1].multiplier, 0.001);
    // The area is a bound value: an apostrophe is only a character.
    ASSERT_TRUE(readAreaUnits(path, "Ohm's Law", units).ok());
    EXPECT_EQ(unitNames(units), QStringList({"ohm", "kohm"}));
    // Pasted into the SQL text, this name would end the literal and make the condition true for
    // every row. As a value it is just an area that does not exist, which is a success with no
    // units. The list still held ohm and kohm, so its being empty also shows that each read
    // replaces the old content.
    ASSERT_TRUE(readAreaUnits(path, "x' OR '1'='1", units).ok());
    EXPECT_TRUE(units.isEmpty());
    // Letter case does not part an area from its units.
    ASSERT_TRUE(readAreaUnits(path, "electrical", units).ok());
    EXPECT_EQ(unitNames(units), QStringList({"mA", "mV", "V", "kV"}));
}

TEST_F(UnitsDatabaseTest, FailuresAreToldApartAndNoFileIsCreated) {
    // Filled beforehand so that an empty list after the failed read shows that the reader cleared
    // it.
    QStringList areas{"stale"};
    const UnitsDatabaseResult none = readMeasurementAreas(scratch("none.mdb"), areas);
    EXPECT_EQ(none.error, UnitsDatabaseResult::Error::FileNotFound);
    EXPECT_EQ(none.number, 3024);
    EXPECT_TRUE(areas.isEmpty());
    // A folder exists under this path, yet it is reported as a file that was not found.
    EXPECT_EQ(readMeasurementAreas(dir_.path(), areas).error,
              UnitsDatabaseResult::Error::FileNotFound);
    const UnitsDatabaseResult bad = readMeasurementAreas(garbage(), areas);
    EXPECT_EQ(bad.error, UnitsDatabaseResult::Error::UnrecognizedFormat);
    EXPECT_EQ(bad.number, 3049);
    // This file is made by SQL statements, so the engine can open it. It shares its error kind
    // with the garbage file, and only the number tells the two apart.
    const UnitsDatabaseResult other = readMeasurementAreas(variant("other_tables"), areas);
    EXPECT_EQ(other.error, UnitsDatabaseResult::Error::UnrecognizedFormat);
    EXPECT_EQ(other.number, 3343);

    // The check has no separate verdict for an absent file: it gives the same NotADatabase as for
    // unreadable bytes. Only the reader above tells the two apart.
    EXPECT_EQ(checkUnitsDatabase(scratch("none.mdb")), UnitsDatabaseCheck::NotADatabase);
    EXPECT_FALSE(OpenUnitsDatabase(scratch("none.mdb")));
    settings.UnitsDatabasePath = scratch("none.mdb");
    bool replaced = false;
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "V", replaced));
    // Reading, checking, opening and replacing have all been given this path by now. SQLite by
    // default creates a file that it is asked to open and does not find, so each of these ways in
    // has to rule that out.
    EXPECT_FALSE(QFile::exists(scratch("none.mdb"))) << "opening must never create the file";
}

// Opening without the second argument has three outcomes: success, refusal with a prompt, and
// refusal in silence that leaves the telling to the caller.
TEST_F(UnitsDatabaseTest, TheFormatCheck) {
    const QString message = "\r\nis not a Velmoran units database.";
    struct Case {
        const char* section;
        bool passes;
        // Whether a refusal shows a prompt when OpenUnitsDatabase is called with the path alone.
        bool told;
    } cases[] = {
        {"no_areas", false, false},    {"other_tables", false, false},
        {"no_units", false, true},     {"units_reordered", false, true},
        {"letter_case", false, true},  {"no_measurement_area", false, true},
        {"extra_fields", true, false},
    };
    for (const Case& c : cases) {
        // Prompts pile up across calls, so they are emptied for each case; otherwise the count
        // below would include those of earlier cases.
        ui_->prompts.clear();
        const QString path = variant(c.section);
        EXPECT_EQ(OpenUnitsDatabase(path), c.passes) << c.section;
        // An ASSERT, since the lines below read prompts[0], which must exist.
        ASSERT_EQ(ui_->prompts.size(), c.told ? 1u : 0u) << c.section;
        if (c.told) {
            EXPECT_EQ(ui_->prompts[0].text, path + message);
            EXPECT_EQ(ui_->prompts[0].title, "Failure Opening Database");
            EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
        }
    }
    ui_->prompts.clear();
    // Silent here, while the same kind of file gives one prompt in the next test, where the second
    // argument is true.
    EXPECT_FALSE(OpenUnitsDatabase(garbage()));
    EXPECT_TRUE(ui_->prompts.empty());
    ASSERT_TRUE(makeUnitsFixture(scratch("hand.mdb"), {"units_sample.sql"}));
    EXPECT_TRUE(OpenUnitsDatabase(scratch("hand.mdb")));
}

// A file that is damaged, another database or of another layout is refused
// by the check before anything reads it, is told when opened, and is left
// byte for byte.
TEST_F(UnitsDatabaseTest, ADamagedOrWrongFileIsRefusedOnOpeningAndLeftAsItWas) {
    // Enough units that the file spans pages a cut leaves out.
    const QString many = scratch("many.mdb");
    // The recursive query counts i from 1 to 2000 and adds units u1 to u2000 to area 3, with i as
    // the multiplier.
    ASSERT_TRUE(makeUnitsFixture(
        many, {"units_sample.sql"},
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
         "INSERT INTO [Units] ([Area Index], [Measurement Area], [Units], [Description], "
         "[Multipliers]) SELECT 3, 'Electrical', 'u' || i, 'one of many units', i FROM n"}));
    // The full file must pass first; otherwise a verdict of Damaged on the shortened copy could
    // come from the added rows and not from the cut.
    ASSERT_EQ(checkUnitsDatabase(many), UnitsDatabaseCheck::Passes);
    const QString cut = scratch("cut.mdb");
    {
        const QByteArray whole = contents(many);
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Multiplying before dividing matters, as 3 / 5 alone is 0 in integers. Of 100000 bytes,
        // 60000 are kept. The start with the SQLite header survives, so the copy still presents
        // itself as a database and is expected to be Damaged, not NotADatabase.
        f.write(whole.left(whole.size() * 3 / 5));
    }
    const QString overwritten = scratch("overwritten.mdb");
    ASSERT_TRUE(makeDamagedUnitsFixture(overwritten));
    // An index that no longer matches its table.
    const QString badIndex = scratch("bad index.mdb");
    // With writable_schema on, the UPDATE changes only the stored definition. The index still
    // holds entries made from Area Index while its definition now names Units Index, so the fault
    // shows only when index and table are compared.
    ASSERT_TRUE(makeUnitsFixture(
        badIndex, {"units_sample.sql"},
        {"CREATE INDEX [UnitsOfArea] ON [Units] ([Area Index])", "PRAGMA writable_schema = ON",
         "UPDATE sqlite_master SET sql = 'CREATE INDEX [UnitsOfArea] ON [Units] ([Units "
         "Index])' WHERE name = 'UnitsOfArea'"}));
    // Values the layout forbids, written past its checks: a unit without a
    // name, an area name of 300 characters.
    const QString badValues = scratch("bad values.mdb");
    ASSERT_TRUE(makeUnitsFixture(
        badValues, {"units_sample.sql"},
        {"PRAGMA ignore_check_constraints = ON",
         "INSERT INTO [Units] VALUES (50, 3, 'Electrical', '', NULL, NULL, 1)",
         "UPDATE [Areas] SET [Measurement Area] = replace(hex(zeroblob(150)), '0', 'x') "
         "WHERE [Area Index] = 4"}));
    // A schema format number (header byte 47) that no engine knows.
    const QString badHeader = scratch("bad header.mdb");
    ASSERT_TRUE(makeUnitsFixture(badHeader, {"units_sample.sql"}));
    {
        QFile f(badHeader);
        // ReadWrite keeps the rest of the file, whereas WriteOnly would truncate it and leave more
        // than this one byte changed.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The schema format is a four-byte big-endian number starting at byte 44, so byte 47 is
        // its lowest and the value becomes 9. SQLite knows 1 to 4.
        f.seek(47);
        f.write("\x09", 1);
    }
    const QString instruments = scratch("instruments.mdb");
    // Also made by SQL statements, so the engine can read it. The expected NotADatabase thus
    // covers readable databases that are not units databases, besides files like garbage().
    ASSERT_TRUE(runFixtureStatements(instruments, fixtureStatements("instruments_old.sql")));

    using C = UnitsDatabaseCheck;
    const struct {
        QString path;
        UnitsDatabaseCheck check;
    } cases[] = {
        {cut, C::Damaged},           {overwritten, C::Damaged},
        {badIndex, C::Damaged},      {badValues, C::Damaged},
        {badHeader, C::Damaged},     {instruments, C::NotADatabase},
        {variant("no_units"), C::WrongFormat}, {garbage(), C::NotADatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = contents(c.path);
        // contents() returns nothing for a file it cannot open, and two empty arrays would make
        // the comparison at the end of the loop pass without proving anything.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(checkUnitsDatabase(c.path), c.check);
        ui_->prompts.clear();
        // With true as the second argument every refusal is told, also the kinds that are silent
        // by default.
        EXPECT_FALSE(OpenUnitsDatabase(c.path, true));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        if (c.check == C::Damaged) {
            EXPECT_EQ(ui_->prompts[0].title, "Database Damaged");
            EXPECT_EQ(ui_->prompts[0].text,
                      "The Units Database is damaged.  It cannot be opened at this time.\n\n" +
                          QDir::toNativeSeparators(c.path));
            // Without tellEveryFailure the caller tells, once.
            ui_->prompts.clear();
            // Starts as the opposite of the expected verdict, so the test fails if the call does
            // not write to it.
            UnitsDatabaseCheck found = C::Passes;
            EXPECT_FALSE(OpenUnitsDatabase(c.path, false, &found));
            EXPECT_EQ(found, C::Damaged);
            EXPECT_TRUE(ui_->prompts.empty());
        } else {
            EXPECT_EQ(ui_->prompts[0].title, "Failure Opening Database");
        }
        // Compared last, so it covers the check and every opening made in this round.
        EXPECT_EQ(contents(c.path), before);
    }
}

// A name without a suffix gets .mdb, another suffix is replaced by it, and .MDB in capitals is
// kept as typed.
TEST_F(UnitsDatabaseTest, CreationNormalisesTheNameAndBuildsEmptyTables) {
    settings.UnitsDatabasePath = "/previous/units.mdb";
    struct Case {
        const char* typed;
        const char* created;
    } cases[] = {
        {"newunits", "newunits.mdb"}, {"units.txt", "units.mdb"}, {"Units.MDB", "Units.MDB"}};
    for (const Case& c : cases) {
        // The scripted answer to the save dialog that CreateUnitsDatabase is about to show.
        ui_->fileAnswers = {scratch(c.typed)};
        session.ErrorFlag = false;
        ASSERT_TRUE(CreateUnitsDatabase(session.ErrorFlag, settings.UnitsDatabasePath)) << c.typed;
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(settings.UnitsDatabasePath, scratch(c.created));
        EXPECT_TRUE(OpenUnitsDatabase(settings.UnitsDatabasePath));
        // A count of 0 also proves that the table exists and could be queried, as rows() gives -1
        // when no row comes back.
        EXPECT_EQ(rows(settings.UnitsDatabasePath, "SELECT count(*) FROM [Areas]"), 0);
        EXPECT_EQ(rows(settings.UnitsDatabasePath, "SELECT count(*) FROM [Units]"), 0);
    }
    EXPECT_EQ(ui_->fileRequests.back().title, "Create Units Database");
    EXPECT_EQ(ui_->fileRequests.back().filter, "Units Database (*.mdb)|*.mdb");
    // Testing for an empty list first keeps front() from being called on one.
    EXPECT_TRUE(ui_->prompts.empty() ||
                ui_->prompts.front().kind == RecordedPrompt::Kind::SaveFile);

    // The layout holds what the readers rely on: names required and not empty.
    const QString made = settings.UnitsDatabasePath;
    EXPECT_FALSE(
        runFixtureStatements(made, {"INSERT INTO [Areas] ([Measurement Area]) VALUES ('')"}));
    // 121 characters are already too many for an area name.
    EXPECT_FALSE(runFixtureStatements(
        made, {"INSERT INTO [Areas] ([Measurement Area]) VALUES ('" + QString(121, 'x') + "')"}));
    EXPECT_TRUE(
        runFixtureStatements(made, {"INSERT INTO [Areas] ([Measurement Area]) VALUES ('A')",
                                    "INSERT INTO [Areas] ([Measurement Area]) VALUES ('B')"}));
    // Two inserts succeeded and the highest number is 2, so numbering starts at 1 and the two
    // refused inserts used up no number.
    EXPECT_EQ(rows(made, "SELECT max([Area Index]) FROM [Areas]"), 2) << "the engine numbers areas";
}

TEST_F(UnitsDatabaseTest, CreationOverAnExistingFileOrACancelChangesNothing) {
    ASSERT_TRUE(makeUnitsFixture(scratch("in use.mdb"), {"units_sample.sql"}));
    settings.UnitsDatabasePath = scratch("in use.mdb");
    ASSERT_TRUE(makeUnitsFixture(scratch("there.mdb")));
    const QByteArray before = contents(scratch("there.mdb"));
    ui_->fileAnswers = {scratch("there.mdb")};
    EXPECT_FALSE(CreateUnitsDatabase(session.ErrorFlag, settings.UnitsDatabasePath));
    // The flag is raised for a failure and, further down, for a cancel too. What sets them apart
    // is the message, which only the failure shows.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("in use.mdb"));
    EXPECT_EQ(contents(scratch("there.mdb")), before);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>({"Could not create database"}));
    // The two files are the fixtures made above. Hidden files are counted as well, so a temporary
    // file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no partial file is left beside it";

    session.ErrorFlag = false;
    ui_->prompts.clear();
    // An empty optional plays the user cancelling the dialog.
    ui_->fileAnswers = {std::nullopt};
    EXPECT_FALSE(CreateUnitsDatabase(session.ErrorFlag, settings.UnitsDatabasePath));
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("in use.mdb"));
    EXPECT_TRUE(ui_->messageTexts().empty());

    // A folder that cannot be written leaves nothing and keeps the database in use.
    ui_->fileAnswers = {scratch("missing folder/new.mdb")};
    EXPECT_FALSE(CreateUnitsDatabase(session.ErrorFlag, settings.UnitsDatabasePath));
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("in use.mdb"));
}

// The built-in case folding of SQLite covers ASCII letters only, so matching Ω with ω needs a
// comparison that knows Unicode.
TEST_F(UnitsDatabaseTest, LookUpsIgnoreLetterCaseInEveryScript) {
    settings.UnitsDatabasePath = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(settings.UnitsDatabasePath, {"units_lookups.sql"}));
    struct Case {
        const char* area;
        // 0 means that no area has this name, and the loop derives the expected answer of
        // MeasurementAreaExists from it. Single and double quotes are different characters, so
        // "Quote 'Area'" gives 0.
        qint32 index;
    } cases[] = {{"Electrical", 1},     {"ELECTRICAL", 1},     {"ΩMeter", 2},       {"ωmeter", 2},
                 {"Quote \"Area\"", 3}, {"quote \"area\"", 3}, {"Quote 'Area'", 0}, {"nowhere", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AreaIndexOfName(settings.UnitsDatabasePath, c.area), c.index) << c.area;
        EXPECT_EQ(MeasurementAreaExists(settings.UnitsDatabasePath, c.area), c.index != 0)
            << c.area;
    }
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "KV"), 4);
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 2, "mω"), 5);
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 3, "it's \"x\""), 6);
    // A unit is looked up within one area, so an unknown area index gives 0 whatever the unit
    // name.
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 99, "V"), 0);
    QStringList areas;
    ASSERT_TRUE(readMeasurementAreas(settings.UnitsDatabasePath, areas).ok());
    // Sorted without regard to case: by character code, "Broken" would come before "alpha".
    EXPECT_EQ(areas,
              QStringList({"alpha", "beta", "Broken", "Electrical", "Quote \"Area\"", "ΩMeter"}));

    // With no database chosen, the look-ups answer "not found" and show no prompt.
    settings.UnitsDatabasePath.clear();
    bool replaced = false;
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "V"), 0);
    EXPECT_EQ(AreaIndexOfName(settings.UnitsDatabasePath, "Electrical"), 0);
    EXPECT_FALSE(MeasurementAreaExists(settings.UnitsDatabasePath, "Electrical"));
    EXPECT_TRUE(ui_->prompts.empty());
    (void)replaced;
}

// In these calls true comes back only when the user answers No, meaning that the caller should
// stop. An absent unit and a completed deletion both return false, and replaced tells those two
// apart.
TEST_F(UnitsDatabaseTest, AddOrReplaceUnitAsksOnlyForTheExactName) {
    settings.UnitsDatabasePath = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(settings.UnitsDatabasePath, {"units_lookups.sql"}));
    bool replaced = false;
    // Case matters for unit names here, unlike in UnitsQueryByIndex: MV and mV are different
    // units, a million volts and a thousandth of one. The area name is still matched in any case,
    // as the "electrical" below shows.
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "MV", replaced))
        << "another unit in letter case";
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Nowhere", "V", replaced));
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(ui_->prompts.empty());

    ui_->answers = {MsgAnswer::No};
    EXPECT_TRUE(AddOrReplaceUnit(settings.UnitsDatabasePath, "electrical", "mV", replaced));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Overwrite Unit?");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui_->prompts[0].text,
              "A unit with the same name and measurement area  as electrical/mV already exists "
              "in the database.\r\nDo you want to overwrite it?\r\n\r\nIf so, the existing unit "
              "will be replaced.  If not, the action will be cancelled.");
    // The look-up still finds index 1, so No left the row in place.
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "mV"), 1);

    ui_->answers = {MsgAnswer::Yes};
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "mV", replaced));
    // This true is passed on to the last call of the test, which is why that one deletes without
    // asking.
    EXPECT_TRUE(replaced);
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "mV"), 0)
        << "Yes deletes the old row";

    // replaced on entry: no question; the quotes of a name are only characters.
    ui_->prompts.clear();
    EXPECT_FALSE(
        AddOrReplaceUnit(settings.UnitsDatabasePath, "Quote \"Area\"", "it's \"x\"", replaced));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 3, "it's \"x\""), 0);
}

TEST_F(UnitsDatabaseTest, AReplacementThatIsRefusedKeepsTheOldUnit) {
    settings.UnitsDatabasePath = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(settings.UnitsDatabasePath, {"units_lookups.sql"}));
    // Handing over a row makes the call put it in place of the old unit; without one, as in the
    // test before, the old unit is only deleted.
    NewUnitRow row{1, "Electrical", "kV", "kilovolt", "Volts", 1000};
    bool replaced = true;
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "kV", replaced, &row));
    // The new index is the engine's choice, so the test only asks that it is neither 4, the old
    // row, nor 0, no row at all.
    EXPECT_NE(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "kV"), 4)
        << "the new row took the old one's place";
    EXPECT_NE(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "kV"), 0);

    // A name over 80 characters is refused by the file: the old row stays.
    row.units = QString(81, 'k');
    // The unit to replace is V, while the row carries the overlong name. Finding V under the same
    // index afterwards shows that the refused insert did not cost the old row.
    const qint32 before = UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "V");
    replaced = true;
    EXPECT_FALSE(AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "V", replaced, &row));
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "V"), before);
    // A count of one also shows that the successful replacement of kV told the user nothing.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Units Database Error");

    // A file that another program holds locked is told and left as it was.
    ui_->prompts.clear();
    const QByteArray before2 = contents(settings.UnitsDatabasePath);
    {
        LockedDatabase lock(settings.UnitsDatabasePath);
        // Without this guard a lock that was not obtained would let the replacement through, and
        // the failure would point at the wrong cause.
        ASSERT_TRUE(lock.locked());
        // An acceptable length again, so the lock is the only reason left for a refusal.
        row.units = "MV2";
        replaced = true;
        EXPECT_FALSE(
            AddOrReplaceUnit(settings.UnitsDatabasePath, "Electrical", "mV", replaced, &row));
        EXPECT_EQ(ui_->prompts.size(), 1u);
    }
    // Read after the block has ended and the lock object is gone, so that it cannot get in the way
    // of reading the file.
    EXPECT_EQ(contents(settings.UnitsDatabasePath), before2);
    EXPECT_EQ(UnitsQueryByIndex(settings.UnitsDatabasePath, 1, "mV"), 1);
}

}  // namespace
