// The computation error rows and total without a window: the row formula
// against its closed form, the total with correlations, the pair tables
// following inserted and deleted rows, and a slot recomputed from its tables.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ComputationErrors.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace computation;

namespace {

// Fixture whose tests call the computation functions directly on plain data. The test framework
// builds a new fixture object for each test, so coefficients, counts and sizes changed in one test
// never reach the next. Most tests work in slot 12 and plant a value in slot 3 or 4 to show that
// other slots stay as they were.
class ComputationErrorsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The expected texts below, such as 99,999.000 and 0.0050, hold only with these
        // separators, so they are fixed here instead of following the machine's locale.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        // Runs after the separators are filled in because it receives the settings as well.
        ResetAnalysis(analysis, session, settings);
    }
};

// u = |c| sqrt(N / 3) 5 / 10^(D + 1), N and D whole numbers (halves to even).
double closedForm(double N, int D, double c) {
    // For N = 3, D = 2, c = 1 this is sqrt(1) * 5 / 1000 = 0.005. N and D must already be rounded
    // and non-negative: the cases pass the whole numbers they expect to be used, such as 2 for an
    // entered 2.5.
    return std::fabs(c) * std::sqrt(N / 3.0) * 5.0 / std::pow(10.0, D + 1);
}

TEST_F(ComputationErrorsTest, RowUncertaintyFollowsTheRoundingErrorOfItsDigits) {
    struct Case {
        const char* name;
        double N, D, c;
        double u;           // closed form
        const char* text;   // nullptr: not checked
    };
    // The second case traced: sqrt(12 / 3) = 2, times |-2| = 4, times 5 / 10^7 gives 2e-6. With D
    // = 40000 taken as 0 the result is 5 / 10 = 0.5, whereas D = 400 is kept and its tiny quotient
    // ends as 0.
    const Case cases[] = {
        {"three calculations, two digits", 3, 2, 1, 0.005, "0.0050"},
        {"sign of c ignored", 12, 6, -2, 2e-6, "0.0000020"},
        {"below 1e-6 in exponent form", 3, 6, 1, 5e-7, "5.000E-7"},
        {"N 0.4 counts as 0", 0.4, 2, 1, 0.0, ""},
        {"N 2.5 counts as 2", 2.5, 2, 1, closedForm(2, 2, 1), nullptr},
        {"N 3.5 counts as 4", 3.5, 2, 1, closedForm(4, 2, 1), nullptr},
        {"D 2.5 counts as 2", 3, 2.5, 1, closedForm(3, 2, 1), nullptr},
        {"negative N and D by size", -27, -1, 0.5, closedForm(27, 1, 0.5), nullptr},
        {"c 0", 10, 3, 0, 0.0, ""},
        {"N beyond 32 bits", 3e9, 2, 1, closedForm(3e9, 2, 1), nullptr},
        {"N 1e12", 1e12, 6, 1, closedForm(1e12, 6, 1), nullptr},
        {"D beyond 16 bits counts as 0", 3, 40000, 1, closedForm(3, 0, 1), nullptr},
        {"power of ten underflows", 3, 400, 1, 0.0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const RowUncertainty r = rowUncertainty(k.N, k.D, k.c);
        // The relative part scales with results from 5e-7 up to about 158; the absolute part keeps
        // a usable tolerance where the expected value is 0.
        EXPECT_NEAR(r.u, k.u, 1e-15 + 1e-12 * k.u);
        // An empty text is still compared, so a row with no uncertainty must show blank and not
        // "0".
        if (k.text) {
            EXPECT_EQ(r.text, QString::fromLatin1(k.text));
        }
        // The uncertainty before the coefficient is applied. With c = 0 the division would be 0 /
        // 0, and the row must then report exactly 0 here too, although N = 10 and D = 3 alone
        // would give a positive value.
        if (k.u > 0.0) {
            EXPECT_NEAR(r.perUnit, k.u / std::fabs(k.c), 1e-12 * k.u);
        } else {
            EXPECT_EQ(r.perUnit, 0.0);
        }
    }
    EXPECT_NEAR(rowUncertainty(12, 6, -2).perUnit, 1e-6, 1e-18);
}

TEST_F(ComputationErrorsTest, TotalCombinesTheUpperTriangleOfTheSlot) {
    // Rows are numbered from 1, so element 0 stays unused at zero.
    RowValues u{};
    u[1] = 0.3;
    u[2] = 0.4;
    // The pair tables must reach row 2 before a coefficient is written for the pair.
    coverPairRows(analysis.computation, 2);
    struct Case {
        // The variance is 0.09 + 0.16 + 2 * rho * 0.12, so rho = 1 gives sqrt(0.49) = 0.7 and rho
        // = -1 gives sqrt(0.01) = 0.1.
        double rho, total;
    } cases[] = {{0.0, 0.5}, {1.0, 0.7}, {-1.0, 0.1}, {0.5, std::sqrt(0.25 + 0.12)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rho);
        analysis.computation.ComputationCorrelations.at(12, 1, 2) = c.rho;
        const TotalUncertainty t = combineRows(analysis.computation, 12, u, 2);
        EXPECT_FALSE(t.invalid);
        EXPECT_NEAR(t.value, c.total, 1e-15);
    }
    // Neither the lower triangle nor another slot counts.
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.0;
    // If either of these two coefficients were read, the total would be 0.7 instead of 0.5.
    analysis.computation.ComputationCorrelations.at(12, 2, 1) = 1.0;
    analysis.computation.ComputationCorrelations.at(3, 1, 2) = 1.0;
    EXPECT_NEAR(combineRows(analysis.computation, 12, u, 2).value, 0.5, 1e-15);
    EXPECT_EQ(combineRows(analysis.computation, 12, u, 2).text, QStringLiteral("0.5"));

    // A blank row in between counts as 0 and the count reaches row 3.
    RowValues gap{};
    gap[1] = 0.3;
    gap[3] = 0.4;
    const TotalUncertainty t = combineRows(analysis.computation, 12, gap, 3);
    EXPECT_EQ(t.rowCount, 3);
    EXPECT_NEAR(t.value, 0.5, 1e-15);

    // No row: nothing to show.
    const TotalUncertainty none = combineRows(analysis.computation, 12, RowValues{}, 0);
    EXPECT_EQ(none.rowCount, 0);
    EXPECT_EQ(none.value, 0.0);
    EXPECT_TRUE(none.text.isEmpty());
}

TEST_F(ComputationErrorsTest, ImpossibleCorrelationsGiveNoTotal) {
    RowValues u{};
    u[1] = 1.0;
    u[2] = 1.0;
    coverPairRows(analysis.computation, 2);
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = -2.0;  // from a file: beyond -1
    // The variance is 1 + 1 - 2 * 2 = -2, which has no square root. At -1 it is exactly 0, which
    // is a valid total.
    const TotalUncertainty t = combineRows(analysis.computation, 12, u, 2);
    EXPECT_TRUE(t.invalid);
    EXPECT_EQ(t.value, 0.0);
    EXPECT_TRUE(t.text.isEmpty());
    // A perfectly compensating pair is zero, not invalid.
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = -1.0;
    EXPECT_FALSE(combineRows(analysis.computation, 12, u, 2).invalid);
    EXPECT_EQ(combineRows(analysis.computation, 12, u, 2).value, 0.0);
}

TEST_F(ComputationErrorsTest, ASlotWithFewerRowsKeepsTheOtherSlotsCoefficients) {
    // The last dimension ends at row 2, so combining six rows has to enlarge the table while
    // keeping what slot 3 stored.
    analysis.computation.ComputationCorrelations.redim(13, 30, 2);
    analysis.computation.ComputationCorrelations.at(3, 1, 2) = 0.5;
    RowValues u{};
    for (int r = 1; r <= 6; ++r)
        u[std::size_t(r)] = 0.1;
    combineRows(analysis.computation, 12, u, 6);
    EXPECT_GE(analysis.computation.ComputationCorrelations.ub2(), 6);
    EXPECT_GE(analysis.computation.ComputationPairCounts.ub2(), 6);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(3, 1, 2), 0.5);
    // All slots share these tables, so a slot with one row must not shrink them to its own size.
    combineRows(analysis.computation, 12, u, 1);
    EXPECT_GE(analysis.computation.ComputationCorrelations.ub2(), 6);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(3, 1, 2), 0.5);
}

