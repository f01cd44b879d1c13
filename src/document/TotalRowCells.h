#pragma once
// The texts and fonts of the main table's total row ("Process Uncertainty")
// and of the two SMPC estimated-value captions, from a computation of the
// combined uncertainty and the values it left in the analysis.
#include "core/CombinedUncertainty.h"
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

// The cells of what a computation returned, in the formats of the total
// row; the infinity sign takes the symbol font.
TotalRowCells totalRowCells(const CombinedUncertaintyResult& result, const Analysis& analysis,
                            Session& session, const Settings& settings);

// The total row's u and limits cells as the screen shows them; "not
// computed" when the correlations left no valid combined variance, whose u of
// 0 is no result.
QString shownTotalUncertaintyText(const TotalRowCells& cells);
QString shownTotalLimitsText(const TotalRowCells& cells);
