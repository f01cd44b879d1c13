// The rich-text box's paragraph and character formats: what it reads of RTF,
// what it writes back, and its selection properties (Null when mixed).
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"

namespace {

// The default size counts in the tests: threeParagraphs relies on it, and SelFontSize is expected
// to read back 10.0.
RtfCharFormat arial(double size = 10) {
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = size;
    return f;
}

// Positions count characters, and each paragraph break takes one. In "one\ntwo\nthree" the
// paragraphs start at 0, 4 and 8. The cursor made here is separate from the box's own, so nothing
// is selected until setTextCursor hands it over.
void select(RichTextBox& box, int from, int to) {
    QTextCursor c(box.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
}

// Three paragraphs "one", "two", "three" with the given formats.
QString threeParagraphs(const std::function<void(RtfDocument&)>& format) {
    RtfDocument d;
    d.appendText(QStringLiteral("one\ntwo\nthree"), arial());
    // The callback runs once the text is split, so it may index paragraphs 0 to 2, and before
    // writing, so its changes reach the RTF.
    format(d);
    return writeRtf(d);
}

}  // namespace

TEST(RichTextBoxFormatsTest, ParagraphFormatsAndRaisedRunsReadTheSameInTheBox) {
    RtfDocument d;
    d.appendText(QStringLiteral("centred\tbullet\nsecond bullet\nright x"), arial(12));
    d.paragraphs[0].alignment = RtfAlignment::Center;
    d.paragraphs[0].tabs = {1440, 720};
    d.paragraphs[0].leftIndent = 500;
    // The first indent is relative to the left one: this first line starts at 500 - 250 = 250.
    d.paragraphs[0].firstIndent = -250;
    d.paragraphs[0].bullet = d.paragraphs[1].bullet = true;
    d.paragraphs[0].bulletIndent = d.paragraphs[1].bulletIndent = 240;
    d.paragraphs[2].alignment = RtfAlignment::Right;
    d.paragraphs[2].rightIndent = 300;
    RtfCharFormat up = arial(8);
    up.offset = 6;
    // Raised and lowered text need runs of their own, since an offset belongs to a run's format.
    d.paragraphs[2].runs.append(RtfRun{QStringLiteral("2"), up});
    RtfCharFormat down = arial(8);
    down.offset = -4;
    d.paragraphs[2].runs.append(RtfRun{QStringLiteral("n"), down});
    const QString rtf = writeRtf(d);

    RichTextBox box;
    box.setTextRTF(rtf);
    // The check goes both ways: the box must hold the same document, then write the same RTF
    // character for character.
    EXPECT_EQ(rtfDocumentOf(*box.document()), d);
    EXPECT_EQ(box.TextRTF(), rtf);
    // Two bullets next to each other with one indent are one list.
    EXPECT_EQ(box.document()->begin().textList(), box.document()->begin().next().textList());
}

TEST(RichTextBoxFormatsTest, SelectionPropertiesAreNullWhenTheSelectionMixesThem) {
    RichTextBox box;
    box.setTextRTF(threeParagraphs([](RtfDocument& d) {
        d.paragraphs[1].alignment = RtfAlignment::Center;
        d.paragraphs[1].bullet = true;
        d.paragraphs[1].tabs = {720};
        d.paragraphs[0].runs[0].format.bold = true;
    }));
    select(box, 0, 2);  // in "one"
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelAlignment(), 0);
    EXPECT_EQ(box.SelBullet(), false);
    // An empty list means the paragraph has no tabs, while nullopt means mixed tabs. The assertion
    // guards the dereference below.
    ASSERT_TRUE(box.SelTabs());
    EXPECT_TRUE(box.SelTabs()->isEmpty());
    // Position 6 lies after "tw". Touching part of a paragraph is enough for its alignment, bullet
    // and tabs to count.
    select(box, 0, 6);  // "one" and part of "two"
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    EXPECT_EQ(box.SelBullet(), std::nullopt);
    EXPECT_EQ(box.SelTabs(), std::nullopt);
    // Each property is judged by itself: font and size agree in both paragraphs, so they keep a
    // value although bold is mixed.
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box.SelFontSize(), 10.0);
}

