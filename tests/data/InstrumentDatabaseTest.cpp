// The instrument database: its layout, creation, upgrade and check.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QVariant>

#include "data/DatabaseSchema.h"
#include "data/InstrumentDatabase.h"
#include "data/UnitsDatabase.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// A file that can't be opened reads as an empty array, the same as an empty file. Two failed reads
// would compare equal, so a test that relies on unchanged bytes needs to know that the first read
// found something.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Column {
    QString name;
    QString type;
    bool notNull;
};

// An unknown table gives no rows and so an empty list, and the result of the statement isn't
// looked at; callers notice a failure through the sizes and names they expect. The order by cid
// keeps the table's own column order, which the checks by position, first and last depend on.
QList<Column> columns(const QString& path, const QString& table) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    QList<QSqlRecord> rows;
    db.exec("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid", {table},
            &rows);
    QList<Column> out;
    for (const QSqlRecord& r : rows)
        out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toBool()});
    return out;
}

QStringList names(const QList<Column>& cs) {
    QStringList out;
    for (const Column& c : cs)
        out << c.name;
    return out;
}

// The name must match exactly, case included. A missing column gives an empty type, so a
// comparison with a real type fails instead of stopping the test.
QString typeOf(const QList<Column>& cs, const QString& name) {
    for (const Column& c : cs) {
        if (c.name == name)
            return c.type;
    }
    return {};
}

// Prompts gather in ui_ until a test clears them, so a count covers everything told since the last
// clear. Answers to file dialogs are laid out in ui_ before the call that asks.
class InstrumentDatabaseTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Declared after settings because it is built from it: members are initialised in the order of
    // declaration.
    NumberSettingsOf numbers_{settings};

protected:
    // The path comes back even when creation failed, with the failure recorded. An ASSERT can't be
    // used here, since it returns without a value and this method returns one.
    QString created(const QString& name = "Lab.mdb") {
        const QString path = scratch(name);
        EXPECT_TRUE(createInstrumentDatabaseFile(path).ok());
        return path;
    }
    // The name is given without an extension: "instruments_old" runs the statements of
    // instruments_old.sql into instruments_old.mdb.
    QString fixture(const QString& script) {
        const QString path = scratch(script + ".mdb");
        EXPECT_TRUE(runFixtureStatements(path, fixtureStatements(script + ".sql")));
        return path;
    }
};

TEST_F(InstrumentDatabaseTest, ANewFileHasTheFieldsAndTypesOfTheFieldTables) {
    const QString path = created();
    const QList<Column> items = columns(path, "Instruments");
    const QList<Column> params = columns(path, "Parameters");
    ASSERT_EQ(items.size(), 25);
    ASSERT_EQ(params.size(), 61);
    EXPECT_EQ(items.first().name, "Item Index");
    EXPECT_EQ(items.last().name, "Revision Date");
    EXPECT_EQ(params[37].name, "Cal /Test Interval");
    EXPECT_EQ(params.last().name, "Resolution Increment Entered");
    // A newly created file lacks this field; opening the file through the upgrade adds it, which
    // takes the table from 61 fields to 62.
    EXPECT_FALSE(names(params).contains("Digital Resolution Index"));
    for (const char* f : {"Symmetric Specs", "Resolution Increment Entered"})
        EXPECT_EQ(typeOf(params, f), "BOOLEAN") << f;
    EXPECT_EQ(typeOf(items, "Reference Standard"), "BOOLEAN");
    for (const char* f :
         {"Spec Option", "Resolution Type", "Resolution Digits", "Resolution Units Index"})
        EXPECT_EQ(typeOf(params, f), "SMALLINT") << f;
    EXPECT_EQ(typeOf(params, "Item Index"), "INTEGER");
    EXPECT_EQ(typeOf(params, "Nominal Value"), "DOUBLE");
    EXPECT_EQ(typeOf(items, "Revision Date"), "DATETIME");
    for (const Column& c : items + params)
        EXPECT_FALSE(c.notNull) << c.name.toStdString();

    // Only the keys count by themselves; text takes the empty text and its length is kept.
    EXPECT_TRUE(runFixtureStatements(
        path, {"INSERT INTO [Instruments] ([Manufacturer]) VALUES ('')",
               "INSERT INTO [Instruments] ([Manufacturer]) VALUES (NULL)",
               "INSERT INTO [Parameters] ([Item Index], [Symmetric Specs]) VALUES (7, -1)",
               "INSERT INTO [Parameters] ([Item Index]) VALUES (7)"}));
    // The text is 51 characters, one more than the size of 50 the field table gives for Control
    // Number. SQLite doesn't enforce a declared text length by itself, so the created table has to
    // carry a check.
    EXPECT_FALSE(runFixtureStatements(
        path,
        {"INSERT INTO [Instruments] ([Control Number]) VALUES ('" + QString(51, 'c') + "')"}));
    // Yes is stored as -1, which the insert above was allowed to write; 1 is refused. Code that
    // writes these fields can't pass a plain 1 for true.
    EXPECT_FALSE(
        runFixtureStatements(path, {"INSERT INTO [Parameters] ([Symmetric Specs]) VALUES (1)"}));
    // 40000 is beyond the 16-bit limit of 32767. SQLite would store it in a SMALLINT column
    // without complaint, so this too depends on a check in the table.
    EXPECT_FALSE(
        runFixtureStatements(path, {"INSERT INTO [Parameters] ([Spec Option]) VALUES (40000)"}));
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    QList<QSqlRecord> rows;
    ASSERT_TRUE(
        db.exec("SELECT [Parameter Index], [Item Index] FROM [Parameters]", {}, &rows).ok());
    // Two rows are the two accepted inserts; the refused ones left nothing behind.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0).toInt(), 2) << "the key counts";
    EXPECT_EQ(rows[1].value(1).toInt(), 7) << "Item Index of a parameter is not counted";
}

