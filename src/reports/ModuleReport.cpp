/*
 * Prints the results of one system module in a fixed order: frame, names, parameter table,
 * summary, then the Pareto table, equations and notes that the session's selections ask for.
 * PrintModuleReport drives the steps, and the document carries the position and page from one to
 * the next; the equation parts read them to decide on a new page. ModuleCategory can be called
 * alone and also supplies the category line of the summary. A module's input is read from the
 * output of the slot before it, so slot 0 prints its input labels without values.
 */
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
#include "system/ParameterRowEntry.h"

namespace {

// Nine columns. The header and rowCells must each supply nine cells in the same order, since they
// are matched by position alone.
const QString kFormat = QStringLiteral("<2280|^960|^1028|^840|^1028|^840|^960|^1100|^1100;");
// The highest module slot, counted from 0, and the highest parameter row, counted from 1.
constexpr int kLastSlot = 13;
constexpr int kLastRow = 31;
// Below this position an equation or the notes start a new page.
constexpr int kEquationBreak = 12500;
constexpr int kNotesBreak = 12000;

template <class T>
T cell(const Table2<T>& table, int m, int r) {
    // An entry the table does not hold reads as a default value, so callers need no range check of
    // their own.
    return table.contains(m, r) ? table.at(m, r) : T{};
}

// The table's columns after the first.
const QString kColumns = QStringLiteral(
    "|\nValue|\u00B1 Error\nLimits|% Con-\nfidence|Standard\nUncertainty|"
    "Analysis\nType|Deg\nFreedom|Sensitivity\nCoefficient|Component\n"
    "Uncertainty");

QString header(const Settings& settings) {
    return nameColumnHeading(QStringLiteral("Parameter"), settings.SysNamesOption != 0) + kColumns;
}

int lastRow(const Analysis& analysis, int m) {
    // A stored count of 40 becomes 31 and a negative one becomes 0, so the loops from 1 to the
    // last row stay in range or do nothing.
    return std::clamp<int>(analysis.system.ModuleLastRow[m], 0, kLastRow);
}

// Builds the nine cells of row r. Limits, confidence and standard uncertainty leave their cell
// empty unless they are above 0, and a coefficient does so only at exactly 0, so negative ones are
// shown. The nominal value is the exception: its 0 is printed as "0". types is indexed by the row
// number itself, and value(r) gives an empty text when the list is too short.
QStringList rowCells(const Analysis& analysis, const Settings& settings, int m, int r,
                     const QStringList& types) {
    const double nominal = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterNominal);
    const double limits = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterLimits);
    const double confidence =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterConfidence);
    const double u = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertainty);
    const double coefficient =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterCoefficient);
    // Kept in a variable because the standard uncertainty and the component at the end are both
    // formatted with it.
    const QString uFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertaintyFormat);
    return {
        tableCellText(settings.SysNamesOption == 1
                          ? cell(analysis.notes.ModuleParameterDescription, m, r)
                          : analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterName)),
        nominal != 0.0
            ? formatNumber(nominal, analysis.system.rowValue(
                                        m, r, &ParameterRow::ModuleParameterNominalFormat))
            : QStringLiteral("0"),
        limits > 0.0 ? formatNumber(limits, analysis.system.rowValue(
                                                m, r, &ParameterRow::ModuleParameterLimitsFormat))
                     : QString(),
        confidence > 0.0
            ? formatNumber(confidence, analysis.system.rowValue(
                                           m, r, &ParameterRow::ModuleParameterConfidenceFormat))
            : QString(),
        u > 0.0 ? formatNumber(u, uFormat) : QString(), types.value(r),
        ModuleRowDegreesOfFreedom(
            analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterDegFreedom), u),
        coefficient != 0.0
            ? formatNumber(coefficient, analysis.system.rowValue(
                                            m, r, &ParameterRow::ModuleParameterCoefficientFormat))
            : QString(),
        // As the parameter grid shows it.
        ComponentText(u, uFormat, coefficient)};
}

// Indexes the slot tables without a check, so callers pass m - 1 only once m is known to be at
// least 1.
QString outputWithUnits(const SystemChain& system, int i) {
    return formatNumber(system.SystemModuleTable.ModuleOutputValue[i],
                        system[i].ModuleOutputValueFormat) +
           QLatin1Char(' ') + system[i].ModuleOutputUnits;
}

// The uncertainty has its own format and unit text, which need not match those of the output
// value.
QString uncertaintyWithUnits(const SystemChain& system, int i) {
    return formatNumber(system.SystemModuleTable.ModuleOutputUncertainty[i],
                        system[i].ModuleOutputUncertaintyFormat) +
           QLatin1Char(' ') + system[i].ModuleUncertaintyUnits;
}

