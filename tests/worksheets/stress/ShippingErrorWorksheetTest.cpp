// The stress response worksheet driven through its grid: the headers and
// column 5 of a loaded analysis, events typed, refusals, the display
// options, the calculator hand-off, OK into row 11 and Cancel.
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "document/AnalysisDocument.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"
#include "worksheets/stress/ShippingTyping.h"

namespace {

// Keys as the keyboard gives them, to whatever has the focus.
void press(int key, const QString& text = QString()) {
    // The target is looked up for every key, since typing into a cell opens an editor that takes
    // the focus from the grid. A failed ASSERT leaves only this helper, so the test goes on unless
    // it checks HasFatalFailure().
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(focus, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    // The release goes to the widget that has the focus now: a Tab may just have closed the editor
    // that received the press.
    QApplication::sendEvent(QApplication::focusWidget(), &up);
    QApplication::processEvents();
}
void keys(const QString& text) {
    // For letters, digits and the point, Qt's key code equals the upper case character's code, so
    // "s" is sent as Key_S, while the text keeps the small letter that lands in the cell.
    for (const QChar ch : text)
        press(ch.toUpper().unicode(), QString(ch));
}
void tab() {
    press(Qt::Key_Tab);
}

// Gives each test a reset analysis with error source 10 current, which is row 11 of the main
// table. The unit "mV" set here is the one that the total is shown with.
class ShippingErrorWorksheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.CurrentErrorSource = 10;
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    }

    OwnedGroups g;
    NumberSettingsOf numbers_{g.settings};
};

TEST_F(ShippingErrorWorksheetTest, AResetAnalysisOpensEmpty) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    EXPECT_EQ(w.SS->colHeaderText(3), "% Con-\r\nfidence");
    EXPECT_EQ(w.SS->colHeaderText(5), "Deg.\r\nFreedom");
    EXPECT_EQ(w.SS->colHeaderText(2), QString::fromUtf8("\u00B1 Stress\r\nLimit"));
    EXPECT_EQ(w.ErrorSigmaBox->text(), "");
    EXPECT_EQ(w.SampleSizeBox->text(), "");
    EXPECT_EQ(w.windowTitle(), "Stress Response Uncertainty Worksheet - Stress Event 1");
    // Filling the grid at opening must not count as an edit, or Cancel would ask about changes
    // that nobody made.
    EXPECT_FALSE(w.SS->ChangeMade());
}

TEST_F(ShippingErrorWorksheetTest, ColumnFiveShowsTheHeldDegreesOfFreedom) {
    // The analysis holds sample sizes, one more than the degrees of freedom: 11 is shown as 10. A
    // held 1 would give 0 and stays blank, and so do 5000 and 6000.
    const double held[] = {1.0, 5000.0, 6000.0, 11.0};
    for (int i = 0; i < 4; ++i) {
        // The event arrays are used from index 1, so element 0 of the held values goes to event 1.
        g.analysis.stress.StressEventName[i + 1] = QStringLiteral("E%1").arg(i + 1);
        g.analysis.stress.StressDegFreedom[i + 1] = held[i];
    }
    g.analysis.stress.StressEventCount = 4;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()),
                                 servicesOver(g.groups()));
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(w.SS->cellText(r, 5), "") << r;
        EXPECT_EQ(w.SS->cellText(4, 5), "10");
    }
    // The option is changed between two worksheets, the first one already destroyed by its block.
    // The second shows the held 11 as it is, under the other header.
    g.session.StressDegFreedomOption = false;
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    EXPECT_EQ(w.SS->cellText(4, 5), "11");
    EXPECT_EQ(w.SS->colHeaderText(5), "Sample\r\nSize");
}

