#pragma once
// The resolution error source without its window: the limits that the
// smallest increment of a readout (or limits typed by the user) give, the
// standard uncertainty of those limits for an analog or a digital readout,
// and the conversions of the increment between nominal and offset units.
#include <QString>

struct ParameterRecord;

namespace resolution {

// The entries that the limits come from, as the worksheet shows them.
struct LimitsEntry {
    bool digital = false;
    bool truncation = false;          // digital model: the whole increment is the limit
    bool fromIncrement = true;        // "Compute from Resolution Increment"
    bool incrementInOffsetUnits = true;
    QString incrementText;            // the increment box
    QString limitsText;               // the limits box (user-entered limits)
    double toleranceUnitFactor = 1.0; // offset units per nominal unit of the parameter
    int unitsDigits = 0;              // the parameter's decimal-digit offset of the units
    double unitRatio = 1.0;           // subject parameter offset units per parameter offset unit
    int unitDigitOffset = 0;
};

enum class LimitRefusal { None, NotNumber, NegativeIncrement, NegativeLimit };

struct Limits {
    LimitRefusal refusal = LimitRefusal::None;
    double increment = 0.0;           // in the parameter's offset units
    QString incrementFormat;
    double L = 0.0;                   // in the parameter's offset units
    double T = 0.0;                   // in the subject parameter's offset units
    int decimals = 0;                 // e: decimals of the limits shown
    QString limitsText;               // T as the limits box shows it
    bool plusMinus = true;            // "Resolution Limits" with "±", else "Resolution Limit"
};

inline const QString kNegativeIncrementText =
    QStringLiteral("Resolution must be greater than or equal to zero.");
inline const QString kNegativeLimitText =
    QStringLiteral("Resolution limit must be greater than or equal to zero.");

// The limits of the entries. A refused entry gives only its refusal.
Limits ComputeLimits(const LimitsEntry& entry);

// The unit ratio r of a role: 1 for the subject parameter, the subject's
// factor over the measuring parameter's for the other (1 when that is 0).
double UnitRatio(bool measuring, double subjectFactor, double measuringFactor);
// The decimal-digit offset of r: the largest integer not above log10 r; 0 for r <= 0.
int UnitDigitOffsetOf(double r);

// u of the limits T at the confidence in percent: normal for an analog
// readout, uniform for a digital one (whose confidence is 100 %). The
// previous value comes back for a confidence of 0.
double ResolutionUncertainty(ParameterRecord& working, bool& errorFlag, double T,
                             double confidencePct, bool digital, double previous);
// The same by the working record's distribution; it sets the flag and tells
// the message the cosine's limit solution leaves.
double UncertaintyByShape(ParameterRecord& working, bool& errorFlag, double T, double confidencePct,
                          double previous);

// The increment box's text in the other units: to nominal units divided by
// the factor with unitsDigits more decimals, to offset units times the factor
// with that many fewer. Nothing (an empty text) when the result is not above 0.
QString ConvertIncrementText(const QString& shown, bool toNominal, double factor, int unitsDigits);

// The coverage factor of a confidence in percent (normal quantile; sqrt 3 at
// 100 %) and the confidence of a coverage factor (normal).
double CoverageOfConfidence(bool& errorFlag, double confidencePct);
double ConfidenceOfCoverage(double k);

}  // namespace resolution
