#include "platform/ui/RichTextBox.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

#include "platform/UiServices.h"

namespace {

RtfCharFormat rtfFormatOf(const QTextCharFormat& f) {
    RtfCharFormat r;
    const QStringList families = f.fontFamilies().toStringList();
    r.font = families.isEmpty() ? QString() : families.first();
    if (f.fontPointSize() > 0)
        r.size = f.fontPointSize();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        r.color = (c.red() << 16) | (c.green() << 8) | c.blue();
    }
    r.bold = f.fontWeight() >= QFont::Bold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    return r;
}

QTextCharFormat qtFormatOf(const RtfCharFormat& r) {
    QTextCharFormat f;
    if (!r.font.isEmpty())
        f.setFontFamilies({r.font});
    f.setFontPointSize(r.size);
    if (r.color >= 0)
        f.setForeground(QColor((r.color >> 16) & 0xFF, (r.color >> 8) & 0xFF, r.color & 0xFF));
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    return f;
}

// What an image in the document keeps of its picture or object.
enum EmbeddedProperty {
    kEmbeddedKind = QTextFormat::UserProperty + 1,  // 1 picture, 2 object
    kEmbeddedData,
    kEmbeddedFormat,
    kEmbeddedWidth,
    kEmbeddedHeight,
    kEmbeddedGoalWidth,
    kEmbeddedGoalHeight,
    kEmbeddedGroup,
};

// The largest picture shown, in pixels; a larger one stands as a placeholder.
constexpr qint64 kMaxPicturePixels = 40'000'000;

const QString kRtfMime = QStringLiteral("text/rtf");

// Decodes a picture after reading only its header for the size, so that a
// picture that claims a huge size is never allocated.
QImage decodePicture(const QByteArray& bytes, QByteArray* format = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    if (format)
        *format = reader.format();
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage placeholder(const QString& label) {
    QImage image(96, 40, QImage::Format_RGB32);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&image);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

QTextImageFormat imageFormatOf(QTextDocument& doc, const RtfEmbedded& e) {
    static int serial = 0;
    QImage image;
    if (e.kind == RtfEmbedded::Kind::Picture)
        image = decodePicture(e.data);
    const bool shown = !image.isNull();
    if (!shown)
        image = placeholder(e.kind == RtfEmbedded::Kind::Object ? QStringLiteral("Object")
                                                                : QStringLiteral("Picture"));
    const QUrl name(QStringLiteral("velmoran-embedded:%1").arg(++serial));
    doc.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.setName(name.toString());
    if (shown && e.goalWidth > 0 && e.goalHeight > 0) {
        f.setWidth(e.goalWidth / double(kTwipsPerPixel));
        f.setHeight(e.goalHeight / double(kTwipsPerPixel));
    } else {
        f.setWidth(image.width());
        f.setHeight(image.height());
    }
    f.setProperty(kEmbeddedKind, e.kind == RtfEmbedded::Kind::Picture ? 1 : 2);
    f.setProperty(kEmbeddedData, e.data);
    f.setProperty(kEmbeddedFormat, e.format);
    f.setProperty(kEmbeddedWidth, e.width);
    f.setProperty(kEmbeddedHeight, e.height);
    f.setProperty(kEmbeddedGoalWidth, e.goalWidth);
    f.setProperty(kEmbeddedGoalHeight, e.goalHeight);
    f.setProperty(kEmbeddedGroup, e.group);
    return f;
}

std::optional<RtfEmbedded> embeddedOf(const QTextCharFormat& f) {
    if (!f.isImageFormat() || !f.hasProperty(kEmbeddedKind))
        return std::nullopt;
    RtfEmbedded e;
    e.kind =
        f.intProperty(kEmbeddedKind) == 1 ? RtfEmbedded::Kind::Picture : RtfEmbedded::Kind::Object;
    e.data = f.property(kEmbeddedData).toByteArray();
    e.format = f.stringProperty(kEmbeddedFormat);
    e.width = f.intProperty(kEmbeddedWidth);
    e.height = f.intProperty(kEmbeddedHeight);
    e.goalWidth = f.intProperty(kEmbeddedGoalWidth);
    e.goalHeight = f.intProperty(kEmbeddedGoalHeight);
    e.group = f.stringProperty(kEmbeddedGroup);
    return e;
}

// The runs of the blocks between two document positions.
RtfDocument collect(const QTextDocument& doc, int from, int to) {
    RtfDocument out;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        RtfParagraph p;
        const QTextBlockFormat bf = b.blockFormat();
        p.leftIndent = int(std::lround(bf.leftMargin() * kTwipsPerPixel));
        p.rightIndent = int(std::lround(bf.rightMargin() * kTwipsPerPixel));
        p.firstIndent = int(std::lround(bf.textIndent() * kTwipsPerPixel));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const int start = std::max(frag.position(), from);
            const int end = std::min(frag.position() + frag.length(), to);
            if (end <= start)
                continue;
            QString text = frag.text().mid(start - frag.position(), end - start);
            text.replace(QChar(0x2028), QLatin1Char('\n'));
            const RtfCharFormat f = rtfFormatOf(frag.charFormat());
            if (const std::optional<RtfEmbedded> e = embeddedOf(frag.charFormat())) {
                // Equal images next to each other share one fragment.
                for (qsizetype k = 0; k < text.size(); ++k)
                    p.runs.append(RtfRun{QString(QChar(kRtfEmbeddedChar)), f, e});
                continue;
            }
            if (frag.charFormat().isImageFormat())
                continue;  // an image the program did not put there has no RTF
            if (!p.runs.isEmpty() && p.runs.last().format == f && !p.runs.last().embedded)
                p.runs.last().text += text;
            else
                p.runs.append(RtfRun{text, f});
        }
        out.paragraphs.append(p);
        if (b.position() + b.length() > to)
            break;
    }
    return out;
}

}  // namespace

