// The stress events without the window: the derivations of a row, the four
// refusals, the Welch-Satterthwaite combination, the column conversions and
// the tables read and stored. References: the normal quantile 1.959964 at
// 95 %, 1/sqrt 3, 2 Phi(2) - 1 = 0.9545, and 25^2 / (3^4 / 10) = 77.16.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "platform/numbers/NumberParsing.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/stress/StressEvents.h"

using namespace stress;

namespace {

// Fills columns 1 to 6 as a user would type them: name, limits, level, uncertainty, degrees of
// freedom, coefficient. Cell 0 stays unused and cell 7, the response uncertainty, is left empty
// for the computation to write.
EventRow row(const char* L, const char* P, const char* u, const char* nu, const char* c) {
    EventRow r;
    r.cell[1] = QStringLiteral("Event");
    r.cell[2] = QString::fromLatin1(L);
    r.cell[3] = QString::fromLatin1(P);
    r.cell[4] = QString::fromLatin1(u);
    r.cell[5] = QString::fromLatin1(nu);
    r.cell[6] = QString::fromLatin1(c);
    return r;
}

// The table tests write straight into the analysis tables, so they are reset before each test. The
// override replaces the base SetUp, which therefore has to be called by hand.
class StressEventsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(StressEventsTest, ARowDerivesTheQuantityNotGiven) {
    struct Case {
        EventRow r;
        // With coverage set, column 3 holds a factor instead of a percentage: "2" times 0.5 gives
        // the limits 1.0. limitEntered true derives the uncertainty from the limits; false starts
        // from the uncertainty and derives the limits, or the level where that is the blank one.
        bool coverage, limitEntered;
        int col;
        const char* shown;
    } cases[] = {
        {row("10.0", "95", "", "", "1"), false, true, 4, "5.1"},
        // 1/sqrt 3 = 0.577 would read 1 with the limit's format: two significant digits.
        {row("1", "100", "", "", "1"), false, true, 4, "0.58"},
        {row("", "2", "0.5", "", "1"), true, false, 2, "1.0"},
        // 2 Phi(2) - 1 = 95.45 %, shown within 1 %.
        {row("2", "", "1", "", "1"), false, false, 3, "95"},
    };
    // The loop variable is a non-const reference because ComputeEventRow writes the derived text
    // into the row it is given.
    for (Case& c : cases) {
        EXPECT_TRUE(ComputeEventRow(c.r, Modes{c.coverage, true}, c.limitEntered, {}).empty());
        EXPECT_EQ(c.r.cell[std::size_t(c.col)], c.shown) << c.shown;
    }
    // A coefficient of 2 doubles 10 / 1.959964 = 5.1021 to 10.2043. The number keeps full
    // precision while the cell shows 10.2.
    EventRow r = row("10.0", "95", "", "", "2");
    ComputeEventRow(r, Modes{}, true, {});
    EXPECT_NEAR(r.u, 10.0 / 1.959963984540054, 1e-12);
    EXPECT_NEAR(r.R, 2.0 * 10.0 / 1.959963984540054, 1e-12);
    EXPECT_EQ(r.cell[7], "10.2");
    // Student's t with 10 degrees of freedom at 95 %: 2.228139.
    EventRow t = row("2.228139", "95", "", "10", "1");
    // The limits equal the Student factor, so the quotient is 1. The tolerance is wider here
    // because the typed text carries six decimals only.
    ComputeEventRow(t, Modes{}, true, {});
    EXPECT_NEAR(t.u, 1.0, 1e-6);
}

// Each event against Student's t and normal quantiles of Boost.Math at long
// double precision; a negative coefficient carries its size into the response.
TEST_F(StressEventsTest, RowsAndTotalMatchIndependentQuantiles) {
    const auto k = [](long double P, long double nu) {
        // The limits are two-sided, so the level is turned into an upper quantile: 95 % leaves 2.5
        // % in each tail and gives q = 0.975.
        const long double q = (1.0L + P / 100.0L) / 2.0L;
        // A blank degrees of freedom cell is 0 in the case table and means infinite. It has to
        // take the normal branch, since Student's t is defined for positive degrees of freedom
        // only.
        if (nu <= 0)
            return double(
                boost::math::quantile(boost::math::normal_distribution<long double>(), q));
        return double(
            boost::math::quantile(boost::math::students_t_distribution<long double>(nu), q));
    };
    // Each case is held twice, as typed text and as numbers for the reference, and the two must
    // agree; c_ is the size of the coefficient without its sign. The case with 300 degrees of
    // freedom still needs Student's t: its factor at 90 % is about 1.650 against the normal 1.645.
    struct Case {
        const char *L, *P, *nu, *c;
        double P_, nu_, c_;
    } cases[] = {
        {"10", "95", "5", "-2", 95, 5, 2},
        {"0.25", "99", "", "1.5", 99, 0, 1.5},
        {"3.0", "68.27", "12", "-0.5", 68.27, 12, 0.5},
        {"1", "90", "300", "1", 90, 300, 1},
    };
    std::vector<EventRow> rows(31);
    double S2 = 0.0, S4 = 0.0;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        // Events count from 1, so the index is raised before use and row 0 stays empty. After the
        // loop i is the number of events that ComputeTotal takes.
        EventRow& r = rows[std::size_t(++i)];
        r = row(c.L, c.P, "", c.nu, c.c);
        EXPECT_TRUE(ComputeEventRow(r, Modes{}, true, {}).empty());
        const double u = ControlNumber(QString::fromLatin1(c.L)) / k(c.P_, c.nu_);
        EXPECT_NEAR(r.u, u, 1e-12 * u);
        EXPECT_NEAR(r.R, c.c_ * u, 1e-12 * u);
        EXPECT_FALSE(r.cell[7].isEmpty());
        S2 += r.R * r.R;
        // An event with infinite degrees of freedom adds to the sum of squares but nothing to the
        // Welch-Satterthwaite denominator; dividing by its 0 would spoil the sum.
        if (c.nu_ > 0)
            S4 += std::pow(r.R, 4) / c.nu_;
    }
    const Total t = ComputeTotal(rows, i, Modes{}, {});
    EXPECT_NEAR(t.u, std::sqrt(S2), 1e-12);
    // The stored figure is a sample size, one more than the effective degrees of freedom, hence
    // the + 1.
    EXPECT_NEAR(t.storedDof, S2 * S2 / S4 + 1.0, 1e-9);
    // A response typed against a negative coefficient gives the stress
    // uncertainty and keeps the coefficient.
    EventRow typed = row("", "", "", "", "-2");
    typed.cell[7] = QStringLiteral("0.4");
    // The division uses the size of the coefficient: 0.4 / 2 = 0.2, not -0.2, which would be
    // refused as a standard uncertainty.
    ResponseUncertaintyTyped(typed);
    EXPECT_EQ(typed.cell[4], "0.2");
    EXPECT_EQ(typed.cell[6], "-2");
}

