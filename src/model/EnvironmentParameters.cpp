#include "model/EnvironmentParameters.h"

#include <type_traits>

#include "model/State.h"

void moveEnvironmentParameter(Analysis& analysis, Session& session, int from, int to) {
    if (from == to)
        return;
#define VM_MOVE_SLOT(name) analysis.environment.name[to] = analysis.environment.name[from];
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_SLOT(name) session.name[to] = session.name[from];
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_ROLES(name) \
    for (auto& role : analysis.environment.name) \
        role[to] = role[from];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_MOVE_ROLES)
#undef VM_MOVE_ROLES
}

void clearEnvironmentParameter(Analysis& analysis, Session& session, int e) {
#define VM_CLEAR_SLOT(name) \
    analysis.environment.name[e] = \
        std::remove_reference_t<decltype(analysis.environment.name[e])>{};
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_SLOT(name) session.name[e] = std::remove_reference_t<decltype(session.name[e])>{};
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_ROLES(name) \
    for (auto& role : analysis.environment.name) \
        role[e] = std::remove_reference_t<decltype(role[e])>{};
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_CLEAR_ROLES)
#undef VM_CLEAR_ROLES

    const QString integerFormat = QStringLiteral("#,##0");
    const QString uncertaintyFormat = QStringLiteral("#,##0.000");
    analysis.environment.EnvParamReadingUnitsIndex[e] =
        analysis.environment.EnvParamOffsetUnitsIndex[e] = -1;
    analysis.environment.EnvParamConfidenceFormat[e] = QStringLiteral("#,##0.00");
    analysis.environment.EnvParamCoefficientFormat[e] =
        analysis.environment.EnvParamStdUncertaintyFormat[e] =
            analysis.environment.EnvParamLimitFormat[e] = uncertaintyFormat;
    analysis.environment.EnvEngineeringCoefficientFormat[e] =
        analysis.environment.EnvDeviationFromReferenceFormat[e] =
            session.EnvParamDegFreedomFormat[e] = integerFormat;
    analysis.environment.EnvCoefficientUnitsConversion[e] = 1.0;
    analysis.environment.EnvCoefficientUnitsConversionFormat[e] = integerFormat;
    analysis.environment.EnvWorkupText[e] =
        QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction");
    analysis.environment.EnvDofCalcMethod[e] = 1;
}

bool environmentParameterInUse(Analysis& analysis, int e) {
    return analysis.environment.EnvSubjectValue[e] != 0.0 ||
           !analysis.environment.EnvParamName[e].trimmed().isEmpty() ||
           !analysis.environment.EnvParamMeasurementArea[e].trimmed().isEmpty() ||
           analysis.environment.EnvParamConfidence[e] != 0.0 ||
           analysis.environment.EnvParamCoefficient[e] != 0.0 ||
           analysis.environment.EnvParamLimit[e] != 0.0 ||
           analysis.environment.EnvParamDegFreedom[e] > 0.0 ||
           analysis.environment.EnvParamStdUncertainty[e] > 0.0;
}
