/*
 * Holds the worksheet's state as one plain value that can be copied and compared whole. The
 * per-event fields are parallel arrays: one index means the same event in each, so code that moves
 * or removes an event has to treat them all alike.
 */
#pragma once
// The stress response worksheet.
#include "model/analysis/StateTypes.h"

struct StressWorksheet {
    // Stress-response worksheet, events 1 to 30
    qint16 StressEventCount{};
    TextArray<31> StressEventName{};
    DoubleArray<31> StressLimit{};
    TextArray<31> StressLimitFormat{};
    DoubleArray<31> StressResponseCoefficient{};
    TextArray<31> StressResponseCoefficientFormat{};
    DoubleArray<31> StressUncertainty{};
    TextArray<31> StressUncertaintyFormat{};
    // -1: the limit was given and the stress uncertainty is derived from it
    IntegerArray<31> StressLimitEntered{};
    DoubleArray<31> StressConfidence{};
    TextArray<31> StressConfidenceFormat{};
    DoubleArray<31> StressDegFreedom{};
    double StressTotalUncertainty{};
    QString StressTotalFormat{QStringLiteral("#,##0.000")};
    IntegerArray<31> StressTypeBFlag{};
    DoubleArray<31> StressDofCalcDeltaConfidence{};
    DoubleArray<31> StressDofCalcDeltaLimits{};
    DoubleArray<31> StressDofCalcSampleSize{};
    IntegerArray<31> StressDofCalcMethod{};
    LongArray<31> StressDofCalcCountTotal{};
    LongArray<31> StressDofCalcCountWithin{};

    // Takes in the format texts too, so equal figures with different formats still make two
    // worksheets unequal.
    bool operator==(const StressWorksheet&) const = default;
};
