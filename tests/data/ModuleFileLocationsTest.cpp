// Where the library's module files lie: the single-module file step, the
// commands on all modules, the same-file test and what a failure leaves.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QVariant>

#include "data/ModuleFileLocations.h"
#include "data/ModuleLibraryDatabase.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "support/WithoutPrivileges.h"

namespace {

// A file that is missing or cannot be read gives an empty array, so a comparison with the expected
// text fails without a crash. An empty file looks the same.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or replaces what it held. The folder must exist already, and the data is
// complete on disk once f is closed at the end of the function.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sets up a library of three modules, two folders and the prompts recorded by the shell. The tests
// look at files, records and prompts together, since a step can go wrong in one of them while the
// others look right.
class ModuleFileLocationsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fresh();
    }
    // The library and both folders as at the start.
    void fresh() {
        // The same scratch names are used on each call, so the library and both folders are
        // removed before they are built again. Tests call this between cases to undo what the last
        // one moved.
        library = scratch("library.mdb");
        lab = scratch("lab");
        home = scratch("home");
        QFile::remove(library);
        QDir(lab).removeRecursively();
        QDir(home).removeRecursively();
        ui_->prompts.clear();
        QDir().mkpath(lab);
        QDir().mkpath(home);
        // The schema must exist before the modules are inserted, and the modules before the update
        // that points all of them to lab.
        ASSERT_TRUE(runFixtureStatements(
            library, fixtureStatements("module_library.sql", "schema") +
                         fixtureStatements("module_library.sql", "modules") +
                         QStringList{QStringLiteral("UPDATE [Modules] SET [File Location] = '") +
                                     lab + QStringLiteral("'")}));
        // Modules 2 and 3 have their files in lab; module 1's is missing.
        put(lab + "/tc.mdl", "thermocouple");
        put(lab + "/amp.mdl", "amplifier");
    }
    // Rows of index, file name and folder in index order: records()[1] is module 2 and column 2 is
    // its folder.
    QList<QVariantList> records() {
        return fixtureRows(library, QStringLiteral("SELECT [Module Index], [File Name], [File "
                                                   "Location] FROM [Modules] ORDER BY 1"));
    }
    // Hidden files are included, so a temporary file with a leading dot that was left behind would
    // be noticed too.
    QStringList listing(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
    // Builds a step for module 2 and its file tc.mdl. The name and folder shown in the question
    // and written to the record are taken from the target: home + "/tc.mdl" gives tc.mdl and home.
    // Tests for other modules replace moduleIndex and source.
    ModuleFileStep step(const QString& target, bool move = true) const {
        ModuleFileStep s;
        s.library = library;
        s.moduleIndex = 2;
        s.source = lab + "/tc.mdl";
        s.target = target;
        s.move = move;
        s.questionName = QFileInfo(target).fileName();
        s.questionFolder = QFileInfo(target).path();
        s.missingFolder = lab;
        s.recordName = QFileInfo(target).fileName();
        s.recordLocation = QFileInfo(target).path();
        return s;
    }
    QString library, lab, home;
};

TEST_F(ModuleFileLocationsTest, MoveAndCopyPlaceTheFileAndThenRepointTheRecord) {
    for (const bool move : {true, false}) {
        SCOPED_TRACE(move ? "move" : "copy");
        fresh();
        EXPECT_EQ(runModuleFileStep(step(home + "/tc.mdl", move)), ModuleFileOutcome::Done);
        EXPECT_EQ(contents(home + "/tc.mdl"), "thermocouple");
        // The source is gone after a move and still there after a copy. Everything else checked
        // here is the same for both.
        EXPECT_EQ(QFile::exists(lab + "/tc.mdl"), !move);
        EXPECT_EQ(records()[1], (QVariantList{2, "tc.mdl", home}));
        // The other module in the same folder must keep its record.
        EXPECT_EQ(records()[2], (QVariantList{3, "amp.mdl", lab}));
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(listing(home), QStringList{"tc.mdl"});
    }
}

