/*
 * Runs the copy, cut, paste and delete commands on text fields, lists, combo boxes, pictures and
 * rich text boxes, then checks both the control and the application's clipboard. The clipboard is
 * shared by the whole process, so the fixture puts a known text on it before each test. Within a
 * test the steps build on each other: a paste takes what the cut or copy before it left. The last
 * two tests leave the clipboard out and check the file extension helper and the count of modules
 * in use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTextCursor>

#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "support/GroupsUnderTest.h"
#include "core/ModuleTables.h"
#include "ui/EditCommands.h"

namespace {

class EditCommandsTest : public ::testing::Test, protected GroupsUnderTest {
protected:
    // With "kept" in place, a command that must not touch the clipboard can be told from one that
    // empties or replaces it.
    void SetUp() override { QApplication::clipboard()->setText("kept"); }
    QString clip() const { return QApplication::clipboard()->text(); }
};

TEST_F(EditCommandsTest, ClipboardFormatIsTheFirstInTheProbeOrder) {
    // The clipboard takes ownership of the object, so it is not deleted here. Each call replaces
    // the whole content, so no format of an earlier step is left over.
    auto put = [](auto fill) {
        auto* m = new QMimeData;
        fill(m);
        QApplication::clipboard()->setMimeData(m);
    };
    // Both formats are offered at once; rich text must win although the plain text was set first.
    put([](QMimeData* m) {
        m->setText("plain");
        m->setData("text/rtf", "{\\rtf1 x}");
    });
    EXPECT_EQ(ClipboardContentFormat(), kClipboardRichText);
    put([](QMimeData* m) {
        m->setText("plain");
        m->setImageData(QImage(4, 4, QImage::Format_RGB32));
    });
    EXPECT_EQ(ClipboardContentFormat(), kClipboardBitmap);
    // QMimeData reports a list of URLs as text too, so a probe that asked for text before files
    // would give the wrong format here.
    put([](QMimeData* m) { m->setUrls({QUrl::fromLocalFile("/tmp/a.vlm")}); });
    EXPECT_EQ(ClipboardContentFormat(), kClipboardFileList);
    put([](QMimeData* m) { m->setText("plain"); });
    EXPECT_EQ(ClipboardContentFormat(), kClipboardText);
    QApplication::clipboard()->clear();
    EXPECT_FALSE(ClipboardContentFormat().has_value());
}

TEST_F(EditCommandsTest, TextFieldCommands) {
    QLineEdit field("12.5 mV");
    field.setSelection(0, 4);
    EditCopy(&field);
    EXPECT_EQ(clip(), "12.5");
    // The copy left the selection in place, so the cut takes the same four characters and the
    // blank before "mV" stays.
    EditCut(&field);
    EXPECT_EQ(field.text(), " mV");
    // Delete with no selection takes the one character after the caret.
    field.setCursorPosition(1);
    // The caret stands behind the blank, so the "m" goes.
    EditDelete(&field);
    EXPECT_EQ(field.text(), " V");
    field.setSelection(0, 2);
    // The two characters left are selected and get replaced. "12.5" is still there from the cut,
    // since a delete does not write to the clipboard.
    EditPaste(&field);
    EXPECT_EQ(field.text(), "12.5");
    // Copy with nothing selected empties the clipboard, as a copy of nothing does.
    EditCopy(&field);
    EXPECT_EQ(clip(), "");
}

TEST_F(EditCommandsTest, ListsAndComboBoxesLeaveTheClipboardAlone) {
    QListWidget list;
    list.addItems({"a", "b"});
    list.setCurrentRow(1);
    QComboBox combo;
    combo.addItems({"c"});
    // The casts give the braced list one element type, which could not be deduced from two
    // different pointer types.
    for (QWidget* w : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&combo)}) {
        EditCopy(w);
        EditCut(w);
        EditDelete(w);
        EditPaste(w);
        EXPECT_EQ(clip(), "kept");
    }
    // Row "b" is the current one, so a cut or delete that acted on lists would show in the count.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(combo.currentText(), "c");
}

TEST_F(EditCommandsTest, PicturesGoToAndFromTheClipboard) {
    QLabel picture;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.setPixmap(QPixmap::fromImage(image));
    EditCut(&picture);
    EXPECT_TRUE(picture.pixmap().isNull());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(8, 6));
    EditPaste(&picture);
    EXPECT_EQ(picture.pixmap().size(), QSize(8, 6));
    EditDelete(&picture);
    EXPECT_TRUE(picture.pixmap().isNull());
}

TEST_F(EditCommandsTest, RichTextKeepsItsFormatsThroughTheClipboard) {
    RichTextBox from;
    // One blank after a control word only ends that word, so the text reads "plain bold tail" with
    // "bold" at positions 6 to 9. The fs value counts half points: 20 is a size of 10.
    from.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain \\b bold\\b0  tail}");
    QTextCursor c = from.textCursor();
    c.setPosition(6);
    c.setPosition(10, QTextCursor::KeepAnchor);  // "bold"
    from.setTextCursor(c);
    EditCopy(&from);
    RtfDocument copied;
    // After a rich copy the clipboard's plain text is itself RTF, so clip() can go straight to the
    // reader.
    ASSERT_TRUE(readRtf(clip(), copied));
    ASSERT_EQ(copied.paragraphs.size(), 1);
    ASSERT_EQ(copied.paragraphs[0].runs.size(), 1);
    EXPECT_EQ(copied.paragraphs[0].runs[0].text, "bold");
    EXPECT_TRUE(copied.paragraphs[0].runs[0].format.bold);

    RichTextBox to;
    to.setPlainText("ab");
    QTextCursor t = to.textCursor();
    t.setPosition(1);
    to.setTextCursor(t);
    EditPaste(&to);
    RtfDocument pasted;
    ASSERT_TRUE(readRtf(to.TextRTF(), pasted));
    EXPECT_EQ(pasted.plainText(), "aboldb");
    // The runs are "a", "bold" and "b": the pasted format stays apart from the text on both sides.
    ASSERT_EQ(pasted.paragraphs[0].runs.size(), 3);
    EXPECT_TRUE(pasted.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ(pasted.paragraphs[0].runs[1].format.size, 10);

    // Plain text goes in as plain text.
    QApplication::clipboard()->setText("{x}");
    // The caret stands behind the pasted "bold", so the text lands before the "b". Its braces stay
    // characters, though in RTF they would mark a group.
    EditPaste(&to);
    EXPECT_EQ(to.toPlainText(), "abold{x}b");
    // The selection made for the copy is still there; the blanks on both sides of "bold" remain,
    // which gives two in a row.
    EditCut(&from);
    EXPECT_EQ(from.toPlainText(), "plain  tail");
}

// The path is changed in place. Only the last extension of the last path part is replaced, so
// "units.tar.gz" becomes "units.tar.mdb" and the dot in the folder "my.data" does not count. A
// refusal can change the path too: blanks or a lone separator come back empty, while a folder with
// a separator at its end stays as it was.
TEST_F(EditCommandsTest, ForceFileExtension) {
    const struct {
        const char* path;
        bool result;
        const char* after;
    } cases[] = {
        {"/db/units.old", true, "/db/units.mdb"},
        {"/db/units", true, "/db/units.mdb"},
        {"  /db/units.tar.gz ", true, "/db/units.tar.mdb"},
        {"/data/my.data/file", true, "/data/my.data/file.mdb"},
        {"units.", true, "units.mdb"},
        {"", false, ""},
        {"   ", false, ""},
        {"\\", false, ""},
        {"/", false, ""},
        {"/data/folder/", false, "/data/folder/"},
    };
    for (const auto& c : cases) {
        QString path = c.path;
        EXPECT_EQ(ForceFileExtension(path, "mdb"), c.result) << c.path;
        EXPECT_EQ(path, c.after) << c.path;
    }
}

// Modules 1, 2 and 5 are each in use for a different reason: an output value, an uncertainty, or
// being shown. One reason is enough. Indices 0 and 11 lie just outside the range and must not
// raise the count above 3.
TEST_F(EditCommandsTest, CountUsedEntriesCountsModulesOneToTen) {
    analysis.system.SystemModuleTable.ModuleOutputValue[1] = 2.5;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[2] = 0.1;
    analysis.system.ModuleShown[5] = true;
    analysis.system.SystemModuleTable.ModuleOutputValue[0] =
        1;  // outside the system screens' modules
    analysis.system.SystemModuleTable.ModuleOutputValue[11] = 1;
    CountUsedEntries(analysis.system);
    EXPECT_EQ(analysis.system.ModuleCount, 3);
}

}  // namespace
