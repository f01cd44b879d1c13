/*
 * Turns the stored stress worksheet into a printed report: the frame, the subject parameter's
 * data, a table with a row per stress event, a summary, a Pareto table and the notes. The view
 * handed in supplies the number of rows and the text of the total degrees of freedom, while the
 * cell values come from the analysis; StressReportViewFromTables builds such a view from stored
 * data. Limits and uncertainties are multiplied into the offset units on their way to the page,
 * and the analysis stays unchanged. The session does change, since the report's name is set in it.
 */
#include "reports/StressResponseReport.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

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

// Eight columns: the header and the rows must both supply eight fields split by bars, so a column
// added here needs a field in both.
const QString kFormat = QStringLiteral("<1940|^1008|^1008|^1260|^1008|^1260|^1260|^1260");
constexpr int kLastEvent = 30;

// Events are numbered from 1, so the result serves as a loop's last index: -2 gives 0 and the loop
// does not run, 45 gives 30.
int lastEvent(int count) {
    return std::clamp(count, 0, kLastEvent);
}

// The two session options word the third and fifth headings independently of each other. A heading
// of one line starts with a line break, which puts it level with the second line of the others.
QString header(const Session& session) {
    const bool coverage = session.StressCoverageFactorOption != 0;
    const QString w1 = coverage ? QStringLiteral("Coverage") : QStringLiteral("%");
    const QString w2 = coverage ? QStringLiteral("Factor") : QStringLiteral("Confidence");
    const QString w3 =
        session.StressDegFreedomOption ? QStringLiteral("Deg.") : QStringLiteral("Sample");
    const QString w4 =
        session.StressDegFreedomOption ? QStringLiteral("Freedom") : QStringLiteral("Size");
    return QStringLiteral("\nEvent Description|Stress\nLimits|") + w1 + QLatin1Char('\n') + w2 +
           QStringLiteral("|Stress\nUncertainty|") + w3 + QLatin1Char('\n') + w4 +
           QStringLiteral("|Response\nCoefficient|Response\nUncertainty|\nDistribution");
}

// A value in n decimals; a count the formats cannot show keeps the most they can.
QString inDecimals(double value, int n) {
    return formatNumber(value, DecimalFormatQuiet(n));
}

// An uncertainty in at least n decimals and two significant digits, as the
// worksheet's grid shows it.
QString uncertaintyInDecimals(double value, int n) {
    return formatNumber(value, UncertaintyFormat(value, DecimalFormatQuiet(n)));
}

}  // namespace

StressReportView StressReportViewFromTables(const Analysis& analysis) {
    StressReportView v;
    v.eventRows = lastEvent(analysis.stress.StressEventCount);
    // Row 10 of the main table holds the total. The text can be the infinity sign, which
    // PrintStressReport tests for before it prints.
    v.totalDegFreedomText =
        StressTotalDegreesOfFreedomText(analysis.mainTable.rows[10].ErrorSourceDegFreedom);
    return v;
}

QString StressEventsType(const StressWorksheet& stress) {
    bool a = false, b = false;
    for (int i = 1; i <= lastEvent(stress.StressEventCount); ++i) {
        // An event without an uncertainty adds nothing to the result, so it must not decide the
        // type either.
        if (stress.StressUncertainty[i] <= 0.0)
            continue;
        // Type A needs both finite degrees of freedom and a flag of 0; failing either makes the
        // event type B. An event with 9 degrees of freedom and flag 0 beside an infinite one gives
        // "A,B".
        if (!isInfiniteStoredDegreesOfFreedom(stress.StressDegFreedom[i]) &&
            stress.StressTypeBFlag[i] == 0)
            a = true;
        else
            b = true;
    }
    if (a && b)
        return QStringLiteral("A,B");
    return a ? QStringLiteral("A") : b ? QStringLiteral("B") : QString();
}

