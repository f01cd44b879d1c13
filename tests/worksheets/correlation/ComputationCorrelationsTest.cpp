// The correlation worksheet in context "Computation": the rows of one slot
// of the computation error worksheet as its sources, what a store writes
// into the slot's pair tables, what the compare finds, what the restore
// brings back (of this slot only), the pairs list, and the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <cmath>

#include "core/ComputationErrors.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/EntryHelpers.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Context name that selects the computation error rows as sources. The same string goes to
// makeCorrelationSources, to ShowCorrelationWorksheet and into the session, so all three have to
// agree.
const QString kComputation = QStringLiteral("Computation");

// Tests fill g's tables directly, then either work the window or call the sources' saveCopies,
// store, changed and restore by hand, and read the tables back. The source and pair indices passed
// to the tables are 1-based, with the smaller row first in a pair.
class ComputationCorrelationsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both separators are fixed before they are put into use, because the tests compare texts
        // such as "0.4" and "-0.250" that would otherwise follow other settings.
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.CorrelationContext = kComputation;
        // Empty names mean that no pair is preselected, so a window opened on the rows starts on
        // pair (1, 2).
        g.session.CorrelationFirstSource = g.session.CorrelationSecondSource = QString();
    }
    // Rows 1 to names.size() of slot m, each with u = 0.5 |c| (N 3, D 0).
    void rows(int m, const QStringList& names, const std::vector<double>& c = {}) {
        // Table rows count from 1 while the list counts from 0, hence names[r - 1].
        for (int r = 1; r <= int(names.size()); ++r) {
            g.analysis.notes.ComputationDescription.at(m, r) = names[r - 1];
            g.analysis.computation.ComputationCalcCount.at(m, r) = 3;
            g.analysis.computation.ComputationDecimalDigits.at(m, r) = 0;
            // Rows beyond the end of c get coefficient 1, so a test that doesn't care about the
            // uncertainties can leave c out.
            g.analysis.computation.ComputationCoefficient.at(m, r) =
                r <= int(c.size()) ? c[std::size_t(r - 1)] : 1.0;
        }
        // Computing the slot also sets its row count, which the worksheet uses to decide how many
        // sources to list. It therefore has to run after the rows are filled.
        computation::ComputeComputationSlot(g.analysis, m);
        // A failed ASSERT returns from this helper only, which is also why the helper must return
        // void.
        ASSERT_EQ(g.analysis.computation.ComputationRowCount[std::size_t(m)], names.size());
    }
    // Gives stem1 to stemN as texts: numbered("2.", 3) is "2.1", "2.2", "2.3". With n = 0 the list
    // is empty.
    static QStringList numbered(const QString& stem, int n) {
        QStringList out;
        for (int k = 1; k <= n; ++k)
            out << stem + QString::number(k);
        return out;
    }
    // Pair (i, j) of slot m holds the samples given.
    void samples(int m, int i, int j, const QStringList& x, const QStringList& y) {
        // The length of x sets the count for both lists, so y needs at least as many entries.
        const int n = int(x.size());
        // The text tables are grown only when their third bound is below n, and their contents are
        // kept, so samples stored earlier for other pairs of the slot survive.
        // ComputationPairSampleCount is not touched here; a test that depends on it sets it
        // itself.
        for (TextTable3* t : {&g.analysis.computation.ComputationPairSamplesX[std::size_t(m)],
                              &g.analysis.computation.ComputationPairSamplesY[std::size_t(m)]})
            if (t->ub2() < n)
                t->resizeKeep(30, 30, n);
        g.analysis.computation.ComputationPairCounts.at(m, i, j) = qint16(n);
        for (int k = 1; k <= n; ++k) {
            g.analysis.computation.ComputationPairSamplesX[std::size_t(m)].at(i, j, k) = x[k - 1];
            g.analysis.computation.ComputationPairSamplesY[std::size_t(m)].at(i, j, k) = y[k - 1];
        }
    }
    // Reads one grid column down to its last filled row. A blank cell above that row comes back as
    // an empty text, so gaps show up in a comparison.
    static QStringList shownSamples(const CorrelationWorksheet& w, int column) {
        QStringList out;
        for (int r = 1; r <= LastFilledRow(w.SS, column); ++r)
            out << w.SS->cellText(r, column);
        return out;
    }

    OwnedGroups g;
    // Has to stay below g: members are initialised in the order they are declared, and this one
    // takes g.settings.
    NumberSettingsOf numbers_{g.settings};
};

