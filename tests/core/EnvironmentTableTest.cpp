// The environmental factors table without its window: a row's standard
// uncertainty from its limit, the limit from a typed standard uncertainty,
// the derived confidence, and the combination with correlations and
// Welch-Satterthwaite degrees of freedom. References are closed forms and
// published quantiles (z 0.975 = 1.959963984540054, t 0.975 with 9 degrees
// of freedom = 2.2621571627982055).
#include <gtest/gtest.h>

#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/EnvironmentTable.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace environment;

namespace {

// Two-sided 95 % factors, for an infinite sample size and for a sample size of 10. They are
// written out so that the expected values do not depend on the quantile code under test.
constexpr double kZ975 = 1.959963984540054;
constexpr double kT975Dof9 = 2.2621571627982055;

// Fixture that writes straight into the records a table row is kept in and then runs the
// calculation on them. Rows and correlations stay until the next reset, so tests that go through
// several cases reset the analysis before each one.
class EnvironmentTableTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        // The expected texts such as "4,998" and "0.0000" depend on these separators. They must be
        // made current after they are set, or the texts would follow whatever was in use before.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    // A row whose standard uncertainty was typed (its limit follows from it).
    void typedRow(int r, double u, double sampleSize = 0.0) {
        analysis.environment.EnvParamStdUncertainty[r] = u;
        // Marks u as the given value, so the combination derives the limit from it and leaves u as
        // typed. Without the mark u would be computed from the limit.
        analysis.environment.EnvParamRecompute[r] = true;
        // The field holds the sample size, not the degrees of freedom: 5 stands for 4 degrees of
        // freedom, and 0 for infinitely many.
        analysis.environment.EnvParamDegFreedom[r] = sampleSize;
    }
    // Writes one cell and not its mirror, so that a test can tell which triangle the combination
    // reads.
    void rho(int i, int j, double value) {
        analysis.environment.EnvCorrelationMatrix.at(i, j) = value;
    }
};

TEST_F(EnvironmentTableTest, RowUncertaintyIsTheLimitTimesTheCoefficientOverK) {
    struct Case {
        double limit, confidence, coefficient, sampleSize, expected;
    };
    const Case cases[] = {
        {1, 100, 1, 0, 1 / std::sqrt(3.0)},   // uniform, whatever the sample size
        {1, 100, 1, 10, 1 / std::sqrt(3.0)},  //
        {1, 95, 1, 0, 1 / kZ975},             // normal
        {1, 95, 1, 10, 1 / kT975Dof9},        // Student's t with 9 degrees of freedom
        {1, 95, 1, 5000, 1 / kZ975},          // 5000 and more are infinite
        {2, 95, -1.5, 0, 3 / kZ975},          // always positive
        {-2, 95, 1.5, 0, 3 / kZ975},          //
        {1, 0, 1, 0, 0},                      // no confidence
        {1, 150, 1, 0, 0},                    // no coverage factor beyond 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.confidence << " " << c.sampleSize);
        // The value is |limit * coefficient| / k: a limit of 2 with -1.5 gives 3 / 1.96. A
        // confidence of 0 or above 100 has no k and gives 0, not an error.
        EXPECT_NEAR(uncertaintyFromLimit(c.limit, c.confidence, c.coefficient, c.sampleSize),
                    c.expected, 1e-12);
    }
}

