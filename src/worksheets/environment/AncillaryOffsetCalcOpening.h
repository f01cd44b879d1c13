#pragma once
// How the worksheet host opens the environment error source worksheet,
// without its window class.
#include "model/WorksheetResults.h"

struct WorksheetServices;

class QWidget;
struct StateGroups;

// Shows the worksheet modally for environment parameter parameter (1-based),
// as a row button of the table does.
void ShowAncillaryOffsetCalc(const StateGroups& groups, const WorksheetServices& services,
                             int parameter, QWidget* parent,
                             ResultReceiver<EnvironmentParameterResult> receiver,
                             CancelReceiver cancelled = {});
