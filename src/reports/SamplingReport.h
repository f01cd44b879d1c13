#pragma once
// The digital sampling worksheet's report: identification of the parameter
// or module, the seven analysis rows, the total, its Pareto table and notes.
#include <QString>

#include "model/State.h"

class ReportDocument;

// What the worksheet shows, as its fields give it.
struct SamplingReportView {
    QString systemName, moduleName, moduleNumber, inputMeasArea;
    QString nominalValue, nominalUnits, offsetUnits;
    QString total, totalUnits;
};

// Writes the report for the module slot (12 the main analysis, otherwise that
// module) from the view and ReportTable rows 1 to 7, columns 1 to 5 as the
// worksheet filled them. False when the title font could not be set.
bool PrintSamplingReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, int module, const SamplingReportView& view);

// The module, the view and the report table the report was last written
// from, for the preview window's export; empty when it was not written yet.
struct SamplingReportCall {
    int module = 12;
    SamplingReportView view;
    ReportTextTable table;
};
const SamplingReportCall* LastSamplingReportCall();
