/*
 * Turns the rows of the sample grid into size, mean, spread, shape and confidence limits.
 * ComputeGridStatistics gathers values and weighted sums for the sample type in its main loop,
 * then hands single values and weighted cells to helpers for the spread, while mean values are
 * pooled in place. The results go into s, which also carries the previous results in, so those are
 * copied before anything is reset. Typed entries are put back after the grid has been worked
 * through. The limits come last because they depend on which spread and size won.
 */
#include "worksheets/dataentry/GridStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SampleStatistics.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/dataentry/ConfidenceCoupling.h"

namespace {

// Must agree with the test in the main loop for mean values, since the grand mean is taken over
// the rows that loop goes on to use.
bool counted(const SampleRowText& r) {
    return !r.excluded && !QStringView(r.measured).trimmed().isEmpty() &&
           isSampleNumberText(r.measured);
}

// The power of two that brings every value within 1 in magnitude. The sums
// run over the values divided by it, so that one value near the largest
// double does not make the sum of squares infinite; dividing by a power of
// two changes no digit of ordinary values.
int scaleExponent(const std::vector<double>& x) {
    double largest = 0.0;
    for (double v : x)
        largest = std::max(largest, std::abs(v));
    int e = 0;
    // frexp writes the largest magnitude as a fraction from 0.5 up to but not including 1, times
    // 2^e. For 6.0 that is 0.75 * 2^3, so e is 3 and 6.0 is scaled to 0.75. An all-zero or empty
    // vector gives e = 0, which leaves the values as they are.
    std::frexp(largest, &e);
    return e;
}

std::vector<double> scaled(const std::vector<double>& x, int e) {
    std::vector<double> y;
    y.reserve(x.size());
    for (double v : x)
        y.push_back(std::ldexp(v, -e));
    return y;
}

// x must not be empty, because the sum is divided by its size. For {4, 8} the exponent is 4, the
// scaled sum is 0.25 + 0.5 = 0.75, its half is 0.375, and scaling back by 16 gives 6.
double meanOf(const std::vector<double>& x) {
    const int e = scaleExponent(x);
    double sum = 0.0;
    for (double v : x)
        sum += std::ldexp(v, -e);
    return std::ldexp(sum / static_cast<double>(x.size()), e);
}

// Values and mixed samples: the spread of the deviation column.
void valuesSpread(const std::vector<double>& values, const GridStatisticsInputs& in,
                  GridStatistics& s) {
    const int e = scaleExponent(values);
    const std::vector<double> x = scaled(values, e);
    const auto n = static_cast<double>(x.size());
    // Needs at least two values: the caller checks the count, as n = 1 would divide by zero.
    const double variance = CentralSums(x).m2 / (n - 1.0);
    if (variance > 0.0) {
        // Skewness and kurtosis do not depend on the scale.
        s.skewness = MomentStatistic(x, 3);
        s.kurtosis = MomentStatistic(x, 4);
        // The root is scaled back by e, not 2e, since it is a standard deviation and no longer a
        // variance. The result is in the units of the deviation column, and the next line converts
        // it to nominal units.
        s.columnStdDeviation = std::ldexp(std::sqrt(variance), e);
        s.stdDeviation = s.columnStdDeviation / in.deviationRatio;
        s.kurtosisTooLarge = s.kurtosis > kKurtosisWarningLimit;
    } else {
        s.stdDeviation = s.columnStdDeviation = s.skewness = s.kurtosis = 0.0;
    }
    // A mixed sample takes its stated distribution uncertainty here instead of the spread found in
    // the column.
    s.meanStdDeviation = in.type == SampleType::Mixed ? in.distributionUncertainty / std::sqrt(n)
                                                      : s.stdDeviation / std::sqrt(n);
}

struct Weighted {
    double x;
    double w;
};

// Cells: the weighted spread of the column-1 values, converted by M.
void cellsSpread(const std::vector<Weighted>& values, double total, const GridStatisticsInputs& in,
                 GridStatistics& s) {
    std::vector<double> xs;
    for (const Weighted& c : values)
        xs.push_back(c.x);
    // The weights stay unscaled; just the values are brought within 1, so the moments below are in
    // scaled units until ldexp takes the standard deviation back.
    const int e = scaleExponent(xs);
    std::vector<Weighted> cells;
    for (const Weighted& c : values)
        cells.push_back({std::ldexp(c.x, -e), c.w});
    double sum = 0.0;
    for (const Weighted& c : cells)
        sum += c.w * c.x;
    // total is the sum of the weights. Value 1 with weight 3 and value 5 with weight 1 give the
    // mean 8 / 4 = 2, m2 = 3 * 1 + 1 * 9 = 12 and the variance 12 / 3 = 4, hence a standard
    // deviation of 2, whatever the scaling.
    const double m = sum / total;
    double m2 = 0.0, m3 = 0.0, m4 = 0.0;
    for (const Weighted& c : cells) {
        const double d = c.x - m;
        m2 += c.w * d * d;
        m3 += c.w * d * d * d;
        m4 += c.w * d * d * d * d;
    }
    const double variance = m2 / (total - 1.0);
    if (variance > 0.0) {
        // The same estimator as for single values: the moments over N - 1, like the variance.
        s.skewness = (m3 / (total - 1.0)) / std::pow(variance, 1.5);
        s.kurtosis = (m4 / (total - 1.0)) / (variance * variance);
        s.columnStdDeviation = std::ldexp(std::sqrt(variance), e);
        // The cells are raw column-1 values, so the ratio is M here, where valuesSpread divides by
        // D.
        s.stdDeviation = s.columnStdDeviation / in.measurementRatio;
    } else {
        s.stdDeviation = s.columnStdDeviation = s.skewness = s.kurtosis = 0.0;
    }
    s.meanStdDeviation = s.stdDeviation / std::sqrt(total);
}

double coverageFactor(double level, double f) {
    // f - 1 is the degrees of freedom. A size of 1 at level 0.95 has none and gives the factor 0,
    // hence limits of 0; a level of exactly 1 skips this test.
    if (level != 1.0 && f - 1.0 <= 0.0)
        return 0.0;
    return sampleCoverageFactor(level, f);
}

}  // namespace

