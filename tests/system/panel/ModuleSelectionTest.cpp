// Choosing, adding and naming modules, the modules table's coefficient and
// the status-bar texts of the module panel.
#include <gtest/gtest.h>

#include "../SystemFixture.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "support/StateComparison.h"
#include "support/TestLocale.h"

namespace {

using ModuleSelectionTest = SystemFixture;

// One typed digit selects a module, and a number past the end lengthens the chain to it. A 0 is
// read after the module shown: after module 1 it makes 10, after module 2 it would make 20 and is
// refused. With no chain, or with a value such as 10 that is no single digit, the result is 0
// without a message.
TEST_F(ModuleSelectionTest, TypedDigitsChooseOrGrowTheChain) {
    struct Case {
        int count, shown, digit;
        int number, countAfter;
        bool refused;
    } cases[] = {{3, 1, 5, 5, 5, false},   {3, 1, 0, 10, 10, false}, {3, 2, 0, 0, 3, true},
                 {3, 3, 2, 2, 3, false},   {0, 0, 0, 0, 0, false},   {3, 1, 10, 0, 3, false},
                 {10, 1, 0, 10, 10, false}};
    for (const Case& c : cases) {
        analysis().system.ModuleCount = qint16(c.count);
        // The count is set again for each case because this call may raise it: 5 typed in a chain
        // of 3 leaves 5 modules.
        const TypedModuleNumber t =
            ModuleNumberFromDigit(analysis().system, session().AnalysisChanged, c.digit, c.shown);
        EXPECT_EQ(t.number, c.number) << c.count << c.shown << c.digit;
        EXPECT_EQ(analysis().system.ModuleCount, c.countAfter) << c.count << c.shown << c.digit;
        EXPECT_EQ(t.refusal.has_value(), c.refused);
        if (t.refusal) {
            EXPECT_EQ(t.refusal->text, "The maximum number of modules allowed is 10.");
        }
    }
    // The number comes back through n, and the return value holds a refusal only if the text was
    // not taken. This default reading wants a whole number, so "2.5" is refused, while spaces
    // around a 7 do no harm.
    int n = 0;
    for (const char* bad : {"abc", "0", "11", "", "2.5"}) {
        const auto r = ModuleNumberRefusal(bad, n);
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->text, "Must be a number from 1 to 10.");
        EXPECT_EQ(r->title, "System Number Out of Range");
    }
    EXPECT_FALSE(ModuleNumberRefusal(" 7 ", n));
    EXPECT_EQ(n, 7);
}

TEST_F(ModuleSelectionTest, TheDiagramViewReadsTheLeadingNumberRoundedHalfToEven) {
    const auto read = [](const char* typed) {
        // -99 is no module number, so an accepted text that left n unwritten would show up as a
        // wrong result.
        int n = -99;
        const bool refused =
            ModuleNumberRefusal(typed, n, ModuleNumberReading::LeadingNumberRounded).has_value();
        return refused ? 0 : n;
    };
    // Rounding comes before the range check: "10.5" goes to the even 10 and passes, "10.6" becomes
    // 11 and "0.5" becomes 0, both refused. Text after the number is ignored, as in "7 V", but
    // "a7" has no leading number. The two huge values do not fit an int and must still end as
    // refusals.
    const struct {
        const char* typed;
        int number;  // 0: refused
    } cases[] = {{"3.5", 4},  {"2.5", 2}, {"0.5", 0}, {"10.4", 10}, {"10.5", 10},
                 {"10.6", 0}, {" 7 ", 7}, {"7 V", 7}, {"abc", 0},   {"a7", 0},
                 {"0", 0},    {"11", 0},  {"-1", 0},  {"1e300", 0}, {"99999999999", 0},
                 {"1.5", 2},  {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(read(c.typed), c.number) << c.typed;
}

// A switch puts the path of the open equation file into the slot of the module being left and
// takes the path for the new module from its own slot. The title and the changed flag start
// afresh. It returns false for a number the chain cannot have, such as 11.
TEST_F(ModuleSelectionTest, ASwitchCarriesTheEquationFilesAndGrowsTheChain) {
    analysis().system.ModuleCount = 3;
    // Slot 5 lies past the chain's end of 3. The default growth must blank this name, or the new
    // module would appear under an old one.
    analysis().system.SystemModuleTable.ModuleName[5] = QStringLiteral("stale");
    ModulePanelFiles files;
    files.moduleEquation = {QStringLiteral("two.rtf"), QStringLiteral("/tmp/two.rtf"),
                            QStringLiteral("Y = a"), true};
    session().ModuleTitle[5] = QStringLiteral("/tmp/five.rtf");
    ASSERT_TRUE(SwitchToModule(analysis(), session(), files, 2, 5));
    EXPECT_EQ(session().ModuleTitle[2], "/tmp/two.rtf");
    EXPECT_EQ(files.moduleEquation.path, "/tmp/five.rtf");
    EXPECT_TRUE(files.moduleEquation.title.isEmpty());
    EXPECT_FALSE(files.moduleEquation.changed);
    // Which module is shown is the view's to set.
    EXPECT_EQ(session().CurrentModule, 2);
    EXPECT_EQ(analysis().system.ModuleCount, 5);
    EXPECT_TRUE(analysis().system.SystemModuleTable.ModuleName[5].isEmpty());
    EXPECT_TRUE(analysis().system.ModuleShown[5]);
    // The diagram view keeps the names of the slots the chain grows over.
    analysis().system.SystemModuleTable.ModuleName[7] = QStringLiteral("Filter");
    analysis().system.SystemModuleTable.ModuleName[6] = QStringLiteral("Gain");
    // Growing from 5 to 7 passes over slots 6 and 7, and with Kept both names stay.
    ASSERT_TRUE(SwitchToModule(analysis(), session(), files, 5, 7, GrownSlotNames::Kept));
    EXPECT_EQ(analysis().system.ModuleCount, 7);
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[6], "Gain");
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[7], "Filter");
    ASSERT_TRUE(SwitchToModule(analysis(), session(), files, 7, 5));
    EXPECT_FALSE(SwitchToModule(analysis(), session(), files, 5, 11));

    // Renaming: trimmed; the same name is no change; no chain gets module 1.
    EXPECT_TRUE(
        RenameModule(analysis().system, session().AnalysisChanged, 5, QStringLiteral(" Amp ")));
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[5], "Amp");
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[2], QString());
    // The stored name is already "Amp" after trimming, so nothing changes and the result is false.
    EXPECT_FALSE(
        RenameModule(analysis().system, session().AnalysisChanged, 5, QStringLiteral("Amp")));
    analysis().system.ModuleCount = 0;
    // Even an empty name for module 1 brings a chain of one module into being.
    RenameModule(analysis().system, session().AnalysisChanged, 1, QString());
    EXPECT_EQ(analysis().system.ModuleCount, 1);
}

