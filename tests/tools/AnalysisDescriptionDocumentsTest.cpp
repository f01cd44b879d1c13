// Description documents of their own (RTF and plain text), what the analysis
// commands do to them, and preview and printing on the page settings.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "document/FilePaths.h"
#include "support/RecordingPrinter.h"
#include "tools/AnalysisDescriptionFixture.h"

namespace {

// Each test drives the screen through its own menu handlers with the dialog answers queued
// beforehand, then compares three things: the text on screen, the session's description fields and
// the recorded prompts.
class DescriptionDocumentsTest : public DescriptionTest {
protected:
    // The answer is queued before the click because the command asks for its file while it runs.
    // The screen must exist already, so open() comes first.
    void openDocument(const QString& path) {
        ui_->fileAnswers.push_back(path);
        screen_->mnu_File_Action_Click(0);
    }
    // Returns a reference into the session, so a check made after a command sees what that command
    // left behind.
    const DescriptionScreenState& doc() const { return session.DescriptionScreen; }
};

}  // namespace

// The four files hold the same words and no RTF header, so only the name can decide. The
// upper-case TXT is accepted, and lower.rtf shows that an .rtf file without RTF inside is read as
// plain text.
TEST_F(DescriptionDocumentsTest, OpenTakesRtfAndTextFilesByTheirExtensionOnly) {
    analysis.notes.AnalysisDescription = arialRtf("kept");
    form_Description& s = open();
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"upper.TXT", true}, {"lower.rtf", true}, {"long.text", false}, {"nopoint", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts pile up over the whole test. Without clearing them, the titles of an earlier
        // round would be compared again.
        ui_->prompts.clear();
        const QString path = write(c.name, "Plain words from a file");
        openDocument(path);
        if (c.accepted) {
            EXPECT_TRUE(titles().isEmpty());
            EXPECT_EQ(s.txt_Notes->toPlainText(), "Plain words from a file");
            EXPECT_EQ(doc().DescriptionFileTitle, QString(c.name));
            EXPECT_EQ(session.DescriptionFileName, path);
            // The text equals its file, so the document counts as unchanged, yet loading it is an
            // edit of the analysis's description and raises the other two flags.
            EXPECT_FALSE(doc().DescriptionFileChanged);
            EXPECT_TRUE(doc().DescriptionEdited);
            EXPECT_TRUE(session.AnalysisChanged);
            EXPECT_EQ(s.statusText(), QString("  %1  ").arg(c.name));
        } else {
            EXPECT_EQ(titles(), QStringList{"Incorrect File Type"});
            EXPECT_EQ(texts()[0], "File is not in an acceptable format");
            // This relies on the order of the table: both refused names come after lower.rtf, so
            // its title still standing shows that a refusal leaves the open document alone.
            EXPECT_EQ(doc().DescriptionFileTitle, "lower.rtf");
        }
        s.txt_Notes->setTextRTF(arialRtf("kept"));
        // Cleared after the text is replaced, so the next open finds no changed document to ask
        // about. Such a question would add a title to the lists compared above.
        session.DescriptionScreen.DescriptionFileChanged = false;
    }
    ASSERT_FALSE(ui_->fileRequests.empty());
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Description File");
    EXPECT_EQ(ui_->fileRequests[0].filter,
              "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
}

TEST_F(DescriptionDocumentsTest, SaveAsForcesTheFiltersKindAndSaveAlwaysWritesRtf) {
    form_Description& s = open();
    const QString txt = write("opened.txt", "line one\r\nline two");
    openDocument(txt);
    // The caret is at the start after opening, so the word lands in front of "line one".
    s.txt_Notes->textCursor().insertText("Changed ");
    // Save writes RTF, whatever the extension.
    s.mnu_File_Action_Click(2);
    EXPECT_TRUE(isRtfText(QString::fromLatin1(bytesOf(txt))));
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(txt))), "Changed line one\nline two");
    EXPECT_FALSE(doc().DescriptionFileChanged);
    // Save As under the text filter with a name ending in .rtf: plain text in x.txt.
    ui_->fileAnswers.push_back(scratch("x.rtf"));
    // Filters are counted from 1 in the order of the filter string, so 2 picks the text kind.
    ui_->filterAnswers.push_back(2);
    s.mnu_File_Action_Click(3);
    EXPECT_FALSE(QFile::exists(scratch("x.rtf")));
    // Plain text goes out with CR LF between lines and nothing after the last one, whereas
    // rtfToPlainText above gives a bare LF for the same break.
    EXPECT_EQ(bytesOf(scratch("x.txt")), "Changed line one\r\nline two");
    EXPECT_EQ(doc().DescriptionFilePath, scratch("x.txt"));
    EXPECT_EQ(session.DescriptionFileName, scratch("x.txt"));
    // The status line shows the name as answered, while both path fields carry the extension that
    // was really written.
    EXPECT_EQ(s.statusText(), "  x.rtf  ");
    const FileDialogRequest& r = ui_->fileRequests.back();
    EXPECT_EQ(r.title, "Save Description File As...");
    EXPECT_EQ(r.filter, "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
    // The dialog proposes the full path of the document that was open before.
    EXPECT_EQ(r.fileName, scratch("opened.txt"));
}

