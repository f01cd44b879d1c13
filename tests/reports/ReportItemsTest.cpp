#include "reports/ReportItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/State.h"
#include "reports/ReportItemsFixture.h"
#include "support/TestEnvironment.h"

namespace {

class ReportItemsTest : public ShellTest {
protected:
    static std::set<int> notApplying(const QString& screen = Screen::MainScreen) {
        const ReportItemRules r = FillReportItems(gAnalysis, gSession, screen);
        std::set<int> rows;
        for (int i = 1; i <= kReportItemCount; ++i)
            if (!r.applies[i])
                rows.insert(i);
        return rows;
    }
    static std::set<int> pareto() {
        const ReportItemRules r = FillReportItems(gAnalysis, gSession, Screen::MainScreen);
        std::set<int> rows;
        for (int i = 1; i <= kReportItemCount; ++i)
            if (r.paretoPossible[i])
                rows.insert(i);
        return rows;
    }
};

TEST_F(ReportItemsTest, ANewAnalysisOffersNothing) {
    ResetAnalysis(gAnalysis, gSession, gSettings);
    std::set<int> all;
    for (int i = 1; i <= kReportItemCount; ++i)
        all.insert(i);
    EXPECT_EQ(notApplying(), all);
}

// Each case takes one thing from an analysis in which every item applies.
TEST_F(ReportItemsTest, WhichItemsTheAnalysisCanFill) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::set<int> expected;
        QString screen = Screen::MainScreen;
    };
    const Case cases[] = {
        {"everything", [] {}, {}},
        {"no total", [] { ErrorSourceStdUncertainty[12] = 0; }, {1}},
        {"no reliability model", [] { SUParameter.ReliabilityCoefficients[1] = 0; }, {2}},
        {"no subject tolerance", [] { SUParameter.UpperToleranceOffset = 0; }, {3}},
        {"no measuring tolerance", [] { MTEParameter.LowerToleranceOffset = 0; }, {4}},
        {"MTE configuration", [] { MeasurementConfiguration = QStringLiteral("MTE"); }, {5}},
        {"SU configuration", [] { MeasurementConfiguration = QStringLiteral("SU"); }, {6}},
        {"General configuration",
         [] { MeasurementConfiguration = QStringLiteral("General"); },
         {17}},
        {"no configuration", [] { MeasurementConfiguration = QStringLiteral("None"); }, {17}},
        {"one subject sample", [] { DataEntrySampleCount[2] = 1; }, {5}},
        {"subject values counted, one value",
         [] {
             DataEntryMode[2] = 3;
             DataEntryValueCount[2] = 1;
         },
         {5}},
        {"subject values counted, many values",
         [] {
             DataEntryMode[2] = 3;
             DataEntryValueCount[2] = 8;
             DataEntrySampleCount[2] = 1;
         },
         {}},
        {"one measuring sample", [] { DataEntrySampleCount[1] = 1; }, {6}},
        {"no samples", [] { DataEntrySampleCount[1] = DataEntrySampleCount[2] = 0; }, {5, 6, 17}},
        {"subject random source not defined", [] { ErrorSourceDefined[2] = false; }, {5}},
        {"measuring random source at zero", [] { ErrorSourceStdUncertainty[3] = 0; }, {6}},
        {"no sampling total", [] { SamplingTotalUncertainty[12] = 0; }, {7}},
        {"sampling source not defined", [] { ErrorSourceDefined[7] = false; }, {7}},
        {"no computation total", [] { ComputationTotalUncertainty[12] = 0; }, {8}},
        {"no operator total", [] { OperatorTotalUncertainty = 0; }, {9}},
        {"operator source not defined", [] { ErrorSourceDefined[6] = false; }, {9}},
        {"environment source not defined", [] { ErrorSourceDefined[9] = false; }, {11}},
        {"stress source not defined", [] { ErrorSourceDefined[10] = false; }, {10}},
        {"user-defined source not defined",
         [] { ErrorSourceDefined[11] = false; },
         {12, 13, 14, 15, 16}},
        {"no root variables", [] { RootVariableCount = 0; }, {13, 14, 15, 16}},
        {"equipment list of blank rows",
         [] { EquipmentList.at(2, 1) = QStringLiteral("  "); },
         {16}},
        {"equipment list without rows", [] { EquipmentListCount[0] = 0; }, {16}},
        {"unnamed empty first module",
         [] { SystemModuleTable.ModuleName[1].clear(); },
         {18, 19, 20, 21, 22}},
        {"unnamed first module with an output",
         [] {
             SystemModuleTable.ModuleName[1].clear();
             SystemModuleTable.ModuleOutputUncertainty[1] = 0.3;
         },
         {}},
        {"no modules", [] { ModuleCount = 0; }, {19, 22}},
        {"from the System Model screen", [] {}, {22}, Screen::SystemModules},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        fillEveryReportItem();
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
        {"one included source", [] { IncludedStdUncertainty[4] = 0.2; }, {}},
        {"two included sources",
         [] { IncludedStdUncertainty[0] = IncludedStdUncertainty[11] = 0.2; },
         {1}},
        {"one sampling component", [] { SamplingRowUncertainty.at(12, 3) = 0.1; }, {}},
        {"two sampling components",
         [] { SamplingRowUncertainty.at(12, 1) = SamplingRowUncertainty.at(12, 6) = 0.1; },
         {7}},
        {"sampling components of another module",
         [] { SamplingRowUncertainty.at(3, 1) = SamplingRowUncertainty.at(3, 2) = 0.1; },
         {}},
        {"a component past the six",
         [] { SamplingRowUncertainty.at(12, 1) = SamplingRowUncertainty.at(12, 7) = 0.1; },
         {}},
        {"two computation rows", [] { ComputationRowCount[12] = 2; }, {8}},
        {"two stress events", [] { StressEventCount = 2; }, {10}},
        {"one stress event", [] { StressEventCount = 1; }, {}},
        {"two environment parameters",
         [] { EnvParamStdUncertainty[1] = EnvParamStdUncertainty[10] = 0.1; },
         {11}},
        {"two root variables", [] { RootVariableCount = 2; }, {12}},
        {"one module", [] { ModuleCount = 1; }, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        ModuleCount = 0;
        c.set();
        EXPECT_EQ(pareto(), c.expected);
    }
}

}  // namespace
