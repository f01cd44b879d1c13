#pragma once
#include <utility>

#include "model/analysis/Session.h"
#include "model/analysis/StateGroups.h"

struct EnvironmentFactors;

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

namespace environment {
// The slot arrays of the parameters that the session keeps.
struct SessionSlots {
#define VM_SESSION_SLOT_REF(name) decltype(std::declval<Session&>().name)& name;
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_SESSION_SLOT_REF)
#undef VM_SESSION_SLOT_REF
};
SessionSlots sessionSlotsOf(Session& session);
}  // namespace environment

// Copies parameter `from` into slot `to`.
void moveEnvironmentParameter(EnvironmentFactors& environment,
                              const environment::SessionSlots& sessionSlots, int from, int to);
// Makes slot `e` an empty parameter with the default formats.
void clearEnvironmentParameter(EnvironmentFactors& environment,
                               const environment::SessionSlots& sessionSlots, int e);
void clearEnvironmentParameter(Analysis& analysis, Session& session, int e);
// True when slot `e` holds a parameter the analyst entered.
bool environmentParameterInUse(const EnvironmentFactors& environment, int e);
