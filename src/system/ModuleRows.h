#pragma once
// The parameter rows of the system modules (per-module tables of State.h).

// Checks the standard uncertainty of row `row` of the current module and
// computes its ± limits at the row's confidence; a non-positive uncertainty
// is refused with a message and ErrorFlag.
void StandardUncertaintyToLimits(int row);
