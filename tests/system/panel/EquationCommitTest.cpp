// The equation boxes' commits through the panel layer, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../SystemFixture.h"
#include "core/EquationEvaluator.h"
#include "core/ModuleTables.h"
#include "model/analysis/Session.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "support/StateComparison.h"

namespace {

// Commits texts typed into the coefficient and module equation boxes, then checks the stored
// tables, the returned texts and the refusals against each other. A coefficient commit takes a row
// number: 1 and 2 are the rows set here, 31 is the module input and 0 is no choice. A module
// equation commit stores the text, evaluates the output and recalculates the coefficients in one
// call. The tests share the fixture's analysis and session, so within a test a later commit works
// on what an earlier one stored.
class EquationCommitTest : public SystemFixture {
protected:
    // Every test starts from a = 2 and b = 3 with uncertainties 0.1 and 0.2. The 4.0 given for vin
    // is the value it reads in a coefficient equation, so "= vin * 2" gives 8 there.
    EquationCommitTest() {
        setRows({{"a", 2.0, 0.1}, {"b", 3.0, 0.2}}, QStringLiteral("Y = a * b"));
        setInput("vin", 1.0, 4.0);
    }
    // Gathers what a coefficient commit may write, for the rows and for the module inputs, so that
    // two calls around a commit show whether anything moved. Output values and module
    // uncertainties are not among them and need their own checks.
    auto tables() const {
        const Analysis& a = *state_;
        return std::make_tuple(eachRow(a.system, &ParameterRow::ModuleParameterCoefficient),
                               eachRow(a.system, &ParameterRow::ModuleParameterCoefficientFormat),
                               eachRow(a.system, &ParameterRow::ModuleCoefficientEquationRtf),
                               eachModule(a.system, &ChainModule::ModuleInputText),
                               eachModule(a.system, &ChainModule::ModuleInputCoefficient),
                               eachRow(a.system, &ParameterRow::ModuleParameterStdUncertainty));
    }
};

TEST_F(EquationCommitTest, ACoefficientEquationGivesTheRowItsCoefficient) {
    // The number shows up in three places: the stored coefficient, the coefficient text and the
    // row's cell text. The box text stays as typed.
    const CoefficientCommit c = CommitCoefficientEquation(equations(), session().CurrentModule, 1, "= 2.5");
    EXPECT_TRUE(c.evaluated);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterCoefficient, 2.5);
    EXPECT_EQ(c.coefficient, "2.5");
    EXPECT_EQ(c.cells.coefficient, "2.5");
    EXPECT_EQ(c.boxText, "= 2.5");
    // The row's nominal values are there: db = a.
    CommitCoefficientEquation(equations(), session().CurrentModule, 2, "c = a");
    EXPECT_EQ(analysis().system[kModule].row(2).ModuleParameterCoefficient, 2.0);
    // The module uncertainty is combined again by the commit, with row 1's coefficient still there
    // from the commit before: hypot(0.25, 0.4), about 0.472.
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[kModule],
                std::hypot(2.5 * 0.1, 2.0 * 0.2), 1e-12);
}

TEST_F(EquationCommitTest, TextsThatAreNoEquation) {
    // A nonzero start value makes the 0 expected below a real change rather than a leftover.
    analysis().system[kModule].row(1).ModuleParameterCoefficient = 3.0;
    // "=" only on a later line: the first line is improperly stated, the value 0.
    CoefficientCommit c = CommitCoefficientEquation(equations(), session().CurrentModule, 1, "a\r\nz = 3");
    ASSERT_FALSE(c.refusals.empty());
    EXPECT_EQ(c.refusals[0].text, kImproperModuleEquationText);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterCoefficient, 0.0);
    // A coefficient of 0 is shown as an empty text, not as "0".
    EXPECT_EQ(c.coefficient, "");

    // A comment only: stored for the row, the box empties, the coefficient 0.
    analysis().system[kModule].row(1).ModuleParameterCoefficient = 3.0;
    c = CommitCoefficientEquation(equations(), session().CurrentModule, 1, "' from the data sheet");
    // Not evaluated does not mean not stored: the comment text is kept for the row, while the
    // coefficient and its format are reset.
    EXPECT_FALSE(c.evaluated);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleCoefficientEquationRtf,
              "' from the data sheet");
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterCoefficient, 0.0);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterCoefficientFormat, "#,##0.000");
    EXPECT_TRUE(c.boxText.isEmpty());

    // No row chosen: nothing stored.
    const auto before = tables();
    // Row 0 stands for no selection. The equation itself is valid, so it is the row number alone
    // that stops the commit.
    EXPECT_FALSE(CommitCoefficientEquation(equations(), session().CurrentModule, 0, "= 7").stored);
    EXPECT_TRUE(tables() == before);
}

