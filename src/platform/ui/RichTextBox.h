#pragma once
// The rich text box of the screens: a QTextEdit whose rich text is read and
// written as RTF through the program's one RTF layer (platform/Rtf.h), so that
// what an editor stores is what every other RTF field reads.
#include <QTextEdit>

#include "platform/Rtf.h"

class QTextCursor;
class QTextDocument;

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

protected:
    // A paste that would make the text longer than the bound is told and
    // refused; the box keeps what it holds.
    void insertFromMimeData(const QMimeData* source) override;

private:
    qsizetype maximumLength_ = 0;
};

// The RTF model of a document, or of the part between a cursor's anchor and position.
RtfDocument rtfDocumentOf(const QTextDocument& document);
RtfDocument rtfDocumentOf(const QTextCursor& selection);
// Inserts a model at the cursor, replacing its selection.
void insertRtfDocument(QTextCursor& cursor, const RtfDocument& rtf);
