#include "reports/ModuleReport.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/ReportDegreesOfFreedom.h"
#include "core/UncertaintyTypes.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<2280|^960|^1028|^840|^1028|^840|^960|^1100|^1100;");
constexpr int kLastSlot = 13;
constexpr int kLastRow = 31;
// Below this position an equation or the notes start a new page.
constexpr int kEquationBreak = 12500;
constexpr int kNotesBreak = 12000;

template <class T>
T cell(const Table2<T>& table, int m, int r) {
    return table.contains(m, r) ? table.at(m, r) : T{};
}

QString header() {
    return QStringLiteral("\n") +
           (SysNamesOption != 0 ? QStringLiteral("Parameter Description")
                                : QStringLiteral("Parameter Name")) +
           QStringLiteral(
               "|\nValue|\u00B1 Error\nLimits|% Con-\nfidence|Standard\nUncertainty|"
               "Analysis\nType|Deg\nFreedom|Sensitivity\nCoefficient|Component\n"
               "Uncertainty");
}

int lastRow(int m) {
    return std::clamp<int>(ModuleLastRow[m], 0, kLastRow);
}

QStringList rowCells(int m, int r, const QStringList& types) {
    const double nominal = cell(ModuleParameterNominal, m, r);
    const double limits = cell(ModuleParameterLimits, m, r);
    const double confidence = cell(ModuleParameterConfidence, m, r);
    const double u = cell(ModuleParameterStdUncertainty, m, r);
    const double coefficient = cell(ModuleParameterCoefficient, m, r);
    const QString uFormat = cell(ModuleParameterStdUncertaintyFormat, m, r);
    const double component = std::fabs(coefficient * u);
    return {
        tableCellText(SysNamesOption == 1 ? cell(ModuleParameterDescription, m, r)
                                          : cell(ModuleParameterName, m, r)),
        nominal != 0.0 ? formatNumber(nominal, cell(ModuleParameterNominalFormat, m, r))
                       : QStringLiteral("0"),
        limits > 0.0 ? formatNumber(limits, cell(ModuleParameterLimitsFormat, m, r)) : QString(),
        confidence > 0.0 ? formatNumber(confidence, cell(ModuleParameterConfidenceFormat, m, r))
                         : QString(),
        u > 0.0 ? formatNumber(u, uFormat) : QString(),
        types.value(r),
        ModuleRowDegreesOfFreedom(cell(ModuleParameterDegFreedom, m, r), u),
        coefficient != 0.0 ? formatNumber(coefficient, cell(ModuleParameterCoefficientFormat, m, r))
                           : QString(),
        component > 0.0 ? formatNumber(component, uFormat) : QString()};
}

QString outputWithUnits(int i) {
    return formatNumber(SystemModuleTable.ModuleOutputValue[i], ModuleOutputValueFormat[i]) +
           QLatin1Char(' ') + ModuleOutputUnits[i];
}

QString uncertaintyWithUnits(int i) {
    return formatNumber(SystemModuleTable.ModuleOutputUncertainty[i],
                        ModuleOutputUncertaintyFormat[i]) +
           QLatin1Char(' ') + ModuleUncertaintyUnits[i];
}

void coefficientEquations(ReportDocument& doc, int m) {
    const int rows = lastRow(m);
    bool any = false;
    for (int r = 1; r <= rows && !any; ++r)
        any = !rtfToPlainText(cell(ModuleCoefficientEquationRtf, m, r)).trimmed().isEmpty();
    if (!any)
        return;
    const QString continued = QStringLiteral("\nModule Coefficient Equations (cont.):\n\n");
    doc.setLineSpacing(100);
    // The summary's last line has no line feed of its own.
    if (doc.CurrentX() > doc.MarginLeft())
        doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 2);
    if (doc.CurrentY() > kEquationBreak) {
        doc.NewPage();
        doc.Text(QStringLiteral("\nModule Coefficient Equations:\n\n"));
    } else {
        doc.Text(QStringLiteral("Module Coefficient Equations:\n"));
    }
    int known = doc.CurrentPage();
    for (int r = 1; r <= rows; ++r) {
        if (doc.CurrentPage() > known) {
            SetReportFont(doc, 2);
            doc.Text(continued);
            known = doc.CurrentPage();
        }
        const QString stored = cell(ModuleCoefficientEquationRtf, m, r);
        if (rtfToPlainText(stored).trimmed().isEmpty())
            continue;
        SetReportFont(doc, 5);
        doc.Text(QStringLiteral("\n"));
        if (doc.CurrentY() > kEquationBreak) {
            doc.NewPage();
            known = doc.CurrentPage();
            SetReportFont(doc, 2);
            doc.Text(continued);
        }
        SetReportFont(doc, 3);
        doc.Text(QStringLiteral("Coefficient Equation for ") +
                 cell(ModuleParameterDescription, m, r) + QLatin1Char('\n'));
        SetReportFont(doc, 5);
        doc.Text(stored);
        if (!isRtfText(stored))
            doc.Text(QStringLiteral("\n"));
    }
}

}  // namespace

