// The correlation worksheet's pair and its entries, driven as the analyst
// works: sources dragged onto Error 1 and Error 2, the pairs list clicked,
// the coefficient typed key by key, paired samples typed into the grid and
// stored at the row change, and pictures of the window with samples and
// during a drag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <cmath>
#include <functional>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/ModuleCorrelationTables.h"
#include "model/State.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Fixtures.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Closing part of the refusal message. A test puts the refused text in front, so "0.4x" gives
// "0.4x", a line break and the rest.
const QString kRefused = QStringLiteral("\nis not a number.\nPlease Try Again.");

// Each test starts from the main analysis's pair "SU bias" and "MTE bias". Three ways of counting
// meet here: sources and index boxes count from 1, the main tables' two source indexes from 0, and
// samples within a pair from 1. That starting pair is therefore sources 1 and 2, and its samples
// are at (0, 1, 1), (0, 1, 2) and so on.
class CorrelationEntryTest : public ShellTest {
protected:
    // The separators are put in force before the analysis is reset, so no number is read or
    // written with those of the machine. The context and the two names come after ResetAnalysis,
    // which is handed the session too, and before a test builds its window, which opens on them.
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.CorrelationContext = QStringLiteral("Main");
        g.session.CorrelationFirstSource = QStringLiteral("SU bias");
        g.session.CorrelationSecondSource = QStringLiteral("MTE bias");
    }
    // A drop of the list entry at position on a box, as the drag ends there.
    static bool drop(CorrelationWorksheet& w, QWidget* box, int position) {
        // The events keep only a bare pointer to the data, so the data is held here until both
        // have been handled. sendEvent returns after the handling, which makes the end of this
        // function late enough.
        std::unique_ptr<QMimeData> data(w.sourceDragData(position));
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        // Qt delivers an enter before a drop, and the box gets the same order here. The result of
        // the drop comes from the second event alone.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dropped);
        return dropped.isAccepted();
    }
    // One key press per character, sent straight to the box, so the handlers see each text on the
    // way: "0.35" passes "0", "0." and "0.3". The box needs no focus for this. The keys go in at
    // the cursor, or over a selection, and the ones left are still sent after a refusal.
    static void type(QLineEdit* box, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
    }
    // Typed rows, then the active cell moved to another row.
    static void enterSamples(CorrelationWorksheet& w, const QList<QStringList>& rows) {
        // Grid cells count from 1 here, while the list counts from 0. value(c) gives an empty text
        // where a row is shorter than two columns, so a short row clears the cell instead of
        // failing.
        for (qsizetype k = 0; k < rows.size(); ++k)
            for (int c = 0; c < 2; ++c)
                w.SS->setCellText(int(k) + 1, c + 1, rows[k].value(c));
        // Two moves, because the active cell may already be in either row. From row 0 the second
        // move changes the row, from row 1 the first one does, so at least one row change happens
        // and the typed samples are stored. setCurrentCell counts from 0.
        w.SS->setCurrentCell(0, 0);
        w.SS->setCurrentCell(1, 0);
    }

    OwnedGroups g;
    // Built from g.settings, so it has to stay declared after g: members are made in order of
    // declaration and destroyed in reverse.
    NumberSettingsOf numbers_{g.settings};
};

// The boxes keep the sources where they were dropped, while the session, the grid headings and the
// table index keep the pair with the lower source first. The test drops the higher source on Error
// 1 to tell the two orders apart.
TEST_F(CorrelationEntryTest, DroppedSourcesChooseThePair) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // "SU random" on Error 1, then "SU bias" on Error 2.
    EXPECT_TRUE(drop(w, w.Variable1Box, 3));
    EXPECT_TRUE(drop(w, w.Variable2Box, 1));
    // The boxes now hold sources 3 and 1. Counted from 0 and with the lower first, that is {0, 2}.
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{0, 2}));
    // Written to the table before its pair is chosen, so the 0.35 expected in the box further down
    // can only come from a fresh reading at (0, 3).
    g.analysis.correlation.MainCorrelation.at(0, 3) = 0.35;

    // "MTE random" on Error 1, with "SU bias" as Error 2.
    EXPECT_TRUE(drop(w, w.Variable1Box, 4));
    // Error 1 shows source 4 and Error 2 source 1, as dropped, although the index below is {0, 3}.
    EXPECT_EQ(w.Index1Box->text(), "4");
    EXPECT_EQ(w.Variable1Box->text(), "MTE random");
    EXPECT_EQ(w.Variable2Box->text(), "SU bias");
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{0, 3}));
    // The session names follow the table order, not the boxes: source 1 comes first even though it
    // lies on Error 2.
    EXPECT_EQ(g.session.CorrelationFirstSource, "SU bias");
    EXPECT_EQ(g.session.CorrelationSecondSource, "MTE random");
    // The sample columns follow the table order as well, so column 1 belongs to "SU bias". Headed
    // in box order, the readings would be stored under the wrong source.
    EXPECT_EQ(w.SS->colHeaderText(1), "SU bias");
    EXPECT_EQ(w.SS->colHeaderText(2), "MTE random");
    EXPECT_EQ(w.Label6->text(), "MTE random");
    EXPECT_EQ(w.CoefficientBox->text(), "0.35");
    EXPECT_FALSE(w.Lbl_Drag->isVisible());
    EXPECT_TRUE(ui_->prompts.empty());

    // The name the other box shows: refused, nothing changes.
    const struct {
        QLabel* box;
        int position;
        const char* text;
    } refused[] = {{w.Variable1Box, 1, "SU bias is already chosen as Error 2."},
                   {w.Variable2Box, 4, "MTE random is already chosen as Error 1."}};
    for (const auto& r : refused) {
        // Emptied in each round, so that the single prompt counted below belongs to this drop. The
        // ASSERT on the size keeps the reads of prompts[0] within the list.
        ui_->prompts.clear();
        drop(w, r.box, r.position);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, r.text);
        EXPECT_EQ(ui_->prompts[0].title, "Already Selected.");
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
        // Both index boxes, the pair and its coefficient are compared, since a refusal that came
        // after part of the change would leave them disagreeing.
        EXPECT_EQ(w.Index1Box->text(), "4");
        EXPECT_EQ(w.Index2Box->text(), "1");
        EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{0, 3}));
        EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 3), 0.35);
    }
    // Data of another kind is not taken.
    QMimeData text;
    text.setText(QStringLiteral("SU bias"));
    QDropEvent other(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Variable2Box, &other);
    EXPECT_EQ(w.Variable2Box->text(), "SU bias");
    w.close();
}

