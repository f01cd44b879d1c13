/*
 * Provides the calculations behind the histogram: how much each value weighs, how many columns to
 * use, and what the axis and bars say. The functions share no state and draw nothing; the caller
 * passes values, units and formats and gets numbers or texts back. A column count comes either
 * from the automatic choice or from a typed entry, and the bar labels are then made for the count
 * they are given.
 */
#include "worksheets/dataentry/SampleHistogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/MathLibrary.h"
#include "core/SampleTests.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/dataentry/SampleUnits.h"
#include "worksheets/dataentry/StatisticsPanel.h"

// Gives one weight per value. For Cells and MeanValues it is the count in the value's grid row,
// rounded to a whole number; other types weigh 1 throughout. A value whose row cannot be found
// also keeps 1. A count of zero or less becomes 0 for the automatic column choice but 1 otherwise.
std::vector<int> histogramWeights(const GridStatistics& s, SampleType type,
                                  std::span<const SampleRowText> rows, bool forAutomaticCount) {
    const auto n = static_cast<size_t>(std::max<qint64>(0, s.valueCount));
    std::vector<int> w(n, 1);
    if (type != SampleType::Cells && type != SampleType::MeanValues)
        return w;
    for (size_t i = 0; i < n && i + 1 < static_cast<size_t>(s.valueRows.size()); ++i) {
        // Entry 0 of valueRows is skipped, so value i has its row at i + 1. Row numbers start at 1
        // while the span starts at 0, hence the second shift by one.
        const int row = s.valueRows[static_cast<qsizetype>(i + 1)];
        if (row < 1 || row > static_cast<int>(rows.size()))
            continue;
        const double c = std::nearbyint(ControlNumber(rows[static_cast<size_t>(row - 1)].count));
        // The limits are applied while the count is still a double, because converting one beyond
        // the range of int is undefined.
        const int count = c > 2147483647.0 ? 2147483647 : static_cast<int>(std::max(c, 0.0));
        w[i] = count > 0 ? count : (forAutomaticCount ? 0 : 1);
    }
    return w;
}

// Tries column counts from about 2 * sqrt(n) + 1 down to 4 and keeps the one with the lowest
// chi-square probability; 25 values start at 11. The comparison is strict, so on a tie the larger
// count stays. The result is 0 when no candidate wins, as with a single value, where the start is
// 3 and the loop never runs.
int automaticColumnCount(std::span<const double> values, double sd, double mean) {
    const auto n = static_cast<double>(values.size());
    const int first = static_cast<int>(std::nearbyint(2.0 * std::sqrt(n) + 1.0));
    double best = 1.0;
    int chosen = 0;
    double chi = 0.0;
    for (int k = first; k >= 4; --k) {
        // Without spread nothing can be standardized: the candidate keeps the
        // score of the one before it.
        if (sd > 0.0 && std::isfinite(sd))
            chi = ChiSquareStatistic(values, sd, mean, k);
        // This is the chi-square probability for k - 3 degrees of freedom, which is why the loop
        // stops at 4: a smaller k would leave none.
        const double p = Gammp((k - 3) / 2.0, chi / 2.0);
        if (std::isfinite(p) && p < best) {
            best = p;
            chosen = k;
        }
    }
    return chosen;
}

ColumnCountEntry typedColumnCount(const QString& text, int currentCount, int maxColumns) {
    const double v = leadingCNumber(text);
    // Rounds to a whole number, so 7.5 becomes 8 and 0.4 becomes 0, which clears the count. It
    // stays a double until the limits are checked, so a huge entry ends as TooMany and never
    // reaches the cast to int.
    const double c = std::trunc(v + 0.5);
    if (c == 0.0) {
        if (currentCount < 1)
            return {ColumnCountEntry::Outcome::Unchanged, currentCount};
        return {ColumnCountEntry::Outcome::Cleared, 0};
    }
    if (c < 1.0)
        return {ColumnCountEntry::Outcome::NotPositive, currentCount};
    if (c > maxColumns)
        return {ColumnCountEntry::Outcome::TooMany, maxColumns};
    // The same count again draws nothing anew.
    if (c == currentCount)
        return {ColumnCountEntry::Outcome::Unchanged, currentCount};
    return {ColumnCountEntry::Outcome::Set, static_cast<int>(c)};
}

std::array<QString, 3> histogramAxisTexts(double low, double high, const HistogramAxisUnits& u) {
    const double M = u.measurementRatio == 0.0 ? 1.0 : u.measurementRatio;
    int shift = 0;
    if (!u.deviations) {
        // In ppm the ends are not multiplied; only the format changes, with six fewer decimals. In
        // other units the ends are scaled and the decimals stay.
        if (u.measurementUnits.trimmed() == kPpmUnits) {
            shift = 6;
        } else {
            low *= M;
            high *= M;
        }
    } else {
        // Deviations are shown in their own units, ppm included.
        PanelUnits p;
        p.measurementRatio = M;
        p.deviationRatio = u.deviationRatio;
        p.measurementUnits = u.measurementUnits;
        p.deviationUnits = u.deviationUnits;
        shift = deviationDecimalShift(p);
    }
    // At least one decimal remains: 8 decimals with a shift of 6 give 2, while 4 with the same
    // shift would give -2 and are raised to 1.
    const QString format =
        DecimalFormat(std::clamp(DecimalPlacesOf(u.statisticsFormat) - shift, 1, 29));
    return {formatNumber(low, format), formatNumber((low + high) / 2.0, format),
            formatNumber(high, format)};
}

// Spreads k labels evenly with the first at lo and the last at hi: from 1 to 2 with k = 5 the step
// is 0.25. A single column is labelled lo, and a count below 1 gives an empty list.
QStringList histogramBarLabels(double lo, double hi, int k, const QString& format) {
    QStringList labels;
    if (k < 1)
        return labels;
    const auto labelled = [&](const QString& f) {
        QStringList out;
        // In double, each from the low end: a sum of steps would drift.
        const double step = k >= 2 ? (hi - lo) / (k - 1) : hi - lo;
        for (int i = 1; i <= k; ++i)
            out << formatNumber(i == k && k >= 2 ? hi : lo + (i - 1) * step, f);
        return out;
    };
    // Comparing neighbours is enough, because the labels run in order and equal ones stand side by
    // side.
    const auto distinct = [](const QStringList& l) {
        for (qsizetype i = 1; i < l.size(); ++i) {
            if (l[i] == l[i - 1])
                return false;
        }
        return true;
    };
    labels = labelled(format);
    // Classes narrower than the shown precision would all read alike: as many
    // more decimals as the step needs to tell them apart, and no more; past
    // fifteen significant digits a double has nothing to give.
    const std::optional<int> decimals = hashFormatDecimals(format);
    const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
    const int integerDigits =
        magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
    // From 10.00 to 10.01 with five labels the step is 0.0025, so two decimals repeat and three
    // suffice. With two integer digits the search ends at 13 decimals; equal ends never become
    // distinct and stop there. A format whose decimals cannot be read keeps its first labels.
    for (int extra = 1; decimals && !distinct(labels) && *decimals + extra + integerDigits <= 15;
         ++extra)
        labels = labelled(DecimalFormatQuiet(*decimals + extra));
    return labels;
}
