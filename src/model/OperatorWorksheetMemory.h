#pragma once
// What the operator bias worksheet keeps from one opening to the next while
// the program runs; a new analysis keeps it too.
#include "model/AnalysisTypes.h"

struct OperatorWorksheetMemory {
    // By column: the coverage factor, not the confidence level, was entered
    // last when the worksheet closed with OK.
    FlagPair coverageFactorEntered{};

    bool operator==(const OperatorWorksheetMemory&) const = default;
};
