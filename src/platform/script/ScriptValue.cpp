/*
 * Converts script values between numbers, text, 32-bit integers and truth values, and turns error
 * numbers into exceptions. Text becomes a number in two stages: parseNumber checks the form and
 * takes off the sign, then decimalValue computes the magnitude. The way back goes through
 * decimalText, which toString calls with 15 digits. Conversions that can't give a result end in
 * raiseScriptError, which throws a ScriptException, while parseNumber itself only returns false.
 */
#include "platform/script/ScriptValue.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Halves to the even neighbour, as the language rounds to integers.
double roundHalfEven(double v) {
    // This follows the floating-point environment of the thread, so code that changes the rounding
    // mode also changes toLong. With the default, 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
}

}  // namespace

std::int32_t ScriptValue::toLong() const {
    if (type_ == Type::Long || type_ == Type::Boolean)
        return i_;
    // Rounding comes before the range test, so the limits apply to the rounded value: 2147483647.4
    // still fits, while 2147483647.5 rounds to 2147483648 and overflows.
    double v = roundHalfEven(toDouble());
    // Written as a negated range so that NaN, for which both comparisons are false, also raises
    // Overflow and doesn't reach the cast, which would be undefined for it.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        raiseScriptError(ScriptErrorCode::Overflow);
    return static_cast<std::int32_t>(v);
}

