#include "tools/NotesEditor.h"

#include "platform/UiServices.h"

namespace {

std::function<void(QWidget*)>& editor() {
    static std::function<void(QWidget*)> e;
    return e;
}

}  // namespace

void ShowNotesEditor(QWidget* owner) {
    if (editor()) {
        editor()(owner);
        return;
    }
    MsgBox(QStringLiteral("The notes editor is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}

void setNotesEditor(std::function<void(QWidget*)> e) {
    editor() = std::move(e);
}
