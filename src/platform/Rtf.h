#pragma once
// The rich text that the program stores and exchanges, in the subset of RTF
// that our editors use: paragraphs of runs with their indents, alignment, tab
// stops and bullet, each run with its font, size, colour, bold, italic,
// underline and raised or lowered offset. Every RTF field of the program is read
// and written through this one layer; it needs no window.
//
// Reading is lenient: what lies outside the subset (style sheets, document
// information, field instructions, tables) is skipped and its text kept where
// it has any, so that RTF from a word processor reads into the same text and
// character formats. Pictures in PNG or JPEG are read into picture runs; any
// other picture or embedded object is kept as its group, byte for byte, and
// written back where it stood, so that an edit never loses it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct RtfCharFormat {
    QString font;        // font family; empty for the default font
    double size = 12.0;  // points, in steps of one half
    int color = -1;      // 0xRRGGBB, or -1 for the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int offset = 0;  // half points (\up, \dn): positive raises, negative lowers
    bool operator==(const RtfCharFormat&) const = default;
};

// A picture or an object that stands in the text as one character.
struct RtfEmbedded {
    enum class Kind { Picture, Object };
    Kind kind = Kind::Picture;
    // Picture: the image file's bytes, "png" or "jpeg", the size in pixels
    // (\picw, \pich), the size shown in twips (\picwgoal, \pichgoal) and
    // the scale of that size in percent (\picscalex, \picscaley).
    QByteArray data;
    QString format;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
    // Picture: the equation it was set from, in the program's equation
    // syntax; empty for any other picture. Written as a destination of our
    // own inside the picture's group ({\*\velmoranequation ...}), which other
    // readers skip, so that they still show the picture.
    QString equation;
    // Object: the whole group as it was read, braces included.
    QString group;
    bool operator==(const RtfEmbedded&) const = default;
};

// The character that an embedded picture or object stands as in the text.
inline constexpr char16_t kRtfEmbeddedChar = 0xFFFC;

struct RtfRun {
    RtfRun() = default;
    RtfRun(QString text, RtfCharFormat format, std::optional<RtfEmbedded> embedded = std::nullopt)
        : text(std::move(text)), format(std::move(format)), embedded(std::move(embedded)) {}
    QString text;  // a line break within the paragraph is '\n'
    RtfCharFormat format;
    // A picture or object; the text is then the one kRtfEmbeddedChar.
    std::optional<RtfEmbedded> embedded;
    bool operator==(const RtfRun&) const = default;
};

// Whether two lists of tab stops are equal. Qt compares two empty lists
// through memcmp with a null pointer, which the sanitizer reports.
inline bool sameTabStops(const QList<int>& a, const QList<int>& b) {
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

// Paragraph alignment as RTF numbers it in the order of \ql, \qr, \qc, \qj
// (the rich-text box's SelAlignment: 0 left, 1 right, 2 centre).
enum class RtfAlignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct RtfParagraph {
    RtfParagraph() = default;
    RtfParagraph(QList<RtfRun> runs) : runs(std::move(runs)) {}
    QList<RtfRun> runs;
    // Indents in twips (\li, \ri, \fi); the first line's is relative to the left one.
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    RtfAlignment alignment = RtfAlignment::Left;
    QList<int> tabs;  // tab stop positions in twips (\tx), in the order given
    bool bullet = false;
    int bulletIndent = 0;  // twips from the bullet to the text (\pnindent); 0 without a bullet
    bool operator==(const RtfParagraph& other) const {
        return runs == other.runs && sameFormat(other);
    }
    // Whether the paragraph formats (all but the runs) equal another's.
    bool sameFormat(const RtfParagraph& other) const;
    QString text() const;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // The plain text, paragraphs joined by "\r\n" as the program's text boxes show them.
    QString plainText() const;
    // Appends text in one format; "\n" (or "\r\n") starts a new paragraph.
    void appendText(const QString& text, const RtfCharFormat& format);
    // Appends a picture or object to the last paragraph.
    void appendEmbedded(const RtfEmbedded& embedded, const RtfCharFormat& format);
};

// The largest picture data a text may hold, in bytes; a picture group that
// claims more is kept as an opaque group and never decoded.
inline constexpr qsizetype kRtfMaxPictureBytes = 64 * 1024 * 1024;
// The longest equation source a picture keeps; a longer one is dropped and
// the picture stays a plain picture.
inline constexpr qsizetype kRtfMaxEquationLength = 65536;

// True when text begins (after blanks) with "{\rtf".
bool isRtfText(const QString& text);

// The RTF text of a document. Runs next to each other with equal formats are
// written as one; the result is 7-bit text.
QString writeRtf(const RtfDocument& document);

// Reads RTF into a document; false when the text is not RTF (the document is
// then left untouched). Damaged RTF (unbalanced braces, a cut-off end) reads
// as far as it goes.
bool readRtf(const QString& rtf, RtfDocument& document);

// The plain text of an RTF text, or the text itself when it is not RTF.
QString rtfToPlainText(const QString& text);
