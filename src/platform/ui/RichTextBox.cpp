/*
 * Moves rich text between the RTF model, a list of paragraphs with runs, and a QTextDocument, and
 * builds a text box on top. Reading goes through collect, which turns blocks and fragments into
 * paragraphs and runs; writing goes through insertParagraphs, which puts the model in at a cursor.
 * What Qt's formats cannot hold, such as offsets in half points, bullet indents and the bytes of
 * pictures, travels as user properties on the formats, so both directions must agree on them.
 * Large inserts go in part by part with events processed in between, so the box may be gone when
 * one part is done.
 */
#include "platform/ui/RichTextBox.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>

#include "platform/UiServices.h"
#include "platform/ui/PictureBounds.h"

namespace {

// What the document keeps beyond Qt's own formats.
enum FormatProperty {
    // These begin at 20 to stay clear of the embedded properties, which take UserProperty + 1 to +
    // 11: the format of an image carries both sets.
    kCharOffset = QTextFormat::UserProperty + 20,  // half points, on a character format
    kBulletIndent,                                 // twips, on a bullet list's format
};

// What the Qt format does not set keeps the default of RtfCharFormat: a size of 0 or less counts
// as unset, and without a foreground brush the colour is left alone. Callers that need the font
// really shown fill in the document's default font themselves. A colour is packed with red on top:
// 255, 128, 0 becomes 0xFF8000.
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
    // A demi-bold weight lies below Bold and reads as not bold.
    r.bold = f.fontWeight() >= QFont::Bold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.offset = f.intProperty(kCharOffset);
    return r;
}

// The baseline shift that shows an offset of half points in a font of a size.
double baselinePercent(int halfPoints, double size) {
    // Qt takes the shift as a percentage, so it depends on the size: 6 half points are 3 points,
    // which in a 12-point font are 25 percent. Whoever changes a size has to work the shift out
    // again. A size of 0 gives no shift instead of a division by zero.
    return size > 0 ? halfPoints / 2.0 / size * 100.0 : 0.0;
}

QTextCharFormat qtFormatOf(const RtfCharFormat& r) {
    QTextCharFormat f;
    if (!r.font.isEmpty())
        f.setFontFamilies({r.font});
    f.setFontPointSize(r.size);
    // A negative colour stands for none given; the format then has no foreground brush, which
    // rtfFormatOf reads back as unset.
    if (r.color >= 0)
        f.setForeground(QColor((r.color >> 16) & 0xFF, (r.color >> 8) & 0xFF, r.color & 0xFF));
    // The off states are written too, so that merging this format over another takes bold, italic
    // or underline away instead of leaving them.
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    if (r.offset) {
        f.setProperty(kCharOffset, r.offset);
        f.setBaselineOffset(baselinePercent(r.offset, r.size));
    } else {
        f.setProperty(kCharOffset, 0);
        f.setBaselineOffset(0);
    }
    return f;
}

