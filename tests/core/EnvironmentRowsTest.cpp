/*
 * Checks that deleting an environment parameter closes the gap in the per-slot arrays and in the
 * pair matrices together, and checks how an uncertainty is computed from a limit. The fixture
 * fills chosen slots with values that tell their slot number, links some of them as correlated
 * pairs, runs the delete, and then compares whole slots as lists of texts. Pair data must follow
 * its two parameters to their new numbers, so each delete test looks at both the slots and the
 * matrices. The last test uses none of that data and calls the uncertainty function with plain
 * numbers.
 */
#include "core/EnvironmentRows.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QStringList>
#include <QVariant>
#include "HighPrecision.h"

#include "model/EnvironmentParameters.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

// Fixture with an analysis and a session that the delete changes in place. Parameters are numbered
// from 1 to 10; slot 0 is spare and serves as the pattern of an emptied slot.
class EnvironmentRowsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The pair arrays must have their size before pair() or expectSymmetric() index them up to
        // 10. The third dimension of the sample arrays limits a pair here to 3 samples.
        analysis.environment.EnvCorrelationMatrix.redim(10, 10);
        analysis.environment.EnvironmentPairCounts.redim(10, 10);
        analysis.environment.EnvironmentPairCompensating.redim(10, 10);
        analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 3);
        analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 3);
    }
    // Fills slot k with values derived from k and the name, so that a moved row can be recognised:
    // a limit of 4 found in slot 3 came from slot 4. In the correction values the role comes first
    // and the parameter second.
    void use(int k, const char* name) {
        analysis.environment.EnvParamName[k] = QString::fromUtf8(name);
        analysis.environment.EnvParamLimit[k] = k;
        analysis.environment.EnvParamConfidence[k] = 95.0;
        analysis.environment.EnvParamConfidenceFormat[k] = QStringLiteral("0.0");
        analysis.environment.EnvCorrectionValues[2][k] = 0.1 * k;
        analysis.environment.EnvironmentParameterNotes[k] =
            QStringLiteral("notes ") + QString::fromUtf8(name);
    }
    // Every value of parameter k, as texts, to compare whole parameters.
    QStringList slot(int k) {
        QStringList values;
        // Turning each value into text lets fields of different types share one list, which a
        // single comparison covers. The fields come from the slot array macros, so an array added
        // to those lists is compared without a change here.
        const auto add = [&values](const auto& v) { values << QVariant::fromValue(v).toString(); };
#define VM_SLOT_VALUE(name) add(analysis.environment.name[k]);
        VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_SLOT_VALUE)
#undef VM_SLOT_VALUE
#define VM_SLOT_VALUE(name) add(session.name[k]);
        VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_SLOT_VALUE)
#undef VM_SLOT_VALUE
#define VM_ROLE_VALUES(name) \
    for (const auto& role : analysis.environment.name) \
        add(role[k]);
        VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_ROLE_VALUES)
#undef VM_ROLE_VALUES
        return values;
    }
    // What an emptied slot holds (slot 0 is never a parameter).
    QStringList emptySlot() {
        // Runs the real clearing code on slot 0 and reads the result, so the expected defaults are
        // not repeated in the tests. This overwrites slot 0 of both the analysis and the session.
        clearEnvironmentParameter(analysis, session, 0);
        return slot(0);
    }
    // A correlated pair (i < j) with `count` paired samples.
    void pair(int i, int j, double r, qint16 count = 0) {
        // Only the coefficient is written to both triangles. The compensating flag, the count and
        // the samples go to (i, j) alone, so their mirrored cells are right only after a delete
        // has rebuilt them.
        analysis.environment.EnvCorrelationMatrix.at(i, j) =
            analysis.environment.EnvCorrelationMatrix.at(j, i) = r;
        analysis.environment.EnvironmentPairCompensating.at(i, j) = -1;
        analysis.environment.EnvironmentPairCounts.at(i, j) = count;
        for (int t = 1; t <= count; ++t) {
            // The sample texts tell their origin: sample 2 of pair (4, 5) is "42" for X and "52"
            // for Y, wherever it is moved to.
            analysis.environment.EnvironmentPairSamplesX.at(i, j, t) = QString::number(10 * i + t);
            analysis.environment.EnvironmentPairSamplesY.at(i, j, t) = QString::number(10 * j + t);
        }
    }
    // Meant to follow a delete: straight after pair() with samples the counts still differ between
    // the triangles. The diagonal must be 0, as a parameter has no correlation with itself.
    void expectSymmetric() {
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(i, i), 0.0);
            for (int j = i + 1; j <= 10; ++j) {
                EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(i, j),
                          analysis.environment.EnvCorrelationMatrix.at(j, i))
                    << i << "," << j;
                EXPECT_EQ(analysis.environment.EnvironmentPairCounts.at(i, j),
                          analysis.environment.EnvironmentPairCounts.at(j, i));
            }
        }
    }
};

