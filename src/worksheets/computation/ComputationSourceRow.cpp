#include "worksheets/computation/ComputationSourceRow.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/analysis/Analysis.h"

namespace computation {

namespace {

constexpr int kMainAnalysisSlot = 12;

// Normal coverage: the computed total has no degrees of freedom of its own;
// 100 % is the uniform distribution's sqrt(3), as the normal quantile is infinite.
double totalCoverage(double confidence) {
    return confidence == 100.0 ? std::sqrt(3.0) : InvNorm((confidence / 100.0 + 1.0) / 2.0);
}

}  // namespace

std::optional<SourceRowResult> TotalAsRow(const Analysis& analysis, int slot, int errorSource,
                                          double u) {
    SourceRowResult r;
    r.stdUncertainty = u;
    r.storedDegreesOfFreedom = 0;  // infinite
    if (slot != kMainAnalysisSlot) {
        if (slot < 0 || slot > kMainAnalysisSlot)
            return std::nullopt;
        r.errorSource = -1;
        return r;
    }
    const int s = errorSource;
    if (s < 0 || s > 11)
        return std::nullopt;
    r.errorSource = s;
    const double shown = analysis.ErrorSourceConfidence[std::size_t(s)];
    r.confidence = shown == 0.0 ? 95.0 : shown;
    r.limits = totalCoverage(r.confidence) * u;
    return r;
}

}  // namespace computation