// The pairs list holds the coefficients that are not zero, in table order: (0, 1) stands in row 1
// and (2, 5) in row 2, although the test writes them the other way round.
TEST_F(CorrelationEntryTest, PairsListClickShowsThePairAndARowBelowNone) {
    g.analysis.correlation.MainCorrelation.at(2, 5) = 0.3;
    g.analysis.correlation.MainCorrelation.at(0, 1) = 0.1;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    w.tab_Lists->setCurrentIndex(1);
    EXPECT_EQ(w.pnlHeader[0]->text(), "Click the table below to display correlation data");
    // The click takes the column first and then the row, both from 1. This is row 2, which item()
    // below counts as row 1.
    w.ss_Pairs_Click(1, 2);
    EXPECT_EQ(w.Variable1Box->text(), "SU random");
    EXPECT_EQ(w.Index1Box->text(), "3");
    EXPECT_EQ(w.Variable2Box->text(), "MTE resolution");
    EXPECT_EQ(w.Index2Box->text(), "6");
    // Sources 3 and 6 in the index boxes are {2, 5} in the table.
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{2, 5}));
    EXPECT_EQ(w.CoefficientBox->text(), "0.3");
    // The chosen row is painted black and the others go back to white. Both are checked, so a mark
    // left on an earlier row would show.
    EXPECT_EQ(w.ss_Pairs->item(1, 0)->background().color(), QColor(Qt::black));
    EXPECT_EQ(w.ss_Pairs->item(0, 0)->background().color(), QColor(Qt::white));

    // A row below the last pair chooses no pair: nothing can be entered.
    w.ss_Pairs_Click(3, 5);
    EXPECT_EQ(w.SS->colHeaderText(1), "Error 1");
    EXPECT_EQ(w.SS->colHeaderText(2), "Error 2");
    EXPECT_EQ(w.Index1Box->text(), "");
    // With no pair chosen the session holds these two placeholder names, which match no source in
    // the list.
    EXPECT_EQ(g.session.CorrelationFirstSource, "Error 1");
    EXPECT_EQ(g.session.CorrelationSecondSource, "Error 2");
    EXPECT_FALSE(w.CoefficientBox->isEnabled());
    EXPECT_FALSE(w.SS->isEnabled());
    EXPECT_EQ(w.ss_Pairs->item(4, 2)->background().color(), QColor(Qt::black));
    // Leaving with no pair chosen must store nothing. The cell (0, 0) is looked at because an
    // index left at zero would write there, and (2, 5) because it was the pair shown before.
    w.mnu_Exit_Click(0);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(2, 5), 0.3);
    // The position counts from 0, so the second source gives 1 while its index box would read 2.
    // The search respects case, and a name not found gives -1.
    EXPECT_EQ(w.FindSourcePosition(QStringLiteral("MTE bias")), 1);
    EXPECT_EQ(w.FindSourcePosition(QStringLiteral("mte bias")), -1);
}

// The heading above the lists follows the tab, also on the way back to the first one. A list
// counts as visible only while its tab is the current one.
TEST_F(CorrelationEntryTest, PairsListTabTexts) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_EQ(w.pnlHeader[0]->text(), "Drag and Drop from the Error List to Errors 1 and 2");
    w.tab_Lists->setCurrentIndex(1);
    EXPECT_TRUE(w.ss_Pairs->isVisible());
    w.tab_Lists->setCurrentIndex(0);
    EXPECT_EQ(w.pnlHeader[0]->text(), "Drag and Drop from the Error List to Errors 1 and 2");
    EXPECT_TRUE(w.VariableList->isVisible());
}

