#pragma once
#include <QString>
// The statistics panel's coupling of the confidence level p, the coverage
// factor t and the confidence limits L = t x u of the sample's standard
// uncertainty u. A p or t of 0 marks the value that is to be derived; the
// analyst types any one of the three and the others follow.
#include "worksheets/dataentry/GridStatistics.h"

// What the worksheet holds about its sample between the grid and the record.
struct SampleForm {
    SampleType type = SampleType::Values;
    double nominal = 0.0;                  // the subject parameter's nominal value
    GridStatistics stats;                  // n, N, mean, spread, t and L (nominal units)
    double confidenceLevel = 0.0;          // p, a fraction
    qint32 populationSize = 0;             // "Mixed": 0 is an infinite population
    double distributionUncertainty = 0.0;  // "Mixed", nominal units
    bool useMeanUncertainty = false;
    bool confidenceLimitsEntered = false;
    bool tStatisticEntered = false;
    bool overrideSample = false;
    bool sampleSizeTyped = false;
    bool meanTyped = false;  // a typed summary holds a mean
    bool operator==(const SampleForm&) const = default;
};

// The sample has a mean: the grid's, the main table's under an override, or
// one typed with the summary.
bool formHasMean(const SampleForm& f);

// The count K whose K - 1 degrees of freedom the coverage factor takes: rows
// for individual values, observations for cells and means, the population
// size for "Mixed".
double couplingCount(const SampleForm& f);
// The u that the limits are t times: the sample's spread (the distribution
// uncertainty estimate for "Mixed"), or the standard deviation of the mean
// when "Use Uncertainty in the Mean" is checked and K > 0.
double couplingUncertainty(const SampleForm& f);

// The coverage factor for p (0 < p <= 1) and the count K: sqrt 3 at exactly
// 1, Student's t with K - 1 degrees of freedom for 2 <= K <= 4999, the normal
// quantile otherwise. The pointer is the hourglass while Student's t runs for
// K of 251 or more.
double sampleCoverageFactor(double p, double K);
// The confidence level of the coverage factor t > 0 for the count K:
// tDistribution(t, K - 1) for 2 <= K <= 4999, the normal containment of +-t
// otherwise.
double sampleContainment(double t, double K);

// p or t drive: derives the other and L. False, with nothing changed, when
// neither p nor t is given.
bool UpdateConfidenceLimits(SampleForm& f);
// Typed limits drive: derives p or t, then the spread u = L / t. False, with
// nothing changed, when neither p nor t is given.
bool UpdateFromConfidenceEntry(SampleForm& f);

// The standard deviation of the mean: the spread over the square root of the
// count (rows for values and "Mixed", observations for cells and means), a
// count below 1 taken as 1. It follows a typed spread or size as well as the
// grid's.
double meanUncertainty(const SampleForm& f);
// The standard uncertainty that the panel shows and OK stores, nominal units:
// the spread, divided by the square root of the count when "Use Uncertainty in
// the Mean" is checked and the sample has rows.
double shownStandardUncertainty(const SampleForm& f);

// The caption of the first statistic of the form that is no finite number
// (values near the largest double give an infinite spread or limits);
// empty when every one is finite.
QString nonFiniteStatistic(const SampleForm& f);
// The statistics emptied, as for a sample without values; the grid's rows stay.
void clearGridStatistics(GridStatistics& s);