TEST_F(EnvironmentTableTest, LimitFollowsATypedUncertainty) {
    // The limit is k * u / coefficient, here 1.96 * 0.5 / 2 = 0.49.
    EXPECT_NEAR(*limitFromUncertainty(0.5, 95, 2, 0), kZ975 * 0.5 / 2, 1e-12);
    EXPECT_NEAR(*limitFromUncertainty(0.5, 95, 2, 10), kT975Dof9 * 0.5 / 2, 1e-10);
    // 100 % is uniform in both directions, also with a finite sample size.
    EXPECT_NEAR(*limitFromUncertainty(0.5, 100, 2, 0), std::sqrt(3.0) * 0.5 / 2, 1e-12);
    EXPECT_NEAR(*limitFromUncertainty(0.5, 100, 2, 5), std::sqrt(3.0) * 0.5 / 2, 1e-12);
    // A negative coefficient gives a negative limit.
    EXPECT_NEAR(*limitFromUncertainty(0.5, 95, -2, 0), -kZ975 * 0.5 / 2, 1e-12);
    // No limit can be given when the coefficient is 0, as it divides, or when the confidence has
    // no coverage factor. The result is then empty, unlike the 0 of the opposite direction.
    EXPECT_FALSE(limitFromUncertainty(0.5, 95, 0, 0));
    EXPECT_FALSE(limitFromUncertainty(0.5, 0, 2, 0));
    EXPECT_FALSE(limitFromUncertainty(0.5, 101, 2, 0));

    // Both directions take the same coverage factor, so a round trip keeps u: the normal
    // quantile from a sample size of 5000 on, Student's t below.
    const struct {
        // The sample size and the factor expected for it; 5000 is the first size that takes the
        // normal quantile.
        double sampleSize, k;
    } rows[] = {{0, kZ975}, {10, kT975Dof9}, {5000, kZ975}, {6000, kZ975}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sampleSize);
        const double limit = *limitFromUncertainty(0.5, 95, 2, r.sampleSize);
        EXPECT_NEAR(limit, r.k * 0.5 / 2, 1e-10);
        EXPECT_NEAR(uncertaintyFromLimit(limit, 95, 2, r.sampleSize), 0.5, 1e-12);
    }
}

TEST_F(EnvironmentTableTest, ConfidenceFollowsTheLimitAndTheUncertainty) {
    // 2 Phi(2) - 1 and P(|t| < 2) with 10 degrees of freedom.
    EXPECT_NEAR(*confidenceFromLimit(1, 0.5, 1, 0), 95.4499736103641586, 1e-9);
    // A sample size of 11 means 10 degrees of freedom, whose wider tails lower the confidence for
    // the same factor of 2.
    EXPECT_NEAR(*confidenceFromLimit(1, 0.5, 1, 11), 92.6611965229259634, 1e-6);
    EXPECT_NEAR(*confidenceFromLimit(1, 1, 2, 0), 95.4499736103641586, 1e-9);
    // A coefficient, an uncertainty or a limit of 0 leaves no usable factor, so there is no
    // confidence at all, not one of 0 %.
    EXPECT_FALSE(confidenceFromLimit(1, 0.5, 0, 0));
    EXPECT_FALSE(confidenceFromLimit(1, 0, 1, 0));
    EXPECT_FALSE(confidenceFromLimit(0, 0.5, 1, 0));
}

