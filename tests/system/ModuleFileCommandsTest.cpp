// The module file commands (New, Open, Reload, Save, Save As) as the user
// meets them: their questions, dialogs and file names, and what a cancel or a
// failure leaves.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/TextFile.h"
#include "support/ScriptedUiServices.h"
#include "support/StateComparison.h"
#include "support/WithoutPrivileges.h"
#include "system/ModuleFile.h"
#include "system/ModuleFileCommands.h"
#include "system/SystemFixture.h"

namespace {

// Runs the module file commands on one slot against a scripted user interface. A test queues its
// answers in ui_, calls a command, then checks the returned FileOutcome, the recorded prompts, and
// the analysis and session state. Answers have to be queued before the call, and prompts pile up
// until they are cleared, so a second command in one test clears them first. SetUp and
// savedAndChanged give the slot recognisable texts, which show whether it was kept, emptied or
// read from disk. Snapshots of *state_ taken before a command serve as the reference for "nothing
// changed".
class ModuleFileCommandsTest : public SystemFixture {
protected:
    static constexpr int m = kModule;

    void SetUp() override {
        analysis().system.SystemModuleTable.ModuleName[m] = QStringLiteral("Divider");
        analysis().system[m].row(1).ModuleParameterName = QStringLiteral("R1");
    }
    QString path(const char* name) { return dir_.filePath(QLatin1String(name)); }
    // A file that cannot be opened gives an empty array instead of a test failure, so a saved file
    // that vanished compares unequal to its earlier bytes.
    QByteArray bytesOf(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A slot saved to `file` and then changed.
    void savedAndChanged(const QString& file) {
        // The file is written while row 1 still reads "R1", and only then does the slot become "R1
        // changed". The two therefore differ, and a test can tell a reload from a kept slot.
        ASSERT_TRUE(WriteModuleFile(analysis(), session(), file, m));
        // Gives Save a target, so that it needs no dialog, and gives the questions a file name to
        // show.
        session().ModuleFilePath[m] = file;
        session().ModuleFileName[m] = QFileInfo(file).fileName();
        session().ModuleFileFolder[m] = dir_.path();
        analysis().system[m].row(1).ModuleParameterName = QStringLiteral("R1 changed");
        // The mark makes the commands ask before they discard the slot; the names SetUp writes
        // raise no question in New.
        session().ModuleChanged[m] = true;
    }

    ScopedScriptedUi ui_;
    QTemporaryDir dir_;
};

TEST_F(ModuleFileCommandsTest, NewModuleOnAnUnchangedSlotAsksNothing) {
    // Only a name in the session; no file is created there. It has to give way to "(Untitled)"
    // below.
    session().ModuleFilePath[m] = path("old.mdl");
    EXPECT_EQ(CloseModuleFile(analysis(), session(), m), FileOutcome::Done);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session().ModuleFilePath[m], QStringLiteral("(Untitled)"));
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[m], QString());
    EXPECT_EQ(analysis().system[m].row(1).ModuleParameterName, QString());
}

TEST_F(ModuleFileCommandsTest, NewModuleOnAChangedUntitledSlotOffersToSaveIt) {
    session().ModuleFilePath[m] = QStringLiteral("(Untitled)");
    session().ModuleChanged[m] = true;
    ui_->answers = {MsgAnswer::Yes};
    // Yes asks for a save, but an untitled slot has no file to write to, so the Save As dialog
    // follows. The empty answer cancels that dialog, and the cancel has to stop New as well.
    ui_->fileAnswers = {std::nullopt};
    // Copied after the path and the mark are set, so that only what the command does can count as
    // a difference.
    const ProcessState before = *state_;

    const FileOutcome closed = CloseModuleFile(analysis(), session(), m);

    // The question and the dialog are both recorded in prompts, in the order shown; the dialog's
    // details are also in fileRequests. The assertion is fatal because both entries are indexed
    // below.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Save module changes to file?"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Save Module File"));
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui_->prompts[1].kind, RecordedPrompt::Kind::SaveFile);
    EXPECT_EQ(ui_->fileRequests[0].title, QStringLiteral("Save Module As"));
    EXPECT_EQ(ui_->fileRequests[0].filter, QStringLiteral("System Module Files (*.mdl)|*.mdl"));
    EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);
    // Cancelling the dialog keeps the slot and its changes.
    EXPECT_EQ(closed, FileOutcome::Cancelled);
    EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
    EXPECT_TRUE(session().ModuleChanged[m]);
}

