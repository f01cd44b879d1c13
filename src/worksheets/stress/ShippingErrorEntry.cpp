/*
 * Connects the stress response worksheet to the main screen and the reports by registering an
 * opener, a report section and a Pareto chart under one worksheet id. The report and the chart
 * take their data from the analysis tables and not from an open window. The section hands back a
 * writer that is then called page by page.
 */
#include "worksheets/stress/ShippingErrorEntry.h"

#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "reports/ParetoAnalysis.h"
#include "reports/StressResponseReport.h"
#include "reports/WorksheetReports.h"
#include "ui/MainRowOpeners.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// Modal; OK reports the row back.
void openFromMainRow(const MainRowOpening& o) {
    ShowShippingErrorWorksheet(o.groups, o.services, o.owner, o.sourceRow, o.cancel, o.paintAgain);
}

ReportSectionWriter reportSection(const WorksheetReportItem&, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    ui().setHourglass(true);
    session.CurrentErrorSource = 10;
    session.ErrorFlag = false;
    // The view is built once and kept inside the writer, so it is not rebuilt for each page. The
    // analysis, session, settings and document are held by reference and must outlive the writer.
    return [&, view = StressReportViewFromTables(analysis)](int page) {
        return PrintStressReport(analysis, session, settings, doc, view, page);
    };
}

void paretoChart(const Analysis& analysis, Session& session, ParetoAnalysis& a) {
    a.caption = QStringLiteral("Stress Response Uncertainty Pareto Chart");
    const int n = std::clamp(int(analysis.stress.StressEventCount), 0, 30);
    SizeParetoComponents(a, n);
    for (int i = 1; i <= n; ++i)
        a.componentName[i] = analysis.stress.StressEventName[i];
    // With a total of 0 the chart keeps its caption and names, but gets no sizes and is not
    // weighed.
    if (analysis.stress.StressTotalUncertainty == 0.0)
        return;
    for (int i = 1; i <= n; ++i) {
        // What the event adds to the total: its response uncertainty, the
        // size of the coefficient times the stress uncertainty.
        a.componentSigma[i] = std::fabs(analysis.stress.StressUncertainty[i] *
                                        analysis.stress.StressResponseCoefficient[i]);
        a.componentIncluded[i] = -1;
    }
    // The degrees of freedom as the worksheet's column shows them: nothing
    // (or the infinity sign) reads as 0.
    QStringList types(n + 1);
    for (int i = 1; i <= n; ++i) {
        const double stored = analysis.stress.StressDegFreedom[i];
        // With the degrees-of-freedom display on, a stored 10 shows as 9 and counts as Type A
        // unless the event is flagged, while a stored 2 shows as 1 and counts as Type B. A stored
        // 5000 reads as 0, hence Type B too.
        const double shown = stored > 1.0 && stored < 5000.0
                                 ? (session.StressDegFreedomOption ? stored - 1.0 : stored)
                                 : 0.0;
        types[i] = shown <= 1.0 || analysis.stress.StressTypeBFlag[i] != 0 ? QStringLiteral("B")
                                                                           : QStringLiteral("A");
    }
    WeighParetoComponents(a, types);
}

}  // namespace

void bindShippingErrorWorksheet() {
    bindMainRowOpener(WorksheetId::ShippingError, openFromMainRow);
    bindWorksheetReports(WorksheetId::ShippingError,
                         {.section = reportSection, .pareto = paretoChart});
}
