// A module's combined standard uncertainty, its effective degrees of freedom
// and the hand-off to the next module, against closed forms: the root sum of
// squares of the rows' components with their correlation terms, and
// Welch-Satterthwaite computed here from the components.
#include <cmath>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "model/ModuleCorrelationTables.h"
#include "system/ModuleChain.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "system/SensitivityCoefficients.h"
#include "system/SystemFixture.h"
#include "system/panel/ModuleStructure.h"

namespace {

// One parameter row: coefficient, standard uncertainty, degrees of freedom.
struct Component {
    // The defaults let a row be written as {1, 3}, which leaves the degrees of freedom at 0.
    double c = 1.0;
    double u = 0.0;
    // 0 stands for infinitely many.
    double dof = 0.0;
};

// (sum q^2)^2 / sum(q^4 / dof) over the finite ones; 0 when none is finite.
double welchSatterthwaiteOf(const std::vector<std::pair<double, double>>& qAndDof) {
    // For components 1 with 10 degrees and 1 with infinitely many, s = 2 and w = 1 / 10, which
    // gives 2 * 2 / 0.1 = 40.
    double s = 0.0, w = 0.0;
    for (const auto& [q, dof] : qAndDof) {
        s += q * q;
        // An infinite component counts in s but adds nothing to w; the test also keeps 0 out of
        // the divisor.
        if (dof > 0.0)
            w += q * q * q * q / dof;
    }
    return w > 0.0 ? s * s / w : 0.0;
}

// Works on module 2 of a chain of three, so it has a predecessor that supplies the input's degrees
// of freedom and a successor that receives the result.
class ModuleChainTest : public SystemFixture {
protected:
    static constexpr int m = kModule;

    // Called again inside loops, so that each case starts from a reset analysis and no row or
    // correlation of the previous case remains.
    void SetUp() override {
        ResetAnalysis(analysis(), session(), *state_);
        session().CurrentModule = kModule;
        analysis().system.ModuleCount = 3;
        // Wide enough for all 30 parameter rows; a lower bound makes the pairs beyond it count as
        // uncorrelated.
        analysis().system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(analysis());
    }

