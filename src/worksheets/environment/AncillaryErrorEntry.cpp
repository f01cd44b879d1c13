/*
 * Binds the environmental factors worksheet to its report section, to the test for whether that
 * section prints, and to its Pareto chart. The table is computed from the analysis, so the window
 * need not have been opened.
 */
#include "worksheets/environment/AncillaryErrorEntry.h"

#include <vector>

#include "core/EnvironmentTable.h"
#include "core/UncertaintyTypes.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "reports/EnvironmentReport.h"
#include "reports/ParetoAnalysis.h"
#include "reports/WorksheetReports.h"

namespace {

// The section prints once a parameter of the first five has a coefficient.
bool reportInUse(const Analysis& analysis) {
    // Parameters are counted from 1; a negative coefficient counts as well, since only exactly 0
    // means unused.
    for (int i = 1; i <= 5; ++i)
        if (analysis.environment.EnvParamCoefficient[i] != 0.0)
            return true;
    return false;
}

ReportSectionWriter reportSection(const WorksheetReportItem&, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    // The table as the worksheet would show it, without the window.
    environment::ComputeEnvironmentRecords(analysis, session);
    // The writer holds references, so the analysis, session, settings and document must outlive
    // it.
    return [&](int) { return PrintEnvironmentReport(analysis, session, settings, doc); };
}

double correlation(const Analysis& analysis, int i, int j) {
    const auto& rho = analysis.environment.EnvCorrelationMatrix;
    // A pair the matrix does not hold counts as uncorrelated.
    return rho.contains(i, j) ? rho.at(i, j) : 0.0;
}

void paretoChart(const Analysis& analysis, Session& session, ParetoAnalysis& a) {
    a.caption = QStringLiteral("Environmental Factors Uncertainty Pareto Chart");
    SizeParetoComponents(a, 10);
    for (int i = 1; i <= 10; ++i)
        a.componentName[i] = analysis.environment.EnvParamName[i];
    // With no variance there is nothing to weigh, so the chart keeps its names but gets no sigmas
    // or weights here.
    if (analysis.environment.EnvTotalVariance == 0.0)
        return;
    std::vector<std::vector<double>> rho(11, std::vector<double>(11));
    for (int i = 1; i <= 10; ++i) {
        a.componentSigma[i] = analysis.environment.EnvParamStdUncertainty[i];
        a.componentIncluded[i] = -1;
        // Row 10 stays zero; its pairs with lower parameters are already in rows 1 to 9, column
        // 10.
        if (i <= 9)
            for (int j = 1; j <= 10; ++j)
                rho[i][j] = correlation(analysis, i, j);
    }
    WeighParetoComponents(a, AssignUncertaintyTypes(analysis, session, 10, a.context), rho);
}

}  // namespace

void bindAncillaryErrorWorksheet() {
    bindWorksheetReports(
        WorksheetId::AncillaryError,
        {.section = reportSection, .sectionInUse = reportInUse, .pareto = paretoChart});
}
