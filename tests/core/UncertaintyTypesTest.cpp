/*
 * Checks how table rows are labelled A, B, A,B or left blank according to the data behind them.
 * AssignUncertaintyTypes takes the analysis, the session, a row count and a screen name, and
 * returns the labels of that screen; for the main screen it also stores them in
 * session.ComponentUncertaintyType. In broad terms a sample speaks for A, while a type B flag or a
 * fixed limit brings in B. The operator row also depends on degrees of freedom in the session, so
 * ComputeOperatorDegreesOfFreedom has to run before its label is read. CombinedUncertaintyType
 * then merges row labels into one.
 */
#include "core/UncertaintyTypes.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class UncertaintyTypesTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    // Assigns the types afresh on each call, so a test can change the analysis between two checks
    // and see the effect at once.
    QString typeOf(int k) {
        AssignUncertaintyTypes(analysis, session, 10, Screen::MainScreen);
        return session.ComponentUncertaintyType[k];
    }
};

// Walks row 0 through its rules in turn. From specification data it is B whatever the category
// says, in bias data mode it takes the analysis category, a type B flag overrides that, and
// without an uncertainty it has no type.
TEST_F(UncertaintyTypesTest, BiasRowsFollowTheirData) {
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[0].ErrorSourceDegFreedom = 10;
    analysis.records.SUParameter.AnalysisCategory = QStringLiteral("A,B");
    EXPECT_EQ(typeOf(0), QStringLiteral("B"));  // specification data
    analysis.records.SUParameter.BiasDataMode = true;
    EXPECT_EQ(typeOf(0), QStringLiteral("A,B"));
    analysis.mainTable.rows[0].ErrorSourceTypeBFlag = -1;
    EXPECT_EQ(typeOf(0), QStringLiteral("B"));
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0;
    EXPECT_TRUE(typeOf(0).isEmpty());
}

TEST_F(UncertaintyTypesTest, RandomAndPlainRows) {
    // A sample makes a random row Type A even before it has an uncertainty.
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;
    EXPECT_EQ(typeOf(2), QStringLiteral("A"));
    // Without a sample the same kind of row falls to B.
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 1;
    EXPECT_EQ(typeOf(3), QStringLiteral("B"));
    analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 1;
    // Unlike the random rows, this one stays B although it has degrees of freedom.
    analysis.mainTable.rows[4].ErrorSourceDegFreedom = 10;
    EXPECT_EQ(typeOf(4), QStringLiteral("B"));
    EXPECT_TRUE(typeOf(8).isEmpty());
    // A u typed into the operator row, no worksheet behind it.
    EXPECT_TRUE(typeOf(6).isEmpty());
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.3;
    EXPECT_EQ(typeOf(6), QStringLiteral("B"));
}

// Sample sizes go in and come out as degrees of freedom plus 1, so 11 stands for 10. The operator
// row can change its type only after these have been computed.
TEST_F(UncertaintyTypesTest, OperatorDegreesOfFreedomAndType) {
    struct Case {
        double nS, nM;
        double stored;
        const char* format;
    };
    // Welch-Satterthwaite on equal uncertainties: (2u^2)^2 / (u^4/10 + u^4/10) + 1 = 21;
    // with 11 and 6: 4 / (1/10 + 1/5) + 1 = 14.333...
    for (const Case c : {Case{11, 11, 21, "#,##0"}, Case{11, 6, 4.0 / 0.3 + 1, "#,##0.00"}}) {
        // Both columns are marked as included, so that both enter the combination.
        analysis.operatorWorksheet.OperatorSourceIncluded[1] =
            analysis.operatorWorksheet.OperatorSourceIncluded[2] = -1;
        analysis.operatorWorksheet.OperatorSUUncertainty =
            analysis.operatorWorksheet.OperatorMTEUncertainty = 0.5;
        analysis.operatorWorksheet.OperatorSUDegFreedom = c.nS;
        analysis.operatorWorksheet.OperatorMTEDegFreedom = c.nM;
        QString format;
        ComputeOperatorDegreesOfFreedom(analysis, session, format);
        EXPECT_NEAR(session.OperatorDegreesOfFreedom, c.stored, 1e-12);
        // The format follows the value: a whole number gets no decimals, 14.333 gets two.
        EXPECT_EQ(format, QString::fromLatin1(c.format));
    }
    // The same at a scale whose fourth power is beyond a double: 21 again.
    analysis.operatorWorksheet.OperatorSUUncertainty =
        analysis.operatorWorksheet.OperatorMTEUncertainty = 2e77;
    // The fourth power of 2e77 is 1.6e309, above the largest double of about 1.8e308. The result
    // stays 21 because just the ratio of the two uncertainties matters.
    analysis.operatorWorksheet.OperatorSUDegFreedom =
        analysis.operatorWorksheet.OperatorMTEDegFreedom = 11;
    QString large;
    ComputeOperatorDegreesOfFreedom(analysis, session, large);
    EXPECT_NEAR(session.OperatorDegreesOfFreedom, 21.0, 1e-12);
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.7;
    EXPECT_EQ(typeOf(6), QStringLiteral("A"));
    // Flagging one of the two columns makes the mixture A,B, even though both still have a sample.
    analysis.operatorWorksheet.OperatorTypeBFlag1 = -1;
    EXPECT_EQ(typeOf(6), QStringLiteral("A,B"));
    // One column without uncertainty passes the other's value on unchanged.
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0;
    QString format;
    ComputeOperatorDegreesOfFreedom(analysis, session, format);
    // The stored 11 is not turned into degrees of freedom and back.
    EXPECT_EQ(session.OperatorDegreesOfFreedom, 11.0);
}

