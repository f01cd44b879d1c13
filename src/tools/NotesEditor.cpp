#include "tools/NotesEditor.h"

#include "model/NotesContexts.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "tools/NotesEditorWindow.h"
#include "ui/WindowSeam.h"

namespace {

// Opens form_Notes on NotesContextKey; a key that no context knows, or a
// context whose place in the analysis does not exist, is told and opens
// nothing, so that no text is typed that OK could not keep.
void openNotesEditor(QWidget* owner) {
    const NotesContext context = notesContextFor(NotesContextKey, gAnalysis, gSession);
    if (!context.known || !context.store) {
        MsgBox(QStringLiteral("The notes of this window cannot be opened: the notes context "
                              "\"%1\" is not one the notes editor keeps.")
                   .arg(NotesContextKey),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Notes"));
        return;
    }
    form_Notes editor(owner);
    editor.exec();
}

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s(openNotesEditor);
    return s;
}

}  // namespace

void ShowNotesEditor(QWidget* owner) {
    seam().open(owner);
}

std::function<void(QWidget*)> setNotesEditor(std::function<void(QWidget*)> editor) {
    return seam().replace(std::move(editor));
}
