// The open and Save As dialogs of the diagram, equation and scratch pad files,
// with the user's choices scripted, and their atomic saving.
#include <QDir>
#include <QFile>

#include "document/AuxiliaryFiles.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

namespace {

// Fixture for the tests of the auxiliary file dialogs and writes. Googletest builds a new one for
// each test, so a path, setting or answer changed in one test does not reach the next. The tests
// script choices through ui_->fileAnswers and ui_->answers, then read back what was asked from
// fileRequests, prompts and messageTexts.
class AuxiliaryFilesTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Members are initialised in the order they are declared, so settings has to stay above this
    // line.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        // The base sets up first and tears down last, so the steps of this class run while the
        // base's state is in place.
        ShellTest::SetUp();
        // The point in the folder name is deliberate test data: a search for an extension over the
        // whole path instead of the file name would cut "v1.0/sys" at the folder.
        QDir().mkpath(scratch("work/v1.0"));
        // Temp beneath HomeFolder is the folder Save As must refuse. The copy test also takes its
        // source from here.
        QDir().mkpath(scratch("home/Temp"));
        settings.HomeFolder = scratch("home");
        session.AnalysisFileFolder = scratch("work");
        session.AnalysisFileName = "a.vlm";
    }
    void TearDown() override {
        // The hook lives outside the fixture, so it outlasts the test that set it. Without this
        // reset, a hook that fails every save would also fail the saves of later tests in the same
        // process.
        setSaveFailureHook({});
        ShellTest::TearDown();
    }
    // Creates the file or truncates an existing one; the QFile destructor closes it, so the bytes
    // are there when the helper returns. A failed ASSERT leaves only this helper, and the calling
    // test runs on with the failure recorded.
    void touch(const QString& path, const QByteArray& bytes = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents(const QString& path) {
        QByteArray bytes;
        readWholeFile(path, bytes);
        return bytes;
    }
};

TEST_F(AuxiliaryFilesTest, EachKindHasItsFilterTitleAndExtension) {
    struct Kind {
        const char* kind;
        const char* filter;
        const char* openTitle;
        const char* saveTitle;
    } kinds[] = {
        {"dgm", "System Diagram (*.dgm)|*.dgm", "Open System Diagram File",
         "Save System Diagram File As"},
        {"sqn", "System Equation (*.sqn)|*.sqn", "Open System Equation File",
         "Save System Equation File As"},
        {"erq", "Error Equation (*.erq)|*.erq", "Open Error Equation File",
         "Save Error Equation File As"},
        {"usr", "User File (*.usr)|*.usr", "Open User Scratchpad File",
         "Save User Scratchpad File As"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString kind = QString::fromLatin1(k.kind);
        // Only the file with the kind's own extension exists. The open below is given file.txt and
        // must exchange the extension, for example to file.dgm, to find it.
        touch(scratch("work/file.") + kind);
        // Requests pile up over the rounds, so they are cleared to keep the open at index 0 and
        // the save at index 1 for each kind.
        ui_->fileRequests.clear();
        // The answers are used in order: the first goes to the open dialog, the second to Save As.
        // The second has no extension and gains one, so "saved" becomes "saved.dgm".
        ui_->fileAnswers = {scratch("work/file.txt"), scratch("work/saved")};
        QString opened;
        EXPECT_EQ(OpenAuxiliaryFile(session, opened, kind), FileOutcome::Done);
        EXPECT_EQ(opened, scratch("work/file.") + kind);
        QString saved = "(Untitled)";
        EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, saved, kind), FileOutcome::Done);
        EXPECT_EQ(saved, scratch("work/saved.") + kind);
        // This has to be an ASSERT, because the indexing below would run past the end if a dialog
        // had not been shown.
        ASSERT_EQ(ui_->fileRequests.size(), 2u);
        const FileDialogRequest& open = ui_->fileRequests[0];
        EXPECT_EQ(open.title, k.openTitle);
        EXPECT_EQ(open.filter, k.filter);
        EXPECT_EQ(open.filterIndex, 1);
        EXPECT_TRUE(open.mustExist);
        EXPECT_EQ(open.folder, scratch("work"));
        const FileDialogRequest& save = ui_->fileRequests[1];
        EXPECT_EQ(save.title, k.saveTitle);
        EXPECT_EQ(save.filter, k.filter);
        EXPECT_TRUE(save.promptOverwrite);
        // An untitled file starts beside the analysis.
        EXPECT_EQ(save.fileName, "(Untitled)");
        EXPECT_EQ(save.folder, scratch("work"));
    }
}

