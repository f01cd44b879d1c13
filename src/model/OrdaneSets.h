#pragma once
// The specification sets of the equation worksheet: each parameter keeps its
// own, the worksheet edits one working set. The copies go by the parameter
// kind, "SU" or "MTE"; any other kind copies nothing.
#include <QString>
#include "model/analysis/StateGroups.h"

// The parameter's set into the working set. With no variables the working
// columns keep their rows; the count alone says there are none.
void LoadOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind);
// The working set into the parameter's set, the same way round.
void StoreOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind);
// Empties the specification data of a new analysis: the working set, the
// SU and MTE sets (element 0 of the equations stays), the limits the last
// limit script passed back and the tolerance-limit report's record.
void ClearToleranceTemplate(Analysis& analysis, Session& session);