void ComputeGridStatistics(std::span<const SampleRowText> rows, const GridStatisticsInputs& in,
                           GridStatistics& s) {
    // Copied before the reset below, because s is both input and output and the typed cases at the
    // end need the old numbers.
    const GridStatistics remembered = s;
    // A zero ratio becomes 1 since both ratios are divisors. The helpers get the mended copy in
    // units, not in.
    const double M = in.measurementRatio == 0.0 ? 1.0 : in.measurementRatio;
    const double D = in.deviationRatio == 0.0 ? 1.0 : in.deviationRatio;
    GridStatisticsInputs units = in;
    units.measurementRatio = M;
    units.deviationRatio = D;

    s.sampleMean = s.deviationColumnMean = s.meanDeviation = s.meanStdDeviation = 0.0;
    s.stdDeviation = s.columnStdDeviation = 0.0;
    s.withinSampleSigma = s.betweenSampleSigma = 0.0;
    s.valueCount = 0;
    s.sampleCount = 0.0;
    s.kurtosisTooLarge = false;
    s.notANumberRows.clear();
    s.measuredValues = QList<double>{0.0};
    s.deviationValues = QList<double>{0.0};
    s.valueRows = QList<int>{0};
    // Grown once: a pasted sample of thousands of rows.
    const auto most = static_cast<qsizetype>(rows.size()) + 1;
    s.measuredValues.reserve(most);
    s.deviationValues.reserve(most);
    s.valueRows.reserve(most);
    // tStatistic is not reset either: a typed factor, or one that is not recomputed at the end,
    // carries over into the limits.
    if (in.type != SampleType::MeanValues)
        s.skewness = s.kurtosis = 0.0;

    // Mean values: the grand mean of column 1 over the means of samples above 1.
    double grandMean = 0.0;
    if (in.type == SampleType::MeanValues) {
        // A pass of its own, as the between-sample sum needs the finished grand mean. Means 10
        // with count 2 and 13 with count 4 give (20 + 52) / 6 = 12.
        double sx = 0.0, sw = 0.0;
        for (const SampleRowText& r : rows) {
            if (!counted(r))
                continue;
            const qint64 k = sampleRowCount(r.count);
            if (k > 1) {
                sx += static_cast<double>(k) * ControlNumber(r.measured);
                sw += static_cast<double>(k);
            }
        }
        grandMean = sw > 0.0 ? sx / sw : 0.0;
    }

    std::vector<double> deviations;
    deviations.reserve(rows.size());
    std::vector<Weighted> cells;
    double weightedDeviations = 0.0, total = 0.0, within = 0.0, between = 0.0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SampleRowText& r = rows[static_cast<size_t>(i)];
        // A view: the texts are not copied for the test.
        if (r.excluded || QStringView(r.measured).trimmed().isEmpty())
            continue;
        // One reading of the cell serves the test and the value unless blanks
        // surround the text, where the two read it apart.
        const QString& m = r.measured;
        double x = 0.0;
        // A number already known for the cell is taken without reading or testing its text again.
        if (r.measuredValue) {
            x = *r.measuredValue;
        } else {
            const ShownNumber shown = ReadShownValue(m);
            // The blank test above leaves at least one visible character in m, so front and back
            // exist.
            const bool blanksAround = m.front().isSpace() || m.back().isSpace();
            if (!(blanksAround ? isSampleNumberText(m) : shown.isNumber)) {
                s.notANumberRows.append(i + 1);
                continue;
            }
            x = shown.value;
        }
        // Counts rows, not observations: a mean-values row whose count is 1 or less is counted and
        // listed here but adds nothing to total.
        ++s.valueCount;
        const double d = r.deviationValue ? *r.deviationValue : ControlNumber(r.deviation);
        s.measuredValues.append(x / M);
        s.deviationValues.append(d);
        s.valueRows.append(i + 1);
        switch (in.type) {
            case SampleType::Values:
            case SampleType::Mixed:
                deviations.push_back(d);
                break;
            case SampleType::Cells: {
                // A cell without a usable count weighs 1, so it still takes part as a single
                // observation.
                const auto w = static_cast<double>(std::max<qint64>(1, sampleRowCount(r.count)));
                cells.push_back({x, w});
                weightedDeviations += w * d;
                total += w;
                break;
            }
            case SampleType::MeanValues: {
                const qint64 k = sampleRowCount(r.count);
                if (k > 1) {
                    const auto w = static_cast<double>(k);
                    const double sd = ControlNumber(r.stdDeviation);
                    weightedDeviations += w * d;
                    total += w;
                    // A standard deviation over w readings has w - 1 degrees of freedom, so this
                    // recovers the sum of squares inside the sample.
                    within += (w - 1.0) * sd * sd;
                    between += w * (x - grandMean) * (x - grandMean);
                }
                break;
            }
        }
    }

    const auto n = static_cast<double>(s.valueCount);
    if (s.valueCount > 0) {
        if (in.type == SampleType::Values || in.type == SampleType::Mixed) {
            s.sampleCount = n;
            s.deviationColumnMean = meanOf(deviations);
        } else {
            s.sampleCount = total;
            s.deviationColumnMean = total > 0.0 ? weightedDeviations / total : 0.0;
        }
        // Mean values without a count above 1 leave the size at 0, and both means then stay 0.
        if (s.sampleCount > 0.0) {
            s.meanDeviation = s.deviationColumnMean / D;
            s.sampleMean = in.nominal + s.meanDeviation;
        }
    }

    switch (in.type) {
        case SampleType::Values:
        case SampleType::Mixed:
            if (s.valueCount > 1)
                valuesSpread(deviations, units, s);
            else
                s.skewness = s.kurtosis = 0.0;
            break;
        case SampleType::Cells:
            if (s.valueCount > 1 && total > 1.0)
                cellsSpread(cells, total, units, s);
            else
                s.skewness = s.kurtosis = 0.0;
            break;
        case SampleType::MeanValues:
            if (total > 1.0) {
                // The spread of the means is in measurement units: into
                // deviation units before it meets the pooled column-3 spread.
                const double toDeviation = D / M;
                // With M = D = 1, means 10 and 13, counts 2 and 4 and deviations 1 and 2: within
                // is 1 + 12 = 13, between is 8 + 4 = 12, and over 5 they give 2.6 + 2.4 = 5, a
                // standard deviation of about 2.24.
                const double vw = within / (total - 1.0);
                const double vb = between / (total - 1.0) * toDeviation * toDeviation;
                s.columnStdDeviation = std::sqrt(vw + vb);
                s.stdDeviation = s.columnStdDeviation / D;
                s.withinSampleSigma = std::sqrt(std::abs(vw));
                s.betweenSampleSigma = std::sqrt(std::abs(vb));
                s.meanStdDeviation = s.stdDeviation / std::sqrt(total);
            }
            break;
    }

    // Typed entries outrank the grid.
    double u = s.stdDeviation, f = s.sampleCount, g = static_cast<double>(s.valueCount);
    if (in.overrideSample) {
        s.stdDeviation = remembered.stdDeviation;
        s.columnStdDeviation = remembered.columnStdDeviation;
        s.valueCount = remembered.valueCount;
        s.sampleCount = remembered.sampleCount;
        u = s.stdDeviation;
        f = s.sampleCount;
        g = static_cast<double>(s.valueCount);
    } else if (in.type == SampleType::Mixed) {
        u = in.distributionUncertainty;
        f = g = in.populationSize;
    } else if (in.sampleSizeTyped) {
        s.stdDeviation = remembered.stdDeviation;
        s.columnStdDeviation = remembered.columnStdDeviation;
        s.valueCount = remembered.valueCount;
        s.sampleCount = remembered.sampleCount;
        s.sampleMean = remembered.sampleMean;
        // A summary of size and spread alone has no mean to deviate.
        s.meanDeviation = in.meanTyped ? s.sampleMean - in.nominal : 0.0;
        u = s.stdDeviation;
        f = s.sampleCount;
        g = static_cast<double>(s.valueCount);
    }
    if (!in.tStatisticEntered && in.confidenceLevel > 0.0 && g > 1.0)
        s.tStatistic = coverageFactor(in.confidenceLevel, f);
    // When the factor was not recomputed, the one that came in with s is used. A spread of 0.5
    // with a factor of 2 gives limits of 1.
    s.confidenceLimits = u * s.tStatistic;
}