TEST_F(ModuleFileLocationsTest, AFileOfTheSameNameAtTheTargetIsReplacedOnlyOnYes) {
    struct Case {
        MsgAnswer answer;
        ModuleFileOutcome outcome;
        const char* atTarget;
        bool sourceStays;
        bool repointed;
    };
    // No keeps the file already at the target and still points the record to it, while the source
    // stays in lab. Cancel changes neither files nor records, and the outcome is Stopped so that a
    // caller can tell the two apart.
    const Case cases[] = {
        {MsgAnswer::Yes, ModuleFileOutcome::Done, "thermocouple", false, true},
        {MsgAnswer::No, ModuleFileOutcome::Done, "older", true, true},
        {MsgAnswer::Cancel, ModuleFileOutcome::Stopped, "older", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        fresh();
        put(home + "/tc.mdl", "older");
        const QList<QVariantList> before = records();
        // The reply is queued before the call, because the step asks its question while it runs.
        ui_->answers.push_back(c.answer);
        EXPECT_EQ(runModuleFileStep(step(home + "/tc.mdl")), c.outcome);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Overwrite File?");
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ui_->prompts[0].text, "The file tc.mdl already exists in the folder " + home +
                                            ".\r\nDo you want to overwrite it?");
        EXPECT_EQ(contents(home + "/tc.mdl"), c.atTarget);
        EXPECT_EQ(QFile::exists(lab + "/tc.mdl"), c.sourceStays);
        EXPECT_EQ(records()[1][2], c.repointed ? home : lab);
        EXPECT_EQ(records()[0], before[0]);
    }
}

TEST_F(ModuleFileLocationsTest, NoFileAtEitherPlaceSaysWhereItWasSought) {
    // Module 1 is the one without a file in lab, and nothing lies at the target either. The
    // message names lab, the missingFolder that step() fills in.
    ModuleFileStep s = step(home + "/div.mdl");
    s.moduleIndex = 1;
    s.source = lab + "/div.mdl";
    const QList<QVariantList> before = records();
    EXPECT_EQ(runModuleFileStep(s), ModuleFileOutcome::Stopped);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"File not found at " + lab + "."});
    EXPECT_EQ(ui_->prompts[0].title, "Missing File");
    EXPECT_EQ(records(), before);
    EXPECT_TRUE(listing(home).isEmpty());
}

// The same file under two spellings, through a link to its folder and
// through a hard link: never copied onto itself, never deleted.
TEST_F(ModuleFileLocationsTest, OneFileUnderTwoNamesIsLeftAlone) {
    // QFile::link makes a symbolic link to the folder, while ::link below gives the file itself a
    // second name. Comparing path texts would miss both.
    ASSERT_TRUE(QFile::link(lab, scratch("linked")));
    ASSERT_EQ(::link(QFile::encodeName(lab + "/tc.mdl").constData(),
                     QFile::encodeName(home + "/tc.mdl").constData()),
              0);
    const QString spellings[] = {lab + "/./tc.mdl", scratch("linked") + "/tc.mdl",
                                 home + "/tc.mdl"};
    const QList<QVariantList> before = records();
    for (const QString& other : spellings) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_TRUE(isSameModuleFile(lab + "/tc.mdl", other));
        // The step asks for a move. If the two names were taken for different files, removing the
        // source or writing over the target could destroy the only copy.
        EXPECT_EQ(runModuleFileStep(step(other)), ModuleFileOutcome::Unchanged);
        EXPECT_EQ(contents(lab + "/tc.mdl"), "thermocouple");
        EXPECT_EQ(contents(other), "thermocouple");
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(records(), before);
    }
    // Names that differ in case are not treated as one file; only tc.mdl exists in lab.
    EXPECT_FALSE(isSameModuleFile(lab + "/tc.mdl", lab + "/TC.mdl"));
    // The commands on all modules with the default a link to the folder.
    runAllModulesCommand(library, scratch("linked"), AllModulesCommand::Move);
    EXPECT_EQ(contents(lab + "/tc.mdl"), "thermocouple");
    EXPECT_EQ(contents(lab + "/amp.mdl"), "amplifier");
    EXPECT_EQ(records(), before);
}

