#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <vector>

#include "platform/Rtf.h"
#include "support/Fixtures.h"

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
    d.paragraphs[1].leftIndent = 500;
    d.paragraphs[1].rightIndent = 500;
    d.paragraphs[1].firstIndent = -240;
    d.paragraphs.append(RtfParagraph{});  // an empty paragraph keeps its place
    d.paragraphs.append(RtfParagraph{{{"last", fmt("Arial", 12)}}});
    d.paragraphs.last().leftIndent = 720;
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
    QFile f(fixturePath("/wordprocessor.rtf"));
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
    // Sizes and indents no rich-text box holds come within its bounds, so
    // that the text stays in sight: 1638 points, 22 inches either way.
    ASSERT_TRUE(
        readRtf("{\\rtf1 \\li-999999999\\ri999999999\\fi-77777777\\fs99999999 big\\par}", d));
    ASSERT_EQ(d.paragraphs.size(), 1);
    EXPECT_EQ(d.paragraphs[0].runs[0].format.size, 1638.0);
    EXPECT_EQ(d.paragraphs[0].leftIndent, -31680);
    EXPECT_EQ(d.paragraphs[0].rightIndent, 31680);
    EXPECT_EQ(d.paragraphs[0].firstIndent, -31680);
    ASSERT_TRUE(readRtf(QString(100000, QLatin1Char('{')).prepend("{\\rtf1 "), d));
    EXPECT_TRUE(d.paragraphs.isEmpty());
}

namespace {

// A picture as a word processor writes it, an object with its result picture,
// and a metafile picture, inside a text.
const QString kPictureText = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 before "
    "{\\*\\shppict{\\pict{\\*\\picprop x}\\picscalex50\\pngblip\\picw2\\pich1"
    "\\picwgoal30\\pichgoal15 89504e47\r\n0d0a1a0a}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
    " middle {\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0105\\'7b}"
    "{\\result{\\pict\\wmetafile8\\picw10 ff}}} after{\\pict\\wmetafile8 abcd}\\par}");

}  // namespace

TEST(RtfTest, PicturesAndObjectsAreKeptWhereTheyStood) {
    RtfDocument d;
    ASSERT_TRUE(readRtf(kPictureText, d));
    ASSERT_EQ(d.paragraphs.size(), 1);
    const QList<RtfRun>& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 6);
    EXPECT_EQ(runs[0].text, "before ");
    ASSERT_TRUE(runs[1].embedded);
    const RtfEmbedded& picture = *runs[1].embedded;
    EXPECT_EQ(picture.kind, RtfEmbedded::Kind::Picture);
    EXPECT_EQ(picture.format, "png");
    EXPECT_EQ(picture.data,
              QByteArray::fromHex("89504e470d0a1a0a"));  // the property group is no data
    EXPECT_EQ((std::array{picture.width, picture.height, picture.goalWidth, picture.goalHeight}),
              (std::array{2, 1, 30, 15}));
    EXPECT_EQ(runs[2].text, " middle ");
    ASSERT_TRUE(runs[3].embedded);
    EXPECT_EQ(runs[3].embedded->kind, RtfEmbedded::Kind::Object);
    EXPECT_EQ(runs[3].embedded->group,
              "{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0105\\'7b}"
              "{\\result{\\pict\\wmetafile8\\picw10 ff}}}");
    EXPECT_EQ(runs[4].text, " after");
    ASSERT_TRUE(runs[5].embedded);
    EXPECT_EQ(runs[5].embedded->group, "{\\pict\\wmetafile8 abcd}");  // a metafile stays opaque
    EXPECT_EQ(d.plainText(), QStringLiteral("before \uFFFC middle \uFFFC after\uFFFC"));

    const QString written = writeRtf(d);
    EXPECT_TRUE(written.contains("{\\object\\objemb{\\*\\objclass Equation.3}"));
    RtfDocument again;
    ASSERT_TRUE(readRtf(written, again));
    EXPECT_EQ(again, d);
    EXPECT_EQ(writeRtf(again), written);
}

