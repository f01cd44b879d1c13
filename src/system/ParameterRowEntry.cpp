/*
 * Converts a parameter row between its stored numbers and its cell texts, and works out the
 * dependent values when one of them is entered. EnterParameterRowValue parses the typed text,
 * stores it, notes whether the uncertainty or the limits were entered, and calls
 * StandardUncertaintyToLimits or LimitsToStandardUncertainty for the other side. The cells passed
 * in supply the confidence and the decimals and receive the new texts. Refusals are returned for
 * the caller to show. Separately, AddParametersFromEquation places the variables of an equation in
 * free parameter rows.
 */
#include "system/ParameterRowEntry.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/ModuleTables.h"
#include "core/Statistics.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The relative precision a row's computed values are shown to.
constexpr double kRowTolerance = 0.001;

// The functions outside this namespace that take m and row test this before they index a.system;
// the helpers here rely on it.
bool validRow(int m, int row) {
    return row >= 1 && row <= kLastParameterRow && SystemChain::hasRow(m, row);
}

// Takes the text first, whereas Refusal itself lists the title first.
Refusal refusal(const QString& text, const QString& title) {
    return Refusal{title, text, MsgIcon::Exclamation};
}

// The confidence cell's percent; outside 0 to 100 the stored one comes back.
// A cell that shows the stored confidence stands for it in full: 68.27 shown
// for the 68.2689... of k = 1 would give a factor of 1.0000237.
double checkedConfidence(const Analysis& a, int m, int row, ParameterRowCells& cells,
                         Refusals& out) {
    const double stored = a.system[m].row(row).ModuleParameterConfidence;
    const QString& format = a.system[m].row(row).ModuleParameterConfidenceFormat;
    const double p = ControlNumber(cells.confidence);
    if (p >= 0.0 && p <= 100.0)
        return p == ControlNumber(formatNumber(stored, format)) ? stored : p;
    // The calculation goes on with the stored confidence: the refusal is just added to the list,
    // and the cell is put back to match the number used.
    out.push_back(refusal(kConfidenceRefusalText, kConfidenceRefusalTitle));
    cells.confidence = formatNumber(stored, format);
    return stored;
}

// The row's display precision, raised where it would show fewer than two
// significant digits of the value (limits of 0.000025 are not 0.0000). The
// other cells' decimals count only as far as the value has digits: limits
// of 0.001 beside a cell of 14 decimals are not 0.0010000000000000.
QString rowValueFormat(double value, int decimals) {
    // The min can only lower the count the caller asks for: 2 stays 2, while 14 drops to what the
    // value needs, though not below 3.
    decimals = std::min(decimals, std::max(3, ShortestFormatDecimals(value, 0.0)));
    return SignificantDigitsFormat(value, kRowTolerance,
                                   UncertaintyFormat(value, DecimalFormatQuiet(decimals)));
}

double coverageFactor(double percent, double dof, bool student) {
    const double p = percent / 100.0;
    // Degrees of freedom of 0, or of 4999 and more, take the normal factor. Callers must deal with
    // 0 and 100 percent themselves, since the normal factor is 0 for the one and unbounded for the
    // other.
    if (student && dof > 0.0 && dof < 4999.0) {
        double t = 0.0;
        StudentsTQuantile(p, dof, t);
        return t;
    }
    // Turns a two-sided confidence into a one-sided probability: 95 percent gives (0.95 + 1) / 2 =
    // 0.975 and a factor of about 1.96.
    return InvNorm((p + 1.0) / 2.0);
}

bool sameTexts(const ParameterRowCells& x, const ParameterRowCells& y) {
    return x.stdUncertainty == y.stdUncertainty && x.confidence == y.confidence &&
           x.limits == y.limits && x.coefficient == y.coefficient && x.component == y.component;
}

// What the cell of `column` shows for the stored value, without the units.
QString shownNumberText(const Analysis& a, int m, int row, ParameterRowColumn column) {
    const ParameterRow& p = a.system[m].row(row);
    const ParameterRowCells shown = StoredParameterRowCells(a, m, row);
    switch (column) {
        case ParameterRowColumn::StdUncertainty:
            // Formatted here instead of taken from `shown`, whose text has the units appended; the
            // typed text has lost them before the two are compared.
            return p.ModuleParameterStdUncertainty > 0.0
                       ? formatNumber(p.ModuleParameterStdUncertainty,
                                      p.ModuleParameterStdUncertaintyFormat)
                       : QString();
        case ParameterRowColumn::Confidence:
            // A confidence of 0 counts as an empty cell here, although StoredParameterRowCells
            // writes it as a number. Leaving an unset confidence blank is therefore no change.
            return p.ModuleParameterConfidence > 0.0 ? shown.confidence : QString();
        case ParameterRowColumn::Limits:
            return shown.limits;
        case ParameterRowColumn::Coefficient:
            return shown.coefficient;
        case ParameterRowColumn::Component:
            return shown.component;
    }
    return QString();
}

