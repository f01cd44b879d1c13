#include "tools/NotesReturn.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

void notesEditorClosed(Analysis& analysis, const Session& session, const QString& text,
                       const ResultReceiver<NotesResult>& receiver) {
    if (session.NotesContextKey != kMainScreenNotesContext)
        return;
    analysis.notes.MainScreenNotes = text;
    if (receiver)
        receiver({});
}
