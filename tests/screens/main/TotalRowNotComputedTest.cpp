/*
 * Gives the main table three sources whose correlations make the combined variance negative, and
 * checks that the total row then reads as not computed whichever command writes it. The writes run
 * on the same analysis, each on a screen of its own, so no text left by one can satisfy the next.
 * Clearing the correlations afterwards must bring a number back through the same two calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

namespace {

class TotalRowNotComputedTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(analysis, session, settings);
        // Fixed here so that the expected 1.732 does not depend on separators from elsewhere.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

// Three sources of 1 each correlated -1 in pairs give a variance of
// 3 - 6 = -3: no process has it, and its u of 0 is no result. Every command
// that writes the total's u after a recompute shows what the recompute shows.
TEST_F(TotalRowNotComputedTest, EveryWriteOfTheTotalsUShowsAnInvalidCombinationAsNotComputed) {
    for (int row : {2, 3, 4}) {
        analysis.mainTable.rows[row].IncludeInTotal = true;
        analysis.mainTable.rows[row].ErrorSourceStdUncertainty = 1.0;
        analysis.mainTable.rows[row].ErrorSourceStdUncertaintyDigits = 3;
    }
    // Each pair is set once, with the lower row first, and counts twice in the variance.
    for (auto [i, j] : {std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 4}})
        analysis.correlation.MainCorrelation.at(i, j) = -1.0;
    analysis.mainTable.TotalConfidence = 95.0;

    const std::pair<const char*, std::function<void(Velmoran&)>> writes[] = {
        {"recompute", [](Velmoran& w) { w.RecomputeTotalRow(); }},
        {"the total's u committed",
         [this](Velmoran& w) { CommitStdUncertaintyCell(groups_, w.table(), MainGrid::TotalRow); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        // This sets the invalid flag before the write under test, so a commit meets a total
        // already known to be invalid and must not put the u of 0 in its place.
        w->RecomputeTotalRow();
        ASSERT_TRUE(session.CombinedVarianceInvalid);
        write(*w);
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), kNotComputedText);
        EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 5), kNotComputedText);
    }

    // Valid again: the same writes show the combination, 1.732 for three
    // uncorrelated sources of 1.
    for (auto [i, j] : {std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 4}})
        analysis.correlation.MainCorrelation.at(i, j) = 0.0;
    // The variance is now 1 + 1 + 1 = 3, and sqrt(3) is shown with the rows' 3 digits.
    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    w->RecomputeTotalRow();
    CommitStdUncertaintyCell(groups_, w->table(), MainGrid::TotalRow);
    EXPECT_EQ(w->table().cellText(MainGrid::TotalRow, 3), QStringLiteral("1.732"));
}

}  // namespace
