#pragma once
// What the notes editor does for the main screen when it closes. The editor
// itself comes later.
#include <QString>

#include "model/WorksheetResults.h"

inline const QString kMainScreenNotesContext = QStringLiteral("MainScreen");

// Under the context "MainScreen" the text becomes the main screen's notes and
// the opener hears of it through its receiver.
void notesEditorClosed(const QString& text, const ResultReceiver<NotesResult>& receiver);
