#pragma once
// A print or preview that takes a while: once its pages have taken over a
// second, a progress window with Cancel shows, and the program answers its
// windows while the pages are made and printed.
#include <QString>

class ReportProgress {
public:
    // One for each print or preview; one started inside another shares its
    // window and its Cancel.
    explicit ReportProgress(const QString& title);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;
    // Whether the user cancelled this print or preview.
    bool cancelled() const;

private:
    bool outer_ = false;
};

// Called as each page is begun, made or printed: answers the windows and
// shows the progress once the work has taken longer than the wait. True
// when the user cancelled; outside a ReportProgress always false.
bool reportPageBegun(int page);
// Whether the print or preview running now was cancelled.
bool reportCancelled();
// The wait before the progress window shows, in milliseconds (1000 unless
// set; tests shorten it). The value replaced comes back.
int setReportProgressDelay(int milliseconds);
