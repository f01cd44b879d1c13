#pragma once
// The notes editor, opened modally by the worksheets' Notes commands for the
// notes named in NotesContextKey. Until the editor is built, a notice says so
// and the notes stay as they are.
class QWidget;

// Shows the editor for the notes of NotesContextKey, owned by owner.
void ShowNotesEditor(QWidget* owner);
