#pragma once
// The reliability model report: what the open reliability model worksheet
// shows, written into a report document for printing or preview.
#include <QString>

class ReportDocument;

struct ReliabilityReportData {
    bool subject = true;    // else the measuring parameter
    QString modelText;      // the model list's text
    QString formula;        // the formula caption
    QString interval;       // the Cal / Test interval box
    QString units;          // the interval units
    QString bop, aop, eop;  // the probability boxes, percent
    double a = 0.0, b = 0.0, c = 0.0;
};

// Writes the report and sets CurrentReportName to "Reliability".
void PrintReliabilityReport(ReportDocument& document, const ReliabilityReportData& data);
