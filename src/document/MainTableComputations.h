#pragma once
// The main table's computations as the commands and windows run them: each
// computes, sets ErrorFlag where the computation failed and tells the user
// what it refused, in order. A message box runs an event loop; a computation
// asked for from there never runs inside the one that is telling.
#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "core/Smpc.h"
#include "model/analysis/StateGroups.h"

// Tells a bias computation's messages, letting pending events run after each
// (the windows behind repaint), after setting ErrorFlag when it failed.
void tellBiasOutcome(Session& session, const BiasOutcome& outcome);

// The current parameter's bias (ComputeParameterBias): ErrorFlag is its
// failure. A call while one is telling its messages does nothing and returns
// ErrorFlag as it stands.
bool runParameterBias(Analysis& analysis, Session& session);

// One parameter's bias without the checks (ComputeSUBias, ComputeMTEBias):
// ErrorFlag is set when it failed, and cleared when the solver ran and
// succeeded. Returns the failure.
bool runSUBias(Analysis& analysis, Session& session);
bool runMTEBias(Analysis& analysis, Session& session);

// The SMPC estimate: ErrorFlag is its failure.
bool runSmpc(Analysis& analysis, Session& session);

// The total row. ErrorFlag is set when a coverage factor was not found (the
// SMPC estimate's pass clears an earlier failure). A written result leaves its
// cells in TotalRowDisplay, for the screen and the hand-off files, before its
// messages are told. A computation asked for while its messages are told runs
// once they are closed, without telling its own: the user is told once; that
// call itself returns a result not written and keeps the cells as they were.
CombinedUncertaintyResult runCombinedUncertainty(Analysis& analysis, Session& session,
                                                 const Settings& settings);
