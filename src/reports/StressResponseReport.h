#pragma once
// The stress response worksheet's report: the subject parameter, the table of
// stress events with their limits, uncertainties and responses, the combined
// stress response uncertainty, its Pareto table and the notes.
#include <QString>
#include "model/analysis/StateGroups.h"

class ReportDocument;
struct StressWorksheet;

// What the stress worksheet shows: the events its grid holds and the text of
// its total degrees of freedom (the infinity sign when infinite).
struct StressReportView {
    int eventRows = 0;
    QString totalDegFreedomText;
};

// The view from the stored events, for a report without the window.
StressReportView StressReportViewFromTables(const Analysis& analysis);

// The evaluation type of the stress events 1 to StressEventCount that have an
// uncertainty: "A", "B", "A,B" or empty when none has.
QString StressEventsType(const StressWorksheet& stress);

// Writes the report ("Stress"). tablePage is the page the event table starts
// on; a row that finds the document on a later page is preceded there by
// "Analysis Results: (cont.)" and the header. False when the title font could
// not be set.
bool PrintStressReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, const StressReportView& view, int tablePage);
