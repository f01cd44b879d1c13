// The correlation worksheet driven through its controls: the pair it opens
// on in each context, its caption, OK, Cancel with its question and the
// close box, the "Main" and "Operator" pairs as the analyst enters them, and
// pictures of the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Exact wording of the question, compared in the Cancel, close box and Operator tests, so
// rewording the prompt fails all three.
const QString kRetain =
    QStringLiteral("Do you want to retain the changes you have made to the correlations?");

// Fixture that gives each test its own set of groups. A test fills the session and analysis in g
// first and constructs the worksheet afterwards, because the constructor already settles the
// caption, the pair and the lists from them. Results are then read back from g, and the questions
// asked are read from ui_->prompts, with the replies queued beforehand in ui_->answers.
class CorrelationWorksheetTest : public ShellTest {
protected:
    // The order matters: the separators go into the settings before useNumberSeparatorsOf reads
    // them, and ResetAnalysis comes last because it is handed the finished settings. Fixing both
    // separators lets the tests compare texts such as "0.250" literally.
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
    }
    // As the main screen's opener prepares it.
    void mainContext() {
        // Call this before constructing the worksheet; a context set later would miss the opening
        // logic that runs in the constructor.
        g.session.CorrelationContext = QStringLiteral("Main");
        g.session.CorrelationFirstSource = QStringLiteral("SU bias");
        g.session.CorrelationSecondSource = QStringLiteral("MTE bias");
    }
    // These two names are also the whole variable list the window is expected to show in this
    // context.
    void operatorContext() {
        g.session.CorrelationContext = QStringLiteral("Operator");
        g.session.CorrelationFirstSource = QStringLiteral("Subject Parameter");
        g.session.CorrelationSecondSource = QStringLiteral("Measuring Parameter");
    }
    // The hypertext list as read, its non-breaking indent as blanks.
    static QString plain(const QTextBrowser* b) {
        return b->toPlainText().replace(QChar(0xa0), QLatin1Char(' '));
    }
    // Collects the names in display order. Items count from 0 here, whereas choosePair counts its
    // sources from 1.
    static QStringList listed(const CorrelationWorksheet& w) {
        QStringList names;
        for (int i = 0; i < w.VariableList->count(); ++i)
            names << w.VariableList->item(i)->text();
        return names;
    }

    // Must stay declared ahead of numbers_, which is built from g.settings: members are
    // initialized in declaration order and destroyed in reverse.
    OwnedGroups g;
    NumberSettingsOf numbers_{g.settings};
};

// Whatever pair the session still holds, the "Main" context starts on its first two sources. Index
// pairs and the coefficient table count from 0 in this context, while the boxes on the window
// count from 1.
TEST_F(CorrelationWorksheetTest, MainAlwaysOpensOnTheTwoBiasSources) {
    mainContext();
    // A leftover pair that differs from the expected one, so the check for {0, 1} proves that
    // opening overwrites it.
    g.session.CorrelationPairIndex = {4, 9};
    g.analysis.correlation.MainCorrelation.at(0, 1) = 0.25;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Correlation Analysis");
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{0, 1}));
    EXPECT_EQ(w.Variable1Box->text(), "SU bias");
    EXPECT_EQ(w.Variable2Box->text(), "MTE bias");
    // The stored pair {0, 1} is displayed one higher, as 1 and 2.
    EXPECT_EQ(w.Index1Box->text(), "1");
    EXPECT_EQ(w.Index2Box->text(), "2");
    EXPECT_EQ(w.CoefficientBox->text(), "0.25");
    EXPECT_EQ(w.SS->colHeaderText(1), "SU bias");
    EXPECT_EQ(w.SS->colHeaderText(2), "MTE bias");
    EXPECT_EQ(w.tab_Lists->tabText(0), "    Error List    ");
    EXPECT_EQ(w.tab_Lists->tabText(1), "    Correlated Pairs    ");
    // The pairs grid pads to three decimals, while the coefficient box shows the same value in its
    // shortest form, "0.25". Cells are addressed row first: row 1, column 3.
    EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.250");
    // The list groups by first source: its name stands on one line and the partner follows,
    // indented by two blanks, with the coefficient.
    EXPECT_EQ(plain(w.CoefficientList).trimmed(), "SU bias\n  MTE bias:  0.250");

    // The last pair, "Stress response" with the user-defined source.
    w.choosePair(12, 11);
    // The choice was made as 12 and 11, counted from 1 and in reverse. It is stored lower source
    // first and counted from 0: 11 - 1 = 10 and 12 - 1 = 11.
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{10, 11}));
    EXPECT_EQ(g.session.CorrelationFirstSource, "Stress response");
    EXPECT_EQ(g.session.CorrelationSecondSource, "User Defined");
    w.close();
}

