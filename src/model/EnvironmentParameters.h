#pragma once
#include "model/analysis/StateGroups.h"
// The ten environment parameters are parallel arrays with slots 1 to 10 (slot
// 0 unused). These helpers treat one slot as one parameter, so that moving or
// emptying a parameter reaches every array that belongs to it.

// Arrays indexed by parameter.
#define VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(Y) \
    Y(EnvParamName) \
    Y(EnvParamMeasurementArea) \
    Y(EnvParamReadingUnits) \
    Y(EnvParamReadingUnitsIndex) \
    Y(EnvParamUnits) \
    Y(EnvParamOffsetUnitsIndex) \
    Y(EnvParamStoredValue) \
    Y(EnvParamConfidence) \
    Y(EnvParamConfidenceFormat) \
    Y(EnvParamCoefficient) \
    Y(EnvParamCoefficientFormat) \
    Y(EnvEngineeringCoefficient) \
    Y(EnvEngineeringCoefficientFormat) \
    Y(EnvCoefficientUnitsConversion) \
    Y(EnvCoefficientUnitsConversionFormat) \
    Y(EnvDeviationFromReference) \
    Y(EnvDeviationFromReferenceFormat) \
    Y(EnvParamStdUncertainty) \
    Y(EnvParamStdUncertaintyFormat) \
    Y(EnvParamLimit) \
    Y(EnvParamLimitFormat) \
    Y(EnvParamDegFreedom) \
    Y(EnvSpecFixed) \
    Y(EnvSpecPctReading) \
    Y(EnvSpecPctScale) \
    Y(EnvSpecPctRange) \
    Y(EnvParamReadingValue) \
    Y(EnvParamReadingText) \
    Y(EnvSpecRangeText) \
    Y(EnvSpecFullScaleText) \
    Y(EnvSpecFixedText) \
    Y(EnvSpecPctReadingText) \
    Y(EnvSpecPctScaleText) \
    Y(EnvSpecPctRangeText) \
    Y(EnvParamRecompute) \
    Y(EnvWorkupText) \
    Y(EnvParamOption) \
    Y(EnvParamComments) \
    Y(EnvSubjectValue) \
    Y(EnvSubjectValueFormat) \
    Y(EnvSubjectValueSource) \
    Y(EnvironmentParameterNotes) \
    Y(EnvTypeBFlag) \
    Y(EnvDofCalcDeltaConfidence) \
    Y(EnvDofCalcDeltaLimits) \
    Y(EnvDofCalcSampleSize) \
    Y(EnvDofCalcMethod) \
    Y(EnvDofCalcCountTotal) \
    Y(EnvDofCalcCountWithin)

// The slot arrays that only the running session keeps.
#define VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(Y) \
    Y(EnvParamDegFreedomFormat) \
    Y(EnvParamLimitUnits) \
    Y(EnvCoverageFactor) \
    Y(EnvCoverageFactorFormat) \
    Y(EnvCoverageFactorEntered)

#define VELMORAN_ENVIRONMENT_SLOT_ARRAYS(Y) \
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(Y) \
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(Y)

// Arrays indexed [role][parameter], role 1 the measuring and 2 the subject
// parameter's sample.
#define VELMORAN_ENVIRONMENT_ROLE_ARRAYS(Y) \
    Y(EnvCorrectionValues) \
    Y(EnvCorrectionOption) \
    Y(EnvCorrectionApplied) \
    Y(EnvCorrectionDigits)

// Copies parameter `from` into slot `to`.
void moveEnvironmentParameter(Analysis& analysis, Session& session, int from, int to);
// Makes slot `e` an empty parameter with the default formats.
void clearEnvironmentParameter(Analysis& analysis, Session& session, int e);
// True when slot `e` holds a parameter the analyst entered.
bool environmentParameterInUse(Analysis& analysis, int e);