TEST_F(ComputationCorrelationsTest, SlotTwelveListsItsRowsAndOpensOnTheStoredPair) {
    g.session.CurrentModule = 12;
    rows(12, {"A", "B", "C"});
    // Coefficients are written at (smaller row, larger row) only; the listing does not read the
    // mirrored cell.
    g.analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.4;
    g.analysis.computation.ComputationCorrelations.at(12, 2, 3) = -0.25;
    {
        // The window is built directly here, without the modal call, so the test can look at it
        // between steps. The inner block destroys it before the second window opens.
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        ASSERT_EQ(w.VariableList->count(), 3);
        EXPECT_EQ(w.VariableList->item(0)->text(), "A");
        EXPECT_EQ(w.VariableList->item(1)->text(), "B");
        EXPECT_EQ(w.VariableList->item(2)->text(), "C");
        EXPECT_EQ(w.windowTitle(), "Correlation Analysis");
        EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{1, 2}));
        EXPECT_DOUBLE_EQ(g.session.CorrelationCoefficient, 0.4);
        // The box shows the plain number, while the pairs list below pads the same value to three
        // decimals.
        EXPECT_EQ(w.CoefficientBox->text(), "0.4");
        EXPECT_TRUE(w.SS->isEnabled());
        EXPECT_TRUE(w.chk->isEnabled());
        EXPECT_EQ(w.ss_Pairs->cellText(1, 1), "A");
        EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.400");
        EXPECT_EQ(w.ss_Pairs->cellText(2, 1), "B");
        EXPECT_EQ(w.ss_Pairs->cellText(2, 2), "C");
        EXPECT_EQ(w.ss_Pairs->cellText(2, 3), "-0.250");
        // Exit with 1 is Cancel. As nothing was edited, it must close without asking whether to
        // keep changes.
        w.mnu_Exit_Click(1);
        EXPECT_TRUE(ui_->prompts.empty());
    }
    // The pair the opener preselects is found by the rows' names, smaller row first.
    g.session.CorrelationFirstSource = QStringLiteral("C");
    // The names are given in reverse, C before B, and still have to lead to pair (2, 3).
    g.session.CorrelationSecondSource = QStringLiteral("B");
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{2, 3}));
    EXPECT_EQ(w.CoefficientBox->text(), "-0.25");

    // With one row there is no pair to start on.
    g.analysis.computation.ComputationRowCount[12] = 1;
    // A value other than zero is planted so that the check below proves saveCopies cleared it.
    g.session.CorrelationCoefficient = 0.7;
    makeCorrelationSources(g.analysis, g.session, kComputation)->saveCopies();
    EXPECT_DOUBLE_EQ(g.session.CorrelationCoefficient, 0.0);
}

