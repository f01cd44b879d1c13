#include "tools/NotesEditor.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s([](QWidget*) {
        MsgBox(QStringLiteral("The notes editor is not available yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Notes"));
    });
    return s;
}

}  // namespace

void ShowNotesEditor(QWidget* owner) {
    seam().open(owner);
}

std::function<void(QWidget*)> setNotesEditor(std::function<void(QWidget*)> editor) {
    return seam().replace(std::move(editor));
}