TEST_F(StressEventsTest, RefusedEntriesComeBackWithTheirEarlierText) {
    struct Case {
        EventRow r;
        int col;
        const char* title;
        const char* text;
    } cases[] = {
        {row("1", "95", "", "-2", "1"), 5, "Inappropriate Degrees of Freedom",
         "Degrees of freedom must be greater than zero."},
        {row("-1", "95", "", "", "1"), 2, "Inappropriate Confidence Limits",
         "Limits must be greater than zero."},
        {row("1", "150", "", "", "1"), 3, "Inappropriate Confidence Level",
         "Confidence must be between zero and 100."},
        {row("", "95", "-1", "", "1"), 4, "Inappropriate Sigma",
         "Standard uncertainty must be greater than zero."},
        {row("abc", "95", "", "", "1"), 2, "Illegal Entry", nullptr},
        {row("1", "95", "", "", "abc"), 6, "Illegal Entry", nullptr},
    };
    for (Case& c : cases) {
        // The last argument is the text a refused cell goes back to. "3" differs from every
        // refused entry in the table, so finding it in the cell proves the replacement.
        const auto refused = ComputeEventRow(c.r, Modes{}, c.col == 2, QStringLiteral("3"));
        // An assertion that ends the test, because the next lines read element 0.
        ASSERT_EQ(refused.size(), 1u) << c.title;
        EXPECT_EQ(refused[0].column, c.col);
        EXPECT_EQ(refused[0].title, c.title);
        // For entries that are not numbers the case gives no message, and just the column, the
        // title and the restored text are checked.
        if (c.text) {
            EXPECT_EQ(refused[0].text, c.text);
        }
        EXPECT_EQ(c.r.cell[std::size_t(c.col)], "3") << c.title;
    }
}