TEST_F(InstrumentDatabaseTest, TheFieldTablesAreFilledOnce) {
    DefineInstrumentFields();
    DefineParameterFields();
    ASSERT_EQ(InstrumentSchemaTable.size(), 25);
    ASSERT_EQ(ParameterSchemaTable.size(), 61);
    // The two field tables spell the type word of their first field differently, with and without
    // a space. Code that turns type words into column types has to take both.
    EXPECT_EQ(InstrumentSchemaTable[0].typeWord, "AutoNumber");
    EXPECT_EQ(ParameterSchemaTable[0].typeWord, "Auto Number");
    EXPECT_EQ(InstrumentSchemaTable[8].name, "Control Number");
    EXPECT_EQ(InstrumentSchemaTable[8].sizeWord, "50");
    EXPECT_EQ(ParameterSchemaTable[60].typeWord, "Yes/No");
    EXPECT_EQ(ParameterSchemaTable[57].sizeWord, "");
}

TEST_F(InstrumentDatabaseTest, TheUpgradeAddsTheLaterFieldsOnce) {
    const QString made = created();
    settings.InstrumentDatabasePath = made;
    OpenInstrumentDatabase(made);
    QList<Column> params = columns(made, "Parameters");
    ASSERT_EQ(params.size(), 62);
    EXPECT_EQ(params.last().name, "Digital Resolution Index");
    EXPECT_EQ(params.last().type, "SMALLINT");
    // Comparing bytes instead of columns also catches a second upgrade that writes to the file but
    // leaves the layout alike.
    const QByteArray once = contents(made);
    OpenInstrumentDatabase(made);
    EXPECT_EQ(contents(made), once) << "a second upgrade changes nothing";

    const QString old = fixture("instruments_old");
    settings.InstrumentDatabasePath = old;
    OpenInstrumentDatabase(old);
    params = columns(old, "Parameters");
    // Everything from the eleventh field on must be exactly these four, in this order. In a newly
    // created file Resolution Increment Entered comes last of 61, here it comes before Resolution
    // Units Index, so parameter fields must be found by name and not by position.
    EXPECT_EQ(names(params).mid(10),
              QStringList({"Resolution Increment", "Resolution Increment Entered",
                           "Resolution Units Index", "Digital Resolution Index"}));
    EXPECT_EQ(typeOf(params, "Resolution Increment"), "DOUBLE");
    EXPECT_EQ(typeOf(params, "Resolution Increment Entered"), "BOOLEAN");
    DatabaseConnection db(old, DatabaseConnection::Mode::ReadOnly);
    QList<QSqlRecord> rows;
    ASSERT_TRUE(db.exec("SELECT [Parameter Name] FROM [Parameters]", {}, &rows).ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), "DC Voltage") << "the stored rows stay";
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(FieldExists(old, "Parameters", "Digital Resolution Index"));
    // The comparison is case-sensitive, while SQLite treats column names that differ only in case
    // as the same. Asking with the wrong case reports a field as missing, and adding it would then
    // fail as a duplicate.
    EXPECT_FALSE(FieldExists(old, "Parameters", "digital resolution index"));
}