TEST(RtfTest, PictureGroupsThatClaimTooMuchStayOpaque) {
    struct Case {
        const char* name;
        QString group;
    };
    const std::vector<Case> cases = {
        // Binary data that claims 2 GB within a short text.
        {"binary length", "{\\pict\\pngblip\\bin2147483647 abc}"},
        // A size word far beyond any picture is only a number.
        {"huge size words", "{\\pict\\pngblip\\picw2147483647\\pich99999999999 00}"},
        // Cut off inside the group: closed where the text ends.
        {"cut off", "{\\pict\\jpegblip ffd8\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfDocument d;
        ASSERT_TRUE(readRtf("{\\rtf1 x" + c.group, d));
        ASSERT_EQ(d.paragraphs.size(), 1);
        ASSERT_EQ(d.paragraphs[0].runs.size(), 2);
        ASSERT_TRUE(d.paragraphs[0].runs[1].embedded);
        RtfDocument again;
        ASSERT_TRUE(readRtf(writeRtf(d), again));
        EXPECT_EQ(again, d);
    }
    RtfDocument d;
    ASSERT_TRUE(readRtf("{\\rtf1 x{\\pict\\pngblip\\bin2147483647 abc}}", d));
    EXPECT_EQ(d.paragraphs[0].runs[1].embedded->kind, RtfEmbedded::Kind::Object);
    ASSERT_TRUE(readRtf("{\\rtf1 x{\\pict\\jpegblip ffd8\\", d));
    EXPECT_EQ(d.paragraphs[0].runs[1].embedded->data, QByteArray::fromHex("ffd8"));
}

namespace {

// Damaged RTF for the fixed-point test: seeded deletions, insertions of
// braces, backslashes and control words, stray characters and truncations
// of a few well-formed texts.
QStringList mutatedRtfCorpus() {
    QStringList seeds;
    QFile f(fixturePath("/wordprocessor.rtf"));
    if (f.open(QIODevice::ReadOnly))
        seeds << QString::fromLatin1(f.readAll());
    seeds << writeRtf(sample());
    seeds << QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1 Courier;}}"
        "{\\colortbl;\\red0\\green128\\blue0;\\red10\\green20\\blue30;}"
        "\\pard\\f0\\fs20 y = a \\b * \\b0 b\\par\\f1\\cf1 ' note \\{x\\}\\tab z\\line end\\par}");
    seeds << kPictureText;
    {
        RtfDocument pictures = sample();
        RtfEmbedded png;
        png.format = QStringLiteral("png");
        png.data = QByteArray::fromHex("89504e470d0a1a0a7b7d5c");
        png.width = png.height = 4;
        pictures.paragraphs[1].runs.insert(1, RtfRun{QString(QChar(kRtfEmbeddedChar)), {}, png});
        seeds << writeRtf(pictures);
    }
    seeds << QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\uc1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
        "\\ul under\\ulnone  \\i it\\i0 \\u8364?\\'80\\'e9\\~\\_\\emdash\\bullet\\par "
        "{\\*\\bkmkstart x}text{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt shown}}\\par}");
    seeds << QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\tx720\\tx1440 a\\tab b"
        "\\par{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent240{\\pntxtb\\'95}}\\li360 "
        "item x{\\up6 2}{\\dn4 i}\\par\\pard\\qj{\\pict\\pngblip\\picw4\\pich4"
        "\\picwgoal60\\pichgoal60\\picscalex50 89504e47}\\par}");
    const char* pieces[] = {"{",
                            "}",
                            "\\",
                            "\\b ",
                            "\\i0",
                            "\\f1 ",
                            "\\f9",
                            "\\fs999999",
                            "\\fs7",
                            "\\cf2",
                            "\\cf1",
                            "\\u-3?",
                            "\\u8232?",
                            "\\'e9",
                            "\\'8",
                            "\\'0d",
                            "\\'9d",
                            "\\par",
                            "\\line",
                            "\\tab",
                            "\\*",
                            "\\plain",
                            "\\deff1",
                            "\\uc0",
                            "\\uc3 ",
                            "\\~",
                            "\\_",
                            "\\fonttbl",
                            "\\colortbl",
                            "\\red300",
                            ";",
                            "\\ansicpg1251",
                            "\\ul",
                            "\\pard",
                            "\r\n",
                            "{\\pict",
                            "{\\object",
                            "\\pngblip",
                            "\\jpegblip",
                            "\\bin4 ",
                            "\\*\\shppict",
                            "\\picw7",
                            "{\\*",
                            "a0",
                            "\\wmetafile8",
                            "\\li500",
                            "\\ri-20",
                            "\\fi360",
                            "\\qc",
                            "\\qr",
                            "\\qj",
                            "\\ql",
                            "\\tx720",
                            "\\tx-5",
                            "\\tqr",
                            "{\\*\\pn\\pnlvlblt\\pnindent240{\\pntxtb\\'95}}",
                            "{\\pn",
                            "\\pnlvlblt",
                            "\\pnindent99",
                            "\\up6",
                            "\\up",
                            "\\dn4",
                            "\\dn-3",
                            "\\picscalex50",
                            "\\picscaley0"};
    const int pieceCount = static_cast<int>(std::size(pieces));
    std::mt19937 rng(20261217);
    auto below = [&](qsizetype n) {
        return static_cast<qsizetype>(rng() % static_cast<unsigned>(std::max<qsizetype>(1, n)));
    };
    QStringList corpus;
    for (int round = 0; round < 800; ++round) {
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
            if (r.embedded)
                out += QStringLiteral("<%1 %2 %3>")
                           .arg(int(r.embedded->kind))
                           .arg(QString::fromLatin1(r.embedded->data.toHex()),
                                escaped(r.embedded->group));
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
    EXPECT_GT(accepted, 600);
}

