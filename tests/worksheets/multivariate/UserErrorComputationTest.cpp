/*
 * Checks the numeric side of uncertainty propagation in two stages. Equation text is run by a
 * script evaluator, and that evaluation is handed as a callback to a differentiator whose results
 * are compared with closed forms. The second stage takes uncertainties, coefficients and degrees
 * of freedom as plain numbers and checks how they combine, with no script involved. Root names and
 * values are matched by position, so both lists must keep the same order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/analysis/Session.h"
#include "platform/numbers/NumberFormatter.h"
#include "support/TestLocale.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserErrorComputation.h"

namespace {

using Outcome = DerivativeResult::Outcome;

// The derivative of a one-variable equation through the script path.
DerivativeResult scriptDerivative(UserEquationEvaluator& evaluator, const QString& equation,
                                  QList<double> values, int row, double u = 0.0) {
    // Every row is included, so each name set on the evaluator takes part. The values list is this
    // function's own copy, so the trial points written into it never reach the caller.
    QList<bool> included(values.size(), true);
    return PartialDerivative(
        [&](double x, double& y) {
            values[row] = x;
            // A failed evaluation is reported through the return value. The number in y means
            // something only when that is true.
            const auto r = evaluator.evaluate(equation, values, included);
            y = r.value;
            return r.ok();
        },
        values[row], u);
}

TEST(UserErrorComputationTest, DerivativesAgreeWithTheirClosedForms) {
    struct Case {
        const char* equation;
        double x0;
        double expected;
    };
    // At 1.5 the cubic's slope is 9 * 2.25 - 2 = 18.25. For a^2 at 0, y0 is 0 as well, so a step
    // taken only from |y0| / 100 would have no width.
    const Case cases[] = {
        {"y = 3*a^3 - 2*a + 1", 1.5, 9 * 1.5 * 1.5 - 2},
        {"y = Exp(a)", 0.7, std::exp(0.7)},
        {"y = Sin(a)", 1.2, std::cos(1.2)},
        {"y = 5 / a", 4.0, -5.0 / 16.0},
        {"y = Log(a)", 250.0, 1.0 / 250.0},
        {"y = a^2", 0.0, 0.0},
        // The first step (|y0| / 100) leaves the domain: 1000 / (2 sqrt a) and 1 / a.
        {"y = 1000 * Sqr(a)", 1.0, 500.0},
        {"y = Log(a) - 4", 0.001, 1000.0},
        // The first step straddles a pole and a kink: -5 / a^2 and the slope 1000.
        {"y = 5 / a", 0.01, -50000.0},
        {"y = 1000 * Abs(a - 1)", 1.01, 1000.0},
    };
    for (const Case& c : cases) {
        Session session;
        UserEquationEvaluator evaluator(scriptResultsOf(session));
        evaluator.setRootNames({"a"});
        const DerivativeResult d = scriptDerivative(evaluator, c.equation, {c.x0}, 0, 0.01);
        ASSERT_TRUE(d.ok()) << c.equation;
        // The tolerance is relative above 1 and absolute below it: -50000 may be off by 0.05,
        // while 1 / 250 must match within 1e-6.
        EXPECT_NEAR(d.value, c.expected, 1e-6 * std::max(1.0, std::fabs(c.expected)))
            << c.equation;
    }
}

// An equation's decimal constants and the root variables' decimal values
// read alike under every region: the value and the coefficient.
TEST(UserErrorComputationTest, DecimalConstantsAndValuesReadAlikeUnderEveryRegion) {
    struct Case {
        const char* equation;
        double x0;
        double value;
        double coefficient;
    };
    // German writes a decimal comma, so a point in the equation text or a value such as 0.125
    // could be misread there. The last case gives 0.5 * 0.125 + 1 = 1.0625.
    const Case cases[] = {
        {"y = 3.7*x + 0.5", 2.0, 7.9, 3.7},
        {"y = 2.5E-1 * x^2", 0.5, 0.0625, 0.25},
        {"y = x / 1.5", 0.75, 0.5, 1 / 1.5},
        {"y = .5 * x + 1.", 0.125, 1.0625, 0.5},
    };
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region);
        // Stops the test if the region did not take effect, since the cases would then prove
        // nothing about it.
        ASSERT_TRUE(machine.active()) << regionName(region);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.equation);
            Session session;
            UserEquationEvaluator evaluator(scriptResultsOf(session));
            evaluator.setRootNames({"x"});
            const auto r = evaluator.evaluate(c.equation, {c.x0}, {true});
            ASSERT_TRUE(r.ok());
            EXPECT_NEAR(r.value, c.value, 1e-12);
            const DerivativeResult d = scriptDerivative(evaluator, c.equation, {c.x0}, 0, 0.01);
            ASSERT_TRUE(d.ok());
            // Looser than the check of the value, because the coefficient comes from numeric
            // differentiation.
            EXPECT_NEAR(d.value, c.coefficient, 1e-6);
        }
    }
}

TEST(UserErrorComputationTest, CoefficientsOfAProductAndTheirFormats) {
    Session session;
    UserEquationEvaluator evaluator(scriptResultsOf(session));
    evaluator.setRootNames({"a", "b"});
    // The row index counts from 0 in the values list: row 0 varies a and yields b, row 1 varies b
    // and yields a.
    const DerivativeResult da = scriptDerivative(evaluator, "y = a*b", {2, 3}, 0);
    const DerivativeResult db = scriptDerivative(evaluator, "y = a*b", {2, 3}, 1);
    ASSERT_TRUE(da.ok());
    ASSERT_TRUE(db.ok());
    EXPECT_NEAR(da.value, 3, 1e-9);
    EXPECT_NEAR(db.value, 2, 1e-9);
    EXPECT_EQ(formatNumber(da.value, SensitivityCoefficientFormat(da.value)), "3.0");
    EXPECT_EQ(formatNumber(db.value, SensitivityCoefficientFormat(db.value)), "2.0");
    // At b = 0 the coefficient of a is 0, a result and not a failure.
    const DerivativeResult zero = scriptDerivative(evaluator, "y = a*b", {2, 0}, 0);
    ASSERT_TRUE(zero.ok());
    // Exact equality holds because a * 0 is 0 at every trial point, so the differences vanish
    // without rounding.
    EXPECT_EQ(zero.value, 0);
    // Very small and very large coefficients switch to the exponent format, unlike the 3.0 and 2.0
    // above.
    EXPECT_EQ(SensitivityCoefficientFormat(1e-8), "#.000E+");
    EXPECT_EQ(SensitivityCoefficientFormat(2e7), "#.000E+");
}

TEST(UserErrorComputationTest, AnEquationThatCannotBeEvaluatedGivesNoCoefficient) {
    Session session;
    UserEquationEvaluator evaluator(scriptResultsOf(session));
    evaluator.setRootNames({"a"});
    // The unknown function makes each evaluation fail, so the callback returns false and the
    // differentiator has no value to work with.
    const DerivativeResult d = scriptDerivative(evaluator, "y = Frobnicate(a)", {2}, 0);
    EXPECT_EQ(d.outcome, Outcome::Unevaluable);
    EXPECT_EQ(DerivativeFailureText(d.outcome),
              "Unable to compute a value for the parameter.  Problem may be a mis-named or "
              "undefined root variable in the system equation.");
    // Only defined where a > 0: the derivative's points straddle the edge.
    const DerivativeResult edge = scriptDerivative(evaluator, "y = Sqr(a)", {0}, 0);
    // Only the failure is fixed here, not which outcome it carries.
    EXPECT_FALSE(edge.ok());
    EXPECT_EQ(DerivativeFailureText(Outcome::Interrupted), ".");
}

TEST(UserErrorComputationTest, CombinationOfTheIncludedRootVariables) {
    struct Case {
        const char* name;
        QList<RootComponentInput> rows;
        // Receives row numbers counted from 1, unlike the list's own indexes.
        std::function<double(int, int)> correlation;
        double combined;
        // Rounded to a whole number, with 0 standing for infinite, as in the input rows.
        double dof;
    };
    const auto none = [](int, int) { return 0.0; };
    // Each row holds the included flag, uncertainty, coefficient and degrees of freedom. Full
    // correlation of 3 and 4 gives 9 + 16 + 2 * 12 = 49, hence 7; with opposite signs it is 25 -
    // 24 = 1.
    const Case cases[] = {
        {"uncorrelated 3 and 4", {{true, 3, 1, 0}, {true, 4, 1, 0}}, none, 5, 0},
        // 625 / (81/10 + 256/20) = 29.9
        {"Welch-Satterthwaite", {{true, 3, 1, 10}, {true, 4, 1, 20}}, none, 5, 30},
        {"fully correlated",
         {{true, 3, 1, 0}, {true, 4, 1, 0}},
         [](int i, int j) { return i == 1 && j == 2 ? 1.0 : 0.0; },
         7,
         0},
        {"opposite coefficients",
         {{true, 3, 1, 0}, {true, 4, -1, 0}},
         [](int i, int j) { return i == 1 && j == 2 ? 1.0 : 0.0; },
         1,
         0},
        // 625 / (81/10) = 77.2
        {"excluded row", {{true, 3, 1, 10}, {false, 4, 1, 20}, {true, 4, 1, 0}}, none, 5, 77},
        {"one row with finite degrees", {{true, 2, 1.5, 7}}, none, 3, 7},
        // An infinite row and a finite one with no component: infinite.
        {"zero component", {{true, 5, 1, 0}, {true, 0, 1, 10}}, none, 5, 0},
        {"halves to even, down", {{true, 1, 1, 2.5}}, none, 1, 2},
        {"halves to even, up", {{true, 1, 1, 3.5}}, none, 1, 4},
        {"nothing included", {{false, 3, 1, 10}}, none, 0, 0},
        {"coefficient scales", {{true, 0.002, 1000, 0}}, none, 2, 0},
    };
    for (const Case& c : cases) {
        const RootCombination r = CombineRootVariables(c.rows, c.correlation);
        EXPECT_NEAR(r.combinedUncertainty, c.combined, 1e-12) << c.name;
        EXPECT_EQ(r.degreesOfFreedom, c.dof) << c.name;
        EXPECT_FALSE(r.negativeVariance) << c.name;
    }
}

TEST(UserErrorComputationTest, OnlyTheUpperCorrelationTriangleCounts) {
    const QList<RootComponentInput> rows{{true, 3, 1, 0}, {true, 4, 1, 0}};
    const RootCombination lower =
        CombineRootVariables(rows, [](int i, int j) { return i == 2 && j == 1 ? 1.0 : 0.0; });
    // The correlation is offered only for (2, 1), so the result stays at the uncorrelated sqrt(9 +
    // 16) = 5.
    EXPECT_NEAR(lower.combinedUncertainty, 5, 1e-12);
    EXPECT_EQ(lower.components, (QList<double>{3, 4}));
    // An inconsistent coefficient gives a negative variance and no value.
    const RootCombination bad = CombineRootVariables(rows, [](int, int) { return -2.0; });
    // The variance would be 9 + 16 - 2 * 2 * 12 = -23. The flag tells this 0 apart from the
    // genuine 0 of a list with nothing included.
    EXPECT_TRUE(bad.negativeVariance);
    EXPECT_EQ(bad.combinedUncertainty, 0);
}

}  // namespace
