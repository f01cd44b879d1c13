#include "reports/EnvironmentReport.h"

#include <QStringList>

#include "core/ReportDegreesOfFreedom.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<2160|^1130|^1130|^1130|^1440|^1440|^1440;");
constexpr int kParameters = 10;
// The notes need this much room above the bottom margin, or a new page.
constexpr int kNotesRoom = 1440;

QString header() {
    const bool dof = AncillaryDegFreedomOption;
    return QStringLiteral("Environment\nParameter|Tolerance\nLimit|% In-\nTolerance|") +
           (dof ? QStringLiteral("Deg.\nFreedom") : QStringLiteral("Sample\nSize")) +
           QStringLiteral("|Interaction\nCoefficient *|Standard\nUncertainty|\nDistribution;");
}

QString parameterRow(int i) {
    const QStringList cells{
        tableCellText(EnvParamName[i]),
        formatNumber(EnvParamLimit[i], EnvParamLimitFormat[i]) + QLatin1Char(' ') +
            EnvParamReadingUnits[i],
        formatNumber(EnvParamConfidence[i], EnvParamConfidenceFormat[i]),
        EnvironmentParameterDegreesOfFreedom(EnvParamDegFreedom[i], EnvParamDegFreedomFormat[i]),
        formatNumber(EnvParamCoefficient[i], EnvParamCoefficientFormat[i]),
        formatNumber(EnvParamStdUncertainty[i], EnvParamStdUncertaintyFormat[i]) +
            QLatin1Char(' ') + SUParameter.OffsetUnits,
        StoredDistributionName(EnvParamDegFreedom[i], EnvParamConfidence[i])};
    return cells.join(QLatin1Char('|')) + QLatin1Char(';');
}

}  // namespace

bool PrintEnvironmentReport(ReportDocument& doc) {
    CurrentReportName = QStringLiteral("Environment");
    if (!PrintReportFrame(doc, QStringLiteral("Environmental/Ancillary Factors")))
        return false;
    PrintParameterData(doc, 3, ReportNomenclature[9], SUParameter);
    PrintParameterData(doc, 3, ReportNomenclature[3], MTEParameter);

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n\n"));
    doc.setTableBorder(0);
    SetReportFont(doc, 4);
    doc.Table(kFormat + header());
    SetReportFont(doc, 5);
    QString rows = kFormat;
    for (int i = 1; i <= kParameters; ++i) {
        if (EnvParamCoefficient[i] != 0.0)
            rows += parameterRow(i);
    }
    doc.Table(rows);
    doc.Text(QStringLiteral("\n\n"));
    SetReportFont(doc, 3);
    doc.Text(QStringLiteral("* ") + SUParameter.OffsetUnits +
             QStringLiteral("/Environment Parameter Units\n\n"));

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(doc, 5);
    doc.Text(QStringLiteral("Estimated Uncertainty due to Environment:  ") +
             formatNumber(EnvTotalVariance, EnvTotalFormat) + QLatin1Char(' ') +
             SUParameter.OffsetUnits + QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("Environmental")) +
             QStringLiteral("\nDegrees of Freedom:  ") +
             EnvironmentTotalDegreesOfFreedom(ErrorSourceDegFreedom[9]) +
             QStringLiteral("\nAnalysis Category:  Type ") + ComponentUncertaintyType[9] +
             QLatin1Char('\n'));

    if (ReportParetoSelected[11]) {
        doc.Text(QStringLiteral("\n"));
        PrintParetoTable(doc, Screen::AncillaryErrorWorksheet);
    }
    if (ReportNotesSelected[11] && NotesHaveText(EnvironmentNotes)) {
        doc.Text(QStringLiteral("\n\n"));
        PrintReportNotes(doc, EnvironmentNotes, doc.PageHeight() - doc.MarginBottom() - kNotesRoom);
    }
    return true;
}
