#include "tools/NotesReturn.h"

#include "model/State.h"

void notesEditorClosed(const QString& text, const ResultReceiver<NotesResult>& receiver) {
    if (NotesContextKey != kMainScreenNotesContext)
        return;
    MainScreenNotes = text;
    if (receiver)
        receiver({});
}
