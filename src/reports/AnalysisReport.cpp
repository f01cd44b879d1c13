#include "reports/AnalysisReport.h"

#include <QDate>
#include <QStringList>
#include <utility>

#include "model/State.h"
#include "platform/DateText.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisResults.h"
#include "reports/ReportFrame.h"

namespace {

const QString kResultsFormat = QStringLiteral("<2880|^1296|^1296|^1260|^1296|^770|^1296;");

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The non-blank parts joined by ", ".
QString joined(const QString& a, const QString& b) {
    QStringList parts{a.trimmed(), b.trimmed()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// The label and value of a ReportTable row: "Label:" and "value units".
void addTableRowField(ReportDocument& doc, int row) {
    const auto& r = ReportTable[row];
    doc.addField(r[1].trimmed() + QLatin1Char(':'),
                 (r[2].trimmed() + QLatin1Char(' ') + r[3].trimmed()).trimmed());
}

void writeSignatures(ReportDocument& doc) {
    const bool submitter = !blank(ReportSubmitter) && ShowSignatures[0];
    const bool approver = !blank(ReportApprover) && ShowSignatures[1];
    if (submitter) {
        doc.addField(QStringLiteral("Submitted:"), ReportSubmitter.trimmed());
        doc.addFieldIfAny(QString(), joined(ReportSubmitterTitle, ReportSubmitterOrg));
        doc.addFieldIfAny(QString(), ReportSubmitterDate);
    }
    if (approver) {
        doc.addField(QStringLiteral("Approved:"), ReportApprover.trimmed());
        doc.addFieldIfAny(QString(), joined(ReportApproverTitle, ReportApproverOrg));
        doc.addFieldIfAny(QString(), ReportApproverDate);
    }
    if (submitter || approver)
        doc.addSpace();
}

void writeResultsTable(ReportDocument& doc) {
    QString u = SUParameter.OffsetUnits;
    if (u.isEmpty())
        u = MTEParameter.OffsetUnits;
    if (u.isEmpty())
        u = SUParameter.NominalUnits;
    const QString units = QStringLiteral("(") + u + QStringLiteral(")");
    doc.addTable(
        kResultsFormat,
        {{QStringLiteral("\n\nUncertainty Source"),
          QStringLiteral("Standard\nUncertainty\n") + units, QStringLiteral("\nConfidence\nLevel"),
          QStringLiteral("\nDeg.\nFreedom"), QStringLiteral("Confidence\nLimits\n") + units,
          QStringLiteral("\n\nType"), QStringLiteral("\n\nDistribution")}},
        true);
    const int last = ReportTableLastRow;
    const auto cells = [](int r) {
        const auto& row = ReportTable[r];
        return QStringList{row[1], row[2], row[3], row[4], row[5], row[6], row[8]};
    };
    QList<QStringList> components;
    for (int r = 5; r <= last - 2; ++r)
        components << cells(r);
    doc.addTable(kResultsFormat, components);
    doc.addSpace();
    doc.addTable(kResultsFormat, {cells(last - 1)}, true);
    doc.addSpace();
}

void writeGrowth(ReportDocument& doc) {
    const int n = ReportTableLastRow;
    const auto& row = ReportTable[n];
    const QString space = QStringLiteral(" ");
    doc.addHeading(QStringLiteral("Projected Uncertainty Growth"));
    doc.addField(row[1] + QStringLiteral(":  "), row[2] + space + SUParameter.IntervalUnits);
    doc.addField(QStringLiteral("Projected Standard Uncertainty:  "),
                 row[3] + space + SUParameter.OffsetUnits);
    doc.addField(QStringLiteral("Confidence Limits:  "),
                 (QString(QChar(0x00B1)) + space +
                  formatNumber(UGrowthValues[2], ErrorSourceLimitsFormat[12]) + space +
                  SUParameter.OffsetUnits)
                     .trimmed());
    doc.addField(QStringLiteral("Confidence Level:  "),
                 formatNumber(UGrowthValues[0], TotalConfidenceFormat));
    doc.addField(
        QStringLiteral("Projected % In-Tolerance:  "),
        formatNumber(SUInToleranceProbability, QStringLiteral("##0.0000")) + QStringLiteral(" %"));
    doc.addSpace();
}

}  // namespace

void BuildAnalysisReport(ReportDocument& doc) {
    if (blank(ReportTextFont))
        ReportTextFont = QStringLiteral("Arial");
    UseReportFonts(doc);
    doc.setFontFamily(ReportTextFont);
    if (ReportSectionSelected[1]) {
        PrintAnalysisResults();
        AnalysisReportHeader = true;
        doc.addTable(QStringLiteral("<5000|>5000;"),
                     {{QStringLiteral("Uncertainty Analysis Report"),
                       QStringLiteral("Measurement Process Uncertainty")}},
                     true);
        if (!blank(ReportTitle) && ShowReportTitle)
            doc.addTitle(ReportTitle.trimmed());
        if (ShowOrganization && !blank(ReportOrganization)) {
            QString organisation = ReportOrganization.trimmed();
            if (!blank(ReportLocation))
                organisation += QStringLiteral(" - ") + ReportLocation.trimmed();
            doc.addText(organisation);
        }
        doc.addText(formatDate(QDate::currentDate(), DateFormatString));
        doc.addSpace();
        writeSignatures(doc);
        if (ShowFileName)
            doc.addField(QStringLiteral("File Name:"), AnalysisFileName);

        doc.addHeading(ReportNomenclature[10]);
        doc.addFieldIfAny(QStringLiteral("Manufacturer:"), SUItem.Manufacturer);
        doc.addFieldIfAny(QStringLiteral("Model Number:"), SUItem.ModelNumber);
        if (DataEntrySampleCount[1] > 0 || DataEntrySampleCount[2] > 0 || MeanOption[0] == 4) {
            addTableRowField(doc, 1);
            for (const auto& [label, value] :
                 {std::pair{QStringLiteral("Qualifier 1:"), SUParameter.Qualifier1},
                  std::pair{QStringLiteral("Qualifier 2:"), SUParameter.Qualifier2}}) {
                if (!blank(value) && value.trimmed() != QLatin1String("0"))
                    doc.addField(label, value.trimmed());
            }
            for (int r = 2; r <= 4; ++r)
                addTableRowField(doc, r);
            doc.addField(UseEstimatedValue ? QStringLiteral("Estimated Value Based On:")
                                           : QStringLiteral("Mean Value Based On:"),
                         ReportTable[3][4]);
        }
        doc.addHeading(ReportNomenclature[4]);
        doc.addFieldIfAny(QStringLiteral("Manufacturer:"), MTEItem.Manufacturer);
        doc.addFieldIfAny(QStringLiteral("Model Number:"), MTEItem.ModelNumber);
        doc.addFieldIfAny(QStringLiteral("Parameter Name:"), MTEParameter.ParameterName);

        doc.addTitle(QStringLiteral("Analysis Results"));
        doc.addHeading(QStringLiteral("Measurement Process Uncertainty Summary:"));
        writeResultsTable(doc);
        if (ReportSectionSelected[2])
            writeGrowth(doc);
    }
    ReportProduced = true;
}
