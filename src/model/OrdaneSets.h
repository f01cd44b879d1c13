#pragma once
// The specification sets of the equation worksheet: each parameter keeps its
// own, the worksheet edits one working set. The copies go by the parameter
// kind, "SU" or "MTE"; any other kind copies nothing.
#include <QString>
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

struct ParameterRecords;

// The working set the equation worksheet edits.
struct OrdaneWorkingSet {
    qint16& digits;
    TextTriple& equations;
    QString& rtf;
    qint16& count;
    TextTable2& columns;
};
// The session's working set.
OrdaneWorkingSet ordaneWorkingSetOf(Session& session);

// The parameter's set into the working set. With no variables the working
// columns keep their rows; the count alone says there are none.
void LoadOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind);
void LoadOrdaneWorksheet(const ParameterRecords& records, const OrdaneWorkingSet& working,
                         const QString& kind);
// The working set into the parameter's set, the same way round.
void StoreOrdaneWorksheet(Analysis& analysis, Session& session, const QString& kind);
void StoreOrdaneWorksheet(ParameterRecords& records, const OrdaneWorkingSet& working,
                          const QString& kind);
// Empties the specification data of a new analysis: the working set, the
// SU and MTE sets (element 0 of the equations stays), the limits the last
// limit script passed back and the tolerance-limit report's record.
void ClearToleranceTemplate(Analysis& analysis, Session& session);
