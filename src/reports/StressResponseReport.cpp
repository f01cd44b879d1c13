#include "reports/StressResponseReport.h"

#include <QStringList>
#include <algorithm>

#include "core/DegreesOfFreedom.h"
#include "core/InfinityWords.h"
#include "core/ReportDegreesOfFreedom.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<1940|^1008|^1008|^1260|^1008|^1260|^1260|^1260");
constexpr int kLastEvent = 30;

int lastEvent(int count) {
    return std::clamp(count, 0, kLastEvent);
}

QString header() {
    const bool coverage = StressCoverageFactorOption != 0;
    const QString w1 = coverage ? QStringLiteral("Coverage") : QStringLiteral("%");
    const QString w2 = coverage ? QStringLiteral("Factor") : QStringLiteral("Confidence");
    const QString w3 = StressDegFreedomOption ? QStringLiteral("Deg.") : QStringLiteral("Sample");
    const QString w4 = StressDegFreedomOption ? QStringLiteral("Freedom") : QStringLiteral("Size");
    return QStringLiteral("\nEvent Description|Stress\nLimits|") + w1 + QLatin1Char('\n') + w2 +
           QStringLiteral("|Stress\nUncertainty|") + w3 + QLatin1Char('\n') + w4 +
           QStringLiteral("|Response\nCoefficient|Response\nUncertainty|\nDistribution");
}

// A value in n decimals; a count the formats cannot show keeps the most they can.
QString inDecimals(double value, int n) {
    return formatNumber(value, DecimalFormatQuiet(n));
}

}  // namespace

StressReportView StressReportViewFromTables() {
    StressReportView v;
    v.eventRows = lastEvent(StressEventCount);
    v.totalDegFreedomText = StressTotalDegreesOfFreedomText(ErrorSourceDegFreedom[10]);
    return v;
}

QString StressEventsType() {
    bool a = false, b = false;
    for (int i = 1; i <= lastEvent(StressEventCount); ++i) {
        if (StressUncertainty[i] <= 0.0)
            continue;
        if (!isInfiniteStoredDegreesOfFreedom(StressDegFreedom[i]) && StressTypeBFlag[i] == 0)
            a = true;
        else
            b = true;
    }
    if (a && b)
        return QStringLiteral("A,B");
    return a ? QStringLiteral("A") : b ? QStringLiteral("B") : QString();
}

bool PrintStressReport(ReportDocument& doc, const StressReportView& view, int tablePage) {
    CurrentReportName = QStringLiteral("Stress");
    if (!PrintReportFrame(doc, QStringLiteral("Stress Response Uncertainty")))
        return false;
    PrintParameterData(doc, 2, ReportNomenclature[9], SUParameter);
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n\n"));
    doc.setTableBorder(0);

    // The report works with a local factor: a 0 stored stays 0.
    const double f = SUParameter.ToleranceUnitFactor != 0.0 ? SUParameter.ToleranceUnitFactor : 1.0;
    const int d = int(SUParameter.UnitsDigits);
    // The header again on later pages in the same small labels font, so
    // that its words fit their narrow columns there too.
    ContinuedTable table(doc, kFormat, header(), QStringLiteral("Analysis Results: (cont.)"),
                         tablePage, ContinuedTable::Kinds{6, 6, 7});
    table.printHeader();
    for (int i = 1; i <= lastEvent(view.eventRows); ++i) {
        const int dL = DecimalPlacesOf(StressLimitFormat[i]) - d;
        const int dC = DecimalPlacesOf(StressConfidenceFormat[i]);
        const int dU = DecimalPlacesOf(StressUncertaintyFormat[i]) - d;
        const int dK = DecimalPlacesOf(StressResponseCoefficientFormat[i]);
        const double stored = StressDegFreedom[i];
        const QStringList cells{
            tableCellText(StressEventName[i]),
            inDecimals(f * StressLimit[i], dL),
            formatNumber(StressConfidence[i], StressConfidenceFormat[i]),
            inDecimals(f * StressUncertainty[i], dU),
            StressEventDegreesOfFreedom(stored),
            formatNumber(StressResponseCoefficient[i], StressResponseCoefficientFormat[i]),
            inDecimals(f * StressUncertainty[i] * StressResponseCoefficient[i],
                       std::max({dL, dC + 1, dU, dK})),
            StoredDistributionName(stored, StressConfidence[i])};
        table.printRow(cells.join(QLatin1Char('|')));
    }
    doc.Text(QStringLiteral("\nUnits:  ") + SUParameter.OffsetUnits + QStringLiteral("\n\n"));

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(doc, 5);
    doc.Text(QStringLiteral("\nStress Response Uncertainty:  ") +
             inDecimals(f * StressTotalUncertainty, DecimalPlacesOf(StressTotalFormat) - d) +
             QLatin1Char(' ') + SUParameter.OffsetUnits + QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("Stress Response")) +
             QStringLiteral("\nDegrees of Freedom:  "));
    // The old symbol font's infinity character prints as the sign in the
    // report font, so the lines after it need no font restored.
    doc.Text((isInfinitySignText(view.totalDegFreedomText) ? infinityWord(InfinityWord::Sign)
                                                           : view.totalDegFreedomText) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("Analysis Category:  Type ") + StressEventsType() + QLatin1Char('\n'));

    if (ReportParetoSelected[10]) {
        doc.Text(QStringLiteral("\n"));
        PrintParetoTable(doc, Screen::ShippingErrorWorksheet);
    }
    if (ReportNotesSelected[10] && NotesHaveText(StressNotes)) {
        doc.Text(QStringLiteral("\n"));
        PrintReportNotes(doc, StressNotes, 12000);
    }
    return true;
}