// An emptied u takes with it what it stood for: its limits, the confidence
// they were at and its component.
void clearUncertainty(Analysis& a, int m, int row, ParameterRowCells& cells) {
    ParameterRow& p = a.system[m].row(row);
    // The coefficient is not touched: it does not depend on u and serves the next entry.
    p.ModuleParameterStdUncertainty = 0.0;
    p.ModuleParameterLimits = 0.0;
    p.ModuleParameterConfidence = 0.0;
    p.ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    cells.stdUncertainty.clear();
    cells.confidence.clear();
    cells.limits.clear();
    cells.component.clear();
}

int decimalsOf(const QString& text) {
    return ControlDecimalPlaces(text);
}

QString key(const QString& name) {
    // Names are matched without regard to case or outer blanks, so " Volt" and "volt" are one
    // variable.
    return name.trimmed().toCaseFolded();
}

}  // namespace

QString TypedValueFormat(double value, const QString& typed) {
    // Zero has no significant digits to count, so it gets a fixed format. An emptied coefficient
    // comes through here as 0 as well.
    if (value == 0.0)
        return QStringLiteral("#,##0.000");
    const double a = std::fabs(value);
    // The sign plays no part and the bound itself is excluded: 1e7 still gets a digit format,
    // -2.5e7 becomes "Scientific".
    if (a > 1e7)
        return QStringLiteral("Scientific");
    return SignificantDigitsFormat(value, kRowTolerance, FormatLike(typed.trimmed()));
}

QString ComponentText(double u, const QString& uFormat, double coefficient) {
    // Written as !(u > 0.0) so that a NaN gives an empty text too.
    if (!(u > 0.0) || coefficient == 0.0)
        return QString();
    // The sign of the coefficient is dropped: u = 0.02 with a coefficient of -3 gives 0.06. The
    // format starts from the decimals of u's own format.
    const double q = std::fabs(coefficient) * u;
    return formatNumber(q, SignificantDigitsFormat(q, kRowTolerance, DecimalPlacesOf(uFormat)));
}

// Builds the texts from the stored numbers alone and changes nothing in the row. A row outside the
// tables gives empty texts.
ParameterRowCells StoredParameterRowCells(const Analysis& a, int m, int row) {
    ParameterRowCells c;
    if (!validRow(m, row))
        return c;
    const double u = a.system[m].row(row).ModuleParameterStdUncertainty;
    const double coefficient = a.system[m].row(row).ModuleParameterCoefficient;
    const QString& uFormat = a.system[m].row(row).ModuleParameterStdUncertaintyFormat;
    if (u > 0.0) {
        c.stdUncertainty = formatNumber(u, uFormat);
        const QString units = a.system[m].row(row).ModuleParameterNominalUnits.trimmed();
        if (!units.isEmpty())
            c.stdUncertainty += QLatin1Char(' ') + units;
    }
    // The confidence is filled in even at 0, whereas the other cells stay empty for a zero value.
    c.confidence = formatNumber(a.system[m].row(row).ModuleParameterConfidence,
                                a.system[m].row(row).ModuleParameterConfidenceFormat);
    if (a.system[m].row(row).ModuleParameterLimits > 0.0)
        c.limits = formatNumber(a.system[m].row(row).ModuleParameterLimits,
                                a.system[m].row(row).ModuleParameterLimitsFormat);
    if (coefficient != 0.0)
        c.coefficient =
            formatNumber(coefficient, a.system[m].row(row).ModuleParameterCoefficientFormat);
    c.component = ComponentText(u, uFormat, coefficient);
    return c;
}

