// The correlation tables of contexts "Main" and "Operator" through the class
// of each context, without the window: what a store writes, what the compare
// finds, what the restore brings back and what the pairs list shows.
#include <gtest/gtest.h>

#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"
#include "worksheets/correlation/CorrelationContexts.h"

namespace {

// Each test starts from a freshly reset analysis with the comma and dot as number signs, gets a
// context object from makeCorrelationSources and checks the groups' tables directly. The tests
// call saveCopies before the stores they mean to judge, because changed() compares with that saved
// state and restore() goes back to it.
class CorrelationContextsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        // Comes last because it takes the settings, which by now hold the number signs and the
        // home folder.
        ResetAnalysis(g.analysis, g.session, g.settings);
    }
    // Suffixes count from 1 as the sample tables do: numbered("x", 3) gives x1, x2, x3, so sample
    // k of a pair ends in k. With n at 0 the list is empty.
    static QStringList numbered(const QString& stem, int n) {
        QStringList out;
        for (int k = 1; k <= n; ++k)
            out << stem + QString::number(k);
        return out;
    }

    OwnedGroups g;
    // Built from g.settings, so it must stay declared after g. Members are destroyed in reverse
    // order, so it also goes before the settings it refers to.
    NumberSettingsOf numbers_{g.settings};
};

// The decimals follow the size of the value: 1.0 gets one, 0.5 three, 0.0004 five, and 5e-7 goes
// over to an exponent with three decimals. The sign does not change the format.
TEST_F(CorrelationContextsTest, PairsListFormats) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1.0"},   {0.5, "0.500"},      {-0.25, "-0.250"},  {0.0004, "0.00040"},
        {-1.0, "-1.0"}, {0.123456, "0.123"}, {5e-7, "5.000E-7"}, {-2.5e-7, "-2.500E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pairsListCoefficientText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Reading and accepting are separate: "1.5" reads as 1.5 but is refused, being above 1. An empty
// box or a lone "-" counts as 0 and is accepted, so a number can be typed sign first. Text after a
// blank is ignored ("0.5 x" is 0.5), while text joined to the digits spoils the whole entry
// ("0.35abc" reads 0 and is refused).
TEST_F(CorrelationContextsTest, CoefficientBoxReadsATypedNumber) {
    const struct {
        const char* text;
        double value;
        bool accepted;
    } cases[] = {
        {"", 0.0, true},     {"  0.5", 0.5, true},    {"-0.4", -0.4, true}, {".25", 0.25, true},
        {"1", 1.0, true},    {"0.35abc", 0.0, false}, {"abc", 0.0, false},  {"1.5", 1.5, false},
        {"-3", -3.0, false}, {"2E-7", 2e-7, true},    {"-", 0.0, true},     {"0.5 x", 0.5, true},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        // Checked for refused texts too: 1.5 and -3 come back unclamped, so the range rule lies in
        // isCoefficientText alone.
        EXPECT_DOUBLE_EQ(coefficientBoxNumber(t), c.value) << c.text;
        EXPECT_EQ(isCoefficientText(t), c.accepted) << c.text;
    }
    // Where the comma is the decimal sign, "0,5" is a half, not 0.
    g.settings.DecimalSeparator = QStringLiteral(",");
    // The thousands sign moves to the dot, since a comma left here would stand for both signs.
    g.settings.ThousandsSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(g.settings);
    EXPECT_DOUBLE_EQ(coefficientBoxNumber(QStringLiteral("0,5")), 0.5);
    EXPECT_TRUE(isCoefficientText(QStringLiteral("-0,25")));
}

TEST_F(CorrelationContextsTest, MainListsTheTwelveSourcesAndIndexesByTableRow) {
    // This label becomes the name of the twelfth source. Without one the source reads "User
    // Defined", as the test of all 66 pairs shows.
    g.analysis.root.UserWorksheetLabels[1] = QStringLiteral("Fixture drift");
    auto main = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"));
    const QStringList names = main->sourceNames();
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), "SU bias");
    EXPECT_EQ(names[1], "MTE bias");
    EXPECT_EQ(names[10], "Stress response");
    EXPECT_EQ(names[11], "Fixture drift");
    // The offset lies between the window's pair numbers, which count from 1, and the table's rows,
    // which count from 0. The names list and store() use the table's rows directly: names[10] is
    // row 10.
    EXPECT_EQ(main->indexOffset(), 1);
    EXPECT_FALSE(main->findsPairByName());

    main->saveCopies();
    // A PairEntry holds the first source's samples, the second's, the compensating mark and the
    // coefficient, in that order.
    main->store(10, 11, PairEntry{{}, {}, false, 0.3});
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(10, 11), 0.3);
    // A pair lives only in the upper triangle, row below column; the mirrored element must stay
    // untouched.
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(11, 10), 0.0);
    const PairsListing l = main->listPairs();
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0][0], "Stress response");
    EXPECT_EQ(l.rows[0][1], "Fixture drift");
    // The first source is a heading between \H and \h, and each partner follows on an indented
    // line with its coefficient. Every line, the last included, ends in CR LF.
    EXPECT_EQ(l.markup, "\\HStress response\\h\r\n  Fixture drift:  0.300\r\n");
}

