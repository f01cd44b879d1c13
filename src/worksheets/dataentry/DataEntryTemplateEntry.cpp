/*
 * Supplies the analysis report with its section for a sampled parameter: the binding registers a
 * factory, which settles the side and its digits once for each report item and returns a writer
 * that is then called page by page.
 */
#include "worksheets/dataentry/DataEntryTemplateEntry.h"

#include "model/analysis/Session.h"
#include "reports/RandomSampleReport.h"
#include "reports/WorksheetReports.h"

namespace {

// The item of the subject parameter's sample (parameter 2) or the measuring
// parameter's (1).
ReportSectionWriter reportSection(const WorksheetReportItem& item, Analysis& analysis,
                                  Session& session, Settings& settings, ReportDocument& doc) {
    const ParameterSide side =
        item.dataEntryParameter == 2 ? ParameterSide::Subject : ParameterSide::Measuring;
    const SampleDigits digits = RandomSampleDigits(analysis, side);
    // The writer runs after this function has returned: side and digits are locals and go in by
    // value, while analysis, session, settings and doc are the caller's objects and must last
    // until the final page.
    return [&, side, digits](int page) {
        return PrintRandomSampleReport(analysis, session, settings, doc, side, digits.meanDigits,
                                       digits.deviationDigits, page);
    };
}

}  // namespace

void bindDataEntryTemplate() {
    bindWorksheetReports(WorksheetId::DataEntry, {.section = reportSection});
}
