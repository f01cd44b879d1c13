#include "reports/OperatorBiasReport.h"

#include <QStringList>

#include "core/DegreesOfFreedom.h"
#include "core/OperatorComputation.h"
#include "core/ReportDegreesOfFreedom.h"
#include "core/UncertaintyTypes.h"
#include "document/DistributionNames.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<1800|^1130|^1130|^1130|^1130|^1130|^1130|^1260;");
const QString kHeader = QStringLiteral(
    "\nBias Source|\u00B1Fixed\nLimit|Resolution\nFactor|Confidence\nLevel|Deg.\nFreedom|Bias\n"
    "Uncertainty|\nUnits|\nDistribution");
}  // namespace

OperatorReportView OperatorReportViewFromTables(const Analysis& analysis, Session& session,
                                                const Settings& settings) {
    // The worksheet's own computations over the record, without its window.
    const OperatorResults results = OperatorResultsFromRecord(analysis, session, settings);
    OperatorReportView v;
    v.rows = results.rows;
    v.suUncertainty = results.suUncertainty;
    v.mteUncertainty = results.mteUncertainty;
    v.totalUncertainty = results.totalUncertainty;
    v.correlation = results.correlation;
    return v;
}

// ---- begin: the open worksheet's view ----
namespace {
std::function<OperatorReportView()>& viewSource() {
    static std::function<OperatorReportView()> source;
    return source;
}
}  // namespace

void setOperatorReportViewSource(std::function<OperatorReportView()> source) {
    viewSource() = std::move(source);
}

OperatorReportView OperatorReportViewInUse(const Analysis& analysis, Session& session,
                                           const Settings& settings) {
    return viewSource() ? viewSource()()
                        : OperatorReportViewFromTables(analysis, session, settings);
}
// ---- end: the open worksheet's view ----

bool PrintOperatorReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, const OperatorReportView& view) {
    session.CurrentReportName = QStringLiteral("Operator");
    if (!PrintBothParametersOpening(analysis, session, settings, doc,
                                    settings.ReportNomenclature[6] + QStringLiteral(" Uncertainty")))
        return false;
    SetReportFont(session, settings, doc, 6);
    doc.Table(kFormat + kHeader + QLatin1Char(';'));
    SetReportFont(session, settings, doc, 7);
    for (int r = 1; r <= 2; ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << view.rows[r][c];
        doc.Table(kFormat + cells.join(QLatin1Char('|')) + QLatin1Char(';'));
    }
    doc.Text(QStringLiteral("\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    QString text =
        settings.ReportNomenclature[9] + QStringLiteral(":  ") +
        (analysis.operatorWorksheet.OperatorSourceIncluded[1] ? view.suUncertainty : QString()) +
        QLatin1Char('\n');
    text +=
        settings.ReportNomenclature[3] + QStringLiteral(":  ") +
        (analysis.operatorWorksheet.OperatorSourceIncluded[2] ? view.mteUncertainty : QString()) +
        QLatin1Char('\n');
    text += QStringLiteral("Correlation = ") + view.correlation + QLatin1Char('\n');
    text += QStringLiteral("Total ") + settings.ReportNomenclature[6] +
            QStringLiteral(" Uncertainty:  ") + view.totalUncertainty + QLatin1Char('\n');
    text += QStringLiteral("Distribution:  ") +
            ErrorSourceDistributionName(analysis, session, QStringLiteral("Operator Bias")) +
            QLatin1Char('\n');
    QString format;
    ComputeOperatorDegreesOfFreedom(analysis, session, format);
    if (const auto dof = OperatorDegreesOfFreedomText(session.OperatorDegreesOfFreedom, format))
        text += QStringLiteral("Degrees of Freedom:  ") + *dof + QLatin1Char('\n');
    QString type;
    GetOperatorUncertaintyType(analysis, session, type);
    if (!type.isEmpty())
        text += QStringLiteral("Analysis Category:  Type ") + type + QLatin1Char('\n');
    doc.Text(text);

    if (session.ReportNotesSelected[9]) {
        doc.Text(QStringLiteral("\n"));
        if (NotesHaveText(analysis.notes.OperatorNotes)) {
            doc.Text(QStringLiteral("\n"));
            PrintReportNotes(session, settings, doc, analysis.notes.OperatorNotes, 12000);
        }
    }
    return true;
}