TEST_F(CorrelationContextsTest, MainCompensatingPairStoresTheNegatedCoefficient) {
    auto main = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"));
    main->saveCopies();
    main->store(0, 1, PairEntry{{}, {}, true, 0.4});
    // A set mark is stored as -1, not 1, and the 0.4 handed in lands in the table as -0.4.
    EXPECT_EQ(g.analysis.correlation.MainPairCompensating.at(0, 1), -1);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.4);
    EXPECT_EQ(main->listPairs().rows.at(0)[2], "-0.400");
    // load returns the coefficient with its stored sign, so a caller gets -0.4 along with the mark
    // and not the 0.4 that was entered.
    const PairEntry shown = main->load(0, 1);
    EXPECT_TRUE(shown.compensating);
    EXPECT_DOUBLE_EQ(shown.coefficient, -0.4);
    EXPECT_TRUE(main->changed());

    // An empty grid stores a count of 0 and leaves the bound alone, but still
    // the mark and the coefficient.
    main->store(2, 3, PairEntry{{}, {}, false, -0.2});
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 3), 0);
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 0);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(2, 3), -0.2);
}

// MainPairSampleCount is one bound shared by all pairs, while MainPairCounts holds the count of
// each pair. Storing 10 samples and then 3 lowers the pair's count to 3 but leaves the bound at
// 10, since another pair may need that room.
TEST_F(CorrelationContextsTest, MainSamplesKeepTheirBoundAndCancelBringsThemBack) {
    auto main = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"));
    main->saveCopies();
    main->store(2, 5, PairEntry{numbered("x", 10), numbered("y", 10), false, 0.0});
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 10);
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 5), 10);
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(2, 5, 10), "y10");
    main->store(2, 5, PairEntry{numbered("a", 3), numbered("b", 3), false, 0.0});
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 10);
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 5), 3);
    // The list must be cut at the pair's own count. Read up to the shared bound of 10, it would
    // run past the three samples.
    EXPECT_EQ(main->load(2, 5).first, numbered("a", 3));
    EXPECT_TRUE(main->changed());

    main->restore();
    // The shared bound is part of the saved state as well, so it falls back to 0 together with the
    // count.
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 0);
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 5), 0);
    EXPECT_FALSE(main->changed());
}

TEST_F(CorrelationContextsTest, MainCancelKeepsEverySampleReadFromAFile) {
    // 60 samples, more than the sample grid's 50 rows.
    g.analysis.correlation.MainPairSampleCount = 60;
    // The last argument is the highest sample number, inclusive, so at(4, 7, 60) is valid.
    g.analysis.correlation.MainPairSamplesX.redim(12, 12, 60);
    g.analysis.correlation.MainPairSamplesY.redim(12, 12, 60);
    g.analysis.correlation.MainPairCounts.at(4, 7) = 60;
    for (int k = 1; k <= 60; ++k) {
        g.analysis.correlation.MainPairSamplesX.at(4, 7, k) = QString::number(k);
        // The second source holds twice the first, so a restore that mixed up the two tables would
        // show: sample 60 is "60" in X and "120" in Y.
        g.analysis.correlation.MainPairSamplesY.at(4, 7, k) = QString::number(2 * k);
    }
    auto main = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"));
    main->saveCopies();
    main->store(4, 7, PairEntry{numbered("x", 2), numbered("y", 2), false, 0.1});
    main->restore();
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(4, 7), 60);
    // Sample 55 lies beyond the grid's 50 rows, so it can only come back if the copies cover the
    // whole table and not just what the grid can show.
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesX.at(4, 7, 55), "55");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(4, 7, 60), "120");
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 60);
}

