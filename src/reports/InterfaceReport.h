#pragma once
#include <optional>
#include "model/analysis/StateGroups.h"
// The module gain and loss report ("Interface"): the interfaces between a
// module's input and its output with their gains or losses, multipliers and
// signal levels, and the summary of the signals and the total gain or loss.
class ReportDocument;

// Writes the report of the module slot (12 the main analysis) from the
// interface tables into a document the caller has started. tablePage is the
// page the table starts on; a row that finds the document on a later page is
// preceded there by "Interface Gains/Losses (cont.):" and the header. False
// for a slot outside 0 to 13 or when the title font could not be set.
bool PrintInterfaceReport(const Analysis& analysis, Session& session, const Settings& settings,
                          ReportDocument& doc, int module, int tablePage);

// The module slot the report was last written for, for the preview window's
// export; empty when it was not written yet.
std::optional<int> LastInterfaceReportModule();
