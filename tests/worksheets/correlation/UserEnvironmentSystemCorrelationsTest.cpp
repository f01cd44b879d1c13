// The correlation worksheet in contexts "User", "Environment" and "System":
// what a store writes into each context's pair tables, the sample bound,
// what the compare finds and the restore brings back, the pairs list, the
// openers of the environment and user-defined worksheets with the totals
// they recompute, and the picture of the environment's 45 pairs.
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
#include <functional>
#include <vector>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/ModuleCorrelationTables.h"
#include "model/RootVariableTables.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Ten matches the environment's fixed grid of parameters, so one set of pair indices serves all
// three contexts, up to the last pair (9, 10).
constexpr int kSources = 10;
// The module whose tables the "System" accessors read; prepare() makes it the current module so
// that the sources under test work on the same one.
constexpr int kModule = 4;

// Appends consecutive numbers to the stem as text, with no padding: numbered("1", 8, 1) gives "11"
// to "18", and numbered("0.", 12) ends in "0.10", "0.11", "0.12".
QStringList numbered(const QString& stem, int n, int from = 1) {
    QStringList out;
    for (int k = from; k < from + n; ++k)
        out << stem + QString::number(k);
    return out;
}

// One context's tables as the test reads and fills them: ten sources named
// "S1" to "S10", a sample bound of 8 with sample arrays of 8.
struct ContextTables {
    const char* context;
    // Has to run after ResetAnalysis and before the accessors below or makeCorrelationSources are
    // used, because it names the sources and sizes the sample arrays.
    std::function<void()> prepare;
    // The accessors look their element up again on each call and hold no reference of their own,
    // so they stay right after a store or restore has resized the tables.
    std::function<double&(int, int)> coefficient;
    std::function<qint16&(int, int)> count;
    // The compensating mark of a pair: -1 when set, 0 when not.
    std::function<qint16&(int, int)> flag;
    // Indexed by first source, second source and sample number, all from 1; the upper bound of the
    // third index (ub2) is the room for samples that the tests compare with bound().
    std::function<TextTable3&()> x;
    std::function<TextTable3&()> y;
    // One bound is shared by all pairs of a context. For "Environment" it lives in the session and
    // not in the analysis, which matters once a file is read back.
    std::function<qint16&()> bound;
    // Empty sample grids store a count of 0; "User" stores none.
    bool emptyGridStoresCount;
};

// Over the groups the test hands its worksheet.
std::vector<ContextTables> contexts(Analysis& analysis, Session& session) {
    // The closures refer to the caller's analysis and session, so the vector must not outlive
    // them. The order counts too: the file round trip below picks "User" as [1] and "Environment"
    // as [2].
    return {
        {"System",
         [&] {
             session.CurrentModule = kModule;
             analysis.system.ModuleLastRow[kModule] = kSources;
             for (int i = 1; i <= kSources; ++i)
                 analysis.notes.ModuleParameterDescription.at(kModule, i) =
                     QStringLiteral("S%1").arg(i);
             // The restore has to bring this maximum back to kSources after a pair of twelve
             // samples has raised it to 12 or more.
             analysis.system.ModulePairSampleMax = kSources;
             CopyCorrelationArrays(analysis);
             analysis.system.ModulePairSampleCount[kModule] = 8;
             // Room for 30 by 30 sources, more than the ten in use; only the third size has to
             // agree with the sample count of 8 set above.
             analysis.system.ModulePairSamplesX[kModule].redim(30, 30, 8);
             analysis.system.ModulePairSamplesY[kModule].redim(30, 30, 8);
         },
         [&](int i, int j) -> double& {
             return analysis.system.ModuleCorrelations.at(kModule, i, j);
         },
         [&](int i, int j) -> qint16& {
             return analysis.system.ModulePairCounts.at(kModule, i, j);
         },
         [&](int i, int j) -> qint16& {
             return analysis.system.ModulePairCompensating.at(kModule, i, j);
         },
         [&]() -> TextTable3& { return analysis.system.ModulePairSamplesX[kModule]; },
         [&]() -> TextTable3& { return analysis.system.ModulePairSamplesY[kModule]; },
         [&]() -> qint16& { return analysis.system.ModulePairSampleCount[kModule]; }, true},
        {"User",
         [&] {
             analysis.root.RootVariableCount = kSources;
             // The names are written at indices 1 to 10 of a list, so the tables are brought to
             // size before the loop.
             ResizeErrorSourceTables(analysis, session, kSources);
             for (int i = 1; i <= kSources; ++i)
                 analysis.root.RootVariableNames[i] = QStringLiteral("S%1").arg(i);
             // The coefficients, counts and marks are sized together with the samples, since a
             // pair (i, j) is looked up in all of them with the same indices.
             analysis.root.UserCorrelation.redim(kSources, kSources);
             analysis.root.UserPairCounts.redim(kSources, kSources);
             analysis.root.UserPairCompensating.redim(kSources, kSources);
             analysis.root.UserPairSamplesX.redim(kSources, kSources, 8);
             analysis.root.UserPairSamplesY.redim(kSources, kSources, 8);
             analysis.root.UserPairSampleCount = 8;
         },
         [&](int i, int j) -> double& { return analysis.root.UserCorrelation.at(i, j); },
         [&](int i, int j) -> qint16& { return analysis.root.UserPairCounts.at(i, j); },
         [&](int i, int j) -> qint16& { return analysis.root.UserPairCompensating.at(i, j); },
         [&]() -> TextTable3& { return analysis.root.UserPairSamplesX; },
         [&]() -> TextTable3& { return analysis.root.UserPairSamplesY; },
         [&]() -> qint16& { return analysis.root.UserPairSampleCount; }, false},
        {"Environment",
         [&] {
             for (int i = 1; i <= kSources; ++i)
                 analysis.environment.EnvParamName[std::size_t(i)] = QStringLiteral("S%1").arg(i);
             // Only the sample arrays are sized here; the coefficient, count and mark tables are
             // used at the size ResetAnalysis leaves them.
             analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 8);
             analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 8);
             session.EnvironmentPairSampleCount = 8;
         },
         [&](int i, int j) -> double& {
             return analysis.environment.EnvCorrelationMatrix.at(i, j);
         },
         [&](int i, int j) -> qint16& {
             return analysis.environment.EnvironmentPairCounts.at(i, j);
         },
         [&](int i, int j) -> qint16& {
             return analysis.environment.EnvironmentPairCompensating.at(i, j);
         },
         [&]() -> TextTable3& { return analysis.environment.EnvironmentPairSamplesX; },
         [&]() -> TextTable3& { return analysis.environment.EnvironmentPairSamplesY; },
         [&]() -> qint16& { return session.EnvironmentPairSampleCount; }, true},
    };
}