// In the "User" context the opening pair comes from the two source names in the session. Each name
// is looked up separately, and one that is not found falls back to its own default position, 1 for
// the first and 2 for the second.
TEST_F(CorrelationWorksheetTest, PreselectedPairFoundByNameWhereTheContextLooksItUp) {
    g.analysis.root.RootVariableCount = 6;
    // Slot 0 is a placeholder, so the names sit at 1 to 6 and match RootVariableCount.
    g.analysis.root.RootVariableNames = QStringList{QString(), "a", "b", "c", "d", "e", "f"};
    g.session.CorrelationContext = QStringLiteral("User");
    // The pairs here count from 1. " c" and "e " are found despite their blanks, giving {3, 5}.
    // "zzz" is unknown and becomes 1 beside the found 5. "none" is unknown and becomes 2 beside
    // "d" at 4.
    const struct {
        const char *first, *second;
        IntegerPair pair;
    } cases[] = {{" c", "e ", {3, 5}}, {"zzz", "e", {1, 5}}, {"d", "none", {4, 2}}};
    for (const auto& c : cases) {
        g.session.CorrelationFirstSource = QString::fromLatin1(c.first);
        g.session.CorrelationSecondSource = QString::fromLatin1(c.second);
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        EXPECT_EQ(g.session.CorrelationPairIndex, c.pair) << c.first << c.second;
        // Six entries and not seven: the placeholder in slot 0 is not listed.
        EXPECT_EQ(listed(w).size(), 6);
    }
    // "Environment" always starts on its first two parameters.
    g.analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
    g.analysis.environment.EnvParamName[2] = QStringLiteral("Humidity");
    g.analysis.environment.EnvParamName[5] = QStringLiteral("Vibration");
    g.session.CorrelationContext = QStringLiteral("Environment");
    // A name that does exist, at position 5. The pair still comes out as {1, 2}, which shows that
    // this context ignores the names in the session.
    g.session.CorrelationFirstSource = QStringLiteral("Vibration");
    CorrelationWorksheet env(CorrelationWorksheet::partsOf(g.groups()),
                             CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{1, 2}));
    EXPECT_EQ(listed(env).first(), "Temperature");
}

// The caption gets a module number in the "Computation" and "System" contexts. Module 12 of
// "Computation" gets the bare caption although module 10 is still named, and "Main" ignores the
// current module altogether.
TEST_F(CorrelationWorksheetTest, CaptionNamesTheModuleOfComputationAndSystem) {
    const struct {
        const char* context;
        int module;
        const char* caption;
    } cases[] = {
        {"Computation", 1, "Correlation Analysis for Module 1"},
        {"Computation", 10, "Correlation Analysis for Module 10"},
        {"Computation", 12, "Correlation Analysis"},
        {"System", 7, "Correlation Analysis for Module 7"},
        {"Main", 3, "Correlation Analysis"},
    };
    for (const auto& c : cases) {
        // Context and module have to be in the session before the window is built, as the caption
        // is checked without ever showing it.
        g.session.CorrelationContext = QString::fromLatin1(c.context);
        g.session.CurrentModule = c.module;
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption)) << c.context << c.module;
    }
}

