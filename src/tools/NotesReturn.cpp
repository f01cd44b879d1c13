/*
 * Writes the text to the store before calling the receiver, so a receiver reading the store finds
 * the new notes.
 */
#include "tools/NotesReturn.h"

void notesEditorClosed(const QString& contextKey, const NotesContext& context, const QString& text,
                       const ResultReceiver<NotesResult>& receiver) {
    if (contextKey != kMainScreenNotesContext || !context.store)
        return;
    *context.store = text;
    if (receiver)
        receiver({});
}