// Fixture for the tests that run over all contexts. Each pass of a loop resets the analysis, calls
// prepare() and plants pairs with pair(), which writes straight into the tables, so that what the
// sources load, store and restore can be checked against known contents.
class SourceContextsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Takes the separators from the settings, so both must be set before this call; the
        // expected texts such as "6.0828" depend on the point as decimal separator.
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        session.CorrelationFirstSource = session.CorrelationSecondSource = QString();
    }
    // Pair (i, j) of the context holds the samples and the coefficient given.
    void pair(const ContextTables& c, int i, int j, const QStringList& x, const QStringList& y,
              double r) {
        // Neither the shared bound nor the compensating mark is touched here, so x must fit the
        // bound that prepare() set, and y must be at least as long as x.
        c.count(i, j) = qint16(x.size());
        for (int k = 1; k <= int(x.size()); ++k) {
            // The tables count samples from 1 and the lists from 0.
            c.x().at(i, j, k) = x[k - 1];
            c.y().at(i, j, k) = y[k - 1];
        }
        c.coefficient(i, j) = r;
    }
};

// Runs one sequence of stores against each context and then undoes it with a single restore. The
// steps build on each other: the listing expects exactly the pairs stored so far, and the final
// checks expect only the two planted ones.
TEST_F(SourceContextsTest, StoresBoundsComparesAndRestoresInEveryContext) {
    for (const ContextTables& c : contexts(analysis, session)) {
        SCOPED_TRACE(c.context);
        // Without a reset in every pass, the session's sample bound and the pairs of the previous
        // context would carry over.
        ResetAnalysis(analysis, session, settings);
        c.prepare();
        // Three samples under a bound of 8: the load below must return three texts and not pad
        // them to the bound.
        pair(c, 1, 2, {"1", "2", "3"}, {"4", "5", "7"}, 0.2);
        // This pair fills the bound exactly, with "1" to "8" against "11" to "18", so any loss
        // when the arrays grow or shrink shows at its end.
        pair(c, 4, 7, numbered("", 8), numbered("1", 8, 1), 0.6);
        const QString context = QString::fromLatin1(c.context);
        auto s = makeCorrelationSources(analysis, session, context);
        EXPECT_EQ(s->sourceNames(), numbered("S", kSources));
        // The copies must be taken before the first store, as changed() and restore() work against
        // them.
        s->saveCopies();
        EXPECT_EQ(s->load(1, 2), (PairEntry{{"1", "2", "3"}, {"4", "5", "7"}, false, 0.2}));

        // An empty sample grid: the mark and its sign on the coefficient are
        // stored, the bound stays; "User" keeps the pair's samples.
        s->store(1, 2, PairEntry{{}, {}, true, 0.3});
        // The mark is kept twice, as -1 in its own table and as the sign of the coefficient: a
        // compensating 0.3 goes in and -0.3 is stored.
        EXPECT_EQ(c.flag(1, 2), -1);
        EXPECT_DOUBLE_EQ(c.coefficient(1, 2), -0.3);
        // For "User" the count stays at the 3 planted samples, since an empty grid does not
        // overwrite it; the other two contexts record that the pair has none.
        EXPECT_EQ(c.count(1, 2), c.emptyGridStoresCount ? 0 : 3);
        EXPECT_EQ(c.bound(), 8);
        EXPECT_EQ(c.x().ub2(), 8);
        if (!c.emptyGridStoresCount) {
            EXPECT_EQ(s->load(1, 2).second, (QStringList{"4", "5", "7"}));
        }

        // A compensating 0.3 with a sample is stored and listed as -0.300.
        s->store(2, 3, PairEntry{{"1"}, {"2"}, true, 0.3});
        EXPECT_EQ(c.flag(2, 3), -1);
        EXPECT_DOUBLE_EQ(c.coefficient(2, 3), -0.3);
        const PairsListing listed = s->listPairs();
        // Of the 45 possible pairs only (1, 2), (2, 3) and (4, 7) have a coefficient other than
        // zero, and only these are listed, ordered by first source.
        ASSERT_EQ(listed.rows.size(), 3u);
        EXPECT_EQ(listed.rows[1], (std::array<QString, 3>{"S2", "S3", "-0.300"}));
        // Each first source gets one heading between \H and \h, and its partners follow as
        // indented lines with three decimals; lines end in CR LF.
        EXPECT_EQ(listed.markup,
                  "\\HS1\\h\r\n  S2:  -0.300\r\n\\HS2\\h\r\n  S3:  -0.300\r\n"
                  "\\HS4\\h\r\n  S7:  0.600\r\n");

        // Twelve samples raise the bound; the other pairs keep theirs; five
        // later leave the bound.
        s->store(1, 3, PairEntry{numbered("x", 12), numbered("y", 12), false, 0.9});
        // Growing from 8 to 12 resizes the arrays shared by all pairs, so the resize has to keep
        // what is already in them; the loads of pair (4, 7) below check that.
        EXPECT_EQ(c.bound(), 12);
        EXPECT_GE(c.x().ub2(), 12);
        EXPECT_EQ(c.y().at(1, 3, 12), "y12");
        if (context == QLatin1String("System")) {
            // The maximum over the modules must follow the bound of the single module upwards.
            EXPECT_GE(analysis.system.ModulePairSampleMax, 12);
        }
        EXPECT_EQ(s->load(4, 7).first, numbered("", 8));
        EXPECT_EQ(s->load(4, 7).second, numbered("1", 8));
        s->store(1, 3, PairEntry{numbered("x", 5), numbered("y", 5), false, 0.9});
        // The bound does not follow a shorter store down, as it serves the other pairs as well;
        // the pair's own count of 5 tells how many of its samples are valid.
        EXPECT_EQ(c.bound(), 12);
        EXPECT_EQ(c.count(1, 3), 5);

        // The last pair of the sources, (n - 1, n).
        s->store(kSources - 1, kSources, PairEntry{{"2"}, {"3"}, false, -0.45});
        // Reaching (9, 10) shows that loops over the pairs run to the last first source, n - 1,
        // and the last second source, n.
        EXPECT_DOUBLE_EQ(c.coefficient(kSources - 1, kSources), -0.45);
        EXPECT_EQ(s->listPairs().rows.back(), (std::array<QString, 3>{"S9", "S10", "-0.450"}));

        EXPECT_TRUE(s->changed());
        s->restore();
        EXPECT_FALSE(s->changed());
        // Restoring has to undo the resize as well as the contents: both the stored bound and the
        // arrays themselves go from 12 back to 8.
        EXPECT_EQ(c.bound(), 8);
        EXPECT_EQ(c.x().ub2(), 8);
        EXPECT_EQ(c.y().ub2(), 8);
        if (context == QLatin1String("System")) {
            EXPECT_EQ(analysis.system.ModulePairSampleMax, kSources);
        }
        EXPECT_EQ(s->load(1, 2), (PairEntry{{"1", "2", "3"}, {"4", "5", "7"}, false, 0.2}));
        // Pairs that held nothing when the copies were taken must be empty again, not merely the
        // two planted ones put right.
        EXPECT_EQ(c.count(1, 3), 0);
        EXPECT_EQ(c.coefficient(kSources - 1, kSources), 0.0);
        EXPECT_EQ(c.flag(2, 3), 0);
        EXPECT_EQ(s->listPairs().rows.size(), 2u);
    }
}

