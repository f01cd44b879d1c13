#pragma once
// What the parameter update worksheet's Select hands to the analysis, apart
// from its window.
#include <QString>

#include "data/ParameterLoading.h"
#include "model/ParameterSide.h"
#include "data/RecordSet.h"
#include "model/analysis/StateGroups.h"

enum class ParameterSelectOutcome {
    NoRow,    // no current row, or one that could not be read (told): nothing taken
    Refused,  // the measuring parameter does not suit the subject's (told): nothing stored
    Taken,    // stored into the side of the template that opened the worksheet
};

// What Select reads and changes: what the load of the row does, the screen
// of the template that opened the worksheet, and the marks of the sides.
struct ParameterWorksheetSelectParts {
    ParameterLoadParts load;
    // The side of the template that opened the worksheet.
    ParameterSide side;
    const QString& currentScreen;
    FlagPair& databaseParameterFound;
    bool& subjectBiasOutdated;
    bool& measuringBiasOutdated;
    bool& analysisChanged;
    bool& parameterEditFlag;
};
// Around the caller's transfer records.
ParameterWorksheetSelectParts parameterWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                              ParameterSide side,
                                                              ItemRecord& transferItem,
                                                              ParameterRecord& transferParameter);
// Select: the current row of parameters, with the reference-standard box and
// the resolution increment's format, into TransferParameter and, from a
// parameter template, into its side of the analysis; ParameterEditFlag set
// once taken, AnalysisChanged when stored.
ParameterSelectOutcome SelectFromParameterWorksheet(const ParameterWorksheetSelectParts& parts,
                                                    const RecordSet& parameters,
                                                    bool referenceStandard,
                                                    const QString& resolutionIncrementFormat);