// Each of these rows takes its type from entries on another worksheet, which are numbered from 1.
TEST_F(UncertaintyTypesTest, EnvironmentStressAndUserRows) {
    analysis.environment.EnvParamStdUncertainty[1] =
        analysis.environment.EnvParamStdUncertainty[2] = 1;
    // Parameter 1 now has a sample and parameter 2 does not, which makes the row mixed until the
    // latter gets one too.
    analysis.environment.EnvParamDegFreedom[1] = 10;
    EXPECT_EQ(typeOf(9), QStringLiteral("A,B"));
    analysis.environment.EnvParamDegFreedom[2] = 5;
    EXPECT_EQ(typeOf(9), QStringLiteral("A"));

    analysis.mainTable.rows[10].ErrorSourceStdUncertainty = 1;
    // Two events count. Event 2 gets an uncertainty below but no sample, so it contributes B.
    analysis.stress.StressEventCount = 2;
    analysis.stress.StressDegFreedom[1] = 10;
    analysis.stress.StressUncertainty[1] = analysis.stress.StressUncertainty[2] = 1;
    EXPECT_EQ(typeOf(10), QStringLiteral("B"));  // the source itself has infinite dof
    analysis.mainTable.rows[10].ErrorSourceDegFreedom = 10;
    EXPECT_EQ(typeOf(10), QStringLiteral("A,B"));  // event 2 has none
    // Event 1 turns to B despite its sample, and with event 2 also B nothing of type A is left.
    analysis.stress.StressTypeBFlag[1] = -1;
    EXPECT_EQ(typeOf(10), QStringLiteral("B"));

    analysis.mainTable.rows[11].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[11].ErrorSourceDefined = true;
    analysis.root.RootVariableCount = 1;
    // Index 0 is a placeholder, so one variable needs lists of two.
    analysis.root.RootSampleSize = {0, 8};
    analysis.root.RootConfidence = {0, 0};
    analysis.root.RootFixedLimit = {0, 0};
    EXPECT_EQ(typeOf(11), QStringLiteral("A"));
    analysis.root.RootConfidence[1] = 95;
    // A fixed limit with a confidence level adds a B part to the variable's sample.
    analysis.root.RootFixedLimit[1] = 0.2;
    EXPECT_EQ(typeOf(11), QStringLiteral("A,B"));
    // Passed on as the measuring parameter's standard, row 2 takes its type.
    analysis.mainTable.EquipmentListCount[1] = -1;
    EXPECT_EQ(typeOf(1), QStringLiteral("A,B"));
}

// An unknown screen yields an empty list, and the marker put into the session shows that the
// stored types were not cleared on the way.
TEST_F(UncertaintyTypesTest, OtherScreensLeaveTheTypes) {
    session.ComponentUncertaintyType[3] = QStringLiteral("X");
    EXPECT_TRUE(
        AssignUncertaintyTypes(analysis, session, 10, QStringLiteral("NoSuchScreen")).isEmpty());
    EXPECT_EQ(session.ComponentUncertaintyType[3], QStringLiteral("X"));
}

