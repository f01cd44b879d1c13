#pragma once
// The main table's computations as a window's command runs them. A command
// runs several in a row, and each leaves whether it failed in ErrorFlag: the
// later steps of the command, and the screen shown next, look for it there
// (a main screen that loads with a bias it cannot compute sends the user to
// that row when a template hands it back).
#include "document/MainTableComputations.h"

// ErrorFlag becomes the bias's failure; while one is telling its messages,
// nothing runs and the flag stays.
bool flaggedParameterBias(Analysis& analysis, Session& session, ParameterSide side);
// A failure raises ErrorFlag; a bias solved without one clears it.
bool flaggedSUBias(Analysis& analysis, Session& session);
bool flaggedMTEBias(Analysis& analysis, Session& session);
// ErrorFlag becomes the estimate's failure.
bool flaggedSmpc(Analysis& analysis, Session& session);
// A failed total raises ErrorFlag; with SMPC run the flag becomes its outcome.
CombinedUncertaintyResult flaggedCombinedUncertainty(Analysis& analysis, Session& session);
// The messages told; a failure raises ErrorFlag.
void flagBiasOutcome(bool& errorFlag, const BiasOutcome& outcome);
void flagBiasOutcome(Session& session, const BiasOutcome& outcome);
