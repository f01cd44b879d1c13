#pragma once
#include <QString>

#include "model/analysis/StateGroups.h"

struct SystemChain;
// Upkeep of the correlation tables between the parameter rows of the system
// modules: the pair tables ModulePairCompensating, ModulePairCounts and
// ModuleCorrelations (slot 0 to 13, row 0 to 30, column 0 to
// ModulePairSampleMax) and each slot's paired samples ModulePairSamplesX[s]
// and ModulePairSamplesY[s] (slots 0 to 12; rows 0 to 30, 0 to 30, samples
// 0 to ModulePairSampleCount[s]). An entry outside a table's current bounds
// is skipped, never written.

// Re-sizes ModulePairCompensating, ModulePairCounts and ModuleCorrelations to
// the current ModulePairSampleMax. Entries of slots 1 to 13, rows 1 to 30 and
// columns 1 to the new bound keep their values; slot 0, row 0 and column 0
// become 0.
void CopyCorrelationArrays(Analysis& analysis);
void CopyCorrelationArrays(SystemChain& system);

// Empties every pair of slot m that involves row r (rows and columns 1 to
// 30), in the pair tables and in the slot's samples.
void ClearParameterCorrelations(Analysis& analysis, int m, int r);

// Pair (i, j) of slot m takes the entries of the pair it comes from when row
// r is inserted (mode "insert"; nothing when i or j is r) or deleted (any
// other mode). The callers' orders read every source before it is
// overwritten: insertion runs i from 30 down and j from 30 down to i, then
// clears row r; deletion clears row r, runs i from 1 to 29 and j from i to
// 29, then clears row 30.
void ShiftParameterCorrelations(Analysis& analysis, int m, int i, int j, const QString& mode,
                                int r);

// Before the rows of a module file are read into slot m: the slot's samples
// are emptied and sized to ModulePairSampleCount[m] (slot 13 has none), the
// pair tables grow to the slot's ModuleLastRow and the module worksheet
// sample tables to capacity, keeping their entries of slots 1 to 13. False,
// with nothing changed, for a slot outside 0 to 13 or a sample count, last
// row or capacity that cannot serve as a bound; the reader reports it.
[[nodiscard]] bool ResizeModuleCorrelationArrays(Analysis& analysis, int m, int capacity);
