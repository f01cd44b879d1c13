// The Database menu's work apart from the windows: the name rule of Save As,
// the copy that never harms the target, and the check of a file to open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentFileCommands.h"
#include "data/UnitsDatabase.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "support/WithoutPrivileges.h"

namespace {

// Runs Save As, Open and New for the instrument database on real files in a scratch folder, while
// ui_ answers the file dialog and the message boxes from queues that must be filled before a
// command runs. The fixture makes a database with a single row and enters its path in both the
// settings and the profile. A test can therefore tell which of the two a command moved: Save As
// changes the settings alone, and taking an opened file changes both. Where a command fails or is
// refused, the tests look at what must stay, such as the target's content and the database in use.
class InstrumentFileCommandsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings and so declared after it, because members are initialised in the order
    // of their declaration.
    NumberSettingsOf numbers_{settings};

protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on the
    // database and its row being there.
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        source_ = scratch("inventory.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(source_).ok());
        // One known row marks this database, so a copy is recognised by its content and not merely
        // by the existence of a file.
        ASSERT_TRUE(runFixtureStatements(
            source_, {"INSERT INTO Instruments ([Manufacturer], [Model Number], [Control "
                      "Number]) VALUES ('Fluke', '5720A', 'C-1')"}));
        settings.InstrumentDatabasePath = source_;
        session.InstrumentDbOpen = true;
        WriteProfileString("Instrument Database", "Database Name", source_);
    }
    // Returns the manufacturers in sorted order, joined by commas. When the read fails, the error
    // text is returned in their place, so the caller's comparison fails and shows the reason at
    // once.
    static QString manufacturers(const QString& path) {
        QString error;
        const QList<QVariantList> rows =
            fixtureRows(path, "SELECT Manufacturer FROM Instruments ORDER BY 1", &error);
        QStringList out;
        for (const QVariantList& r : rows)
            out << r.first().toString();
        return error.isEmpty() ? out.join(",") : error;
    }
    // Reads the profile entry afresh and ignores settings.InstrumentDatabasePath, which is how a
    // test tells the remembered database from the one in use.
    QString settingsDatabase() const {
        return GetProfileString("Instrument Database", "Database Name", "", 255);
    }
    QString source_;
};

// Blanks at both ends go first, then an extension of exactly three characters, and .mdb is
// appended last. "/d/archive.2024" has four characters after its dot, so they stay and the result
// is "/d/archive.2024.mdb". The dot in "/d.x/plain" belongs to the folder and counts as no
// extension.
TEST(SaveAsNameRule, DropsAThreeCharacterExtensionThenAppendsMdb) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/backup", "/d/backup.mdb"},
        {"/d/backup.old", "/d/backup.mdb"},
        {"/d/Backup.MDB", "/d/Backup.mdb"},
        {" /d/inv.mdb ", "/d/inv.mdb"},
        {"/d/archive.2024", "/d/archive.2024.mdb"},
        {"/d.x/plain", "/d.x/plain.mdb"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(saveAsTargetPath(chosen), expected) << chosen;
}

TEST_F(InstrumentFileCommandsTest, SaveAsCopiesUnderTheRuledNameAndKeepsTheSettings) {
    for (const auto& [chosen, made] : {std::pair{"backup", "backup.mdb"},
                                       {"backup.old", "backup.mdb"},
                                       {"Backup.MDB", "Backup.mdb"}}) {
        SCOPED_TRACE(chosen);
        // The pass before left the settings on its own copy, so each pass has to start from the
        // source again.
        settings.InstrumentDatabasePath = source_;
        ui_->fileAnswers.push_back(scratch(chosen));
        // The dialog can only ask about the name it was given. With backup.old the rule arrives at
        // backup.mdb, a name the dialog never saw, so that question has to come from the command.
        ui_->answers.push_back(MsgAnswer::Yes);  // backup.old onto the backup.mdb made before
        EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
                  SaveAsOutcome::Copied);
        EXPECT_EQ(settings.InstrumentDatabasePath, scratch(made));
        EXPECT_EQ(manufacturers(scratch(made)), "Fluke");
        EXPECT_TRUE(session.InstrumentDbOpen);
        EXPECT_EQ(settingsDatabase(), source_) << "only Open names the database there";
    }
    const FileDialogRequest& r = ui_->fileRequests.back();
    EXPECT_EQ(r.title, "Save Instrument Database As...");
    EXPECT_EQ(r.filter, "Instrument Database (*.mdb)|*.mdb");
    EXPECT_TRUE(r.promptOverwrite);
    EXPECT_EQ(manufacturers(source_), "Fluke");
    // No half-written copy is left beside them.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(".mdb."),
              QStringList());
}

