#pragma once
// The records of the analysis. They grow with the sections of the analysis
// file that carry them.
#include <QString>

// The identification of an instrument item.
struct ItemRecord {
    int ItemIndex = -1;
    bool operator==(const ItemRecord&) const = default;
};

// The specification of a measurement parameter.
struct ParameterRecord {
    double ToleranceUnitFactor = 0.0;  // tolerance units per nominal unit; 0 reads as 1
    bool PhysicalLimitEntered = false;
    QString PctOfReadingUnits;
    QString PctOfScaleUnits;
    QString PctOfRangeUnits;
    bool operator==(const ParameterRecord&) const = default;
};
