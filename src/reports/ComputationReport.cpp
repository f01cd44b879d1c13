/*
 * Prints the computation uncertainty report for one slot of the analysis, either the main screen's
 * or a module's. Control runs straight down the page: frame, identification, table of error rows,
 * correlated pairs, summary, Pareto table and notes. The figures are read from the analysis and
 * not computed here, so the slot has to be computed first, as the analysis report's computation
 * section does for slot 12 unless the worksheet is open for the report. The number of the last
 * slot asked for is kept between calls and can be read back.
 */
#include "reports/ComputationReport.h"

#include <QStringList>
#include <cmath>

#include "core/ComputationErrors.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

// Six column specifications, matching the six captions of the header and the six cells joined for
// each row. A column added or removed has to change in all three places.
const QString kFormat = QStringLiteral("<2880|^1260|^1260|^1260|^1440|^1440;");
const QString kHeader = QStringLiteral(
    "\nError Source Description|Calculated\nValue|Approx.\nNo. Calcs|Sig.\nDigits|Computation\n"
    "Error Coeff.|Computation\nUncertainty");
// Only a coefficient above this bound goes to scientific form: 250000 prints as 2.50E+05, while
// 100000 itself still uses the row's stored format.
constexpr double kLargestFixedCoefficient = 100000;

// Reads an entry that may not be stored: outside the table the result is 0 or an empty string, so
// a row with missing entries still prints.
template <typename T>
T cell(const Table2<T>& table, int m, int i) {
    return table.contains(m, i) ? table.at(m, i) : T{};
}

// The named scientific format: two decimals and a signed two-digit exponent.
QString scientific(double value) {
    return formatNumber(value, QStringLiteral("0.00E+00"));
}

// The static lives inside the function, so it is set up on first use and shared by the reader and
// the writer. It is empty until a report with a valid slot has been asked for.
std::optional<int>& lastModule() {
    static std::optional<int> module;
    return module;
}

}  // namespace

std::optional<int> LastComputationReportModule() {
    return lastModule();
}

// Returns false for a slot outside 0 to 13 or when the frame fails, before any table is printed.
// tablePage is the page the table is taken to start on; the caller passes the page its section
// begins on.
bool PrintComputationReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc, int m, int tablePage) {
    // Set ahead of the range check, so the session's report name changes even when the slot is
    // rejected.
    session.CurrentReportName = QStringLiteral("CompError");
    if (m < 0 || m > 13)
        return false;
    // Recorded before the frame is printed, so a report that fails there still counts as the last
    // one.
    lastModule() = m;
    // Slot 12 belongs to the main screen and is identified by the measuring parameter; every other
    // accepted slot is identified as a module.
    const bool main = m == 12;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Computation Uncertainty")))
        return false;
    // Chosen by slot and used twice below, under the table and behind the total, so the two always
    // agree.
    const QString& units =
        computation::slotUncertaintyUnits(analysis.system, analysis.records.SUParameter, m);

    SetReportFont(session, settings, doc, 2);
    doc.Text(main ? settings.ReportNomenclature[3] + QStringLiteral(" Identification Data:\n")
                  : QStringLiteral("Module Identification Data:\n"));
    SetReportFont(session, settings, doc, 5);
    if (main)
        doc.Text(QStringLiteral("Parameter Name:  ") + analysis.records.MTEParameter.ParameterName +
                 QStringLiteral("\nQualifier 1:  ") + analysis.records.MTEParameter.Qualifier1 +
                 QStringLiteral("\nQualifier 2:  ") + analysis.records.MTEParameter.Qualifier2 +
                 QStringLiteral("\n\n"));
    else
        doc.Text(moduleIdentificationText(analysis, m));

    PrintTableHeading(session, settings, doc, QStringLiteral("Analysis Results:\n"));
    // Holds what is needed to resume on a new page: the columns, the header and the continued
    // title. The first header is printed separately, before the rows.
    ContinuedTable table(doc, kFormat, kHeader, QStringLiteral("Analysis Results: (cont.)"),
                         tablePage);
    table.printHeader(session, settings);
    // Rows count from 1 in each slot; a slot without rows leaves just the header.
    for (int i = 1; i <= analysis.computation.ComputationRowCount[m]; ++i) {
        const double coefficient = cell(analysis.computation.ComputationCoefficient, m, i);
        const QStringList cells{
            cell(analysis.notes.ComputationDescription, m, i),
            formatNumber(cell(analysis.computation.ComputationTypicalValue, m, i),
                         cell(analysis.computation.ComputationTypicalValueFormat, m, i)),
            formatNumber(cell(analysis.computation.ComputationCalcCount, m, i),
                         cell(analysis.computation.ComputationCalcCountFormat, m, i)),
            QString::number(cell(analysis.computation.ComputationDecimalDigits, m, i)),
            coefficient > kLargestFixedCoefficient
                ? scientific(coefficient)
                : formatNumber(coefficient,
                               cell(analysis.computation.ComputationCoefficientFormat, m, i)),
            formatNumber(cell(analysis.computation.ComputationUncertainty, m, i),
                         cell(analysis.computation.ComputationUncertaintyFormat, m, i))};
        // The bar separates the cells as it separates the columns in the format and the header.
        table.printRow(session, settings, cells.join(QLatin1Char('|')));
    }

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("\nUnits:  ") + units + QStringLiteral("\n\n"));
    // The total holds the correlated rows' terms too.
    QList<CorrelatedPair> pairs;
    const int n = analysis.computation.ComputationRowCount[m];
    // Takes each pair once, with j above i. Rows with zero uncertainty are left out because their
    // correlation term in the total is zero whatever the coefficient.
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double rho = computation::pairCoefficient(analysis.computation, m, i, j);
            if (rho != 0.0 && cell(analysis.computation.ComputationUncertainty, m, i) != 0.0 &&
                cell(analysis.computation.ComputationUncertainty, m, j) != 0.0)
                pairs.append({cell(analysis.notes.ComputationDescription, m, i),
                              cell(analysis.notes.ComputationDescription, m, j), rho});
        }
    }
    PrintCorrelationCoefficients(session, settings, doc, pairs);
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    // The stored total is printed, not a sum over the rows above, so it is only as current as the
    // last computation of this slot. A total of 0 prints without a type letter.
    const double total = analysis.computation.ComputationTotalUncertainty[m];
    doc.Text(QStringLiteral("Total Computation Uncertainty:   ") +
             formatNumber(total, analysis.computation.ComputationTotalFormat[m]) +
             QLatin1Char(' ') + units + QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(analysis, session, QStringLiteral("Computation")) +
             QStringLiteral("\nAnalysis Category:  Type ") +
             (total != 0 ? QStringLiteral("B") : QString()) + QLatin1Char('\n'));

    PrintSelectedParetoTable(analysis, session, settings, doc, 8, Screen::DataReductionWorksheet,
                             m);
    // The main screen's notes are kept at index 0, although its rows and total are at index 12.
    // Modules use their own number for both.
    const QString& notes = analysis.notes.ComputationNotes[main ? 0 : m];
    if (session.ReportNotesSelected[8])
        PrintReportNotes(session, settings, doc, notes, 8500, QStringLiteral("\n"),
                         QStringLiteral("\n"));
    return true;
}
