#include "tools/NotesReturn.h"

#include "model/Screens.h"
#include "model/State.h"
#include "ui/WindowHelpers.h"

void notesEditorClosed(const QString& text, QWidget* owner) {
    if (NotesContextKey != kMainScreenNotesContext)
        return;
    MainScreenNotes = text;
    FormControlCommand = FormCommand::NotesEdited;
    if (owner)
        CmdFormControl_Click(owner);
}