RtfDocument rtfDocumentOf(const QTextDocument& document) {
    if (document.isEmpty())
        return {};
    return collect(document, 0, document.characterCount() - 1);
}

RtfDocument rtfDocumentOf(const QTextCursor& selection) {
    if (!selection.hasSelection() || !selection.document())
        return {};
    return collect(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

void insertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (qsizetype i = 0; i < rtf.paragraphs.size(); ++i) {
        const RtfParagraph& p = rtf.paragraphs[i];
        QTextBlockFormat bf;
        bf.setLeftMargin(p.leftIndent / double(kTwipsPerPixel));
        bf.setRightMargin(p.rightIndent / double(kTwipsPerPixel));
        bf.setTextIndent(p.firstIndent / double(kTwipsPerPixel));
        if (i > 0)
            cursor.insertBlock(bf);
        else if (cursor.atBlockStart() && cursor.atBlockEnd())
            cursor.setBlockFormat(bf);  // a paragraph of its own, not the middle of one
        for (const RtfRun& run : rtf.paragraphs[i].runs) {
            if (run.embedded) {
                if (QTextDocument* doc = cursor.document()) {
                    QTextImageFormat f = imageFormatOf(*doc, *run.embedded);
                    f.merge(qtFormatOf(run.format));
                    cursor.insertImage(f);
                }
                continue;
            }
            QString text = run.text;
            text.replace(QLatin1Char('\n'), QChar(0x2028));
            cursor.insertText(text, qtFormatOf(run.format));
        }
    }
    cursor.endEditBlock();
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
}

QString RichTextBox::TextRTF() const {
    return writeRtf(rtfDocumentOf(*document()));
}

namespace {

void tellTooLong(qsizetype maximum) {
    MsgBox(QStringLiteral("The text is longer than %1 characters, the most this box holds. It "
                          "is not taken.")
               .arg(maximum),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Text Too Long"));
}

}  // namespace

bool RichTextBox::fits(const QString& text) const {
    // The plain text is never longer than its RTF.
    if (maximumLength_ <= 0 || text.size() <= maximumLength_ ||
        (isRtfText(text) && rtfToPlainText(text).size() <= maximumLength_))
        return true;
    tellTooLong(maximumLength_);
    return false;
}

std::optional<RtfEmbedded> pictureFromImage(const QImage& image) {
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPicturePixels)
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    RtfEmbedded e;
    e.kind = RtfEmbedded::Kind::Picture;
    e.data = png;
    e.format = QStringLiteral("png");
    e.width = image.width();
    e.height = image.height();
    e.goalWidth = image.width() * kTwipsPerPixel;
    e.goalHeight = image.height() * kTwipsPerPixel;
    return e;
}

std::optional<RtfEmbedded> pictureFromBytes(const QByteArray& bytes) {
    QByteArray format;
    const QImage image = decodePicture(bytes, &format);
    if (image.isNull())
        return std::nullopt;
    if (format != "png" && format != "jpeg" && format != "jpg")
        return pictureFromImage(image);
    RtfEmbedded e;
    e.kind = RtfEmbedded::Kind::Picture;
    e.data = bytes;
    e.format = format == "png" ? QStringLiteral("png") : QStringLiteral("jpeg");
    e.width = image.width();
    e.height = image.height();
    e.goalWidth = image.width() * kTwipsPerPixel;
    e.goalHeight = image.height() * kTwipsPerPixel;
    return e;
}

std::optional<RtfEmbedded> pictureFromMimeData(const QMimeData* source) {
    if (!source)
        return std::nullopt;
    for (const char* type : {"image/png", "image/jpeg", "image/bmp"}) {
        const QString mime = QString::fromLatin1(type);
        if (source->hasFormat(mime)) {
            if (std::optional<RtfEmbedded> e = pictureFromBytes(source->data(mime)))
                return e;
        }
    }
    if (source->hasImage())
        return pictureFromImage(qvariant_cast<QImage>(source->imageData()));
    return std::nullopt;
}

void RichTextBox::insertPicture(const RtfEmbedded& picture) {
    QTextCursor c = textCursor();
    RtfDocument doc;
    doc.appendEmbedded(picture, rtfFormatOf(c.charFormat()));
    insertRtfDocument(c, doc);
    setTextCursor(c);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && (source->hasFormat(kRtfMime) || pictureFromMimeData(source).has_value() ||
                      QTextEdit::canInsertFromMimeData(source));
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    QMimeData* m = QTextEdit::createMimeDataFromSelection();
    if (m && textCursor().hasSelection())
        m->setData(kRtfMime, SelRTF().toLatin1());
    return m;
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly())
        return;
    if (source->hasFormat(kRtfMime)) {
        const QString rtf = QString::fromLatin1(source->data(kRtfMime));
        RtfDocument doc;
        if (readRtf(rtf, doc)) {
            if (maximumLength_ > 0 && document()->characterCount() - 1 -
                                              textCursor().selectedText().size() +
                                              doc.plainText().size() >
                                          maximumLength_) {
                tellTooLong(maximumLength_);
                return;
            }
            QTextCursor c = textCursor();
            insertRtfDocument(c, doc);
            setTextCursor(c);
            return;
        }
    }
    if (!source->hasText()) {
        if (const std::optional<RtfEmbedded> picture = pictureFromMimeData(source)) {
            insertPicture(*picture);
            return;
        }
    }
    if (maximumLength_ > 0 && source && source->hasText()) {
        const qsizetype after = document()->characterCount() - 1 -
                                textCursor().selectedText().size() + source->text().size();
        if (after > maximumLength_) {
            tellTooLong(maximumLength_);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

void RichTextBox::setTextRTF(const QString& rtf) {
    if (!fits(rtf)) {
        clear();
        return;
    }
    RtfDocument doc;
    if (!readRtf(rtf, doc)) {
        setPlainText(rtf);
        return;
    }
    clear();
    QTextCursor c(document());
    insertRtfDocument(c, doc);
}

QString RichTextBox::SelRTF() const {
    return writeRtf(rtfDocumentOf(textCursor()));
}

void RichTextBox::setSelRTF(const QString& rtf) {
    QTextCursor c = textCursor();
    RtfDocument doc;
    if (readRtf(rtf, doc)) {
        insertRtfDocument(c, doc);
    } else {
        c.insertText(rtf);
    }
    setTextCursor(c);
}
