#pragma once
// The main screen's command receiver (what its hidden button "CmdFormControl"
// does for each FormControlCommand code), the dispatch of a row's button to
// its worksheet and the grid's keyboard and cell-leaving rules, without the
// window.
#include <QString>

#include "model/WorksheetResults.h"

class MainScreenView;

// The handler of the hidden button: nothing while the screen loads; restores
// FormControlCommand to the code it found.
void receiveFormCommand(MainScreenView& view);
// A random source's row from the data entry worksheet: written once, with
// SMPC and the total after it.
void receiveRandomSource(MainScreenView& view, const RandomSourceResult& result);

// A parameter's bias from the bias worksheet: its row written once, the
// table's units, the total and the row's marks after it.
void receiveBias(MainScreenView& view, const BiasResult& result);
// The bias worksheet of row errorSource + 1 closed without a result: the
// caption and the row's cell come back.
void receiveBiasCancelled(MainScreenView& view, int errorSource);
// Back from a parameter's template (0 the subject, 1 the measuring
// parameter): its bias row, then its resolution row, recomputed as their
// worksheets' reports do, the rows' values as they stand.
void receiveParameterTemplate(MainScreenView& view, int parameter);

// Sets the context that the worksheet of source row 1..12 expects and opens
// it through the view; rows 3 and 4 open nothing where the configuration does
// not use them.
void dispatchWorksheet(MainScreenView& view, int row);

// A double-click on the buttons' column (0 or 1) warns; true when it did.
bool warnDoubleClick(int col);
inline const QString kDoubleClickTitle = QStringLiteral("Double-Click Violation");

// What a key in the grid asks for, after the typing flags were set.
struct GridKeyEffect {
    bool pressButton = false;      // run the button handler on the active cell
    int moveCol = 0, moveRow = 0;  // the cell to make active, 0 for none
};
inline constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyLeft = 37, kKeyRight = 39,
                     kKeyDelete = 46;
GridKeyEffect gridKey(int key, int col, int row);

// Commits the value typed into the cell being left (columns 3 to 5).
void commitGridCell(MainScreenView& view, int col, int row);
