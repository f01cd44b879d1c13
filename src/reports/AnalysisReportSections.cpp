#include "reports/AnalysisReport.h"

// The selected sections of the analysis report come with their writers; until
// then the report ends after its summary.
bool PrintAnalysisReportSections(ReportDocument& /*document*/, bool /*printed*/) {
    return true;
}
