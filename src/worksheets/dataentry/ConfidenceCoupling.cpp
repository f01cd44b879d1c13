/*
 * Fills in whichever of the confidence level p, the coverage factor t and the limits L is not
 * given, working in place on a SampleForm. Both update functions take K from couplingCount and
 * look at t first: a positive t drives, and p is filled in only when it is exactly 0, so a caller
 * must zero the value it wants derived. They run in opposite directions, one from the spread to
 * the limits, the other from the limits back to the spread. Both refresh the mean deviation last.
 */
#include "worksheets/dataentry/ConfidenceCoupling.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "platform/UiServices.h"

namespace {

constexpr double kHourglassCount = 251.0;

// Student's t computations of many degrees of freedom take long enough for the
// user to see; the pointer says so and is the arrow afterwards.
template <class F>
double underHourglass(double K, F&& compute) {
    if (K >= kHourglassCount)
        ui().setHourglass(true);
    const double v = compute();
    ui().setHourglass(false);
    return v;
}

bool normalApplies(double K) {
    return isInfiniteStoredDegreesOfFreedom(K);
}

// Stores 0 when the count or the mean is missing, so that a deviation from an earlier state does
// not linger. A mean of 10.02 against a nominal of 10 gives 0.02.
void updateMeanDeviation(SampleForm& f, bool counted) {
    f.stats.meanDeviation = counted && formHasMean(f) ? f.stats.sampleMean - f.nominal : 0.0;
}

}  // namespace

// Only a typed sample size can leave the form without a mean; until then the grid supplies it.
bool formHasMean(const SampleForm& f) {
    return !f.sampleSizeTyped || f.overrideSample || f.meanTyped || f.type == SampleType::Mixed;
}

double couplingCount(const SampleForm& f) {
    switch (f.type) {
        case SampleType::Values:
            return static_cast<double>(f.stats.valueCount);
        case SampleType::Cells:
        case SampleType::MeanValues:
            return f.stats.sampleCount;
        case SampleType::Mixed:
            return f.populationSize;
    }
    return 0.0;
}

namespace {

double spread(const SampleForm& f) {
    return f.type == SampleType::Mixed ? f.distributionUncertainty : f.stats.stdDeviation;
}

}  // namespace

double meanUncertainty(const SampleForm& f) {
    const GridStatistics& s = f.stats;
    // Cells and means fall back to the row count while they have no observations. A spread of 0.6
    // over 9 observations gives 0.2; an empty sample gives the spread itself.
    double count = static_cast<double>(s.valueCount);
    if ((f.type == SampleType::Cells || f.type == SampleType::MeanValues) && s.sampleCount > 0.0)
        count = s.sampleCount;
    return spread(f) / std::sqrt(std::max(count, 1.0));
}

double couplingUncertainty(const SampleForm& f) {
    return f.useMeanUncertainty && couplingCount(f) > 0.0 ? meanUncertainty(f) : spread(f);
}

double sampleCoverageFactor(double p, double K) {
    // Tested first because the quantiles below are infinite at p = 1. The half-width of a uniform
    // distribution is sqrt 3 standard deviations.
    if (p == 1.0)
        return std::sqrt(3.0);
    // The limits are two-sided, so half of 1 - p lies in each tail: p = 0.95 asks for the 0.975
    // quantile, about 1.96.
    if (normalApplies(K))
        return InvNorm((1.0 + p) / 2.0);
    return underHourglass(K, [&] {
        double t = 0.0;
        StudentsTQuantile(p, K - 1.0, t);
        return t;
    });
}

double sampleContainment(double t, double K) {
    if (normalApplies(K))
        return 2.0 * Normal(t) - 1.0;
    return underHourglass(K, [&] { return tDistribution(t, K - 1.0); });
}

namespace {

// The coverage factor of the entered confidence, for a form that has none;
// false where there is no confidence either.
bool coverageFromConfidence(SampleForm& f, double K) {
    if (f.confidenceLevel <= 0.0)
        return false;
    f.stats.tStatistic = sampleCoverageFactor(f.confidenceLevel, K);
    return true;
}

}  // namespace

