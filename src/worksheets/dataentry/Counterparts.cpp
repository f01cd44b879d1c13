#include "worksheets/dataentry/Counterparts.h"

#include <algorithm>

#include "core/Statistics.h"
#include "model/RandomSample.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/FixedDecimals.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kExcludedMark = QStringLiteral(" *");

QString numberText(double value, int decimals) {
    return formatNumber(value, DecimalFormat(decimals));
}

}  // namespace

RowCounterpart updateRowValues(const CounterpartUnits& u, int column, const RowPair& row) {
    RowCounterpart r;
    r.texts = row;
    if (column != 1 && column != 2)
        return r;
    const QString typed = column == 1 ? row.measured : row.deviation;
    if (typed.trimmed().isEmpty()) {
        (column == 1 ? r.texts.deviation : r.texts.measured).clear();
        return r;
    }
    // Read once; the test of a number differs from the value's reading only
    // for a text with blanks around it.
    const ShownNumber shown = ReadShownValue(typed);
    const bool blanksAround = typed.front().isSpace() || typed.back().isSpace();
    if (!(blanksAround ? isSampleNumberText(typed) : shown.isNumber)) {
        r.notANumber = true;
        return r;
    }
    const bool star = typed.contains(QLatin1Char('*'));
    const double x = shown.value;
    const double n = u.nominal;
    if (column == 1) {
        const int d = std::max<int>(shown.decimals, u.nominalDecimals - u.measurementShift);
        // A pasted column of readings mostly shows as typed already.
        r.texts.measured = !star && showsAsFixedDecimals(typed, d)
                               ? typed
                               : numberText(x, d) + (star ? kExcludedMark : QString());
        r.measured = x;
        const int deviationDecimals = d + u.measurementShift - u.deviationShift;
        const double v =
            !u.deviationPpm && u.measurementPpm ? x * n / 1.0e6 : x / u.measurementRatio;
        double e = RoundedDifference(v, n);
        if (!u.measurementPpm && u.deviationPpm)
            e = n == 0.0 ? 0.0 : e / n * 1.0e6;
        else
            e *= u.deviationRatio;
        r.texts.deviation = numberText(e, deviationDecimals);
        r.deviation = ControlNumber(r.texts.deviation);
    } else {
        r.deviation = x;
        const int measuredDecimals = u.deviationShift + shown.decimals - u.measurementShift;
        const double e = u.deviationPpm ? x * n / 1.0e6 : x / u.deviationRatio;
        double v = n + e;
        if (u.measurementPpm && !u.deviationPpm)
            v = n == 0.0 ? 0.0 : v / n * 1.0e6;
        else
            v *= u.measurementRatio;
        r.texts.measured = numberText(v, measuredDecimals) + (star ? kExcludedMark : QString());
        r.measured = ControlNumber(r.texts.measured);
    }
    r.written = true;
    return r;
}
