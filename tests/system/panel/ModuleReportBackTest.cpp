// What the module panel's receiver does with the worksheet that closed: a
// Cancel, the digital sampling total, the system input's bias worksheet and
// any other worksheet's row.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "../SystemFixture.h"
#include "system/ModuleTables.h"
#include "system/panel/ModuleReportBack.h"

namespace {

class ModuleReportBackTest : public SystemFixture {
protected:
    ModuleReportBackTest() {
        form_ = setRowsOf(3, {{"a", 1.0}, {"b", 2.0}}, QStringLiteral("Y = a * b"));
        session().CurrentModule = 3;
        session().CurrentModuleRow = 2;
        analysis().ModuleCount = 3;
        analysis().SamplingTotalUncertainty[3] = 0.01;
        analysis().SamplingTotalFormat[3] = QStringLiteral("#,##0.0000");
        analysis().ModuleParameterCoefficient.at(3, 1) = 2.0;
        analysis().ModuleParameterStdUncertainty.at(3, 1) = 0.1;
        session().SamplingWorksheetUpdated = true;
        session().FormControlCommand = 7;
        analysis().ErrorSourceStdUncertainty[7] = 0.5;
    }
    double& cell(DoubleTable2& t) { return t.at(3, 2); }
    ModuleReportBack receive() { return ReceiveModuleReportBack(equations(), form_, pending_); }
    ModuleForm form_;
    bool pending_ = false;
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
        session().SamplingWorksheetUpdated = true;
        analysis().ModuleFactor[2] = c.factor;
        analysis().SamplingTotalUncertainty[3] = c.total;
        cell(analysis().ModuleParameterConfidence) = c.confidence;
        cell(analysis().ModuleParameterLimits) = 3.0;
        const ModuleReportBack back = receive();
        EXPECT_EQ(back.kind, ModuleReportBackKind::Sampling);
        EXPECT_TRUE(back.refusals.empty()) << c.total;
        EXPECT_NEAR(cell(analysis().ModuleParameterStdUncertainty), c.u, 1e-15);
        EXPECT_EQ(cell(analysis().ModuleParameterConfidence), c.confidenceAfter);
        EXPECT_NEAR(cell(analysis().ModuleParameterLimits), z(c.confidenceAfter) * c.u, 1e-10);
        EXPECT_FALSE(session().SamplingWorksheetUpdated);
    }
    EXPECT_EQ(analysis().ModuleParameterConfidenceFormat.at(3, 2), "##0.000");
    // The module follows: row 1's component 0.2 alone, row 2 has no coefficient.
    EXPECT_NEAR(analysis().SystemModuleTable.ModuleOutputUncertainty[3], 0.2, 1e-12);
    // Nothing of the main analysis moves.
    EXPECT_EQ(session().FormControlCommand, 7);
    EXPECT_EQ(analysis().ErrorSourceStdUncertainty[7], 0.5);
}

TEST_F(ModuleReportBackTest, ACancelChangesNothingButTheFlag) {
    session().ErrorFlag = true;
    cell(analysis().ModuleParameterStdUncertainty) = 0.7;
    const Analysis before = analysis();
    EXPECT_EQ(receive().kind, ModuleReportBackKind::Cancelled);
    EXPECT_FALSE(session().ErrorFlag);
    EXPECT_TRUE(session().SamplingWorksheetUpdated);  // for a later OK
    EXPECT_EQ(analysis().ModuleParameterStdUncertainty, before.ModuleParameterStdUncertainty);
    EXPECT_EQ(analysis().SystemModuleTable.ModuleOutputUncertainty,
              before.SystemModuleTable.ModuleOutputUncertainty);
    // A slot that is not a module of the chain is not written.
    session().CurrentModule = 12;
    receive();
    EXPECT_EQ(analysis().ModuleParameterStdUncertainty, before.ModuleParameterStdUncertainty);
}

TEST_F(ModuleReportBackTest, TheSystemInputLeavesTheRowsAnotherWorksheetTakesItsRow) {
    session().SamplingWorksheetUpdated = false;
    pending_ = true;
    cell(analysis().ModuleParameterStdUncertainty) = 0.3;
    analysis().ModuleParameterUncertaintyEntered.at(3, 2) = -1;
    EXPECT_EQ(receive().kind, ModuleReportBackKind::SystemInput);
    EXPECT_FALSE(pending_);
    EXPECT_EQ(analysis().ModuleParameterUncertaintyEntered.at(3, 2), -1);
    EXPECT_EQ(analysis().ModuleParameterFromWorksheet.at(3, 2), 0);

    // The next report-back is a row's: a worksheet row, coefficients recomputed.
    EXPECT_EQ(receive().kind, ModuleReportBackKind::Row);
    EXPECT_EQ(analysis().ModuleParameterUncertaintyEntered.at(3, 2), 0);
    EXPECT_EQ(analysis().ModuleParameterLimitsEntered.at(3, 2), 0);
    EXPECT_EQ(analysis().ModuleParameterFromWorksheet.at(3, 2), -1);
    // d(a b)/da = b = 2, d(a b)/db = a = 1
    EXPECT_NEAR(analysis().ModuleParameterCoefficient.at(3, 1), 2.0, 1e-6);
    EXPECT_NEAR(analysis().ModuleParameterCoefficient.at(3, 2), 1.0, 1e-6);
    EXPECT_NEAR(analysis().SystemModuleTable.ModuleOutputUncertainty[3], std::hypot(0.2, 0.3),
                1e-6);

    // A report with no parameter row selected marks row 0 and still
    // recomputes the module.
    session().CurrentModuleRow = 0;
    analysis().ModuleParameterLimitsEntered.at(3, 0) = -1;
    analysis().SystemModuleTable.ModuleOutputUncertainty[3] = 0.0;
    EXPECT_EQ(receive().kind, ModuleReportBackKind::Row);
    EXPECT_EQ(analysis().ModuleParameterLimitsEntered.at(3, 0), 0);
    EXPECT_EQ(analysis().ModuleParameterFromWorksheet.at(3, 0), -1);
    EXPECT_NEAR(analysis().SystemModuleTable.ModuleOutputUncertainty[3], std::hypot(0.2, 0.3),
                1e-6);
}

}  // namespace
