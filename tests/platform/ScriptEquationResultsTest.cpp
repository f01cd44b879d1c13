/*
 * Checks what ScriptEngine computes for equations that are compiled once and executed repeatedly
 * while the variables change value and type. The table test expands each row to an expression,
 * binds five sets of values, runs the compiled code and compares each outcome, turned into text,
 * with the recorded text. The closed-form test computes the same expressions in C++ and compares
 * the doubles' bytes. The remaining tests build their own engines to pin down overflow, statement
 * order, step counting and very long sums. Position ties the data together: kNames[k] receives
 * bound(set, k), and results[set] holds what that set must give.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/script/ScriptEngine.h"

// The interpreter's results are kept bit for bit: an equation compiled once
// and run many times gives exactly the double, the type and the error it gave
// before the evaluation loop was rebuilt for speed. The expected texts in
// kRecorded were printed by the interpreter as it was before that rebuild.
// Results of our own code are no reference for a number anywhere else; they
// are here only because the results must not move by one bit. The second
// test checks the doubles against std:: closed forms as well.

namespace {

// The index of a name is its identity in this file: bound picks the value by it, and the C++
// closed forms read v[0] for a up to v[9] for j. Inserting or reordering names changes the inputs
// of every recorded row, so a new name belongs at the end.
const char* const kNames[] = {"a", "b", "c", "d", "e", "f",   "g",  "h",
                              "i", "j", "x", "y", "z", "Vin", "R1", "R2"};
// Sixteen at present. The value arrays in bound must have at least this many entries.
constexpr int kVariables = sizeof(kNames) / sizeof(kNames[0]);
// Sizes the results of each recorded row and ends the loop over bound. Raising it needs a case of
// its own in bound, as the numbers from 4 up all land in the default branch.
constexpr int kSets = 5;

// The values of the variables in each set: Doubles as in the equation bench,
// Doubles of both signs, Longs, numeric texts, and edge values (zero, minus
// zero, the largest double, a subnormal, the ends of the Long range, True,
// Empty, a text that is no number).
ScriptValue bound(int set, int k) {
    // k must stay below kVariables. The arrays below take their length from their entries, so a
    // name added to kNames without a value in each of them would make v[k] read past the end.
    switch (set) {
        case 0:
            // Gives a = 1.0, b = 1.1 and so on to R2 = 2.5. Many of these have no exact binary
            // form, so the order in which an equation rounds shows in the last bits.
            return ScriptValue(1.0 + 0.1 * k);
        case 1: {
            // The negative a sends Log(a), Sqr(a) and a ^ b into their errors, while b, positive
            // here, still allows b ^ 0.5. x is 1e100, which makes a*x + b swallow b altogether.
            const double v[] = {-2.5, 0.75, 3.0,   -0.125, 1e-3, 7.25, -4.0, 0.3,
                                12.5, -0.6, 1e100, -1e-5,  2.0,  10.0, 1e3,  3.3e3};
            return ScriptValue(v[k]);
        }
        case 2: {
            // The int constructor gives Longs, so these rows show where the type is kept and where
            // it changes: a * b is L-6, yet a / b is the Double -1.5 and a ^ 2 is the Double 9.
            // With x, a*x + b is 3 * 46341 - 2 = 139021, still a Long.
            const int v[] = {3, -2, 5, 7, -1, 2, 4, -6, 9, 10, 46341, -3, 8, 12, 100, 300};
            return ScriptValue(v[k]);
        }
        case 3: {
            // Texts take part in arithmetic by their numeric value, except that + joins two of
            // them: a - b is 3.5, while a + b is the text "1.5-2", and multiplying that by c is a
            // type mismatch. The spellings matter too: i + 1 is 17 from "&H10", h + 1 is 101 from
            // "1e2", and x + 1 is 5 although " 4 " has blanks around it.
            const char* v[] = {"1.5",  "-2",  "0.25", "3",  "7",  "-0.5", "2", "1e2",
                               "&H10", "0.1", " 4 ",  "-1", "16", "9.9",  "5", "6"};
            return ScriptValue(v[k]);
        }
        default:
            // The names from a to i get one edge value each; the others get an ordinary Double
            // from the inner default.
            switch (k) {
                case 0:
                    return ScriptValue(0.0);
                case 1:
                    // Minus zero equals zero in a comparison but not in its bits: a * b must come
                    // out as D-0x0p+0 here, while a + b is plain D0x0p+0.
                    return ScriptValue(-0.0);
                case 2:
                    // c + c has to fail with an overflow here, while c / 2 would fit.
                    return ScriptValue(1.7976931348623157e308);
                case 3:
                    return ScriptValue(-1e-310);
                case 4:
                    // e + e does not fit a Long, and the recorded result is the Double 4294967294
                    // and not a wrapped number or an error.
                    return ScriptValue(INT32_MAX);
                case 5:
                    // The negative end of the range has no positive partner in a Long, so -f and
                    // Abs(f) are both recorded as the Double 2147483648.
                    return ScriptValue(INT32_MIN);
                case 6:
                    // True counts as -1 in arithmetic, so g * 2 is the Long -2.
                    return ScriptValue(true);
                case 7:
                    // Empty counts as zero, so h + 1 is the Long 1.
                    return ScriptValue();
                case 8:
                    // Arithmetic on i ends in error 13 in this set. The long product over a to j
                    // and "chain 200" both use i, which is why their last recorded entry is a type
                    // mismatch.
                    return ScriptValue("x");
                default:
                    // j is 9.5, x is 10.5 and R2 is 15.5, so the rows built on x, y, z and the
                    // resistor names have normal results in this set too.
                    return ScriptValue(0.5 + k);
            }
    }
}

// A result as one text: its type, then the double's bits in hex (%a) or the
// error's number and description.
QString describe(const ScriptEngine& engine, bool ok, const ScriptValue& v) {
    // When the run failed the value is ignored and only the engine's error counts, so this must be
    // called before the engine runs anything else.
    if (!ok)
        return QStringLiteral("E%1 %2").arg(engine.Error().Number).arg(engine.Error().Description);
    // Large enough for the longest finite double, such as "D-0x1.fffffffffffffp+1023", with its
    // sign, 13 hex digits and exponent.
    char buffer[64];
    switch (v.type()) {
        case ScriptValue::Type::Double:
            // Hex digits show the 53-bit value without decimal rounding, and they keep the sign of
            // zero. The comparison is made on text, so it also relies on the C runtime writing %a
            // in the shape used in kRecorded, without trailing zeros and with a subnormal starting
            // 0x0.
            std::snprintf(buffer, sizeof buffer, "D%a", v.rawDouble());
            // %a writes the C runtime's decimal point, a comma under German settings.
            return QString::fromLatin1(buffer).replace(QLatin1Char(','), QLatin1Char('.'));
        case ScriptValue::Type::Long:
            return QStringLiteral("L%1").arg(v.rawLong());
        // The letter keeps a Boolean apart from a Long of the same number: a true comparison reads
        // B-1, which is not equal to L-1.
        case ScriptValue::Type::Boolean:
            return QStringLiteral("B%1").arg(v.rawLong());
        case ScriptValue::Type::String:
            return QStringLiteral("S") + v.rawString();
        case ScriptValue::Type::Empty:
            break;
    }
    return QStringLiteral("Empty");
}

// One compiled equation run on every set in turn, its variables bound by slot
// as a host binds them.
QStringList runOnEverySet(const QString& expression) {
    // A single engine serves all the sets, so the same compiled code meets Doubles, then Longs,
    // then texts. Anything the engine kept about the types of an earlier run would show up as a
    // wrong result in a later set.
    ScriptEngine engine;
    // The assignment gives the expression a place to leave its value; the prefix makes out the
    // only variable the statement writes.
    const int code = engine.Compile(QStringLiteral("out = ") + expression);
    // A negative code means the text did not compile. The single entry returned is shorter than
    // kSets, and the caller's size check stops there before indexing by set.
    if (code < 0)
        return {QStringLiteral("syntax %1").arg(engine.Error().Number)};
    // Slots are looked up once and used for all the sets, so they must stay valid from one Execute
    // to the next. Names the expression doesn't mention are looked up and set as well.
    int slot[kVariables];
    for (int k = 0; k < kVariables; ++k)
        slot[k] = engine.VariableSlot(kNames[k]);
    const int out = engine.VariableSlot("out");
    QStringList results;
    for (int set = 0; set < kSets; ++set) {
        for (int k = 0; k < kVariables; ++k)
            engine.SetVariable(slot[k], bound(set, k));
        // Clears what the set before left, so that a run which reported success without storing
        // anything would read "Empty" and not the earlier result.
        engine.SetVariable(out, ScriptValue());
        const bool ok = engine.Execute(code);
        results << describe(engine, ok, engine.Variable(out));
    }
    return results;
}

// A row of the table: an expression and what it gives for each set in the order of bound. The text
// in front of = in an assignment is not part of it, as runOnEverySet adds that.
struct Recorded {
    // Also the trace shown on a failure. The two spellings that are no equations, "nested N" and
    // "chain N", are expanded by expressionOf before compiling.
    const char* expression;
    const char* results[kSets];
};

// clang-format off
const Recorded kRecorded[] = {
    {"a + b",
     {"D0x1.0cccccccccccdp+1",
      "D-0x1.cp+0",
      "L1",
      "S1.5-2",
      "D0x0p+0"}},
    {"a - b",
     {"D-0x1.99999999999ap-4",
      "D-0x1.ap+1",
      "L5",
      "D0x1.cp+1",
      "D0x0p+0"}},
    {"a * b",
     {"D0x1.199999999999ap+0",
      "D-0x1.ep+0",
      "L-6",
      "D-0x1.8p+1",
      "D-0x0p+0"}},
    {"a / b",
     {"D0x1.d1745d1745d17p-1",
      "D-0x1.aaaaaaaaaaaabp+1",
      "D-0x1.8p+0",
      "D-0x1.8p-1",
      "E11 Division by zero"}},
    {"a ^ b",
     {"D0x1p+0",
      "E5 Invalid procedure call or argument",
      "D0x1.c71c71c71c71cp-4",
      "D0x1.c71c71c71c71cp-2",
      "D0x1p+0"}},
    {"a ^ 2",
     {"D0x1p+0",
      "D0x1.9p+2",
      "D0x1.2p+3",
      "D0x1.2p+1",
      "D0x0p+0"}},
    {"a ^ 0.5",
     {"D0x1p+0",
      "E5 Invalid procedure call or argument",
      "D0x1.bb67ae8584caap+0",
      "D0x1.3988e1409212ep+0",
      "D0x0p+0"}},
    {"a ^ -1",
     {"D0x1p+0",
      "D-0x1.999999999999ap-2",
      "D0x1.5555555555555p-2",
      "D0x1.5555555555555p-1",
      "E11 Division by zero"}},
    {"a ^ 3",
     {"D0x1p+0",
      "D-0x1.f4p+3",
      "D0x1.bp+4",
      "D0x1.bp+1",
      "D0x0p+0"}},
    {"-a",
     {"D-0x1p+0",
      "D0x1.4p+1",
      "L-3",
      "D-0x1.8p+0",
      "D-0x0p+0"}},
    {"-a ^ 2",
     {"D-0x1p+0",
      "D-0x1.9p+2",
      "D-0x1.2p+3",
      "D-0x1.2p+1",
      "D-0x0p+0"}},
    {"-(a ^ 2)",
     {"D-0x1p+0",
      "D-0x1.9p+2",
      "D-0x1.2p+3",
      "D-0x1.2p+1",
      "D-0x0p+0"}},
    {"a ^ b ^ c",
     {"D0x1p+0",
      "E5 Invalid procedure call or argument",
      "D0x1.1c1fa5f678883p-16",
      "D0x1.a20bd700c2c3ep-1",
      "D0x1p+0"}},
    {"a ^ -b",
     {"D0x1p+0",
      "E5 Invalid procedure call or argument",
      "D0x1.2p+3",
      "D0x1.2p+1",
      "D0x1p+0"}},
    {"a - b - c",
     {"D-0x1.4cccccccccccdp+0",
      "D-0x1.9p+2",
      "L0",
      "D0x1.ap+1",
      "D-0x1.fffffffffffffp+1023"}},
    {"a / b / c",
     {"D0x1.83e0f83e0f83ep-1",
      "D-0x1.1c71c71c71c72p+0",
      "D-0x1.3333333333333p-2",
      "D-0x1.8p+1",
      "E11 Division by zero"}},
    {"a + b * c",
     {"D0x1.28f5c28f5c29p+1",
      "D-0x1p-2",
      "L-7",
      "D0x1p+0",
      "D0x0p+0"}},
    {"(a + b) * c",
     {"D0x1.428f5c28f5c29p+1",
      "D-0x1.5p+2",
      "L5",
      "E13 Type mismatch",
      "D0x0p+0"}},
    {"a * (b + c) / (d - e)",
     {"D-0x1.7000000000008p+4",
      "D0x1.299e79e79e79ep+6",
      "D0x1.2p+0",
      "D0x1.e6p+2",
      "D-0x0p+0"}},
    {"a - (b - (c - (d - e)))",
     {"D0x1.3333333333332p+0",
      "D-0x1.fbe76c8b4396p-4",
      "L2",
      "D0x1.fp+2",
      "D0x1.fffffffffffffp+1023"}},
    {"a * b + c * d - e / f",
     {"D0x1.ba06d3a06d3a2p+0",
      "D-0x1.2004850ca41f6p+1",
      "D0x1.d8p+4",
      "D0x1.78p+3",
      "D0x1.f6cbba438cea8p-1"}},
    {"a + -b * c",
     {"D-0x1.47ae147ae147cp-2",
      "D-0x1.3p+2",
      "L13",
      "D0x1p+1",
      "D0x0p+0"}},
    {"--a",
     {"D0x1p+0",
      "D-0x1.4p+1",
      "L3",
      "D0x1.8p+0",
      "D0x0p+0"}},
    {"a \\ b",
     {"L1",
      "L-2",
      "L-1",
      "L-1",
      "E11 Division by zero"}},
    {"a Mod b",
     {"L0",
      "L0",
      "L1",
      "L0",
      "E11 Division by zero"}},
    {"a & b",
     {"S11.1",
      "S-2.50.75",
      "S3-2",
      "S1.5-2",
      "S00"}},
    {"a < b",
     {"B-1",
      "B-1",
      "B0",
      "B0",
      "B0"}},
    {"a + 1 > b And c < d",
     {"B-1",
      "B0",
      "B-1",
      "B-1",
      "B0"}},
    {"a = b Or a <> c",
     {"B-1",
      "B-1",
      "B-1",
      "B-1",
      "B-1"}},
    {"Not (a > b)",
     {"B-1",
      "B-1",
      "B0",
      "B0",
      "B-1"}},
    {"(a + b) * (a - b) / (c + d)",
     {"D-0x1.5810624dd2f2p-4",
      "D0x1.fa6f4de9bd37ap+0",
      "D0x1.aaaaaaaaaaaabp-2",
      "E13 Type mismatch",
      "D0x0p+0"}},
    {"Abs(a)",
     {"D0x1p+0",
      "D0x1.4p+1",
      "L3",
      "D0x1.8p+0",
      "D0x0p+0"}},
    {"Abs(a - b)",
     {"D0x1.99999999999ap-4",
      "D0x1.ap+1",
      "L5",
      "D0x1.cp+1",
      "D0x0p+0"}},
    {"Atn(a)",
     {"D0x1.921fb54442d18p-1",
      "D-0x1.30b6d796a4da8p+0",
      "D0x1.3fc176b7a856p+0",
      "D0x1.f730bd281f69bp-1",
      "D0x0p+0"}},
    {"Cos(a)",
     {"D0x1.14a280fb5068cp-1",
      "D-0x1.9a2f7ef858b7dp-1",
      "D-0x1.fae04be85e5d2p-1",
      "D0x1.21bd54fc5f9a7p-4",
      "D0x1p+0"}},
    {"Sin(a)",
     {"D0x1.aed548f090ceep-1",
      "D-0x1.326af0dcfcab1p-1",
      "D0x1.210386db6d55bp-3",
      "D0x1.feb7a9b2c6d8bp-1",
      "D0x0p+0"}},
    {"Tan(a)",
     {"D0x1.8eb245cbee3a6p+0",
      "D0x1.7e79b4e00bb15p-1",
      "D-0x1.23ef71254b86fp-3",
      "D0x1.c33ed50b88777p+3",
      "D0x0p+0"}},
    {"Exp(a)",
     {"D0x1.5bf0a8b145769p+1",
      "D0x1.50385c094f425p-4",
      "D0x1.415e5bf6fb106p+4",
      "D0x1.1ed3fe64fc541p+2",
      "D0x1p+0"}},
    {"Log(a)",
     {"D0x0p+0",
      "E5 Invalid procedure call or argument: 'Log'",
      "D0x1.193ea7aad030bp+0",
      "D0x1.9f323ecbf984cp-2",
      "E5 Invalid procedure call or argument: 'Log'"}},
    {"Sqr(a)",
     {"D0x1p+0",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "D0x1.bb67ae8584caap+0",
      "D0x1.3988e1409212ep+0",
      "D0x0p+0"}},
    {"Fix(a)",
     {"D0x1p+0",
      "D-0x1p+1",
      "L3",
      "D0x1p+0",
      "D0x0p+0"}},
    {"Int(a)",
     {"D0x1p+0",
      "D-0x1.8p+1",
      "L3",
      "D0x1p+0",
      "D0x0p+0"}},
    {"Sgn(a)",
     {"L1",
      "L-1",
      "L1",
      "L1",
      "L0"}},
    {"CDbl(a)",
     {"D0x1p+0",
      "D-0x1.4p+1",
      "D0x1.8p+1",
      "D0x1.8p+0",
      "D0x0p+0"}},
    {"Round(a, 2)",
     {"D0x1p+0",
      "D-0x1.4p+1",
      "D0x1.8p+1",
      "D0x1.8p+0",
      "D0x0p+0"}},
    {"CInt(a)",
     {"L1",
      "L-2",
      "L3",
      "L2",
      "L0"}},
    {"CLng(b * 10)",
     {"L11",
      "L8",
      "L-20",
      "L-20",
      "L0"}},
    {"Sin(a) * Cos(b) + Tan(c)",
     {"D0x1.7a176a79a558p+1",
      "D-0x1.292fafea7a4f6p-1",
      "D-0x1.b83912076ac9p+1",
      "D-0x1.47318aa8ccf64p-3",
      "D-0x1.4530cfe729484p-8"}},
    {"Exp(-a / b)",
     {"D0x1.9c8f47cb5ec5bp-2",
      "D0x1.c081891afbaaep+4",
      "D0x1.1ed3fe64fc541p+2",
      "D0x1.0ef9db467dcf8p+1",
      "E11 Division by zero"}},
    {"Log(Abs(a) + 1)",
     {"D0x1.62e42fefa39efp-1",
      "D0x1.40b512eb53d6p+0",
      "D0x1.62e42fefa39efp+0",
      "D0x1.d5240f0e0e078p-1",
      "D0x0p+0"}},
    {"Sqr(a * a + b * b)",
     {"D0x1.7c9244a4fb68cp+0",
      "D0x1.4e16fdacff937p+1",
      "D0x1.cd82b446159f3p+1",
      "D0x1.4p+1",
      "D0x0p+0"}},
    {"Sgn(a - b) * c",
     {"D-0x1.3333333333333p+0",
      "D-0x1.8p+1",
      "L5",
      "D0x1p-2",
      "D0x0p+0"}},
    {"Int(a * 10) / 10",
     {"D0x1p+0",
      "D-0x1.4p+1",
      "D0x1.8p+1",
      "D0x1.8p+0",
      "D0x0p+0"}},
    {"Fix(-a * 3.7)",
     {"D-0x1.8p+1",
      "D0x1.2p+3",
      "D-0x1.6p+3",
      "D-0x1.4p+2",
      "D-0x0p+0"}},
    {"Atn(a / b) * 4",
     {"D0x1.79c2e5436d664p+1",
      "D-0x1.4782cbabc8157p+2",
      "D-0x1.f730bd281f69bp+1",
      "D-0x1.4978fa3269ee1p+1",
      "E11 Division by zero"}},
    {"Abs(Int(a) - Fix(a))",
     {"D0x0p+0",
      "D0x1p+0",
      "L0",
      "D0x0p+0",
      "D0x0p+0"}},
    {"CDbl(a) * CDbl(b)",
     {"D0x1.199999999999ap+0",
      "D-0x1.ep+0",
      "D-0x1.8p+2",
      "D-0x1.8p+1",
      "D-0x0p+0"}},
    {"Sgn(a) + Sgn(b)",
     {"L2",
      "L0",
      "L0",
      "L0",
      "L0"}},
    {"Exp(Log(Abs(a) + 1))",
     {"D0x1p+1",
      "D0x1.cp+1",
      "D0x1p+2",
      "D0x1.4p+1",
      "D0x1p+0"}},
    {"Round(a * b, 3) + c",
     {"D0x1.2666666666666p+1",
      "D0x1.2p+0",
      "D-0x1p+0",
      "D-0x1.6p+1",
      "D0x1.fffffffffffffp+1023"}},
    {"2 * 3 + a",
     {"D0x1.cp+2",
      "D0x1.cp+1",
      "L9",
      "D0x1.ep+2",
      "D0x1.8p+2"}},
    {"1 / 0 + a",
     {"E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero"}},
    {"-2 ^ 2 * a",
     {"D-0x1p+2",
      "D0x1.4p+3",
      "D-0x1.8p+3",
      "D-0x1.8p+2",
      "D-0x0p+0"}},
    {"2 ^ -1 + a",
     {"D0x1.8p+0",
      "D-0x1p+1",
      "D0x1.cp+1",
      "D0x1p+1",
      "D0x1p-1"}},
    {"Sqr(-1) + a",
     {"E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'"}},
    {"Log(0) + a",
     {"E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'"}},
    {"Exp(1000) * 0 + a",
     {"E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number"}},
    {"(1 + 2) * (3 + 4) * a",
     {"D0x1.5p+4",
      "D-0x1.a4p+5",
      "L63",
      "D0x1.f8p+4",
      "D0x0p+0"}},
    {"a * (1 + 2) * (3 + 4)",
     {"D0x1.5p+4",
      "D-0x1.a4p+5",
      "L63",
      "D0x1.f8p+4",
      "D0x0p+0"}},
    {"1 / 3 + a",
     {"D0x1.5555555555555p+0",
      "D-0x1.1555555555555p+1",
      "D0x1.aaaaaaaaaaaabp+1",
      "D0x1.d555555555555p+0",
      "D0x1.5555555555555p-2"}},
    {"a + 1 / 3",
     {"D0x1.5555555555555p+0",
      "D-0x1.1555555555555p+1",
      "D0x1.aaaaaaaaaaaabp+1",
      "D0x1.d555555555555p+0",
      "D0x1.5555555555555p-2"}},
    {"Sin(1) * a",
     {"D0x1.aed548f090ceep-1",
      "D-0x1.0d454d965a815p+1",
      "D0x1.431ff6b46c9b2p+1",
      "D0x1.431ff6b46c9b2p+0",
      "D0x0p+0"}},
    {"a * Exp(2) / Sqr(3)",
     {"D0x1.1107594307f58p+2",
      "D-0x1.55492f93c9f2ep+3",
      "D0x1.998b05e48bf04p+3",
      "D0x1.998b05e48bf04p+2",
      "D0x0p+0"}},
    {"a + 2147483647 + 1",
     {"D0x1.00000002p+31",
      "D0x1.fffffff6p+30",
      "D0x1.00000006p+31",
      "D0x1.00000003p+31",
      "D0x1p+31"}},
    {"0.1 * 3 - a",
     {"D-0x1.6666666666666p-1",
      "D0x1.6666666666666p+1",
      "D-0x1.599999999999ap+1",
      "D-0x1.3333333333333p+0",
      "D0x1.3333333333334p-2"}},
    {"a / (b - b)",
     {"E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero"}},
    {"Exp(a * 1000)",
     {"E6 Overflow: the result exceeds the range of a number",
      "D0x0p+0",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "D0x1p+0"}},
    {"a ^ 1000",
     {"D0x1p+0",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "D0x1.f2dd011353699p+584",
      "D0x0p+0"}},
    {"(a - a) ^ -1",
     {"E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero",
      "E11 Division by zero"}},
    {"(-a) ^ 0.5",
     {"E5 Invalid procedure call or argument",
      "D0x1.94c583ada5b53p+0",
      "E5 Invalid procedure call or argument",
      "E5 Invalid procedure call or argument",
      "D0x0p+0"}},
    {"Log(a - a)",
     {"E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'",
      "E5 Invalid procedure call or argument: 'Log'"}},
    {"Sqr(-Abs(a) - 1)",
     {"E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'",
      "E5 Invalid procedure call or argument: 'Sqr'"}},
    {"a * 1E308 * 1E10",
     {"E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "D0x0p+0"}},
    {"1 / (a * 1E308 * 1E10)",
     {"E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "E11 Division by zero"}},
    {"Tan(a) * 1E308 * 10",
     {"E6 Overflow: the result exceeds the range of a number",
      "E6 Overflow: the result exceeds the range of a number",
      "D-0x1.95fc6c84d8466p+1023",
      "E6 Overflow: the result exceeds the range of a number",
      "D0x0p+0"}},
    {"a * b * c * d * e * f * g * h * i * j * 1E300",
     {"D0x1.9072a1ee0b3a8p+1001",
      "D0x1.189b3275a93c5p+992",
      "D-0x1.4ab9aceba45c1p+1016",
      "D0x1.d65d67b5890b7p+1007",
      "E13 Type mismatch"}},
    {"i + 1",
     {"D0x1.6666666666666p+1",
      "D0x1.bp+3",
      "L10",
      "D0x1.1p+4",
      "E13 Type mismatch"}},
    {"h + 1",
     {"D0x1.599999999999ap+1",
      "D0x1.4cccccccccccdp+0",
      "L-5",
      "D0x1.94p+6",
      "L1"}},
    {"g * 2",
     {"D0x1.999999999999ap+1",
      "D-0x1p+3",
      "L8",
      "D0x1p+2",
      "L-2"}},
    {"a / c",
     {"D0x1.aaaaaaaaaaaabp-1",
      "D-0x1.aaaaaaaaaaaabp-1",
      "D0x1.3333333333333p-1",
      "D0x1.8p+2",
      "D0x0p+0"}},
    {"c + c",
     {"D0x1.3333333333333p+1",
      "D0x1.8p+2",
      "L10",
      "S0.250.25",
      "E6 Overflow: the result exceeds the range of a number"}},
    {"e + e",
     {"D0x1.6666666666666p+1",
      "D0x1.0624dd2f1a9fcp-9",
      "L-2",
      "S77",
      "D0x1.fffffffcp+31"}},
    {"e * f",
     {"D0x1.0ccccccccccccp+1",
      "D0x1.db22d0e560419p-8",
      "L-2",
      "D-0x1.cp+1",
      "D-0x1.fffffffcp+61"}},
    {"-f",
     {"D-0x1.8p+0",
      "D-0x1.dp+2",
      "L-2",
      "D0x1p-1",
      "D0x1p+31"}},
    {"Abs(f)",
     {"D0x1.8p+0",
      "D0x1.dp+2",
      "L2",
      "D0x1p-1",
      "D0x1p+31"}},
    {"d / 2",
     {"D0x1.4cccccccccccdp-1",
      "D-0x1p-4",
      "D0x1.cp+1",
      "D0x1.8p+0",
      "D-0x0.0093445b87316p-1022"}},
    {"b * 1",
     {"D0x1.199999999999ap+0",
      "D0x1.8p-1",
      "L-2",
      "D-0x1p+1",
      "D-0x0p+0"}},
    {"a * Sin(b) + c * (d - e) / f ^ 2 + Sqr(g * g + h * h) - Exp(-i / j) * a + (b - c) * (d + e) / (f + g) - h * i + j / (a + 1) + Abs(b - d) * c",
     {"D0x1.a7b368a49845p-1",
      "D0x1.4cb301b40344ap+31",
      "D0x1.af0dd3485121bp+6",
      "D-0x1.4ffd4c806febp+10",
      "E6 Overflow: the result exceeds the range of a number"}},
    {"a*x + b",
     {"D0x1.8cccccccccccdp+1",
      "D-0x1.6dc186ef9f45cp+333",
      "L139021",
      "D0x1p+2",
      "D0x0p+0"}},
    {"x*y/z",
     {"D0x1.e8ba2e8ba2e8bp+0",
      "D-0x1.7f85de8ad5c5p+314",
      "D-0x1.0f878p+14",
      "D-0x1p-2",
      "D0x1.351eb851eb852p+3"}},
    {"Vin*R2/(R1+R2)",
     {"D0x1.2c687d6343eb1p+0",
      "D0x1.eb29aca6b29adp+2",
      "D0x1.2p+3",
      "D0x1.0f8af8af8af8bp+0",
      "D0x1.be66666666666p+2"}},
    {"R2/(R1+R2) & \"x\"",
     {"S0.510204081632653x",
      "S0.767441860465116x",
      "S0.75x",
      "S0.107142857142857x",
      "S0.516666666666667x"}},
    {"x",
     {"D0x1p+1",
      "D0x1.249ad2594c37dp+332",
      "L46341",
      "S 4 ",
      "D0x1.5p+3"}},
    {"x + 1",
     {"D0x1.8p+1",
      "D0x1.249ad2594c37dp+332",
      "L46342",
      "D0x1.4p+2",
      "D0x1.7p+3"}},
    {"Vin * (R2 / (R1 + R2)) ^ 2 / R1",
     {"D0x1.fee5f2d994987p-3",
      "D0x1.81fc446ddab4dp-8",
      "D0x1.147ae147ae148p-4",
      "D0x1.7466d165c5e75p-6",
      "D0x1.fcffa59b032dap-3"}},
    {"nested 30",
     {"D0x1.599999999999dp+1",
      "D0x1.9ep+5",
      "L-70",
      "D-0x1.a2p+5",
      "D0x1.fffffffffffffp+1023"}},
    {"nested 31",
     {"D-0x1.b33333333333ap+0",
      "D-0x1.b2p+5",
      "L73",
      "D0x1.aep+5",
      "D-0x1.fffffffffffffp+1023"}},
    {"nested 32",
     {"D0x1.666666666666ap+1",
      "D0x1.b8p+5",
      "L-75",
      "D-0x1.bep+5",
      "D0x1.fffffffffffffp+1023"}},
    {"nested 33",
     {"D-0x1.cccccccccccd4p+0",
      "D-0x1.ccp+5",
      "L78",
      "D0x1.cap+5",
      "D-0x1.fffffffffffffp+1023"}},
    {"nested 40",
     {"D0x1.999999999999ep+1",
      "D0x1.1p+6",
      "L-95",
      "D-0x1.17p+6",
      "D0x1.fffffffffffffp+1023"}},
    {"chain 200",
     {"D0x1.2d1199999999ap+12",
      "D0x1.019389374bc6cp+12",
      "D0x1.118p+13",
      "D0x1.8125666666666p+15",
      "E13 Type mismatch"}},
};
// clang-format on

// Right-nested differences, a - (b - (a - ...)), depth deep: around the
// depth the flat lists take.
QString rightNested(int depth) {
    // Built from the inside out, so the last letter added is the outermost: depth 2 gives b - (a -
    // (c)). Two levels turn the value into c + b - a. With the Longs a = 3, b = -2 and c = 5 that
    // is 5 less for each pair, so depth 30 gives 5 - 15 * 5 = -70 and depth 31 gives 3 + 70 = 73,
    // as recorded.
    QString text = QStringLiteral("c");
    for (int k = 0; k < depth; ++k)
        text = QStringLiteral("%1 - (%2)").arg(k % 2 ? "b" : "a", text);
    return text;
}

// A long sum and difference down the left operands, a + b * 1.5 - c + ...
QString leftChain(int terms) {
    // The leading a counts as a term, so 200 terms mean 199 products after it.
    QString text = QStringLiteral("a");
    // Every third product is subtracted and the names cycle through a to j, so the text begins a +
    // b * 0.5 + c * 1 - d * 1.5. Even values of k give a factor without a decimal point, which
    // puts whole-number constants between the fractional ones.
    for (int k = 1; k < terms; ++k)
        text += QStringLiteral(" %1 %2 * %3").arg(k % 3 ? "+" : "-", kNames[k % 10]).arg(k * 0.5);
    return text;
}

// The text of a recorded expression; "nested N" and "chain N" stand for the
// long shapes above.
QString expressionOf(const char* recorded) {
    // Other texts pass through unchanged. The numbers 7 and 6 below are the lengths of the two
    // prefixes with their blank, and have to follow any change to them.
    const QString text = QString::fromUtf8(recorded);
    if (text.startsWith("nested "))
        return rightNested(text.mid(7).toInt());
    if (text.startsWith("chain "))
        return leftChain(text.mid(6).toInt());
    return text;
}

}  // namespace

// Each row gets a fresh engine through runOnEverySet, so rows can't influence one another and may
// be added or moved freely.
TEST(ScriptEquationResults, EveryOperatorAndBuiltInGivesTheRecordedBits) {
    for (const Recorded& r : kRecorded) {
        // Names the row in any failure message; without it the message would only tell the set and
        // the two texts.
        SCOPED_TRACE(r.expression);
        const QStringList results = runOnEverySet(expressionOf(r.expression));
        // Must be fatal: a row that fails to compile returns one entry, and results[set] below
        // would then run past the list.
        ASSERT_EQ(results.size(), kSets);
        for (int set = 0; set < kSets; ++set)
            EXPECT_EQ(results[set], QString::fromUtf8(r.results[set])) << "set " << set;
    }
}

namespace {

using ClosedForm = double (*)(const double* v);

// The C++ twin of kBenchEquation, with v in the order of kNames. It has to follow the script's
// grouping term by term, since floating-point sums change with their order. It also needs each
// step rounded to a double: fusing a product and a sum into one operation could move the last bit.
double benchEquation(const double* v) {
    const double a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7],
                 i = v[8], j = v[9];
    // f ^ 2 is written as f * f, so the test also demands that the script's square equals a plain
    // product to the bit.
    return a * std::sin(b) + c * (d - e) / (f * f) + std::sqrt(g * g + h * h) -
           std::exp(-i / j) * a + (b - c) * (d + e) / (f + g) - h * i + j / (a + 1) +
           std::fabs(b - d) * c;
}

// The same text is a row of kRecorded, so this equation is checked against both the recorded bits
// and C++. Change the two together, and benchEquation with them.
const char* const kBenchEquation =
    "a * Sin(b) + c * (d - e) / f ^ 2 + Sqr(g * g + h * h) - Exp(-i / j) * a"
    " + (b - c) * (d + e) / (f + g) - h * i + j / (a + 1) + Abs(b - d) * c";

// Pairs of a script text and the C++ function that must give the same double. The lambdas capture
// nothing, which is what lets them convert to the plain function pointer. An expression here may
// use only a to j, the parameters of the procedure built in the test, and must succeed for the
// first two sets.
const struct {
    const char* expression;
    ClosedForm form;
} kClosedForms[] = {
    {kBenchEquation, benchEquation},
    {"a - b - c", [](const double* v) { return v[0] - v[1] - v[2]; }},
    {"a / b / c * d", [](const double* v) { return v[0] / v[1] / v[2] * v[3]; }},
    {"a + b * c - d / e", [](const double* v) { return v[0] + v[1] * v[2] - v[3] / v[4]; }},
    {"-a ^ 2 + b ^ 0.5 * 0 + c ^ -1",
     [](const double* v) {
         // The power binds tighter than the minus sign, so a = -2.5 gives -(6.25) and not 6.25.
         // The middle term adds zero but still makes the script compute a fractional power, which
         // works because b is positive in both sets.
         return -(v[0] * v[0]) + std::pow(v[1], 0.5) * 0 + std::pow(v[2], -1.0);
     }},
    {"Atn(a) + Cos(b) - Tan(c)",
     [](const double* v) { return std::atan(v[0]) + std::cos(v[1]) - std::tan(v[2]); }},
    {"Log(Abs(d)) * Fix(e * 7) + Int(f * 3)",
     [](const double* v) {
         // Fix drops the fraction, so it is trunc, while Int rounds down, so it is floor. Abs is
         // needed because d is -0.125 in the second set, where Log of d itself would be an error.
         return std::log(std::fabs(v[3])) * std::trunc(v[4] * 7) + std::floor(v[5] * 3);
     }},
    {"1 / 3 + a * (2 + 5) / 7", [](const double* v) { return 1.0 / 3 + v[0] * 7.0 / 7; }},
    {"CDbl(a) * Exp(b) / Sqr(Abs(c))",
     [](const double* v) { return v[0] * std::exp(v[1]) / std::sqrt(std::fabs(v[2])); }},
};

// The type is part of what is checked: a Long 3 where a Double 3 is due counts as a failure
// although the numbers are equal.
double bits(const ScriptValue& v) {
    EXPECT_EQ(v.type(), ScriptValue::Type::Double);
    return v.rawDouble();
}

// Compares the bytes because == would accept 0.0 for -0.0 and would reject a NaN compared with
// itself.
void expectSameBits(double actual, double expected) {
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(double)), 0)
        << "actual " << actual << ", expected " << expected;
}

}  // namespace

// The doubles sets' results are those of the same expression in C++, bit for
// bit: as a top-level equation bound by slot and inside a procedure, whose
// variables live in its frame.
TEST(ScriptEquationResults, DoublesAreThoseOfTheSameExpressionInCpp) {
    for (const auto& c : kClosedForms) {
        SCOPED_TRACE(c.expression);
        ScriptEngine engine;
        const int code = engine.Compile(QStringLiteral("out = ") + c.expression);
        ASSERT_GE(code, 0);
        // Becomes "a, b, c, d, e, f, g, h, i, j". The argument list filled further down must have
        // the same ten values in the same order.
        QString parameters;
        for (int k = 0; k < 10; ++k)
            parameters += (k ? ", " : "") + QString::fromLatin1(kNames[k]);
        // A function returns what is assigned to its own name, so the expression's value comes
        // back through Equation. The same engine now holds the expression in two forms, the
        // compiled equation and the procedure body.
        ASSERT_TRUE(engine.AddCode(
            QStringLiteral("Function Equation(%1)\r\n  Equation = %2\r\nEnd Function")
                .arg(parameters, c.expression)));
        // Only sets 0 and 1 hold nothing but Doubles. The others contain Longs, texts or Empty,
        // for which rawDouble below would not be the variable's value.
        for (int set = 0; set < 2; ++set) {
            double v[kVariables];
            QList<ScriptValue> arguments;
            for (int k = 0; k < kVariables; ++k) {
                v[k] = bound(set, k).rawDouble();
                engine.SetVariable(kNames[k], v[k]);
                // All sixteen values go into v and the engine's variables, but Equation declares
                // only the first ten as parameters.
                if (k < 10)
                    arguments << ScriptValue(v[k]);
            }
            ASSERT_TRUE(engine.Execute(code)) << engine.Error().Description.toStdString();
            expectSameBits(bits(engine.Variable("out")), c.form(v));
            // Starts out Empty, so a Run that succeeded without delivering a value would be caught
            // by the type check in bits.
            ScriptValue result;
            ASSERT_TRUE(engine.Run("Equation", arguments, &result));
            expectSameBits(bits(result), c.form(v));
        }
    }
}

// A step that leaves the range of a number fails the equation even where a
// later step would bring the value back (a division by it, Atn, Exp, a power);
// a variable that holds an infinity is taken as it is, as the tree takes it.
TEST(ScriptEquationResults, ValuesOutOfRangeFailWhereTheyAreComputed) {
    const double inf = std::numeric_limits<double>::infinity();
    // Has to be put together exactly as describe does it: E, the number, a blank, the description.
    const QString overflow = QStringLiteral("E6 ") + kOverflowDescription;
    // Turns an expected double into the text form used for comparison. The temporary engine only
    // fills the parameter; with ok set to true its error isn't read.
    auto d = [](double v) { return describe(ScriptEngine(), true, ScriptValue(v)); };
    // In the first run b * 1E308 is 1.5E308, which still fits, and the factor 10 takes it out of
    // range. In the second run b is 2.5 and the first product is already too large. Both must
    // report the same error, even where mathematics would hide it, as in a power of 0 or a product
    // with 0.
    const struct {
        const char* expression;
        // v holds an infinity from the start. Sums with it fail, and so does v - v, which is no
        // number at all. Sign change, Abs, Atn, Exp(-v) and a division by it go through: 1 / v is
        // 0, a / -v is minus zero, and v ^ 0 + a is 1 + 2 = 3.
        QString expected;
    } cases[] = {
        {"a / (b * 1E308 * 10)", overflow},
        {"Atn(b * 1E308 * 10)", overflow},
        {"Exp(-(b * 1E308 * 10))", overflow},
        {"2 ^ -(b * 1E308 * 10)", overflow},
        {"(b * 1E308 * 10) ^ 0", overflow},
        {"a ^ (b * 1E308 * 10)", overflow},
        {"Sin(b * 1E308 * 10) * 0 + a", overflow},
        {"(b * 1E308 * 10 - b * 1E308 * 10) * 0 + a", overflow},
        {"Exp(b * 1000) * 0", overflow},
        {"Tan(b * 1E308 * 10)", overflow},
        {"b * 1E308 * 10 > 0", overflow},
        {"v + 1", overflow},
        {"v - v", overflow},
        {"1 / v", d(0.0)},
        {"Atn(v) * 2", d(std::atan(inf) * 2)},
        {"-v", d(-inf)},
        {"Abs(-v)", d(inf)},
        {"v ^ 0 + a", d(1.0 + 2.0)},
        {"Exp(-v) + a", d(std::exp(-inf) + 2.0)},
        {"a / -v", d(-0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ScriptEngine engine;
        const int code = engine.Compile(QStringLiteral("out = ") + c.expression);
        ASSERT_GE(code, 0);
        // The second run repeats the same compiled code with another b, to show that an error or
        // result of the first doesn't alter it. One expected text serves both, because the cases
        // that succeed don't use b.
        for (int run = 0; run < 2; ++run) {
            engine.SetVariable("a", 2.0);
            engine.SetVariable("b", 1.5 + run);
            engine.SetVariable("v", inf);
            const bool ok = engine.Execute(code);
            EXPECT_EQ(describe(engine, ok, engine.Variable("out")), c.expected);
        }
    }
}

// The statements of an equation run in turn: those before a failure keep
// their values, the failure tells its line, each statement is a step of the
// budget, and a run after a failure clears the error.
TEST(ScriptEquationResults, StatementsRunInTurnWithTheirErrorsAndSteps) {
    ScriptEngine engine;
    engine.SetVariable("a", 2.0);
    // With a = 2 this gives x = 6 and y = 8, then divides 8 by 0 in the third line. The fourth
    // statement is there to show that nothing runs after a failure.
    const int failing = engine.Compile("x = a * 3\r\ny = x + a\r\nz = y / (a - a)\r\nw = a");
    ASSERT_GE(failing, 0);
    EXPECT_FALSE(engine.Execute(failing));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::DivisionByZero);
    // Lines are counted from 1 within the compiled text.
    EXPECT_EQ(engine.Error().Line, 3);
    EXPECT_EQ(engine.Variable("x").toDouble(), 6.0);
    EXPECT_EQ(engine.Variable("y").toDouble(), 8.0);
    // The failing statement stores nothing, so z is as empty as w, which was never reached.
    EXPECT_TRUE(engine.Variable("z").isEmpty());
    EXPECT_TRUE(engine.Variable("w").isEmpty());
    // The statement that failed has used its step, the one after it has not.
    EXPECT_EQ(engine.StepsUsed(), 3);

    // Compiled into the same engine, so it shares x, y and a with the code above. a is still 2: x
    // = 10, y = 12, z = 24.
    const int three = engine.Compile("x = a * 5\r\ny = x + a\r\nz = y * 2");
    ASSERT_GE(three, 0);
    ASSERT_TRUE(engine.Execute(three));
    // The division error of the previous Execute must be gone after a successful run, or a host
    // would see a failure that belongs to other code.
    EXPECT_EQ(engine.Error().Number, 0);
    EXPECT_TRUE(engine.Error().Description.isEmpty());
    // Three again and not six, since the count starts afresh with each Execute.
    EXPECT_EQ(engine.StepsUsed(), 3);
    EXPECT_EQ(engine.Variable("z").toDouble(), 24.0);

    // A budget of two steps ends the run before the third statement, at the
    // line of the last one that ran.
    engine.SetStepBudget(2);
    // A different a makes the two runs distinguishable: x = 5 and y = 6 are new, while a third
    // statement would have set z to 12.
    engine.SetVariable("a", 1.0);
    EXPECT_FALSE(engine.Execute(three));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::StepBudgetExceeded);
    EXPECT_EQ(engine.Error().Line, 2);
    EXPECT_EQ(engine.Variable("y").toDouble(), 6.0);
    EXPECT_EQ(engine.Variable("z").toDouble(), 24.0);  // from the run before
    // Needed for the rest of the test, as the budget stays with the engine and the three
    // statements would go on stopping after two steps.
    engine.SetStepBudget(ScriptEngine::kDefaultStepBudget);

    // A variable that holds a text or a Long runs the same statements by the
    // language's rules; a text result overwrites a number and back.
    engine.SetVariable("a", ScriptValue("2"));
    ASSERT_TRUE(engine.Execute(three));
    EXPECT_EQ(engine.Variable("z").type(), ScriptValue::Type::Double);
    EXPECT_EQ(engine.Variable("z").toDouble(), 24.0);
    // With a Long the same code stays in Longs throughout, 10, 12 and 24, so the type comes from
    // the present value of a and not from the runs before.
    engine.SetVariable("a", ScriptValue(2));
    ASSERT_TRUE(engine.Execute(three));
    EXPECT_EQ(engine.Variable("z").type(), ScriptValue::Type::Long);
    // x is assigned by the first statement before the second reads it, so the text must have no
    // effect: x becomes 0.5 * 5 = 2.5.
    engine.SetVariable("x", ScriptValue("text"));
    engine.SetVariable("a", 0.5);
    ASSERT_TRUE(engine.Execute(three));
    EXPECT_EQ(engine.Variable("x").type(), ScriptValue::Type::Double);
    EXPECT_EQ(engine.Variable("x").toString(), "2.5");
}

// A sum of more numbers and variables than a program's registers hold is
// computed all the same, term after term.
TEST(ScriptEquationResults, SumsLongerThanTheRegistersKeepTheirValue) {
    ScriptEngine engine;
    QString text = QStringLiteral("out = a");
    // Starts with the value that a will get, since a is the first term of the text.
    double expected = 0.25;
    for (int k = 1; k <= 400; ++k) {
        // The first product is 1.5 * v1, and k = 150 is the first to use v0. After that the names
        // repeat, so 400 products draw on 150 different variables. The factors have at most four
        // digits, so the text holds them exactly.
        text += QStringLiteral(" + %1 * v%2").arg(k + 0.5).arg(k % 150);
        // The values are multiples of an eighth and the factors multiples of a half, so each
        // product and partial sum is a multiple of a sixteenth, small enough for a double to hold
        // exactly. A difference in the result therefore means a lost, repeated or mixed-up term
        // and not rounding.
        expected = expected + (k + 0.5) * (1.0 + (k % 150) * 0.125);
    }
    const int code = engine.Compile(text);
    ASSERT_GE(code, 0);
    engine.SetVariable("a", 0.25);
    // Must use the same formula as the expected sum above: v0 is 1.0, v1 is 1.125 and v149 is
    // 19.625.
    for (int k = 0; k < 150; ++k)
        engine.SetVariable(QStringLiteral("v%1").arg(k), 1.0 + k * 0.125);
    ASSERT_TRUE(engine.Execute(code));
    expectSameBits(bits(engine.Variable("out")), expected);
}