bool UpdateConfidenceLimits(SampleForm& f) {
    const double K = couplingCount(f);
    const double u = couplingUncertainty(f);
    GridStatistics& s = f.stats;
    if (s.tStatistic > 0.0) {
        s.confidenceLimits = u * s.tStatistic;
        if (f.confidenceLevel == 0.0) {
            // Rows are tested apart from K because K counts observations for cells and means: one
            // row of 10 observations has K = 10 and still goes this way.
            if (s.valueCount <= 1 || normalApplies(K)) {
                double pct = f.confidenceLevel * 100.0;
                ContainmentFromCoverage(s.confidenceLimits, u, pct);
                f.confidenceLevel = pct / 100.0;
            } else {
                f.confidenceLevel = sampleContainment(s.tStatistic, K);
            }
        }
    } else {
        if (!coverageFromConfidence(f, K))
            return false;
        s.confidenceLimits = u * s.tStatistic;
    }
    // A "Mixed" population size of 0 means infinite, not empty, so its deviation is kept at K = 0.
    updateMeanDeviation(f, K > 0.0 || f.type == SampleType::Mixed);
    return true;
}

bool UpdateFromConfidenceEntry(SampleForm& f) {
    const double K = couplingCount(f);
    GridStatistics& s = f.stats;
    if (s.tStatistic > 0.0) {
        if (f.confidenceLevel == 0.0) {
            if (normalApplies(K)) {
                if (s.confidenceLimits != 0.0)
                    f.confidenceLevel = 2.0 * Normal(s.tStatistic) - 1.0;
            } else {
                f.confidenceLevel = sampleContainment(s.tStatistic, K);
            }
        }
    } else if (!coverageFromConfidence(f, K)) {
        return false;
    }
    // Limits of 0.4 with t = 2 give 0.2; limits of 0 leave the spread as it was.
    if (s.tStatistic > 0.0 && s.confidenceLimits > 0.0) {
        const double u = s.confidenceLimits / s.tStatistic;
        (f.type == SampleType::Mixed ? f.distributionUncertainty : s.stdDeviation) = u;
    }
    updateMeanDeviation(f, K >= 1.0);
    return true;
}

// Tests rows, not K: a "Mixed" sample with rows and an infinite population is divided here, while
// couplingUncertainty gives its plain spread.
double shownStandardUncertainty(const SampleForm& f) {
    return f.useMeanUncertainty && f.stats.valueCount > 0 ? meanUncertainty(f) : spread(f);
}

QString nonFiniteStatistic(const SampleForm& f) {
    const GridStatistics& s = f.stats;
    // The order decides which caption is returned when several values fail: an infinite spread is
    // named before the limits derived from it.
    const struct {
        double value;
        const char* caption;
    } statistics[] = {
        {s.sampleMean, "Sample Mean"},
        {s.meanDeviation, "Mean Deviation from Nominal"},
        {s.stdDeviation, "Sample Standard Deviation"},
        {s.withinSampleSigma, "Within Sample Sigma"},
        {s.betweenSampleSigma, "Between Sample Sigma"},
        {s.skewness, "Skewness Coefficient"},
        {s.kurtosis, "Kurtosis Coefficient"},
        {s.tStatistic, "Coverage Factor"},
        {s.confidenceLimits, "Confidence Limits"},
        {meanUncertainty(f), "Standard Deviation of the Mean"},
        {shownStandardUncertainty(f), "Standard Uncertainty"},
    };
    for (const auto& statistic : statistics) {
        if (!std::isfinite(statistic.value))
            return QString::fromLatin1(statistic.caption);
    }
    return QString();
}

void clearGridStatistics(GridStatistics& s) {
    // Copied first, because the assignment below resets every field.
    const QList<int> notNumbers = s.notANumberRows;
    s = GridStatistics{};
    s.notANumberRows = notNumbers;
}
