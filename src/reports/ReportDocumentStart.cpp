/*
 * Prepares a report document before its writer runs, and repeats headings when the writer's tables
 * run on to later pages. StartReportDocument settles fonts and margins, installs PreviewNewPage as
 * handler and then starts the document. The writers steer the handler through flags in the session
 * and through the column heading function kept here.
 */
#include "reports/ReportDocumentStart.h"

#include <utility>

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "ui/RunCommands.h"

namespace {

std::function<QString()>& columnHeading() {
    static std::function<QString()> heading;
    return heading;
}

const QString kCaption = QStringLiteral("Print Preview");

}  // namespace

void setContinuedColumnHeading(std::function<QString()> heading) {
    // The function is kept, not its text, and is called at each page break of a continued table.
    // Whatever it captures must live until it is replaced.
    columnHeading() = std::move(heading);
}

bool AskForScalableFont(Session& session, Settings& settings) {
    session.ErrorFlag = false;
    const MsgAnswer answer = MsgBox(
        QStringLiteral("Please select a scalable font for report viewing or printing. "),
        MsgButtons::OKCancel, MsgIcon::Exclamation, QStringLiteral("Select Screen/Printer Font"));
    if (answer != MsgAnswer::OK) {
        session.ErrorFlag = true;
        return false;
    }
    showOptionsTab(session, settings, 2);
    ui().processEvents();
    // One try with the title font; a second refusal gives up rather than asking again.
    const QString family = reportFontFamily(settings.ReportFonts[0].name);
    if (family.isEmpty()) {
        session.ErrorFlag = true;
        return false;
    }
    // Only a title font that can be had becomes the text font; the failure returns leave
    // ReportTextFont alone.
    settings.ReportTextFont = settings.ReportFonts[0].name;
    return true;
}

void StartReportDocument(Session& session, Settings& settings, ReportDocument& doc,
                         int orientation) {
    doc.clear();
    doc.setOrientation(orientation);
    // A text font never read is the default family; a named one must be there.
    const QString textFont = settings.ReportFonts[4].name.trimmed();
    if (!textFont.isEmpty() && reportFontFamily(textFont).isEmpty() &&
        !AskForScalableFont(session, settings)) {
        MsgBox(QStringLiteral("No report font selected.  Will use Arial."), MsgButtons::OK,
               MsgIcon::Exclamation, kCaption);
        // This changes the caller's settings, so later documents start from Arial too. The error
        // is settled by the fallback, hence the flag is cleared.
        settings.ReportFonts[4].name = QStringLiteral("Arial");
        session.ErrorFlag = false;
    }
    doc.setPaperSize(1);
    doc.setMarginBottom(770);
    doc.setMarginTop(session.AnalysisReportHeader && session.PrintPageHeaders ? 2160 : 1440);
    doc.setMarginLeft(1260);
    doc.setMarginRight(1080);
    UseReportFonts(settings, doc);
    // Must follow UseReportFonts, which ends by selecting kind 5 and would otherwise override this
    // family.
    if (!settings.ReportTextFont.trimmed().isEmpty())
        doc.setFontFamily(settings.ReportTextFont);
    // The handler holds references, so session and settings must outlive the document's writing.
    doc.setNewPageHandler(
        [&session, &settings](ReportDocument& d) { PreviewNewPage(session, settings, d); });
    doc.StartDoc();
}

void PreviewNewPage(Session& session, const Settings& settings, ReportDocument& doc) {
    if (session.PrintPageHeaders) {
        // Page 1 keeps the top margin from StartReportDocument; later pages need no 2160 and
        // return to 1440.
        if (doc.CurrentPage() > 1) {
            doc.setMarginTop(1440);
            doc.setCurrentY(1512);
            if (session.AnalysisReportHeader)
                doc.setHeader(
                    QStringLiteral("Uncertainty Analysis Report||Measurement Process Uncertainty"));
        } else if (!session.AnalysisReportHeader) {
            doc.setMarginTop(1440);
        }
    }
    if (doc.CurrentPage() <= 1)
        return;
    if (session.RootCommentsContinued) {
        doc.setTextAlign(0);
        doc.setCurrentY(doc.MarginTop() * 1.1);
        SetReportFont(session, settings, doc, 2);
        doc.Text(QStringLiteral("Root Variables Comments (cont.):\n"));
        SetReportFont(session, settings, doc, 4);
        // The columns add up to 13500 in landscape and 9900 in portrait, the width Letter leaves
        // between margins of 1260 and 1080.
        doc.Table((doc.Orientation() == 1 ? QStringLiteral("<3000|<1440|<9060;")
                                          : QStringLiteral("<3000|<1440|<5460;")) +
                  QStringLiteral("Error Source|Variable|Comment;"));
        SetReportFont(session, settings, doc, 5);
    }
    if (session.TableContinued) {
        const QString heading = columnHeading() ? columnHeading()() : QStringLiteral("Value");
        // Both bounds are checked before the cell is read; a smaller table gives empty units.
        const QString units =
            session.ReportTable.lastRow() >= 23 && session.ReportTable.lastColumn() >= 1
                ? session.ReportTable[23][1]
                : QString();
        doc.setTextAlign(0);
        doc.setCurrentY(doc.MarginTop() * 1.1);
        SetReportFont(session, settings, doc, 2);
        doc.Text(session.ContinuedTableHeader);
        SetReportFont(session, settings, doc, 4);
        doc.Table(QStringLiteral("^770|>1440;\nNo.|") + heading + QStringLiteral("\n(") + units +
                  QStringLiteral(");"));
        SetReportFont(session, settings, doc, 5);
    }
}
