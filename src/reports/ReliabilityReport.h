#pragma once
// The reliability model report ("Reliability"): the item and parameter, the
// chosen reliability model with its function and interval, the in-tolerance
// probabilities, the model coefficients and the reliability curve, as the
// open reliability model worksheet shows them.
#include <QImage>
#include <QString>
#include "model/analysis/StateGroups.h"

struct ItemRecord;
struct ParameterRecord;

class ReportDocument;

struct ReliabilityReportData {
    bool subject = true;  // else the measuring parameter
    // The item and parameter texts of the transfer copies.
    QString manufacturer, modelNumber, parameterName, qualifier1, qualifier2;
    QString modelText;      // the model list's text
    QString formula;        // the formula caption
    QString interval;       // the Cal / Test interval box
    QString units;          // the interval units
    QString plotTime;       // the curve read-out time, txt_RPlotData(0)
    QString bop, aop, eop;  // the probability boxes as shown
    QString a, b, c;        // the coefficient boxes as shown
    QImage chart;           // the worksheet's reliability curve
};

// The chart's size on the page, twips, and its distance inside the right margin.
inline constexpr double kReliabilityChartWidth = 4306;
inline constexpr double kReliabilityChartHeight = 3298;
inline constexpr double kReliabilityChartInset = 720;

// The item and parameter texts of the data from the transfer copies.
void setReliabilityItemTexts(const ItemRecord& item, const ParameterRecord& parameter,
                             ReliabilityReportData& data);

// Writes the report into a document the caller has started, keeps the data
// for the preview window's export and sets CurrentReportName to
// "Reliability". False when the title font could not be set or a read-out
// time that is not a number stopped the report (the user has been told); the
// document must then be neither shown nor printed.
bool PrintReliabilityReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& document, const ReliabilityReportData& data);

// The data the report was last written from; empty when none was.
const ReliabilityReportData* LastReliabilityReportData();
