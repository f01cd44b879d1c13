/*
 * Turns the numbers of a ParameterRecord into the texts of the template's boxes and settles the
 * fields that depend on each other on the way. Offsets and uncertainties are held in nominal
 * units; when tolerance units are displayed they are multiplied by ToleranceUnitFactor and lose
 * UnitDigitOffset decimals. TemplateCoverageFactor links the two bias data directions:
 * ShowTemplateUncertainty multiplies the standard uncertainty by it to get the limits, and
 * ShowTemplateContainment divides the limit by it to get the uncertainty. Several functions that
 * return texts also write the record, so calling them is more than a display step.
 */
#include "core/TemplateDisplay.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/TemplateLimits.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// A factor of 0 counts as not set; 1 leaves the value unchanged and keeps the divisions below from
// dividing by zero.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

bool inToleranceUnits(const ParameterRecord& t) {
    return t.DisplayUnitOption == 1;
}

// A format too fine for `DecimalFormat` is empty; the value is then plain.
QString shown(double value, const QString& format) {
    return TemplateNumberText(value, format);
}

}  // namespace

// Adds decimals until the text gives the held value to within one part in 1e9, at most ten. With
// two decimals 2.275 would read 2.28, so it is shown with three. A value of 0 never needs more
// digits than its format has.
QString HeldPercentText(double value, const QString& format) {
    const auto rounds = [value](int digits) {
        const double scale = std::pow(10.0, digits);
        return std::fabs(std::round(value * scale) / scale - value) > 1e-9 * std::fabs(value);
    };
    int d = DecimalPlacesOf(format);
    if (d < 0 || d >= 10 || !rounds(d))
        return shown(value, format);
    while (d < 10 && rounds(d))
        ++d;
    return shown(value, DecimalFormat(d));
}

namespace {

// The lower format is copied from the upper one, so callers must set UpperLimitFormat first.
void setSymmetric(ParameterRecord& t, double u) {
    t.UpperToleranceOffset = u;
    t.LowerToleranceOffset = -u;
    t.LowerLimitFormat = t.UpperLimitFormat;
    t.ErrorLimits = u;
}

}  // namespace

// With a factor of 1000 and a digit offset of 3, a held 0.0025 with four decimals is shown as 2.5.
// minDecimals keeps the subtraction from going below the caller's least number of decimals.
QString NominalUnitValueText(const ParameterRecord& t, double value, const QString& format,
                             int minDecimals) {
    if (!inToleranceUnits(t))
        return shown(value, format);
    const int d = std::max(DecimalPlacesOf(format) - t.UnitDigitOffset, minDecimals);
    return shown(value * usableFactor(t.ToleranceUnitFactor), DecimalFormat(d));
}

QString BiasShownFormat(double shownBias, int decimals) {
    // Ten significant digits: the bias itself, not its last bits of rounding.
    constexpr double kOwnDigits = 1e-10;
    // Zero and non-finite values have no leading digit to count significant digits from, so they
    // take the plain number of decimals.
    if (shownBias == 0.0 || !std::isfinite(shownBias))
        return DecimalFormatQuiet(decimals);
    // The decimals can arrive negative, since BiasOffsetText subtracts the digit offset from them.
    return SignificantDigitsFormat(shownBias, kOwnDigits, std::max(decimals, 0));
}

QString BiasOffsetText(const ParameterRecord& t) {
    const double b = t.BiasOffset;
    if (b == 0.0 || !std::isfinite(b))
        return NominalUnitValueText(t, b, t.BiasOffsetFormat);
    if (!inToleranceUnits(t))
        return shown(b, BiasShownFormat(b, DecimalPlacesOf(t.BiasOffsetFormat)));
    // Scaled before the format is chosen, because the digits needed depend on the number shown and
    // not on the one held.
    const double v = b * usableFactor(t.ToleranceUnitFactor);
    return shown(v, BiasShownFormat(v, DecimalPlacesOf(t.BiasOffsetFormat) - t.UnitDigitOffset));
}

