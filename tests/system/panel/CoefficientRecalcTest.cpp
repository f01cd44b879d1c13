// Recalc Selected and Recalc All of the module panel: the coefficients
// against their closed forms, the coefficient equations, the display
// formats, and the rows that cannot be computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "../SystemFixture.h"
#include "platform/numbers/DisplayFormats.h"
#include "support/StateComparison.h"
#include "system/panel/CoefficientRecalc.h"

namespace {

class CoefficientRecalcTest : public SystemFixture {
protected:
    void uncertainty(int r, double u) {
        analysis().system[kModule].row(r).ModuleParameterStdUncertainty = u;
        analysis().system[kModule].row(r).ModuleParameterStdUncertaintyFormat =
            QStringLiteral("#,##0.000");
    }
    void coefficientEquation(int r, const char* text) {
        analysis().system[kModule].row(r).ModuleCoefficientEquationRtf = QString::fromLatin1(text);
    }
    double coefficient(int r) {
        return analysis().system[kModule].row(r).ModuleParameterCoefficient;
    }
    QString format(int r) {
        return analysis().system[kModule].row(r).ModuleParameterCoefficientFormat;
    }
    const RecalcRowTexts* rowOf(const RecalcOutcome& out, int r) {
        for (const RecalcRowTexts& t : out.rows)
            if (t.row == r)
                return &t;
        return nullptr;
    }
    auto tablesOtherThanCoefficients() {
        const Analysis& a = analysis();
        return std::make_tuple(eachRow(a.system, &ParameterRow::ModuleParameterName),
                               eachRow(a.system, &ParameterRow::ModuleParameterNominal),
                               eachRow(a.system, &ParameterRow::ModuleParameterStdUncertainty),
                               eachRow(a.system, &ParameterRow::ModuleParameterLimits),
                               eachRow(a.system, &ParameterRow::ModuleParameterConfidence),
                               eachRow(a.system, &ParameterRow::ModuleCoefficientEquationRtf));
    }
};

TEST_F(CoefficientRecalcTest, RecalcAllGivesTheDerivativesAndTheModuleUncertainty) {
    const ModuleForm form =
        setRows({{"a", 1}, {"b", 2}, {"v", 4}}, "Y = 3 * a + b ^ 2 + Sqr(v) + 5 * x");
    setInput("x", 1, 1);
    uncertainty(1, 0.1);
    uncertainty(2, 0.2);
    uncertainty(3, 0.4);
    analysis().system[kModule].row(31).ModuleParameterStdUncertainty = 0.01;
    analysis().system[kModule].ModuleInputUncertainty = 0.01;
    const RecalcOutcome out = RecalcAllCoefficients(equations(), session().CurrentModule, form);
    ASSERT_TRUE(out.ran);
    EXPECT_NEAR(coefficient(1), 3.0, 1e-9);
    EXPECT_NEAR(coefficient(2), 4.0, 1e-9);   // d(b^2)/db at 2
    EXPECT_NEAR(coefficient(3), 0.25, 1e-9);  // a function argument counts as used
    EXPECT_NEAR(analysis().system[kModule].ModuleInputCoefficient, 5.0, 1e-9);
    ASSERT_NE(rowOf(out, 2), nullptr);
    EXPECT_EQ(rowOf(out, 2)->coefficient, "4");
    EXPECT_EQ(rowOf(out, 2)->component, "0.800");  // |c| u
    EXPECT_EQ(out.inputCoefficient, "5");
    // The module input's component, then the combined module.
    EXPECT_NEAR(analysis().system[kModule].ModuleInputComponent, 0.05, 1e-9);
    const double expected = std::sqrt(0.3 * 0.3 + 0.8 * 0.8 + 0.1 * 0.1 + 0.05 * 0.05);
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[kModule], expected,
                1e-9);
    // The output value follows the equation: 3 + 4 + 2 + 5.
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], 14.0, 1e-12);
}

