#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/script/ScriptEngine.h"
#include "support/TestLocale.h"

namespace {

// The value of an expression, or the error number as text when it fails.
QString evalText(ScriptEngine& engine, const QString& expr) {
    auto v = engine.Eval(expr);
    if (!v)
        return QStringLiteral("error %1").arg(engine.Error().Number);
    return v->toString();
}

struct ExprCase {
    const char* expr;
    const char* expected;
};

// Results as the script language gives them.
TEST(ScriptEngineSemantics, OperatorsFollowTheLanguage) {
    const ExprCase cases[] = {
        {"2^3^2", "64"},  // ^ left to right
        {"-2^2", "-4"},   // ^ before the unary minus
        {"2^-1", "0.5"},
        {"-3^2 + 1", "-8"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 \\ 2", "3"},
        {"-7 \\ 2", "-3"},  // truncates toward zero
        {"7.5 \\ 2", "4"},  // operands rounded, halves to even: 8 \ 2
        {"6.5 \\ 2", "3"},  // 6 \ 2
        {"-7 Mod 2", "-1"},
        {"7 Mod -2", "1"},
        {"-7 Mod -2", "-1"},
        {"10 Mod 3 * 2", "4"},  // * before Mod: 10 Mod 6
        {"10 \\ 3 * 2", "1"},   // * before \: 10 \ 6
        {"5 Mod 3 + 1", "3"},   // Mod before +
        {"1 / 4", "0.25"},
        {"1 / 3", "0.333333333333333"},
        {"0.00001", "1E-05"},
        {"1E20", "1E+20"},
        {"&H10 + &O10", "24"},
        {"\"a\" & 1 & \"b\"", "a1b"},
        {"1 & 2 + 3", "15"},  // + before &
        {"\"2\" + 3", "5"},   // a numeric text joins the arithmetic
        {"\"2\" + \"3\"", "23"},
        {"\"2\" * \"3\"", "6"},
        {"1.5 & \"\"", "1.5"},
        {"True + 1", "0"},
        {"Not True", "False"},
        {"Not 0", "-1"},
        {"1 < 2 And 2 < 3", "True"},
        {"1 > 2 Or 2 > 3", "False"},
        {"6 And 3", "2"},
        {"6 Or 3", "7"},
        {"True Xor True", "False"},
        {"Not 1 = 2", "True"},  // Not below comparisons
        {"1 = 1 = True", "True"},
        {"\"abc\" < \"abd\"", "True"},
        {"\"B\" < \"a\"", "True"},  // binary comparison
        {"2 = \"2\"", "True"},      // a number and a numeric text compare as numbers
        {"10 < \"9\"", "False"},
        {"10 < \"x\"", "True"},  // a number sorts before other texts
        {"Empty = 0", "True"},
        {"Empty = \"\"", "True"},
        {"undefinedName + 1", "1"},
        {"2147483647 + 1", "2147483648"},  // Long promotes to Double
    };
    for (const auto& c : cases) {
        ScriptEngine engine;
        EXPECT_EQ(evalText(engine, c.expr), QString::fromUtf8(c.expected)) << c.expr;
    }
}

TEST(ScriptEngineSemantics, BuiltInFunctions) {
    const ExprCase cases[] = {
        {"Abs(-2.5)", "2.5"},
        {"Atn(1) * 4", "3.14159265358979"},
        {"Cos(0)", "1"},
        {"Exp(1)", "2.71828182845905"},
        {"Fix(-2.5)", "-2"},
        {"Int(-2.5)", "-3"},
        {"Log(Exp(2))", "2"},
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(-2.5)", "-2"},
        {"Round(1.2345, 2)", "1.23"},
        {"Sgn(-3)", "-1"},
        {"Sgn(0)", "0"},
        {"Sin(0)", "0"},
        {"Sqr(16)", "4"},
        {"Tan(0)", "0"},
        {"CDbl(\"1.5\")", "1.5"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CLng(-1.5)", "-2"},
        {"CStr(12)", "12"},
        {"Len(\"abc\")", "3"},
        {"Mid(\"abcdef\", 2, 3)", "bcd"},
        {"Left(\"abc\", 2)", "ab"},
        {"UCase(\"aB\")", "AB"},
        {"IsNumeric(\"1e3\")", "True"},
        {"IsNumeric(\"x\")", "False"},
        {"InStr(\"abcabc\", \"c\")", "3"},
        {"Chr(65) & Asc(\"B\")", "A66"},
        // failures: invalid argument, overflow, type mismatch, argument count
        {"Sqr(-1)", "error 5"},
        {"Log(0)", "error 5"},
        {"CInt(32768)", "error 6"},
        {"Exp(1000)", "error 6"},
        {"CDbl(\"abc\")", "error 13"},
        {"Sin(1, 2)", "error 450"},
        {"(-8) ^ (1 / 3)", "error 5"},
    };
    for (const auto& c : cases) {
        ScriptEngine engine;
        EXPECT_EQ(evalText(engine, c.expr), QString::fromUtf8(c.expected)) << c.expr;
    }
}

TEST(ScriptEngineSemantics, RndFollowsTheLanguagesSequence) {
    // The first values of the language's generator from its fixed start.
    ScriptEngine engine;
    auto first = engine.Eval("Rnd");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->toDouble(), 0.7055475, 1e-7);
    EXPECT_NEAR(engine.Eval("Rnd")->toDouble(), 0.533424, 1e-6);
    EXPECT_NEAR(engine.Eval("Rnd(0)")->toDouble(), 0.533424, 1e-6);  // repeats the last
}

// Each failure tells its own reason: whoever wrote the equation reads it.
TEST(ScriptEngineErrors, RunTimeFailuresGiveTheErrorObjectWithTheirReason) {
    const char* const overflow = "Overflow: the result exceeds the range of a number";
    const struct {
        const char* code;
        int number;
        int line;
        const char* description;  // nullptr: any
    } cases[] = {
        {"x = 1\ny = 1 / 0", 11, 2, "Division by zero"},
        // 0 / 0 has no value because of the division, not an overflow.
        {"y = 0 / 0", 11, 1, "Division by zero"},
        {"y = 1E308 * 10", 6, 1, overflow},
        {"y = 1E308 + 1E308", 6, 1, overflow},
        {"y = 10 ^ 400", 6, 1, overflow},
        {"y = Exp(1000)", 6, 1, overflow},
        {"a = 2\n\ny = 5 Mod (a - 2)", 11, 3, "Division by zero"},
        {"y = 5 \\ 0", 11, 1, "Division by zero"},
        {"y = \"abc\" * 2", 13, 1, "Type mismatch"},
        {"y = CLng(1E10)", 6, 1, nullptr},
        // A function or procedure that nothing defines is named as unknown,
        // at the top level and inside a procedure alike.
        {"y = Foo(1)", 35, 1, "Unknown function: 'Foo'"},
        {"Foo", 35, 1, "Unknown function: 'Foo'"},
        {"Sub F\n y = Frobnicate(2) + 1\nEnd Sub\nF", 35, 2, "Unknown function: 'Frobnicate'"},
        {"Sub F\n Foo\nEnd Sub\nF", 35, 2, "Unknown function: 'Foo'"},
        {"Sub F\n Call Foo(1)\nEnd Sub\nF", 35, 2, "Unknown function: 'Foo'"},
        {"Sub F\n y = Foo()\nEnd Sub\nF", 35, 2, "Unknown function: 'Foo'"},
        // A variable written with arguments is no unknown function.
        {"a = 2\ny = a(1)", 13, 2, "Type mismatch: 'a'"},
        {"Sub F\n k = 2\n y = k(1)\nEnd Sub\nF", 13, 3, "Type mismatch: 'k'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptEngine engine;
        EXPECT_FALSE(engine.AddCode(c.code));
        EXPECT_EQ(engine.Error().Number, c.number);
        EXPECT_EQ(engine.Error().Line, c.line);
        if (c.description) {
            EXPECT_EQ(engine.Error().Description, c.description);
        } else {
            EXPECT_FALSE(engine.Error().Description.isEmpty());
        }
        EXPECT_EQ(engine.Error().Source, "Runtime error");
    }
}

TEST(ScriptEngineErrors, SyntaxErrorsReportLineAndDescription) {
    const struct {
        const char* code;
        int number;
        int line;
        const char* description;
    } cases[] = {
        {"a = 1\nIf a > 0\n  b = 2\nEnd If", 1017, 2, "Expected 'Then'"},
        {"y = (a + b", 1006, 1, "Expected ')'"},
        {"x = 1\ny = a +", 1031, 2, "Expected expression"},
        {"For i = 1 10\nNext", 1013, 1, "Expected 'To'"},
        {"For i = 1 To 3\n x = i\n", 1020, 3, "Expected 'Next'"},
        {"Do\n x = 1\n", 1019, 3, "Expected 'Loop'"},
        {"If a Then\n b = 1\n", 1014, 3, "Expected 'End'"},
        {"y = \"open", 1033, 1, "Unterminated string constant"},
        {"y = a $ b", 1032, 1, "Invalid character"},
        {"y = a b", 1025, 1, "Expected end of statement"},
        {"Set o = CreateObject(\"x\")", 1044, 1, nullptr},
        {"Dim a(3)", 1044, 1, nullptr},
        {"Exit For", 1039, 1, nullptr},
        {"Sub A\nEnd Sub\nSub A\nEnd Sub", 1041, 3, nullptr},
    };
    for (const auto& c : cases) {
        ScriptEngine engine;
        EXPECT_EQ(engine.Compile(c.code), -1) << c.code;
        EXPECT_EQ(engine.Error().Number, c.number) << c.code;
        EXPECT_EQ(engine.Error().Line, c.line) << c.code;
        EXPECT_EQ(engine.Error().Source, "Syntax error");
        if (c.description) {
            EXPECT_EQ(engine.Error().Description, c.description) << c.code;
        }
    }
}

TEST(ScriptEngineErrors, EndlessLoopsEndByTheStepBudget) {
    for (const char* code : {"Do: Loop", "Do While True\nLoop", "For i = 1 To 2\n i = 1\nNext",
                             "Sub F\n F\nEnd Sub\nF", "While 1: Wend"}) {
        ScriptEngine engine;
        engine.SetStepBudget(100000);
        EXPECT_FALSE(engine.AddCode(code)) << code;
        const int n = engine.Error().Number;
        EXPECT_TRUE(n == ScriptErrorCode::StepBudgetExceeded || n == ScriptErrorCode::OutOfStack)
            << code << " " << n;
    }
    // The default budget ends the bare loop too, and the engine stays usable.
    ScriptEngine engine;
    EXPECT_FALSE(engine.AddCode("Do: Loop"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::StepBudgetExceeded);
    EXPECT_EQ(engine.Error().Line, 1);
    EXPECT_TRUE(engine.AddCode("y = 2"));
    EXPECT_EQ(engine.Error().Number, 0);
}

TEST(ScriptEngineStatements, ControlFlow) {
    const struct {
        const char* code;
        const char* expected;  // value of y
    } cases[] = {
        {"a = 3\nIf a > 2 Then\n y = 1\nElseIf a > 1 Then\n y = 2\nElse\n y = 3\nEnd If", "1"},
        {"a = 2\nIf a > 2 Then\n y = 1\nElseIf a > 1 Then\n y = 2\nElse\n y = 3\nEnd If", "2"},
        {"a = 0\nIf a > 2 Then\n y = 1\nElseIf a > 1 Then\n y = 2\nElse\n y = 3\nEnd If", "3"},
        {"If 1 < 2 Then y = \"yes\" Else y = \"no\"", "yes"},
        {"If 1 > 2 Then y = \"yes\" Else y = \"no\": z = 1", "no"},
        {"y = 0: If 1 > 2 Then y = 5", "0"},
        {"If 1 Then y = 1: y = y + 1", "2"},
        {"For i = 1 To 10 Step 3\n y = y & i\nNext", "14710"},
        {"For i = 3 To 1 Step -1: y = y & i: Next i", "321"},
        {"For i = 1 To 0\n y = 9\nNext\ny = y & i", "1"},
        {"For i = 0 To 1 Step 0.25: y = y + i: Next", "2.5"},
        {"For i = 1 To 10\n If i = 4 Then Exit For\nNext\ny = i", "4"},
        {"Do While i < 5\n i = i + 1\nLoop\ny = i", "5"},
        {"Do Until i >= 5\n i = i + 1\nLoop\ny = i", "5"},
        {"Do\n i = i + 1\nLoop While i < 5\ny = i", "5"},
        {"Do\n i = i + 1\nLoop Until i = 7\ny = i", "7"},
        {"Do\n i = i + 1\n If i = 3 Then Exit Do\nLoop\ny = i", "3"},
        {"i = 10\nDo\n i = i + 1\nLoop Until True\ny = i", "11"},
        {"While i < 3\n i = i + 1\nWend\ny = i", "3"},
        {"Dim a, b\na = 1 ' comment\nRem another\nb = a + _\n  2\ny = b", "3"},
        {"Const k = 4\ny = k * 2", "8"},
        {"Y = 1: y = Y + 1", "2"},  // names ignore case
        {"Function Sq(v)\n Sq = v * v\nEnd Function\ny = Sq(3) + Sq(2)", "13"},
        {"Function F(n)\n If n <= 1 Then\n  F = 1\n Else\n  F = n * F(n - 1)\n End If\nEnd "
         "Function\n"
         "y = F(5)",
         "120"},
        {"Sub Inc(v)\n v = v + 1\nEnd Sub\nx = 1\nInc x\nCall Inc(x)\ny = x", "3"},
        {"Sub Inc(ByVal v)\n v = v + 1\nEnd Sub\nx = 1\nInc x\ny = x", "1"},
        {"Function G()\n t = 5\n G = t\n Exit Function\n G = 0\nEnd Function\ny = G()", "5"},
        {"y = Early()\nFunction Early()\n Early = 7\nEnd Function", "7"},
        {"y = vbCrLf = Chr(13) & Chr(10)", "True"},
    };
    for (const auto& c : cases) {
        ScriptEngine engine;
        ASSERT_TRUE(engine.AddCode(c.code))
            << c.code << ": " << engine.Error().Description.toStdString();
        EXPECT_EQ(engine.Variable("y").toString(), QString::fromUtf8(c.expected)) << c.code;
    }
}

TEST(ScriptEngineStatements, OptionExplicitRefusesUndeclaredNames) {
    ScriptEngine engine;
    engine.SetVariable("bound", 2.0);
    EXPECT_TRUE(engine.AddCode("Option Explicit\nDim y\ny = bound * 2"));
    EXPECT_EQ(engine.Variable("y").toDouble(), 4.0);
    EXPECT_FALSE(engine.AddCode("Option Explicit\nz = 1"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::UndefinedVariable);
}

// Names a procedure reads that nothing in it sets: parameters, results, Dim,
// Const, assignments, For and ByRef arguments all set a name.
TEST(ScriptEngineStatements, ProceduresTellTheNamesTheyNeverSet) {
    ScriptEngine engine;
    ASSERT_TRUE(engine.AddCode(
        "Sub Fill(r)\nr = 1\nEnd Sub\n"
        "Function F(p)\nDim d\nConst c = 2\nFor i = 1 To 2\ns = s + i\nNext\n"
        "Fill out\nIf p > 0 Then q = 1\nF = p + d + c + s + out + q + Rdg + rdg + Res\n"
        "End Function"));
    EXPECT_EQ(engine.NeverAssignedVariables("f"), (QStringList{"Rdg", "Res"}));
    EXPECT_TRUE(engine.NeverAssignedVariables("Fill").isEmpty());
    EXPECT_TRUE(engine.NeverAssignedVariables("Nothing").isEmpty());
    // Reading such a name is no error: it is Empty.
    ScriptValue v;
    ASSERT_TRUE(engine.Run("F", {1.0}, &v));
    EXPECT_EQ(v.toDouble(), 1.0 + 2.0 + 3.0 + 1.0 + 1.0);
}

// A named object that records its calls.
class Recorder : public ScriptObject {
public:
    int memberIndex(const QString& name) const override {
        if (name.compare("Put", Qt::CaseInsensitive) == 0)
            return 0;
        if (name.compare("Twice", Qt::CaseInsensitive) == 0)
            return 1;
        return -1;
    }
    ScriptValue invoke(int member, std::span<ScriptValue> args) override {
        if (member == 0) {
            calls.push_back(args.empty() ? QString()
                                         : args[0].toString() + "|" +
                                               (args.size() > 1 ? args[1].toString() : ""));
            return ScriptValue();
        }
        if (args.size() != 1)
            raiseScriptError(ScriptErrorCode::WrongArgumentCount, "Twice");
        return ScriptValue(args[0].toDouble() * 2);
    }
    std::vector<QString> calls;
};

TEST(ScriptEngineObjects, MembersAreCalledWithAndWithoutTheObjectsName) {
    Recorder rec;
    ScriptEngine engine;
    engine.AddObject("Out", &rec, true);
    ASSERT_TRUE(engine.AddCode("Put 1, 2\nOut.Put \"a\", 3\ny = Twice(4) + Out.Twice(1)\nPut(5)"))
        << engine.Error().Description.toStdString();
    EXPECT_EQ(rec.calls, (std::vector<QString>{"1|2", "a|3", "5|"}));
    EXPECT_EQ(engine.Variable("y").toDouble(), 10.0);

    EXPECT_FALSE(engine.AddCode("y = Out.Nothing(1)"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::UnsupportedMember);
    EXPECT_FALSE(engine.AddCode("y = Twice(1, 2)"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::WrongArgumentCount);

    ScriptEngine plain;  // without global members only the qualified form works
    plain.AddObject("Out", &rec, false);
    EXPECT_TRUE(plain.AddCode("y = Out.Twice(3)"));
    EXPECT_EQ(plain.Variable("y").toDouble(), 6.0);
    EXPECT_FALSE(plain.AddCode("y = Twice(3)"));
}

TEST(ScriptEngineHost, EquationIsCompiledOnceBoundAndRunManyTimes) {
    ScriptEngine engine;
    const int code = engine.Compile("y = a*Sin(b) + c");
    ASSERT_GE(code, 0);
    EXPECT_EQ(engine.VariableNames(), (QStringList{"y", "a", "b", "c"}));
    for (int k = 0; k < 3; ++k) {
        engine.ClearVariables();
        engine.SetVariable("a", 2.0 + k);
        engine.SetVariable("B", 0.5);  // names ignore case
        engine.SetVariable("c", ScriptValue(1));
        ASSERT_TRUE(engine.Execute(code));
        EXPECT_DOUBLE_EQ(engine.Variable("y").toDouble(), (2.0 + k) * std::sin(0.5) + 1);
    }
    // A fresh state: nothing of the last run is left.
    engine.ClearVariables();
    ASSERT_TRUE(engine.Execute(code));
    EXPECT_EQ(engine.Variable("y").toDouble(), 0.0);

    // Slots give the same binding without a name look-up.
    const int a = engine.VariableSlot("a");
    engine.SetVariable(a, 3.0);
    engine.SetVariable("b", 0.0);
    engine.SetVariable("c", 1.0);
    ASSERT_TRUE(engine.Execute(code));
    EXPECT_EQ(engine.Variable(engine.VariableSlot("y")).toDouble(), 1.0);
}

TEST(ScriptEngineHost, ACompiledExpressionReadsKnownNamesOnlyAndAddsNone) {
    ScriptEngine engine;
    const int a = engine.VariableSlot("a");
    const int b = engine.VariableSlot("b");
    QList<int> reads;
    const int e = engine.CompileExpression("a * Sin(b) + a", &reads);
    ASSERT_GE(e, 0);
    std::sort(reads.begin(), reads.end());
    EXPECT_EQ(reads, (QList<int>{a, b}));
    ScriptValue v;
    for (const double x : {0.5, 0.0, -2.0}) {
        engine.SetVariable(a, 2.0);
        engine.SetVariable(b, x);
        ASSERT_TRUE(engine.EvaluateExpression(e, v));
        EXPECT_EQ(v.toDouble(), 2.0 * std::sin(x) + 2.0);
    }
    // A failure comes back as the error object.
    const int d = engine.CompileExpression("a / b");
    ASSERT_GE(d, 0);
    engine.SetVariable(b, 0.0);
    EXPECT_FALSE(engine.EvaluateExpression(d, v));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::DivisionByZero);

    // An unknown name, Rnd, a call of a procedure or an object, and text
    // that does not parse are refused, and leave no name behind: code
    // compiled later still takes q as a procedure's own variable.
    ASSERT_GE(engine.Compile("Sub S(x)\r\nq = x\r\nEnd Sub"), 0);
    for (const char* refused : {"a + q", "Rnd", "a + Rnd(1)", "S(a)", "Sin(q)", "a +"})
        EXPECT_EQ(engine.CompileExpression(refused), -1) << refused;
    EXPECT_FALSE(engine.HasVariable("q"));
    ASSERT_GE(engine.Compile("Sub T(x)\r\nq = x\r\nEnd Sub"), 0);
    ASSERT_TRUE(engine.Run("T", {ScriptValue(5.0)}));
    EXPECT_FALSE(engine.HasVariable("q"));
    EXPECT_FALSE(engine.EvaluateExpression(99, v));
}

// A derivative's runs of one expression with one variable changing: each
// gives EvaluateExpression's value bit for bit, also after another variable
// was written between them, and gives up where the full evaluation would.
TEST(ScriptEngineHost, AnExpressionRunForOneVaryingVariableGivesTheFullValue) {
    ScriptEngine engine;
    const int vars[] = {engine.VariableSlot("a"), engine.VariableSlot("b"),
                         engine.VariableSlot("c")};
    const char* expressions[] = {
        "a * b + c",
        "c + a * b + b * c - a / b",
        "Sqr(a * a + b) * Exp(-c) + Atn(b / a)",
        "(a + b) ^ 2 - Log(c) * a + 2 * 3",
        "-a + Abs(b - c) * Cos(a) - Sin(c) / Tan(b)",
        "Int(b * 7) + Fix(-c * 3) * a + a * b * c",
    };
    const auto bits = [](double d) { return std::bit_cast<quint64>(d); };
    for (const char* text : expressions) {
        const int e = engine.CompileExpression(text);
        ASSERT_GE(e, 0) << text;
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(QStringLiteral("%1, variable %2").arg(text).arg(v).toStdString());
            engine.SetVariable(vars[0], 0.7);
            engine.SetVariable(vars[1], 1.3);
            engine.SetVariable(vars[2], 2.4);
            const int varying = engine.VaryingExpression(e, vars[v]);
            ASSERT_GE(varying, 0);
            EXPECT_EQ(engine.VaryingExpression(e, vars[v]), varying);
            const int other = vars[(v + 1) % 3];
            for (const double x : {0.9, 0.91, 0.89, 3.5, 0.9}) {
                double y = 0.0;
                ASSERT_TRUE(engine.EvaluateVarying(varying, x, y));
                EXPECT_EQ(engine.Variable(vars[v]).toDouble(), x);
                ScriptValue full;
                ASSERT_TRUE(engine.EvaluateExpression(e, full));
                EXPECT_EQ(bits(y), bits(full.toDouble())) << x;
                // Another variable changed between two runs is seen by the next.
                engine.SetVariable(other, engine.Variable(other).toDouble() + 0.25);
            }
        }
    }

    const int e = engine.CompileExpression("a + 1 / b + Sqr(c)");
    ASSERT_GE(e, 0);
    const int varying = engine.VaryingExpression(e, vars[0]);
    ASSERT_GE(varying, 0);
    double y = 0.0;
    ScriptValue full;
    struct Other {
        int slot;
        ScriptValue value;
        bool evaluates;
    };
    engine.SetVariable(vars[2], 9.0);
    const Other others[] = {
        {vars[1], ScriptValue(0.0), false},  // division by zero
        {vars[1], ScriptValue(4.0), true},
        {vars[2], ScriptValue(-1.0), false},  // square root of a negative number
        {vars[2], ScriptValue(QStringLiteral("9")), false},  // a text: the full evaluation reads it
        {vars[2], ScriptValue(9.0), true},
    };
    for (const Other& o : others) {
        engine.SetVariable(o.slot, o.value);
        EXPECT_EQ(engine.EvaluateVarying(varying, 2.0, y), o.evaluates) << o.value.toString().toStdString();
        if (o.evaluates) {
            ASSERT_TRUE(engine.EvaluateExpression(e, full));
            EXPECT_EQ(bits(y), bits(full.toDouble()));
            EXPECT_EQ(y, 2.0 + 0.25 + 3.0);
        }
    }
    // A variable the expression does not read has no runs of its own.
    EXPECT_EQ(engine.VaryingExpression(e, engine.VariableSlot("d")), -1);
    EXPECT_EQ(engine.VaryingExpression(99, vars[0]), -1);
    EXPECT_FALSE(engine.EvaluateVarying(99, 1.0, y));
}

TEST(ScriptEngineHost, RunCallsAProcedureAndEvalKeepsItsParse) {
    ScriptEngine engine;
    ASSERT_TRUE(
        engine.AddCode("Function Area(w, h)\n Area = w * h\nEnd Function\n"
                       "Sub Main\n result = Area(2, 3)\nEnd Sub"));
    ScriptValue r;
    ASSERT_TRUE(engine.Run("area", {ScriptValue(4), ScriptValue(2.5)}, &r));
    EXPECT_EQ(r.toDouble(), 10.0);
    ASSERT_TRUE(engine.Run("Main"));
    EXPECT_EQ(engine.Variable("result").toString(), "");  // an undeclared name in a Sub is local
    EXPECT_FALSE(engine.Run("Missing"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::NotDefined);
    EXPECT_FALSE(engine.Run("Area", {ScriptValue(1)}));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::WrongArgumentCount);

    engine.SetVariable("x", 2.0);
    EXPECT_EQ(engine.Eval("x ^ 2 = 4")->toString(), "True");
    engine.SetVariable("x", 3.0);
    EXPECT_EQ(engine.Eval("x ^ 2 = 4")->toString(), "False");
    EXPECT_TRUE(engine.ExecuteStatement("z = x + 1"));
    EXPECT_EQ(engine.Variable("z").toDouble(), 4.0);
}

TEST(ScriptEngineHost, IdentifiersAndQuotedTexts) {
    for (const char* ok : {"a", "xL1", "Module_Gain", "x2"})
        EXPECT_TRUE(ScriptEngine::IsIdentifier(ok)) << ok;
    for (const char* bad : {"", "1a", "_a", "a b", "a-b", "If", "mod", "a\"", "a.b"})
        EXPECT_FALSE(ScriptEngine::IsIdentifier(bad)) << bad;
    EXPECT_FALSE(ScriptEngine::IsIdentifier(QString(256, 'a')));

    for (const QString& text : {QString(), QString("plain"), QString("say \"hi\""),
                                QString("two\r\nlines"), QString("\"\"\t'x' _")}) {
        ScriptEngine engine;
        const QString literal = ScriptEngine::QuoteString(text);
        ASSERT_TRUE(engine.AddCode("y = " + literal)) << literal.toStdString();
        EXPECT_EQ(engine.Variable("y").toString(), text);
    }
    for (double v : {0.1, -2.5e-300, 1.0 / 3.0, 6.02214076e23}) {
        ScriptEngine engine;
        ASSERT_TRUE(engine.AddCode("y = 2 * " + ScriptEngine::NumberLiteral(v)));
        EXPECT_EQ(engine.Variable("y").toDouble(), 2 * v);
    }
}

}  // namespace

namespace {

struct BoundCase {
    const char* expr;
    const char* expected;  // the value as text, or "error N"
    ScriptValue::Type type = ScriptValue::Type::Double;
};

}  // namespace

// Arithmetic on variables keeps the language's types and errors whatever the
// variables hold: Doubles, Longs at the edge of their range, texts, Empty,
// Booleans, zero and huge values.
TEST(ScriptEngineSemantics, ArithmeticOnVariablesKeepsTypesAndErrors) {
    ScriptEngine engine;
    engine.SetVariable("d", 1.5);
    engine.SetVariable("two", 2.0);
    engine.SetVariable("big", ScriptValue(2147483647));
    engine.SetVariable("least", ScriptValue(INT32_MIN));
    engine.SetVariable("three", ScriptValue(3));
    engine.SetVariable("root", ScriptValue(46341));
    engine.SetVariable("num", ScriptValue("3"));
    engine.SetVariable("word", ScriptValue("x"));
    engine.SetVariable("yes", ScriptValue(true));
    engine.SetVariable("blank", ScriptValue());
    engine.SetVariable("zero", 0.0);
    engine.SetVariable("minus", -1.0);
    engine.SetVariable("huge", 1e200);
    engine.SetVariable("neg", -2.5);
    using T = ScriptValue::Type;
    const BoundCase cases[] = {
        {"d * two + 1", "4"},
        {"three + 1", "4", T::Long},
        {"three * three - 1", "8", T::Long},
        {"big + 1", "2147483648"},  // a Long sum past the range is a Double
        {"root * root", "2147488281"},
        {"-least", "2147483648"},
        {"Abs(least)", "2147483648"},
        {"Abs(-three)", "3", T::Long},
        {"three / three", "1"},  // / always gives a Double
        {"three ^ 2", "9"},
        {"Sgn(neg) + 1", "0", T::Long},
        {"Fix(neg)", "-2"},
        {"Int(neg)", "-3"},
        {"Int(three) + Fix(three)", "6", T::Long},
        {"CDbl(three) + 1", "4"},
        {"num + 1", "4"},  // a numeric text joins the arithmetic
        {"word + 1", "error 13"},
        {"word * d", "error 13"},
        {"blank + 1", "1", T::Long},
        {"blank * d", "0"},
        {"yes + 1", "0", T::Long},
        {"d / zero", "error 11"},
        {"zero / zero", "error 11"},
        {"huge * huge", "error 6"},
        {"1 / (huge * huge)", "error 6"},  // the overflow counts although the end is finite
        {"d - Exp(huge)", "error 6"},
        {"Sqr(minus) + 1", "error 5"},
        {"Log(zero) * 2", "error 5"},
        {"minus ^ 0.5", "error 5"},
        {"zero ^ minus", "error 11"},
        {"Tan(d) * 0 + Atn(d) * 0 + Cos(zero) + Sin(zero)", "1"},
        {"1 / 0 + d", "error 11"},  // a constant part that fails is not computed early
        {"2 * 3 + d", "7.5"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.expr);
        const auto v = engine.Eval(c.expr);
        if (QString(c.expected).startsWith("error")) {
            ASSERT_FALSE(v);
            EXPECT_EQ(QStringLiteral("error %1").arg(engine.Error().Number), c.expected);
            continue;
        }
        ASSERT_TRUE(v) << engine.Error().Description.toStdString();
        EXPECT_EQ(v->toString(), c.expected);
        EXPECT_EQ(v->type(), c.type);
    }
    // The same expressions again, with the variables now of other types.
    engine.SetVariable("three", 3.0);
    EXPECT_EQ(engine.Eval("three + 1")->type(), T::Double);
    engine.SetVariable("d", ScriptValue("1.5"));
    EXPECT_EQ(engine.Eval("d * two + 1")->toString(), "4");
    // A square is the rounded product, whatever the operand's type.
    engine.SetVariable("tenth", 0.1);
    engine.SetVariable("tenthText", ScriptValue("0.1"));
    EXPECT_EQ(engine.Eval("tenth ^ 2")->toDouble(), 0.1 * 0.1);
    EXPECT_EQ(engine.Eval("tenthText ^ 2")->toDouble(), 0.1 * 0.1);
}

TEST(ScriptEngineSemantics, ArithmeticInProceduresNestingAndCalls) {
    ScriptEngine engine;
    engine.SetVariable("calls", ScriptValue(0));
    ASSERT_TRUE(
        engine.AddCode("Function Sq1(x)\r\n  Sq1 = x * x + 1\r\nEnd Function\r\n"
                       "Function Count()\r\n  calls = calls + 1\r\n  Count = 1\r\n"
                       "End Function"));
    ScriptValue r;
    ASSERT_TRUE(engine.Run("Sq1", {ScriptValue(3)}, &r));
    EXPECT_EQ(r.type(), ScriptValue::Type::Long);
    EXPECT_EQ(r.toString(), "10");
    ASSERT_TRUE(engine.Run("Sq1", {ScriptValue(1.5)}, &r));
    EXPECT_EQ(r.toString(), "3.25");
    ASSERT_TRUE(engine.Run("Sq1", {ScriptValue("2")}, &r));
    EXPECT_EQ(r.toString(), "5");

    // A call beside arithmetic that fails runs once.
    engine.SetVariable("word", ScriptValue("x"));
    EXPECT_FALSE(engine.AddCode("y = Count() + word * 2"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::TypeMismatch);
    EXPECT_EQ(engine.Variable("calls").toString(), "1");

    // Deep nesting to the right: a - (a - (a - ...)) with 41 a's is a.
    QString text = "a";
    for (int k = 1; k < 41; ++k)
        text = QStringLiteral("a - (%1)").arg(text);
    engine.SetVariable("a", 1.25);
    EXPECT_EQ(engine.Eval(text)->toString(), "1.25");
    engine.SetVariable("a", ScriptValue(7));
    EXPECT_EQ(engine.Eval(text)->type(), ScriptValue::Type::Long);

    // The line of a failure in a chunk of statements.
    EXPECT_FALSE(engine.AddCode("x = 1\r\ny = x / 0 + 2"));
    EXPECT_EQ(engine.Error().Number, ScriptErrorCode::DivisionByZero);
    EXPECT_EQ(engine.Error().Line, 2);
}

namespace {

// The language has one number form: a machine with a decimal comma reads and
// writes the constants of an equation as every other machine does.
TEST(ScriptEngineRegions, NumbersReadAndWriteAlikeUnderEveryRegion) {
    const ExprCase cases[] = {
        {"3.7", "3.7"},
        {"1.5 + 1", "2.5"},
        {"0.5 * 2", "1"},
        {"2.5E-1", "0.25"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.25e+2", "125"},
        {"\"2.5\" + 1", "3.5"},    // a numeric text, in the language's own form
        {"\"2,5\" + 1", "error 13"},  // the regional form is no number to it
        {"1 / 3", "0.333333333333333"},
        {"0.00001", "1E-05"},
        {"1.5E+300 * 1E10", "error 6"},
        {"1E-400", "0"},
        {"1.5 & \"\"", "1.5"},
    };
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region);
        ASSERT_TRUE(machine.active()) << regionName(region);
        for (const ExprCase& c : cases) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.expr);
            ScriptEngine engine;
            EXPECT_EQ(evalText(engine, c.expr).toStdString(), c.expected);
        }
        ScriptEngine engine;
        EXPECT_FALSE(engine.AddCode("y = 1E400")) << regionName(region);
        for (double v : {0.1, -2.5e-300, 1.0 / 3.0, 6.02214076e23, 3.7}) {
            ScriptEngine literal;
            ASSERT_TRUE(literal.AddCode("y = 2 * " + ScriptEngine::NumberLiteral(v)));
            EXPECT_EQ(literal.Variable("y").toDouble(), 2 * v) << regionName(region);
        }
    }
}

}  // namespace
