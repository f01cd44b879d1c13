// A module's output equation and its coefficient equations evaluated at the
// rows' nominal values.
#include <QElapsedTimer>
#include <QLocale>
#include <clocale>
#include <cstring>
#include <vector>

#include "core/EquationEvaluator.h"
#include "system/SystemFixture.h"
#include "support/TestLocale.h"
#include "support/TestSeparators.h"

namespace {

class ModuleEquationsTest : public SystemFixture {
protected:
    double evaluate(const ModuleForm& form) {
        const ModuleEquationValue v = equations().EvaluateModuleEquation(session().CurrentModule, form);
        EXPECT_TRUE(v.refusals.empty()) << v.refusals.front().text.toStdString();
        return v.value;
    }
    double evaluateText(const QString& text) {
        const ModuleEquationValue v = equations().EvaluateEquationText(text, kModule);
        EXPECT_TRUE(v.refusals.empty()) << v.refusals.front().text.toStdString();
        return v.value;
    }

    // The same results in either locale: values reach the script as doubles.
    void checkEvaluations() {
        struct Case {
            const char* equation;
            std::initializer_list<Row> rows;
            double expected;
        };
        const Case cases[] = {
            {"Y = a * b", {{"a", 2}, {"b", 3}}, 6},
            // The further lines run before the output statement.
            {"Y = a * k\r\nk = 2", {{"a", 5}}, 10},
            {"' the gain\r\nY = a * 2 ' doubled\r\n", {{"a", 1.25}}, 2.5},
            {"Y = pi", {}, 3.14159265358979},
            // The equation's own constants have one form under every region.
            {"Y = 3.7 + a", {{"a", 1}}, 3.7 + 1},
            {"Y = 1.5 * a + 0.5", {{"a", 2}}, 3.5},
            {"Y = 2.5E-1 * a", {{"a", 4}}, 1},
            {"Y = a * 1000000", {{"a", 0.000001}}, 0.000001 * 1000000},
            {"Y = a + b", {{"a", 0.1}, {"b", 0.2}}, 0.1 + 0.2},
            // A row whose name is empty binds nothing.
            {"Y = a + 1", {{"", 7}}, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.equation);
            const ModuleForm form = setRows(c.rows, QString::fromUtf8(c.equation));
            EXPECT_EQ(evaluate(form), c.expected);
        }
        setRows({{"a", 4}}, "Y = a");
        EXPECT_EQ(evaluateText("= 2 * a"), 8);
        EXPECT_EQ(evaluateText("z z = pi * a"), 4 * 3.14159265358979);
    }
};

TEST_F(ModuleEquationsTest, EquationsGiveTheirValuesInEitherLocale) {
    checkEvaluations();

    ScopedRegion german(Region::German, state_.get());
    ASSERT_TRUE(german.active());
    checkEvaluations();
}

TEST_F(ModuleEquationsTest, TheTwoEvaluatorsTakeTheModuleInputFromDifferentPlaces) {
    // The input row's own nominal for the form's equation, slot k - 1's
    // output for an equation text.
    ModuleForm form = setRows({{"a", 2}}, "Y = a * x");
    setInput("x", 10, 7);
    EXPECT_EQ(evaluate(form), 20);
    EXPECT_EQ(evaluateText("Y = a * x"), 14);

    // Module 1's input is the system input, slot 0.
    session().CurrentModule = 1;
    analysis().system[1].row(31).ModuleParameterName = QStringLiteral("x");
    analysis().system.SystemModuleTable.ModuleOutputValue[0] = 3;
    EXPECT_EQ(equations().EvaluateEquationText("= x + 1", 1).value, 4);
}

TEST_F(ModuleEquationsTest, ACoefficientEquationSeesTheStoredEquationsIntermediates) {
    setRows({{"a", 3}}, "Y = a * k\r\nk = 5");
    session().UserEdited = true;
    EXPECT_EQ(evaluateText("= k"), 5);
    EXPECT_FALSE(session().UserEdited);
    // Only the stored equation's further lines run, not its output statement.
    EXPECT_EQ(evaluateText("= Y"), 0);
    // A failed run leaves the edit flag.
    session().UserEdited = true;
    EXPECT_FALSE(equations().EvaluateEquationText("= Frobnicate(k)", kModule).evaluated);
    EXPECT_TRUE(session().UserEdited);
}

TEST_F(ModuleEquationsTest, ImproperAndEmptyEquations) {
    const ModuleForm form = setRows({{"a", 2}}, "Y");
    const ModuleEquationValue improper = equations().EvaluateModuleEquation(session().CurrentModule, form);
    EXPECT_EQ(improper.value, 0);
    ASSERT_EQ(improper.refusals.size(), 1u);
    EXPECT_EQ(improper.refusals[0].text,
              "Equation is improperly stated.  Correct form is [variable] = [expression].");
    EXPECT_TRUE(improper.refusals[0].title.isEmpty());  // the program's title
    EXPECT_EQ(equations().EvaluateEquationText("Y", kModule).refusals, improper.refusals);

    for (const char* text : {"", "   ", "' only a comment"}) {
        SCOPED_TRACE(text);
        const ModuleEquationValue empty =
            equations().EvaluateModuleEquation(session().CurrentModule, ModuleForm{QString::fromUtf8(text), 1, 1});
        EXPECT_EQ(empty.value, 0);
        EXPECT_FALSE(empty.evaluated);
        EXPECT_TRUE(empty.refusals.empty());
    }
}

// A failed evaluation gives 0 and its reason for the command to tell once;
// the evaluation itself tells nothing.
TEST_F(ModuleEquationsTest, FailuresGiveZeroAndTheirReasonWithoutAMessage) {
    const char* const overflow = "Overflow: the result exceeds the range of a number";
    struct Case {
        const char* equation;
        double a, b;
        int number;             // 0: any
        const char* reason;     // nullptr: any
    };
    const Case cases[] = {
        {"Y = Frobnicate(a)", 2, 3, ScriptErrorCode::NotDefined, "Unknown function: 'Frobnicate'"},
        {"Y = a / 0", 2, 3, ScriptErrorCode::DivisionByZero, "Division by zero"},
        {"Y = a / (b - 3)", 0, 3, ScriptErrorCode::DivisionByZero, "Division by zero"},
        // Rows a and b of 1E308 overflow their sum, as 1E200 do their product.
        {"Y = a + b", 1e308, 1e308, ScriptErrorCode::Overflow, overflow},
        {"Y = a * b", 1e200, 1e200, ScriptErrorCode::Overflow, overflow},
        // The output name as written: inner blanks do not name a variable
        // (a coefficient equation's name loses its blanks and runs).
        {"Y Z = a", 2, 3, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const ModuleForm form = setRows({{"a", c.a}, {"b", c.b}}, QString::fromUtf8(c.equation));
        std::vector<ModuleEquationValue> values{equations().EvaluateModuleEquation(session().CurrentModule, form)};
        if (c.number != 0)
            values.push_back(equations().EvaluateEquationText(form.equationText, kModule));
        for (const ModuleEquationValue& v : values) {
            EXPECT_EQ(v.value, 0);
            EXPECT_FALSE(v.evaluated);
            EXPECT_TRUE(v.refusals.empty());
            if (c.number != 0) {
                EXPECT_EQ(v.error.Number, c.number);
                EXPECT_EQ(v.error.Description, c.reason);
            }
        }
    }
    // 1E200 + 1E200 is well inside the range of a number.
    EXPECT_EQ(evaluate(setRows({{"a", 1e200}, {"b", 1e200}}, "Y = a + b")), 2e200);
}

TEST_F(ModuleEquationsTest, ARowNameThatIsNoVariableStaysOutAndTheOthersEvaluate) {
    // "a b" names no variable: the row is not bound, "c" still is.
    const ModuleForm form = setRows({{"a b", 2}, {"c", 3}}, "Y = 2 * c");
    const ModuleEquationValue v = equations().EvaluateModuleEquation(session().CurrentModule, form);
    EXPECT_TRUE(v.evaluated);
    EXPECT_EQ(v.value, 6);
}

TEST_F(ModuleEquationsTest, ALoopEndsAtTheStepBudgetAndTheNextEquationRuns) {
    const ModuleForm loop = setRows({{"a", 2}}, "Y = a\r\nDo : Loop");
    QElapsedTimer timer;
    timer.start();
    const ModuleEquationValue v = equations().EvaluateModuleEquation(session().CurrentModule, loop);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(v.value, 0);
    EXPECT_EQ(v.error.Number, ScriptErrorCode::StepBudgetExceeded);
    const ModuleForm next = setRows({{"a", 2}}, "Y = a * 4");
    EXPECT_EQ(evaluate(next), 8);
    // A later command runs the loop again, and again it ends.
    EXPECT_EQ(equations().EvaluateModuleEquation(session().CurrentModule, loop).error.Number,
              ScriptErrorCode::StepBudgetExceeded);
}

TEST_F(ModuleEquationsTest, NamedRowsBoundTheAssignmentsAndAreStored) {
    ModuleForm form = setRows({{"a", 2}, {"b", 3}}, "Y = a + b");
    form.namedRows = 1;  // row b is beyond the form's named rows
    EXPECT_EQ(evaluate(form), 2);
    EXPECT_EQ(analysis().system[kModule].ModuleRowCount, 1);
    // A stored count beyond the tables is refused, not read past them.
    analysis().system[kModule].ModuleRowCount = 40;
    const ModuleEquationValue bad = equations().EvaluateEquationText("= a", kModule);
    EXPECT_EQ(bad.value, 0);
    EXPECT_EQ(bad.refusals.size(), 1u);
    for (int k : {0, 14, -1}) {
        const ModuleEquationValue slot = equations().EvaluateEquationText("= 1", k);
        EXPECT_EQ(slot.value, 0);
        ASSERT_EQ(slot.refusals.size(), 1u) << k;
        EXPECT_EQ(slot.refusals[0].text, QStringLiteral("There is no module slot %1.").arg(k));
    }
    session().CurrentModule = 20;
    EXPECT_EQ(equations().EvaluateModuleEquation(session().CurrentModule, form).refusals.size(), 1u);
    EXPECT_EQ(equations().ComputeModuleOutputValue(session().CurrentModule, form).size(), 1u);
}

TEST_F(ModuleEquationsTest, TheOutputValueIsStoredWithItsFormat) {
    struct Case {
        double value;
        const char* format;
    };
    // Four decimals from FormatExponent, one more from FormatWithFormat.
    const Case cases[] = {{1234.5678, "#,##0.00000"}};
    for (const Case& c : cases) {
        const ModuleForm form = setRows({{"a", c.value}}, "Y = a");
        EXPECT_TRUE(equations().ComputeModuleOutputValue(session().CurrentModule, form).empty());
        EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], c.value);
        EXPECT_EQ(analysis().system[kModule].ModuleOutputValueFormat, c.format);
    }
}

}  // namespace