TEST_F(DescriptionDocumentsTest, SaveWithoutADocumentIsSaveAs) {
    form_Description& s = open();
    s.txt_Notes->textCursor().insertText("New words");
    // No filter answer is queued and the name has no extension; the result is RTF in first.rtf.
    ui_->fileAnswers.push_back(scratch("first"));
    s.mnu_File_Action_Click(2);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Description File As...");
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(scratch("first.rtf")))), "New words");
    // The title keeps the name as answered, without the added extension, so it must not be used to
    // find the file.
    EXPECT_EQ(doc().DescriptionFileTitle, "first");
}

TEST_F(DescriptionDocumentsTest, NewAndOpenAskAboutAChangedDocumentAndCancelChangesNothing) {
    form_Description& s = open();
    const QString path = write("open.rtf", arialRtf("document text").toLatin1());
    openDocument(path);
    s.txt_Notes->textCursor().insertText("typed ");
    for (const int command : {0, 1}) {  // New, Open
        SCOPED_TRACE(command);
        ui_->prompts.clear();
        // Cancel ends the command at the question. That is why no file answer is queued for the
        // Open round.
        ui_->answers.push_back(MsgAnswer::Cancel);
        if (command == 0)
            s.mnu_NewDescription_Click();
        else
            s.mnu_File_Action_Click(0);
        EXPECT_EQ(titles(), QStringList{"Save Description"});
        EXPECT_EQ(texts()[0], "Save changes to open.rtf?");
        EXPECT_EQ(s.txt_Notes->toPlainText(), "typed document text");
        EXPECT_EQ(doc().DescriptionFilePath, path);
        EXPECT_TRUE(doc().DescriptionFileChanged);
    }
    // Yes writes the old document before the open dialog, which is then cancelled.
    ui_->answers.push_back(MsgAnswer::Yes);
    // An empty answer is a file dialog closed without a choice.
    ui_->fileAnswers.push_back(std::nullopt);
    s.mnu_File_Action_Click(0);
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(path))), "typed document text");
    // New then drops the document: nothing more to ask.
    ui_->prompts.clear();
    s.mnu_NewDescription_Click();
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_TRUE(s.txt_Notes->toPlainText().isEmpty());
    EXPECT_TRUE(doc().DescriptionFilePath.isEmpty());
    EXPECT_TRUE(session.DescriptionFileName.isEmpty());
}

