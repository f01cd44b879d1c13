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

}  // namespace

bool PrintComputationReport(ReportDocument& doc, int tablePage) {
    CurrentReportName = QStringLiteral("CompError");
    const int m = CurrentModule;
    if (m < 0 || m > 13)
        return false;
    const bool main = m == 12;
    if (!PrintReportFrame(doc, QStringLiteral("Computation Uncertainty")))
        return false;
    const QString& units = ModuleUncertaintyUnits[m];

    SetReportFont(doc, 2);
    doc.Text(main ? ReportNomenclature[3] + QStringLiteral(" Identification Data:\n")
                  : QStringLiteral("Module Identification Data:\n"));
    SetReportFont(doc, 5);
    if (main)
        doc.Text(QStringLiteral("Parameter Name:  ") + MTEParameter.ParameterName +
                 QStringLiteral("\nQualifier 1:  ") + MTEParameter.Qualifier1 +
                 QStringLiteral("\nQualifier 2:  ") + MTEParameter.Qualifier2 +
                 QStringLiteral("\n\n"));
    else
        doc.Text(QStringLiteral("System Name:  ") + SystemName +
                 QStringLiteral("\nModule Name:  ") + SystemModuleTable.ModuleName[m] +
                 QStringLiteral("\nModule Number:  ") + QString::number(m) +
                 QStringLiteral("\n\n"));

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n"));
    doc.setTableBorder(0);
    ContinuedTable table(doc, kFormat, kHeader, QStringLiteral("Analysis Results: (cont.)"),
                         tablePage);
    table.printHeader();
    for (int i = 1; i <= ComputationRowCount[m]; ++i) {
        const double coefficient = cell(ComputationCoefficient, m, i);
        const QStringList cells{
            cell(ComputationDescription, m, i),
            formatNumber(cell(ComputationTypicalValue, m, i),
                         cell(ComputationTypicalValueFormat, m, i)),
            formatNumber(cell(ComputationCalcCount, m, i), cell(ComputationCalcCountFormat, m, i)),
            QString::number(cell(ComputationDecimalDigits, m, i)),
            coefficient > kLargestFixedCoefficient
                ? scientific(coefficient)
                : formatNumber(coefficient, cell(ComputationCoefficientFormat, m, i)),
            formatNumber(cell(ComputationUncertainty, m, i),
                         cell(ComputationUncertaintyFormat, m, i))};
        table.printRow(cells.join(QLatin1Char('|')));
    }

    SetReportFont(doc, 3);
    doc.Text(QStringLiteral("\nUnits:  ") + units + QStringLiteral("\n\n"));
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(doc, 5);
    const double total = ComputationTotalUncertainty[m];
    doc.Text(QStringLiteral("Total Computation Uncertainty:   ") +
             formatNumber(total, ComputationTotalFormat[m]) + QLatin1Char(' ') + units +
             QStringLiteral("\nDistribution:  ") +
             ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("Computation")) +
             QStringLiteral("\nAnalysis Category:  Type ") +
             (total != 0 ? QStringLiteral("B") : QString()) + QLatin1Char('\n'));

    if (ReportParetoSelected[8]) {
        doc.Text(QStringLiteral("\n"));
        PrintParetoTable(doc, Screen::DataReductionWorksheet);
    }
    const QString& notes = ComputationNotes[main ? 0 : m];
    if (ReportNotesSelected[8])
        PrintReportNotes(doc, notes, 8500, QStringLiteral("\n"), QStringLiteral("\n"));
    return true;
}
