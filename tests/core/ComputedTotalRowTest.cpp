// A worksheet's computed total as the row its opener writes. Coverage
// factors are the normal quantiles from Boost.Math; 100 % is the uniform
// distribution's sqrt(3).
#include <gtest/gtest.h>

#include <QDir>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <optional>

#include "core/ComputedTotalRow.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleReportBack.h"

namespace {

// Turns a two-sided confidence in percent into a coverage factor: 95 becomes (0.95 + 1) / 2 =
// 0.975, whose quantile is about 1.96. The argument must stay below 100, where the normal quantile
// is no longer finite.
double z(double confidence) {
    return boost::math::quantile(boost::math::normal(), (confidence / 100.0 + 1.0) / 2.0);
}

class ComputedTotalRowTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
    }
    // The worksheet's OK for row `row` of module m, handed to the module
    // panel as the System Model views hand it.
    void handToModuleRow(int m, int row, double u) {
        // The source row is passed as -1 because a module slot does not use it; the result reports
        // -1 as well.
        const std::optional<SourceRowResult> total =
            ComputedTotalAsRow(analysis.mainTable, m, -1, u);
        // A fatal assertion leaves only this helper, so after a failure here the calling test
        // still runs on with the row unchanged.
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(total->errorSource, -1);
        ModuleRowResult r;
        r.source = ModuleRowResult::Source::Computation;
        r.module = m;
        r.row = row;
        r.stdUncertainty = total->stdUncertainty;
        // The format travels with the value: the row's limits are later expected in the format
        // held for slot m, not in one of the row's own.
        r.stdUncertaintyFormat = analysis.computation.ComputationTotalFormat[std::size_t(m)];
        ModuleEquations equations(session, analysis);
        EXPECT_TRUE(ReceiveModuleRowResult(equations, r).refusals.empty());
    }
};

TEST_F(ComputedTotalRowTest, TheCoverageIsTheNormalQuantileAndSqrtThreeAtFullConfidence) {
    for (double c : {50.0, 68.27, 95.0, 99.0, 99.73})
        EXPECT_NEAR(ComputedTotalCoverage(c), z(c), 1e-9) << c;
    // At 100 % the normal quantile would be infinite, so the uniform distribution's factor takes
    // its place.
    EXPECT_DOUBLE_EQ(ComputedTotalCoverage(100.0), std::sqrt(3.0));
}

// Slot 12 addresses the main table, where the result belongs to the source row passed in. A row
// confidence of 0 counts as not entered and is replaced by 95, so a total of 0.5 gets limits of
// about 1.96 * 0.5 = 0.98.
TEST_F(ComputedTotalRowTest, TheMainRowHasInfiniteDegreesAndTheRowsConfidence) {
    struct Case {
        double shown;  // the row's confidence
        double confidence;
        double k;
    } cases[] = {{0.0, 95.0, z(95.0)}, {99.0, 99.0, z(99.0)}, {100.0, 100.0, std::sqrt(3.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        analysis.mainTable.rows[8].ErrorSourceConfidence = c.shown;
        // A finite value is seeded so that the 0 expected below, the stored form of infinite
        // degrees, cannot have been copied from the row.
        analysis.mainTable.rows[8].ErrorSourceDegFreedom = 10;
        const std::optional<SourceRowResult> row =
            ComputedTotalAsRow(analysis.mainTable, 12, 8, 0.5);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->errorSource, 8);
        EXPECT_DOUBLE_EQ(row->stdUncertainty, 0.5);
        EXPECT_EQ(row->storedDegreesOfFreedom, 0.0);
        EXPECT_EQ(row->confidence, c.confidence);
        EXPECT_NEAR(row->limits, c.k * 0.5, 1e-12);
    }
    // Nothing of the row is written here: the opener writes it.
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.0);
    // Still the seeded 10, although the returned row says 0: the function hands back a result and
    // leaves the table alone.
    EXPECT_EQ(analysis.mainTable.rows[8].ErrorSourceDegFreedom, 10.0);
}

// A module slot ignores the source row, so passing 8 still returns -1 and no confidence is
// checked. For slot 12 the source must be a real row, with -1 and 12 just outside the range; slots
// -1 and 13 lie just outside the slots themselves.
TEST_F(ComputedTotalRowTest, AModuleSlotGivesTheTotalAndNoRowIsNoResult) {
    const std::optional<SourceRowResult> module =
        ComputedTotalAsRow(analysis.mainTable, 3, 8, 0.25);
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(module->errorSource, -1);
    EXPECT_DOUBLE_EQ(module->stdUncertainty, 0.25);
    EXPECT_EQ(module->storedDegreesOfFreedom, 0.0);
    for (int source : {-1, 12})
        EXPECT_FALSE(ComputedTotalAsRow(analysis.mainTable, 12, source, 0.5).has_value()) << source;
    for (int slot : {-1, 13})
        EXPECT_FALSE(ComputedTotalAsRow(analysis.mainTable, slot, 8, 0.5).has_value()) << slot;
}

