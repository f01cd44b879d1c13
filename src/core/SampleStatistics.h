#pragma once
// Building blocks of the normality tests of a measured sample, and the small
// maximum and minimum helpers that the screens share.
//   - the sampling distribution of the skewness or kurtosis statistic of a
//     normal sample of size n, by a simulation of 1000 samples with a
//     fixed-seed generator (equal inputs give equal outputs);
//   - the moment statistic itself and the gamma density.

#include <QString>
#include <cstdint>
#include <span>

#include "core/Sorting.h"
#include "model/analysis/StateGroups.h"

struct MomentDistribution {
    double mean = 0.0;
    double sd = 0.0;
    bool failed = false;
};

// The mean and the standard deviation (divisor 999) of the statistic
// "Skewness" or "Kurtosis" (exact texts) over 1000 simulated standard normal
// samples of size n. Another name fails, and so does a sample too large for
// the generator's table (n above 425,000); in both cases, and for n <= 0, the
// mean and sd are the ones given. One simulation gives both statistics; the
// figures of the last sizes are kept for the next call.
MomentDistribution SimulatedMomentDistribution(std::int32_t n, const QString& statistic,
                                               double mean, double sd);
// Drops the kept figures, so that the next call simulates again.
void ForgetSimulatedMoments();
// The name the sample tests use.
inline MomentDistribution SimulatedStatisticMoments(std::int32_t n, const QString& statistic,
                                                    double mean, double sd) {
    return SimulatedMomentDistribution(n, statistic, mean, sd);
}

// The weighted count, the mean and the sums of the second to fourth powers of
// the deviations from the mean (weights empty: each value counts once). The
// sums run over deviations, never over raw powers, and the mean is corrected
// by the mean deviation from a first estimate: a sample far from zero (an
// 8-digit reading of 10 V) keeps the digits of its spread.
struct CentralMomentSums {
    double count = 0.0;
    double mean = 0.0;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 0.0;
};
CentralMomentSums CentralSums(std::span<const double> values,
                              std::span<const double> weights = {});

// sum (x - m)^p / s^p / (n - 1) with s^2 = sum (x - m)^2 / (n - 1): the
// skewness (p = 3) or the plain kurtosis (p = 4, about 3 for normal data).
// Fewer than two values, or all equal, give a value that is not a number.
double MomentStatistic(std::span<const double> sample, int p);

// The next number of the generator, in (0, 0.99999988]: L'Ecuyer's combined
// generator with a Bays-Durham shuffle table. The simulation re-seeds it and
// sizes its table; before that the table has 32 entries.
double UniformRandom();
// Marks the generator for re-seeding at its next draw, with a shuffle table
// of tableSize entries (at least 1).
void restartUniformRandom(std::int32_t tableSize);

// The gamma density with scale theta and shape k at x; 0 at x = 0.
double GammaDensity(double x, double theta, double k);

// The ascending in-place sort of values[first..last] (the random-pivot sort).
inline void QuickSortValues(std::span<double> values, int first, int last) {
    SortDoubleValues(values, first, last);
}

// The larger (MaxOf) or smaller (MinOf) of two numbers, rounded to a 32-bit
// integer with halves to the even neighbour. A value beyond the 32-bit range
// saturates; NaN gives 0.
std::int32_t MaxOf(double a, double b);
std::int32_t MinOf(double a, double b);
// a unless a < b.
float MaxSingle(float a, float b);
