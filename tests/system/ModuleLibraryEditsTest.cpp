// Adding, updating and deleting library modules: the checks and questions
// in their order, what lands in which table, and a library left as it was
// by every refused or failed change.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariant>

#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryEdits.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "support/WithoutPrivileges.h"

namespace {

// A file that cannot be opened reads as an empty array, so a caller that compares two results
// cannot tell an unreadable file from an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own library built from the SQL fixture and one module file on disk. The tests
// call the edit functions through the session, then read the tables back with plain SQL instead of
// through the code under test. Scripted answers go into ui_->answers before a call, and the
// questions raised are found in ui_->prompts after it.
class ModuleLibraryEditsTest : public ShellTest {
protected:
    Session session;
    // Handed to each add. When an equal module is found it holds that module's index, which is how
    // a caller learns which record to update.
    qint32 libraryIndex = 0;

    void SetUp() override {
        ShellTest::SetUp();
        library = scratch("library.mdb");
        // The schema statements come first because the module rows need their tables. ASSERT ends
        // the set-up here on failure, before the session is pointed at a half-built library.
        ASSERT_TRUE(
            runFixtureStatements(library, fixtureStatements("module_library.sql", "schema") +
                                              fixtureStatements("module_library.sql", "modules")));
        session.ModuleLibraryPath = library;
        QDir().mkpath(scratch("modules"));
        // The add checks that the named file exists, so entry() is only acceptable because this
        // file is written here. The delete tests remove or protect the same file.
        QFile f(scratch("modules/new.mdl"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZVKSYSMOD\r\n");
    }
    void TearDown() override {
        // The step check is set through a free function and is not part of the fixture, so it
        // would outlive the test that set it. Clearing it here covers a test that leaves early
        // through a failed ASSERT, since TearDown still runs then.
        setModuleLibraryStepCheck({});
        ShellTest::TearDown();
    }

    // A complete entry for a new module whose file exists.
    ModuleLibraryEntry entry() const {
        ModuleLibraryEntry e;
        e.Name = QStringLiteral("Bridge");
        e.Category = QStringLiteral("Electrical");
        e.Type = QStringLiteral("Passive");
        e.FileName = QStringLiteral("new.mdl");
        e.FileLocation = scratch("modules");
        e.Manufacturer = QStringLiteral("Acme");
        e.Comments = QStringLiteral("first");
        return e;
    }
    LibraryEditResult add(const ModuleLibraryEntry& e,
                          const QList<LibraryParameterRow>& rows = {}) {
        return AddModuleToLibrary(session, QStringLiteral("System Model"), e, rows, libraryIndex);
    }
    // Every row of every table.
    QList<QVariantList> dump() const {
        QList<QVariantList> out;
        for (const char* t : {"Categories", "Types", "Parameter List", "Modules"})
            out += fixtureRows(
                library,
                QStringLiteral("SELECT '%1', * FROM [%1] ORDER BY 2").arg(QLatin1String(t)));
        return out;
    }
    // Takes the first value of the first row without a check, so it suits only statements that are
    // sure to return a row, such as count(*).
    int count(const QString& sql) const {
        return fixtureRows(library, sql).first().first().toInt();
    }
    // Sorted by parameter index so that the expected lists can be written in a fixed order. The
    // category index, type and name are read too, because each parameter row carries its own copy
    // of them.
    QList<QVariantList> parametersOf(qint64 module) const {
        return fixtureRows(library,
                           QStringLiteral("SELECT [Parameter Name], [Description], [Category "
                                          "Index], [Category Type], [Category Name] FROM "
                                          "[Parameter List] WHERE [Module Index] = %1 "
                                          "ORDER BY [Parameter Index]")
                               .arg(module));
    }

    QString library;
};

// The order is proved by entries that break two rules at once: with name and category both blank,
// only the name may be asked for. Each case must raise exactly one prompt, so a check that went on
// after the first failure would be noticed.
TEST_F(ModuleLibraryEditsTest, AddChecksInOrderAndStopsAtTheFirstFailure) {
    const QString messageA = QStringLiteral(
        "A Module Library file is required to add a module to the Module Library.\r\n\r\n"
        "To save the module's data to file, it must be open.  Module files can be "
        "opened from the System Model screen.  Return to this screen and do one of "
        "the following:\r\n\r\n1.  If a module has been developed and is currently "
        "displayed, select 'Save Module File As' from the File menu.\r\n\r\n2.  "
        "Otherwise, open an existing module file to be added to the Module Library "
        "by selecting 'Open Module File' from the File menu.");
    struct Case {
        // Spoils a complete entry in place; what it leaves alone stays valid, so the expected
        // message can only come from the fields it touched.
        std::function<void(ModuleLibraryEntry&)> blank;
        QString text;
        QString title;
        EntryFocus focus;
    };
    // The first two cases differ in how much is lacking. An entry with nothing in it gets the long
    // explanation about opening a file, while one that lacks only the file name gets the short
    // request for it. Problems with the file leave the focus at None, whereas a blank name,
    // category or type names the field to return to. Two cases use spaces instead of an empty
    // string, to show that blanks count as missing.
    const std::vector<Case> cases = {
        {[](ModuleLibraryEntry& e) { e = {}; }, messageA, "No Module File Opened",
         EntryFocus::None},
        {[](ModuleLibraryEntry& e) { e.FileName = QStringLiteral("  "); },
         "Please enter a file name for the module to be added.", "Missing Data", EntryFocus::None},
        {[](ModuleLibraryEntry& e) {
             e.Name.clear();
             e.Category.clear();
         },
         "Please enter a module name.", "Missing Data", EntryFocus::ModuleName},
        {[](ModuleLibraryEntry& e) {
             e.Category = QStringLiteral(" ");
             e.Type.clear();
         },
         "Please enter a module category.", "Missing Data", EntryFocus::Category},
        {[](ModuleLibraryEntry& e) { e.Type.clear(); }, "Please enter a module type.",
         "Missing Data", EntryFocus::Type},
        {[](ModuleLibraryEntry& e) { e.FileName = QStringLiteral("gone.mdl"); },
         "The file gone.mdl at the location " + scratch("modules") +
             " does not exist.\r\n\r\nA Module Library file is required.  To save the module's "
             "data to file, return to the System Model screen and select 'Save Module' from the "
             "File menu.",
         "Missing File", EntryFocus::None},
    };
    const QList<QVariantList> before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Prompts pile up over calls, so without this the count of one below would fail from the
        // second case on.
        ui_->prompts.clear();
        ModuleLibraryEntry e = entry();
        c.blank(e);
        const LibraryEditResult r = add(e);
        EXPECT_EQ(r.outcome, LibraryEdit::Refused);
        EXPECT_EQ(r.focus, c.focus);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.text);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
    }
    // No library: a message of its own, before all else.
    ui_->prompts.clear();
    // Only the session is pointed elsewhere. The member library keeps its path, so the dump()
    // below still reads the real tables.
    session.ModuleLibraryPath = scratch("nowhere.mdb");
    // The empty entry would by itself bring up the message about no open module file. Getting the
    // title Missing File instead shows that the library is looked for first.
    EXPECT_EQ(add({}).outcome, LibraryEdit::Refused);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing File"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(scratch("nowhere.mdb")));
    EXPECT_EQ(dump(), before);
    // Looking for a library that is not there must not create one at that path.
    EXPECT_FALSE(QFile::exists(scratch("nowhere.mdb")));
}

// The three answers lead to three outcomes. Cancel and Yes both leave the tables alone, Yes only
// telling the caller to run the update itself, and No stores a second module with the same
// identity.
TEST_F(ModuleLibraryEditsTest, AnEqualModuleAsksAndEachAnswerDoesItsPart) {
    ModuleLibraryEntry first = entry();
    first.Name = QStringLiteral("  Bridge  ");
    const LibraryEditResult stored = add(first, {{"R", "Arm"}});
    ASSERT_EQ(stored.outcome, LibraryEdit::Done);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(fixtureRows(library, QStringLiteral("SELECT [Name], [Category Index], [Type Index] "
                                                  "FROM [Modules] WHERE [Module Index] = %1")
                                       .arg(stored.moduleIndex)),
              QList<QVariantList>({{"Bridge", 1, 1}}))
        << "trimmed, and the stored category and type reused";

    // Comments and the letter case of the category differ from the stored module, yet it still
    // counts as equal. So neither may be part of what identifies a module, at least not by exact
    // spelling.
    ModuleLibraryEntry again = entry();
    again.Comments = QStringLiteral("other comments");
    again.Category = QStringLiteral("ELECTRICAL");
    const QList<QVariantList> before = dump();
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(add(again).outcome, LibraryEdit::Cancelled);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Module Exists"));
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("The module already exists in the Module "
                                                   "Library.\r\nDo you want to update it with the "
                                                   "current information?"));
    EXPECT_EQ(libraryIndex, stored.moduleIndex);
    EXPECT_EQ(dump(), before);

