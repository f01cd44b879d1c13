#pragma once
// A worksheet's computed total handed to its opener: the main table's
// error-source row, or a parameter row of a system module, which the module
// panel that opened the worksheet writes.
#include <optional>

#include "model/WorksheetResults.h"

struct MainTable;

// The coverage factor of a computed total, which has no degrees of freedom of
// its own: the normal quantile, and at 100 % the uniform distribution's
// sqrt(3), as the normal quantile is infinite there.
double ComputedTotalCoverage(double confidence);

// Total u of slot `slot` (12 the main analysis, 0 to 11 a module). The main
// analysis: error-source row `errorSource` (row - 1) of the main table with
// infinite degrees of freedom, the row's confidence with 0 taken as 95 and
// the limits at the computed total's coverage; none when that is no row. A
// module: u as the row's standard uncertainty.
std::optional<SourceRowResult> ComputedTotalAsRow(const MainTable& mainTable, int slot,
                                                  int errorSource, double u);