    // Writes rows from 1 on and labels them, as a row without a label is not summed. Rows beyond
    // the list keep their content, so a shorter list after a longer one needs SetUp or a cleared
    // label.
    void setComponents(std::initializer_list<Component> rows) {
        Analysis& a = analysis();
        int r = 0;
        for (const Component& row : rows) {
            ++r;
            a.system[m].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(r);
            a.system[m].row(r).ModuleParameterCoefficient = row.c;
            a.system[m].row(r).ModuleParameterStdUncertainty = row.u;
            a.system[m].row(r).ModuleParameterDegFreedom = row.dof;
        }
    }
    // Sets the pairs with i < j among rows 1 to 30. Row 31, which stands for the module's input,
    // is not correlated here.
    void correlateAll(double rho) {
        for (int i = 1; i <= 30; ++i)
            for (int j = i + 1; j <= 30; ++j)
                analysis().system.ModuleCorrelations.at(m, i, j) = rho;
    }
    // Computes the session's current module, not m, so tests of another module must set
    // CurrentModule first.
    ModuleUncertaintyResult compute() { return ComputeModuleUncertainty(analysis(), session().CurrentModule); }
    double output(int k = m) {
        return analysis().system.SystemModuleTable.ModuleOutputUncertainty[k];
    }
};

TEST_F(ModuleChainTest, RowsCombineWithTheirCorrelations) {
    struct Case {
        const char* name;
        std::initializer_list<Component> rows;
        double rho;
        double u;
        bool invalid;
    };
    // With components 3 and 4 the variance is 9 + 16 + 2 * rho * 12: 25, 49 and 1 for rho = 0, 1
    // and -1, hence 5, 7 and 1.
    const Case cases[] = {
        {"uncorrelated", {{1, 3}, {1, 4}}, 0.0, 5.0, false},
        {"fully correlated", {{1, 3}, {1, 4}}, 1.0, 7.0, false},
        {"fully compensating", {{1, 3}, {1, 4}}, -1.0, 1.0, false},
        // The coefficients enter with their signs: 9 + 16 - 2 * 3 * 4 * 0.5.
        {"signed coefficients", {{-1, 3}, {1, 4}}, 0.5, std::sqrt(13.0), false},
        {"coefficient scales u", {{2, 1.5}, {0.5, 4}}, 0.0, std::sqrt(9.0 + 4.0), false},
        // V = 3 - 6: no process has these correlations; |V| is stored.
        {"inconsistent", {{1, 1}, {1, 1}, {1, 1}}, -1.0, std::sqrt(3.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setComponents(c.rows);
        correlateAll(c.rho);
        const ModuleUncertaintyResult r = compute();
        // Impossible correlations do not stop the computation: the value is stored and the refusal
        // comes along as a message.
        EXPECT_TRUE(r.computed);
        EXPECT_NEAR(output(), c.u, 1e-14 * c.u);
        EXPECT_EQ(r.invalidCorrelations, c.invalid);
        if (c.invalid) {
            ASSERT_EQ(r.refusals.size(), 1u);
            EXPECT_EQ(r.refusals[0].title, kInvalidCorrelationTitle);
            EXPECT_TRUE(r.refusals[0].text.contains(QStringLiteral("module 2")));
        } else {
            EXPECT_TRUE(r.refusals.empty());
        }
    }
    // The module's name goes into the message.
    analysis().system.SystemModuleTable.ModuleName[m] = QStringLiteral("Gauge block");
    // The rows and correlations of the last case, the inconsistent one, are still in place, so
    // this computation reports them again.
    EXPECT_TRUE(compute().refusals.at(0).text.contains(QStringLiteral("module 2 (Gauge block)")));
}

TEST_F(ModuleChainTest, OnlyRowsUpToTheLastUsedRowAndPairsWithinTheBoundCount) {
    setComponents({{1, 3}, {1, 4}});
    // Row 3 has an uncertainty but no label: counted active, not summed.
    analysis().system[m].row(3).ModuleParameterCoefficient = 1.0;
    // If this row were summed, the result would be sqrt(9 + 16 + 144) = 13 instead of 5.
    analysis().system[m].row(3).ModuleParameterStdUncertainty = 12.0;
    correlateAll(1.0);
    analysis().system.ModulePairSampleMax = 1;  // column 2 is gone: (1, 2) uncorrelated
    compute();
    // With the pair (1, 2) still correlated this would be 7.
    EXPECT_DOUBLE_EQ(output(), 5.0);
    EXPECT_EQ(analysis().system.ModuleLastRow[m], 2);
    // Computing again counts the same rows again.
    compute();
    // The count has to start from zero in each computation; adding to the old one would give 6.
    EXPECT_EQ(analysis().system[m].ModuleActiveRowCount, 3);

    // No labels at all: the last row stays what it was.
    for (int r = 1; r <= 3; ++r)
        analysis().system[m].row(r).ModuleParameterLabel.clear();
    compute();
    // The bound is replaced when a labelled row is found, so with none it keeps the earlier 2.
    EXPECT_EQ(analysis().system.ModuleLastRow[m], 2);
}

TEST_F(ModuleChainTest, DegreesOfFreedomByWelchSatterthwaite) {
    struct Case {
        const char* name;
        std::initializer_list<Component> rows;
        double input;     // the input component
        double inputDof;  // module 1's degrees of freedom
        double rho;
    };
    // The scale of a single component cancels out: for {2, 1, 10} the component is 2, and 16 / (16
    // / 10) = 10. With the input's own 4 and 8 degrees beside 3 and 5, the result is 625 / (81 / 5
    // + 256 / 8), about 12.97.
    const Case cases[] = {
        {"one row, any coefficient", {{2, 1, 10}}, 0, 0, 0},
        {"finite and infinite", {{1, 1, 10}, {1, 1, 0}}, 0, 0, 0},
        {"all infinite", {{1, 1, 0}, {1, 2, 0}}, 0, 0, 0},
        {"the input's own", {{1, 3, 5}}, 4, 8, 0},
        {"infinite input", {{1, 3, 5}, {-2, 0.5, 3}}, 4, 0, 0},
        // The correlation terms do not enter the degrees of freedom.
        {"correlated", {{1, 3, 5}, {1, 4, 12}}, 1, 7, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setComponents(c.rows);
        correlateAll(c.rho);
        // Set directly, because the computation reads the component as it stands and does not
        // multiply it out of uncertainty and coefficient.
        analysis().system[m].ModuleInputComponent = c.input;
        analysis().system[m - 1].ModuleOutputDegFreedom = c.inputDof;
        compute();
        // An input component of 0 adds nothing to either sum, so the input can be listed in each
        // case.
        std::vector<std::pair<double, double>> q{{c.input, c.inputDof}};
        for (const Component& row : c.rows)
            q.push_back({row.c * row.u, row.dof});
        EXPECT_NEAR(analysis().system[m].ModuleOutputDegFreedom, welchSatterthwaiteOf(q), 1e-12);
    }
    // The closed forms of the first two: 10 and (1 + 1)^2 / (1 / 10).
    SetUp();
    setComponents({{2, 1, 10}});
    compute();
    EXPECT_DOUBLE_EQ(analysis().system[m].ModuleOutputDegFreedom, 10.0);
    // Overwrites row 1 and adds row 2 without a reset; the correlations are still zero.
    setComponents({{1, 1, 10}, {1, 1, 0}});
    compute();
    EXPECT_DOUBLE_EQ(analysis().system[m].ModuleOutputDegFreedom, 40.0);
    // The input's own component counts: 5^2 = 3^2 + 4^2.
    analysis().system[m].ModuleInputComponent = 4.0;
    setComponents({{1, 3, 0}});
    // Row 2 still holds the uncertainty of 1 from above. Without its label it drops out, and 3 and
    // 4 remain.
    analysis().system[m].row(2).ModuleParameterLabel.clear();
    compute();
    EXPECT_DOUBLE_EQ(output(), 5.0);
}

TEST_F(ModuleChainTest, TheFactorScalesTheOutputButNotTheNextInput) {
    Analysis& a = analysis();
    setComponents({{1, 3}, {1, 4}});
    // A factor of 0 would wipe out the output; it is taken as 1 and written back as 1.
    a.system[m].ModuleFactor = 0.0;
    a.system[m].ModuleOutputUncertaintyFormat = QStringLiteral("#,##0.0");
    compute();
    EXPECT_EQ(a.system[m].ModuleFactor, 1.0);
    EXPECT_EQ(output(), 5.0);
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertainty, 5.0);
    // The next input takes the format of the previous computation.
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertaintyFormat, "#,##0.0");
    // The output's format is chosen after the hand-off, so the next input is one computation
    // behind: it got the old "#,##0.0" while the output now has "#,##0".
    EXPECT_EQ(a.system[m].ModuleOutputUncertaintyFormat, "#,##0");

    a.system[m].ModuleFactor = 1000.0;
    // Values that belong to module 3. They do not agree with its new input, 5 * 0.25 = 1.25, which
    // shows that the hand-off leaves them alone.
    a.system[m + 1].ModuleInputCoefficient = 0.25;
    a.system[m + 1].ModuleInputComponent = 0.5;
    compute();
    EXPECT_EQ(output(), 5000.0);
    // The factor changes the unit in which module 2 shows its output, 5000; the equation of the
    // next module works with the unscaled 5.
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertainty, 5.0);
    EXPECT_EQ(a.system[m + 1].ModuleInputCoefficient, 0.25);
    EXPECT_EQ(a.system[m + 1].ModuleInputComponent, 0.5);
    // Opening module 3 instead takes what the chain hands it, in its input's
    // units, with a format that shows it.
    a.system[m + 1].ModuleInputUncertainty = 0.0;
    // The call returns a refusal if there is one, so false means success.
    ASSERT_FALSE(SetModuleInputUncertainty(a, session(), m + 1));
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertainty, 5.0);
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertaintyFormat, "#,##0");

    // The last module of the chain hands nothing on.
    a.system.ModuleCount = 2;
    // An arbitrary mark: it has to survive the computation of module 2, now the last.
    a.system[m + 1].ModuleInputUncertainty = 9.0;
    compute();
    EXPECT_EQ(a.system[m + 1].ModuleInputUncertainty, 9.0);
    a.system.ModuleCount = 10;
    session().CurrentModule = 10;
    // Entry 11 exists in the table, so a hand-off past the end of the chain would show up here as
    // a changed value.
    a.system[11].ModuleInputUncertainty = 9.0;
    a.system[10].row(1).ModuleParameterLabel = QStringLiteral("p");
    a.system[10].row(1).ModuleParameterCoefficient = 1.0;
    a.system[10].row(1).ModuleParameterStdUncertainty = 2.0;
    compute();
    EXPECT_EQ(a.system[11].ModuleInputUncertainty, 9.0);
    EXPECT_EQ(output(10), 2.0);
}

