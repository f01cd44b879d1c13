// The module library file: its layout as created, the recognition test, the
// creation command and the joining of folder and file name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QVariant>

#include "data/ModuleLibraryDatabase.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Creates module library databases in a scratch folder and checks their tables, how they are
// recognised, the command that makes them, and JoinPath. kLayout holds the expected columns, and
// insertWith turns it into INSERT statements, so the limits are tested by the database itself and
// not just read from its schema. The recognition and creation tests compare file bytes and folder
// listings before and after, which shows a file that was altered, added or left behind. Dialog
// answers and messages pass through the scripted ui_.
QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing file gives an empty array, so the case of a missing library can be compared before
    // and after like the others.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModuleLibraryDatabaseTest : public ShellTest {
protected:
    Session session;

    QString created(const QString& name) {
        const QString path = scratch(name);
        // Builds the library straight from its statements, with no dialog, so the layout tests do
        // not depend on the creation command.
        EXPECT_TRUE(createDatabaseFile(path, moduleLibraryStatements()).ok());
        return path;
    }
    QString fixture(const QString& name, const QStringList& statements) {
        const QString path = scratch(name);
        // Takes any statements, for databases that resemble a library but differ from it in one
        // respect.
        EXPECT_TRUE(runFixtureStatements(path, statements));
        return path;
    }
    QStringList listing() const {
        // Hidden entries are included so that leftovers with such names are noticed too.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// The tables of a library as its layout gives them: name, type, size, required.
struct Field {
    const char* name;
    const char* type;  // "key", "long" or "text"
    // The most characters a text may have; 0 for keys and long numbers, whose size is not tested.
    int size;
    // Mirrors the NOT NULL declaration. The keys have false here because their columns are
    // declared without it.
    bool required;
};
// The order counts: columns are compared with the database by position. The type name may have 60
// characters in Types and in Parameter List but 80 in Modules.
const std::vector<std::pair<QString, std::vector<Field>>> kLayout = {
    {"Categories", {{"Category Index", "key", 0, false}, {"Category", "text", 50, true}}},
    {"Types",
     {{"Type Index", "key", 0, false},
      {"Type", "text", 60, true},
      {"Category Index", "long", 0, true},
      {"Category", "text", 50, true}}},
    {"Parameter List",
     {{"Parameter Index", "key", 0, false},
      {"Module Index", "long", 0, true},
      {"Category Index", "long", 0, true},
      {"Category Type", "text", 60, true},
      {"Category Name", "text", 50, true},
      {"Parameter Name", "text", 50, false},
      {"Description", "text", 80, true}}},
    {"Modules",
     {{"Module Index", "key", 0, false},
      {"Category Index", "long", 0, true},
      {"Type Index", "long", 0, true},
      {"Name", "text", 50, true},
      {"Category", "text", 50, true},
      {"Type", "text", 80, true},
      {"Description", "text", 140, false},
      {"Manufacturer", "text", 80, false},
      {"Model Number", "text", 80, false},
      {"Option", "text", 50, false},
      {"Serial Number", "text", 50, false},
      {"Vendor", "text", 80, false},
      {"Input Measurement Area", "text", 50, false},
      {"Input Nominal Units", "text", 50, false},
      {"Input Tolerance Units", "text", 50, false},
      {"Output Measurement Area", "text", 50, false},
      {"Output Nominal Units", "text", 50, false},
      {"Output Tolerance Units", "text", 50, false},
      {"File Name", "text", 50, true},
      {"File Location", "text", 255, true},
      {"Designer", "text", 50, false},
      {"Comments", "text", 50, false}}},
};

// An INSERT into table with every required field valid, and field set to value.
QString insertWith(const std::vector<Field>& fields, const QString& table, const QString& field,
                   const QString& value) {
    QStringList names, values;
    for (const Field& f : fields) {
        if (QString::fromLatin1(f.name) == field) {
            names << QStringLiteral("[%1]").arg(field);
            // A null QString becomes NULL and an empty one becomes '', two cases the caller tests
            // separately.
            values << (value.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(value));
        } else if (f.required) {
            // Other required columns get a harmless value, 1 or 'x', so a refusal can only be due
            // to the field under test. Optional columns are left out. For "Category" set to "a",
            // the result is INSERT INTO [Categories] ([Category]) VALUES ('a').
            names << QStringLiteral("[%1]").arg(QLatin1String(f.name));
            values << (qstrcmp(f.type, "long") == 0 ? QStringLiteral("1") : QStringLiteral("'x'"));
        }
    }
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

TEST_F(ModuleLibraryDatabaseTest, ANewLibraryHasTheFourTablesFieldByField) {
    const QString path = created(QStringLiteral("new.mdb"));
    QStringList tables;
    // The name filter leaves out sqlite_sequence, which SQLite adds by itself for AUTOINCREMENT.
    // Ordering by rowid gives the tables in the order they were created.
    for (const QList<QVariant>& r : fixtureRows(
             path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                  "NOT LIKE 'sqlite%' ORDER BY rowid")))
        tables << r[0].toString();
    EXPECT_EQ(tables, QStringList({"Categories", "Types", "Parameter List", "Modules"}));

    for (const auto& [table, fields] : kLayout) {
        // The brackets are needed because NOTNULL is an SQL keyword in SQLite.
        const QList<QVariantList> info = fixtureRows(
            path, QStringLiteral("SELECT name, type, [notnull], pk FROM pragma_table_info('%1')")
                      .arg(table));
        // Fatal because the loop indexes info by the positions in fields.
        ASSERT_EQ(info.size(), int(fields.size())) << table.toStdString();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            SCOPED_TRACE(table.toStdString() + "." + f.name);
            EXPECT_EQ(info[int(i)][0].toString(), QLatin1String(f.name));
            // Keys and long numbers are both INTEGER; the primary key flag checked below tells
            // them apart.
            EXPECT_EQ(info[int(i)][1].toString(), qstrcmp(f.type, "text") == 0
                                                      ? QStringLiteral("TEXT")
                                                      : QStringLiteral("INTEGER"));
            EXPECT_EQ(info[int(i)][2].toBool(), f.required);
            EXPECT_EQ(info[int(i)][3].toInt() == 1, qstrcmp(f.type, "key") == 0);
            if (qstrcmp(f.type, "text") != 0)
                continue;
            // The size, and the empty text where a required field forbids it.
            const QString name = QString::fromLatin1(f.name);
            // Tests the limit on both sides: for a size of 50, a text of 50 letters is accepted
            // and one of 51 refused.
            EXPECT_TRUE(runFixtureStatements(
                path, {insertWith(fields, table, name, QString(f.size, QLatin1Char('a')))}));
            EXPECT_FALSE(runFixtureStatements(
                path, {insertWith(fields, table, name, QString(f.size + 1, QLatin1Char('a')))}));
            // QString("") is empty but not null, so '' is inserted. A required field has to refuse
            // it, which NOT NULL alone would not do, and an optional one has to take it.
            EXPECT_EQ(runFixtureStatements(path, {insertWith(fields, table, name, QString(""))}),
                      !f.required);
            if (f.required) {
                // The empty braces make a null QString, so this inserts NULL.
                EXPECT_FALSE(runFixtureStatements(path, {insertWith(fields, table, name, {})}));
            }
        }
    }
    const QList<QVariantList> keys = fixtureRows(
        path,
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"));
    // One for each table, so a key once given out is not used again after its row is deleted.
    EXPECT_EQ(keys.first().first().toInt(), 4);
    EXPECT_EQ(fixtureRows(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE "
                                               "'%COLLATE%'"))
                  .first()
                  .first()
                  .toInt(),
              0)
        << "the file names no collation of the program";
}

