#pragma once
// What the notes editor does for the main screen when it closes. The editor
// itself comes later.
#include <QString>

class QWidget;

inline const QString kMainScreenNotesContext = QStringLiteral("MainScreen");

// Under the context "MainScreen" the text becomes the main screen's notes and
// the opener, when it is the main screen, hears of it through its hidden
// button.
void notesEditorClosed(const QString& text, QWidget* owner);