TEST_F(InstrumentDatabaseTest, NoFileOrALockedFileIsLeftAsItWas) {
    // SQLite creates a missing file when it opens one for writing with its usual flags, so a
    // careless upgrade would leave an empty database here. An empty path must pass quietly as
    // well.
    OpenInstrumentDatabase(scratch("none.mdb"));
    OpenInstrumentDatabase(QString());
    EXPECT_FALSE(QFile::exists(scratch("none.mdb")));
    UnitsDatabaseResult outcome;
    // False alone can mean that the field is absent or that the file couldn't be read; the outcome
    // argument tells the two apart.
    EXPECT_FALSE(FieldExists(scratch("none.mdb"), "Parameters", "Item Index", &outcome));
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(QFile::exists(scratch("none.mdb")));

    const QString old = fixture("instruments_old");
    const QByteArray before = contents(old);
    {
        // The lock lives only in this block, so it is released before the bytes are read again
        // below.
        LockedDatabase lock(old);
        ASSERT_TRUE(lock.locked());
        OpenInstrumentDatabase(old);
        OpenInstrumentDatabase(old);
    }
    EXPECT_EQ(contents(old), before);
    // The prompts weren't cleared since the start of the test, so the single one also shows that
    // the missing file and the empty path told nothing.
    ASSERT_EQ(ui_->prompts.size(), 1u) << "a failed upgrade is told once";
    EXPECT_EQ(ui_->prompts[0].title, "Database Not Upgraded");
    EXPECT_TRUE(ui_->prompts[0].text.contains(old));
}

TEST_F(InstrumentDatabaseTest, TheCheckTellsWhyAFileIsRefused) {
    ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
    QFile g(scratch("garbage.mdb"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("Standard Jet DB -- this is no SQLite database, and it is long enough.");
    g.close();
    // An empty text stands for a file that passes without a prompt; its title is then never read.
    // The files are made while the array is filled, before the first check runs.
    struct Case {
        QString path;
        bool passes;
        QString text;
        const char* title;
    } cases[] = {
        {created(), true, {}, nullptr},
        {scratch("units.mdb"), false, "The database is not a Velmoran Instruments Database",
         "Invalid Database Type"},
        // A damaged file is named.
        {scratch("garbage.mdb"), false,
         "The Instrument Database is damaged.  It cannot be opened at this time.\n\n" +
             QDir::toNativeSeparators(scratch("garbage.mdb")),
         "Database Damaged"},
        {fixture("instruments_no_qualifier2"), false,
         "The database is not a Velmoran Instruments Database", "Invalid Database Type"},
        {fixture("instruments_old"), true, {}, nullptr},
    };
    for (const Case& c : cases) {
        ui_->prompts.clear();
        EXPECT_EQ(CheckInstrumentDatabase(c.path), c.passes) << c.path.toStdString();
        ASSERT_EQ(ui_->prompts.size(), c.text.isEmpty() ? 0u : 1u) << c.path.toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(ui_->prompts[0].text, c.text);
            EXPECT_EQ(ui_->prompts[0].title, c.title);
        }
    }
    EXPECT_FALSE(session.ErrorFlag);
    ui_->prompts.clear();
    // A missing file is told as a numbered error, apart from the damaged and wrong-type messages,
    // and checking it must not create it.
    EXPECT_FALSE(CheckInstrumentDatabase(scratch("none.mdb")));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Database Error");
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("Error 3024: "));
    EXPECT_FALSE(QFile::exists(scratch("none.mdb")));
}

