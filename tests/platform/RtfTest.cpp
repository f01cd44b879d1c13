#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <iterator>
#include <random>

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

namespace {

// Damaged RTF for the fixed-point test: seeded deletions, insertions of
// braces, backslashes and control words, stray characters and truncations
// of a few well-formed texts.
QStringList mutatedRtfCorpus() {
    QStringList seeds;
    QFile f(QStringLiteral(VELMORAN_FIXTURES_DIR "/wordprocessor.rtf"));
    if (f.open(QIODevice::ReadOnly))
        seeds << QString::fromLatin1(f.readAll());
    seeds << writeRtf(sample());
    seeds << QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1 Courier;}}"
        "{\\colortbl;\\red0\\green128\\blue0;\\red10\\green20\\blue30;}"
        "\\pard\\f0\\fs20 y = a \\b * \\b0 b\\par\\f1\\cf1 ' note \\{x\\}\\tab z\\line end\\par}");
    seeds << QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\uc1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
        "\\ul under\\ulnone  \\i it\\i0 \\u8364?\\'80\\'e9\\~\\_\\emdash\\bullet\\par "
        "{\\*\\bkmkstart x}text{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt shown}}\\par}");
    const char* pieces[] = {
        "{",          "}",        "\\",    "\\b ",          "\\i0",   "\\f1 ",    "\\f9",
        "\\fs999999", "\\fs7",    "\\cf2", "\\cf1",         "\\u-3?", "\\u8232?", "\\'e9",
        "\\'8",       "\\'0d",    "\\'9d", "\\par",         "\\line", "\\tab",    "\\*",
        "\\plain",    "\\deff1",  "\\uc0", "\\uc3 ",        "\\~",    "\\_",      "\\fonttbl",
        "\\colortbl", "\\red300", ";",     "\\ansicpg1251", "\\ul",   "\\pard",   "\r\n"};
    const int pieceCount = static_cast<int>(std::size(pieces));
    std::mt19937 rng(20261217);
    auto below = [&](qsizetype n) {
        return static_cast<qsizetype>(rng() % static_cast<unsigned>(std::max<qsizetype>(1, n)));
    };
    QStringList corpus;
    for (int round = 0; round < 400; ++round) {
        QString t = seeds[static_cast<int>(below(seeds.size()))];
        for (int k = 0, edits = 1 + static_cast<int>(below(6)); k < edits; ++k) {
            const qsizetype at = below(t.size());
            switch (below(5)) {
                case 0:
                    t.remove(at, 1 + below(4));
                    break;
                case 1:
                case 2:
                    t.insert(at, QLatin1String(pieces[below(pieceCount)]));
                    break;
                case 3:
                    t.insert(at,
                             QChar(static_cast<char16_t>(below(2) ? below(0x20) : below(0x3000))));
                    break;
                case 4:
                    if (below(3) == 0)
                        t.truncate(std::max<qsizetype>(6, at));
                    break;
            }
        }
        corpus << t;
    }
    return corpus;
}

QString escaped(const QString& t) {
    QString out;
    for (QChar c : t) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            out += QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
        else
            out += c;
    }
    return out;
}

QString describe(const RtfDocument& d) {
    QString out;
    for (const RtfParagraph& p : d.paragraphs) {
        out += QStringLiteral("[");
        for (const RtfRun& r : p.runs) {
            out += QStringLiteral("(%1|%2 %3 %4 %5%6%7)")
                       .arg(escaped(r.text), escaped(r.format.font))
                       .arg(r.format.size)
                       .arg(r.format.color)
                       .arg(r.format.bold)
                       .arg(r.format.italic)
                       .arg(r.format.underline);
        }
        out += QStringLiteral("]");
    }
    return out;
}

}  // namespace

// A note read from damaged RTF must not change again at each save.
TEST(RtfTest, WritingWhatWasReadIsAFixedPoint) {
    int accepted = 0;
    int unstable = 0;
    for (const QString& input : mutatedRtfCorpus()) {
        RtfDocument first;
        if (!readRtf(input, first))
            continue;
        ++accepted;
        const QString written = writeRtf(first);
        RtfDocument second;
        const bool sevenBit =
            std::all_of(written.begin(), written.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (sevenBit && readRtf(written, second) && second == first && writeRtf(second) == written)
            continue;
        if (++unstable <= 5) {
            ADD_FAILURE() << "input: " << escaped(input).toStdString()
                          << "\nread:    " << describe(first).toStdString()
                          << "\nreread:  " << describe(second).toStdString();
        }
    }
    EXPECT_EQ(unstable, 0) << "of " << accepted << " accepted texts";
    EXPECT_GT(accepted, 300);
}
