/*
 * Checks the Math and Output objects that equation scripts use, first by direct calls and then
 * through a script engine. Direct calls go through eval, which hands the fixture's receiver to the
 * evaluation, so a refused argument shows up as a 0 result and an entry in told. The script tests
 * register the objects with addEquationObjects, run small scripts and read back script variables,
 * error numbers and the session fields that Output fills. Because the shared Math object outlives
 * a test, the receiver has to be unbound at the end.
 */
#include <gtest/gtest.h>

#include <boost/math/special_functions/factorials.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>

#include "core/ScriptObjects.h"
#include "model/State.h"
#include "platform/script/ScriptEngine.h"
#include "support/TestEnvironment.h"

namespace {

using Big = boost::multiprecision::cpp_bin_float_50;
using M = MathFunctions;

class ScriptObjectsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    // Declared before numbers_, whose initializer refers to it.
    Settings settings;
    NumberSettingsOf numbers_{settings};
    // What the Math members refused, in order.
    Refusals told;
    // Captures this, so it is valid just as long as the fixture; TearDown has to detach it from
    // the shared Math object.
    RefusalReceiver tell = [this](const Refusal& r) { told.push_back(r); };

    double eval(int member, double x) { return M::evaluate(member, x, tell); }
    // The engines' Math object outlives the test: it must not keep our receiver.
    void TearDown() override {
        // Without this the shared object could later call a receiver whose fixture has been
        // destroyed. It comes before the base TearDown, while told still exists.
        MathFunctionsInstance().bindRefusalReceiver({});
        ShellTest::TearDown();
    }
};

// The literal pi of the equations differs from pi by 3.2E-15.
const double kLiteralPi = 3.14159265358979;

TEST_F(ScriptObjectsTest, MathValuesAgainstHighPrecisionReferences) {
    // Big values are built from strings so that a decimal such as 0.3 is not rounded to a double
    // first. The function gets the nearest double, but that difference, around 1e-17, is far below
    // the tolerances.
    const Big half("0.5");
    const struct {
        int member;
        double x;
        Big reference;
        double tolerance;  // absolute
    } cases[] = {
        {M::Arccos, 0.3, acos(Big("0.3")), 1e-14},
        {M::Arcsin, -0.7, asin(Big("-0.7")), 1e-14},
        {M::Arccsc, 2.0, asin(1 / Big(2)), 1e-15},
        {M::Arccsc, -2.0, asin(-1 / Big(2)), 1e-15},  // the principal value
        {M::Cot, 0.5, cos(half) / sin(half), 1e-14},
        {M::Csc, 0.5, 1 / sin(half), 1e-14},
        {M::Sec, 0.5, 1 / cos(half), 1e-14},
        {M::Sinh, 2.0, sinh(Big(2)), 1e-14},
        {M::Sinh, 300.0, sinh(Big(300)), 1e116},  // computed at the limit (about 9.7E129)
        {M::Cosh, -1.5, cosh(Big("-1.5")), 1e-14},
        {M::Tanh, 0.3, tanh(Big("0.3")), 1e-15},
        {M::Sech, 1.0, 1 / cosh(Big(1)), 1e-15},
        {M::Coth, 2.0, cosh(Big(2)) / sinh(Big(2)), 1e-14},
        {M::Csch, 1.0, 1 / sinh(Big(1)), 1e-15},
        {M::Log10, 100.0, Big(2), 1e-15},
        {M::Clg, 0.001, Big(-3), 1e-15},
        {M::Arccosh, 3.0, acosh(Big(3)), 1e-14},
        {M::Arcsinh, 0.5, asinh(half), 1e-15},
        {M::Atnh, 0.5, atanh(half), 1e-16},
        {M::Atnh, -0.5, atanh(-half), 1e-16},
        {M::Arccot, 2.0, atan(1 / Big(2)), 1e-15},
        {M::Arccoth, 3.0, atanh(1 / Big(3)), 1e-15},
        {M::Arccsch, 2.0, asinh(1 / Big(2)), 1e-15},
        {M::Arcsec, 2.0, acos(1 / Big(2)), 1e-15},
        {M::Arcsech, 0.5, acosh(1 / half), 1e-15},
    };
    for (const auto& c : cases) {
        // The tolerances follow the size of the result: 1e116 for Sinh(300), about 9.7e129, is a
        // relative 1e-14. Doubles between 0.5 and 1 lie 1.1e-16 apart, so 1e-16 for Atnh(0.5) =
        // 0.549 demands the very double nearest the reference.
        EXPECT_NEAR(eval(c.member, c.x), static_cast<double>(c.reference), c.tolerance)
            << M::memberName(c.member) << "(" << c.x << ")";
    }
    // Sinh(300) is among the cases, so the overflow limit itself is still accepted.
    EXPECT_TRUE(told.empty());
}

