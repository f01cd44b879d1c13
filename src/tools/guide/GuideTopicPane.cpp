/*
 * Shows guide topics as read-only text that can be selected but not taken out. Loading goes from
 * tag to topic name to archive member, and ends in either the rich text or a notice naming the
 * tag.
 */
#include "tools/guide/GuideTopicPane.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "tools/guide/GuideTopicArchive.h"
#include "tools/guide/GuideTopicTree.h"

// homeFolder is kept by reference: the caller's string must outlive the pane, and a temporary must
// not be passed.
GuideTopicPane::GuideTopicPane(const QString& homeFolder, QWidget* parent)
    : RichTextBox(parent), homeFolder_(homeFolder) {
    setObjectName(QStringLiteral("txt_Contents"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::NoContextMenu);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

ZipFailure GuideTopicPane::LoadGuideTopic(const QString& tag, bool caretToStart) {
    if (tag.isEmpty())
        return ZipFailure::NoSuchMember;
    // Read from memory at once: no pending clicks run in the middle of a
    // fetch, so a second one cannot overtake the first.
    QString rtf;
    const ZipFailure failure =
        fetchGuideTopic(guideTopicName(tag), rtf, guideArchivePath(homeFolder_));
    if (failure == ZipFailure::None && fits(rtf)) {
        setTextRTF(rtf);
    } else {
        setPlainText(guideTopicUnavailableText(tag));
    }
    if (caretToStart) {
        // textCursor() returns a copy, so the move takes effect only through setTextCursor.
        QTextCursor c = textCursor();
        c.setPosition(0);
        setTextCursor(c);
    }
    return failure;
}

void GuideTopicPane::keyPressEvent(QKeyEvent* event) {
    // Swallowed here because putting even empty data on the clipboard would replace what it holds.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    RichTextBox::keyPressEvent(event);
}

QMimeData* GuideTopicPane::createMimeDataFromSelection() const {
    return new QMimeData;
}
