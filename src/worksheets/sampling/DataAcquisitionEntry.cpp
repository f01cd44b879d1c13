/*
 * Connects the digital sampling worksheet to the main rows, to the sub-worksheets of its own rows,
 * and to the reports. bindDataAcquisitionWorksheet registers the opener, the report section and
 * the Pareto chart under one worksheet id, and they run when they are called through that binding.
 * The report section works on slot 12 and reads the stored tables rather than the window; the
 * chart takes its slot from the Pareto request.
 */
#include "worksheets/sampling/DataAcquisitionEntry.h"

#include "core/SamplingReportTable.h"
#include "core/UncertaintyTypes.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "reports/ParetoAnalysis.h"
#include "reports/SamplingReport.h"
#include "reports/WorksheetReports.h"
#include "ui/MainRowOpeners.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"
#include "worksheets/sampling/NoiseWorksheet.h"
#include "worksheets/sampling/SamplingRowOpening.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

// Modal: the worksheet brings the navigator back when it closes.
void openFromMainRow(const MainRowOpening& o) {
    ShowDataAcquisitionWorksheet(o.groups, o.services, o.owner, o.sourceRow, o.cancel,
                                 o.paintAgain);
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
    // A total of exactly 0 is shown as an empty text, not as a zero.
    v.total = analysis.sampling[m].SamplingTotalUncertainty == 0.0
                  ? QString()
                  : formatNumber(analysis.sampling[m].SamplingTotalUncertainty,
                                 analysis.sampling[m].SamplingTotalFormat);
    v.totalUnits = analysis.records.SUParameter.OffsetUnits;
    return v;
}

ReportSectionWriter reportSection(const WorksheetReportItem&, Analysis& analysis, Session& session,
                                  Settings& settings, ReportDocument& doc) {
    ui().setHourglass(true);
    session.WorksheetParameterRole = QStringLiteral("MTE");
    // The view copied into the returned writer takes its system and module names from these
    // fields, so they must be set first.
    analysis.system.SystemName = analysis.records.MTEParameter.ParameterName;
    analysis.system.SystemModuleTable.ModuleName[12] =
        QStringLiteral("Digital Processing Uncertainty");
    session.LoadingForReport = true;
    // A worksheet open for its own report has filled the table already.
    if (!session.WorksheetOpenForReport[7])
        sampling::FillSamplingReportTable(
            analysis, session, 12,
            samplingUnitsLists(analysis.records.MeasurementArea, settings.UnitsDatabasePath));
    // The writer can run after this function has returned. The view is copied into it, while the
    // analysis, session, settings and document are held by reference and must outlive it.
    return [&, view = mainSamplingView(analysis)](int) {
        return PrintSamplingReport(analysis, session, settings, doc, 12, view);
    };
}

void paretoChart(const Analysis& analysis, Session& session, ParetoAnalysis& a) {
    a.caption = QStringLiteral("Digital Sampling Uncertainty Pareto Chart");
    SizeParetoComponents(a, 6);
    const QStringList names{QStringLiteral("Error Due to Sampling Rate"),
                            QStringLiteral("Quantization"),
                            QStringLiteral("Aperture Time"),
                            QStringLiteral("Impulse Response"),
                            QStringLiteral("Sampling Noise"),
                            QStringLiteral("Sensing")};
    // Components are numbered 1 to 6 like the rows, but the name list starts at 0, hence names[i -
    // 1].
    for (int i = 1; i <= 6; ++i)
        a.componentName[i] = names[i - 1];
    const int m = a.module;
    // The range test must come first, as m indexes the slots in the same condition. Caption and
    // names are set by then, so a chart without a total still has them.
    if (m < 0 || m > 13 || analysis.sampling[m].SamplingTotalUncertainty == 0.0)
        return;
    for (int i = 1; i <= 6; ++i) {
        const SamplingRow& row = analysis.sampling[std::size_t(m)].rows[std::size_t(i)];
        // What a row contributes is its uncertainty times its coefficient: 0.2 at a coefficient of
        // 3 counts as 0.6.
        a.componentSigma[i] = row.SamplingRowCoefficient * row.SamplingRowUncertainty;
        a.componentIncluded[i] = -1;
    }
    WeighParetoComponents(a, AssignUncertaintyTypes(analysis, session, 6, a.context));
}

}  // namespace

bool ShowSamplingRowWorksheet(const StateGroups& groups, const WorksheetServices& services, int row,
                              QWidget* parent) {
    // Rows 2 and 3 are typed in the worksheet itself and have no sub-worksheet, so they give
    // false, as does a number outside 1 to 6.
    switch (row) {
        case 1:
            return ShowSignalCharacteristics(groups, services, parent);
        case 4:
            return ShowImpulseErrorWorksheet(groups, services, parent);
        case 5:
            return ShowNoiseWorksheet(groups, services, parent);
        case 6:
            return ShowSensorErrorWorksheet(groups, services, parent);
        default:
            return false;
    }
}

void bindDataAcquisitionWorksheet() {
    bindMainRowOpener(WorksheetId::DataAcquisition, openFromMainRow);
    bindWorksheetReports(WorksheetId::DataAcquisition,
                         {.section = reportSection, .pareto = paretoChart});
}