TEST_F(ShippingErrorWorksheetTest, TypedEventsAreCompletedAndCombined) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    // Row 5 is typed first: the count becomes 5 at once, although rows 1 to 4 are still empty.
    type(w, 5, 1, QStringLiteral("Drop"));
    EXPECT_EQ(g.analysis.stress.StressEventCount, 5);
    type(w, 1, 1, QStringLiteral("Shipping"));
    type(w, 1, 2, QStringLiteral("10.0"));
    type(w, 1, 3, QStringLiteral("95"));
    EXPECT_EQ(w.SS->cellText(1, 4), "5.1");
    // The derived stress uncertainty completes its step at once.
    EXPECT_EQ(w.stepMarks(), "111100");
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[1], -1);
    type(w, 1, 6, QStringLiteral("1"));
    EXPECT_EQ(w.SS->cellText(1, 7), "5.1");
    EXPECT_EQ(w.stepMarks(), "111101");
    // A response uncertainty with a coefficient gives the stress uncertainty.
    type(w, 2, 6, QStringLiteral("2"));
    type(w, 2, 7, QStringLiteral("0.4"));
    EXPECT_EQ(w.SS->cellText(2, 4), "0.2");
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[2], 0);
    // sqrt(5.102^2 + 0.4^2)
    EXPECT_EQ(w.ErrorSigmaBox->text(), "5.1 mV");
    EXPECT_EQ(w.SampleSizeBox->text(), QString(QChar(0x221E)));
    EXPECT_TRUE(w.SS->ChangeMade());
    EXPECT_TRUE(ui_->prompts.empty());
}

// Row 1 typed as a user does: +-0.003 at 95 %, so u = 0.003 / 1.959964 =
// 0.0015306 is derived; the derived cell's editor is open.
void typeShippingRow(ShippingErrorWorksheet& w) {
    w.show();
    // The keys go to the focus widget, so the window has to be active before the grid can take the
    // focus. If this fails, only the helper returns, and the callers check for it.
    ASSERT_TRUE(activate(&w));
    w.SS->setFocus();
    w.SS->SetActiveCell(1, 1);
    keys("Shipping");
    tab();
    keys("0.003");
    tab();
    keys("95");
    tab();
    ASSERT_EQ(w.SS->ActiveCol(), 4);
}

