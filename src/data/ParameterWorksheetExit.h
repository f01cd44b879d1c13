#pragma once
// What the parameter update worksheet's Select hands to the analysis, apart
// from its window.
#include <QString>

#include "data/RecordSet.h"
#include "model/analysis/StateGroups.h"

enum class ParameterSelectOutcome {
    NoRow,    // no current row, or one that could not be read (told): nothing taken
    Refused,  // the measuring parameter does not suit the subject's (told): nothing stored
    Taken,    // stored into the side of the template that opened the worksheet
};

// Select: the current row of parameters, with the reference-standard box and
// the resolution increment's format, into TransferParameter and, from a
// parameter template, into its side of the analysis; ParameterEditFlag set
// once taken, AnalysisChanged when stored.
ParameterSelectOutcome SelectFromParameterWorksheet(Analysis& analysis, Session& session,
                                                    const RecordSet& parameters,
                                                    bool referenceStandard,
                                                    const QString& resolutionIncrementFormat);
