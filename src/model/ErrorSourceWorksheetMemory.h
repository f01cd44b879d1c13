#pragma once
// What the error-source worksheet keeps from one opening to the next while
// the program runs.
#include "model/AnalysisTypes.h"

struct ErrorSourceWorksheetMemory {
    // The error-source report includes the notes of the source.
    bool printVariableComments = false;
    // By module slot and row: the expanded uncertainty typed for a sample
    // without grid data, and the decimals the module's units take beyond the
    // nominal's.
    DoubleTable2 moduleExpandedUncertainty{13, 31};
    IntegerTable2 moduleUnitDigitOffset{13, 31};

    bool operator==(const ErrorSourceWorksheetMemory&) const = default;
};
