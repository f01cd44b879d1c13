/*
 * Checks the rules that decide which report items an analysis can fill, which of them can carry a
 * Pareto chart, and what name and notes each item has. The tests put values into the inherited
 * analysis and session, and FillReportItems turns that state into flags indexed by item number.
 * Two helpers reduce the flags to sets of item numbers, so a failure prints the items that differ.
 * The table-driven tests replace both objects before each case, because the cases write to the
 * same shared state.
 */
#include "reports/ReportItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "reports/ReportItemsFixture.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

class ReportItemsTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Collects the items whose applies flag is off, so an empty set means that every item applies.
    // The rules are computed afresh from the current analysis and session, so a change must be
    // made before the call. The screen matters because the same analysis can offer different items
    // from different screens.
    std::set<int> notApplying(const QString& screen = Screen::MainScreen) {
        const ReportItemRules r = FillReportItems(analysis, session, screen);
        std::set<int> rows;
        // Item numbers start at 1 and the last one is included; index 0 stands for no item.
        for (int i = 1; i <= kReportItemCount; ++i)
            if (!r.applies[i])
                rows.insert(i);
        return rows;
    }
    // The reverse sense of notApplying: it collects the items whose flag is on, so an empty set
    // means that no item can have a chart.
    std::set<int> pareto() {
        const ReportItemRules r = FillReportItems(analysis, session, Screen::MainScreen);
        std::set<int> rows;
        for (int i = 1; i <= kReportItemCount; ++i)
            if (r.paretoPossible[i])
                rows.insert(i);
        return rows;
    }
};

TEST_F(ReportItemsTest, ANewAnalysisOffersNothing) {
    ResetAnalysis(analysis, session, settings);
    std::set<int> all;
    for (int i = 1; i <= kReportItemCount; ++i)
        all.insert(i);
    EXPECT_EQ(notApplying(), all);
}

// The list as the report options show it: each item's name and the notes it opens.
TEST_F(ReportItemsTest, EachItemHasItsNameAndItsNotes) {
    struct Item {
        int row;
        const char* name;
        const char* notesKey;
        // The two random sample items share one notes key, and this number tells them apart: 2 for
        // the subject parameter and 1 for the measuring one. The same indices select the sample
        // counts and entry modes in the cases below.
        int dataEntryParameter;
        // Items 7 and 8 open their notes with module 12, the same index whose sampling and
        // computation totals decide whether they apply.
        int module;
    };
    const Item items[] = {
        {1, "Summary Report", "MainScreen", 0, 0},
        {2, "Uncertainty Growth Analysis", "", 0, 0},
        {3, "Subject Parameter Data", "SUTemplate", 0, 0},
        {4, "Measuring Parameter Data", "MTETemplate", 0, 0},
        {5, "Subject Parameter Random Sample", "RandomErrorWorksheet", 2, 0},
        {6, "Measuring Parameter Random Sample", "RandomErrorWorksheet", 1, 0},
        {7, "Digital Sampling Uncertainty", "SamplingErrorWorksheet", 0, 12},
        {8, "Computation Uncertainty", "DataReduction", 0, 12},
        {9, "Operator Bias Uncertainty", "OperatorAnalysis", 0, 0},
        {10, "Stress Response Uncertainty", "StressWorksheet", 0, 0},
        {11, "Environmental Factors Uncertainty", "EnvironmentWorksheet", 0, 0},
        {12, "Multivariate Analysis", "UserWorksheet", 0, 0},
        {13, "Parameter Value Equation", "", 0, 0},
        {14, "Sensitivity Coefficient Equations", "", 0, 0},
        {15, "Error Source Comments", "", 0, 0},
        {16, "Equipment Used List", "", 0, 0},
        {17, "SMPC Analysis Results", "SMPC", 0, 0},
        {18, "System Analysis Results", "", 0, 0},
        {19, "Module Reports", "", 0, 0},
        {20, "Module Output Equations", "", 0, 0},
        {21, "Module Coefficient Equations", "", 0, 0},
        {22, "System Model Diagram", "", 0, 0},
    };
    // Stops the test if an item is added or removed without a matching row here; otherwise the
    // loop would pass over the difference.
    ASSERT_EQ(std::size(items), size_t(kReportItemCount));
    for (const Item& i : items) {
        SCOPED_TRACE(i.row);
        EXPECT_EQ(reportItemName(i.row), i.name);
        const ReportItemNotes n = reportItemNotes(i.row);
        EXPECT_EQ(n.key, i.notesKey);
        EXPECT_EQ(n.dataEntryParameter, i.dataEntryParameter);
        EXPECT_EQ(n.module, i.module);
    }
    // Numbers just outside the list, 0 and 23, must give an empty result instead of reading past
    // the names or notes.
    EXPECT_EQ(reportItemName(0), "");
    EXPECT_EQ(reportItemName(kReportItemCount + 1), "");
    EXPECT_EQ(reportItemNotes(kReportItemCount + 1).key, "");
}

