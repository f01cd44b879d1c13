/*
 * Finds the writer for the open session's report kind and runs it on working copies of the
 * analysis and session, so a report can be written again into another document. Writers come from
 * a fixed table followed by those that worksheets have bound. Several of them need what the last
 * print of their report remembered, such as a module, a view or a table, and give Missing when
 * there is none. RebuildReport turns the writer's outcome into its return value and the open
 * session's ErrorFlag.
 */
#include "reports/ReportRebuild.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/ComputationReport.h"
#include "reports/CorrelationReport.h"
#include "reports/EnvironmentReport.h"
#include "reports/InterfaceReport.h"
#include "reports/ModuleReport.h"
#include "reports/MultivariateReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReliabilityReport.h"
#include "reports/ReportWorkingCopy.h"
#include "reports/SamplingReport.h"
#include "reports/SmpcReport.h"
#include "reports/StressResponseReport.h"
#include "reports/SystemReport.h"
#include "reports/TemplateReport.h"
#include "reports/ToleranceLimitReport.h"
#include "reports/UserSourceReport.h"
#include "reports/WorksheetReports.h"

namespace {

// A writer's result: written, failed (told), or nothing to build from.
enum class Built { Written, Failed, Missing };

// Never gives Missing: a writer that finds nothing to print from returns that itself before it
// gets here.
Built result(bool ok) {
    return ok ? Built::Written : Built::Failed;
}

// A writer prints from the groups it is given: the report's working copies.
using Writer = std::function<Built(ReportDocument&, Analysis&, Session&, Settings&)>;

// The table is built on the first call and then shared. Its order matters twice: it is the order
// of the listed kinds, and the first entry with a matching name is the one that runs.
const std::vector<std::pair<QString, Writer>>& writers() {
    namespace K = ReportKinds;
    static const std::vector<std::pair<QString, Writer>> table{
        {K::Analysis,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             return result(BuildAnalysisReport(analysis, session, settings, d));
         }},
        {K::Notes,
         [](ReportDocument& d, Analysis&, Session& session, Settings&) {
             // The notes may be stored as RTF or as plain text, so only text recognised as RTF is
             // converted; converted or not, it goes to the document as one block.
             d.Text(isRtfText(session.PrintText) ? rtfToPlainText(session.PrintText)
                                                 : session.PrintText);
             return Built::Written;
         }},
        {K::Environment,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             return result(PrintEnvironmentReport(analysis, session, settings, d));
         }},
        {K::Correlations,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The view belongs to the last print of this report, not to the session, so before
             // any such print the pointer is null and the kind counts as Missing.
             const CorrelationReportView* v = LastCorrelationReportView();
             return v ? result(PrintCorrelationReport(analysis, session, settings, d, *v))
                      : Built::Missing;
         }},
        {K::Sampling,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const SamplingReportCall* call = LastSamplingReportCall();
             if (!call)
                 return Built::Missing;
             // PrintSamplingReport reads its rows from the session's ReportTable, which another
             // report may have filled since. The table saved with the call is put back first; this
             // is the working copy's table, so the open session isn't touched yet.
             session.ReportTable = call->table;
             return result(
                 PrintSamplingReport(analysis, session, settings, d, call->module, call->view));
         }},
        {K::Random,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const RandomSampleReportCall* call = LastRandomSampleReportCall();
             if (!call)
                 return Built::Missing;
             return result(PrintRandomSampleReport(analysis, session, settings, d, call->side,
                                                   call->meanDigits, call->deviationDigits, 1,
                                                   call->shownSampleSize));
         }},
        {K::CompError,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The optional is tested for having a value, not for being nonzero, so module 0 would
             // still be printed.
             const std::optional<int> module = LastComputationReportModule();
             return module
                        ? result(PrintComputationReport(analysis, session, settings, d, *module, 1))
                        : Built::Missing;
         }},
        {K::Interface,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const std::optional<int> module = LastInterfaceReportModule();
             return module
                        ? result(PrintInterfaceReport(analysis, session, settings, d, *module, 1))
                        : Built::Missing;
         }},
        {K::Operator,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The open worksheet's view when it printed the report.
             return result(
                 PrintOperatorReport(analysis, session, settings, d,
                                     OperatorReportViewInUse(analysis, session, settings)));
         }},
        {K::Stress,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The view is derived from the analysis tables on the spot, so this kind has no
             // remembered call to look for and never gives Missing.
             return result(PrintStressReport(analysis, session, settings, d,
                                             StressReportViewFromTables(analysis), 1));
         }},
        {K::Smpc,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             return result(PrintSmpcReport(analysis, session, settings, d));
         }},
        {K::SysModule,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const std::optional<int> module = LastModuleReportModule();
             return module ? result(PrintModuleReport(analysis, session, settings, d, *module, 1))
                           : Built::Missing;
         }},
        {K::System,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             return result(PrintSystemReport(analysis, session, settings, d));
         }},
        {K::UserWorksheet,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The view comes from the session copy passed in, so nothing has to be remembered
             // from an earlier print.
             return result(PrintUserWorksheetReport(analysis, session, settings, d,
                                                    CurrentUserWorksheetView(session), 1));
         }},
        {K::UserSS,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const UserSourceReportView* v = LastUserSourceReportView();
             return v ? result(PrintUserSourceReport(analysis, session, settings, d,
                                                     QStringLiteral("User"), *v, 1))
                      : Built::Missing;
         }},
        {K::ModuleSS,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // The user and module source reports read the same remembered view. Whichever of the
             // two was printed last supplies it; the kind only decides the word handed to the
             // writer.
             const UserSourceReportView* v = LastUserSourceReportView();
             return v ? result(PrintUserSourceReport(analysis, session, settings, d,
                                                     QStringLiteral("Module"), *v, 1))
                      : Built::Missing;
         }},
        {K::Template,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             // From the template copies, not from what another report left.
             const std::optional<ParameterSide> side = LastTemplateReportSide();
             if (!side)
                 return Built::Missing;
             // Has to run before the print below, which takes only the side and no view of its
             // own.
             ReprintTemplateIdentification(analysis, session, settings, *side);
             return result(PrintTemplateReport(analysis, session, settings, d, *side));
         }},
        {K::Ordane,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             return result(PrintToleranceLimitSheet(analysis, session, settings, d));
         }},
        {K::Reliability,
         [](ReportDocument& d, Analysis& analysis, Session& session, Settings& settings) {
             const ReliabilityReportData* data = LastReliabilityReportData();
             return data ? result(PrintReliabilityReport(analysis, session, settings, d, *data))
                         : Built::Missing;
         }},
    };
    return table;
}

