#pragma once
// The computation error worksheet's total handed to whoever opened it: a
// parameter row of a system module, or the main table's error-source row.
// Called by the worksheet's OK after it stored its rows for `CurrentModule`
// and set `ComputationWorksheetUpdated`.
void ComputeDataReductionUncertainty();