// AlignAbsolute keeps left and right where they are in right-to-left paragraphs, where Qt would
// otherwise swap them.
Qt::Alignment qtAlignmentOf(RtfAlignment a) {
    switch (a) {
        case RtfAlignment::Right:
            return Qt::AlignRight | Qt::AlignAbsolute;
        case RtfAlignment::Center:
            return Qt::AlignHCenter;
        case RtfAlignment::Justify:
            return Qt::AlignJustify;
        case RtfAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Tests single flags, since the value may carry AlignAbsolute or a vertical flag besides. With
// none of the three set the paragraph counts as left.
RtfAlignment rtfAlignmentOf(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return RtfAlignment::Center;
    if (a & Qt::AlignJustify)
        return RtfAlignment::Justify;
    if (a & Qt::AlignRight)
        return RtfAlignment::Right;
    return RtfAlignment::Left;
}

int twipsOf(double pixels) {
    // Rounds to the nearest twip: dividing twips into pixels can leave a fraction just under the
    // true value, and cutting it off would lose a twip on each way there and back.
    return int(std::lround(pixels * kTwipsPerPixel));
}

// Takes null for a block that is in no list. Numbered lists answer false, so their paragraphs are
// read as plain ones.
bool isBulletList(const QTextList* list) {
    if (!list)
        return false;
    const QTextListFormat::Style s = list->format().style();
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle ||
           s == QTextListFormat::ListSquare;
}

// The paragraph formats of a block, runs aside.
RtfParagraph paragraphFormatOf(const QTextBlock& b) {
    RtfParagraph p;
    const QTextBlockFormat bf = b.blockFormat();
    p.leftIndent = twipsOf(bf.leftMargin());
    p.rightIndent = twipsOf(bf.rightMargin());
    p.firstIndent = twipsOf(bf.textIndent());
    p.alignment = rtfAlignmentOf(bf.alignment());
    for (const QTextOption::Tab& t : bf.tabPositions())
        p.tabs.append(twipsOf(t.position));
    if (const QTextList* list = b.textList(); isBulletList(list)) {
        p.bullet = true;
        // A list without this property, such as one not made by bulletListFormat, reads as an
        // indent of 0.
        p.bulletIndent = list->format().intProperty(kBulletIndent);
    }
    return p;
}

// Built from nothing, so a block that is given this format keeps none of its earlier margins or
// tabs. Each tab becomes a left tab, as the model holds positions only. Bullets are not part of
// it; they are made as lists by insertParagraphs.
QTextBlockFormat qtBlockFormatOf(const RtfParagraph& p) {
    QTextBlockFormat bf;
    bf.setLeftMargin(p.leftIndent / double(kTwipsPerPixel));
    bf.setRightMargin(p.rightIndent / double(kTwipsPerPixel));
    bf.setTextIndent(p.firstIndent / double(kTwipsPerPixel));
    bf.setAlignment(qtAlignmentOf(p.alignment));
    QList<QTextOption::Tab> tabs;
    for (int t : p.tabs)
        tabs.append(QTextOption::Tab(t / double(kTwipsPerPixel), QTextOption::LeftTab));
    bf.setTabPositions(tabs);
    return bf;
}

// The list is drawn at Qt's first indent step whatever bulletIndent says; the twips are only
// carried along for the way back to the model.
QTextListFormat bulletListFormat(int bulletIndent) {
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(1);
    lf.setProperty(kBulletIndent, bulletIndent);
    return lf;
}

// What an image in the document keeps of its picture or object.
enum EmbeddedProperty {
    // All that is needed to rebuild the RtfEmbedded stands on the image's own format, so it stays
    // with the image through Undo. A value added here goes at the end and has to stay below
    // UserProperty + 20.
    kEmbeddedKind = QTextFormat::UserProperty + 1,  // 1 picture, 2 object
    kEmbeddedData,
    kEmbeddedFormat,
    kEmbeddedWidth,
    kEmbeddedHeight,
    kEmbeddedGoalWidth,
    kEmbeddedGoalHeight,
    kEmbeddedGroup,
    kEmbeddedScaleX,
    kEmbeddedScaleY,
    kEmbeddedEquation,
};

// A picture larger than kMaxPicturePixels stands as a placeholder.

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
    // The product is taken in 64 bits, since 70000 by 70000 is 4,900,000,000 and does not fit an
    // int. A format that cannot tell its size before decoding gives an invalid size and is refused
    // as well.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    // Filled in even when the read below fails, so callers go by the image and not by the format.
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
    // A pen of one pixel draws one more than the width and height given: in the image of 96 by 40
    // a rectangle of 95 by 39 puts the far lines on x 95 and y 39, the last ones inside.
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

// Registers the image with the document under a new name and returns a format that refers to it.
// The serial is shared by all documents and goes up with each call, so putting the same picture in
// twice makes two resources. The data goes onto the format unchanged even when just a placeholder
// is shown, so embeddedOf gives back the original bytes.
QTextImageFormat imageFormatOf(QTextDocument& doc, const RtfEmbedded& e) {
    static int serial = 0;
    QImage image;
    if (e.kind == RtfEmbedded::Kind::Picture)
        image = decodePicture(e.data);
    const bool shown = !image.isNull();
    // Objects are not decoded at all and get the placeholder, as do pictures that decodePicture
    // refuses.
    if (!shown)
        image = placeholder(e.kind == RtfEmbedded::Kind::Object ? QStringLiteral("Object")
                                                                : QStringLiteral("Picture"));
    const QUrl name(QStringLiteral("velmoran-embedded:%1").arg(++serial));
    doc.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.setName(name.toString());
    // The goal size is in twips and the scale in percent: 3000 twips at a scale of 50 are 1500
    // twips, then turned into pixels. A scale of 0 or less counts as 1, so the picture never gets
    // a width of nothing. A placeholder keeps its own 96 by 40 whatever the goal, and a picture
    // without a goal shows at its pixel size.
    if (shown && e.goalWidth > 0 && e.goalHeight > 0) {
        f.setWidth(e.goalWidth * std::max(e.scaleX, 1) / 100.0 / kTwipsPerPixel);
        f.setHeight(e.goalHeight * std::max(e.scaleY, 1) / 100.0 / kTwipsPerPixel);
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
    f.setProperty(kEmbeddedScaleX, e.scaleX);
    f.setProperty(kEmbeddedScaleY, e.scaleY);
    f.setProperty(kEmbeddedEquation, e.equation);
    return f;
}

// The reverse of imageFormatOf. An image without kEmbeddedKind did not come from there and yields
// nothing.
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
    // A missing property reads as 0, which as a scale would shrink the picture to almost nothing,
    // so it is taken as 100.
    e.scaleX = f.hasProperty(kEmbeddedScaleX) ? f.intProperty(kEmbeddedScaleX) : 100;
    e.scaleY = f.hasProperty(kEmbeddedScaleY) ? f.intProperty(kEmbeddedScaleY) : 100;
    e.equation = f.stringProperty(kEmbeddedEquation);
    return e;
}

// The runs of the blocks between two document positions.
RtfDocument collect(const QTextDocument& doc, int from, int to) {
    RtfDocument out;
    // A block that begins exactly at `to` still counts. When a selection ends just after a
    // paragraph break, say at 6 with blocks at 0 and 6, the second block adds an empty paragraph
    // and the break is kept; ending at 5 gives one paragraph.
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        RtfParagraph p = paragraphFormatOf(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            // Cuts the fragment to the range: one at 10 with 8 characters, read from 12 to 15,
            // gives the 3 characters from its index 2.
            const int start = std::max(frag.position(), from);
            const int end = std::min(frag.position() + frag.length(), to);
            if (end <= start)
                continue;
            QString text = frag.text().mid(start - frag.position(), end - start);
            // Qt holds a line break inside a paragraph as U+2028 and the model as a line feed;
            // insertParagraphs turns it back.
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
            // Fragments that differ only in what RtfCharFormat does not hold become one run. Text
            // is never added to a run that holds a picture or object.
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

// The one character at `position` of the document, selected.
QTextCursor characterAt(QTextDocument* doc, int position) {
    // The position must end up behind the anchor: charFormat tells of the character before the
    // cursor, which is then the selected one. The character has to exist, so callers check the
    // position first.
    QTextCursor c(doc);
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c;
}

// Puts the picture in place of the one at `position`: the run keeps its
// character format, the picture's own properties are new.
void replacePictureAt(QTextDocument* doc, int position, const RtfEmbedded& picture) {
    QTextCursor c = characterAt(doc, position);
    QTextImageFormat f = c.charFormat().toImageFormat();
    // The new format wins in the merge. imageFormatOf sets every embedded property along with the
    // name and the size, so nothing of the old picture shows through, while font, colour and
    // offset stay.
    f.merge(imageFormatOf(*doc, picture));
    // Removal and insert are one step for Undo. One character replaces one, so places further on
    // do not move.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertImage(f);
    c.endEditBlock();
}

}  // namespace

RtfDocument rtfDocumentOf(const QTextDocument& document) {
    // An empty document gives a model without paragraphs, not one with a single empty paragraph.
    if (document.isEmpty())
        return {};
    // characterCount includes the closing paragraph separator: "abc" counts 4 and is read from 0
    // to 3.
    return collect(document, 0, document.characterCount() - 1);
}

RtfDocument rtfDocumentOf(const QTextCursor& selection) {
    if (!selection.hasSelection() || !selection.document())
        return {};
    return collect(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

namespace {

// Where an insert of a model stands between two of its parts: the list of
// the bullets before, the last run's format (made once for a row of runs
// alike), and whether the paragraph before was a plain one of its own, of
// which block format.
struct RtfInsertion {
    // Belongs to the document, not to this struct. insertLarge carries the struct from part to
    // part, so a list or a row of like runs goes on across the seam.
    QTextList* list = nullptr;
    // Empty before the first run, so that run's format always counts as a new one.
    std::optional<RtfCharFormat> runFormat;
    QTextCharFormat qtRunFormat;
    bool plainBefore = false;
    QTextBlockFormat blockBefore;
};

// Inserts the paragraphs from first up to (not including) last at the cursor.
// Text goes in as few inserts as the formats allow: a paragraph of one run
// that continues the paragraph before in block and run format joins its
// text after a line feed, which makes the same block as an insert of its own.
void insertParagraphs(QTextCursor& cursor, const RtfDocument& rtf, qsizetype first,
                      qsizetype last, RtfInsertion& at) {
    // Whatever waits here is in at.qtRunFormat. So each step that changes that format, begins a
    // block or inserts an image has to flush first.
    QString pending;  // text not inserted yet, in the last run's format
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            cursor.insertText(pending, at.qtRunFormat);
            pending.clear();
        }
    };
    const auto takeFormat = [&](const RtfCharFormat& f) {
        if (at.runFormat != f) {
            flush();
            // Stored only after the flush; the other way round the waiting text would go in with
            // the new format.
            at.runFormat = f;
            at.qtRunFormat = qtFormatOf(f);
        }
    };
    const auto addText = [&](const QString& text) {
        // Only the part just added is searched. A line feed already waiting marks a new paragraph
        // and must stay, while one inside a run is a line break: after "x" and a paragraph break,
        // a run of "a", line feed, "b" makes two paragraphs, the second with two lines.
        const qsizetype from = pending.size();
        pending += text;
        if (text.contains(QLatin1Char('\n')))
            std::replace(pending.begin() + from, pending.end(), QChar(u'\n'), QChar(0x2028));
    };
    for (qsizetype i = first; i < last; ++i) {
        const RtfParagraph& p = rtf.paragraphs[i];
        const QTextBlockFormat bf = qtBlockFormatOf(p);
        // Four plain paragraphs alike, one to four, take two text inserts: the first is flushed on
        // its own, since plainBefore is still false after it, the second gets its block from
        // insertBlock, and the third and fourth join its text. runFormat is that of the last run
        // before, so the text that waits and the text that joins share one format.
        if (i > 0 && at.plainBefore && !p.bullet && p.runs.size() == 1 &&
            !p.runs.first().embedded && at.runFormat == p.runs.first().format &&
            bf == at.blockBefore) {
            pending += QLatin1Char('\n');
            addText(p.runs.first().text);
            at.list = nullptr;
            continue;
        }
        // What waits belongs to the block the cursor is still in and has to go in before the next
        // one is begun.
        flush();
        // A paragraph's bullet and its height when empty take the format of
        // its own first characters, not of where the paragraph before ended
        // (a superscript there would make the bullet small and raised).
        QTextCharFormat mark;
        if (!p.runs.isEmpty()) {
            takeFormat(p.runs.first().format);
            mark = at.qtRunFormat;
        } else {
            // Without a run to go by, the mark follows the format at the cursor, without its
            // offset. qtFormatOf always writes a size, so a size that was not set there is cleared
            // again; otherwise the model's default would replace the document's font size.
            const QTextCharFormat before = cursor.charFormat();
            RtfCharFormat f = rtfFormatOf(before);
            f.offset = 0;
            mark = qtFormatOf(f);
            if (before.fontPointSize() <= 0)
                mark.clearProperty(QTextFormat::FontPointSize);
            if (f.font.isEmpty())
                mark.clearProperty(QTextFormat::FontFamilies);
        }
        // Becomes false when the first paragraph goes into the middle of an existing one. Its runs
        // then join that paragraph, which keeps its block format and its list.
        bool own = true;
        if (i > 0) {
            cursor.insertBlock(bf, mark);
        } else if (cursor.atBlockStart() && cursor.atBlockEnd()) {
            cursor.setBlockFormat(bf);  // a paragraph of its own, not the middle of one
            cursor.setBlockCharFormat(mark);
        } else {
            own = false;
        }
        // Two bullets with an indent of 360 share one list, a third with 720 begins another, and a
        // plain paragraph in between ends the list.
        if (own && p.bullet) {
            // Bullets next to each other with one indent are one list.
            if (at.list && at.list->format().intProperty(kBulletIndent) == p.bulletIndent)
                at.list->add(cursor.block());
            else
                at.list = cursor.createList(bulletListFormat(p.bulletIndent));
        } else if (own) {
            at.list = nullptr;
        }
        // Only a block made here is sure to stand outside any list.
        at.plainBefore = i > 0 && !p.bullet;
        // A joined paragraph skips this line, as its format equals the one already kept.
        at.blockBefore = bf;
        for (const RtfRun& run : p.runs) {
            if (run.embedded) {
                // The waiting text stands before the picture, so it goes in first.
                flush();
                if (QTextDocument* doc = cursor.document()) {
                    QTextImageFormat f = imageFormatOf(*doc, *run.embedded);
                    // The two formats set different properties, so the run adds its font, colour
                    // and offset and the image keeps its name, size and data.
                    f.merge(qtFormatOf(run.format));
                    cursor.insertImage(f);
                }
                continue;
            }
            takeFormat(run.format);
            addText(run.text);
        }
    }
    // No text is left waiting when a call ends, so insertLarge can close its edit or undo it
    // between two parts.
    flush();
}

}  // namespace

void insertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf) {
    // Removing the selection and inserting are one step for Undo. The caller's cursor stands
    // behind the new text afterwards; a model without paragraphs only removes the selection.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    RtfInsertion at;
    insertParagraphs(cursor, rtf, 0, rtf.paragraphs.size(), at);
    cursor.endEditBlock();
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    // QTextEdit itself then pastes plain text only; formatted text and pictures come in through
    // insertFromMimeData below.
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

// Goes from the cheap tests to the dear one. A maximum of 0 or less means no limit, and the RTF is
// read only when the raw string is too long: with a maximum of 100, an RTF of 900 characters that
// reads as 80 fits. A text that does not fit is reported to the user here, so callers show no
// message of their own.
bool RichTextBox::fits(const QString& text) const {
    // The plain text is never longer than its RTF.
    if (maximumLength_ <= 0 || text.size() <= maximumLength_ ||
        (isRtfText(text) && rtfToPlainText(text).size() <= maximumLength_))
        return true;
    tellTooLong(maximumLength_);
    return false;
}

std::optional<RtfEmbedded> pictureFromImage(const QImage& image) {
    // The same limit as in decodePicture, so a picture made here can also be decoded and shown.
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
    // imageFormatOf divides by the same constant, so at a scale of 100 the picture shows at its
    // own pixel size.
    e.goalWidth = image.width() * kTwipsPerPixel;
    e.goalHeight = image.height() * kTwipsPerPixel;
    return e;
}

std::optional<RtfEmbedded> pictureFromBytes(const QByteArray& bytes) {
    QByteArray format;
    const QImage image = decodePicture(bytes, &format);
    if (image.isNull())
        return std::nullopt;
    // PNG and JPEG bytes are kept as they came, so a JPEG is not packed a second time. A picture
    // in another format, such as BMP, is stored as PNG.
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
    // The encoded bytes come before the decoded image, so that a PNG or JPEG keeps its own data. A
    // type that is offered but cannot be decoded falls through to the next one.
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
    // textCursor() hands out a copy, so the new place of the caret has to be given back to the
    // box.
    setTextCursor(c);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    // The picture is really decoded to answer this, so an image type whose data cannot be read
    // does not count as a picture.
    return source && (source->hasFormat(kRtfMime) || pictureFromMimeData(source).has_value() ||
                      QTextEdit::canInsertFromMimeData(source));
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    QMimeData* m = QTextEdit::createMimeDataFromSelection();
    // The RTF goes beside what QTextEdit offers, so programs without RTF still get the text.
    // insertFromMimeData reads it back as Latin-1, so characters beyond that have to be escaped in
    // the RTF already.
    if (m && textCursor().hasSelection())
        m->setData(kRtfMime, SelRTF().toLatin1());
    return m;
}

namespace {

// Texts from which on an insert into a box on the screen is laid out in the
// background, as a text the box opens with is.
constexpr qsizetype kLargeInsert = 200'000;

}  // namespace

// Tries RTF first and falls through when it cannot be read. A picture or HTML is looked at only
// when the source has no text, and plain text comes last. A read-only box takes nothing.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly())
        return;
    if (source->hasFormat(kRtfMime)) {
        const QString rtf = QString::fromLatin1(source->data(kRtfMime));
        RtfDocument doc;
        if (readRtf(rtf, doc)) {
            // Works out the length after the paste, without the closing separator: a box of 90
            // characters with 20 selected and 25 coming in ends at 95 and fits a maximum of 100.
            // The selected text is taken off because the insert replaces it.
            if (maximumLength_ > 0 && document()->characterCount() - 1 -
                                              textCursor().selectedText().size() +
                                              doc.plainText().size() >
                                          maximumLength_) {
                tellTooLong(maximumLength_);
                return;
            }
            QTextCursor c = textCursor();
            insertLarge(c, doc);
            return;
        }
    }
    if (!source->hasText()) {
        if (const std::optional<RtfEmbedded> picture = pictureFromMimeData(source)) {
            insertPicture(*picture);
            return;
        }
        // HTML alone (a browser's copy) goes in as the text it shows.
        if (source->hasHtml()) {
            // This source has text and no RTF, so the second call goes straight to the text part,
            // with its limit and its large insert, and no deeper.
            QMimeData plain;
            plain.setText(QTextDocumentFragment::fromHtml(source->html()).toPlainText());
            insertFromMimeData(&plain);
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
    // Another program's text of megabytes goes in as our own does: part by
    // part, with the progress and Cancel, in the format at the caret.
    if (source->hasText()) {
        const QString text = source->text();
        if (text.size() >= kLargeInsert) {
            QTextCursor c = textCursor();
            RtfDocument doc;
            // The format is read at the caret and given to the model, since insertParagraphs
            // writes each run with the format of the model.
            doc.appendText(text, rtfFormatOf(c.charFormat()));
            insertLarge(c, doc);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

void RichTextBox::setTextRTF(const QString& rtf) {
    // A text that is too long leaves the box empty after the message instead of showing the old
    // text. What readRtf refuses is shown as it stands.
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


// Leaves c behind the inserted text unless it is cancelled. The box may be deleted while this
// runs, so a caller must not touch it afterwards; both callers return at once.
void RichTextBox::insertLarge(QTextCursor& c, const RtfDocument& doc) {
    qsizetype size = 0;
    for (const RtfParagraph& p : doc.paragraphs) {
        for (const RtfRun& r : p.runs)
            size += r.text.size();
    }
    // Counts the text of the runs only, without paragraph breaks. A smaller text goes in at one
    // stroke and no events are processed on the way.
    if (size < kLargeInsert) {
        insertRtfDocument(c, doc);
        setTextCursor(c);
        return;
    }
    // A text of megabytes takes seconds to go in and to be laid out up to
    // the caret after it. It goes in part by part, then is laid out part by
    // part, with the progress shown and the window answering between the
    // parts; Cancel takes it back. The parts are one edit for Undo.
    QTextDocument* d = document();
    QAbstractTextDocumentLayout* layout = d->documentLayout();
    // A layout still running would go on at the width of no page.
    layout->blockBoundingRect(d->lastBlock());
    // Not the box's child: the box may go while the progress asks for events.
    QProgressDialog* progress = new QProgressDialog(QStringLiteral("Inserting the text..."),
                                                    QStringLiteral("Cancel"), 0, 100);
    progress->setObjectName(QStringLiteral("InsertProgress"));
    progress->setWindowTitle(window()->windowTitle());
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // Both turn null when their object is deleted, which can happen in the events that setValue
    // processes for a modal dialog. The document, its layout and c may be used only while self is
    // still set.
    const QPointer<RichTextBox> self(this);
    const QPointer<QProgressDialog> shown(progress);
    // Between two parts the box or its window may be gone, or the user may
    // have had enough.
    const auto goOn = [&](qsizetype done, qsizetype total, int from, int span) {
        // Inserting fills the bar from 0 to 40 and the layout from 40 to 100: half way through the
        // second, 40 + 60 * 0.5 shows 70. The lower bound of 1 keeps a total of 0 from being
        // divided by.
        if (shown)
            shown->setValue(from + int(span * double(done) / double(std::max<qsizetype>(total, 1))));
        // shown is tested again because setValue has just let events run.
        return self && shown && !shown->wasCanceled();
    };
    const auto finish = [&] {
        // A dialog that is already gone reads as null, and deleting null does nothing.
        delete shown.data();
    };
    const QSizeF page = d->pageSize();
    // Without a page the layout waits until the page is given back.
    d->setPageSize(QSizeF(0, 0));
    // Taken before the selection is removed. The start does not move with that, so it still marks
    // where the new text begins.
    const int start = c.selectionStart();
    RtfInsertion at;
    constexpr qsizetype kPart = 100'000;  // characters
    qsizetype done = 0;
    bool first = true;
    for (qsizetype i = 0; i < doc.paragraphs.size();) {
        qsizetype j = i, chars = 0;
        // Takes whole paragraphs until 100,000 characters are reached, so two of 60,000 make one
        // part and a single one of 300,000 is a part by itself. Each run counts one more than its
        // text, so runs without text add up as well.
        while (j < doc.paragraphs.size() && chars < kPart) {
            for (const RtfRun& r : doc.paragraphs[j].runs)
                chars += r.text.size() + 1;
            ++j;
        }
        // The first part opens the edit and removes the selection, the later ones join it. A
        // single undo therefore takes back every part and brings the removed selection back, which
        // Cancel relies on. The edit is closed between parts, while events run.
        if (first) {
            c.beginEditBlock();
            c.removeSelectedText();
        } else {
            c.joinPreviousEditBlock();
        }
        insertParagraphs(c, doc, i, j, at);
        c.endEditBlock();
        first = false;
        done += chars;
        i = j;
        // The page size is no part of Undo and is given back by hand. If the box is gone its
        // document is gone too, and only the dialog is left to clear away.
        if (!goOn(done, size, 0, 40)) {
            if (self) {
                d->undo();
                d->setPageSize(page);
            }
            finish();
            return;
        }
    }
    // The caret waits at the start: its place after the text needs all of
    // the text before it laid out.
    QTextCursor waiting(d);
    waiting.setPosition(start);
    setTextCursor(waiting);
    // With the page given back the text can be laid out, and the loop below drives that on.
    d->setPageSize(page);
    const int end = d->characterCount();
    for (QTextBlock b = d->findBlock(start); b.isValid();) {
        layout->blockBoundingRect(b);
        // The page is already back here, so Cancel has only the text to undo.
        if (!goOn(b.position() - start, end - start, 40, 60)) {
            if (self)
                d->undo();
            finish();
            return;
        }
        b = d->findBlock(b.position() + int(kPart) * 2);
        if (!b.isValid())
            layout->blockBoundingRect(d->lastBlock());
    }
    finish();
    // The text before the caret is laid out by now, so setting it no longer brings a long wait.
    setTextCursor(c);
}

void RichTextBox::setSelRTF(const QString& rtf) {
    QTextCursor c = textCursor();
    RtfDocument doc;
    if (readRtf(rtf, doc)) {
        insertLarge(c, doc);
        return;
    }
    // What is no RTF goes in as plain text and replaces the selection too.
    c.insertText(rtf);
    setTextCursor(c);
}

// ---------------------------------------------------------------- selection formats

namespace {

// A value of every item, or nothing when they differ (or there is none).
template <class T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}
// For lists of tabs this overload is chosen over the template, so Common compares them with
// sameTabStops and not with ==.
inline bool sameValue(const QList<int>& a, const QList<int>& b) {
    return sameTabStops(a, b);
}

template <class T>
class Common {
public:
    // Each value is compared with the first one, and once mixed it stays mixed: 12, 12, 10 gives
    // nothing, even if more 12s follow.
    void add(const T& v) {
        if (!seen_) {
            value_ = v;
            seen_ = true;
        } else if (!sameValue(value_, v)) {
            mixed_ = true;
        }
    }
    std::optional<T> value() const {
        if (!seen_ || mixed_)
            return std::nullopt;
        return value_;
    }

private:
    bool seen_ = false;
    bool mixed_ = false;
    T value_{};
};

// The blocks the selection touches, from the first to the last.
template <class F>
void forEachSelectedBlock(const QTextCursor& c, F&& f) {
    const QTextDocument* doc = c.document();
    if (!doc)
        return;
    // Without a selection both ends are the caret, and its paragraph alone is visited. A selection
    // that ends at the very start of a paragraph includes that paragraph. The next block is asked
    // for after f has run, so f must not remove the block it was given.
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        f(b);
        if (b == last)
            break;
    }
}

}  // namespace

// The character formats of the selection, with the document's defaults filled in.
static QList<RtfCharFormat> selectedCharFormats(const RichTextBox& box) {
    const QTextCursor c = box.textCursor();
    const QFont base = box.document()->defaultFont();
    // Unset fonts and sizes are filled in so that text without a size and text set to the
    // document's own size do not count as different.
    auto resolved = [&base](const QTextCharFormat& f) {
        RtfCharFormat r = rtfFormatOf(f);
        if (r.font.isEmpty())
            r.font = base.family();
        if (f.fontPointSize() <= 0)
            r.size = base.pointSizeF();
        return r;
    };
    QList<RtfCharFormat> out;
    // Without a selection the answer is the format that typed text would take.
    if (!c.hasSelection()) {
        out.append(resolved(box.currentCharFormat()));
        return out;
    }
    const int from = c.selectionStart(), to = c.selectionEnd();
    forEachSelectedBlock(c, [&](const QTextBlock& b) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // A fragment that only touches an end of the selection does not count: for 5 to 10,
            // one from 0 to 5 and one that begins at 10 are both left out.
            if (frag.isValid() && frag.position() < to && frag.position() + frag.length() > from)
                out.append(resolved(frag.charFormat()));
        }
    });
    // Only paragraph breaks or empty paragraphs are selected; the cursor's format then stands for
    // them.
    if (out.isEmpty())
        out.append(resolved(c.charFormat()));
    return out;
}

// There is at least one format to compare, so having no value means that the selection is mixed.
template <class T, class F>
static std::optional<T> commonChar(const RichTextBox& box, F&& member) {
    Common<T> common;
    for (const RtfCharFormat& f : selectedCharFormats(box))
        common.add(member(f));
    return common.value();
}

std::optional<bool> RichTextBox::SelBold() const {
    return commonChar<bool>(*this, [](const RtfCharFormat& f) { return f.bold; });
}
std::optional<bool> RichTextBox::SelItalic() const {
    return commonChar<bool>(*this, [](const RtfCharFormat& f) { return f.italic; });
}
std::optional<bool> RichTextBox::SelUnderline() const {
    return commonChar<bool>(*this, [](const RtfCharFormat& f) { return f.underline; });
}
std::optional<QString> RichTextBox::SelFontName() const {
    return commonChar<QString>(*this, [](const RtfCharFormat& f) { return f.font; });
}
std::optional<double> RichTextBox::SelFontSize() const {
    return commonChar<double>(*this, [](const RtfCharFormat& f) { return f.size; });
}
std::optional<int> RichTextBox::SelColor() const {
    // A colour that was not set reads as black, so unset and explicitly black text together are
    // not mixed.
    return commonChar<int>(*this, [](const RtfCharFormat& f) { return f.color < 0 ? 0 : f.color; });
}
std::optional<int> RichTextBox::SelCharOffset() const {
    // A half point is ten twips, so 6 is given back as 60.
    return commonChar<int>(*this, [](const RtfCharFormat& f) { return f.offset * 10; });
}

namespace {

// A merge changes only what delta holds and leaves the other attributes of each run alone. Without
// a selection it changes the format for the text typed next.
void mergeSelection(RichTextBox& box, const QTextCharFormat& delta) {
    QTextCursor c = box.textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(delta);
    else
        box.mergeCurrentCharFormat(delta);
}

}  // namespace

void RichTextBox::setSelBold(bool on) {
    QTextCharFormat d;
    d.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(*this, d);
}
void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat d;
    d.setFontItalic(on);
    mergeSelection(*this, d);
}
void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat d;
    d.setFontUnderline(on);
    mergeSelection(*this, d);
}
void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat d;
    d.setFontFamilies({name});
    mergeSelection(*this, d);
}
// For example, 6 half points in a 12-point run are a shift of 25 percent; at 24 points the same 3
// points are 12.5 percent.
void RichTextBox::setSelFontSize(double points) {
    // Run by run, so that each run's baseline shift follows its new size.
    changeSelCharFormats([points](RtfCharFormat& f) { f.size = points; });
}
void RichTextBox::setSelColor(int rgb) {
    QTextCharFormat d;
    d.setForeground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    mergeSelection(*this, d);
}
// Odd twips are rounded: 64 becomes 6 half points and reads back as 60.
void RichTextBox::setSelCharOffset(int twips) {
    // RTF keeps the offset in half points, ten twips each.
    changeSelCharFormats([twips](RtfCharFormat& f) { f.offset = int(std::lround(twips / 10.0)); });
}

// A paragraph counts as a whole even when the selection covers only a part of it.
template <class T, class F>
static std::optional<T> commonParagraph(const RichTextBox& box, F&& member) {
    Common<T> common;
    forEachSelectedBlock(box.textCursor(),
                         [&](const QTextBlock& b) { common.add(member(paragraphFormatOf(b))); });
    return common.value();
}

std::optional<int> RichTextBox::SelAlignment() const {
    return commonParagraph<int>(*this, [](const RtfParagraph& p) { return int(p.alignment); });
}
// This is where the first line begins, not the left margin: a margin of 720 with a first line of
// -360 gives 360 here and a hanging indent of 360.
std::optional<int> RichTextBox::SelIndent() const {
    return commonParagraph<int>(*this,
                                [](const RtfParagraph& p) { return p.leftIndent + p.firstIndent; });
}
std::optional<int> RichTextBox::SelRightIndent() const {
    return commonParagraph<int>(*this, [](const RtfParagraph& p) { return p.rightIndent; });
}
std::optional<int> RichTextBox::SelHangingIndent() const {
    return commonParagraph<int>(*this, [](const RtfParagraph& p) { return -p.firstIndent; });
}
std::optional<bool> RichTextBox::SelBullet() const {
    return commonParagraph<bool>(*this, [](const RtfParagraph& p) { return p.bullet; });
}
std::optional<int> RichTextBox::BulletIndent() const {
    return commonParagraph<int>(*this, [](const RtfParagraph& p) { return p.bulletIndent; });
}
std::optional<QList<int>> RichTextBox::SelTabs() const {
    return commonParagraph<QList<int>>(*this, [](const RtfParagraph& p) { return p.tabs; });
}

namespace {

// Gives each selected paragraph the block format change makes of its own.
template <class F>
void changeParagraphs(RichTextBox& box, F&& change) {
    // Works with a cursor of its own, so the selection in the box stays. The block's whole format
    // is copied, changed and set again, so what change does not touch is kept, the place in a list
    // included, and all paragraphs are one step for Undo.
    QTextCursor edit(box.document());
    edit.beginEditBlock();
    forEachSelectedBlock(box.textCursor(), [&](const QTextBlock& b) {
        QTextBlockFormat f = b.blockFormat();
        change(f);
        edit.setPosition(b.position());
        edit.setBlockFormat(f);
    });
    edit.endEditBlock();
}

double pixelsOf(int twips) {
    return twips / double(kTwipsPerPixel);
}

}  // namespace

// Takes the numbers that SelAlignment gives back. One outside 0 to 3 falls back to left and is not
// cast.
void RichTextBox::setSelAlignment(int alignment) {
    const RtfAlignment a =
        alignment >= 0 && alignment <= 3 ? RtfAlignment(alignment) : RtfAlignment::Left;
    changeParagraphs(*this, [a](QTextBlockFormat& f) { f.setAlignment(qtAlignmentOf(a)); });
}
void RichTextBox::setSelIndent(int twips) {
    // The other lines keep their distance from the first.
    changeParagraphs(*this, [twips](QTextBlockFormat& f) {
        // With a margin of 720 and a first line of -360, setting 500 gives hanging 360, a margin
        // of 860 and a first line of -360: the first line begins at 500 and the others still 360
        // further in.
        const int hanging = -twipsOf(f.textIndent());
        f.setLeftMargin(pixelsOf(twips + hanging));
        f.setTextIndent(pixelsOf(-hanging));
    });
}
void RichTextBox::setSelRightIndent(int twips) {
    changeParagraphs(*this, [twips](QTextBlockFormat& f) { f.setRightMargin(pixelsOf(twips)); });
}
void RichTextBox::setSelHangingIndent(int twips) {
    // The first line stays where it is.
    changeParagraphs(*this, [twips](QTextBlockFormat& f) {
        // With a margin of 720 and a first line of -360 the first line begins at 360. A hanging
        // indent of 200 then gives a margin of 560 and a first line of -200, which is 360 again.
        const int first = twipsOf(f.leftMargin()) + twipsOf(f.textIndent());
        f.setLeftMargin(pixelsOf(first + twips));
        f.setTextIndent(pixelsOf(-twips));
    });
}
// The new stops replace the old ones, so an empty list takes them all away.
void RichTextBox::setSelTabs(const QList<int>& twips) {
    QList<QTextOption::Tab> tabs;
    for (int t : twips)
        tabs.append(QTextOption::Tab(pixelsOf(t), QTextOption::LeftTab));
    changeParagraphs(*this, [&tabs](QTextBlockFormat& f) { f.setTabPositions(tabs); });
}
void RichTextBox::setSelBullet(bool on) {
    QTextCursor c = textCursor();
    QTextCursor edit(document());
    edit.beginEditBlock();
    if (on) {
        // One list for the selected paragraphs, with the indent the first had.
        int indent = 0;
        // An indent of 0 does not end the search: bullets with 0, 360 and 720 give 360. It has to
        // be read before the blocks leave their old lists below.
        forEachSelectedBlock(c, [&indent](const QTextBlock& b) {
            if (indent == 0 && isBulletList(b.textList()))
                indent = b.textList()->format().intProperty(kBulletIndent);
        });
        // The blocks are gathered first, so the walk is over before their formats and lists
        // change.
        QList<QTextBlock> blocks;
        forEachSelectedBlock(c, [&blocks](const QTextBlock& b) { blocks.append(b); });
        QTextList* list = nullptr;
        for (const QTextBlock& b : blocks) {
            if (QTextList* old = b.textList())
                old->remove(b);
            edit.setPosition(b.position());
            if (!list)
                list = edit.createList(bulletListFormat(indent));
            else
                list->add(edit.block());
        }
    } else {
        QList<QTextBlock> blocks;
        forEachSelectedBlock(c, [&blocks](const QTextBlock& b) { blocks.append(b); });
        for (const QTextBlock& b : blocks) {
            if (QTextList* old = b.textList())
                old->remove(b);
            // Read after the removal, because QTextList::remove adds the list's indent to the
            // block. Setting it to 0 brings the paragraph back to its own margin.
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.setObjectIndex(-1);
            edit.setPosition(b.position());
            edit.setBlockFormat(f);
        }
    }
    edit.endEditBlock();
}
void RichTextBox::setBulletIndent(int twips) {
    // A set, so a list with several selected paragraphs is changed once. The indent belongs to the
    // list, so its paragraphs outside the selection change too.
    QSet<QTextList*> lists;
    forEachSelectedBlock(textCursor(), [&lists](const QTextBlock& b) {
        if (isBulletList(b.textList()))
            lists.insert(b.textList());
    });
    for (QTextList* l : lists) {
        QTextListFormat f = l->format();
        f.setProperty(kBulletIndent, twips);
        l->setFormat(f);
    }
}

// Hands change the format of each selected fragment, fonts filled in, and merges back only what
// came out different. A mixed selection so keeps its other attributes, which merging one whole
// format over it would level.
void RichTextBox::changeSelCharFormats(const std::function<void(RtfCharFormat&)>& change) {
    const QFont base = document()->defaultFont();
    auto delta = [&](const QTextCharFormat& now) {
        RtfCharFormat before = rtfFormatOf(now);
        if (before.font.isEmpty())
            before.font = base.family();
        if (now.fontPointSize() <= 0)
            before.size = base.pointSizeF();
        RtfCharFormat after = before;
        change(after);
        // Sizes go in half points: 10.3 becomes 10.5. The top of 16383.5 is 32767 half points, the
        // same bound as for the offset on the next line.
        after.size = std::clamp(std::round(after.size * 2) / 2, 0.5, 16383.5);
        after.offset = std::clamp(after.offset, -32767, 32767);
        QTextCharFormat d;
        if (after.font != before.font)
            d.setFontFamilies({after.font});
        if (after.size != before.size)
            d.setFontPointSize(after.size);
        // A merge cannot take a property away, so a colour that change unset is written as black.
        if (after.color != before.color)
            d.setForeground(after.color < 0
                                ? QBrush(Qt::black)
                                : QBrush(QColor((after.color >> 16) & 0xFF,
                                                (after.color >> 8) & 0xFF, after.color & 0xFF)));
        if (after.bold != before.bold)
            d.setFontWeight(after.bold ? QFont::Bold : QFont::Normal);
        if (after.italic != before.italic)
            d.setFontItalic(after.italic);
        if (after.underline != before.underline)
            d.setFontUnderline(after.underline);
        if (after.offset != before.offset || after.size != before.size) {
            d.setProperty(kCharOffset, after.offset);
            d.setBaselineOffset(baselinePercent(after.offset, after.size));
        }
        return d;
    };
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        mergeCurrentCharFormat(delta(currentCharFormat()));
        return;
    }
    const int from = c.selectionStart(), to = c.selectionEnd();
    // Merging a format can split or join fragments, so all ranges are gathered before the first is
    // changed. Formatting moves no text, so the positions stay right.
    QList<std::pair<std::pair<int, int>, QTextCharFormat>> parts;
    forEachSelectedBlock(c, [&](const QTextBlock& b) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int a = std::max(frag.position(), from);
            const int e = std::min(frag.position() + frag.length(), to);
            if (frag.isValid() && e > a)
                parts.append({{a, e}, delta(frag.charFormat())});
        }
    });
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const auto& [range, d] : parts) {
        edit.setPosition(range.first);
        edit.setPosition(range.second, QTextCursor::KeepAnchor);
        edit.mergeCharFormat(d);
    }
    edit.endEditBlock();
}