QString ModuleCategory(int m) {
    QString category;
    for (int r = 1; r <= lastRow(m); ++r) {
        const double u = cell(ModuleParameterStdUncertainty, m, r);
        if (cell(ModuleParameterCoefficient, m, r) * u <= 0.0)
            continue;
        const double s = cell(ModuleWorksheetStdDeviation, m, r);
        const double n = cell(ModuleWorksheetSampleSize, m, r);
        if (s >= u) {
            if (n <= 0.0)
                continue;
            category = category == QLatin1String("B") || category == QLatin1String("A,B")
                           ? QStringLiteral("A,B")
                           : QStringLiteral("A");
        } else if (s > 0.0 && n > 0.0) {
            category = QStringLiteral("A,B");
        } else {
            category = category == QLatin1String("A") || category == QLatin1String("A,B")
                           ? QStringLiteral("A,B")
                           : QStringLiteral("B");
        }
    }
    return category;
}

bool PrintModuleReport(ReportDocument& doc, int startPage) {
    CurrentReportName = QStringLiteral("SysModule");
    const int m = CurrentModule;
    if (m < 0 || m > kLastSlot)
        return false;
    if (!PrintReportFrame(doc, QStringLiteral("System Module Analysis Results")))
        return false;
    SetReportFont(doc, 2);
    if (SystemName.trimmed() != ReportTitle.trimmed())
        doc.Text(SystemName + QStringLiteral("\n\n"));

    SetReportFont(doc, 3);
    doc.Text(QStringLiteral("Module ") + QString::number(m) + QStringLiteral(":  ") +
             SystemModuleTable.ModuleName[m] + QLatin1Char('\n'));
    SetReportFont(doc, 5);
    const QString area = ReportNomenclature[2];
    if (m >= 1) {
        if (!SystemModuleTable.ModuleName[m - 1].trimmed().isEmpty())
            doc.Text(QStringLiteral("Input Parameter:  ") + SystemModuleTable.ModuleName[m - 1] +
                     QLatin1Char('\n'));
        doc.Text(QStringLiteral("Input ") + area + QStringLiteral(":  ") +
                 ModuleOutputParameter[m - 1] + QStringLiteral("\nOutput ") + area +
                 QStringLiteral(":  ") + ModuleOutputParameter[m] + QStringLiteral("\n\n"));
    } else {
        doc.Text(QStringLiteral("Input ") + area + QStringLiteral(":  \nOutput ") + area +
                 QStringLiteral(":  \n\n"));
    }

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n"));
    doc.setTableBorder(0);
    ContinuedTable table(doc, kFormat, header(), QStringLiteral(" Analysis Results:"), startPage,
                         ContinuedTable::Kinds{6, 6, 7});
    table.printHeader();
    const int rows = lastRow(m);
    const QStringList types =
        AssignUncertaintyTypes(gAnalysis, gSession, rows + 1, Screen::SystemModules);
    for (int r = 1; r <= rows; ++r) {
        doc.setLineSpacing(100);
        table.printRow(rowCells(m, r, types).join(QLatin1Char('|')));
    }

    SetReportFont(doc, 5);
    doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Module Analysis Summary:\n"));
    SetReportFont(doc, 5);
    QString text;
    if (m < 1) {
        text = QStringLiteral("Module Input:  \nInput Uncertainty:  \nDegrees of Freedom:  \n");
    } else {
        text = QStringLiteral("Module Input:  ") + outputWithUnits(m - 1) + QLatin1Char('\n');
        if (SystemModuleTable.ModuleOutputUncertainty[m - 1] > 0.0)
            text += QStringLiteral("Input Uncertainty:  ") + uncertaintyWithUnits(m - 1) +
                    QStringLiteral("\nDegrees of Freedom:  ") +
                    ModuleOutputDegreesOfFreedom(ModuleOutputDegFreedom[m - 1]) + QLatin1Char('\n');
    }
    text += QStringLiteral("Module Output:  ") + outputWithUnits(m) + QLatin1Char('\n');
    if (SystemModuleTable.ModuleOutputUncertainty[m] > 0.0)
        text += QStringLiteral("Output Uncertainty:  ") + uncertaintyWithUnits(m) +
                QStringLiteral("\nDistribution:  ") +
                ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("System Module")) +
                QStringLiteral("\nDegrees of Freedom:  ") +
                ModuleOutputDegreesOfFreedom(ModuleOutputDegFreedom[m]) +
                QStringLiteral("\nAnalysis Category:  Type ") + ModuleCategory(m);
    doc.Text(text);

    const bool pareto = ReportParetoSelected[19] != 0;
    if (pareto) {
        doc.Text(QStringLiteral("\n\n"));
        PrintParetoTable(doc, Screen::SystemModules);
    }
    if (ReportSectionSelected[20]) {
        if (!pareto)
            doc.Text(QStringLiteral("\n"));
        doc.setTextAlign(0);
        const QString equation = ModuleEquationRtf[m].trimmed();
        if (!rtfToPlainText(equation).trimmed().isEmpty()) {
            SetReportFont(doc, 5);
            doc.Text(QStringLiteral("\n"));
            if (doc.CurrentY() > kEquationBreak)
                doc.NewPage();
            SetReportFont(doc, 2);
            doc.Text(QStringLiteral("Module Output Equation:\n"));
            SetReportFont(doc, 5);
            doc.setCurrentY(doc.CurrentY() + doc.TextHeight(QStringLiteral("W")) / 3);
            doc.Text(equation);
            if (!isRtfText(equation))
                doc.Text(QStringLiteral("\n"));
        }
    }
    if (ReportSectionSelected[21])
        coefficientEquations(doc, m);
    if (ReportNotesSelected[19] && NotesHaveText(ModuleNotes[m])) {
        doc.setLineSpacing(100);
        doc.Text(QStringLiteral("\n\n"));
        PrintReportNotes(doc, ModuleNotes[m], kNotesBreak);
    }
    return true;
}