TEST_F(DescriptionDocumentsTest, AnalysisCommandsDropTheDocument) {
    form_Description& s = open();
    openDocument(write("tied.rtf", arialRtf("tied").toLatin1()));
    s.txt_Notes->textCursor().insertText("changed ");
    ui_->answers.push_back(MsgAnswer::No);  // New Analysis: do not save the analysis
    s.mnu_Fil_Action_Click(0);
    // Only the analysis is asked about. The document differs from tied.rtf at this point, but a
    // New Analysis drops it without a question of its own.
    EXPECT_EQ(titles(), QStringList{"Save Analysis Results"});
    EXPECT_TRUE(doc().DescriptionFilePath.isEmpty());
    EXPECT_TRUE(session.DescriptionFileName.isEmpty());
    EXPECT_TRUE(s.txt_Notes->toPlainText().isEmpty());
    EXPECT_FALSE(session.AnalysisChanged);
    ui_->prompts.clear();
    s.mnu_NewDescription_Click();
    // Looks at prompts of every kind, not just messages, so a file dialog would fail the check
    // too.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(DescriptionDocumentsTest, ABadDocumentIsToldAndChangesNothing) {
    analysis.notes.AnalysisDescription = arialRtf("as it was");
    form_Description& s = open();
    const QString good = write("good.rtf", arialRtf("good").toLatin1());
    openDocument(good);
    s.txt_Notes->textCursor().insertText("kept ");
    // The RTF is kept rather than the plain text, so a lost font or size would also show as a
    // difference.
    const QString kept = s.txt_Notes->TextRTF();
    const bool analysisChanged = session.AnalysisChanged;
    // A folder by the name cannot be read; 100 MB is beyond a description;
    // binary bytes are no text.
    QDir().mkpath(scratch("folder.rtf"));
    QFile big(scratch("big.rtf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("{\\rtf1 ");
    // Extends the file to 104857600 bytes without the test writing them. It still begins like RTF,
    // so its size is what sets it apart.
    ASSERT_TRUE(big.resize(100LL * 1024 * 1024));
    big.close();
    // The length is given because the bytes contain a zero, where a plain C string would end.
    const QString binary = write("binary.txt", QByteArray("\x01\x02\x00\x03", 4));
    for (const QString& bad : {scratch("folder.rtf"), scratch("big.rtf"), binary}) {
        SCOPED_TRACE(bad.toStdString());
        ui_->prompts.clear();
        // Answering No leaves good.rtf changed, so the question comes back in each round and needs
        // its own answer.
        ui_->answers.push_back(MsgAnswer::No);  // not saving good.rtf first
        openDocument(bad);
        ASSERT_EQ(titles(), (QStringList{"Save Description", "Open Description File"}));
        EXPECT_TRUE(texts()[1].contains(QFileInfo(bad).fileName())) << texts()[1].toStdString();
        EXPECT_EQ(s.txt_Notes->TextRTF(), kept);
        EXPECT_EQ(doc().DescriptionFilePath, good);
        EXPECT_EQ(session.DescriptionFileName, good);
        EXPECT_EQ(session.AnalysisChanged, analysisChanged);
    }
    // A document that cannot be written: told, the file and the flags as they were.
    setSaveFailureHook([](const QString&) { return true; });
    ui_->prompts.clear();
    s.mnu_File_Action_Click(2);
    EXPECT_EQ(titles(), QStringList{"Save Description"});
    EXPECT_TRUE(doc().DescriptionFileChanged);
    // The file on disk still has the text from before "kept " was typed, so a failed save has not
    // cut it short.
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(good))), "good");
    // Nor on leaving: the question, the failure, and the document stays changed.
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::Yes);
    s.pressCommitButton();
    EXPECT_EQ(titles(), (QStringList{"Save Changes", "Save Description"}));
    EXPECT_TRUE(doc().DescriptionFileChanged);
    // Leaving stores the text in the analysis even though its document could not be written.
    EXPECT_EQ(rtfToPlainText(analysis.notes.AnalysisDescription), "kept good");
}

TEST_F(DescriptionDocumentsTest, PreviewAndPrintUseThePageSettingsAsTheyStand) {
    analysis.notes.AnalysisDescription = arialRtf("Printed description");
    form_Description& s = open();
    std::vector<std::pair<int, int>> previewed;  // paper, orientation
    // The handler notes what each report document was built with. A pair of (1, 0) followed by (9,
    // 1) proves that the settings are read at each preview and not once when the screen opens.
    setPreviewHandler(
        [&](const ReportDocument& d) { previewed.emplace_back(d.PaperSize(), d.Orientation()); });
    settings.PaperSizeCode = 1;
    settings.PageOrientation = 0;
    s.mnu_File_Preview_Click();
    settings.PaperSizeCode = 9;  // what Page Setup leaves
    settings.PageOrientation = 1;
    s.mnu_File_Preview_Click();
    ASSERT_EQ(previewed.size(), 2u);
    EXPECT_EQ(previewed[0], std::make_pair(1, 0));
    EXPECT_EQ(previewed[1], std::make_pair(9, 1));
    EXPECT_EQ(session.ReportKind, "Notes");
    // Filled by reference from the printer made below, so it must outlive the print command.
    QStringList printed;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(2, printed); });
    s.mnu_File_Print_Click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains("Printed description"));
    // A cancelled printer dialog prints nothing and leaves the text alone.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    s.mnu_File_Print_Click();
    // The list still holds the two entries of the first run, so an unchanged count means nothing
    // was added.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(s.txt_Notes->toPlainText(), "Printed description");
}