// Prints the equations of the rows that have one. A first pass looks for any equation, so a module
// without one gets no heading. known is the page whose heading is already written: when an
// equation's own text runs over to a later page, the next turn of the loop prints the continued
// heading once and known catches up.
void coefficientEquations(const Analysis& analysis, Session& session, const Settings& settings,
                          ReportDocument& doc, int m) {
    const int rows = lastRow(analysis, m);
    bool any = false;
    // The test is on the plain text, since rich text can hold nothing but markup and still be a
    // non-empty string.
    for (int r = 1; r <= rows && !any; ++r)
        any = !rtfToPlainText(
                   analysis.system.rowValue(m, r, &ParameterRow::ModuleCoefficientEquationRtf))
                   .trimmed()
                   .isEmpty();
    if (!any)
        return;
    const QString continued = QStringLiteral("\nModule Coefficient Equations (cont.):\n\n");
    doc.setLineSpacing(100);
    // The summary's last line has no line feed of its own.
    if (doc.CurrentX() > doc.MarginLeft())
        doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 2);
    // Past this position the heading would stand at the foot of the page, apart from its first
    // equation.
    if (doc.CurrentY() > kEquationBreak) {
        doc.NewPage();
        doc.Text(QStringLiteral("\nModule Coefficient Equations:\n\n"));
    } else {
        doc.Text(QStringLiteral("Module Coefficient Equations:\n"));
    }
    int known = doc.CurrentPage();
    for (int r = 1; r <= rows; ++r) {
        if (doc.CurrentPage() > known) {
            SetReportFont(session, settings, doc, 2);
            doc.Text(continued);
            known = doc.CurrentPage();
        }
        const QString stored =
            analysis.system.rowValue(m, r, &ParameterRow::ModuleCoefficientEquationRtf);
        if (rtfToPlainText(stored).trimmed().isEmpty())
            continue;
        SetReportFont(session, settings, doc, 5);
        doc.Text(QStringLiteral("\n"));
        // Read after the line feed, because that is where the equation would start. known is set
        // together with the new page, or the check at the top of the loop would print the
        // continued heading a second time on the same page.
        if (doc.CurrentY() > kEquationBreak) {
            doc.NewPage();
            known = doc.CurrentPage();
            SetReportFont(session, settings, doc, 2);
            doc.Text(continued);
        }
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Coefficient Equation for ") +
                 cell(analysis.notes.ModuleParameterDescription, m, r) + QLatin1Char('\n'));
        SetReportFont(session, settings, doc, 5);
        doc.Text(stored);
        // Plain text needs a line feed added here; stored rich text is printed without one.
        if (!isRtfText(stored))
            doc.Text(QStringLiteral("\n"));
    }
}

std::optional<int>& lastModule() {
    // Starts empty and keeps its value between reports, so the getter can tell "not written yet"
    // from slot 0.
    static std::optional<int> module;
    return module;
}

}  // namespace

// Merges the rows one by one into the category so far; once it is "A,B" no later row changes it.
// For example, a row with u = 2, s = 2 and n = 10 gives "A", and a next row with u = 1 and s = 0
// turns that into "A,B".
QString ModuleCategory(const Analysis& analysis, int m) {
    QString category;
    for (int r = 1; r <= lastRow(analysis, m); ++r) {
        const double u =
            analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertainty);
        // The rows that make up the output's uncertainty, a negative
        // coefficient's among them.
        if (std::fabs(analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterCoefficient)) *
                u <=
            0.0)
            continue;
        const double s = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetStdDeviation);
        const double n = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleSize);
        if (s >= u) {
            // Without a sample size the deviation counts for nothing here: the row is passed over
            // and the category stays as it was.
            if (n <= 0.0)
                continue;
            // A row backed fully by its sample keeps an empty or "A" category at "A" and turns one
            // that already holds B into "A,B".
            category = category == QLatin1String("B") || category == QLatin1String("A,B")
                           ? QStringLiteral("A,B")
                           : QStringLiteral("A");
        } else if (s > 0.0 && n > 0.0) {
            // The sample covers only part of the uncertainty, as with s = 1, n = 5 and u = 3, so
            // this one row is of both kinds whatever the rows before it gave.
            category = QStringLiteral("A,B");
        } else {
            category = category == QLatin1String("A") || category == QLatin1String("A,B")
                           ? QStringLiteral("A,B")
                           : QStringLiteral("B");
        }
    }
    return category;
}

std::optional<int> LastModuleReportModule() {
    return lastModule();
}

