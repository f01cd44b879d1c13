#pragma once
// The analysis report of the main screen ("Analysis"): the cover and the
// measurement process summary with its results table, and the projected
// uncertainty growth when its section is selected.
class ReportDocument;

// Writes the report into document (emptied first) and sets ReportProduced.
// Sections beyond the summary and the growth are not written yet.
void BuildAnalysisReport(ReportDocument& document);
