#include "tools/NotesEditor.h"

#include "platform/UiServices.h"

void ShowNotesEditor(QWidget* /*owner*/) {
    MsgBox(QStringLiteral("The notes editor is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}
