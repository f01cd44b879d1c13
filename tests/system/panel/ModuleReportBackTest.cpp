// What the module panel does with the typed result of the worksheet that
// closed on one of its rows: a Cancel, the digital sampling and computation
// totals, the error-source worksheet's row and the system input.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "../SystemFixture.h"
#include "core/ModuleTables.h"
#include "support/StateComparison.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"

namespace {

using Source = ModuleRowResult::Source;

class ModuleReportBackTest : public SystemFixture {
protected:
    ModuleReportBackTest() {
        setRowsOf(3, {{"a", 1.0}, {"b", 2.0}}, QStringLiteral("Y = a * b"));
        analysis().system.ModuleCount = 3;
        analysis().system[3].row(1).ModuleParameterCoefficient = 2.0;
        analysis().system[3].row(1).ModuleParameterStdUncertainty = 0.1;
        session().FormControlCommand = 7;
        analysis().mainTable.rows[7].ErrorSourceStdUncertainty = 0.5;
        // What the views' globals said before: none of it is read.
        session().CurrentModule = 1;
        session().CurrentModuleRow = 5;
        session().ErrorFlag = true;
        session().SamplingWorksheetUpdated = false;
    }
    double& cell(double ParameterRow::*member) { return analysis().system[3].row(2).*member; }
    static ModuleRowResult result(Source source, double u = 0.0, int row = 2) {
        ModuleRowResult r;
        r.source = source;
        r.module = 3;
        r.row = row;
        r.stdUncertainty = u;
        r.stdUncertaintyFormat = QStringLiteral("#,##0.0000");
        return r;
    }
    ModuleReportBack receive(const ModuleRowResult& r) {
        return ModulePanel(equations()).receiveRowResult(r);
    }
};

double z(double p) {
    return boost::math::quantile(boost::math::normal(), 0.5 + p / 200.0);
}

TEST_F(ModuleReportBackTest, TheSamplingTotalTimesTheInputFactorBecomesTheRow) {
    struct Case {
        double factor, total, confidence;
        double u, confidenceAfter;
    } cases[] = {{2.0, 0.01, 0.0, 0.02, 95.0},
                 // a factor of 0 counts as 1; a confidence of the row stays
                 {0.0, 0.01, 99.0, 0.01, 99.0},
                 // a total of 0 has no limits and no message
                 {1.0, 0.0, 0.0, 0.0, 95.0}};
    for (const Case& c : cases) {
        analysis().system[2].ModuleFactor = c.factor;
        cell(&ParameterRow::ModuleParameterConfidence) = c.confidence;
        cell(&ParameterRow::ModuleParameterLimits) = 3.0;
        const ModuleReportBack back = receive(result(Source::Sampling, c.total));
        EXPECT_TRUE(back.taken);
        EXPECT_TRUE(back.refusals.empty()) << c.total;
        EXPECT_NEAR(cell(&ParameterRow::ModuleParameterStdUncertainty), c.u, 1e-15);
        // A total of 0 shows no uncertainty: the chain's recompute owns its format.
        if (c.u > 0.0) {
            EXPECT_EQ(analysis().system[3].row(2).ModuleParameterStdUncertaintyFormat,
                      "#,##0.0000");
        }
        EXPECT_EQ(cell(&ParameterRow::ModuleParameterConfidence), c.confidenceAfter);
        EXPECT_NEAR(cell(&ParameterRow::ModuleParameterLimits), z(c.confidenceAfter) * c.u, 1e-10);
    }
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterConfidenceFormat, "##0.000");
    // The module of the result follows; module 1, the one shown, is not
    // touched and stays the one shown.
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputUncertainty[1], 0.0);
    EXPECT_EQ(session().CurrentModule, 1);
    // Nothing of the main analysis moves.
    EXPECT_EQ(session().FormControlCommand, 7);
    EXPECT_EQ(analysis().mainTable.rows[7].ErrorSourceStdUncertainty, 0.5);
}

