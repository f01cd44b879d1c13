#pragma once
#include "model/Types.h"
#include "model/WorksheetResults.h"
// What the report options window tells the main screen when it closes with
// its keep command or after printing.

// Marks the main screen's report options visited (when they are complete) and
// tells the main screen's receiver.
void reportOptionsKept(IntList& optionsVisited, const ResultReceiver<ReportOptionsResult>& receiver,
                       bool optionsComplete);