// The writers of the table, then those the worksheets bound for kinds of
// their own.
std::vector<std::pair<QString, Writer>> allWriters() {
    // Works on a copy of the shared table, so appending the worksheets' writers doesn't grow the
    // static one with each call.
    std::vector<std::pair<QString, Writer>> all = writers();
    for (const WorksheetDescriptor& w : worksheetList()) {
        const WorksheetReports* bound = boundWorksheetPart<WorksheetReports>(w.id);
        // A worksheet takes part only when it has bound report functions and named both a kind and
        // a rebuild function.
        if (!bound || !bound->reportKind || !bound->rebuild)
            continue;
        // The lambda keeps its own copy of the function, so it doesn't refer to the loop's
        // variables after the loop has moved on.
        auto rebuild = bound->rebuild;
        all.emplace_back(*bound->reportKind, [rebuild](ReportDocument& d, Analysis& analysis,
                                                       Session& session, Settings& settings) {
            return result(rebuild(d, analysis, session, settings));
        });
    }
    return all;
}

}  // namespace

QStringList RebuildableReportKinds() {
    QStringList kinds;
    // A kind can occur twice, once in the table and once bound by a worksheet. It is listed once,
    // at its first place, which is also the writer RebuildReport picks.
    for (const auto& [kind, writer] : allWriters())
        if (!kinds.contains(kind))
            kinds << kind;
    return kinds;
}

int ExportOrientation(const QString& kind) {
    return kind == ReportKinds::UserWorksheet ? 1 : 0;
}

bool RebuildReport(const Analysis& openAnalysis, Session& openSession, Settings& settings,
                   ReportDocument& doc) {
    // The kind is read from the open session before the copy exists, so nothing a writer does to
    // its session can change which writer is chosen.
    const QString kind = openSession.ReportKind;
    // Stays Missing when the loop finds no writer, so an unknown kind and a report with no
    // remembered data end the same way.
    Built built = Built::Missing;
    {
        // The inner block ends the copy's life before ErrorFlag is set below. Its destructor hands
        // the report table, last row and report name back to openSession and restores the page
        // handler, whatever the writer's outcome.
        ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
        Analysis& analysis = copy.analysis();
        Session& session = copy.session();
        session.PreviewRendering = -1;
        // The copy inherits the open session's flag; clearing it keeps an earlier error from being
        // seen by this writer.
        session.ErrorFlag = false;
        for (const auto& [name, writer] : allWriters())
            if (name == kind) {
                built = writer(doc, analysis, session, settings);
                // Stopping at the first match also keeps a second writer of the same kind from
                // adding its report to the same document.
                break;
            }
    }
    // PreviewRendering and the rest were set on the copies only.
    openSession.ErrorFlag = built == Built::Missing;
    // Failed and Missing both return false; the flag tells them apart. Failed leaves ErrorFlag
    // false, Missing sets it.
    return built == Built::Written;
}