TEST_F(EnvironmentRowsTest, DeletingTheThirdOfFiveMovesRowsAndPairs) {
    const char* names[] = {"", "temperature", "humidity", "pressure", "vibration", "voltage"};
    for (int k = 1; k <= 5; ++k)
        use(k, names[k]);
    // The pairs cover each way a delete can touch them: (1, 2) lies before the row and stays, (2,
    // 3) and (3, 5) lose a partner, (1, 4) moves in one index and (4, 5) in both.
    pair(1, 2, 0.1);
    pair(2, 3, 0.9, 1);  // goes with parameter 3
    pair(1, 4, 0.4);
    pair(4, 5, 0.7, 2);
    pair(3, 5, 0.5);
    int row = 3;
    DeleteEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session),
                               session.EnvironmentPairSampleCount, row);

    EXPECT_EQ(analysis.environment.EnvParamName[3], QStringLiteral("vibration"));
    EXPECT_EQ(analysis.environment.EnvParamName[4], QStringLiteral("voltage"));
    EXPECT_EQ(analysis.environment.EnvParamConfidenceFormat[4], QStringLiteral("0.0"));
    // Parameter 4 had 0.1 * 4 = 0.4 for role 2, and now stands in slot 3.
    EXPECT_DOUBLE_EQ(analysis.environment.EnvCorrectionValues[2][3], 0.4);
    EXPECT_EQ(analysis.environment.EnvironmentParameterNotes[3], QStringLiteral("notes vibration"));
    // The freed row is an empty parameter with the default formats.
    EXPECT_EQ(slot(5), emptySlot());
    EXPECT_EQ(analysis.environment.EnvParamConfidenceFormat[5], QStringLiteral("#,##0.00"));
    EXPECT_EQ(analysis.environment.EnvParamLimitFormat[5], QStringLiteral("#,##0.000"));
    EXPECT_EQ(analysis.environment.EnvEngineeringCoefficientFormat[5], QStringLiteral("#,##0"));
    EXPECT_EQ(analysis.environment.EnvCoefficientUnitsConversion[5], 1.0);
    EXPECT_EQ(analysis.environment.EnvParamReadingUnitsIndex[5], -1);
    EXPECT_EQ(analysis.environment.EnvWorkupText[5],
              QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction"));
    EXPECT_TRUE(analysis.environment.EnvironmentParameterNotes[5].isEmpty());

    // The pairs keep their partners: (1, 4) is now (1, 3), (4, 5) is (3, 4).
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 2), 0.1);
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 3), 0.4);
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(3, 4), 0.7);
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(2, 3), 0.0);  // was with parameter 3
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 4), 0.0);
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(4, 5), 0.0);
    EXPECT_EQ(analysis.environment.EnvironmentPairCounts.at(3, 4), 2);
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.at(3, 4, 2), QStringLiteral("42"));
    // Read from the lower triangle, which pair() never filled. The Y text is the same as at (3,
    // 4), so mirroring copies the samples and does not swap X and Y.
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesY.at(4, 3, 2), QStringLiteral("52"));
    EXPECT_EQ(analysis.environment.EnvironmentPairCompensating.at(3, 4), -1);
    // pair() leaves the session's count alone, so the delete itself must set it. Of the pairs left
    // only the former (4, 5) has samples, and it has 2.
    EXPECT_EQ(session.EnvironmentPairSampleCount, 2);
    expectSymmetric();
}

// No row follows the deleted one, so nothing may shift; the slots before it and the pair (1, 2)
// must come through unchanged.
TEST_F(EnvironmentRowsTest, DeletingTheLastUsedRowClearsOnlyIt) {
    for (int k = 1; k <= 3; ++k)
        use(k, "p");
    pair(1, 2, 0.3);
    pair(2, 3, 0.6, 1);
    // Taken before the delete, as texts, so it keeps the old state of the slot for the comparison.
    const QStringList first = slot(1);
    int row = 3;
    DeleteEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session),
                               session.EnvironmentPairSampleCount, row);
    EXPECT_EQ(slot(1), first);
    EXPECT_EQ(analysis.environment.EnvParamLimit[2], 2.0);
    EXPECT_EQ(slot(3), emptySlot());
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 2), 0.3);
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(2, 3), 0.0);
    // A cleared sample reads "0", not an empty text; before the delete it was "21".
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.at(2, 3, 1), QStringLiteral("0"));
    EXPECT_EQ(session.EnvironmentPairSampleCount, 0);
    expectSymmetric();
}

