/*
 * Holds the computation error inputs and results by slot and row, with display formats beside the
 * numbers they belong to.
 */
#pragma once
// The computation error worksheet.
#include "model/analysis/StateTypes.h"

struct ComputationError {
    SlotIntegers ComputationRowCount{};
    DoubleTable3 ComputationCorrelations{};
    IntegerTable3 ComputationPairCompensating{};
    IntegerTable3 ComputationPairCounts{};
    qint16 ComputationPairSampleCount{0};
    SlotTextTables ComputationPairSamplesX{};
    SlotTextTables ComputationPairSamplesY{};
    // A new analysis resets slots 1 to 12 and rows 1 to 30 of these tables.
    DoubleTable2 ComputationTypicalValue{13, 30};
    TextTable2 ComputationTypicalValueFormat{13, 30};
    DoubleTable2 ComputationCalcCount{13, 30};
    TextTable2 ComputationCalcCountFormat{13, 30};
    IntegerTable2 ComputationDecimalDigits{13, 30};
    DoubleTable2 ComputationCoefficient{13, 30};
    TextTable2 ComputationCoefficientFormat{13, 30};
    DoubleTable2 ComputationUncertainty{13, 30};
    TextTable2 ComputationUncertaintyFormat{13, 30};
    // One total per slot; the 14 elements give indexes 0 to 13, of which the reset covers 1 to 12.
    DoubleArray<14> ComputationTotalUncertainty{};
    TextArray<14> ComputationTotalFormat{};

    bool operator==(const ComputationError&) const = default;
};
