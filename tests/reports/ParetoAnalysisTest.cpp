/*
 * Checks how BuildParetoAnalysis turns the analysis, session and settings groups into a ranking of
 * uncertainty contributions with percent weights. The tests fill the inputs of one context, name
 * that context by a screen key and a slot, and compare the names and the weights as text. A
 * contribution is an uncertainty times the size of its coefficient, plus what correlations with
 * other components add, and a weight is its share of the sum of them. Names can then be switched
 * inside a finished result without ranking again. Several tests also read the groups afterwards,
 * because building a ranking must leave them unchanged.
 */
#include "reports/ParetoAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Startup.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

class ParetoAnalysisTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Fixed separators let the weights be compared as text, such as 41.667. The correlation table
    // gets its bounds here, so that a test can write an element like (2, 3) directly.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        session.ParetoValueName = QStringLiteral("Uncertainty");
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.correlation.MainCorrelation.redim(12, 12);
    }
    // Groups as a new test starts with them.
    void freshGroups() {
        // Whole groups are replaced, so everything SetUp stored in them is lost too: the unit
        // factor, the bounds of the correlation table, the value name and the separators. A test
        // that calls this must set again whatever it relies on.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
    }
    // A main-table source row with its standard uncertainty, included.
    void source(int i, double u, bool included = true) {
        // Only these two cells of row i are written. A second call for the same row replaces both,
        // and rows set earlier stay in the ranking until freshGroups() clears them.
        analysis.mainTable.rows[i].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[i].IncludeInTotal = included;
    }
    // Names in ranked order, so one list comparison checks both which components are listed and
    // where each stands.
    static QStringList names(const ParetoAnalysis& a) {
        QStringList out;
        for (const ParetoRow& r : a.rows)
            out << r.name;
        return out;
    }
    static QStringList weights(const ParetoAnalysis& a) {
        QStringList out;
        for (const ParetoRow& r : a.rows)
            out << r.weight;
        return out;
    }
    // Root variables 1 to n with a coefficient of 1, uncertainties u.
    void rootVariables(const QList<double>& u) {
        // The lists are indexed from 1, hence n + 1 elements with element 0 unused, while u counts
        // from 0. For {3, 4, 5} the lists have 4 elements and RootStdUncertainty[3] is u[2] = 5.
        const int n = int(u.size());
        analysis.root.RootVariableCount = n;
        analysis.root.RootVariableNames = QStringList(n + 1);
        analysis.notes.RootVariableDescriptions = QStringList(n + 1);
        analysis.root.RootSensitivityCoefficient = DoubleList(n + 1, 1.0);
        analysis.root.RootStdUncertainty = DoubleList(n + 1, 0.0);
        analysis.root.RootIncluded = FlagList(n + 1, true);
        for (int i = 1; i <= n; ++i) {
            analysis.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
            analysis.notes.RootVariableDescriptions[i] = QStringLiteral("Variable %1").arg(i);
            analysis.root.RootStdUncertainty[i] = u[i - 1];
        }
        // Just a total other than 0, not the true combined value, which for 3, 4, 5 would be about
        // 7.07. The expected weights are shares of the contributions and do not depend on it.
        analysis.root.UserCombinedUncertainty = 1;
    }
};