// Degrees of freedom below zero are refused in both views, and nothing else:
// as a sample size that is a size between 0 and 1; a size of 1 is no degree of
// freedom (infinite), 1.5 is half a degree of freedom and 0 (none given) stays
// infinite, as 0.5 typed as degrees of freedom is half a degree.
TEST_F(StressEventsTest, DegreesOfFreedomBelowZeroAreRefusedInBothViews) {
    // The second flag false makes column 5 a sample size n, with n - 1 degrees of freedom. So
    // "0.5" means -0.5 and is refused here, while the same text is accepted as degrees of freedom.
    const Modes sizes{false, false};
    const struct {
        const char* typed;
        bool asDof;
        bool refused;
    } cases[] = {
        {"0.5", false, true}, {"0.01", false, true}, {"-2", false, true}, {"1", false, false},
        {"1.5", false, false}, {"0", false, false},  {"", false, false},  {"-0.5", true, true},
        {"0.5", true, false},  {"0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.asDof ? " dof" : " size"));
        EventRow r = row("1", "95", "", c.typed, "1");
        const auto refused = ComputeEventRow(r, c.asDof ? Modes{} : sizes, true, QStringLiteral("11"));
        // An accepted entry has no refusal to inspect, so the loop moves on before element 0 is
        // read.
        if (!c.refused) {
            EXPECT_TRUE(refused.empty());
            continue;
        }
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].column, 5);
        // Each view speaks of what it shows.
        EXPECT_EQ(refused[0].title,
                  c.asDof ? "Inappropriate Degrees of Freedom" : "Inappropriate Sample Size");
        EXPECT_EQ(refused[0].text, c.asDof ? "Degrees of freedom must be greater than zero."
                                           : "The sample size must be 1 or more.");
        EXPECT_EQ(r.cell[5], "11");
    }
    // A size of 1 is the normal distribution: 1 at 95 % is 1.96 standard uncertainties.
    EventRow one = row("1", "95", "", "1", "1");
    ComputeEventRow(one, sizes, true, {});
    EXPECT_NEAR(one.u, 1.0 / 1.959963984540054, 1e-12);
}

TEST_F(StressEventsTest, EventsCombineWithWelchSatterthwaite) {
    std::vector<EventRow> rows(31);
    rows[1] = row("", "", "3", "10", "1");
    rows[2] = row("", "", "4", "", "1");
    // The rows must be computed before the total, which combines their computed values and not
    // just the texts. The uncertainties are typed here, so limitEntered is false.
    for (int i : {1, 2})
        ComputeEventRow(rows[std::size_t(i)], Modes{}, false, {});
    const Total t = ComputeTotal(rows, 2, Modes{}, QStringLiteral("mV"));
    EXPECT_DOUBLE_EQ(t.u, 5.0);
    EXPECT_EQ(t.uText, "5.0 mV");  // two significant digits, as the rows keep
    // The second event has infinite degrees of freedom and leaves the denominator at 3^4 / 10 =
    // 8.1. 625 / 8.1 = 77.16 is stored as 78.16 and shown as 77.
    EXPECT_NEAR(t.storedDof, 625.0 / 8.1 + 1.0, 1e-9);
    EXPECT_EQ(t.dofText, "77");
    // The same events at 1e77 times the size: the fourth powers leave the range of a double.
    std::vector<EventRow> large(31);
    large[1] = row("", "", "3e77", "10", "1");
    large[2] = row("", "", "4e77", "", "1");
    for (int i : {1, 2})
        ComputeEventRow(large[std::size_t(i)], Modes{}, false, {});
    // The common size cancels, so the result must match the small events. Formed directly,
    // (3e77)^4 = 8.1e309 is already infinite in a double and the quotient would be infinity over
    // infinity.
    EXPECT_NEAR(ComputeTotal(large, 2, Modes{}, {}).storedDof, 625.0 / 8.1 + 1.0, 1e-9);
    // No finite degrees of freedom: infinite.
    rows[1].cell[5].clear();
    // The row is not computed again after its cell is cleared, so the total has to take the
    // degrees of freedom from the cell's current text.
    const Total inf = ComputeTotal(rows, 2, Modes{}, QString());
    // Infinite is stored as 0, outside the rule of degrees of freedom plus one.
    EXPECT_EQ(inf.storedDof, 0.0);
    EXPECT_EQ(inf.dofText, QString(QChar(0x221E)));
    // The combination takes the unrounded response uncertainties.
    std::vector<EventRow> one(31);
    one[1] = row("1", "100", "", "", "1");
    ComputeEventRow(one[1], Modes{}, true, {});
    EXPECT_EQ(one[1].cell[7], "0.58");
    // Summing the shown 0.58 instead of 0.57735 would miss this tolerance by far.
    EXPECT_NEAR(ComputeTotal(one, 1, Modes{}, {}).u, 1.0 / std::sqrt(3.0), 1e-12);
    // +-0.003 at 95 %: the row shows 0.0015306 with two significant digits,
    // and so does the total, never 0.002.
    one[1] = row("0.003", "95", "", "", "1");
    ComputeEventRow(one[1], Modes{}, true, {});
    EXPECT_EQ(one[1].cell[4], "0.0015");
    EXPECT_EQ(one[1].cell[7], "0.0015");
    const Total limitRule = ComputeTotal(one, 1, Modes{}, QStringLiteral("V"));
    EXPECT_EQ(limitRule.decimals, 4);
    EXPECT_EQ(limitRule.uText, "0.0015 V");
}