TEST(RichTextBoxFormatsTest, IndentsCountAsRichEditCountsThem) {
    RichTextBox box;
    box.setTextRTF(threeParagraphs([](RtfDocument& d) {
        d.paragraphs[0].leftIndent = 720;
        d.paragraphs[0].firstIndent = -360;  // the first line 360, the others 720
    }));
    select(box, 0, 1);
    // SelIndent is left plus first indent, 720 - 360 = 360, and the hanging indent is the first
    // indent negated.
    EXPECT_EQ(box.SelIndent(), 360);
    EXPECT_EQ(box.SelHangingIndent(), 360);
    // A new first-line place keeps the hanging; a new hanging keeps the first line.
    box.setSelIndent(1000);
    EXPECT_EQ(box.SelIndent(), 1000);
    EXPECT_EQ(box.SelHangingIndent(), 360);
    // The left indent is 1360 with a first indent of -360 by now. Dropping the hanging must bring
    // the left indent to 1000, or the first line would move.
    box.setSelHangingIndent(0);
    EXPECT_EQ(box.SelIndent(), 1000);
    const RtfDocument d = rtfDocumentOf(*box.document());
    EXPECT_EQ(d.paragraphs[0].leftIndent, 1000);
    EXPECT_EQ(d.paragraphs[0].firstIndent, 0);
    EXPECT_EQ(d.paragraphs[1].leftIndent, 0);  // outside the selection
}

TEST(RichTextBoxFormatsTest, BulletsOnAndOffAcrossParagraphs) {
    RichTextBox box;
    box.setTextRTF(threeParagraphs([](RtfDocument& d) { d.paragraphs[1].bullet = true; }));
    // Position 9 takes in only the "t" of "three", which is enough to give that paragraph its
    // bullet.
    select(box, 0, 9);  // all three
    box.setSelBullet(true);
    box.setBulletIndent(288);
    RtfDocument d = rtfDocumentOf(*box.document());
    for (const RtfParagraph& p : d.paragraphs) {
        EXPECT_TRUE(p.bullet);
        EXPECT_EQ(p.bulletIndent, 288);
    }
    select(box, 4, 5);
    box.setSelBullet(false);
    // The document read earlier is a snapshot, so it has to be read again after the change.
    d = rtfDocumentOf(*box.document());
    EXPECT_TRUE(d.paragraphs[0].bullet);
    EXPECT_FALSE(d.paragraphs[1].bullet);
    // Taking the bullet off must not leave its 288 behind as a paragraph indent.
    EXPECT_EQ(d.paragraphs[1].leftIndent, 0);
    EXPECT_TRUE(d.paragraphs[2].bullet);
}

TEST(RichTextBoxFormatsTest, APictureIsResizedInPlaceWithItsBytes) {
    RtfEmbedded picture;
    picture.format = QStringLiteral("png");
    picture.data = QByteArray::fromHex("89504e470d0a1a0a");  // shown as a placeholder
    picture.width = 2646;
    picture.height = 1323;
    picture.goalWidth = 1500;
    picture.goalHeight = 750;
    RtfDocument d;
    d.appendText(QStringLiteral("a"), arial());
    d.appendEmbedded(picture, arial());
    d.paragraphs[0].runs.append(RtfRun{QStringLiteral("b"), arial()});
    RichTextBox box;
    box.setTextRTF(writeRtf(d));
    // The picture takes one character position, so "a", picture and "b" span 0 to 3.
    select(box, 0, 3);
    ASSERT_TRUE(box.SelPicture());
    EXPECT_EQ(*box.SelPicture(), picture);
    RtfEmbedded smaller = picture;
    smaller.goalWidth = 750;
    ASSERT_TRUE(box.setSelPicture(smaller));
    // One character replaces one, so the selection still ends at 3.
    EXPECT_EQ(box.textCursor().selectionEnd(), 3);
    const RtfDocument after = rtfDocumentOf(*box.document());
    // "a" and "b" share a format but stay separate runs because the picture stands between them.
    ASSERT_EQ(after.paragraphs[0].runs.size(), 3);
    EXPECT_EQ(after.paragraphs[0].runs[1].embedded, smaller);
    EXPECT_EQ(after.paragraphs[0].text(), d.paragraphs[0].text());
    // Only "a" is selected here: there is no picture to read, and setting one reports false.
    select(box, 0, 1);
    EXPECT_FALSE(box.SelPicture());
    EXPECT_FALSE(box.setSelPicture(picture));
}
