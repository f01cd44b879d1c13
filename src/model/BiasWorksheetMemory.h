#pragma once
// What the bias worksheet keeps from one opening to the next while the
// program runs; a new analysis keeps it too.
#include "model/AnalysisTypes.h"

struct BiasWorksheetMemory {
    // Per parameter (0 subject, 1 measuring): the display format of the bias
    // as last typed or kept by OK; Cancel puts back the one found at opening.
    TextPair offsetDisplayFormat{};

    bool operator==(const BiasWorksheetMemory&) const = default;
};