// Checks how fine the comparison in changed() is. Texts are compared as texts and coefficients bit
// for bit, while an entry below the diagonal does not count, as a pair is always held with the
// lower index first.
TEST_F(SourceContextsTest, OneSampleTextOrTheCoefficientsLastBitIsAChange) {
    const struct {
        const char* what;
        std::function<void(CorrelationSources&)> edit;
        bool change;
    } cases[] = {
        {"one sample text",
         [](CorrelationSources& s) {
             // Only the last text differs from the planted pair, "5" for "4"; the count, mark and
             // coefficient are equal, so the samples themselves have to be compared.
             s.store(9, 10, {{"1", "2"}, {"3", "5"}, false, 0.3});
         },
         true},
        {"1 retyped as 1.0",
         [](CorrelationSources& s) {
             // The two texts have the same value, yet the user's typing has changed and would be
             // saved differently, so a numeric comparison would be wrong here.
             s.store(9, 10, {{"1.0", "2"}, {"3", "4"}, false, 0.3});
         },
         true},
        {"the coefficient in its last bit",
         [](CorrelationSources& s) { s.writeCoefficient(9, 10, std::nextafter(0.3, 1.0)); }, true},
        {"the mark alone",
         [](CorrelationSources& s) {
             // The count and the sample texts stay as planted, so the difference can only be found
             // in the mark and the coefficient.
             s.store(9, 10, {{"1", "2"}, {"3", "4"}, true, -0.3});
         },
         true},
        {"the pair stored as it was", [](CorrelationSources& s) { s.store(9, 10, s.load(9, 10)); },
         false},
        {"the lower triangle", [](CorrelationSources& s) { s.writeCoefficient(10, 9, 0.8); },
         false},
    };
    for (const ContextTables& c : contexts(analysis, session)) {
        for (const auto& e : cases) {
            SCOPED_TRACE(std::string(c.context) + ": " + e.what);
            ResetAnalysis(analysis, session, settings);
            c.prepare();
            // The last pair is used on purpose: a comparison or copy that stops one source short
            // would miss each of these edits.
            pair(c, 9, 10, {"1", "2"}, {"3", "4"}, 0.3);
            auto s = makeCorrelationSources(analysis, session, QString::fromLatin1(c.context));
            s->saveCopies();
            e.edit(*s);
            // For the coefficient case the two values are about 5.6e-17 apart, so a comparison
            // with any usual tolerance would fail this line.
            EXPECT_EQ(s->changed(), e.change);
            s->restore();
            // Also holds for the edits that were no change, so restoring an unchanged set does no
            // harm to it.
            EXPECT_FALSE(s->changed());
            EXPECT_EQ(s->load(9, 10), (PairEntry{{"1", "2"}, {"3", "4"}, false, 0.3}));
        }
    }
}

