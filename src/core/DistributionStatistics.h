#pragma once
// The statistics table of the bias worksheet's distribution: twelve texts,
// under fixed labels, for the statistics window.
#include <QString>
#include <array>

inline constexpr int kDistributionStatistics = 12;
// The labels of the twelve entries, "Distribution" to "Degrees of Freedom".
const std::array<QString, kDistributionStatistics>& DistributionStatisticsLabels();

struct DistributionStatisticsInputs {
    QString distribution;
    QString populationBias;     // entry 1, as the bias box shows it
    QString nominalValue;       // entry 3
    QString standardDeviation;  // entry 7, as the bias-uncertainty caption shows it
    double centre = 0.0;        // nominal value plus the bias: the mode of a lognormal
    QString valueFormat;        // display format of the values
    QString nominalUnits;
    double halfWidth = 0.0;  // of a bounded distribution
    bool lognormalBoundedBelow = true;
    double lognormalShape = 0.0;  // sigma of the logarithm
    double physicalLimit = 0.0;
    double sampleSize = 0.0;
    // The exponential: its standard deviation (nominal units) and whether it
    // runs up from its physical limit (else down from it).
    double standardUncertainty = 0.0;
    bool exponentialRunsUp = true;
};

// Entries 0 to 11. A name outside the nine distributions keeps entries 1, 3
// and 7 and leaves the others empty.
std::array<QString, kDistributionStatistics> PrepareDistributionStatistics(
    const DistributionStatisticsInputs& in);
