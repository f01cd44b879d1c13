#pragma once
// The data entry worksheet's side of the sample statistics window: the
// whole sample and the selected rows written into StatsViewInputs.
#include <span>

#include "model/RandomSample.h"
#include "model/analysis/StateTypes.h"
#include "worksheets/dataentry/GridStatistics.h"

// The whole sample of the statistics as the panel shows them: n and N,
// skewness, kurtosis, mean and u (the spread, or the standard deviation of
// the mean with useMeanUncertainty), the values and each value's row count.
// storedRows is the record's n; no value past the statistics' own is read.
void fillWholeSampleInputs(StatsViewInputs& v, const GridStatistics& s, SampleType type,
                           double storedRows, double shownUncertainty, bool useMeanUncertainty,
                           std::span<const SampleRowText> rows);

// The first and last row of a selection of grid rows, cut at the last filled row L.
struct SelectionRows {
    int first = 0, last = 0;
};
SelectionRows statisticsSelection(int selectionRow, int selectionRow2, int L);

struct SelectionContext {
    SampleType type = SampleType::Values;
    double nominal = 0.0;
    double measurementRatio = 1.0;
    double deviationRatio = 1.0;
    bool useMeanUncertainty = false;
    bool overrideSample = false;
    bool sampleSizeTyped = false;
};
// The selection set from grid rows first to last (1-based in rows); blank
// column-1 rows are skipped. Selection figures need two values or more.
// Afterwards StatsViewRowCounts holds the selection's counts when it has two
// values or more, else the whole sample's.
void LoadStatisticsView(StatsViewInputs& v, std::span<const SampleRowText> rows, int first,
                        int last, const SelectionContext& c);
