// The hidden buttons that other windows press, and the notes editor's
// report-back, which goes to the table.
#include <QPushButton>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "screens/main/MainScreen.h"
#include "ui/ExitProgram.h"

// Pressed before the main window switches screens: what was typed is kept.
void Velmoran::cmd_LostFocus_Click() {
    session_.UserEdited = true;
    table_->commitTypedCell();
    session_.UserEdited = false;
}

void Velmoran::CmdFormControl_Click(const NotesResult& result) {
    table_->CmdFormControl_Click(result);
}

void Velmoran::cmdExit_Click(int index) {
    if (index == 0) {
        table_->commitTypedCell();
        DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
        session_.ExitRequested = true;
        ExitProgram(groups());
    } else if (index == 1) {
        table_->SS_ButtonClicked(1, 1);
    }
}






















// ---- what the cell edits and the receiver ask of the window ----






