TEST_F(ParetoAnalysisTest, WeightsAreSharesOfTheContributionsRankedByTheSelectionSort) {
    struct Case {
        const char* what;
        QList<double> u;  // main rows 2, 3, 4, ...
        QStringList names, weights;
    };
    // Each weight is u over the plain sum of the u values, as no correlation is set: 3, 4, 5 add
    // up to 12, so 5 gives 41.667. In the case {1, 3, 3} the sort first swaps MTE Random with SU
    // Random. SU Resolution does not displace it, being equal and not greater, and moves up only
    // in the next pass, past the 1.
    const Case cases[] = {
        {"3, 4 and 5",
         {3, 4, 5},
         {"SU Resolution", "MTE Random", "SU Random"},
         {"41.667", "33.333", "25.000"}},
        {"a single component", {0, 7}, {"MTE Random"}, {"100.000"}},
        // Equal shown weights keep their order; only a strictly greater moves up.
        {"equal weights",
         {4, 2, 2},
         {"SU Random", "MTE Random", "SU Resolution"},
         {"50.000", "25.000", "25.000"}},
        {"the first of two equal larger ones",
         {1, 3, 3},
         {"MTE Random", "SU Resolution", "SU Random"},
         {"42.857", "42.857", "14.286"}},
        {"a zero component has no row",
         {0, 1, 0, 3},
         {"MTE Resolution", "MTE Random"},
         {"75.000", "25.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, rows of the case before would be ranked again: the 5 in row 4 from the
        // first case would still be there in the second, which sets rows 2 and 3 only.
        freshGroups();
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        for (int k = 0; k < c.u.size(); ++k)
            source(2 + k, c.u[k]);
        // Set after freshGroups(), which clears it. Nomenclature switching is offered for the main
        // table when the main screen is also the caller.
        session.CallerScreen = Screen::MainScreen;
        const ParetoAnalysis a =
            BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot);
        EXPECT_EQ(a.caption, "Measurement Process Uncertainty Pareto Chart");
        EXPECT_EQ(names(a), c.names);
        EXPECT_EQ(weights(a), c.weights);
        // The count covers listed rows only: {0, 1, 0, 3} gives 2, not 4.
        EXPECT_EQ(a.componentCount, c.names.size());
        EXPECT_TRUE(a.nomenclatureSwitching);
    }
}

TEST_F(ParetoAnalysisTest, CorrelationsGiveTheRateOfChangeOfTheCombinedUncertainty) {
    // u = 3, 4, 5 at rows 2, 3, 4 (SU Random, MTE Random, SU Resolution),
    // rho(2, 3) = 0.5. By hand: V = 9 + 16 + 25 + 2(0.5)(3)(4) = 62; the
    // numerators are 3 + 0.5*4 = 5, 4 + 0.5*3 = 5.5 and 5; their sum 15.5.
    source(2, 3);
    source(3, 4);
    source(4, 5);
    // Only element (2, 3) is written, not its mirror (3, 2), yet both components gain from it. One
    // element above the diagonal is therefore enough to describe a pair.
    analysis.correlation.MainCorrelation.at(2, 3) = 0.5;
    const ParetoAnalysis a =
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot);
    EXPECT_EQ(names(a), QStringList({"MTE Random", "SU Random", "SU Resolution"}));
    const double s = 15.5;
    // In percent, 100 * 5.5 / 15.5 is 35.484 and 100 * 5 / 15.5 is 32.258. The two equal weights
    // stay in table order, so SU Random comes before SU Resolution.
    EXPECT_EQ(weights(a),
              QStringList({QString::number(550 / s, 'f', 3), QString::number(500 / s, 'f', 3),
                           QString::number(500 / s, 'f', 3)}));
    // weightTotal is the sum of the rates before they are scaled to percent, about 1.97 here. It
    // is neither 1 nor 100.
    EXPECT_NEAR(a.weightTotal, s / std::sqrt(62.0), 1e-12);

    // A component of 0 is ranked when a correlation with an included one
    // gives it a weight: 0 + 1*3 over sqrt(9 + 16).
    freshGroups();
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    // The bounds from SetUp went with freshGroups(), and element (2, 5) has to exist before it is
    // written.
    analysis.correlation.MainCorrelation.redim(12, 12);
    source(2, 3);
    source(3, 4);
    source(5, 0);
    // Row 5 has no uncertainty of its own but takes 1 * 3 from row 2, while row 2 gains 1 * 0. The
    // numerators are 3, 4 and 3, their sum is 10, and the weights are 30, 40 and 30. Without this
    // element row 5 would not be listed.
    analysis.correlation.MainCorrelation.at(2, 5) = 1.0;
    const ParetoAnalysis b =
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot);
    EXPECT_EQ(names(b), QStringList({"MTE Random", "SU Random", "MTE Resolution"}));
    EXPECT_EQ(weights(b), QStringList({"40.000", "30.000", "30.000"}));
}