TEST_F(StressEventsTest, ColumnsSwitchBetweenTheirTwoForms) {
    std::vector<EventRow> rows(31);
    rows[1] = row("1", "95.00", "", "4", "1");
    rows[2] = row("1", "", "", "", "1");
    rows[3] = row("1", "95.00", "", "1", "1");
    // False turns degrees of freedom into sample sizes by adding one, 4 to 5 and 1 to 2; true
    // takes it off again. A blank means infinite and must stay blank, not become 1.
    SwitchDegreesOfFreedom(rows, 3, false);
    EXPECT_EQ(rows[1].cell[5], "5");
    EXPECT_EQ(rows[2].cell[5], "");
    EXPECT_EQ(rows[3].cell[5], "2");
    SwitchDegreesOfFreedom(rows, 3, true);
    EXPECT_EQ(rows[1].cell[5], "4");
    EXPECT_EQ(rows[3].cell[5], "1");
    // The factor depends on column 5, so this comes after the switch back: Modes{} reads the 4 as
    // degrees of freedom. The blank level of row 2 does not return as a blank; it becomes 0.00 and
    // then 0.
    ShowCoverageFactors(session.ErrorFlag, rows, 2, Modes{});
    // Student's t at 95 % with 4 degrees of freedom: 2.776445.
    EXPECT_EQ(rows[1].cell[3], "2.7764");
    EXPECT_EQ(rows[2].cell[3], "0.00");
    ShowConfidenceLevels(rows, 2, Modes{});
    EXPECT_EQ(rows[1].cell[3], "95.00");
    EXPECT_EQ(rows[2].cell[3], "0");
}

