#include <optional>

#include "core/ComputationErrors.h"
#include "core/EnvironmentTable.h"
#include "core/SamplingReportTable.h"
#include "data/ui/UnitsSelection.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisReport.h"
#include "reports/ComputationReport.h"
#include "reports/EnvironmentReport.h"
#include "reports/ModuleReport.h"
#include "reports/MultivariateReport.h"
#include "reports/OperatorBiasReport.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReportWorkingCopy.h"
#include "reports/SamplingReport.h"
#include "reports/SmpcReport.h"
#include "reports/StressResponseReport.h"
#include "reports/SystemReport.h"
#include "reports/TemplateReport.h"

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

bool parameterSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                      ReportDocument& doc, bool subject, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    if (subject) {
        LoadSUUnitID(analysis, session);
        letMessagesRun();
        PutTemplateUnitID(session);
        letMessagesRun();
        LoadSUParameter(analysis, session);
        letMessagesRun();
    } else {
        LoadMTEUnitID(analysis, session);
        letMessagesRun();
        PutTemplateUnitID(session);
        letMessagesRun();
        LoadMTEParameter(analysis, session);
        letMessagesRun();
    }
    PutTemplateParameter(analysis, session);
    letMessagesRun();
    session.ActiveParameterIndex = subject ? 0 : 1;
    session.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    // Each parameter prints its own stored option, whatever was printed before.
    session.DegFreedomOption = subject ? session.SUDegFreedomOption : session.MTEDegFreedomOption;
    PrintItemIdentification(analysis, session, settings);
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintTemplateReport(analysis, session, settings, doc);
    letMessagesRun();
    return ok;
}

bool randomSampleSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                         ReportDocument& doc, bool subject, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    session.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    const SampleDigits digits = RandomSampleDigits(analysis, session);
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintRandomSampleReport(analysis, session, settings, doc, digits.meanDigits,
                                            digits.deviationDigits, page);
    letMessagesRun();
    return ok;
}

// What the digital sampling worksheet shows for the main analysis, from its
// tables.
SamplingReportView mainSamplingView(Analysis& analysis) {
    constexpr std::size_t m = 12;
    SamplingReportView v;
    v.systemName = analysis.SystemName;
    v.moduleName = analysis.SystemModuleTable.ModuleName[m];
    v.moduleNumber = QString::number(m);
    v.inputMeasArea = analysis.MeasurementArea;
    v.nominalValue =
        formatNumber(analysis.SUParameter.NominalValue, analysis.SUParameter.NominalValueFormat);
    v.nominalUnits = analysis.SUParameter.NominalUnits;
    v.offsetUnits = analysis.SUParameter.OffsetUnits;
    v.total =
        analysis.SamplingTotalUncertainty[m] == 0.0
            ? QString()
            : formatNumber(analysis.SamplingTotalUncertainty[m], analysis.SamplingTotalFormat[m]);
    v.totalUnits = analysis.SUParameter.OffsetUnits;
    return v;
}

// The units lists that the sampling table's opening steps select in, as the
// worksheet's do.
sampling::UnitsListServices samplingUnitsLists(Analysis& analysis, Settings& settings) {
    return {[&settings](double value, const QString& unitsA, const QString& unitsB, double& result,
                        const QString& area) {
                ApplyUnitsSelection(settings, value, unitsA, unitsB, result, area);
            },
            [&analysis](qint16& digits, double nominal) {
                UnitsDigitsFromCombo(analysis, digits, nominal);
            }};
}

bool samplingSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                     ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    session.CurrentModule = 12;
    session.CurrentModuleRow = 1;
    ui().setHourglass(true);
    session.WorksheetParameterRole = QStringLiteral("MTE");
    analysis.SystemName = analysis.MTEParameter.ParameterName;
    analysis.SystemModuleTable.ModuleName[12] = QStringLiteral("Digital Processing Uncertainty");
    session.LoadingForReport = true;
    // A worksheet open for its own report has filled the table already.
    if (!session.WorksheetOpenForReport[7])
        sampling::FillSamplingReportTable(analysis, session, 12,
                                          samplingUnitsLists(analysis, settings));
    const SamplingReportView view = mainSamplingView(analysis);
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSamplingReport(analysis, session, settings, doc, view);
    letMessagesRun();
    return ok;
}

bool computationSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                        ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    session.CurrentModule = 12;
    session.CurrentModuleRow = 2;
    session.ComputationWorksheetUpdated = false;
    // ---- begin: computation error worksheet ----
    // The rows and the total as the worksheet computes them when it opens.
    if (!session.WorksheetOpenForReport[8])
        computation::ComputeComputationSlot(analysis, 12);
    // ---- end: computation error worksheet ----
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintComputationReport(analysis, session, settings, doc, page);
    letMessagesRun();
    return ok;
}