TEST_F(ModuleLibraryDatabaseTest, ATypeOf61To80CharactersFitsOnlyTheModulesType) {
    const QString path = created(QStringLiteral("types.mdb"));
    // 70 characters lie between the two limits of 60 and 80. All other values are valid, so the
    // length alone decides whether a row is accepted.
    const QString type(70, QLatin1Char('t'));
    EXPECT_TRUE(runFixtureStatements(
        path, {QStringLiteral("INSERT INTO [Modules] ([Category Index], [Type Index], [Name], "
                              "[Category], [Type], [File Name], [File Location]) VALUES (1, 1, "
                              "'n', 'c', '%1', 'f', 'l')")
                   .arg(type)}));
    EXPECT_FALSE(runFixtureStatements(
        path, {QStringLiteral("INSERT INTO [Types] ([Type], [Category Index], [Category]) VALUES "
                              "('%1', 1, 'c')")
                   .arg(type)}));
    EXPECT_FALSE(runFixtureStatements(
        path, {QStringLiteral("INSERT INTO [Parameter List] ([Module Index], [Category Index], "
                              "[Category Type], [Category Name], [Description]) VALUES (1, 1, "
                              "'%1', 'c', 'd')")
                   .arg(type)}));
}

TEST_F(ModuleLibraryDatabaseTest, RecognitionOneMessageAtMostAndNothingTouched) {
    const QStringList schema = fixtureStatements(QStringLiteral("module_library.sql"), "schema");
    QFile text(scratch("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // A plain text file under a database name: the extension alone must not be enough.
    text.write("just some text\r\n");
    text.close();
    QFile jet(scratch("original.mdb"));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // The text and a zero byte stand at the very start of the file. That is enough for the file to
    // be told apart from an unknown one and to get its own message.
    jet.write(QByteArray("Standard Jet DB", 15) + QByteArray(1, '\0'));
    jet.close();
    const QString modulesOnly = QStringLiteral(
        "CREATE TABLE [Modules] ([Module Index] INTEGER PRIMARY KEY, [Category Index] INTEGER, "
        "[Category] TEXT)");
    struct Case {
        QString file;
        bool passes;
        // Null where the file passes, as the loop moves on before reading it.
        const char* says;  // a part of the message
    };
    // The files are made while this table is built, so they exist before the first listing. One
    // database lacks only the Description column. Another writes "Parameter name" with a small n
    // and is refused too, though SQLite itself ignores case in column names. A file with just two
    // tables of the schema passes.
    const Case cases[] = {
        {created(QStringLiteral("ours.mdb")), true, nullptr},
        {scratch("notes.mdb"), false, "is not a Velmoran module library database."},
        {fixture(QStringLiteral("nodescription.mdb"),
                 {modulesOnly,
                  QStringLiteral("CREATE TABLE [Parameter List] ([Parameter Index] INTEGER, "
                                 "[Module Index] INTEGER, [Category Index] INTEGER, [Category "
                                 "Type] TEXT, [Category Name] TEXT, [Parameter Name] TEXT)")}),
         false, "is not a Velmoran module library database."},
        {fixture(QStringLiteral("case.mdb"),
                 {modulesOnly,
                  QStringLiteral("CREATE TABLE [Parameter List] ([Parameter Index] INTEGER, "
                                 "[Module Index] INTEGER, [Category Index] INTEGER, [Category "
                                 "Type] TEXT, [Category Name] TEXT, [Parameter name] TEXT, "
                                 "[Description] TEXT)")}),
         false, "is not a Velmoran module library database."},
        {fixture(QStringLiteral("two tables.mdb"), {schema[2], schema[3]}), true, nullptr},
        {scratch("original.mdb"), false, "original program"},
        {scratch("missing.mdb"), false, "is not a Velmoran module library database."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Opening a missing path with SQLite creates the file by default, so the listing would
        // give away a check that did so.
        const QStringList before = listing();
        const QByteArray bytes = contents(c.file);
        ui_->prompts.clear();
        EXPECT_EQ(VerifyModuleLibraryDatabase(c.file), c.passes);
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(contents(c.file), bytes);
        if (c.passes) {
            EXPECT_TRUE(ui_->prompts.empty());
            continue;
        }
        // A refusal gives one message, not one for each table or column that is missing.
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Failure Opening Database"));
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(c.file + QStringLiteral("\r\n")));
        EXPECT_TRUE(ui_->prompts[0].text.contains(QLatin1String(c.says)));
    }
}

TEST_F(ModuleLibraryDatabaseTest, CreationNamesTheFileAndRefusesAnExistingOne) {
    struct Case {
        const char* chosen;
        const char* made;
    };
    const Case cases[] = {{"modules", "modules.mdb"},
                          {"modules.txt", "modules.mdb"},
                          {"modules.old.txt", "modules.old.mdb"},
                          {"modules.MDB", "modules.MDB"}};
    // Each case gets a folder of its own, because the first two both end up as modules.mdb and an
    // existing file is refused.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString folder = QStringLiteral("case%1/").arg(n++);
        QDir().mkpath(scratch(folder));
        ui_->fileAnswers = {scratch(folder + QLatin1String(c.chosen))};
        ASSERT_TRUE(CreateModuleLibraryDatabase(session));
        // Only the last extension is replaced, so "modules.old.txt" becomes "modules.old.mdb", and
        // an extension already right apart from its case is kept as typed.
        EXPECT_EQ(session.ModuleLibraryPath, scratch(folder + QLatin1String(c.made)));
        // What the command creates has to pass the program's own recognition.
        EXPECT_TRUE(recognizeModuleLibrary(session.ModuleLibraryPath) ==
                    LibraryRecognition::Library);
    }
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_EQ(ui_->fileRequests.back().title, QStringLiteral("Create Module Database"));
    EXPECT_EQ(ui_->fileRequests.back().filter, kModuleLibraryFilter);

    // An existing file stays as it was, and so does the open library.
    const QString open = session.ModuleLibraryPath;
    // Made by the first case of the loop, so it is a real library with content that could be lost.
    const QString there = scratch("case0/modules.mdb");
    const QByteArray before = contents(there);
    const QStringList files = listing();
    ui_->fileAnswers = {there};
    EXPECT_FALSE(CreateModuleLibraryDatabase(session));
    EXPECT_EQ(ui_->messageTexts().back(), QStringLiteral("Could not create database"));
    EXPECT_EQ(contents(there), before);
    EXPECT_EQ(session.ModuleLibraryPath, open);
    // Looks for leftovers of the refused attempt beside the existing file, since listing() shows
    // only the top folder.
    EXPECT_EQ(
        QDir(scratch("case0")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"modules.mdb"}));

    // Cancel changes nothing.
    ui_->prompts.clear();
    ui_->fileAnswers = {std::nullopt};
    EXPECT_FALSE(CreateModuleLibraryDatabase(session));
    EXPECT_EQ(session.ModuleLibraryPath, open);
    // The one prompt is the dialog itself: a cancel is followed by no message.
    EXPECT_TRUE(ui_->prompts.size() == 1u &&
                ui_->prompts[0].kind == RecordedPrompt::Kind::SaveFile);
    EXPECT_EQ(listing(), files);
}

TEST(ModuleLibraryJoinPath, JoinsWithOneSlashAndTrimsNothing) {
    struct Case {
        const char* folder;
        const char* file;
        const char* joined;
    };
    // A slash is added only where the folder has none. An empty folder gives an empty result even
    // with a file name, and an empty file name returns the folder as it is, with no slash added to
    // "/a". The blank at the end of "/a " is kept.
    const Case cases[] = {{"/a/", "f", "/a/f"}, {"/a/", "", "/a/"}, {"/a", "f", "/a/f"},
                          {"", "f", ""},        {"/a", "", ""},     {"/a ", "f", "/a /f"}};
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(QLatin1String(c.folder), QLatin1String(c.file)), QLatin1String(c.joined))
            << c.folder << " + " << c.file;
}

}  // namespace
