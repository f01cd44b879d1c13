/*
 * Implements the two objects through which a running equation script reports results and calls
 * mathematical functions. A name is resolved to a member number, and invoke checks the argument
 * count before it converts and uses the arguments. Display members write through references into
 * the session, while mathematical members go through evaluate, where a bad argument is either
 * refused, giving 0 while the script runs on, or raises an error that ends the script. Both
 * objects are single shared instances, so addEquationObjects binds their targets before it
 * publishes them to an engine.
 */
#include "core/ScriptObjects.h"

#include <cmath>

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/script/ScriptEngine.h"

namespace {

// The literal the equations have always used for pi, not the full-precision value.
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = kPi / 2;

const QString kIllegalArgument = QStringLiteral("Illegal function argument.");

// Tells a refusal and gives the 0 that the member returns then.
double refuse(const RefusalReceiver& tell, const QString& text,
              const QString& title = kProgramTitle) {
    // An empty receiver is allowed: the refusal then goes untold and the caller still gets 0.
    if (tell)
        tell(Refusal{title, text, MsgIcon::None});
    return 0.0;
}

// The arithmetic of the script language: failures end the script.
double checked(double v) {
    // NaN becomes an invalid call and an infinity an overflow, so neither travels on into later
    // arithmetic.
    if (std::isnan(v))
        raiseScriptError(ScriptErrorCode::InvalidCall);
    if (std::isinf(v))
        raiseOverflow();
    return v;
}
double scriptLog(double x) {
    // Written as a negation so that NaN is caught together with zero and negative numbers.
    if (!(x > 0))
        raiseScriptError(ScriptErrorCode::InvalidCall);
    return std::log(x);
}
double scriptSqr(double x) {
    if (x < 0)
        raiseScriptError(ScriptErrorCode::InvalidCall);
    return std::sqrt(x);
}
double scriptDiv(double a, double b) {
    if (b == 0)
        raiseScriptError(ScriptErrorCode::DivisionByZero);
    return checked(a / b);
}
double sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Shared by Sinh and Csch. The bound of 300 keeps exp well inside the range of a double, at about
// 1.9e130, so neither e nor 1 / e needs a check.
double sinhOf(double x, const RefusalReceiver& tell) {
    if (std::fabs(x) > 300)
        return refuse(tell, QStringLiteral("Hyperbolic sine argument may cause overflow."));
    const double e = std::exp(x);
    return (e - 1 / e) / 2;
}

// The position of a name is its member number, so the order must match MathFunctions::Member; a
// name out of place would run another function. kDisplayNames follows DisplayClass::Member in the
// same way.
const char* const kMathNames[] = {"Arccos",    "Arcsin",  "Arccsc", "Cot",     "Csc",     "Sec",
                                  "Factorial", "Sinh",    "Log10",  "Cosh",    "Arccosh", "Arccot",
                                  "Arccoth",   "Arccsch", "Arcsec", "Arcsech", "Arcsinh", "Atnh",
                                  "Clg",       "Coth",    "Csch",   "Sech",    "Tanh"};
const char* const kDisplayNames[] = {"Clear", "Show", "ShowParameter", "ShowCoefficient"};

template <size_t N>
int indexOf(const char* const (&names)[N], const QString& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The units shown after a limit: the offset units of the parameter being edited.
template <typename Record>
QString offsetUnitsOf(const Record& record) {
    // Decided at compile time: a record type without OffsetUnits gives an empty unit instead of
    // failing to build.
    if constexpr (requires { record.OffsetUnits; }) {
        return record.OffsetUnits;
    } else {
        return QString();
    }
}
QString limitCaption(const ScriptResults& results, double value) {
    // A limit of exactly 0 shows as a single space, without number or unit.
    if (value == 0)
        return QStringLiteral(" ");
    return formatNumber(value, results.limitFormat) + QLatin1Char(' ') +
           offsetUnitsOf(results.workingParameter);
}

void requireArguments(std::span<ScriptValue> args, size_t n, const char* name) {
    if (args.size() != n)
        raiseScriptError(ScriptErrorCode::WrongArgumentCount, QLatin1String(name));
}

}  // namespace

int DisplayClass::memberIndex(const QString& name) const {
    return indexOf(kDisplayNames, name);
}

ScriptValue DisplayClass::invoke(int member, std::span<ScriptValue> args) {
    // The structure is const but its members are references, so the results can still be written.
    // It must be bound before the first call, as addEquationObjects does.
    const ScriptResults& results = *results_;
    switch (member) {
        case Clear:
            requireArguments(args, 0, "Clear");
            results.upperCaption.clear();
            break;
        case Show: {
            requireArguments(args, 2, "Show");
            // Both are converted first, so a value that is no number stores nothing.
            const double lower = args[0].toDouble();
            const double upper = args[1].toDouble();
            results.lowerCaption = limitCaption(results, lower);
            results.upperCaption = limitCaption(results, upper);
            results.upperLimit = upper;
            results.lowerLimit = lower;
            break;
        }
        case ShowParameter:
            requireArguments(args, 1, "ShowParameter");
            results.parameterValue = args[0].toDouble();
            break;
        case ShowCoefficient:
            requireArguments(args, 1, "ShowCoefficient");
            results.coefficientValue = args[0].toDouble();
            break;
        default:
            raiseScriptError(ScriptErrorCode::UnsupportedMember);
    }
    return ScriptValue();
}

int MathFunctions::memberIndex(const QString& name) const {
    return indexOf(kMathNames, name);
}

const char* MathFunctions::memberName(int member) {
    return member >= 0 && member < MemberCount ? kMathNames[member] : "";
}

ScriptValue MathFunctions::invoke(int member, std::span<ScriptValue> args) {
    // The range is tested first because the member then indexes kMathNames.
    if (member < 0 || member >= MemberCount)
        raiseScriptError(ScriptErrorCode::UnsupportedMember);
    requireArguments(args, 1, kMathNames[member]);
    return ScriptValue(evaluate(member, args[0].toDouble(), tell_));
}

double MathFunctions::evaluate(int member, double x, const RefusalReceiver& tell) {
    switch (member) {
        case Arccos:
            if (std::fabs(x) > 1)
                return refuse(tell, QStringLiteral("Inverse cosine argument out of range."),
                              kIllegalArgument);
            // At 1 and -1 the root below is 0 and would be divided by, so the end values are given
            // directly.
            if (x == 1)
                return 0;
            if (x == -1)
                return kPi;
            if (x == 0)
                return kHalfPi;
            // Arccos(0.5): the root is 0.8660, atan(-0.5774) is -0.5236, and adding pi/2 gives
            // 1.0472, which is pi/3.
            return std::atan(-x / std::sqrt(1 - x * x)) + kHalfPi;
        case Arcsin:
            if (std::fabs(x) > 1)
                return refuse(tell, QStringLiteral("Inverse sine argument out of range."),
                              kIllegalArgument);
            if (x == 1)
                return kHalfPi;
            if (x == -1)
                return -kHalfPi;
            if (x == 0)
                return 0;
            return std::atan(x / std::sqrt(1 - x * x));
        case Arccsc:
            // The ends 1 and -1 are refused too, since x * x - 1 would be 0 under the division.
            if (std::fabs(x) <= 1)
                return refuse(tell, QStringLiteral("Inverse cosecant argument out of range."),
                              kIllegalArgument);
            // The principal value: in (0, pi/2] for x > 1, in [-pi/2, 0) for x < -1.
            return std::atan(sgn(x) / scriptSqr(checked(x * x) - 1));
        case Cot: {
            const double t = std::tan(x);
            if (t == 0)
                return refuse(tell, QStringLiteral("Cotangent argument out of range."),
                              kIllegalArgument);
            return checked(1 / t);
        }
        case Csc: {
            const double s = std::sin(x);
            // Only an exact 0 is refused, so a rounded multiple of pi gives a large result
            // instead: for x = 3.14159265358979 the sine is about 3.2e-15 and the cosecant about
            // 3.1e14.
            if (s == 0)
                return refuse(tell, QStringLiteral("Cosecant argument out of range."),
                              kIllegalArgument);
            return checked(1 / s);
        }
        case Sec: {
            const double c = std::cos(x);
            if (c == 0)
                return refuse(tell, QStringLiteral("Secant argument out of range."),
                              kIllegalArgument);
            return checked(1 / c);
        }
        case Factorial: {
            // 170! is the largest factorial that a double can hold.
            if (x > 170)
                return refuse(
                    tell,
                    QStringLiteral("Factorials are not available for numbers greater than 170."));
            // 4.5 rounds to 4 and gives 24; 5.5 rounds to 6 and gives 720.
            const double rounded = std::nearbyint(x);  // halves to the even neighbour
            if (rounded < -32768)
                raiseScriptError(ScriptErrorCode::Overflow);
            const int n = static_cast<int>(rounded);
            double product = 1;
            // Runs zero times for n below 2, so 0, 1 and negative numbers give 1.
            for (int k = 2; k <= n; ++k)
                product *= k;
            return product;
        }
        case Sinh:
            return sinhOf(x, tell);
        case Log10:
            // Zero is refused and lets the script go on, but a negative number reaches scriptLog
            // and ends it. Clg treats the two cases the other way round.
            if (x == 0)
                return refuse(tell, QStringLiteral("Log argument is zero"),
                              QStringLiteral("Illegal Argument"));
            return scriptLog(x) / std::log(10.0);
        case Cosh: {
            if (std::fabs(x) > 300)
                return refuse(tell,
                              QStringLiteral("Hyperbolic cosine argument may cause overflow."));
            const double e = std::exp(x);
            return (1 / e + e) / 2;
        }
        case Arccosh:
            if (x < 1)
                return refuse(tell,
                              QStringLiteral("Inverse hyperbolic cosine argument out of range."),
                              kIllegalArgument);
            if (x == 1)
                return 0;
            // Arccosh(2) is ln(2 + 1.7321), about 1.3170. An x whose square overflows ends the
            // script in checked.
            return scriptLog(x + scriptSqr(checked(x * x) - 1));
        case Arccot:
            if (x == 0)
                return refuse(tell, QStringLiteral("Inverse cotangent argument out of range."),
                              kIllegalArgument);
            // The result lies between -pi/2 and pi/2 and takes the sign of x: Arccot(-1) is -pi/4,
            // not 3 pi/4.
            return std::atan(1 / x);
        case Arccoth: {
            const QString text =
                QStringLiteral("Inverse hyperbolic cotangent argument out of range.");
            // Tested before the division, which would otherwise end the script with a division by
            // zero instead of a refusal.
            if (x == 1)
                return refuse(tell, text, kIllegalArgument);
            // For x = 2 the ratio is 3 and the result ln(3) / 2, about 0.5493; for x = 0.5 it is
            // -3, which the next test refuses. Atnh below follows the same pattern with 1 - x as
            // the divisor.
            const double r = scriptDiv(x + 1, x - 1);
            if (r <= 0)
                return refuse(tell, text, kIllegalArgument);
            return scriptLog(r) / 2;
        }
        case Arccsch: {
            const QString text =
                QStringLiteral("Inverse hyperbolic cosecant argument out of range.");
            if (x == 0)
                return refuse(tell, text, kIllegalArgument);
            // The root takes the sign of x, so the ratio is positive on both sides: x = -1 gives
            // (-1.4142 + 1) / -1 = 0.4142 and the result -0.8814.
            const double r = scriptDiv(sgn(x) * scriptSqr(checked(x * x) + 1) + 1, x);
            if (r < 0)
                return refuse(tell, text, kIllegalArgument);
            return scriptLog(r);
        }
        case Arcsec:
            if (std::fabs(x) <= 1)
                return refuse(tell, QStringLiteral("Inverse secant argument out of range."),
                              kIllegalArgument);
            // 2 * atan(1) is pi/2 in full precision, unlike kHalfPi. Arcsec(2) is 1.5708 - 0.5236
            // = 1.0472.
            return 2 * std::atan(1.0) - std::atan(sgn(x) / scriptSqr(checked(x * x) - 1));
        case Arcsech: {
            const QString text = QStringLiteral("Inverse hyperbolic secant argument out of range.");
            if (std::fabs(x) > 1 || x == 0)
                return refuse(tell, text, kIllegalArgument);
            const double r = (std::sqrt(1 - x * x) + 1) / x;
            // A negative x from -1 up passes the first test but gives a negative ratio, so it is
            // refused here.
            if (r <= 0)
                return refuse(tell, text, kIllegalArgument);
            return scriptLog(r);
        }
        case Arcsinh:
            return scriptLog(x + scriptSqr(1 + checked(x * x)));
        case Atnh: {
            const QString text =
                QStringLiteral("Inverse hyperbolic tangent argument out of range.");
            if (x == 1)
                return refuse(tell, text, kIllegalArgument);
            const double r = scriptDiv(1 + x, 1 - x);
            if (r <= 0)
                return refuse(tell, text, kIllegalArgument);
            return scriptLog(r) / 2;
        }
        case Clg:
            if (x < 0)
                return refuse(tell, QStringLiteral("Common logarithm argument out of range."),
                              kIllegalArgument);
            return scriptLog(x) / std::log(10.0);
        case Coth: {
            if (x == 0)
                return refuse(tell, QStringLiteral("Hyperbolic cotangent argument out of range."),
                              kIllegalArgument);
            if (std::fabs(x) > 300)
                return refuse(tell,
                              QStringLiteral("Hyperbolic cotangent argument may cause overflow."));
            const double e = std::exp(x);
            // For an x so near 0 that e equals 1 / e, the divisor is 0 and scriptDiv ends the
            // script.
            return scriptDiv(1 / e + e, e - 1 / e);
        }
        case Csch: {
            // Beyond 300 sinhOf has already told its own refusal and returned 0, so the test below
            // tells a second one and the result is 0.
            const double s = sinhOf(x, tell);
            if (s == 0)
                return refuse(tell, QStringLiteral("Hyperbolic cosecant argument out of range."),
                              kIllegalArgument);
            return checked(1 / s);
        }
        case Sech: {
            if (std::fabs(x) > 300)
                return refuse(tell,
                              QStringLiteral("Hyperbolic secant argument may cause overflow."));
            const double e = std::exp(x);
            // The sum cannot fall to 0, so the division needs no test; the same sum is the divisor
            // in Tanh.
            return 2 / (1 / e + e);
        }
        case Tanh: {
            if (std::fabs(x) > 300)
                return refuse(tell,
                              QStringLiteral("Hyperbolic tangent argument may cause overflow."));
            const double e = std::exp(x);
            return (e - 1 / e) / (1 / e + e);
        }
        default:
            raiseScriptError(ScriptErrorCode::UnsupportedMember);
    }
}

// One instance serves all engines: binding it anew redirects the scripts of engines that already
// hold it.
DisplayClass& DisplayClassInstance() {
    static DisplayClass instance;
    return instance;
}

MathFunctions& MathFunctionsInstance() {
    static MathFunctions instance;
    return instance;
}

// The structure refers to the session's own fields, so the session must outlive the binding.
ScriptResults scriptResultsOf(Session& session) {
    return {.lowerLimit = session.ScriptLowerLimit,
            .upperLimit = session.ScriptUpperLimit,
            .parameterValue = session.ScriptParameterValue,
            .coefficientValue = session.ScriptCoefficientValue,
            .limitFormat = session.ScriptLimitFormat,
            .lowerCaption = session.OrdaneLowerLimitCaption,
            .upperCaption = session.OrdaneUpperLimitCaption,
            .workingParameter = session.TemplateParameter};
}

void addEquationObjects(ScriptEngine& engine, Session& session, RefusalReceiver tell) {
    addEquationObjects(engine, scriptResultsOf(session), std::move(tell));
}

void addEquationObjects(ScriptEngine& engine, const ScriptResults& results, RefusalReceiver tell) {
    DisplayClassInstance().bindResults(results);
    MathFunctionsInstance().bindRefusalReceiver(std::move(tell));
    engine.AddObject(QStringLiteral("Output"), &DisplayClassInstance(), true);
    engine.AddObject(QStringLiteral("Math"), &MathFunctionsInstance(), true);
}
