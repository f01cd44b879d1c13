// The system module tables after a new analysis, and the count of the
// modules in the chain.
#include "core/ModuleTables.h"
#include "system/SystemFixture.h"

namespace {

using ModuleTablesTest = SystemFixture;

// Checks what a new analysis puts in the module tables and how the modules in use are counted. The
// first test spoils a few values, runs ResetAnalysis and reads slots 0 to 10 back; the second
// fills the output and shown tables and compares the ModuleCount that CountUsedEntries leaves.
TEST_F(ModuleTablesTest, ANewAnalysisGivesEverySlotItsResetValues) {
    Analysis& a = analysis();
    a.system[4].ModuleFactor = 0;
    a.system[3].row(7).ModuleParameterCoefficient = 2;
    a.system[3].row(7).ModuleParameterFromWorksheet = -1;
    a.system[3].row(7).ModuleScratchpadName = QStringLiteral("tempSysFileName37.usr");
    session().ModuleRowText.at(3, 7) = QStringLiteral("row.rtf");
    session().ModuleTitle[3] = QStringLiteral("module.rtf");
    a.system.ModuleEditAllowed = 0;
    ResetAnalysis(a, session(), *state_);
    for (int m = 0; m <= 10; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(a.system[m].ModuleFactor, 1.0);
        EXPECT_EQ(a.system[m].ModuleCoefficient, 1.0);
        EXPECT_EQ(a.system[m].ModuleCoefficientFormat, "#,##0.000");
        for (int r = 1; r <= 30; ++r) {
            EXPECT_EQ(a.system[m].row(r).ModuleParameterCoefficient, 0.0);
            EXPECT_EQ(a.system[m].row(r).ModuleParameterCoefficientFormat, "#,##0.0");
            EXPECT_EQ(a.system[m].row(r).ModuleParameterNominal, 0.0);
            EXPECT_EQ(a.system[m].row(r).ModuleParameterNominalFormat, "#,##0");
            EXPECT_EQ(a.system[m].row(r).ModuleParameterConfidence, 0.0);
            EXPECT_EQ(a.system[m].row(r).ModuleParameterConfidenceFormat, "#,##0.00");
        }
        // Row 31 stands outside the loop because its nominal format has three decimals, not the
        // "#,##0" of rows 1 to 30.
        EXPECT_EQ(a.system[m].row(31).ModuleParameterNominalFormat, "#,##0.000");
    }
    EXPECT_EQ(a.system.ModuleEditAllowed, 1);
    EXPECT_TRUE(a.system[3].row(7).ModuleScratchpadName.isEmpty());
    EXPECT_TRUE(session().ModuleRowText.at(3, 7).isEmpty());
    // Empty here, whereas ResetSystemModule sets the title of its slot to "(Untitled)".
    EXPECT_TRUE(session().ModuleTitle[3].isEmpty());
    // Slots run from 0 to 13 and rows from 0 to 31, so 13 and 31 are the highest valid indexes.
    EXPECT_EQ(SystemChain::size(), 14u);
    EXPECT_EQ(a.system[13].rows.size(), 32u);
}

TEST_F(ModuleTablesTest, OnlyUsedSlotsOfTheChainAreCounted) {
    struct Case {
        const char* name;
        double value[11];
        double uncertainty[11];
        bool shown[11];
        int count;
    };
    // The initializers fill from index 0 and leave the rest zero or false. In the first case slot
    // 1 has a value, slot 2 an uncertainty and slot 5 is only shown: any one of them makes a slot
    // count, and the result is 3, not the highest slot 5.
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
        // Writes all of slots 0 to 10, unused ones too, so nothing from the previous case is
        // counted again.
        for (int m = 0; m <= 10; ++m) {
            a.system.SystemModuleTable.ModuleOutputValue[m] = c.value[m];
            a.system.SystemModuleTable.ModuleOutputUncertainty[m] = c.uncertainty[m];
            a.system.ModuleShown[m] = c.shown[m];
        }
        // Slots 0, 11 and 13 are no modules of the chain.
        a.system.SystemModuleTable.ModuleOutputValue[0] = 1;
        a.system.SystemModuleTable.ModuleOutputValue[11] = 1;
        a.system.ModuleShown[13] = true;
        CountUsedEntries(a.system);
        // The last case expects 0 although slots 0, 11 and 13 are filled.
        EXPECT_EQ(a.system.ModuleCount, c.count);
    }
}

}  // namespace