TEST_F(ShippingErrorWorksheetTest, TabThroughACellWithoutTypingWritesNothing) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    typeShippingRow(w);
    // An ASSERT that failed in the helper does not end this test by itself, and everything below
    // depends on row 1 being filled.
    if (HasFatalFailure())
        return;
    const QString derived = w.SS->cellText(1, 4);
    // The cell shows a rounded text, so the comparison allows 0.0005 around 0.00153.
    EXPECT_NEAR(ControlNumber(derived), 0.003 / 1.959963984540054, 0.0005);
    // The Tab opened the derived cell's editor; leaving it untouched changes nothing.
    tab();
    EXPECT_EQ(w.SS->ActiveCol(), 5);
    EXPECT_EQ(w.SS->cellText(1, 2), "0.003");
    EXPECT_EQ(w.SS->cellText(1, 4), derived);
    EXPECT_EQ(w.SS->cellText(1, 3), "95");
    // If the untouched editor wrote its text back, the rounded value would count as a typed
    // uncertainty and the flag that marks the limit as the source would be lost.
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[1], -1);

    // Row 2: +-0.001 at 100 %, then Tab through every later cell.
    w.SS->SetActiveCell(2, 2);
    keys("0.001");
    tab();
    keys("100");
    // The first Tab commits the 100, and the other four pass through columns 4 to 7 without
    // typing. At 100 % the limit is divided by sqrt(3), not by a normal factor: 0.001 / 1.732 =
    // 0.00058.
    for (int i = 0; i < 5; ++i)
        tab();
    EXPECT_EQ(w.SS->cellText(2, 2), "0.001");
    EXPECT_EQ(w.SS->cellText(2, 3), "100");
    EXPECT_NEAR(ControlNumber(w.SS->cellText(2, 4)), 0.001 / std::sqrt(3.0), 0.00005);
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[2], -1);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ShippingErrorWorksheetTest, RefusedCellsGetTheirEarlierText) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    type(w, 1, 2, QStringLiteral("2"));
    // Index (0, 2) is row 1, column 3, the confidence cell that is typed into next.
    w.SS->setCurrentCell(0, 2);
    type(w, 1, 3, QStringLiteral("150"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Inappropriate Confidence Level");
    // The cell was empty before, so refusing 150 leaves it empty. The limit further down gets its
    // "2" back in the same way.
    EXPECT_EQ(w.SS->cellText(1, 3), "");
    ui_->prompts.clear();
    w.SS->setCurrentCell(0, 1);
    type(w, 1, 2, QStringLiteral("ten"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.SS->cellText(1, 2), "2");
}

TEST_F(ShippingErrorWorksheetTest, ARefusedEntryLeavesTheTypedLimitAsItWas) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    typeShippingRow(w);
    if (HasFatalFailure())
        return;
    const QString derived = w.SS->cellText(1, 4);
    // A number too large for the derived cell is refused: the shown rounding
    // of u must not come back as the entered value.
    keys("1e309");
    tab();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_EQ(w.SS->cellText(1, 2), "0.003");
    EXPECT_EQ(w.SS->cellText(1, 3), "95");
    EXPECT_EQ(w.SS->cellText(1, 4), derived);
    EXPECT_EQ(g.analysis.stress.StressLimitEntered[1], -1);
}

TEST_F(ShippingErrorWorksheetTest, DisplayOptionsRewriteTheirColumns) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    type(w, 1, 2, QStringLiteral("1"));
    type(w, 1, 3, QStringLiteral("95.00"));
    type(w, 1, 5, QStringLiteral("4"));
    // Choices 1 and 2 switch column 5 between degrees of freedom and sample size, which is one
    // more: 4 becomes 5 and then 4 again. Choices 4 and 5 switch column 3 between confidence and
    // coverage factor.
    w.mnu_Options_Click(2);
    EXPECT_EQ(w.SS->cellText(1, 5), "5");
    EXPECT_EQ(w.mnu5->text(), "&Sample Size");
    EXPECT_FALSE(g.session.StressDegFreedomOption);
    w.mnu_Options_Click(1);
    EXPECT_EQ(w.SS->cellText(1, 5), "4");
    w.mnu_Options_Click(5);
    EXPECT_TRUE(w.coverageFactorMode());
    EXPECT_EQ(w.SS->colHeaderText(3), "Coverage\r\nFactor");
    // Student's t for 95 % with 4 degrees of freedom, not the normal 1.96: the factor takes the
    // event's own degrees of freedom into account.
    EXPECT_EQ(w.SS->cellText(1, 3), "2.7764");
    // OK stores confidence levels while the option stays.
    w.mnu_Exit_Click(1);
    // Column 3 shows a factor at this moment, yet the analysis holds the level of 95. Only the
    // session keeps the display choice.
    EXPECT_NEAR(g.analysis.stress.StressConfidence[1], 95.0, 1e-9);
    EXPECT_EQ(g.session.StressCoverageFactorOption, -1);
}

// The display switched to coverage factors and back changes no event: a 100 %
// event (uniform, k = 1.7321 shown "1.73") stays 100 %, not the 91.7 % of a
// normal k of 1.73; a 95 % event with 4 degrees of freedom stays 95 %.
TEST_F(ShippingErrorWorksheetTest, TheDisplaySwitchedToCoverageFactorsAndBackChangesNoEvent) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    type(w, 1, 2, QStringLiteral("1"));
    type(w, 1, 3, QStringLiteral("100"));
    type(w, 2, 2, QStringLiteral("2"));
    type(w, 2, 3, QStringLiteral("95.00"));
    type(w, 2, 5, QStringLiteral("4"));
    // The texts before the switch are the reference; the round trip has to bring back exactly the
    // same ones.
    const QString first = w.SS->cellText(1, 3), second = w.SS->cellText(2, 3);
    const QString u1 = w.SS->cellText(1, 4), u2 = w.SS->cellText(2, 4);
    w.mnu_Options_Click(5);
    ASSERT_TRUE(w.coverageFactorMode());
    EXPECT_EQ(w.SS->cellText(1, 3).left(4), "1.73");
    w.mnu_Options_Click(4);
    EXPECT_EQ(w.SS->cellText(1, 3), first);
    EXPECT_EQ(w.SS->cellText(2, 3), second);
    EXPECT_EQ(w.SS->cellText(1, 4), u1);
    EXPECT_EQ(w.SS->cellText(2, 4), u2);
    w.mnu_Exit_Click(1);
    EXPECT_EQ(g.analysis.stress.StressConfidence[1], 100.0);
    EXPECT_NEAR(g.analysis.stress.StressConfidence[2], 95.0, 1e-12);
    // The narrow tolerance tells the exact factor from the shown one: with a divisor of 1.73
    // instead of sqrt(3) the product would be about 1.0012.
    EXPECT_NEAR(g.analysis.stress.StressUncertainty[1] * std::sqrt(3.0), 1.0, 1e-12);
}