TEST_F(StressEventsTest, TablesFillTheRowsAndStoringGivesThemBack) {
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.stress.StressEventCount = 2;
    analysis.stress.StressEventName[1] = QStringLiteral("Shipping");
    analysis.stress.StressLimit[1] = 2.0;
    analysis.stress.StressLimitFormat[1] = QStringLiteral("#,##0.0");
    // -1 marks the limits as the quantity entered, so the uncertainty is derived from them on
    // reading. The mark has to survive storing.
    analysis.stress.StressLimitEntered[1] = -1;
    analysis.stress.StressConfidence[1] = 95.0;
    analysis.stress.StressConfidenceFormat[1] = QStringLiteral("##0.00");
    // The table keeps the sample size whichever view is open: 11 reads as 10 degrees of freedom or
    // as size 11. The 1 stored for the second event leaves none, and its cell comes up blank.
    analysis.stress.StressDegFreedom[1] = 11.0;
    analysis.stress.StressResponseCoefficient[1] = 1.0;
    analysis.stress.StressResponseCoefficientFormat[1] = QStringLiteral("#,##0.0");
    analysis.stress.StressDegFreedom[2] = 1.0;
    analysis.stress.StressEventName[2] = QStringLiteral("Handling");
    // Reading also computes the rows, so the checks below need no call of ComputeEventRow.
    auto rows = EventRowsFromTables(analysis.stress, analysis.records.SUParameter, true);
    EXPECT_EQ(rows[1].cell[5], "10");
    EXPECT_EQ(rows[2].cell[5], "");
    EXPECT_EQ(EventRowsFromTables(analysis.stress, analysis.records.SUParameter, false)[1].cell[5],
              "11");
    // 2 / t(0.95, 10) = 2 / 2.228139.
    EXPECT_NEAR(rows[1].u, 2.0 / 2.228138851986, 1e-9);
    EXPECT_EQ(rows[1].cell[4], "0.90");
    const Total t = ComputeTotal(rows, 2, Modes{}, {});
    const QString storedDofText =
        StoreEvents(analysis.stress, analysis.records.SUParameter,
                    session.StressMemory.degreesOfFreedomFormats, rows, t, true);
    EXPECT_EQ(analysis.stress.StressEventCount, 2);
    EXPECT_EQ(analysis.stress.StressDegFreedom[1], 11.0);
    EXPECT_EQ(analysis.stress.StressLimit[1], 2.0);
    EXPECT_EQ(analysis.stress.StressLimitEntered[1], -1);
    EXPECT_NEAR(analysis.stress.StressTotalUncertainty, 2.0 / 2.228138851986, 1e-9);
    // Only the first event has an uncertainty, so the combination gives back its own 10 degrees of
    // freedom.
    EXPECT_EQ(storedDofText, "10");
    // A description in row 5 alone makes five events.
    std::vector<EventRow> fifth(31);
    fifth[5].cell[1] = QStringLiteral("Drop");
    // The count is the position of the last filled row, not the number of filled ones. Blank rows
    // before it are stored too, which clears the earlier name of event 1.
    EXPECT_EQ(LastFilledRow(fifth), 5);
    StoreEvents(analysis.stress, analysis.records.SUParameter,
                session.StressMemory.degreesOfFreedomFormats, fifth, Total{}, true);
    EXPECT_EQ(analysis.stress.StressEventCount, 5);
    EXPECT_EQ(analysis.stress.StressEventName[1], "");
    EXPECT_EQ(analysis.stress.StressEventName[5], "Drop");
}

// Half a degree of freedom kept from a file: both views show the nu and n
// the uncertainty is computed with, and a switch changes no number.
TEST_F(StressEventsTest, AFractionalDegreeOfFreedomShowsAndComputesAlikeInBothViews) {
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    analysis.stress.StressEventCount = 1;
    analysis.stress.StressLimit[1] = 0.003;
    analysis.stress.StressLimitFormat[1] = QStringLiteral("#,##0.000");
    analysis.stress.StressLimitEntered[1] = -1;
    analysis.stress.StressConfidence[1] = 95.0;
    analysis.stress.StressConfidenceFormat[1] = QStringLiteral("##0.00");
    analysis.stress.StressDegFreedom[1] = 1.5;
    analysis.stress.StressResponseCoefficient[1] = 1.0;
    analysis.stress.StressResponseCoefficientFormat[1] = QStringLiteral("#,##0.0");
    const double u = 0.003 / boost::math::quantile(boost::math::students_t(0.5), 0.975);
    // Pins the size of the reference itself. Rounding half a degree of freedom up to 1 would give
    // 0.003 / 12.706 = 0.000236, and taking it as none 0.00153, so either slip stands out.
    ASSERT_NEAR(u, 0.000018, 0.0000005);

    auto dofRows = EventRowsFromTables(analysis.stress, analysis.records.SUParameter, true);
    auto sizeRows = EventRowsFromTables(analysis.stress, analysis.records.SUParameter, false);
    EXPECT_EQ(dofRows[1].cell[5], "0.5");
    EXPECT_EQ(sizeRows[1].cell[5], "1.5");
    EXPECT_NEAR(dofRows[1].u, u, 1e-12);
    EXPECT_NEAR(sizeRows[1].u, u, 1e-12);
    // A single event keeps its own degrees of freedom in the total, and the text must not round
    // 0.5 to a whole number.
    EXPECT_EQ(ComputeTotal(dofRows, 1, Modes{}, {}).dofText, "0.5");

    // Dof view to sample size and back, each recomputed as the view does.
    SwitchDegreesOfFreedom(dofRows, 1, false);
    EXPECT_EQ(dofRows[1].cell[5], "1.5");
    // The modes have to follow the switch: the cell now reads 1.5 as a sample size, and Modes{}
    // would take it for 1.5 degrees of freedom.
    EXPECT_TRUE(ComputeEventRow(dofRows[1], Modes{false, false}, true, {}).empty());
    EXPECT_NEAR(dofRows[1].u, u, 1e-12);
    SwitchDegreesOfFreedom(dofRows, 1, true);
    EXPECT_EQ(dofRows[1].cell[5], "0.5");
    EXPECT_TRUE(ComputeEventRow(dofRows[1], Modes{}, true, {}).empty());
    EXPECT_NEAR(dofRows[1].u, u, 1e-12);
}