TEST_F(ComputationErrorsTest, PairsMoveWithInsertedAndDeletedRows) {
    coverPairRows(analysis.computation, 3);
    analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.3;
    analysis.computation.ComputationCorrelations.at(12, 2, 3) = 0.6;
    analysis.computation.ComputationPairCounts.at(12, 2, 3) = 2;
    analysis.computation.ComputationPairCompensating.at(12, 2, 3) = -1;
    analysis.computation.ComputationPairSamplesX[12].at(2, 3, 1) = QStringLiteral("1.5");
    analysis.computation.ComputationPairSamplesY[12].at(2, 3, 1) = QStringLiteral("2.5");
    analysis.computation.ComputationCorrelations.at(4, 1, 2) = 0.9;  // another slot

    // Pair (1, 2) becomes (1, 3) and (2, 3) becomes (3, 4), so the tables have to grow to row 4 or
    // the last pair would be lost. Pair (1, 2) now involves the new blank row and starts at 0.
    // Counts, flags and samples must move along with the coefficient.
    shiftPairRows(analysis.computation, 12, 2, 1);  // a row inserted before row 2
    EXPECT_GE(analysis.computation.ComputationCorrelations.ub2(), 4);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.0);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 3), 0.3);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 3, 4), 0.6);
    EXPECT_EQ(analysis.computation.ComputationPairCounts.at(12, 3, 4), 2);
    EXPECT_EQ(analysis.computation.ComputationPairCompensating.at(12, 3, 4), -1);
    EXPECT_EQ(analysis.computation.ComputationPairSamplesX[12].at(3, 4, 1), QStringLiteral("1.5"));
    EXPECT_EQ(analysis.computation.ComputationPairSamplesY[12].at(3, 4, 1), QStringLiteral("2.5"));
    EXPECT_TRUE(analysis.computation.ComputationPairSamplesX[12].at(2, 3, 1).isEmpty());
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(4, 1, 2), 0.9);

    shiftPairRows(analysis.computation, 12, 1,
                  -1);  // row 1 deleted: its pair goes, the rest move up
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.0);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 2, 3), 0.6);
    EXPECT_EQ(analysis.computation.ComputationPairSamplesX[12].at(2, 3, 1), QStringLiteral("1.5"));
    // The 0.3 belonged to the deleted row, so it must not survive in any column of the row that
    // took its place.
    for (int j = 1; j <= analysis.computation.ComputationCorrelations.ub2(); ++j)
        EXPECT_EQ(analysis.computation.ComputationCorrelations.at(12, 1, j), 0.0) << j;
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(4, 1, 2), 0.9);
}

