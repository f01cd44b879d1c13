#pragma once
// The rich text box of the screens: a QTextEdit whose rich text is read and
// written as RTF through the program's one RTF layer (platform/Rtf.h), so that
// what an editor stores is what every other RTF field reads. Pictures (PNG,
// JPEG) show as images; objects and pictures that cannot be shown stand as a
// placeholder, and both keep their bytes so that they are written back
// unchanged.
#include <QTextEdit>
#include <optional>

#include "platform/Rtf.h"

class QTextCursor;
class QTextDocument;

// Lengths of the RTF (twips) on the screen's 96 dots an inch.
inline constexpr int kTwipsPerPixel = 15;

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text as RTF; setting a text that is not RTF shows it as plain text.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    // The selection as RTF; setting it replaces the selection (or inserts at the caret).
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);
    // The plain text, paragraphs joined by "\n".
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    // The longest plain text the box takes from a stored text, a file or a
    // paste; 0 (the default) for no bound. Laying out and colouring a text
    // far beyond it would hold the window for minutes.
    void setMaximumLength(qsizetype length) { maximumLength_ = length; }
    // Whether a text (RTF or plain) is within the bound; told when it is not.
    bool fits(const QString& text) const;

    // Puts a picture at the caret, replacing the selection.
    void insertPicture(const RtfEmbedded& picture);

protected:
    // A paste that would make the text longer than the bound is told and
    // refused; the box keeps what it holds. Rich text keeps its formats and
    // pictures; a picture alone goes in as a picture.
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // A copy carries the selection's RTF beside its plain text.
    QMimeData* createMimeDataFromSelection() const override;

private:
    qsizetype maximumLength_ = 0;
};

// The RTF model of a document, or of the part between a cursor's anchor and position.
RtfDocument rtfDocumentOf(const QTextDocument& document);
RtfDocument rtfDocumentOf(const QTextCursor& selection);
// Inserts a model at the cursor, replacing its selection.
void insertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf);

// A picture from the bytes of an image file: PNG and JPEG as they are, any
// other image the box can decode as PNG; nothing when the bytes are no
// picture or claim a size beyond what the box shows.
std::optional<RtfEmbedded> pictureFromBytes(const QByteArray& bytes);
class QImage;
std::optional<RtfEmbedded> pictureFromImage(const QImage& image);
// The picture a clipboard or drop offers (PNG, JPEG, BMP or an image), if any.
std::optional<RtfEmbedded> pictureFromMimeData(const QMimeData* source);
