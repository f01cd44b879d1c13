/*
 * Turns a tolerance specification into offsets, limits and the texts that show them. A side's
 * parts are picked by partsOf and joined by combine, and the offset is added to the nominal value
 * to give the limit; lower offsets are stored with a minus sign. Offsets are held in nominal
 * units, while the fixed part is held in tolerance units, which are nominal units times
 * ToleranceUnitFactor. For the template the order matters: the offset comes first, then
 * SetTemplateLimitFormat, which reads it to choose the decimals, then the text, which reads that
 * format.
 */
#include "model/TemplateLimits.h"

#include <algorithm>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kPpm = QStringLiteral("ppm");

// A factor of 0 counts as 1, so divisions by the result cannot divide by zero and the fixed part
// is then taken as nominal units.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

// One side's parts as the record holds them: `fixed` in tolerance units, the other three as
// percentages, not fractions.
struct SideParts {
    double fixed, reading, range, scale;
};

SideParts partsOf(const ParameterRecordFields& p, LimitSide side) {
    if (side == LimitSide::Upper)
        return {.fixed = p.UpperFixedOffset,
                .reading = p.UpperPctOfReading,
                .range = p.UpperPctOfRange,
                .scale = p.UpperPctOfScale};
    return {.fixed = p.LowerFixedOffset,
            .reading = p.LowerPctOfReading,
            .range = p.LowerPctOfRange,
            .scale = p.LowerPctOfScale};
}

// The parts in nominal units: fixed in tolerance units over the factor, the
// reading, scale and span given in nominal units.
double combine(const SideParts& s, int combination, double fixedNominal, double reading,
               double scale, double span) {
    // With a fixed part of 0.1, 1 percent of a reading of 10 and 0.5 percent of a scale of 100,
    // the linear sum is 0.1 + 0.1 + 0.5 = 0.7, and the root-sum-square is the root of 0.27, about
    // 0.52. Sizes are taken so that a negative reading cannot shrink the sum; below, squaring does
    // the same. Any option other than linear ends in the root-sum-square, so callers sort out
    // entered limits first.
    if (combination == kLinearCombination)
        return std::fabs(span) * s.range / 100.0 + std::fabs(reading) * s.reading / 100.0 +
               fixedNominal + std::fabs(scale) * s.scale / 100.0;
    const double a = reading * s.reading / 100.0;
    const double b = scale * s.scale / 100.0;
    const double c = span * s.range / 100.0;
    return std::sqrt(fixedNominal * fixedNominal + a * a + b * b + c * c);
}

bool sideApplies(const ParameterRecord& p, LimitSide side) {
    return p.TwoSided || (side == LimitSide::Upper ? p.SingleSidedUpper : p.SingleSidedLower);
}

// The decimals of a box that shows a positive number, else nothing.
std::optional<int> enteredDecimals(const std::optional<QString>& box) {
    // An empty box, a zero or a negative number gives nothing, which differs from 0 decimals: a
    // box showing 5 still takes part in the choice of decimals.
    if (const ShownNumber n = ReadShownNumber(box); n.value > 0.0)
        return n.decimals;
    return std::nullopt;
}

// Entered limits take the equations' display digits, one more where the
// offset would end in 5.
int enteredLimitDecimals(const Session& session, double shownOffset) {
    return session.LimitDisplayDigits +
           (NeedsExtraDecimal(shownOffset, session.LimitDisplayDigits) ? 1 : 0);
}

}  // namespace

double SpecificationHalfWidth(const ParameterRecordFields& p, LimitSide side, int combination,
                              double reading) {
    const SideParts s = partsOf(p, side);
    // A fixed part of 5 with a factor of 1000 is 0.005 in nominal units; with 0.1 percent of a
    // reading of 10 the linear result is 0.005 + 0.01 = 0.015.
    return combine(s, combination, s.fixed / usableFactor(p.ToleranceUnitFactor), reading,
                   p.FullScale, p.UpperRangeLimit - p.LowerRangeLimit);
}

