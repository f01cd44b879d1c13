/*
 * Checks which distribution name is derived for each type of error source, from stored names,
 * confidence levels, degrees of freedom and the number of contributing entries. A table of cases
 * drives most of it: each case changes a freshly reset analysis, one lookup is made, and the name
 * is compared. System Module cases go to ModuleDistributionName and the others to
 * ErrorSourceDistributionName. An empty result means that no name applies, as for an unknown type
 * or a source without contributions. A separate test covers the Multivariate source, whose degrees
 * of freedom can come from an installed reader instead of the main table.
 */
#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include <functional>

#include "document/DistributionNames.h"
#include "model/State.h"

namespace {

// One row of the table. The type is the argument of the lookup and also selects which function is
// called, while what only labels a failure.
struct NameCase {
    const char* what;
    const char* type;
    // Runs in the loop after the reset, not while the table is built. The lambdas capture the
    // fixture, so they change the members the lookup then reads.
    std::function<void()> setUp;
    const char* expected;
};

class DistributionNamesTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

    // The reader is installed outside the fixture, so it is removed here to keep it from answering
    // in a later test.
    void TearDown() override { setUserWorksheetDegreesOfFreedomReader({}); }
};

// One contributing row of module 3 at row r with the given entries.
void moduleRow(Analysis& analysis, Session& session, int r, double coefficient, double uncertainty,
               double dof, double confidence, const QString& distribution = {}) {
    session.CurrentModule = 3;
    // Only ever raises the last row, so adding rows in any order keeps them all in range. A call
    // for row 2 alone gives a last row of 2 and leaves row 1 at its defaults.
    analysis.system.ModuleLastRow[3] =
        std::max<qint16>(analysis.system.ModuleLastRow[3], qint16(r));
    // The signs of coefficient and uncertainty count together in the cases below: -1.0 with 0.5
    // contributes nothing, while -2.0 with -0.5 (product 1.0) does contribute.
    analysis.system[3].row(r).ModuleParameterCoefficient = coefficient;
    analysis.system[3].row(r).ModuleParameterStdUncertainty = uncertainty;
    // For a single module row the range of Student's t starts above 0, so 0.5 gives "Student's t",
    // while 5000 gives "Normal" as elsewhere.
    analysis.system[3].row(r).ModuleParameterDegFreedom = dof;
    analysis.system[3].row(r).ModuleParameterConfidence = confidence;
    // A stored name goes before confidence and degrees of freedom, and is trimmed: "  Triangular "
    // with 10 degrees of freedom still gives "Triangular".
    analysis.system[3].row(r).ModuleWorksheetDistribution = distribution;
}

