#pragma once
// The system diagram as plain records, and its file (".mdr"), a versioned
// text file of our own in the item notation:
//   "VELMORAN DIAGRAM"               magic line
//   1                                version
//   <page width>,<page height>       twips
//   <object count>                   every record, nested ones included
//   one line per object, a group's members right after it:
//     kind, member count, x1, y1, x2, y2, quarter turns, flipped across,
//     flipped down, corner x, corner y, line colour, line width, fill colour,
//     filled, font name, font size, bold, italic, underline, text layout,
//     text alignment, start end, finish end, text, attribute count, then
//     key, value for each attribute
// Texts are escaped (backslash, line breaks, tabs and every character that
// windows-1252 lacks as \\, \r, \n, \t and \u{hex}), so that every text comes
// back as it was written.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <vector>

// Object kinds as the canvas reports them.
namespace DiagramKind {
inline constexpr int Group = 0;
inline constexpr int Line = 1;
inline constexpr int Rectangle = 2;
inline constexpr int RoundedRectangle = 3;
inline constexpr int Ellipse = 4;
inline constexpr int Text = 10;
inline constexpr int Connector = 13;
// A kind the screen treats like text: never a module block.
inline constexpr int TextLike = 21;
// The triangle of the shape palette, pointing up before it is turned.
inline constexpr int Triangle = 30;
}  // namespace DiagramKind

inline constexpr quint32 kDiagramBlack = 0x000000;
inline constexpr quint32 kDiagramWhite = 0xFFFFFF;

// Decoration of a connector end.
inline constexpr int kDiagramEndNone = 0;
inline constexpr int kDiagramEndArrow = 7;

struct DiagramStyle {
    quint32 lineColour = kDiagramBlack;  // RGB as the program's colour values: 0xBBGGRR
    int lineWidth = 1;                   // pixels
    quint32 fillColour = kDiagramWhite;
    bool filled = false;
    QString fontName = QStringLiteral("Arial");
    float fontSize = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int textLayout = 0;     // 0 free, 2 word wrap, 3 sized to its text
    int textAlignment = 0;  // 0 left, 1 centre, 2 right
    int startEnd = kDiagramEndNone;
    int finishEnd = kDiagramEndNone;
    bool operator==(const DiagramStyle&) const = default;
};

struct DiagramObject {
    int kind = DiagramKind::Rectangle;
    // Bounds in twips. A line or connector runs from (x1, y1) to (x2, y2);
    // every other kind keeps x1 <= x2 and y1 <= y2. A group's bounds are
    // those of its members.
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int quarterTurns = 0;  // clockwise, 0 to 3
    bool flippedAcross = false;
    bool flippedDown = false;
    qint32 cornerX = 0, cornerY = 0;  // rounding of a rounded rectangle
    DiagramStyle style;
    QString text;
    QMap<QString, QString> attributes;
    std::vector<DiagramObject> members;  // a group's objects, back to front
    bool operator==(const DiagramObject&) const = default;
};

struct DiagramData {
    qint32 pageWidth = 0;
    qint32 pageHeight = 0;
    std::vector<DiagramObject> objects;  // back to front
    bool operator==(const DiagramData&) const = default;
};

// A line or a connector: its ends are kept as given.
bool isDiagramLine(int kind);
// Sets the object's bounds, ordered unless it is a line.
void placeDiagramObject(DiagramObject& o, qint32 x1, qint32 y1, qint32 x2, qint32 y2);
// An object of `kind` on those bounds, in the default style.
DiagramObject diagramObject(int kind, qint32 x1, qint32 y1, qint32 x2, qint32 y2);

// Escapes a text of the file; the inverse gives back the text.
QString escapeDiagramText(const QString& text);
QString unescapeDiagramText(const QString& text);

// The file's bytes.
QByteArray diagramFileBytes(const DiagramData& data);
// Reads a whole file's bytes into data; false with `problem` set (a sentence
// about the bytes, without the file's name) when they are not a diagram this
// program can read. data is then left as it was.
bool parseDiagramFile(const QByteArray& bytes, DiagramData& data, QString& problem);

// Saves through the atomic save; false with `message` (naming the file) when
// it cannot; the file is then as it was.
bool writeDiagramFile(const QString& path, const DiagramData& data, QString& message);
// Reads the whole file; false with `message` (naming the file) when it is
// missing, unreadable or not a diagram; data is then left as it was.
bool readDiagramFile(const QString& path, DiagramData& data, QString& message);

inline const QString kDiagramFileMagic = QStringLiteral("VELMORAN DIAGRAM");
inline constexpr int kDiagramFileVersion = 1;
// Bounds the reader holds a file to.
inline constexpr int kDiagramMaxObjects = 100000;
inline constexpr int kDiagramMaxDepth = 64;