// A context that matches none of the known ones must still give a window that opens and closes. It
// lists nothing, writes nothing on OK and asks nothing on Cancel.
TEST_F(CorrelationWorksheetTest, UnknownContextOpensEmptyAndChangesNothing) {
    g.session.CorrelationContext = QStringLiteral("Mian");
    g.analysis.correlation.MainCorrelation.at(1, 2) = 0.5;
    // Held by value, not by reference, so that the whole table can be compared after the window is
    // gone.
    const DoubleTable2 before = g.analysis.correlation.MainCorrelation;
    // Starts as true here and as false in the second half, so neither OK nor Cancel can pass by
    // simply writing one fixed value.
    g.session.AnalysisChanged = true;
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        EXPECT_EQ(w.VariableList->count(), 0);
        EXPECT_EQ(w.windowTitle(), "Correlation Analysis");
        EXPECT_EQ(w.ss_Pairs->cellText(1, 1), "");
        // With no variable listed there is no pair this text could belong to, so OK must drop it
        // and leave the table equal to its copy.
        w.CoefficientBox->setText(QStringLiteral("0.9"));
        w.mnu_Exit_Click(0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(g.session.ErrorFlag);
    }
    EXPECT_EQ(g.analysis.correlation.MainCorrelation, before);
    EXPECT_TRUE(g.session.AnalysisChanged);
    g.session.AnalysisChanged = false;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.mnu_Exit_Click(1);
    // Cancel reports itself through ErrorFlag even when there was nothing to lose, while the OK
    // above left the flag clear.
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
}

// OK must tell "nothing edited" from "correlations exist". The first governs AnalysisChanged,
// which keeps its earlier value; the second governs the step mark, which is worked out afresh from
// the stored table.
TEST_F(CorrelationWorksheetTest, OkWithoutAChangeLeavesTheAnalysisAlone) {
    mainContext();
    g.analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, true);
    g.analysis.correlation.MainCorrelation.at(2, 3) = 0.4;
    for (bool changedBefore : {false, true}) {
        g.session.AnalysisChanged = changedBefore;
        // Cleared on each pass, so a -1 in slot 4 can only come from the OK of that pass.
        g.session.MainStepDone = IntList(8, 0);
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        w.mnu_Exit_Click(0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(g.session.AnalysisChanged, changedBefore);
        EXPECT_FALSE(g.session.ErrorFlag);
        // Correlations exist, so the step is done, whoever made them.
        EXPECT_EQ(g.session.MainStepDone[4], -1);
    }
    g.analysis.correlation.MainCorrelation.at(2, 3) = 0.0;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.mnu_Exit_Click(0);
    // The last pass of the loop left -1 in this slot and nothing reset it since, so the 0 shows
    // that OK also takes the mark back once no correlation is left.
    EXPECT_EQ(g.session.MainStepDone[4], 0);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Goes through the three answers in turn on the same analysis, so each block starts from the
// coefficient the one before it left: 0.6 after the first, 0.7 after the second.
TEST_F(CorrelationWorksheetTest, CancelAfterAChangeAsksWhetherToRetainIt) {
    mainContext();
    g.analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, true);
    g.session.AnalysisChanged = false;

    // Cancel: the window stays with the pair as stored; then OK keeps it.
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        // Sources 2 and 3 counted from 1, which is entry (1, 2) of the table.
        w.choosePair(2, 3);
        w.CoefficientBox->setText(QStringLiteral("0.6"));
        // Queued before the click because the question is asked and answered while mnu_Exit_Click
        // runs.
        ui_->answers = {MsgAnswer::Cancel};
        w.mnu_Exit_Click(1);
        // An ASSERT, since the lines below index prompts[0] and must not run on an empty list.
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, kRetain);
        EXPECT_EQ(ui_->prompts[0].title, "Accept Changes");
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
        EXPECT_TRUE(w.isVisible());
        // The typed value is already in the table although the window is still open.
        // AnalysisChanged stays false until the window is left with the changes kept.
        EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(1, 2), 0.6);
        EXPECT_FALSE(g.session.AnalysisChanged);
        w.mnu_Exit_Click(0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(g.session.AnalysisChanged);
        EXPECT_FALSE(g.session.ErrorFlag);
    }

    // Yes keeps the changes.
    g.session.AnalysisChanged = false;
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        w.choosePair(2, 3);
        w.CoefficientBox->setText(QStringLiteral("0.7"));
        ui_->answers = {MsgAnswer::Yes};
        w.mnu_Exit_Click(1);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(1, 2), 0.7);
    EXPECT_TRUE(g.session.AnalysisChanged);
    EXPECT_FALSE(g.session.ErrorFlag);
    // Leaving through Yes marks the step as done, just as OK does.
    EXPECT_EQ(g.session.MainStepDone[4], -1);

    // No restores the tables and AnalysisChanged, and sets ErrorFlag.
    g.session.AnalysisChanged = false;
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        w.choosePair(2, 3);
        w.CoefficientBox->setText(QStringLiteral("0.1"));
        // A sample row besides the coefficient, so that No has more than one table to put back.
        w.SS->setCellText(1, 1, QStringLiteral("3"));
        w.SS->setCellText(1, 2, QStringLiteral("4"));
        ui_->answers = {MsgAnswer::No};
        w.mnu_Exit_Click(1);
        EXPECT_FALSE(w.isVisible());
    }
    // 0.7 is the value this last window opened with. Restoring goes back to that opening, not to
    // the 0.0 the test began with.
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(1, 2), 0.7);
    // The sample row typed into the grid is gone as well, so the pair counts no samples.
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(1, 2), 0);
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_TRUE(g.session.ErrorFlag);
}

