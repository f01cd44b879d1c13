#include <gtest/gtest.h>

#include "model/analysis/Session.h"
#include "platform/numbers/NumberFormatter.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/UserEquation.h"

namespace {

using Outcome = UserEquationEvaluator::Result::Outcome;

const QStringList kNames{"a", "b", "c"};

struct EvaluationCase {
    const char* equation;
    QList<double> values;
    QList<bool> included;
    Outcome outcome;
    double value;
};

TEST(UserEquationTest, EvaluatesTheEquationOverTheIncludedRootVariables) {
    const EvaluationCase cases[] = {
        {"y = a*b", {2, 3, 0}, {true, true, true}, Outcome::Ok, 6},
        // An excluded row is Empty in the equation and counts as 0.
        {"y = a*b", {2, 3, 0}, {true, false, true}, Outcome::Ok, 0},
        {"y=a*b", {2, 3, 0}, {true, true, true}, Outcome::Ok, 6},
        {"= 2*a", {2, 3, 0}, {true, true, true}, Outcome::Ok, 4},
        // The further lines run before the first one.
        {"y = a + k\r\nk = b ^ 2", {2, 3, 0}, {true, true, true}, Outcome::Ok, 11},
        {"' the model\r\ny = a*b", {2, 3, 0}, {true, true, true}, Outcome::Ok, 6},
        {"y = a ' sum", {2, 3, 0}, {true, true, true}, Outcome::Ok, 2},
        {"y = Sqr(a) * pi", {4, 0, 0}, {true, true, true}, Outcome::Ok, 2 * 3.14159265358979},
        {"y = Sinh(a)", {1, 0, 0}, {true, true, true}, Outcome::Ok, std::sinh(1.0)},
        {"", {2, 3, 0}, {true, true, true}, Outcome::Blank, 0},
        {"   \r\n\r\n", {2, 3, 0}, {true, true, true}, Outcome::Blank, 0},
        {"a*b", {2, 3, 0}, {true, true, true}, Outcome::Improper, 0},
        {"y = a / c", {2, 3, 0}, {true, true, true}, Outcome::Failed, 0},
        {"y = Frobnicate(a)", {2, 3, 0}, {true, true, true}, Outcome::Failed, 0},
        {"y = a +* b", {2, 3, 0}, {true, true, true}, Outcome::Failed, 0},
        {"y = \"text\"", {2, 3, 0}, {true, true, true}, Outcome::Failed, 0},
    };
    for (const EvaluationCase& c : cases) {
        Session session;
        UserEquationEvaluator evaluator(scriptOutputsOf(session));
        evaluator.setRootNames(kNames);
        const auto r = evaluator.evaluate(c.equation, c.values, c.included);
        EXPECT_EQ(r.outcome, c.outcome) << c.equation;
        if (r.ok()) {
            EXPECT_NEAR(r.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.equation;
        }
    }
}

TEST(UserEquationTest, ValuesReachTheEquationExactly) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a"});
    for (double v : {1e-20, 0.1, 1.5e17, -123456.789012345}) {
        const auto r = evaluator.evaluate("y = a", {v}, {true});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value, v);
    }
}

TEST(UserEquationTest, ProgramTextOfTheWorkedExample) {
    const PreparedEquation eq = PrepareEquationText("y = a*b");
    const QString expected =
        "pi = 3.14159265358979\r\n"
        "Sub Main()\r\n"
        "EvaluateFormula xDummyVariable\r\n"
        "ShowParameter xDummyVariable\r\n"
        "End Sub\r\n"
        "Sub EvaluateFormula(xComputed)\r\n"
        "a = 2\r\n"
        "b = 3\r\n"
        "\r\n"
        "y = a*b\r\n"
        "\r\n"
        "xComputed = y\r\n"
        "End Sub\r\n";
    EXPECT_EQ(EquationProgramText(eq, {"a", "b"}, {2, 3}, {true, true}), expected);
    // An excluded row gets no line; a tiny value keeps its exponent form.
    const QString one = EquationProgramText(eq, {"a", "b"}, {1e-20, 3}, {true, false});
    EXPECT_TRUE(one.contains("a = 1E-20\r\n"));
    EXPECT_FALSE(one.contains("b = "));
    EXPECT_EQ(PrepareEquationText("y=a*b").statement, "y =a*b\r\n");
    EXPECT_EQ(PrepareEquationText("= 2*a").resultName, "txfieofkop23pp");
}

