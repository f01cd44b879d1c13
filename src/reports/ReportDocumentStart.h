#pragma once
// The page set-up that every report document starts with, and the header and
// continued tables of its later pages.
#include <QString>
#include <functional>
#include "model/analysis/StateGroups.h"

class ReportDocument;

// Starts a report document as the preview window does before a writer
// writes: the report text font (asking for another when it cannot be had),
// Letter paper, margins bottom 770, left 1260, right 1080, top 2160 (logo
// and analysis report) or 1440, the new-page handler and the font kinds;
// orientation 0 portrait, 1 landscape.
void StartReportDocument(Session& session, Settings& settings, ReportDocument& doc,
                         int orientation = 0);
// The new-page handler: the later pages' top margin and header, and the
// continued tables of the writers.
void PreviewNewPage(Session& session, const Settings& settings, ReportDocument& doc);
// The heading of the first value column of the error-source worksheet, for
// its table continued on new pages; an empty function gives "Value".
void setContinuedColumnHeading(std::function<QString()> heading);

// Asks for a scalable font when the report text font cannot be had. True
// when a font was chosen (ReportTextFont then names it); false, with ErrorFlag
// set, when the user gave up.
bool AskForScalableFont(Session& session, Settings& settings);
