#pragma once
// The link data file "VLMTEMP" that Brevant reads from this program's home
// folder when it asks for the analysis over the link: the main table in
// Brevant's row order, the two samples, both parameters and the correlations.
#include <QString>

#include "model/analysis/StateGroups.h"

// The file's text (windows-1252 before encoding). Like the write, it gives the
// measuring parameter the subject parameter's nominal value and units unless
// its specification came from the database; AnalysisChanged is set when that
// cAnalysis& analysis, Session& sessionhanged them.
QString siblingLinkFileText(Analysis& analysis, Session& session);

// Writes HomeFolder + "/VLMTEMP" in one step; false when it could not be
// written (the partner then finds the file as it was).
bool WriteSiblingLinkFile(Analysis& analysis, Session& session, Settings& settings);