namespace {

// The place of the first picture of a selection, or -1.
int firstPictureAt(const QTextCursor& c) {
    if (!c.hasSelection())
        return -1;
    const int from = c.selectionStart(), to = c.selectionEnd();
    int found = -1;
    forEachSelectedBlock(c, [&](const QTextBlock& b) {
        // Once a picture is found the remaining blocks are passed over without looking. Objects
        // are skipped, since only pictures count here.
        for (auto it = b.begin(); found < 0 && !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const std::optional<RtfEmbedded> e = embeddedOf(frag.charFormat());
            if (!e || e->kind != RtfEmbedded::Kind::Picture)
                continue;
            // Equal images next to each other share a fragment, which may begin before the
            // selection: with a fragment from 4 to 9 and a selection from 6, the place is 6.
            const int a = std::max(frag.position(), from);
            if (a < std::min(frag.position() + frag.length(), to))
                found = a;
        }
    });
    return found;
}

}  // namespace

std::optional<RtfEmbedded> RichTextBox::SelPicture() const {
    const int at = firstPictureAt(textCursor());
    if (at < 0)
        return std::nullopt;
    // The cursor ends behind the picture, so that charFormat tells of the picture and not of what
    // stands before it.
    QTextCursor c(document());
    c.setPosition(at);
    c.setPosition(at + 1, QTextCursor::KeepAnchor);
    return embeddedOf(c.charFormat());
}

