#pragma once
// The main table: its rows, the total and the test process.
#include "model/analysis/StateTypes.h"

struct MainTable {
    // Set while results use the estimated value: Student's t gives way
    // To the normal distribution whatever the degrees of freedom
    bool UseEstimatedValue{false};
    RowFlags IncludeInTotal{};
    double TestProcessLimits{0.0};
    // Reader
    float AnalysisFileVersion{0.0f};
    AnalysisSummaryRecord AnalysisSummary{};
    // Degrees of freedom, scratch pad, result options
    double TotalDegreesOfFreedom{0.0};
    float EnteredDegreesOfFreedom{0.0f};
    QString MainScratchpadFile{};
    IntegerPair MeanOption{};
    // Equipment used list: element 0 the rows, 1 the measuring-system flag
    IntegerPair EquipmentListCount{};
    TextTable2 EquipmentList{};
    // Main error-source table, rows 0 to 12
    RowDoubles ErrorSourceLimits{};
    RowDoubles ErrorSourceStdUncertainty{};
    RowDoubles ErrorSourceDegFreedom{};
    RowTexts ErrorSourceLimitsFormat{};
    RowTexts ErrorSourceStdUncertaintyFormat{};
    RowDoubles ErrorSourceConfidence{};
    RowTexts ErrorSourceConfidenceFormat{};
    RowTexts ErrorSourceUnits{};
    RowIntegers ErrorSourceStdUncertaintyDigits{};
    RowIntegers ErrorSourceLimitsDigits{};
    RowIntegers ErrorSourceConfidenceDigits{};
    RowIntegers ErrorSourceStdUncertaintyPrecision{};
    RowIntegers ErrorSourceLimitsPrecision{};
    RowIntegers ErrorSourceConfidencePrecision{};
    RowIntegers ErrorSourcePrecisionSet{};
    RowFlags ErrorSourceDefined{};
    double TotalConfidence{0.0};
    QString TotalConfidenceFormat{};
    double TestProcessUncertainty{0.0};
    bool TestProcessUncertaintyIsTotal{false};
    QString MeasurementConfiguration{};
    qint16 ConfigurationOptionIndex{0};
    bool ConfigurationChosen{false};
    QString DeviationUnits{};
    bool UseDefaultCombination{false};
    QString TestProcessLimitsFormat{};
    // Type B marks and the saved inputs of the degrees-of-freedom calculator
    IntegerArray<13> ErrorSourceTypeBFlag{};

    bool operator==(const MainTable&) const = default;
};
