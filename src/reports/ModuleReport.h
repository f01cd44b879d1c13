#pragma once
// The report of one module of the system analysis: its name and quantities,
// the table of its parameter rows, the summary of its input and output, and
// as the report settings ask its Pareto table, output and coefficient
// equations and notes.
#include <QString>
#include <optional>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// The module's evaluation category from the rows that have a component (a
// coefficient other than 0, of either sign, and a positive standard
// uncertainty): "A" from a sample alone, "B" without one, "A,B" for both or a
// sample smaller than the uncertainty; empty when no row counts.
QString ModuleCategory(const Analysis& analysis, int module);

// Writes the report ("SysModule") of the module slot; startPage is the page
// it starts on. False for a slot outside 0 to 13 or when the title font could
// not be set.
bool PrintModuleReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, int module, int startPage);

// The module slot the report was last written for, for the preview window's
// export; empty when it was not written yet.
std::optional<int> LastModuleReportModule();