// A display choice never changes the data: after any sequence of the
// Display commands, OK stores the events, the total and the main row exactly
// as OK without them.
TEST_F(ShippingErrorWorksheetTest, NoSequenceOfDisplayChoicesChangesTheStoredEvents) {
    const auto enterEvents = [](ShippingErrorWorksheet& w) {
        type(w, 1, 1, QStringLiteral("Uniform"));  // +-1.0 at 100 %: u = 1/sqrt 3
        type(w, 1, 2, QStringLiteral("1.0"));
        type(w, 1, 3, QStringLiteral("100"));
        type(w, 1, 6, QStringLiteral("1"));
        type(w, 2, 1, QStringLiteral("Few"));  // +-2 at 95 % with 4 degrees of freedom
        type(w, 2, 2, QStringLiteral("2"));
        type(w, 2, 3, QStringLiteral("95.00"));
        type(w, 2, 5, QStringLiteral("4"));
        type(w, 2, 6, QStringLiteral("0.5"));
        type(w, 3, 1, QStringLiteral("Typed u"));  // u 0.3, 9 degrees of freedom, k 2
        type(w, 3, 4, QStringLiteral("0.3"));
        type(w, 3, 5, QStringLiteral("9"));
        type(w, 3, 3, QStringLiteral("90"));
        type(w, 3, 6, QStringLiteral("2"));
    };
    // One complete run: reset, type, apply the choices, press OK, and return a copy of the
    // analysis. Every run resets the shared groups first, so a run cannot inherit values from the
    // one before.
    const auto okWith = [&](const std::vector<int>& choices) {
        ResetAnalysis(g.analysis, g.session, g.settings);
        g.session.CurrentErrorSource = 10;
        g.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()),
                                 servicesOver(g.groups()));
        enterEvents(w);
        const QString total = w.ErrorSigmaBox->text(), dof = w.SampleSizeBox->text();
        for (int c : choices)
            w.mnu_Options_Click(c);
        // The total and its degrees of freedom are checked while the display is still switched,
        // before the default view is chosen again.
        EXPECT_EQ(w.ErrorSigmaBox->text(), total);
        EXPECT_EQ(w.SampleSizeBox->text(), dof);
        // Shown as at the start again, then OK.
        w.mnu_Options_Click(4);
        w.mnu_Options_Click(1);
        w.mnu_Exit_Click(1);
        return g.analysis;
    };
    // The run without choices is the reference, itself checked against 1 / sqrt(3), so that
    // agreement among the runs cannot hide a shared wrong value.
    const Analysis plain = okWith({});
    EXPECT_EQ(plain.stress.StressConfidence[1], 100.0);
    EXPECT_NEAR(plain.stress.StressUncertainty[1], 1.0 / std::sqrt(3.0), 1e-12);
    // They cover one option at a time, both options interleaved, the same choice made twice in a
    // row, and sequences that end in a switched display.
    const std::vector<int> sequences[] = {
        {5, 4}, {2, 1}, {5, 2, 4, 1}, {2, 5, 1, 4}, {5, 5, 2, 2, 4, 1, 5}, {5, 2}};
    for (const std::vector<int>& seq : sequences) {
        // Adds the sequence to any failure message, since all of them run through the same lines.
        SCOPED_TRACE(::testing::PrintToString(seq));
        const Analysis toggled = okWith(seq);
        EXPECT_EQ(differingAnalysisValues(plain, toggled), QStringList());
    }
}