TEST_F(AuxiliaryFilesTest, OpeningAFileWhoseKindExtensionNamesNothingSaysSo) {
    touch(scratch("work/notes.txt"));
    QString path = "/pads/old.usr";
    ui_->fileAnswers = {scratch("work/notes.txt")};
    EXPECT_EQ(OpenAuxiliaryFile(session, path, "usr"), FileOutcome::Failed);
    // A failed open leaves the caller's path as it was, so the caller still names its earlier
    // file.
    EXPECT_EQ(path, "/pads/old.usr");
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->messageTexts()[0], "The file " + scratch("work/notes.usr") + " does not exist.");
    EXPECT_EQ(ui_->prompts.back().title, "Open User Scratchpad File");

    // With the scratch pad beside it, the same choice opens that.
    touch(scratch("work/notes.usr"));
    ui_->fileAnswers = {scratch("work/notes.txt")};
    EXPECT_EQ(OpenAuxiliaryFile(session, path, "usr"), FileOutcome::Done);
    EXPECT_EQ(path, scratch("work/notes.usr"));
}

TEST_F(AuxiliaryFilesTest, OpenKeepsTheFolderAndAFilePickedWithCapitals) {
    // On a file system that tells capitals apart, this file can be reached only with its extension
    // in capitals. Open therefore has to keep that spelling, while Save As turns sys.DGM into
    // sys.dgm.
    touch(scratch("work/v1.0/Diagram.DGM"));
    touch(scratch("work/v1.0/plain.dgm"));
    struct {
        const char* picked;
        const char* expected;
    } cases[] = {
        {"work/v1.0/Diagram.DGM", "work/v1.0/Diagram.DGM"},  // the file that is there
        {"work/v1.0/plain", "work/v1.0/plain.dgm"},          // the folder's point stays
        {"work/v1.0/plain.txt", "work/v1.0/plain.dgm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        QString path;
        // The blanks around the path check that the choice is trimmed before it is looked up.
        ui_->fileAnswers = {"  " + scratch(QString::fromLatin1(c.picked)) + " "};
        EXPECT_EQ(OpenAuxiliaryFile(session, path, "dgm"), FileOutcome::Done);
        EXPECT_EQ(path, scratch(QString::fromLatin1(c.expected)));
    }
}

TEST_F(AuxiliaryFilesTest, CancellingLeavesThePathAndSaysCancelled) {
    QString path = scratch("work/pad.usr");
    // An empty optional stands for a cancelled dialog. There is one for the open and one for the
    // save.
    ui_->fileAnswers = {std::nullopt, std::nullopt};
    EXPECT_EQ(OpenAuxiliaryFile(session, path, "usr"), FileOutcome::Cancelled);
    EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, path, "usr"), FileOutcome::Cancelled);
    EXPECT_EQ(path, scratch("work/pad.usr"));
    EXPECT_TRUE(ui_->messageTexts().empty());
    // The dialog starts at the current file.
    EXPECT_EQ(ui_->fileRequests.back().fileName, scratch("work/pad.usr"));
    EXPECT_EQ(ui_->fileRequests.back().folder, scratch("work"));
}

TEST_F(AuxiliaryFilesTest, SaveAsForcesTheKindsExtensionOnTheFileNameOnly) {
    // An ending of three letters is replaced and a shorter one is kept as part of the name:
    // sys.txt gives sys.dgm, but sys.tx gives sys.tx.dgm. In "v1.0/s" the folder's point is the
    // fourth character from the end (".0/s"), so looking at that position alone would mistake it
    // for an extension.
    struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"work/sys.dgm", "work/sys.dgm"},   {"work/sys.DGM", "work/sys.dgm"},
        {"work/sys.txt", "work/sys.dgm"},   {"work/sys", "work/sys.dgm"},
        {"work/sys.tx", "work/sys.tx.dgm"}, {"work/v1.0/sys", "work/v1.0/sys.dgm"},
        {"work/v1.0/s", "work/v1.0/s.dgm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString path = "(Untitled)";
        ui_->fileAnswers = {scratch(QString::fromLatin1(c.typed))};
        EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, path, "dgm"), FileOutcome::Done);
        EXPECT_EQ(path, scratch(QString::fromLatin1(c.expected)));
    }
}

