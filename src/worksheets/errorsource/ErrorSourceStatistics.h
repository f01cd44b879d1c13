#pragma once
// What the error-source worksheet hands the sample statistics window: the
// whole sample with its skewness and kurtosis, and the rows of the grid's
// selected block.
#include <QList>
#include <QString>
#include <QStringList>

struct StatsViewInputs;

struct ErrorSourceStatsInput {
    QList<double> sampleValues;  // the n values, nominal units
    QString nominalUnits, offsetUnits;
    double sampleMean = 0.0;
    double stdDeviation = 0.0;  // of the sample, not of its mean
    double unitFactor = 1.0;
    bool useMeanValue = false;
    double nominalValue = 0.0;
    int measurementOption = 0;  // 1: the cells hold deviations in error units
    QStringList cells;          // the grid's column 1 from row 1
    int firstSelectedRow = 0, lastSelectedRow = 0;
};

// Fills the window's inputs. The skewness and kurtosis come from the sample
// itself (n - 1 moments); a sample without spread leaves them not a number,
// which the window shows as not available. The window scales the standard
// deviation of the mean back to the sample's by sqrt n itself, so it is
// handed the one it expects for the option.
void FillErrorSourceStatistics(StatsViewInputs& v, const ErrorSourceStatsInput& in);
