#pragma once
// The sample histogram of the data entry worksheet: the weights of the
// counted values, the automatic column count (the count under which the
// sample looks most like a normal one), a typed count, and the axis texts.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

#include "model/RandomSample.h"
#include "worksheets/dataentry/GridStatistics.h"

// The weight of each counted value (entries 0..n-1 for values 1..n of s),
// read from the count column of the value's own row: 1 for values and mixed
// samples; for cells and mean values the count rounded, a count of 0 (or
// less) taken as 1 when drawing and as 0 for the automatic count's check.
std::vector<int> histogramWeights(const GridStatistics& s, SampleType type,
                                  std::span<const SampleRowText> rows, bool forAutomaticCount);

// The candidates run from round-half-even(2 sqrt n + 1) down to 4; the one
// with the smallest P = Gammp((k - 3) / 2, chi2 / 2) wins, the larger on a
// tie. A sample without spread takes the first candidate; 0 when none gives
// a P below 1 (fewer than four values, for one).
int automaticColumnCount(std::span<const double> values, double sd, double mean);

// A typed column count: the number at the start of the text plus 0.5, cut
// to a whole number; the count in use again is no change.
struct ColumnCountEntry {
    enum class Outcome { Set, Cleared, Unchanged, NotPositive, TooMany } outcome;
    int count = 0;  // the count to use (Set, TooMany: the largest allowed)
};
ColumnCountEntry typedColumnCount(const QString& text, int currentCount, int maxColumns);

struct HistogramAxisUnits {
    bool deviations = false;  // the "Deviations" option
    double measurementRatio = 1.0;
    double deviationRatio = 1.0;
    QString measurementUnits;
    QString deviationUnits;
    QString statisticsFormat;
};
// The low end, the middle and the high end of the axis: low and high are the
// measured values (nominal units) or the deviations (deviation units) by the
// option.
std::array<QString, 3> histogramAxisTexts(double low, double high, const HistogramAxisUnits& u);

// The label of each of k bars: from lo (the low end's number) by steps of
// (hi - lo) / (k - 1), in the format of the mean shown.
QStringList histogramBarLabels(double lo, double hi, int k, const QString& format);

// The largest number of columns a typed count may have.
inline constexpr int kHistogramMaxColumns = 2000;