void ComputeStoredLimitsFromSpec(Analysis& analysis, const QString& kind) {
    ComputeStoredLimitsFromSpec(analysis.records, kind);
}

void ComputeStoredLimitsFromSpec(ParameterRecords& records, const QString& kind) {
    // A kind that parameterSideOf does not recognise falls back to the measuring parameter.
    ParameterRecord& p =
        records.parameter(parameterSideOf(kind).value_or(ParameterSide::Measuring));
    const double reading = records.SUParameter.NominalValue;
    const bool combined = p.SpecOption == kLinearCombination || p.SpecOption == kRssCombination;
    if (sideApplies(p, LimitSide::Upper)) {
        // Entered limits skip the computation, so the offset already in the record is used as it
        // stands.
        if (combined)
            p.UpperToleranceOffset =
                SpecificationHalfWidth(p, LimitSide::Upper, p.SpecOption, reading);
        p.UpperLimit = p.NominalValue + p.UpperToleranceOffset;
        // Symmetric limits mirror the upper side: nominal 10 and offset 0.2 give 10.2 and 9.8. The
        // early return keeps the block below from replacing the mirrored values with ones from the
        // lower parts. A specification with a lower side alone does not get here and uses its own
        // parts.
        if (p.SymmetricSpecs) {
            p.LowerToleranceOffset = -p.UpperToleranceOffset;
            p.LowerLimit = p.NominalValue - p.UpperToleranceOffset;
            return;
        }
    }
    if (sideApplies(p, LimitSide::Lower)) {
        if (combined)
            p.LowerToleranceOffset =
                -SpecificationHalfWidth(p, LimitSide::Lower, p.SpecOption, reading);
        p.LowerLimit = p.NominalValue + p.LowerToleranceOffset;
    }
}

// Works on the side it is given without looking at sidedness or symmetry, which are the caller's
// to decide. The reading is the template's own nominal value, not the subject's as in
// ComputeStoredLimitsFromSpec.
double ComputeTemplateLimitFromSpec(ParameterRecord& t, LimitSide side, int combination) {
    if (t.ToleranceUnitFactor == 0.0)
        t.ToleranceUnitFactor = 1.0;
    const double n = t.NominalValue;
    double a = 0.0;
    if (combination == kLinearCombination || combination == kRssCombination)
        a = SpecificationHalfWidth(t, side, combination, n);
    else
        a = side == LimitSide::Upper ? t.UpperToleranceOffset : -t.LowerToleranceOffset;
    if (side == LimitSide::Upper) {
        t.UpperToleranceOffset = a;
        t.UpperLimit = n + a;
    } else {
        t.LowerToleranceOffset = -a;
        t.LowerLimit = n - a;
    }
    return a;
}