TEST_F(ModuleFileCommandsTest, OpenAndReloadNameTheModuleAndTheFileInTheirQuestion) {
    const QString file = path("divider.mdl");
    savedAndChanged(file);
    // No goes on without saving, and the empty file answer then cancels the dialog that follows.
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {std::nullopt};
    const ProcessState before = *state_;

    const FileOutcome opened = OpenModuleFile(analysis(), session(), m);

    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Save changes to Divider?"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Save Module"));
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, QStringLiteral("Open System Module File"));
    EXPECT_EQ(ui_->fileRequests[0].filter, QStringLiteral("System Module Files (*.mdl)|*.mdl"));
    // The dialog starts out at the file the slot already has.
    EXPECT_EQ(ui_->fileRequests[0].fileName, file);
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);
    // A cancelled dialog keeps the slot and its mark.
    EXPECT_EQ(opened, FileOutcome::Cancelled);
    EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
    EXPECT_TRUE(session().ModuleChanged[m]);

    // Without this, index 0 would still be Open's question. Reload gets no file answer because it
    // reads the slot's own path.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    const FileOutcome reloaded = ReloadModuleFile(analysis(), session(), m);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Save changes to ") + file + QStringLiteral("?"));
    EXPECT_EQ(reloaded, FileOutcome::Done);
    EXPECT_EQ(analysis().system[m].row(1).ModuleParameterName, QStringLiteral("R1"))
        << "the file's";
    EXPECT_FALSE(session().ModuleChanged[m]);

    // A module without a name is named by its file in Open's question.
    analysis().system.SystemModuleTable.ModuleName[m].clear();
    // The reload cleared the mark, and without it Open would go to the dialog with no question.
    session().ModuleChanged[m] = true;
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {std::nullopt};
    OpenModuleFile(analysis(), session(), m);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Save changes to ") + file + QStringLiteral("?"));
}

TEST_F(ModuleFileCommandsTest, OpenReadsTheChosenFileIntoTheSlot) {
    const QString file = path("divider.mdl");
    ASSERT_TRUE(WriteModuleFile(analysis(), session(), file, m));
    // Replaces the name after the file is written, so "Divider" can only come back from the file.
    analysis().system.SystemModuleTable.ModuleName[m] = QStringLiteral("Other");
    // A name given without the extension is read with it.
    ui_->fileAnswers = {path("divider")};

    EXPECT_EQ(OpenModuleFile(analysis(), session(), m), FileOutcome::Done);

    EXPECT_TRUE(ui_->prompts.size() == 1u) << "the dialog only";
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[m], QStringLiteral("Divider"));
    EXPECT_EQ(session().ModuleFilePath[m], file);
    EXPECT_EQ(session().ModuleFileName[m], QStringLiteral("divider.mdl"));
    EXPECT_FALSE(session().ModuleChanged[m]);
}

TEST_F(ModuleFileCommandsTest, AFailedOpenOrReloadKeepsTheSlot) {
    const QString foreign = path("foreign.mdl");
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Module files start with another word on this line, so both commands have to refuse the file
    // at its beginning.
    f.write("\"OTHER\",1\r\n");
    // Closing flushes the buffered text to disk before a command reads it.
    f.close();
    session().ModuleChanged[m] = true;
    // Round 0 is Open, which takes the path from the dialog answer; round 1 is Reload, which takes
    // it from ModuleFilePath.
    for (int reload = 0; reload <= 1; ++reload) {
        ui_->answers = {MsgAnswer::No};
        ui_->fileAnswers = {foreign};
        session().ModuleFilePath[m] = foreign;
        // A new snapshot for each round, taken once the path is set, so that the test's own
        // assignment is no difference.
        ProcessState before = *state_;
        const FileOutcome opened = reload ? ReloadModuleFile(analysis(), session(), m)
                                          : OpenModuleFile(analysis(), session(), m);
        EXPECT_EQ(opened, FileOutcome::Failed);
        EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
        EXPECT_EQ(differingSessionValues(session(), before), QStringList());
    }
}