TEST(UserEquationTest, RootNamesAreBoundNeverWrittenIntoTheProgram) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    // A name that is no variable of the language fails when it takes part.
    evaluator.setRootNames({"a", "b : c = 99"});
    EXPECT_EQ(evaluator.evaluate("y = a", {2, 1}, {true, true}).outcome, Outcome::Failed);
    const auto excluded = evaluator.evaluate("y = a", {2, 1}, {true, false});
    ASSERT_TRUE(excluded.ok());
    EXPECT_EQ(excluded.value, 2);
    evaluator.setRootNames({"a", "If"});
    EXPECT_EQ(evaluator.evaluate("y = a", {2, 1}, {true, true}).outcome, Outcome::Failed);
}

TEST(UserEquationTest, NothingOfOneEvaluationSurvivesIntoTheNext) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a", "b"});
    // b is excluded, so it is a variable of the program that the first run sets.
    ASSERT_TRUE(evaluator.evaluate("y = a\r\nb = 7", {2, 0}, {true, false}).ok());
    const auto second = evaluator.evaluate("y = b", {2, 0}, {true, false});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value, 0);
}

TEST(UserEquationTest, EachEquationIsCompiledOnce) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a", "b"});
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const auto r = evaluator.evaluate("y = a*b", {double(i), 2}, {true, true});
        ASSERT_TRUE(r.ok());
        sum += r.value;
    }
    EXPECT_EQ(sum, 2.0 * 9999 * 10000 / 2);
    EXPECT_EQ(evaluator.compiledCount(), 1);
    // Two equations side by side keep their own programs.
    EXPECT_EQ(evaluator.evaluate("z = a + b", {1, 2}, {true, true}).value, 3);
    EXPECT_EQ(evaluator.evaluate("y = a*b", {4, 2}, {true, true}).value, 8);
    EXPECT_EQ(evaluator.compiledCount(), 2);
    // New names start over.
    evaluator.setRootNames({"a", "c"});
    EXPECT_EQ(evaluator.compiledCount(), 0);
}

TEST(UserEquationTest, AnEquationThatLoopsEndsOnItsStepBudget) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a"});
    const auto r = evaluator.evaluate("y = a\r\nDo While True\r\nLoop", {1}, {true});
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.error.Number, ScriptErrorCode::StepBudgetExceeded);
    // The run took its budget and the step past it, no more.
    const qint64 budget = UserEquationEvaluator::kStepBudget;
    EXPECT_EQ(evaluator.stepsRun(), budget + 1);
    // Later runs of the same equation in one recalculation end at once: no step.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(evaluator.evaluate("y = a\r\nDo While True\r\nLoop", {1}, {true}).outcome,
                  Outcome::Failed);
    EXPECT_EQ(evaluator.stepsRun(), budget + 1);
    EXPECT_TRUE(evaluator.evaluate("y = a + 1", {1}, {true}).ok());
    // Once forgotten, the equation runs again, to its budget once more.
    evaluator.forgetExhausted();
    const qint64 before = evaluator.stepsRun();
    EXPECT_EQ(evaluator.evaluate("y = a\r\nDo While True\r\nLoop", {1}, {true}).error.Number,
              ScriptErrorCode::StepBudgetExceeded);
    EXPECT_EQ(evaluator.stepsRun() - before, budget + 1);
}

class UserEquationMessages : public ShellTest {};

// A refused Math argument is told as its own box while the equation runs on
// with 0; a second run tells it again.
TEST_F(UserEquationMessages, RefusedMathArgumentsAreToldAndGiveZero) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a"});
    for (int run = 1; run <= 2; ++run) {
        const auto r = evaluator.evaluate("y = Sinh(a) + Cosh(a) + 1", {301}, {true});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value, 1.0);
        ASSERT_EQ(ui_->prompts.size(), 2u * run);
        EXPECT_EQ(ui_->prompts[0].text, "Hyperbolic sine argument may cause overflow.");
        EXPECT_EQ(ui_->prompts[1].text, "Hyperbolic cosine argument may cause overflow.");
        EXPECT_EQ(ui_->prompts[1].title, kProgramTitle);
        EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::None);
    }
}

TEST(UserEquationTest, FailedRunLeavesTheLastParameterValue) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a", "c"});
    ASSERT_TRUE(evaluator.evaluate("y = a", {5, 0}, {true, true}).ok());
    EXPECT_EQ(session.ScriptParameterValue, 5);
    EXPECT_FALSE(evaluator.evaluate("y = a / c", {5, 0}, {true, true}).ok());
    EXPECT_EQ(session.ScriptParameterValue, 5);
}

