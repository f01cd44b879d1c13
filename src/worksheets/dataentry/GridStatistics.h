#pragma once
// The statistics of the sample grid for each sample type: sample size, mean,
// standard deviation (nominal units), standard deviation of the mean,
// skewness and kurtosis (values and cells) or within- and between-sample
// sigma (mean values), then the coverage factor and the confidence limits.
#include <QList>
#include <span>

#include "model/RandomSample.h"

struct GridStatisticsInputs {
    SampleType type = SampleType::Values;
    double nominal = 0.0;
    double measurementRatio = 1.0;  // M: measurement units per nominal unit
    double deviationRatio = 1.0;    // D: deviation units per nominal unit
    bool overrideSample = false;
    bool sampleSizeTyped = false;
    bool meanTyped = false;
    qint32 populationSize = 0;
    double distributionUncertainty = 0.0;
    bool tStatisticEntered = false;
    double confidenceLevel = 0.0;  // a fraction
};

struct GridStatistics {
    qint64 valueCount = 0;     // n: counted rows
    double sampleCount = 0.0;  // N: observations
    double sampleMean = 0.0;
    double deviationColumnMean = 0.0;
    double meanDeviation = 0.0;
    double stdDeviation = 0.0;
    double columnStdDeviation = 0.0;
    double meanStdDeviation = 0.0;
    double skewness = 0.0;
    double kurtosis = 0.0;
    double withinSampleSigma = 0.0;
    double betweenSampleSigma = 0.0;
    // Counted column-1 values in nominal units and column-2 values in
    // deviation units, entries 1..n (entry 0 unused).
    QList<double> measuredValues{0.0};
    QList<double> deviationValues{0.0};
    // The row (1-based) each counted value came from, so that a value keeps
    // its own row's count (entry 0 unused).
    QList<int> valueRows{0};
    double tStatistic = 0.0;
    double confidenceLimits = 0.0;
    // The kurtosis of the values exceeds 10^6: the spread is kept, the user is warned.
    bool kurtosisTooLarge = false;
    // Rows (1-based) whose column-1 text is not a number: left out.
    QList<int> notANumberRows;
    bool operator==(const GridStatistics&) const = default;
};

// Computes s from the rows (grid rows 1..L, blank rows removed). s comes in
// with the values of the last computation: a typed sample size or an override
// keeps its counts and spread, a typed t stays, the mean-values case keeps the
// skewness and kurtosis.
void ComputeGridStatistics(std::span<const SampleRowText> rows, const GridStatisticsInputs& in,
                           GridStatistics& s);

inline constexpr double kKurtosisWarningLimit = 1.0e6;
