/*
 * Fills the inputs of a statistics window from an error source's sample and from the block of grid
 * cells the user has selected. The whole sample supplies the count, spread and higher moments. The
 * selected cells are parsed from their text and get a count, mean and standard deviation of their
 * own.
 */
#include "worksheets/errorsource/ErrorSourceStatistics.h"

#include <cmath>
#include <vector>

#include "core/SampleStatistics.h"
#include "model/analysis/StateTypes.h"
#include "platform/numbers/NumberParsing.h"

void FillErrorSourceStatistics(StatsViewInputs& v, const ErrorSourceStatsInput& in) {
    const int n = static_cast<int>(in.sampleValues.size());
    v.StatsViewValue1 = n;
    v.StatsViewTotalCount = n;
    v.StatsViewSampleType = 0;
    // The window's own four decimals, two significant digits for a spread.
    v.StatsViewFormat.clear();
    v.StatsViewNominalUnits = in.nominalUnits;
    v.StatsViewDeviationUnits = in.offsetUnits;
    v.StatsViewCenter = in.sampleMean;
    // A factor of 0 counts as 1, here and for the cells below, where it is a divisor.
    v.StatsViewUnitFactor = in.unitFactor == 0.0 ? 1.0 : in.unitFactor;
    // With the option on, a deviation of 0.6 from 9 values is handed over as 0.2, and the window's
    // factor of 3 brings back 0.6. An empty sample skips the division, as n would be 0.
    v.StatsViewOption = in.useMeanValue ? -1 : 0;
    // The window multiplies by sqrt n under the option: it is given the
    // standard deviation of the mean then, so that it shows the sample's.
    v.StatsViewValue4 =
        in.useMeanValue && n > 0 ? in.stdDeviation / std::sqrt(double(n)) : in.stdDeviation;
    v.StatsViewNominal = in.nominalValue;
    // The lists start with a filler at index 0, so that sample value i stands at index i, counted
    // from 1.
    v.StatsViewData = QList<double>{0.0};
    v.StatsViewSampleRowCounts = QList<qint32>{0};
    for (double x : in.sampleValues) {
        v.StatsViewData.append(x);
        v.StatsViewSampleRowCounts.append(0);
    }
    v.StatsViewRowCounts = v.StatsViewSampleRowCounts;
    const std::span<const double> sample(in.sampleValues.constData(), in.sampleValues.size());
    v.StatsViewValue2 = MomentStatistic(sample, 3);
    v.StatsViewKurtosis = MomentStatistic(sample, 4);

    // The selected block, at least its first row.
    const int a = in.firstSelectedRow;
    const int b = std::max(in.firstSelectedRow, in.lastSelectedRow);
    v.StatsViewFirstRow = a;
    v.StatsViewCount = 0;
    v.StatsViewMean = 0.0;
    v.StatsViewStdDev = 0.0;
    v.StatsViewData2 = QList<double>{0.0};
    std::vector<double> selected;
    const double factor = in.unitFactor == 0.0 ? 1.0 : in.unitFactor;
    // Rows count from 1 and cells from 0. The block is cut to the rows that exist: a selection of
    // 0 to 3 reads rows 1 to 3.
    for (int r = std::max(a, 1); r <= b && r <= in.cells.size(); ++r) {
        const QString& text = in.cells[r - 1];
        // Blank cells are left out and not taken as 0, so the count can be smaller than the block.
        if (text.trimmed().isEmpty())
            continue;
        double x = ControlNumber(text);
        // Under option 1 a cell holds a deviation in its own units. With factor 1000 and nominal
        // 10, a cell of 5 becomes 10.005.
        if (in.measurementOption == 1)
            x = x / factor + in.nominalValue;
        v.StatsViewData2.append(x);
        selected.push_back(x);
        ++v.StatsViewCount;
    }
    const int k = v.StatsViewCount;
    // Fewer than two values leave mean and deviation at the 0 set above; with one value the
    // divisor k - 1 would be 0.
    if (k >= 2) {
        const CentralMomentSums c = CentralSums(selected);
        v.StatsViewMean = c.mean;
        v.StatsViewStdDev = std::sqrt(c.m2 / (k - 1));
    }
}
