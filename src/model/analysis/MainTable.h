#pragma once
// The main table: its rows, the total and the test process.
#include <array>
#include <cstddef>
#include <type_traits>

#include "model/analysis/StateTypes.h"

// One row of the main error-source table.
struct ErrorSourceRow {
    double ErrorSourceStdUncertainty = 0.0;
    QString ErrorSourceStdUncertaintyFormat;
    qint16 ErrorSourceStdUncertaintyDigits = 0;
    qint16 ErrorSourceStdUncertaintyPrecision = 0;
    double ErrorSourceLimits = 0.0;
    QString ErrorSourceLimitsFormat;
    qint16 ErrorSourceLimitsDigits = 0;
    qint16 ErrorSourceLimitsPrecision = 0;
    double ErrorSourceConfidence = 0.0;
    QString ErrorSourceConfidenceFormat;
    qint16 ErrorSourceConfidenceDigits = 0;
    qint16 ErrorSourceConfidencePrecision = 0;
    qint16 ErrorSourcePrecisionSet = 0;
    double ErrorSourceDegFreedom = 0.0;
    QString ErrorSourceUnits;
    bool ErrorSourceDefined = false;
    bool IncludeInTotal = false;
    // Type B mark of the degrees-of-freedom calculator
    qint16 ErrorSourceTypeBFlag = 0;

    bool operator==(const ErrorSourceRow&) const = default;
};

struct MainTable {
    // Set while results use the estimated value: Student's t gives way
    // to the normal distribution whatever the degrees of freedom
    bool UseEstimatedValue{false};
    double TestProcessLimits{0.0};
    // Reader
    float AnalysisFileVersion{0.0f};
    // Degrees of freedom, scratch pad, result options
    double TotalDegreesOfFreedom{0.0};
    float EnteredDegreesOfFreedom{0.0f};
    QString MainScratchpadFile{};
    IntegerPair MeanOption{};
    // Equipment used list: element 0 the rows, 1 the measuring-system flag
    IntegerPair EquipmentListCount{};
    TextTable2 EquipmentList{};
    // The error-source rows 0 to 12; row 12 is the total
    std::array<ErrorSourceRow, 13> rows{};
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

    // One value of every row, as the column of the table it shows in.
    template <class T>
    std::array<T, 13> column(T ErrorSourceRow::*value) const {
        std::array<T, 13> out{};
        for (std::size_t r = 0; r < rows.size(); ++r)
            out[r] = rows[r].*value;
        return out;
    }
    template <class T>
    void setColumn(T ErrorSourceRow::*value, const std::array<T, 13>& values) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r].*value = values[r];
    }

    template <class T>
    void fillColumn(T ErrorSourceRow::*value, const std::type_identity_t<T>& v) {
        for (ErrorSourceRow& row : rows)
            row.*value = v;
    }

    bool operator==(const MainTable&) const = default;
};
