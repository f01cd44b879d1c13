// Paragraph formats (alignment, tab stops, bullets), raised and lowered runs
// and picture scales in the RTF layer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Rtf.h"

namespace {

RtfCharFormat arial(double size = 10) {
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = size;
    return f;
}

RtfDocument oneParagraph(const std::function<void(RtfParagraph&)>& format) {
    RtfDocument d;
    d.appendText(QStringLiteral("Formatted line"), arial());
    format(d.paragraphs[0]);
    // A plain paragraph after it shows that the format ends with its paragraph.
    d.paragraphs.append(RtfParagraph{{{QStringLiteral("plain"), arial()}}});
    return d;
}

}  // namespace

TEST(RtfParagraphFormatsTest, EachFormatSurvivesWriteReadWriteByteForByte) {
    struct Case {
        const char* name;
        RtfDocument doc;
        const char* words;  // what the writer must say for it
    };
    RtfDocument raised;
    raised.appendText(QStringLiteral("x"), arial(12));
    RtfCharFormat up = arial(8);
    up.offset = 6;  // 60 twips
    raised.paragraphs[0].runs.append(RtfRun{QStringLiteral("2"), up});
    RtfCharFormat down = arial(6);
    down.offset = -4;
    raised.paragraphs[0].runs.append(RtfRun{QStringLiteral("i"), down});
    raised.paragraphs[0].runs.append(RtfRun{QStringLiteral(" after"), arial(12)});

    RtfEmbedded picture;
    picture.format = QStringLiteral("png");
    picture.data = QByteArray::fromHex("89504e470d0a1a0a");
    picture.width = 2646;
    picture.height = 1323;
    picture.goalWidth = 1500;
    picture.goalHeight = 750;
    picture.scaleX = 50;
    RtfDocument scaled;
    scaled.appendEmbedded(picture, arial());

    const std::vector<Case> cases = {
        {"left indent", oneParagraph([](RtfParagraph& p) { p.leftIndent = 1440; }), "\\li1440"},
        {"first line", oneParagraph([](RtfParagraph& p) { p.firstIndent = -360; }), "\\fi-360"},
        {"right indent", oneParagraph([](RtfParagraph& p) { p.rightIndent = 500; }), "\\ri500"},
        {"centred", oneParagraph([](RtfParagraph& p) { p.alignment = RtfAlignment::Center; }),
         "\\qc"},
        {"right aligned", oneParagraph([](RtfParagraph& p) { p.alignment = RtfAlignment::Right; }),
         "\\qr"},
        {"justified", oneParagraph([](RtfParagraph& p) { p.alignment = RtfAlignment::Justify; }),
         "\\qj"},
        {"tab stops, unsorted", oneParagraph([](RtfParagraph& p) {
             p.tabs = {2160, 720, 1440};
         }),
         "\\tx2160\\tx720\\tx1440"},
        {"bullet", oneParagraph([](RtfParagraph& p) {
             p.bullet = true;
             p.bulletIndent = 288;
         }),
         "\\pnlvlblt\\pnindent288"},
        {"everything at once", oneParagraph([](RtfParagraph& p) {
             p.leftIndent = 720;
             p.firstIndent = -240;
             p.rightIndent = 100;
             p.alignment = RtfAlignment::Right;
             p.tabs = {567};
             p.bullet = true;
         }),
         "\\pnlvlblt"},
        {"raised and lowered runs", raised, "\\up6"},
        {"picture scale", scaled, "\\picscalex50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString written = writeRtf(c.doc);
        EXPECT_TRUE(written.contains(QLatin1String(c.words))) << written.toStdString();
        RtfDocument read;
        ASSERT_TRUE(readRtf(written, read));
        EXPECT_EQ(read, c.doc);
        EXPECT_EQ(writeRtf(read), written);
    }
}

TEST(RtfParagraphFormatsTest, ATextWrittenBeforeParagraphFormatsReadsAndWritesAsBefore) {
    // As the writer wrote notes before it knew alignment, tabs and bullets.
    const QString old = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}}\n"
        "\\pard\\plain\\fs20 Plain\\par\n"
        "\\pard\\li500\\ri500\\fi-240 indented\\tab text\\par\n"
        "}");
    RtfDocument d;
    ASSERT_TRUE(readRtf(old, d));
    ASSERT_EQ(d.paragraphs.size(), 2);
    for (const RtfParagraph& p : d.paragraphs) {
        EXPECT_EQ(p.alignment, RtfAlignment::Left);
        EXPECT_TRUE(p.tabs.isEmpty());
        EXPECT_FALSE(p.bullet);
        for (const RtfRun& r : p.runs)
            EXPECT_EQ(r.format.offset, 0);
    }
    EXPECT_EQ(d.paragraphs[1].leftIndent, 500);
    EXPECT_EQ(d.paragraphs[1].firstIndent, -240);
    EXPECT_EQ(writeRtf(d).toStdString(), old.toStdString());
}

