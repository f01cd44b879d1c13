#pragma once
// The environmental factors table over the environment parameter records
// (slots 1 to 10): each row's standard uncertainty from its limit,
// confidence, interaction coefficient and sample size (or its limit from a
// typed standard uncertainty), the confidence that a limit and a standard
// uncertainty imply, and the combination of the rows with their correlations
// into row 10 of the main table, with Welch-Satterthwaite degrees of freedom.
// Sample sizes are degrees of freedom plus one; 1 or less is infinite.
#include <QString>
#include <optional>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

struct EnvironmentFactors;

namespace environment {

inline constexpr int kParameters = 10;

// |L c / k|, k the coverage factor of the confidence (percent): the square
// root of 3 at exactly 100, Student's t for finite degrees of freedom, else
// normal. 0 for a confidence of 0 or outside 0 to 100.
double uncertaintyFromLimit(double limit, double confidence, double coefficient,
                            double sampleSize);

// k u / c, with its sign; nothing when the coefficient is 0 or the
// confidence is not above 0 (or above 100). At 100 k is the square root of 3
// whatever the sample size; below it Student's t for a sample size of 2 or
// more, else normal.
std::optional<double> limitFromUncertainty(double u, double confidence, double coefficient,
                                           double sampleSize);

// The confidence (percent) at which +-limit holds a value of standard
// uncertainty u / c; nothing unless limit, u and c are all above 0.
std::optional<double> confidenceFromLimit(double limit, double u, double coefficient,
                                          double sampleSize);

// A confidence the table accepts: 0 to 100 percent.
bool confidenceAccepted(double confidence);

// Whether row r with these entries would hold a standard uncertainty (|L c / k|)
// or a limit (k u / c) whose square is beyond the largest number, or would take
// the table's sum of squares there; the other rows as they are.
bool rowEntriesOverflow(const EnvironmentFactors& environment, int r, double limit,
                        double confidence, double coefficient, double sampleSize, double u,
                        bool fromUncertainty);

// What the combination leaves for the results panel.
struct EnvironmentTotal {
    double uncertainty = 0.0;  // 0 when invalid
    // Correlations that give a negative combined variance: no value.
    bool invalid = false;
    // Effective degrees of freedom plus one; 0 for infinite.
    double storedDegreesOfFreedom = 0.0;
    QString uncertaintyText;        // "0.0000" for 0, empty when invalid
    QString degreesOfFreedomText;   // a whole number, the infinity sign or empty
};

// The compute-for-report function: recomputes every row of the records (u
// from the limit, or the limit from a typed u), their display formats and
// the combination, as the worksheet does, without a window. It writes the
// rows' uncertainties, limits and formats, EnvTotalVariance (the combined
// standard uncertainty), EnvTotalFormat, EnvTotalInvalid and
// ErrorSourceDegFreedom[errorSource].
EnvironmentTotal ComputeEnvironmentRecords(Analysis& analysis, Session& session,
                                           int errorSource = 9);
// The same over the records alone, with the session's degrees-of-freedom
// formats of the rows and EnvTotalInvalid; no main table row is written.
EnvironmentTotal ComputeEnvironmentRecords(EnvironmentFactors& environment,
                                           EnvironmentTexts& degreesOfFreedomFormats,
                                           bool& totalInvalid);

// The sums of the corrections applied to each role's sample (1 measuring,
// 2 subject) into EnvCorrectionTotal, with EnvCorrectionAvailable and
// EnvCorrectionTotalDigits raised where a correction is applied.
void SumEnvironmentCorrections(EnvironmentFactors& environment);

// The text of a degrees-of-freedom cell for a stored sample size: n - 1 (or
// n while sample sizes are shown) when n is above 1, else empty.
QString sampleSizeCellText(double sampleSize, bool degreesOfFreedom);

// The number of rows with a standard uncertainty above 0.
int rowsWithUncertainty(const EnvironmentFactors& environment);

// True when no parameter has a non-zero interaction coefficient: there is
// nothing to print.
bool nothingToPrint(const EnvironmentFactors& environment);

}  // namespace environment