void SetTemplateLimitFormat(Session& session, ParameterRecord& t, LimitSide side,
                            const LimitEntryBoxes& boxes) {
    if (t.BiasDataMode)
        return;
    // While the nominal value is not positive, the session keeps its earlier count, and that count
    // still serves as the base for the reading part below.
    if (t.NominalValue > 0.0)
        session.NominalDecimals = DecimalPlacesOf(t.NominalValueFormat);
    const int rd = t.UpperRangeLimit > 0.0 ? DecimalPlacesOf(t.RangeLimitFormat) : 0;
    const int sd = t.FullScale > 0.0 ? DecimalPlacesOf(t.FullScaleFormat) : 0;
    // Decimals are counted in nominal units. With 3 unit digits, a fixed part typed as 5.25 in
    // tolerance units needs 2 + 3 = 5 decimals, as in 0.00525.
    const int u = t.DisplayUnitOption == 1 ? t.UnitDigitOffset : 0;
    const double offset =
        side == LimitSide::Upper ? t.UpperToleranceOffset : t.LowerToleranceOffset;
    const double shown = offset * usableFactor(t.ToleranceUnitFactor);
    QString& format = side == LimitSide::Upper ? t.UpperLimitFormat : t.LowerLimitFormat;

    int n = 0;
    if (t.SpecOption == kEnteredCombination) {
        n = enteredLimitDecimals(session, shown);
    } else {
        // A one-sided lower limit reads the single row and needs two digits less.
        const bool fullAdditions = side == LimitSide::Upper || t.TwoSided;
        // One ppm is 0.0001 percent, so a ppm box needs four decimals more than a percent box: 7
        // against 3, or 5 against 1.
        const int pct = fullAdditions ? 3 : 1;
        const int ppm = fullAdditions ? 7 : 5;
        // `base` is the decimals of the quantity the percentage is taken of. A two-sided 0.05
        // percent with a base of 2 gives max(2, 2 + 3) = 5; a box without a positive number gives
        // 0, and its base is then ignored.
        auto relative = [&](const std::optional<QString>& box, bool isPpm, int base) {
            const auto e = enteredDecimals(box);
            return e ? std::max(base, *e + (isPpm ? ppm : pct)) : 0;
        };
        const auto fixed = enteredDecimals(boxes.fixed);
        n = std::max({fixed ? *fixed + u : 0,
                      relative(boxes.reading, boxes.readingPpm, session.NominalDecimals),
                      relative(boxes.scale, boxes.scalePpm, sd),
                      relative(boxes.range, boxes.rangePpm, rd)});
        // The finest part has set n. Taking u off again gives the decimals left in the display
        // units, and the rounding test is made at that precision.
        if (NeedsExtraDecimal(shown, n - u))
            ++n;
    }
    format = DecimalFormat(n);
}

QString TemplateNumberText(double value, const QString& format) {
    // Written as a negation so that NaN, for which comparisons are false, takes the ordinary
    // branch.
    if (!(std::fabs(value) >= 1e15))
        return format.isEmpty() ? plainNumberText(value) : formatNumber(value, format);
    const int d = format.isEmpty() ? 0 : DecimalPlacesOf(format);
    // Two decimals give the pattern #.00E+, and none gives #E+.
    return formatNumber(
        value, QStringLiteral("#") +
                   (d > 0 ? QStringLiteral(".") + QString(d, QLatin1Char('0')) : QString()) +
                   QStringLiteral("E+"));
}

namespace {

// A side's offset (the lower one as a size) in the display units, with decimals given in
// nominal units (less the unit digits in tolerance units, never below 0).
QString offsetText(const ParameterRecord& t, LimitSide side, int nominalDecimals) {
    const bool toleranceUnits = t.DisplayUnitOption == 1;
    // A limit format with 5 decimals and 3 unit digits leaves 2, so 0.00525 times 1000 is shown as
    // 5.25.
    const int d = std::max(nominalDecimals - (toleranceUnits ? t.UnitDigitOffset : 0), 0);
    double a = side == LimitSide::Upper ? t.UpperToleranceOffset : -t.LowerToleranceOffset;
    if (toleranceUnits)
        a *= usableFactor(t.ToleranceUnitFactor);
    return TemplateNumberText(a, DecimalFormat(d));
}

}  // namespace

QString TemplateOffsetText(const ParameterRecord& t, LimitSide side) {
    const QString& format = side == LimitSide::Upper ? t.UpperLimitFormat : t.LowerLimitFormat;
    return offsetText(t, side, DecimalPlacesOf(format));
}

QString ShownOffsetText(const Session& session, const ParameterRecord& t, LimitSide side) {
    if (t.SpecOption != kEnteredCombination)
        return TemplateOffsetText(t, side);
    // Entered limits are shown before any computation has given them a format.
    const double offset =
        side == LimitSide::Upper ? t.UpperToleranceOffset : t.LowerToleranceOffset;
    // Uses the same helper and the same signed offset as SetTemplateLimitFormat, so the text does
    // not change its decimals once a computation has stored a format.
    return offsetText(t, side,
                      enteredLimitDecimals(session, offset * usableFactor(t.ToleranceUnitFactor)));
}

