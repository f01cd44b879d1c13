#pragma once
// The computation error worksheet's total handed to whoever opened it: a
// parameter row of a system module, or the main table's error-source row.
#include <optional>

#include "model/WorksheetResults.h"

// Called by the worksheet's OK after it stored its rows for `CurrentModule`
// and set `ComputationWorksheetUpdated`: a module's row is written here; for
// the main analysis the row comes back for the opener to write.
std::optional<SourceRowResult> ComputeDataReductionUncertainty();

// A worksheet's combined standard uncertainty u as error-source row s of the
// main table (s = row - 1): infinite degrees of freedom, the row's confidence
// with 0 taken as 95, the limits at the normal coverage (sqrt(3) at 100 %).
SourceRowResult TotalAsSourceRow(int s, double u);
