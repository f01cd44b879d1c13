#include "platform/ui/RichTextBox.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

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

// The runs of the blocks between two document positions.
RtfDocument collect(const QTextDocument& doc, int from, int to) {
    RtfDocument out;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        RtfParagraph p;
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
            if (!p.runs.isEmpty() && p.runs.last().format == f)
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
        if (i > 0)
            cursor.insertBlock();
        for (const RtfRun& run : rtf.paragraphs[i].runs) {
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

void RichTextBox::insertFromMimeData(const QMimeData* source) {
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