TEST_F(ParetoAnalysisTest, MainTableNamesTotalsAndLeftAlone) {
    source(2, 3);
    source(6, 9, false);  // excluded: never listed, whatever its size
    source(9, 4);
    // The bias is taken from the session, not from row 0 of the main table, which holds only the
    // flag that includes it. At 0.002 it ranks last behind 4, 3 and 2, which shows that a tiny
    // component is still listed.
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.002;
    analysis.mainTable.rows[0].IncludeInTotal = true;
    analysis.records.SUParameter.ToleranceUnitFactor = 0;    // counts as 1, and stays 0
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty =
        123;  // a stale total is not what is ranked
    // A label of blanks counts as no label, so row 11 must appear as "User Defined".
    analysis.root.UserWorksheetLabels[2] = QStringLiteral("  ");
    source(11, 2);
    const ParetoAnalysis a =
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot);
    EXPECT_EQ(names(a), QStringList({"Environment", "SU Random", "User Defined", "SU Bias"}));
    EXPECT_FALSE(names(a).contains("Operator Bias"));
    // These three inputs must read the same after the build: the factor is still 0 although it was
    // treated as 1, the stale total is still there, and the bias found in the session has not been
    // copied into row 0.
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 123.0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.0);
    // Opened elsewhere than from the main screen, the nomenclature stays put.
    session.CallerScreen = Screen::AnalysisGuide;
    EXPECT_FALSE(
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot)
            .nomenclatureSwitching);

    // The blanks around the label are trimmed, so the row is listed as "Cable Loss".
    analysis.root.UserWorksheetLabels[2] = QStringLiteral(" Cable Loss ");
    ParetoAnalysis b =
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot);
    EXPECT_TRUE(names(b).contains("Cable Loss"));
    loadReportWords(settings);
    // Set after loadReportWords(), so that nothing loaded there can replace this word. It takes
    // the place of "SU" in the component names.
    settings.ReportNomenclature[9] = QStringLiteral("UUT");
    // Option 1 rewrites the names held in b and option 0 brings the built ones back, with the
    // order of the rows untouched. The user's own label contains no word to replace and must come
    // through both calls unchanged.
    ApplyNomenclature(settings, b, 1);
    EXPECT_TRUE(names(b).contains("UUT Bias")) << names(b).join('/').toStdString();
    EXPECT_TRUE(names(b).contains("Cable Loss"));
    ApplyNomenclature(settings, b, 0);
    EXPECT_EQ(names(b), QStringList({"Environment", "SU Random", "Cable Loss", "SU Bias"}));
}

TEST_F(ParetoAnalysisTest, NothingToRankGivesAnEmptyTable) {
    // No component, a total of 0, and a key that is no context.
    EXPECT_TRUE(
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot)
            .rows.isEmpty());
    source(2, 3);
    // This call overwrites the flag of the row, so its uncertainty of 3 is stored but excluded,
    // and no component is left.
    source(2, 3, false);
    EXPECT_TRUE(
        BuildParetoAnalysis(analysis, session, settings, Screen::MainScreen, kParetoMainSlot)
            .rows.isEmpty());
    // An unknown key must give a fully blank result, with no caption and no naming choice, and not
    // fall back to the main table.
    const ParetoAnalysis unknown = BuildParetoAnalysis(
        analysis, session, settings, QStringLiteral("UnitsRevision"), kParetoMainSlot);
    EXPECT_TRUE(unknown.rows.isEmpty());
    EXPECT_TRUE(unknown.caption.isEmpty());
    EXPECT_EQ(unknown.naming, ParetoNaming::None);
    // These keys are real contexts, but the groups hold no rows or totals for them. Each must
    // return an empty table and not fail on data that was never filled in.
    for (const QString& key : {Screen::UserErrorWorksheet, Screen::SystemModules,
                               Screen::ShippingErrorWorksheet, Screen::DataReductionWorksheet,
                               Screen::DataAcquisitionWorksheet, Screen::AncillaryErrorWorksheet})
        EXPECT_TRUE(
            BuildParetoAnalysis(analysis, session, settings, key, kParetoMainSlot).rows.isEmpty())
            << key.toStdString();
}