bool RichTextBox::setSelPicture(const RtfEmbedded& picture) {
    const QTextCursor selection = textCursor();
    const int at = firstPictureAt(selection);
    if (at < 0)
        return false;
    replacePictureAt(document(), at, picture);
    // The selection covers what it covered.
    QTextCursor back(document());
    back.setPosition(selection.anchor());
    back.setPosition(selection.position(), QTextCursor::KeepAnchor);
    setTextCursor(back);
    return true;
}

std::optional<RtfEmbedded> RichTextBox::embeddedAt(int position) const {
    // The last position holds the closing paragraph separator: three characters count as 4, and 0
    // to 2 are allowed. This also keeps the position + 1 in characterAt inside the document.
    if (position < 0 || position >= document()->characterCount() - 1)
        return std::nullopt;
    return embeddedOf(characterAt(document(), position).charFormat());
}

// Takes objects as well as pictures, unlike setSelPicture. A false answer means that there was
// none and the document is unchanged.
bool RichTextBox::replaceEmbeddedAt(int position, const RtfEmbedded& embedded) {
    if (!embeddedAt(position))
        return false;
    replacePictureAt(document(), position, embedded);
    return true;
}

int RichTextBox::embeddedAtPoint(const QPoint& viewportPoint) const {
    const QTextCursor near = cursorForPosition(viewportPoint);
    // The point lies on the character before or after the nearest caret place.
    for (const int at : {near.position() - 1, near.position()}) {
        // At the start of the document the first candidate is -1, which embeddedAt turns down.
        if (!embeddedAt(at))
            continue;
        QTextCursor c(document());
        c.setPosition(at);
        // The caret in front of the image gives its left edge and the height of the line, and the
        // width comes from the image's format: with a left edge of 40 and a width of 96, an x from
        // 40 to 136 hits.
        const QRect line = cursorRect(c);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        const double width = c.charFormat().toImageFormat().width();
        if (viewportPoint.x() >= line.left() && viewportPoint.x() <= line.left() + width &&
            viewportPoint.y() >= line.top() && viewportPoint.y() <= line.bottom())
            return at;
    }
    return -1;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Other buttons and points beside an image keep the double click of QTextEdit, which selects a
    // word.
    const int at = event->button() == Qt::LeftButton ? embeddedAtPoint(event->position().toPoint())
                                                      : -1;
    if (at < 0) {
        QTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // Selected before the signal goes out, so a slot finds the image as the box's selection and
    // can use the calls that work on it.
    QTextCursor c(document());
    c.setPosition(at);
    c.setPosition(at + 1, QTextCursor::KeepAnchor);
    setTextCursor(c);
    emit embeddedDoubleClicked(at);
}
