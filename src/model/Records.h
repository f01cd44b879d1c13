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
    // --- added for the reliability models and uncertainty growth ---
    int BiasDataMode = 0;   // -1 when the parameter is given by bias-uncertainty data
    bool TwoSided = false;  // the tolerance category is "Two-Sided"
    double CalInterval = 0.0;
    QString ReliabilityModel;       // one of the eight model names
    int ReliabilityModelIndex = 0;  // 1 to 8, 0 for none
    double ReliabilityA = 0.0;
    double ReliabilityB = 0.0;
    double ReliabilityC = 0.0;
    double BOP = 0.0;  // in-tolerance fractions at the beginning of, averaged over
    double AOP = 0.0;  // and at the end of the calibration interval
    double EOP = 0.0;
    // --- end of the reliability block ---
    bool operator==(const ParameterRecord&) const = default;
};