TEST_F(EnvironmentTableTest, RowsCombineWithTheUpperTriangleOfTheCorrelations) {
    struct Case {
        int i, j;
        double coefficient, expected;
    };
    // With 3 and 4 the variance is 9 + 16 + 2 * rho * 12, which is 25, 49 or 1 for rho 0, 1 or -1.
    // The last case sets only cell (2, 1), below the diagonal, and must give the uncorrelated 5.
    for (const Case c : {Case{1, 2, 0, 5}, Case{1, 2, 1, 7}, Case{1, 2, -1, 1}, Case{2, 1, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " " << c.coefficient);
        ResetAnalysis(analysis, session, settings);
        typedRow(1, 3);
        typedRow(2, 4);
        rho(c.i, c.j, c.coefficient);
        const EnvironmentTotal t = ComputeEnvironmentRecords(analysis, session);
        EXPECT_FALSE(t.invalid);
        EXPECT_NEAR(t.uncertainty, c.expected, 1e-12);
        // The field takes the total uncertainty, despite its name: 5 here and not 25.
        EXPECT_NEAR(analysis.environment.EnvTotalVariance, c.expected, 1e-12);
        // Appending the decimals works because each expected total is a whole number.
        EXPECT_EQ(t.uncertaintyText, QString::number(c.expected) + QStringLiteral(".0000"));
        EXPECT_EQ(t.degreesOfFreedomText, QStringLiteral("\u221E"));
    }
}

TEST_F(EnvironmentTableTest, ImpossibleCorrelationsGiveNoValue) {
    for (int r = 1; r <= 3; ++r)
        typedRow(r, 1);
    // Three rows cannot all oppose each other: the variance would be 3 - 2 * 3 = -3.
    rho(1, 2, -1);
    rho(1, 3, -1);
    rho(2, 3, -1);
    // A leftover value in the main table's row 9, which receives the result of this table. An
    // invalid total has to clear it, or the main table would go on using old degrees of freedom.
    analysis.mainTable.rows[9].ErrorSourceDegFreedom = 7;
    const EnvironmentTotal t = ComputeEnvironmentRecords(analysis, session);
    EXPECT_TRUE(t.invalid);
    EXPECT_TRUE(session.EnvTotalInvalid);
    EXPECT_EQ(t.uncertaintyText, QString());
    EXPECT_EQ(t.degreesOfFreedomText, QString());
    EXPECT_EQ(analysis.environment.EnvTotalVariance, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 0.0);

    // Two rows that cancel exactly are a valid set with a total of 0.
    ResetAnalysis(analysis, session, settings);
    typedRow(1, 1);
    typedRow(2, 1);
    rho(1, 2, -1);
    // The variance is 1 + 1 - 2 = 0, the lowest that is still valid, so a text is shown where the
    // invalid set had none.
    const EnvironmentTotal zero = ComputeEnvironmentRecords(analysis, session);
    EXPECT_FALSE(zero.invalid);
    EXPECT_EQ(zero.uncertaintyText, QStringLiteral("0.0000"));
}

TEST_F(EnvironmentTableTest, NegativeVarianceRuleIsTheMainTotals) {
    // A tiny negative variance next to 2 counts as rounding and becomes 0, while -3 next to 3, the
    // figures of the three opposed rows, gives no value. An empty result would not compare equal
    // to 0, so the first check tells the two apart.
    EXPECT_EQ(validCombinedVariance(-1e-15, 2.0), 0.0);
    EXPECT_EQ(validCombinedVariance(0.25, 2.0), 0.25);
    EXPECT_FALSE(validCombinedVariance(-3.0, 3.0));
}

TEST_F(EnvironmentTableTest, EffectiveDegreesOfFreedomAreWelchSatterthwaite) {
    typedRow(1, 3, 5);  // 4 degrees of freedom
    typedRow(2, 4);     // infinite
    rho(1, 2, 0.5);     // correlations do not enter the degrees of freedom
    const EnvironmentTotal t = ComputeEnvironmentRecords(analysis, session);
    // S2 = 25, S4 = 81 / 4 = 20.25.
    EXPECT_NEAR(t.storedDegreesOfFreedom, 625.0 / 20.25 + 1.0, 1e-12);
    // Row 9 is given the degrees of freedom plus 1, the same sample size convention the rows use:
    // 625 / 20.25 = 30.86 is stored as 31.86.
    EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 625.0 / 20.25 + 1.0, 1e-12);
    // The text shows the degrees of freedom themselves, 30.86 rounded, and not the stored 31.86.
    EXPECT_EQ(t.degreesOfFreedomText, QStringLiteral("31"));

    struct Case {
        double sampleSize;
        QString shown;
        double stored;
    };
    // A single row gets its own sample size back in the store and one less in the text. From 5000
    // on the text is the infinity sign and the store holds 0.
    for (const Case& c : {Case{10, QStringLiteral("9"), 10}, Case{4999, QStringLiteral("4,998"), 4999},
                          Case{5000, QStringLiteral("\u221E"), 0}}) {
        SCOPED_TRACE(c.sampleSize);
        ResetAnalysis(analysis, session, settings);
        typedRow(1, 1, c.sampleSize);
        const EnvironmentTotal one = ComputeEnvironmentRecords(analysis, session);
        EXPECT_EQ(one.degreesOfFreedomText, c.shown);
        EXPECT_NEAR(analysis.mainTable.rows[9].ErrorSourceDegFreedom, c.stored, 1e-9);
    }
}

