/*
 * Holds the state of the environmental worksheet as plain data and computes nothing itself. A
 * parameter is spread over parallel columns that share its number as index, with pair tables and a
 * combined total beside them. Callers fill the members and keep them in agreement, and the
 * defaulted comparison tells whether two states differ.
 */
#pragma once
// The environmental factors worksheet.
#include "model/analysis/StateTypes.h"

// Moving or clearing a parameter means handling its entry in all the columns, since one left out
// stays behind with the old parameter's value.
struct EnvironmentFactors {
    // Environment parameters 1 to 10
    DoubleTable2 EnvCorrelationMatrix{};
    IntegerTable2 EnvironmentPairCounts{};
    IntegerTable2 EnvironmentPairCompensating{};
    TextTable3 EnvironmentPairSamplesX{};
    TextTable3 EnvironmentPairSamplesY{};
    // Environment worksheet, parameters 1 to 10
    // Despite its name the combined standard uncertainty, row 10's u
    double EnvTotalVariance{0.0};
    QString EnvTotalFormat{};
    EnvironmentTexts EnvParamName{};
    EnvironmentTexts EnvParamMeasurementArea{};
    EnvironmentTexts EnvParamReadingUnits{};
    // Kept apart from the units text, so a change of units has to set both.
    EnvironmentIntegers EnvParamReadingUnitsIndex{};
    EnvironmentTexts EnvParamUnits{};
    EnvironmentIntegers EnvParamOffsetUnitsIndex{};
    EnvironmentDoubles EnvParamStoredValue{};
    EnvironmentDoubles EnvParamConfidence{};
    EnvironmentTexts EnvParamConfidenceFormat{};
    EnvironmentDoubles EnvParamCoefficient{};
    EnvironmentTexts EnvParamCoefficientFormat{};
    EnvironmentDoubles EnvEngineeringCoefficient{};
    EnvironmentTexts EnvEngineeringCoefficientFormat{};
    EnvironmentDoubles EnvCoefficientUnitsConversion{};
    EnvironmentTexts EnvCoefficientUnitsConversionFormat{};
    EnvironmentDoubles EnvDeviationFromReference{};
    EnvironmentTexts EnvDeviationFromReferenceFormat{};
    EnvironmentDoubles EnvParamStdUncertainty{};
    EnvironmentTexts EnvParamStdUncertaintyFormat{};
    EnvironmentDoubles EnvParamLimit{};
    EnvironmentTexts EnvParamLimitFormat{};
    EnvironmentDoubles EnvParamDegFreedom{};
    EnvironmentDoubles EnvSpecFixed{};
    EnvironmentDoubles EnvSpecPctReading{};
    EnvironmentDoubles EnvSpecPctScale{};
    EnvironmentDoubles EnvSpecPctRange{};
    EnvironmentDoubles EnvParamReadingValue{};
    // A text stored beside its number, not made from it: whoever changes EnvParamReadingValue must
    // set this too. The same goes for EnvSpecFixed and EnvSpecFixedText.
    EnvironmentTexts EnvParamReadingText{};
    EnvironmentTexts EnvSpecRangeText{};
    EnvironmentTexts EnvSpecFullScaleText{};
    EnvironmentTexts EnvSpecFixedText{};
    EnvironmentTexts EnvSpecPctReadingText{};
    EnvironmentTexts EnvSpecPctScaleText{};
    EnvironmentTexts EnvSpecPctRangeText{};
    EnvironmentFlags EnvParamRecompute{};
    EnvironmentTexts EnvWorkupText{};
    EnvironmentIntegers EnvParamOption{};
    EnvironmentTexts EnvParamComments{};
    EnvironmentTexts EnvironmentParameterNotes{};
    EnvironmentDoubles EnvSubjectValue{};
    EnvironmentTexts EnvSubjectValueFormat{};
    EnvironmentIntegers EnvSubjectValueSource{};
    // Corrections of the two samples, [role][parameter]
    EnvironmentRoleDoubles EnvCorrectionValues{};
    EnvironmentRoleFlags EnvCorrectionOption{};
    EnvironmentRoleFlags EnvCorrectionApplied{};
    EnvironmentRoleIntegers EnvCorrectionDigits{};
    DoubleTriple EnvCorrectionTotal{};
    FlagTriple EnvCorrectionAvailable{};
    IntegerTriple EnvCorrectionTotalDigits{};
    // Size 11 lets parameters 1 to 10 index directly: parameter 10 is at index 10, which a size of
    // 10 would not reach.
    IntegerArray<11> EnvTypeBFlag{};
    DoubleArray<11> EnvDofCalcDeltaConfidence{};
    DoubleArray<11> EnvDofCalcDeltaLimits{};
    DoubleArray<11> EnvDofCalcSampleSize{};
    IntegerArray<11> EnvDofCalcMethod{};
    LongArray<11> EnvDofCalcCountTotal{};
    LongArray<11> EnvDofCalcCountWithin{};

    // EnvTotalVariance is compared exactly, so 0.1 + 0.2 differs from 0.3, and a NaN makes a state
    // unequal even to its own copy.
    bool operator==(const EnvironmentFactors&) const = default;
};
