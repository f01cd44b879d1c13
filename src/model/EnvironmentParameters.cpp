#include "model/EnvironmentParameters.h"

#include <type_traits>

#include "model/State.h"

void moveEnvironmentParameter(Analysis& analysis, Session& session, int from, int to) {
    if (from == to)
        return;
#define VM_MOVE_SLOT(name) analysis.name[to] = analysis.name[from];
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_SLOT(name) session.name[to] = session.name[from];
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_ROLES(name) \
    for (auto& role : analysis.name) \
        role[to] = role[from];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_MOVE_ROLES)
#undef VM_MOVE_ROLES
}

void clearEnvironmentParameter(Analysis& analysis, Session& session, int e) {
#define VM_CLEAR_SLOT(name) \
    analysis.name[e] = std::remove_reference_t<decltype(analysis.name[e])>{};
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_SLOT(name) session.name[e] = std::remove_reference_t<decltype(session.name[e])>{};
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_ROLES(name) \
    for (auto& role : analysis.name) \
        role[e] = std::remove_reference_t<decltype(role[e])>{};
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_CLEAR_ROLES)
#undef VM_CLEAR_ROLES

    const QString integerFormat = QStringLiteral("#,##0");
    const QString uncertaintyFormat = QStringLiteral("#,##0.000");
    analysis.EnvParamReadingUnitsIndex[e] = analysis.EnvParamOffsetUnitsIndex[e] = -1;
    analysis.EnvParamConfidenceFormat[e] = QStringLiteral("#,##0.00");
    analysis.EnvParamCoefficientFormat[e] = analysis.EnvParamStdUncertaintyFormat[e] =
        analysis.EnvParamLimitFormat[e] = uncertaintyFormat;
    analysis.EnvEngineeringCoefficientFormat[e] = analysis.EnvDeviationFromReferenceFormat[e] =
        session.EnvParamDegFreedomFormat[e] = integerFormat;
    analysis.EnvCoefficientUnitsConversion[e] = 1.0;
    analysis.EnvCoefficientUnitsConversionFormat[e] = integerFormat;
    analysis.EnvWorkupText[e] =
        QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction");
    analysis.EnvDofCalcMethod[e] = 1;
}

bool environmentParameterInUse(Analysis& analysis, int e) {
    return analysis.EnvSubjectValue[e] != 0.0 || !analysis.EnvParamName[e].trimmed().isEmpty() ||
           !analysis.EnvParamMeasurementArea[e].trimmed().isEmpty() ||
           analysis.EnvParamConfidence[e] != 0.0 || analysis.EnvParamCoefficient[e] != 0.0 ||
           analysis.EnvParamLimit[e] != 0.0 || analysis.EnvParamDegFreedom[e] > 0.0 ||
           analysis.EnvParamStdUncertainty[e] > 0.0;
}
