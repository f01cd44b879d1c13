/*
 * Binds the operator bias section of the analysis report at start-up.
 */
#include "worksheets/operator/OperatorAnalysisEntry.h"

#include "model/analysis/Session.h"
#include "reports/OperatorBiasReport.h"
#include "reports/WorksheetReports.h"

namespace {

ReportSectionWriter reportSection(const WorksheetReportItem&, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    session.LoadingForReport = true;
    // The view is built from the stored tables once, here, and each call prints that same view;
    // the captured references must outlive the writer.
    return [&, view = OperatorReportViewFromTables(analysis, session, settings)](int) {
        return PrintOperatorReport(analysis, session, settings, doc, view);
    };
}

}  // namespace

void bindOperatorAnalysisWorksheet() {
    bindWorksheetReports(WorksheetId::OperatorAnalysis, {.section = reportSection});
}