bool PrintStressReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, const StressReportView& view, int tablePage) {
    // The name is set before the frame is written and stays set when the frame fails.
    session.CurrentReportName = QStringLiteral("Stress");
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Stress Response Uncertainty")))
        return false;
    PrintParameterData(session, settings, doc, 2, settings.ReportNomenclature[9],
                       analysis.records.SUParameter);
    PrintTableHeading(session, settings, doc, QStringLiteral("Analysis Results:\n\n"));

    // The report works with a local factor: a 0 stored stays 0.
    const double f = analysis.records.SUParameter.ToleranceUnitFactor != 0.0
                         ? analysis.records.SUParameter.ToleranceUnitFactor
                         : 1.0;
    // Scaling by the factor moves the decimal point, so the same number of digits comes off the
    // decimals below. With a factor of 1000 and 3 digits, 0.0012 stored with 4 decimals prints as
    // 1.2 with 1 decimal.
    const int d = int(analysis.records.SUParameter.UnitsDigits);
    // The header again on later pages in the same small labels font, so
    // that its words fit their narrow columns there too.
    ContinuedTable table(doc, kFormat, header(session), QStringLiteral("Analysis Results: (cont.)"),
                         tablePage, ContinuedTable::Kinds{6, 6, 7});
    table.printHeader(session, settings);
    // The count is limited again because a view need not come from StressReportViewFromTables.
    for (int i = 1; i <= lastEvent(view.eventRows); ++i) {
        const int dL = DecimalPlacesOf(analysis.stress.StressLimitFormat[i]) - d;
        // Confidence and response coefficient are not scaled by the factor, so their decimals are
        // taken without subtracting d.
        const int dC = DecimalPlacesOf(analysis.stress.StressConfidenceFormat[i]);
        const int dU = DecimalPlacesOf(analysis.stress.StressUncertaintyFormat[i]) - d;
        const int dK = DecimalPlacesOf(analysis.stress.StressResponseCoefficientFormat[i]);
        const double stored = analysis.stress.StressDegFreedom[i];
        // The order follows the header's columns. The response is the size of uncertainty times
        // coefficient, so a negative coefficient prints no minus sign. Its decimals are the
        // largest of the four counts: dL 1, dC 2, dU 2 and dK 2 give 3, because the confidence
        // counts one extra.
        const QStringList cells{
            tableCellText(analysis.stress.StressEventName[i]),
            inDecimals(f * analysis.stress.StressLimit[i], dL),
            formatNumber(analysis.stress.StressConfidence[i],
                         analysis.stress.StressConfidenceFormat[i]),
            inDecimals(f * analysis.stress.StressUncertainty[i], dU),
            StressEventDegreesOfFreedom(stored),
            formatNumber(analysis.stress.StressResponseCoefficient[i],
                         analysis.stress.StressResponseCoefficientFormat[i]),
            uncertaintyInDecimals(std::fabs(f * analysis.stress.StressUncertainty[i] *
                                            analysis.stress.StressResponseCoefficient[i]),
                                  std::max({dL, dC + 1, dU, dK})),
            StoredDistributionName(stored, analysis.stress.StressConfidence[i])};
        table.printRow(session, settings, cells.join(QLatin1Char('|')));
    }
    doc.Text(QStringLiteral("\nUnits:  ") + analysis.records.SUParameter.OffsetUnits +
             QStringLiteral("\n\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    // The total takes the same factor and loses the same d digits as the table's rows, so it can
    // be compared with them directly.
    doc.Text(QStringLiteral("\nStress Response Uncertainty:  ") +
             uncertaintyInDecimals(f * analysis.stress.StressTotalUncertainty,
                                   DecimalPlacesOf(analysis.stress.StressTotalFormat) - d) +
             QLatin1Char(' ') + analysis.records.SUParameter.OffsetUnits +
             QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(analysis, session, QStringLiteral("Stress Response")) +
             QStringLiteral("\nDegrees of Freedom:  "));
    // The old symbol font's infinity character prints as the sign in the
    // report font, so the lines after it need no font restored.
    doc.Text((isInfinitySignText(view.totalDegFreedomText) ? infinityWord(InfinityWord::Sign)
                                                           : view.totalDegFreedomText) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("Analysis Category:  Type ") + StressEventsType(analysis.stress) +
             QLatin1Char('\n'));

    PrintSelectedParetoTable(analysis, session, settings, doc, 10, Screen::ShippingErrorWorksheet,
                             kParetoMainSlot);
    // Notes that are selected but hold no text add nothing, not even the blank line.
    if (session.ReportNotesSelected[10] && NotesHaveText(analysis.notes.StressNotes)) {
        doc.Text(QStringLiteral("\n"));
        PrintReportNotes(session, settings, doc, analysis.notes.StressNotes, 12000);
    }
    return true;
}
