#include <gtest/gtest.h>

#include <QFile>

#include "platform/Rtf.h"

namespace {

RtfCharFormat fmt(const QString& font, double size, int color = -1, bool bold = false,
                  bool italic = false, bool underline = false) {
    return {font, size, color, bold, italic, underline};
}

RtfDocument sample() {
    RtfDocument d;
    d.paragraphs.append(RtfParagraph{{{"Plain ", fmt("Arial", 10)},
                                      {"bold", fmt("Arial", 10, -1, true)},
                                      {" and italic", fmt("Arial", 10, -1, false, true)}}});
    d.paragraphs.append(
        RtfParagraph{{{"Red {braces} \\ tab\tline\nnext", fmt("Times New Roman", 13.5, 0xFF0000)},
                      {"Caf\u00e9 \u20ac \u03a9", fmt("Symbol", 8, 0x00804F, true, true, true)}}});
    d.paragraphs.append(RtfParagraph{});  // an empty paragraph keeps its place
    d.paragraphs.append(RtfParagraph{{{"last", fmt("Arial", 12)}}});
    return d;
}

}  // namespace

TEST(RtfTest, WriteReadWriteKeepsTextAndFormats) {
    const RtfDocument d = sample();
    const QString first = writeRtf(d);
    for (QChar c : first)
        ASSERT_LT(c.unicode(), 0x80) << "RTF is 7-bit text";
    RtfDocument read;
    ASSERT_TRUE(readRtf(first, read));
    EXPECT_EQ(read, d);
    EXPECT_EQ(writeRtf(read), first);
    EXPECT_EQ(read.plainText(),
              "Plain bold and italic\nRed {braces} \\ tab\tline\nnext"
              "Caf\u00e9 \u20ac \u03a9\n\nlast");
}

TEST(RtfTest, EmptyDocumentAndOneEmptyParagraphStayApart) {
    for (const RtfDocument& d : {RtfDocument{}, RtfDocument{{RtfParagraph{}}}}) {
        RtfDocument read;
        ASSERT_TRUE(readRtf(writeRtf(d), read));
        EXPECT_EQ(read, d);
    }
}

TEST(RtfTest, ReadsWhatAWordProcessorWrites) {
    QFile f(QStringLiteral(VELMORAN_FIXTURES_DIR "/wordprocessor.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    RtfDocument d;
    ASSERT_TRUE(readRtf(QString::fromLatin1(f.readAll()), d));

    RtfDocument expected;
    expected.paragraphs.append(RtfParagraph{{{"Measured value: ", fmt("Calibri", 11)},
                                             {"12.5", fmt("Calibri", 11, -1, true)},
                                             {" mV", fmt("Calibri", 11)}}});
    expected.paragraphs.append(RtfParagraph{{{"Caf\u00e9 ", fmt("Arial", 10)},
                                             {"italic", fmt("Arial", 10, -1, false, true)},
                                             {" ", fmt("Arial", 10)},
                                             {"red", fmt("Arial", 10, 0xFF0000)},
                                             {" ", fmt("Arial", 10)},
                                             {"under", fmt("Arial", 10, -1, false, false, true)},
                                             {"\nnext\tend", fmt("Arial", 10)}}});
    expected.paragraphs.append(RtfParagraph{{{"Title \u03a9", fmt("Arial", 14, 0x004DBB, true)}}});
    EXPECT_EQ(d, expected);
}

TEST(RtfTest, DamagedOrForeignTextReadsClearly) {
    RtfDocument d;
    d.paragraphs.append(RtfParagraph{{{"kept", fmt("Arial", 12)}}});
    const RtfDocument before = d;
    EXPECT_FALSE(readRtf("plain text", d));
    EXPECT_EQ(d, before);
    EXPECT_EQ(rtfToPlainText("plain text"), "plain text");

    // Cut off, unbalanced and with odd escapes: read as far as it goes.
    ASSERT_TRUE(readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\'zz{\\b world", d));
    EXPECT_EQ(d.plainText(), "Hello zzworld");  // a bad escape is dropped, its text kept
    EXPECT_TRUE(d.paragraphs[0].runs.last().format.bold);
    ASSERT_TRUE(readRtf("{\\rtf1 \\u-3?x\\fs999999999999999 y}", d));
    EXPECT_EQ(d.plainText(), QString(QChar(0xFFFD)) + "xy");
    ASSERT_TRUE(readRtf(QString(100000, QLatin1Char('{')).prepend("{\\rtf1 "), d));
    EXPECT_TRUE(d.paragraphs.isEmpty());
}
