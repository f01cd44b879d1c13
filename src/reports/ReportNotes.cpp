/*
 * Prints a report's closing notes and tests whether there are any; both go through plainNotes, so
 * rich text that holds only formatting counts as blank.
 */
#include "reports/ReportNotes.h"

#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

namespace {

QString plainNotes(const QString& notes) {
    return isRtfText(notes) ? rtfToPlainText(notes) : notes;
}

}  // namespace

bool NotesHaveText(const QString& notes) {
    return !plainNotes(notes).trimmed().isEmpty();
}

void PrintReportNotes(Session& session, const Settings& settings, ReportDocument& doc,
                      const QString& notes, int pageBreak, const QString& headingLead,
                      const QString& trailer) {
    if (!NotesHaveText(notes))
        return;
    if (doc.CurrentY() > pageBreak)
        doc.NewPage();
    SetReportFont(session, settings, doc, 2);
    doc.Text(headingLead + settings.ReportNomenclature[5] + QLatin1Char('\n'));
    SetReportFont(session, settings, doc, 5);
    // Only rich text outside a preview rendering goes out as stored. Its trailer then needs a call
    // of its own, to stay outside the rich text.
    if (session.PreviewRendering || !isRtfText(notes))
        doc.Text(plainNotes(notes).trimmed() + trailer);
    else {
        doc.Text(notes);
        doc.Text(trailer);
    }
}
