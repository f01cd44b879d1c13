/*
 * Reads and converts the texts of the template's identification and units boxes. A table ties box
 * names to record fields, and storing a text goes through its entry. Numbers are classed as
 * complete, still being typed or refused. The conversions multiply or divide by a unit factor and
 * share one rule for the decimals, so that a value keeps its shown digits when its units change;
 * some start from the shown text and others from the held value, which decides whether hidden
 * digits survive.
 */
#include "core/TemplateIdentification.h"

#include <algorithm>
#include <cmath>

#include "model/TemplateLimits.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

using I = ItemRecordFields;
using P = ParameterRecordFields;

// The lengths are those of the instrument database's text fields.
const std::array<IdentificationField, 19> kFields{{
    {"ManufacturerBox", &I::Manufacturer, nullptr, 60, false, true},
    {"ModelNumberBox", &I::ModelNumber, nullptr, 80, false, true},
    {"OptionBox", &I::Option, nullptr, 50, true, true},
    {"SerialNumberBox", &I::SerialNumber, nullptr, 50, false, true},
    {"DescriptionBox", &I::Description, nullptr, 120, false, true},
    {"ClassCodeBox", &I::ClassCode, nullptr, 30, false, true},
    {"txt_ClassDescription", &I::ClassDescription, nullptr, 120, false, false},
    {"PIDNumberBox", &I::PidNumber, nullptr, 30, false, true},
    {"ControlNumberBox", &I::ControlNumber, nullptr, 50, false, true},
    {"LocationBox", &I::Location, nullptr, 120, false, true},
    {"BuildingBox", &I::Building, nullptr, 30, false, true},
    {"RoomNumberBox", &I::Room, nullptr, 30, false, true},
    {"DepartmentBox", &I::Department, nullptr, 80, false, true},
    {"DeptNumberBox", &I::DeptNumber, nullptr, 30, false, true},
    {"UserBox", &I::User, nullptr, 80, false, true},
    {"SystemIDBox", &I::SystemName, nullptr, 120, false, true},
    {"ParameterNameBox", nullptr, &P::ParameterName, 120, false, true},
    {"Qualifier1Box", nullptr, &P::Qualifier1, 80, false, true},
    {"Qualifier2Box", nullptr, &P::Qualifier2, 80, false, true},
}};

// Factors are used as divisors, so an unset factor of 0 must leave a value as it is.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

QString shownNumber(double value, const QString& format) {
    return TemplateNumberText(value, format);
}

// The start of a number: a sign, digits, one decimal separator and an
// exponent letter with its sign, with at least one digit before an exponent.
bool isNumberBeginning(const QString& s) {
    // The separator is compared as a string, since it may be longer than one character; the loop's
    // own step covers its last character.
    const QString point = decimalSeparatorInUse();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    bool sawPoint = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit()) {
            ++digits;
        } else if (!sawPoint && s.mid(i, point.size()) == point) {
            sawPoint = true;
            i += point.size() - 1;
        } else {
            break;
        }
    }
    // The text ended within the mantissa, so "", "-" and "." count as beginnings too.
    if (i == s.size())
        return true;
    if (digits == 0 || (s[i] != 'e' && s[i] != 'E'))
        return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Nothing may follow the exponent's sign: "1e-" is a beginning, "1e-x" is not.
    return i == s.size();
}

}  // namespace

const std::array<IdentificationField, 19>& identificationFields() {
    return kFields;
}

// The name must match exactly, case included. The pointer leads into the constant table and stays
// valid while the program runs.
const IdentificationField* identificationField(const QString& boxName) {
    for (const IdentificationField& f : kFields) {
        if (boxName == QLatin1String(f.box))
            return &f;
    }
    return nullptr;
}

void StoreIdentificationText(const IdentificationField& f, const QString& text, ItemRecord& item,
                             ParameterRecord& parameter) {
    // Exactly one of the two member pointers is set in each table entry, and the branch below
    // relies on it. The field length is not applied here.
    const QString value = f.trimmed ? text.trimmed() : text;
    if (f.itemField)
        item.*f.itemField = value;
    else
        parameter.*f.parameterField = value;
}

QString MeasurementAreaOf(const QString& listText) {
    return listText == QLatin1String("None") ? QString() : listText;
}