// A series system ends when a module before the last gets a weight other than zero. In a chain of
// 3 the weight 2 on module 3 and the weight 0 on module 1 leave it alone; the 2.0 on module 2 ends
// it and sets ModuleEditAllowed to 0.
TEST_F(ModuleSelectionTest, AWeightBeforeTheLastModuleEndsTheSeriesSystem) {
    analysis().system.ModuleCount = 3;
    analysis().system.ModuleEditAllowed = -1;
    ModuleCoefficientEntry e = EnterModuleCoefficient(analysis(), session(), 3, "2");
    EXPECT_FALSE(e.seriesEnded);
    EXPECT_NE(analysis().system.ModuleEditAllowed, 0);
    EXPECT_EQ(analysis().system[3].ModuleCoefficient, 2.0);
    e = EnterModuleCoefficient(analysis(), session(), 1, "0");
    EXPECT_FALSE(e.seriesEnded);
    e = EnterModuleCoefficient(analysis(), session(), 2, "2.0");
    EXPECT_TRUE(e.seriesEnded);
    EXPECT_EQ(analysis().system.ModuleEditAllowed, 0);
    // The format follows the typed text, so "2.0" keeps its one decimal.
    EXPECT_EQ(analysis().system[2].ModuleCoefficientFormat, "#,##0.0");
    // Taken after the accepted entries, so the refused "x" is compared with the weights they left.
    const auto before = eachModule(analysis().system, &ChainModule::ModuleCoefficient);
    e = EnterModuleCoefficient(analysis(), session(), 2, "x");
    ASSERT_TRUE(e.refusal);
    EXPECT_EQ(eachModule(analysis().system, &ChainModule::ModuleCoefficient), before);
}

// The spaces in the expected texts are part of the result: the default style pads its texts, and
// the diagram style trims the name and adds none. A blank name switches to the text for the table
// and its row.
TEST_F(ModuleSelectionTest, StatusTexts) {
    EXPECT_EQ(ModuleStatus(QStringLiteral(" Amp "), 3), (PanelStatus{" Module 3 ", "  Amp  "}));
    EXPECT_EQ(ModuleStatus(QString(), 4), (PanelStatus{" System Modules Table ", "  Row 4  "}));
    const auto diagram = ModuleStatusStyle::DiagramView;
    EXPECT_EQ(ModuleStatus(QStringLiteral(" Amp "), 3, diagram), (PanelStatus{"Amp", "Module 3"}));
    EXPECT_EQ(ModuleStatus(QStringLiteral("  "), 4, diagram),
              (PanelStatus{"System Modules Table", "Row 4"}));
    setRows({{"a", 2.5}, {"b", 0.0}}, QStringLiteral("Y = a"));
    analysis().notes.ModuleParameterDescription.at(kModule, 1) = QStringLiteral("Gain");
    analysis().system[kModule].row(1).ModuleParameterNominalFormat = QStringLiteral("#,##0.00");
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 1, false),
              (PanelStatus{" Parameter 1 - Gain  ", "  Parameter Value = 2.50  "}));
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 2, false),
              (PanelStatus{" Module Parameters Table ", " Row 2 "}));
    // The last argument changes only the padding here; the words are the same as in the call
    // before.
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 2, true),
              (PanelStatus{"  Module Parameters Table  ", "  Row 2  "}));
    // The description decides which text is shown, not the value: row 2 still holds 0, but with a
    // description it reads as a parameter with the value 0.0.
    analysis().notes.ModuleParameterDescription.at(kModule, 2) = QStringLiteral("Zero");
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 2, true).second, "  Parameter Value = 0.0  ");
    EXPECT_EQ(InputStatus(analysis(), kModule).first, " Input Parameter  ");
    // Beside the boxes of German settings the values have a decimal comma too.
    ScopedRegion german(Region::German, state_.get());
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 1, false).second, "  Parameter Value = 2,50  ");
    EXPECT_EQ(ParameterStatus(analysis(), kModule, 2, true).second, "  Parameter Value = 0,0  ");
    EXPECT_EQ(InputStatus(analysis(), kModule).second, "  Parameter Value = 0,0  ");
}

}  // namespace
