#pragma once
// The rich text that the program stores and exchanges, in the subset of RTF
// that our editors use: paragraphs of runs, each run with its font, size,
// colour, bold, italic and underline. Every RTF field of the program is read
// and written through this one layer; it needs no window.
//
// Reading is lenient: what lies outside the subset (style sheets, pictures,
// document information, field instructions, tables) is skipped and its text
// kept where it has any, so that RTF from a word processor reads into the
// same text and character formats.
#include <QList>
#include <QString>

struct RtfCharFormat {
    QString font;        // font family; empty for the default font
    double size = 12.0;  // points, in steps of one half
    int color = -1;      // 0xRRGGBB, or -1 for the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
    QString text;  // a line break within the paragraph is '\n'
    RtfCharFormat format;
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
    QString text() const;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // The plain text, paragraphs joined by "\r\n" as the program's text boxes show them.
    QString plainText() const;
    // Appends text in one format; "\n" (or "\r\n") starts a new paragraph.
    void appendText(const QString& text, const RtfCharFormat& format);
};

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