TEST_F(ScriptObjectsTest, MathSpecialPointsUseTheLiteralPi) {
    EXPECT_EQ(eval(M::Arccos, 1), 0.0);
    EXPECT_EQ(eval(M::Arccos, -1), kLiteralPi);
    // Exactly half the literal pi; the true pi / 2 would end in ...8966 and fail the exact
    // comparison.
    EXPECT_EQ(eval(M::Arccos, 0), 1.570796326794895);
    EXPECT_EQ(eval(M::Arcsin, 0), 0.0);
    EXPECT_EQ(eval(M::Arcsin, -1), -1.570796326794895);
    EXPECT_EQ(eval(M::Arccosh, 1), 0.0);
    EXPECT_EQ(eval(M::Arcsech, 1), 0.0);
    EXPECT_DOUBLE_EQ(eval(M::Atnh, 0.5), 0.5493061443340549);
    // pi / 2 - pi / 6 = pi / 3 with the full pi, not the literal one. Half the literal would be
    // off by 1.6e-15, more than the 4 units in the last place (8.9e-16) that this comparison
    // allows.
    EXPECT_DOUBLE_EQ(eval(M::Arcsec, 2), 2 * std::atan(1.0) - std::atan(1 / std::sqrt(3.0)));
    EXPECT_NEAR(eval(M::Arcsec, 2), 1.0471975511965976, 1e-16);
}

TEST_F(ScriptObjectsTest, FactorialRoundsHalvesToEvenAndStopsAt170) {
    const double f170 = eval(M::Factorial, 170);
    const Big reference = boost::math::factorial<Big>(170);
    // 170! is about 7.3e306, so the ratio is compared instead of the difference. 171! would exceed
    // the largest double, about 1.8e308.
    EXPECT_NEAR(f170 / static_cast<double>(reference), 1.0, 1e-14);
    // 2.5 rounds to 2 and gives 2! = 2, while 3.5 rounds to 4 and gives 4! = 24.
    EXPECT_EQ(eval(M::Factorial, 2.5), 2.0);
    EXPECT_EQ(eval(M::Factorial, 3.5), 24.0);
    EXPECT_EQ(eval(M::Factorial, -3), 1.0);
    EXPECT_EQ(eval(M::Factorial, 0), 1.0);
    EXPECT_TRUE(told.empty());
    // The limit is tested before rounding: 170.4 would round to the permitted 170 but is refused.
    EXPECT_EQ(eval(M::Factorial, 170.4), 0.0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "Factorials are not available for numbers greater than 170.");
    EXPECT_EQ(told[0].title, kProgramTitle);
}

TEST_F(ScriptObjectsTest, RefusedArgumentsShowTheirMessageAndGiveZero) {
    const QString illegal = "Illegal function argument.";
    // Besides values outside a function's domain the table holds the first steps past the overflow
    // limit: 300.0001 is refused where 300 is computed, and -301 shows that the limit applies to
    // the magnitude.
    const struct {
        int member;
        double x;
        const char* text;
        QString title;
    } cases[] = {
        {M::Arccos, 1.5, "Inverse cosine argument out of range.", illegal},
        {M::Arcsin, -1.01, "Inverse sine argument out of range.", illegal},
        {M::Arccsc, 1, "Inverse cosecant argument out of range.", illegal},
        {M::Cot, 0, "Cotangent argument out of range.", illegal},
        {M::Csc, 0, "Cosecant argument out of range.", illegal},
        {M::Sinh, 300.0001, "Hyperbolic sine argument may cause overflow.", kProgramTitle},
        {M::Cosh, -301, "Hyperbolic cosine argument may cause overflow.", kProgramTitle},
        {M::Log10, 0, "Log argument is zero", "Illegal Argument"},
        {M::Arccosh, 0.5, "Inverse hyperbolic cosine argument out of range.", illegal},
        {M::Arccot, 0, "Inverse cotangent argument out of range.", illegal},
        {M::Arccoth, 1, "Inverse hyperbolic cotangent argument out of range.", illegal},
        {M::Arccoth, 0.5, "Inverse hyperbolic cotangent argument out of range.", illegal},
        {M::Arccsch, 0, "Inverse hyperbolic cosecant argument out of range.", illegal},
        {M::Arcsec, 1, "Inverse secant argument out of range.", illegal},
        {M::Arcsech, -0.5, "Inverse hyperbolic secant argument out of range.", illegal},
        {M::Arcsech, 0, "Inverse hyperbolic secant argument out of range.", illegal},
        {M::Atnh, 1, "Inverse hyperbolic tangent argument out of range.", illegal},
        {M::Atnh, -1, "Inverse hyperbolic tangent argument out of range.", illegal},
        {M::Clg, -1, "Common logarithm argument out of range.", illegal},
        {M::Coth, 0, "Hyperbolic cotangent argument out of range.", illegal},
        {M::Coth, 301, "Hyperbolic cotangent argument may cause overflow.", kProgramTitle},
        {M::Csch, 0, "Hyperbolic cosecant argument out of range.", illegal},
        {M::Sech, 400, "Hyperbolic secant argument may cause overflow.", kProgramTitle},
        {M::Tanh, -400, "Hyperbolic tangent argument may cause overflow.", kProgramTitle},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the size check below proves exactly one message per call.
        told.clear();
        EXPECT_EQ(eval(c.member, c.x), 0.0) << M::memberName(c.member) << "(" << c.x << ")";
        // An assertion, not an expectation, because the lines below index told[0].
        ASSERT_EQ(told.size(), 1u) << M::memberName(c.member);
        EXPECT_EQ(told[0].text, c.text);
        EXPECT_EQ(told[0].title, c.title);
        EXPECT_EQ(told[0].icon, MsgIcon::None);
    }
    // Csch beyond the limit shows the message of Sinh and then its own.
    told.clear();
    EXPECT_EQ(eval(M::Csch, 301), 0.0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].text, "Hyperbolic sine argument may cause overflow.");
    EXPECT_EQ(told[1].text, "Hyperbolic cosecant argument out of range.");
}

