#include "reports/ComputationReport.h"

#include <QStringList>
#include <cmath>

#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<2880|^1260|^1260|^1260|^1440|^1440;");
const QString kHeader = QStringLiteral(
    "\nError Source Description|Calculated\nValue|Approx.\nNo. Calcs|Sig.\nDigits|Computation\n"
    "Error Coeff.|Computation\nUncertainty");
constexpr double kLargestFixedCoefficient = 100000;

template <typename T>
T cell(const Table2<T>& table, int m, int i) {
    return table.contains(m, i) ? table.at(m, i) : T{};
}

// The named scientific format: two decimals and a signed two-digit exponent.
QString scientific(double value) {
    return formatNumber(value, QStringLiteral("0.00E+00"));
}

std::optional<int>& lastModule() {
    static std::optional<int> module;
    return module;
}

}  // namespace

std::optional<int> LastComputationReportModule() {
    return lastModule();
}

bool PrintComputationReport(Analysis& analysis, Session& session, Settings& settings,
                            ReportDocument& doc, int m, int tablePage) {
    session.CurrentReportName = QStringLiteral("CompError");
    if (m < 0 || m > 13)
        return false;
    lastModule() = m;
    const bool main = m == 12;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Computation Uncertainty")))
        return false;
    const QString& units = analysis.ModuleUncertaintyUnits[m];

    SetReportFont(session, settings, doc, 2);
    doc.Text(main ? settings.ReportNomenclature[3] + QStringLiteral(" Identification Data:\n")
                  : QStringLiteral("Module Identification Data:\n"));
    SetReportFont(session, settings, doc, 5);
    if (main)
        doc.Text(QStringLiteral("Parameter Name:  ") + analysis.MTEParameter.ParameterName +
                 QStringLiteral("\nQualifier 1:  ") + analysis.MTEParameter.Qualifier1 +
                 QStringLiteral("\nQualifier 2:  ") + analysis.MTEParameter.Qualifier2 +
                 QStringLiteral("\n\n"));
    else
        doc.Text(moduleIdentificationText(analysis, m));

    PrintTableHeading(session, settings, doc, QStringLiteral("Analysis Results:\n"));
    ContinuedTable table(doc, kFormat, kHeader, QStringLiteral("Analysis Results: (cont.)"),
                         tablePage);
    table.printHeader(session, settings);
    for (int i = 1; i <= analysis.ComputationRowCount[m]; ++i) {
        const double coefficient = cell(analysis.ComputationCoefficient, m, i);
        const QStringList cells{
            cell(analysis.ComputationDescription, m, i),
            formatNumber(cell(analysis.ComputationTypicalValue, m, i),
                         cell(analysis.ComputationTypicalValueFormat, m, i)),
            formatNumber(cell(analysis.ComputationCalcCount, m, i),
                         cell(analysis.ComputationCalcCountFormat, m, i)),
            QString::number(cell(analysis.ComputationDecimalDigits, m, i)),
            coefficient > kLargestFixedCoefficient
                ? scientific(coefficient)
                : formatNumber(coefficient, cell(analysis.ComputationCoefficientFormat, m, i)),
            formatNumber(cell(analysis.ComputationUncertainty, m, i),
                         cell(analysis.ComputationUncertaintyFormat, m, i))};
        table.printRow(session, settings, cells.join(QLatin1Char('|')));
    }

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("\nUnits:  ") + units + QStringLiteral("\n\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    const double total = analysis.ComputationTotalUncertainty[m];
    doc.Text(QStringLiteral("Total Computation Uncertainty:   ") +
             formatNumber(total, analysis.ComputationTotalFormat[m]) + QLatin1Char(' ') + units +
             QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(analysis, session, QStringLiteral("Computation")) +
             QStringLiteral("\nAnalysis Category:  Type ") +
             (total != 0 ? QStringLiteral("B") : QString()) + QLatin1Char('\n'));

    PrintSelectedParetoTable(analysis, session, settings, doc, 8, Screen::DataReductionWorksheet,
                             m);
    const QString& notes = analysis.ComputationNotes[main ? 0 : m];
    if (session.ReportNotesSelected[8])
        PrintReportNotes(session, settings, doc, notes, 8500, QStringLiteral("\n"),
                         QStringLiteral("\n"));
    return true;
}
