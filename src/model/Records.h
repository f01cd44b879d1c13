#pragma once
// The records of the analysis. They grow with the sections of the analysis
// file that carry them.
#include <QString>
#include <array>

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
    // --- added: fields the distributions and the bias solver read and write ---
    bool BiasDataMode = false;  // given by bias-uncertainty data
    double UpperToleranceOffset = 0.0;  // offsets from nominal, the lower one negative
    double LowerToleranceOffset = 0.0;
    bool TwoSided = false;
    bool SingleSidedUpper = false;
    bool SingleSidedLower = false;
    double PctInTolerance = 0.0;  // percent
    // percent below the lower limit (0) and above the upper limit (1)
    std::array<double, 2> PctInTail{};
    bool PctInToleranceEntered = false;  // else the two tails were entered
    double PhysicalLimit = 0.0;
    QString Distribution;
    QString LimitDistribution;
    double NominalValue = 0.0;
    double BiasOffset = 0.0;
    // --- end of added ---
    bool operator==(const ParameterRecord&) const = default;
};
