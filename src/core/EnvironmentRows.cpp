/*
 * Removes one environment parameter together with its pair data, and derives the standard
 * uncertainty of a correction from its limits. The removal first shifts the pair tables, then
 * finds the slot that falls free, rebuilds the lower triangle from the upper, and moves the
 * parameter records last. The uncertainty function is separate: it picks a divisor for the limit
 * from the confidence and the stored sample size, and hands results back through its reference
 * parameters.
 */
#include "core/EnvironmentRows.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/EnvironmentParameters.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

constexpr int kParameters = 10;

// Each table is tested for the cell by itself, so a table that lacks it is passed over and the
// others are still cleared. Samples are texts, hence "0".
void clearPair(EnvironmentFactors& environment, int i, int j) {
    if (environment.EnvCorrelationMatrix.contains(i, j))
        environment.EnvCorrelationMatrix.at(i, j) = 0.0;
    if (environment.EnvironmentPairCompensating.contains(i, j))
        environment.EnvironmentPairCompensating.at(i, j) = 0;
    if (environment.EnvironmentPairCounts.contains(i, j))
        environment.EnvironmentPairCounts.at(i, j) = 0;
    for (auto* samples :
         {&environment.EnvironmentPairSamplesX, &environment.EnvironmentPairSamplesY}) {
        for (int t = 1; t <= samples->ub2(); ++t) {
            if (samples->contains(i, j, t))
                samples->at(i, j, t) = QStringLiteral("0");
        }
    }
}

// A value is copied only when its table holds both cells; otherwise the target keeps what it had.
// The source is not cleared.
void copyPair(EnvironmentFactors& environment, int fromI, int fromJ, int toI, int toJ) {
    if (fromI == toI && fromJ == toJ)
        return;
    if (environment.EnvCorrelationMatrix.contains(fromI, fromJ) &&
        environment.EnvCorrelationMatrix.contains(toI, toJ))
        environment.EnvCorrelationMatrix.at(toI, toJ) =
            environment.EnvCorrelationMatrix.at(fromI, fromJ);
    if (environment.EnvironmentPairCompensating.contains(fromI, fromJ) &&
        environment.EnvironmentPairCompensating.contains(toI, toJ))
        environment.EnvironmentPairCompensating.at(toI, toJ) =
            environment.EnvironmentPairCompensating.at(fromI, fromJ);
    if (environment.EnvironmentPairCounts.contains(fromI, fromJ) &&
        environment.EnvironmentPairCounts.contains(toI, toJ))
        environment.EnvironmentPairCounts.at(toI, toJ) =
            environment.EnvironmentPairCounts.at(fromI, fromJ);
    for (auto* samples :
         {&environment.EnvironmentPairSamplesX, &environment.EnvironmentPairSamplesY}) {
        for (int t = 1; t <= samples->ub2(); ++t) {
            if (samples->contains(fromI, fromJ, t) && samples->contains(toI, toJ, t))
                samples->at(toI, toJ, t) = samples->at(fromI, fromJ, t);
        }
    }
}

}  // namespace

void DeleteEnvironmentParameter(EnvironmentFactors& environment,
                                const environment::SessionSlots& sessionSlots,
                                qint16& pairSampleCount, int& row) {
    if (row < 1 || row > kParameters)
        return;
    for (int k = 1; k <= kParameters; ++k) {
        clearPair(environment, row, k);
        clearPair(environment, k, row);
    }
    // The pairs of the later parameters move with them.
    for (int i = 1; i <= kParameters - 1; ++i) {
        // Ascending order matters: a target never lies after its source, so its old value has
        // already been moved on. With row 3 removed, pair (4,7) goes to (3,6) and (2,5) to (2,4).
        // Pairs above the diagonal stay above it; column 1 and row 10 are not visited as sources
        // and are filled by the mirroring below.
        for (int j = 2; j <= kParameters; ++j) {
            if (i == row || j == row)
                continue;
            copyPair(environment, i, j, i > row ? i - 1 : i, j > row ? j - 1 : j);
        }
    }

    // The freed slot is the last parameter in use. Counting the rows in use
    // instead would move the wrong rows when an empty row lies between used
    // ones, and would empty a used row when an unused one is deleted.
    int last = 0;
    // This must look at the records before they move, while the last one in use is still in its
    // old slot.
    for (int k = 1; k <= kParameters; ++k) {
        if (environmentParameterInUse(environment, k))
            last = k;
    }
    const int freed = std::max(last, row);

    // The shift copied without erasing, so the freed slot can still hold pairs that now also stand
    // one slot lower.
    for (int k = 1; k <= kParameters; ++k) {
        clearPair(environment, freed, k);
        clearPair(environment, k, freed);
        clearPair(environment, k, k);
    }
    qint16 largest = 0;
    for (int i = 1; i <= kParameters - 1; ++i) {
        for (int j = i + 1; j <= kParameters; ++j) {
            // Counts, compensating marks and samples are mirrored along with the correlation.
            copyPair(environment, i, j, j, i);
            if (environment.EnvironmentPairCounts.contains(i, j))
                largest = std::max(largest, environment.EnvironmentPairCounts.at(i, j));
        }
    }
    pairSampleCount = largest;

    // Going upward reads slot k + 1 before it is overwritten. With row 3 and last 6, slots 4, 5
    // and 6 move to 3, 4 and 5, and 6 is emptied; when row is past the last one in use, nothing
    // moves and only row is emptied.
    for (int k = row; k < freed; ++k)
        moveEnvironmentParameter(environment, sessionSlots, k + 1, k);
    clearEnvironmentParameter(environment, sessionSlots, freed);
}

void AncillaryCorrectionUncertainty(double& limit, double& confidence, double& coefficient,
                                    double& result, double& coverageFactor,
                                    bool coverageFactorEntered, double& sampleSize) {
    if (confidence == 0.0) {
        result = 0.0;
        return;
    }
    if (coverageFactorEntered) {
        if (coverageFactor > 0.0)
            result = limit / coverageFactor;
        return;
    }
    if (confidence == 100.0) {
        result = std::abs(limit * coefficient / std::sqrt(3.0));
        return;
    }
    // The confidence is two-sided, so half of the remainder lies in each tail: 95 % asks for the
    // 0.975 quantile, about 1.96.
    if (isInfiniteStoredDegreesOfFreedom(sampleSize)) {
        coverageFactor = InvNorm((confidence / 100.0 + 1.0) / 2.0);
    } else {
        const bool busy = sampleSize > 250.0;
        if (busy)
            ui().setHourglass(true);
        StudentsTQuantile(confidence / 100.0, sampleSize - 1.0, coverageFactor);
        if (busy)
            ui().setHourglass(false);
    }
    // A factor of 0 would divide by zero. Otherwise limit 2, coefficient 0.5 and factor 2 give
    // 0.5.
    result = coverageFactor == 0.0 ? 0.0 : std::abs(limit * coefficient / coverageFactor);
}
