#pragma once
// The operator bias worksheet's report: both parameters' identification, the
// two-row table of the operator bias of the subject and the measuring
// parameter, the summary with the total and its degrees of freedom, and the
// notes.
#include <QString>
#include <array>
#include <functional>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// What the operator worksheet shows: the table rows 1 (subject) and 2
// (measuring), cells 1 to 8 (element 0 unused), and its result panels.
struct OperatorReportView {
    std::array<std::array<QString, 9>, 3> rows;
    QString suUncertainty, mteUncertainty, totalUncertainty, correlation;
};

// The view from the stored operator tables, for a report without the window.
OperatorReportView OperatorReportViewFromTables(const Analysis& analysis, Session& session,
                                                const Settings& settings);

// ---- begin: the open worksheet's view ----
// The open operator worksheet names itself as the source of the view (an
// empty function when it closes); the report built again for an export of
// its preview then shows what the window shows.
void setOperatorReportViewSource(std::function<OperatorReportView()> source);
// The open worksheet's view, else the one from the stored tables.
OperatorReportView OperatorReportViewInUse(const Analysis& analysis, Session& session,
                                           const Settings& settings);
// ---- end: the open worksheet's view ----

// Writes the report ("Operator"). False when the title font could not be set.
bool PrintOperatorReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, const OperatorReportView& view);
