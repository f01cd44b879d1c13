#pragma once
// What the notes editor does for the main screen when it closes.
#include <QString>

#include "model/NotesContexts.h"
#include "model/WorksheetResults.h"

inline const QString& kMainScreenNotesContext = NotesKey::MainScreen;

// Under the context "MainScreen" the text becomes the main screen's notes
// (the context's store) and the opener hears of it through its receiver.
void notesEditorClosed(const QString& contextKey, const NotesContext& context, const QString& text,
                       const ResultReceiver<NotesResult>& receiver);

// An owner of the editor that takes the main screen's notes back itself.
class MainScreenNotesOwner {
public:
    virtual void CmdFormControl_Click(const NotesResult& result) = 0;

protected:
    ~MainScreenNotesOwner() = default;
};
