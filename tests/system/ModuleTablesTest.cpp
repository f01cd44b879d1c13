// The system module tables after a new analysis, and the count of the
// modules in the chain.
#include "core/ModuleTables.h"
#include "system/SystemFixture.h"

namespace {

using ModuleTablesTest = SystemFixture;

TEST_F(ModuleTablesTest, ANewAnalysisGivesEverySlotItsResetValues) {
    Analysis& a = analysis();
    a.ModuleFactor[4] = 0;
    a.ModuleParameterCoefficient.at(3, 7) = 2;
    a.ModuleParameterFromWorksheet.at(3, 7) = -1;
    a.ModuleScratchpadName.at(3, 7) = QStringLiteral("tempSysFileName37.usr");
    session().ModuleRowText.at(3, 7) = QStringLiteral("row.rtf");
    session().ModuleTitle[3] = QStringLiteral("module.rtf");
    a.ModuleEditAllowed = 0;
    ResetAnalysis(a, session(), *state_);
    for (int m = 0; m <= 10; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(a.ModuleFactor[m], 1.0);
        EXPECT_EQ(a.ModuleCoefficient[m], 1.0);
        EXPECT_EQ(a.ModuleCoefficientFormat[m], "#,##0.000");
        for (int r = 1; r <= 30; ++r) {
            EXPECT_EQ(a.ModuleParameterCoefficient.at(m, r), 0.0);
            EXPECT_EQ(a.ModuleParameterCoefficientFormat.at(m, r), "#,##0.0");
            EXPECT_EQ(a.ModuleParameterNominal.at(m, r), 0.0);
            EXPECT_EQ(a.ModuleParameterNominalFormat.at(m, r), "#,##0");
            EXPECT_EQ(a.ModuleParameterConfidence.at(m, r), 0.0);
            EXPECT_EQ(a.ModuleParameterConfidenceFormat.at(m, r), "#,##0.00");
        }
        EXPECT_EQ(a.ModuleParameterNominalFormat.at(m, 31), "#,##0.000");
    }
    EXPECT_EQ(a.ModuleEditAllowed, 1);
    EXPECT_TRUE(a.ModuleScratchpadName.at(3, 7).isEmpty());
    EXPECT_TRUE(session().ModuleRowText.at(3, 7).isEmpty());
    EXPECT_TRUE(session().ModuleTitle[3].isEmpty());
    EXPECT_EQ(a.ModuleScratchpadState.ub0(), 13);
    EXPECT_EQ(a.ModuleScratchpadState.ub1(), 31);
}

TEST_F(ModuleTablesTest, OnlyUsedSlotsOfTheChainAreCounted) {
    struct Case {
        const char* name;
        double value[11];
        double uncertainty[11];
        bool shown[11];
        int count;
    };
    const Case cases[] = {
        {"modules 1, 2 and 5 used",
         {0, 1.5},
         {0, 0, 0.2},
         {false, false, false, false, false, true},
         3},
        {"shown but without results", {}, {}, {false, true, true}, 2},
        {"nothing used", {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis& a = analysis();
        for (int m = 0; m <= 10; ++m) {
            a.SystemModuleTable.ModuleOutputValue[m] = c.value[m];
            a.SystemModuleTable.ModuleOutputUncertainty[m] = c.uncertainty[m];
            a.ModuleShown[m] = c.shown[m];
        }
        // Slots 0, 11 and 13 are no modules of the chain.
        a.SystemModuleTable.ModuleOutputValue[0] = 1;
        a.SystemModuleTable.ModuleOutputValue[11] = 1;
        a.ModuleShown[13] = true;
        CountUsedEntries(a);
        EXPECT_EQ(a.ModuleCount, c.count);
    }
}

}  // namespace