TEST_F(ModuleChainTest, ModuleOnesInputComesFromTheSubjectParameter) {
    Analysis& a = analysis();
    // Module 1 has no predecessor; its input uncertainty is read from the session.
    session().BiasStdUncertainty[ParameterSide::Subject] = 0.0123;
    struct Case {
        const char* upperLimitFormat;
        const char* format;
    };
    // The format needs enough decimals to show 0.0123, so two or none are raised to four. Six are
    // already enough and stay.
    for (const Case c : {Case{"#,##0.00", "#,##0.0000"}, Case{"#,##0", "#,##0.0000"},
                         Case{"#,##0.000000", "#,##0.000000"}}) {
        SCOPED_TRACE(c.upperLimitFormat);
        a.records.SUParameter.UpperLimitFormat = QString::fromUtf8(c.upperLimitFormat);
        a.system[1].ModuleInputCoefficient = 3.0;
        // 3 * 0.0123 = 0.0369, so overwriting the component with the uncertainty would be noticed.
        a.system[1].ModuleInputComponent = 0.0369;
        ASSERT_FALSE(SetModuleInputUncertainty(a, session(), 1));
        EXPECT_EQ(a.system[1].ModuleInputUncertainty, 0.0123);
        // Row 31 repeats the module's input, so both places must get the same value and format.
        EXPECT_EQ(a.system[1].row(31).ModuleParameterStdUncertainty, 0.0123);
        // The component is the chain's to compute: never the bare uncertainty.
        EXPECT_EQ(a.system[1].ModuleInputComponent, 0.0369);
        EXPECT_EQ(a.system[1].ModuleInputUncertaintyFormat, c.format);
        EXPECT_EQ(a.system[1].row(31).ModuleParameterStdUncertaintyFormat, c.format);
    }
}