// The other ways out of the window must ask the same question as the Cancel command, and a Cancel
// answer must keep the window open.
TEST_F(CorrelationWorksheetTest, CloseBoxAndEscapeRunCancel) {
    mainContext();
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.CoefficientBox->setText(QStringLiteral("0.2"));
    ui_->answers = {MsgAnswer::Cancel};
    // QWidget::close returns false when the close event is ignored, which is how a refused close
    // shows here.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // Prompts pile up over the test, so the latest is read from the back.
    EXPECT_EQ(ui_->prompts.back().text, kRetain);

    ui_->answers = {MsgAnswer::Cancel};
    // QDialog calls reject() when Escape is pressed; calling it directly needs no key event or
    // focus.
    w.reject();
    EXPECT_TRUE(w.isVisible());

    ui_->answers = {MsgAnswer::No};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.0);
    // One question for each of the three attempts, so no route asks twice.
    EXPECT_EQ(ui_->prompts.size(), 3u);
}

// Looks the actions up by object name and triggers them, so renaming an action breaks this test
// even if the window still works.
TEST_F(CorrelationWorksheetTest, ToolbarAndMenuRunOkAndCancel) {
    mainContext();
    for (const char* name : {"tb_OK", "mnu_Exit_0", "tb_cancel", "mnu_Exit_1"}) {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
        // findChild returns null for an unknown name; the ASSERT stops before the pointer is used.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        EXPECT_FALSE(w.isVisible()) << name;
        // Cancel without a change: nothing to keep, the opener skips its recompute.
        EXPECT_EQ(g.session.ErrorFlag,
                  QByteArray(name).endsWith("cancel") || QByteArray(name).endsWith("1"))
            << name;
    }
}