// Each case starts from a fresh analysis, sets what it names and reads the
// type of one row of one screen.
TEST_F(UncertaintyTypesTest, EveryScreenGivesItsRowsTypes) {
    // One row of the table: the screen and count to pass, the row to read and the data to prepare.
    struct Case {
        const char* what;
        // Held by reference, so whatever is named here has to outlive the array.
        const QString& screen;
        int count;
        int row;
        const char* expected;
        // Kept as a function and run inside the loop, because the state is reset there before each
        // case. Preparing the data while the array is built would lose it.
        std::function<void()> set;
    };
    const auto mainRow = [this](int k, double u, double stored) {
        analysis.mainTable.rows[k].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[k].ErrorSourceDegFreedom = stored;
    };
    const auto environment = [this](int p, double u, double stored) {
        analysis.environment.EnvParamStdUncertainty[p] = u;
        analysis.environment.EnvParamDegFreedom[p] = stored;
    };
    // A module row that comes out as A: an uncertainty backed by a sample of 5 with a standard
    // deviation. CurrentModule has to match the index into system. The cases change one aspect of
    // it at a time.
    const auto moduleRow = [this](int l) {
        session.CurrentModule = 2;
        analysis.system[2].row(l).ModuleParameterCoefficient = 2;
        analysis.system[2].row(l).ModuleParameterStdUncertainty = 0.5;
        analysis.system[2].row(l).ModuleWorksheetSampleSize = 5;
        analysis.system[2].row(l).ModuleWorksheetStdDeviation = 0.1;
    };
    // Leaves variable l with an uncertainty and nothing else, which makes it B. The lists are
    // numbered from 1, so l = 2 needs three entries.
    const auto rootRow = [this](int l) {
        analysis.root.RootVariableCount = l;
        analysis.root.RootStdUncertainty = QList<double>(l + 1, 0.0);
        // The zeros are copied to the other lists before the uncertainty is set; the other way
        // round 0.3 would end up as a sample size, a confidence and a limit too.
        analysis.root.RootSampleSize = analysis.root.RootConfidence = analysis.root.RootFixedLimit =
            analysis.root.RootStdUncertainty;
        analysis.root.RootStdUncertainty[l] = 0.3;
    };
    const QString& main = Screen::MainScreen;
    // The count is not simply the last row with a type. A module with count 3 gives its row 3
    // none, although the row is filled in, whereas row 3 of a computation with the same count is
    // B.
    const Case cases[] = {
        {"subject bias from specification data", main, 10, 0, "B",
         [&] {
             mainRow(0, 1, 10);
             analysis.records.SUParameter.AnalysisCategory = QStringLiteral("A,B");
         }},
        {"subject bias from bias data", main, 10, 0, "A,B",
         [&] {
             mainRow(0, 1, 10);
             analysis.records.SUParameter.BiasDataMode = true;
             analysis.records.SUParameter.AnalysisCategory = QStringLiteral("A,B");
         }},
        {"random row without uncertainty but with a sample", main, 10, 3, "A",
         [&] { mainRow(3, 0, 10); }},
        {"environment A and B mixed", main, 10, 9, "A,B",
         [&] {
             // Parameter 2 has an uncertainty without a sample, which is what brings in the B.
             environment(1, 1, 10);
             environment(2, 1, 0);
         }},
        {"environment all A", main, 10, 9, "A",
         [&] {
             environment(1, 1, 10);
             environment(2, 1, 3);
         }},
        {"environment none with uncertainty", main, 10, 9, "", [&] { environment(1, 0, 10); }},
        {"environment source alone", main, 10, 9, "B", [&] { mainRow(9, 1, 10); }},
        {"stress with infinite stored degrees of freedom", main, 10, 10, "B",
         [&] {
             // Event 1 alone would count as A by its sample, but the stored value of 1 in the row
             // itself makes the source B.
             mainRow(10, 1, 1);
             analysis.stress.StressEventCount = 1;
             analysis.stress.StressDegFreedom[1] = 10;
             analysis.stress.StressUncertainty[1] = 1;
         }},
        {"module row with a sample", Screen::SystemModules, 4, 2, "A", [&] { moduleRow(2); }},
        {"module row with a sample and a fixed limit", Screen::SystemModules, 4, 2, "A,B",
         [&] {
             moduleRow(2);
             // The limit goes with a confidence level here, as does the percent term in the next
             // case, and either one adds a B part to the sample.
             analysis.system[2].row(2).ModuleWorksheetFixedLimit = 0.01;
             analysis.system[2].row(2).ModuleWorksheetConfidence = 95;
         }},
        {"module row with a sample and a percent term", Screen::SystemModules, 4, 2, "A,B",
         [&] {
             moduleRow(2);
             analysis.system[2].row(2).ModuleWorksheetPctValues.at(2) = 0.5;
             analysis.system[2].row(2).ModuleWorksheetConfidence = 95;
         }},
        // The type is the u's, whatever the coefficient.
        {"module row with a negative coefficient", Screen::SystemModules, 4, 2, "A",
         [&] {
             moduleRow(2);
             analysis.system[2].row(2).ModuleParameterCoefficient = -2;
         }},
        {"module row with a zero coefficient", Screen::SystemModules, 4, 2, "A",
         [&] {
             moduleRow(2);
             analysis.system[2].row(2).ModuleParameterCoefficient = 0;
         }},
        {"module row without uncertainty", Screen::SystemModules, 4, 2, "",
         [&] {
             moduleRow(2);
             analysis.system[2].row(2).ModuleParameterStdUncertainty = 0;
         }},
        {"module row of a sample of one", Screen::SystemModules, 4, 2, "B",
         [&] {
             moduleRow(2);
             // A single reading leaves n − 1 = 0 degrees of freedom, so it cannot support type A.
             analysis.system[2].row(2).ModuleWorksheetSampleSize = 1;
         }},
        {"module's last entry", Screen::SystemModules, 3, 3, "", [&] { moduleRow(3); }},
        {"module row of another module", Screen::SystemModules, 4, 2, "",
         [&] {
             moduleRow(2);
             // The row is filled in for module 2 while module 1 is current, so its data must not
             // be picked up.
             session.CurrentModule = 1;
         }},
        {"root variable with its uncertainty only", Screen::UserErrorWorksheet, 2, 2, "B",
         [&] { rootRow(2); }},
        {"root variable with a sample", Screen::UserErrorWorksheet, 2, 2, "A",
         [&] {
             rootRow(2);
             analysis.root.RootSampleSize[2] = 6;
         }},
        {"root variable with a sample and a fixed limit", Screen::UserErrorWorksheet, 2, 2, "A,B",
         [&] {
             rootRow(2);
             analysis.root.RootSampleSize[2] = 6;
             analysis.root.RootConfidence[2] = 95;
             analysis.root.RootFixedLimit[2] = 0.1;
         }},
        {"stress event with a sample", Screen::ShippingErrorWorksheet, 3, 2, "A",
         [&] {
             analysis.stress.StressUncertainty[2] = 1;
             analysis.stress.StressDegFreedom[2] = 8;
         }},
        {"stress event marked Type B", Screen::ShippingErrorWorksheet, 3, 2, "B",
         [&] {
             analysis.stress.StressUncertainty[2] = 1;
             analysis.stress.StressDegFreedom[2] = 8;
             // The flag outweighs the sample that made the previous case A.
             analysis.stress.StressTypeBFlag[2] = -1;
         }},
        {"stress event without uncertainty", Screen::ShippingErrorWorksheet, 3, 2, "",
         [&] { analysis.stress.StressDegFreedom[2] = 8; }},
        {"computation row", Screen::DataReductionWorksheet, 3, 3, "B", [] {}},
        {"digital sampling row 1", Screen::DataAcquisitionWorksheet, 0, 1, "B", [] {}},
        {"digital sampling row 6", Screen::DataAcquisitionWorksheet, 0, 6, "B", [] {}},
        {"environment row with a sample, no uncertainty", Screen::AncillaryErrorWorksheet, 0, 3,
         "A", [&] { environment(3, 0, 10); }},
        {"environment row marked Type B", Screen::AncillaryErrorWorksheet, 0, 3, "B",
         [&] {
             environment(3, 1, 10);
             // As for stress events, the flag outweighs the sample of 10.
             analysis.environment.EnvTypeBFlag[3] = -1;
         }},
    };
    for (const Case& c : cases) {
        // Assigning new values keeps the same objects, so the references captured by the helpers
        // and cases stay valid.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        c.set();
        // Filled after the case has been set up and before the call, so any entry still reading
        // main afterwards was not written.
        session.ComponentUncertaintyType.fill(QStringLiteral("main"));
        const QStringList types = AssignUncertaintyTypes(analysis, session, c.count, c.screen);
        // Stops before the index below could run past the end of the list.
        ASSERT_GT(types.size(), c.row) << c.what;
        EXPECT_EQ(types[c.row], QString::fromLatin1(c.expected)) << c.what;
        if (c.screen == Screen::MainScreen) {
            EXPECT_EQ(session.ComponentUncertaintyType[c.row], types[c.row]) << c.what;
        } else {
            // A worksheet's types go to its caller; the main screen's stay.
            EXPECT_TRUE(types[0].isEmpty()) << c.what;
            // Every stored type is checked, not just the row of the case, since a worksheet could
            // otherwise overwrite a different row of the main table.
            for (const QString& t : session.ComponentUncertaintyType)
                EXPECT_EQ(t, QStringLiteral("main")) << c.what;
        }
    }
}

// Blank rows have no say. The total is A or B when all other rows agree, and A,B as soon as both
// letters occur, whether in separate rows or within one, as B with A,B shows. No rows at all give
// a blank total.
TEST_F(UncertaintyTypesTest, TotalTypeIgnoresRowsWithoutAType) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, ""},
        {{"B"}, "B"},
        {{"", "B"}, "B"},
        {{"A", "", "A"}, "A"},
        {{"A", "B"}, "A,B"},
        {{"A,B", "A,B", ""}, "A,B"},
        {{"B", "A,B"}, "A,B"},
    };
    for (const auto& [types, expected] : cases)
        EXPECT_EQ(CombinedUncertaintyType(types), QString::fromLatin1(expected))
            << types.join('/').toStdString();
}

}  // namespace
