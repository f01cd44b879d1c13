// The built-in functions of the equation language.
#include <QDateTime>
#include <QHash>
#include <cmath>
#include <cstring>

#include "platform/script/ScriptParser.h"

namespace script {
namespace {

using Args = std::span<ScriptValue>;

// Infinity and not-a-number both end as the script's overflow error, so neither becomes a value.
ScriptValue finite(double v) {
    if (!std::isfinite(v))
        raiseOverflow();
    return ScriptValue(v);
}

// The types whose value is a whole number already. Abs, Fix, Int and Round give a Long for them
// instead of going through a double.
bool isIntegral(const ScriptValue& v) {
    return v.type() == ScriptValue::Type::Long || v.type() == ScriptValue::Type::Boolean ||
           v.type() == ScriptValue::Type::Empty;
}

ScriptValue fnAbs(Args a) {
    // The magnitude of -2147483648 does not fit an int, so that one value takes the double path
    // and gives 2147483648 as a Double.
    if (isIntegral(a[0]) && a[0].rawLong() != INT32_MIN)
        return ScriptValue(std::abs(a[0].toLong()));
    return ScriptValue(std::fabs(a[0].toDouble()));
}
ScriptValue fnAtn(Args a) {
    return ScriptValue(std::atan(a[0].toDouble()));
}
ScriptValue fnCos(Args a) {
    return ScriptValue(std::cos(a[0].toDouble()));
}
ScriptValue fnSin(Args a) {
    return ScriptValue(std::sin(a[0].toDouble()));
}
ScriptValue fnTan(Args a) {
    return finite(std::tan(a[0].toDouble()));
}
ScriptValue fnExp(Args a) {
    return finite(std::exp(a[0].toDouble()));
}
ScriptValue fnLog(Args a) {
    const double x = a[0].toDouble();
    // Written as a negation so that not-a-number is refused along with zero and the negatives.
    if (!(x > 0))
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Log"));
    return ScriptValue(std::log(x));
}
ScriptValue fnSqr(Args a) {
    const double x = a[0].toDouble();
    if (x < 0)
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Sqr"));
    return ScriptValue(std::sqrt(x));
}
// Fix cuts toward zero and Int goes down: -2.5 gives -2 here and -3 in fnInt.
ScriptValue fnFix(Args a) {
    if (isIntegral(a[0]))
        return ScriptValue(a[0].toLong());
    return ScriptValue(std::trunc(a[0].toDouble()));
}
ScriptValue fnInt(Args a) {
    if (isIntegral(a[0]))
        return ScriptValue(a[0].toLong());
    return ScriptValue(std::floor(a[0].toDouble()));
}
ScriptValue fnSgn(Args a) {
    const double x = a[0].toDouble();
    return ScriptValue(x > 0 ? 1 : (x < 0 ? -1 : 0));
}
// nearbyint follows the floating-point rounding mode, by default halves to the even neighbour:
// Round(2.5) is 2, Round(3.5) is 4, and Round(0.125, 2) goes through 12.5 to 0.12.
ScriptValue fnRound(Args a) {
    const double x = a[0].toDouble();
    int places = 0;
    if (a.size() > 1)
        places = a[1].toLong();
    if (places < 0)
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Round"));
    if (places == 0) {
        if (isIntegral(a[0]))
            return ScriptValue(a[0].toLong());
        return ScriptValue(std::nearbyint(x));
    }
    if (places > 15)
        return ScriptValue(x);
    const double scale = std::pow(10.0, places);
    const double scaled = x * scale;
    // Scaling can overflow for a huge value, which has no decimals to round anyway, so it is
    // returned as it came.
    if (!std::isfinite(scaled))
        return ScriptValue(x);
    return ScriptValue(std::nearbyint(scaled) / scale);
}

// The language's own generator: a 24-bit linear congruential sequence.
struct RndState {
    // Only the low 24 bits are in use. Until the first draw `last` is 0, which is what Rnd(0) then
    // gives.
    std::uint32_t seed = 0x50000;
    double last = 0.0;
};
// One generator per thread, shared by all engines that run on it.
RndState& rnd() {
    thread_local RndState state;
    return state;
}
std::uint32_t singleBits(double x) {
    float f = static_cast<float>(x);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
// Zero repeats the last number. A negative argument replaces the seed before the draw, so the same
// argument gives the same number each time. A positive one, or none, just draws the next.
ScriptValue fnRnd(Args a) {
    RndState& r = rnd();
    double x = a.empty() ? 1.0 : a[0].toDouble();
    if (x == 0.0)
        return ScriptValue(r.last);
    if (x < 0) {
        const std::uint32_t bits = singleBits(x);
        r.seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    // The product may wrap at 32 bits without harm, since only the low 24 are kept. From the
    // starting seed the first draw is 0xB49EC3, and divided by 2^24 that is about 0.70555. The
    // result stays at or above 0 and below 1.
    r.seed = (r.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    r.last = r.seed / 16777216.0;
    return ScriptValue(r.last);
}
// Changes the seed but not `last`, so Rnd(0) right after it still repeats the number drawn before.
ScriptValue fnRandomize(Args a) {
    RndState& r = rnd();
    double x = a.empty()
                   ? static_cast<double>(QDateTime::currentMSecsSinceEpoch() % 86400000) / 1000.0
                   : a[0].toDouble();
    std::uint64_t all;
    std::memcpy(&all, &x, sizeof all);
    const std::uint32_t high = static_cast<std::uint32_t>(all >> 32);
    const std::uint32_t mix = ((high & 0xFFFF) ^ (high >> 16)) << 8;
    r.seed = ((r.seed & 0xFF00FFu) | (mix & 0xFFFF00u)) & 0xFFFFFF;
    return ScriptValue();
}

ScriptValue fnCDbl(Args a) {
    return ScriptValue(a[0].toDouble());
}
ScriptValue fnCSng(Args a) {
    const double x = a[0].toDouble();
    // Tested before the cast, because converting a double beyond float's range is undefined. The
    // result is still a Double, rounded to single precision: CSng(0.1) is 0.10000000149011612.
    if (std::fabs(x) > 3.402823466e38)
        raiseScriptError(ScriptErrorCode::Overflow, QStringLiteral("CSng"));
    return ScriptValue(static_cast<double>(static_cast<float>(x)));
}
ScriptValue fnCInt(Args a) {
    // Rounding comes before the range test: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and overflows.
    const double x = std::nearbyint(a[0].toDouble());
    if (!(x >= -32768.0 && x <= 32767.0))
        raiseScriptError(ScriptErrorCode::Overflow, QStringLiteral("CInt"));
    return ScriptValue(static_cast<int>(x));
}
ScriptValue fnCLng(Args a) {
    return ScriptValue(static_cast<int>(a[0].toLong()));
}
ScriptValue fnCStr(Args a) {
    return ScriptValue(a[0].toString());
}
ScriptValue fnCBool(Args a) {
    return ScriptValue(a[0].toBool());
}
ScriptValue fnIsNumeric(Args a) {
    if (a[0].isNumeric())
        return ScriptValue(true);
    double v;
    return ScriptValue(ScriptValue::parseNumber(a[0].rawString(), v));
}
ScriptValue fnIsEmpty(Args a) {
    return ScriptValue(a[0].isEmpty());
}
ScriptValue fnLen(Args a) {
    return ScriptValue(static_cast<int>(a[0].toString().size()));
}
// The length argument of Left, Right and Mid; a negative one raises an error here because QString
// would take it as "everything".
int count(const ScriptValue& v) {
    const int n = v.toLong();
    if (n < 0)
        raiseScriptError(ScriptErrorCode::InvalidCall);
    return n;
}
ScriptValue fnLeft(Args a) {
    return ScriptValue(a[0].toString().left(count(a[1])));
}
ScriptValue fnRight(Args a) {
    return ScriptValue(a[0].toString().right(count(a[1])));
}
ScriptValue fnMid(Args a) {
    const int start = a[1].toLong();
    if (start < 1)
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Mid"));
    const QString s = a[0].toString();
    return ScriptValue(a.size() > 2 ? s.mid(start - 1, count(a[2])) : s.mid(start - 1));
}
ScriptValue fnUCase(Args a) {
    return ScriptValue(a[0].toString().toUpper());
}
ScriptValue fnLCase(Args a) {
    return ScriptValue(a[0].toString().toLower());
}
// Only the blank character is trimmed; tabs and line breaks stay. A text of blanks alone ends with
// b equal to e and gives the empty text.
QString trimSpaces(const QString& s, bool left, bool right) {
    int b = 0, e = static_cast<int>(s.size());
    if (left)
        while (b < e && s[b] == ' ')
            ++b;
    if (right)
        while (e > b && s[e - 1] == ' ')
            --e;
    return s.mid(b, e - b);
}
ScriptValue fnTrim(Args a) {
    return ScriptValue(trimSpaces(a[0].toString(), true, true));
}
ScriptValue fnLTrim(Args a) {
    return ScriptValue(trimSpaces(a[0].toString(), true, false));
}
ScriptValue fnRTrim(Args a) {
    return ScriptValue(trimSpaces(a[0].toString(), false, true));
}
// The optional start position comes first and moves both texts one place along, hence k.
ScriptValue fnInStr(Args a) {
    int start = 1;
    size_t k = 0;
    if (a.size() == 3) {
        start = a[0].toLong();
        if (start < 1)
            raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("InStr"));
        k = 1;
    }
    const QString s = a[k].toString();
    const QString f = a[k + 1].toString();
    // With an empty text searched, even an empty f gives 0, since start is at least 1.
    if (start > s.size())
        return ScriptValue(0);
    // indexOf counts from 0 and gives -1 for a miss, so adding 1 yields the position or 0:
    // InStr(3, "banana", "an") is 4.
    return ScriptValue(static_cast<int>(s.indexOf(f, start - 1)) + 1);
}
ScriptValue fnChr(Args a) {
    const int n = a[0].toLong();
    if (n < 0 || n > 255)
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Chr"));
    return ScriptValue(QString(QChar(n)));
}
ScriptValue fnAsc(Args a) {
    const QString s = a[0].toString();
    if (s.isEmpty())
        raiseScriptError(ScriptErrorCode::InvalidCall, QStringLiteral("Asc"));
    return ScriptValue(static_cast<int>(s[0].unicode()));
}

// Names must be in lower case, as findBuiltin compares them exactly. The functions index their
// arguments unchecked and rely on the evaluator to enforce these counts. The evaluator's argument
// array holds three values, so a larger maximum needs a larger array there. A function with a
// state of its own must also be named in plainExpression, which excludes "rnd" and "randomize".
const Builtin kBuiltins[] = {
    {"abs", 1, 1, fnAbs},         {"atn", 1, 1, fnAtn},     {"cos", 1, 1, fnCos},
    {"exp", 1, 1, fnExp},         {"fix", 1, 1, fnFix},     {"int", 1, 1, fnInt},
    {"log", 1, 1, fnLog},         {"rnd", 0, 1, fnRnd},     {"randomize", 0, 1, fnRandomize},
    {"round", 1, 2, fnRound},     {"sgn", 1, 1, fnSgn},     {"sin", 1, 1, fnSin},
    {"sqr", 1, 1, fnSqr},         {"tan", 1, 1, fnTan},     {"cdbl", 1, 1, fnCDbl},
    {"csng", 1, 1, fnCSng},       {"cint", 1, 1, fnCInt},   {"clng", 1, 1, fnCLng},
    {"cstr", 1, 1, fnCStr},       {"cbool", 1, 1, fnCBool}, {"isnumeric", 1, 1, fnIsNumeric},
    {"isempty", 1, 1, fnIsEmpty}, {"len", 1, 1, fnLen},     {"left", 2, 2, fnLeft},
    {"right", 2, 2, fnRight},     {"mid", 2, 3, fnMid},     {"ucase", 1, 1, fnUCase},
    {"lcase", 1, 1, fnLCase},     {"trim", 1, 1, fnTrim},   {"ltrim", 1, 1, fnLTrim},
    {"rtrim", 1, 1, fnRTrim},     {"instr", 2, 3, fnInStr}, {"chr", 1, 1, fnChr},
    {"asc", 1, 1, fnAsc},
};

}  // namespace

// Expects a name already in lower case and gives null for an unknown one. The pointers lead into
// the static table, so expression trees can keep them.
const Builtin* findBuiltin(const QString& lowerName) {
    static const QHash<QString, const Builtin*> table = [] {
        QHash<QString, const Builtin*> t;
        for (const Builtin& b : kBuiltins)
            t.insert(QString::fromLatin1(b.name), &b);
        return t;
    }();
    return table.value(lowerName);
}

}  // namespace script