TEST_F(ModuleFileLocationsTest, TheCommandsOnAllModules) {
    struct Case {
        AllModulesCommand command;
        QStringList inHome, inLab;
        QString dividerFolder;  // the missing file's record
    };
    // Move and Copy leave the missing module's record on lab, since there is no file to follow.
    // Set touches no files and repoints every record, including that one.
    const Case cases[] = {
        {AllModulesCommand::Move, {"amp.mdl", "tc.mdl"}, {}, lab},
        {AllModulesCommand::Copy, {"amp.mdl", "tc.mdl"}, {"amp.mdl", "tc.mdl"}, lab},
        {AllModulesCommand::Set, {}, {"amp.mdl", "tc.mdl"}, home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.command));
        fresh();
        runAllModulesCommand(library, home, c.command);
        EXPECT_EQ(listing(home), c.inHome);
        EXPECT_EQ(listing(lab), c.inLab);
        const QList<QVariantList> after = records();
        EXPECT_EQ(after[0][2], c.dividerFolder);
        EXPECT_EQ(after[1][2], home);
        EXPECT_EQ(after[2][2], home);
        // The missing file of module 1 causes no message here, unlike in the step for a single
        // module.
        EXPECT_TRUE(ui_->prompts.empty());
        if (!c.inHome.isEmpty()) {
            EXPECT_EQ(contents(home + "/tc.mdl"), "thermocouple");
            EXPECT_EQ(contents(home + "/amp.mdl"), "amplifier");
        }
    }
    // An empty library does nothing.
    fresh();
    ASSERT_TRUE(runFixtureStatements(library, {QStringLiteral("DELETE FROM [Modules]")}));
    runAllModulesCommand(library, home, AllModulesCommand::Move);
    EXPECT_TRUE(listing(home).isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ModuleFileLocationsTest, AllModulesLeavesATakenNameAndAVanishedDefaultAsTheyWere) {
    put(home + "/tc.mdl", "another");
    // No question is asked for a name that is already taken. That module is left out and reported,
    // while amp.mdl is moved and its record follows.
    runAllModulesCommand(library, home, AllModulesCommand::Move);
    EXPECT_EQ(contents(home + "/tc.mdl"), "another");
    EXPECT_EQ(contents(lab + "/tc.mdl"), "thermocouple");
    EXPECT_EQ(records()[1][2], lab);
    EXPECT_EQ(records()[2][2], home);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(lab + "/tc.mdl: a file of that name"));

    // The default folder removed under the panel: nothing moves, one message.
    fresh();
    ui_->prompts.clear();
    const QList<QVariantList> before = records();
    // From here on home does not exist. The command must not create it again, must leave both
    // files in lab and must give one message, not one for each module.
    ASSERT_TRUE(QDir(home).removeRecursively());
    runAllModulesCommand(library, home, AllModulesCommand::Move);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(listing(lab), (QStringList{"amp.mdl", "tc.mdl"}));
    EXPECT_FALSE(QFileInfo::exists(home));
    EXPECT_EQ(ui_->prompts.size(), 1u);
    ui_->prompts.clear();
    // The single step meets the same vanished folder and reports a failure to write, with the
    // record and the source as they were.
    EXPECT_EQ(runModuleFileStep(step(home + "/tc.mdl")), ModuleFileOutcome::Failed);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(contents(lab + "/tc.mdl"), "thermocouple");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
}

// A library from elsewhere whose file name reaches into another folder: the
// commands on all modules leave that module where it is and say so.
TEST_F(ModuleFileLocationsTest, AFileNameThatNamesAnotherFolderStaysOutOfTheDefault) {
    QDir().mkpath(lab + "/sub");
    put(lab + "/sub/amp.mdl", "nested");
    // The order matters: amp.mdl is renamed first, so the second statement can give tc.mdl's
    // record the name sub/amp.mdl without the first one catching it.
    ASSERT_TRUE(runFixtureStatements(
        library, {QStringLiteral("UPDATE [Modules] SET [File Name] = '../amp.mdl' WHERE [File "
                                 "Name] = 'amp.mdl'"),
                  QStringLiteral("UPDATE [Modules] SET [File Name] = 'sub/amp.mdl', [File "
                                 "Location] = '") +
                      lab + QStringLiteral("' WHERE [File Name] = 'tc.mdl'")}));
    // With inner as the default folder, ../amp.mdl would land in home. That is why home is checked
    // for files after each command.
    const QString inner = home + "/inner";
    QDir().mkpath(inner);
    for (const AllModulesCommand command :
         {AllModulesCommand::Move, AllModulesCommand::Copy, AllModulesCommand::Set}) {
        ui_->prompts.clear();
        // Skips module 1, whose plain file name allows Set to repoint it. The two records with
        // folders in their names must stay equal.
        const QList<QVariantList> before = records().mid(1);
        runAllModulesCommand(library, inner, command);
        EXPECT_EQ(records().mid(1), before);
        EXPECT_EQ(contents(lab + "/sub/amp.mdl"), "nested");
        EXPECT_EQ(contents(lab + "/amp.mdl"), "amplifier");
        EXPECT_TRUE(listing(home).isEmpty());
        EXPECT_TRUE(listing(inner + "/sub").isEmpty());
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("sub/amp.mdl: ")));
    }
}

