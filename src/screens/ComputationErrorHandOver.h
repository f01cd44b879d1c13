#pragma once
// The computation error worksheet's total handed to whoever opened it: the
// main table's error-source row, or a parameter row of a system module,
// which the module panel that opened the worksheet writes.
#include <optional>

#include "model/WorksheetResults.h"

// Called by the worksheet's OK after it stored its rows for slot `slot` and
// set `ComputationWorksheetUpdated`. Slot 12 (the main analysis): the row
// for the opener to write. A module's slot: its total as the row's standard
// uncertainty (nothing when the worksheet stored no update).
std::optional<SourceRowResult> ComputeDataReductionUncertainty(int slot);

// A worksheet's combined standard uncertainty u as error-source row s of the
// main table (s = row - 1): infinite degrees of freedom, the row's confidence
// with 0 taken as 95, the limits at the normal coverage (sqrt(3) at 100 %).
SourceRowResult TotalAsSourceRow(int s, double u);