TEST_F(CoefficientRecalcTest, CoefficientEquationsAndDisplayFormats) {
    struct Case {
        const char* equation;
        double value;
        QString selected;  // format by Recalc Selected
        QString all;       // format by Recalc All
    } cases[] = {
        {"a = 2", 2.0, ShortestFormat(2.0, 0.001),
         ShortestFormat(2.0, 0.001)},  // "=" not at its start is applied here
        // Below 1e-6 both take the exponent form with the digits the value has.
        {"= 5E-8", 5e-8, "#E+00", "#E+00"},
        {"= 0", 0.0, "#,##0.000", "#,##0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const ModuleForm form = setRows({{"a", 1}}, "Y = 3 * a");
        uncertainty(1, 0.5);
        coefficientEquation(1, c.equation);
        RecalcOutcome out = RecalcSelectedCoefficient(equations(), session().CurrentModule, form, 1);
        EXPECT_DOUBLE_EQ(coefficient(1), c.value);
        EXPECT_EQ(format(1), c.selected);
        ASSERT_EQ(out.rows.size(), 1u);
        EXPECT_EQ(out.rows[0].coefficient.isEmpty(), c.value == 0.0);
        out = RecalcAllCoefficients(equations(), session().CurrentModule, form);
        EXPECT_DOUBLE_EQ(coefficient(1), c.value);
        EXPECT_EQ(format(1), c.all);
    }
}

TEST_F(CoefficientRecalcTest, RecalcSelectedRecomputesTheSelectedRowOnly) {
    const ModuleForm form =
        setRows({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 3}}, "Y = a + b + c + d + e ^ 2");
    for (int r = 1; r <= 5; ++r)
        uncertainty(r, 0.1);
    const RecalcOutcome out = RecalcSelectedCoefficient(equations(), session().CurrentModule, form, 5);
    ASSERT_EQ(out.rows.size(), 1u);
    EXPECT_EQ(out.rows[0].row, 5);
    EXPECT_NEAR(coefficient(5), 6.0, 1e-9);
    EXPECT_EQ(coefficient(1), 0.0);
    // A row the equation does not use: nothing computed, no message.
    setRows({{"a", 1}, {"q", 1}}, "Y = 2 * a");
    const RecalcOutcome unused = RecalcSelectedCoefficient(equations(), session().CurrentModule, form, 2);
    EXPECT_TRUE(unused.rows.empty());
    EXPECT_TRUE(unused.refusals.empty());
    // No right side: nothing at all.
    EXPECT_FALSE(RecalcAllCoefficients(equations(), session().CurrentModule, ModuleForm{"Y = ", 1, 1}).ran);
}

TEST_F(CoefficientRecalcTest, BadRowsEndWithAMessageAndTheOthersAreComputed) {
    struct Case {
        const char* what;
        const char* name;
        const char* coefficientEquation;  // of row 2
        const char* title;
    } cases[] = {
        {"a name with a blank", "b b", "", "Invalid Parameter Name"},
        {"a syntax error", "b", "= (a +", "Coefficient Equation"},
        {"a loop", "b", "= 1\r\nDo\r\nLoop", "Coefficient Equation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleForm form = setRows({{"a", 1}, {c.name, 1}, {"c", 2}}, "Y = 2 * a + b + c ^ 2");
        setInput("x", 1, 1);
        for (int r = 1; r <= 3; ++r)
            uncertainty(r, 0.1);
        coefficientEquation(2, c.coefficientEquation);
        analysis().system[kModule].row(2).ModuleParameterCoefficient = 7.0;
        const auto before = tablesOtherThanCoefficients();
        const RecalcOutcome out = RecalcAllCoefficients(equations(), session().CurrentModule, form);
        bool told = false;
        for (const Refusal& r : out.refusals)
            told = told || r.title == QString::fromLatin1(c.title);
        EXPECT_TRUE(told);
        EXPECT_NEAR(coefficient(1), 2.0, 1e-9);
        EXPECT_NEAR(coefficient(3), 4.0, 1e-9);
        EXPECT_TRUE(tablesOtherThanCoefficients() == before);
        coefficientEquation(2, "");
    }
}

TEST_F(CoefficientRecalcTest, AFailedModuleInputIsToldAndTheModuleStillFollows) {
    // zz is no parameter: it reads 0, and the output is 0 about x.
    const ModuleForm form = setRows({{"b", 0, 0.1}}, "Y = x * b + zz");
    setInput("x", 2, 2);
    const RecalcOutcome out = RecalcAllCoefficients(equations(), session().CurrentModule, form);
    bool told = false;
    for (const Refusal& r : out.refusals)
        told = told || r.text == kModuleInputCoefficientFailure;
    EXPECT_TRUE(told);
    EXPECT_FALSE(out.inputComputed);
    // The input's message is the run's one message; the rows' wait.
    EXPECT_FALSE(out.coefficientMessages);
    EXPECT_NEAR(coefficient(1), 2.0, 1e-9);
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[kModule], 0.2, 1e-9);
}

}  // namespace

