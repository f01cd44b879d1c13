#pragma once
#include "model/analysis/StateGroups.h"
// Brevant's error-source table, staged in the Sibling* arrays of the process
// state (rows 1 to 8), placed on the rows of the main error-source table:
//   1 MTE Random (row 4)        5 Environmental (row 10)
//   2 MTE Resolution (row 6)    6 Multivariate (row 12)
//   3 data acquisition: operator bias, digital sampling or computation
//     (row 7, 8 or 9), as the user decides
//   4 Stress Response (row 11)  7 SU Random (row 3)   8 SU Resolution (row 5)

// Places the staged rows. With cleared set (the analysis was emptied for the
// import) each parameter's resolution also follows its resolution row. Both
// parameters' resolutions count as defined afterwards.
void MapSiblingErrorSources(Analysis& analysis, Session& session, bool cleared);

// The older hand-off layout carries neither degrees of freedom nor the
// resolution type, and marks no resolution as defined.
void MapObsoleteSiblingErrorSources(Analysis& analysis, Session& session, bool cleared);
