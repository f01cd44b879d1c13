/*
 * Prints the environment page from the analysis in a fixed sequence: opening, factor table,
 * correlations, summary, then the optional Pareto table and notes. A factor slot counts as in use
 * when its coefficient is not zero, and the same test decides both the table's rows and the
 * correlated pairs, so the two parts agree. Helpers turn the analysis into delimited strings, and
 * the entry function sends them to the document, setting a font before each block. The session
 * supplies the display options and receives the report's name.
 */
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

// Seven columns, so the header and every parameter row must each supply seven cells, split by bars
// and closed by a semicolon. Both tables start with this same string, which keeps their columns
// aligned.
const QString kFormat = QStringLiteral("<2160|^1130|^1130|^1130|^1440|^1440|^1440;");
// Slots are numbered from 1 to 10; index 0 is not read here.
constexpr int kParameters = 10;
// The notes need this much room above the bottom margin, or a new page.
constexpr int kNotesRoom = 1440;

QString header(const Session& session) {
    const bool dof = session.AncillaryDegFreedomOption;
    // The option changes only the fifth heading, never the number of cells. The last heading opens
    // with a line break to put its single word on the second line, level with the two-line
    // headings.
    return QStringLiteral("Environment\nParameter|Tolerance\nLimit|% In-\nTolerance|") +
           (dof ? QStringLiteral("Deg.\nFreedom") : QStringLiteral("Sample\nSize")) +
           QStringLiteral("|Interaction\nCoefficient *|Standard\nUncertainty|\nDistribution;");
}

QString parameterRow(const Analysis& analysis, const Session& session, int i) {
    // The order must follow the headings. The distribution is not read as a name: it is derived
    // from the slot's degrees of freedom and confidence.
    const QStringList cells{
        tableCellText(analysis.environment.EnvParamName[i]),
        formatNumber(analysis.environment.EnvParamLimit[i],
                     analysis.environment.EnvParamLimitFormat[i]) +
            QLatin1Char(' ') + analysis.environment.EnvParamReadingUnits[i],
        formatNumber(analysis.environment.EnvParamConfidence[i],
                     analysis.environment.EnvParamConfidenceFormat[i]),
        EnvironmentParameterDegreesOfFreedom(analysis.environment.EnvParamDegFreedom[i],
                                             session.EnvParamDegFreedomFormat[i]),
        formatNumber(analysis.environment.EnvParamCoefficient[i],
                     analysis.environment.EnvParamCoefficientFormat[i]),
        formatNumber(analysis.environment.EnvParamStdUncertainty[i],
                     analysis.environment.EnvParamStdUncertaintyFormat[i]) +
            QLatin1Char(' ') + analysis.records.SUParameter.OffsetUnits,
        StoredDistributionName(analysis.environment.EnvParamDegFreedom[i],
                               analysis.environment.EnvParamConfidence[i])};
    return cells.join(QLatin1Char('|')) + QLatin1Char(';');
}

// The correlated pairs of the rows in use, as the total combines them.
QList<CorrelatedPair> correlatedPairs(const Analysis& analysis) {
    const EnvironmentFactors& e = analysis.environment;
    const auto inUse = [&](int i) { return e.EnvParamCoefficient[i] != 0.0; };
    QList<CorrelatedPair> pairs;
    for (int i = 1; i <= kParameters; ++i) {
        // Starting at i + 1 takes each pair once and skips the diagonal: ten slots give at most 45
        // pairs, and only entries with i below j are read.
        for (int j = i + 1; j <= kParameters; ++j) {
            // The presence check must come before the matrix is read below.
            if (!inUse(i) || !inUse(j) || !e.EnvCorrelationMatrix.contains(i, j))
                continue;
            if (const double rho = e.EnvCorrelationMatrix.at(i, j); rho != 0.0)
                pairs.append({e.EnvParamName[i], e.EnvParamName[j], rho});
        }
    }
    return pairs;
}

}  // namespace

// Returns false when the opening fails, with nothing further printed but the report name already
// set in the session.
bool PrintEnvironmentReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc) {
    session.CurrentReportName = QStringLiteral("Environment");
    if (!PrintBothParametersOpening(analysis, session, settings, doc,
                                    QStringLiteral("Environmental/Ancillary Factors")))
        return false;
    SetReportFont(session, settings, doc, 4);
    doc.Table(kFormat + header(session));
    SetReportFont(session, settings, doc, 5);
    // The format goes in once and the rows are appended in slot order: with slots 1 and 3 in use,
    // it is followed by two rows. With none in use, the format alone is passed on.
    QString rows = kFormat;
    for (int i = 1; i <= kParameters; ++i) {
        if (analysis.environment.EnvParamCoefficient[i] != 0.0)
            rows += parameterRow(analysis, session, i);
    }
    doc.Table(rows);
    doc.Text(QStringLiteral("\n\n"));
    SetReportFont(session, settings, doc, 3);
    // Explains the asterisk in the coefficient heading.
    doc.Text(QStringLiteral("* ") + analysis.records.SUParameter.OffsetUnits +
             QStringLiteral("/Environment Parameter Units\n\n"));
    // The total holds these terms too: the report gives them beside the rows.
    PrintCorrelationCoefficients(session, settings, doc, correlatedPairs(analysis));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    // Index 9 picks the environment entry in both the main table and the uncertainty types, so the
    // two must change together. The total is printed as stored, with no root taken here.
    doc.Text(
        QStringLiteral("Estimated Uncertainty due to Environment:  ") +
        formatNumber(analysis.environment.EnvTotalVariance, analysis.environment.EnvTotalFormat) +
        QLatin1Char(' ') + analysis.records.SUParameter.OffsetUnits +
        QStringLiteral("\nDistribution:  ") +
        ErrorSourceDistributionName(analysis, session, QStringLiteral("Environmental")) +
        QStringLiteral("\nDegrees of Freedom:  ") +
        EnvironmentTotalDegreesOfFreedom(analysis.mainTable.rows[9].ErrorSourceDegFreedom) +
        QStringLiteral("\nAnalysis Category:  Type ") + session.ComponentUncertaintyType[9] +
        QLatin1Char('\n'));

    PrintSelectedParetoTable(analysis, session, settings, doc, 11, Screen::AncillaryErrorWorksheet,
                             kParetoMainSlot);
    // Notes need both the user's selection and some text; otherwise not even the spacing is added.
    if (session.ReportNotesSelected[11] && NotesHaveText(analysis.notes.EnvironmentNotes)) {
        doc.Text(QStringLiteral("\n\n"));
        // The last argument is the lowest starting position: a page height of 15840 with a bottom
        // margin of 1440 gives 12960.
        PrintReportNotes(session, settings, doc, analysis.notes.EnvironmentNotes,
                         doc.PageHeight() - doc.MarginBottom() - kNotesRoom);
    }
    return true;
}
