#pragma once
// The bias uncertainty data of the parameter template as plain functions over
// the template copy: the sample size read from its box, the coverage factor
// from a confidence level and back, the commits of the coverage factor, the
// confidence and the sample size, the Estimate button's result, and which
// distributions the Distribution menu offers. The window passes its box texts
// and shows what comes back.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

// ---- numbers typed into the bias data boxes ----
// The number of an entry: 0 for an empty text and for the infinity sign,
// nothing for a text that is not a number (a trailing units word is allowed).
std::optional<double> BiasEntryNumber(const QString& text);

// ---- sample size, coverage factor and confidence ----
// The sample size n that the box's number v stands for. The coverage-factor
// and confidence commits take v (sample-size mode) or v + 1 (degrees of
// freedom) for v > 0, else 0; the sample-size commit takes v, or v + 1 for
// v >= 0 in degrees-of-freedom mode.
double SampleSizeFromBox(double v, bool degreesOfFreedom, bool sampleSizeCommit);
// Student's t applies for 1 < n < 5000; the hourglass shows above 250
// degrees of freedom.
bool SampleSizeIsFinite(double n);
bool SlowStudentsT(double n);
// The coverage factor for a confidence in percent: root 3 at 100 %, else
// Student's t for a finite sample size, else the normal quantile.
double CoverageFactorForConfidence(double pct, double n);
// The two-sided confidence in percent for a coverage factor k > 0.
double ConfidenceForCoverageFactor(double k, double n);
// The value that its formatted text shows.
double RoundedToFormat(double value, const QString& format);

inline const QString kNegativeCoverageFactorText = QStringLiteral("Can't be less than zero.");
inline const QString kConfidenceRangeText =
    QStringLiteral("Confidence level must be between 0 and 100");

// What a commit shows: a refusal (its message, and the stored value's text
// for the box that was typed in), the new text of the other box.
struct BiasCommitResult {
    std::optional<QString> refusal;
    QString restoredText;
    std::optional<QString> confidenceText;      // PctConfidenceBox
    std::optional<QString> coverageFactorText;  // CoverageFactorBox
    // The sample-size commit stops before the displays (k of 0 entered last).
    bool stopped = false;
};
BiasCommitResult CommitCoverageFactor(ParameterRecord& t, double k, const QString& typed,
                                      double sampleBoxNumber, bool degreesOfFreedom);
BiasCommitResult CommitConfidence(ParameterRecord& t, double p, const QString& typed,
                                  double sampleBoxNumber, bool degreesOfFreedom);
BiasCommitResult CommitSampleSize(ParameterRecord& t, double sampleBoxNumber, bool degreesOfFreedom,
                                  double confidenceBoxNumber, double coverageFactorBoxNumber);

// A value typed in nominal units, or in offset units when shown in them
// (divided by the factor, the unit digits more decimals).
struct NominalEntry {
    double value = 0.0;
    QString format;
};
NominalEntry NominalUnitsEntry(const ParameterRecord& t, double v, const QString& typed,
                               bool offsetUnits);

// The sample-size box switched between sample size (toDegreesOfFreedom
// false) and degrees of freedom: x - 1 for x > 1, x + 1 for x > 0, else empty.
QString SwitchedSampleSizeText(double x, bool toDegreesOfFreedom, const QString& format);
// The Estimate button's result in the sample-size box: the equivalent sample
// size (degrees of freedom plus one) shown as n or n - 1, the infinity sign
// when it is not between 1 and 5000.
QString EstimatedSampleSizeText(double equivalentSampleSize, bool degreesOfFreedom);

// ---- calibration interval ----
// The % in-tolerance box after an interval edit: the model's value at the
// interval (stored), 100 BOP for an interval of 0 (shown only), nothing for a
// negative interval.
struct IntervalInTolerance {
    std::optional<QString> shown;
    bool stored = false;
    std::optional<Refusal> refusal;  // the model's, a failure
};
IntervalInTolerance InToleranceAtInterval(const Session& session, ParameterRecord& t);

// ---- help panels ----
// The help topic of panel 0 to 26; 0 for any other index.
int CueHelpTopic(int index);

// ---- the Distribution menu ----
// Items 1 to 9 and their distribution names.
inline constexpr int kDistributionItems = 9;
const std::array<QString, kDistributionItems + 1>& DistributionItemNames();
// Which items the parameter's state offers and which is checked (0: none);
// a limit distribution "Student's t" on data without a sample size turns the
// distribution into "Normal".
struct DistributionMenuState {
    std::array<bool, kDistributionItems + 1> enabled{};
    int checked = 0;
};
DistributionMenuState RefreshDistributionMenuState(ParameterRecord& t);
// The item whose name equals the text without regard to case; 0 for none.
int DistributionItemOf(const QString& name);