TypedNumber ReadTypedNumber(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {TypedNumberState::Number, 0.0};
    // The whole text is tried before anything is cut off, so that a text which reads as a number
    // is not shortened at a blank.
    if (const auto v = numericValue(s))
        return {TypedNumberState::Number, *v};
    // A value shown with its units, or digit groups parted by blanks.
    const qsizetype blank = s.lastIndexOf(QLatin1Char(' '));
    // For "12.5 mV" the head is "12.5". The text is already trimmed, so a blank found cannot be at
    // position 0.
    const QString head = blank > 0 ? s.left(blank).trimmed() : s;
    if (blank > 0) {
        if (const auto v = numericValue(head))
            return {TypedNumberState::Number, *v};
        // Here all blanks go, and what follows the last one is kept as digits rather than dropped
        // as units.
        if (thousandsSeparatorInUse() == QStringLiteral(" ")) {
            if (const auto v = numericValue(QString(s).remove(QLatin1Char(' '))))
                return {TypedNumberState::Number, *v};
        }
    }
    // The head is tested, so a number begun in front of its units is still incomplete and not
    // refused. The 0 returned with it is no entered value.
    if (isNumberBeginning(head))
        return {TypedNumberState::Incomplete, 0.0};
    return {TypedNumberState::NotNumber, 0.0};
}

QString TypedNumberRefusal(const QString& typed) {
    return typed + QStringLiteral("\nis not a number.\nPlease Try Again.");
}

// Example: 1.2 with one decimal, a ratio of 0.3048 and no shift. One decimal shows 0.4, which
// converts back to 1.3; two show 0.37, which converts back to 1.2, so the result is 2.
int ConvertedDecimals(double value, int decimals, double ratio, int shift) {
    int d = std::max(decimals + shift, 0);
    // With a zero value, a ratio that is not positive or a product that is not finite, the way
    // back has nothing to compare, and the shifted decimals stand. This also keeps the division
    // below from a ratio of 0.
    if (!(value != 0.0) || !(ratio > 0.0) || !std::isfinite(value * ratio))
        return d;
    const QString before = shownNumber(value, DecimalFormat(decimals));
    // A power of ten stops at once; 17 decimals more hold any double.
    for (const int last = d + 17; d < last; ++d) {
        // The way back starts from the shown text and not from the exact product, because the
        // rounding of the display is what is being tested.
        const double back = TextNumber(shownNumber(value * ratio, DecimalFormat(d))) / ratio;
        if (shownNumber(back, DecimalFormat(decimals)) == before)
            break;
    }
    return d;
}

// The limit for x lies near 1.34e154: 1e154 passes and 1e155 does not. A value that is not a
// number also counts as overflowing.
bool SquareOverflows(double x) {
    return !std::isfinite(x * x);
}

QString TooLargeNumberRefusal(const QString& typed) {
    return typed + QStringLiteral("\nis too large: its square exceeds the largest number that "
                                  "can be computed.\nPlease Try Again.");
}

QString TooLargeTermRefusal(const QString& typed) {
    return typed + QStringLiteral("\nis too large: with the other entries it gives an uncertainty "
                                  "whose square exceeds the largest number that can be "
                                  "computed.\nPlease Try Again.");
}

QString ConvertShownNumber(const QString& shown, bool toTolerance, double factor, int digits) {
    const double f = usableFactor(factor);
    const ShownNumber n = ReadShownNumber(shown);
    // The ratio and the digit shift turn round together. With factor 1000 and 3 digits, "0.25"
    // becomes 250 with 0 decimals, as 2 - 3 is held at 0; converting that back gives 3 decimals,
    // not the 2 it began with.
    const double ratio = toTolerance ? f : 1.0 / f;
    return shownNumber(n.value * ratio, DecimalFormat(ConvertedDecimals(
                                            n.value, n.decimals, ratio, toTolerance ? -digits : digits)));
}

