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

void clearPair(Analysis& analysis, int i, int j) {
    if (analysis.environment.EnvCorrelationMatrix.contains(i, j))
        analysis.environment.EnvCorrelationMatrix.at(i, j) = 0.0;
    if (analysis.environment.EnvironmentPairCompensating.contains(i, j))
        analysis.environment.EnvironmentPairCompensating.at(i, j) = 0;
    if (analysis.environment.EnvironmentPairCounts.contains(i, j))
        analysis.environment.EnvironmentPairCounts.at(i, j) = 0;
    for (auto* samples : {&analysis.environment.EnvironmentPairSamplesX,
                          &analysis.environment.EnvironmentPairSamplesY}) {
        for (int t = 1; t <= samples->ub2(); ++t) {
            if (samples->contains(i, j, t))
                samples->at(i, j, t) = QStringLiteral("0");
        }
    }
}

void copyPair(Analysis& analysis, int fromI, int fromJ, int toI, int toJ) {
    if (fromI == toI && fromJ == toJ)
        return;
    if (analysis.environment.EnvCorrelationMatrix.contains(fromI, fromJ) &&
        analysis.environment.EnvCorrelationMatrix.contains(toI, toJ))
        analysis.environment.EnvCorrelationMatrix.at(toI, toJ) =
            analysis.environment.EnvCorrelationMatrix.at(fromI, fromJ);
    if (analysis.environment.EnvironmentPairCompensating.contains(fromI, fromJ) &&
        analysis.environment.EnvironmentPairCompensating.contains(toI, toJ))
        analysis.environment.EnvironmentPairCompensating.at(toI, toJ) =
            analysis.environment.EnvironmentPairCompensating.at(fromI, fromJ);
    if (analysis.environment.EnvironmentPairCounts.contains(fromI, fromJ) &&
        analysis.environment.EnvironmentPairCounts.contains(toI, toJ))
        analysis.environment.EnvironmentPairCounts.at(toI, toJ) =
            analysis.environment.EnvironmentPairCounts.at(fromI, fromJ);
    for (auto* samples : {&analysis.environment.EnvironmentPairSamplesX,
                          &analysis.environment.EnvironmentPairSamplesY}) {
        for (int t = 1; t <= samples->ub2(); ++t) {
            if (samples->contains(fromI, fromJ, t) && samples->contains(toI, toJ, t))
                samples->at(toI, toJ, t) = samples->at(fromI, fromJ, t);
        }
    }
}

}  // namespace

void DeleteEnvironmentParameter(Analysis& analysis, Session& session, int& row) {
    if (row < 1 || row > kParameters)
        return;
    for (int k = 1; k <= kParameters; ++k) {
        clearPair(analysis, row, k);
        clearPair(analysis, k, row);
    }
    // The pairs of the later parameters move with them.
    for (int i = 1; i <= kParameters - 1; ++i) {
        for (int j = 2; j <= kParameters; ++j) {
            if (i == row || j == row)
                continue;
            copyPair(analysis, i, j, i > row ? i - 1 : i, j > row ? j - 1 : j);
        }
    }

    // The freed slot is the last parameter in use. Counting the rows in use
    // instead would move the wrong rows when an empty row lies between used
    // ones, and would empty a used row when an unused one is deleted.
    int last = 0;
    for (int k = 1; k <= kParameters; ++k) {
        if (environmentParameterInUse(analysis, k))
            last = k;
    }
    const int freed = std::max(last, row);

    for (int k = 1; k <= kParameters; ++k) {
        clearPair(analysis, freed, k);
        clearPair(analysis, k, freed);
        clearPair(analysis, k, k);
    }
    qint16 largest = 0;
    for (int i = 1; i <= kParameters - 1; ++i) {
        for (int j = i + 1; j <= kParameters; ++j) {
            copyPair(analysis, i, j, j, i);
            if (analysis.environment.EnvironmentPairCounts.contains(i, j))
                largest = std::max(largest, analysis.environment.EnvironmentPairCounts.at(i, j));
        }
    }
    session.EnvironmentPairSampleCount = largest;

    for (int k = row; k < freed; ++k)
        moveEnvironmentParameter(analysis, session, k + 1, k);
    clearEnvironmentParameter(analysis, session, freed);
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
    result = coverageFactor == 0.0 ? 0.0 : std::abs(limit * coefficient / coverageFactor);
}
