/*
 * Sets the program-wide analysis variables and checks which type an error source gets on the main
 * screen: A, B, A,B or none. The fixture's helper assigns the types anew before it reads one, so a
 * check sees the state as the lines before it left it. State builds up within a test, so the order
 * of its steps matters. The operator's degrees of freedom are computed by a call of their own,
 * which also chooses the format to show them with.
 */
#include "reports/UncertaintyTypes.h"

#include <gtest/gtest.h>

#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class UncertaintyTypesTest : public ShellTest {
protected:
    QString typeOf(int k) {
        AssignUncertaintyTypes(10, Screen::MainScreen);
        return ComponentUncertaintyType[k];
    }
};

TEST_F(UncertaintyTypesTest, BiasRowsFollowTheirData) {
    ErrorSourceStdUncertainty[0] = 1;
    ErrorSourceDegFreedom[0] = 10;
    // The parameter's category counts only in bias data mode: until then the row is B, afterwards
    // A,B, and the Type B flag overrides it.
    SUParameter.AnalysisCategory = QStringLiteral("A,B");
    EXPECT_EQ(typeOf(0), QStringLiteral("B"));  // specification data
    SUParameter.BiasDataMode = true;
    EXPECT_EQ(typeOf(0), QStringLiteral("A,B"));
    ErrorSourceTypeBFlag[0] = -1;
    EXPECT_EQ(typeOf(0), QStringLiteral("B"));
    ErrorSourceStdUncertainty[0] = 0;
    EXPECT_TRUE(typeOf(0).isEmpty());
}

TEST_F(UncertaintyTypesTest, RandomAndPlainRows) {
    // A sample makes a random row Type A even before it has an uncertainty.
    ErrorSourceDegFreedom[2] = 10;
    EXPECT_EQ(typeOf(2), QStringLiteral("A"));
    ErrorSourceStdUncertainty[3] = 1;
    EXPECT_EQ(typeOf(3), QStringLiteral("B"));
    ErrorSourceStdUncertainty[4] = 1;
    ErrorSourceDegFreedom[4] = 10;
    EXPECT_EQ(typeOf(4), QStringLiteral("B"));
    EXPECT_TRUE(typeOf(8).isEmpty());
}

TEST_F(UncertaintyTypesTest, OperatorDegreesOfFreedomAndType) {
    struct Case {
        double nS, nM;
        double stored;
        const char* format;
    };
    // Welch-Satterthwaite on equal uncertainties: (2u^2)^2 / (u^4/10 + u^4/10) + 1 = 21;
    // with 11 and 6: 4 / (1/10 + 1/5) + 1 = 14.333...
    for (const Case c : {Case{11, 11, 21, "#,##0"}, Case{11, 6, 4.0 / 0.3 + 1, "#,##0.00"}}) {
        OperatorSourceIncluded[1] = OperatorSourceIncluded[2] = -1;
        OperatorSUUncertainty = OperatorMTEUncertainty = 0.5;
        OperatorSUDegFreedom = c.nS;
        OperatorMTEDegFreedom = c.nM;
        QString format;
        ComputeOperatorDegreesOfFreedom(format);
        EXPECT_NEAR(OperatorDegreesOfFreedom, c.stored, 1e-12);
        // A whole result such as 21 gets a format without decimals, 14.333 one with two.
        EXPECT_EQ(format, QString::fromLatin1(c.format));
    }
    ErrorSourceStdUncertainty[6] = 0.7;
    EXPECT_EQ(typeOf(6), QStringLiteral("A"));
    // The flag turns one of the two columns into Type B while the other stays Type A, hence the
    // mixture.
    OperatorTypeBFlag1 = -1;
    EXPECT_EQ(typeOf(6), QStringLiteral("A,B"));
    // One column without uncertainty passes the other's value on unchanged.
    OperatorMTEUncertainty = 0;
    QString format;
    ComputeOperatorDegreesOfFreedom(format);
    EXPECT_EQ(OperatorDegreesOfFreedom, 11.0);
}

TEST_F(UncertaintyTypesTest, EnvironmentStressAndUserRows) {
    EnvParamStdUncertainty[1] = EnvParamStdUncertainty[2] = 1;
    // Parameter 1 has degrees of freedom and parameter 2 none, which makes a mixture; once 2 has
    // them as well, the row is Type A.
    EnvParamDegFreedom[1] = 10;
    EXPECT_EQ(typeOf(9), QStringLiteral("A,B"));
    EnvParamDegFreedom[2] = 5;
    EXPECT_EQ(typeOf(9), QStringLiteral("A"));

    ErrorSourceStdUncertainty[10] = 1;
    StressEventCount = 2;
    StressDegFreedom[1] = 10;
    StressUncertainty[1] = StressUncertainty[2] = 1;
    EXPECT_EQ(typeOf(10), QStringLiteral("B"));  // the source itself has infinite dof
    ErrorSourceDegFreedom[10] = 10;
    EXPECT_EQ(typeOf(10), QStringLiteral("A,B"));  // event 2 has none
    StressTypeBFlag[1] = -1;
    EXPECT_EQ(typeOf(10), QStringLiteral("B"));

    ErrorSourceStdUncertainty[11] = 1;
    ErrorSourceDefined[11] = true;
    RootVariableCount = 1;
    RootSampleSize = {0, 8};
    RootConfidence = {0, 0};
    RootFixedLimit = {0, 0};
    EXPECT_EQ(typeOf(11), QStringLiteral("A"));
    // The sample of 8 alone gave Type A; a fixed limit with a confidence adds the Type B part.
    RootConfidence[1] = 95;
    RootFixedLimit[1] = 0.2;
    EXPECT_EQ(typeOf(11), QStringLiteral("A,B"));
    // Passed on as the measuring parameter's standard, row 2 takes its type.
    EquipmentListCount[1] = -1;
    EXPECT_EQ(typeOf(1), QStringLiteral("A,B"));
}

TEST_F(UncertaintyTypesTest, OtherScreensLeaveTheTypes) {
    // X is no type the assignment gives, so finding it again shows that an unknown screen leaves
    // this entry untouched.
    ComponentUncertaintyType[3] = QStringLiteral("X");
    AssignUncertaintyTypes(10, QStringLiteral("NoSuchScreen"));
    EXPECT_EQ(ComponentUncertaintyType[3], QStringLiteral("X"));
}

}  // namespace