TEST_F(AuxiliaryFilesTest, SaveAsAsksBeforeReplacingAFileOnlyTheExtensionReaches) {
    touch(scratch("work/eq.sqn"));
    QString path = "(Untitled)";
    // The chosen eq.txt does not exist, so an overwrite check on the choice itself finds nothing
    // to ask about. The clash appears only once the name has become eq.sqn, so the question must
    // come after that step.
    ui_->fileAnswers = {scratch("work/eq.txt")};
    ui_->answers = {MsgAnswer::No};
    // Declining the replacement is a cancel, not a failure.
    EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, path, "sqn"), FileOutcome::Cancelled);
    EXPECT_EQ(path, "(Untitled)");
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->messageTexts()[0],
              scratch("work/eq.sqn") + " already exists.\r\nDo you want to replace it?");

    ui_->fileAnswers = {scratch("work/eq.txt")};
    ui_->answers = {MsgAnswer::Yes};
    EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, path, "sqn"), FileOutcome::Done);
    EXPECT_EQ(path, scratch("work/eq.sqn"));
}

TEST_F(AuxiliaryFilesTest, SaveAsRefusesTheProgramsTempFolder) {
    QString path = "(Untitled)";
    ui_->fileAnswers = {scratch("home/Temp/pad")};
    EXPECT_EQ(SaveAuxiliaryFileAs(session, settings, path, "usr"), FileOutcome::Failed);
    EXPECT_EQ(path, "(Untitled)");
    // The critical warning is the second of two prompts, so the count is asserted before index 1
    // is read.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "File Erase Warning");
    EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Critical);
}

TEST_F(AuxiliaryFilesTest, SavingReplacesTheFileWholeOrReportsAndKeepsIt) {
    const QString target = scratch("work/pad.usr");
    touch(target, "old scratch pad");
    ASSERT_TRUE(WriteAuxiliaryFile(target, "new scratch pad"));
    EXPECT_EQ(contents(target), "new scratch pad");

    // Answering true for every path makes the next save fail; the fixture's TearDown takes the
    // hook out again.
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(WriteAuxiliaryFile(target, "a longer text that never arrives"));
    // The failed save must not have touched the target, so the text of the last successful save is
    // still there.
    EXPECT_EQ(contents(target), "new scratch pad");
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(scratch("work")).entryList(QDir::Files), QStringList({"pad.usr"}));
    // One prompt in all also shows that the first, successful save reported nothing.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
    // Only the start is compared, which leaves room for further text after the path.
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("Error writing file\r\n" + target));
}

TEST_F(AuxiliaryFilesTest, CopyingTakesTheWorkingFileOrReportsAMissingOne) {
    touch(scratch("home/Temp/work.dgm"), "diagram");
    ASSERT_TRUE(CopyAuxiliaryFile(scratch("home/Temp/work.dgm"), scratch("work/sys.dgm")));
    EXPECT_EQ(contents(scratch("work/sys.dgm")), "diagram");
    // The file copied onto itself stays whole.
    ASSERT_TRUE(CopyAuxiliaryFile(scratch("work/sys.dgm"), scratch("work/sys.dgm")));
    EXPECT_EQ(contents(scratch("work/sys.dgm")), "diagram");

    EXPECT_FALSE(
        CopyAuxiliaryFile(scratch("home/Temp/gone.dgm"), scratch("work/sys.dgm")));
    // A missing source must be noticed before the target is opened for writing, or the earlier
    // copy would be lost.
    EXPECT_EQ(contents(scratch("work/sys.dgm")), "diagram");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
}

}  // namespace