Refusals LimitsToStandardUncertainty(Analysis& a, int m, int row, ParameterRowCells& cells) {
    Refusals out;
    if (!validRow(m, row))
        return out;
    // The limits are read from the cell text, not from the stored row, so a caller that changes
    // them has to fill the cell before calling.
    double limits = ControlNumber(cells.limits);
    if (limits < 0.0) {
        out.push_back(refusal(kLimitsRefusalText, kLimitsRefusalTitle));
        // The conversion does not stop here: it continues with the stored limits, and the refusal
        // is returned along with the result.
        limits = a.system[m].row(row).ModuleParameterLimits;
        cells.limits = formatNumber(limits, a.system[m].row(row).ModuleParameterLimitsFormat);
    }
    const double p = checkedConfidence(a, m, row, cells, out);
    // u asks for as many decimals as the most detailed cell, one more than the confidence has, and
    // no fewer than 3. rowValueFormat may still adjust that to the size of u.
    const int n = std::max({decimalsOf(cells.stdUncertainty), decimalsOf(cells.limits),
                            decimalsOf(cells.coefficient), decimalsOf(cells.confidence) + 1, 3});
    // At 95 percent without degrees of freedom, limits of 0.0392 give 0.0392 / 1.96 = 0.02. At 100
    // percent the limits are taken as the bounds of a rectangular distribution: 0.1732 / 1.732 =
    // 0.1.
    double u = 0.0;
    // Without limits or a confidence there is no u. The test also keeps a coverage factor of 0 out
    // of the division below.
    if (limits == 0.0 || p == 0.0)
        u = 0.0;
    else if (p >= 100.0)
        u = limits / std::sqrt(3.0);
    else
        u = limits / coverageFactor(p, a.system[m].row(row).ModuleParameterDegFreedom, true);
    const QString format = rowValueFormat(u, n);
    a.system[m].row(row).ModuleParameterStdUncertainty = u;
    a.system[m].row(row).ModuleParameterStdUncertaintyFormat = format;
    cells.stdUncertainty = u > 0.0 ? formatNumber(u, format) : QString();
    const double coefficient = a.system[m].row(row).ModuleParameterCoefficient;
    cells.component = ComponentText(u, format, coefficient);
    return out;
}

Refusals StandardUncertaintyToLimits(Analysis& a, int m, int row, ParameterRowCells& cells) {
    Refusals out;
    if (!validRow(m, row))
        return out;
    // u is read from the stored row, while the confidence comes from the cell; a new u must
    // therefore be stored before this is called.
    const double u = a.system[m].row(row).ModuleParameterStdUncertainty;
    // A negative uncertainty is never used: its limits would be negative.
    if (!(u >= 0.0)) {
        // A NaN ends up here too, as it fails u >= 0.0. Nothing has been stored at this point.
        out.push_back(refusal(kSigmaRefusalText, kSigmaRefusalTitle));
        return out;
    }
    // An uncertainty of 0 (a worksheet's total of 0) has limits of 0.
    if (u == 0.0) {
        a.system[m].row(row).ModuleParameterLimits = 0.0;
        cells.limits.clear();
        return out;
    }
    const double p = checkedConfidence(a, m, row, cells, out);
    // The limits start at 3 decimals and follow the component and the coefficient if those show
    // more. A confidence with two decimals asks for 4.
    int n = 3;
    if (ControlNumber(cells.component) != 0.0)
        n = std::max(n, decimalsOf(cells.component));
    if (ControlNumber(cells.coefficient) != 0.0)
        n = std::max(n, decimalsOf(cells.coefficient));
    if (p != 0.0)
        n = std::max(n, decimalsOf(cells.confidence) + 2);
    double limits = 0.0;
    if (p == 0.0) {
        limits = 0.0;
    } else if (p >= 100.0) {
        // The counterpart of the division in LimitsToStandardUncertainty: u = 0.1 gives limits of
        // 0.1732.
        limits = std::sqrt(3.0) * u;
    } else {
        // The row's degrees of freedom give Student's t, also after the
        // analyst typed over a worksheet's uncertainty, as the limits'
        // conversion back does.
        const double dof = a.system[m].row(row).ModuleParameterDegFreedom;
        // u = 0.02 at 95 percent without degrees of freedom gives 1.96 x 0.02 = 0.0392.
        const double k = coverageFactor(p, dof, true);
        // The factor is recorded just when it is a Student's t. The bounds repeat those in
        // coverageFactor, so the two tests have to change together.
        if (a.system[m].row(row).ModuleParameterFromWorksheet != 0 && dof > 0.0 && dof < 4999.0)
            a.system[m].row(row).ModuleWorksheetTStatistic = k;
        limits = k * u;
    }
    const QString format = rowValueFormat(limits, n);
    a.system[m].row(row).ModuleParameterLimits = limits;
    a.system[m].row(row).ModuleParameterLimitsFormat = format;
    cells.limits = limits > 0.0 ? formatNumber(limits, format) : QString();
    return out;
}