bool operatorSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                     ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    session.LoadingForReport = true;
    const OperatorReportView view = OperatorReportViewFromTables(analysis, session, settings);
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintOperatorReport(analysis, session, settings, doc, view);
    letMessagesRun();
    return ok;
}

bool stressSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                   ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    ui().setHourglass(true);
    session.CurrentErrorSource = 10;
    session.ErrorFlag = false;
    const StressReportView view = StressReportViewFromTables(analysis);
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintStressReport(analysis, session, settings, doc, view, page);
    letMessagesRun();
    return ok;
}

bool environmentInUse(Analysis& analysis) {
    for (int i = 1; i <= 5; ++i)
        if (analysis.EnvParamCoefficient[i] != 0.0)
            return true;
    return false;
}

bool environmentSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                        ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    // The table as the worksheet would show it, without the window.
    environment::ComputeEnvironmentRecords(analysis, session);
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintEnvironmentReport(analysis, session, settings, doc);
    letMessagesRun();
    return ok;
}

bool userWorksheetSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                          ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    ui().setHourglass(true);
    session.CurrentErrorSource = 11;
    session.ErrorFlag = false;
    session.UserWorksheetInFullReport = -1;
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintUserWorksheetReport(analysis, session, settings, doc,
                                             CurrentUserWorksheetView(session), page);
    letMessagesRun();
    return ok;
}

bool smpcSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                 ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSmpcReport(analysis, session, settings, doc);
    letMessagesRun();
    return ok;
}

bool systemSection(Analysis& openAnalysis, Session& openSession, Settings& settings,
                   ReportDocument& doc, bool printed) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSystemReport(analysis, session, settings, doc);
    letMessagesRun();
    return ok;
}

bool moduleSections(Analysis& openAnalysis, Session& openSession, Settings& settings,
                    ReportDocument& doc) {
    ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
    Analysis& analysis = copy.analysis();
    Session& session = copy.session();
    for (int m = 1; m <= analysis.ModuleCount; ++m) {
        // Every module on a page of its own; an empty document has its page.
        if (!doc.isEmpty())
            doc.NewPage();
        session.CurrentModule = m;
        letMessagesRun();
        if (!PrintModuleReport(analysis, session, settings, doc, doc.CurrentPage()))
            return false;
        letMessagesRun();
    }
    return true;
}

}  // namespace

bool PrintAnalysisReportSections(Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& doc, bool printed) {
    const auto& selected = session.ReportSectionSelected;
    const auto section = [&](int index, auto write) {
        if (!selected[std::size_t(index)])
            return true;
        if (!write(doc, printed))
            return false;
        printed = true;
        return true;
    };
    if (!section(3,
                 [&](ReportDocument& d, bool p) {
                     return parameterSection(analysis, session, settings, d, true, p);
                 }) ||
        !section(4,
                 [&](ReportDocument& d, bool p) {
                     return parameterSection(analysis, session, settings, d, false, p);
                 }) ||
        !section(5,
                 [&](ReportDocument& d, bool p) {
                     return randomSampleSection(analysis, session, settings, d, true, p);
                 }) ||
        !section(6,
                 [&](ReportDocument& d, bool p) {
                     return randomSampleSection(analysis, session, settings, d, false, p);
                 }) ||
        !section(7, [&](ReportDocument& d,
                        bool p) { return samplingSection(analysis, session, settings, d, p); }) ||
        !section(8,
                 [&](ReportDocument& d, bool p) {
                     return computationSection(analysis, session, settings, d, p);
                 }) ||
        !section(9, [&](ReportDocument& d,
                        bool p) { return operatorSection(analysis, session, settings, d, p); }) ||
        !section(10, [&](ReportDocument& d, bool p) {
            return stressSection(analysis, session, settings, d, p);
        }))
        return false;
    if (environmentInUse(analysis) && !section(11, [&](ReportDocument& d, bool p) {
            return environmentSection(analysis, session, settings, d, p);
        }))
        return false;
    if (!section(12,
                 [&](ReportDocument& d, bool p) {
                     return userWorksheetSection(analysis, session, settings, d, p);
                 }) ||
        !section(17, [&](ReportDocument& d, bool p) {
            return smpcSection(analysis, session, settings, d, p);
        }))
        return false;
    // The system section leaves the mark as it found it.
    if (selected[18] && !systemSection(analysis, session, settings, doc, printed))
        return false;
    if (selected[19] && !moduleSections(analysis, session, settings, doc))
        return false;
    ui().setHourglass(false);
    return true;
}
