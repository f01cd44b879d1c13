#pragma once
#include <QString>
#include "model/analysis/StateGroups.h"

class ItemReader;

// Reads an analysis file into the analysis. The file is read into a fresh,
// reset analysis; on any failure the user is told why (the message names the
// file), false is returned and the analysis that was open stays exactly as it
// was. With SummaryOnlyMode set only the summary block is read, into
// AnalysisSummary and SummaryFileVersion. True when the file was read.
bool ReadAnalysisFile(Analysis& analysis, Session& session, Settings& settings,
                      const QString& path);

// The sections after the header and the summary block, into the reset
// analysis; throws ItemReadError on a damaged file. path is the file they
// come from, whose diagram beside it the analysis may take.
void readAnalysisSections(ItemReader& in, Analysis& analysis, Session& session,
                          const QString& path = QString());
