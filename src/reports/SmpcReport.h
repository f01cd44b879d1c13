#pragma once
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"
// The SMPC report: the data the estimate started from, the estimated biases
// of both parameters, and the estimated true value with its interval.
class ReportDocument;

// The combined standard uncertainty of the main screen's rows 5 to 12 with
// their correlations; 0 when the sum is below 1e-14.
double SmpcOtherProcessUncertainty(const Analysis& analysis, const Session& session);
// The same from the main correlations and the rows' included standard
// uncertainties.
double SmpcOtherProcessUncertainty(const DoubleTable2& mainCorrelation,
                                   const RowDoubles& includedStdUncertainty);

// Writes the report into a started document; display option and units are
// SmpcOptionIndex (0 values, 1 deviations from nominal) and SmpcUnitsIndex
// (0 the nominal units, otherwise the offset units). False when the title
// font could not be set.
bool PrintSmpcReport(const Analysis& analysis, Session& session, const Settings& settings,
                     ReportDocument& doc);
