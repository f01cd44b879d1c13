#pragma once
#include "model/analysis/StateGroups.h"
// Emptying the user-defined (multivariate) analysis.

struct RootVariableRowTables;

// Everything of the user-defined analysis: its notes, pairs, equipment list,
// labels, every root variable, the parameter equation, its results and the
// root variables list file. A new analysis starts from this.
void ClearUserDefinedAnalysis(Analysis& analysis, Session& session);

// The root variables alone, as replacing them from a list warns: every root
// variable's entries, their correlations, paired samples and calculator
// counts, and the results computed from them. The worksheet's notes, the
// equipment list (and its measuring-system flag), the labels, the parameter
// equation and the list file stay. RootVariableCount becomes 0.
void ClearUserRootVariables(const RootVariableRowTables& tables);
