#pragma once
// The user-defined worksheet's working state that its panels share: where
// the user is in the grid and which of the worksheet's own writes are under
// way, so that a control's change signal can tell them from a user's edit.
#include <QString>

struct UserWorksheetState {
    int CurrentRow = 1;
    int CurrentColumn = 1;
    bool UpdatingGrid = false;
    bool GridEditInProgress = false;
    bool FormLoading = false;
    bool ImproperEquationShown = false;
    bool SuppressVariableSelect = false;
    // The text of the cell last entered; a refused entry puts it back.
    QString CellTextOnEntry;
    // The grid lost the focus since it was last left.
    bool GridFocusLeft = false;
};
