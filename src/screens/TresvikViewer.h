#pragma once
// The Tools menu's "Tres&vik": writes the current results into the SPC
// viewer's hand-off file and starts the viewer with the argument "2". A
// viewer missing from its stored folder is located by the user; a located
// viewer's folder is stored in the settings ("Tresvik", "Program Files" and
// "Analysis Files") and in the viewer's own "Tresvik.ini".
#include <QString>

#include "model/analysis/StateGroups.h"

struct TotalRowCells;

// The viewer's program file name: settings "Tresvik", "Program Name"
// (default "Tresvik.exe"); the platform gives programs no fixed extension.
QString tresvikProgramName();

// The whole command over the total row the main screen shows; ErrorFlag is
// -1 after a cancelled or wrong choice.
void StartTresvikViewer(const StateGroups& groups, const TotalRowCells& total);
