#pragma once
#include <optional>
#include "model/analysis/StateGroups.h"
// The computation error worksheet's report: the calculated variables with
// the errors their carried digits give, and the combined computation
// uncertainty, for the main analysis or one system module.
class ReportDocument;

// Writes the report for the module slot (12 the main analysis). tablePage is
// the page the results table starts on; a row that finds the document on a
// later page is preceded there by the continuation heading and the header.
// False for a slot outside 0 to 13 or when the title font could not be set.
bool PrintComputationReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc, int module, int tablePage);

// The module slot the report was last written for, for the preview window's
// export; empty when it was not written yet.
std::optional<int> LastComputationReportModule();
