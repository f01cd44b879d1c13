/*
 * Writes the uncertainty analysis report into a ReportDocument as a run of text, tables and one
 * picture. BuildAnalysisReport takes a working copy of the analysis and session, sets the fonts,
 * header style and footer of the whole document, writes the summary if it is selected and then
 * hands over to PrintAnalysisReportSections. Within the summary, PrintAnalysisResults must run
 * first, because the section writers then read rows of session.ReportTable by fixed index. The
 * writers share one document and add to it in turn, so the order of the calls is the order on the
 * page. A false return or an exception ends the report, and only a complete one sets
 * ReportProduced.
 */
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
#include "reports/ReportWorkingCopy.h"
#include "ui/SharedResources.h"

namespace {

// Seven columns, so each row added to this format needs seven cells: the headings and the cells
// lambda in writeResultsTable must change together with it.
const QString kResultsFormat = QStringLiteral("<2880|^1296|^1296|^1260|^1296|^770|^1296;");
const QString kFieldFormat = QStringLiteral("<3600|<6480;");
const QString kSignatureFormat = QStringLiteral("<3600|<3600;");
// The page break limits are compared with doc.CurrentY() before a section starts: past the limit,
// the section opens on a new page instead of low on the current one.
constexpr int kResultsPageBreak = 8500;
constexpr int kNotesPageBreak = 12000;

// True for null and empty text and for text of white space only.
bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The non-blank parts joined by ", ".
QString joined(const QString& a, const QString& b) {
    // removeAll(QString()) also drops empty strings, since a null QString compares equal to an
    // empty one. "Manager" and " " give "Manager" with no stray comma, and two blank parts give an
    // empty string, which callers test for.
    QStringList parts{a.trimmed(), b.trimmed()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// The cells {"a", "b"} become "a|b;", the same separators as in the format strings, so a format
// followed by rows makes one argument for doc.Table.
QString row(const QStringList& cells) {
    return cells.join(QLatin1Char('|')) + QLatin1Char(';');
}

// "Label:|value" rows of the values that are not blank.
QString fieldRows(const QList<std::pair<QString, QString>>& fields) {
    QString rows;
    for (const auto& [label, value] : fields)
        if (!blank(value))
            rows += row({label, value.trimmed()});
    // Empty when no field has a value; tableIfAny then leaves the whole table out.
    return rows;
}

void tableIfAny(ReportDocument& doc, const QString& format, const QString& rows) {
    if (!rows.isEmpty())
        doc.Table(format + rows);
}

// A ReportTable row as "Label:|value units".
QString resultsField(const Session& session, int r) {
    // Cell 1 is the label, 2 the value and 3 its units. The outer trim removes the joining space
    // when one side is blank: "5" with no units gives "5", not "5 ".
    const auto& t = session.ReportTable[r];
    return row({t[1].trimmed() + QLatin1Char(':'),
                (t[2].trimmed() + QLatin1Char(' ') + t[3].trimmed()).trimmed()});
}

QImage logoPicture() {
    // instance() is reached only once the resources are loaded; otherwise the null image makes
    // writeLogo draw nothing.
    return SharedResources::isLoaded() ? SharedResources::instance().picLogo : QImage();
}

void writeLogo(const Session& session, ReportDocument& doc) {
    const QImage logo = logoPicture();
    // The size checks also guard the division by the logo's height below.
    if (!session.PrintPageHeaders || logo.isNull() || logo.width() == 0 || logo.height() == 0)
        return;
    // The height is fixed and the width follows the picture's proportions: a logo of 300 by 100
    // pixels gets 1152 * 300 / 100 = 3456.
    const double height = 1152;
    const double width = std::round(height * logo.width() / logo.height());
    // The four edges must be set before Picture draws into them. The box starts 1368 above the top
    // margin and is 1152 high, so it ends 216 above the margin, clear of the body text.
    doc.setX1(doc.MarginLeft());
    doc.setX2(doc.MarginLeft() + width);
    doc.setY1(doc.MarginTop() - 1368);
    doc.setY2(doc.MarginTop() - 1368 + height);
    doc.Picture(logo);
}

// With both names to show, they stand side by side in a borderless table; with one, its lines are
// written as plain text. A name shows only if it is not blank and its ShowSignatures flag is set:
// 0 for the submitter, 1 for the approver.
void writeSignatures(const ReportCover& report, Session& session, const Settings& settings,
                     ReportDocument& doc) {
    const bool submitter = !blank(report.ReportSubmitter) && report.ShowSignatures[0];
    const bool approver = !blank(report.ReportApprover) && report.ShowSignatures[1];
    if (!blank(report.ReportSubmitter) && !blank(report.ReportApprover) &&
        report.ShowSignatures[0] && report.ShowSignatures[1]) {
        doc.setTableBorder(0);
        SetReportFont(session, settings, doc, 3);
        doc.Table(kSignatureFormat +
                  row({QStringLiteral("Submitted:"), QStringLiteral("Approved:")}));
        SetReportFont(session, settings, doc, 5);
        QString rows = row({report.ReportSubmitter.trimmed(), report.ReportApprover.trimmed()});
        const QString submitterLine =
            joined(report.ReportSubmitterTitle, report.ReportSubmitterOrg);
        const QString approverLine = joined(report.ReportApproverTitle, report.ReportApproverOrg);
        // One filled side is enough for the row. The other side's cell stays empty but is still
        // written, which keeps each person's details in the right column.
        if (!submitterLine.isEmpty() || !approverLine.isEmpty())
            rows += row({submitterLine, approverLine});
        if (!blank(report.ReportSubmitterDate) || !blank(report.ReportApproverDate))
            rows +=
                row({report.ReportSubmitterDate.trimmed(), report.ReportApproverDate.trimmed()});
        doc.Table(kSignatureFormat + rows);
        doc.Text(QStringLiteral("\n"));
        return;
    }
    // Title and organisation, then date, for a single signature. Blank lines are left out, but the
    // closing empty line is written in each case to set the block apart from what follows.
    const auto details = [&session, &settings, &doc](const QString& title, const QString& org,
                                                     const QString& date) {
        SetReportFont(session, settings, doc, 5);
        const QString line = joined(title, org);
        if (!line.isEmpty())
            doc.Text(line + QLatin1Char('\n'));
        if (!blank(date))
            doc.Text(date.trimmed() + QLatin1Char('\n'));
        doc.Text(QStringLiteral("\n"));
    };
    if (submitter) {
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Submitted:  \n") + report.ReportSubmitter.trimmed() +
                 QLatin1Char('\n'));
        details(report.ReportSubmitterTitle, report.ReportSubmitterOrg, report.ReportSubmitterDate);
    }
    if (approver) {
        SetReportFont(session, settings, doc, 3);
        doc.Text(QStringLiteral("Approved:  \n"));
        SetReportFont(session, settings, doc, 5);
        doc.Text(report.ReportApprover.trimmed() + QLatin1Char('\n'));
        details(report.ReportApproverTitle, report.ReportApproverOrg, report.ReportApproverDate);
    }
}

void writeSubjectUnit(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc) {
    SetReportFont(session, settings, doc, 3);
    doc.setTableBorder(0);
    doc.Table(QStringLiteral("<3600;") + settings.ReportNomenclature[10] + QLatin1Char(';'));
    SetReportFont(session, settings, doc, 5);
    doc.setTableBorder(0);
    tableIfAny(doc, kFieldFormat,
               fieldRows({{QStringLiteral("Manufacturer:"),
                           session.ParameterItem[ParameterSide::Subject].Manufacturer},
                          {QStringLiteral("Model Number:"),
                           session.ParameterItem[ParameterSide::Subject].ModelNumber}}));
    // The value rows appear only if sample count 1 or 2 is above zero or the first mean option is
    // 4; otherwise the section ends after the manufacturer and model.
    if (analysis.samples.DataEntrySampleCount[1] > 0 ||
        analysis.samples.DataEntrySampleCount[2] > 0 || analysis.mainTable.MeanOption[0] == 4) {
        // ReportTable rows 1 to 4 belong to this section. The qualifiers go between rows 1 and 2,
        // so row 1 is added ahead of the loop.
        QString rows = resultsField(session, 1);
        for (const auto& [label, value] :
             {std::pair{QStringLiteral("Qualifier 1:"), analysis.records.SUParameter.Qualifier1},
              std::pair{QStringLiteral("Qualifier 2:"), analysis.records.SUParameter.Qualifier2}}) {
            // A qualifier of "0" counts as not given, like a blank one.
            if (!blank(value) && value.trimmed() != QLatin1String("0"))
                rows += row({label, value.trimmed()});
        }
        for (int r = 2; r <= 4; ++r)
            rows += resultsField(session, r);
        doc.Table(kFieldFormat + rows);
        // UseEstimatedValue changes only the label; the text beside it comes from the same cell
        // either way.
        doc.Table(kFieldFormat + row({analysis.mainTable.UseEstimatedValue
                                          ? QStringLiteral("Estimated Value Based On:")
                                          : QStringLiteral("Mean Value Based On:"),
                                      session.ReportTable[3][4]}));
    }
}

void writeMeasuringUnit(const ParameterRecords& records, Session& session, const Settings& settings,
                        ReportDocument& doc) {
    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 3);
    doc.Table(QStringLiteral("<3600;") + settings.ReportNomenclature[4] + QLatin1Char(';'));
    SetReportFont(session, settings, doc, 5);
    doc.setTableBorder(0);
    // Set after SetReportFont, so that these rows are not bold whatever that call chose.
    doc.setFontBold(false);
    tableIfAny(
        doc, kFieldFormat,
        fieldRows({{QStringLiteral("Manufacturer:"),
                    session.ParameterItem[ParameterSide::Measuring].Manufacturer},
                   {QStringLiteral("Model Number:"),
                    session.ParameterItem[ParameterSide::Measuring].ModelNumber},
                   {QStringLiteral("Parameter Name:"), records.MTEParameter.ParameterName}}));
    doc.Text(QStringLiteral("\n"));
}

void writeDescription(const AnalysisNotes& notes, Session& session, const Settings& settings,
                      ReportDocument& doc) {
    // The blank test below needs the plain text: a formatted description without words still holds
    // RTF markup and would not look blank.
    const bool rich = isRtfText(notes.AnalysisDescription);
    const QString text =
        rich ? rtfToPlainText(notes.AnalysisDescription) : notes.AnalysisDescription;
    if (!session.ShowDescription || blank(text))
        return;
    SetReportFont(session, settings, doc, 2);
    doc.Text(settings.ReportNomenclature[1] + QStringLiteral(":  \n"));
    SetReportFont(session, settings, doc, 5);
    // A preview gets the plain text; otherwise a formatted description goes to the document as RTF
    // and keeps its formatting.
    doc.Text(session.PreviewRendering || !rich ? text : notes.AnalysisDescription);
    doc.Text(QStringLiteral("\n\n"));
}

void writeResultsTable(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc) {
    const ParameterRecords& records = analysis.records;
    if (doc.CurrentY() > kResultsPageBreak)
        doc.NewPage();
    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Results\n\n"));
    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Measurement Process Uncertainty Summary:\n\n"));

    // The first units that are not empty head the columns: the subject's offset units, then the
    // measuring side's offset units, then the subject's nominal units.
    QString u = records.SUParameter.OffsetUnits;
    if (u.isEmpty())
        u = records.MTEParameter.OffsetUnits;
    if (u.isEmpty())
        u = records.SUParameter.NominalUnits;
    const QString units = QStringLiteral("(") + u + QStringLiteral(")");
    doc.setTableBorder(0);
    SetReportFont(session, settings, doc, 4);
    // Each heading is three lines high. The leading line breaks push the shorter ones down, so
    // that their last lines stand level with the units.
    doc.Table(kResultsFormat +
              row({QStringLiteral("\n\nUncertainty Source"),
                   QStringLiteral("Standard\nUncertainty\n") + units,
                   QStringLiteral("\nConfidence\nLevel"), QStringLiteral("\nDeg.\nFreedom"),
                   QStringLiteral("Confidence\nLimits\n") + units, QStringLiteral("\n\nType"),
                   QStringLiteral("\n\nDistribution")}));
    // Cell 7 of a row is passed over; the distribution column takes cell 8.
    const auto cells = [&session](int r) {
        const auto& t = session.ReportTable[r];
        return row({t[1], t[2], t[3], t[4], t[5], t[6], t[8]});
    };
    // The rows are counted from the end: the last is the growth row used by writeGrowth, the one
    // before it the total, and those from 5 up to there the uncertainty sources. With a last row
    // of 12, rows 5 to 10 are sources, 11 is the total and 12 the growth.
    const int last = session.ReportTableLastRow;
    SetReportFont(session, settings, doc, 5);
    for (int r = 5; r <= last - 2; ++r)
        doc.Table(kResultsFormat + cells(r));
    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 4);
    doc.setTableBorder(0);
    doc.Table(kResultsFormat + cells(last - 1));
    doc.Text(QStringLiteral("\n"));
    // The total holds the correlated sources' terms too.
    const QList<CorrelatedPair> pairs = MainCorrelatedPairs(analysis, settings);
    if (!pairs.isEmpty()) {
        doc.Text(QStringLiteral("\n"));
        PrintCorrelationCoefficients(session, settings, doc, pairs);
    }
}

