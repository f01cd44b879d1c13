/*
 * Reduces the notes to plain text and tests whether anything remains.
 */
#include "core/NotesText.h"

#include "platform/Rtf.h"

bool IsRichTextNotEmpty(const QString& text) {
    return !rtfToPlainText(text).isEmpty();
}
