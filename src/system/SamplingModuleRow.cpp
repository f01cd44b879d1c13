/*
 * Carries the sampling total through shared global state into one row of the module tables; two
 * flags gate the write, and the limits come last because they follow from the uncertainty and
 * confidence.
 */
#include "system/SamplingModuleRow.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "system/ModuleRows.h"

bool ReceiveSamplingTotal() {
    if (ErrorFlag) {
        // SamplingWorksheetUpdated is left as it is, so a pending total can still be taken by the
        // next call.
        ErrorFlag = false;
        ui().setHourglass(false);
        return false;
    }
    if (!SamplingWorksheetUpdated)
        return false;
    // Cleared before the row check, so a total with no valid target row is dropped, not retried.
    SamplingWorksheetUpdated = false;
    const int m = CurrentModule;
    const int r = CurrentModuleRow;
    if (m < 1 || m > 10 || !ModuleParameterStdUncertainty.contains(m, r))
        return false;
    // ModuleFactor counts modules from 0, the Sampling tables from 1.
    const double factor = ModuleFactor[std::size_t(m - 1)];
    // A total of 0.2 gives 0.4 with factor 2, and stays 0.2 with factor 0.
    const double u = (factor == 0.0 ? 1.0 : factor) * SamplingTotalUncertainty[std::size_t(m)];
    ModuleParameterStdUncertainty.at(m, r) = u;
    ModuleParameterStdUncertaintyFormat.at(m, r) = SamplingTotalFormat[std::size_t(m)];
    if (ModuleParameterConfidence.at(m, r) == 0.0) {
        ModuleParameterConfidence.at(m, r) = 95.0;
        ModuleParameterConfidenceFormat.at(m, r) = QStringLiteral("##0.000");
    }
    // A total of 0 has no limits; the row's own check is for typed values.
    if (u > 0.0)
        StandardUncertaintyToLimits(r);
    else
        ModuleParameterLimits.at(m, r) = 0.0;
    // Set after either branch, so the limits end up with the uncertainty's format.
    ModuleParameterLimitsFormat.at(m, r) = ModuleParameterStdUncertaintyFormat.at(m, r);
    ui().setHourglass(false);
    return true;
}
