#pragma once
#include "model/analysis/StateGroups.h"
// The analysis report of the main screen ("Analysis"): the cover and the
// measurement process summary with its results table, the projected
// uncertainty growth, the Pareto section and the notes, then the sections the
// analyst selected.
class ReportDocument;

// Writes the report at the position of a document the caller has started
// (StartReportDocument) and sets ReportProduced. False when the build could
// not be finished: the user has been told why, and the document must be
// neither shown nor printed.
bool BuildAnalysisReport(const Analysis& analysis, Session& session, Settings& settings,
                         ReportDocument& document);

// The sections after the summary, in the same document; printed says whether
// anything was printed before them. False when one of them failed.
bool PrintAnalysisReportSections(const Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& document, bool printed);