// A file the check refuses, or that the engine finds damaged, is never
// written into: not by the upgrade at start, nor before a query.
TEST_F(InstrumentDatabaseTest, AFileTheCheckRefusesIsLeftByteForByte) {
    // An earlier layout with its third page overwritten: the schema and the
    // two tables still read, the engine's check does not pass.
    const QString damaged = fixture("instruments_old");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray head = f.read(100);
        // The SQLite header holds the page size in bytes 16 and 17, high byte first: 0x10 and 0x00
        // give 16 * 256 + 0 = 4096. The casts to quint8 keep a byte of 0x80 or more from turning
        // negative.
        const int pageSize = (quint8(head[16]) << 8) | quint8(head[17]);
        // The file must reach into its third page; otherwise the write would lengthen the file
        // instead of damaging a page. With pages of 4096 bytes the write starts at 8192.
        ASSERT_GT(f.size(), 2 * pageSize);
        f.seek(2 * pageSize);
        f.write(QByteArray(64, '\xff'));
    }
    const QString oneField = scratch("one field.mdb");
    // Only the first statement of the script is kept, and a Parameters table with a single field
    // takes the place of the second. Both table names are right, so the refusal has to come from
    // the missing fields.
    ASSERT_TRUE(runFixtureStatements(
        oneField, fixtureStatements("instruments_old.sql").mid(0, 1) +
                      QStringList{"CREATE TABLE [Parameters] ([Item Index] INTEGER)"}));
    // A units database that has tables of the two names besides its own.
    const QString units = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(
        units, {"units_sample.sql"},
        {"CREATE TABLE [Instruments] ([Name] TEXT)", "CREATE TABLE [Parameters] ([Name] TEXT)"}));
    // An index that no longer matches its table: the table and the schema
    // read, and a list through the index would leave rows out.
    const QString badIndex = created("bad index.mdb");
    ASSERT_TRUE(runFixtureStatements(
        badIndex,
        {"INSERT INTO [Instruments] ([Item Index], [Manufacturer], [Model Number]) VALUES (4, "
         "'Fluke', '8846A')",
         "INSERT INTO [Parameters] ([Parameter Index], [Item Index], [Parameter Name]) VALUES "
         "(1, 4, 'Volts'), (7, 4, 'Ohms')",
         "PRAGMA writable_schema = ON",
         "UPDATE sqlite_master SET sql = 'CREATE INDEX [ParametersOfItem] ON [Parameters] "
         "([Parameter Index])' WHERE name = 'ParametersOfItem'"}));
    // quick_check doesn't compare index entries with table rows, so it still answers ok. This pins
    // down that the damage is of a kind only a fuller check finds.
    ASSERT_EQ(fixtureRows(badIndex, "PRAGMA quick_check"), (QList<QVariantList>{{"ok"}}));
    // A row that breaks its table's checks, written past them: a manufacturer
    // longer than its column.
    const QString badValue = created("bad value.mdb");
    ASSERT_TRUE(runFixtureStatements(
        badValue, {"PRAGMA ignore_check_constraints = ON",
                   "INSERT INTO [Instruments] ([Item Index], [Manufacturer]) VALUES (1, "
                   "replace(hex(zeroblob(150)), '0', 'x'))"}));
    // A schema format number (header bytes 44 to 47) that no engine knows.
    const QString badHeader = created("bad header.mdb");
    {
        QFile f(badHeader);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The number is stored high byte first, so byte 47 is its lowest: writing 9 there makes a
        // format of 9, while SQLite defines formats 1 to 4.
        f.seek(47);
        f.write("\x09", 1);
    }
    struct Case {
        QString path;
        const char* title;
    } cases[] = {{damaged, "Database Damaged"},
                 {badIndex, "Database Damaged"},
                 {badValue, "Database Damaged"},
                 {badHeader, "Database Damaged"},
                 {oneField, "Invalid Database Type"},
                 {units, "Invalid Database Type"},
                 {fixture("instruments_no_qualifier2"), "Invalid Database Type"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = contents(c.path);
        // Without this, a file that couldn't be read would count as unchanged, since both reads
        // would be empty.
        ASSERT_FALSE(before.isEmpty());
        ui_->prompts.clear();
        settings.InstrumentDatabasePath = c.path;
        OpenInstrumentDatabase(c.path);
        EXPECT_TRUE(ui_->prompts.empty()) << "the upgrade tells nothing";
        // The step that adds fields is also called directly, so it must refuse such a file by
        // itself and not depend on OpenInstrumentDatabase having looked first.
        AddMissingParameterFields(settings.InstrumentDatabasePath);
        EXPECT_EQ(contents(c.path), before);
        EXPECT_FALSE(CheckInstrumentDatabase(c.path));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        // Compared again after the check, which must not write either.
        EXPECT_EQ(contents(c.path), before);
    }
}

