/*
 * Registers the user-defined worksheet's section of the analysis report: creating the section sets
 * the session up for it, and the writer it returns prints the requested page.
 */
#include "worksheets/multivariate/UserErrorEntry.h"

#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "reports/MultivariateReport.h"
#include "reports/WorksheetReports.h"

namespace {

ReportSectionWriter reportSection(const WorksheetReportItem&, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    ui().setHourglass(true);
    session.CurrentErrorSource = 11;
    session.ErrorFlag = false;
    session.UserWorksheetInFullReport = -1;
    // The writer holds references, so analysis, session, settings and document must outlive it.
    return [&](int page) {
        return PrintUserWorksheetReport(analysis, session, settings, doc,
                                        CurrentUserWorksheetView(session), page);
    };
}

}  // namespace

void bindUserErrorWorksheet() {
    bindWorksheetReports(WorksheetId::UserError, {.section = reportSection});
}
