#include "tools/NotesEditor.h"

#include <utility>

#include "model/NotesContexts.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "tools/NotesEditorWindow.h"
#include "ui/WorksheetServices.h"

namespace {

// Opens form_Notes on NotesContextKey; a key that no context knows, or a
// context whose place in the analysis does not exist, is told and opens
// nothing, so that no text is typed that OK could not keep.
void openNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const NotesPlace& place) {
    const NotesEditorParts parts = form_Notes::partsOf(groups, place);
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

// A test's stand-in sees the owner only.
std::function<void(QWidget*)>& standIn() {
    static std::function<void(QWidget*)> s;
    return s;
}

}  // namespace

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner) {
    ShowNotesEditor(groups, services, owner, NotesPlace{});
}

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     int module) {
    groups.session.CurrentModule = module;
    ShowNotesEditor(groups, services, owner);
}

void ShowNotesEditor(const StateGroups& groups, const WorksheetServices& services, QWidget* owner,
                     const NotesPlace& place) {
    if (standIn())
        standIn()(owner);
    else
        openNotesEditor(groups, services, owner, place);
}

std::function<void(QWidget*)> setNotesEditor(std::function<void(QWidget*)> editor) {
    return std::exchange(standIn(), std::move(editor));
}