// A compensating pair is typed as a magnitude with the box checked and stored as a negative
// coefficient with a flag. Reopening has to split it again: 0.4 and checked becomes -0.4 with flag
// -1, then "0.4" and checked.
TEST_F(CorrelationWorksheetTest, MainCompensatingPairShowsItsMagnitudeCheckedAgain) {
    mainContext();
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        w.chk->setChecked(true);
        w.CoefficientBox->setText(QStringLiteral("0.4"));
        w.mnu_Exit_Click(0);
    }
    EXPECT_EQ(g.analysis.correlation.MainPairCompensating.at(0, 1), -1);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.4);
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_TRUE(w.chk->isChecked());
    EXPECT_EQ(w.CoefficientBox->text(), "0.4");
    EXPECT_EQ(w.ss_Pairs->cellText(1, 1), "SU bias");
    EXPECT_EQ(w.ss_Pairs->cellText(1, 2), "MTE bias");
    // The grid shows the stored value with its sign, unlike the coefficient box.
    EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "-0.400");
    // This table is addressed column first, the reverse of cellText: at(3, 1) is the coefficient
    // of the first pair.
    EXPECT_EQ(g.session.CorrelationPairsTable.at(3, 1), "-0.400");
    // Stored as shown again, nothing changed.
    w.mnu_Exit_Click(1);
    // No question: the displayed 0.4 with the box checked leads back to the stored -0.4, so merely
    // opening the window is not a change.
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.4);
}

// Samples belong to a pair and have their own count there, while MainPairSampleCount is a bound
// shared by the pairs. The count follows the grid down, but the bound does not shrink.
TEST_F(CorrelationWorksheetTest, MainSamplesFromTheGridKeepTheLargestBound) {
    mainContext();
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        w.choosePair(3, 4);
        // Row k holds k and 2k + 1, so row 10 holds 10 and 21 and the two columns cannot be
        // confused.
        for (int k = 1; k <= 10; ++k) {
            w.SS->setCellText(k, 1, QString::number(k));
            w.SS->setCellText(k, 2, QString::number(2 * k + 1));
        }
        w.mnu_Exit_Click(0);
    }
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 3), 10);
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 10);
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.choosePair(3, 4);
    // 2 * 10 + 1 = 21, read by a new window from what the first one stored.
    EXPECT_EQ(w.SS->cellText(10, 2), "21");
    // Rows 5 to 10 cleared and a gap in row 2 of the second column: the
    // count shrinks to the rows left, the gap's row kept; the bound stays.
    w.SS->ClearRange(1, 5, 2, 10, true);
    // setCellText takes the row first, while ClearRange above takes the column first. Here only
    // the second column of row 2 is emptied; its first column keeps "2".
    w.SS->setCellText(2, 2, QString());
    w.SS->setCellText(4, 2, QStringLiteral("10"));
    w.mnu_Exit_Click(0);
    // The count runs to the last row in use, row 4. Counting complete rows would give 3, because
    // row 2 lacks its second value.
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(2, 3), 4);
    // No edited pair has more than 4 samples now, yet the bound is still 10.
    EXPECT_EQ(g.analysis.correlation.MainPairSampleCount, 10);
    // Addressed by first source, second source and row. Row 2 keeps its place with "2" on one side
    // and an empty text on the other, so later rows do not move up.
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesX.at(2, 3, 2), "2");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(2, 3, 2), "");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(2, 3, 4), "10");
}

// The label of the user-defined source is read when the window is built. It must reach the
// variable list, the pairs grid, the hypertext list and the pair table in the session alike.
TEST_F(CorrelationWorksheetTest, RelabelledUserSourceShowsAtTheNextOpening) {
    mainContext();
    // Source 11 is the relabelled one, the last in the list. A nonzero coefficient is needed for
    // it to appear among the pairs.
    g.analysis.correlation.MainCorrelation.at(10, 11) = 0.5;
    g.analysis.root.UserWorksheetLabels[1] = QStringLiteral("Fixture drift");
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    EXPECT_EQ(listed(w).back(), "Fixture drift");
    EXPECT_EQ(w.ss_Pairs->cellText(1, 2), "Fixture drift");
    EXPECT_EQ(g.session.CorrelationPairsTable.at(2, 1), "Fixture drift");
    EXPECT_TRUE(plain(w.CoefficientList).contains("Fixture drift:  0.500"));
}