TEST(RtfParagraphFormatsTest, ReadsBulletsOffsetsAndTabsAsWordProcessorsWriteThem) {
    // RichEdit and Word: the bullet's text before the paragraph, its number
    // group, tab kinds before the positions, \\up without a number.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'B7}}"
        "\\fi-360\\li360\\f0\\fs20 item one\\par"
        "{\\pntext\\f1\\'B7\\tab}item two\\par"
        "\\pard\\tqr\\tx4320\\tldot\\tx5040\\qc E = mc{\\up 2}\\par"
        "\\pard x{\\dn9 low}\\plain y\\par}");
    RtfDocument d;
    ASSERT_TRUE(readRtf(rtf, d));
    ASSERT_EQ(d.paragraphs.size(), 4);
    EXPECT_EQ(d.paragraphs[0].text(), "item one");  // the bullet's own text is no text
    EXPECT_TRUE(d.paragraphs[0].bullet);
    EXPECT_EQ(d.paragraphs[0].bulletIndent, 360);
    EXPECT_EQ(d.paragraphs[0].leftIndent, 360);
    EXPECT_TRUE(d.paragraphs[1].bullet);  // holds until \\pard
    EXPECT_EQ(d.paragraphs[1].text(), "item two");
    EXPECT_FALSE(d.paragraphs[2].bullet);
    EXPECT_EQ(d.paragraphs[2].tabs, (QList<int>{4320, 5040}));
    EXPECT_EQ(d.paragraphs[2].alignment, RtfAlignment::Center);
    EXPECT_EQ(d.paragraphs[2].runs.last().text, "2");
    EXPECT_EQ(d.paragraphs[2].runs.last().format.offset, 6);
    EXPECT_EQ(d.paragraphs[3].runs[1].format.offset, -9);
    EXPECT_EQ(d.paragraphs[3].runs.last().format.offset, 0);  // \\plain puts it back
}

TEST(RtfParagraphFormatsTest, APictureWithoutALineBreakAfterItsSizeReadsItsSizeAndScale) {
    RtfDocument d;
    ASSERT_TRUE(readRtf(QStringLiteral("{\\rtf1 {\\pict\\pngblip\\picw2646\\pich1323"
                                       "\\picwgoal1500\\pichgoal750\\picscaley75 89504e47}}"),
                        d));
    ASSERT_EQ(d.paragraphs.size(), 1);
    ASSERT_TRUE(d.paragraphs[0].runs[0].embedded);
    const RtfEmbedded& p = *d.paragraphs[0].runs[0].embedded;
    EXPECT_EQ(p.goalHeight, 750);
    EXPECT_EQ(p.scaleX, 100);
    EXPECT_EQ(p.scaleY, 75);
    EXPECT_EQ(p.data, QByteArray::fromHex("89504e47"));
}
