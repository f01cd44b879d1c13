#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/DiagramFile.h"
#include "platform/TextFile.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

DiagramObject shape(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    DiagramObject o;
    o.kind = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    return o;
}

// Every kind, a group inside a group, turned and flipped objects, text
// styles, and texts that a plain windows-1252 line would lose.
DiagramData everyKind() {
    DiagramData d;
    d.pageWidth = 11772;
    d.pageHeight = 6672;
    DiagramObject text = shape(DiagramKind::Text, 100, 100, 2000, 400);
    text.text = QStringLiteral("Say \"hi\",\r\nthen\tgo \\ on: \u03a9 \U0001F600 \u20ac");
    text.style.fontName = QStringLiteral("DejaVu Sans");
    text.style.fontSize = 14.5f;
    text.style.bold = text.style.underline = true;
    text.style.textLayout = 3;
    text.style.textAlignment = 2;
    text.style.lineColour = kDiagramWhite;
    text.attributes.insert(QStringLiteral("Note"), QStringLiteral("a \"quoted\"\nline, \u4e2d"));
    d.objects.push_back(text);
    DiagramObject line = shape(DiagramKind::Line, 3000, 900, 1200, 300);
    line.style.lineWidth = 3;
    d.objects.push_back(line);
    DiagramObject arrow = shape(DiagramKind::Connector, 0, 0, 500, 500);
    arrow.style.finishEnd = kDiagramEndArrow;
    d.objects.push_back(arrow);
    DiagramObject tri = shape(DiagramKind::Triangle, 10, 20, 1034, 1044);
    tri.quarterTurns = 1;
    tri.flippedAcross = true;
    DiagramObject rounded = shape(DiagramKind::RoundedRectangle, 0, 0, 1024, 512);
    rounded.cornerX = 171;
    rounded.cornerY = 85;
    rounded.style.filled = true;
    rounded.style.fillColour = 0x00CCFF;
    rounded.flippedDown = true;
    DiagramObject inner = shape(DiagramKind::Group, 0, 0, 1034, 1044);
    inner.members = {tri, rounded};
    DiagramObject block = shape(DiagramKind::Ellipse, 2000, 2000, 3024, 3024);
    block.attributes.insert(QStringLiteral("Number"), QStringLiteral("3"));
    block.attributes.insert(QStringLiteral("Name"), QStringLiteral("Amplifier"));
    DiagramObject outer = shape(DiagramKind::Group, 0, 0, 3024, 3024);
    outer.members = {inner, block, shape(DiagramKind::Rectangle, 5, 5, 6, 6),
                     shape(DiagramKind::TextLike, 7, 7, 8, 8)};
    outer.attributes.insert(QStringLiteral("Name"), QStringLiteral("Chain"));
    d.objects.push_back(outer);
    return d;
}

TEST(DiagramFileTest, TextsComeBackAsTheyWere) {
    for (const QString& t :
         {QString(), QStringLiteral("plain"), QStringLiteral("\\n is not a line break"),
          QStringLiteral("\\u{41} stays"), QStringLiteral("\r\n\t\\\x01"),
          QStringLiteral("\u03a9\U0001F600\u00e9\u20ac"), QStringLiteral("trailing \\")}) {
        const QString e = escapeDiagramText(t);
        EXPECT_TRUE(fitsWindows1252(e)) << e.toStdString();
        EXPECT_FALSE(e.contains(QLatin1Char('\n')) || e.contains(QLatin1Char('\r')));
        EXPECT_EQ(unescapeDiagramText(e), t) << e.toStdString();
    }
    // Windows-1252 letters stay as they are, so the file stays readable.
    EXPECT_EQ(escapeDiagramText(QStringLiteral("\u00e9\u20ac")), QStringLiteral("\u00e9\u20ac"));
}

TEST(DiagramFileTest, SaveLoadSaveIsByteIdentical) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mdr");
    const QString b = dir.filePath("b.mdr");
    const DiagramData d = everyKind();
    QString message;
    ASSERT_TRUE(writeDiagramFile(a, d, message)) << message.toStdString();
    DiagramData back;
    ASSERT_TRUE(readDiagramFile(a, back, message)) << message.toStdString();
    EXPECT_EQ(back, d);
    ASSERT_TRUE(writeDiagramFile(b, back, message));
    EXPECT_EQ(bytesOf(a), bytesOf(b));
    // The file starts as the format says: magic, version, page, count of
    // every record (nested ones too).
    EXPECT_TRUE(bytesOf(a).startsWith("\"VELMORAN DIAGRAM\"\r\n1\r\n11772,6672\r\n10\r\n"));
}

