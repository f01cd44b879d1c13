/*
 * Fills the inputs of the statistics view in two steps on the same structure. The first hands on
 * the figures, values and counts of the whole sample; the second computes count, mean and spread
 * of the selected rows. They must run in that order, as a selection with fewer than two filled
 * rows falls back on the counts stored by the first. The lists carry a 0 at index 0, so their data
 * start at 1.
 */
#include "worksheets/dataentry/StatisticsInputs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SampleStatistics.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2. The limits keep
// large counts within what the cast can hold.
qint32 roundedCount(double c) {
    const double r = std::nearbyint(c);
    return static_cast<qint32>(std::clamp(r, -2147483647.0, 2147483647.0));
}

bool byCounts(SampleType t) {
    return t == SampleType::Cells || t == SampleType::MeanValues;
}

}  // namespace

void fillWholeSampleInputs(StatsViewInputs& v, const GridStatistics& s, SampleType type,
                           double storedRows, double shownUncertainty, bool useMeanUncertainty,
                           std::span<const SampleRowText> rows) {
    v.StatsViewValue2 = s.skewness;
    v.StatsViewKurtosis = s.kurtosis;
    v.StatsViewValue1 = roundedCount(storedRows);
    v.StatsViewTotalCount = roundedCount(s.sampleCount);
    v.StatsViewSampleType = static_cast<qint16>(type);
    v.StatsViewCenter = s.sampleMean;
    v.StatsViewValue4 = shownUncertainty;
    v.StatsViewOption = useMeanUncertainty ? -1 : 0;
    // A typed size or a population may exceed the values there are: only
    // the values themselves are handed on.
    const qsizetype available = s.measuredValues.size() - 1;
    const qsizetype n =
        byCounts(type) ? available : std::min<qsizetype>(std::max(v.StatsViewValue1, 0), available);
    v.StatsViewData = QList<double>{0.0};
    v.StatsViewSampleRowCounts = QList<qint32>{0};
    for (qsizetype i = 1; i <= n; ++i) {
        v.StatsViewData.append(s.measuredValues[i]);
        qint32 count = 0;
        // A value finds its count through the grid row it came from, numbered from 1. Without such
        // a row its count stays 0, which keeps both lists equally long.
        if (byCounts(type) && i < s.valueRows.size()) {
            const int row = s.valueRows[i];
            if (row >= 1 && row <= static_cast<int>(rows.size()))
                count = roundedCount(ControlNumber(rows[static_cast<size_t>(row - 1)].count));
        }
        v.StatsViewSampleRowCounts.append(count);
    }
    v.StatsViewRowCounts = v.StatsViewSampleRowCounts;
}

// Cuts a selection to the L rows there are: with L = 6, rows 3 to 9 become 3 to 6, and rows 8 to 9
// become row 6 alone.
SelectionRows statisticsSelection(int selectionRow, int selectionRow2, int L) {
    SelectionRows r;
    r.first = std::min(selectionRow, L);
    r.last = std::min(selectionRow2, L);
    if (r.last < r.first)
        r.last = r.first;
    return r;
}

