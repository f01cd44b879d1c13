/*
 * Copies the state a report works on, redirects the document's page handler to the session copy,
 * and undoes the redirection at the end while handing results back.
 */
#include "reports/ReportWorkingCopy.h"

#include <utility>

#include "platform/ui/PrintPreview.h"
#include "reports/ReportDocumentStart.h"

ReportWorkingCopy::ReportWorkingCopy(const Analysis& analysis, Session& session,
                                     const Settings& settings, ReportDocument& doc)
    : analysis_(std::make_unique<Analysis>(analysis)),
      session_(std::make_unique<Session>(session)),
      open_(session),
      doc_(doc) {
    followPages(settings);
}

// Leaves analysis_ null, so analysis() must not be called on a copy made this way.
ReportWorkingCopy::ReportWorkingCopy(Session& session, const Settings& settings,
                                     ReportDocument& doc)
    : session_(std::make_unique<Session>(session)), open_(session), doc_(doc) {
    followPages(settings);
}

void ReportWorkingCopy::followPages(const Settings& settings) {
    openHandler_ = doc_.newPageHandler();
    // Only a document started for the preview has a handler.
    if (openHandler_) {
        // The handler holds a plain pointer to the copy and a reference to the settings, so both
        // must outlive it.
        Session* copy = session_.get();
        doc_.setNewPageHandler(
            [copy, &settings](ReportDocument& d) { PreviewNewPage(*copy, settings, d); });
    }
}

ReportWorkingCopy::~ReportWorkingCopy() {
    // Restored first: the replaced handler points into session_, which is destroyed after this
    // body.
    if (openHandler_)
        doc_.setNewPageHandler(std::move(openHandler_));
    open_.ReportTable = std::move(session_->ReportTable);
    open_.ReportTableLastRow = session_->ReportTableLastRow;
    open_.CurrentReportName = std::move(session_->CurrentReportName);
    if (handBackErrorFlag_)
        open_.ErrorFlag = session_->ErrorFlag;
}
