#pragma once
// The notes editor (form_Notes), opened modally by the worksheets' Notes
// commands for NotesContextKey with NotesOwnerForm the opener. Until its
// window is built a notice says so and nothing changes.
#include <functional>

class QWidget;

void ShowNotesEditor(QWidget* owner);

// Replaces the editor (tests, and the editor's window when it comes); an
// empty function brings the notice back.
void setNotesEditor(std::function<void(QWidget*)> editor);
