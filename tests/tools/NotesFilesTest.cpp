// The notes editor's notes files (RTF and plain text), preview and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <array>

#include "model/Screens.h"
#include "platform/TextFile.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "support/RecordingPrinter.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/NotesEditorFixture.h"

namespace {

// Notes window tests that work on real files in the scratch folder. Answers to dialogs and
// messages are queued in ui_ before the click that asks for them, since the click runs to its end
// in one call.
class NotesFilesTest : public NotesWindowTest {
protected:
    // The three hooks outlive a test, and some hold lambdas with references to its locals, such as
    // docs or margins. Clearing them here covers a test that an ASSERT leaves early.
    void TearDown() override {
        setSaveFailureHook({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        NotesWindowTest::TearDown();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = scratch(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so a check for
    // a missing file uses QFile::exists instead.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Index 1 of the file menu opens. The others used here are 0 for new, 3 save, 4 save as, 6
    // preview and 7 print.
    void openFile(form_Notes& w, const QString& path) {
        ui_->fileAnswers.push_back(path);
        w.mnu_File_Action_Click(1);
    }
};

}  // namespace

TEST_F(NotesFilesTest, NewOverUnchangedNotesAsksNothingAndCountsAsAChange) {
    auto w = open(arialText("kept text"));
    w->mnu_File_Action_Click(0);
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(w->txt_Notes->toPlainText().isEmpty());
    ui_->answers.push_back(MsgAnswer::Cancel);
    w->mnu_Exit_Click(1);
    EXPECT_EQ(titles(), QStringList{"Notes Change"});
    EXPECT_EQ(rtfToPlainText(analysis.notes.MainScreenNotes), "kept text");
}

TEST_F(NotesFilesTest, OpeningIntoEmptyNotesIsNoChangeButOverTextItIs) {
    const QString file = write("other.rtf", arialText("from the file").toLatin1());
    {
        auto w = open();
        openFile(*w, file);
        ASSERT_EQ(ui_->fileRequests.size(), 1u);
        EXPECT_EQ(ui_->fileRequests[0].title, "Open Notes File");
        EXPECT_EQ(ui_->fileRequests[0].filter,
                  "Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
        EXPECT_EQ(w->txt_Notes->toPlainText(), "from the file");
        EXPECT_EQ(w->NotesFileTitle, "other.rtf");
        // No answer is queued: empty notes replaced by a file leave without a question, and the
        // opened text is not stored in the analysis either.
        w->mnu_Exit_Click(1);
        EXPECT_TRUE(titles().isEmpty());
        EXPECT_TRUE(analysis.notes.MainScreenNotes.isEmpty());
    }
    auto w = open(arialText("had text"));
    openFile(*w, file);
    // A single title is expected below, so opening over unchanged text asks nothing and this No
    // goes to the question on leaving.
    ui_->answers.push_back(MsgAnswer::No);
    w->mnu_Exit_Click(1);
    EXPECT_EQ(titles(), QStringList{"Notes Change"});
}

TEST_F(NotesFilesTest, SaveAsTextForcesTheExtensionAndSaveWritesRichTextIntoATextFile) {
    auto w = open(arialText("line one\nline two"));
    ui_->fileAnswers.push_back(scratch("x.rtf"));
    // Filters count from 1, and 2 is plain text. It wins over the extension in the answer: x.rtf
    // becomes x.txt.
    ui_->filterAnswers.push_back(2);
    w->mnu_File_Action_Click(4);
    EXPECT_FALSE(QFile::exists(scratch("x.rtf")));
    EXPECT_EQ(bytesOf(scratch("x.txt")), "line one\r\nline two");
    EXPECT_EQ(w->NotesFilePath, scratch("x.txt"));
    EXPECT_EQ(w->NotesFileTitle, "x.rtf");
    EXPECT_FALSE(w->NotesChanged());

    auto again = open();
    openFile(*again, scratch("x.txt"));
    EXPECT_EQ(again->txt_Notes->toPlainText(), "line one\nline two");
    // Save keeps the path but writes RTF whatever the extension, so x.txt is rich text from here
    // on.
    again->mnu_File_Action_Click(3);
    EXPECT_TRUE(isRtfText(QString::fromLatin1(bytesOf(scratch("x.txt")))));
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(scratch("x.txt")))), "line one\nline two");
}

TEST_F(NotesFilesTest, AFileThatCannotBeReadOrWrittenIsToldAndChangesNothing) {
    const QString good = write("good.rtf", arialText("good").toLatin1());
    auto w = open(arialText("typed"));
    openFile(*w, good);
    const QString path = w->NotesFilePath, title = w->NotesFileTitle;
    // Typing after the load leaves both change flags set, the one for the notes and the one for
    // the file, so each open below first asks about saving.
    w->txt_Notes->insertPlainText("more ");
    const QString shown = w->txt_Notes->toPlainText();

    QFile big(scratch("big.rtf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(100LL * 1024 * 1024));
    big.close();
    struct Case {
        const char* name;
        QString path;
        QString said;
    };
    // The PNG bytes need their length of 16, since the literal has zeros inside and would end at
    // the first one. Each case fails for its own reason, and the message must name it.
    const std::vector<Case> cases = {
        {"a folder", dir_.path(), "cannot be read"},
        {"100 MB", scratch("big.rtf"), "larger than"},
        {"not text", write("picture.txt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clear();
        ui_->answers.push_back(MsgAnswer::No);  // the save question for the changed file
        openFile(*w, c.path);
        ASSERT_FALSE(ui_->messageTexts().empty());
        const QString message = ui_->messageTexts().back();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.path))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.said)) << message.toStdString();
        // A failed open must leave the text, path and title in place; a later save would otherwise
        // go to the wrong file.
        EXPECT_EQ(w->txt_Notes->toPlainText(), shown);
        EXPECT_EQ(w->NotesFilePath, path);
        EXPECT_EQ(w->NotesFileTitle, title);
        EXPECT_TRUE(w->NotesChanged());
    }

    // A full disk: the old file stays byte for byte, the notes and flags as they were.
    const QByteArray before = bytesOf(good);
    setSaveFailureHook([](const QString&) { return true; });
    prompts().clear();
    w->mnu_File_Action_Click(3);
    EXPECT_EQ(bytesOf(good), before);
    EXPECT_TRUE(ui_->messageTexts().back().contains(QDir::toNativeSeparators(good)));
    EXPECT_TRUE(w->NotesFileChanged());
    EXPECT_TRUE(w->NotesChanged());
    // A folder that does not exist.
    setSaveFailureHook({});
    ui_->fileAnswers.push_back(scratch("missing/x.rtf"));
    w->mnu_File_Action_Click(4);
    EXPECT_TRUE(ui_->messageTexts().back().contains("missing"));
    EXPECT_EQ(w->NotesFilePath, path);
    EXPECT_TRUE(w->NotesChanged());
    // The save question answered Yes on a file that cannot be written stops New.
    setSaveFailureHook([](const QString&) { return true; });
    // Going on after the failed save would empty the window and lose the typed text.
    ui_->answers.push_back(MsgAnswer::Yes);
    w->mnu_File_Action_Click(0);
    EXPECT_EQ(w->txt_Notes->toPlainText(), shown);
}

TEST_F(NotesFilesTest, PrintingGivesEveryCopyAndPreviewUsesThePageSetUp) {
    auto w = open(arialText("The notes to print"));
    QStringList docs;
    setReportPrinterHandler([&docs] { return std::make_unique<RecordingPrinter>(3, docs); });
    w->mnu_File_Action_Click(7);
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("The notes to print"));

