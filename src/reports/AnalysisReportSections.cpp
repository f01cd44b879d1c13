#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/ComputationErrors.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/ComputationReport.h"
#include "reports/ModuleReport.h"
#include "reports/ReportWorkingCopy.h"
#include "reports/SmpcReport.h"
#include "reports/SystemReport.h"
#include "reports/TemplateReport.h"
#include "reports/WorksheetReports.h"

namespace {

// The page break before a section, once anything was printed; the page the
// section's writer starts on.
int breakPage(ReportDocument& doc, bool printed) {
    if (printed)
        doc.NewPage();
    return doc.CurrentPage();
}

void letMessagesRun() {
    ui().processEvents();
}

// What a section's preparation hands back: its writer, given the page the
// section starts on.
using SectionWriter = ReportSectionWriter;
// A section's preparation: readies the working copy and returns the writer.
using Section = std::function<SectionWriter(Analysis&, Session&, Settings&, ReportDocument&)>;

// Every section prints from a working copy of its own, on a page of its own
// once anything was printed, with the messages let run about its writer.
bool printSection(const Analysis& openAnalysis, Session& openSession, Settings& settings,
                  ReportDocument& doc, bool printed, const Section& section) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    const SectionWriter write = section(copy.analysis(), copy.session(), settings, doc);
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = write(page);
    letMessagesRun();
    return ok;
}

SectionWriter parameterSection(ParameterSide side, Analysis& analysis, Session& session,
                               Settings& settings, ReportDocument& doc) {
    const bool subject = side == ParameterSide::Subject;
    // The side's item and parameter, as the template shows them.
    ItemRecord item;
    ParameterRecord parameter;
    const RecordCopies copies = recordCopiesOf(session, item, parameter);
    LoadParameterOf(analysis.records, copies, subject);
    letMessagesRun();
    PutTemplateUnitID(copies);
    letMessagesRun();
    PutTemplateParameter(analysis.records, copies);
    letMessagesRun();
    session.ActiveParameterIndex = subject ? 0 : 1;
    // Each parameter prints its own stored option, whatever was printed before.
    session.DegFreedomOption = session.ParameterDegFreedomOption[side];
    PrintItemIdentification(analysis, session, settings, side, item, parameter);
    return [&, side](int) { return PrintTemplateReport(analysis, session, settings, doc, side); };
}

SectionWriter computationSection(Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& doc) {
    session.ComputationWorksheetUpdated = false;
    // ---- begin: computation error worksheet ----
    // The rows and the total as the worksheet computes them when it opens.
    if (!session.WorksheetOpenForReport[8])
        computation::ComputeComputationSlot(analysis, 12);
    // ---- end: computation error worksheet ----
    return [&](int page) {
        return PrintComputationReport(analysis, session, settings, doc, 12, page);
    };
}

SectionWriter smpcSection(const Analysis& analysis, Session& session, Settings& settings,
                          ReportDocument& doc) {
    return [&](int) { return PrintSmpcReport(analysis, session, settings, doc); };
}

SectionWriter systemSection(const Analysis& analysis, Session& session, Settings& settings,
                            ReportDocument& doc) {
    return [&](int) { return PrintSystemReport(analysis, session, settings, doc); };
}

bool moduleSections(const Analysis& openAnalysis, Session& openSession, Settings& settings,
                    ReportDocument& doc) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        // Every module on a page of its own; an empty document has its page.
        if (!doc.isEmpty())
            doc.NewPage();
        letMessagesRun();
        if (!PrintModuleReport(analysis, session, settings, doc, m, doc.CurrentPage()))
            return false;
        letMessagesRun();
    }
    return true;
}

}  // namespace

bool PrintAnalysisReportSections(const Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& doc, bool printed) {
    struct Entry {
        int index;
        Section section;
        bool (*inUse)(const Analysis&) = nullptr;
    };
    std::vector<Entry> entries = {
        {3, std::bind_front(parameterSection, ParameterSide::Subject)},
        {4, std::bind_front(parameterSection, ParameterSide::Measuring)},
        {8, computationSection},
        {17, smpcSection},
    };
    // The worksheets that bound a section of their own, in the order of the items.
    for (const WorksheetDescriptor& w : worksheetList())
        if (const WorksheetReports* bound = boundWorksheetPart<WorksheetReports>(w.id);
            bound && bound->section)
            for (const WorksheetReportItem& item : w.reportItems)
                entries.push_back(
                    {item.row, std::bind_front(bound->section, item), bound->sectionInUse});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.index < y.index; });
    const auto& selected = session.ReportSectionSelected;
    for (const Entry& e : entries) {
        if (!selected[std::size_t(e.index)] || (e.inUse && !e.inUse(analysis)))
            continue;
        if (!printSection(analysis, session, settings, doc, printed, e.section))
            return false;
        printed = true;
    }
    // The system section leaves the mark as it found it.
    if (selected[18] && !printSection(analysis, session, settings, doc, printed, systemSection))
        return false;
    if (selected[19] && !moduleSections(analysis, session, settings, doc))
        return false;
    ui().setHourglass(false);
    return true;
}
