// The coefficients of a module's rows and of its input: central differences
// of the output equation, or a row's own coefficient equation.
#include <bit>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdint>

#include "core/Statistics.h"
#include "system/ModuleChain.h"
#include "system/SensitivityCoefficients.h"
#include "system/SystemFixture.h"

namespace {

const QString kUnevaluable = QStringLiteral(
    "Unable to compute a value for the module output.  Problem may be a mis-named or undefined "
    "parameter in the system equation.");
const QString kNoConvergence = QStringLiteral("Partial derivative failed to converge.");
QString noValue(const char* reason) {
    return QStringLiteral("Unable to compute a value for the module output (%1).").arg(reason);
}

// y = a^2 + g(h) a about a = 0, so that the central difference at step h is
// g(h). With u = 0.4 the steps are 4e-3 halved down to 3.7e-12, the first
// below the smallest step (4e-12): k counts the halvings. The estimates
// alternate between 1 and 2 up to k = 28, so that none agree; then they are
// c29 and c30.
QString bands(int c29, int c30) {
    return QStringLiteral(
               "Y = a ^ 2 + a * g\r\nk = Round(Log(0.004 / (Abs(a) + 1E-300)) / Log(2))\r\n"
               "g = -(1 + (k Mod 2)) * (k < 29) - %1 * (k = 29) - %2 * (k > 29)")
        .arg(c29)
        .arg(c30);
}

class SensitivityCoefficientsTest : public SystemFixture {
protected:
    QString message(int r, int field) { return session().CoefficientMessages.at(r, field); }
};

TEST_F(SensitivityCoefficientsTest, CoefficientsAgreeWithTheirClosedForms) {
    struct Case {
        const char* equation;
        std::initializer_list<Row> rows;
        int row;
        double expected;
    };
    const Case cases[] = {
        {"Y = 3 * a + b", {{"a", 2}, {"b", 5}}, 1, 3},
        {"Y = 3 * a + b", {{"a", 2}, {"b", 5}}, 2, 1},
        {"Y = a ^ 2", {{"a", 1}}, 1, 2},
        {"Y = Exp(a)", {{"a", 0.7}}, 1, 2.0137527074704766},  // e^0.7
        // A name the equation does not use.
        {"Y = a + 1", {{"a", 1}, {"c", 4}}, 2, 0},
        // A factor of 0 and an output of 0 about the point, every name with
        // a value: a does not move the output.
        {"Y = a * b", {{"a", 1.0 / 3.0}, {"b", 0}}, 1, 0},
        // Output 0 at the nominal point and u = 0: the first step is 1e-10.
        {"Y = 4 * a", {{"a", 0}}, 1, 4},
        // A nominal value far below its uncertainty steps by the uncertainty.
        {"Y = 100 + a", {{"a", 1e-20, 0.001}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const ModuleForm form = setRows(c.rows, QString::fromUtf8(c.equation));
        session().CoefficientMessages.redim(31, 3);
        const CoefficientValue v = ComputeSensitivityCoefficient(equations(), session().CurrentModule, form, c.row);
        EXPECT_NEAR(v.value, c.expected, 1e-7 * std::max(1.0, std::abs(c.expected)));
        EXPECT_FALSE(session().ErrorFlag);
        EXPECT_FALSE(session().CoefficientMessagesPending);
        EXPECT_TRUE(v.refusals.empty());
    }
}

TEST_F(SensitivityCoefficientsTest, EachOutcomeGivesItsMessageAndLeavesTheNominal) {
    struct Case {
        const char* name;
        QString equation;
        double nominal;
        double u;
        double value;
        bool error;
        QString message;
    };
    const Case cases[] = {
        {"a name that is no parameter", "Y = a * zz", 1.0 / 3.0, 0, 0, true, kUnevaluable},
        // No value at the nominal point: the message tells why, not a guess
        // at a mis-named parameter.
        {"an undefined function", "Y = Frobnicate(a)", 1.0 / 3.0, 0, 0, true,
         noValue("Unknown function: 'Frobnicate'")},
        {"an overflow at the nominal point", "Y = a * 1E200", 1e200, 0, 0, true,
         noValue("Overflow: the result exceeds the range of a number")},
        {"a division by zero at the nominal point", "Y = 1 / (a - 1)", 1, 0.1, 0, true,
         noValue("Division by zero")},
        {"an equation that loops", "Y = a\r\nDo : Loop", 1, 0, 0, true,
         noValue("The script ran too long and was stopped")},
        {"one side is 0", "Y = -(a > 1)", 1, 0, 0, true, kNoConvergence},
        {"step limit after a zero estimate", bands(0, 3), 0, 0.4, 0, true, kNoConvergence},
        {"step limit with a precision", bands(3, 4), 0, 0.4, 4, false,
         "Partial derivative converged to a precision of one part in 3.333E-01.  May be "
         "ill-conditioned."},
        {"an overflow of the differences", "Y = 1E+308 * Sgn(a - 1)", 1, 0, 0, true,
         "Overflow: the result exceeds the range of a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleForm form = setRows({{"a", c.nominal, c.u}, {"b", 0}}, c.equation);
        session().CoefficientMessages.redim(31, 3);
        session().CoefficientMessagesPending = false;
        const CoefficientValue v = ComputeSensitivityCoefficient(equations(), session().CurrentModule, form, 1);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(v.failed, c.error);
        EXPECT_EQ(message(1, 1), "1");
        EXPECT_EQ(message(1, 2), "a");
        EXPECT_EQ(message(1, 3).toStdString(), c.message.toStdString());
        EXPECT_TRUE(session().CoefficientMessagesPending);
        EXPECT_EQ(
            std::bit_cast<std::uint64_t>(analysis().system[kModule].row(1).ModuleParameterNominal),
            std::bit_cast<std::uint64_t>(c.nominal));
    }
}

TEST_F(SensitivityCoefficientsTest, TheInputRowsMessageNamesTheInputVariable) {
    // bb is no parameter: it reads 0.
    const ModuleForm form = setRows({{"b", 0}}, "Y = x * bb");
    setInput("x", 2, 2);
    ComputeSensitivityCoefficient(equations(), session().CurrentModule, form, 31);
    EXPECT_EQ(message(31, 1), "31");
    EXPECT_EQ(message(31, 2), "x");
    EXPECT_EQ(message(31, 3), kUnevaluable);
    // A row outside the tables is refused, not written.
    for (int r : {0, 32}) {
        const CoefficientValue v =
            ComputeSensitivityCoefficient(equations(), session().CurrentModule, form, r);
        EXPECT_TRUE(v.failed);
        ASSERT_EQ(v.refusals.size(), 1u);
        EXPECT_EQ(v.refusals[0].text, QStringLiteral("There is no parameter row %1.").arg(r));
    }
}

TEST_F(SensitivityCoefficientsTest, RecalculationStoresEveryComputedRow) {
    ModuleForm form = setRows({{"a", 2}, {"b", 5}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 3}},
                              "Y = 3 * a + 3E-13 * b + f * d + 2 * x");
    setInput("x", 1, 1);
    ChainModule& module = analysis().system[kModule];
    module.row(3).ModuleCoefficientEquationRtf = QStringLiteral("= 2");
    // Not an equation that begins with "=": rows d and e keep their own.
    module.row(4).ModuleCoefficientEquationRtf = QStringLiteral("a = 2");
    module.row(5).ModuleCoefficientEquationRtf = QStringLiteral("0.5");
    module.row(4).ModuleParameterCoefficient = 7;
    module.row(4).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.0");
    module.row(5).ModuleParameterCoefficient = -1.5;
    module.row(5).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.00");
    form.gridRows = 6;

    const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), session().CurrentModule, form);
    EXPECT_TRUE(shown.refusals.empty());
    EXPECT_FALSE(session().CoefficientMessagesPending);
    EXPECT_NEAR(module.row(1).ModuleParameterCoefficient, 3, 1e-9);
    EXPECT_EQ(module.row(2).ModuleParameterCoefficient, 0);  // 3e-13 rounds to 0
    EXPECT_EQ(module.row(3).ModuleParameterCoefficient, 2);
    EXPECT_EQ(module.row(3).ModuleParameterCoefficientFormat, "#,##0.0");
    EXPECT_EQ(module.row(4).ModuleParameterCoefficient, 7);
    EXPECT_EQ(module.row(5).ModuleParameterCoefficient, -1.5);
    EXPECT_NEAR(module.row(6).ModuleParameterCoefficient, 1, 1e-9);
    EXPECT_EQ(shown.cells, QStringList({"3.0", "", "2.0", "7.0", "-1.50", "1.0"}));
    EXPECT_NEAR(analysis().system[kModule].ModuleInputCoefficient, 2, 1e-9);
    EXPECT_EQ(shown.inputCoefficient, "2");
}

// A parallel-plate capacitance added to the input's: Y = x + Cs + e0 A / d,
// with the capacitances in F (about 3e-14) and again in pF. The coefficients
// are exact derivatives, the uncertainty the root sum of the components and
// the degrees of freedom Welch-Satterthwaite's, all in closed form.
TEST_F(SensitivityCoefficientsTest, AChangeOfUnitsChangesNoResult) {
    constexpr double e0 = 8.854e-12;  // F/m
    constexpr double A = 1e-4, uA = 1e-6, nuA = 10;
    constexpr double d = 0.05, ud = 2e-4, nud = 8;
    constexpr double Cs = 3e-15, uCs = 1e-16, nuCs = 5;
    constexpr double x = 1e-14, ux = 2e-16, nux = 20;
    struct Result {
        double cA, cd, cCs, cx, u, nu, k;
    };
    const auto run = [&](double unit) {  // units per farad
        Analysis& a = analysis();
        const QString equation =
            QStringLiteral("Y = x + Cs + %1 * A / d").arg(e0 * unit, 0, 'g', 17);
        ModuleForm form =
            setRows({{"A", A, uA}, {"d", d, ud}, {"Cs", Cs * unit, uCs * unit}}, equation);
        a.system[kModule].row(1).ModuleParameterDegFreedom = nuA;
        a.system[kModule].row(2).ModuleParameterDegFreedom = nud;
        a.system[kModule].row(3).ModuleParameterDegFreedom = nuCs;
        setInput("x", x * unit, x * unit);
        a.system[kModule].row(31).ModuleParameterStdUncertainty = ux * unit;
        a.system[kModule - 1].ModuleOutputDegFreedom = nux;
        EXPECT_TRUE(RecalcModuleCoefficients(equations(), session().CurrentModule, form).refusals.empty());
        EXPECT_FALSE(session().CoefficientMessagesPending);
        // The views hand the input's component on.
        a.system[kModule].ModuleInputComponent =
            a.system[kModule].ModuleInputCoefficient * ux * unit;
        EXPECT_TRUE(ComputeModuleUncertainty(a, kModule).computed);
        Result r{a.system[kModule].row(1).ModuleParameterCoefficient,
                 a.system[kModule].row(2).ModuleParameterCoefficient,
                 a.system[kModule].row(3).ModuleParameterCoefficient,
                 a.system[kModule].ModuleInputCoefficient,
                 a.system.SystemModuleTable.ModuleOutputUncertainty[kModule],
                 a.system[kModule].ModuleOutputDegFreedom,
                 0.0};
        StudentsTQuantile(0.95, r.nu, r.k);
        return r;
    };
    const double cA = e0 / d, cd = -e0 * A / (d * d);
    const double q[] = {cA * uA, cd * ud, uCs, ux};
    const double nus[] = {nuA, nud, nuCs, nux};
    double sum = 0.0, fourth = 0.0;
    for (int i = 0; i < 4; ++i) {
        sum += q[i] * q[i];
        fourth += std::pow(q[i], 4) / nus[i];
    }
    const double u = std::sqrt(sum), nu = sum * sum / fourth;
    const double k = double(boost::math::quantile(boost::math::students_t_distribution<long double>(nu),
                                                  0.975L));
    for (const double unit : {1.0, 1e12}) {
        SCOPED_TRACE(unit == 1.0 ? "F" : "pF");
        const Result r = run(unit);
        EXPECT_NEAR(r.cA, cA * unit, 1e-8 * cA * unit);
        EXPECT_NEAR(r.cd, cd * unit, 1e-8 * std::fabs(cd) * unit);
        EXPECT_NEAR(r.cCs, 1.0, 1e-8);
        EXPECT_NEAR(r.cx, 1.0, 1e-8);
        EXPECT_NEAR(r.u, u * unit, 1e-8 * u * unit);
        EXPECT_NEAR(r.nu, nu, 1e-6 * nu);
        EXPECT_NEAR(r.k, k, 1e-6);
    }
}

TEST_F(SensitivityCoefficientsTest, WithoutAnOutputEquationEveryCoefficientStays) {
    ModuleForm form = setRows({{"a", 2}}, "");
    analysis().system[kModule].row(1).ModuleParameterCoefficient = 4;
    analysis().system[kModule].ModuleInputCoefficient = 0.5;
    analysis().system[kModule].ModuleInputCoefficientFormat = QStringLiteral("#,##0.0");
    const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), session().CurrentModule, form);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterCoefficient, 4);
    EXPECT_EQ(analysis().system[kModule].ModuleInputCoefficient, 0.5);
    EXPECT_EQ(shown.inputCoefficient, "0.5");
}

TEST_F(SensitivityCoefficientsTest, AMessageOfTheEvaluationsComesOncePerRecalculation) {
    // Every evaluation of every row's derivative meets the same message.
    // The input x is outside both equations: without a value ("Y") its
    // derivative is tried like the rows'; where the equation has a value at
    // the nominal point (Arcsin(0)) it is not, and the analyst is told
    // instead that x does not occur.
    const struct {
        const char* equation;
        bool inputTold;
    } cases[] = {{"Y", false}, {"Y = Arcsin(a)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        ModuleForm form = setRows({{"a", 2}, {"b", 3}}, QString::fromUtf8(c.equation));
        setInput("x", 1, 1);
        const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), session().CurrentModule, form);
        ASSERT_EQ(shown.refusals.size(), c.inputTold ? 2u : 1u);
        if (c.inputTold) {
            EXPECT_EQ(shown.refusals[1].title, kModuleInputNoticeTitle);
        }
        // Each row's own message stays in the table.
        EXPECT_EQ(message(1, 3), kUnevaluable);
        EXPECT_EQ(message(2, 3), kUnevaluable);
        EXPECT_EQ(message(31, 3), c.inputTold ? QString() : kUnevaluable);
    }
}

}  // namespace