// Damaged and foreign files are refused with a sentence, and the data the
// caller holds is untouched.
TEST(DiagramFileTest, RefusedFilesChangeNothing) {
    const QByteArray good = diagramFileBytes(everyKind());
    const QByteArray header = "\"VELMORAN DIAGRAM\"\r\n1\r\n100,100\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "not a diagram file"},
        {"other magic", "\"ZVKVLM\"\r\n1.39\r\n", "not a diagram file"},
        {"newer version", "\"VELMORAN DIAGRAM\"\r\n2\r\n100,100\r\n0\r\n", "newer version"},
        {"version zero", "\"VELMORAN DIAGRAM\"\r\n0\r\n100,100\r\n0\r\n", "version number 0"},
        {"absurd count", header + "2000000000\r\n", "claims 2000000000 objects"},
        {"count beyond the bytes", header + "500\r\n", "more than its"},
        {"truncated", good.left(good.size() * 2 / 3), "damaged"},
        {"cut after its first line", good.left(20), "past end of file"},
        {"page beyond any screen", "\"VELMORAN DIAGRAM\"\r\n1\r\n100,20000000\r\n0\r\n",
         "page size 100 by 20000000"},
        {"coordinate beyond any page",
         header + "1\r\n2,0,0,0,10000001,1,0,#FALSE#,#FALSE#,0,0,0,1,16777215,#FALSE#,\"Arial\",12,"
                  "#FALSE#,#FALSE#,#FALSE#,0,0,0,0,\"\",0\r\n",
         "coordinate 10000001 out of range"},
        {"group larger than the count",
         header + "1\r\n0,5,0,0,1,1,0,#FALSE#,#FALSE#,0,0,0,1,16777215,#FALSE#,\"Arial\",12,"
                  "#FALSE#,#FALSE#,#FALSE#,0,0,0,0,\"\",0\r\n",
         "a group of 5 members"},
        {"unknown kind",
         header + "1\r\n99,0,0,0,1,1,0,#FALSE#,#FALSE#,0,0,0,1,16777215,#FALSE#,\"Arial\",12,"
                  "#FALSE#,#FALSE#,#FALSE#,0,0,0,0,\"\",0\r\n",
         "kind 99 unknown"},
        {"absurd attribute count",
         header + "1\r\n2,0,0,0,1,1,0,#FALSE#,#FALSE#,0,0,0,1,16777215,#FALSE#,\"Arial\",12,"
                  "#FALSE#,#FALSE#,#FALSE#,0,0,0,0,\"\",99999\r\n",
         "attribute count"},
        {"extra records", good + good.mid(good.indexOf("\r\n10\r\n") + 6), "more than its 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramData held = everyKind();
        QString problem;
        EXPECT_FALSE(parseDiagramFile(c.bytes, held, problem));
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.problem))) << problem.toStdString();
        EXPECT_EQ(held, everyKind());
    }
}

TEST(DiagramFileTest, MessagesNameTheFileAndAFailedSaveKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chain.mdr");
    QString message;
    DiagramData held;
    EXPECT_FALSE(readDiagramFile(path, held, message));
    EXPECT_TRUE(message.contains(path)) << message.toStdString();

    ASSERT_TRUE(writeDiagramFile(path, everyKind(), message));
    const QByteArray before = bytesOf(path);
    setSaveFailureHook([](const QString&) { return true; });
    DiagramData other;
    other.objects.push_back(shape(DiagramKind::Rectangle, 0, 0, 10, 10));
    const bool saved = writeDiagramFile(path, other, message);
    setSaveFailureHook({});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_EQ(bytesOf(path), before);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"ZVKVLM\"\r\n");
    f.close();
    EXPECT_FALSE(readDiagramFile(path, held, message));
    EXPECT_TRUE(message.contains(path) && message.contains("not a diagram file"))
        << message.toStdString();
}

}  // namespace