namespace {

// What a recalculation keeps of an equation between runs (the names it uses,
// its further statements) follows an edit of the equation.
TEST_F(CoefficientRecalcTest, AnEditedEquationIsReadAgain) {
    ModuleForm form = setRows({{"a", 1}, {"b", 2}}, "Y = 2 * a * k\r\nk = 3");
    setInput("x", 1, 1);
    coefficientEquation(2, "= k");
    analysis().system[kModule].row(2).ModuleParameterCoefficient = 7.0;
    ASSERT_TRUE(RecalcAllCoefficients(equations(), kModule, form).ran);
    EXPECT_NEAR(coefficient(1), 6.0, 1e-9);
    EXPECT_EQ(coefficient(2), 7.0);  // b is not used: its coefficient stays
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], 6.0);

    // b now used, and k another number: the coefficient equation sees the new k.
    form = setRows({{"a", 1}, {"b", 2}}, "Y = 2 * a * k + b\r\nk = 5");
    ASSERT_TRUE(RecalcAllCoefficients(equations(), kModule, form).ran);
    EXPECT_NEAR(coefficient(1), 10.0, 1e-9);
    EXPECT_EQ(coefficient(2), 5.0);
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], 12.0);
}

// The derivatives of one command bind the unchanged rows once and follow
// each other; the next command sees every value and name as edited since.
TEST_F(CoefficientRecalcTest, TheNextCommandSeesTheValuesEditedSince) {
    const ModuleForm form = setRows({{"a", 2}, {"b", 3}, {"c", 5}}, "Y = a * b * c + 7 * x");
    setInput("x", 1, 1);
    for (int r = 1; r <= 3; ++r)
        uncertainty(r, 0.1);
    const int m = session().CurrentModule;
    ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
    EXPECT_NEAR(coefficient(1), 15.0, 1e-9);
    EXPECT_NEAR(coefficient(2), 10.0, 1e-9);
    EXPECT_NEAR(coefficient(3), 6.0, 1e-9);
    EXPECT_NEAR(analysis().system[m].ModuleInputCoefficient, 7.0, 1e-9);
    // Nothing runs between the last command and the edit.
    analysis().system[m].row(1).ModuleParameterNominal = 4.0;
    RecalcSelectedCoefficient(equations(), m, form, 2);
    EXPECT_NEAR(coefficient(2), 20.0, 1e-9);  // a c
    analysis().system[m].row(3).ModuleParameterNominal = 0.5;
    ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
    EXPECT_NEAR(coefficient(1), 1.5, 1e-9);
    EXPECT_NEAR(coefficient(2), 2.0, 1e-9);
    EXPECT_NEAR(coefficient(3), 12.0, 1e-9);
    // A renamed row: the equation's c is no row now, and b takes its place.
    analysis().system[m].row(3).ModuleParameterName = QStringLiteral("d");
    const ModuleForm renamed{QStringLiteral("Y = a * b * d + 7 * x"), 3, 3};
    ASSERT_TRUE(RecalcAllCoefficients(equations(), m, renamed).ran);
    EXPECT_NEAR(coefficient(1), 1.5, 1e-9);
    EXPECT_NEAR(coefficient(3), 12.0, 1e-9);
    analysis().system[m].row(2).ModuleParameterNominal = -1.0;
    RecalcSelectedCoefficient(equations(), m, renamed, 1);
    EXPECT_NEAR(coefficient(1), -0.5, 1e-9);  // b d
}