// The value is held in tolerance units, so the conversion runs opposite to NominalUnitValueText:
// with a factor of 1000 and a digit offset of 3, 5.0 is shown in nominal units as 0.0050. Negative
// values and NaN give "0" as well.
QString FixedPartText(const ParameterRecord& t, double value, const QString& format) {
    if (!(value > 0.0))
        return QStringLiteral("0");
    if (inToleranceUnits(t))
        return shown(value, format);
    return shown(value / usableFactor(t.ToleranceUnitFactor),
                 DecimalFormat(DecimalPlacesOf(format) + t.UnitDigitOffset));
}

QString PercentPartText(double value, const QString& format, const QString& units) {
    double v = 0.0;
    QString f;
    FormatRelativeValue(value, format, units, v, f);
    return shown(v, f);
}

// Fills in tails missing from the record when there is a percentage in tolerance and clears them
// when there is none. An unknown category returns before anything is changed. Index 0 is the lower
// tail and index 1 the upper.
TailTexts SettleTemplateTails(ParameterRecord& t) {
    TailTexts out;
    const QString& category = t.ToleranceCategory;
    const bool two = category == QStringLiteral("Two-Sided");
    const bool lower = category == QStringLiteral("SingleSidedLower");
    const bool upper = category == QStringLiteral("SingleSidedUpper");
    if (!two && !lower && !upper)
        return out;
    auto tailText = [&](int i) {
        return t.PctInTail[i] > 0.0 ? HeldPercentText(t.PctInTail[i], t.PctInTailFormat[i])
                                    : QString();
    };
    const double p = t.PctInTolerance;
    if (p > 0.0) {
        if (two) {
            // One missing tail is enough to split the remainder evenly over both, which replaces
            // the other tail too. 95 % gives 2.5 and 2.5; if the percentage has no decimals,
            // HeldPercentText adds the one needed. Two tails that are both set stay as they are,
            // even when unequal.
            if (t.PctInTail[0] == 0.0 || t.PctInTail[1] == 0.0) {
                t.PctInTail = {(100.0 - p) / 2.0, (100.0 - p) / 2.0};
                t.PctInTailFormat = {t.PctInToleranceFormat, t.PctInToleranceFormat};
            }
            out.lowerTail = tailText(0);
            out.upperTail = tailText(1);
        } else {
            // A one-sided limit's single tail is shown in the upper tail box,
            // also when it was held already: the box must not keep the text of
            // the parameter shown before.
            const int i = lower ? 0 : 1;
            if (t.PctInTail[i] == 0.0) {
                t.PctInTail[i] = 100.0 - p;
                t.PctInTailFormat[i] = t.PctInToleranceFormat;
            }
            out.upperTail = tailText(i);
        }
        return out;
    }
    // Without a percentage the tails are cleared; a tail that is clear
    // already keeps its format.
    if (two) {
        if (t.PctInTail[0] != 0.0 || t.PctInTail[1] != 0.0) {
            t.PctInTail = {0.0, 0.0};
            t.PctInTailFormat = {t.PctInToleranceFormat, t.PctInToleranceFormat};
        }
        out.lowerTail = QString();
    } else {
        // Only the tail on the category's own side is cleared; the other one keeps its number.
        const int i = lower ? 0 : 1;
        if (t.PctInTail[i] != 0.0) {
            t.PctInTail[i] = 0.0;
            t.PctInTailFormat[i] = t.PctInToleranceFormat;
        }
    }
    out.upperTail = QString();
    // Also turns a negative percentage into 0, so record and box agree.
    t.PctInTolerance = 0.0;
    out.pctInTolerance = formatNumber(0.0, QStringLiteral("0.0000"));
    return out;
}

// Reads the record without changing it. A two-sided parameter shows the tails as held, while a
// one-sided one shows 100 minus the percentage in tolerance, whatever its held tail is.
TailTexts PctInTailTexts(const ParameterRecord& t, const QString& pctInToleranceShown) {
    TailTexts out;
    if (!(t.PctInTolerance > 0.0))
        return out;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        // Halving the remainder can need one more decimal: 95.5 leaves 2.25 on each side.
        const QString format = DecimalFormat(ControlDecimalPlaces(pctInToleranceShown) + 1);
        out.lowerTail = HeldPercentText(t.PctInTail[0], format);
        out.upperTail = HeldPercentText(t.PctInTail[1], format);
    } else {
        out.upperTail = HeldPercentText(100.0 - t.PctInTolerance, t.PctInToleranceFormat);
    }
    return out;
}

