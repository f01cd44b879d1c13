#pragma once
// The main table's computations as the commands and windows run them: each
// computes, tells the user what it refused, in order, and returns whether it
// failed. A message box runs an event loop; a computation asked for from
// there never runs inside the one that is telling.
#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "core/Smpc.h"
#include "model/analysis/StateGroups.h"

// Tells a bias computation's messages, letting pending events run after each
// (the windows behind repaint).
void tellBiasOutcome(const BiasOutcome& outcome);

// True while a bias computation tells its messages.
bool biasBeingTold();

// The bias of the side's parameter (ComputeParameterBias); true when it failed.
// A call while one is telling its messages does nothing and returns false.
bool runParameterBias(Analysis& analysis, Session& session, ParameterSide side);

// One parameter's bias without the checks (ComputeSUBias, ComputeMTEBias);
// true when it failed.
bool runSUBias(Analysis& analysis, Session& session);
bool runMTEBias(Analysis& analysis, Session& session);

// The SMPC estimate; true when it failed.
bool runSmpc(Analysis& analysis, Session& session);

// The total row; failed in the result when a coverage factor was not found.
// A computation asked for while its messages are told runs once they are
// closed, without telling its own: the user is told once; that call itself
// returns a result not written, and its window keeps the cells it shows.
CombinedUncertaintyResult runCombinedUncertainty(Analysis& analysis, Session& session);

// The rows' display formats from their digit counts.
void formatRowsFromDigits(MainTable& mainTable);

// The main table's results of an analysis just read or made: its formats,
// its bias rows, its total and the uncertainty growth, as the main screen
// builds them, so that showing the screen finds nothing to change.
void rebuildMainTableResults(Analysis& analysis, Session& session, Settings& settings);
