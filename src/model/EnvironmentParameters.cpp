#include "model/EnvironmentParameters.h"

#include <type_traits>

#include "model/State.h"

void moveEnvironmentParameter(int from, int to) {
    if (from == to)
        return;
#define VM_MOVE_SLOT(name) name[to] = name[from];
    VELMORAN_ENVIRONMENT_SLOT_ARRAYS(VM_MOVE_SLOT)
#undef VM_MOVE_SLOT
#define VM_MOVE_ROLES(name) \
    for (auto& role : name) \
        role[to] = role[from];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_MOVE_ROLES)
#undef VM_MOVE_ROLES
}

void clearEnvironmentParameter(int e) {
#define VM_CLEAR_SLOT(name) name[e] = std::remove_reference_t<decltype(name[e])>{};
    VELMORAN_ENVIRONMENT_SLOT_ARRAYS(VM_CLEAR_SLOT)
#undef VM_CLEAR_SLOT
#define VM_CLEAR_ROLES(name) \
    for (auto& role : name) \
        role[e] = std::remove_reference_t<decltype(role[e])>{};
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_CLEAR_ROLES)
#undef VM_CLEAR_ROLES

    const QString integerFormat = QStringLiteral("#,##0");
    const QString uncertaintyFormat = QStringLiteral("#,##0.000");
    EnvParamReadingUnitsIndex[e] = EnvParamOffsetUnitsIndex[e] = -1;
    EnvParamConfidenceFormat[e] = QStringLiteral("#,##0.00");
    EnvParamCoefficientFormat[e] = EnvParamStdUncertaintyFormat[e] = EnvParamLimitFormat[e] =
        uncertaintyFormat;
    EnvEngineeringCoefficientFormat[e] = EnvDeviationFromReferenceFormat[e] =
        EnvParamDegFreedomFormat[e] = integerFormat;
    EnvCoefficientUnitsConversion[e] = 1.0;
    EnvCoefficientUnitsConversionFormat[e] = integerFormat;
    EnvWorkupText[e] =
        QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction");
    EnvDofCalcMethod[e] = 1;
}

bool environmentParameterInUse(int e) {
    return EnvSubjectValue[e] != 0.0 || !EnvParamName[e].trimmed().isEmpty() ||
           !EnvParamMeasurementArea[e].trimmed().isEmpty() || EnvParamConfidence[e] != 0.0 ||
           EnvParamCoefficient[e] != 0.0 || EnvParamLimit[e] != 0.0 ||
           EnvParamDegFreedom[e] > 0.0 || EnvParamStdUncertainty[e] > 0.0;
}
