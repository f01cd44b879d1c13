/*
 * Drives the open worksheet through its grid, menus and histogram and checks what follows in the
 * cells, the statistics, the chart and the stored record. A typical test stores rows, opens the
 * worksheet, gives the grid the focus, selects cells and calls a menu handler, often with text on
 * the clipboard. Prompts do not wait for a user: they are collected in ui_->prompts, and answers
 * are queued in ui_->answers before the step that asks. The clipboard is shared by the whole
 * process, so it is emptied before a test starts. Counters for statistics runs and drawings show
 * whether a step recomputed once, or not at all.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/State.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/TypedNumbers.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeEvaluator.h"
#include "worksheets/dataentry/DataEntryFixture.h"
#include "worksheets/dataentry/ViewStats.h"

namespace {

class DataEntryGridEventsTest : public DataEntryTemplateTest {
protected:
    void SetUp() override {
        DataEntryTemplateTest::SetUp();
        QApplication::clipboard()->clear();
    }
    // The worksheet in front with the focus on a widget.
    void focus(QWidget* w) {
        // Focus needs a shown, active window, and the events must be processed before it can be
        // checked. A child with the focus counts too, since a grid or a combo box may pass it to
        // an editor inside. A failed assertion ends this helper, not the calling test.
        w_->show();
        QApplication::setActiveWindow(w_);
        w->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w == QApplication::focusWidget() ||
                    w->isAncestorOf(QApplication::focusWidget()));
    }
    QAction* action(const QString& name) const { return w_->findChild<QAction*>(name); }
    // The numbers used below: 1 cut, 2 copy, 3 paste, 4 delete, 5 select all, 7 insert row, 9 copy
    // down, 11 copy histogram.
    QAction* edit(int i) const { return action(QStringLiteral("mnu_Edit_Action_%1").arg(i)); }
    // From 0 to 5: remove, restore, highlight, undo highlight, exclude, include.
    QAction* outliers(int i) const { return action(QStringLiteral("mnu_Outliers_%1").arg(i)); }
    Chart* chart() const { return child<Chart>("Graph1"); }
    // An empty title stands for no prompt so far, as back() on an empty list is undefined.
    QString lastTitle() { return ui_->prompts.empty() ? QString() : ui_->prompts.back().title; }
    // Sets the text and calls the handler for leaving the box directly, so no key or focus event
    // takes part.
    void columns(const QString& count) {
        QLineEdit* box = child<QLineEdit>("NumberOfColumnsBox");
        box->setText(count);
        panel<SampleHistogramPanel>()->NumberOfColumnsBox_LostFocus();
    }
    // Ten readings of 10 V with one far out (row 5).
    void oneFarValue() {
        storeRows(2, {{"10.001"},
                      {"9.999"},
                      {"10.002"},
                      {"9.998"},
                      {"10.050"},
                      {"10.000"},
                      {"10.001"},
                      {"9.999"},
                      {"10.000"},
                      {"10.001"}});
    }
};

// Red is the text colour of a highlighted outlier, grey that of an excluded one.
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);

TEST_F(DataEntryGridEventsTest, APastedBlockFillsTheDeviationsAndRecomputesOnce) {
    open();
    focus(grid_);
    // SetActiveCell takes the column first and then the row, while cellText takes the row first.
    // The two are easy to swap in the tests below.
    grid_->SetActiveCell(1, 1);
    QApplication::clipboard()->setText("10.1\r\n10.2\r\n10.3\r\n10.6\r\n");
    // Read after opening, so that the drawing and computing done on loading is not counted. Four
    // pasted cells must then add one run and one drawing, not four.
    const int runs = w_->statisticsRuns(),
              drawings = panel<SampleHistogramPanel>()->histogramDrawings();
    w_->mnu_Edit_Click();
    ASSERT_TRUE(edit(3)->isEnabled());
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(w_->statisticsRuns(), runs + 1);
    EXPECT_EQ(panel<SampleHistogramPanel>()->histogramDrawings(), drawings + 1);
    // Deviations are taken from the nominal value of 10, so 10.3 gives 0.300.
    EXPECT_EQ(grid_->cellText(3, 2), "0.300");
    EXPECT_EQ(grid_->cellText(4, 2), "0.600");
    EXPECT_EQ(w_->statistics().valueCount, 4);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.3, 1e-12);
    EXPECT_TRUE(chart()->isVisible());

    // A block reaching past the last row is cut at the grid's edge, and said so.
    grid_->SetActiveCell(1, 1999);
    QApplication::clipboard()->setText("10.1\n10.2\n10.3\n");
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(lastTitle(), "Paste");
    EXPECT_EQ(grid_->MaxRows(), 2000);
    // The blank rows between close up.
    EXPECT_EQ(grid_->cellText(6, 1), "10.200");
    // Four values from the first paste and two from the second; they now stand in rows 1 to 6.
    EXPECT_EQ(w_->statistics().valueCount, 6);
}

TEST_F(DataEntryGridEventsTest, TheEvaluatorGetsTheDeviationAsHeldNotAsShown) {
    storeRows(2, {{"10.001"}, {"9.999"}, {"10.0027"}});
    open();
    ASSERT_EQ(w_->statistics().valueCount, 3);
    // The sample standard deviation of the three readings.
    const double m = (10.001 + 9.999 + 10.0027) / 3.0;
    // Three readings leave a divisor of 2. The mean is 10.0009 and the result about 0.00185, which
    // has more digits than the box shows.
    const double s = std::sqrt(
        (std::pow(10.001 - m, 2) + std::pow(9.999 - m, 2) + std::pow(10.0027 - m, 2)) / 2.0);
    SeamSpy<const StatsViewInputs&, QWidget*, const QString&> evaluator(setSampleSizeEvaluator);
    StatsViewInputs given;
    // Must be set before the menu command, which calls the spy in place of the evaluator; the
    // inputs are copied for the checks after it.
    evaluator.whenOpened = [&given](const StatsViewInputs& in, QWidget*, const QString&) {
        given = in;
    };
    w_->mnu_Statistics_Click(1);
    ASSERT_EQ(evaluator.opened, 1);
    // The tolerance is relative to s, so a value rounded for display would fail. The next check
    // makes sure that the box does hold a rounded one, without which this test would prove
    // nothing.
    EXPECT_NEAR(TextNumber(given.SampleSizeEvalInput1), s, 1e-12 * s);
    EXPECT_NE(TextNumber(given.SampleSizeEvalInput1),
              ControlNumber(child<QLineEdit>("StandardDeviationBox")->text()));
}

TEST_F(DataEntryGridEventsTest, AStatisticBeyondTheLargestNumberIsRefusedByName) {
    open();
    focus(grid_);
    grid_->SetActiveCell(1, 1);
    // Each value is a double; their spread times t is not.
    QApplication::clipboard()->setText("1e308\r\n-1e308\r\n1e308\r\n");
    w_->mnu_Edit_Action_Click(3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Statistic Out of Range");
    EXPECT_TRUE(
        ui_->prompts[0].text.startsWith("Confidence Limits: the sample gives a value beyond"))
        << ui_->prompts[0].text.toStdString();
    for (const char* box : {"ConfidenceLimitsBox", "StandardDeviationBox", "MeanBox"}) {
        const QString shown = child<QLineEdit>(box)->text();
        EXPECT_FALSE(shown.contains("inf", Qt::CaseInsensitive)) << box << shown.toStdString();
    }
    // OK hands nothing back while it stands.
    ui_->prompts.clear();
    w_->mnu_Exit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Statistic Out of Range");
    EXPECT_TRUE(w_->isVisible());
    // A usable sample clears it.
    grid_->SetActiveCell(1, 1);
    // Covers the same three rows, so none of the huge values remains.
    QApplication::clipboard()->setText("10.1\r\n10.2\r\n10.4\r\n");
    ui_->prompts.clear();
    w_->mnu_Edit_Action_Click(3);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w_->statistics().valueCount, 3);
    EXPECT_GT(w_->statistics().confidenceLimits, 0.0);
}

TEST_F(DataEntryGridEventsTest, RowsThatMoveAfterAPasteAreReadWhereTheyNowStand) {
    open();
    focus(grid_);
    grid_->SetActiveCell(1, 1);
    QApplication::clipboard()->setText("10.1\n10.2\n10.3\n10.6\n");
    w_->mnu_Edit_Action_Click(3);
    ASSERT_EQ(w_->statistics().valueCount, 4);
    // The arguments are first column, first row, last column, last row: the first row across four
    // columns. Deleting it moves the others up, so 10.2 now stands in row 1.
    grid_->SetSelection(1, 1, 4, 1);
    w_->mnu_Edit_Action_Click(4);
    EXPECT_EQ(grid_->cellText(1, 1), "10.200");
    EXPECT_EQ(w_->statistics().valueCount, 3);
    EXPECT_NEAR(w_->statistics().sampleMean, (10.2 + 10.3 + 10.6) / 3.0, 1e-12);
    // The deviations must move along with their readings, or this mean would still include the 0.1
    // of the deleted row.
    EXPECT_NEAR(w_->statistics().deviationColumnMean, (0.2 + 0.3 + 0.6) / 3.0, 1e-12);
}

// Below two stored rows: a reading shown with the worksheet's three decimals,
// a text that is no number, a blank row and a reading with more decimals; then
// deviations pasted over the first two rows, whose readings follow them.
TEST_F(DataEntryGridEventsTest, PastedCellsGetTheirCounterpartsWhereverTheBlockLands) {
    storeRows(2, {{"10.001"}, {"9.999"}});
    open();
    focus(grid_);
    // The block starts in row 3, directly under the stored rows. Its blank line closes up, so its
    // last reading ends in row 5 and not in row 6.
    grid_->SetActiveCell(1, 3);
    QApplication::clipboard()->setText("10.1\r\nabc\r\n\r\n10.0005\r\n");
    w_->mnu_Edit_Action_Click(3);
    const struct {
        const char *measured, *deviation;
    } rows[] = {{"10.001", "0.001"},
                {"9.999", "-0.001"},
                {"10.100", "0.100"},
                {"abc", ""},
                {"10.0005", "0.0005"}};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid_->cellText(r, 1), rows[r - 1].measured) << r;
        EXPECT_EQ(grid_->cellText(r, 2), rows[r - 1].deviation) << r;
    }
    EXPECT_EQ(grid_->cellText(6, 1), "");
    // The text that is no number is marked and left out.
    EXPECT_FALSE(grid_->item(3, 0)->toolTip().isEmpty());
    EXPECT_TRUE(grid_->item(2, 0)->toolTip().isEmpty());
    EXPECT_EQ(w_->statistics().valueCount, 4);
    EXPECT_NEAR(w_->statistics().sampleMean, (10.001 + 9.999 + 10.1 + 10.0005) / 4.0, 1e-12);

    // Deviations of two decimals: the readings are shown with two.
    grid_->SetActiveCell(2, 1);
    QApplication::clipboard()->setText("0.25\n-0.50\n");
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(grid_->cellText(1, 1), "10.25");
    EXPECT_EQ(grid_->cellText(2, 1), "9.50");
    EXPECT_EQ(grid_->cellText(3, 1), "10.100");
    EXPECT_NEAR(w_->statistics().sampleMean, (10.25 + 9.5 + 10.1 + 10.0005) / 4.0, 1e-12);
    // Four rows count, as the text in row 4 has no deviation.
    EXPECT_NEAR(w_->statistics().deviationColumnMean, (0.25 - 0.5 + 0.1 + 0.0005) / 4.0, 1e-12);

    // Readings and deviations pasted side by side: the deviations follow the readings.
    grid_->SetActiveCell(1, 1);
    // The 5 contradicts the reading beside it; it is replaced by 10.2 - 10 = 0.200.
    QApplication::clipboard()->setText("10.2\t5\r\n");
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(grid_->cellText(1, 1), "10.200");
    EXPECT_EQ(grid_->cellText(1, 2), "0.200");
}

// Sampled cells show the value, the deviation and the number sampled (column 4,
// column 3 hidden): a block of the three pasted from column 1 fills them, and
// a copy of the rows gives the same three back. Mean (10.1 x 3 + 10.2 x 5) / 8.
TEST_F(DataEntryGridEventsTest, APastedBlockOfCellsReachesTheNumberSampled) {
    // Chosen before opening, since loading decides which columns are shown.
    analysis.samples.DataEntryMode[2] = 1;
    open();
    focus(grid_);
    ASSERT_TRUE(grid_->isColHidden(3));
    grid_->SetActiveCell(1, 1);
    const QString block = QStringLiteral("10.1\t0.1\t3\r\n10.2\t0.2\t5\r\n");
    QApplication::clipboard()->setText(block);
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(grid_->cellText(1, 4), "3");
    EXPECT_EQ(grid_->cellText(2, 4), "5");
    // The third field of the block must skip the hidden column and land in column 4.
    EXPECT_EQ(grid_->cellText(1, 3), "");
    EXPECT_EQ(w_->statistics().valueCount, 2);
    // Two rows but 3 + 5 = 8 sampled cells; the mean weights by the latter, 81.3 / 8 = 10.1625.
    EXPECT_EQ(w_->statistics().sampleCount, 8.0);
    EXPECT_NEAR(w_->statistics().sampleMean, (10.1 * 3 + 10.2 * 5) / 8.0, 1e-12);
    EXPECT_TRUE(ui_->prompts.empty()) << "the block fits the shown columns";

    // Copied back: the shown columns only, which paste again where they were.
    w_->mnu_Edit_Action_Click(5);  // Select All
    w_->mnu_Edit_Action_Click(2);
    const QString copied = QApplication::clipboard()->text();
    // Three fields in the first line mean that the hidden column was left out. Were it copied, the
    // numbers sampled would be one column off when pasted again.
    EXPECT_EQ(copied.split(QLatin1Char('\n')).first().trimmed().split(QLatin1Char('\t')).size(),
              3)
        << copied.toStdString();
    grid_->SetActiveCell(1, 3);
    w_->mnu_Edit_Action_Click(3);
    EXPECT_EQ(grid_->cellText(3, 1), "10.100");
    EXPECT_EQ(grid_->cellText(3, 4), "3");
    EXPECT_EQ(grid_->cellText(4, 4), "5");
    // The same block stands there twice now, 8 + 8.
    EXPECT_EQ(w_->statistics().sampleCount, 16.0);
}

TEST_F(DataEntryGridEventsTest, ReadingsTypedWithEnterGoOneBelowTheOther) {
    open();
    focus(grid_);
    grid_->SetActiveCell(1, 1);
    // The active cell is not set again between the readings: the second one reaches row 2 only
    // because Enter moves down.
    for (const char* reading : {"10.01", "10.03"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(grid_, &key);  // the first key opens the cell's editor
        QLineEdit* editor = grid_->activeLineEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(reading));
        endEditing(editor, EditEnd::Enter, grid_->viewport(), {}, nullptr);
    }
    EXPECT_EQ(grid_->cellText(1, 1), "10.010");
    EXPECT_EQ(grid_->cellText(2, 1), "10.030");
    EXPECT_EQ(grid_->ActiveRow(), 3);
    EXPECT_EQ(w_->statistics().valueCount, 2);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.02, 1e-12);
}

// With the keyboard alone: the worksheet opens with the grid focused, Tab
// moves between its cells, Ctrl+Tab and Ctrl+Shift+Tab leave it for the
// boxes below and come back, and Escape cancels.
TEST_F(DataEntryGridEventsTest, TheKeyboardAloneTypesLeavesTheGridAndCancels) {
    open();
    w_->show();
    QApplication::setActiveWindow(w_);
    QCoreApplication::processEvents();
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString& text = {}) {
        // Sent to whatever has the focus at that moment, and processed at once so that a move of
        // the focus is done before the next key.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QCoreApplication::processEvents();
    };
    // While a cell is being edited the focus is on the editor inside the grid, which still counts
    // as the grid.
    const auto inGrid = [this] {
        QWidget* f = QApplication::focusWidget();
        return f == grid_ || grid_->isAncestorOf(f);
    };
    ASSERT_TRUE(inGrid());
    press(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    press(Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid_->cellText(1, 1), "10.000");
    // Return has moved to row 2; back to the first row, so that Tab is seen to go from column 1 to
    // column 2.
    grid_->SetActiveCell(1, 1);
    press(Qt::Key_Tab);
    EXPECT_TRUE(inGrid());
    EXPECT_EQ(grid_->ActiveCol(), 2);

    // Leaving with an entry still open takes it first.
    grid_->SetActiveCell(1, 2);
    press(Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(grid_->cellText(2, 1), "9.000");
    EXPECT_FALSE(inGrid());
    QStringList reached;
    // Tabs through the boxes until the grid is reached again and notes their names on the way. The
    // bound of 60 ends the loop should the focus never come back.
    for (int i = 0; i < 60 && !inGrid(); ++i) {
        reached << QApplication::focusWidget()->objectName();
        press(Qt::Key_Tab);
    }
    for (const char* name : {"CorrectionFactorBox", "txt_DispPrecision", "chk_Override"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << reached.join(' ').toStdString();
    // The loop ended in the grid. The next keys leave it forwards and return with Shift+Tab, then
    // leave it backwards and return with Tab.
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_FALSE(inGrid());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(inGrid());
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(inGrid());
    press(Qt::Key_Tab);
    EXPECT_TRUE(inGrid());

    // F1 in the grid opens the page of the measurement data panel.
    EXPECT_FALSE(pressF1(QApplication::focusWidget()));
    EXPECT_EQ(lastHelpPage(ui_->prompts), 630);
    ASSERT_TRUE(inGrid());
    // The help page was a prompt as well; cleared so that Escape is seen to raise a single one.
    ui_->prompts.clear();

    // Queued before the key, because the question is asked and answered while the key event is
    // handled.
    ui_->answers.push_back(MsgAnswer::No);
    press(Qt::Key_Escape);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    // The worksheet may be hidden or already deleted by then; in the second case the pointer is
    // null and must not be followed.
    EXPECT_TRUE(!w_ || !w_->isVisible());
}

// A reading typed key by key is read as every other box reads a typed
// number; a text that is no number is refused with the same message, and the
// cell and the statistics stay as they were.
TEST_F(DataEntryGridEventsTest, TypedReadingsReadAsEveryBoxReadsThem) {
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region, &settings);
        // In the first round the pointer is null and nothing happens; in the second this closes
        // the worksheet of the other region before a new one opens.
        delete w_;
        open();
        focus(grid_);
        // The cell's text after the last accepted reading. A refused one must leave exactly this,
        // which is empty until a reading has been accepted.
        QString shown;
        for (const TypedNumberCase& c : kTypedNumbers) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.typed);
            grid_->SetActiveCell(1, 1);
            const size_t prompts = ui_->prompts.size();
            const QString typed = QString::fromLatin1(c.typed);
            // The first character goes to the grid, which opens the editor with it; the others go
            // to the editor itself.
            QKeyEvent first(QEvent::KeyPress, typed[0].toUpper().unicode(), Qt::NoModifier,
                            typed.left(1));
            QApplication::sendEvent(grid_, &first);
            QLineEdit* editor = grid_->activeLineEditor();
            ASSERT_NE(editor, nullptr);
            for (const QChar ch : typed.mid(1)) {
                QKeyEvent key(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier,
                              QString(ch));
                QApplication::sendEvent(editor, &key);
            }
            // Makes sure that the text arrived whole, so a failure further down concerns the
            // reading of the number and not the typing.
            ASSERT_EQ(editor->text(), typed);
            endEditing(editor, EditEnd::Enter, grid_->viewport(), {}, nullptr);
            // Holds a value where the text is a number in this region, and none where it must be
            // refused.
            if (c.under(region)) {
                EXPECT_EQ(ui_->prompts.size(), prompts);
                EXPECT_EQ(w_->statistics().valueCount, 1);
                // The tolerance is relative for readings above 1 and absolute below, so it cannot
                // shrink to nothing for a reading near zero.
                EXPECT_NEAR(w_->statistics().sampleMean, *c.under(region),
                            1e-12 * std::max(1.0, *c.under(region)));
                shown = grid_->cellText(1, 1);
            } else {
                ASSERT_EQ(ui_->prompts.size(), prompts + 1);
                EXPECT_EQ(ui_->prompts.back().title, kTypedNumberRefusalTitle);
                EXPECT_EQ(ui_->prompts.back().text, TypedNumberRefusal(typed));
                EXPECT_EQ(grid_->cellText(1, 1), shown);
            }
            // Closes an editor that is still open, so that the next case starts with a key on the
            // cell.
            grid_->endEdit();
        }
    }
}

TEST_F(DataEntryGridEventsTest, DeleteClearsABlockButInsideACellOnlyEditsItsText) {
    values(2, 6, 10.1, 0.1);
    open();
    focus(grid_);
    // Rows 2 and 3 of the first column, 10.2 and 10.3. Four of the six readings remain, and 10.4
    // moves up to row 2.
    grid_->SetSelection(1, 2, 1, 3);
    int runs = w_->statisticsRuns();
    w_->mnu_Edit_Action_Click(4);
    EXPECT_EQ(w_->statisticsRuns(), runs + 1);
    // The blank rows close up; the deviations went with their values.
    EXPECT_EQ(w_->statistics().valueCount, 4);
    EXPECT_EQ(grid_->cellText(2, 1), "10.400");
    EXPECT_EQ(grid_->cellText(2, 2), "0.400");

    grid_->SetActiveCell(1, 1);
    grid_->editItem(grid_->item(0, 0));
    QLineEdit* editor = grid_->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("10.123");
    // With the cursor in front, Delete takes away the leading 1 only. The cell keeps its 10.100,
    // as the edit has not been finished, and the statistics do not run.
    editor->setCursorPosition(0);
    runs = w_->statisticsRuns();
    w_->mnu_Edit_Action_Click(4);
    EXPECT_EQ(editor->text(), "0.123");
    EXPECT_EQ(w_->statisticsRuns(), runs);
    EXPECT_EQ(grid_->cellText(1, 1), "10.100");
}

TEST_F(DataEntryGridEventsTest, CopyDownCopiesTheFirstRowAndChoosesTheColumnCountAfresh) {
    values(2, 8, 10.1, 0.1);
    // Lies outside the 4 to 7 expected below, so keeping the stored count would fail the test.
    analysis.samples.DataEntryColumnCount[2] = 2;
    open();
    focus(grid_);
    // Rows 3 to 6 are selected: row 3 is the source, and the three rows below take its reading and
    // deviation. Row 7 lies outside and keeps 10.700.
    grid_->SetSelection(1, 3, 1, 6);
    w_->mnu_Edit_Action_Click(9);
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(grid_->cellText(r, 1), "10.300") << r;
        EXPECT_EQ(grid_->cellText(r, 2), "0.300") << r;
    }
    EXPECT_EQ(grid_->cellText(7, 1), "10.700");
    // 2 sqrt 8 + 1 = 6.66: the count is chosen among 7 down to 4.
    const int k = analysis.samples.DataEntryColumnCount[2];
    EXPECT_GE(k, 4);
    EXPECT_LE(k, 7);
    EXPECT_EQ(text("NumberOfColumnsBox"), QString::number(k));
}

TEST_F(DataEntryGridEventsTest, InsertRowKeepsAHighlightAndRecomputesNothing) {
    oneFarValue();
    open();
    w_->mnu_Outliers_Click(2);
    ASSERT_EQ(grid_->cellForeColor(5, 1), kRed);
    focus(grid_);
    grid_->SetActiveCell(1, 2);
    // Read after the highlight command, so that only the insertion is measured.
    const int runs = w_->statisticsRuns();
    w_->mnu_Edit_Action_Click(7);
    EXPECT_EQ(w_->statisticsRuns(), runs);
    // Unlike the blank rows after a paste or a deletion, an inserted one stays open for the user
    // to fill. The rows below move down one, and the red must go with the reading from row 5 to
    // row 6.
    EXPECT_TRUE(grid_->cellText(2, 1).isEmpty());
    EXPECT_EQ(grid_->cellText(6, 1), "10.050");
    EXPECT_EQ(grid_->cellForeColor(6, 1), kRed);
    EXPECT_NE(grid_->cellForeColor(5, 1), kRed);
}

TEST_F(DataEntryGridEventsTest, TheFirstTypedValueReplacesATypedSampleSize) {
    // A sample given by its size and spread, with no rows stored. The record is filled before
    // opening, so the worksheet loads in that state.
    analysis.samples.DataEntrySampleSizeTyped[2] = true;
    analysis.samples.DataEntrySampleCount[2] = 25;
    analysis.samples.DataEntryValueCount[2] = 25;
    analysis.samples.DataEntryStdUncertainty[2] = 0.01;
    open();
    ASSERT_TRUE(w_->form().sampleSizeTyped);
    type(1, 1, "10.1");
    type(2, 1, "10.3");
    // The size of 25 is given up for the rows typed: two values with the mean 10.2.
    EXPECT_FALSE(w_->form().sampleSizeTyped);
    EXPECT_EQ(w_->statistics().valueCount, 2);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.2, 1e-12);
}

TEST_F(DataEntryGridEventsTest, LeavingTheGridAfterAChangeDropsTypedLimits) {
    values(2, 5, 10.1, 0.1);
    open();
    focus(grid_);
    // Goes through real focus events, so the limits are taken as an entry by the user.
    enter("ConfidenceLimitsBox", "0.5");
    ASSERT_TRUE(w_->form().confidenceLimitsEntered);
    // Into the grid and out again without a change: the limits stay.
    focus(grid_);
    focus(child<QLineEdit>("MeanBox"));
    EXPECT_TRUE(w_->form().confidenceLimitsEntered);
    focus(grid_);
    type(6, 1, "10.6");
    // The change alone keeps the typed limits; they are dropped when the focus leaves the grid
    // afterwards. The visit without a change above shows that leaving is not enough either.
    EXPECT_TRUE(w_->form().confidenceLimitsEntered);
    focus(child<QLineEdit>("MeanBox"));
    EXPECT_FALSE(w_->form().confidenceLimitsEntered);
}

TEST_F(DataEntryGridEventsTest, TheEditMenuFollowsTheFocusedControl) {
    values(2, 3, 10.1, 0.1);
    open();
    // Without text on the clipboard Paste would be disabled everywhere, as the end of this test
    // shows.
    QApplication::clipboard()->setText("10.5");
    struct Case {
        const char* control;
        bool cut, copy, paste, del, insertRow;
    } cases[] = {{"MeasUnitsBox", true, true, true, false, false},
                 {"MeanBox", true, true, true, true, false},
                 {"SS", true, true, true, true, true}};
    for (const Case& c : cases) {
        focus(w_->findChild<QWidget*>(c.control));
        // The menu's state is worked out when it opens, so it has to be opened again after the
        // focus or the clipboard has changed.
        w_->mnu_Edit_Click();
        EXPECT_EQ(edit(1)->isEnabled(), c.cut) << c.control;
        EXPECT_EQ(edit(2)->isEnabled(), c.copy) << c.control;
        EXPECT_EQ(edit(3)->isEnabled(), c.paste) << c.control;
        EXPECT_EQ(edit(4)->isEnabled(), c.del) << c.control;
        EXPECT_EQ(edit(7)->isEnabled(), c.insertRow) << c.control;
        // Select All is offered for the grid and hidden for the other two controls.
        EXPECT_EQ(edit(5)->isVisible(), QLatin1String(c.control) == QLatin1String("SS"));
    }
    // The units list is left as it was by the clipboard commands.
    QComboBox* units = child<QComboBox>("MeasUnitsBox");
    focus(units);
    const QString before = units->currentText();
    w_->mnu_Edit_Action_Click(3);
    w_->mnu_Edit_Action_Click(1);
    EXPECT_EQ(units->currentText(), before);
    QApplication::clipboard()->clear();
    w_->mnu_Edit_Click();
    EXPECT_FALSE(edit(3)->isEnabled());
}

TEST_F(DataEntryGridEventsTest, UndoPutsTheLastCellEditBackOnce) {
    values(2, 3, 10.1, 0.1);
    open();
    focus(grid_);
    grid_->SetActiveCell(1, 2);
    grid_->setCellText(2, 1, "10.9");
    // Reports the edit as finished, after which the deviation follows, 10.9 - 10 = 0.900, and Undo
    // has something to put back.
    w_->gridCellEdited(2, 1);
    ASSERT_EQ(grid_->cellText(2, 2), "0.900");
    w_->mnu_Edit_Click();
    ASSERT_TRUE(action("mnu_Edit_Undo")->isEnabled());
    w_->mnu_Edit_Undo_Click();
    EXPECT_EQ(grid_->cellText(2, 1), "10.200");
    EXPECT_EQ(grid_->cellText(2, 2), "0.200");
    EXPECT_NEAR(w_->statistics().sampleMean, 10.2, 1e-12);
    w_->mnu_Edit_Click();
    EXPECT_FALSE(action("mnu_Edit_Undo")->isEnabled());
    // A second call finds nothing stored and must leave the cell alone, rather than bring back
    // 10.9.
    w_->mnu_Edit_Undo_Click();
    EXPECT_EQ(grid_->cellText(2, 1), "10.200");
}

TEST_F(DataEntryGridEventsTest, CopyHistogramPutsAPictureOnTheClipboard) {
    values(2, 12, 10.0, 0.01);
    analysis.samples.DataEntryColumnCount[2] = 4;
    open();
    w_->show();
    w_->mnu_Edit_Action_Click(11);
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // SetUp has emptied the clipboard, so a picture found here was put there by this command.
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasImage());
}

TEST_F(DataEntryGridEventsTest, TheImportHandsItsRowsOverThroughTheHiddenButton) {
    open();
    for (int r = 1; r <= 4; ++r)
        grid_->setCellText(r, 1, QString::number(10.0 + 0.1 * r, 'f', 1));
    grid_->SetActiveCell(1, 1);
    // The loop above set plain texts without calling the change handler, so the deviations and the
    // statistics come from this click.
    child<QPushButton>("cmd_ssChange")->click();
    EXPECT_EQ(grid_->cellText(4, 2), "0.400");
    EXPECT_EQ(w_->statistics().valueCount, 4);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.25, 1e-12);
    // The session's count of filled rows has to follow as well.
    EXPECT_EQ(session.DataEntryMemory.filledRows[2], 4);
}

// ---- the histogram ----

TEST_F(DataEntryGridEventsTest, TypedColumnCountsAreRoundedAndRefusedCountsKeepTheHistogram) {
    values(2, 12, 10.0, 0.01);
    open();
    // A half is rounded up: 2.5 becomes 3.
    columns("2.5");
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 3);
    EXPECT_EQ(chart()->barHeights().size(), 3);
    // One more than the columns, because the bars are stored from index 1. Their heights are
    // shares of the sample and add up to 1.
    EXPECT_EQ(analysis.samples.SUHistogramValues.size(), 4);
    double total = 0.0;
    for (int i = 1; i <= 3; ++i)
        total += analysis.samples.SUHistogramValues[i];
    EXPECT_NEAR(total, 1.0, 1e-6);

    columns("-3");
    EXPECT_EQ(lastTitle(), "Number of Columns Error");
    EXPECT_EQ(ui_->prompts.back().text, "Must be a positive integer.");
    // A negative count is refused outright, so the earlier three bars stay; a count that is too
    // large is cut to 2000 and used.
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 3);
    EXPECT_EQ(chart()->barHeights().size(), 3);

    columns("2001");
    EXPECT_EQ(ui_->prompts.back().text, "Can't exceed 2000 columns.");
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 2000);

    // Rounds to zero, which is no error: the chart and the box are emptied without a new count.
    columns("0.4");
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 0);
    EXPECT_TRUE(chart()->barHeights().isEmpty());
    EXPECT_TRUE(text("NumberOfColumnsBox").isEmpty());
}

// "1e309" is more than 2000 columns: told once, the box shows 2000. The
// message box takes the focus from the box while it is up, and the focus
// comes and goes later: none of it tells or draws again.
TEST_F(DataEntryGridEventsTest, ACountAboveTheLargestIsClampedAndToldOnce) {
    values(2, 12, 10.0, 0.01);
    open();
    QLineEdit* box = child<QLineEdit>("NumberOfColumnsBox");
    const auto toldTooMany = [this] {
        int n = 0;
        for (const QString& t : ui_->messageTexts())
            n += t == "Can't exceed 2000 columns.";
        return n;
    };
    // Plays the message box taking the focus: the box's handler for being left is entered again
    // while the first call still waits for its message to be closed.
    ui_->duringMessage = [box] { leaveField(box); };
    typeInto(box, "1e309");
    ui_->duringMessage = {};
    EXPECT_EQ(toldTooMany(), 1);
    EXPECT_EQ(box->text(), "2000");
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 2000);
    EXPECT_EQ(chart()->barHeights().size(), 2000);
    const int drawn = panel<SampleHistogramPanel>()->histogramDrawings();
    for (int i = 0; i < 3; ++i) {
        enterField(box);
        leaveField(box);
    }
    EXPECT_EQ(toldTooMany(), 1);
    // Leaving the box with an unchanged count must not draw 2000 bars again.
    EXPECT_EQ(panel<SampleHistogramPanel>()->histogramDrawings(), drawn);
}

TEST_F(DataEntryGridEventsTest, TheAutomaticCountNeedsFourValuesAndEqualValuesGiveFlatBars) {
    values(2, 3, 10.0, 0.1);
    open();
    child<QPushButton>("cmd_AutoColumn")->click();
    EXPECT_EQ(lastTitle(), "Insufficient Sample");
    EXPECT_EQ(ui_->prompts.back().text,
              "At least four different sampled values are needed to determine the optimal number "
              "of histogram cells.");
    // open() does not delete an earlier worksheet, so this is done before the rows are stored
    // anew.
    delete w_;

    values(2, 9, 10.0, 0.0);
    open();
    child<QPushButton>("cmd_AutoColumn")->click();
    // 2 sqrt 9 + 1 = 7, the upper end of the counts tried. The equal values span no range to
    // divide, so the bars have no height and the first and last label read the same.
    EXPECT_EQ(analysis.samples.DataEntryColumnCount[2], 7);
    const QList<double> heights = chart()->barHeights();
    ASSERT_EQ(heights.size(), 7);
    for (double h : heights)
        EXPECT_EQ(h, 0.0);
    EXPECT_EQ(chart()->barLabels().first(), chart()->barLabels().last());
}

TEST_F(DataEntryGridEventsTest, TheAxisShowsMeasuredValuesOrDeviations) {
    // The readings run from 9.985 to 10.015 around the nominal value, so the middle label is
    // 10.000, or 0.000 as a deviation.
    values(2, 31, 9.985, 0.001);
    analysis.samples.DataEntryColumnCount[2] = 5;
    open();
    EXPECT_EQ(analysis.samples.SUHistogramLabels[0], "9.985");
    EXPECT_EQ(analysis.samples.SUHistogramLabels[1], "10.000");
    EXPECT_EQ(analysis.samples.SUHistogramLabels[2], "10.015");
    EXPECT_EQ(chart()->bottomTitle(), "Measured Values");
    EXPECT_EQ(chart()->barLabels().size(), 5);
    child<QRadioButton>("opt_HistogramValues_1")->click();
    EXPECT_EQ(analysis.samples.DataEntryHistogramOfDeviations[2], 1);
    EXPECT_EQ(analysis.samples.SUHistogramLabels[0], "-0.015");
    EXPECT_EQ(analysis.samples.SUHistogramLabels[1], "0.000");
    EXPECT_EQ(analysis.samples.SUHistogramLabels[2], "0.015");
    EXPECT_EQ(chart()->bottomTitle(), "Deviations from Nominal");

    // Under the bars the axis shows those three texts, all of them, the middle
    // one halfway between the ends; with 6 columns too (no bar's own label).
    for (const char* count : {"5", "6"}) {
        columns(count);
        // The chart has to lay itself out before the places of its labels can be measured.
        QApplication::processEvents();
        const auto shown = chart()->shownClassLabels();
        ASSERT_EQ(shown.size(), 3) << count;
        EXPECT_EQ(shown[0].first, "-0.015");
        EXPECT_EQ(shown[1].first, "0.000");
        EXPECT_EQ(shown[2].first, "0.015");
        // One pixel is allowed for rounding.
        EXPECT_NEAR(shown[1].second.center().x(),
                    (shown[0].second.center().x() + shown[2].second.center().x()) / 2, 1.0);
        EXPECT_LT(shown[0].second.center().x(), shown[2].second.center().x());
    }
}

// Without columns the chart is empty; it is not cleared again on every change,
// but it follows the choice of the axis.
TEST_F(DataEntryGridEventsTest, AHistogramWithoutColumnsIsEmptyUnderTheChosenAxis) {
    values(2, 31, 9.985, 0.001);
    analysis.samples.DataEntryColumnCount[2] = 5;
    open();
    ASSERT_EQ(chart()->barLabels().size(), 5);
    // An empty box means no columns, not a wrong entry.
    columns("");
    EXPECT_TRUE(chart()->isEmpty());
    EXPECT_EQ(chart()->bottomTitle(), "Measured Values");
    EXPECT_EQ(chart()->leftTitle(), "Relative Frequency");
    // The choice of axis must reach the title even though there is no bar to draw.
    child<QRadioButton>("opt_HistogramValues_1")->click();
    EXPECT_TRUE(chart()->isEmpty());
    EXPECT_EQ(chart()->bottomTitle(), "Deviations from Nominal");
    child<QRadioButton>("opt_HistogramValues_0")->click();
    EXPECT_EQ(chart()->bottomTitle(), "Measured Values");
    columns("5");
    EXPECT_EQ(chart()->barLabels().size(), 5);
}

TEST_F(DataEntryGridEventsTest, ExcludedRowsLeaveTheHistogramWithoutShiftingTheCounts) {
    // Cells: the excluded middle row's count of 50 must not pass to row 3.
    analysis.samples.DataEntryMode[2] = 1;
    // The trailing asterisk marks the row as excluded, and the last field is the number sampled.
    storeRows(2, {{"10.1", "0.1", "", "1"}, {"10.2 *", "0.2", "", "50"}, {"10.3", "0.3", "", "3"}});
    analysis.samples.DataEntryColumnCount[2] = 2;
    open();
    const QList<double> h = chart()->barHeights();
    ASSERT_EQ(h.size(), 2);
    // One of 1 + 3 = 4 cells. If the 50 moved on to the third row, the shares would be about 0.02
    // and 0.98.
    EXPECT_NEAR(h[0], 0.25, 1e-6);
    EXPECT_NEAR(h[1], 0.75, 1e-6);
}

// ---- outliers ----

TEST_F(DataEntryGridEventsTest, HighlightExcludeAndIncludeTheFarValue) {
    oneFarValue();
    open();
    EXPECT_TRUE(outliers(2)->isEnabled());
    w_->mnu_Outliers_Click(2);
    EXPECT_EQ(grid_->cellForeColor(5, 1), kRed);
    // The colour covers the row as far as column 4, not just the reading.
    EXPECT_EQ(grid_->cellForeColor(5, 4), kRed);
    EXPECT_NE(grid_->cellForeColor(4, 1), kRed);
    EXPECT_TRUE(outliers(2)->isChecked());
    w_->mnu_Outliers_Click(3);
    EXPECT_NE(grid_->cellForeColor(5, 1), kRed);

    // Excluding keeps the row but appends a marker to its text, so nine of the ten readings count.
    w_->mnu_Outliers_Click(4);
    EXPECT_EQ(grid_->cellForeColor(5, 1), kGrey);
    EXPECT_EQ(grid_->cellText(5, 1), "10.050 *");
    EXPECT_EQ(w_->statistics().valueCount, 9);
    EXPECT_TRUE(outliers(4)->isChecked());
    // A change applies Exclude again: still one marker.
    type(11, 1, "10.000");
    EXPECT_EQ(grid_->cellText(5, 1), "10.050 *");

    w_->mnu_Outliers_Click(5);
    EXPECT_EQ(grid_->cellText(5, 1), "10.050");
    EXPECT_NE(grid_->cellForeColor(5, 1), kGrey);
    // The ten readings, the far one included again, and the one typed since.
    EXPECT_EQ(w_->statistics().valueCount, 11);
}

TEST_F(DataEntryGridEventsTest, RemoveAsksAndRestoreGivesTheGridAndStatisticsBack) {
    oneFarValue();
    open();
    // Kept for the end: after Restore the statistics must equal these to within the last few
    // digits.
    const double mean = w_->statistics().sampleMean, sd = w_->statistics().stdDeviation;
    // The answer has to be there before the command asks. No leaves the sample at ten.
    ui_->answers = {MsgAnswer::No};
    w_->mnu_Outliers_Click(0);
    EXPECT_EQ(lastTitle(), "Possible Data Loss");
    EXPECT_EQ(ui_->prompts.back().text,
              "This action may result in a loss of data without recovery.\nDo you want to "
              "continue?");
    EXPECT_EQ(w_->statistics().valueCount, 10);

    ui_->answers = {MsgAnswer::Yes};
    w_->mnu_Outliers_Click(0);
    EXPECT_EQ(w_->statistics().valueCount, 9);
    // The rows close up, so the reading from row 6 now stands in row 5. Restore must bring back
    // the order too, with the far value in row 5 and the last reading in row 10.
    EXPECT_EQ(grid_->cellText(5, 1), "10.000");
    EXPECT_TRUE(outliers(1)->isEnabled());
    w_->mnu_Outliers_Click(1);
    EXPECT_EQ(grid_->cellText(5, 1), "10.050");
    EXPECT_EQ(grid_->cellText(10, 1), "10.001");
    EXPECT_EQ(w_->statistics().valueCount, 10);
    EXPECT_DOUBLE_EQ(w_->statistics().sampleMean, mean);
    EXPECT_DOUBLE_EQ(w_->statistics().stdDeviation, sd);
}

// The commands after a paste come from the rows it wrote, with the colours
// the rows had before.
TEST_F(DataEntryGridEventsTest, TheOutlierCommandsFollowAPastedBlock) {
    open();
    focus(grid_);
    const QString readings = QStringLiteral(
        "10.001\r\n9.999\r\n10.002\r\n9.998\r\n10.050\r\n10.000\r\n10.001\r\n9.999\r\n10.000\r\n"
        "10.001\r\n");
    const auto paste = [this](int row, const QString& text) {
        grid_->SetActiveCell(1, row);
        QApplication::clipboard()->setText(text);
        w_->mnu_Edit_Action_Click(3);
    };
    // One character for a command, 1 where it is enabled, in the order named below; a failed
    // comparison then shows the whole state at once.
    const auto states = [this] {
        QString s;
        for (int i = 0; i < 6; ++i)
            s += outliers(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    paste(1, readings);
    ASSERT_EQ(w_->statistics().valueCount, 10);
    // Remove, Restore, Highlight, Undo Highlight, Exclude, Include.
    EXPECT_EQ(states(), "101010");
    // Coloured directly and not by the command. The second paste must take this red for a
    // highlight in place and offer to undo it in place of highlighting.
    grid_->setCellForeColor(5, 1, kRed);
    paste(1, readings);
    EXPECT_EQ(states(), "100110");
    // The far value pasted over: nothing is left to remove.
    paste(5, QStringLiteral("10.000\r\n"));
    // The readings now lie within 0.002 of the nominal value, and the highlight went with the
    // value it marked.
    EXPECT_EQ(states(), "000000");
}

TEST_F(DataEntryGridEventsTest, AnEmptyGridOffersNoOutlierCommandAndHighlightComesBack) {
    open();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(outliers(i)->isEnabled()) << i;
    delete w_;

    oneFarValue();
    // The action remembered for this parameter, 2 for highlight, is set before opening and applied
    // again on loading.
    session.DataEntryMemory.outlierAction[2] = 2;
    open();
    EXPECT_EQ(grid_->cellForeColor(5, 1), kRed);
    EXPECT_TRUE(outliers(2)->isChecked());
}

// ---- the statistics window's inputs ----

TEST_F(DataEntryGridEventsTest, TheStatisticsInputsNeedTenRowsAndTakeTheSelection) {
    // One row short of the ten needed, so a message is given.
    values(2, 9, 10.0, 0.1);
    open();
    w_->mnu_Statistics_Click(0);
    EXPECT_EQ(lastTitle(), "No Test Possible");
    EXPECT_EQ(ui_->prompts.back().text,
              "At least ten different sampled values are required for normality testing.\n");
    delete w_;

    values(2, 12, 10.0, 0.1);
    open();
    // Rows 3 to 40 are selected but only 12 are filled, so the selection is cut to the ten rows 3
    // to 12.
    grid_->SetSelection(1, 3, 1, 40);
    StatsViewInputs given;
    // Set up before the menu command, which does not return while the dialog is open; the inputs
    // are copied from inside it.
    whenModalOpens<ViewStats>([&given](ViewStats* d) {
        given = d->sample();
        d->mnu_Click(0);
    });
    w_->mnu_Statistics_Click(0);
    EXPECT_EQ(given.StatsViewValue1, 12);
    EXPECT_EQ(given.StatsViewTotalCount, 12);
    // The centre belongs to all twelve readings, 10.0 to 11.1. The mean further down belongs to
    // the selected ones, 10.2 to 11.1, and is 10.65.
    EXPECT_NEAR(given.StatsViewCenter, 10.55, 1e-12);
    EXPECT_EQ(given.StatsViewData.size(), 13);
    EXPECT_EQ(given.StatsViewFirstRow, 3);
    EXPECT_EQ(given.StatsViewCount, 10);
    EXPECT_NEAR(given.StatsViewMean, 10.0 + 0.1 * 6.5, 1e-9);
    EXPECT_EQ(given.StatsViewNominal, 10.0);
    EXPECT_TRUE(child<QFrame>("pnl_SamplingOptions")->isEnabled());
}

// ---- looked at ----

TEST_F(DataEntryGridEventsTest, TheWorksheetWithAHistogramAndOutliers) {
    QList<QStringList> rows;
    // Offsets in thousandths around 10, from -2.0 to 1.9: a bell-shaped sample with no value far
    // out until row 14 is overtyped below.
    const double z[30] = {0.3, -1.1, 0.6,  1.4,  -0.4, 0.1,  -2.0, 0.8, 1.0,  -0.6,
                          0.0, -0.9, 0.5,  0.2,  -0.2, 1.9,  -1.3, 0.4, 0.7,  -0.7,
                          1.2, -0.1, 0.05, -1.5, 0.9,  0.35, -0.3, 1.6, -0.8, 0.45};
    for (double v : z)
        rows.append({QString::number(10.0 + 0.001 * v, 'f', 4)});
    storeRows(2, rows);
    open();
    // A fixed size, so that the pictures can be compared and the check for a missing scroll bar
    // means the same on each run.
    w_->resize(1280, 800);
    w_->show();
    child<QPushButton>("cmd_AutoColumn")->click();
    QCoreApplication::processEvents();
    ASSERT_GT(analysis.samples.DataEntryColumnCount[2], 0);
    // Bars whose labels read alike keep a place each.
    EXPECT_EQ(chart()->barHeights().size(), analysis.samples.DataEntryColumnCount[2]);
    EXPECT_EQ(chart()->barLabels().size(), analysis.samples.DataEntryColumnCount[2]);
    EXPECT_FALSE(grid_->horizontalScrollBar()->isVisible());
    expectShowsWindow(*w_, w_->grab().toImage());
    saveScreenshot(w_->grab().toImage(), "dataentry_histogram_values.png");
    child<QRadioButton>("opt_HistogramValues_1")->click();
    // Moves row 14 twelve thousandths from the nominal value, far outside the others, so Highlight
    // and Exclude have a row to act on.
    type(14, 1, "10.0120");
    w_->mnu_Outliers_Click(2);
    QCoreApplication::processEvents();
    saveScreenshot(w_->grab().toImage(), "dataentry_histogram_deviations_highlight.png");
    w_->mnu_Outliers_Click(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid_->cellForeColor(14, 1), kGrey);
    saveScreenshot(w_->grab().toImage(), "dataentry_outliers_excluded.png");
}

}  // namespace