// A stored factor wins over the confidence level. With neither there is no result, and the two
// callers below then leave the record unchanged.
std::optional<double> TemplateCoverageFactor(const ParameterRecordFields& t) {
    if (t.CoverageFactor > 0.0)
        return t.CoverageFactor;
    if (!(t.ConfidenceLevel > 0.0))
        return std::nullopt;
    // Must come before the quantiles, which have no finite value at a probability of 1.
    if (t.ConfidenceLevel == 100.0)
        return std::sqrt(3.0);
    const double p = t.ConfidenceLevel / 100.0;
    // The sample size is the degrees of freedom plus one.
    if (!isInfiniteStoredDegreesOfFreedom(t.SampleSize)) {
        double k = 0.0;
        StudentsTQuantile(p, t.SampleSize - 1.0, k);
        return k;
    }
    // InvNorm takes a cumulative probability, so the two-sided p is moved to its upper end: 0.95
    // becomes 0.975 and gives about 1.96.
    return InvNorm((p + 1.0) / 2.0);
}

std::optional<QString> ShowTemplateUncertainty(const Session& session, ParameterRecord& t,
                                               const std::optional<QString>& sigmaBox) {
    return ShowTemplateUncertainty(session.CurrentScreen, t, sigmaBox);
}

// Expands the standard uncertainty into symmetric limits. In tolerance units with a factor of
// 1000, a digit offset of 3 and one decimal in the box, 0.0012 times a factor of 2 is stored as
// 0.0024 with four decimals and shown as 2.4.
std::optional<QString> ShowTemplateUncertainty(const QString& currentScreen, ParameterRecord& t,
                                               const std::optional<QString>& sigmaBox) {
    const auto k = TemplateCoverageFactor(t);
    if (!k)
        return std::nullopt;
    double u = t.BiasUncertainty * *k;
    t.UpperToleranceOffset = u;
    // The main screen keeps the expanded value unrounded, gets no text back and leaves UpperLimit
    // and LowerLimit alone.
    if (currentScreen == Screen::MainScreen) {
        t.UpperLimitFormat = t.BiasUncertaintyFormat;
        t.ErrorLimitsFormat = t.BiasUncertaintyFormat;
        setSymmetric(t, u);
        return std::nullopt;
    }
    int c = 0;
    if (inToleranceUnits(t)) {
        c = std::max<int>(ControlDecimalPlaces(sigmaBox), 1);
        t.UpperLimitFormat = DecimalFormat(c + t.UnitDigitOffset);
    } else {
        t.UpperLimitFormat = FormatLike(sigmaBox);
    }
    // Rounded before the limits are built from it, so that limits, offsets and text agree.
    // setSymmetric then replaces the unrounded offset stored above.
    u = TextNumber(shown(u, t.UpperLimitFormat));
    const QString text = inToleranceUnits(t)
                             ? shown(u * usableFactor(t.ToleranceUnitFactor), DecimalFormat(c))
                             : shown(u, t.UpperLimitFormat);
    t.UpperLimit = t.NominalValue + u;
    t.LowerLimit = t.NominalValue - u;
    setSymmetric(t, u);
    return text;
}

