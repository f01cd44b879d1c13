#pragma once
// The main table's recompute of one row after a template or worksheet
// changed its parameter or error source.
#include "core/ParameterBias.h"
#include "model/Records.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

// The recompute of one row of the main table without the main screen: 0 / 1
// the bias row of the subject / measuring parameter, 4 / 5 their resolution
// rows; the parameter's bias and the combined uncertainty, with their
// failures and messages in order.
[[nodiscard]] BiasOutcome RecomputeMainTableRow(Analysis& analysis, Session& session,
                                                const Settings& settings, int code);

// The stored degrees of freedom of a parameter's bias row: its sample size
// where the bias comes from data, else none.
double BiasRowDegreesOfFreedom(const ParameterRecord& parameter);
// A bias result's values in its row of the main table: the standard
// uncertainty and, where the result has one, the confidence.
void WriteBiasRow(Analysis& analysis, const BiasResult& result);
struct MainTable;
void WriteBiasRow(MainTable& mainTable, const BiasResult& result);