TEST_F(ParetoAnalysisTest, UserDefinedWorksheetRanksUncertaintiesOrSensitivities) {
    // The contributions become |-2| * 3 = 6 for x1 and 4 for x2, while x3 is excluded, so the
    // weights are 60 and 40. The sign of a coefficient must not lower a weight.
    rootVariables({3, 4, 5});
    analysis.root.RootSensitivityCoefficient[1] = -2;  // contribution 6
    analysis.root.RootIncluded[3] = false;
    // With an empty label the caption begins with "Error Source"; further down the label "Flow"
    // takes that place.
    analysis.root.UserWorksheetLabels[2] = QString();
    // The correlation table covers fewer variables than there are: the
    // missing elements count as 0, and the table keeps its size.
    analysis.root.UserCorrelation.redim(1, 1);
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    ParetoAnalysis a = BuildParetoAnalysis(analysis, session, settings, Screen::UserErrorWorksheet,
                                           kParetoMainSlot);
    EXPECT_EQ(a.caption, "Error Source Uncertainty Pareto Diagram");
    EXPECT_EQ(names(a), QStringList({"x1", "x2"}));
    EXPECT_EQ(weights(a), QStringList({"60.000", "40.000"}));
    EXPECT_EQ(a.nameCaption0, "Show Root Variable Names");
    EXPECT_EQ(a.nameCaption1, "Show Root Variable Descriptions");
    // The build may treat missing correlations and a factor of 0 as it needs, but only for itself.
    // The table keeps its bound of 1, the factor stays 0 and the name list keeps its 4 elements.
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 1);
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 0.0);
    EXPECT_EQ(analysis.root.RootVariableNames.size(), 4);

    // The sensitivity chart ranks the absolute coefficients of every row.
    session.ParetoValueName = QStringLiteral("Sensitivity");
    analysis.root.UserWorksheetLabels[2] = QStringLiteral("Flow");
    const ParetoAnalysis s = BuildParetoAnalysis(analysis, session, settings,
                                                 Screen::UserErrorWorksheet, kParetoMainSlot);
    EXPECT_EQ(s.caption, "Flow Sensitivity Pareto Diagram");
    EXPECT_EQ(names(s), QStringList({"x1", "x2", "x3"}));
    EXPECT_EQ(weights(s), QStringList({"50.000", "25.000", "25.000"}));

    // Descriptions, and the toggle back to names, written at once.
    session.ParetoValueName = QStringLiteral("Uncertainty");
    settings.UserDefinedNamesOption = 1;
    a = BuildParetoAnalysis(analysis, session, settings, Screen::UserErrorWorksheet,
                            kParetoMainSlot);
    EXPECT_EQ(names(a), QStringList({"Variable 1", "Variable 2"}));
    EXPECT_EQ(a.nameOption, 1);
    // The toggle changes three things together: the names in the finished result, the option in
    // settings, and the stored profile entry. No ranking is repeated, so the rows keep their
    // places.
    ToggleRootVariableNames(analysis, settings, a, 0);
    EXPECT_EQ(names(a), QStringList({"x1", "x2"}));
    EXPECT_EQ(settings.UserDefinedNamesOption, 0);
    EXPECT_EQ(GetProfileString("ReportOptions", "UserDefinedNamesOption", "", 5), "0");
}

