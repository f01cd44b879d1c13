#pragma once
// How other windows open the bias worksheet, without its window class.
#include "model/WorksheetResults.h"

class ToleranceOffsetWorksheet;

// Opens the bias worksheet for CurrentParameterKind in front of the main
// window. OK hands the parameter's bias to receiver once; Cancel hands
// nothing and tells onCancel.
ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet(ResultReceiver<BiasResult> receiver = {},
                                                       CancelReceiver onCancel = {});