// Gathers deviations and weights in one pass, takes the mean from them, then the spread about that
// mean. Means and spreads are worked out in deviation units and divided by D to reach nominal
// units.
void LoadStatisticsView(StatsViewInputs& v, std::span<const SampleRowText> rows, int first,
                        int last, const SelectionContext& c) {
    const double M = c.measurementRatio == 0.0 ? 1.0 : c.measurementRatio;
    const double D = c.deviationRatio == 0.0 ? 1.0 : c.deviationRatio;
    v.StatsViewCount = 0;
    v.StatsViewMean = v.StatsViewStdDev = 0.0;
    v.StatsViewSelectionTotal = 0;
    // Takes the first row as given, before it is raised to 1 below.
    v.StatsViewFirstRow = first;
    v.StatsViewData2 = QList<double>{0.0};
    QList<qint32> counts{0};
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(rows.size()));

    // The deviations and their weights; the spreads come from the squares
    // about the mean, never from raw sums of squares.
    std::vector<double> xs, ws;
    double S1 = 0.0, S3 = 0.0, lastSd = 0.0;
    double T = 0.0;
    // A selection of a single row does not enter the loop, so it yields no figures.
    for (int row = first; first < last && row <= last; ++row) {
        const SampleRowText& r = rows[static_cast<size_t>(row - 1)];
        if (r.measured.trimmed().isEmpty())
            continue;
        // Every filled row counts here, even one whose count is too small to add to the sums
        // below.
        ++v.StatsViewCount;
        v.StatsViewData2.append(TextNumber(r.measured) / M);
        const double c4 = ControlNumber(r.count);
        counts.append(byCounts(c.type) ? roundedCount(c4) : 0);
        switch (c.type) {
            case SampleType::Values:
            case SampleType::Mixed: {
                xs.push_back(ControlNumber(r.deviation));
                ws.push_back(1.0);
                T += 1.0;
                break;
            }
            case SampleType::Cells: {
                // A count of 0.3 gives 0.4, rounds to 0 and is left out; 0.45 gives 0.55, rounds
                // to 1 and enters with a weight of 1.
                if (std::nearbyint(c4 + 0.1) < 1.0)
                    break;
                const double w = std::max(c4, 1.0);
                const double x = ControlNumber(r.deviation);
                S1 += w * x;
                xs.push_back(x);
                ws.push_back(w);
                // The total is rounded after each row, so it can drift from the sum of the
                // weights: two counts of 1.4 make 2, not 2.8. The term with W - T below makes up
                // for this.
                T = std::nearbyint(T + w);
                break;
            }
            case SampleType::MeanValues: {
                const double k = std::nearbyint(c4 + 0.1);
                if (k < 1.0)
                    break;
                const double w = std::max(c4, 1.0);
                const double x = ControlNumber(r.deviation);
                S1 += w * x;
                xs.push_back(x);
                ws.push_back(w);
                T += k;
                lastSd = ControlNumber(r.stdDeviation);
                // The squares inside each group, rebuilt from its size and its own standard
                // deviation; the spread between the means is added later.
                S3 += (k - 1.0) * lastSd * lastSd;
                break;
            }
        }
    }

    const auto E = static_cast<double>(v.StatsViewCount);
    double m = 0.0;
    if (E == 0.0) {
        T = 0.0;
    } else if (!byCounts(c.type)) {
        T = E;
        m = CentralSums(xs).mean;
        v.StatsViewMean = c.nominal + m / D;
    } else if (T >= 1.0) {
        // T is at least 1 here, so the division is defined. Rows without any usable count take the
        // nominal value instead.
        m = S1 / T;
        v.StatsViewMean = c.nominal + m / D;
    } else {
        v.StatsViewMean = c.nominal;
    }
    // sum w x^2 - T m^2, as squares about m: the two agree when the counts
    // add up to T, and the second keeps the digits of a sample far from 0.
    double W = 0.0, Q = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        W += ws[i];
        Q += ws[i] * (xs[i] - m) * (xs[i] - m);
    }
    // Deviations 2 and 4 with weights 1 and 3 give m = 14 / 4 = 3.5 and Q = 2.25 + 0.75 = 3. W
    // equals T, so squares is 3 and the deviation is the root of 3 / 3, that is 1.
    const double squares = Q - (W - T) * m * m;
    if (E >= 2.0) {
        double sd = 0.0;
        switch (c.type) {
            case SampleType::Values:
            case SampleType::Mixed: {
                const double variance = squares / (E - 1.0);
                sd = variance > 0.0 ? std::sqrt(variance) / D : 0.0;
                if (c.useMeanUncertainty)
                    sd /= std::sqrt(E);
                break;
            }
            case SampleType::Cells:
                if (T > 1.0)
                    sd = std::sqrt(std::max(0.0, squares / (T - 1.0))) / D;
                break;
            case SampleType::MeanValues:
                if (T >= 2.0) {
                    // Fractional counts can make the pooled variance negative.
                    const double variance = S3 / (T - 1.0) + squares / (T - 1.0);
                    sd = variance > 0.0 ? std::sqrt(variance) / D : 0.0;
                } else if (T == 1.0) {
                    // Only one observation among the filled rows: the deviation typed for it is
                    // all there is.
                    sd = lastSd / D;
                }
                break;
        }
        v.StatsViewStdDev = sd;
    }
    v.StatsViewSelectionTotal = roundedCount(T);
    // A typed or overridden sample has no selection figures of its own.
    if (c.overrideSample) {
        v.StatsViewCount = 0;
        v.StatsViewSelectionTotal = 0;
        v.StatsViewStdDev = 0.0;
    } else if (c.sampleSizeTyped && c.type != SampleType::Mixed) {
        v.StatsViewCount = 0;
        v.StatsViewSelectionTotal = 0;
        v.StatsViewStdDev = 0.0;
        v.StatsViewMean = 0.0;
    }
    // Comes after the cases above, which set the count to 0, so the mean of an overridden sample
    // is cleared here as well.
    if (v.StatsViewCount <= 1) {
        v.StatsViewMean = 0.0;
        v.StatsViewStdDev = 0.0;
    }
    if (v.StatsViewCount >= 2)
        v.StatsViewRowCounts = counts;
    else
        v.StatsViewRowCounts = v.StatsViewSampleRowCounts;
}
