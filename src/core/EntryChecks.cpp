/*
 * Turns the text of an entry box into a number and words what is wrong with it. numberEntryProblem
 * trims the text, sorts out digitless wording through isNoNumberText, then judges the size and
 * sign of what entryValue returns. entryValue relies on ControlNumber and parses the text again
 * only where a 0 may hide a number outside the range of a double.
 */
#include "core/EntryChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

bool isNoNumberText(const QString& text) {
    const QString t = text.trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    // Without a digit, one character outside this set is enough: "-x" is refused, while "-."
    // passes as unfinished.
    static const QString kStarts = QStringLiteral("+-.,eE% ");
    return std::any_of(t.begin(), t.end(), [](QChar c) { return !kStarts.contains(c); });
}

double entryValue(const QString& text) {
    const double v = ControlNumber(text);
    const QString t = text.trimmed();
    if (v != 0.0 || isNoNumberText(t) || !extractedNumberText(t).isEmpty())
        return v;
    // A number text that reads as nothing: out of range, too large or too small.
    QString plain = t;
    const QString thousands = thousandsSeparatorInUse();
    if (!thousands.isEmpty())
        plain.remove(thousands);
    plain.replace(decimalSeparatorInUse(), QStringLiteral("."));
    const QByteArray ascii = plain.toLatin1();
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    const bool negative = first != last && *first == '-';
    // from_chars accepts no leading plus; a minus is already kept in negative.
    if (first != last && (*first == '-' || *first == '+'))
        ++first;
    double read = 0.0;
    const auto [end, error] = std::from_chars(first, last, read);
    if (error != std::errc::result_out_of_range || end == first)
        return 0.0;
    // from_chars tells the range without the value: a tiny one has an exponent
    // with a minus.
    const char* e = std::find_if(first, end, [](char c) { return c == 'e' || c == 'E'; });
    // So "1e-400" gives 0, while "1e400" goes on to give infinity.
    if (e != end && e + 1 != end && e[1] == '-')
        return 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
}

std::optional<QString> numberEntryProblem(const QString& text, bool negativeAllowed) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (isNoNumberText(t))
        return QStringLiteral("Must be a number.");
    const double v = entryValue(t);
    // Size is tested before sign, so -1e200 gets this message even where negatives are refused.
    if (!std::isfinite(v) || std::fabs(v) >= kLargestEntry)
        return QStringLiteral("Must be less than 1E+100.");
    if (!negativeAllowed && v < 0.0)
        return QStringLiteral("Must be greater than or equal to zero.");
    return std::nullopt;
}