TEST_F(DistributionNamesTest, EachSourceTypeNamesItsDistribution) {
    // Degrees of freedom give "Student's t" only strictly between 1 and 5000: 1.5 and 4999 do, 1.0
    // and 5000 give "Normal". Resolution is "Uniform" at a confidence of exactly 100 or with
    // resolution type 1, and "Normal" at 99.99. Each type reads its own row of the main table,
    // such as 2 for SU Random and 3 for MTE Random, which the cases that fill the other row check.
    const NameCase cases[] = {
        {"stored with the subject", "SU Bias",
         [this] { analysis.records.SUParameter.Distribution = "Triangular"; }, "Triangular"},
        {"stored with the measuring", "MTE Bias",
         [this] { analysis.records.MTEParameter.Distribution = "U-Shaped"; }, "U-Shaped"},
        {"dof exactly 1", "SU Random",
         [this] { analysis.mainTable.rows[2].ErrorSourceDegFreedom = 1.0; }, "Normal"},
        {"dof 1.5", "SU Random", [this] { analysis.mainTable.rows[2].ErrorSourceDegFreedom = 1.5; },
         "Student's t"},
        {"dof 4999", "MTE Random",
         [this] { analysis.mainTable.rows[3].ErrorSourceDegFreedom = 4999.0; }, "Student's t"},
        {"dof exactly 5000", "MTE Random",
         [this] { analysis.mainTable.rows[3].ErrorSourceDegFreedom = 5000.0; }, "Normal"},
        {"the subject's dof is not the measuring's", "MTE Random",
         [this] { analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10.0; }, "Normal"},
        {"resolution 99.99 %", "SU Resolution",
         [this] { analysis.mainTable.rows[4].ErrorSourceConfidence = 99.99; }, "Normal"},
        {"resolution exactly 100 %", "SU Resolution",
         [this] { analysis.mainTable.rows[4].ErrorSourceConfidence = 100.0; }, "Uniform"},
        {"resolution type 1", "MTE Resolution",
         [this] { analysis.records.MTEParameter.ResolutionType = 1; }, "Uniform"},
        {"resolution of the other row", "MTE Resolution",
         [this] { analysis.mainTable.rows[4].ErrorSourceConfidence = 100.0; }, "Normal"},
        {"digital sampling", "Digital Sampling", [] {}, "Normal"},
        {"unknown type", "Operator",
         [this] { analysis.mainTable.rows[6].ErrorSourceDegFreedom = 10.0; }, ""},
        {"empty type", "", [this] {}, ""},
        // Operator bias: each included column names a distribution.
        {"no operator column", "Operator Bias", [this] {}, ""},
        {"subject column at 100 %", "Operator Bias",
         [this] {
             // The included flag is -1, not 1. A confidence of 100 decides before the degrees of
             // freedom do, as the 10 below would otherwise give "Student's t".
             analysis.operatorWorksheet.OperatorSourceIncluded[1] = -1;
             analysis.operatorWorksheet.OperatorSUConfidence = 100.0;
             analysis.operatorWorksheet.OperatorSUDegFreedom = 10.0;
         },
         "Uniform"},
        {"measuring column with dof", "Operator Bias",
         [this] {
             analysis.operatorWorksheet.OperatorSourceIncluded[2] = -1;
             analysis.operatorWorksheet.OperatorMTEConfidence = 95.0;
             analysis.operatorWorksheet.OperatorMTEDegFreedom = 10.0;
         },
         "Student's t"},
        {"both columns: the row's dof", "Operator Bias",
         [this] {
             // With both columns included, their confidences of 100 no longer matter. Row 6 of the
             // main table decides, and its 0 lies outside the range from 1 to 5000, hence
             // "Normal".
             analysis.operatorWorksheet.OperatorSourceIncluded[1] =
                 analysis.operatorWorksheet.OperatorSourceIncluded[2] = -1;
             analysis.operatorWorksheet.OperatorSUConfidence =
                 analysis.operatorWorksheet.OperatorMTEConfidence = 100.0;
             analysis.mainTable.rows[6].ErrorSourceDegFreedom = 0.0;
         },
         "Normal"},
        // Computation rows of the main analysis (slot 12).
        {"no computation row", "Computation",
         [this] { analysis.computation.ComputationRowCount[12] = 0; }, ""},
        {"one row without uncertainty", "Computation",
         [this] { analysis.computation.ComputationRowCount[12] = 1; }, ""},
        {"one row with uncertainty", "Computation",
         [this] {
             analysis.computation.ComputationRowCount[12] = 1;
             // The first index is the slot and the second the row, counted from 1. The uncertainty
             // is what makes the row count; the case above without it gets no name.
             analysis.computation.ComputationUncertainty.at(12, 1) = 0.2;
         },
         "Uniform"},
        {"one of three rows", "Computation",
         [this] {
             // What matters is how many rows carry an uncertainty, not the row count of 3. Only
             // row 3 does, so the result is "Uniform" and the 10 in the main table is not used.
             analysis.computation.ComputationRowCount[12] = 3;
             analysis.computation.ComputationUncertainty.at(12, 3) = 0.2;
             analysis.mainTable.rows[8].ErrorSourceDegFreedom = 10.0;
         },
         "Uniform"},
        {"two of three rows", "Computation",
         [this] {
             // Two contributing rows are a combination, so the main table's 10 degrees of freedom
             // now give "Student's t".
             analysis.computation.ComputationRowCount[12] = 3;
             analysis.computation.ComputationUncertainty.at(12, 1) =
                 analysis.computation.ComputationUncertainty.at(12, 3) = 0.2;
             analysis.mainTable.rows[8].ErrorSourceDegFreedom = 10.0;
         },
         "Student's t"},
        {"rows of another module", "Computation",
         [this] {
             // Slot 12 has two rows but no uncertainty in them; the values stored under slot 4
             // must not be picked up.
             analysis.computation.ComputationRowCount[12] = 2;
             analysis.computation.ComputationUncertainty.at(4, 1) =
                 analysis.computation.ComputationUncertainty.at(4, 2) = 0.2;
         },
         ""},
        // Environment parameters.
        {"no environment source", "Environmental",
         [this] { analysis.environment.EnvParamStdUncertainty[3] = 1e-14; }, ""},
        // The one source is named by the parameter that carries it.
        {"one uniform source beside an empty parameter 1", "Environmental",
         [this] {
             // The size counts and not the sign, so -0.3 is a source, while the 1e-14 of the case
             // above is too small to be one. The 100 of parameter 4 is used, not the 95 of
             // parameter 1.
             analysis.environment.EnvParamStdUncertainty[4] = -0.3;
             analysis.environment.EnvParamConfidence[1] = 95.0;
             analysis.environment.EnvParamConfidence[4] = 100.0;
         },
         "Uniform"},
        {"one normal source beside parameter 1 at 100 %", "Environmental",
         [this] {
             // The confidences are swapped against the case before: reading parameter 1 here would
             // wrongly give "Uniform".
             analysis.environment.EnvParamStdUncertainty[4] = -0.3;
             analysis.environment.EnvParamConfidence[1] = 100.0;
             analysis.environment.EnvParamConfidence[4] = 95.0;
         },
         "Normal"},
        {"one source, parameter 1 below 100 %", "Environmental",
         [this] {
             analysis.environment.EnvParamStdUncertainty[1] = 0.3;
             analysis.environment.EnvParamConfidence[1] = 95.0;
         },
         "Normal"},
        {"two sources", "Environmental",
         [this] {
             // Parameter 10 has to be counted too. If the scan stopped before it, one source at
             // most would be found and the 20 in row 9 would go unused.
             analysis.environment.EnvParamStdUncertainty[1] =
                 analysis.environment.EnvParamStdUncertainty[10] = 0.3;
             analysis.mainTable.rows[9].ErrorSourceDegFreedom = 20.0;
         },
         "Student's t"},
        // Stress events.
        {"no stress event", "Stress Response", [this] { analysis.stress.StressEventCount = 2; },
         ""},
        {"one event with dof", "Stress Response",
         [this] {
             analysis.stress.StressEventCount = 1;
             analysis.stress.StressUncertainty[1] = 0.1;
             analysis.stress.StressDegFreedom[1] = 8.0;
         },
         "Student's t"},
        {"one event at 100 %", "Stress Response",
         [this] {
             analysis.stress.StressEventCount = 1;
             analysis.stress.StressUncertainty[1] = 0.1;
             // Exactly 1 is outside the range for Student's t, so the confidence of 100 gets to
             // decide.
             analysis.stress.StressDegFreedom[1] = 1.0;
             analysis.stress.StressConfidence[1] = 100.0;
         },
         "Uniform"},
        {"event 1 speaks for event 2", "Stress Response",
         [this] {
             // Event 2 is the one that contributes, yet the confidence is taken from event 1. Its
             // 95 gives "Normal"; the 100 of event 2 would give "Uniform". This differs from the
             // environment parameters, where the contributing entry is asked.
             analysis.stress.StressEventCount = 2;
             analysis.stress.StressUncertainty[2] = 0.1;
             analysis.stress.StressConfidence[1] = 95.0;
             analysis.stress.StressConfidence[2] = 100.0;
         },
         "Normal"},
        {"events above the count", "Stress Response",
         [this] {
             // The event count bounds the scan, so uncertainties left in entries 2 and 3 are
             // ignored.
             analysis.stress.StressEventCount = 1;
             analysis.stress.StressUncertainty[2] = analysis.stress.StressUncertainty[3] = 0.1;
         },
         ""},
        {"two events", "Stress Response",
         [this] {
             // With two events the main table decides, and 6000 is beyond the upper bound of 5000.
             analysis.stress.StressEventCount = 2;
             analysis.stress.StressUncertainty[1] = analysis.stress.StressUncertainty[2] = 0.1;
             analysis.mainTable.rows[10].ErrorSourceDegFreedom = 6000.0;
         },
         "Normal"},
        {"multivariate stored", "Multivariate",
         [this] { analysis.mainTable.rows[11].ErrorSourceDegFreedom = 12.0; }, "Student's t"},
        // System module rows: the lower bound is 0 there.
        {"no contributing row", "System Module",
         [this] { moduleRow(analysis, session, 1, -1.0, 0.5, 10.0, 95.0); }, ""},
        {"row with a stored distribution", "System Module",
         [this] { moduleRow(analysis, session, 2, 2.0, 0.5, 10.0, 95.0, "  Triangular "); },
         "Triangular"},
        {"row with dof 0.5", "System Module",
         [this] { moduleRow(analysis, session, 1, 2.0, 0.5, 0.5, 95.0); }, "Student's t"},
        {"row at 100 %", "System Module",
         [this] { moduleRow(analysis, session, 1, 2.0, 0.5, 0.0, 100.0); }, "Uniform"},
        {"row without dof", "System Module",
         [this] { moduleRow(analysis, session, 1, 2.0, 0.5, 5000.0, 95.0); }, "Normal"},
        {"two rows: the module's output dof", "System Module",
         [this] {
             // Either row alone would be "Uniform" at 100 %. Together they hand the choice to the
             // module's output degrees of freedom, where 30 gives "Student's t".
             moduleRow(analysis, session, 1, 2.0, 0.5, 0.0, 100.0);
             moduleRow(analysis, session, 2, -2.0, -0.5, 0.0, 100.0);
             analysis.system[3].ModuleOutputDegFreedom = 30.0;
             // The neighbouring module gets a value that would give "Normal", so an index that is
             // off by one shows up.
             analysis.system[2].ModuleOutputDegFreedom = 0.0;
         },
         "Student's t"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so both objects are reset before the set-up runs; otherwise
        // flags and uncertainties of earlier cases would add further sources.
        analysis = Analysis{};
        session = Session{};
        c.setUp();
        const QString type = QString::fromUtf8(c.type);
        // The module number 3 has to match the one moduleRow fills.
        EXPECT_EQ(type == QLatin1String("System Module")
                      ? ModuleDistributionName(analysis, 3)
                      : ErrorSourceDistributionName(analysis, session, type),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(DistributionNamesTest, TheLoadedUserWorksheetSpeaksForTheMultivariateSource) {
    // A stored 0 gives "Normal" and the reader's 25 gives "Student's t", so the name tells which
    // of the two was used.
    analysis.mainTable.rows[11].ErrorSourceDegFreedom = 0.0;
    setUserWorksheetDegreesOfFreedomReader([] { return 25.0; });
    // Installed but not loaded: the stored value holds.
    EXPECT_EQ(ErrorSourceDistributionName(analysis, session, "Multivariate"), "Normal");
    // The flag -1 in entry 0 marks the user worksheet as loaded, and from then on the reader's
    // value replaces the stored one.
    session.UserFormsOpen[0] = -1;
    EXPECT_EQ(ErrorSourceDistributionName(analysis, session, "Multivariate"), "Student's t");
    // A reader exchanged while the worksheet is loaded is used at the next lookup, and 1.0 is
    // still outside the range for Student's t.
    setUserWorksheetDegreesOfFreedomReader([] { return 1.0; });
    EXPECT_EQ(ErrorSourceDistributionName(analysis, session, "Multivariate"), "Normal");
}

}  // namespace