TEST_F(ParetoAnalysisTest, SystemModuleRowsAndItsInput) {
    session.CurrentModule = 3;
    analysis.system.ModuleLastRow[3] = 2;
    // The arguments are upper bounds: module, row, row. The input sits in row 31, past the last
    // bound of 30, so it has no element in this table.
    analysis.system.ModuleCorrelations.redim(13, 30, 30);
    for (int r = 1; r <= 2; ++r) {
        analysis.system[3].row(r).ModuleParameterName = QStringLiteral("R%1").arg(r);
        analysis.notes.ModuleParameterDescription.at(3, r) = QStringLiteral("Resistor %1").arg(r);
        analysis.system[3].row(r).ModuleParameterCoefficient = 2;
    }
    analysis.system[3].row(1).ModuleParameterStdUncertainty = 1;  // contribution 2
    analysis.system[3].row(2).ModuleParameterStdUncertainty = 3;  // contribution 6
    analysis.system[3].row(31).ModuleParameterName = QStringLiteral("Vin");
    // The input's contribution is used as given, with no coefficient. With 2 from R1 and 6 from R2
    // the sum is 10, so the weights are 20, 60 and 20, and the tie leaves R1 before Vin.
    analysis.system[3].ModuleInputComponent = 2;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[3] = 1;
    settings.SysNamesOption = 0;
    ParetoAnalysis a = BuildParetoAnalysis(analysis, session, settings, Screen::SystemGUI, 3);
    EXPECT_EQ(a.caption, "Module 3 Uncertainty Pareto Chart");
    EXPECT_EQ(names(a), QStringList({"R2", "R1", "Vin"}));
    EXPECT_EQ(weights(a), QStringList({"60.000", "20.000", "20.000"}));
    EXPECT_EQ(a.rows[2].type, QString());  // the input has no type
    EXPECT_EQ(a.nameCaption1, "Show Parameter Descriptions");

    // The input has no stored description, so its text is made from the module number. For module
    // 1, further down, it reads "System Input" instead.
    ToggleModuleParameterNames(analysis, settings, a, 1);
    EXPECT_EQ(names(a), QStringList({"Resistor 2", "Resistor 1", "Module 3 Input"}));
    EXPECT_EQ(GetProfileString("ReportOptions", "SysNamesOption", "", 5), "1");
    ToggleModuleParameterNames(analysis, settings, a, 0);
    EXPECT_EQ(names(a), QStringList({"R2", "R1", "Vin"}));

    // Module 1's input, shown with descriptions.
    session.CurrentModule = 1;
    // With no parameter rows the input alone is ranked, so the single name shows the text chosen
    // for module 1.
    analysis.system.ModuleLastRow[1] = 0;
    analysis.system[1].ModuleInputComponent = 1;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[1] = 1;
    settings.SysNamesOption = 1;
    EXPECT_EQ(names(BuildParetoAnalysis(analysis, session, settings, Screen::SystemModules, 1)),
              QStringList({"System Input"}));
}

