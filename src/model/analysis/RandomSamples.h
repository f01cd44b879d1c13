#pragma once
// The random samples and their statistics.
#include "model/analysis/StateTypes.h"

struct RandomSamples {
    // Results that the summary block shows
    DoubleTriple DataEntrySampleMean{};
    DoubleTriple DataEntryCorrectionFactor{};
    DoubleTriple DataEntryCorrectionOffset{};
    FlagPair DataEntryIncludeOffset{};
    QString DataEntryMTEFormat{};
    QString DataEntrySUFormat{};
    // Type A samples of the data entry worksheet, parameter 1 (measuring)
    // and 2 (subject)
    IntegerTriple DataEntryMode{};
    DoubleTriple DataEntrySampleCount{};
    LongTriple DataEntryComputedCount{};
    DoubleTriple DataEntryValueCount{};
    DoubleTriple DataEntryStdUncertainty{};
    TextTriple DataEntryMeasurementUnits{};
    TextTriple DataEntryDeviationUnits{};
    TextTriple DataEntryDataFormat{};
    DoubleTriple DataEntryTStatistic{};
    IntegerTriple DataEntryGridOption1{};
    IntegerTriple DataEntryGridOption2{};
    IntegerTriple DataEntryHistogramOfDeviations{};
    IntegerTriple DataEntryUseMeanUncertainty{};
    TextTriple DataEntryCorrectionFactorFormat{};
    IntegerTriple DataEntryCorrectionOption{};
    TextTriple DataEntryCorrectionOffsetFormat{};
    FlagTriple DataEntrySampleSizeTyped{};
    FlagTriple DataEntryMeanTyped{};
    FlagTriple DataEntryConfidenceLimitsEntered{};
    // Grid cells, parameter 1 to 2 by row 0 to the row count
    TextTable2 DataEntryMeasuredValues{};
    TextTable2 DataEntryDeviations{};
    TextTable2 DataEntryStdDeviations{};
    TextTable2 DataEntryCellCounts{};
    LongTriple DataEntryEffectivePopulation{};
    DoubleTriple DataEntryDistributionUncertainty{};
    FlagTriple DataEntryTStatisticEntered{};
    IntegerTriple DataEntryColumnCount{};
    TextTriple MTEHistogramLabels{};
    TextTriple SUHistogramLabels{};
    SingleList MTEHistogramValues{};
    SingleList SUHistogramValues{};
    FlagTriple DataEntryOverride{};
    LongTriple DataEntrySampleSize{};
    // Index 0 the measuring parameter, 1 the subject parameter
    FlagPair DataEntryUseComputedValue{};
    DofCalcSettingsPair DataEntryDofCalcSettings{};
    qint16 SmpcUnitsIndex{0};
    qint16 SmpcOptionIndex{0};

    bool operator==(const RandomSamples&) const = default;
};
