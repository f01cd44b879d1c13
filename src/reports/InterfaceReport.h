#pragma once
#include "model/analysis/StateGroups.h"
// The module gain and loss report ("Interface"): the interfaces between a
// module's input and its output with their gains or losses, multipliers and
// signal levels, and the summary of the signals and the total gain or loss.
class ReportDocument;

// Writes the report of CurrentModule (12 the main analysis) from the
// interface tables into a document the caller has started. tablePage is the
// page the table starts on; a row that finds the document on a later page is
// preceded there by "Interface Gains/Losses (cont.):" and the header. False
// when the title font could not be set.
bool PrintInterfaceReport(Analysis& analysis, Session& session, Settings& settings,
                          ReportDocument& doc, int tablePage);