TEST_F(ModuleReportBackTest, TheComputationTotalTakesNormalLimitsAndTheCoefficientsFollow) {
    struct Case {
        double confidence;
        double k;
    } cases[] = {{0.0, z(95.0)}, {99.0, z(99.0)}, {100.0, std::sqrt(3.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confidence);
        cell(&ParameterRow::ModuleParameterConfidence) = c.confidence;
        analysis().system[3].row(2).ModuleParameterUncertaintyEntered = -1;
        const ModuleReportBack back = receive(result(Source::Computation, 0.04));
        EXPECT_TRUE(back.taken);
        EXPECT_DOUBLE_EQ(cell(&ParameterRow::ModuleParameterStdUncertainty), 0.04);
        EXPECT_NEAR(cell(&ParameterRow::ModuleParameterLimits), c.k * 0.04, 1e-15);
        EXPECT_EQ(analysis().system[3].row(2).ModuleParameterLimitsFormat, "#,##0.0000");
        // A worksheet row now, whose coefficient the equation gives:
        // d(a b)/db = a = 1.
        EXPECT_EQ(analysis().system[3].row(2).ModuleParameterUncertaintyEntered, 0);
        EXPECT_EQ(analysis().system[3].row(2).ModuleParameterFromWorksheet, -1);
        EXPECT_NEAR(analysis().system[3].row(2).ModuleParameterCoefficient, 1.0, 1e-6);
    }
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[3],
                std::hypot(0.2, 0.04), 1e-6);
}

TEST_F(ModuleReportBackTest, ACancelOrARowOutsideTheModuleChangesNothing) {
    cell(&ParameterRow::ModuleParameterStdUncertainty) = 0.7;
    const Analysis before = analysis();
    for (Source s : {Source::ErrorSource, Source::Sampling, Source::Computation,
                     Source::SystemInput}) {
        ModuleRowResult r = result(s, 0.3);
        r.cancelled = true;
        EXPECT_FALSE(receive(r).taken);
    }
    ModuleRowResult outside = result(Source::Sampling, 0.3);
    outside.module = 12;
    EXPECT_FALSE(receive(outside).taken);
    EXPECT_FALSE(receive(result(Source::Computation, 0.3, 0)).taken);
    EXPECT_EQ(eachRow(analysis().system, &ParameterRow::ModuleParameterStdUncertainty),
              eachRow(before.system, &ParameterRow::ModuleParameterStdUncertainty));
    EXPECT_EQ(eachRow(analysis().system, &ParameterRow::ModuleParameterCoefficient),
              eachRow(before.system, &ParameterRow::ModuleParameterCoefficient));
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleOutputUncertainty,
              before.system.SystemModuleTable.ModuleOutputUncertainty);
    EXPECT_EQ(session().CurrentModule, 1);
}

TEST_F(ModuleReportBackTest, TheSystemInputLeavesTheRowsTheErrorSourceRowBecomesAWorksheetRow) {
    cell(&ParameterRow::ModuleParameterStdUncertainty) = 0.3;
    analysis().system[3].row(2).ModuleParameterUncertaintyEntered = -1;
    EXPECT_TRUE(receive(result(Source::SystemInput, 0.0, 0)).taken);
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterUncertaintyEntered, -1);
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterFromWorksheet, 0);
    EXPECT_EQ(analysis().system[3].row(0).ModuleParameterFromWorksheet, 0);
    // The chain follows: b's coefficient comes from the equation (a = 1).
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[3],
                std::hypot(0.2, 0.3), 1e-6);

    // The error-source worksheet wrote the row: a worksheet row, its limits
    // from its confidence, coefficients recomputed.
    cell(&ParameterRow::ModuleParameterConfidence) = 95.0;
    EXPECT_TRUE(receive(result(Source::ErrorSource)).taken);
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterUncertaintyEntered, 0);
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterLimitsEntered, 0);
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterFromWorksheet, -1);
    EXPECT_NEAR(cell(&ParameterRow::ModuleParameterLimits), z(95.0) * 0.3, 1e-9);
    // d(a b)/da = b = 2, d(a b)/db = a = 1
    EXPECT_NEAR(analysis().system[3].row(1).ModuleParameterCoefficient, 2.0, 1e-6);
    EXPECT_NEAR(analysis().system[3].row(2).ModuleParameterCoefficient, 1.0, 1e-6);
    EXPECT_NEAR(analysis().system.SystemModuleTable.ModuleOutputUncertainty[3],
                std::hypot(0.2, 0.3), 1e-6);
}

}  // namespace
