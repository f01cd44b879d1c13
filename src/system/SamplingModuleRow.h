#pragma once
// The digital sampling worksheet's total handed to the parameter row of a
// system module that opened it (CurrentModule 1 to 10, CurrentModuleRow),
// as the System Model's hidden command button takes it. Until the System
// Model windows exist the worksheet's OK calls this in their place.
//
// With ErrorFlag set it only clears the flag. Otherwise, when
// SamplingWorksheetUpdated is set, it clears it, sets the row's standard
// uncertainty to ModuleFactor(m - 1) x SamplingTotalUncertainty(m) (a factor
// of 0 taken as 1), turns a confidence of 0 into 95 and recomputes the
// row's limits. True when the row was written.
bool ReceiveSamplingTotal();
