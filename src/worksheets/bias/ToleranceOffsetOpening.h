#pragma once
// How other windows open the bias worksheet, without its window class.
#include "model/ParameterSide.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

class ToleranceOffsetWorksheet;

// Opens the bias worksheet of side's parameter in front of the main window.
// OK hands the parameter's bias to receiver once; Cancel hands nothing and
// tells onCancel.
ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet(const StateGroups& groups,
                                                       const WorksheetServices& services,
                                                       ParameterSide side,
                                                       ResultReceiver<BiasResult> receiver = {},
                                                       CancelReceiver onCancel = {});
