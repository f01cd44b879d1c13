#pragma once
// The rich text box of the screens: a QTextEdit whose rich text is read and
// written as RTF through the program's one RTF layer (platform/Rtf.h), so that
// what an editor stores is what every other RTF field reads. Pictures (PNG,
// JPEG) show as images; objects and pictures that cannot be shown stand as a
// placeholder, and both keep their bytes so that they are written back
// unchanged.
#include <QTextEdit>
#include <functional>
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

    // The formats of the selection as the rich-text box reports them: nothing
    // (Null) when the selection mixes values. With nothing selected the
    // character formats are those the next typed characters take, and the
    // paragraph formats those of the caret's paragraph. Setting a character
    // format with nothing selected sets it for the next typed characters.
    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const;  // points
    std::optional<int> SelColor() const;        // 0xRRGGBB; black for the automatic colour
    std::optional<int> SelCharOffset() const;   // twips: positive raises, negative lowers
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    void setSelColor(int rgb);
    void setSelCharOffset(int twips);
    // Paragraphs: alignment 0 left, 1 right, 2 centre (3 justified); the
    // indents in twips as RichEdit counts them: SelIndent the first line's
    // distance from the left edge, SelHangingIndent how much further in the
    // other lines start, SelRightIndent from the right edge.
    std::optional<int> SelAlignment() const;
    std::optional<int> SelIndent() const;
    std::optional<int> SelRightIndent() const;
    std::optional<int> SelHangingIndent() const;
    std::optional<bool> SelBullet() const;
    std::optional<int> BulletIndent() const;  // twips
    // The tab stops (twips), Null when the paragraphs' stops differ.
    std::optional<QList<int>> SelTabs() const;
    void setSelAlignment(int alignment);
    void setSelIndent(int twips);
    void setSelRightIndent(int twips);
    void setSelHangingIndent(int twips);
    void setSelBullet(bool on);
    void setBulletIndent(int twips);
    void setSelTabs(const QList<int>& twips);
    // Changes the character format of each run of the selection (the next
    // typed characters' with nothing selected) as change makes of it; the
    // format passed has the document's defaults filled in.
    void changeSelCharFormats(const std::function<void(RtfCharFormat&)>& change);

    // The first picture of the selection, and its replacement by another
    // (same place, same character format); false when it holds none.
    std::optional<RtfEmbedded> SelPicture() const;
    bool setSelPicture(const RtfEmbedded& picture);

    // The picture or object that stands at a position of the text, and its
    // replacement there by another (same character format, one undo step);
    // false when none stands there.
    std::optional<RtfEmbedded> embeddedAt(int position) const;
    bool replaceEmbeddedAt(int position, const RtfEmbedded& embedded);
    // The position of the picture or object under a point of the viewport, or -1.
    int embeddedAtPoint(const QPoint& viewportPoint) const;

signals:
    // A double click on a picture or object, with its position; the click
    // then does nothing else.
    void embeddedDoubleClicked(int position);

protected:
    // A paste that would make the text longer than the bound is told and
    // refused; the box keeps what it holds. Rich text keeps its formats and
    // pictures; a picture alone goes in as a picture.
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // A copy carries the selection's RTF beside its plain text.
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Inserts at c, replacing its selection, and puts the caret after it.
    void insertLarge(QTextCursor& c, const RtfDocument& doc);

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
