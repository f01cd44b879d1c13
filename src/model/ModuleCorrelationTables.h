#pragma once
#include "model/analysis/StateGroups.h"
// Upkeep of the correlation tables between the parameter rows of the system
// modules (slot 0 to 13, row 0 to 30, row 0 to ModulePairSampleMax).

// Re-sizes ModulePairCompensating, ModulePairCounts and ModuleCorrelations to
// the current ModulePairSampleMax. Entries of slots 1 to 13, rows 1 to 30 and
// columns 1 to the new bound keep their values; slot 0, row 0 and column 0
// become 0.
void CopyCorrelationArrays(Analysis& analysis);