TEST_F(CorrelationEntryTest, CoefficientIsStoredKeyByKeyWithinOne) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    QList<double> stored;
    // The table is read after each key. "0" and "0." both store 0, then come 0.3 and 0.35, so
    // storing does not wait for the box to be left.
    for (QChar c : QStringLiteral("0.35")) {
        type(w.CoefficientBox, QString(c));
        stored << g.analysis.correlation.MainCorrelation.at(0, 1);
    }
    EXPECT_EQ(stored, (QList<double>{0, 0, 0.3, 0.35}));
    // The pairs list is brought up to date by the typing itself, and it shows three decimals
    // whatever was typed.
    EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.350");
    // The hypertext list follows, its heading as it was.
    g.analysis.correlation.MainCorrelation.at(0, 4) = 0.125;
    // The line above changes the table behind the window's back, so the lists have to be filled
    // again before they can show 0.125.
    w.FillPairList();
    // The key goes in after the "0.35" already there and makes 0.357. That works only because the
    // cursor still stands at the end of the text.
    type(w.CoefficientBox, QStringLiteral("7"));
    // The list indents with non-breaking spaces, turned into plain ones for the comparison. Pairs
    // that share a first source stand together under its name.
    EXPECT_EQ(w.CoefficientList->toPlainText().replace(QChar(0xa0), QLatin1Char(' ')),
              "SU bias\n  MTE bias:  0.357\n  SU resolution:  0.125\n");
    const QTextBlock heading = w.CoefficientList->document()->firstBlock();
    EXPECT_TRUE(QTextCursor(heading.next()).charFormat().fontUnderline() == false);
    // A cursor's format is that of the character before it. One step to the right puts it behind
    // the heading's first letter, so the format read is the heading's own.
    QTextCursor inHeading(heading);
    inHeading.movePosition(QTextCursor::Right);
    EXPECT_TRUE(inHeading.charFormat().fontUnderline());

    // A number beyond the bounds is replaced by the bound, written with as many decimals as were
    // typed: "1.5" becomes "1.0" and "-3" becomes "-1". An empty box stores 0.
    const struct {
        const char *typed, *shown;
        double stored;
    } cases[] = {{"1.5", "1.0", 1.0}, {"-3", "-1", -1.0}, {"-0.25", "-0.25", -0.25}, {"", "", 0.0}};
    for (const auto& c : cases) {
        w.CoefficientBox->clear();
        type(w.CoefficientBox, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.CoefficientBox->text(), c.shown) << c.typed;
        // When the box is rewritten to the bound the cursor has to end behind the text, or the
        // next key would land in the middle of the number.
        EXPECT_EQ(w.CoefficientBox->cursorPosition(), w.CoefficientBox->text().size());
        EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), c.stored) << c.typed;
    }
    // Beginnings such as "-", "-0." and "1." were passed on the way. They are no complete numbers,
    // yet they must not raise a prompt, or no negative coefficient could be typed.
    EXPECT_TRUE(ui_->prompts.empty());

    // A text that is no number: refused, the earlier text and number stay.
    w.CoefficientBox->setText(QStringLiteral("0.4"));
    type(w.CoefficientBox, QStringLiteral("x"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "0.4x" + kRefused);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.CoefficientBox->text(), "0.4");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.4);
    // A whole text replaced at once is refused like a single wrong key, and the box returns to the
    // last number accepted.
    w.CoefficientBox->setText(QStringLiteral("abc"));
    EXPECT_EQ(w.CoefficientBox->text(), "0.4");

    // The regional separators, one reading for the bound and the store.
    g.settings.DecimalSeparator = QStringLiteral(",");
    g.settings.ThousandsSeparator = QStringLiteral(".");
    // Changing the settings alone is not enough: the number reading takes up the new separators
    // through this call, and it has to come before the next text is set.
    useNumberSeparatorsOf(g.settings);
    w.CoefficientBox->setText(QStringLiteral("0,5"));
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.5);
    w.CoefficientBox->setText(QStringLiteral("1,5"));
    // The bound is written with the regional separator too. "1.0" would be a text in which the
    // point now separates thousands.
    EXPECT_EQ(w.CoefficientBox->text(), "1,0");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 1.0);
    w.close();
}

// Typed key by key in the focused box, a number out of the double range is no
// number, as in every other box: refused once, and the box and the table go
// back to what they held when the entry began, not to its beginning "1" (nor
// to the bound that "1e3" on the way reached). An exponent out of the bounds
// is bounded when the box is left; a zero typed with its sign reads 0.
TEST_F(CorrelationEntryTest, OutOfRangeAndSignedZeroCoefficients) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // The box can only take the focus in an active window, and the test depends on the focus
    // arriving and leaving.
    ASSERT_TRUE(activate(&w));
    // Set before the box has the focus, so 0.3 is what it holds when the entry begins and what a
    // refusal must bring back.
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    w.CoefficientBox->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.CoefficientBox->hasFocus());
    w.CoefficientBox->selectAll();
    // The keys pass "1", "1e", "1e3" and "1e30" before the last one makes 1e309, beyond the
    // largest double of about 1.8e308. Just one prompt may come of it, at the last key.
    type(w.CoefficientBox, QStringLiteral("1e309"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "1e309" + kRefused);
    EXPECT_EQ(w.CoefficientBox->text(), "0.3");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.3);
    // The pairs list has followed each key, so it has to be taken back along with the box and the
    // table.
    EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "0.300");

    // "1e-3" passes "1e" on its way and is stored as typed.
    w.CoefficientBox->selectAll();
    type(w.CoefficientBox, QStringLiteral("1e-3"));
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.001);
    // "1e2" left in the box: never stored as 100, the bound once left.
    w.CoefficientBox->selectAll();
    type(w.CoefficientBox, QStringLiteral("1e2"));
    // While the entry is still open only the limit is checked, not a particular value. The exact 1
    // is expected once the focus has left the box.
    EXPECT_LE(std::fabs(g.analysis.correlation.MainCorrelation.at(0, 1)), 1.0);
    w.SS->setFocus();
    QApplication::processEvents();
    // Compared as a number, since the way the bound is written after an exponent is left open
    // here.
    EXPECT_DOUBLE_EQ(TextNumber(w.CoefficientBox->text()), 1.0);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 1.0);

    w.CoefficientBox->setFocus();
    QApplication::processEvents();
    w.CoefficientBox->selectAll();
    type(w.CoefficientBox, QStringLiteral("-0"));
    w.SS->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.CoefficientBox->text(), "0");
    // The sign bit is tested directly because -0.0 and 0.0 compare equal, so a comparison with 0
    // would miss the sign.
    EXPECT_FALSE(std::signbit(g.analysis.correlation.MainCorrelation.at(0, 1)));
    // Still the one prompt from "1e309": neither "1e", nor "1e2", nor the lone "-" on the way to
    // "-0" added another.
    EXPECT_EQ(ui_->prompts.size(), 1u);
    w.close();
}

