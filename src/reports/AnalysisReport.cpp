#include "reports/AnalysisReport.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <exception>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/AnalysisResults.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "ui/SharedResources.h"

namespace {

const QString kResultsFormat = QStringLiteral("<2880|^1296|^1296|^1260|^1296|^770|^1296;");
const QString kFieldFormat = QStringLiteral("<3600|<6480;");
const QString kSignatureFormat = QStringLiteral("<3600|<3600;");
constexpr int kResultsPageBreak = 8500;
constexpr int kNotesPageBreak = 12000;

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The non-blank parts joined by ", ".
QString joined(const QString& a, const QString& b) {
    QStringList parts{a.trimmed(), b.trimmed()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString row(const QStringList& cells) {
    return cells.join(QLatin1Char('|')) + QLatin1Char(';');
}

// "Label:|value" rows of the values that are not blank.
QString fieldRows(const QList<std::pair<QString, QString>>& fields) {
    QString rows;
    for (const auto& [label, value] : fields)
        if (!blank(value))
            rows += row({label, value.trimmed()});
    return rows;
}

void tableIfAny(ReportDocument& doc, const QString& format, const QString& rows) {
    if (!rows.isEmpty())
        doc.Table(format + rows);
}

// A ReportTable row as "Label:|value units".
QString resultsField(int r) {
    const auto& t = ReportTable[r];
    return row({t[1].trimmed() + QLatin1Char(':'),
                (t[2].trimmed() + QLatin1Char(' ') + t[3].trimmed()).trimmed()});
}

QImage logoPicture() {
    return SharedResources::isLoaded() ? SharedResources::instance().picLogo : QImage();
}

void writeLogo(ReportDocument& doc) {
    const QImage logo = logoPicture();
    if (!PrintPageHeaders || logo.isNull() || logo.width() == 0 || logo.height() == 0)
        return;
    const double height = 1152;
    const double width = std::round(height * logo.width() / logo.height());
    doc.setX1(doc.MarginLeft());
    doc.setX2(doc.MarginLeft() + width);
    doc.setY1(doc.MarginTop() - 1368);
    doc.setY2(doc.MarginTop() - 1368 + height);
    doc.Picture(logo);
}

void writeSignatures(ReportDocument& doc) {
    const bool submitter = !blank(ReportSubmitter) && ShowSignatures[0];
    const bool approver = !blank(ReportApprover) && ShowSignatures[1];
    if (!blank(ReportSubmitter) && !blank(ReportApprover) && ShowSignatures[0] &&
        ShowSignatures[1]) {
        doc.setTableBorder(0);
        SetReportFont(doc, 3);
        doc.Table(kSignatureFormat +
                  row({QStringLiteral("Submitted:"), QStringLiteral("Approved:")}));
        SetReportFont(doc, 5);
        QString rows = row({ReportSubmitter.trimmed(), ReportApprover.trimmed()});
        const QString submitterLine = joined(ReportSubmitterTitle, ReportSubmitterOrg);
        const QString approverLine = joined(ReportApproverTitle, ReportApproverOrg);
        if (!submitterLine.isEmpty() || !approverLine.isEmpty())
            rows += row({submitterLine, approverLine});
        if (!blank(ReportSubmitterDate) || !blank(ReportApproverDate))
            rows += row({ReportSubmitterDate.trimmed(), ReportApproverDate.trimmed()});
        doc.Table(kSignatureFormat + rows);
        doc.Text(QStringLiteral("\n"));
        return;
    }
    const auto details = [&doc](const QString& title, const QString& org, const QString& date) {
        SetReportFont(doc, 5);
        const QString line = joined(title, org);
        if (!line.isEmpty())
            doc.Text(line + QLatin1Char('\n'));
        if (!blank(date))
            doc.Text(date.trimmed() + QLatin1Char('\n'));
        doc.Text(QStringLiteral("\n"));
    };
    if (submitter) {
        SetReportFont(doc, 3);
        doc.Text(QStringLiteral("Submitted:  \n") + ReportSubmitter.trimmed() + QLatin1Char('\n'));
        details(ReportSubmitterTitle, ReportSubmitterOrg, ReportSubmitterDate);
    }
    if (approver) {
        SetReportFont(doc, 3);
        doc.Text(QStringLiteral("Approved:  \n"));
        SetReportFont(doc, 5);
        doc.Text(ReportApprover.trimmed() + QLatin1Char('\n'));
        details(ReportApproverTitle, ReportApproverOrg, ReportApproverDate);
    }
}

void writeSubjectUnit(ReportDocument& doc) {
    SetReportFont(doc, 3);
    doc.setTableBorder(0);
    doc.Table(QStringLiteral("<3600;") + ReportNomenclature[10] + QLatin1Char(';'));
    SetReportFont(doc, 5);
    doc.setTableBorder(0);
    tableIfAny(doc, kFieldFormat,
               fieldRows({{QStringLiteral("Manufacturer:"), SUItem.Manufacturer},
                          {QStringLiteral("Model Number:"), SUItem.ModelNumber}}));
    if (DataEntrySampleCount[1] > 0 || DataEntrySampleCount[2] > 0 || MeanOption[0] == 4) {
        QString rows = resultsField(1);
        for (const auto& [label, value] :
             {std::pair{QStringLiteral("Qualifier 1:"), SUParameter.Qualifier1},
              std::pair{QStringLiteral("Qualifier 2:"), SUParameter.Qualifier2}}) {
            if (!blank(value) && value.trimmed() != QLatin1String("0"))
                rows += row({label, value.trimmed()});
        }
        for (int r = 2; r <= 4; ++r)
            rows += resultsField(r);
        doc.Table(kFieldFormat + rows);
        doc.Table(kFieldFormat +
                  row({UseEstimatedValue ? QStringLiteral("Estimated Value Based On:")
                                         : QStringLiteral("Mean Value Based On:"),
                       ReportTable[3][4]}));
    }
}

void writeMeasuringUnit(ReportDocument& doc) {
    doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 3);
    doc.Table(QStringLiteral("<3600;") + ReportNomenclature[4] + QLatin1Char(';'));
    SetReportFont(doc, 5);
    doc.setTableBorder(0);
    doc.setFontBold(false);
    tableIfAny(doc, kFieldFormat,
               fieldRows({{QStringLiteral("Manufacturer:"), MTEItem.Manufacturer},
                          {QStringLiteral("Model Number:"), MTEItem.ModelNumber},
                          {QStringLiteral("Parameter Name:"), MTEParameter.ParameterName}}));
    doc.Text(QStringLiteral("\n"));
}

void writeDescription(ReportDocument& doc) {
    const bool rich = isRtfText(AnalysisDescription);
    const QString text = rich ? rtfToPlainText(AnalysisDescription) : AnalysisDescription;
    if (!ShowDescription || blank(text))
        return;
    SetReportFont(doc, 2);
    doc.Text(ReportNomenclature[1] + QStringLiteral(":  \n"));
    SetReportFont(doc, 5);
    doc.Text(PreviewRendering || !rich ? text : AnalysisDescription);
    doc.Text(QStringLiteral("\n\n"));
}

void writeResultsTable(ReportDocument& doc) {
    if (doc.CurrentY() > kResultsPageBreak)
        doc.NewPage();
    doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Analysis Results\n\n"));
    SetReportFont(doc, 3);
    doc.Text(QStringLiteral("Measurement Process Uncertainty Summary:\n\n"));

    QString u = SUParameter.OffsetUnits;
    if (u.isEmpty())
        u = MTEParameter.OffsetUnits;
    if (u.isEmpty())
        u = SUParameter.NominalUnits;
    const QString units = QStringLiteral("(") + u + QStringLiteral(")");
    doc.setTableBorder(0);
    SetReportFont(doc, 4);
    doc.Table(kResultsFormat +
              row({QStringLiteral("\n\nUncertainty Source"),
                   QStringLiteral("Standard\nUncertainty\n") + units,
                   QStringLiteral("\nConfidence\nLevel"), QStringLiteral("\nDeg.\nFreedom"),
                   QStringLiteral("Confidence\nLimits\n") + units, QStringLiteral("\n\nType"),
                   QStringLiteral("\n\nDistribution")}));
    const auto cells = [](int r) {
        const auto& t = ReportTable[r];
        return row({t[1], t[2], t[3], t[4], t[5], t[6], t[8]});
    };
    const int last = ReportTableLastRow;
    SetReportFont(doc, 5);
    for (int r = 5; r <= last - 2; ++r)
        doc.Table(kResultsFormat + cells(r));
    doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 4);
    doc.setTableBorder(0);
    doc.Table(kResultsFormat + cells(last - 1));
    doc.Text(QStringLiteral("\n"));
}

void writeGrowth(ReportDocument& doc) {
    const auto& t = ReportTable[ReportTableLastRow];
    const QString space = QStringLiteral(" ");
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("Projected Uncertainty Growth\n"));
    SetReportFont(doc, 5);
    QString rows = row({t[1] + QStringLiteral(":  "), t[2] + space + SUParameter.IntervalUnits});
    rows += row({QStringLiteral("Projected Standard Uncertainty:  "),
                 t[3] + space + SUParameter.OffsetUnits});
    rows += row({QStringLiteral("Confidence Limits:  "),
                 (QString(QChar(0x00B1)) + space +
                  formatNumber(UGrowthValues[2], ErrorSourceLimitsFormat[12]) + space +
                  SUParameter.OffsetUnits)
                     .trimmed()});
    rows += row({QStringLiteral("Confidence Level:  "),
                 formatNumber(UGrowthValues[0], TotalConfidenceFormat)});
    rows += row({QStringLiteral("Projected % In-Tolerance:  "),
                 formatNumber(SUInToleranceProbability, QStringLiteral("##0.0000")) +
                     QStringLiteral(" %")});
    doc.Table(QStringLiteral("<2880|<4320;") + rows);
    doc.Text(QStringLiteral("\n"));
}

