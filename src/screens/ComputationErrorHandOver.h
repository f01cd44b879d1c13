#pragma once
// The computation error worksheet's total handed to whoever opened it: a
// parameter row of a system module, or the main table's error-source row.
// Called by the worksheet's OK after it stored its rows for `CurrentModule`
// and set `ComputationWorksheetUpdated`.
void ComputeDataReductionUncertainty();

// A worksheet's combined standard uncertainty u as error-source row s of the
// main table (s = row - 1): infinite degrees of freedom, a confidence of 0
// taken as 95, the limits at the normal coverage (sqrt(3) at 100 %), the
// evaluation types and the row's cells.
void ReportTotalToMainRow(int s, double u);
