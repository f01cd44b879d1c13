/*
 * Holds the rules for text typed into the numbered parameter boxes: which boxes take typing, how a
 * committed number is rewritten with its units, which lower box goes with an upper one, and which
 * entries are refused. ReadShownNumber supplies both the value and the format, so a rewritten
 * number follows the form in which it was read. Nothing is shown or stored here. A refusal is
 * handed back for the caller to present, and an empty result means that there is no objection or
 * nothing to rewrite.
 */
#include "data/ParameterFieldEntry.h"

#include <cmath>

#include "data/ParameterFieldMap.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kUnitsTooSmall =
    QStringLiteral("Uncertainty units are too small relative to the nominal units.");

Refusal refusalOf(const QString& title, const QString& text) {
    return Refusal{title, text, MsgIcon::Exclamation};
}

// A text whose number reads within the range of a number; a number beyond it
// reads as 0 and is no number here.
bool holdsNumber(const QString& text) {
    // The value alone cannot tell a typed 0 from a number out of range, as both read as 0. The
    // digits are therefore read a second time through numericValue, which must yield a number as
    // well.
    const ShownNumber n = ReadShownNumber(text);
    return n.isNumber && numericValue(extractedNumberText(text.trimmed())).has_value() &&
           std::isfinite(n.value);
}

}  // namespace

bool parameterBoxTakesTyping(int box) {
    return box > 5 && box != 34;
}

// The box number selects the nominal or the offset units; for other boxes the empty result means
// that no text is made. Whether the text is a number is not checked here, so that belongs to the
// refusal functions below.
std::optional<QString> committedBoxText(int box, const QString& text, const QString& nominalUnits,
                                        const QString& offsetUnits) {
    QString units;
    switch (box) {
        case 12:
        case 13:
        case 26:
        case 38:
        case 49:
        case 52:
        case 53:
            units = nominalUnits;
            break;
        case 18:
        case 22:
            units = offsetUnits;
            break;
        default:
            return std::nullopt;
    }
    // Without units there is nothing to append, and the entry is not reformatted either.
    if (units.trimmed().isEmpty())
        return std::nullopt;
    const ShownNumber n = ReadShownNumber(text);
    return formatNumber(n.value, n.format) + QLatin1Char(' ') + units;
}

// Boxes 18 to 21 pair with 22 to 25, so 19 gives 23. Any other box gives -1, which callers must
// not use as a box number.
int symmetricLowerBox(int upperBox) {
    return upperBox >= 18 && upperBox <= 21 ? upperBox + 4 : -1;
}

QString resolutionLimitText(const QString& incrementText, std::optional<Refusal>* refusal) {
    const ShownNumber n = ReadShownNumber(incrementText);
    // Half an increment can need one decimal more than the increment itself: 0.05 has two, its
    // half 0.025 has three.
    const int decimals = n.decimals + 1;
    QString format;
    // From 29 decimals in the increment on, no format is built and the half is formatted with an
    // empty one. A text is still returned, so the refusal is the only sign. It is not cleared on
    // success, so the caller should pass it in empty.
    if (decimals >= 30) {
        if (refusal)
            *refusal = Refusal{QString(), kUnitsTooSmall, MsgIcon::None};
    } else {
        format = DecimalFormatQuiet(decimals);
    }
    return formatNumber(n.value / 2.0, format);
}

// An empty box is never refused, so clearing an entry is allowed. Boxes without a rule here pass
// as well.
std::optional<Refusal> uncertaintyEntryRefusal(int box, const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const ShownNumber n = ReadShownNumber(text);
    const bool number = holdsNumber(text);
    switch (box) {
        case 48:
            // Zero is refused here, while the confidence level and the degrees of freedom below
            // accept it.
            if (!number || !(n.value > 0.0))
                return refusalOf(QStringLiteral("Invalid Coverage Factor"),
                                 QStringLiteral("The coverage factor must be a number greater "
                                                "than 0."));
            return std::nullopt;
        case 51:
            if (!number || n.value < 0.0 || n.value > 100.0)
                return refusalOf(QStringLiteral("Illegal Confidence Level"),
                                 QStringLiteral("The confidence level must be a number from 0 "
                                                "to 100 %."));
            return std::nullopt;
        case 50:
            // Comparing with the rounded-down value finds fractions: 12.0 passes and 12.5 is
            // refused.
            if (!number || n.value < 0.0 || n.value > kLargestEnteredDegreesOfFreedom ||
                n.value != std::floor(n.value))
                return refusalOf(QStringLiteral("Invalid Degrees of Freedom"),
                                 QStringLiteral("The degrees of freedom must be a whole number "
                                                "from 0 to 1,000,000."));
            return std::nullopt;
        case 49:
        case 53:
            if (!number)
                return refusalOf(QStringLiteral("Invalid Uncertainty"),
                                 box == 49 ? QStringLiteral("The standard uncertainty must be a "
                                                            "number.")
                                           : QStringLiteral("The expanded uncertainty must be a "
                                                            "number."));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<Refusal> numberEntryRefusal(int box, const QString& text, const QString& units) {
    const FieldSpec* field = parameterFieldSpec(box);
    // The uncertainty boxes have rules of their own.
    const bool uncertainty = box == 48 || box == 49 || box == 51 || box == 53;
    // The field is tested for null first, because a box need not have a specification. Only fields
    // written as numbers are checked further.
    if (!field || field->written != FieldWritten::Number || uncertainty)
        return std::nullopt;
    const QString t = text.trimmed();
    // Units standing alone count as no entry: with the units V, the text "V" passes and "abc" is
    // refused.
    if (t.isEmpty() || (!units.trimmed().isEmpty() && t == units.trimmed()) || holdsNumber(t))
        return std::nullopt;
    return refusalOf(QStringLiteral("Invalid Entry"),
                     QStringLiteral("The %1 must be a number.").arg(QLatin1String(field->caption)));
}
