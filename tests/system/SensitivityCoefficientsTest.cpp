// The coefficients of a module's rows and of its input: central differences
// of the output equation, or a row's own coefficient equation.
#include <bit>
#include <cstdint>

#include "system/SensitivityCoefficients.h"
#include "system/SystemFixture.h"

namespace {

const QString kUnevaluable = QStringLiteral(
    "Unable to compute a value for the module output.  Problem may be a mis-named or undefined "
    "parameter in the system equation.");
const QString kNoConvergence = QStringLiteral("Partial derivative failed to converge.");

// y = a^2 + c(|a|) a about a = 0, so that the central difference at step h is
// c(h): c1 above 3e-11, c2 to 1.5e-11, c3 to 7e-12 and c4 below. With u = 0.4
// the steps are 4e-11, 2e-11, 1e-11 and then 5e-12, below the smallest step.
QString bands(int c1, int c2, int c3, int c4) {
    return QStringLiteral(
               "Y = a ^ 2 - a * (%1 * (Abs(a) > 3E-11) + %2 * ((Abs(a) > 1.5E-11) And "
               "(Abs(a) < 3E-11)) + %3 * ((Abs(a) > 7E-12) And (Abs(a) < 1.5E-11)) + "
               "%4 * (Abs(a) < 7E-12))")
        .arg(c1)
        .arg(c2)
        .arg(c3)
        .arg(c4);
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
        // Output 0 at the nominal point and u = 0: the first step is 1e-10.
        {"Y = 4 * a", {{"a", 0}}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const ModuleForm form = setRows(c.rows, QString::fromUtf8(c.equation));
        session().CoefficientMessages.redim(31, 3);
        const CoefficientValue v = ComputeSensitivityCoefficient(equations(), form, c.row);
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
        {"a factor is 0", "Y = a * b", 1.0 / 3.0, 0, 0, true, kUnevaluable},
        {"an undefined function", "Y = Frobnicate(a)", 1.0 / 3.0, 0, 0, true, kUnevaluable},
        {"one side is 0", "Y = -(a > 1)", 1, 0, 0, true, kNoConvergence},
        {"step limit after a zero estimate", bands(1, 2, 0, 3), 0, 0.4, 0, true, kNoConvergence},
        {"step limit with a precision", bands(1, 2, 3, 4), 0, 0.4, 4, false,
         "Partial derivative converged to a precision of one part in 3.333E-01.  May be "
         "ill-conditioned."},
        {"an overflow", "Y = 1E+308 * Sgn(a)", 1e-300, 0, 0, true, "Overflow."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleForm form = setRows({{"a", c.nominal, c.u}, {"b", 0}}, c.equation);
        session().CoefficientMessages.redim(31, 3);
        session().CoefficientMessagesPending = false;
        const CoefficientValue v = ComputeSensitivityCoefficient(equations(), form, 1);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(session().ErrorFlag, c.error);
        EXPECT_EQ(message(1, 1), "1");
        EXPECT_EQ(message(1, 2), "a");
        EXPECT_EQ(message(1, 3).toStdString(), c.message.toStdString());
        EXPECT_TRUE(session().CoefficientMessagesPending);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(analysis().ModuleParameterNominal.at(kModule, 1)),
                  std::bit_cast<std::uint64_t>(c.nominal));
    }
}

TEST_F(SensitivityCoefficientsTest, TheInputRowsMessageNamesTheInputVariable) {
    const ModuleForm form = setRows({{"b", 0}}, "Y = x * b");
    setInput("x", 2, 2);
    ComputeSensitivityCoefficient(equations(), form, 31);
    EXPECT_EQ(message(31, 1), "31");
    EXPECT_EQ(message(31, 2), "x");
    EXPECT_EQ(message(31, 3), kUnevaluable);
    // A row outside the tables is refused, not written.
    for (int r : {0, 32}) {
        const CoefficientValue v = ComputeSensitivityCoefficient(equations(), form, r);
        EXPECT_TRUE(session().ErrorFlag);
        ASSERT_EQ(v.refusals.size(), 1u);
        EXPECT_EQ(v.refusals[0].text, QStringLiteral("There is no parameter row %1.").arg(r));
    }
}

TEST_F(SensitivityCoefficientsTest, RecalculationStoresEveryComputedRow) {
    ModuleForm form = setRows({{"a", 2}, {"b", 5}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 3}},
                              "Y = 3 * a + 3E-13 * b + f * d + 2 * x");
    setInput("x", 1, 1);
    auto& equation = analysis().ModuleCoefficientEquationRtf;
    auto& coefficient = analysis().ModuleParameterCoefficient;
    auto& format = analysis().ModuleParameterCoefficientFormat;
    equation.at(kModule, 3) = QStringLiteral("= 2");
    // Not an equation that begins with "=": rows d and e keep their own.
    equation.at(kModule, 4) = QStringLiteral("a = 2");
    equation.at(kModule, 5) = QStringLiteral("0.5");
    coefficient.at(kModule, 4) = 7;
    format.at(kModule, 4) = QStringLiteral("#,##0.0");
    coefficient.at(kModule, 5) = -1.5;
    format.at(kModule, 5) = QStringLiteral("#,##0.00");
    form.gridRows = 6;

