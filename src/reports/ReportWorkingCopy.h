#pragma once
// A report computes on working copies of the analysis and the session: the
// worksheet computations that printing runs write the copies, never the open
// analysis, and the document's page handler reads the copies while the
// report is written. What the report leaves for its readers goes back to the
// open session when the copy ends: the report table, its last row and the
// report's name.
#include <functional>
#include <memory>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/StateGroups.h"

class ReportDocument;

class ReportWorkingCopy {
public:
    ReportWorkingCopy(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc);
    // For a report that reads no analysis value.
    ReportWorkingCopy(Session& session, const Settings& settings, ReportDocument& doc);
    ~ReportWorkingCopy();
    ReportWorkingCopy(const ReportWorkingCopy&) = delete;
    ReportWorkingCopy& operator=(const ReportWorkingCopy&) = delete;

    Analysis& analysis() { return *analysis_; }
    Session& session() { return *session_; }
    // The copy's ErrorFlag goes back too: the caller reads it as the report's
    // outcome.
    void handBackErrorFlag() { handBackErrorFlag_ = true; }

private:
    void followPages(const Settings& settings);

    std::unique_ptr<Analysis> analysis_;
    std::unique_ptr<Session> session_;
    Session& open_;
    ReportDocument& doc_;
    std::function<void(ReportDocument&)> openHandler_;
    bool handBackErrorFlag_ = false;
};