// Number 31 selects the module's own input fields, ModuleInputText and ModuleInputCoefficient. The
// row equations of the whole system are compared before and after, so a text that strayed into any
// row would be noticed.
TEST_F(EquationCommitTest, TheModuleInputsEquationNeverGoesToAGridRow) {
    const auto rows = eachRow(analysis().system, &ParameterRow::ModuleCoefficientEquationRtf);
    const CoefficientCommit c = CommitCoefficientEquation(equations(), session().CurrentModule, 31, "= vin * 2");
    // In a coefficient equation the input holds the previous module's output.
    EXPECT_EQ(analysis().system[kModule].ModuleInputCoefficient, 8.0);
    EXPECT_EQ(analysis().system[kModule].ModuleInputText, "= vin * 2");
    EXPECT_EQ(c.boxText, "= vin * 2");
    EXPECT_EQ(c.coefficient, "8");
    EXPECT_TRUE(eachRow(analysis().system, &ParameterRow::ModuleCoefficientEquationRtf) == rows);
}

// Unlike a text without "=" on its first line, which sets the coefficient to 0, a syntax error
// leaves the tables alone. The box keeps the faulty text, so the user can correct it.
TEST_F(EquationCommitTest, ASyntaxErrorIsToldAndChangesNothing) {
    const auto before = tables();
    const CoefficientCommit c = CommitCoefficientEquation(equations(), session().CurrentModule, 1, "= 2 +* a");
    ASSERT_EQ(c.refusals.size(), 1u);
    EXPECT_TRUE(c.refusals[0].text.contains("could not be evaluated"));
    EXPECT_FALSE(c.stored);
    EXPECT_EQ(c.boxText, "= 2 +* a");
    EXPECT_TRUE(tables() == before);
}

TEST_F(EquationCommitTest, TheOutputEquationIsEvaluatedAndTheCoefficientsFollow) {
    const QString eq = QStringLiteral("Y = a * b + 1");
    // The new text is passed in the form and as the text to store; the module still holds "Y = a *
    // b" at this point. With a = 2 and b = 3 the output becomes 2 * 3 + 1 = 7.
    const OutputEquationCommit c = CommitModuleEquation(equations(), session().CurrentModule, ModuleForm{eq, 2, 30}, eq);
    EXPECT_EQ(analysis().system[kModule].ModuleEquationRtf, eq);
    EXPECT_DOUBLE_EQ(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], 7.0);
    EXPECT_TRUE(c.recalc.ran);
    // dY/da = b, dY/db = a at the nominal values.
    EXPECT_NEAR(analysis().system[kModule].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    EXPECT_NEAR(analysis().system[kModule].row(2).ModuleParameterCoefficient, 2.0, 1e-6);
}

// Rows a and b of 1E308: their sum exceeds the range of a number. Each
// command tells that once, for what it is, and never as a mis-named parameter.
TEST_F(EquationCommitTest, AnOverflowIsToldOnceForWhatItIs) {
    // Each value fits a double, whose largest is about 1.8E308, but a + b would be 2E308. The
    // overflow therefore arises in the evaluation, not in the input.
    setRows({{"a", 1e308, 0.1}, {"b", 1e308, 0.2}}, QStringLiteral("Y = a * b"));
    const auto count = [](const Refusals& refusals, const char* part) {
        // Counts refusals, not occurrences: a message that holds the part twice still counts once.
        return std::count_if(refusals.begin(), refusals.end(),
                             [part](const Refusal& r) { return r.text.contains(part); });
    };
    const char* const overflow = "Overflow: the result exceeds the range of a number";
    const QString eq = QStringLiteral("Y = a + b");
    const ModuleForm form{eq, 2, 30};
    const OutputEquationCommit c = CommitModuleEquation(equations(), kModule, form, eq);
    EXPECT_EQ(count(c.recalc.refusals, overflow), 1);
    EXPECT_EQ(count(c.recalc.refusals, "mis-named"), 0);
    // The overflow was already told through the refusals, so no coefficient messages may be left
    // waiting to tell it again.
    EXPECT_FALSE(session().CoefficientMessagesPending);
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputValue[kModule], 0.0);

    // One row recomputed: its message gives the same reason.
    const RecalcOutcome selected = RecalcSelectedCoefficient(equations(), kModule, form, 1);
    EXPECT_EQ(count(selected.refusals, "mis-named"), 0);
    // Recalculating a single row takes the other path: its message waits in the session, and the
    // reason is filled into the general text about the module output.
    ASSERT_TRUE(session().CoefficientMessagesPending);
    EXPECT_EQ(session().CoefficientMessages.at(1, 3),
              QStringLiteral("Unable to compute a value for the module output (%1).").arg(overflow));
}

}  // namespace