    ui_->answers = {MsgAnswer::Yes};
    EXPECT_EQ(add(again).outcome, LibraryEdit::UpdateInstead);
    EXPECT_EQ(dump(), before);

    ui_->answers = {MsgAnswer::No};
    // The parameter rows must go to the new index. Exactly one row under it shows that the equal
    // module's rows were neither moved nor shared.
    const LibraryEditResult second = add(again, {{"R", "Arm"}});
    ASSERT_EQ(second.outcome, LibraryEdit::Done);
    EXPECT_NE(second.moduleIndex, stored.moduleIndex);
    EXPECT_EQ(parametersOf(second.moduleIndex).size(), 1);

    // Another manufacturer is another module, without a question.
    ui_->prompts.clear();
    ModuleLibraryEntry other = entry();
    other.Manufacturer = QStringLiteral("Other");
    EXPECT_EQ(add(other).outcome, LibraryEdit::Done);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Follows one add into the category, type and parameter tables, then checks how names are compared
// when they hold quotes or letters outside ASCII.
TEST_F(ModuleLibraryEditsTest, CategoriesTypesAndRowsLandWhereTheyBelong) {
    ModuleLibraryEntry e = entry();
    e.Type = QStringLiteral("Sensor");  // stored only under Temperature
    // Differs from the stored Electrical only in case, so category 1 is reused and the count stays
    // at 2. Sensor has no row under that category, so a type row is added with category index 1,
    // and it keeps the spelling given here.
    e.Category = QStringLiteral("electrical");
    e.Name = QStringLiteral("O'Brien \"quoted\"");
    // Five rows go in and three come out. The first gets its name as description, the second keeps
    // an empty name, and the third has neither part and is dropped. The last two differ only in
    // Arm and arm, so they count as one pair and the first spelling stays.
    const LibraryEditResult r = add(
        e, {{"Name only", ""}, {"", "Description only"}, {"", ""}, {"R1", "Arm"}, {"R1", "arm"}});
    ASSERT_EQ(r.outcome, LibraryEdit::Done);
    EXPECT_EQ(count("SELECT count(*) FROM [Categories]"), 2);
    EXPECT_EQ(fixtureRows(library,
                          "SELECT [Type], [Category Index], [Category] FROM [Types] WHERE "
                          "[Type Index] > 3"),
              QList<QVariantList>({{"Sensor", 1, "electrical"}}));
    EXPECT_EQ(parametersOf(r.moduleIndex),
              QList<QVariantList>({{"Name only", "Name only", 1, "Sensor", "electrical"},
                                   {"", "Description only", 1, "Sensor", "electrical"},
                                   {"R1", "Arm", 1, "Sensor", "electrical"}}))
        << "a name without description is described by its name, a repeated pair stored once";
    // Cancelled can only come from the question about an equal module, so this outcome proves that
    // the name with its quotes was matched. Had it not been found, the add would have gone through
    // as Done.
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(add(e).outcome, LibraryEdit::Cancelled) << "found literally, quotes and all";
    EXPECT_EQ(FindModuleRecord(library, trimmedEntry(e)), r.moduleIndex);

    // Letter case is folded in every script.
    ModuleLibraryEntry greek = entry();
    greek.Category = QStringLiteral("Ωmega");
    ASSERT_EQ(add(greek).outcome, LibraryEdit::Done);
    greek.Category = QStringLiteral("ωMEGA");
    // A new name keeps the second add from raising the question about an equal module. Both
    // spellings of the category must then share one row, which takes the count from 2 to 3 and not
    // to 4.
    greek.Name = QStringLiteral("Second");
    ASSERT_EQ(add(greek).outcome, LibraryEdit::Done);
    EXPECT_EQ(count("SELECT count(*) FROM [Categories]"), 3);
}

// Covers a normal update of module 1, then the two ways an update can find no module: the index is
// unknown, or the table has no modules left.
TEST_F(ModuleLibraryEditsTest, UpdateRewritesOneModuleAndItsRowsOnly) {
    // The parameter rows of the other modules are taken beforehand, because the update replaces
    // those of module 1 in the same table and must not reach further.
    const QList<QVariantList> others =
        fixtureRows(library, "SELECT * FROM [Parameter List] WHERE [Module Index] <> 1 ORDER BY 1");
    ModuleLibraryEntry e = entry();
    e.Category = QStringLiteral("  ");
    e.Type = QString();
    e.Name = QStringLiteral("Divider 2");
    const LibraryEditResult r =
        UpdateModuleInLibrary(session, e, {{"A", "a"}, {"B", ""}, {"", "c"}}, 1);
    ASSERT_EQ(r.outcome, LibraryEdit::Done);
    // Zed comes from the fixture and is set nowhere in this test, so it must survive the update.
    // The blank fields likewise fall back to the stored Electrical and Passive, and the parameter
    // rows below carry those names and not blanks.
    EXPECT_EQ(fixtureRows(library,
                          "SELECT [Name], [Category], [Category Index], [Type], [Type Index], "
                          "[Designer] FROM [Modules] WHERE [Module Index] = 1"),
              QList<QVariantList>({{"Divider 2", "Electrical", 1, "Passive", 1, "Zed"}}))
        << "a blank category and type keep the stored ones";
    EXPECT_EQ(parametersOf(1), QList<QVariantList>({{"A", "a", 1, "Passive", "Electrical"},
                                                    {"B", "B", 1, "Passive", "Electrical"},
                                                    {"", "c", 1, "Passive", "Electrical"}}));
    EXPECT_EQ(
        fixtureRows(library, "SELECT * FROM [Parameter List] WHERE [Module Index] <> 1 ORDER BY 1"),
        others);

    // A type stored under another category is taken with its index.
    e.Type = QStringLiteral("sensor");
    // Unlike the add in the test above, which gave Sensor a new row under Electrical, this update
    // points the module at the existing type 2, and the number of types stays 3. The category of
    // the entry is still blank here.
    ASSERT_EQ(UpdateModuleInLibrary(session, e, {}, 1).outcome, LibraryEdit::Done);
    EXPECT_EQ(fixtureRows(library, "SELECT [Type Index] FROM [Modules] WHERE [Module Index] = 1"),
              QList<QVariantList>({{2}}));
    EXPECT_EQ(count("SELECT count(*) FROM [Types]"), 3);

    // A module deleted meanwhile: the offer to add it.
    ui_->answers = {MsgAnswer::Cancel, MsgAnswer::OK};
    const QList<QVariantList> before = dump();
    EXPECT_EQ(UpdateModuleInLibrary(session, e, {}, 99).outcome, LibraryEdit::Cancelled);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ui_->prompts.back().text, QStringLiteral("The module could not be found in the "
                                                       "database.  Do you want to add it?"));
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Module Not Found"));
    EXPECT_EQ(UpdateModuleInLibrary(session, e, {}, 99).outcome, LibraryEdit::AddInstead);
    EXPECT_EQ(dump(), before);

