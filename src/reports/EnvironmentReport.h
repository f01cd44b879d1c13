#pragma once
#include "model/analysis/StateGroups.h"
// The environmental factors worksheet's report: both parameters'
// identification, the table of the environment parameters in use, the
// combined uncertainty due to the environment, its Pareto table and notes.
class ReportDocument;

// Writes the report ("Environment") from the stored environment tables.
// False when the title font could not be set.
bool PrintEnvironmentReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc);
