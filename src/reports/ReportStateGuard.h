#pragma once
// Printing changes nothing of the analysis: what a report's set-up and the
// worksheet computations it needs change in the shared state is put back as
// it was when the guard ends. Only what the report leaves for its readers
// stays: the report table, its last row and the report's name.
#include "model/State.h"

class ReportStateGuard {
public:
    ReportStateGuard() : before_(gProcessState) {}
    ~ReportStateGuard() {
        ReportTextTable table = std::move(ReportTable);
        const qint16 lastRow = ReportTableLastRow;
        const QString reportName = CurrentReportName;
        gProcessState = std::move(before_);
        ReportTable = std::move(table);
        ReportTableLastRow = lastRow;
        CurrentReportName = reportName;
    }
    ReportStateGuard(const ReportStateGuard&) = delete;
    ReportStateGuard& operator=(const ReportStateGuard&) = delete;

private:
    ProcessState before_;
};