// The shift must not stop at the first empty slot. Deleting 1 moves 2 to 1, the empty 3 to 2, and
// 4 to 3, so the pair (2, 4) has to arrive at (1, 3).
TEST_F(EnvironmentRowsTest, RowsAfterAnEmptyOneKeepTheirCorrelations) {
    // Parameters 1, 2 and 4 are in use, 3 is empty.
    use(1, "a");
    use(2, "b");
    use(4, "d");
    pair(2, 4, 0.8);
    int row = 1;
    DeleteEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session),
                               session.EnvironmentPairSampleCount, row);
    EXPECT_EQ(analysis.environment.EnvParamName[1], QStringLiteral("b"));
    EXPECT_EQ(analysis.environment.EnvParamName[3], QStringLiteral("d"));
    EXPECT_EQ(slot(4), emptySlot());
    // b and d are still correlated, at their new slots.
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 3), 0.8);
    expectSymmetric();

    // Deleting an unused row moves and empties nothing that is in use.
    row = 7;
    DeleteEnvironmentParameter(analysis.environment, environment::sessionSlotsOf(session),
                               session.EnvironmentPairSampleCount, row);
    EXPECT_EQ(analysis.environment.EnvParamName[3], QStringLiteral("d"));
    EXPECT_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 3), 0.8);
}

TEST_F(EnvironmentRowsTest, CorrectionUncertainty) {
    struct Case {
        double limit, confidence, coefficient, n;
        double expected, k;
    };
    // A two-sided confidence of 95 % leaves 2.5 % in each tail, hence the quantile at 0.975.
    const double z = ref::normalQuantile(0.975);
    const Case cases[] = {
        {2.0, 95.0, 0.5, 1.0, 1.0 / z, z},  // 0.5102
        {2.0, 95.0, 0.5, 0.0, 1.0 / z, z},
        {2.0, 95.0, 0.5, 5000.0, 1.0 / z, z},
        {2.0, 95.0, 0.5, 10.0, 1.0 / ref::tQuantile(9.0, 0.975), ref::tQuantile(9.0, 0.975)},
        {-2.0, 95.0, 0.5, 1.0, 1.0 / z, z},  // the magnitude
        {2.0, 100.0, 0.5, 10.0, 1.0 / std::sqrt(3.0), 0.0},
    };
    for (Case c : cases) {
        // The result starts at -1, which no case expects, so a call that wrote nothing would fail.
        // With the flag false, k is an output: the factor used, or 0 in the case of 100 %.
        double result = -1.0, k = 0.0;
        AncillaryCorrectionUncertainty(c.limit, c.confidence, c.coefficient, result, k, false, c.n);
        // Limit times coefficient has the magnitude 2 * 0.5 = 1 in each case, so the expected
        // value is simply 1 / k.
        EXPECT_NEAR(result, c.expected, 1e-10) << c.n << " " << c.confidence;
        EXPECT_NEAR(k, c.k, 1e-10);
    }
    EXPECT_NEAR(1.0 / z, 0.5102, 5e-5);

    // With a confidence of 0 there is no coverage factor, and the 3 put in beforehand must be
    // replaced by 0.
    double L = 2.0, C = 0.0, r = 0.5, n = 1.0, result = 3.0, k = 0.0;
    AncillaryCorrectionUncertainty(L, C, r, result, k, false, n);
    EXPECT_EQ(result, 0.0);
    // An entered coverage factor divides the limit; none leaves the result.
    C = 95.0;
    k = 4.0;
    AncillaryCorrectionUncertainty(L, C, r, result, k, true, n);
    // This is 2 / 4: with an entered factor the 0.5 passed as r does not enter, or the result
    // would be 0.25.
    EXPECT_EQ(result, 0.5);
    k = 0.0;
    result = 9.0;
    AncillaryCorrectionUncertainty(L, C, r, result, k, true, n);
    EXPECT_EQ(result, 9.0);
}

}  // namespace