TEST_F(ShippingErrorWorksheetTest, TheCalculatorGetsAConfidenceAndItsAnswerIsTaken) {
    double sent = 0.0;
    // The replacement notes the confidence it is given and answers with a sample size of 9. It
    // captures a local by reference, so the previous calculator is put back at the end of the
    // test.
    const auto previous = setSampleSizeCalculator([&] {
        sent = g.session.DofCalcConfidence;
        g.session.DofCalcEquivalentSampleSize = 9.0;
        return true;
    });
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    type(w, 1, 2, QStringLiteral("1"));
    type(w, 1, 3, QStringLiteral("95.00"));
    // Column 3 now shows a coverage factor. The calculator must still be sent the confidence
    // level, 95, and not the number in the cell.
    w.mnu_Options_Click(5);
    w.SS->setCurrentCell(0, 4);
    w.mnu_DegreesOfFreedom_Click();
    EXPECT_NEAR(sent, 95.0, 1e-2);
    // The answer is a sample size, so the cell shows 9 - 1 = 8, and the event is flagged with -1.
    EXPECT_EQ(w.SS->cellText(1, 5), "8");
    EXPECT_EQ(g.analysis.stress.StressTypeBFlag[1], -1);
    // A cancelled calculator changes nothing.
    setSampleSizeCalculator([] { return false; });
    w.mnu_DegreesOfFreedom_Click();
    EXPECT_EQ(w.SS->cellText(1, 5), "8");
    EXPECT_FALSE(g.session.ErrorFlag);
    setSampleSizeCalculator(previous);
}

TEST_F(ShippingErrorWorksheetTest, CancelPutsTheEventsBack) {
    g.analysis.stress.StressEventCount = 2;
    g.analysis.stress.StressEventName[1] = QStringLiteral("Shock");
    g.analysis.stress.StressEventName[2] = QStringLiteral("Vibration");
    g.analysis.stress.StressUncertainty[2] = 0.5;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()),
                                 servicesOver(g.groups()));
        w.mnu_Exit_Click(2);
        // Nothing was edited, so Cancel closes without a question and still sets ErrorFlag.
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_TRUE(g.session.ErrorFlag);
    }
    // Cleared so that the last check shows the second Cancel setting it again.
    g.session.ErrorFlag = false;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()),
                                 servicesOver(g.groups()));
        for (int r = 3; r <= 5; ++r)
            type(w, r, 1, QStringLiteral("New %1").arg(r));
        // Deleting row 1 moves the later events up, so putting back the count alone would not be
        // enough: the names and values have to return to their own places.
        w.SS->DeleteRows(1, 1);
        // The first answer, Cancel, keeps the worksheet open with its edits, and closeRefused()
        // reports it. Only the second, No, drops them.
        ui_->answers.push_back(MsgAnswer::Cancel);
        w.mnu_Exit_Click(2);
        EXPECT_TRUE(w.closeRefused());
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(2);
    }
    EXPECT_EQ(g.analysis.stress.StressEventCount, 2);
    EXPECT_EQ(g.analysis.stress.StressEventName[1], "Shock");
    EXPECT_EQ(g.analysis.stress.StressEventName[2], "Vibration");
    EXPECT_EQ(g.analysis.stress.StressUncertainty[2], 0.5);
    EXPECT_EQ(g.analysis.stress.StressEventName[3], "");
    EXPECT_TRUE(g.session.ErrorFlag);
}