void writeGrowth(const Analysis& analysis, Session& session, const Settings& settings,
                 ReportDocument& doc) {
    // The growth row holds the interval's label in cell 1, the interval in cell 2 and the
    // projected uncertainty in cell 3. The limits and percentages below come from analysis.bias
    // instead.
    const auto& t = session.ReportTable[session.ReportTableLastRow];
    const QString space = QStringLiteral(" ");
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Projected Uncertainty Growth\n"));
    SetReportFont(session, settings, doc, 5);
    QString rows = row(
        {t[1] + QStringLiteral(":  "), t[2] + space + analysis.records.SUParameter.IntervalUnits});
    rows += row({QStringLiteral("Projected Standard Uncertainty:  "),
                 t[3] + space + analysis.records.SUParameter.OffsetUnits});
    // The trim removes the space left at the end when there are no offset units.
    rows += row({QStringLiteral("Confidence Limits:  "),
                 (QString(QChar(0x00B1)) + space +
                  formatNumber(analysis.bias.UGrowthValues[2],
                               analysis.mainTable.rows[12].ErrorSourceLimitsFormat) +
                  space + analysis.records.SUParameter.OffsetUnits)
                     .trimmed()});
    rows += row(
        {QStringLiteral("Confidence Level:  "),
         formatNumber(analysis.bias.UGrowthValues[0], analysis.mainTable.TotalConfidenceFormat)});
    // The probability is not multiplied by 100 here: a stored 95.45 reads as about 95 %.
    rows += row({QStringLiteral("Projected % In-Tolerance:  "),
                 formatNumber(analysis.bias.SUInToleranceProbability, QStringLiteral("##0.0000")) +
                     QStringLiteral(" %")});
    doc.Table(QStringLiteral("<2880|<4320;") + rows);
    doc.Text(QStringLiteral("\n"));
}