void writeNotes(ReportDocument& doc) {
    const QString plain = rtfToPlainText(MainScreenNotes);
    if (!ReportNotesSelected[1] || blank(plain))
        return;
    if (doc.CurrentY() > kNotesPageBreak)
        doc.NewPage();
    doc.Text(QStringLiteral("\n\n"));
    SetReportFont(doc, 2);
    doc.Text(ReportNomenclature[5] + QLatin1Char('\n'));
    SetReportFont(doc, 5);
    doc.Text(PreviewRendering ? plain : MainScreenNotes);
    doc.Text(QStringLiteral("\n"));
}

// The cover and the summary; false when the title font cannot be had.
bool writeSummary(ReportDocument& doc) {
    PrintAnalysisResults();
    AnalysisReportHeader = true;
    doc.setHeader(PrintPageHeaders
                      ? QStringLiteral(" ||Uncertainty Analysis Report\nMeasurement Process "
                                       "Uncertainty")
                      : QStringLiteral("Uncertainty Analysis Report||Measurement Process "
                                       "Uncertainty"));
    if (!SetReportFont(doc, 1)) {
        ErrorFlag = false;
        ui().setHourglass(false);
        return false;
    }
    if (!blank(ReportTitle) && ShowReportTitle)
        doc.Text(ReportTitle + QLatin1Char('\n'));
    writeLogo(doc);
    if (ShowOrganization && !blank(ReportOrganization)) {
        SetReportFont(doc, 4);
        doc.setFontBold(true);
        QString organisation = ReportOrganization.trimmed();
        if (!blank(ReportLocation))
            organisation += QStringLiteral(" - ") + ReportLocation.trimmed();
        doc.Text(organisation + QLatin1Char('\n'));
    }
    SetReportFont(doc, 5);
    doc.setTextAlign(0);
    doc.Text(formatDate(QDate::currentDate(), DateFormatString) + QStringLiteral("\n\n"));
    SetReportFont(doc, 3);
    writeSignatures(doc);
    if (ShowFileName) {
        SetReportFont(doc, 4);
        doc.Text(QStringLiteral("File Name:  "));
        SetReportFont(doc, 5);
        doc.Text(AnalysisFileName + QStringLiteral("\n\n"));
    }
    writeSubjectUnit(doc);
    writeMeasuringUnit(doc);
    writeDescription(doc);
    writeResultsTable(doc);
    if (ReportSectionSelected[2])
        writeGrowth(doc);
    if (ReportParetoSelected[1]) {
        PrintParetoTable(doc, Screen::MainScreen);
        doc.Text(QStringLiteral("\n"));
    }
    writeNotes(doc);
    return true;
}

}  // namespace

bool BuildAnalysisReport(ReportDocument& doc) {
    try {
        if (blank(ReportTextFont))
            ReportTextFont = QStringLiteral("Arial");
        doc.setLineSpacing(100);
        doc.setPageBorder(2);
        doc.setFontName(ReportFonts[4].name.trimmed().isEmpty() ? QStringLiteral("Arial")
                                                                : ReportFonts[4].name);
        doc.setHdrFontSize(9);
        doc.setHdrFontBold(true);
        doc.setHdrFontName(ReportFonts[1].name.trimmed().isEmpty() ? QStringLiteral("Arial")
                                                                   : ReportFonts[1].name);
        doc.setFooter(QStringLiteral("|Page %d|"));
        bool printed = false;
        if (ReportSectionSelected[1]) {
            printed = true;
            if (!writeSummary(doc))
                return false;
        }
        if (!PrintAnalysisReportSections(doc, printed))
            return false;
    } catch (const std::exception& e) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The analysis report could not be built: %1\n\nNothing of it is "
                              "printed or shown.")
                   .arg(QString::fromLocal8Bit(e.what())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Uncertainty Analysis Report"));
        return false;
    }
    ReportProduced = true;
    return true;
}