// OK without an edit stores nothing the grid shows (its rounded limit, the
// total the opening recomputed) and hands the main table's row nothing.
TEST_F(ShippingErrorWorksheetTest, AnUneditedOkLeavesTheEventsAndTheRowAsFound) {
    g.analysis.stress.StressEventCount = 2;
    g.analysis.stress.StressEventName[1] = QStringLiteral("Shock");
    // More digits than the cell shows, so an OK that read the grid back would change the stored
    // limit.
    g.analysis.stress.StressLimit[1] = 1.23456;
    g.analysis.stress.StressConfidence[1] = 95;
    g.analysis.stress.StressResponseCoefficient[1] = 1;
    g.analysis.stress.StressEventName[2] = QStringLiteral("Vibration");
    g.analysis.stress.StressUncertainty[2] = 0.5;
    // A value that the events would not give: if OK handed over the recomputed total, this 7 would
    // be replaced and the comparison would name it.
    g.analysis.mainTable.rows[10].ErrorSourceDegFreedom = 7;
    const Analysis before = g.analysis;
    int delivered = 0;
    {
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()),
                                 servicesOver(g.groups()));
        w.setResultReceiver([&delivered](const SourceRowResult&) { ++delivered; });
        w.mnu_Exit_Click(1);
    }
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

// An older file holds degrees of freedom for all thirty rows, so the grid
// shows rows past the one event: Cancel still leaves the analysis as it was.
TEST_F(ShippingErrorWorksheetTest, CancelKeepsTheEventCountOfRowsShownPastIt) {
    g.analysis.stress.StressEventCount = 1;
    g.analysis.stress.StressEventName[1] = QStringLiteral("Drop");
    g.analysis.stress.StressUncertainty[1] = 0.15;
    for (int e = 2; e <= 30; ++e)
        g.analysis.stress.StressDegFreedom[e] = e;
    const Analysis before = g.analysis;
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    // Confirms that the grid really shows rows past the one event: the 30 held for row 30 appears
    // as 29. Without this the test could pass on an empty grid.
    ASSERT_EQ(w.SS->cellText(30, 5), "29");
    w.mnu_Exit_Click(2);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(g.analysis.stress.StressEventCount, 1);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

TEST_F(ShippingErrorWorksheetTest, ThirtyEventsLookRight) {
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(g.groups()), servicesOver(g.groups()));
    for (int r = 1; r <= 30; ++r) {
        type(w, r, 1, QStringLiteral("Handling event %1").arg(r));
        // Limits from 1.00 to 30.00 and degrees of freedom from 3 to 32 fill the columns with
        // texts of different widths, which is what the size and scroll bar checks below need.
        type(w, r, 2, QStringLiteral("%1.00").arg(r));
        type(w, r, 3, QStringLiteral("95"));
        type(w, r, 5, QStringLiteral("%1").arg(r + 2));
        type(w, r, 6, QStringLiteral("1.5"));
    }
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    EXPECT_FALSE(w.SS->horizontalScrollBar()->isVisible());
    saveScreenshot(shot, QStringLiteral("stress_response_worksheet.png"));
    // An event further down, with the pointer over a step's label.
    QApplication::setActiveWindow(&w);
    w.SS->setFocus();
    // Index 11 is row 12, the number the title must show.
    w.SS->setCurrentCell(11, 2);
    // The pointer is not moved; the step is sent an enter event of its own, with the point given
    // both in its own coordinates and on the screen.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w.pnl_Step[2]->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w.pnl_Step[2], &enter);
    QApplication::processEvents();
    EXPECT_TRUE(w.pnl_Step[2]->isHighlighted());
    // Every row has all its inputs, degrees of freedom included, so all six steps are marked for
    // event 12.
    EXPECT_EQ(w.stepMarks(), "111111");
    EXPECT_EQ(w.windowTitle(), "Stress Response Uncertainty Worksheet - Stress Event 12");
    const QImage steps = w.grab().toImage();
    expectShowsWindow(w, steps);
    saveScreenshot(steps, QStringLiteral("stress_response_worksheet_steps.png"));
    w.hide();
}

}  // namespace
