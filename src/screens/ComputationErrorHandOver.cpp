#include "screens/ComputationErrorHandOver.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "system/ModuleChain.h"
#include "system/ModuleRows.h"
#include "ui/EditCommands.h"

namespace {

constexpr int kMainAnalysisSlot = 12;

// Normal coverage: the computed total has no degrees of freedom of its own;
// 100 % is the uniform distribution's sqrt(3), as the normal quantile is infinite.
double totalCoverage(double confidence) {
    return confidence == 100.0 ? std::sqrt(3.0) : InvNorm((confidence / 100.0 + 1.0) / 2.0);
}

// The row's tables and the module's uncertainty; the system windows, once
// they exist, show them from there.
void handToModuleRow(int m, int r) {
    if (!ModuleParameterConfidence.contains(m, r))
        return;
    if (ModuleParameterConfidence.at(m, r) == 0.0) {
        ModuleParameterConfidence.at(m, r) = 95.0;
        ModuleParameterConfidenceFormat.at(m, r) = QStringLiteral("##0.00");
    }
    const double k = totalCoverage(ModuleParameterConfidence.at(m, r));
    ModuleParameterStdUncertainty.at(m, r) = ComputationTotalUncertainty[m];
    ModuleParameterStdUncertaintyFormat.at(m, r) = ComputationTotalFormat[m];
    StandardUncertaintyToLimits(r);
    ModuleParameterLimits.at(m, r) = k * ModuleParameterStdUncertainty.at(m, r);
    ModuleParameterLimitsFormat.at(m, r) = ModuleParameterStdUncertaintyFormat.at(m, r);
    ModuleParameterCoefficient.at(m, r) = 1.0;
    ModuleParameterCoefficientFormat.at(m, r) = QStringLiteral("##0.000");
    if (m >= 1)
        ShowRefusals(ComputeModuleUncertainty(gAnalysis, gSession).refusals);
}

std::optional<SourceRowResult> mainRow() {
    const int s = CurrentErrorSource;
    if (s < 0 || s > 11)
        return std::nullopt;
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    CountUsedEntries();
    return TotalAsSourceRow(s, ComputationTotalUncertainty[kMainAnalysisSlot]);
}

}  // namespace

SourceRowResult TotalAsSourceRow(int s, double u) {
    SourceRowResult r;
    r.errorSource = s;
    r.stdUncertainty = u;
    r.storedDegreesOfFreedom = 0;  // infinite
    r.confidence =
        ErrorSourceConfidence[std::size_t(s)] == 0.0 ? 95.0 : ErrorSourceConfidence[std::size_t(s)];
    r.limits = totalCoverage(r.confidence) * u;
    return r;
}

std::optional<SourceRowResult> ComputeDataReductionUncertainty() {
    const int m = CurrentModule;
    const int r = CurrentModuleRow;
    if (m >= 0 && m < kMainAnalysisSlot && ComputationWorksheetUpdated)
        handToModuleRow(m, r);
    else if (m == kMainAnalysisSlot)
        return mainRow();
    return std::nullopt;
}
