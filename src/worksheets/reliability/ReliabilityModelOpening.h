#pragma once
// How other windows open the reliability model worksheet, without its window class.
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

class QWidget;

// Opens the worksheet modally over the opener's window for the subject or the
// measuring parameter (the two flags); CurrentScreen
// stays the opener's. OK commits the model to the parameter store and hands it
// to `receiver` once; Cancel hands nothing and tells `cancelled`.
void ShowReliabilityModelWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                   QWidget* opener, bool subject,
                                   ResultReceiver<ReliabilityModelResult> receiver,
                                   CancelReceiver cancelled = {});