void RecomputeTemplateLimits(ParameterRecord& t, double newFactor) {
    t.ToleranceUnitFactor = newFactor;
    const double f1 = usableFactor(newFactor);
    // The reading, full scale and span in the new tolerance units, the units
    // of the fixed part: the percentages do not depend on the units, so the
    // offsets equal those computed afresh in the new units.
    const double reading = std::fabs(t.NominalValue) * f1;
    const double scale = std::fabs(t.FullScale) * f1;
    const double span = std::fabs(t.UpperRangeLimit - t.LowerRangeLimit) * f1;
    // In the bias data mode the offsets stay as they are, and the limits are still set again from
    // them.
    const bool combined =
        !t.BiasDataMode && (t.SpecOption == kLinearCombination || t.SpecOption == kRssCombination);
    for (const LimitSide side : {LimitSide::Upper, LimitSide::Lower}) {
        // Each side that applies is worked out from its own parts; there is no mirroring for
        // symmetric specifications here.
        if (!sideApplies(t, side))
            continue;
        const bool upper = side == LimitSide::Upper;
        double& offset = upper ? t.UpperToleranceOffset : t.LowerToleranceOffset;
        if (combined) {
            const SideParts parts = partsOf(t, side);
            // Both combinations scale with their inputs, so dividing the sum by the factor gives
            // nominal units: a fixed part of 5 plus 0.1 percent of 10 times 1000 is 15, over 1000
            // is 0.015, as SpecificationHalfWidth gives.
            const double a = combine(parts, t.SpecOption, parts.fixed, reading, scale, span) / f1;
            offset = upper ? a : -a;
        }
        (upper ? t.UpperLimit : t.LowerLimit) = t.NominalValue + offset;
    }
}

qint16 ComputeUnitsDigits(const ParameterRecord& t, const QString& measurementArea) {
    // Starts at 0, which is the result if UnitsDigits leaves it untouched.
    qint16 digits = 0;
    UnitsDigits(measurementArea, t.NominalValue, t.NominalUnits, t.OffsetUnits,
                t.ToleranceUnitFactor, digits);
    return digits;
}

namespace {

// A percentage read in ppm: times factor, its decimals shifted by shift; else
// as it is.
QString scaledFromPpm(double value, const QString& format, bool ppm, double factor, int shift,
                      double& scaled, QString& scaledFormat) {
    // The decimals are read before the outputs are written, so `format` and `scaledFormat` may be
    // the same string.
    const int d = DecimalPlacesOf(format);
    scaled = ppm ? value * factor : value;
    scaledFormat = DecimalFormat(ppm ? d + shift : d);
    return scaledFormat;
}

}  // namespace

QString FormatPpmValue(double value, const QString& format, const QString& units,
                       double& storedValue, QString& storedFormat) {
    // 25.5 ppm is stored as 0.00255 percent, its decimals going from 1 to 5. Units other than ppm
    // are taken as percent and stored unchanged.
    return scaledFromPpm(value, format, units == kPpm, 0.0001, 4, storedValue, storedFormat);
}

QString FormatRelativeValue(double value, const QString& format, const QString& units,
                            double& shownValue, QString& shownFormat) {
    const bool ppm = units == kPpm;
    // The condition covers both units, so a ppm or pct value passes and any other unit shows 0,
    // unlike in FormatPpmValue. Back in ppm, 0.00255 becomes 25.5 and 5 decimals become 1.
    const double known = ppm || units == QStringLiteral("pct") ? value : 0.0;
    return scaledFromPpm(known, format, ppm, 10000.0, -4, shownValue, shownFormat);
}