    const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), form);
    EXPECT_TRUE(shown.refusals.empty());
    EXPECT_FALSE(session().CoefficientMessagesPending);
    EXPECT_NEAR(coefficient.at(kModule, 1), 3, 1e-9);
    EXPECT_EQ(coefficient.at(kModule, 2), 0);  // 3e-13 rounds to 0
    EXPECT_EQ(coefficient.at(kModule, 3), 2);
    EXPECT_EQ(format.at(kModule, 3), "#,##0.0");
    EXPECT_EQ(coefficient.at(kModule, 4), 7);
    EXPECT_EQ(coefficient.at(kModule, 5), -1.5);
    EXPECT_NEAR(coefficient.at(kModule, 6), 1, 1e-9);
    EXPECT_EQ(shown.cells, QStringList({"3.0", "", "2.0", "7.0", "-1.50", "1.0"}));
    EXPECT_NEAR(analysis().ModuleInputCoefficient[kModule], 2, 1e-9);
    EXPECT_EQ(shown.inputCoefficient, "2");
}

TEST_F(SensitivityCoefficientsTest, WithoutAnOutputEquationEveryCoefficientStays) {
    ModuleForm form = setRows({{"a", 2}}, "");
    analysis().ModuleParameterCoefficient.at(kModule, 1) = 4;
    analysis().ModuleInputCoefficient[kModule] = 0.5;
    analysis().ModuleInputCoefficientFormat[kModule] = QStringLiteral("#,##0.0");
    const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), form);
    EXPECT_EQ(analysis().ModuleParameterCoefficient.at(kModule, 1), 4);
    EXPECT_EQ(analysis().ModuleInputCoefficient[kModule], 0.5);
    EXPECT_EQ(shown.inputCoefficient, "0.5");
}

TEST_F(SensitivityCoefficientsTest, AMessageOfTheEvaluationsComesOncePerRecalculation) {
    // Every evaluation of every row's derivative meets the same message.
    for (const char* equation : {"Y", "Y = Arcsin(a)"}) {
        SCOPED_TRACE(equation);
        ModuleForm form = setRows({{"a", 2}, {"b", 3}}, QString::fromUtf8(equation));
        setInput("x", 1, 1);
        const CoefficientDisplay shown = RecalcModuleCoefficients(equations(), form);
        EXPECT_EQ(shown.refusals.size(), 1u);
        // Each row's own message stays in the table.
        EXPECT_EQ(message(1, 3), kUnevaluable);
        EXPECT_EQ(message(2, 3), kUnevaluable);
        EXPECT_EQ(message(31, 3), kUnevaluable);
    }
}

}  // namespace
