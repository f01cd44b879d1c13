#pragma once
// Empties the user-defined (multivariate) analysis: its notes, pairs,
// equipment list, every root variable and its results. The root variables
// list calls it before it takes in variables of its own, and sizes the tables
// for them afterwards.
void ClearUserDefinedAnalysis();
