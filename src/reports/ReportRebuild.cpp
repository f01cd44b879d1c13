#include "reports/ReportRebuild.h"

#include <functional>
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
#include "reports/ReportStateGuard.h"
#include "reports/SamplingReport.h"
#include "reports/SmpcReport.h"
#include "reports/StressResponseReport.h"
#include "reports/TemplateReport.h"
#include "reports/ToleranceLimitReport.h"
#include "reports/UserSourceReport.h"

namespace {

// A writer's result: written, failed (told), or nothing to build from.
enum class Built { Written, Failed, Missing };

Built result(bool ok) {
    return ok ? Built::Written : Built::Failed;
}

using Writer = std::function<Built(ReportDocument&)>;

const std::vector<std::pair<QString, Writer>>& writers() {
    namespace K = ReportKinds;
    static const std::vector<std::pair<QString, Writer>> table{
        {K::Analysis, [](ReportDocument& d) { return result(BuildAnalysisReport(d)); }},
        {K::Notes,
         [](ReportDocument& d) {
             d.Text(isRtfText(PrintText) ? rtfToPlainText(PrintText) : PrintText);
             return Built::Written;
         }},
        {K::Environment, [](ReportDocument& d) { return result(PrintEnvironmentReport(d)); }},
        {K::Correlations,
         [](ReportDocument& d) {
             const CorrelationReportView* v = LastCorrelationReportView();
             return v ? result(PrintCorrelationReport(d, *v)) : Built::Missing;
         }},
        {K::Sampling,
         [](ReportDocument& d) {
             const SamplingReportCall* call = LastSamplingReportCall();
             if (!call)
                 return Built::Missing;
             CurrentModule = qint16(call->module);
             ReportTable = call->table;
             return result(PrintSamplingReport(d, call->view));
         }},
        {K::Random,
         [](ReportDocument& d) {
             const RandomSampleReportCall* call = LastRandomSampleReportCall();
             if (!call)
                 return Built::Missing;
             CurrentParameterKind = call->parameterKind;
             return result(PrintRandomSampleReport(d, call->meanDigits, call->deviationDigits, 1,
                                                   call->shownSampleSize));
         }},
        {K::CompError, [](ReportDocument& d) { return result(PrintComputationReport(d, 1)); }},
        {K::Interface, [](ReportDocument& d) { return result(PrintInterfaceReport(d, 1)); }},
        {K::Operator,
         [](ReportDocument& d) {
             // The open worksheet's view when it printed the report.
             return result(PrintOperatorReport(d, OperatorReportViewInUse()));
         }},
        {K::Stress,
         [](ReportDocument& d) {
             return result(PrintStressReport(d, StressReportViewFromTables(), 1));
         }},
        {K::Smpc, [](ReportDocument& d) { return result(PrintSmpcReport(d)); }},
        {K::SysModule, [](ReportDocument& d) { return result(PrintModuleReport(d, 1)); }},
        {K::UserWorksheet,
         [](ReportDocument& d) {
             return result(PrintUserWorksheetReport(d, CurrentUserWorksheetView(), 1));
         }},
        {K::UserSS,
         [](ReportDocument& d) {
             const UserSourceReportView* v = LastUserSourceReportView();
             return v ? result(PrintUserSourceReport(d, QStringLiteral("User"), *v, 1))
                      : Built::Missing;
         }},
        {K::ModuleSS,
         [](ReportDocument& d) {
             const UserSourceReportView* v = LastUserSourceReportView();
             return v ? result(PrintUserSourceReport(d, QStringLiteral("Module"), *v, 1))
                      : Built::Missing;
         }},
        {K::Template,
         [](ReportDocument& d) {
             // From the template copies, not from what another report left.
             PrintItemIdentification();
             return result(PrintTemplateReport(d));
         }},
        {K::Ordane, [](ReportDocument& d) { return result(PrintToleranceLimitSheet(d)); }},
        {K::Reliability,
         [](ReportDocument& d) {
             const ReliabilityReportData* data = LastReliabilityReportData();
             return data ? result(PrintReliabilityReport(d, *data)) : Built::Missing;
         }},
    };
    return table;
}

}  // namespace

QStringList RebuildableReportKinds() {
    QStringList kinds;
    for (const auto& [kind, writer] : writers())
        kinds << kind;
    return kinds;
}

int ExportOrientation(const QString& kind) {
    return kind == ReportKinds::UserWorksheet ? 1 : 0;
}

bool RebuildReport(ReportDocument& doc) {
    const QString kind = ReportKind;
    Built built = Built::Missing;
    {
        ReportStateGuard guard;
        PreviewRendering = -1;
        ErrorFlag = false;
        for (const auto& [name, writer] : writers())
            if (name == kind) {
                built = writer(doc);
                break;
            }
    }
    // The guard has put PreviewRendering and the rest back as they were.
    ErrorFlag = built == Built::Missing;
    return built == Built::Written;
}
