#pragma once
// The notes block that closes the worksheet and template reports.
#include <QString>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// True when the stored notes (rich or plain text) hold any text.
bool NotesHaveText(const QString& notes);

// The notes under the notes word: nothing when they are blank; a new page
// first when the position is below pageBreak twips; the heading (kind 2) is
// headingLead + the notes word + a line feed, then the notes (kind 5) and
// trailer. While the preview renders for an export the notes go as plain
// text, otherwise as stored.
void PrintReportNotes(Session& session, const Settings& settings, ReportDocument& doc,
                      const QString& notes, int pageBreak, const QString& headingLead = QString(),
                      const QString& trailer = QStringLiteral("\n\n"));
