#pragma once
// Tolerance limits from a specification: a fixed part and percentages of the
// reading, the range and the full scale, per side, combined linearly, by
// root-sum-square or entered directly. The stores' limits are recomputed
// after a store was written (main screen, file reader, bias worksheet), the
// template's after every edit; both in the analysis-file code's library.
#include <QString>
#include <array>
#include <optional>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"

struct ParameterRecords;

enum class LimitSide { Upper, Lower };

// SpecOption / opt_SpecCombo values.
inline constexpr int kLinearCombination = 0;
inline constexpr int kRssCombination = 1;
inline constexpr int kEnteredCombination = 2;

// The size of one side's tolerance (not negative) from its parts: the fixed
// part divided by the factor (0 counts as 1), the percentage of the reading
// value, of the full scale and of the range span.
double SpecificationHalfWidth(const ParameterRecordFields& p, LimitSide side, int combination,
                              double reading);

// Recomputes the offsets and limits of the subject ("SU") or the measuring
// ("MTE") store from the store's own specification, sidedness, symmetry and,
// for entered limits, its own offsets. The reading value of a percentage of
// reading is the subject's nominal value for both stores: the measuring
// parameter is read where it measures the subject. The limits are the store's
// nominal value plus the offsets.
void ComputeStoredLimitsFromSpec(Analysis& analysis, const QString& kind);
void ComputeStoredLimitsFromSpec(ParameterRecords& records, const QString& kind);

// One side of the template copy from its parts by the combination option; the
// factor is refreshed by the caller (0 is stored as 1). Sets the offset and the
// limit and returns the side's size a (entered: the current offset's size).
double ComputeTemplateLimitFromSpec(ParameterRecord& t, LimitSide side, int combination);

// What the template's entry boxes of a side show (`Text`, or nothing), and
// whether each percentage kind is typed as ppm.
struct LimitEntryBoxes {
    std::optional<QString> fixed, reading, scale, range;
    bool readingPpm = false, scalePpm = false, rangePpm = false;
};

// The side's limit format from the entered boxes (or `LimitDisplayDigits` for
// entered limits), one decimal more where the shown offset would end in 5.
// The lower format of a one-sided specification reads the single row of
// boxes. Leaves the format alone in the bias data mode; refreshes
// `NominalDecimals` while the nominal value is positive.
void SetTemplateLimitFormat(Session& session, ParameterRecord& t, LimitSide side,
                            const LimitEntryBoxes& boxes);

// The text of a number in a template box: as its format shows it, or, from
// 1e15 on, where the format would write out more digits than a double holds,
// in the format's exponent form with its decimals ("#,##0.0" shows 1e300 as
// "1.0E+300"), so that a box keeps its width.
QString TemplateNumberText(double value, const QString& format);

// The text of a side's computed offset box: the size in the display units,
// with the decimals of the side's limit format (less the unit digits in
// tolerance units).
QString TemplateOffsetText(const ParameterRecord& t, LimitSide side);
// The same wherever the offsets are shown (opening, display switch, after a
// computation): entered limits with the decimals the computation gives them,
// whatever format they were read with.
QString ShownOffsetText(const Session& session, const ParameterRecord& t, LimitSide side);

// After a change of units: the offsets from the parts in the new units (the
// fixed part as typed, in the new tolerance units), for the sides the
// sidedness flags name; entered offsets are kept; the limits follow the
// offsets. Not in the bias data mode.
void RecomputeTemplateLimits(ParameterRecord& t, double newFactor);

// The decimal-digit offset of the template's units.
qint16 ComputeUnitsDigits(const ParameterRecord& t, const QString& measurementArea);

// A percentage part as typed (value, format, units "pct" or "ppm") into the
// percent it is held in, and back. Both return the format they give.
QString FormatPpmValue(double value, const QString& format, const QString& units,
                       double& storedValue, QString& storedFormat);
QString FormatRelativeValue(double value, const QString& format, const QString& units,
                            double& shownValue, QString& shownFormat);