TEST_F(InstrumentFileCommandsTest, SaveAsOntoItselfCopiesNothingButAnotherCaseIsAnotherFile) {
    // An unchanged modification time is the sign that the file was not rewritten with its own
    // content.
    const QDateTime before = QFileInfo(source_).lastModified();
    ui_->fileAnswers.push_back(source_);
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::SameFile);
    EXPECT_EQ(QFileInfo(source_).lastModified(), before);
    EXPECT_EQ(settings.InstrumentDatabasePath, source_);

    // Names are compared with their letter case, so Inventory.mdb is not taken for inventory.mdb
    // and a copy is made. This presumes a file system that keeps the two names apart.
    ui_->fileAnswers.push_back(scratch("Inventory.mdb"));
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::Copied);
    EXPECT_TRUE(QFileInfo::exists(scratch("Inventory.mdb")));
    EXPECT_TRUE(QFileInfo::exists(source_));
    EXPECT_EQ(settings.InstrumentDatabasePath, scratch("Inventory.mdb"));
}

TEST_F(InstrumentFileCommandsTest, SaveAsReplacesAnotherDatabaseAndLeavesTheSource) {
    const QString other = scratch("other.mdb");
    ASSERT_TRUE(createInstrumentDatabaseFile(other).ok());
    // Two rows that the source lacks would betray a merge: rows added to this file, and not a
    // replaced file, would give three names below.
    ASSERT_TRUE(runFixtureStatements(
        other, {"INSERT INTO Instruments ([Manufacturer]) VALUES ('Keysight'), ('Tek')"}));
    ui_->fileAnswers.push_back(other);
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::Copied);
    EXPECT_EQ(manufacturers(other), "Fluke");
    EXPECT_EQ(manufacturers(source_), "Fluke");
    // The chosen name already ends in .mdb and passes the rule unchanged, so the dialog's own
    // question covers it and no second one may follow.
    EXPECT_TRUE(ui_->prompts.size() == 1 && ui_->prompts[0].kind == RecordedPrompt::Kind::SaveFile)
        << "the dialog itself asks before replacing the file it was given";
}

TEST_F(InstrumentFileCommandsTest, AFailedCopyLeavesTheTargetAndStaysOnTheDatabase) {
    // A folder of that name cannot be replaced by a file.
    const QString target = scratch("kept.mdb");
    ASSERT_TRUE(QDir().mkpath(target));
    // With a file inside, the folder cannot be removed as an empty one either, and the note's
    // survival shows that the target was left alone.
    QFile inside(target + "/note.txt");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("keep");
    inside.close();
    ui_->fileAnswers.push_back(target);
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::NotDone);
    EXPECT_TRUE(QFileInfo(target + "/note.txt").isFile());
    EXPECT_EQ(settings.InstrumentDatabasePath, source_);
    EXPECT_TRUE(session.InstrumentDbOpen);
    // The first prompt is the file dialog itself and the second is the message about the failure;
    // the size is asserted because index 1 is read next.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "Database Not Saved");
    EXPECT_TRUE(ui_->prompts[1].text.contains(QDir::toNativeSeparators(source_)));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(".mdb."),
              QStringList());

    // A missing folder the same.
    ui_->fileAnswers.push_back(scratch("no/such/folder/copy.mdb"));
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::NotDone);
    EXPECT_EQ(settings.InstrumentDatabasePath, source_);
}

// A write-protected file is kept by both database copies, as by every other
// save, with the system's reason; nothing new stays beside it.
TEST_F(InstrumentFileCommandsTest, BothCopiesKeepAWriteProtectedTarget) {
    const QString units = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(units, {"units_sample.sql"}));
    const QString target = scratch("protected.mdb");
    ASSERT_TRUE(createInstrumentDatabaseFile(target).ok());
    // Reads the target while that is still allowed. A failed read gives an empty array, which the
    // next assertion rejects; otherwise the comparison at the end would have nothing to compare
    // with.
    const QByteArray before = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // The folder is writable for everyone, the target for no one.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
    // Both sources stay readable for everyone. Without that, a copy could fail on its source, and
    // the test would say nothing about the target.
    for (const QString& f : {source_, units})
        ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::Permissions(0x6644)));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::Permissions(0x4444)));
    // Taken before the copies, so that a temporary file left by either of them shows up as a
    // difference at the end.
    const QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    // The superuser can write to a file whatever its permission bits say, so the copies have to
    // run without those rights. Each copy adds one line to the result, the instrument database
    // first and the units database second.
    const std::string outcome = withoutPrivileges([&] {
        std::string seen;
        for (const UnitsDatabaseResult& r :
             {copyInstrumentDatabase(source_, target), copyUnitsDatabase(units, target)})
            seen += (r.ok() ? "copied" : "failed: " + r.description.toStdString()) + "\n";
        return seen;
    });
    // The rights are given back before the skip and the assertions, since each of them can leave
    // the test early and the folder must still be removable.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (outcome == "skip")
        GTEST_SKIP() << "the rights of the superuser cannot be dropped here";
    // In a writable folder a new file can be renamed over a protected one, because renaming asks
    // for rights to the folder and not to the file. The refusal expected here therefore depends on
    // the target's own protection being respected.
    EXPECT_EQ(outcome, "failed: Permission denied\nfailed: Permission denied\n");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(InstrumentFileCommandsTest, SaveAsWithNothingOpenOrCancelledChangesNothing) {
    // An empty answer stands for a dialog closed without a choice.
    ui_->fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::NotDone);
    EXPECT_TRUE(session.ErrorFlag);
    session.InstrumentDbOpen = false;
    // The outcome is the same as for the cancelled dialog. Only the message differs, and the
    // single text in the list below shows that cancelling brought none.
    EXPECT_EQ(SaveInstrumentDatabaseAs(instrumentDbStateOf(session, settings)),
              SaveAsOutcome::NotDone);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"Database not open yet."});
    EXPECT_EQ(settings.InstrumentDatabasePath, source_);
}

