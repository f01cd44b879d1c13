#include "reports/OperatorBiasReport.h"

#include <QStringList>

#include "core/DegreesOfFreedom.h"
#include "document/DistributionNames.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportDegreesOfFreedom.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"
#include "reports/UncertaintyTypes.h"

namespace {

const QString kFormat = QStringLiteral("<1800|^1130|^1130|^1130|^1130|^1130|^1130|^1260;");
const QString kHeader = QStringLiteral(
    "\nBias Source|\u00B1Fixed\nLimit|Resolution\nFactor|Confidence\nLevel|Deg.\nFreedom|Bias\n"
    "Uncertainty|\nUnits|\nDistribution");
const QString kDash = QStringLiteral("-");

double unitFactor(const ParameterRecord& p) {
    return p.ToleranceUnitFactor != 0.0 ? p.ToleranceUnitFactor : 1.0;
}

QString significant(double value) {
    QString format = QStringLiteral("#,##0.000");
    FormatSignificant(value, QStringLiteral("#,##0.000"), format);
    return formatNumber(value, format);
}

struct OperatorColumn {
    bool included;
    double fixed;
    QString fixedFormat;
    double resolution;
    QString resolutionFormat;
    bool ppm;
    double confidence;
    QString confidenceFormat;
    double stored;  // degrees of freedom plus one
    double uncertainty;
    const ParameterRecord& parameter;
    QString word;
};

std::array<QString, 9> columnCells(const OperatorColumn& c) {
    std::array<QString, 9> cells;
    cells[1] = c.word;
    cells[2] = c.fixed != 0.0 ? formatNumber(c.fixed, c.fixedFormat) : QString();
    cells[3] = c.resolution != 0.0 ? formatNumber(c.resolution, c.resolutionFormat) +
                                         (c.ppm ? QStringLiteral(" ppm") : QStringLiteral(" %"))
                                   : QString();
    cells[4] = formatNumber(c.confidence, c.confidenceFormat) + QStringLiteral(" %");
    if (!c.included || c.stored <= 1.0)
        cells[5] = kDash;
    else
        cells[5] = isInfiniteStoredDegreesOfFreedom(c.stored) ? QStringLiteral("Infinite")
                                                              : plainNumberText(c.stored - 1.0);
    cells[6] = c.included ? significant(c.uncertainty * unitFactor(c.parameter)) : kDash;
    cells[7] = c.parameter.OffsetUnits;
    if (!c.included)
        cells[8] = kDash;
    else if (c.confidence >= 100.0)
        cells[8] = QStringLiteral("Uniform");
    else
        cells[8] = StoredDistributionName(c.stored, c.confidence);
    return cells;
}

}  // namespace

OperatorReportView OperatorReportViewFromTables() {
    OperatorReportView v;
    const OperatorColumn su{OperatorSourceIncluded[1] != 0,
                            OperatorSUFixedLimit,
                            OperatorSUFixedLimitFormat,
                            OperatorSUPctResolution,
                            OperatorSUPctResolutionFormat,
                            OperatorSUUseResolution != 0,
                            OperatorSUConfidence,
                            OperatorSUConfidenceFormat,
                            OperatorSUDegFreedom,
                            OperatorSUUncertainty,
                            SUParameter,
                            ReportNomenclature[9]};
    const OperatorColumn mte{OperatorSourceIncluded[2] != 0,
                             OperatorMTEFixedLimit,
                             OperatorMTEFixedLimitFormat,
                             OperatorMTEPctResolution,
                             OperatorMTEPctResolutionFormat,
                             OperatorMTEUseResolution != 0,
                             OperatorMTEConfidence,
                             OperatorMTEConfidenceFormat,
                             OperatorMTEDegFreedom,
                             OperatorMTEUncertainty,
                             MTEParameter,
                             ReportNomenclature[3]};
    v.rows[1] = columnCells(su);
    v.rows[2] = columnCells(mte);
    const auto panel = [](double u, const ParameterRecord& p) {
        return significant(u * unitFactor(p)) + QLatin1Char(' ') + p.OffsetUnits;
    };
    v.suUncertainty = panel(OperatorSUUncertainty, SUParameter);
    v.mteUncertainty = panel(OperatorMTEUncertainty, MTEParameter);
    v.totalUncertainty = formatNumber(OperatorTotalUncertainty * unitFactor(SUParameter),
                                      OperatorTotalUncertaintyFormat) +
                         QLatin1Char(' ') + SUParameter.OffsetUnits;
    v.correlation = plainNumberText(OperatorCorrelation);
    return v;
}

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
            ErrorSourceDistributionName(QStringLiteral("Operator Bias")) + QLatin1Char('\n');
    QString format;
    ComputeOperatorDegreesOfFreedom(format);
    if (const auto dof = OperatorDegreesOfFreedomText(OperatorDegreesOfFreedom, format))
        text += QStringLiteral("Degrees of Freedom:  ") + *dof + QLatin1Char('\n');
    QString type;
    GetOperatorUncertaintyType(type);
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