TEST_F(ComputationCorrelationsTest, CompensatingPairStoresTheNegatedCoefficientThatTheTotalUses) {
    g.session.CurrentModule = 12;
    rows(12, {"Scale", "Offset"}, {0.6, 0.8});  // u 0.3 and 0.4
    {
        // ShowCorrelationWorksheet returns only once its window has closed, so the steps run in
        // the driver's callback while it is open. The check of driver.seen matters: if no window
        // came up, the expectations inside the callback would never have run.
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* w) {
            // The mark is set before the number is typed, since the sign of the stored value
            // depends on it: 0.3 with the mark on becomes -0.3.
            w->chk->setChecked(true);
            w->CoefficientBox->setText(QStringLiteral("0.3"));
            // The list that the typing rebuilds shows the coefficient as stored.
            EXPECT_EQ(w->ss_Pairs->cellText(1, 3), "-0.300");
            w->mnu_Exit_Click(0);
        });
        EXPECT_TRUE(
            ShowCorrelationWorksheet(g.groups(), servicesOver(g.groups()), nullptr, kComputation));
        EXPECT_EQ(driver.seen, 1);
    }
    // A set mark is stored as -1, not 1.
    EXPECT_EQ(g.analysis.computation.ComputationPairCompensating.at(12, 1, 2), -1);
    EXPECT_DOUBLE_EQ(g.analysis.computation.ComputationCorrelations.at(12, 1, 2), -0.3);
    EXPECT_TRUE(g.session.AnalysisChanged);
    // sqrt(0.3^2 + 0.4^2 + 2 (-0.3) 0.3 0.4) = sqrt(0.178)
    EXPECT_NEAR(computation::ComputeComputationSlot(g.analysis, 12).value, 0.42190046219457975,
                1e-15);
    {
        // Reopening must undo the negation: stored -0.3 with mark -1 shows as 0.3 with the box
        // checked. Cancel then finds no difference, so the round trip alone doesn't count as an
        // edit.
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        EXPECT_TRUE(w.chk->isChecked());
        EXPECT_EQ(w.CoefficientBox->text(), "0.3");
        EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "-0.300");
        w.mnu_Exit_Click(1);
        EXPECT_TRUE(ui_->prompts.empty());
    }

    // Checked with -0.3 typed stores +0.3; an empty grid stores a count of 0
    // and leaves the sample bound alone.
    auto c = makeCorrelationSources(g.analysis, g.session, kComputation);
    c->saveCopies();
    c->store(1, 2, PairEntry{{}, {}, true, -0.3});
    EXPECT_DOUBLE_EQ(g.analysis.computation.ComputationCorrelations.at(12, 1, 2), 0.3);
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(12, 1, 2), 0);
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 0);
    // The sign of the cross term has turned: 0.09 + 0.16 + 2 (0.3) 0.3 0.4 = 0.322, against 0.178
    // before.
    EXPECT_NEAR(computation::ComputeComputationSlot(g.analysis, 12).value, std::sqrt(0.322), 1e-15);
}

TEST_F(ComputationCorrelationsTest, TwelveSamplesRaiseTheBoundAndKeepEveryOtherPairsSamples) {
    g.session.CurrentModule = 12;
    rows(12, {"A", "B", "C"});
    // A second slot is filled so that growing the tables for slot 12 can be seen to leave slot 3
    // alone.
    rows(3, {"P", "Q", "R"});
    g.analysis.computation.ComputationPairSampleCount = 8;
    // The first samples are "11" to "18" and the second "2.1" to "2.8", so each text tells its
    // list and its position.
    samples(12, 1, 2, numbered("1", 8), numbered("2.", 8));
    samples(3, 1, 3, numbered("3", 8), numbered("4", 8));
    // Copied before the window opens, so that slot 3's whole table can be compared afterwards.
    const TextTable3 otherX = g.analysis.computation.ComputationPairSamplesX[3];
    {
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* w) {
            EXPECT_EQ(w->SS->cellText(8, 2), "2.8");
            w->choosePair(1, 3);
            for (int k = 1; k <= 12; ++k) {
                w->SS->setCellText(k, 1, QString::number(k));
                // The second column is 3k - 1, an exact line through the samples: k = 12 gives 35.
                w->SS->setCellText(k, 2, QString::number(3 * k - 1));
            }
            // Works out the coefficient from the samples in the grid, and must come before the
            // exit with 0 that stores the pair.
            w->ComputeSampleCorrelation();
            w->mnu_Exit_Click(0);
        });
        EXPECT_TRUE(
            ShowCorrelationWorksheet(g.groups(), servicesOver(g.groups()), nullptr, kComputation));
        EXPECT_EQ(driver.seen, 1);
    }
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 12);
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(12, 1, 3), 12);
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesX[12].at(1, 3, 12), "12");
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesY[12].at(1, 3, 12), "35");
    // Samples 1 to 12 on a straight line: the coefficient is 1.
    EXPECT_NEAR(g.analysis.computation.ComputationCorrelations.at(12, 1, 3), 1.0, 1e-15);
    // The pair that was left keeps its own count of 8 although the common bound has risen to 12.
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(12, 1, 2), 8);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(g.analysis.computation.ComputationPairSamplesX[12].at(1, 2, k),
                  "1" + QString::number(k));
        EXPECT_EQ(g.analysis.computation.ComputationPairSamplesY[12].at(1, 2, k),
                  "2." + QString::number(k));
    }
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesX[3], otherX);
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(3, 1, 3), 8);

    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.choosePair(1, 3);
    EXPECT_EQ(shownSamples(w, 1), numbered("", 12));
}