// The input's derivative starts from the run at the nominal values when the
// coefficient equations run before it bound nothing anew; every edit between
// two commands (a nominal, a name, the equation) gives the closed form again.
TEST_F(CoefficientRecalcTest, TheInputsDerivativeFollowsEveryEditAfterTheCoefficientEquations) {
    const char* const between[] = {"= b * x", "= 2 * a + q", "= b * x\r\nzz = 1"};
    for (const char* coefficient1 : between) {
        SCOPED_TRACE(coefficient1);
        ModuleForm form = setRows({{"a", 2}, {"b", 3}}, "Y = a * b * x + b");
        setInput("x", 1, 1);
        coefficientEquation(1, coefficient1);
        const int m = kModule;
        double& input = analysis().system[m].ModuleInputCoefficient;
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
            EXPECT_NEAR(input, 6.0, 1e-9);           // a b
            EXPECT_NEAR(coefficient(2), 3.0, 1e-9);  // a x + 1
        }
        analysis().system[m].row(2).ModuleParameterNominal = 5.0;
        ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
        EXPECT_NEAR(input, 10.0, 1e-9);
        analysis().system[m].row(1).ModuleParameterName = QStringLiteral("c");
        form = ModuleForm{QStringLiteral("Y = c * b * x + b"), 2, 2};
        analysis().system[m].ModuleEquationRtf = form.equationText;
        ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
        EXPECT_NEAR(input, 10.0, 1e-9);
        form = ModuleForm{QStringLiteral("Y = c * b * x * x + b"), 2, 2};
        analysis().system[m].ModuleEquationRtf = form.equationText;
        ASSERT_TRUE(RecalcAllCoefficients(equations(), m, form).ran);
        EXPECT_NEAR(input, 20.0, 1e-9);  // 2 c b x
    }
}

// Whether a row's name can be a variable is kept for the text the row holds:
// a name edited in place between two commands is answered anew.
TEST_F(CoefficientRecalcTest, ANameEditedInPlaceIsCheckedAgain) {
    const ModuleForm form = setRows({{"a1", 2}, {"b", 3}}, "Y = a1 * b + x");
    setInput("x", 1, 1);
    const int m = kModule;
    const auto invalidNameTold = [](const RecalcOutcome& out) {
        return std::any_of(out.refusals.begin(), out.refusals.end(), [](const Refusal& r) {
            return r.title == QStringLiteral("Invalid Parameter Name");
        });
    };
    RecalcOutcome out = RecalcAllCoefficients(equations(), m, form);
    EXPECT_FALSE(invalidNameTold(out));
    EXPECT_NEAR(coefficient(1), 3.0, 1e-9);
    QString& name = analysis().system[m].row(1).ModuleParameterName;
    name[0] = QLatin1Char('1');  // "11": no variable
    analysis().system[m].row(2).ModuleParameterNominal = 5.0;
    out = RecalcAllCoefficients(equations(), m, form);
    EXPECT_TRUE(invalidNameTold(out));
    EXPECT_NEAR(coefficient(1), 3.0, 1e-9);  // its row left alone
    name[0] = QLatin1Char('a');
    out = RecalcAllCoefficients(equations(), m, form);
    EXPECT_FALSE(invalidNameTold(out));
    EXPECT_NEAR(coefficient(1), 5.0, 1e-9);
}

}  // namespace