DisplaySwitchTexts DisplayUnitsSwitchTexts(const Session& session, const ParameterRecord& t,
                                           int index, const ShownTolerance& shown) {
    DisplaySwitchTexts out;
    const bool toTolerance = index == 1;
    const double f = usableFactor(t.ToleranceUnitFactor);
    const int u = t.UnitDigitOffset;
    out.bias = ConvertShownNumber(shown.bias, toTolerance, f, u);
    // Bias data has no fixed parts or offsets to show, so those results stay empty and their boxes
    // are left alone.
    if (t.BiasDataMode) {
        out.sigma = ConvertShownNumber(shown.sigma, toTolerance, f, u);
        return out;
    }
    auto fixedText = [&](double value, const QString& format, const QString& boxText) {
        if (!(value > 0.0))
            return QStringLiteral("0");
        // The record holds fixed parts in tolerance units, so that display uses the held value and
        // format. For nominal units the value is divided, with decimals counted from the box,
        // which must still show the old units.
        return toTolerance ? shownNumber(value, format)
                           : shownNumber(value / f, DecimalFormat(ConvertedDecimals(
                                                        value, ControlDecimalPlaces(boxText),
                                                        1.0 / f, u)));
    };
    // As the offsets are shown on opening and after every computation.
    ParameterRecord shownIn = t;
    // The option is set in a copy, so the offsets come out in the requested units while the
    // caller's record keeps its own option.
    shownIn.DisplayUnitOption = toTolerance ? 1 : 0;
    auto offsetText = [&](LimitSide side) { return ShownOffsetText(session, shownIn, side); };
    // Single-sided results go to the upper boxes whichever side they come from, and the lower ones
    // stay empty.
    if (t.TwoSided) {
        out.upperFixed = fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, shown.upperFixed);
        out.lowerFixed = fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, shown.lowerFixed);
        out.upperOffset = offsetText(LimitSide::Upper);
        out.lowerOffset = offsetText(LimitSide::Lower);
    } else if (t.SingleSidedUpper) {
        out.upperFixed = fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat, shown.upperFixed);
        out.upperOffset = offsetText(LimitSide::Upper);
    } else {
        // The single row of a one-sided lower limit.
        out.upperFixed = fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat, shown.upperFixed);
        out.upperOffset = offsetText(LimitSide::Lower);
    }
    return out;
}

int NominalUnitsDecimalShift(const QString& area, const QString& newNominalUnits, double newRatio,
                             double lastRatio) {
    if (area.isEmpty() || newNominalUnits == QLatin1String("ppm"))
        return 0;
    // A ratio that cannot be formed from two positive multipliers gives a shift of 0.
    double r = newRatio > 0.0 && lastRatio > 0.0 ? std::log10(newRatio / lastRatio) : 0.0;
    // Multipliers are powers of ten held in binary: 0.001 / 1 is not quite -3.
    if (std::abs(r - std::nearbyint(r)) < 1e-9)
        r = std::nearbyint(r);
    // The two directions round differently, in favour of more decimals: a ratio of 500 (log 2.7)
    // adds 3, while 1/500 takes away 2, not 3. Without the snap above, a value just short of -3
    // would be cut to -2.
    return static_cast<int>(r > 0.0 ? std::nearbyint(r) : std::trunc(r));
}

void ConvertFixedParts(ParameterRecord& t, double oldFactor, double newFactor, int shift) {
    const double ratio = usableFactor(newFactor) / usableFactor(oldFactor);
    auto convert = [&](double& value, QString& format) {
        // The decimals must be found before the value is overwritten, since the search compares
        // with the old value in its old format.
        const int d = ConvertedDecimals(value, DecimalPlacesOf(format), ratio, shift);
        value = newFactor * (value / usableFactor(oldFactor));
        format = DecimalFormat(d);
    };
    convert(t.UpperFixedOffset, t.UpperFixedOffsetFormat);
    convert(t.LowerFixedOffset, t.LowerFixedOffsetFormat);
}

QString ShiftedFixedPartText(double value, const QString& shownText, int shift, double ratio) {
    if (!(value > 0.0))
        return QStringLiteral("0");
    // The value has already been converted, so dividing by the ratio recovers what the box showed
    // before. For 0.25 with ratio 0.001, a box showing 250 and a shift of 3, the search starts
    // from 250 with 0 decimals and gives 3.
    const double r = ratio > 0.0 ? ratio : 1.0;
    return shownNumber(value,
                       DecimalFormat(ConvertedDecimals(value / r, ControlDecimalPlaces(shownText),
                                                       r, shift)));
}
