/*
 * Judges the rows of a sample against Chauvenet's criterion, names those to remove and tells which
 * commands apply. The threshold depends on the number of observations, so the removal pass lowers
 * that number with each row taken and judges the next row by a new threshold. The grid itself is
 * not changed here: callers receive row numbers and flags.
 */
#include "worksheets/dataentry/SampleOutliers.h"

#include <algorithm>
#include <cmath>

#include "core/Statistics.h"
#include "platform/numbers/NumberParsing.h"

double outlierThreshold(double N, double s) {
    // Written as a negation so that a NaN ends here too.
    if (!(N >= 1.0))
        return 0.0;
    // Held to the largest int, since the cast below is undefined beyond it.
    const double n = std::min(N, 2147483647.0);
    return ChauvenetThreshold(static_cast<int>(std::nearbyint(n))) * s;
}

double rowObservations(SampleType type, const SampleRowText& row) {
    if (row.excluded || row.measured.trimmed().isEmpty())
        return 0.0;
    switch (type) {
        case SampleType::Cells:
            return static_cast<double>(std::max<qint64>(1, sampleRowCount(row.count)));
        case SampleType::MeanValues: {
            const qint64 k = sampleRowCount(row.count);
            return k > 1 ? static_cast<double>(k) : 0.0;
        }
        default:
            return 1.0;
    }
}

QList<int> outlierRowsToRemove(std::span<const SampleRowText> rows, SampleType type, double N,
                               double mean, double s) {
    QList<int> removed;
    double T = outlierThreshold(N, s);
    for (size_t i = 0; i < rows.size(); ++i) {
        const SampleRowText& r = rows[i];
        if (r.measured.trimmed().isEmpty())
            continue;
        if (!isOutlier(ControlNumber(r.measured), mean, T))
            continue;
        removed << static_cast<int>(i) + 1;
        // The removed row's own observations leave the sample.
        N -= rowObservations(type, r);
        // With one observation or none left, the last threshold stays in force.
        if (N > 1.0)
            T = outlierThreshold(N, s);
    }
    return removed;
}

OutlierCommandStates outlierCommandStates(std::span<const OutlierRowState> rows, double mean,
                                          double threshold, bool marksHoldRows) {
    OutlierCommandStates c;
    if (rows.empty())
        return c;
    bool outlier = false, red = false, grey = false;
    for (const OutlierRowState& r : rows) {
        outlier = outlier || (!r.blank && isOutlier(r.value, mean, threshold));
        red = red || r.red;
        grey = grey || r.grey;
    }
    if (!outlier) {
        c.restore = marksHoldRows;
        return c;
    }
    c.remove = true;
    c.highlight = !red && !grey;
    c.undoHighlight = red && !grey;
    // A single grey row rules out both highlight commands and exclude, and offers include instead.
    c.exclude = !grey;
    c.include = grey;
    return c;
}
