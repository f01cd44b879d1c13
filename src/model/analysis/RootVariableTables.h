/*
 * Stores the user-defined worksheet: its overall result, the pair correlations and one set of
 * columns for the root variables. A root variable is spread over many parallel lists, with
 * two-index tables for its references, percent terms, samples and imported items. Nothing here
 * sizes the lists or computes a result, so callers must keep lengths, counts and values in step.
 */
#pragma once
// The error sources and root variables of the user-defined worksheet.
#include "model/analysis/StateTypes.h"

struct RootVariableTables {
    // The root variable last worked on, from 1
    qint32 CurrentRootVariable{0};
    QStringList RootScratchpadFiles{};
    // Stored separately from the list lengths, so growing a list does not change it.
    // CurrentRootVariable counts from 1 but a QStringList indexes from 0: a list indexed directly
    // by that number needs length 4 to reach variable 3.
    int RootVariableCount{0};
    // Root variables of the user-defined worksheet
    qint16 UserPairSampleCount{0};
    IntegerTable2 UserPairCompensating{};
    IntegerTable2 UserPairCounts{};
    DoubleTable2 UserCorrelation{};
    TextTable3 UserPairSamplesX{};
    TextTable3 UserPairSamplesY{};
    TextTriple UserWorksheetLabels{};
    double UserComputedValue{0.0};
    QStringList UserVariableComments{};
    // User-defined worksheet results
    double UserCombinedUncertainty{};
    QString UserCombinedUncertaintyFormat{QStringLiteral("#,##0.0000")};
    QString UserComputedValueFormat{QStringLiteral("#,##0.0000")};
    QString UserParameterEquation{};
    QString RootVariablesFile{};
    double UserDegreesOfFreedom{};
    double UserResultExtra{};
    QStringList RootVariableNames{};
    double UserSigmaAtReport{0.0};
    // Root-variable tables
    qint16 RootSampleCapacity{0};
    DoubleList RootStdUncertainty{};
    // Starts as an empty list, without the default pattern the worksheet results get, so a new row
    // needs its format added along with its value.
    QStringList RootStdUncertaintyFormat{};
    DoubleList RootConfidence{};
    QStringList RootConfidenceFormat{};
    DoubleList RootErrorLimits{};
    QStringList RootErrorLimitsFormat{};
    DoubleList RootSensitivityCoefficient{};
    QStringList RootSensitivityCoefficientFormat{};
    QStringList RootCoefficientEquations{};
    DoubleList RootDegreesOfFreedom{};
    FlagList RootIncluded{};
    QStringList RootMeasurementArea{};
    QStringList RootNominalUnits{};
    QStringList RootOffsetUnits{};
    DoubleList RootOffsetUnitFactor{};
    IntegerList RootUnitDigitOffset{};
    IntegerList RootMeasurementOption{};
    IntegerList RootWorksheetOption{};
    IntegerList RootUseMeanValue{};
    IntegerList RootNoSamples{};
    DoubleList RootSampleSize{};
    DoubleList RootMeanValue{};
    QStringList RootMeanValueFormat{};
    DoubleList RootStdDeviation{};
    QStringList RootStdDeviationFormat{};
    DoubleList RootTStatistic{};
    QStringList RootTStatisticFormat{};
    DoubleList RootSampleConfidence{};
    QStringList RootSampleConfidenceFormat{};
    DoubleList RootExpandedUncertainty{};
    DoubleList RootCorrectionFactor{};
    QStringList RootCorrectionFactorFormat{};
    DoubleList RootFixedLimit{};
    QStringList RootFixedLimitFormat{};
    IntegerList RootSpecCombination{};
    QStringList RootPctNominalUnits{};
    QStringList RootPctRef1Units{};
    QStringList RootPctRef2Units{};
    QStringList RootPctSampleMeanUnits{};
    QStringList RootDistribution{};
    DoubleList RootCoverageFactor{};
    QStringList RootCoverageFactorFormat{};
    FlagList RootCoverageFactorEntered{};
    DoubleList RootLimitDegFreedom{};
    QStringList RootLimitDegFreedomFormat{};
    // A list of doubles, whereas ErrorSourceRow holds its Type B mark as a qint16; copying between
    // them converts the type.
    DoubleList UserTypeBFlag{};
    DoubleList UserDofCalcDeltaConfidence{};
    DoubleList UserDofCalcDeltaLimits{};
    DoubleList UserDofCalcSampleSize{};
    IntegerList UserDofCalcMethod{};
    LongList UserDofCalcCountTotal{};
    LongList UserDofCalcCountWithin{};
    IntegerList RootWorksheetState1{};
    FlagList RootWorksheetState2{};
    DoubleList RootSpareValue1{};
    DoubleList RootSpareValue2{};
    DoubleList RootSpareValue3{};
    IntegerList RootSpareFlag{};
    QStringList RootSpareText{};
    // The comment window's text; the worksheet's notes are UserVariableComments
    QStringList RootVariableComments{};
    FlagList RootUseImported{};
    // Entry 0 to 3 by row
    TextTable2 RootReferenceNames{};
    // The entry comes first and the row second, the reverse of the sample tables below: entry 2 of
    // row 5 is at (2, 5), but sample 2 of row 5 is at (5, 2). Adding a row therefore extends the
    // second index here and the first one there.
    DoubleTable2 RootReferenceValues{};
    TextTable2 RootReferenceFormats{};
    DoubleTable2 RootPctTerms{};
    TextTable2 RootPctTermFormats{};
    // Row by sample 0 to RootSampleCapacity
    DoubleTable2 RootSampleValues{};
    // Shares its bounds with the sample values and formats, so the three are resized together.
    // Samples count from 0: a RootSampleCapacity of 20 means 21 entries per row.
    IntegerTable2 RootSampleFlags{};
    TextTable2 RootSampleFormats{};
    // Row by item 0 to 20
    TextTable2 RootImportedSummary{};

    // Covers CurrentRootVariable too, so merely working on another root variable makes two
    // otherwise identical states unequal.
    bool operator==(const RootVariableTables&) const = default;
};