// The "Operator" context has one fixed pair, whose coefficient is a single value and not an entry
// of a table. A zero coefficient counts as no correlation.
TEST_F(CorrelationWorksheetTest, OperatorPairThroughTheWindow) {
    operatorContext();
    g.analysis.operatorWorksheet.OperatorCorrelation = 0.5;
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        EXPECT_EQ(listed(w), (QStringList{"Subject Parameter", "Measuring Parameter"}));
        EXPECT_EQ(w.CoefficientBox->text(), "0.5");
        EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.500");
        // Compared without trimming: here the coefficient stands on a line of its own after two
        // trailing blanks, whereas in "Main" it follows the name on the same line.
        EXPECT_EQ(plain(w.CoefficientList), "Subject Parameter\n  Measuring Parameter:  \n0.500");
        // The compensating box alone is a change.
        w.chk->setChecked(true);
        ui_->answers = {MsgAnswer::No};
        w.mnu_Exit_Click(1);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, kRetain);
    }
    // No puts back both the coefficient and the flag in slot 1, though only the box was touched.
    EXPECT_DOUBLE_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, 0.5);
    EXPECT_EQ(g.analysis.operatorWorksheet.OperatorCorrelationFlags[1], 0);

    g.analysis.operatorWorksheet.OperatorCorrelation = 0.0;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // Zero leaves the box empty instead of showing "0", and the grid, the hypertext list and the
    // pair table in the session are empty with it.
    EXPECT_EQ(w.CoefficientBox->text(), "");
    EXPECT_EQ(w.ss_Pairs->cellText(1, 1), "");
    EXPECT_EQ(plain(w.CoefficientList), "");
    EXPECT_EQ(g.session.CorrelationPairsTable.ub1(), 0);
    w.close();
}

// Runs the opener that shows the window modally. It returns true and copies the coefficient into
// the session when the window is left with OK, and returns false with the stored value unchanged
// when the edit is dropped.
TEST_F(CorrelationWorksheetTest, OperatorOpenerTakesTheCoefficientBackOnlyWhenKept) {
    g.analysis.operatorWorksheet.OperatorCorrelation = 0.2;
    g.session.CorrelationCoefficient = 0.0;
    {
        // Set up before the opener is called, because a modal call does not return until its
        // window closes; the callback must therefore close it. The block ends this driver before
        // the second one is made.
        ModalWindowDriver<CorrelationWorksheet> ok([this](CorrelationWorksheet* w) {
            // The test never sets a context, so this shows that the opener does it.
            EXPECT_EQ(g.session.CorrelationContext, "Operator");
            w->CoefficientBox->setText(QStringLiteral("1"));
            w->mnu_Exit_Click(0);
        });
        EXPECT_TRUE(OpenOperatorCorrelation(g.groups(), servicesOver(g.groups()), nullptr));
        // The callback ran for exactly one window; without this check a window that never appeared
        // could go unnoticed.
        EXPECT_EQ(ok.seen, 1);
    }
    EXPECT_DOUBLE_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, 1.0);
    EXPECT_DOUBLE_EQ(g.session.CorrelationCoefficient, 1.0);
    EXPECT_FALSE(g.session.ErrorFlag);

    ModalWindowDriver<CorrelationWorksheet> cancel([](CorrelationWorksheet* w) {
        w->CoefficientBox->setText(QStringLiteral("-1"));
        w->mnu_Exit_Click(1);
    });
    ui_->answers = {MsgAnswer::No};
    EXPECT_FALSE(OpenOperatorCorrelation(g.groups(), servicesOver(g.groups()), nullptr));
    EXPECT_DOUBLE_EQ(g.analysis.operatorWorksheet.OperatorCorrelation, 1.0);
    // Used directly, the window leaves ErrorFlag set after No. Through the opener it ends up
    // clear, so the return value is what tells the caller.
    EXPECT_FALSE(g.session.ErrorFlag);
}

