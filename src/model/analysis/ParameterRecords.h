#pragma once
// The parameter and item records and the values beside them.
#include "model/analysis/StateTypes.h"

struct ParameterRecords {
    ParameterRecord SUParameter{};
    ParameterRecord MTEParameter{};
    // Records: shared values beside the copies
    QString MeasurementArea{};
    IntegerPair ParameterBiasSign{IntegerPair{1, 1}};
    qint16 ParameterAdjusted{0};
    double SUBiasCalcValue{0.0};
    // The measuring parameter's twin of SUBiasCalcValue
    double MTEBiasCalcValue{0.0};
    // Specification sets: equations 1 upper, 2 lower; columns 1 to 4 by row
    qint16 SULimitDisplayDigits{0};
    TextTriple SUOrdaneLimitEquations{};
    QString SUOrdaneEquationRtf{};
    qint16 SUOrdaneVariableCount{0};
    TextTable2 SUOrdaneVariableColumns{};
    qint16 MTELimitDisplayDigits{0};
    TextTriple MTEOrdaneLimitEquations{};
    QString MTEOrdaneEquationRtf{};
    qint16 MTEOrdaneVariableCount{0};
    TextTable2 MTEOrdaneVariableColumns{};

    // The side's record.
    ParameterRecord& parameter(ParameterSide side) {
        return side == ParameterSide::Subject ? SUParameter : MTEParameter;
    }
    const ParameterRecord& parameter(ParameterSide side) const {
        return side == ParameterSide::Subject ? SUParameter : MTEParameter;
    }

    bool operator==(const ParameterRecords&) const = default;
};