TEST_F(ComputationCorrelationsTest, TwentySamplesReadFromAFileOfFiveRowsSurviveAnotherStore) {
    g.session.CurrentModule = 12;
    rows(12, numbered("row ", 5));
    samples(12, 1, 2, numbered("x", 20), numbered("y", 20));
    g.analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.5;
    const QString path = scratch(QStringLiteral("twenty.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(g.analysis, g.session, g.settings, path));
    // Clears the analysis, so that what is checked afterwards can only have come from the file.
    ResetAnalysis(g.analysis, g.session, g.settings);
    ASSERT_TRUE(ReadAnalysisFile(g.analysis, g.session, g.settings, path));
    // Set again after the reset and the read, because the sources are made for the slot in
    // CurrentModule.
    g.session.CurrentModule = 12;
    // The situation under test: after reading, the bound follows the five rows while pair (1, 2)
    // holds 20 samples. Code that sized or copied the tables by the bound would lose samples 6 to
    // 20.
    ASSERT_EQ(g.analysis.computation.ComputationPairSampleCount, 5);
    ASSERT_EQ(g.analysis.computation.ComputationPairCounts.at(12, 1, 2), 20);

    auto c = makeCorrelationSources(g.analysis, g.session, kComputation);
    c->saveCopies();
    // Three samples are fewer than the bound of 5, so the bound stays, and the text table must not
    // shrink to it either.
    c->store(2, 3, PairEntry{{"1", "2", "3"}, {"4", "5", "7"}, false, 0.9});
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 5);
    EXPECT_GE(g.analysis.computation.ComputationPairSamplesX[12].ub2(), 20);
    const PairEntry first = c->load(1, 2);
    EXPECT_EQ(first.first, numbered("x", 20));
    EXPECT_EQ(first.second, numbered("y", 20));
    EXPECT_EQ(c->load(2, 3).second, (QStringList{"4", "5", "7"}));
    EXPECT_TRUE(c->changed());
    c->restore();
    EXPECT_FALSE(c->changed());
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(12, 2, 3), 0);
    EXPECT_EQ(g.analysis.computation.ComputationCorrelations.at(12, 2, 3), 0.0);
    EXPECT_EQ(c->load(1, 2).first, numbered("x", 20));

    // A sample beyond the row count is compared like any other.
    g.analysis.computation.ComputationPairSamplesY[12].at(1, 2, 17) = QStringLiteral("y17 ");
    // Only a trailing blank differs, which shows that samples are compared as texts and not as
    // numbers.
    EXPECT_TRUE(c->changed());
    c->restore();
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesY[12].at(1, 2, 17), "y17");
}