TEST(RtfTest, AnEquationPictureKeepsItsSourceWhereOtherReadersSkipIt) {
    RtfEmbedded picture;
    picture.format = "png";
    picture.data = QByteArray::fromHex("89504e470d0a1a0a");
    picture.width = 4;
    picture.height = 2;
    picture.goalWidth = 30;
    picture.goalHeight = 15;
    // Every character the writer escapes: braces, backslash, line breaks,
    // tabs, windows-1252 and wider characters, a leading blank.
    const QStringList sources = {"y = a / b", " u_c = Sqr(u_1 ^ 2 + u_2 ^ 2)",
                                 "If x > 0 Then\n  y = {x} \\ 2\tElse", "\u03c3 = \u00b5 \u20ac",
                                 "x = \"quoted\" & \"\"\"\""};
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        picture.equation = source;
        RtfDocument d;
        d.appendText("see ", fmt("Arial", 10));
        d.appendEmbedded(picture, fmt("Arial", 10));
        d.appendText(" here", fmt("Arial", 10));
        const QString written = writeRtf(d);
        EXPECT_TRUE(written.contains("{\\pict{\\*\\velmoranequation"));
        RtfDocument again;
        ASSERT_TRUE(readRtf(written, again));
        EXPECT_EQ(again, d);
        EXPECT_EQ(writeRtf(again), written);
        EXPECT_EQ(again.plainText(), QStringLiteral("see \uFFFC here"));

        // A reader that knows no such destination skips the group the star
        // marks and still finds the picture.
        QString foreign = written;
        const qsizetype from = foreign.indexOf("{\\*\\velmoranequation");
        int depth = 0;
        qsizetype to = from;
        for (; to < foreign.size(); ++to) {
            if (foreign[to] == '\\') {
                ++to;
                continue;
            }
            if (foreign[to] == '{')
                ++depth;
            else if (foreign[to] == '}' && --depth == 0)
                break;
        }
        foreign.remove(from, to - from + 1);
        RtfDocument plain;
        ASSERT_TRUE(readRtf(foreign, plain));
        ASSERT_TRUE(plain.paragraphs[0].runs[1].embedded);
        RtfEmbedded withoutSource = picture;
        withoutSource.equation.clear();
        EXPECT_EQ(*plain.paragraphs[0].runs[1].embedded, withoutSource);
    }
}

TEST(RtfTest, ADamagedEquationDestinationLosesNeitherPictureNorText) {
    struct Case {
        const char* name;
        QString rtf;
        QString equation;
    };
    const QString tail = "\\pngblip\\picw1\\pich1 89504e47}after}";
    const std::vector<Case> cases = {
        {"cut off inside", "{\\rtf1 before {\\pict{\\*\\velmoranequation a\\", ""},
        {"unknown words and groups inside",
         "{\\rtf1 {\\pict{\\*\\velmoranequation x{\\b y} \\zz9 = 1\\u919?}" + tail, "x = 1\u0397"},
        {"a longer word is another destination", "{\\rtf1 {\\pict{\\*\\velmoranequationx a}" + tail,
         ""},
        {"a huge character number", "{\\rtf1 {\\pict{\\*\\velmoranequation \\u99999999999?}" + tail,
         QString(QChar(0xFFFF))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfDocument d;
        ASSERT_TRUE(readRtf(c.rtf, d));
        const QString text = d.plainText();
        if (c.rtf.contains("after")) {
            ASSERT_EQ(d.paragraphs.size(), 1);
            ASSERT_EQ(d.paragraphs[0].runs.size(), 2);
            ASSERT_TRUE(d.paragraphs[0].runs[0].embedded);
            EXPECT_EQ(d.paragraphs[0].runs[0].embedded->kind, RtfEmbedded::Kind::Picture);
            EXPECT_EQ(d.paragraphs[0].runs[0].embedded->equation, c.equation);
            EXPECT_EQ(d.paragraphs[0].runs[1].text, "after");
        } else {
            EXPECT_TRUE(text.startsWith("before "));
        }
    }
}
