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

OperatorReportView OperatorReportViewFromTables() {
    // The worksheet's own computations over the record, without its window.
    const OperatorResults results = OperatorResultsFromRecord(gAnalysis, gSession, gSettings);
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

OperatorReportView OperatorReportViewInUse() {
    return viewSource() ? viewSource()() : OperatorReportViewFromTables();
}
// ---- end: the open worksheet's view ----

bool PrintOperatorReport(ReportDocument& doc, const OperatorReportView& view) {
    CurrentReportName = QStringLiteral("Operator");
    if (!PrintReportFrame(doc, ReportNomenclature[6] + QStringLiteral(" Uncertainty")))
        return false;
    PrintParameterData(doc, 3, ReportNomenclature[9], SUParameter);
    PrintParameterData(doc, 3, ReportNomenclature[3], MTEParameter);

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n\n"));
    doc.setTableBorder(0);
    SetReportFont(doc, 6);
    doc.Table(kFormat + kHeader + QLatin1Char(';'));
    SetReportFont(doc, 7);
    for (int r = 1; r <= 2; ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << view.rows[r][c];
        doc.Table(kFormat + cells.join(QLatin1Char('|')) + QLatin1Char(';'));
    }
    doc.Text(QStringLiteral("\n"));

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n"));
    SetReportFont(doc, 5);
    QString text = ReportNomenclature[9] + QStringLiteral(":  ") +
                   (OperatorSourceIncluded[1] ? view.suUncertainty : QString()) + QLatin1Char('\n');
    text += ReportNomenclature[3] + QStringLiteral(":  ") +
            (OperatorSourceIncluded[2] ? view.mteUncertainty : QString()) + QLatin1Char('\n');
    text += QStringLiteral("Correlation = ") + view.correlation + QLatin1Char('\n');
    text += QStringLiteral("Total ") + ReportNomenclature[6] + QStringLiteral(" Uncertainty:  ") +
            view.totalUncertainty + QLatin1Char('\n');
    text += QStringLiteral("Distribution:  ") +
            ErrorSourceDistributionName(gAnalysis, gSession, QStringLiteral("Operator Bias")) +
            QLatin1Char('\n');
    QString format;
    ComputeOperatorDegreesOfFreedom(gAnalysis, gSession, format);
    if (const auto dof = OperatorDegreesOfFreedomText(OperatorDegreesOfFreedom, format))
        text += QStringLiteral("Degrees of Freedom:  ") + *dof + QLatin1Char('\n');
    QString type;
    GetOperatorUncertaintyType(gAnalysis, gSession, type);
    if (!type.isEmpty())
        text += QStringLiteral("Analysis Category:  Type ") + type + QLatin1Char('\n');
    doc.Text(text);

    if (ReportNotesSelected[9]) {
        doc.Text(QStringLiteral("\n"));
        if (NotesHaveText(OperatorNotes)) {
            doc.Text(QStringLiteral("\n"));
            PrintReportNotes(doc, OperatorNotes, 12000);
        }
    }
    return true;
}