// A view of one of the names, over a query without end, is refused by the
// check at once, and any statement that reads it ends with a message.
TEST_F(InstrumentDatabaseTest, AnEndlessViewIsRefusedAndEveryStatementEnds) {
    const QString path = scratch("endless.mdb");
    // Statement 1 of the script supplies the real Parameters table, so only Instruments is a view.
    // Its recursive part has no end condition, so counting its rows can't finish unless something
    // stops it.
    ASSERT_TRUE(runFixtureStatements(
        path, QStringList{fixtureStatements("instruments_old.sql")[1],
                          "CREATE VIEW [Instruments] AS WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                          "ALL SELECT i + 1 FROM n) SELECT i AS [Item Index], '' AS "
                          "[Manufacturer], '' AS [Model Number], '' AS [Serial Number], '' AS "
                          "[Control Number] FROM n"}));
    const QByteArray before = contents(path);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CheckInstrumentDatabase(path));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Invalid Database Type");
    settings.InstrumentDatabasePath = path;
    OpenInstrumentDatabase(path);
    EXPECT_EQ(contents(path), before);
    // A statement over the view runs to its time limit: ending sooner, the
    // check read nothing of it.
    EXPECT_LT(clock.elapsed(), DatabaseConnection::kStatementSeconds * 1000);

    clock.restart();
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    QList<QSqlRecord> rows;
    const UnitsDatabaseResult r = db.exec("SELECT count(*) FROM [Instruments]", {}, &rows);
    // A hang guard only: the error 9 below says the time limit ended it.
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_FALSE(r.ok());
    // The prompt from the check above is still held and would spoil the count.
    ui_->prompts.clear();
    tellInstrumentDatabaseFailure(r);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Error 9: The database gave no answer within 3 seconds; the query was stopped.");
}

TEST_F(InstrumentDatabaseTest, CreationSetsTheDatabaseInUseOnlyWhenItSucceeds) {
    // The state starts out filled in, so that a failed creation can be seen to leave the path, the
    // open flag and the sort key alone.
    settings.InstrumentDatabasePath = "/old/Instruments.mdb";
    session.InstrumentDbFile = "Instruments.mdb";
    session.InstrumentDbOpen = true;
    settings.ItemSortKey = "Manufacturer";
    const QString there = created("there.mdb");
    const QByteArray before = contents(there);
    // The dialog answers with a file that already exists. Creation must fail without overwriting
    // it.
    ui_->fileAnswers = {there};
    EXPECT_FALSE(CreateInstrumentDatabase(instrumentDbStateOf(session, settings)));
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>({"Could not create database"}));
    EXPECT_EQ(contents(there), before);
    EXPECT_EQ(settings.InstrumentDatabasePath, "/old/Instruments.mdb");
    EXPECT_TRUE(session.InstrumentDbOpen);
    EXPECT_EQ(settings.ItemSortKey, "Manufacturer");

    // The flag is still set from the failure before; without the reset the next check of it would
    // prove nothing.
    session.ErrorFlag = false;
    // An answer of nullopt is a dialog left without a choice. It counts as a failure too and sets
    // the error flag.
    ui_->fileAnswers = {std::nullopt};
    EXPECT_FALSE(CreateInstrumentDatabase(instrumentDbStateOf(session, settings)));
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.InstrumentDbFile, "Instruments.mdb");

    session.ErrorFlag = false;
    // Set to false so that the true expected below can only come from the creation.
    session.InstrumentDbOpen = false;
    // The name has no extension, and creation adds .mdb. The settings then hold the whole path,
    // the session only the file name Lab.mdb.
    ui_->fileAnswers = {scratch("Lab")};
    ASSERT_TRUE(CreateInstrumentDatabase(instrumentDbStateOf(session, settings)));
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(settings.InstrumentDatabasePath, scratch("Lab.mdb"));
    EXPECT_EQ(session.InstrumentDbFile, "Lab.mdb");
    EXPECT_TRUE(session.InstrumentDbOpen);
    EXPECT_EQ(settings.ItemSortKey, "Control Number");
    EXPECT_EQ(ui_->fileRequests.back().title, "Save Instrument Database");
    EXPECT_TRUE(CheckInstrumentDatabase(settings.InstrumentDatabasePath));
    // The two files are there.mdb and Lab.mdb. Hidden files are listed as well, so a temporary or
    // journal file left behind would raise the count.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(InstrumentDatabaseTest, TheSettingsNameTheDatabaseCutAt254Characters) {
    // The path has 300 characters, the slash and 299 letters; the cut keeps the slash and 253
    // letters.
    const QString longPath = "/" + QString(299, 'p');
    WriteProfileString("Instrument Database", "Database Name", longPath);
    settings.InstrumentDatabasePath = "/kept.mdb";
    OpenDefaultInstrumentDatabase(settings.InstrumentDatabasePath);
    EXPECT_EQ(settings.InstrumentDatabasePath, longPath.left(254));
    // The path names no existing file, yet nothing is told: reading the setting only fills in the
    // path.
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