TEST_F(ComputedTotalRowTest, AModuleRowTakesTheTotalWithNormalLimits) {
    analysis.system.ModuleCount = 3;
    analysis.computation.ComputationTotalFormat[3] = QStringLiteral("#,##0.0000");
    // The 0 pass must give the limits of 95 % (about 1.96 * 0.04 = 0.0784), the 99 pass those of
    // the entered confidence (about 2.576 * 0.04 = 0.103).
    for (double c : {0.0, 99.0}) {
        SCOPED_TRACE(c);
        analysis.system[3].row(2).ModuleParameterConfidence = c;
        // Seeded with something other than 1 to show that the hand-over resets the coefficient, as
        // the total is already the row's whole contribution.
        analysis.system[3].row(2).ModuleParameterCoefficient = 2.5;
        handToModuleRow(3, 2, 0.04);
        EXPECT_DOUBLE_EQ(analysis.system[3].row(2).ModuleParameterStdUncertainty, 0.04);
        EXPECT_NEAR(analysis.system[3].row(2).ModuleParameterLimits, z(c == 0.0 ? 95.0 : c) * 0.04,
                    1e-15);
        EXPECT_EQ(analysis.system[3].row(2).ModuleParameterLimitsFormat, "#,##0.0000");
        EXPECT_DOUBLE_EQ(analysis.system[3].row(2).ModuleParameterCoefficient, 1.0);
        EXPECT_EQ(analysis.system[3].row(2).ModuleParameterCoefficientFormat, "##0.000");
    }
    // The loop's last pass left 99 in the row, so an entered confidence survives the hand-over.
    EXPECT_DOUBLE_EQ(analysis.system[3].row(2).ModuleParameterConfidence, 99.0);
    // With the confidence cleared, the default of 95 is not just used for the limits but also
    // written into the row, together with its format.
    analysis.system[3].row(2).ModuleParameterConfidence = 0.0;
    handToModuleRow(3, 2, 0.04);
    EXPECT_DOUBLE_EQ(analysis.system[3].row(2).ModuleParameterConfidence, 95.0);
    EXPECT_EQ(analysis.system[3].row(2).ModuleParameterConfidenceFormat, "##0.00");
}

TEST_F(ComputedTotalRowTest, TheModuleIsRecomputedAndAFullConfidenceRowSaves) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    analysis.system.ModuleCount = 2;
    analysis.system[1].row(1).ModuleParameterLabel = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterCoefficient = 1.0;
    // Row 1 is filled directly and never handed over; it only has to contribute 0.3 when the
    // module is recomputed.
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.3;
    analysis.system[1].row(2).ModuleParameterLabel = QStringLiteral("b");
    analysis.system[1].row(2).ModuleParameterConfidence = 100.0;
    analysis.computation.ComputationTotalFormat[1] = QStringLiteral("#,##0.0000");
    // Row 2 has no coefficient until this call sets it to 1. Without that its 0.4 would not enter
    // the module's output.
    handToModuleRow(1, 2, 0.4);
    // sqrt(0.3^2 + 0.4^2), handed on to module 2 as its input.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-15);
    EXPECT_NEAR(analysis.system[2].ModuleInputUncertainty, 0.5, 1e-15);
    // 100 %: the uniform distribution's coverage.
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterLimits, std::sqrt(3.0) * 0.4, 1e-15);

    const QString path = scratch("handed.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // A second, separate set of groups is read into, so the values checked below can only have
    // come from the file.
    OwnedGroups read;
    read.settings = settings;
    ResetAnalysis(read.analysis, read.session, read.settings);
    ASSERT_TRUE(ReadAnalysisFile(read.analysis, read.session, read.settings, path));
    EXPECT_NEAR(read.analysis.system[1].row(2).ModuleParameterLimits, std::sqrt(3.0) * 0.4, 1e-15);
    EXPECT_NEAR(read.analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-15);
}

TEST_F(ComputedTotalRowTest, CountingTheEntriesKeepsAShownModuleWithoutResults) {
    // The reader marked modules 1 and 2 shown; neither has an output yet.
    analysis.system.ModuleShown[1] = analysis.system.ModuleShown[2] = true;
    analysis.system.ModuleCount = 2;
    // The recount must not shrink the module count to the modules that have an output, or a module
    // shown but not yet computed would be dropped.
    CountUsedEntries(analysis.system);
    EXPECT_EQ(analysis.system.ModuleCount, 2);
}

}  // namespace