// The module, computation and sampling contexts rank the slot they are given,
// whatever slot the session shows; the module's names switch within it too.
TEST_F(ParetoAnalysisTest, TheGivenSlotWhileTheSessionShowsAnother) {
    // The session points to slot 12 while all data is in slot 3. Code that read the session's slot
    // in place of its argument would find nothing to rank.
    session.CurrentModule = 12;
    analysis.system.ModuleLastRow[3] = 1;
    analysis.system.ModuleCorrelations.redim(13, 30, 30);
    analysis.system[3].row(1).ModuleParameterName = QStringLiteral("R1");
    analysis.notes.ModuleParameterDescription.at(3, 1) = QStringLiteral("Resistor 1");
    analysis.system[3].row(1).ModuleParameterCoefficient = 2;
    analysis.system[3].row(1).ModuleParameterStdUncertainty = 1;
    // A sample of 5 with a standard deviation makes the row Type A. The type is checked below,
    // because it too must be read from slot 3.
    analysis.system[3].row(1).ModuleWorksheetSampleSize = 5;
    analysis.system[3].row(1).ModuleWorksheetStdDeviation = 0.1;
    analysis.system[3].row(31).ModuleParameterName = QStringLiteral("Vin");
    analysis.system[3].ModuleInputComponent = 2;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[3] = 1;
    analysis.computation.ComputationRowCount[3] = 1;
    analysis.notes.ComputationDescription.at(3, 1) = QStringLiteral("Divider ratio");
    analysis.computation.ComputationUncertainty.at(3, 1) = 1;
    analysis.computation.ComputationTotalUncertainty[3] = 1;
    analysis.sampling[3].SamplingTotalUncertainty = 1;
    analysis.sampling[3].rows.at(2).SamplingRowUncertainty = 1;
    analysis.sampling[3].rows.at(2).SamplingRowCoefficient = 1;
    settings.SysNamesOption = 0;

    const std::pair<QString, QStringList> cases[] = {
        {Screen::SystemModules, {"R1", "Vin"}},
        {Screen::DataReductionWorksheet, {"Divider ratio"}},
        {Screen::DataAcquisitionWorksheet, {"Quantization"}},
    };
    // All three contexts read the same filled groups, each its own part of them, so one row found
    // in the wrong part would show up as a wrong name.
    for (const auto& [context, expected] : cases) {
        const ParetoAnalysis a = BuildParetoAnalysis(analysis, session, settings, context, 3);
        EXPECT_EQ(names(a), expected) << context.toStdString();
        EXPECT_EQ(a.module, 3);
    }

    ParetoAnalysis m = BuildParetoAnalysis(analysis, session, settings, Screen::SystemModules, 3);
    EXPECT_EQ(m.caption, "Module 3 Uncertainty Pareto Chart");
    // ASSERT, because rows[0] is read next and must exist. R1 gives 2 * 1 = 2 and the input gives
    // 2, hence two equal halves.
    ASSERT_EQ(weights(m), QStringList({"50.000", "50.000"}));
    EXPECT_EQ(m.rows[0].type, "A");  // the row's sample, in slot 3
    // The toggle is not given the session, so the slot has to come from m itself, where the build
    // stored it as module.
    ToggleModuleParameterNames(analysis, settings, m, 1);
    EXPECT_EQ(names(m), QStringList({"Resistor 1", "Module 3 Input"}));
    EXPECT_EQ(session.CurrentModule, 12);
}

TEST_F(ParetoAnalysisTest, StressEventsAndTheirTypes) {
    analysis.stress.StressEventCount = 3;
    analysis.stress.StressTotalUncertainty = 1;
    session.StressDegFreedomOption = true;
    // Ranked by response uncertainty, u times the coefficient's size: 1, 0.5,
    // 1.5, not by the stress uncertainty alone; a negative coefficient counts.
    const double u[] = {1, 2, 1};
    const double coefficient[] = {1, 0.25, -1.5};
    // Degrees of freedom are stored one higher than their value, and 0 stands for infinite, so 11
    // means 10.
    const double stored[] = {0, 11, 11};  // infinite, 10, 10
    for (int i = 1; i <= 3; ++i) {
        analysis.stress.StressEventName[i] = QStringLiteral("Event %1").arg(i);
        analysis.stress.StressUncertainty[i] = u[i - 1];
        analysis.stress.StressResponseCoefficient[i] = coefficient[i - 1];
        analysis.stress.StressDegFreedom[i] = stored[i - 1];
    }
    // Event 3 has 10 degrees of freedom, like Event 2, so this flag alone makes it Type B. Event 1
    // is B through its infinite degrees of freedom, and Event 2, with neither, is A.
    analysis.stress.StressTypeBFlag[3] = -1;
    const ParetoAnalysis a = BuildParetoAnalysis(analysis, session, settings,
                                                 Screen::ShippingErrorWorksheet, kParetoMainSlot);
    EXPECT_EQ(a.caption, "Stress Response Uncertainty Pareto Chart");
    EXPECT_EQ(names(a), QStringList({"Event 3", "Event 1", "Event 2"}));
    EXPECT_EQ(a.rows[0].type, "B");  // marked Type B
    EXPECT_EQ(a.rows[1].type, "B");  // the infinity sign
    EXPECT_EQ(a.rows[2].type, "A");
}

