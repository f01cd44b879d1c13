#pragma once
// What the reports ask of an error-source worksheet: its section of the
// analysis report, its Pareto chart and the report a preview builds again.
// Each worksheet family binds them by its id at start-up; the report writers
// loop over what is bound and name no worksheet.
#include <QString>
#include <functional>

#include "model/WorksheetList.h"
#include "model/analysis/StateGroups.h"

class ReportDocument;
struct ParetoAnalysis;

// A section's writer, given the page the section starts on.
using ReportSectionWriter = std::function<bool(int page)>;

struct WorksheetReports {
    // Readies the working copy for the worksheet's report item and returns
    // the writer of its section.
    ReportSectionWriter (*section)(const WorksheetReportItem& item, Analysis&, Session&, Settings&,
                                   ReportDocument&) = nullptr;
    // Whether the section prints for the analysis. Null: whenever selected.
    bool (*sectionInUse)(const Analysis&) = nullptr;
    // Fills the components of the Pareto chart for the worksheet's screen
    // (its caption, names, sigmas, inclusion and weights).
    void (*pareto)(const Analysis&, Session&, ParetoAnalysis&) = nullptr;
    // The report kind that a preview builds again, and its writer; false
    // when it failed.
    const QString* reportKind = nullptr;
    bool (*rebuild)(ReportDocument&, Analysis&, Session&, Settings&) = nullptr;
};

inline void bindWorksheetReports(WorksheetId id, WorksheetReports reports) {
    worksheetParts<WorksheetReports>()[id] = reports;
}