TEST_F(EnvironmentTableTest, EmptyTableShowsZeroAndNoDegreesOfFreedom) {
    analysis.mainTable.rows[9].ErrorSourceDegFreedom = 12;
    const EnvironmentTotal t = ComputeEnvironmentRecords(analysis, session);
    EXPECT_EQ(t.uncertaintyText, QStringLiteral("0.0000"));
    // The stored 0 is the same as for infinite degrees of freedom; the empty text is what sets an
    // empty table apart.
    EXPECT_EQ(t.degreesOfFreedomText, QString());
    EXPECT_EQ(analysis.mainTable.rows[9].ErrorSourceDegFreedom, 0.0);
    for (int r = 1; r <= kParameters; ++r)
        EXPECT_EQ(analysis.environment.EnvParamStdUncertainty[r], 0.0) << r;
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(EnvironmentTableTest, RecordsKeepTheirValuesBeyondTheShownDecimals) {
    // The row is not marked as typed, so its uncertainty follows from the limit. The numbers have
    // more decimals than the table shows, and writing them back rounded would change the records.
    analysis.environment.EnvParamLimit[1] = 1.23456789;
    analysis.environment.EnvParamConfidence[1] = 95.4499736;
    analysis.environment.EnvParamCoefficient[1] = 0.3333333333;
    ComputeEnvironmentRecords(analysis, session);
    EXPECT_EQ(analysis.environment.EnvParamLimit[1], 1.23456789);
    EXPECT_EQ(analysis.environment.EnvParamCoefficient[1], 0.3333333333);
    // 2 Phi(2) - 1 to seven decimals: k = 2 within 1e-7.
    EXPECT_NEAR(analysis.environment.EnvParamStdUncertainty[1], 1.23456789 * 0.3333333333 / 2.0,
                1e-7);
}

TEST_F(EnvironmentTableTest, TypedRowsGetTheirLimitInTheCombination) {
    typedRow(1, 0.5);
    analysis.environment.EnvParamConfidence[1] = 95;
    analysis.environment.EnvParamCoefficient[1] = 2;
    ComputeEnvironmentRecords(analysis, session);
    EXPECT_NEAR(analysis.environment.EnvParamLimit[1], kZ975 * 0.5 / 2, 1e-12);
    // The typed value must stay exactly as entered, not come back from the new limit with a
    // rounding error.
    EXPECT_EQ(analysis.environment.EnvParamStdUncertainty[1], 0.5);
}

TEST_F(EnvironmentTableTest, CorrectionsSumPerRole) {
    // The first index is the role, the second the parameter; role 2 takes its corrections from
    // parameters 1 and 4.
    analysis.environment.EnvCorrectionApplied[2][1] =
        analysis.environment.EnvCorrectionApplied[2][4] = true;
    analysis.environment.EnvCorrectionValues[2][1] = 0.25;
    analysis.environment.EnvCorrectionValues[2][4] = -0.5;
    analysis.environment.EnvCorrectionDigits[2][4] = 3;
    analysis.environment.EnvCorrectionValues[1][2] = 9;  // not applied
    SumEnvironmentCorrections(analysis.environment);
    EXPECT_DOUBLE_EQ(analysis.environment.EnvCorrectionTotal[2], -0.25);
    EXPECT_TRUE(analysis.environment.EnvCorrectionAvailable[2]);
    // The total takes over the 3 digits set for parameter 4.
    EXPECT_EQ(analysis.environment.EnvCorrectionTotalDigits[2], 3);
    // A value without its applied flag neither adds to the total nor makes a correction available
    // for the role.
    EXPECT_EQ(analysis.environment.EnvCorrectionTotal[1], 0.0);
    EXPECT_FALSE(analysis.environment.EnvCorrectionAvailable[1]);
}

}  // namespace