TEST_F(ComputationCorrelationsTest, CancelWithoutRetainingRestoresThisSlotAndNoOther) {
    // Slots 4 and 12 hold different samples and coefficients for the same pair, so a restore that
    // wrote to the wrong slot would be noticed.
    rows(4, {"A", "B", "C"});
    rows(12, {"A", "B", "C"});
    samples(4, 1, 2, {"1", "2"}, {"3", "4"});
    g.analysis.computation.ComputationCorrelations.at(4, 1, 2) = 0.2;
    samples(12, 1, 2, {"5", "6", "7"}, {"8", "9", "10"});
    g.analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.5;
    g.analysis.computation.ComputationPairSampleCount = 3;
    const DoubleTable3 correlations = g.analysis.computation.ComputationCorrelations;
    const IntegerTable3 counts = g.analysis.computation.ComputationPairCounts,
                        flags = g.analysis.computation.ComputationPairCompensating;
    const SlotTextTables x = g.analysis.computation.ComputationPairSamplesX,
                         y = g.analysis.computation.ComputationPairSamplesY;
    // Cleared after the setup, so that a true value at the end could only come from the worksheet.
    g.session.AnalysisChanged = false;
    g.session.CurrentModule = 4;
    {
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* w) {
            EXPECT_EQ(w->windowTitle(), "Correlation Analysis for Module 4");
            EXPECT_EQ(w->SS->cellText(2, 2), "4");
            w->SS->setCellText(2, 2, QStringLiteral("4.0"));
            w->chk->setChecked(true);
            // Edits are spread over three pairs, so the restore has to reach beyond the pair on
            // show. The six samples here also exceed the bound of 3, which must come back as well.
            w->choosePair(2, 3);
            for (int k = 1; k <= 6; ++k) {
                w->SS->setCellText(k, 1, QString::number(k));
                w->SS->setCellText(k, 2, QString::number(k * k));
            }
            w->choosePair(1, 3);
            w->CoefficientBox->setText(QStringLiteral("-0.6"));
            w->mnu_Exit_Click(1);
        });
        // The answer has to be queued before the window is shown, because Cancel asks its question
        // inside that call.
        ui_->answers = {MsgAnswer::No};
        EXPECT_FALSE(
            ShowCorrelationWorksheet(g.groups(), servicesOver(g.groups()), nullptr, kComputation));
        EXPECT_EQ(driver.seen, 1);
    }
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Accept Changes");
    // A cancelled worksheet reports itself twice: the call returns false and ErrorFlag is set.
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 3);
    EXPECT_EQ(g.analysis.computation.ComputationCorrelations, correlations);
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts, counts);
    EXPECT_EQ(g.analysis.computation.ComputationPairCompensating, flags);
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesX, x);
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesY, y);
}

// Uses (5, 6), the last pair of six rows, which a loop ending one row early would skip.
TEST_F(ComputationCorrelationsTest, LastPairOfTheRowsIsComparedAndRestored) {
    g.session.CurrentModule = 7;
    rows(7, numbered("v", 6));
    samples(7, 5, 6, {"1", "2"}, {"3", "4"});
    g.analysis.computation.ComputationCorrelations.at(7, 5, 6) = 0.3;
    g.analysis.computation.ComputationPairSampleCount = 2;
    // Each case is an edit together with whether changed() must report it; restore has to undo it
    // in either case.
    const struct {
        const char* what;
        std::function<void(CorrelationSources&)> edit;
        bool change;
    } cases[] = {
        {"coefficient in its last bit",
         [](CorrelationSources& c) { c.writeCoefficient(5, 6, std::nextafter(0.3, 1.0)); }, true},
        {"mark", [](CorrelationSources& c) { c.store(5, 6, {{"1", "2"}, {"3", "4"}, true, -0.3}); },
         true},
        {"one sample retyped as 1.0",
         [](CorrelationSources& c) { c.store(5, 6, {{"1.0", "2"}, {"3", "4"}, false, 0.3}); },
         true},
        {"a sample more",
         [](CorrelationSources& c) {
             // Also raises the sample bound from 2 to 3, which the restore must lower again.
             c.store(5, 6, {{"1", "2", "5"}, {"3", "4", "6"}, false, 0.3});
         },
         true},
        {"the same pair stored again",
         [](CorrelationSources& c) { c.store(5, 6, c.load(5, 6)); }, false},
        {"only the sample bound raised",
         [](CorrelationSources& c) {
             // The nine samples raise the bound from 2 to 9, and the second store empties the pair
             // again. No pair differs then, so changed() is false, yet restore still has to bring
             // the bound back to 2.
             c.store(1, 2, {numbered("a", 9), numbered("b", 9), false, 0.0});
             c.store(1, 2, {{}, {}, false, 0.0});
         },
         false},
    };
    // Taken once before the loop, so every case is held against the starting state and not against
    // what the case before it left.
    const DoubleTable3 correlations = g.analysis.computation.ComputationCorrelations;
    const IntegerTable3 counts = g.analysis.computation.ComputationPairCounts,
                        flags = g.analysis.computation.ComputationPairCompensating;
    for (const auto& c : cases) {
        auto sources = makeCorrelationSources(g.analysis, g.session, kComputation);
        // Takes the copies that changed() compares with and restore() writes back, so it must come
        // before the edit.
        sources->saveCopies();
        c.edit(*sources);
        EXPECT_EQ(sources->changed(), c.change) << c.what;
        sources->restore();
        EXPECT_FALSE(sources->changed()) << c.what;
        EXPECT_EQ(g.analysis.computation.ComputationCorrelations, correlations) << c.what;
        EXPECT_EQ(g.analysis.computation.ComputationPairCounts, counts) << c.what;
        EXPECT_EQ(g.analysis.computation.ComputationPairCompensating, flags) << c.what;
        EXPECT_EQ(sources->load(5, 6), (PairEntry{{"1", "2"}, {"3", "4"}, false, 0.3})) << c.what;
        EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 2) << c.what;
    }
}

