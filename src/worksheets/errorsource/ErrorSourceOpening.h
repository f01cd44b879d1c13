#pragma once
// How other windows open the error-source worksheet, without its window class.
#include <QString>

#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

class QWidget;

// Opening the worksheet: the screen of the opener ("UserErrorWorksheet" for
// a root variable, any other for a module row), the opener's window (the
// worksheet's parent, whose grid row it reads) and the row.
struct ErrorSourceOpening {
    QWidget* receiver = nullptr;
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
void OpenErrorSourceWorksheet(const StateGroups& groups, const ErrorSourceOpening& opening);
