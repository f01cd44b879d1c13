#pragma once
// What the data entry worksheet keeps from one opening to the next while the
// program runs, by parameter (indices 1 and 2, as the samples).
#include "model/AnalysisTypes.h"

struct DataEntryWorksheetMemory {
    // The last filled row of grid column 1 as the grid handlers last counted it.
    LongTriple filledRows{};
    // The chart of the View menu: 0 the histogram, 1 the control chart.
    IntegerTriple chartView{};
    // The last Outliers command, 0 Remove to 5 Include.
    IntegerTriple outlierAction{};

    // Back to the start values.
    void clear() { *this = {}; }

    bool operator==(const DataEntryWorksheetMemory&) const = default;
};
