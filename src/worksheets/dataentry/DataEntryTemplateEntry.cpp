#include "worksheets/dataentry/DataEntryTemplateEntry.h"

#include "model/analysis/Session.h"
#include "reports/RandomSampleReport.h"
#include "reports/WorksheetReports.h"

namespace {

// The item of the subject parameter's sample (parameter 2) or the measuring
// parameter's (1).
ReportSectionWriter reportSection(const WorksheetReportItem& item, Analysis& analysis,
                                  Session& session, Settings& settings, ReportDocument& doc) {
    const bool subject = item.dataEntryParameter == 2;
    session.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    const SampleDigits digits = RandomSampleDigits(analysis, session);
    return [&, digits](int page) {
        return PrintRandomSampleReport(analysis, session, settings, doc, digits.meanDigits,
                                       digits.deviationDigits, page);
    };
}

}  // namespace

void bindDataEntryTemplate() {
    bindWorksheetReports(WorksheetId::DataEntry, {.section = reportSection});
}