    // The page set-up of the formatting dialog: landscape, margins of 2.54 cm.
    session.FormatDialogMode = "PageSetup";
    {
        const QPointer<QObject> noBox;
        form_Paragraph setup(form_Paragraph::partsOf(noBox, session, settings));
        setup.opt_Orientation[1]->setChecked(true);
        setup.opt_MarginUnits[1]->setChecked(true);
        for (QLineEdit* m : setup.txt_Margin)
            m->setText("2.54");
        // The dialog is gone after this block, so the preview can know the orientation and margins
        // only from what this click stored.
        setup.cmd_ParaExit_Click(4);
    }
    // A stale print text of another window must not reach the preview; the click below has to
    // replace it with the notes.
    session.PrintText = "another window's text";
    // Start values that the checks reject, so a preview handler that is never called fails the
    // test.
    int orientation = -1;
    std::array<int, 4> margins{};
    setPreviewHandler([&](const ReportDocument& d) {
        orientation = d.Orientation();
        margins = {d.MarginLeft(), d.MarginRight(), d.MarginTop(), d.MarginBottom()};
        EXPECT_TRUE(d.plainText().contains("The notes to print"));
    });
    w->mnu_File_Action_Click(6);
    EXPECT_EQ(orientation, 1);
    // 2.54 cm is one inch, and an inch has 1440 twips.
    EXPECT_EQ(margins, (std::array<int, 4>{1440, 1440, 1440, 1440}));
    EXPECT_EQ(session.ReportKind, ReportKinds::Notes);
    // The preview's rich-text export writes the notes.
    ReportDocument doc;
    // This call gets no text as an argument; it finds the notes in the session, where the preview
    // click left them.
    PrintRichTextDocument(session, settings, doc);
    PrintSS preview(PrintSS::partsOf({analysis, session, settings}),
                    PrintSS::hostOver({analysis, session, settings}), doc);
    ui_->fileAnswers.push_back(scratch("export.rtf"));
    preview.mnu_Export_Action_Click(0);
    EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(scratch("export.rtf")))),
              "The notes to print");
}