Refusals EnterParameterRowValue(Analysis& a, int m, int row, ParameterRowColumn column,
                                const QString& typed, ParameterRowCells& cells) {
    if (!validRow(m, row))
        return {};
    // The percent sign and the units belong to the display and are cut off before parsing: "95 %"
    // becomes "95" and "0.02 V" becomes "0.02".
    QString plain = typed.trimmed();
    if (column == ParameterRowColumn::Confidence && plain.endsWith(QLatin1Char('%')))
        plain = plain.chopped(1).trimmed();
    // The uncertainty cell shows the row's units after the number.
    const QString units = a.system[m].row(row).ModuleParameterNominalUnits.trimmed();
    if (column == ParameterRowColumn::StdUncertainty && !units.isEmpty() && plain.endsWith(units))
        plain = plain.chopped(units.size()).trimmed();
    // The text the cell shows for the stored value stands for that value in
    // full: a u of 1.1012082465927616e-05 shown as 0.00001101208247, a
    // coefficient of 26214.400005 shown as 26,214, or the 68.2689...% of
    // k = 1 shown as 68.27, is not changed to what it shows by a cell taken
    // as it stands in a row shown as stored.
    if (plain == shownNumberText(a, m, row, column) &&
        sameTexts(cells, StoredParameterRowCells(a, m, row)))
        return {};
    // The return above also leaves the Entered and FromWorksheet flags alone, so passing through
    // an unchanged cell does not turn a worksheet value into a typed one. From here on a blank
    // text is an entry that clears the value.
    const bool blank = plain.isEmpty();
    // The whole entry is one number: "x1" or "1x" is no limit, nor is a
    // number beyond the range of a double ("1e309").
    ShownNumber n = ReadShownNumber(plain);
    n.isNumber = n.isNumber && isNumericText(plain) && std::isfinite(n.value);
    // Written as a number under the regional separators, but past the
    // largest one ("1e309"); "1.5" is no German number at all.
    const QString point = QRegularExpression::escape(decimalSeparatorInUse());
    // Both places of %1 receive the escaped separator: with a comma, "1,5", "1," and ",5e3" match
    // and "1.5" does not.
    const QRegularExpression numberForm(
        QStringLiteral(R"(^[+-]?(\d+(%1)?\d*|(%1)\d+)([eE][+-]?\d+)?$)").arg(point));
    const bool numeric = n.isNumber || numberForm.match(plain).hasMatch();
    // A text that is no number gets the refusal every number box gives; an
    // overflow is told under the column's title, and a number out of the
    // column's range keeps the column's message.
    if (!blank && !numeric)
        return {refusal(TypedNumberRefusal(plain), kTypedNumberRefusalTitle)};
    // The coefficient is left out because its own case below refuses whatever is not a usable
    // number.
    if (!blank && column != ParameterRowColumn::Coefficient && !n.isNumber) {
        const QString title = column == ParameterRowColumn::StdUncertainty ? kSigmaRefusalTitle
                              : column == ParameterRowColumn::Confidence  ? kConfidenceRefusalTitle
                              : column == ParameterRowColumn::Limits      ? kLimitsRefusalTitle
                                                                          : kComponentRefusalTitle;
        return {refusal(kRowValueOutOfRangeText, title)};
    }
    // Texts are worked out in `next` and handed over when a case finishes, and each case checks
    // its range before it writes to the row, so an early refusal changes nothing. A refusal from
    // one of the conversions comes later, when the entered value is already stored.
    ParameterRowCells next = cells;
    switch (column) {
        case ParameterRowColumn::StdUncertainty: {
            // Zero is refused like a negative number; u is removed by emptying the cell.
            if (!blank && (!n.isNumber || !(n.value > 0.0)))
                return {refusal(kSigmaRefusalText, kSigmaRefusalTitle)};
            if (!blank)
                a.system[m].row(row).ModuleParameterStdUncertaintyFormat =
                    TypedValueFormat(n.value, plain);
            a.system[m].row(row).ModuleParameterStdUncertainty = blank ? 0.0 : n.value;
            // These flags decide what later entries recompute: a row entered by its uncertainty
            // keeps u and derives the limits, a row entered by its limits does the reverse. -1
            // means set, and the tests here compare with 0. A typed value is no longer a
            // worksheet's.
            a.system[m].row(row).ModuleParameterUncertaintyEntered = -1;
            a.system[m].row(row).ModuleParameterLimitsEntered = 0;
            a.system[m].row(row).ModuleParameterFromWorksheet = 0;
            next.stdUncertainty = plain;
            if (blank) {
                clearUncertainty(a, m, row, next);
                cells = next;
                return {};
            }
            next.stdUncertainty =
                formatNumber(n.value, a.system[m].row(row).ModuleParameterStdUncertaintyFormat);
            // Filled before the conversion, which counts the component's decimals for the limits.
            // Without degrees of freedom, u = 0.02 with a coefficient of 3 at 95 percent gives a
            // component of 0.06 and limits of 0.0392.
            next.component =
                ComponentText(n.value, a.system[m].row(row).ModuleParameterStdUncertaintyFormat,
                              a.system[m].row(row).ModuleParameterCoefficient);
            Refusals out = StandardUncertaintyToLimits(a, m, row, next);
            cells = next;
            return out;
        }
        case ParameterRowColumn::Confidence: {
            if (!blank && (!n.isNumber || n.value < 0.0 || n.value > 100.0))
                return {refusal(kConfidenceRefusalText, kConfidenceRefusalTitle)};
            a.system[m].row(row).ModuleParameterConfidence = blank ? 0.0 : n.value;
            a.system[m].row(row).ModuleParameterConfidenceFormat =
                blank ? QStringLiteral("0.00") : n.format;
            // checkedConfidence reads this cell, so it must hold the new text before either
            // conversion runs; otherwise the old confidence would be used.
            next.confidence = plain;
            Refusals out;
            // Worksheet values keep their u and degrees of freedom.
            if (a.system[m].row(row).ModuleParameterUncertaintyEntered != 0 ||
                a.system[m].row(row).ModuleParameterFromWorksheet != 0) {
                // With u kept, a higher confidence widens the limits: without degrees of freedom,
                // u = 0.02 has limits of 0.0392 at 95 percent and 0.0515 at 99. If there is no u,
                // the limits stay as stored.
                if (a.system[m].row(row).ModuleParameterStdUncertainty > 0.0)
                    out = StandardUncertaintyToLimits(a, m, row, next);
            } else {
                // With the limits kept, a higher confidence lowers u: limits of 0.0392 give 0.02
                // at 95 percent and about 0.0152 at 99.
                out = LimitsToStandardUncertainty(a, m, row, next);
            }
            // A typed 0 is accepted but treated like an emptied cell: it is shown blank and gets
            // the same format that clearUncertainty sets.
            if (!(a.system[m].row(row).ModuleParameterConfidence > 0.0)) {
                next.confidence.clear();
                a.system[m].row(row).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
            }
            cells = next;
            return out;
        }
        case ParameterRowColumn::Limits: {
            if (!blank && (!n.isNumber || !(n.value > 0.0)))
                return {refusal(kLimitsRefusalText, kLimitsRefusalTitle)};
            // A blank entry takes the same path: limits of 0 make u 0 and empty the uncertainty
            // and component cells, while the confidence stays.
            a.system[m].row(row).ModuleParameterLimits = blank ? 0.0 : n.value;
            if (!blank)
                a.system[m].row(row).ModuleParameterLimitsFormat = TypedValueFormat(n.value, plain);
            a.system[m].row(row).ModuleParameterLimitsEntered = -1;
            a.system[m].row(row).ModuleParameterUncertaintyEntered = 0;
            a.system[m].row(row).ModuleParameterFromWorksheet = 0;
            next.limits =
                blank ? QString()
                      : formatNumber(n.value, a.system[m].row(row).ModuleParameterLimitsFormat);
            Refusals out = LimitsToStandardUncertainty(a, m, row, next);
            cells = next;
            return out;
        }
        case ParameterRowColumn::Coefficient: {
            if (!blank && !n.isNumber)
                return {refusal(kCoefficientRefusalText, kCoefficientRefusalTitle)};
            // Negative and zero coefficients are both accepted; zero shows as an empty cell and
            // empties the component as well.
            const double c = blank ? 0.0 : n.value;
            a.system[m].row(row).ModuleParameterCoefficient = c;
            a.system[m].row(row).ModuleParameterCoefficientFormat = TypedValueFormat(c, plain);
            next.coefficient =
                c == 0.0 ? QString()
                         : formatNumber(c, a.system[m].row(row).ModuleParameterCoefficientFormat);
            Refusals out;
            // Typed limits carry u; a typed u stays as it is.
            if (a.system[m].row(row).ModuleParameterLimitsEntered != 0)
                out = LimitsToStandardUncertainty(a, m, row, next);
            // Worked out after the conversion, which may have changed u's format: u itself does
            // not depend on the coefficient, but its decimals take the coefficient cell into
            // account.
            next.component =
                ComponentText(a.system[m].row(row).ModuleParameterStdUncertainty,
                              a.system[m].row(row).ModuleParameterStdUncertaintyFormat, c);
            cells = next;
            return out;
        }
        case ParameterRowColumn::Component: {
            if (!blank && (!n.isNumber || !(n.value > 0.0)))
                return {refusal(kComponentRefusalText, kComponentRefusalTitle)};
            a.system[m].row(row).ModuleParameterUncertaintyEntered = -1;
            a.system[m].row(row).ModuleParameterLimitsEntered = 0;
            a.system[m].row(row).ModuleParameterFromWorksheet = 0;
            double c = a.system[m].row(row).ModuleParameterCoefficient;
            // The component is divided by the coefficient below, so a coefficient of 0 becomes 1.
            // This happens for a blank entry too.
            if (c == 0.0) {
                c = 1.0;
                a.system[m].row(row).ModuleParameterCoefficient = c;
                a.system[m].row(row).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.000");
                next.coefficient =
                    formatNumber(c, a.system[m].row(row).ModuleParameterCoefficientFormat);
            }
            if (blank) {
                clearUncertainty(a, m, row, next);
                cells = next;
                return {};
            }
            // u is never negative: the component is |c| u.
            const double u = n.value / std::fabs(c);
            const QString format = TypedValueFormat(n.value, plain);
            // 0.06 entered with a coefficient of -3 stores u = 0.06 / 3 = 0.02.
            // StandardUncertaintyToLimits reads the stored u, so it has to be written first.
            a.system[m].row(row).ModuleParameterStdUncertainty = u;
            a.system[m].row(row).ModuleParameterStdUncertaintyFormat = format;
            next.stdUncertainty = formatNumber(u, format);
            next.component = formatNumber(n.value, format);
            Refusals out = StandardUncertaintyToLimits(a, m, row, next);
            cells = next;
            return out;
        }
    }
    // Reached just for a column value outside the enumeration, as the cases above all return.
    return {};
}