TEST(UserEquationTest, CoefficientEquationsSeeTheParameterEquationsFurtherLines) {
    struct Case {
        const char* coefficient;
        const char* parameter;
        Outcome outcome;
        double value;
    };
    // a = 2, b = 3.
    const Case cases[] = {
        {"= 2*k", "y = a + k\r\nk = b ^ 2", Outcome::Ok, 18},
        {"c = k * a", "y = a + k\r\nk = b ^ 2", Outcome::Ok, 18},
        // The coefficient's own further lines run before its first line.
        {"c = m + k\r\nm = a", "y = a + k\r\nk = b ^ 2", Outcome::Ok, 11},
        // A root variable the parameter's lines change has its value again.
        {"= a", "y = a\r\na = 100", Outcome::Ok, 2},
        {"= a * b", "", Outcome::Ok, 6},
        // The further lines count even below a first line without "=".
        {"= k", "a * b\r\nk = 5", Outcome::Ok, 5},
        {"= 2 * q", "y = a", Outcome::Ok, 0},
        {"2 * a", "y = a", Outcome::Improper, 0},
        {"", "y = a", Outcome::Blank, 0},
        {"= Frobnicate(a)", "y = a", Outcome::Failed, 0},
        {"= a / (b - 3)", "y = a", Outcome::Failed, 0},
        {"= k", "y = a\r\nk = (", Outcome::Failed, 0},
    };
    for (const Case& c : cases) {
        Session session;
        UserEquationEvaluator evaluator(scriptOutputsOf(session));
        evaluator.setRootNames({"a", "b"});
        const auto r =
            evaluator.evaluateCoefficient(c.coefficient, c.parameter, {2, 3}, {true, true});
        EXPECT_EQ(r.outcome, c.outcome) << c.coefficient << " | " << c.parameter;
        if (r.ok()) {
            EXPECT_EQ(r.value, c.value) << c.coefficient << " | " << c.parameter;
        }
    }
}

TEST(UserEquationTest, CoefficientEquationsCompileOncePerPairAndEndOnTheStepBudget) {
    Session session;
    UserEquationEvaluator evaluator(scriptOutputsOf(session));
    evaluator.setRootNames({"a", "b"});
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(
            evaluator.evaluateCoefficient("= k", "y = a\r\nk = b * 2", {1, double(i)}, {true, true})
                .value,
            2.0 * i);
    EXPECT_EQ(evaluator.compiledCount(), 1);
    // The same coefficient text under another parameter equation is another program.
    EXPECT_EQ(
        evaluator.evaluateCoefficient("= k", "y = a\r\nk = b * 3", {1, 2}, {true, true}).value, 6);
    EXPECT_EQ(evaluator.compiledCount(), 2);
    // Only included rows take their values again: an excluded one keeps
    // what the parameter's lines gave it, as it has no value of its own.
    EXPECT_EQ(
        evaluator.evaluateCoefficient("= a + b", "y = a\r\nb = 7", {1, 2}, {true, false}).value, 8);
    // A name the language cannot bind fails the coefficient too.
    evaluator.setRootNames({"a", "b c"});
    EXPECT_EQ(evaluator.evaluateCoefficient("= a", "y = a", {1, 2}, {true, true}).outcome,
              Outcome::Failed);

    evaluator.setRootNames({"a"});
    const qint64 before = evaluator.stepsRun();
    const auto loop =
        evaluator.evaluateCoefficient("= a", "y = a\r\nDo While True\r\nLoop", {1}, {true});
    EXPECT_EQ(loop.error.Number, ScriptErrorCode::StepBudgetExceeded);
    EXPECT_EQ(evaluator.stepsRun() - before, UserEquationEvaluator::kStepBudget + 1);
}

TEST(UserEquationTest, NamesInTheEquationIgnoreLetterCaseAndPartsOfWords) {
    Session session;
    EXPECT_TRUE(EquationUsesName(session, "y = a*b", "A"));
    EXPECT_FALSE(EquationUsesName(session, "y = tan(b)", "a"));
    EXPECT_TRUE(EquationUsesName(session, "y = a + k\r\nk = b ^ 2", "b"));
    EXPECT_FALSE(EquationUsesName(session, "y = a ' b", "b"));

    QList<bool> marks;
    EXPECT_EQ(MarkNamesNotInEquation(session, "y = ab", {"a", "ab"}, {true, true}, marks), 1);
    EXPECT_EQ(marks, (QList<bool>{true, false}));
    EXPECT_EQ(MarkNamesNotInEquation(session, "y = a*b", {"a", "b"}, {true, true}, marks), -1);
    EXPECT_EQ(MarkNamesNotInEquation(session, "y = a*b", {"a", "b"}, {false, false}, marks), 0);
    EXPECT_EQ(MarkNamesNotInEquation(session, "y = 5", {"a", "b"}, {true, true}, marks), 0);
    // An excluded row is never marked.
    EXPECT_EQ(MarkNamesNotInEquation(session, "y = a", {"a", "q"}, {true, false}, marks), -1);
    EXPECT_EQ(marks, (QList<bool>{false, false}));
}

}  // namespace