void writeNotes(const AnalysisNotes& notes, Session& session, const Settings& settings,
                ReportDocument& doc) {
    // Judged as plain text, so that notes holding nothing but markup print no heading.
    const QString plain = rtfToPlainText(notes.MainScreenNotes);
    if (!session.ReportNotesSelected[1] || blank(plain))
        return;
    // The limit is higher than that of the results table, so notes may start further down a page.
    if (doc.CurrentY() > kNotesPageBreak)
        doc.NewPage();
    doc.Text(QStringLiteral("\n\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(settings.ReportNomenclature[5] + QLatin1Char('\n'));
    SetReportFont(session, settings, doc, 5);
    doc.Text(session.PreviewRendering ? plain : notes.MainScreenNotes);
    doc.Text(QStringLiteral("\n"));
}

// The cover and the summary; false when the title font cannot be had.
bool writeSummary(Analysis& analysis, Session& session, Settings& settings, ReportDocument& doc) {
    PrintAnalysisResults(analysis, session, settings);
    session.AnalysisReportHeader = true;
    // With page headers on, both titles move into the last part of the header and the first holds
    // only a space; writeLogo draws at the left margin under the same flag.
    doc.setHeader(session.PrintPageHeaders
                      ? QStringLiteral(" ||Uncertainty Analysis Report\nMeasurement Process "
                                       "Uncertainty")
                      : QStringLiteral("Uncertainty Analysis Report||Measurement Process "
                                       "Uncertainty"));
    if (!SetReportFont(session, settings, doc, 1)) {
        // The error flag and the hourglass are cleared before leaving, and BuildAnalysisReport
        // passes the false on without a message of its own.
        session.ErrorFlag = false;
        ui().setHourglass(false);
        return false;
    }
    if (!blank(analysis.report.ReportTitle) && analysis.report.ShowReportTitle)
        doc.Text(analysis.report.ReportTitle + QLatin1Char('\n'));
    writeLogo(session, doc);
    if (analysis.report.ShowOrganization && !blank(analysis.report.ReportOrganization)) {
        SetReportFont(session, settings, doc, 4);
        doc.setFontBold(true);
        // The location is shown only behind an organisation, as in "Laboratory - Building 2".
        QString organisation = analysis.report.ReportOrganization.trimmed();
        if (!blank(analysis.report.ReportLocation))
            organisation += QStringLiteral(" - ") + analysis.report.ReportLocation.trimmed();
        doc.Text(organisation + QLatin1Char('\n'));
    }
    SetReportFont(session, settings, doc, 5);
    // Puts the alignment at 0 for the date, whatever the title and organisation lines were set to.
    doc.setTextAlign(0);
    doc.Text(formatDate(QDate::currentDate(), settings.DateFormatString) + QStringLiteral("\n\n"));
    SetReportFont(session, settings, doc, 3);
    writeSignatures(analysis.report, session, settings, doc);
    if (analysis.report.ShowFileName) {
        SetReportFont(session, settings, doc, 4);
        doc.Text(QStringLiteral("File Name:  "));
        SetReportFont(session, settings, doc, 5);
        doc.Text(session.AnalysisFileName + QStringLiteral("\n\n"));
    }
    writeSubjectUnit(analysis, session, settings, doc);
    writeMeasuringUnit(analysis.records, session, settings, doc);
    writeDescription(analysis.notes, session, settings, doc);
    writeResultsTable(analysis, session, settings, doc);
    if (session.ReportSectionSelected[2])
        writeGrowth(analysis, session, settings, doc);
    if (session.ReportParetoSelected[1]) {
        PrintParetoTable(analysis, session, settings, doc, Screen::MainScreen, kParetoMainSlot);
        doc.Text(QStringLiteral("\n"));
    }
    writeNotes(analysis.notes, session, settings, doc);
    return true;
}

}  // namespace

bool BuildAnalysisReport(const Analysis& openAnalysis, Session& openSession, Settings& settings,
                         ReportDocument& doc) {
    try {
        // The summary's computations, and the sections after it, see one
        // working copy.
        ReportWorkingCopy copy(openAnalysis, openSession, settings, doc);
        // Both references point into copy and end with the try block; nothing after it may use
        // them.
        Analysis& analysis = copy.analysis();
        Session& session = copy.session();
        copy.handBackErrorFlag();
        if (blank(settings.ReportTextFont))
            settings.ReportTextFont = QStringLiteral("Arial");
        doc.setLineSpacing(100);
        doc.setPageBorder(2);
        doc.setFontName(settings.ReportFonts[4].name.trimmed().isEmpty()
                            ? QStringLiteral("Arial")
                            : settings.ReportFonts[4].name);
        doc.setHdrFontSize(9);
        doc.setHdrFontBold(true);
        doc.setHdrFontName(settings.ReportFonts[1].name.trimmed().isEmpty()
                               ? QStringLiteral("Arial")
                               : settings.ReportFonts[1].name);
        doc.setFooter(QStringLiteral("|Page %d|"));
        // Tells PrintAnalysisReportSections whether the summary already stands in the document
        // ahead of its own sections.
        bool printed = false;
        if (session.ReportSectionSelected[1]) {
            printed = true;
            if (!writeSummary(analysis, session, settings, doc))
                return false;
        }
        if (!PrintAnalysisReportSections(analysis, session, settings, doc, printed))
            return false;
    } catch (const std::exception& e) {
        // Cleared before the message, since messageBox puts the wait cursor back on closing if the
        // hourglass was still on.
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The analysis report could not be built: %1\n\nNothing of it is "
                              "printed or shown.")
                   .arg(QString::fromLocal8Bit(e.what())),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Uncertainty Analysis Report"));
        return false;
    }
    // Set on the caller's session, as the working copy is gone by now. Each failure returns
    // earlier and leaves the flag as it was.
    openSession.ReportProduced = true;
    return true;
}
