#pragma once
// The main table's recompute of one row after a template or worksheet
// changed its parameter or error source.
#include <functional>
#include "model/Records.h"
#include "model/WorksheetResults.h"
#include "core/ParameterBias.h"
#include "model/analysis/StateGroups.h"

// Asks the main table to recompute one of its rows: 0 / 1 the bias row of the
// subject / measuring parameter, 4 / 5 their resolution rows. Goes through a
// handler, so that the main screen's own command receiver can take it; without
// one, returns what the plain recompute has to tell.
BiasOutcome PressMainScreenCommand(Analysis& analysis, Session& session, Settings& settings,
                                   int code);
using MainScreenCommandHandler = std::function<void(int)>;
// Installs a handler and returns the previous one; an empty handler brings
// back the plain recompute of the main table.
MainScreenCommandHandler setMainScreenCommandHandler(MainScreenCommandHandler handler);
// The plain recompute: the parameter's bias and the combined uncertainty, with
// their failures and messages in order.
[[nodiscard]] BiasOutcome RecomputeMainTableRow(Analysis& analysis, Session& session,
                                                Settings& settings, int code);

// The stored degrees of freedom of a parameter's bias row: its sample size
// where the bias comes from data, else none.
double BiasRowDegreesOfFreedom(const ParameterRecord& parameter);
// A bias result's values in its row of the main table: the standard
// uncertainty and, where the result has one, the confidence.
void WriteBiasRow(Analysis& analysis, const BiasResult& result);
