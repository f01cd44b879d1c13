#pragma once
// The values of the equation language and its run-time errors.
//
// A value is Empty, Boolean, Long (32-bit integer), Double or String, as the
// variants of the script language. Conversions follow the language's rules:
// Empty reads as 0 or "", True as -1, a numeric text as its number; anything
// else that must be a number raises "Type mismatch" (13).

#include <QString>
#include <cstdint>

class ScriptValue {
public:
    enum class Type : std::uint8_t { Empty, Boolean, Long, Double, String };

    ScriptValue() = default;
    ScriptValue(double v) : type_(Type::Double), d_(v) {}
    ScriptValue(int v) : type_(Type::Long), i_(v) {}
    ScriptValue(bool v) : type_(Type::Boolean), i_(v ? -1 : 0) {}
    ScriptValue(const QString& v) : type_(Type::String), s_(v) {}
    ScriptValue(const char* v) : type_(Type::String), s_(QString::fromUtf8(v)) {}

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    bool isString() const { return type_ == Type::String; }
    // Empty, Boolean, Long and Double take part in arithmetic as numbers.
    bool isNumeric() const { return type_ != Type::String; }

    // The number the value stands for; raises 13 for a text that is not a number.
    double toDouble() const {
        if (type_ == Type::Double)
            return d_;
        if (type_ == Type::Long || type_ == Type::Boolean)
            return i_;
        if (type_ == Type::Empty)
            return 0.0;
        return stringToDouble(s_);
    }
    // Rounded to a Long (halves to even); raises 6 outside the Long range.
    std::int32_t toLong() const;
    // The text of the value: numbers with up to 15 significant digits
    // ("0.5", "1E-05", "1E+20"), "True" or "False", "" for Empty.
    QString toString() const;
    // Non-zero numbers and the texts "True"/"False" or numbers; raises 13 otherwise.
    bool toBool() const;

    // Direct access for the evaluator's fast paths.
    void setDouble(double v) {
        if (type_ == Type::String)
            s_ = QString();
        type_ = Type::Double;
        d_ = v;
    }
    double rawDouble() const { return d_; }
    std::int32_t rawLong() const { return i_; }
    const QString& rawString() const { return s_; }

    // Reads a text as the language does: blanks around, an optional sign,
    // decimal digits with an optional point and exponent, or &H / &O forms.
    static bool parseNumber(const QString& text, double& value);
    static double stringToDouble(const QString& text);
    // The language has one number form on every machine: digits, a point and
    // an "E" exponent, whatever the regional settings. `decimalValue` reads
    // unsigned digits with an optional point and exponent (the whole text; a
    // value beyond the range of a double is infinity, one below it 0);
    // `decimalText` writes up to `significantDigits` digits, %G style
    // ("0.5", "1E-05").
    static double decimalValue(const QByteArray& text);
    static QString decimalText(double value, int significantDigits);

private:
    Type type_ = Type::Empty;
    union {
        double d_;
        std::int32_t i_ = 0;
    };
    QString s_;
};

// The numbers of the run-time and syntax errors the interpreter raises. They
// are those of the script language, so a host's messages read as before.
namespace ScriptErrorCode {
constexpr int InvalidCall = 5;  // Invalid procedure call or argument
constexpr int Overflow = 6;
constexpr int OutOfStack = 28;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int NotDefined = 35;            // Sub or Function not defined
constexpr int UnsupportedMember = 438;    // Object doesn't support this property or method
constexpr int WrongArgumentCount = 450;   // Wrong number of arguments
constexpr int UndefinedVariable = 500;    // Variable is undefined (Option Explicit)
constexpr int StepBudgetExceeded = 1900;  // our own: the script ran past its step budget
constexpr int CodeTooLong = 1901;         // our own: the code is longer than the engine takes
constexpr int SyntaxError = 1002;
constexpr int ExpectedOpenParen = 1005;
constexpr int ExpectedCloseParen = 1006;
constexpr int ExpectedIdentifier = 1010;
constexpr int ExpectedEquals = 1011;
constexpr int ExpectedIf = 1012;
constexpr int ExpectedTo = 1013;
constexpr int ExpectedEnd = 1014;
constexpr int ExpectedFunction = 1015;
constexpr int ExpectedSub = 1016;
constexpr int ExpectedThen = 1017;
constexpr int ExpectedWend = 1018;
constexpr int ExpectedLoop = 1019;
constexpr int ExpectedNext = 1020;
constexpr int ExpectedStatement = 1024;
constexpr int ExpectedEndOfStatement = 1025;
constexpr int ExpectedExpression = 1031;  // our wording of an operand that is missing
constexpr int InvalidCharacter = 1032;
constexpr int UnterminatedString = 1033;
constexpr int NameRedefined = 1041;
constexpr int InvalidExit = 1039;
constexpr int Unsupported = 1044;  // a construct outside the subset (object creation, arrays)
}  // namespace ScriptErrorCode

// The standard description of an error number ("Division by zero").
QString scriptErrorDescription(int number);

// Raised inside a run and by named objects; the engine turns it into its
// error object. A named object's member may throw it to end the script.
struct ScriptException {
    int number = 0;
    QString description;
};

[[noreturn]] void raiseScriptError(int number, const QString& detail = QString());

// An arithmetic result beyond the range of a double, told with that reason
// (the bare "Overflow" says nothing to whoever wrote the equation).
inline const QString kOverflowDescription =
    QStringLiteral("Overflow: the result exceeds the range of a number");
[[noreturn]] void raiseOverflow();

// A call of a function that nothing defines, naming it (NotDefined).
[[noreturn]] void raiseUnknownFunction(const QString& name);