// A window reads the pair's stored values when it is made, so the table is filled before each of
// the two windows.
TEST_F(CorrelationEntryTest, ShownCoefficientOfAStoredPair) {
    // A stored 0 with fewer than two samples: an empty box.
    g.analysis.correlation.MainPairCounts.at(0, 1) = 1;
    g.analysis.correlation.MainPairSamplesX.at(0, 1, 1) = QStringLiteral("3");
    g.analysis.correlation.MainPairSamplesY.at(0, 1, 1) = QStringLiteral("4");
    {
        // This window lives in its own block and is gone before the table is changed for the
        // second one, so the two never hold the pair at the same time.
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        EXPECT_EQ(w.CoefficientBox->text(), "");
        EXPECT_EQ(w.SS->cellText(1, 2), "4");
        w.close();
    }
    // A compensating -0.4: 0.4 and checked, and -0.4 all along.
    g.analysis.correlation.MainCorrelation.at(0, 1) = -0.4;
    // The flag is stored as -1 for checked and 0 for not. A checked pair shows its coefficient
    // with the sign turned, here 0.4 for the stored -0.4.
    g.analysis.correlation.MainPairCompensating.at(0, 1) = -1;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    EXPECT_EQ(w.CoefficientBox->text(), "0.4");
    EXPECT_TRUE(w.chk->isChecked());
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.4);
    // Leaving goes through the storing of the pair. The sign turned for display has to be turned
    // back exactly once, or 0.4 would be stored and the pair would count as changed.
    w.mnu_Exit_Click(0);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.4);
    EXPECT_FALSE(w.correlationsChanged());
}

// Each case types its rows into a new window and compares the statistics shown, the coefficient
// stored and the number of rows kept. The means, deviations and coefficient shown are rounded, the
// stored coefficient is not.
TEST_F(CorrelationEntryTest, SampleStatisticsShowAndStoreAtTheRowChange) {
    QList<QStringList> ten;
    // The second column is 2k + 1, a straight line, so the coefficient is 1. The means are 5.5 and
    // 12, and the first deviation is the root of 82.5 / 9, about 3.03.
    for (int k = 1; k <= 10; ++k)
        ten << QStringList{QString::number(k), QString::number(2 * k + 1)};
    const struct {
        const char* what;
        QList<QStringList> rows;
        bool compensating;
        // Texts as shown. A column's mean and deviation have one decimal more than its finest
        // reading: 1.25 and 2.5 give 1.875 and 0.884, while 1 and 3 beside them give 2.0 and 1.4.
        // The coefficient goes by the finer column, hence 1.000. Deviations divide by n - 1: for 1
        // and 2 that is the root of 0.5, shown as 0.7.
        const char *mean1, *mean2, *dev1, *dev2, *size, *shown;
        // The coefficient in full. For 1, 2, 3 against 1, 2, 4 the sum of products is 3 and the
        // sums of squares are 2 and 14/3, which gives the root of 27/28, about 0.982, although the
        // box shows 1.0.
        double stored;
        // Rows stored, not pairs: a row with just one reading counts here but not in the sample
        // size. The case "gap" has size 4 and count 5.
        int count;
    } cases[] = {
        {"two on a line",
         {{"1", "2"}, {"2", "4"}},
         false,
         "1.5",
         "3.0",
         "0.7",
         "1.4",
         "2",
         "1.0",
         1.0,
         2},
        {"ten on a line", ten, false, "5.5", "12.0", "3.0", "6.1", "10", "1.0", 1.0, 10},
        {"falling",
         {{"1", "3"}, {"2", "2"}, {"3", "1"}},
         false,
         "2.0",
         "2.0",
         "1.0",
         "1.0",
         "3",
         "-1.0",
         -1.0,
         3},
        {"falling, compensating",
         {{"1", "3"}, {"2", "2"}, {"3", "1"}},
         true,
         "2.0",
         "2.0",
         "1.0",
         "1.0",
         "3",
         "1.0",
         -1.0,
         3},
        {"a half",
         {{"1", "1"}, {"2", "3"}, {"3", "2"}},
         false,
         "2.0",
         "2.0",
         "1.0",
         "1.0",
         "3",
         "0.5",
         0.5,
         3},
        {"near a line",
         {{"1", "1"}, {"2", "2"}, {"3", "4"}},
         false,
         "2.0",
         "2.3",
         "1.0",
         "1.5",
         "3",
         "1.0",
         std::sqrt(27.0 / 28.0),
         3},
        {"second constant",
         {{"1", "5"}, {"2", "5"}, {"3", "5"}},
         false,
         "2.0",
         "5.0",
         "1.0",
         "0.0",
         "3",
         "0.0",
         0.0,
         3},
        {"both constant",
         {{"2", "5"}, {"2", "5"}},
         false,
         "2.0",
         "5.0",
         "0.0",
         "0.0",
         "2",
         "",
         0.0,
         2},
        {"decimals",
         {{"1.25", "1"}, {"2.5", "3"}},
         false,
         "1.875",
         "2.0",
         "0.884",
         "1.4",
         "2",
         "1.000",
         1.0,
         2},
        // A second value under column 1's last row is no pair: the
        // statistics pass it over, the store keeps it.
        {"below",
         {{"1", "2"}, {"2", "4"}, {"", "9"}},
         false,
         "1.5",
         "3.0",
         "0.7",
         "1.4",
         "2",
         "1.0",
         1.0,
         3},
        // Row 3 without its second value is no pair but stays a row; the
        // pairs have deviations (-1.5, -0.5, 0.5, 1.5) and (-1.75, -0.75, 1.25, 1.25).
        {"gap",
         {{"1", "1"}, {"2", "2"}, {"7", ""}, {"3", "4"}, {"4", "4"}},
         false,
         "2.5",
         "2.8",
         "1.3",
         "1.5",
         "4",
         "0.9",
         5.5 / std::sqrt(5.0 * 6.75),
         5},
    };
    for (const auto& c : cases) {
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               servicesOver(g.groups()));
        w.show();
        // Checked before the samples go in. For the falling samples the stored value is -1 either
        // way, and only the box changes, from -1.0 to 1.0.
        w.chk->setChecked(c.compensating);
        enterSamples(w, c.rows);
        EXPECT_EQ(w.MeanValueBox[1]->text(), c.mean1) << c.what;
        EXPECT_EQ(w.MeanValueBox[2]->text(), c.mean2) << c.what;
        EXPECT_EQ(w.StdDeviationBox[1]->text(), c.dev1) << c.what;
        EXPECT_EQ(w.StdDeviationBox[2]->text(), c.dev2) << c.what;
        EXPECT_EQ(w.SampleSizeBox->text(), c.size) << c.what;
        EXPECT_EQ(w.CoefficientBox->text(), c.shown) << c.what;
        EXPECT_NEAR(g.analysis.correlation.MainCorrelation.at(0, 1), c.stored, 1e-11) << c.what;
        EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(0, 1), c.count) << c.what;
        // Two constant columns leave the coefficient undefined. The box stays empty with this
        // hint, and 0 is stored. With just one constant column it shows 0.0 instead.
        if (QByteArray(c.what) == "both constant") {
            EXPECT_EQ(w.CoefficientBox->placeholderText(), "not available");
        }
        w.mnu_Exit_Click(0);
        // Compared again after leaving, because the exit must not store the rounded text of the
        // box. In the case "near a line" that would turn 0.982 into 1.
        EXPECT_NEAR(g.analysis.correlation.MainCorrelation.at(0, 1), c.stored, 1e-11) << c.what;
        EXPECT_EQ(g.analysis.correlation.MainPairCompensating.at(0, 1), c.compensating ? -1 : 0)
            << c.what;
        // Empties the tables, or the next window would open with this case's samples, and rows
        // beyond its own would stay in the grid.
        ResetAnalysis(g.analysis, g.session, g.settings);
    }
    EXPECT_TRUE(ui_->prompts.empty());

    // The gap's row stays where it was typed, in the grid and in the store,
    // waiting for its second reading.
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    enterSamples(w, {{"1", "1"}, {"2", "2"}, {"7", ""}, {"3", "4"}, {"4", "4"}});
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesX.at(0, 1, 3), "7");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(0, 1, 3), "");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesX.at(0, 1, 4), "3");
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(0, 1, 5), "4");
    EXPECT_EQ(w.SS->cellText(3, 1), "7");
    // Shown again, the samples' coefficient keeps its rounded look.
    w.choosePair(3, 4);
    w.choosePair(1, 2);
    EXPECT_EQ(w.CoefficientBox->text(), "0.9");
    // The box reads 0.9 again, but the full 0.947 has to survive being shown: displaying a pair
    // must not store its rounded text.
    EXPECT_NEAR(g.analysis.correlation.MainCorrelation.at(0, 1), 5.5 / std::sqrt(5.0 * 6.75),
                1e-11);
    w.close();
}