TEST_F(ComputationCorrelationsTest, SlotThirteenKeepsCountsMarksAndCoefficientsButNoSampleTexts) {
    g.session.CurrentModule = 13;
    // The row count is set directly, since this test fills no rows.
    g.analysis.computation.ComputationRowCount[13] = 3;
    const SlotTextTables x = g.analysis.computation.ComputationPairSamplesX;
    auto c = makeCorrelationSources(g.analysis, g.session, kComputation);
    c->saveCopies();
    c->store(2, 3, PairEntry{{"1", "2"}, {"3", "5"}, true, 0.4});
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(13, 2, 3), 2);
    EXPECT_EQ(g.analysis.computation.ComputationPairCompensating.at(13, 2, 3), -1);
    EXPECT_DOUBLE_EQ(g.analysis.computation.ComputationCorrelations.at(13, 2, 3), -0.4);
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 2);
    EXPECT_EQ(g.analysis.computation.ComputationPairSamplesX, x);
    // The stored count is 2, but without texts to read there are no samples to give back.
    EXPECT_TRUE(c->load(2, 3).first.isEmpty());
    EXPECT_TRUE(c->changed());
    c->restore();
    EXPECT_FALSE(c->changed());
    EXPECT_EQ(g.analysis.computation.ComputationPairCounts.at(13, 2, 3), 0);
    EXPECT_EQ(g.analysis.computation.ComputationPairSampleCount, 0);
}

TEST_F(ComputationCorrelationsTest, ThirtyRowsListTheirPairsUnderTheHeadingOfTheFirstRow) {
    g.session.CurrentModule = 12;
    rows(12, numbered("Row ", 30));
    // Fills the whole upper triangle: 30 * 29 / 2 = 435 pairs. Row 30 is never the first of a
    // pair, which leaves 29 headings.
    for (int i = 1; i < 30; ++i)
        for (int j = i + 1; j <= 30; ++j)
            g.analysis.computation.ComputationCorrelations.at(12, i, j) = 0.01 * i;
    const PairsListing all =
        makeCorrelationSources(g.analysis, g.session, kComputation)->listPairs();
    EXPECT_EQ(all.rows.size(), 435u);
    EXPECT_EQ(all.markup.count(QStringLiteral("\\H")), 29);
    EXPECT_FALSE(all.markup.contains(QStringLiteral("\\HRow 30\\h")));
    EXPECT_EQ(all.rows.front(), (std::array<QString, 3>{"Row 1", "Row 2", "0.010"}));
    EXPECT_EQ(all.rows.back(), (std::array<QString, 3>{"Row 29", "Row 30", "0.290"}));
    storePairsTable(g.session.CorrelationPairsTable, all);
    EXPECT_EQ(g.session.CorrelationPairsTable.ub1(), 435);
    // The column comes first and the pair second: column 2 of pair 435 is its second source.
    EXPECT_EQ(g.session.CorrelationPairsTable.at(2, 435), "Row 30");

    // Only non-zero coefficients, in order of the second row; the lower
    // triangle and rows past the count are no pairs.
    ResetAnalysis(g.analysis, g.session, g.settings);
    g.session.CurrentModule = 12;
    rows(12, {"A", "B", "C", "D"});
    // Row 5 lies past the four rows in use; the tables are made to cover it before (2, 5) is
    // written below.
    computation::coverPairRows(g.analysis.computation, 5);
    // Written before (1, 3) on purpose: the listing must still put C ahead of D.
    g.analysis.computation.ComputationCorrelations.at(12, 1, 4) = 0.5;
    g.analysis.computation.ComputationCorrelations.at(12, 1, 3) = 1.0;
    g.analysis.computation.ComputationCorrelations.at(12, 3, 2) = 0.7;
    g.analysis.computation.ComputationCorrelations.at(12, 2, 5) = 0.7;
    // Belongs to slot 11 and must not turn up in the list of slot 12.
    g.analysis.computation.ComputationCorrelations.at(11, 2, 3) = 0.7;
    const PairsListing some =
        makeCorrelationSources(g.analysis, g.session, kComputation)->listPairs();
    EXPECT_EQ(some.markup, "\\HA\\h\r\n  C:  1.0\r\n  D:  0.500\r\n");
    EXPECT_EQ(some.rows.size(), 2u);
}