TEST_F(InstrumentFileCommandsTest, OpenAcceptsExactlyTheCheckedFile) {
    // None of these names would come out of the Save As rule unchanged. Open applies no such rule:
    // "inventory" must not become inventory.mdb, which exists beside it as the source.
    for (const char* name : {"inventory", "inv.dat", "INV.MDB"}) {
        SCOPED_TRACE(name);
        const QString path = scratch(name);
        // QFile::copy refuses to overwrite, so an existing file of that name has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(source_, path));
        ui_->fileAnswers.push_back(path);
        // Choosing only checks the file and returns its path. The settings, the profile and the
        // session follow in takeOpenedInstrumentDatabase, so a caller can still back out between
        // the two.
        const std::optional<QString> chosen =
            chooseInstrumentDatabaseToOpen(instrumentDbStateOf(session, settings), true);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, path);
        EXPECT_EQ(settings.InstrumentDatabasePath, source_) << "nothing changes before it is taken";
        takeOpenedInstrumentDatabase(instrumentDbStateOf(session, settings), *chosen);
        EXPECT_EQ(settings.InstrumentDatabasePath, path);
        EXPECT_EQ(settingsDatabase(), path);
        EXPECT_EQ(session.InstrumentDbFile, name);
        // The next pass again expects the source as the database in use until the chosen file is
        // taken.
        settings.InstrumentDatabasePath = source_;
    }
    EXPECT_EQ(ui_->fileRequests.front().title, "Open Instrument Database");
    EXPECT_EQ(ui_->fileRequests.front().fileName, source_) << "preset with the database in use";
}

TEST_F(InstrumentFileCommandsTest, AFileThatIsNoInstrumentDatabaseIsRefusedWithAQuestion) {
    // This file is a readable database that has an Instruments table and nothing else, while
    // notes.mdb is no database at all. Both must lead to the same question.
    const QString noParameters = scratch("half.mdb");
    ASSERT_TRUE(runFixtureStatements(noParameters, {"CREATE TABLE Instruments (a TEXT)"}));
    const QString text = scratch("notes.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("these are notes, not a database\n");
    f.close();
    const QString question =
        "The selected file is not a Velmoran instrumentation database.\r\n\r\nWould you like "
        "to search for the instrumentation database?";
    for (const QString& path : {noParameters, text}) {
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(path);
        ui_->answers.push_back(MsgAnswer::No);
        EXPECT_FALSE(chooseInstrumentDatabaseToOpen(instrumentDbStateOf(session, settings), false));
        ASSERT_EQ(ui_->messageTexts(), std::vector<QString>{question});
        EXPECT_EQ(ui_->prompts.back().title, "Invalid Database");
        EXPECT_EQ(ui_->prompts.back().buttons, MsgButtons::YesNo);
    }
    // Yes offers the dialog again, preset with the database still in use.
    ui_->fileRequests.clear();
    // The first file is refused, Yes leads back to the dialog, and the second file is accepted.
    // The second request must name the source and not the file just refused.
    ui_->fileAnswers = {noParameters, source_};
    ui_->answers.push_back(MsgAnswer::Yes);
    EXPECT_EQ(chooseInstrumentDatabaseToOpen(instrumentDbStateOf(session, settings), false),
              source_);
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[1].fileName, source_);
    EXPECT_EQ(settingsDatabase(), source_);
}

TEST_F(InstrumentFileCommandsTest, NewAsksOnlyWhileADatabaseIsOpen) {
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(confirmNewInstrumentDatabase(session.InstrumentDbOpen));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Creating a new database will close the current database.\r\nDo you want to "
              "continue?");
    EXPECT_EQ(ui_->prompts[0].title, "Close Database?");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OKCancel);
    session.InstrumentDbOpen = false;
    EXPECT_TRUE(confirmNewInstrumentDatabase(session.InstrumentDbOpen));
    // The count is still one, so with no database open the answer is yes without a question.
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

}  // namespace