// Each case takes one thing from an analysis in which every item applies.
TEST_F(ReportItemsTest, WhichItemsTheAnalysisCanFill) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // The whole set is compared, so a case proves both that these items drop out and that all
        // the others stay.
        std::set<int> expected;
        QString screen = Screen::MainScreen;
    };
    // Rows of the main table do not share the item numbers: row 6 backs item 9, row 9 backs item
    // 11 and row 10 backs item 10. Some items also depend on each other's data. Leaving row 11
    // undefined removes items 12 to 16, while having no root variables removes 13 to 16 and keeps
    // 12.
    const Case cases[] = {
        {"everything", [] {}, {}},
        {"no total", [this] { analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0; }, {1}},
        {"no reliability model",
         [this] { analysis.records.SUParameter.ReliabilityCoefficients[1] = 0; },
         {2}},
        {"no subject tolerance",
         [this] { analysis.records.SUParameter.UpperToleranceOffset = 0; },
         {3}},
        {"no measuring tolerance",
         [this] { analysis.records.MTEParameter.LowerToleranceOffset = 0; },
         {4}},
        {"MTE configuration",
         [this] { analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE"); },
         {5}},
        {"SU configuration",
         [this] { analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU"); },
         {6}},
        {"General configuration",
         [this] { analysis.mainTable.MeasurementConfiguration = QStringLiteral("General"); },
         {17}},
        {"no configuration",
         [this] { analysis.mainTable.MeasurementConfiguration = QStringLiteral("None"); },
         {17}},
        {"one subject sample", [this] { analysis.samples.DataEntrySampleCount[2] = 1; }, {5}},
        {"subject values counted, one value",
         [this] {
             // In mode 3 the value count decides instead of the sample count. The fixture leaves
             // five samples here, yet the single value removes item 5.
             analysis.samples.DataEntryMode[2] = 3;
             analysis.samples.DataEntryValueCount[2] = 1;
         },
         {5}},
        {"subject values counted, many values",
         [this] {
             analysis.samples.DataEntryMode[2] = 3;
             analysis.samples.DataEntryValueCount[2] = 8;
             // One sample would remove item 5 in mode 0, but the eight values keep it in mode 3.
             analysis.samples.DataEntrySampleCount[2] = 1;
         },
         {}},
        {"one measuring sample", [this] { analysis.samples.DataEntrySampleCount[1] = 1; }, {6}},
        {"no samples",
         [this] {
             // Item 17 survives when one parameter falls to a single sample and the other keeps
             // five; it goes when both have none.
             analysis.samples.DataEntrySampleCount[1] = analysis.samples.DataEntrySampleCount[2] =
                 0;
         },
         {5, 6, 17}},
        {"subject random source not defined",
         [this] { analysis.mainTable.rows[2].ErrorSourceDefined = false; },
         {5}},
        {"measuring random source at zero",
         [this] { analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0; },
         {6}},
        {"no sampling total", [this] { analysis.sampling[12].SamplingTotalUncertainty = 0; }, {7}},
        {"sampling source not defined",
         [this] { analysis.mainTable.rows[7].ErrorSourceDefined = false; },
         {7}},
        {"no computation total",
         [this] { analysis.computation.ComputationTotalUncertainty[12] = 0; },
         {8}},
        {"no operator total",
         [this] { analysis.operatorWorksheet.OperatorTotalUncertainty = 0; },
         {9}},
        {"operator source not defined",
         [this] { analysis.mainTable.rows[6].ErrorSourceDefined = false; },
         {9}},
        {"environment source not defined",
         [this] { analysis.mainTable.rows[9].ErrorSourceDefined = false; },
         {11}},
        {"stress source not defined",
         [this] { analysis.mainTable.rows[10].ErrorSourceDefined = false; },
         {10}},
        {"user-defined source not defined",
         [this] { analysis.mainTable.rows[11].ErrorSourceDefined = false; },
         {12, 13, 14, 15, 16}},
        {"no root variables", [this] { analysis.root.RootVariableCount = 0; }, {13, 14, 15, 16}},
        {"equipment list of blank rows",
         [this] { analysis.mainTable.EquipmentList.at(2, 1) = QStringLiteral("  "); },
         {16}},
        {"equipment list without rows",
         [this] { analysis.mainTable.EquipmentListCount[0] = 0; },
         {16}},
        {"unnamed empty first module",
         [this] { analysis.system.SystemModuleTable.ModuleName[1].clear(); },
         {18, 19, 20, 21, 22}},
        {"unnamed first module with an output",
         [this] {
             // A nonzero output is enough to stand in for the missing name. With neither, items 18
             // to 22 all drop out.
             analysis.system.SystemModuleTable.ModuleName[1].clear();
             analysis.system.SystemModuleTable.ModuleOutputUncertainty[1] = 0.3;
         },
         {}},
        {"no modules", [this] { analysis.system.ModuleCount = 0; }, {19, 22}},
        {"from the System Model screen", [] {}, {22}, Screen::SystemModules},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning fresh values keeps the same objects, which the lambdas reach through this. The
        // change has to come after the fill, which would otherwise overwrite it, for example
        // setting the total back to 0.5.
        analysis = Analysis{};
        session = Session{};
        fillEveryReportItem(analysis, session);
        c.change();
        EXPECT_EQ(notApplying(c.screen), c.expected);
    }
}

TEST_F(ReportItemsTest, AParetoChartNeedsMoreThanOneBar) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"one included source", [this] { session.IncludedStdUncertainty[4] = 0.2; }, {}},
        {"two included sources",
         [this] { session.IncludedStdUncertainty[0] = session.IncludedStdUncertainty[11] = 0.2; },
         {1}},
        {"one sampling component",
         [this] { analysis.sampling[12].rows.at(3).SamplingRowUncertainty = 0.1; },
         {}},
        {"two sampling components",
         [this] {
             // Components 1 and 6 are the two ends of the range that counts towards the chart.
             analysis.sampling[12].rows.at(1).SamplingRowUncertainty =
                 analysis.sampling[12].rows.at(6).SamplingRowUncertainty = 0.1;
         },
         {7}},
        {"sampling components of another module",
         [this] {
             // Two components would be enough in module 12, but those of module 3 do not count for
             // item 7.
             analysis.sampling[3].rows.at(1).SamplingRowUncertainty =
                 analysis.sampling[3].rows.at(2).SamplingRowUncertainty = 0.1;
         },
         {}},
        {"a component past the six",
         [this] {
             // Component 7 is ignored, so only component 1 is left and one bar gives no chart.
             analysis.sampling[12].rows.at(1).SamplingRowUncertainty =
                 analysis.sampling[12].rows.at(7).SamplingRowUncertainty = 0.1;
         },
         {}},
        {"two computation rows", [this] { analysis.computation.ComputationRowCount[12] = 2; }, {8}},
        {"two stress events", [this] { analysis.stress.StressEventCount = 2; }, {10}},
        {"one stress event", [this] { analysis.stress.StressEventCount = 1; }, {}},
        {"two environment parameters",
         [this] {
             analysis.environment.EnvParamStdUncertainty[1] =
                 analysis.environment.EnvParamStdUncertainty[10] = 0.1;
         },
         {11}},
        {"two root variables", [this] { analysis.root.RootVariableCount = 2; }, {12}},
        {"one module", [this] { analysis.system.ModuleCount = 1; }, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis = Analysis{};
        session = Session{};
        // Item 19 needs just one module, unlike the items that need two entries, so the count is
        // cleared to keep it out of the other cases' results.
        analysis.system.ModuleCount = 0;
        c.set();
        EXPECT_EQ(pareto(), c.expected);
    }
}

}  // namespace