// Drives the real window through edits of two pairs and leaves by Cancel with the answer No.
// Everything written while moving between pairs has to be taken back, including the enlarged
// sample arrays.
TEST_F(SourceContextsTest, CancelAnsweredNoInTheWindowBringsTheBoundAndTheSamplesBack) {
    for (const ContextTables& c : contexts(analysis, session)) {
        SCOPED_TRACE(c.context);
        ResetAnalysis(analysis, session, settings);
        c.prepare();
        pair(c, 1, 2, {"1", "2", "3"}, {"4", "5", "7"}, 0.2);
        // Cleared first, so that the check after the window has closed proves that a cancelled
        // session does not mark the analysis as changed.
        session.AnalysisChanged = false;
        session.CorrelationFirstSource = QStringLiteral("S1");
        session.CorrelationSecondSource = QStringLiteral("S2");
        // The driver has to exist before the window is shown: ShowCorrelationWorksheet does not
        // return until the window closes, and the edits are made from this callback meanwhile.
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* w) {
            // Row 3 is the third sample and column 2 the second source, so the "7" of pair (1, 2)
            // shows that the names in the session selected that pair.
            EXPECT_EQ(w->SS->cellText(3, 2), "7");
            w->choosePair(1, 3);
            // Twelve rows exceed the bound of 8, so keeping this pair needs larger arrays, which
            // the cancel then has to shrink again.
            for (int k = 1; k <= 12; ++k) {
                w->SS->setCellText(k, 1, QString::number(k));
                w->SS->setCellText(k, 2, QString::number(2 * k + 1));
            }
            w->ComputeSampleCorrelation();
            w->chk->setChecked(true);
            // Moving to another pair while (1, 3) has unsaved entries; the samples of (1, 2) must
            // come back untouched by them.
            w->choosePair(1, 2);
            EXPECT_EQ(w->SS->cellText(3, 2), "7");
            // The argument tells the two exits apart: 1 is Cancel, 0 is OK.
            w->mnu_Exit_Click(1);
        });
        // The answer is queued before the window opens, because the question is asked and answered
        // inside the call below.
        ui_->answers = {MsgAnswer::No};
        EXPECT_FALSE(ShowCorrelationWorksheet(groups_, servicesOver(groups_), nullptr,
                                              QString::fromLatin1(c.context)));
        EXPECT_EQ(driver.seen, 1);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Accept Changes");
        ui_->prompts.clear();
        // After a cancel the flag stays set for the caller to see; it is cleared at the end of the
        // pass so that it cannot affect the next context.
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_EQ(c.bound(), 8);
        EXPECT_EQ(c.x().ub2(), 8);
        EXPECT_EQ(c.count(1, 3), 0);
        EXPECT_EQ(c.coefficient(1, 3), 0.0);
        EXPECT_EQ(c.flag(1, 2), 0);
        EXPECT_EQ(c.count(1, 2), 3);
        EXPECT_EQ(c.y().at(1, 2, 3), "7");
        session.ErrorFlag = false;
    }
}