TEST_F(ComputationErrorsTest, StoredValuesOutsideTheFixedRangeShowScientific) {
    const QString f = QStringLiteral("#,##0.000");
    // The fixed form reaches from 0.00001 to 99,999 in these cases; 100000 and 0.000002 fall
    // outside it, whatever format is passed.
    EXPECT_EQ(storedValueText(100000, f), QStringLiteral("1.00E+05"));
    EXPECT_EQ(storedValueText(0.000002, f), QStringLiteral("2.00E-06"));
    EXPECT_EQ(storedValueText(99999, f), QStringLiteral("99,999.000"));
    EXPECT_EQ(storedValueText(0.00001, QStringLiteral("#,##0.00000")), QStringLiteral("0.00001"));
    EXPECT_TRUE(storedValueText(0, f).isEmpty());
    EXPECT_EQ(storedDigits(2.5), 2);
    EXPECT_EQ(storedDigits(3.5), 4);
    // The sign is kept here, while the row formula above uses only the size of D.
    EXPECT_EQ(storedDigits(-2), -2);
    EXPECT_EQ(storedDigits(1e9), 0);
}

TEST_F(ComputationErrorsTest, ASlotIsRecomputedFromItsTablesForTheReport) {
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    // Row 1: no typical value, never computed.
    analysis.notes.ComputationDescription.at(12, 1) = QStringLiteral("Mean");
    analysis.computation.ComputationCalcCount.at(12, 1) = 3;
    analysis.computation.ComputationDecimalDigits.at(12, 1) = 2;
    analysis.computation.ComputationCoefficient.at(12, 1) = 1;
    // Row 2: an uncertainty typed without a number of calculations.
    analysis.computation.ComputationCoefficient.at(12, 2) = 1;
    analysis.computation.ComputationUncertainty.at(12, 2) = 0.04;
    // Row 3: a stale uncertainty whose entries now give none.
    analysis.computation.ComputationCalcCount.at(12, 3) = 5;
    // With no coefficient entered the formula gives 0, which must replace the stored 0.7. Row 2
    // differs in having no count, so its typed value stays.
    analysis.computation.ComputationUncertainty.at(12, 3) = 0.7;
    // Row 5: a description alone.
    analysis.notes.ComputationDescription.at(12, 5) = QStringLiteral("Note");
    // Deliberately lower than the rows filled above: the computation has to find the last used row
    // itself.
    analysis.computation.ComputationRowCount[12] = 1;

    const TotalUncertainty t = ComputeComputationSlot(analysis, 12);
    EXPECT_DOUBLE_EQ(analysis.computation.ComputationUncertainty.at(12, 1), 0.005);
    EXPECT_EQ(analysis.computation.ComputationUncertaintyFormat.at(12, 1),
              QStringLiteral("#,##0.0000"));
    EXPECT_EQ(analysis.computation.ComputationUncertainty.at(12, 2), 0.04);
    EXPECT_EQ(analysis.computation.ComputationUncertainty.at(12, 3), 0.0);
    // The description alone in row 5 is a row of the worksheet too.
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 5);
    // Rows 1 and 2 alone give about 0.0403; a leftover 0.7 from row 3 would dominate the sum.
    const double total = std::sqrt(0.005 * 0.005 + 0.04 * 0.04);
    EXPECT_NEAR(t.value, total, 1e-15);
    EXPECT_NEAR(analysis.computation.ComputationTotalUncertainty[12], total, 1e-15);
    EXPECT_EQ(analysis.system[12].ModuleUncertaintyUnits, QStringLiteral("mV"));
    // Another slot is left alone.
    EXPECT_EQ(analysis.computation.ComputationRowCount[3], 0);
}

}  // namespace
