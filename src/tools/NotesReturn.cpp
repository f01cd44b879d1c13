#include "tools/NotesReturn.h"

#include "app/WindowHelpers.h"
#include "model/Screens.h"
#include "model/State.h"

void notesEditorClosed(const QString& text, QWidget* owner) {
    if (NotesContextKey != kMainScreenNotesContext)
        return;
    MainScreenNotes = text;
    FormControlCommand = FormCommand::NotesEdited;
    if (owner)
        CmdFormControl_Click(owner);
}
