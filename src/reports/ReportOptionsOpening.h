#pragma once
// Opens the report options dialog; for code that opens it without the
// dialog's own header.
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

class QWidget;
struct WorksheetServices;

// Shows the dialog modally for the screen in CurrentScreen; true when OK, or
// a print that went through, closed it.
bool ShowReportOptions(Analysis& analysis, Session& session, Settings& settings,
                       const WorksheetServices& services, QWidget* opener,
                       ResultReceiver<ReportOptionsResult> receiver = {});
