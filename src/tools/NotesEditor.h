#pragma once
// The notes editor (form_Notes), opened modally by the Notes commands for
// NotesContextKey with NotesOwnerForm the opener. Until its window is built a
// notice says so and nothing changes.
#include <functional>

class QWidget;

void ShowNotesEditor(QWidget* owner);

// Replaces the editor (tests, and the editor's window when it comes) and
// returns the opening it replaced; an empty function brings the notice back.
std::function<void(QWidget*)> setNotesEditor(std::function<void(QWidget*)> editor);
