#include "tools/NotesEditor.h"

#include <utility>

#include "model/NotesContexts.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "tools/NotesEditorWindow.h"
#include "ui/WorksheetServices.h"

namespace {

// Opens form_Notes on the context key; a key that no context knows, or a
// context whose place in the analysis does not exist, is told and opens
// nothing, so that no text is typed that OK could not keep.
void openNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey, const NotesPlace& place) {
    const NotesEditorParts parts = form_Notes::partsOf(groups, contextKey, place);
    if (!parts.context.known || !parts.context.store) {
        MsgBox(QStringLiteral("The notes of this window cannot be opened: the notes context "
                              "\"%1\" is not one the notes editor keeps.")
                   .arg(parts.contextKey),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Notes"));
        return;
    }
    form_Notes editor(parts, services, owner);
    editor.exec();
}

NotesEditorOpening& standIn() {
    static NotesEditorOpening s;
    return s;
}

}  // namespace

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey) {
    ShowNotesEditor(groups, services, owner, contextKey, NotesPlace{});
}

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey, int module) {
    groups.session.CurrentModule = module;
    ShowNotesEditor(groups, services, owner, contextKey);
}

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const QString& contextKey, const NotesPlace& place) {
    if (standIn())
        standIn()(owner, contextKey);
    else
        openNotesEditor(groups, services, owner, contextKey, place);
}

NotesEditorOpening setNotesEditor(NotesEditorOpening editor) {
    return std::exchange(standIn(), std::move(editor));
}
