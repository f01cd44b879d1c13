#pragma once
// How other windows open the error-source worksheet, without its window class.
#include <QString>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

struct WorksheetServices;
class QWidget;

// What the opener's grid shows, read as it opens the worksheet: how many rows
// the grid has and the row's confidence cell as shown.
struct ErrorSourceGridRow {
    int rows = 0;
    QString confidence;
};

// Opening the worksheet: the screen of the opener ("UserErrorWorksheet" for
// a root variable, any other for a module row), the opener's window (the
// worksheet's parent), its grid's row and the row.
struct ErrorSourceOpening {
    QWidget* receiver = nullptr;
    ErrorSourceGridRow grid;
    QString screen;
    int rootVariable = 0;   // user context
    int lastFilledRow = 0;  // user context: the last filled row of its grid
    QString variableName;   // user context: the row's name from its grid
    int module = 0;         // module context: slot 1..13
    int moduleRow = 0;      // module context: row 1..30
    // OK hands the row to onResult; Cancel tells onCancelled (the module
    // context only).
    ResultReceiver<ErrorSourceRowResult> onResult;
    CancelReceiver onCancelled;
};

// Sets the context as the openers do (CallerScreen, CurrentScreen, the row,
// the root-variable tables grown to cover it) and shows the worksheet
// modally; returns when it has closed.
void OpenErrorSourceWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              const ErrorSourceOpening& opening);