TEST_F(ParetoAnalysisTest, ComputationRowsLeaveTheCorrelationTableAsItIs) {
    session.CurrentModule = 12;
    analysis.computation.ComputationRowCount[12] = 3;
    analysis.computation.ComputationTotalUncertainty[12] = 1;
    for (int i = 1; i <= 3; ++i) {
        analysis.notes.ComputationDescription.at(12, i) = QStringLiteral("Step %1").arg(i);
        analysis.computation.ComputationUncertainty.at(12, i) = i;
    }
    // Correlations of rows 1 and 2 only; the table's last bound is 2.
    analysis.computation.ComputationCorrelations.redim(13, 30, 2);
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = 1.0;
    const ParetoAnalysis a =
        BuildParetoAnalysis(analysis, session, settings, Screen::DataReductionWorksheet, 12);
    EXPECT_EQ(a.caption, "Computation Uncertainty Pareto Chart");
    // V = 1 + 4 + 9 + 2*1*2 = 18: numerators 1 + 2, 2 + 1, 3; all 3 of 9.
    EXPECT_EQ(weights(a), QStringList({"33.333", "33.333", "33.333"}));
    EXPECT_EQ(names(a), QStringList({"Step 1", "Step 2", "Step 3"}));
    // Row 3 lies beyond the last bound of 2 and counts as uncorrelated. The table must not be
    // enlarged to reach it.
    EXPECT_EQ(analysis.computation.ComputationCorrelations.ub2(), 2);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 1.0);
}

TEST_F(ParetoAnalysisTest, DigitalSamplingAndEnvironment) {
    session.CurrentModule = 12;
    analysis.sampling[12].SamplingTotalUncertainty = 1;
    analysis.sampling[12].rows.at(2).SamplingRowUncertainty = 1;
    // Row 2 gives 1 * 3 and row 5 gives 1 * 1, so the weights are 75 and 25. The uncertainties are
    // equal, and the coefficients alone decide the order.
    analysis.sampling[12].rows.at(2).SamplingRowCoefficient = 3;
    analysis.sampling[12].rows.at(5).SamplingRowUncertainty = 1;
    analysis.sampling[12].rows.at(5).SamplingRowCoefficient = 1;
    const ParetoAnalysis s =
        BuildParetoAnalysis(analysis, session, settings, Screen::DataAcquisitionWorksheet, 12);
    EXPECT_EQ(s.caption, "Digital Sampling Uncertainty Pareto Chart");
    EXPECT_EQ(names(s), QStringList({"Quantization", "Sampling Noise"}));
    EXPECT_EQ(weights(s), QStringList({"75.000", "25.000"}));

    analysis.environment.EnvTotalVariance = 1;
    analysis.environment.EnvParamName[2] = QStringLiteral("Temperature");
    analysis.environment.EnvParamName[7] = QStringLiteral("Humidity");
    analysis.environment.EnvParamStdUncertainty[2] = 1;
    analysis.environment.EnvParamStdUncertainty[7] = 1;
    analysis.environment.EnvCorrelationMatrix.redim(10, 10);
    // Both numerators become 1 + 0.5 * 1 = 1.5, so the halves stay equal and Temperature keeps its
    // place ahead of Humidity.
    analysis.environment.EnvCorrelationMatrix.at(2, 7) = 0.5;
    const ParetoAnalysis e = BuildParetoAnalysis(analysis, session, settings,
                                                 Screen::AncillaryErrorWorksheet, kParetoMainSlot);
    EXPECT_EQ(e.caption, "Environmental Factors Uncertainty Pareto Chart");
    EXPECT_EQ(names(e), QStringList({"Temperature", "Humidity"}));
    EXPECT_EQ(weights(e), QStringList({"50.000", "50.000"}));
    // Every environment row has a type, the later five as well.
    EXPECT_EQ(e.rows[1].type, "B");
}

TEST_F(ParetoAnalysisTest, TableTextHasFourFieldsALineEachEndedByALineFeed) {
    // The rows carry no rank; the text numbers them by position and does not sort them. The last
    // line ends with a line feed as well.
    const QList<ParetoRow> rows{{"SU Bias", "B", "60.000"}, {"Operator Bias", "A", "40.000"}};
    EXPECT_EQ(paretoTableText(rows),
              "No.\tError Component\tType\tWeight (%)\n1\tSU Bias\tB\t60.000\n"
              "2\tOperator Bias\tA\t40.000\n");
}

}  // namespace
