#pragma once
// Chauvenet's criterion over the sample grid: which rows lie farther from
// the sample mean than the sample of N observations allows, which rows
// Remove takes out, and which Outliers commands apply.
#include <QList>
#include <cmath>
#include <span>

#include "model/RandomSample.h"

// T = the normal quantile of 1 - 1/(4N), times s; 0 for N below 1.
double outlierThreshold(double N, double s);
// A value exactly at the threshold is no outlier; without a spread (a
// threshold of 0) no value is one, as the criterion then judges nothing.
inline bool isOutlier(double x, double mean, double threshold) {
    return threshold > 0.0 && std::abs(x - mean) > threshold;
}

// The number of observations a row stands for: 1 for values and mixed
// samples, its count for cells (at least 1) and mean values (a size of 1 or
// less adds nothing); an excluded row stands for none.
double rowObservations(SampleType type, const SampleRowText& row);

// The rows (1-based, in the grid before the command) that Remove deletes:
// each row is judged in turn against the threshold of the observations still
// left, the mean and s staying those from before the command.
QList<int> outlierRowsToRemove(std::span<const SampleRowText> rows, SampleType type, double N,
                               double mean, double s);

// A filled row as the Outliers commands see it.
struct OutlierRowState {
    bool blank = false;  // column 1 holds no text
    double value = 0.0;  // column 1, measurement units
    bool red = false;
    bool grey = false;
};
struct OutlierCommandStates {
    bool remove = false, restore = false, highlight = false, undoHighlight = false, exclude = false,
         include = false;
};
OutlierCommandStates outlierCommandStates(std::span<const OutlierRowState> rows, double mean,
                                          double threshold, bool marksHoldRows);

// The outliers' menu commands by index.
enum OutlierCommand {
    kOutlierRemove = 0,
    kOutlierRestore,
    kOutlierHighlight,
    kOutlierUndoHighlight,
    kOutlierExclude,
    kOutlierInclude
};
