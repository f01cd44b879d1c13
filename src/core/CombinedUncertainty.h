#pragma once
// The total row ("Process Uncertainty") of the main table: the combined
// standard uncertainty of the included error sources with their correlations,
// its effective degrees of freedom (Welch-Satterthwaite), coverage factor and
// error limits, and the test-process uncertainty of the error plot. It also
// turns the two parameter bias uncertainties into rows 1 and 2, and with the
// SMPC result option runs the SMPC estimate for the estimated value.
//
// The call returns the total row's values; the window that shows the total
// row formats its cells from them. The stored values go to the error-source
// tables, and the total's limits also to TotalErrorLimits, for the saved
// summary block. Correlations
// that give a negative combined variance are no valid set: the total then has
// no value (CombinedVarianceInvalid is set) and the user is told, except while
// the Pareto plot asks for the totals. So has a total of rows that are not all
// numbers or whose squares sum beyond the largest number: nothing infinite or
// NaN is stored as a result or shown beside its limits.

#include <QString>
#include <optional>
#include <span>
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct MainTable;

// What one computation of the total row gives its window: the row's values
// and what it shows of them.
struct CombinedUncertaintyResult {
    bool written = false;  // clear while the Pareto plot asks for the totals
    bool invalidCorrelations = false;  // or the rows overflow the total
    // The total row's values: the standard uncertainty (the combined one, or
    // the SMPC bias uncertainty when the row shows it), its effective
    // degrees of freedom (TotalDegreesOfFreedom, 0 for infinite), the coverage
    // factor at the confidence, the error limits, and the SMPC estimated
    // value when the estimate ran.
    double stdUncertainty = 0.0;
    double degreesOfFreedom = 0.0;
    double confidence = 0.0;
    double coverageFactor = 0.0;
    double errorLimits = 0.0;
    double estimatedValue = 0.0;
    // The total's standard uncertainty and error limits have a value to show.
    bool uncertaintyShown = false;
    // The degrees of freedom cell shows TotalDegreesOfFreedom.
    bool degreesOfFreedomShown = false;
    // With the SMPC result option: the estimate ran; its success rewrites the
    // estimated-value captions, which show SmpcEstimatedValue when a sample
    // gives a mean.
    bool smpcRun = false;
    bool smpcEstimated = false;
    bool smpcMeanShown = false;
    // A coverage factor was not found (the SMPC estimate clears an earlier
    // failure).
    bool failed = false;
    Refusals refusals;  // the SMPC estimate's, then the invalid correlations'
};

[[nodiscard]] CombinedUncertaintyResult ComputeCombinedUncertainty(Analysis& analysis,
                                                                   Session& session);

// The total row's error limits where they are kept: TotalErrorLimits and
// element 12 of ErrorSourceLimits.
void keepTotalErrorLimits(MainTable& mainTable, Session& session, double limits);

// The effective degrees of freedom of standard uncertainties u with stored
// degrees of freedom d (degrees of freedom plus one; 1 or less adds nothing),
// over the rows first..last whose include flag is set: S^2 / W, or 0 when no
// row has finite degrees of freedom. Not rounded.
double effectiveDegreesOfFreedom(const Analysis& analysis, const Session& session, int first,
                                 int last);

// Welch-Satterthwaite over the components u with degrees of freedom dof (0 or
// less: infinite, adds nothing): (sum u^2)^2 / sum(u^4 / dof), or 0 when no
// component has finite degrees of freedom. Not rounded.
double welchSatterthwaite(std::span<const double> u, std::span<const double> dof);

// A combined variance V with correlation terms, of components whose squares
// sum to sumSquares: nothing when the correlations made it negative beyond
// rounding (a set that no process can have), else V, a hair below zero
// counting as 0.
std::optional<double> validCombinedVariance(double V, double sumSquares);

inline const QString kInvalidCorrelationTitle = QStringLiteral("Invalid Correlations");
inline const QString kInvalidCorrelationText = QStringLiteral(
    "The correlation coefficients of the included error sources are not consistent: "
    "together they give a negative combined variance.\n\n"
    "No process uncertainty can be computed until the correlations are corrected.");
inline const QString kTotalOverflowTitle = QStringLiteral("Process Uncertainty");
inline const QString kTotalOverflowText = QStringLiteral(
    "The included error sources cannot be combined: an uncertainty is not a number, or the "
    "sum of their squares exceeds the largest number that can be computed.\n\n"
    "No process uncertainty can be computed until the error sources are corrected.");