// The reverse of ShowTemplateUncertainty: the limit is kept as held and the uncertainty is derived
// and rounded. A limit of 0.005 with a factor of 2 gives 0.0025, shown as 2.5 in tolerance units
// with a unit factor of 1000 and one decimal in the box.
std::optional<QString> ShowTemplateContainment(ParameterRecord& t,
                                               const std::optional<QString>& expandedBox) {
    const auto k = TemplateCoverageFactor(t);
    if (!k)
        return std::nullopt;
    const double limit = t.UpperToleranceOffset;
    const double u = limit / *k;
    t.BiasUncertainty = u;
    QString text;
    if (inToleranceUnits(t)) {
        const int d = ControlDecimalPlaces(expandedBox);
        t.UpperLimitFormat = DecimalFormat(d + t.UnitDigitOffset);
        text = shown(u * usableFactor(t.ToleranceUnitFactor), DecimalFormat(d));
    } else {
        t.UpperLimitFormat = FormatLike(expandedBox);
        text = shown(u, t.UpperLimitFormat);
    }
    // UpperLimitFormat has just been set from the typed box and now serves the uncertainty, the
    // error limits and, through setSymmetric, the lower limit.
    t.BiasUncertaintyFormat = t.UpperLimitFormat;
    t.BiasUncertainty = TextNumber(shown(u, t.BiasUncertaintyFormat));
    t.UpperLimit = t.NominalValue + limit;
    t.LowerLimit = t.NominalValue - limit;
    t.ErrorLimitsFormat = t.UpperLimitFormat;
    setSymmetric(t, limit);
    return text;
}

// Makes the three sidedness flags follow the category, and TemplateModeOf reads them later. For an
// unknown category the flags and limits stay as they were and the texts stay at their defaults.
ToleranceOffsetTexts ShowToleranceOffsets(const Session& session, ParameterRecord& t) {
    if (t.ToleranceUnitFactor == 0.0)
        t.ToleranceUnitFactor = 1.0;
    const QString upper = ShownOffsetText(session, t, LimitSide::Upper);
    const QString lower = ShownOffsetText(session, t, LimitSide::Lower);
    const QString units = DisplayedUnits(t);

    ToleranceOffsetTexts out;
    const QString& category = t.ToleranceCategory;
    if (category == QStringLiteral("Two-Sided")) {
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        out = {upper, lower, units, units};
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        // The lower offset carries its own sign and is therefore added: a nominal value of 10 with
        // an offset of -0.5 gives 9.5.
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
    } else if (category == QStringLiteral("SingleSidedUpper")) {
        t.SingleSidedUpper = true;
        t.TwoSided = t.SingleSidedLower = false;
        out.upperBox = upper;
        out.units0 = units;
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
    } else if (category == QStringLiteral("SingleSidedLower")) {
        t.SingleSidedLower = true;
        t.TwoSided = t.SingleSidedUpper = false;
        // A single limit goes into the upper box whichever side it is on. UpperLimit is not
        // updated in this case.
        out.upperBox = lower;
        out.units0 = units;
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
    }
    return out;
}

// Bias data mode is tested first, so sidedness flags still set on the record do not matter there.
TemplateMode TemplateModeOf(const ParameterRecord& t) {
    if (t.BiasDataMode)
        return t.BiasDataOption ? TemplateMode::Containment : TemplateMode::ExpandedUncertainty;
    if (t.TwoSided)
        return TemplateMode::TwoSided;
    if (t.SingleSidedUpper)
        return TemplateMode::SingleSidedUpper;
    if (t.SingleSidedLower)
        return TemplateMode::SingleSidedLower;
    return TemplateMode::None;
}

QString DisplayedUnits(const ParameterRecord& t) {
    return inToleranceUnits(t) ? t.OffsetUnits : t.NominalUnits;
}

QString ValueWithUnitsText(double value, const QString& format, const QString& units) {
    const QString text = shown(value, format);
    return units.isEmpty() ? text : text + QLatin1Char(' ') + units;
}

int BiasSignOptionIndex(int sign) {
    return sign < 0 ? 1 : 0;
}

// A sample size of 1 or less leaves no degrees of freedom and gives an empty text. 10 is shown as
// 9 in degrees-of-freedom mode.
QString SampleSizeText(const ParameterRecord& t, bool degreesOfFreedom) {
    if (!(t.SampleSize > 1.0))
        return QString();
    return shown(degreesOfFreedom ? t.SampleSize - 1.0 : t.SampleSize, t.SampleSizeFormat);
}

// The match is exact, including case and order, so "B,A" gives -1, no option.
int AnalysisCategoryOptionIndex(const QString& category) {
    if (category == QStringLiteral("A"))
        return 0;
    if (category == QStringLiteral("B"))
        return 1;
    if (category == QStringLiteral("A,B"))
        return 2;
    return -1;
}
