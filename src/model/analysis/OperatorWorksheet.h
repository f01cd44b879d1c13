/*
 * Keeps the inputs, display formats and results of the operator bias worksheet for the SU and MTE
 * sides and their total. It is plain data: callers compute and store the results, while the
 * initialisers give a new worksheet usable formats from the start.
 */
#pragma once
// The operator bias worksheet.
#include "model/analysis/StateTypes.h"

struct OperatorWorksheet {
    // Operator correlation
    double OperatorCorrelation{0.0};
    IntegerPair OperatorCorrelationFlags{};
    TextTable2 OperatorPairData{};
    // Operator worksheet
    double OperatorSUFixedLimit{};
    // Groups thousands and shows three decimals, so 1234.5 appears as 1,234.500.
    QString OperatorSUFixedLimitFormat{QStringLiteral("#,##0.000")};
    double OperatorSUPctResolution{};
    QString OperatorSUPctResolutionFormat{QStringLiteral("#,##0.000")};
    double OperatorSUUncertainty{};
    QString OperatorSUUncertaintyFormat{QStringLiteral("#,##0.000")};
    double OperatorMTEFixedLimit{};
    QString OperatorMTEFixedLimitFormat{QStringLiteral("#,##0.000")};
    double OperatorMTEPctResolution{};
    QString OperatorMTEPctResolutionFormat{QStringLiteral("#,##0.000")};
    double OperatorMTEUncertainty{};
    QString OperatorMTEUncertaintyFormat{QStringLiteral("#,##0.000")};
    double OperatorSUConfidence{};
    QString OperatorSUConfidenceFormat{QStringLiteral("#,##0.00")};
    double OperatorMTEConfidence{};
    QString OperatorMTEConfidenceFormat{QStringLiteral("#,##0.00")};
    // A qint16 and not a bool: 1 and -1 both test as true, yet the comparison below finds them
    // different.
    qint16 OperatorSUUseResolution{};
    qint16 OperatorMTEUseResolution{};
    double OperatorSUDegFreedom{};
    double OperatorMTEDegFreedom{};
    double OperatorStoredValue{};
    double OperatorTotalLimits{};
    QString OperatorTotalLimitsFormat{QStringLiteral("#,##0.000")};
    // The one plain double here that does not start at zero. ParameterRow starts its worksheet
    // confidences at 95.0, so check the scale before carrying a confidence across.
    double OperatorTotalConfidence{0.95};
    QString OperatorTotalConfidenceFormat{QStringLiteral("#,##0.00")};
    double OperatorTotalUncertainty{};
    QString OperatorTotalUncertaintyFormat{QStringLiteral("#,##0.000")};
    IntegerArray<3> OperatorSourceIncluded{};
    qint16 OperatorTypeBFlag0{};
    qint16 OperatorTypeBFlag1{};
    DofCalcSettingsPair OperatorDofCalcSettings{};
    FlagPair OperatorColumnUsed{};

    bool operator==(const OperatorWorksheet&) const = default;
};
