/*
 * Turns a worksheet's total into the row values its opener stores, choosing by slot between a
 * main-table row with confidence and limits and a module row with the uncertainty alone.
 */
#include "core/ComputedTotalRow.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/analysis/MainTable.h"

namespace {

constexpr int kMainAnalysisSlot = 12;

}  // namespace

double ComputedTotalCoverage(double confidence) {
    // At 95 the quantile is taken at (0.95 + 1) / 2 = 0.975, about 1.96.
    return confidence == 100.0 ? std::sqrt(3.0) : InvNorm((confidence / 100.0 + 1.0) / 2.0);
}

std::optional<SourceRowResult> ComputedTotalAsRow(const MainTable& mainTable, int slot,
                                                  int errorSource, double u) {
    SourceRowResult r;
    r.stdUncertainty = u;
    r.storedDegreesOfFreedom = 0;  // infinite
    if (slot != kMainAnalysisSlot) {
        if (slot < 0 || slot > kMainAnalysisSlot)
            return std::nullopt;
        // No main-table row applies, and confidence and limits keep their defaults.
        r.errorSource = -1;
        return r;
    }
    const int s = errorSource;
    if (s < 0 || s > 11)
        return std::nullopt;
    r.errorSource = s;
    const double shown = mainTable.rows[std::size_t(s)].ErrorSourceConfidence;
    r.confidence = shown == 0.0 ? 95.0 : shown;
    r.limits = ComputedTotalCoverage(r.confidence) * u;
    return r;
}