TEST_F(ModuleFileLocationsTest, ARecordThatCannotBeChangedKeepsTheFileWhereItWas) {
    // The library locked by another program in the middle of a change.
    const QList<QVariantList> before = records();
    {
        // The lock lasts until the end of this block, so it is released before the records are
        // read below.
        LockedDatabase lock(library);
        ASSERT_TRUE(lock.locked());
        EXPECT_EQ(runModuleFileStep(step(home + "/tc.mdl")), ModuleFileOutcome::Failed);
    }
    EXPECT_EQ(records(), before);
    EXPECT_EQ(contents(lab + "/tc.mdl"), "thermocouple");
    // The record could not be changed, so no copy may remain at the target, not even a hidden one.
    EXPECT_TRUE(listing(home).isEmpty());
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

// As an ordinary user: a read-only source stays (the record names its copy),
// an unreadable source and an unwritable folder change nothing.
TEST_F(ModuleFileLocationsTest, PermissionsAsAnOrdinaryUserMeetsThem) {
    // Each hex digit holds the rights of one class, the owner first and others last: 7 is full
    // access, 4 read only, 5 read and enter, 0 nothing. The outer folder is opened as well,
    // because a user without privileges must pass through it to reach the rest.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(library, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(lab, QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(lab + "/tc.mdl", QFileDevice::Permissions(0x4444)));
    ASSERT_TRUE(QFile::setPermissions(lab + "/amp.mdl", QFileDevice::Permissions(0x0000)));
    const QString locked = scratch("locked");
    QDir().mkpath(locked);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions(0x5555)));
    // The results are gathered in one string and compared after the call. The string "skip" in
    // their place means that the privileges could not be dropped.
    const std::string outcome = withoutPrivileges([&] {
        std::string seen;
        const auto said = [&] {
            for (const RecordedPrompt& p : ui_->prompts)
                seen += p.title.toStdString() + "; ";
            // Cleared after each step, so the titles that follow belong to the next step alone.
            ui_->prompts.clear();
        };
        seen += std::to_string(int(runModuleFileStep(step(home + "/tc.mdl")))) + " ";
        said();
        seen += QFile::exists(lab + "/tc.mdl") ? "stays " : "gone ";
        ModuleFileStep amp = step(home + "/amp.mdl");
        amp.moduleIndex = 3;
        amp.source = lab + "/amp.mdl";
        seen += std::to_string(int(runModuleFileStep(amp))) + " ";
        said();
        ModuleFileStep shut = step(locked + "/tc.mdl");
        // Uses the copy that the first step placed in home, so this step depends on the first one
        // having run.
        shut.source = home + "/tc.mdl";
        seen += std::to_string(int(runModuleFileStep(shut))) + " ";
        said();
        return seen;
    });
    // The rights are given back before the skip below can end the test, so the file and the folder
    // can be reached again on both paths.
    QFile::setPermissions(lab + "/amp.mdl", QFileDevice::Permissions(0x6600));
    QFile::setPermissions(locked, QFileDevice::Permissions(0x7700));
    if (outcome == "skip")
        GTEST_SKIP() << "the rights of the superuser cannot be dropped here";
    // The first step gives 0 with a notice, and the read-only source stays. The other two give 3
    // and a write error each: one source cannot be read, the other target folder cannot be
    // written.
    EXPECT_EQ(outcome, "0 File Not Deleted; stays 3 File Write Error; 3 File Write Error; ");
    const QList<QVariantList> after = records();
    // The copy succeeded, so the record follows it to home although the source could not be
    // deleted.
    EXPECT_EQ(after[1], (QVariantList{2, "tc.mdl", home}));
    EXPECT_EQ(after[2], (QVariantList{3, "amp.mdl", lab}));
    EXPECT_EQ(listing(home), QStringList{"tc.mdl"});
    EXPECT_TRUE(listing(locked).isEmpty());
}

}  // namespace
