#pragma once
// The computation error worksheet's total as the row its opener writes: the
// main table's error-source row, or a parameter row of a system module.
#include <optional>

#include "model/WorksheetResults.h"

struct Analysis;

namespace computation {

// Total u of slot `slot` (12 the main analysis, 0 to 11 a module). The main
// analysis: error-source row `errorSource` (row - 1) of the main table, none
// when that is no row. A module: u as the row's standard uncertainty.
std::optional<SourceRowResult> TotalAsRow(const Analysis& analysis, int slot, int errorSource,
                                          double u);

}  // namespace computation