TEST_F(CorrelationEntryTest, AWhollyBlankRowGoesAHalfTypedRowStays) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // Rows 2 and 5 are blank and go, and a cell with just a space counts as blank. Row 4 has a
    // second reading and stays. The four rows left move up and close the gaps.
    enterSamples(w, {{"1", "1"}, {"", ""}, {"2", "2"}, {"", "5"}, {" ", ""}, {"3", "4"}});
    const QList<QStringList> kept{{"1", "1"}, {"2", "2"}, {"", "5"}, {"3", "4"}};
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(0, 1), 4);
    for (int k = 1; k <= 4; ++k) {
        // The grid and the store are compared row by row, since the blank rows have to disappear
        // from both alike. Otherwise a row on screen would belong to another stored sample.
        EXPECT_EQ((QStringList{w.SS->cellText(k, 1), w.SS->cellText(k, 2)}), kept[k - 1])
            << "row " << k;
        EXPECT_EQ((QStringList{g.analysis.correlation.MainPairSamplesX.at(0, 1, k),
                               g.analysis.correlation.MainPairSamplesY.at(0, 1, k)}),
                  kept[k - 1])
            << "sample " << k;
    }
    EXPECT_EQ(w.SS->cellText(5, 1), "");
    // Four rows are kept but three of them are pairs: the row with only "5" takes no part in the
    // statistics.
    EXPECT_EQ(w.SampleSizeBox->text(), "3");
    w.close();
}

TEST_F(CorrelationEntryTest, StoredCoefficientStaysUntilItsSamplesAreEdited) {
    // A file's coefficient of two pairs on a line, as (n - 1) / n of it.
    g.analysis.correlation.MainCorrelation.at(0, 1) = 0.5;
    g.analysis.correlation.MainPairCounts.at(0, 1) = 2;
    g.analysis.correlation.MainPairSampleCount = 2;
    // The sample tables need room for two samples before the second is written below. The first
    // two sizes are the twelve sources, the third is the number of samples.
    g.analysis.correlation.MainPairSamplesX.resizeKeep(12, 12, 2);
    g.analysis.correlation.MainPairSamplesY.resizeKeep(12, 12, 2);
    for (int k = 1; k <= 2; ++k) {
        g.analysis.correlation.MainPairSamplesX.at(0, 1, k) = QString::number(k);
        g.analysis.correlation.MainPairSamplesY.at(0, 1, k) = QString::number(2 * k);
    }
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // The samples lie on y = 2x and would give 1, but opening the pair must show the stored 0.5.
    // The sample size is filled in all the same.
    EXPECT_EQ(w.CoefficientBox->text(), "0.5");
    EXPECT_EQ(w.SampleSizeBox->text(), "2");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.5);
    // Edited, the samples give their own.
    enterSamples(w, {{"1", "2"}, {"2", "4"}, {"3", "6"}});
    EXPECT_EQ(w.CoefficientBox->text(), "1.0");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 1.0);
    w.close();
}