AddedParameters AddParametersFromEquation(QStringList& names, const QStringList& variables,
                                          const QString& inputVariable) {
    AddedParameters added;
    // Row r is names[r - 1]. The padding makes these indexes valid for a shorter list and stays in
    // the caller's list afterwards.
    while (names.size() < kLastParameterRow)
        names.append(QString());
    int last = 0;
    // Finds the last used row, so that gaps between parameters can be told from the unused rows at
    // the end.
    for (int r = kLastParameterRow; r >= 1; --r) {
        if (!names[r - 1].trimmed().isEmpty()) {
            last = r;
            break;
        }
    }
    const QString input = key(inputVariable);
    for (const QString& v : variables) {
        const QString k = key(v);
        if (k.isEmpty() || (!input.isEmpty() && k == input))
            continue;
        int free = 0;
        bool present = false;
        // Does not stop at a gap, because a later row may already hold the name; `free` ends up as
        // the highest gap. With rows a, blank, blank, b, three new variables go to rows 3, 2 and
        // 5.
        for (int r = 1; r <= last; ++r) {
            const QString have = key(names[r - 1]);
            if (have.isEmpty())
                free = r;
            else if (have == k)
                present = true;
        }
        // Names placed earlier in this call are found too, so a variable repeated in the equation
        // gets one row.
        if (present)
            continue;
        int target = free;
        if (target == 0) {
            // The module is full when its last row is used and no gap is left. The loop still goes
            // on, since a later variable may already be present and then need not be reported.
            if (last >= kLastParameterRow) {
                added.notPlaced.append(v.trimmed());
                continue;
            }
            target = ++last;
        }
        names[target - 1] = v.trimmed();
        added.rows.push_back(target);
    }
    return added;
}

std::optional<Refusal> NotPlacedParametersRefusal(const AddedParameters& added) {
    // The variables that fitted are already in their rows; this just names the rest, as in "A
    // module has at most 30 parameters; not added: x, y."
    if (added.notPlaced.isEmpty())
        return std::nullopt;
    return Refusal{QStringLiteral("Add Parameters"),
                   QStringLiteral("A module has at most %1 parameters; not added: %2.")
                       .arg(kLastParameterRow)
                       .arg(added.notPlaced.join(QStringLiteral(", "))),
                   MsgIcon::Information};
}