QString ScriptValue::toString() const {
    switch (type_) {
        case Type::Empty:
            return QString();
        case Type::Boolean:
            return i_ ? QStringLiteral("True") : QStringLiteral("False");
        case Type::Long:
            return QString::number(i_);
        case Type::String:
            return s_;
        case Type::Double:
            break;
    }
    // NaN and the infinities are handled first because decimalText would give them the library's
    // own spellings.
    if (std::isnan(d_))
        return QStringLiteral("NaN");
    if (std::isinf(d_))
        return d_ > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Fifteen digits hide the binary rounding noise: 0.1 + 0.2 prints as 0.3. Text made here
    // therefore need not read back as exactly the same double.
    QString text = decimalText(d_, 15);
    // A negative zero keeps its sign in decimalText, but a script should see a plain 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

bool ScriptValue::toBool() const {
    // The words are matched in any case and with blanks around them. Other strings go on to the
    // numeric test below, so "0" is false and "2" is true.
    if (type_ == Type::String) {
        QString t = s_.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

// Returns false for text that isn't a number and leaves value untouched then. Blanks around the
// number are ignored, and empty text is not a number.
bool ScriptValue::parseNumber(const QString& text, double& value) {
    QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    const char* p = bytes.constData();
    bool negative = false;
    // The sign is taken off here and applied at the end, since std::from_chars accepts no leading
    // plus and the &H and &O forms start after the sign.
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p[0] == '&' && (p[1] == 'H' || p[1] == 'h' || p[1] == 'O' || p[1] == 'o')) {
        int base = (p[1] == 'H' || p[1] == 'h') ? 16 : 8;
        p += 2;
        if (!*p)
            return false;
        char* end = nullptr;
        unsigned long long v = std::strtoull(p, &end, base);
        // Rejects leftover characters, such as the 9 in "&O19", and more than 32 bits. strtoull
        // returns its largest value when it overflows, so very long digit strings fail this test
        // too.
        if (*end || v > 0xFFFFFFFFull)
            return false;
        // The 32 bits are read as a signed number: &HFFFFFFFF gives -1 and &H7FFFFFFF gives
        // 2147483647.
        double d = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        value = negative ? -d : d;
        return true;
    }
    // Only digits, one point and an exponent: strtod would take "inf", "nan" and hex.
    const char* q = p;
    bool digits = false;
    while (*q >= '0' && *q <= '9') {
        ++q;
        digits = true;
    }
    if (*q == '.') {
        ++q;
        while (*q >= '0' && *q <= '9') {
            ++q;
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass but "." alone
    // doesn't.
    if (!digits)
        return false;
    if (*q == 'e' || *q == 'E' || *q == 'd' || *q == 'D') {
        ++q;
        if (*q == '+' || *q == '-')
            ++q;
        if (!(*q >= '0' && *q <= '9'))
            return false;
        while (*q >= '0' && *q <= '9')
            ++q;
    }
    if (*q)
        return false;
    QByteArray copy(p, static_cast<int>(q - p));
    // An exponent may be written with d, which std::from_chars doesn't know: "1d3" becomes "1e3",
    // or 1000.
    copy.replace('d', 'e').replace('D', 'e');
    double d = decimalValue(copy);
    // A number too large for a double counts as no number, whereas one too small has become 0 and
    // is accepted.
    if (std::isinf(d))
        return false;
    value = negative ? -d : d;
    return true;
}

// Reads decimal text independently of the locale. Text that doesn't start with a number gives 0,
// so callers check the form first. The result can be infinite, which parseNumber tests for.
double ScriptValue::decimalValue(const QByteArray& text) {
    const char* first = text.constData();
    const char* last = first + text.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc())
        return value;
    // On a range error std::from_chars leaves value unmodified and doesn't tell overflow from
    // underflow, so the code below has to work that out.
    if (error != std::errc::result_out_of_range)
        return 0.0;
    // Out of range: too large or too small, by the place of the first
    // significant digit plus the exponent.
    int place = 0;
    // place becomes the power of ten of the first significant digit: 3 for "1234.5" and -3 for
    // "0.001". Thus "0.001e400" has -3 + 400 = 397 and is too large, while "1e-400" has -400 and
    // is too small.
    bool seenPoint = false, seenDigit = false;
    const char* p = first;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenDigit && *p == '0') {
            if (seenPoint)
                --place;
        } else if (!seenDigit) {
            seenDigit = true;
            if (seenPoint)
                --place;
        } else if (!seenPoint) {
            ++place;
        }
    }
    long exponent = 0;
    if (p < last) {
        ++p;
        const bool negative = p < last && *p == '-';
        if (p < last && (*p == '+' || *p == '-'))
            ++p;
        // Stopping once the exponent reaches 100000 keeps it below a million, so a long run of
        // exponent digits can't overflow the long.
        for (; p < last && exponent < 100000; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return place + exponent >= 0 ? HUGE_VAL : 0.0;
}

// The general format switches to an exponent when the decimal one is below -4 or not less than
// significantDigits. With 15 digits, 1e14 is written out in full and 1e15 becomes "1E+15". The
// buffer has ample room for that; a much larger digit count would need a bigger one.
QString ScriptValue::decimalText(double value, int significantDigits) {
    char buf[48];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
    // The exponent has two digits or more, as the language writes it ("1E-05").
    QByteArray text(buf, static_cast<int>(result.ptr - buf));
    return QString::fromLatin1(text.replace('e', 'E'));
}

double ScriptValue::stringToDouble(const QString& text) {
    double v = 0.0;
    if (!parseNumber(text, v))
        raiseScriptError(ScriptErrorCode::TypeMismatch);
    return v;
}

// Serves both syntax and run-time errors. A number without a case here gets the general text, so a
// new error code needs its own case to be described.
QString scriptErrorDescription(int number) {
    using namespace ScriptErrorCode;
    switch (number) {
        case InvalidCall:
            return QStringLiteral("Invalid procedure call or argument");
        case Overflow:
            return QStringLiteral("Overflow");
        case OutOfStack:
            return QStringLiteral("Out of stack space");
        case DivisionByZero:
            return QStringLiteral("Division by zero");
        case TypeMismatch:
            return QStringLiteral("Type mismatch");
        case NotDefined:
            return QStringLiteral("Sub or Function not defined");
        case UnsupportedMember:
            return QStringLiteral("Object doesn't support this property or method");
        case WrongArgumentCount:
            return QStringLiteral("Wrong number of arguments or invalid property assignment");
        case UndefinedVariable:
            return QStringLiteral("Variable is undefined");
        case StepBudgetExceeded:
            return QStringLiteral("The script ran too long and was stopped");
        case CodeTooLong:
            return QStringLiteral("The script text is too long");
        case SyntaxError:
            return QStringLiteral("Syntax error");
        case ExpectedOpenParen:
            return QStringLiteral("Expected '('");
        case ExpectedCloseParen:
            return QStringLiteral("Expected ')'");
        case ExpectedIdentifier:
            return QStringLiteral("Expected identifier");
        case ExpectedEquals:
            return QStringLiteral("Expected '='");
        case ExpectedIf:
            return QStringLiteral("Expected 'If'");
        case ExpectedTo:
            return QStringLiteral("Expected 'To'");
        case ExpectedEnd:
            return QStringLiteral("Expected 'End'");
        case ExpectedFunction:
            return QStringLiteral("Expected 'Function'");
        case ExpectedSub:
            return QStringLiteral("Expected 'Sub'");
        case ExpectedThen:
            return QStringLiteral("Expected 'Then'");
        case ExpectedWend:
            return QStringLiteral("Expected 'Wend'");
        case ExpectedLoop:
            return QStringLiteral("Expected 'Loop'");
        case ExpectedNext:
            return QStringLiteral("Expected 'Next'");
        case ExpectedStatement:
            return QStringLiteral("Expected statement");
        case ExpectedEndOfStatement:
            return QStringLiteral("Expected end of statement");
        case ExpectedExpression:
            return QStringLiteral("Expected expression");
        case InvalidCharacter:
            return QStringLiteral("Invalid character");
        case UnterminatedString:
            return QStringLiteral("Unterminated string constant");
        case NameRedefined:
            return QStringLiteral("Name redefined");
        case InvalidExit:
            return QStringLiteral("Invalid 'exit' statement");
        case Unsupported:
            return QStringLiteral("This statement is not supported in equations");
        default:
            return QStringLiteral("Unknown runtime error");
    }
}

// Never returns. A detail is appended in quotes, as in "Type mismatch: 'abc'".
void raiseScriptError(int number, const QString& detail) {
    QString text = scriptErrorDescription(number);
    if (!detail.isEmpty())
        text += QStringLiteral(": '") + detail + QLatin1Char('\'');
    throw ScriptException{number, text};
}

// Throws the same number as raiseScriptError would for an overflow, but takes a ready text and
// skips the lookup.
void raiseOverflow() {
    throw ScriptException{ScriptErrorCode::Overflow, kOverflowDescription};
}

// Keeps the NotDefined number, so handlers that test the number see no difference, but replaces
// the usual description with one that names the function.
void raiseUnknownFunction(const QString& name) {
    throw ScriptException{ScriptErrorCode::NotDefined,
                          QStringLiteral("Unknown function: '") + name + QLatin1Char('\'')};
}
