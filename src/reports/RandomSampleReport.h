#pragma once
// The report of the measured sample of one parameter: identification,
// summary statistics beside a histogram, the sampled data and the notes.
#include <QImage>
#include <QString>
#include <optional>
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"

class ReportDocument;

// The decimals of the sample's mean and deviations when the worksheet is not
// there to give them: meanDigits the first count at which the mean, so
// rounded, differs from the nominal value (at least 2, plus one), 4 when
// mean and nominal are both 0 or never differ; deviationDigits that less the
// subject parameter's units digits, at least 2. Never shows a message.
struct SampleDigits {
    int meanDigits = 4;
    int deviationDigits = 2;
};
SampleDigits RandomSampleDigits(const Analysis& analysis, ParameterSide side);

// The histogram of parameter p (1 measuring, 2 subject) as the report shows
// it, for a box of width by height twips; empty when there is nothing to draw.
QImage RandomSampleHistogram(const Analysis& analysis, int p, double width, double height);

// The report of the side's parameter. Means print with
// meanDigits + 1 decimals, deviations and uncertainties with
// deviationDigits + 2; tablePage is the page the data table started on.
// shownSampleSize: the size the data entry worksheet shows, when it prints.
// False when the title font could not be set.
bool PrintRandomSampleReport(const Analysis& analysis, Session& session, const Settings& settings,
                             ReportDocument& doc, ParameterSide side, int meanDigits,
                             int deviationDigits, int tablePage,
                             std::optional<double> shownSampleSize = {});

// The arguments the report was last written with, for the preview window's
// export; empty when it was not written yet.
struct RandomSampleReportCall {
    ParameterSide side = ParameterSide::Subject;
    int meanDigits = 4;
    int deviationDigits = 2;
    std::optional<double> shownSampleSize;
};
const RandomSampleReportCall* LastRandomSampleReportCall();