bool PrintModuleReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, int m, int startPage) {
    // Set before the slot is checked, so the session's report name changes even when the slot is
    // refused.
    session.CurrentReportName = QStringLiteral("SysModule");
    if (m < 0 || m > kLastSlot)
        return false;
    lastModule() = m;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("System Module Analysis Results")))
        return false;
    SetReportFont(session, settings, doc, 2);
    // A system name equal to the report title, apart from spaces at the ends, is not printed
    // again.
    if (analysis.system.SystemName.trimmed() != analysis.report.ReportTitle.trimmed())
        doc.Text(analysis.system.SystemName + QStringLiteral("\n\n"));

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Module ") + QString::number(m) + QStringLiteral(":  ") +
             analysis.system.SystemModuleTable.ModuleName[m] + QLatin1Char('\n'));
    SetReportFont(session, settings, doc, 5);
    const QString area = settings.ReportNomenclature[2];
    if (m >= 1) {
        // A previous module with a blank name loses only this line; the input and output
        // quantities below are printed in any case.
        if (!analysis.system.SystemModuleTable.ModuleName[m - 1].trimmed().isEmpty())
            doc.Text(QStringLiteral("Input Parameter:  ") +
                     analysis.system.SystemModuleTable.ModuleName[m - 1] + QLatin1Char('\n'));
        doc.Text(QStringLiteral("Input ") + area + QStringLiteral(":  ") +
                 analysis.system[m - 1].ModuleOutputParameter + QStringLiteral("\nOutput ") + area +
                 QStringLiteral(":  ") + analysis.system[m].ModuleOutputParameter +
                 QStringLiteral("\n\n"));
    } else {
        doc.Text(QStringLiteral("Input ") + area + QStringLiteral(":  \nOutput ") + area +
                 QStringLiteral(":  \n\n"));
    }

    PrintTableHeading(session, settings, doc, QStringLiteral("Analysis Results:\n"));
    ContinuedTable table(doc, kFormat, header(settings), QStringLiteral(" Analysis Results:"),
                         startPage, ContinuedTable::Kinds{6, 6, 7});
    table.printHeader(session, settings);
    const int rows = lastRow(analysis, m);
    const QStringList types = ModuleUncertaintyTypes(analysis, m, rows + 1);
    for (int r = 1; r <= rows; ++r) {
        doc.setLineSpacing(100);
        table.printRow(session, settings,
                       rowCells(analysis, settings, m, r, types).join(QLatin1Char('|')));
    }

    SetReportFont(session, settings, doc, 5);
    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Module Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    QString text;
    // Slot 0 has no module before it, so m - 1 must not be read; its three labels are printed with
    // nothing after them.
    if (m < 1) {
        text = QStringLiteral("Module Input:  \nInput Uncertainty:  \nDegrees of Freedom:  \n");
    } else {
        text = QStringLiteral("Module Input:  ") + outputWithUnits(analysis.system, m - 1) +
               QLatin1Char('\n');
        // The uncertainty and its degrees of freedom are left out together when there is no
        // positive uncertainty.
        if (analysis.system.SystemModuleTable.ModuleOutputUncertainty[m - 1] > 0.0)
            text += QStringLiteral("Input Uncertainty:  ") +
                    uncertaintyWithUnits(analysis.system, m - 1) +
                    QStringLiteral("\nDegrees of Freedom:  ") +
                    ModuleOutputDegreesOfFreedom(analysis.system[m - 1].ModuleOutputDegFreedom) +
                    QLatin1Char('\n');
    }
    text += QStringLiteral("Module Output:  ") + outputWithUnits(analysis.system, m) +
            QLatin1Char('\n');
    // This block ends without a line feed, unlike the output line above. The parts that follow
    // therefore add their own, and coefficientEquations looks at the horizontal position to see
    // whether one is still missing.
    if (analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] > 0.0)
        text += QStringLiteral("Output Uncertainty:  ") + uncertaintyWithUnits(analysis.system, m) +
                QStringLiteral("\nDistribution:  ") + ModuleDistributionName(analysis, m) +
                QStringLiteral("\nDegrees of Freedom:  ") +
                ModuleOutputDegreesOfFreedom(analysis.system[m].ModuleOutputDegFreedom) +
                QStringLiteral("\nAnalysis Category:  Type ") + ModuleCategory(analysis, m);
    doc.Text(text);

    const bool pareto = session.ReportParetoSelected[19] != 0;
    if (pareto) {
        doc.Text(QStringLiteral("\n\n"));
        PrintParetoTable(analysis, session, settings, doc, Screen::SystemModules, m);
    }
    if (session.ReportSectionSelected[20]) {
        // The Pareto branch has already moved past the summary's last line; without it that line
        // is ended here.
        if (!pareto)
            doc.Text(QStringLiteral("\n"));
        doc.setTextAlign(0);
        const QString equation = analysis.system[m].ModuleEquationRtf.trimmed();
        if (!rtfToPlainText(equation).trimmed().isEmpty()) {
            SetReportFont(session, settings, doc, 5);
            doc.Text(QStringLiteral("\n"));
            if (doc.CurrentY() > kEquationBreak)
                doc.NewPage();
            SetReportFont(session, settings, doc, 2);
            doc.Text(QStringLiteral("Module Output Equation:\n"));
            SetReportFont(session, settings, doc, 5);
            // Leaves a gap of a third of a text line between the heading and the equation.
            doc.setCurrentY(doc.CurrentY() + doc.TextHeight(QStringLiteral("W")) / 3);
            doc.Text(equation);
            if (!isRtfText(equation))
                doc.Text(QStringLiteral("\n"));
        }
    }
    if (session.ReportSectionSelected[21])
        coefficientEquations(analysis, session, settings, doc, m);
    // Both the selection and some text are required, so a module without notes adds no blank lines
    // at the end.
    if (session.ReportNotesSelected[19] && NotesHaveText(analysis.notes.ModuleNotes[m])) {
        doc.setLineSpacing(100);
        doc.Text(QStringLiteral("\n\n"));
        PrintReportNotes(session, settings, doc, analysis.notes.ModuleNotes[m], kNotesBreak);
    }
    return true;
}