// Two sources are the smallest number that can form a pair. At 2 the check passes silently; at 0
// and 1 it refuses with one message.
TEST_F(CorrelationWorksheetTest, OpenersNeedTwoSources) {
    EXPECT_TRUE(EnoughSourcesToCorrelate(2));
    EXPECT_TRUE(ui_->prompts.empty());
    for (int n : {0, 1}) {
        // Emptied on each pass so that the size and prompts[0] below belong to the current n.
        ui_->prompts.clear();
        EXPECT_FALSE(EnoughSourcesToCorrelate(n));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text,
                  "At least two error sources are needed to establish a correlation.");
        EXPECT_EQ(ui_->prompts[0].title, "Nothing to correlate");
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
    }
}

// Fills the window as far as it goes and checks that it still fits before saving the pictures.
TEST_F(CorrelationWorksheetTest, PicturesOfMainWithAllPairsAndOfOperator) {
    mainContext();
    // Visits each pair of the 12 sources once, 12 * 11 / 2 = 66 in all, and gives none of them
    // zero, which would keep it out of the grid. Pair (1, 2) has the sum 3 and gets -0.125; pair
    // (0, 11) has the sum 11 and gets 0.0625 * 11 = 0.6875.
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j <= 11; ++j)
            g.analysis.correlation.MainCorrelation.at(i, j) =
                (i + j) % 3 == 0 ? -0.125 : 0.0625 * (j - i);
    // A long label puts the column widths to the test checked by noSideScroll.
    g.analysis.root.UserWorksheetLabels[1] = QStringLiteral("Long user-defined source label");
    // A scroll bar on a hidden tab page does not count as visible, so one call says nothing about
    // that page. That is why the check is repeated after the tab is switched.
    auto noSideScroll = [](const CorrelationWorksheet& w) {
        for (QAbstractScrollArea* a : std::initializer_list<QAbstractScrollArea*>{
                 w.SS, w.ss_Pairs, w.VariableList, w.CoefficientList})
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
    };
    {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        // Lets pending layout and paint events run, so that sizes and scroll bars are final before
        // they are measured.
        QApplication::processEvents();
        EXPECT_LE(w.frameGeometry().width(), 1280);
        EXPECT_LE(w.frameGeometry().height(), 800);
        // Row 66 holds the last of the 66 pairs, so a filled cell there means that none was left
        // out.
        EXPECT_EQ(w.ss_Pairs->cellText(66, 3).isEmpty(), false);
        const QImage list = w.grab().toImage();
        expectShowsWindow(w, list);
        noSideScroll(w);
        saveScreenshot(list, QStringLiteral("correlation-main-list.png"));
        w.tab_Lists->setCurrentIndex(1);
        QApplication::processEvents();
        const QImage pairs = w.grab().toImage();
        expectShowsWindow(w, pairs);
        noSideScroll(w);
        saveScreenshot(pairs, QStringLiteral("correlation-main-pairs.png"));
        w.close();
    }
    operatorContext();
    g.analysis.operatorWorksheet.OperatorCorrelation = -0.35;
    // The 3 agrees with the three sample rows filled below, and the -1 goes with the negative
    // coefficient.
    g.analysis.operatorWorksheet.OperatorCorrelationFlags = {3, -1};
    // Sized before it is written to: two columns by three rows, column first and both counted from
    // 1.
    g.analysis.operatorWorksheet.OperatorPairData.redim(2, 3);
    for (int k = 1; k <= 3; ++k) {
        g.analysis.operatorWorksheet.OperatorPairData.at(1, k) = QString::number(10.0 + 0.1 * k);
        g.analysis.operatorWorksheet.OperatorPairData.at(2, k) = QString::number(20.0 - 0.2 * k);
    }
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    QApplication::processEvents();
    // Row 3, column 2 of the grid comes from at(2, 3) of the data: 20.0 - 0.2 * 3 = 19.4.
    EXPECT_EQ(w.SS->cellText(3, 2), "19.4");
    const QImage op = w.grab().toImage();
    expectShowsWindow(w, op);
    noSideScroll(w);
    saveScreenshot(op, QStringLiteral("correlation-operator.png"));
    w.close();
}

}  // namespace