    // An empty library.
    runFixtureStatements(library, {"DELETE FROM [Modules]"});
    // The calls above left the flag set. Without the reset, the check at the end would pass even
    // if this refusal did not set it.
    session.ErrorFlag = false;
    EXPECT_EQ(UpdateModuleInLibrary(session, e, {}, 1).outcome, LibraryEdit::Refused);
    EXPECT_EQ(ui_->prompts.back().text,
              QStringLiteral("No modules could be found in the current database."));
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Update Aborted"));
    EXPECT_TRUE(session.ErrorFlag);
}

// Goes through the answers from the most cautious to the most thorough, so the library and the
// file are still untouched when the delete that succeeds begins. The later parts rely on the file
// that this delete removes.
TEST_F(ModuleLibraryEditsTest, DeleteAsksTwiceAndDeletesTheFileOnlyWhenTold) {
    const QString file = scratch("modules/new.mdl");
    // Makes the stored record of module 1 name the real file, so that record and arguments agree.
    // The dump is taken after this statement and includes it.
    runFixtureStatements(library,
                         {QStringLiteral("UPDATE [Modules] SET [File Location] = '%1', "
                                         "[File Name] = 'new.mdl' WHERE [Module Index] = 1")
                              .arg(scratch("modules"))});
    const auto del = [&] {
        return DeleteModuleFromLibrary(session, true, 1, QStringLiteral("Divider"),
                                       QStringLiteral("new.mdl"), scratch("modules"));
    };
    const QList<QVariantList> before = dump();
    ui_->answers = {MsgAnswer::No};
    EXPECT_EQ(del().outcome, LibraryEdit::Cancelled);
    EXPECT_EQ(ui_->prompts.back().text,
              QStringLiteral("Are you sure you want to delete the module Divider?"));
    // Cancel at the second question calls off the whole delete, not just that of the file. The
    // record that was already agreed to must still be there afterwards.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    EXPECT_EQ(del().outcome, LibraryEdit::Cancelled);
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Delete File"));
    EXPECT_TRUE(ui_->prompts.back().text.startsWith(
        "Do you also want to delete the module file new.mdl located at " + scratch("modules") +
        "?"));
    // The resolved path must be in the text besides the folder as given, so that the user sees
    // which file would go.
    EXPECT_TRUE(ui_->prompts.back().text.contains(canonicalFilePath(file)));
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(QFile::exists(file));

    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(del().outcome, LibraryEdit::Done);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(count("SELECT count(*) FROM [Modules] WHERE [Module Index] = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM [Parameter List] WHERE [Module Index] = 1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM [Categories]"), 2) << "categories stay";

    // The file gone already: told in place of the question about it.
    ui_->prompts.clear();
    // One answer is enough, because the second prompt only informs and offers just an OK button.
    // Module 2 is pointed at the file deleted a moment ago, which is how the file comes to be
    // missing.
    ui_->answers = {MsgAnswer::Yes};
    runFixtureStatements(library,
                         {QStringLiteral("UPDATE [Modules] SET [File Location] = '%1', "
                                         "[File Name] = 'new.mdl' WHERE [Module Index] = 2")
                              .arg(scratch("modules"))});
    EXPECT_EQ(
        DeleteModuleFromLibrary(session, true, 2, "Thermocouple", "new.mdl", scratch("modules"))
            .outcome,
        LibraryEdit::Done);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, "The file " + file + " could not be found.");
    EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::OK);
    EXPECT_EQ(count("SELECT count(*) FROM [Modules] WHERE [Module Index] = 2"), 0);

    // A record that names no file: nothing is asked about one.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    EXPECT_EQ(
        DeleteModuleFromLibrary(session, true, 3, "Amplifier", "", scratch("modules")).outcome,
        LibraryEdit::Done);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(count("SELECT count(*) FROM [Modules] WHERE [Module Index] = 3"), 0);

    ui_->prompts.clear();
    // With false in the second argument the call is refused by a message alone, without a
    // question, whatever the empty fields say.
    EXPECT_EQ(DeleteModuleFromLibrary(session, false, 0, {}, {}, {}).outcome, LibraryEdit::Refused);
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>({"There are currently no records in the database."}));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Delete Aborted"));
}

