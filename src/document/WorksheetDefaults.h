#pragma once
#include "model/analysis/StateGroups.h"
// The defaults of the worksheets, the system model, the Type B marks and the
// degrees-of-freedom calculator of a new analysis. The digital sampling
// values of slots 0 and 13 and the module rows of slots 11 to 13 keep theirs.
struct Analysis;

void resetWorksheetDefaults(Session& session, Analysis& analysis);