// A change of pair has to store the samples, the flag and the coefficient of the old pair first,
// since the grid is then filled for the new one.
TEST_F(CorrelationEntryTest, ChoosingAnotherPairKeepsWhatWasTyped) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    // Typed, with no row change since.
    w.SS->setCellText(1, 1, QStringLiteral("1"));
    w.SS->setCellText(1, 2, QStringLiteral("2"));
    w.chk->setChecked(true);
    // One row of samples gives no coefficient, so the typed one stands. With the box checked, the
    // 0.2 is stored as -0.2.
    w.CoefficientBox->setText(QStringLiteral("0.2"));
    drop(w, w.Variable2Box, 5);
    EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{0, 4}));
    // The grid is empty for the new pair. Readings left over from the old one would be stored
    // under the wrong sources.
    EXPECT_EQ(w.SS->cellText(1, 1), "");
    EXPECT_EQ(g.analysis.correlation.MainPairCounts.at(0, 1), 1);
    EXPECT_EQ(g.analysis.correlation.MainPairSamplesY.at(0, 1, 1), "2");
    EXPECT_EQ(g.analysis.correlation.MainPairCompensating.at(0, 1), -1);
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.2);
    // Column 1, row 1: the pair just left is the only one with a coefficient, so it is the first
    // in the list.
    w.ss_Pairs_Click(1, 1);
    EXPECT_EQ(w.SS->cellText(1, 2), "2");
    EXPECT_TRUE(w.chk->isChecked());
    EXPECT_EQ(w.CoefficientBox->text(), "0.2");
    w.close();
}

// A coefficient typed by hand and one computed from samples are treated differently when rows go.
// The typed one outlives samples too few for a coefficient, the computed one is cleared with them.
TEST_F(CorrelationEntryTest, RowEditsKeepATypedCoefficient) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    ASSERT_TRUE(activate(&w));
    // Insert Row on an empty grid keeps the coefficient typed.
    w.CoefficientBox->setText(QStringLiteral("0.6"));
    w.SS->SetActiveCell(1, 1);
    w.SS->setFocus();
    w.mnu_Edit_Action_Click(6);
    EXPECT_EQ(w.CoefficientBox->text(), "0.6");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.6);
    // Delete Row leaving one pair: the same.
    w.SS->SetActiveCell(1, 2);
    w.SS->setCellText(1, 1, QStringLiteral("1"));
    w.SS->setCellText(1, 2, QStringLiteral("2"));
    w.SS->setCellText(2, 1, QStringLiteral("2"));
    w.SS->setCellText(2, 2, QStringLiteral("5"));
    w.mnu_Edit_Action_Click(7);
    // One pair is left, too few for statistics, so the size is shown empty, not as 1.
    EXPECT_EQ(w.SampleSizeBox->text(), "");
    EXPECT_EQ(w.CoefficientBox->text(), "0.6");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.6);
    // The samples' own coefficient goes with its samples.
    enterSamples(w, {{"1", "2"}, {"2", "3"}, {"3", "5"}});
    EXPECT_EQ(w.SampleSizeBox->text(), "3");
    // Row 3 goes first and leaves two pairs, which still give a coefficient. Deleting row 2
    // afterwards leaves one pair, and the coefficient goes with it: the box is empty and the table
    // holds 0.
    w.SS->SetActiveCell(1, 3);
    w.mnu_Edit_Action_Click(7);
    EXPECT_EQ(w.SampleSizeBox->text(), "2");
    w.SS->SetActiveCell(1, 2);
    w.mnu_Edit_Action_Click(7);
    EXPECT_EQ(w.SampleSizeBox->text(), "");
    EXPECT_EQ(w.CoefficientBox->text(), "");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.0);
    // The Delete key on cells not being edited empties them.
    QApplication::processEvents();
    ASSERT_TRUE(w.SS->hasFocus());
    // Sent to the grid with no cell editor open, so the key acts on the chosen cell and not on a
    // text being edited.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.SS, &del);
    QKeyEvent delRelease(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.SS, &delRelease);
    EXPECT_EQ(w.SS->cellText(1, 2), "2");
    EXPECT_EQ(w.SS->cellText(2, 1), "");
    w.close();
}