TEST_F(StressEventsTest, TheReportComputesFromTheTablesAndWritesNothing) {
    analysis.stress.StressEventCount = 1;
    analysis.stress.StressEventName[1] = QStringLiteral("Shipping");
    analysis.stress.StressUncertainty[1] = 0.5;
    analysis.stress.StressUncertaintyFormat[1] = QStringLiteral("#,##0.0");
    analysis.stress.StressResponseCoefficient[1] = 2.0;
    analysis.stress.StressResponseCoefficientFormat[1] = QStringLiteral("#,##0");
    // A marker value in the main table: it must still be 42 after the report has computed its
    // total, 0.5 times the coefficient 2 = 1.0.
    analysis.mainTable.rows[10].ErrorSourceDegFreedom = 42.0;
    const StressReportData d = ComputeStressForReport(analysis, session);
    EXPECT_EQ(d.count, 1);
    EXPECT_DOUBLE_EQ(d.total.u, 1.0);
    EXPECT_EQ(d.rows[1].cell[7], "1.0");
    EXPECT_EQ(analysis.mainTable.rows[10].ErrorSourceDegFreedom, 42.0);
}

}  // namespace

namespace {

// References: t(0.975, 10) = 2.228139; 100 tDistribution(2, 10) = 92.6612;
// 92.919604 with 11 and 92.344718 with 9 degrees of freedom.
TEST(StressMainRowTest, TheRowKeepsItsConfidenceOrItsLimits) {
    GroupsUnderTest g;
    struct Case {
        // Either the confidence c or the limits L is given and the other is 0 and gets derived; d
        // is the stored sample size, 0 for infinite. The uncertainty passed is 1, so the expected
        // limits are the factor itself. A d of 5000 must use the normal factor: Student's t with
        // 4999 would give about 1.9604, outside the tolerance.
        double c, L, d;
        double limits, confidence;
        const char* dof;
    } cases[] = {
        {95.0, 0.0, 11.0, 2.228138851986, 95.0, "10"},
        {95.0, 0.0, 0.0, 1.959963984540, 95.0, "\u221E"},
        {95.0, 0.0, 5000.0, 1.959963984540, 95.0, "\u221E"},
        {95.0, 0.0, 1.0, 1.959963984540, 95.0, "0"},
        // 100 %: the uniform factor sqrt 3, finite degrees of freedom or not.
        {100.0, 0.0, 11.0, 1.732050807569, 100.0, "10"},
        {100.0, 0.0, 0.0, 1.732050807569, 100.0, "\u221E"},
        {0.0, 2.0, 11.0, 2.0, 92.661197, "10"},
        {0.0, 2.0, 11.5, 2.0, 92.919604, nullptr},
        {0.0, 2.0, 10.5, 2.0, 92.344718, nullptr},
    };
    // The last two cases fix how a fractional d is rounded: to the nearest whole number with
    // halves going to the even one, before one is taken off. 11.5 becomes 12 and gives 11 degrees
    // of freedom, 10.5 becomes 10 and gives 9. Subtracting first would give 10 for both. The event
    // rows, in contrast, keep fractions.
    for (const Case& c : cases) {
        const MainRow m = stress::StressMainRow(g.session.ErrorFlag, 1.0, c.c, c.L, c.d);
        EXPECT_NEAR(m.limits, c.limits, 1e-6) << c.d;
        EXPECT_NEAR(m.confidence, c.confidence, 1e-4) << c.d;
        if (c.dof) {
            EXPECT_EQ(stress::StressMainRowDofText(1.0, c.d), QString::fromUtf8(c.dof)) << c.d;
        }
    }
    // With an uncertainty of 0 the text is empty, even though 11 is stored.
    EXPECT_EQ(stress::StressMainRowDofText(0.0, 11.0), "");
}

}  // namespace