TEST_F(ModuleChainTest, NoModuleIsRefusedAndNothingWritten) {
    Analysis& a = analysis();
    // Two numbers below the first module and one above the range that is accepted.
    for (const int k : {0, -1, 14}) {
        SCOPED_TRACE(k);
        session().CurrentModule = qint16(k);
        const ModuleUncertaintyResult r = compute();
        EXPECT_FALSE(r.computed);
        EXPECT_EQ(r.refusals.size(), 1u);
        // A returned value is the refusal.
        EXPECT_TRUE(SetModuleInputUncertainty(a, session(), k).has_value());
    }
    EXPECT_EQ(a.system[1].ModuleInputUncertainty, 0.0);
}

TEST_F(ModuleChainTest, ComponentsBeyondTheRangeOfANumberLeaveTheResults) {
    Analysis& a = analysis();
    struct Case {
        const char* name;
        Component row;
        double factor;
    };
    // 1e160 * 1e160 overflows in the component itself. In the second case 1e10 is fine and the
    // overflow comes with the factor, 1e310, so the check must also cover the scaled output.
    for (const Case& c :
         {Case{"component", {1e160, 1e160, 5}, 1.0}, Case{"factor", {1.0, 1e10, 5}, 1e300}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        setComponents({c.row});
        a.system[m].ModuleFactor = c.factor;
        // Marks for the three results. All must survive, so the range has to be checked before the
        // first of them is written.
        a.system.SystemModuleTable.ModuleOutputUncertainty[m] = 7.0;
        a.system[m].ModuleOutputDegFreedom = 3.0;
        a.system[m + 1].ModuleInputUncertainty = 2.0;
        const ModuleUncertaintyResult r = compute();
        EXPECT_FALSE(r.computed);
        ASSERT_EQ(r.refusals.size(), 1u);
        EXPECT_EQ(r.refusals[0].text, TooLargeModuleUncertaintyText(m));
        EXPECT_EQ(output(), 7.0);
        EXPECT_EQ(a.system[m].ModuleOutputDegFreedom, 3.0);
        EXPECT_EQ(a.system[m + 1].ModuleInputUncertainty, 2.0);
    }
}

// A length in mm whose uncertainty is shown in um (factor 1000), then a
// module y = 2 x + r: the module added after it reads the input in mm, as
// the chain built with both modules present hands it on.
TEST_F(ModuleChainTest, AnAddedModuleTakesItsInputInTheUnitsOfThePreviousOutput) {
    Analysis& a = analysis();
    // Builds module 1 from scratch in a chain of the given length, so that the same result can be
    // handed on by the computation or picked up later by AddModule.
    const auto firstModule = [&](int count) {
        SetUp();
        a.system.ModuleCount = qint16(count);
        session().CurrentModule = 1;
        setRowsOf(1, {{"l", 10.0, 0.002}}, QStringLiteral("y = l"));
        a.system[1].row(1).ModuleParameterCoefficient = 1.0;
        a.system[1].row(1).ModuleParameterDegFreedom = 12;
        // The uncertainty of 0.002 mm is stored as 2.
        a.system[1].ModuleFactor = 1000.0;
        // Keeps the system input out, leaving row 1 as the sole component.
        a.system[1].ModuleInputComponent = 0.0;
        EXPECT_TRUE(compute().computed);
        EXPECT_NEAR(output(1), 2.0, 1e-12);  // 2 um
    };
    firstModule(2);
    // Kept in a local, as the next call of firstModule resets the analysis.
    const double chained = a.system[2].ModuleInputUncertainty;
    EXPECT_NEAR(chained, 0.002, 1e-15);

    // With a single module nothing is handed on, so the input checked below has to come from
    // AddModule, which must undo the factor: 2 / 1000 = 0.002.
    firstModule(1);
    ASSERT_FALSE(AddModule(a, session()));
    EXPECT_EQ(a.system.ModuleCount, 2);
    // Compared exactly: both routes must give the same double, not merely close ones.
    EXPECT_EQ(a.system[2].ModuleInputUncertainty, chained);
    // Reads the value back from its displayed text, which fails if the format has too few decimals
    // and shows 0.002 as 0.
    EXPECT_NEAR(ControlNumber(formatNumber(a.system[2].ModuleInputUncertainty,
                                           a.system[2].ModuleInputUncertaintyFormat)),
                0.002, 1e-9);

    session().CurrentModule = 2;
    const ModuleForm form = setRowsOf(2, {{"r", 1.0, 0.001}}, QStringLiteral("y = 2 * x + r"));
    a.system[2].row(1).ModuleParameterDegFreedom = 20;
    a.system[2].row(31).ModuleParameterName = QStringLiteral("x");
    a.system[2].row(31).ModuleParameterNominal = 10.0;
    // Must run before the component is formed, since it supplies the input's coefficient, 2 for x
    // in this equation.
    RecalcModuleCoefficients(equations(), session().CurrentModule, form);
    a.system[2].ModuleInputComponent =
        a.system[2].ModuleInputUncertainty * a.system[2].ModuleInputCoefficient;
    EXPECT_TRUE(compute().computed);
    // The input gives 2 * 0.002 = 0.004 and row r gives 0.001. An input left in um would make the
    // first term 4.
    const double u = std::sqrt(0.004 * 0.004 + 0.001 * 0.001);
    EXPECT_NEAR(output(2), u, 1e-12);
    EXPECT_NEAR(output(2), 0.0041231, 1e-7);
    // The 12 degrees of module 1 reach this formula through the input component; the factor of
    // 1000 does not alter them.
    EXPECT_NEAR(a.system[2].ModuleOutputDegFreedom,
                welchSatterthwaiteOf({{0.004, 12}, {0.001, 20}}), 1e-9);
    EXPECT_NEAR(a.system[2].ModuleOutputDegFreedom, 13.515, 1e-3);
}

// The GUM's calibration of an end gauge (example H.1) as two modules, in mm:
// the comparator's difference d, then the length l of the gauge.
TEST_F(ModuleChainTest, TheEndGaugeCalibrationThroughTwoModules) {
    Analysis& a = analysis();
    a.system.ModuleCount = 2;
    // Module 1: its input, the system input, does not enter its equation.
    session().CurrentModule = 1;
    const ModuleForm form1 =
        setRowsOf(1, {{"dbar", 0.000215, 5.8e-6}, {"e1", 0, 3.9e-6}, {"e2", 0, 6.7e-6}},
                  QStringLiteral("d = dbar + e1 + e2"));
    // In the order of the rows above.
    const double dof1[] = {24, 5, 8};
    for (int r = 1; r <= 3; ++r)
        a.system[1].row(r).ModuleParameterDegFreedom = dof1[r - 1];
    // Named s, which the equation does not use, so the input has no influence on d.
    a.system[1].row(31).ModuleParameterName = QStringLiteral("s");
    a.system[1].ModuleInputComponent = 0.0;
    ASSERT_TRUE(equations().ComputeModuleOutputValue(session().CurrentModule, form1).empty());
    // The computation multiplies each row's uncertainty by its coefficient, so the coefficients
    // have to be derived from the equation first.
    RecalcModuleCoefficients(equations(), session().CurrentModule, form1);
    EXPECT_TRUE(compute().refusals.empty());

    // All three coefficients are 1, so the squares simply add: 33.64 + 15.21 + 44.89 = 93.74, and
    // the root is 9.6819, in units of 1e-6 mm.
    const double u1 = std::sqrt(5.8e-6 * 5.8e-6 + 3.9e-6 * 3.9e-6 + 6.7e-6 * 6.7e-6);
    const double nu1 = welchSatterthwaiteOf({{5.8e-6, 24}, {3.9e-6, 5}, {6.7e-6, 8}});
    EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[1], 0.000215, 1e-18);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(a.system[1].row(r).ModuleParameterCoefficient, 1.0, 1e-9);
    EXPECT_NEAR(output(1), u1, 1e-6 * u1);
    EXPECT_NEAR(output(1), 9.6819e-6, 1e-9);
    EXPECT_NEAR(a.system[1].ModuleOutputDegFreedom, nu1, 1e-6 * nu1);
    EXPECT_NEAR(a.system[1].ModuleOutputDegFreedom, 25.447, 1e-3);
    // Module 1 has no factor to undo here, so its output goes on as it is.
    EXPECT_NEAR(a.system[2].ModuleInputUncertainty, u1, 1e-6 * u1);

    // Module 2: l = ls + x - ls (da theta + als dt), x being module 1's output.
    session().CurrentModule = 2;
    const double ls = 50.000623;
    const ModuleForm form2 = setRowsOf(2,
                                       {{"ls", ls, 25e-6},
                                        {"da", 0, 0.58e-6},
                                        {"theta", -0.1, 0.41},
                                        {"als", 11.5e-6, 1.2e-6},
                                        {"dt", 0, 0.029}},
                                       QStringLiteral("l = ls + x - ls * (da * theta + als * dt)"));
    // theta and als have 0, that is, infinitely many degrees of freedom.
    const double dof2[] = {18, 50, 0, 0, 2};
    for (int r = 1; r <= 5; ++r)
        a.system[2].row(r).ModuleParameterDegFreedom = dof2[r - 1];
    a.system[2].row(31).ModuleParameterName = QStringLiteral("x");
    // Gives x the value computed by module 1; it enters l with its nominal 0.000215.
    a.system[2].row(31).ModuleParameterNominal = a.system.SystemModuleTable.ModuleOutputValue[1];
    ASSERT_TRUE(equations().ComputeModuleOutputValue(session().CurrentModule, form2).empty());
    RecalcModuleCoefficients(equations(), session().CurrentModule, form2);
    // The views keep the input component as uncertainty times coefficient.
    a.system[2].ModuleInputComponent =
        a.system[2].ModuleInputUncertainty * a.system[2].ModuleInputCoefficient;
    EXPECT_TRUE(compute().refusals.empty());

    // The partial derivatives: 1, 1, -ls theta, -ls da, -ls dt, -ls als.
    const double c[] = {1.0, -ls * -0.1, 0.0, 0.0, -ls * 11.5e-6};
    EXPECT_NEAR(a.system[2].ModuleInputCoefficient, 1.0, 1e-6);
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        // The tolerance is relative but never below 1e-9: a purely relative one would demand an
        // exact 0 for the two coefficients that vanish.
        EXPECT_NEAR(a.system[2].row(r).ModuleParameterCoefficient, c[r - 1],
                    1e-6 * std::max(1e-3, std::abs(c[r - 1])));
    }
    EXPECT_NEAR(c[4], -5.750071645e-4, 1e-15);
    // The input comes first, with the uncertainty and degrees of freedom of module 1, as its
    // coefficient here is 1.
    std::vector<std::pair<double, double>> q{{u1, nu1}};
    const double u[] = {25e-6, 0.58e-6, 0.41, 1.2e-6, 0.029};
    double V = u1 * u1;
    for (int r = 0; r < 5; ++r) {
        q.push_back({c[r] * u[r], dof2[r]});
        V += c[r] * u[r] * c[r] * u[r];
    }
    // 50.000623 + 0.000215, as the correction term is 0 at the nominal values.
    EXPECT_NEAR(a.system.SystemModuleTable.ModuleOutputValue[2], 50.000838, 1e-9);
    EXPECT_NEAR(output(2), std::sqrt(V), 1e-6 * std::sqrt(V));
    EXPECT_NEAR(output(2), 3.17051e-5, 1e-10);
    EXPECT_NEAR(a.system[2].ModuleOutputDegFreedom, welchSatterthwaiteOf(q), 1e-6 * 16.6);
    // Few degrees of freedom in one large component hold the result down: dt has 2 and supplies
    // about 3.87e-20 of the denominator's 6.07e-20.
    EXPECT_NEAR(a.system[2].ModuleOutputDegFreedom, 16.645, 1e-3);
}

}  // namespace
