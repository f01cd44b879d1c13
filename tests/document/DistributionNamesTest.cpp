#include <gtest/gtest.h>

#include <functional>

#include "document/DistributionNames.h"
#include "model/State.h"

namespace {

struct NameCase {
    const char* what;
    const char* type;
    std::function<void()> setUp;
    const char* expected;
};

class DistributionNamesTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override {
        setUserWorksheetDegreesOfFreedomReader({});
        resetProcessState();
    }
};

// One contributing row of module 3 at row r with the given entries.
void moduleRow(int r, double coefficient, double uncertainty, double dof, double confidence,
               const QString& distribution = {}) {
    CurrentModule = 3;
    ModuleLastRow[3] = std::max<qint16>(ModuleLastRow[3], qint16(r));
    ModuleParameterCoefficient.at(3, r) = coefficient;
    ModuleParameterStdUncertainty.at(3, r) = uncertainty;
    ModuleParameterDegFreedom.at(3, r) = dof;
    ModuleParameterConfidence.at(3, r) = confidence;
    ModuleWorksheetDistribution.at(3, r) = distribution;
}

TEST_F(DistributionNamesTest, EachSourceTypeNamesItsDistribution) {
    const NameCase cases[] = {
        {"stored with the subject", "SU Bias", [] { SUParameter.Distribution = "Triangular"; },
         "Triangular"},
        {"stored with the measuring", "MTE Bias", [] { MTEParameter.Distribution = "U-Shaped"; },
         "U-Shaped"},
        {"dof exactly 1", "SU Random", [] { ErrorSourceDegFreedom[2] = 1.0; }, "Normal"},
        {"dof 1.5", "SU Random", [] { ErrorSourceDegFreedom[2] = 1.5; }, "Student's t"},
        {"dof 4999", "MTE Random", [] { ErrorSourceDegFreedom[3] = 4999.0; }, "Student's t"},
        {"dof exactly 5000", "MTE Random", [] { ErrorSourceDegFreedom[3] = 5000.0; }, "Normal"},
        {"the subject's dof is not the measuring's", "MTE Random",
         [] { ErrorSourceDegFreedom[2] = 10.0; }, "Normal"},
        {"resolution 99.99 %", "SU Resolution", [] { ErrorSourceConfidence[4] = 99.99; }, "Normal"},
        {"resolution exactly 100 %", "SU Resolution", [] { ErrorSourceConfidence[4] = 100.0; },
         "Uniform"},
        {"resolution type 1", "MTE Resolution", [] { MTEParameter.ResolutionType = 1; }, "Uniform"},
        {"resolution of the other row", "MTE Resolution", [] { ErrorSourceConfidence[4] = 100.0; },
         "Normal"},
        {"digital sampling", "Digital Sampling", [] {}, "Normal"},
        {"unknown type", "Operator", [] { ErrorSourceDegFreedom[6] = 10.0; }, ""},
        {"empty type", "", [] {}, ""},
        // Operator bias: each included column names a distribution.
        {"no operator column", "Operator Bias", [] {}, ""},
        {"subject column at 100 %", "Operator Bias",
         [] {
             OperatorSourceIncluded[1] = -1;
             OperatorSUConfidence = 100.0;
             OperatorSUDegFreedom = 10.0;
         },
         "Uniform"},
        {"measuring column with dof", "Operator Bias",
         [] {
             OperatorSourceIncluded[2] = -1;
             OperatorMTEConfidence = 95.0;
             OperatorMTEDegFreedom = 10.0;
         },
         "Student's t"},
        {"both columns: the row's dof", "Operator Bias",
         [] {
             OperatorSourceIncluded[1] = OperatorSourceIncluded[2] = -1;
             OperatorSUConfidence = OperatorMTEConfidence = 100.0;
             ErrorSourceDegFreedom[6] = 0.0;
         },
         "Normal"},
        // Computation rows of the main analysis (slot 12).
        {"no computation row", "Computation", [] { ComputationRowCount[12] = 0; }, ""},
        {"one row without uncertainty", "Computation", [] { ComputationRowCount[12] = 1; }, ""},
        {"one row with uncertainty", "Computation",
         [] {
             ComputationRowCount[12] = 1;
             ComputationUncertainty.at(12, 1) = 0.2;
         },
         "Uniform"},
        {"one of three rows", "Computation",
         [] {
             ComputationRowCount[12] = 3;
             ComputationUncertainty.at(12, 3) = 0.2;
             ErrorSourceDegFreedom[8] = 10.0;
         },
         "Uniform"},
        {"two of three rows", "Computation",
         [] {
             ComputationRowCount[12] = 3;
             ComputationUncertainty.at(12, 1) = ComputationUncertainty.at(12, 3) = 0.2;
             ErrorSourceDegFreedom[8] = 10.0;
         },
         "Student's t"},
        {"rows of another module", "Computation",
         [] {
             ComputationRowCount[12] = 2;
             ComputationUncertainty.at(4, 1) = ComputationUncertainty.at(4, 2) = 0.2;
         },
         ""},
        // Environment parameters.
        {"no environment source", "Environmental", [] { EnvParamStdUncertainty[3] = 1e-14; }, ""},
        {"one source, parameter 1 at 100 %", "Environmental",
         [] {
             EnvParamStdUncertainty[4] = -0.3;
             EnvParamConfidence[1] = 100.0;
             EnvParamConfidence[4] = 95.0;
         },
         "Uniform"},
        {"one source, parameter 1 below 100 %", "Environmental",
         [] {
             EnvParamStdUncertainty[1] = 0.3;
             EnvParamConfidence[1] = 95.0;
         },
         "Normal"},
        {"two sources", "Environmental",
         [] {
             EnvParamStdUncertainty[1] = EnvParamStdUncertainty[10] = 0.3;
             ErrorSourceDegFreedom[9] = 20.0;
         },
         "Student's t"},
        // Stress events.
        {"no stress event", "Stress Response", [] { StressEventCount = 2; }, ""},
        {"one event with dof", "Stress Response",
         [] {
             StressEventCount = 1;
             StressUncertainty[1] = 0.1;
             StressDegFreedom[1] = 8.0;
         },
         "Student's t"},
        {"one event at 100 %", "Stress Response",
         [] {
             StressEventCount = 1;
             StressUncertainty[1] = 0.1;
             StressDegFreedom[1] = 1.0;
             StressConfidence[1] = 100.0;
         },
         "Uniform"},
        {"event 1 speaks for event 2", "Stress Response",
         [] {
             StressEventCount = 2;
             StressUncertainty[2] = 0.1;
             StressConfidence[1] = 95.0;
             StressConfidence[2] = 100.0;
         },
         "Normal"},
        {"events above the count", "Stress Response",
         [] {
             StressEventCount = 1;
             StressUncertainty[2] = StressUncertainty[3] = 0.1;
         },
         ""},
        {"two events", "Stress Response",
         [] {
             StressEventCount = 2;
             StressUncertainty[1] = StressUncertainty[2] = 0.1;
             ErrorSourceDegFreedom[10] = 6000.0;
         },
         "Normal"},
        {"multivariate stored", "Multivariate", [] { ErrorSourceDegFreedom[11] = 12.0; },
         "Student's t"},
        // System module rows: the lower bound is 0 there.
        {"no contributing row", "System Module", [] { moduleRow(1, -1.0, 0.5, 10.0, 95.0); }, ""},
        {"row with a stored distribution", "System Module",
         [] { moduleRow(2, 2.0, 0.5, 10.0, 95.0, "  Triangular "); }, "Triangular"},
        {"row with dof 0.5", "System Module", [] { moduleRow(1, 2.0, 0.5, 0.5, 95.0); },
         "Student's t"},
        {"row at 100 %", "System Module", [] { moduleRow(1, 2.0, 0.5, 0.0, 100.0); }, "Uniform"},
        {"row without dof", "System Module", [] { moduleRow(1, 2.0, 0.5, 5000.0, 95.0); },
         "Normal"},
        {"two rows: the module's output dof", "System Module",
         [] {
             moduleRow(1, 2.0, 0.5, 0.0, 100.0);
             moduleRow(2, -2.0, -0.5, 0.0, 100.0);
             ModuleOutputDegFreedom[3] = 30.0;
             ModuleOutputDegFreedom[2] = 0.0;
         },
         "Student's t"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        c.setUp();
        EXPECT_EQ(ErrorSourceDistributionName(gAnalysis, gSession, QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(DistributionNamesTest, TheLoadedUserWorksheetSpeaksForTheMultivariateSource) {
    ErrorSourceDegFreedom[11] = 0.0;
    setUserWorksheetDegreesOfFreedomReader([] { return 25.0; });
    // Installed but not loaded: the stored value holds.
    EXPECT_EQ(ErrorSourceDistributionName(gAnalysis, gSession, "Multivariate"), "Normal");
    UserFormsOpen[0] = -1;
    EXPECT_EQ(ErrorSourceDistributionName(gAnalysis, gSession, "Multivariate"), "Student's t");
    setUserWorksheetDegreesOfFreedomReader([] { return 1.0; });
    EXPECT_EQ(ErrorSourceDistributionName(gAnalysis, gSession, "Multivariate"), "Normal");
}

}  // namespace