TEST_F(CorrelationEntryTest, EveryReadingTypedIntoTheGridIsKept) {
    // Readings on the line y = 2x - 9: the five pairs give a coefficient of 1
    // only when every reading is kept, each beside its partner.
    const QStringList first{"5.007", "4.994", "5.012", "5.001", "4.998"};
    const QStringList second{"1.014", "0.988", "1.024", "1.002", "0.996"};
    // The loop below serves two sets of tables that are indexed differently. Each context brings
    // its own preparation and its own ways to read back the count, the samples and the
    // coefficient.
    struct Context {
        const char* name;
        std::function<void()> prepare;
        std::function<int()> count;
        std::function<QStringList(int)> sample;
        std::function<double()> coefficient;
    };
    // A reference, not a copy: the functions below read the analysis that the window writes to,
    // also after it has been reset for the next round.
    Analysis& a = g.analysis;
    const Context contexts[] = {
        {"System",
         [&] {
             // Module 1 with "V" and "I", as the System Model opens it.
             g.session.CurrentModule = 1;
             a.system.ModuleCount = 1;
             a.system.ModuleLastRow[1] = 2;
             a.notes.ModuleParameterDescription.at(1, 1) = QStringLiteral("V");
             a.notes.ModuleParameterDescription.at(1, 2) = QStringLiteral("I");
             // Room for two samples while five are typed, so the module's sample tables have to
             // grow when the readings are stored.
             a.system.ModulePairSampleMax = 2;
             CopyCorrelationArrays(a);
             // These replace the main sources' names set in the loop, which is why prepare runs
             // after them and before the window is built.
             g.session.CorrelationFirstSource = QStringLiteral("V");
             g.session.CorrelationSecondSource = QStringLiteral("I");
         },
         [&] { return int(a.system.ModulePairCounts.at(1, 1, 2)); },
         [&](int k) {
             // The module's tables are chosen by module number first and count parameters from 1,
             // so "V" and "I" are (1, 2). The same place in the main tables below is (0, 1).
             return QStringList{a.system.ModulePairSamplesX[1].at(1, 2, k),
                                a.system.ModulePairSamplesY[1].at(1, 2, k)};
         },
         [&] { return a.system.ModuleCorrelations.at(1, 1, 2); }},
        {"Main", [] {}, [&] { return int(a.correlation.MainPairCounts.at(0, 1)); },
         [&](int k) {
             return QStringList{a.correlation.MainPairSamplesX.at(0, 1, k),
                                a.correlation.MainPairSamplesY.at(0, 1, k)};
         },
         [&] { return a.correlation.MainCorrelation.at(0, 1); }},
    };
    // The four ways to leave a cell after typing. Each has to take the reading over from the open
    // editor.
    enum class End { Down, Enter, Tab, Click };
    const std::pair<End, const char*> ends[] = {
        {End::Down, "Down"}, {End::Enter, "Enter"}, {End::Tab, "Tab"}, {End::Click, "click"}};
    for (const Context& c : contexts) {
        for (const auto& [end, endName] : ends) {
            SCOPED_TRACE(std::string(c.name) + ", " + endName);
            // The order matters: the reset clears the previous round, the context and names are
            // then set, prepare may replace them, and the window reads the result when it is
            // built.
            ResetAnalysis(a, g.session, g.settings);
            g.session.CorrelationContext = QString::fromLatin1(c.name);
            g.session.CorrelationFirstSource = QStringLiteral("SU bias");
            g.session.CorrelationSecondSource = QStringLiteral("MTE bias");
            c.prepare();
            CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                                   CorrelationWorksheet::sourcesOf(g.groups()),
                                   servicesOver(g.groups()));
            w.show();
            ASSERT_TRUE(activate(&w));
            // Rows and columns count from 1 here and from 0 in the model. visualRect is given in
            // the viewport's coordinates, so the click goes to the viewport and not to the grid.
            const auto clickCell = [&w](int row, int column) {
                userClick(w.SS->viewport(),
                          w.SS->visualRect(w.SS->model()->index(row - 1, column - 1)).center());
            };
            if (end == End::Tab) {
                // Along the rows: Tab from the second reading goes to the next row.
                clickCell(1, 1);
                // The only click is on the first cell. Tab moves from the first reading to the
                // second and from there to the start of the next row, so a wrong step would put
                // the readings in the wrong cells.
                for (int k = 0; k < 5; ++k) {
                    typeAtFocus(first[k]);
                    pressFocusKey(Qt::Key_Tab);
                    typeAtFocus(second[k]);
                    pressFocusKey(Qt::Key_Tab);
                }
            } else {
                // Down the first column, then down the second.
                for (int column = 1; column <= 2; ++column) {
                    clickCell(1, column);
                    for (int k = 0; k < 5; ++k) {
                        // Typed without opening the cell first: the first character starts the
                        // editing, as it does for a user.
                        typeAtFocus((column == 1 ? first : second)[k]);
                        if (end == End::Down)
                            pressFocusKey(Qt::Key_Down);
                        else if (end == End::Enter)
                            pressFocusKey(Qt::Key_Return);
                        else
                            clickCell(k + 2, column);
                    }
                }
            }
            // Each way of leaving the fifth reading ends in row 6, for the click because it goes
            // to row k + 2 with k = 4.
            EXPECT_EQ(w.SS->ActiveRow(), 6);
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ((QStringList{w.SS->cellText(k, 1), w.SS->cellText(k, 2)}),
                          (QStringList{first[k - 1], second[k - 1]}))
                    << "row " << k;
            EXPECT_EQ(w.SampleSizeBox->text(), "5");
            EXPECT_NEAR(c.coefficient(), 1.0, 1e-9);
            w.mnu_Exit_Click(0);
            EXPECT_EQ(c.count(), 5);
            // The count has only been expected, not asserted, so the test goes on after a wrong
            // one. The smaller of the two keeps the loop within the stored samples and within the
            // five typed.
            for (int k = 1; k <= std::min(c.count(), 5); ++k)
                EXPECT_EQ(c.sample(k), (QStringList{first[k - 1], second[k - 1]})) << "sample " << k;
            EXPECT_TRUE(ui_->prompts.empty());
        }
    }
}