// Opens the "User" context with tables that are smaller than the number of root variables, and
// later prepares it with tables that are larger. In both directions the pairs that still exist
// keep their index, coefficient, mark and samples.
TEST_F(SourceContextsTest, UserTablesOfAnotherSizeKeepTheirPairsAtOpening) {
    analysis.root.RootVariableCount = 5;
    ResizeErrorSourceTables(analysis, session, 5);
    // Index 0 is an unused blank, so "a" is root variable 1 and "e" is 5.
    analysis.root.RootVariableNames = QStringList{QString(), "a", "b", "c", "d", "e"};
    // Tables for four root variables, as before a fifth was added.
    analysis.root.UserCorrelation.redim(4, 4);
    analysis.root.UserPairCounts.redim(4, 4);
    analysis.root.UserPairCompensating.redim(4, 4);
    analysis.root.UserCorrelation.at(1, 2) = 0.25;
    analysis.root.UserCorrelation.at(3, 4) = -0.5;
    analysis.root.UserPairCompensating.at(3, 4) = -1;
    analysis.root.UserPairCounts.at(1, 2) = 2;
    analysis.root.UserPairSampleCount = 2;
    analysis.root.UserPairSamplesX.redim(4, 4, 2);
    analysis.root.UserPairSamplesY.redim(4, 4, 2);
    analysis.root.UserPairSamplesX.at(1, 2, 1) = "1";
    analysis.root.UserPairSamplesX.at(1, 2, 2) = "2";
    analysis.root.UserPairSamplesY.at(1, 2, 1) = "3";
    analysis.root.UserPairSamplesY.at(1, 2, 2) = "5";
    session.CorrelationContext = QStringLiteral("User");
    // "c" and "d" are variables 3 and 4, so the window opens on the compensating pair with -0.5.
    session.CorrelationFirstSource = QStringLiteral("c");
    session.CorrelationSecondSource = QStringLiteral("d");
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(groups_),
                               CorrelationWorksheet::sourcesOf(groups_), servicesOver(groups_),
                               nullptr);
        w.show();
        // Growing from 4 to 5 changes the length of a row, so the entries must be carried over by
        // their pair of indices and not by their position in memory.
        EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 5);
        EXPECT_EQ(analysis.root.UserPairCounts.ub1(), 5);
        EXPECT_DOUBLE_EQ(analysis.root.UserCorrelation.at(1, 2), 0.25);
        // The session carries the signed value, while the window splits it: the box shows 0.5 and
        // the check box stands for the minus sign.
        EXPECT_DOUBLE_EQ(session.CorrelationCoefficient, -0.5);
        EXPECT_TRUE(w.chk->isChecked());
        EXPECT_EQ(w.CoefficientBox->text(), "0.5");
        EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.250");
        EXPECT_EQ(w.ss_Pairs->cellText(2, 3), "-0.500");
        // The pair of the new root variable takes samples like any other.
        w.choosePair(4, 5);
        // A single sample gives no coefficient of its own, as at least two pairs are needed, so
        // the 0.7 typed below is what gets stored.
        w.SS->setCellText(1, 1, "1");
        w.SS->setCellText(1, 2, "2");
        w.CoefficientBox->setText(QStringLiteral("0.7"));
        w.mnu_Exit_Click(0);
    }
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(analysis.root.UserCorrelation.at(4, 5), 0.7);
    EXPECT_EQ(analysis.root.UserPairSamplesY.at(4, 5, 1), "2");
    // Storing a pair of the new variable must not disturb samples that were there before the
    // tables grew.
    EXPECT_EQ(analysis.root.UserPairSamplesY.at(1, 2, 2), "5");
    EXPECT_EQ(analysis.root.UserPairCompensating.at(3, 4), -1);

    // Fewer root variables than the tables hold: the remaining pairs stay.
    analysis.root.RootVariableCount = 3;
    // Here saveCopies() alone fits the tables to the variables, with no window involved. Going
    // from 5 to 3 drops the pairs with variable 4 or 5, while (1, 2) stays.
    makeCorrelationSources(analysis, session, QStringLiteral("User"))->saveCopies();
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 3);
    EXPECT_DOUBLE_EQ(analysis.root.UserCorrelation.at(1, 2), 0.25);
    EXPECT_EQ(analysis.root.UserPairCounts.at(1, 2), 2);
}

