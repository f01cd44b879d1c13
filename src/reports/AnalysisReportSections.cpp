#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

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

SectionWriter parameterSection(bool subject, Analysis& analysis, Session& session,
                               Settings& settings, ReportDocument& doc) {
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
    return [&](int) { return PrintTemplateReport(analysis, session, settings, doc); };
}

SectionWriter randomSampleSection(bool subject, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    session.CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    const SampleDigits digits = RandomSampleDigits(analysis, session);
    return [&, digits](int page) {
        return PrintRandomSampleReport(analysis, session, settings, doc, digits.meanDigits,
                                       digits.deviationDigits, page);
    };
}

// What the digital sampling worksheet shows for the main analysis, from its
// tables.
SamplingReportView mainSamplingView(const Analysis& analysis) {
    constexpr std::size_t m = 12;
    SamplingReportView v;
    v.systemName = analysis.system.SystemName;
    v.moduleName = analysis.system.SystemModuleTable.ModuleName[m];
    v.moduleNumber = QString::number(m);
    v.inputMeasArea = analysis.records.MeasurementArea;
    v.nominalValue = formatNumber(analysis.records.SUParameter.NominalValue,
                                  analysis.records.SUParameter.NominalValueFormat);
    v.nominalUnits = analysis.records.SUParameter.NominalUnits;
    v.offsetUnits = analysis.records.SUParameter.OffsetUnits;
    v.total = analysis.sampling[m].SamplingTotalUncertainty == 0.0
                  ? QString()
                  : formatNumber(analysis.sampling[m].SamplingTotalUncertainty,
                                 analysis.sampling[m].SamplingTotalFormat);
    v.totalUnits = analysis.records.SUParameter.OffsetUnits;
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

SectionWriter samplingSection(Analysis& analysis, Session& session, Settings& settings,
                              ReportDocument& doc) {
    ui().setHourglass(true);
    session.WorksheetParameterRole = QStringLiteral("MTE");
    analysis.system.SystemName = analysis.records.MTEParameter.ParameterName;
    analysis.system.SystemModuleTable.ModuleName[12] =
        QStringLiteral("Digital Processing Uncertainty");
    session.LoadingForReport = true;
    // A worksheet open for its own report has filled the table already.
    if (!session.WorksheetOpenForReport[7])
        sampling::FillSamplingReportTable(analysis, session, 12,
                                          samplingUnitsLists(analysis, settings));
    return [&, view = mainSamplingView(analysis)](int) {
        return PrintSamplingReport(analysis, session, settings, doc, 12, view);
    };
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

SectionWriter operatorSection(Analysis& analysis, Session& session, Settings& settings,
                              ReportDocument& doc) {
    session.LoadingForReport = true;
    return [&, view = OperatorReportViewFromTables(analysis, session, settings)](int) {
        return PrintOperatorReport(analysis, session, settings, doc, view);
    };
}

bool environmentInUse(const Analysis& analysis) {
    for (int i = 1; i <= 5; ++i)
        if (analysis.environment.EnvParamCoefficient[i] != 0.0)
            return true;
    return false;
}

SectionWriter environmentSection(Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& doc) {
    // The table as the worksheet would show it, without the window.
    environment::ComputeEnvironmentRecords(analysis, session);
    return [&](int) { return PrintEnvironmentReport(analysis, session, settings, doc); };
}

SectionWriter userWorksheetSection(Analysis& analysis, Session& session, Settings& settings,
                                   ReportDocument& doc) {
    ui().setHourglass(true);
    session.CurrentErrorSource = 11;
    session.ErrorFlag = false;
    session.UserWorksheetInFullReport = -1;
    return [&](int page) {
        return PrintUserWorksheetReport(analysis, session, settings, doc,
                                        CurrentUserWorksheetView(session), page);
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

bool PrintAnalysisReportSections(Analysis& analysis, Session& session, Settings& settings,
                                 ReportDocument& doc, bool printed) {
    struct Entry {
        int index;
        Section section;
        bool (*inUse)(const Analysis&) = nullptr;
    };
    std::vector<Entry> entries = {
        {3, std::bind_front(parameterSection, true)},
        {4, std::bind_front(parameterSection, false)},
        {5, std::bind_front(randomSampleSection, true)},
        {6, std::bind_front(randomSampleSection, false)},
        {7, samplingSection},
        {8, computationSection},
        {9, operatorSection},
        {11, environmentSection, environmentInUse},
        {12, userWorksheetSection},
        {17, smpcSection},
    };
    // The worksheets that bound a section of their own, in the order of the items.
    for (const WorksheetDescriptor& w : worksheetList())
        if (const WorksheetReports* bound = boundWorksheetPart<WorksheetReports>(w.id);
            bound && bound->section)
            for (const WorksheetReportItem& item : w.reportItems)
                entries.push_back({item.row, std::bind_front(bound->section, item)});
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
