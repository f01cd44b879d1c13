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
#include "reports/ReportStateGuard.h"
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

bool parameterSection(ReportDocument& doc, bool subject, bool printed) {
    ReportStateGuard guard;
    if (subject) {
        LoadSUUnitID(gAnalysis, gSession);
        letMessagesRun();
        PutTemplateUnitID(gSession);
        letMessagesRun();
        LoadSUParameter(gAnalysis, gSession);
        letMessagesRun();
    } else {
        LoadMTEUnitID(gAnalysis, gSession);
        letMessagesRun();
        PutTemplateUnitID(gSession);
        letMessagesRun();
        LoadMTEParameter(gAnalysis, gSession);
        letMessagesRun();
    }
    PutTemplateParameter(gAnalysis, gSession);
    letMessagesRun();
    ActiveParameterIndex = subject ? 0 : 1;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    // Each parameter prints its own stored option, whatever was printed before.
    DegFreedomOption = subject ? SUDegFreedomOption : MTEDegFreedomOption;
    PrintItemIdentification();
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintTemplateReport(doc);
    letMessagesRun();
    return ok;
}

bool randomSampleSection(ReportDocument& doc, bool subject, bool printed) {
    ReportStateGuard guard;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    const SampleDigits digits = RandomSampleDigits();
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintRandomSampleReport(doc, digits.meanDigits, digits.deviationDigits, page);
    letMessagesRun();
    return ok;
}

// What the digital sampling worksheet shows for the main analysis, from its
// tables.
SamplingReportView mainSamplingView() {
    constexpr std::size_t m = 12;
    SamplingReportView v;
    v.systemName = SystemName;
    v.moduleName = SystemModuleTable.ModuleName[m];
    v.moduleNumber = QString::number(m);
    v.inputMeasArea = MeasurementArea;
    v.nominalValue = formatNumber(SUParameter.NominalValue, SUParameter.NominalValueFormat);
    v.nominalUnits = SUParameter.NominalUnits;
    v.offsetUnits = SUParameter.OffsetUnits;
    v.total = SamplingTotalUncertainty[m] == 0.0
                  ? QString()
                  : formatNumber(SamplingTotalUncertainty[m], SamplingTotalFormat[m]);
    v.totalUnits = SUParameter.OffsetUnits;
    return v;
}

// The units lists that the sampling table's opening steps select in, as the
// worksheet's do.
sampling::UnitsListServices samplingUnitsLists() {
    return {ApplyUnitsSelection,
            [](qint16& digits, double nominal) { UnitsDigitsFromCombo(digits, nominal); }};
}

bool samplingSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    CurrentModule = 12;
    CurrentModuleRow = 1;
    ui().setHourglass(true);
    WorksheetParameterRole = QStringLiteral("MTE");
    SystemName = MTEParameter.ParameterName;
    SystemModuleTable.ModuleName[12] = QStringLiteral("Digital Processing Uncertainty");
    LoadingForReport = true;
    // A worksheet open for its own report has filled the table already.
    if (!WorksheetOpenForReport[7])
        sampling::FillSamplingReportTable(gAnalysis, gSession, 12, samplingUnitsLists());
    const SamplingReportView view = mainSamplingView();
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSamplingReport(doc, view);
    letMessagesRun();
    return ok;
}

bool computationSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    CurrentModule = 12;
    CurrentModuleRow = 2;
    ComputationWorksheetUpdated = false;
    // ---- begin: computation error worksheet ----
    // The rows and the total as the worksheet computes them when it opens.
    if (!WorksheetOpenForReport[8])
        computation::ComputeComputationSlot(gAnalysis, 12);
    // ---- end: computation error worksheet ----
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintComputationReport(doc, page);
    letMessagesRun();
    return ok;
}

bool operatorSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    LoadingForReport = true;
    const OperatorReportView view = OperatorReportViewFromTables();
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintOperatorReport(doc, view);
    letMessagesRun();
    return ok;
}

bool stressSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    ui().setHourglass(true);
    CurrentErrorSource = 10;
    ErrorFlag = false;
    const StressReportView view = StressReportViewFromTables();
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintStressReport(doc, view, page);
    letMessagesRun();
    return ok;
}

bool environmentInUse() {
    for (int i = 1; i <= 5; ++i)
        if (EnvParamCoefficient[i] != 0.0)
            return true;
    return false;
}

bool environmentSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    // The table as the worksheet would show it, without the window.
    environment::ComputeEnvironmentRecords(gAnalysis, gSession);
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintEnvironmentReport(doc);
    letMessagesRun();
    return ok;
}

bool userWorksheetSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    ui().setHourglass(true);
    CurrentErrorSource = 11;
    ErrorFlag = false;
    UserWorksheetInFullReport = -1;
    const int page = breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintUserWorksheetReport(doc, CurrentUserWorksheetView(), page);
    letMessagesRun();
    return ok;
}

bool smpcSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSmpcReport(doc);
    letMessagesRun();
    return ok;
}

bool systemSection(ReportDocument& doc, bool printed) {
    ReportStateGuard guard;
    breakPage(doc, printed);
    letMessagesRun();
    const bool ok = PrintSystemReport(doc);
    letMessagesRun();
    return ok;
}

bool moduleSections(ReportDocument& doc) {
    ReportStateGuard guard;
    for (int m = 1; m <= ModuleCount; ++m) {
        // Every module on a page of its own; an empty document has its page.
        if (!doc.isEmpty())
            doc.NewPage();
        CurrentModule = m;
        letMessagesRun();
        if (!PrintModuleReport(doc, doc.CurrentPage()))
            return false;
        letMessagesRun();
    }
    return true;
}

}  // namespace

bool PrintAnalysisReportSections(ReportDocument& doc, bool printed) {
    const auto& selected = ReportSectionSelected;
    const auto section = [&](int index, auto write) {
        if (!selected[std::size_t(index)])
            return true;
        if (!write(doc, printed))
            return false;
        printed = true;
        return true;
    };
    if (!section(3, [](ReportDocument& d, bool p) { return parameterSection(d, true, p); }) ||
        !section(4, [](ReportDocument& d, bool p) { return parameterSection(d, false, p); }) ||
        !section(5, [](ReportDocument& d, bool p) { return randomSampleSection(d, true, p); }) ||
        !section(6, [](ReportDocument& d, bool p) { return randomSampleSection(d, false, p); }) ||
        !section(7, samplingSection) || !section(8, computationSection) ||
        !section(9, operatorSection) || !section(10, stressSection))
        return false;
    if (environmentInUse() && !section(11, environmentSection))
        return false;
    if (!section(12, userWorksheetSection) || !section(17, smpcSection))
        return false;
    // The system section leaves the mark as it found it.
    if (selected[18] && !systemSection(doc, printed))
        return false;
    if (selected[19] && !moduleSections(doc))
        return false;
    ui().setHourglass(false);
    return true;
}