TEST_F(ModuleFileCommandsTest, SaveAsForcesTheModuleExtension) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The three-letter extensions are replaced, "a.MDL" coming out in lower case, while the longer
    // ".text" stays as part of the name: "a.text" becomes "a.text.mdl".
    for (const Case& c : {Case{"a.txt", "a.mdl"}, Case{"a", "a.mdl"}, Case{"a.mdl", "a.mdl"},
                          Case{"a.MDL", "a.mdl"}, Case{"a.text", "a.text.mdl"}}) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(ModuleFileSavePath(QStringLiteral("/d/") + QLatin1String(c.chosen)),
                  QStringLiteral("/d/") + QLatin1String(c.written));
    }

    // With both starting values, a save of the module alone has to neither set nor clear the
    // analysis mark. The second round writes over the b.mdl of the first.
    for (bool analysisChanged : {false, true}) {
        session().AnalysisChanged = analysisChanged;
        session().ModuleChanged[m] = true;
        ui_->fileAnswers = {path("b.txt")};
        EXPECT_EQ(SaveModuleFileAs(analysis(), session(), m), FileOutcome::Done);
        EXPECT_TRUE(QFile::exists(path("b.mdl")));
        EXPECT_EQ(session().ModuleFilePath[m], path("b.mdl"));
        EXPECT_EQ(session().ModuleFileName[m], QStringLiteral("b.mdl"));
        EXPECT_EQ(session().ModuleFileFolder[m], dir_.path());
        EXPECT_FALSE(session().ModuleChanged[m]);
        EXPECT_EQ(session().AnalysisChanged, analysisChanged);
    }
}

TEST_F(ModuleFileCommandsTest, ACancelledDialogIsToldApartFromAFailure) {
    session().ModuleChanged[m] = false;
    // One empty answer for each of the two dialogs.
    ui_->fileAnswers = {std::nullopt, std::nullopt};
    EXPECT_EQ(OpenModuleFile(analysis(), session(), m), FileOutcome::Cancelled);
    EXPECT_EQ(SaveModuleFileAs(analysis(), session(), m), FileOutcome::Cancelled);
}

TEST_F(ModuleFileCommandsTest, AFailedSaveKeepsTheOldFileAndTheChangedMark) {
    const QString file = path("divider.mdl");
    savedAndChanged(file);
    const QByteArray old = bytesOf(file);
    session().AnalysisChanged = true;
    // Returns true for whatever path it is given, so the save fails without a real disk error.
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_EQ(SaveModuleFile(analysis(), session(), m), FileOutcome::Failed);
    // Taken out at once so that later saves are not affected. The check before it is non-fatal, so
    // this line is reached even when that check fails.
    setSaveFailureHook({});

    EXPECT_TRUE(session().ModuleChanged[m]);
    EXPECT_TRUE(session().AnalysisChanged);
    EXPECT_EQ(bytesOf(file), old);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // Only the start is compared, as the rest depends on the error reported.
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(QStringLiteral("Error writing module file\r\n") +
                                                file + QStringLiteral("\r\n\r\nError # ")));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("File Write Error"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
}

TEST_F(ModuleFileCommandsTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
    const QString file = path("divider.mdl");
    savedAndChanged(file);
    const QByteArray old = bytesOf(file);
    // Takes the write right from the folder, not from the file. Others keep read and execute, so
    // the file can still be read once the privileges are dropped.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
    // A superuser is not held back by folder permissions, so the save has to run without
    // privileges. The lambda reports its verdict as a text, which is compared outside.
    const std::string result = withoutPrivileges([&] {
        const FileOutcome saved = SaveModuleFile(analysis(), session(), m);
        const bool kept = bytesOf(file) == old && session().ModuleChanged[m] &&
                          saved == FileOutcome::Failed && ui_->prompts.size() == 1u &&
                          ui_->prompts[0].title == QStringLiteral("File Write Error");
        return std::string(kept ? "kept" : "lost");
    });
    // Given back before the skip or the check, so that the temporary folder can be removed in
    // either case.
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The lambda returns only "kept" or "lost", so "skip" comes from withoutPrivileges itself.
    if (result == "skip")
        GTEST_SKIP() << "the rights cannot be dropped here";
    EXPECT_EQ(result, "kept");
}

}  // namespace
