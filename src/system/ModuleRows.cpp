#include "system/ModuleRows.h"

#include <stdexcept>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"

void StandardUncertaintyToLimits(int row) {
    const int m = CurrentModule;
    if (!ModuleParameterStdUncertainty.contains(m, row))
        return;
    const double u = ModuleParameterStdUncertainty.at(m, row);
    if (!(u > 0.0)) {
        MsgBox(QStringLiteral("Standard deviation must be greater than zero."), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Inappropriate Sigma"));
        ErrorFlag = true;
        return;
    }
    const double confidence = ModuleParameterConfidence.at(m, row);
    if (confidence > 0.0 && confidence < 100.0)
        ModuleParameterLimits.at(m, row) = InvNorm((confidence / 100.0 + 1.0) / 2.0) * u;
}
