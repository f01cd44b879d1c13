#include "model/EnvironmentParameters.h"

#include <type_traits>

#include "model/State.h"

namespace environment {

SessionSlots sessionSlotsOf(Session& session) {
#define VM_SESSION_SLOT_OF(name) .name = session.name,
    return {VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_SESSION_SLOT_OF)};
#undef VM_SESSION_SLOT_OF
}

}  // namespace environment

void moveEnvironmentParameter(EnvironmentFactors& environment,
                              const environment::SessionSlots& sessionSlots, int from, int to) {
    if (from == to)
        return;
#define VM_MOVE_SLOT(name) environment.name[to] = environment.name[from];
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_SLOT(name) sessionSlots.name[to] = sessionSlots.name[from];
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_ROLES(name) \
    for (auto& role : environment.name) \
        role[to] = role[from];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_MOVE_ROLES)
#undef VM_MOVE_ROLES
}

void clearEnvironmentParameter(EnvironmentFactors& environment,
                               const environment::SessionSlots& sessionSlots, int e) {
#define VM_CLEAR_SLOT(name) \
    environment.name[e] = std::remove_reference_t<decltype(environment.name[e])>{};
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_SLOT(name) \
    sessionSlots.name[e] = std::remove_reference_t<decltype(sessionSlots.name[e])>{};
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_ROLES(name) \
    for (auto& role : environment.name) \
        role[e] = std::remove_reference_t<decltype(role[e])>{};
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_CLEAR_ROLES)
#undef VM_CLEAR_ROLES

    const QString integerFormat = QStringLiteral("#,##0");
    const QString uncertaintyFormat = QStringLiteral("#,##0.000");
    environment.EnvParamReadingUnitsIndex[e] = environment.EnvParamOffsetUnitsIndex[e] = -1;
    environment.EnvParamConfidenceFormat[e] = QStringLiteral("#,##0.00");
    environment.EnvParamCoefficientFormat[e] = environment.EnvParamStdUncertaintyFormat[e] =
        environment.EnvParamLimitFormat[e] = uncertaintyFormat;
    environment.EnvEngineeringCoefficientFormat[e] =
        environment.EnvDeviationFromReferenceFormat[e] = sessionSlots.EnvParamDegFreedomFormat[e] =
            integerFormat;
    environment.EnvCoefficientUnitsConversion[e] = 1.0;
    environment.EnvCoefficientUnitsConversionFormat[e] = integerFormat;
    environment.EnvWorkupText[e] =
        QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction");
    environment.EnvDofCalcMethod[e] = 1;
}

void clearEnvironmentParameter(Analysis& analysis, Session& session, int e) {
    clearEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session), e);
}

bool environmentParameterInUse(const EnvironmentFactors& environment, int e) {
    return environment.EnvSubjectValue[e] != 0.0 ||
           !environment.EnvParamName[e].trimmed().isEmpty() ||
           !environment.EnvParamMeasurementArea[e].trimmed().isEmpty() ||
           environment.EnvParamConfidence[e] != 0.0 || environment.EnvParamCoefficient[e] != 0.0 ||
           environment.EnvParamLimit[e] != 0.0 || environment.EnvParamDegFreedom[e] > 0.0 ||
           environment.EnvParamStdUncertainty[e] > 0.0;
}
