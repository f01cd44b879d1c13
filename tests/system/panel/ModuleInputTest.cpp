// The module input strip: the input variable, its uncertainty and
// coefficient, and the component they give while the equation uses it.
#include <gtest/gtest.h>

#include <cmath>

#include "../SystemFixture.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "support/StateComparison.h"

namespace {

// Enters the module input's name, sigma and coefficient as typed text and checks what is stored,
// what the strip shows and what the module uncertainty becomes. A typed sigma is divided by a unit
// factor before it is stored, and the component is the stored sigma times the coefficient. That
// component joins the rows' share in the module uncertainty while the equation text names the
// input, which is why the entry functions are handed the equation. ModuleInputViewOf turns the
// stored numbers back into display texts, with the sigma in its entry units again.
class ModuleInputTest : public SystemFixture {
protected:
    // The input's units and factor belong to the previous module, so they are set on kModule - 1:
    // sigma is typed in mV and stored in V. Row a has coefficient 1 and uncertainty 0.3, hence a
    // fixed share of 0.3 in each combined result.
    ModuleInputTest() {
        setRows({{"a", 1.0, 0.3}}, QStringLiteral("Y = a + vin"));
        setInput("vin", 5.0, 5.0);
        analysis().system[kModule].row(1).ModuleParameterCoefficient = 1.0;
        analysis().system[kModule].ModuleOutputUnits = QStringLiteral("V");
        analysis().system[kModule - 1].ModuleUncertaintyUnits = QStringLiteral("mV");
        analysis().system[kModule - 1].ModuleFactor = 1000.0;  // mV per V
        analysis().system.ModuleCount = 2;
    }
    // Reads the text stored for kModule at the moment of the call, so a test that edits the
    // equation must call it again after the edit.
    QString equation() { return analysis().system[kModule].ModuleEquationRtf; }
    double uncertainty() {
        return analysis().system.SystemModuleTable.ModuleOutputUncertainty[kModule];
    }
};

TEST_F(ModuleInputTest, TheComponentCountsOnlyWhileTheEquationUsesTheInput) {
    ASSERT_TRUE(EnterInputCoefficient(analysis(), session(), kModule, "2", equation()).empty());
    // 400 mV of input sigma is 0.4 V, times the coefficient 2.
    ASSERT_TRUE(EnterInputSigma(analysis(), session(), kModule, "400 mV", equation()).empty());
    // 400 / 1000 = 0.4 is stored, and 2 * 0.4 = 0.8 is the component. Combined with row a this
    // gives hypot(0.3, 0.8), about 0.854.
    EXPECT_NEAR(analysis().system[kModule].ModuleInputUncertainty, 0.4, 1e-15);
    EXPECT_NEAR(analysis().system[kModule].ModuleInputComponent, 0.8, 1e-12);
    EXPECT_NEAR(uncertainty(), std::hypot(0.3, 0.8), 1e-12);
    const ModuleInputView v = ModuleInputViewOf(analysis(), session(), kModule);
    EXPECT_EQ(v.stdUncertainty, "400 mV");
    EXPECT_EQ(v.coefficient, "2");
    EXPECT_EQ(v.component, "0.8 V");

    // "Vin" is the same name to the equation language; "vinx" is not.
    analysis().system[kModule].ModuleEquationRtf = QStringLiteral("Y = a + Sqr(Vin)");
    // The equation was changed directly in the table, so the component has to be brought up to
    // date by hand. It stays 0.8, since the name's case does not matter and use inside a function
    // argument counts.
    RefreshInputUncertainty(analysis(), session(), kModule, equation());
    EXPECT_NEAR(analysis().system[kModule].ModuleInputComponent, 0.8, 1e-12);
    analysis().system[kModule].ModuleEquationRtf = QStringLiteral("Y = a + vinx");
    // The entry is accepted although the equation no longer names the input. The component drops
    // to 0, the module uncertainty falls back to row a's 0.3, and the strip shows an empty
    // component.
    ASSERT_TRUE(EnterInputSigma(analysis(), session(), kModule, "400", equation()).empty());
    EXPECT_EQ(analysis().system[kModule].ModuleInputComponent, 0.0);
    EXPECT_NEAR(uncertainty(), 0.3, 1e-12);
    EXPECT_TRUE(ModuleInputViewOf(analysis(), session(), kModule).component.isEmpty());
}

TEST_F(ModuleInputTest, TypedValuesTheirFormatsAndRefusals) {
    const QString e = equation();
    struct Case {
        bool sigma;
        const char* typed;
        QString shown;  // the box after the entry
    } cases[] = {{false, "0", "0.000"},
                 {true, "0", "0.000 mV"},
                 {true, "", "0.000 mV"},
                 {true, "0.0000002", "2E-07 mV"}};
    // The cases run in order on the same module. An empty sigma counts as 0, and a value too small
    // for three decimals is shown with an exponent.
    for (const Case& c : cases) {
        const Refusals r = c.sigma
                               ? EnterInputSigma(analysis(), session(), kModule, c.typed, e)
                               : EnterInputCoefficient(analysis(), session(), kModule, c.typed, e);
        EXPECT_TRUE(r.empty()) << c.typed;
        const ModuleInputView v = ModuleInputViewOf(analysis(), session(), kModule);
        EXPECT_EQ(c.sigma ? v.stdUncertainty : v.coefficient, c.shown) << c.typed;
    }
    EXPECT_EQ(analysis().system[kModule].ModuleInputCoefficientFormat, "#,##0.000");
    // A component below 1e-6 shows in the exponent form.
    ASSERT_TRUE(EnterInputCoefficient(analysis(), session(), kModule, "1", e).empty());
    // 0.0002 mV is stored as 2E-7 V; times the coefficient 1 the component is 2E-7, below the
    // limit of 1E-6.
    ASSERT_TRUE(EnterInputSigma(analysis(), session(), kModule, "0.0002", e).empty());
    EXPECT_EQ(analysis().system[kModule].ModuleInputComponentFormat, "#E+00");

    // Refused: a message, the tables as they were.
    const Analysis before = analysis();
    // Covers text that is no number, a value beyond the range of a double, a negative sigma, and a
    // number followed by an unknown unit.
    for (const char* typed : {"abc", "1e309", "-1", "2x"}) {
        const Refusals r = EnterInputSigma(analysis(), session(), kModule, typed, e);
        ASSERT_EQ(r.size(), 1u) << typed;
        EXPECT_EQ(r[0].title, "Illegal Entry");
    }
    for (const char* typed : {"abc", "1e309", "-"})
        EXPECT_EQ(EnterInputCoefficient(analysis(), session(), kModule, typed, e).size(), 1u);
    EXPECT_EQ(eachModule(analysis().system, &ChainModule::ModuleInputUncertainty), eachModule(before.system, &ChainModule::ModuleInputUncertainty));
    EXPECT_EQ(eachModule(analysis().system, &ChainModule::ModuleInputCoefficient), eachModule(before.system, &ChainModule::ModuleInputCoefficient));
    EXPECT_EQ(eachModule(analysis().system, &ChainModule::ModuleInputComponent), eachModule(before.system, &ChainModule::ModuleInputComponent));
}

TEST_F(ModuleInputTest, ModuleOnesInputIsInTheSubjectsOffsetUnits) {
    session().CurrentModule = 1;
    setRowsOf(1, {{"a", 1.0, 0.3}}, QStringLiteral("Y = a + x"));
    // The name must match the x in the equation above, otherwise the component would be 0.
    analysis().system[1].row(31).ModuleParameterName = QStringLiteral("x");
    analysis().records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis().records.SUParameter.ToleranceUnitFactor = 1000.0;
    // The component divides the box's factor out: 50 mV is 0.05 V.
    ASSERT_TRUE(EnterInputCoefficient(analysis(), session(), 1, "1", equation()).empty());
    ASSERT_TRUE(
        EnterInputSigma(analysis(), session(), 1, "50", analysis().system[1].ModuleEquationRtf)
            .empty());
    EXPECT_NEAR(analysis().system[1].ModuleInputUncertainty, 0.05, 1e-15);
    EXPECT_NEAR(analysis().system[1].ModuleInputComponent, 0.05, 1e-15);
    EXPECT_EQ(InputSigmaUnits(analysis(), 1), "mV");
}

TEST_F(ModuleInputTest, TheInputNameLosesItsBlanks) {
    QString shown;
    // A true result means the name was refused. Blanks are removed inside the name as well as
    // around it.
    EXPECT_FALSE(EnterInputVariable(analysis(), equations(), kModule, " v in ", shown));
    EXPECT_EQ(shown, "vin");
    EXPECT_EQ(analysis().system[kModule].row(31).ModuleParameterName, "vin");
    // An operator word, a function name and a name that starts with a digit are refused. The
    // refused text stays on show while the table keeps the last good name.
    for (const char* bad : {"Mod", "Sin", "1x"}) {
        EXPECT_TRUE(EnterInputVariable(analysis(), equations(), kModule, bad, shown)) << bad;
        EXPECT_EQ(shown, bad);
        EXPECT_EQ(analysis().system[kModule].row(31).ModuleParameterName, "vin");
    }
}

}  // namespace