TEST_F(SourceContextsTest, StoredPairsOfTheRootVariablesAndTheEnvironmentSurviveTheFile) {
    contexts(analysis, session)[1].prepare();
    contexts(analysis, session)[2].prepare();
    // Twelve samples go beyond the prepared bound of 8, and the mark turns the 0.75 into the -0.75
    // expected after reading.
    const PairEntry many{numbered("", 12), numbered("0.", 12), true, 0.75};
    // The trailing zero of "1.50" would be lost if samples were written to the file as numbers.
    const PairEntry one{{"1.50"}, {"2"}, false, -0.2};
    for (const char* context : {"User", "Environment"}) {
        auto s = makeCorrelationSources(analysis, session, QString::fromLatin1(context));
        s->saveCopies();
        s->store(1, 3, one);
        s->store(kSources - 1, kSources, many);
    }
    const QString path = scratch(QStringLiteral("pairs.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // Empties the analysis between writing and reading, so that whatever is loaded afterwards can
    // only come from the file.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    for (const char* context : {"User", "Environment"}) {
        SCOPED_TRACE(context);
        auto s = makeCorrelationSources(analysis, session, QString::fromLatin1(context));
        EXPECT_EQ(s->load(1, 3), (PairEntry{{"1.50"}, {"2"}, false, -0.2}));
        EXPECT_EQ(s->load(kSources - 1, kSources),
                  (PairEntry{numbered("", 12), numbered("0.", 12), true, -0.75}));
    }
    EXPECT_EQ(analysis.root.UserPairSampleCount, 12);
    // The file keeps no environment sample bound: a store of one sample
    // after reading it cuts no other pair's samples.
    auto env = makeCorrelationSources(analysis, session, QStringLiteral("Environment"));
    // Taken after the reading, so that the restore at the end goes back to the pairs from the file
    // and not to an earlier state.
    env->saveCopies();
    env->store(2, 5, one);
    // All twelve samples must survive although the pair just stored has only one; a bound taken
    // from that store alone would cut them.
    EXPECT_EQ(env->load(kSources - 1, kSources).second, numbered("0.", 12));
    env->restore();
    EXPECT_EQ(env->load(kSources - 1, kSources).first, numbered("", 12));
}

// Covers what is particular to modules: names come from the descriptions with the parameter name
// as fallback, the caption shows the module number, and tables too small for the rows are enlarged
// at opening.
TEST_F(SourceContextsTest, SystemListsTheModuleRowsUnderItsCaption) {
    session.CurrentModule = 7;
    analysis.system.ModuleLastRow[7] = 3;
    analysis.notes.ModuleParameterDescription.at(7, 1) = QStringLiteral("Gain");
    analysis.notes.ModuleParameterDescription.at(7, 2) = QStringLiteral("Offset");
    analysis.notes.ModuleParameterDescription.at(7, 3) = QStringLiteral("Drift");
    // A row without a description is listed by its parameter name.
    analysis.system.ModuleLastRow[7] = 4;
    analysis.system[7].row(4).ModuleParameterName = QStringLiteral("dT");
    // The tables of a new analysis do not reach the rows yet: the opening
    // makes room for them, every other module's pairs kept.
    analysis.system.ModuleCorrelations.at(2, 1, 1) = 0.5;
    // Set below the four rows, so that the opening has to raise it; the check after the window
    // expects at least 4.
    analysis.system.ModulePairSampleMax = 1;
    // The names are given in reverse, row 3 before row 2. The window must still open on {2, 3}, as
    // pairs are held with the lower index first.
    session.CorrelationFirstSource = QStringLiteral("Drift");
    session.CorrelationSecondSource = QStringLiteral("Offset");
    ModalWindowDriver<CorrelationWorksheet> driver([this](CorrelationWorksheet* w) {
        EXPECT_EQ(w->windowTitle(), "Correlation Analysis for Module 7");
        ASSERT_EQ(w->VariableList->count(), 4);
        EXPECT_EQ(w->VariableList->item(3)->text(), "dT");
        EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{2, 3}));
        w->CoefficientBox->setText(QStringLiteral("0.35"));
        w->mnu_Exit_Click(0);
    });
    EXPECT_TRUE(ShowCorrelationWorksheet(groups_, servicesOver(groups_), nullptr,
                                         QStringLiteral("System")));
    EXPECT_DOUBLE_EQ(analysis.system.ModuleCorrelations.at(7, 2, 3), 0.35);
    // An entry of module 2 shows that making room for module 7 keeps the other modules'
    // coefficients.
    EXPECT_DOUBLE_EQ(analysis.system.ModuleCorrelations.at(2, 1, 1), 0.5);
    EXPECT_GE(analysis.system.ModulePairSampleMax, 4);
    EXPECT_TRUE(session.AnalysisChanged);
}

// ---- the environment worksheet ----

class EnvironmentCorrelationsTest : public SourceContextsTest {
protected:
    void SetUp() override {
        SourceContextsTest::SetUp();
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        session.CurrentErrorSource = 9;
        session.FormControlCommand = 9;
    }
    // Typed standard uncertainties of 3 and 4 mV for parameters 1 and 2.
    void twoParameters() {
        analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
        analysis.environment.EnvParamName[2] = QStringLiteral("Humidity");
        for (int r : {1, 2}) {
            // With a coefficient of 1 each, the components equal these uncertainties, and without
            // correlation the total is sqrt(9 + 16) = 5.
            analysis.environment.EnvParamStdUncertainty[std::size_t(r)] = r == 1 ? 3.0 : 4.0;
            analysis.environment.EnvParamRecompute[std::size_t(r)] = true;
            analysis.environment.EnvParamCoefficient[std::size_t(r)] = 1;
        }
    }
};