TEST_F(NotesFilesTest, ABulletAfterALineEndingRaisedComesBackInTheTextsFormat) {
    auto w = open();
    RichTextBox* box = w->txt_Notes;
    // Enter goes in as a key event because insertPlainText would skip the box's key handling,
    // which starts the new paragraph in the format of the line before.
    auto press = [&](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
    };
    // Typed as a user types it: a line that ends raised, Enter, the
    // superscript off again, bullets on, two items.
    box->insertPlainText("E = mc");
    w->tb_ButtonClick("superscript");
    box->insertPlainText("2");
    press(Qt::Key_Return);
    // Switches the raised format off for what is typed next, while the new paragraph's mark was
    // already made by Enter in the raised format.
    w->tb_ButtonClick("superscript");
    w->tb_ButtonClick("bullets");
    box->insertPlainText("first");
    press(Qt::Key_Return);
    box->insertPlainText("second");
    ui_->fileAnswers.push_back(scratch("raised.rtf"));
    ui_->filterAnswers.push_back(1);
    w->mnu_File_Action_Click(4);
    ui_->answers.push_back(MsgAnswer::No);
    w->mnu_File_Action_Click(0);
    openFile(*w, scratch("raised.rtf"));
    ASSERT_EQ(box->document()->blockCount(), 3);
    const QTextBlock first = box->document()->findBlockByNumber(1);
    const QTextBlock second = first.next();
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.text(), "first");
    // The bullet is drawn in the paragraph's mark format: as the second's, not raised.
    EXPECT_EQ(first.charFormat().baselineOffset(), 0.0);
    EXPECT_EQ(first.charFormat().fontPointSize(), second.charFormat().fontPointSize());
    // A mark still raised would show 8 points here, as superscript turns 12 into 8.
    EXPECT_EQ(first.charFormat().fontPointSize(), 12.0);
    // The raised 2 stays raised.
    QTextCursor two(box->document());
    // A cursor reports the format of the character before it: position 7 follows the seventh
    // character of "E = mc2", the raised 2.
    two.setPosition(7);
    EXPECT_GT(two.charFormat().baselineOffset(), 0.0);
}