TEST_F(CorrelationContextsTest, MainCompareFindsAPairThatIsNotOnShow) {
    auto main = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"));
    g.analysis.correlation.MainCorrelation.at(3, 9) = 0.25;
    main->saveCopies();
    // An empty entry equals what a reset analysis already holds at (0, 1), so this store must not
    // count as a change.
    main->store(0, 1, PairEntry{});
    EXPECT_FALSE(main->changed());
    // The pair last stored is (0, 1), yet the change at (3, 9) must be found: the compare runs
    // over the whole table.
    main->writeCoefficient(3, 9, 0.5);
    EXPECT_TRUE(main->changed());
    main->restore();
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(3, 9), 0.25);

    // A changed sample text counts, letter case included.
    g.analysis.correlation.MainPairCounts.at(6, 8) = 1;
    g.analysis.correlation.MainPairSamplesX.at(6, 8, 1) = QStringLiteral("a");
    main->saveCopies();
    g.analysis.correlation.MainPairSamplesX.at(6, 8, 1) = QStringLiteral("A");
    EXPECT_TRUE(main->changed());
    // The lower triangle is never a pair of the table.
    main->restore();
    g.analysis.correlation.MainCorrelation.at(9, 3) = 0.7;
    // The restore above has undone the "A", so the element at (9, 3) is the only difference left.
    EXPECT_FALSE(main->changed());
}

// Twelve sources give 11 + 10 + ... + 1 = 66 pairs. Each source heads the pairs with those after
// it, so the twelfth, which has none after it, gets no heading and there are 11.
TEST_F(CorrelationContextsTest, MainListsAll66PairsUnderElevenHeadings) {
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j <= 11; ++j)
            g.analysis.correlation.MainCorrelation.at(i, j) = 0.01 * (i + 1);
    const PairsListing l =
        makeCorrelationSources(g.analysis, g.session, QStringLiteral("Main"))->listPairs();
    EXPECT_EQ(l.rows.size(), 66u);
    EXPECT_EQ(l.markup.count(QStringLiteral("\\H")), 11);
    EXPECT_FALSE(l.markup.contains(QStringLiteral("\\HUser Defined\\h")));
    EXPECT_EQ(l.rows.back()[0], "Stress response");
    EXPECT_EQ(l.rows.back()[1], "User Defined");
    storePairsTable(g.session.CorrelationPairsTable, l);
    // The table is turned against the listing: the first index is the field (1 and 2 the names, 3
    // the coefficient) and the second is the pair, both from 1. l.rows[0][2] thus becomes at(3,
    // 1), and ub1() is the number of pairs.
    EXPECT_EQ(g.session.CorrelationPairsTable.ub1(), 66);
    EXPECT_EQ(g.session.CorrelationPairsTable.at(1, 1), "SU bias");
    EXPECT_EQ(g.session.CorrelationPairsTable.at(2, 1), "MTE bias");
    EXPECT_EQ(g.session.CorrelationPairsTable.at(3, 1), "0.010");
}

// This context has a single pair, addressed as (1, 2), so its coefficient is one number and not a
// table.
TEST_F(CorrelationContextsTest, OperatorStoresOnePairAndListsItOnThreeLines) {
    auto op = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Operator"));
    EXPECT_EQ(op->sourceNames(), (QStringList{"Subject Parameter", "Measuring Parameter"}));
    op->saveCopies();
    op->store(1, 2, PairEntry{{"1.2", "1.4"}, {"2.0", "2.1"}, false, 0.0});
    // The first flag is the sample count, the second the compensating mark, which becomes -1 when
    // set.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelationFlags, (IntegerPair{2, 0}));
    // The first index picks the source and the second the sample, both from 1.
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorPairData.at(2, 2), "2.1");
    // Samples stored, coefficient 0: nothing is listed.
    const PairsListing none = op->listPairs();
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(none.markup.isEmpty());
    storePairsTable(g.session.CorrelationPairsTable, none);
    // Storing an empty listing must still leave a table with a readable bound, here 0.
    EXPECT_EQ(g.session.CorrelationPairsTable.ub1(), 0);

    op->store(1, 2, PairEntry{{"1.2", "1.4"}, {"2.0", "2.1"}, true, 0.5});
    EXPECT_DOUBLE_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, -0.5);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelationFlags[1], -1);
    const PairsListing one = op->listPairs();
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0],
              (std::array<QString, 3>{"Subject Parameter", "Measuring Parameter", "-0.500"}));
    // Unlike Main's list, the coefficient stands on a line of its own and no line end follows it.
    EXPECT_EQ(one.markup, "\\HSubject Parameter\\h\r\n  Measuring Parameter:  \r\n-0.500");
}