TEST_F(ComputationCorrelationsTest, PicturesOfThirtyRowsWithAllPairs) {
    g.session.CurrentModule = 12;
    QStringList names;
    // Long names put the width of the lists to the test.
    for (int r = 1; r <= 30; ++r)
        names << QStringLiteral("Calculated variable %1 (temperature correction)").arg(r);
    rows(12, names);
    // No coefficient comes out as zero, so every pair qualifies for the list: sums divisible by 4
    // give -0.125, the others 0.03125 per row of distance, at most 29 * 0.03125 = 0.90625 for (1,
    // 30).
    for (int i = 1; i < 30; ++i)
        for (int j = i + 1; j <= 30; ++j)
            g.analysis.computation.ComputationCorrelations.at(12, i, j) =
                (i + j) % 4 == 0 ? -0.125 : 0.03125 * (j - i);
    // The first pair's coefficient comes from its samples.
    g.analysis.computation.ComputationCorrelations.at(12, 1, 2) = 0.0;
    samples(12, 1, 2, {"10.1", "10.4", "9.8", "10.0", "10.3", "9.9", "10.2", "10.1", "9.7"},
            {"20.3", "20.9", "19.5", "20.1", "20.4", "19.9", "20.6", "20.0", "19.6"});
    g.session.CorrelationFirstSource = names[0];
    g.session.CorrelationSecondSource = names[1];
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // Lets layout and painting finish before sizes are read and the picture is taken.
    QApplication::processEvents();
    EXPECT_LE(w.frameGeometry().width(), 1280);
    EXPECT_LE(w.frameGeometry().height(), 800);
    EXPECT_EQ(w.VariableList->count(), 30);
    // Holds whether or not (1, 2) is listed: row 434 is (29, 30) out of 434 pairs or (28, 30) out
    // of 435, and both end in the last name.
    EXPECT_EQ(w.ss_Pairs->cellText(434, 2), names[29]);
    EXPECT_EQ(w.Variable1Box->text(), names[0]);
    EXPECT_EQ(w.Variable2Box->text(), names[1]);
    EXPECT_EQ(w.SS->cellText(9, 1), "9.7");
    EXPECT_FALSE(w.CoefficientBox->text().isEmpty());
    // A scroll bar on a tab that is not showing counts as not visible, so the check only tells
    // something about the lists on show. It is therefore run once for each tab.
    auto noSideScroll = [&w] {
        for (QAbstractScrollArea* a : std::initializer_list<QAbstractScrollArea*>{
                 w.SS, w.ss_Pairs, w.VariableList, w.CoefficientList})
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
    };
    const QImage list = w.grab().toImage();
    expectShowsWindow(w, list);
    noSideScroll();
    saveScreenshot(list, QStringLiteral("correlation-computation-list.png"));
    w.tab_Lists->setCurrentIndex(1);
    // The switched tab needs its events handled before it is grabbed.
    QApplication::processEvents();
    const QImage pairs = w.grab().toImage();
    expectShowsWindow(w, pairs);
    noSideScroll();
    saveScreenshot(pairs, QStringLiteral("correlation-computation-pairs.png"));
    w.close();
}

}  // namespace
