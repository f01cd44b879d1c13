#pragma once
// What the error-source worksheet computes, over plain values: the decimal
// shift between its two units, the containment limit, the combination of the
// Type A and Type B estimates with the Welch-Satterthwaite degrees of freedom,
// the sample statistics and the t statistic, and the rules of its entries.
// Texts are box texts as shown ("1.50", "10.00 V"): they are read with
// ControlNumber and ControlDecimalPlaces as the window's boxes are.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "core/ExactSampleSums.h"

inline const QString kPpm = QStringLiteral("ppm");
inline const QString kPct = QStringLiteral("pct");
// The infinity sign shown for infinite degrees of freedom.
inline const QString kInfinitySign = QStringLiteral("\u221E");

// The decimals of a value in nominal units minus those of the same value in
// error units. ratioNominal and ratioError are the multipliers of the two
// selected units.
int UnitsDecimalShift(const QString& nominalUnits, const QString& errorUnits, const QString& area,
                      double ratioNominal, double ratioError);

// One percentage term of the limit: the texts of its box and of its reference
// value box, and whether it counts in "ppm".
struct LimitTerm {
    QString percentText;
    QString referenceText;
    bool ppm = false;
    bool operator==(const LimitTerm&) const = default;
};

struct ErrorLimitResult {
    double nominal = 0.0;  // nominal units
    double limit = 0.0;    // error units
    int decimals = 0;
    QString format;
    bool computed = true;  // false: a term did not give a finite number
};

// The containment limit from the fixed limit (error units) and the four
// percentage terms of the nominal value and references 1 to 3 (nominal units).
// specCombination 0 adds them (signed, then the absolute value), 1 takes the
// root sum of squares; any other value keeps previousNominal.
ErrorLimitResult ComputeErrorLimit(const QString& fixedText, const std::array<LimitTerm, 4>& terms,
                                   double unitFactor, int unitsDecimalShift, int specCombination,
                                   double previousNominal);

struct UncertaintyInput {
    double errorLimit = 0.0;      // error units
    double coverageFactor = 0.0;  // Type B k; 0 gives no Type B estimate
    double stdDeviation = 0.0;    // nominal units
    int sampleSize = 0;
    bool useMeanValue = false;
    double unitFactor = 1.0;
    double typeBSampleSize = 0.0;  // Type B degrees of freedom plus 1
    int limitDecimals = 0;         // decimals the limit is shown with
    int stdDeviationDecimals = 0;  // decimals the standard deviation is shown with
    int resultDecimals = 0;        // chosen decimals of the result; 0 automatic
};

struct UncertaintyResult {
    double uA = 0.0;
    double uB = 0.0;
    double u = 0.0;  // error units
    QString type;    // "A", "B", "A,B" or empty
    // Whole degrees of freedom, 0 for infinite.
    double degreesOfFreedom = 0.0;
    QString uFormat;
    QString uBFormat;
    bool computed = true;  // false: the values did not give a finite result
};

// Type B uB = limit / k, Type A uA = s x factor (of the mean when asked), u the
// root sum of their squares, the evaluation type and the Welch-Satterthwaite
// degrees of freedom (rounded half to even; 5000 or more infinite).
UncertaintyResult CombineUncertainty(const UncertaintyInput& in);

// "A", "B", "A,B" or empty from the Type B estimate, the standard deviation
// and the sample size.
QString EvaluationType(double uB, double stdDeviation, int sampleSize);

// The degrees-of-freedom panel: two blanks and the whole number, two blanks
// and the infinity sign, or empty when u is 0.
QString DegreesOfFreedomCaption(double degreesOfFreedom, double u);

// What txt_DegFreedom shows for a Type B degrees of freedom plus 1.
QString TypeBDegreesOfFreedomText(double typeBSampleSize, double shownLimit, double confidence);

struct SampleStatistics {
    int n = 0;
    QList<double> values;      // nominal units
    QList<double> deviations;  // error units
    QList<qint16> decimals;
    double mean = 0.0;           // nominal units
    double meanDeviation = 0.0;  // error units
    double stdDeviation = 0.0;   // nominal units
    double stdDeviationOfMean = 0.0;
    int sampleDecimals = 0;  // most decimals, plus 1
    QString stdDeviationFormat;
    QString meanFormat;   // the mean, in nominal units
    QString errorFormat;  // results in error units
    bool computed = true;
};

// The statistics of the non-blank cells of the sample column: measured
// values in nominal units (measurementOption 0) or deviations from the
// nominal value in error units (1). A cell that is not a number is not taken.
SampleStatistics ComputeSampleStatistics(const QStringList& cells, int measurementOption,
                                         double nominalValue, int nominalDecimals,
                                         double unitFactor, int unitsDecimalShift);

// One sample cell's text as read once: its number and decimals, or no number.
struct SampleCell {
    bool isNumber = false;
    double value = 0.0;
    int decimals = 0;
};
SampleCell ReadSampleCell(const QString& text);
// The same statistics over cells read before.
SampleStatistics ComputeSampleStatistics(std::span<const SampleCell> cells, int measurementOption,
                                         double nominalValue, int nominalDecimals,
                                         double unitFactor, int unitsDecimalShift);
// One cell's part of the statistics: its value in nominal units, its
// deviation in error units and its decimals.
struct SampleTerm {
    double value = 0.0, deviation = 0.0;
    int decimals = 0;
};
SampleTerm SampleTermOf(const SampleCell& cell, int measurementOption, double nominalValue,
                        double unitFactor, int unitsDecimalShift);
// The results that follow from the lists of s (values, deviations,
// decimals), the exact sums of its deviations and the most decimals among
// them: the mean, the standard deviations and the formats. What a full pass
// and statistics kept up to date one cell at a time share.
void FinishSampleStatistics(SampleStatistics& s, const ExactSampleSums& sums, int mostDecimals,
                            double nominalValue, int nominalDecimals, double unitFactor,
                            int unitsDecimalShift);

struct TStatisticResult {
    double t = 0.0;
    bool rewriteBox = true;  // false at 0 and 100 %: the box keeps its text
};

// The sample's coverage factor for a confidence in percent and n samples:
// Student's t with n - 1 degrees of freedom for 2 <= n <= 4999, else the
// normal quantile; sqrt 3 at 100 %, 0 at 0 %.
TStatisticResult ComputeTStatistic(double confidencePct, int sampleSize);

// The coverage factor that converts typed sample results: the t statistic
// when above 0, else from the confidence (sqrt 3 at exactly 100 %); 0 when
// there is neither. tStatistic takes a Student's t computed here.
double SampleCoverageFactor(double& tStatistic, double confidencePct, int sampleSize);

// The refusal of a Type B confidence level for a distribution, or empty.
QString TypeBConfidenceRefusal(double confidencePct, const QString& distribution);
inline const QString kIllegalEntryTitle = QStringLiteral("Illegal Entry");
inline const QString kSampleConfidenceRefusal =
    QStringLiteral("Confidence level must be between 0 and 100");

// A sample cell rewritten between the two measurement options; the text as
// it was when it holds no number.
QString DeviationCellText(const QString& measuredText, double nominalValue, double unitFactor,
                          int unitsDecimalShift);
QString MeasurementCellText(const QString& deviationText, double nominalValue, double unitFactor,
                            int unitsDecimalShift);

// A value and its units, trimmed: "10.02 V", or "10.02" without units;
// nothing when the number shows nothing.
QString WithUnits(const QString& number, const QString& units);
// True when a sample cell's text reads as a number.
bool IsSampleNumber(const QString& text);
