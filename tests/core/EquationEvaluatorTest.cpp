// Why an equation has no value, as the evaluator hands it to its callers:
// each failure with its own reason, and nothing told on the way.
#include <gtest/gtest.h>

#include "core/EquationEvaluator.h"
#include "model/analysis/Session.h"

namespace {

using Outcome = EquationEvaluator::Result::Outcome;

const char* const kOverflow = "Overflow: the result exceeds the range of a number";

TEST(EquationEvaluatorTest, EachFailureHandsBackItsOwnReason) {
    struct Case {
        const char* equation;
        double a, b;
        int number;
        const char* description;
    };
    const Case cases[] = {
        // 1E200 + 1E200 is a number; 1E308 + 1E308 and 1E200 * 1E200 are not.
        {"y = a + b", 1e308, 1e308, ScriptErrorCode::Overflow, kOverflow},
        {"y = a * b", 1e200, 1e200, ScriptErrorCode::Overflow, kOverflow},
        {"y = a ^ 2", 1e200, 0, ScriptErrorCode::Overflow, kOverflow},
        {"y = Exp(a)", 1000, 0, ScriptErrorCode::Overflow, kOverflow},
        {"y = Arcsinh(a)", 1e200, 0, ScriptErrorCode::Overflow, kOverflow},  // the Math object
        {"y = a / b", 2, 0, ScriptErrorCode::DivisionByZero, "Division by zero"},
        {"y = a / b", 0, 0, ScriptErrorCode::DivisionByZero, "Division by zero"},
        {"y = Foo(a)", 1, 0, ScriptErrorCode::NotDefined, "Unknown function: 'Foo'"},
        {"y = k\r\nk = 2 * Gain(b)", 1, 0, ScriptErrorCode::NotDefined,
         "Unknown function: 'Gain'"},
        {"y = a\r\nDo : Loop", 1, 0, ScriptErrorCode::StepBudgetExceeded,
         "The script ran too long and was stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        Session session;
        Refusals told;
        EquationEvaluator evaluator(session, [&told](const Refusal& r) { told.push_back(r); });
        evaluator.setRootNames({"a", "b"});
        const auto r = evaluator.evaluate(c.equation, {c.a, c.b}, {true, true});
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.error.Number, c.number);
        EXPECT_EQ(r.error.Description, c.description);
        // The caller tells it, once; the evaluator tells nothing itself.
        EXPECT_TRUE(told.empty());
    }
}

TEST(EquationEvaluatorTest, ALoopNotRunAgainKeepsItsReason) {
    // The later evaluations of one recalculation do not run the loop again,
    // and fail for the same reason as the one that did.
    Session session;
    EquationEvaluator evaluator(session, {});
    evaluator.setRootNames({"a"});
    const QString loop = QStringLiteral("y = a\r\nDo While True\r\nLoop");
    const auto first = evaluator.evaluate(loop, {1}, {true});
    const qint64 steps = evaluator.stepsRun();
    const auto again = evaluator.evaluate(loop, {2}, {true});
    EXPECT_EQ(evaluator.stepsRun(), steps);
    EXPECT_EQ(again.error.Number, first.error.Number);
    EXPECT_EQ(again.error.Description, first.error.Description);
    EXPECT_EQ(again.error.Description, "The script ran too long and was stopped");
}

}  // namespace