TEST_F(EnvironmentCorrelationsTest, OkWithACoefficientGivesTheCorrelatedTotal) {
    twoParameters();
    analysis.environment.EnvParamName[5] = QStringLiteral("Vibration");
    AncillaryErrorWorksheet env(AncillaryErrorWorksheet::partsOf(groups_), servicesOver(groups_));
    env.show();
    QApplication::processEvents();
    // The field holds the root of the sum, not the sum: 5 and not 25.
    EXPECT_DOUBLE_EQ(analysis.environment.EnvTotalVariance, 5.0);
    // The names of other parameters passed by a previous use change nothing.
    session.CorrelationFirstSource = QStringLiteral("Vibration");
    session.CorrelationPairIndex = {3, 5};
    int seen = 0;
    {
        ModalWindowDriver<CorrelationWorksheet> driver([&seen, this](CorrelationWorksheet* w) {
            ++seen;
            // Ten entries, blank names included, on the pair (1, 2).
            EXPECT_EQ(w->VariableList->count(), 10);
            // List items count from 0, so this is parameter 3. Blank parameters keep their place,
            // so that a row in the list still gives the parameter's index.
            EXPECT_EQ(w->VariableList->item(2)->text(), "");
            EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{1, 2}));
            EXPECT_EQ(w->Variable1Box->text(), "Temperature");
            EXPECT_EQ(w->Index2Box->text(), "2");
            w->CoefficientBox->setText(QStringLiteral("0.5"));
            w->mnu_Exit_Click(0);
        });
        // Returns only after the window has closed and the total has been recomputed; the block
        // around it ends the first driver before the second one is set up.
        env.mnu_Correlations_Click();
    }
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 2), 0.5);
    // sqrt(3^2 + 4^2 + 2 (0.5) 3 4)
    EXPECT_NEAR(analysis.environment.EnvTotalVariance, std::sqrt(37.0), 1e-14);
    EXPECT_EQ(env.AncillarySigmaBox->text(), "6.0828");
    EXPECT_TRUE(env.CorrelationsEdited);

    // Cancel answered No leaves the total as it was.
    ModalWindowDriver<CorrelationWorksheet> cancel([](CorrelationWorksheet* w) {
        // Had this value been kept, the total would fall to sqrt(25 - 12) = sqrt(13), well away
        // from the sqrt(37) checked below.
        w->CoefficientBox->setText(QStringLiteral("-0.5"));
        w->mnu_Exit_Click(1);
    });
    ui_->answers = {MsgAnswer::No};
    env.mnu_Correlations_Click();
    // Unlike a direct call of ShowCorrelationWorksheet, which leaves the flag set after a cancel,
    // the menu command of this worksheet ends with it cleared.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(analysis.environment.EnvCorrelationMatrix.at(1, 2), 0.5);
    EXPECT_NEAR(analysis.environment.EnvTotalVariance, std::sqrt(37.0), 1e-14);
}

// Fills every pair the environment can have, with long names, to see that the lists hold them all
// and that both tabs fit the window without scrolling sideways.
TEST_F(EnvironmentCorrelationsTest, FortyFivePairsUnderNineHeadingsAndTheirPicture) {
    for (int i = 1; i <= 10; ++i)
        analysis.environment.EnvParamName[std::size_t(i)] =
            QStringLiteral("Ambient parameter %1 (reading)").arg(i);
    // No value comes out as zero, so all 10 * 9 / 2 = 45 pairs are listed. For example (1, 2) has
    // the sum 3 and gets -0.125, while (1, 3) has the sum 4 and gets 0.05 * 2 = 0.1.
    for (int i = 1; i < 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            analysis.environment.EnvCorrelationMatrix.at(i, j) =
                (i + j) % 3 == 0 ? -0.125 : 0.05 * (j - i);
    session.EnvironmentPairSampleCount = 6;
    analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 6);
    analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 6);
    analysis.environment.EnvironmentPairCounts.at(1, 2) = 6;
    const QStringList x{"20.1", "20.4", "19.8", "20.0", "20.3", "19.9"};
    const QStringList y{"45.2", "46.0", "44.1", "44.9", "45.7", "44.6"};
    for (int k = 1; k <= 6; ++k) {
        analysis.environment.EnvironmentPairSamplesX.at(1, 2, k) = x[k - 1];
        analysis.environment.EnvironmentPairSamplesY.at(1, 2, k) = y[k - 1];
    }
    // As the environment worksheet opens it.
    session.CorrelationContext = QStringLiteral("Environment");
    session.CorrelationFirstSource = analysis.environment.EnvParamName[1];
    session.CorrelationSecondSource = analysis.environment.EnvParamName[2];
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(groups_),
                           CorrelationWorksheet::sourcesOf(groups_), servicesOver(groups_),
                           nullptr);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(session.CorrelationPairsTable.ub1(), 45);
    EXPECT_EQ(w.ss_Pairs->cellText(45, 1), analysis.environment.EnvParamName[9]);
    EXPECT_EQ(w.ss_Pairs->cellText(45, 2), analysis.environment.EnvParamName[10]);
    // Row 46 must be blank: the list ends with the pair (9, 10) and has no leftover rows.
    EXPECT_EQ(w.ss_Pairs->cellText(46, 1), "");
    const QString markup = w.sources().listPairs().markup;
    // The count is case-sensitive, so the closing \h is not included. Nine headings for ten
    // parameters, as the tenth is never the first of a pair.
    EXPECT_EQ(markup.count(QStringLiteral("\\H")), 9);
    EXPECT_FALSE(markup.contains(QStringLiteral("\\H") + analysis.environment.EnvParamName[10]));
    EXPECT_EQ(w.SS->cellText(6, 2), "44.6");
    EXPECT_EQ(w.Variable2Box->text(), analysis.environment.EnvParamName[2]);
    EXPECT_LE(w.frameGeometry().width(), 1280);
    EXPECT_LE(w.frameGeometry().height(), 800);
    // Called once per tab, because the scroll bar of a list on the hidden tab reports itself as
    // not visible whatever its width.
    auto noSideScroll = [&w] {
        for (QAbstractScrollArea* a : std::initializer_list<QAbstractScrollArea*>{
                 w.SS, w.ss_Pairs, w.VariableList, w.CoefficientList})
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
    };
    const QImage list = w.grab().toImage();
    expectShowsWindow(w, list);
    noSideScroll();
    saveScreenshot(list, QStringLiteral("correlation-environment-list.png"));
    w.tab_Lists->setCurrentIndex(1);
    // Lets the newly shown tab lay itself out and paint before the picture is taken.
    QApplication::processEvents();
    const QImage pairs = w.grab().toImage();
    expectShowsWindow(w, pairs);
    noSideScroll();
    saveScreenshot(pairs, QStringLiteral("correlation-environment-pairs.png"));
    w.close();
}

