#pragma once
// The texts of the "Computed Statistics" panel and of the corrections, from
// the worksheet's values in nominal units and the units they are shown in.
#include <QString>

#include "worksheets/dataentry/ConfidenceCoupling.h"

struct PanelUnits {
    double measurementRatio = 1.0;  // M: measurement units per nominal unit
    double deviationRatio = 1.0;    // D: deviation units per nominal unit
    QString measurementUnits;       // as the record keeps them
    QString deviationUnits;
};

struct StatisticsPanelTexts {
    QString sampleSize, mean, meanDeviation, stdDeviation;
    QString withinSample, betweenSample, populationSigma, populationSize;
    QString confidenceLevel, tStatistic, confidenceLimits, meanSigma;
    QString limitsCaption;
};

// The decimals the deviation units need fewer than the measurement units.
int deviationDecimalShift(const PanelUnits& u);

// statisticsFormat shows the mean; displayDecimals (in measurement units) the
// spreads and limits, with at least one decimal; confidenceFormat the level.
StatisticsPanelTexts statisticsPanelTexts(const SampleForm& f, const PanelUnits& u,
                                          int displayDecimals, const QString& statisticsFormat,
                                          const QString& confidenceFormat);

// The number typed into the limits box, whatever sign and units surround it.
double limitsBoxNumber(const QString& text);
// The text of a statistics box holds a number (the limits box: after its sign),
// or nothing at all.
bool statisticsBoxReads(const QString& text, bool limits);

// A correction in nominal units with the format of its decimals.
struct CorrectionValue {
    double value = 0.0;
    QString format;
};
// A typed correction: in the panel's units (ratio R per nominal unit, S more
// decimals than the nominal units) into nominal units.
CorrectionValue typedCorrection(const QString& text, double ratio, int shift);
// The shown text of a correction of `decimals` nominal-unit decimals.
QString correctionText(double value, int decimals, double ratio, int shift);