TEST_F(CorrelationContextsTest, OperatorCompensatingMarkAloneIsAChangeAndRestoreBringsAllBack) {
    g.analysis.operatorWorksheet.OperatorCorrelation = 0.3;
    g.analysis.operatorWorksheet.OperatorCorrelationFlags = {2, 0};
    g.analysis.operatorWorksheet.OperatorPairData.redim(2, 2);
    g.analysis.operatorWorksheet.OperatorPairData.at(1, 1) = QStringLiteral("5");
    g.analysis.operatorWorksheet.OperatorPairData.at(1, 2) = QStringLiteral("6");
    g.analysis.operatorWorksheet.OperatorPairData.at(2, 1) = QStringLiteral("7");
    g.analysis.operatorWorksheet.OperatorPairData.at(2, 2) = QStringLiteral("8");
    auto op = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Operator"));
    op->saveCopies();
    PairEntry shown = op->load(1, 2);
    EXPECT_EQ(shown.first, (QStringList{"5", "6"}));
    EXPECT_EQ(shown.second, (QStringList{"7", "8"}));
    // Storing back just what load returned must not count as a change, or merely showing a pair
    // would mark the analysis as edited.
    op->store(1, 2, shown);
    EXPECT_FALSE(op->changed());

    // The mark alone: +0.3 shown, checked, stores -0.3 with the flag.
    shown.compensating = true;
    op->store(1, 2, shown);
    EXPECT_TRUE(op->changed());
    op->restore();
    EXPECT_DOUBLE_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, 0.3);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelationFlags, (IntegerPair{2, 0}));
    EXPECT_EQ(op->load(1, 2).second, (QStringList{"7", "8"}));
    EXPECT_FALSE(op->changed());

    // A sample text changed in place counts too.
    op->store(1, 2, PairEntry{{"5", "6"}, {"7", "9"}, false, 0.3});
    // The count, the mark and the coefficient equal the saved ones; only the last sample differs,
    // "9" for "8".
    EXPECT_TRUE(op->changed());
}

TEST_F(CorrelationContextsTest, OperatorCancelKeepsSamplesBeyondFifty) {
    g.analysis.operatorWorksheet.OperatorCorrelationFlags = {70, 0};
    g.analysis.operatorWorksheet.OperatorPairData.redim(2, 70);
    for (int k = 1; k <= 70; ++k)
        g.analysis.operatorWorksheet.OperatorPairData.at(1, k) =
            g.analysis.operatorWorksheet.OperatorPairData.at(2, k) = QString::number(k);
    auto op = makeCorrelationSources(g.analysis, g.session, QStringLiteral("Operator"));
    op->saveCopies();
    // Cuts 70 samples down to one, so sample 66 below can only come from the copies.
    op->store(1, 2, PairEntry{{"1"}, {"1"}, false, 0.2});
    op->restore();
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelationFlags[0], 70);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorPairData.at(2, 66), "66");
}

TEST_F(CorrelationContextsTest, UserEnvironmentAndSystemListTheirSourcesAndTakeCoefficients) {
    g.analysis.root.RootVariableCount = 4;
    // Names count from 1; the empty element 0 only fills the place and is not listed as a source.
    g.analysis.root.RootVariableNames = QStringList{QString(), "a", "b", "c", "d"};
    auto user = makeCorrelationSources(g.analysis, g.session, QStringLiteral("User"));
    EXPECT_EQ(user->sourceNames(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(user->findsPairByName());
    // The coefficient goes into the table at the pair, the mirrored element
    // stays; a pair outside the sources writes nothing; Cancel restores.
    user->saveCopies();
    user->writeCoefficient(2, 4, 0.5);
    // With four sources, 9 is past the last one and 0 in the next call is before the first. Both
    // writes must be dropped without touching the table.
    user->writeCoefficient(4, 9, 0.7);
    user->writeCoefficient(0, 1, 0.7);
    EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(2, 4), 0.5);
    EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(4, 2), 0.0);
    EXPECT_DOUBLE_EQ(user->load(2, 4).coefficient, 0.5);
    EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(0, 1), 0.0);
    EXPECT_TRUE(user->changed());
    user->restore();
    EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(2, 4), 0.0);
    EXPECT_FALSE(user->changed());
    EXPECT_EQ(makeCorrelationSources(g.analysis, g.session, QStringLiteral("Environment"))
                  ->sourceNames()
                  .size(),
              10);

    // The caption takes the module's number from the session, so it is set first.
    g.session.CurrentModule = 3;
    EXPECT_EQ(makeCorrelationSources(g.analysis, g.session, QStringLiteral("System"))->caption(),
              "Correlation Analysis for Module 3");

    // Context names are matched with their letter case. An unknown name still gives a usable
    // object, one that lists no sources and ignores every write.
    auto unknown = makeCorrelationSources(g.analysis, g.session, QStringLiteral("main"));
    EXPECT_TRUE(unknown->sourceNames().isEmpty());
    EXPECT_EQ(unknown->caption(), "Correlation Analysis");
    // A copy of the whole table, so that a stray write at any element shows, not only one at (0,
    // 1).
    const DoubleTable2 before = g.analysis.correlation.MainCorrelation;
    unknown->store(0, 1, PairEntry{{}, {}, false, 0.9});
    unknown->writeCoefficient(0, 1, 0.9);
    EXPECT_EQ(g.analysis.correlation.MainCorrelation, before);
}

}  // namespace