// ---- the user-defined worksheet ----

class UserCorrelationsTest : public SourceContextsTest {
protected:
    // Sets up a product of two root variables. The component of each is its uncertainty times the
    // other's mean, 3 * 0.1 and 2 * 0.2, and the uncorrelated combination is sqrt(0.09 + 0.16) =
    // 0.5.
    void SetUp() override {
        SourceContextsTest::SetUp();
        // y = a*b, a = 2 (u 0.1) and b = 3 (u 0.2): components 0.3 and 0.4.
        analysis.root.RootVariableCount = 2;
        // Comes before the assignments below, which write to indices 1 and 2 of the tables it
        // sizes.
        ResizeErrorSourceTables(analysis, session, 2);
        analysis.root.RootVariableNames[1] = "a";
        analysis.root.RootVariableNames[2] = "b";
        analysis.root.RootStdUncertainty[1] = 0.1;
        analysis.root.RootStdUncertainty[2] = 0.2;
        analysis.root.RootStdUncertaintyFormat[1] = analysis.root.RootStdUncertaintyFormat[2] =
            "#,##0.0000";
        analysis.root.RootMeanValue[1] = 2;
        analysis.root.RootMeanValue[2] = 3;
        analysis.root.RootMeanValueFormat[1] = analysis.root.RootMeanValueFormat[2] = "#,##0.00";
        analysis.root.RootIncluded[1] = analysis.root.RootIncluded[2] = true;
        analysis.root.RootOffsetUnitFactor[1] = analysis.root.RootOffsetUnitFactor[2] = 1;
        analysis.root.UserParameterEquation = "y = a*b";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "V";
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        // A deferred deletion would otherwise wait for an event loop that the test does not return
        // to. Sending it here destroys the closed window while the groups it works on still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SourceContextsTest::TearDown();
    }
};

TEST_F(UserCorrelationsTest, OkWithACoefficientGivesTheCorrelatedCombination) {
    UserErrorWorksheet* u = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_NE(u, nullptr);
    u->mnu_Autocalc_Click();
    // Without a correct uncorrelated starting value the later checks would say nothing about the
    // correlation term, so the test stops here if it fails.
    ASSERT_NEAR(analysis.root.UserCombinedUncertainty, 0.5, 1e-12);
    session.CorrelationPairIndex = {1, 2};
    {
        ModalWindowDriver<CorrelationWorksheet> driver([](CorrelationWorksheet* w) {
            EXPECT_EQ(w->Variable1Box->text(), "a");
            EXPECT_EQ(w->Variable2Box->text(), "b");
            w->CoefficientBox->setText(QStringLiteral("0.5"));
            w->mnu_Exit_Click(0);
        });
        u->mnu_Correlations_Click();
        EXPECT_EQ(driver.seen, 1);
    }
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(analysis.root.UserCorrelation.at(1, 2), 0.5);
    // sqrt(0.3^2 + 0.4^2 + 2 (0.5) 0.3 0.4)
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, std::sqrt(0.37), 1e-12);
    // sqrt(0.37) is 0.60828, shown with the four decimals of the format set in SetUp.
    EXPECT_EQ(u->ErrorSigmaBox->text(), "0.6083");

    // A compensating pair without samples, kept by Cancel answered Yes.
    ModalWindowDriver<CorrelationWorksheet> compensating([](CorrelationWorksheet* w) {
        EXPECT_EQ(w->CoefficientBox->text(), "0.5");
        // Only the mark is changed and no sample is entered, so the sign has to reach the stored
        // coefficient without a computation from samples.
        w->chk->setChecked(true);
        w->mnu_Exit_Click(1);
    });
    // Yes keeps the edits, so Cancel then ends like OK: the pair is stored and the combination
    // recomputed.
    ui_->answers = {MsgAnswer::Yes};
    u->mnu_Correlations_Click();
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(analysis.root.UserCorrelation.at(1, 2), -0.5);
    EXPECT_EQ(analysis.root.UserPairCompensating.at(1, 2), -1);
    // The cross term changes its sign with the mark: 0.09 + 0.16 - 0.12 = 0.13.
    EXPECT_NEAR(analysis.root.UserCombinedUncertainty, std::sqrt(0.13), 1e-12);
}

}  // namespace