TEST_F(ScriptObjectsTest, ScriptsCallMathWithAndWithoutItsName) {
    ScriptEngine engine;
    addEquationObjects(engine, session, tell);
    // Names are found with or without the object's name and in any letter case, as math.ARCSEC
    // shows.
    ASSERT_TRUE(engine.AddCode("y = Arccos(-1) + Math.Sinh(0)\nz = math.ARCSEC(2) * 3"));
    EXPECT_EQ(engine.Variable("y").toDouble(), kLiteralPi);
    // Arcsec(2) x 3 yields the full pi, which is 3.2e-15 from the literal; the tolerance leaves
    // room for that.
    EXPECT_NEAR(engine.Variable("z").toDouble(), kLiteralPi, 1e-14);
    // A refused argument lets the script go on with 0.
    ASSERT_TRUE(engine.AddCode("y = Sinh(300.0001) + 1"));
    EXPECT_EQ(engine.Variable("y").toDouble(), 1.0);
    EXPECT_EQ(told, (Refusals{{kProgramTitle,
                               QStringLiteral("Hyperbolic sine argument may cause overflow."),
                               MsgIcon::None}}));
    // The message went to the receiver alone; no prompt was opened.
    EXPECT_TRUE(ui_->prompts.empty());
    // Failures that no check guards end the script with a run-time error.
    const struct {
        const char* code;
        int number;
    } failures[] = {{"y = Log10(-1)", 5},         {"y = Clg(0)", 5},
                    {"y = Arcsin(\"abc\")", 13},  {"y = Tanh(1, 2)", 450},
                    {"y = Math.Nothing(1)", 438}, {"y = Factorial(-40000)", 6}};
    for (const auto& f : failures) {
        EXPECT_FALSE(engine.AddCode(f.code)) << f.code;
        EXPECT_EQ(engine.Error().Number, f.number) << f.code;
    }
}

TEST_F(ScriptObjectsTest, OutputHandsResultsBack) {
    ScriptEngine engine;
    addEquationObjects(engine, session, tell);
    session.ScriptLimitFormat = "#,##0.00";
    session.OrdaneLowerLimitCaption = "old";
    ASSERT_TRUE(engine.AddCode("xL1 = 0: xL2 = 2 + 3\nShow xL1, xL2"));
    // A limit of 0 is shown as a blank caption although the stored number is 0; other values get
    // the format and a trailing space.
    EXPECT_EQ(session.OrdaneLowerLimitCaption, " ");
    EXPECT_EQ(session.OrdaneUpperLimitCaption, "5.00 ");
    EXPECT_EQ(session.ScriptLowerLimit, 0.0);
    EXPECT_EQ(session.ScriptUpperLimit, 5.0);

    // Text that reads as a number is converted, so "2" is stored as 2.0.
    ASSERT_TRUE(engine.AddCode("Output.Show -1.5, \"2\""));
    EXPECT_EQ(session.OrdaneLowerLimitCaption, "-1.50 ");
    EXPECT_EQ(session.ScriptUpperLimit, 2.0);

    ASSERT_TRUE(engine.AddCode("Clear"));
    EXPECT_EQ(session.OrdaneUpperLimitCaption, "");
    EXPECT_EQ(session.OrdaneLowerLimitCaption, "-1.50 ");  // the lower panel keeps its caption

    ASSERT_TRUE(engine.AddCode(
        "Sub Main\n xDummyVariable = 2 * 1.25\n ShowParameter xDummyVariable\nEnd Sub"));
    // AddCode only defines the Sub; its body runs here.
    ASSERT_TRUE(engine.Run("Main"));
    EXPECT_EQ(session.ScriptParameterValue, 2.5);
    ASSERT_TRUE(engine.AddCode("ShowCoefficient 7"));
    EXPECT_EQ(session.ScriptCoefficientValue, 7.0);

    // A value that is no number stores nothing.
    EXPECT_FALSE(engine.AddCode("Show 1, \"abc\""));
    EXPECT_EQ(engine.Error().Number, 13);
    // The first argument, 1, was valid, yet the lower limit is still -1.5: both arguments are
    // converted before either is stored.
    EXPECT_EQ(session.ScriptLowerLimit, -1.5);
    EXPECT_EQ(session.ScriptUpperLimit, 2.0);
    EXPECT_FALSE(engine.AddCode("ShowParameter \"x\""));
    EXPECT_EQ(session.ScriptParameterValue, 2.5);
}

}  // namespace
