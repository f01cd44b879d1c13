#include "screens/ComputationErrorHandOver.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/EditCommands.h"

namespace {

constexpr int kMainAnalysisSlot = 12;

// Normal coverage: the computed total has no degrees of freedom of its own;
// 100 % is the uniform distribution's sqrt(3), as the normal quantile is infinite.
double totalCoverage(double confidence) {
    return confidence == 100.0 ? std::sqrt(3.0) : InvNorm((confidence / 100.0 + 1.0) / 2.0);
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

std::optional<SourceRowResult> ComputeDataReductionUncertainty(int slot) {
    if (slot == kMainAnalysisSlot)
        return mainRow();
    if (slot < 0 || slot >= kMainAnalysisSlot || !ComputationWorksheetUpdated)
        return std::nullopt;
    SourceRowResult r;
    r.errorSource = -1;
    r.stdUncertainty = ComputationTotalUncertainty[std::size_t(slot)];
    r.storedDegreesOfFreedom = 0;  // infinite
    return r;
}