// The record still goes and the outcome is Done; just the file stays. On Unix, removing a file
// depends on the rights of its folder, so the file's own permissions would not be enough to keep
// it. Its survival shows that the delete looks at them first.
TEST_F(ModuleLibraryEditsTest, AReadOnlyModuleFileIsNeverForced) {
    const QString file = scratch("modules/new.mdl");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
    ui_->answers = {MsgAnswer::Yes};
    EXPECT_EQ(
        DeleteModuleFromLibrary(session, true, 1, "Divider", "new.mdl", scratch("modules")).outcome,
        LibraryEdit::Done);
    EXPECT_TRUE(QFile::exists(file));
    // Told before anything is asked about the file.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text,
              "The file " + canonicalFilePath(file) + " is read-only and will not be deleted.");
}

// Makes changes fail at different points: on a value, midway through the steps, on a lock and on
// missing write permission. One picture of the tables, taken at the start, serves for the failures
// up to the lock, since none of them may alter it.
TEST_F(ModuleLibraryEditsTest, AFailingChangeLeavesTheLibraryAsItWas) {
    const QList<QVariantList> before = dump();
    // Expects the error to be the only prompt and then clears the list for the next failure. An
    // ASSERT that fails in here leaves just the lambda, and the test goes on with the prompts
    // uncleared.
    const auto oneFailure = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(dump(), before);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Module Library Error"));
        EXPECT_TRUE(ui_->prompts[0].text.contains(library));
        ui_->prompts.clear();
    };
    ModuleLibraryEntry longName = entry();
    // This counts as Failed and not Refused: the length is not among the checks that ask for a
    // field to be corrected, and the message is the library error.
    longName.Name = QString(51, QLatin1Char('n'));
    EXPECT_EQ(add(longName, {{"R", "r"}}).outcome, LibraryEdit::Failed);
    oneFailure("a name of 51 characters");

    // The function is called with the name of a step and can return an error in its place. A
    // default result lets the step pass, so work done earlier in the change is really there to be
    // undone.
    setModuleLibraryStepCheck([](const QString& step) {
        return step == QStringLiteral("module")
                   ? UnitsDatabaseResult::fromEngine(10, QStringLiteral("injected"))
                   : UnitsDatabaseResult{};
    });
    EXPECT_EQ(add(entry(), {{"R", "r"}}).outcome, LibraryEdit::Failed);
    oneFailure("add, after the module row");
    EXPECT_EQ(UpdateModuleInLibrary(session, entry(), {{"R", "r"}}, 1).outcome,
              LibraryEdit::Failed);
    oneFailure("update, after the module row");
    // The delete is stopped at a step of another name, when its parameter rows are already gone.
    // They must be back when the tables are compared.
    setModuleLibraryStepCheck([](const QString& step) {
        return step == QStringLiteral("parameters")
                   ? UnitsDatabaseResult::fromEngine(10, QStringLiteral("injected"))
                   : UnitsDatabaseResult{};
    });
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(DeleteModuleFromLibrary(session, true, 1, "Divider", "x", "y").outcome,
              LibraryEdit::Failed);
    // The confirmation and the prompt about the file come before the error. Removing these two
    // leaves the single prompt that oneFailure expects.
    ui_->prompts.erase(ui_->prompts.begin(), ui_->prompts.begin() + 2);
    oneFailure("delete, after the parameter rows");
    // From here on the failures must come from the database itself and not from the injected
    // error.
    setModuleLibraryStepCheck({});

    {
        // The inner block ends before oneFailure reads the tables, so the lock is gone by the time
        // of the comparison.
        LockedDatabase lock(library);
        ASSERT_TRUE(lock.locked());
        EXPECT_EQ(add(entry()).outcome, LibraryEdit::Failed);
    }
    oneFailure("a locked library");
    // The folder is open to everyone, the library written by no one.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(scratch("modules"), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(library, QFileDevice::Permissions(0x4444)));
    const std::string readOnly = withoutPrivileges([&] {
        // Raw bytes are compared here, which is stricter than comparing rows: even a rewrite with
        // the same contents in another layout would show. The update is tried only if the add
        // failed as it should.
        const QByteArray bytes = contents(library);
        const bool failed =
            add(entry()).outcome == LibraryEdit::Failed &&
            UpdateModuleInLibrary(session, entry(), {}, 1).outcome == LibraryEdit::Failed;
        return failed && contents(library) == bytes ? std::string("ok") : std::string("changed");
    });
    // The result skip stands for neither success nor failure, so nothing is checked in that case.
    if (readOnly != "skip") {
        EXPECT_EQ(readOnly, "ok");
    }
}

}  // namespace