TEST_F(CorrelationEntryTest, SampleCellThatIsNoNumberIsRefused) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    ASSERT_TRUE(activate(&w));
    w.SS->setCellText(1, 1, QStringLiteral("2"));
    w.SS->SetActiveCell(1, 1);
    w.SS->setFocus();
    // The model counts from 0, so this opens the editor on row 1, column 1.
    w.SS->edit(w.SS->model()->index(0, 0));
    QLineEdit* editor = w.SS->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("2x"));
    // endEdit reports the refusal by returning false, and the cell keeps its earlier "2".
    EXPECT_FALSE(w.SS->endEdit());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "2x" + kRefused);
    EXPECT_EQ(w.SS->cellText(1, 1), "2");
    // A number with its units is one.
    w.SS->edit(w.SS->model()->index(0, 0));
    w.SS->activeLineEditor()->setText(QStringLiteral("2.5 mV"));
    EXPECT_TRUE(w.SS->endEdit());
    // The cell keeps the text with its unit. Only the reading as a number passes over it.
    EXPECT_EQ(w.SS->cellText(1, 1), "2.5 mV");

    // A pasted block with a text that is no number is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\tn/a\r\n"));
    // Column 1, row 2: the block of two rows and two columns is meant for rows 2 and 3.
    w.SS->SetActiveCell(1, 2);
    w.mnu_Edit_Action_Click(2);
    // The earlier refusal is still in the list, so the newest prompt is read from the end.
    EXPECT_EQ(ui_->prompts.back().text, "n/a" + kRefused);
    // The "1" comes before "n/a" in the block and is a number, yet it was not written. The whole
    // block is checked before the first cell changes.
    EXPECT_EQ(w.SS->cellText(2, 1), "");
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    w.mnu_Edit_Action_Click(2);
    EXPECT_EQ(w.SS->cellText(3, 2), "4");
    w.close();
}

TEST_F(CorrelationEntryTest, PicturesWithSamplesAndDuringADrag) {
    g.analysis.correlation.MainCorrelation.at(0, 2) = 0.2;
    g.analysis.correlation.MainCorrelation.at(4, 9) = -0.15;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    QApplication::processEvents();
    QList<QStringList> rows;
    // Fourteen rows with three and two decimals, from 10.013 and 5.09 up to 12.548 and 6.02, to
    // give the columns texts of a realistic width.
    for (int k = 1; k <= 14; ++k)
        rows << QStringList{QString::number(10.0 + 0.013 * k * k, 'f', 3),
                            QString::number(5.0 + 0.07 * k + 0.02 * (k % 3), 'f', 2)};
    enterSamples(w, rows);
    QApplication::processEvents();
    // The window with its frame has to fit a screen of 1280 by 800, with none of its three lists
    // needing to scroll sideways.
    EXPECT_LE(w.frameGeometry().width(), 1280);
    EXPECT_LE(w.frameGeometry().height(), 800);
    for (QAbstractScrollArea* a :
         std::initializer_list<QAbstractScrollArea*>{w.SS, w.ss_Pairs, w.VariableList})
        EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->objectName().toStdString();
    const QImage samples = w.grab().toImage();
    expectShowsWindow(w, samples);
    saveScreenshot(samples, QStringLiteral("correlation-samples.png"));

    // "MTE random" dragged over Error 1: its name follows the pointer.
    std::unique_ptr<QMimeData> data(w.sourceDragData(4));
    const QPoint at(w.Variable1Box->width() / 3, w.Variable1Box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Variable1Box, &enter);
    // The drag stays open after this move so that the picture can be taken. It ends with a leave,
    // not a drop, and the leave has to hide the name again.
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Variable1Box, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_TRUE(w.Lbl_Drag->isVisible());
    EXPECT_EQ(w.Lbl_Drag->text(), "MTE random");
    QApplication::processEvents();
    const QImage dragging = w.grab().toImage();
    saveScreenshot(dragging, QStringLiteral("correlation-drag.png"));
    QDragLeaveEvent leave;
    QApplication::sendEvent(w.Variable1Box, &leave);
    EXPECT_FALSE(w.Lbl_Drag->isVisible());
    w.close();
}

}  // namespace

namespace {

// The rich analysis's first pair holds -0.25 (compensating) and two rows of
// samples that give no coefficient: a sample cell passed as a user passes it
// (F2 and Enter, then on to the next row, or Tab along the row) keeps the
// coefficient and the samples.
TEST_F(CorrelationEntryTest, ASampleCellPassedWithoutTypingChangesNothing) {
    ASSERT_TRUE(
        ReadAnalysisFile(g.analysis, g.session, g.settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(g.analysis, g.session, g.settings);
    g.session.CorrelationContext = QStringLiteral("Main");
    // Compared exactly, which is sound because -0.25 has an exact binary form.
    ASSERT_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.25);
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()), servicesOver(g.groups()));
    w.show();
    ASSERT_TRUE(activate(&w));
    // Copied once the window is shown, so the comparison at the end covers what passing the cells
    // and leaving the window do.
    const Analysis before = g.analysis;
    const QString coefficient = w.CoefficientBox->text();
    for (const bool tab : {false, true}) {
        for (int row = 1; row <= 2; ++row) {
            for (int column = 1; column <= 2; ++column) {
                SCOPED_TRACE(QStringLiteral("%1 (%2, %3)")
                                 .arg(tab ? "Tab" : "Enter")
                                 .arg(row)
                                 .arg(column)
                                 .toStdString());
                w.SS->setFocus();
                w.SS->setCurrentCell(row - 1, column - 1);
                pressFocusKey(Qt::Key_F2);
                ASSERT_NE(w.SS->activeLineEditor(), nullptr);
                pressFocusKey(tab ? Qt::Key_Tab : Qt::Key_Return);
                w.SS->endEdit();
                // Counted from 0, row % 2 is always the other row: from row 1 it goes to the
                // second, from row 2 to the first. Each pass therefore includes the row change at
                // which samples are stored.
                w.SS->setCurrentCell(row % 2, 0);
                // The message is put together only when the check fails, so front() is not called
                // on an empty list.
                EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts.front().text.toStdString();
                ui_->prompts.clear();
                EXPECT_EQ(w.CoefficientBox->text(), coefficient);
                EXPECT_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.25);
            }
        }
    }
    w.mnu_Exit_Click(0);
    // The whole analysis is compared, not just this pair, and a failure names the values that
    // differ.
    EXPECT_TRUE(g.analysis == before)
        << differingAnalysisValues(g.analysis, before).join(' ').toStdString();
}

}  // namespace
