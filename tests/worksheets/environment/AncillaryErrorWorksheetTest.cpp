// The environmental factors worksheet driven through its controls: entries
// and their refusals, the display switch, Delete Parameter, the change check
// with OK, Cancel and the close box, the one result OK hands its opener,
// printing with nothing to print, the previewed report, and the pictures of
// both display modes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "core/TemplateBiasData.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "support/ContextHelpKeys.h"
#include "support/Fixtures.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeCalculator.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"

namespace {

using W = AncillaryErrorWorksheet;

// Each test owns a complete program state in g and drives one window over it. The window counts
// its rows from 0 and the stored parameters count from 1: cell(c, 0) shows the records at index 1.
// The worksheet belongs to error source 9, so its place in the main table is rows[9].
class AncillaryErrorWorksheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        // Fixed separators make expected texts such as "1.000" independent of the machine's
        // region. They have to be set before useNumberSeparatorsOf puts them to use.
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        g.session.CurrentErrorSource = 9;
        g.session.FormControlCommand = 9;
    }
    void TearDown() override {
        // The window goes first, while the state it works on still exists. The handlers are then
        // cleared because the tests' lambdas capture local variables by reference, and a call
        // after the test would reach variables that are gone.
        window_.reset();
        setPreviewHandler({});
        setReportPrinterHandler({});
        ShellTest::TearDown();
    }
    W& open(ResultReceiver<EnvironmentResult> receiver = {}) {
        // The new window is built before the assignment destroys the previous one. A reference
        // from an earlier open() is invalid from then on, so tests that open twice use a new
        // reference.
        window_ = std::make_unique<W>(W::partsOf(g.groups()), servicesOver(g.groups()), nullptr,
                                      std::move(receiver));
        window_->show();
        QApplication::processEvents();
        return *window_;
    }
    static void type(W& w, W::Column c, int row, const QString& text) {
        // Typing includes entering and leaving the box, and it is the leaving that makes the
        // worksheet take the entry.
        typeInto(w.cell(c, row), text);
    }
    // Empties a cell as the Delete key does, and leaves it.
    static void clear(W& w, W::Column c, int row) {
        QLineEdit* box = w.cell(c, row);
        enterField(box);
        // The whole text is selected first, so that the one Delete key empties the cell instead of
        // removing a single character.
        box->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(box, &del);
        leaveField(box);
    }
    // Two parameters: 1 C at 95 % with 2 mV/C, and a typed 4 mV with 9
    // degrees of freedom.
    void twoParameters() {
        g.analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
        g.analysis.environment.EnvParamReadingUnits[1] = QStringLiteral("C");
        g.analysis.environment.EnvParamLimit[1] = 1;
        g.analysis.environment.EnvParamConfidence[1] = 95;
        // The first row's uncertainty is not set here; it follows from the limit when the window
        // opens: 2 x 1 / 1.959964 = 1.0204 mV.
        g.analysis.environment.EnvParamCoefficient[1] = 2;
        g.analysis.environment.EnvParamName[2] = QStringLiteral("Humidity");
        g.analysis.environment.EnvParamStdUncertainty[2] = 4;
        // The flag marks a row whose uncertainty was typed, so that its limit follows from the
        // uncertainty and not the other way round.
        g.analysis.environment.EnvParamRecompute[2] = true;
        g.analysis.environment.EnvParamCoefficient[2] = 1;
        // Degrees of freedom are stored as a sample size, one higher than the number shown: 10
        // stands for 9, and 0 stands for infinite.
        g.analysis.environment.EnvParamDegFreedom[2] = 10;
    }
    // Declared before the other two members because numbers_ takes its settings at construction
    // and window_ works on its groups. Members are destroyed in reverse order, so the state
    // outlives both.
    OwnedGroups g;
    NumberSettingsOf numbers_{g.settings};
    std::unique_ptr<W> window_;
};

TEST_F(AncillaryErrorWorksheetTest, OpensOnAnEmptyTable) {
    W& w = open();
    EXPECT_EQ(w.windowTitle(), "Environmental Factors Uncertainty Worksheet");
    EXPECT_EQ(w.Lbl[5]->text(), "Deg. of\nFreedom");
    EXPECT_EQ(w.Lbl[13]->text(), "* Subject Parameter Tolerance Units / Environment Parameter Units");
    EXPECT_EQ(w.IDNumber[9]->text(), "10");
    // The combined uncertainty of an empty table is a shown zero, while the uncertainty cells of
    // the rows and the panel beside it stay empty.
    EXPECT_EQ(w.AncillarySigmaBox->text(), "0.0000");
    EXPECT_EQ(w.SampleSizePanel->text(), "");
    EXPECT_EQ(w.AncillarySigmaUnitsLabel->text(), "mV");
    EXPECT_TRUE(w.mnu_Options_DegFreedom[1]->isChecked());
    EXPECT_EQ(w.mnu_DegFreedom->text(), "&Deg Freedom");
    for (int i = 0; i < W::kRows; ++i)
        EXPECT_EQ(w.cell(W::Sigma, i)->text(), "") << i;
    EXPECT_NE(w.findChild<QLineEdit*>("AncillaryOffsetBox(3)"), nullptr);
    EXPECT_TRUE(ui_->prompts.empty());
}

// No box of the window has a page of its own: F1 opens the window's.
TEST_F(AncillaryErrorWorksheetTest, F1OpensTheWindowsPageFromEveryBox) {
    W& w = open();
    for (QWidget* focus : std::initializer_list<QWidget*>{w.cell(W::Name, 0), w.cell(W::Limit, 3),
                                                          w.cell(W::Coefficient, 9)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        EXPECT_EQ(pageOfF1(focus, *ui_), 148);
    }
}

TEST_F(AncillaryErrorWorksheetTest, EntriesGiveTheRowsAndTheCombination) {
    W& w = open();
    type(w, W::Limit, 0, QStringLiteral("1"));
    type(w, W::Confidence, 0, QStringLiteral("100"));
    type(w, W::Coefficient, 0, QStringLiteral("1"));
    // A confidence of 100 % makes the limit the half-width of a uniform distribution, so the
    // uncertainty is the limit over sqrt(3): 1 / 1.732 = 0.577.
    EXPECT_NEAR(g.analysis.environment.EnvParamStdUncertainty[1], 1 / std::sqrt(3.0), 1e-12);
    EXPECT_EQ(w.cell(W::Sigma, 0)->text(), "0.577");
    EXPECT_EQ(w.AncillarySigmaBox->text(), "0.5774");
    EXPECT_EQ(w.SampleSizePanel->text(), "\u221E");

    // A typed standard uncertainty gives the limit.
    type(w, W::Coefficient, 1, QStringLiteral("2"));
    type(w, W::Confidence, 1, QStringLiteral("95"));
    // Coefficient and confidence are already in place, so the limit can be derived from this entry
    // at once: 1.96 x 0.5 / 2 = 0.490.
    type(w, W::Sigma, 1, QStringLiteral("0.5"));
    EXPECT_TRUE(g.analysis.environment.EnvParamRecompute[2]);
    EXPECT_NEAR(g.analysis.environment.EnvParamLimit[2], 1.959963984540054 * 0.5 / 2, 1e-12);
    EXPECT_EQ(w.cell(W::Limit, 1)->text(), "0.490");
    // EnvTotalVariance holds the root of the summed squares, not the variance itself: sqrt(0.3333
    // + 0.25) = 0.7638.
    EXPECT_NEAR(g.analysis.environment.EnvTotalVariance, std::sqrt(1.0 / 3.0 + 0.25), 1e-12);

    // A limit with an empty confidence derives the confidence.
    type(w, W::Coefficient, 2, QStringLiteral("1"));
    type(w, W::Sigma, 2, QStringLiteral("0.5"));
    type(w, W::Limit, 2, QStringLiteral("1"));
    // The limit was typed last, so the row no longer counts as one with a typed uncertainty. Limit
    // over uncertainty is 1 / 0.5 = 2 standard deviations, and a normal distribution holds 95.45 %
    // within them.
    EXPECT_FALSE(g.analysis.environment.EnvParamRecompute[3]);
    EXPECT_NEAR(g.analysis.environment.EnvParamConfidence[3], 95.4499736103641586, 1e-9);
    EXPECT_EQ(w.cell(W::Confidence, 2)->text(), "95.45");

    // Degrees of freedom are stored as a sample size.
    type(w, W::DegFreedom, 0, QStringLiteral("9"));
    EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[1], 10.0);
    // One row with finite degrees of freedom is enough to make the combined figure finite.
    EXPECT_NE(w.SampleSizePanel->text(), "\u221E");
    clear(w, W::DegFreedom, 0);
    EXPECT_EQ(w.cell(W::DegFreedom, 0)->text(), "\u221E");
    // Emptying the cell stores 0, which means infinite, and the cell then shows the infinity sign
    // instead of staying blank.
    EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[1], 0.0);
    EXPECT_TRUE(ui_->prompts.empty());
}

// A cell's own text typed again is no entry: the rounded number it shows
// replaces neither the limit nor the typed uncertainty, and the row keeps
// what its limit follows. OK without an edit leaves the parameters as found
// and hands the main table nothing.
TEST_F(AncillaryErrorWorksheetTest, TheShownTextTypedAgainAndAnUneditedOkChangeNothing) {
    twoParameters();
    // These two numbers have more digits than their cells show: 1.23456 appears as 1.235. Taking
    // the shown text as an entry would replace them by the rounded ones.
    g.analysis.environment.EnvParamLimit[1] = 1.23456;
    g.analysis.environment.EnvParamStdUncertainty[2] = 4.00004;
    const Analysis found = g.analysis;
    int delivered = 0;
    W& w = open([&delivered](const EnvironmentResult&) { ++delivered; });
    // Opening already computes the first row's uncertainty, so the entries are compared with a
    // copy taken after it, and the final OK with the copy taken before.
    const EnvironmentFactors opened = g.analysis.environment;
    for (const auto& [column, row] : {std::pair{W::Limit, 0}, std::pair{W::Sigma, 1},
                                      std::pair{W::Confidence, 0}}) {
        const QString text = w.cell(column, row)->text();
        ASSERT_FALSE(text.isEmpty());
        type(w, column, row, text);
        EXPECT_TRUE(g.analysis.environment == opened) << text.toStdString();
    }
    EXPECT_EQ(w.cell(W::Limit, 0)->text(), "1.235");
    w.cmd_OK();
    EXPECT_EQ(delivered, 0);
    // The comparison is with the state before the opening, so figures that the opening alone
    // computed must not stay behind either.
    EXPECT_EQ(differingAnalysisValues(found, g.analysis), QStringList());
}

TEST_F(AncillaryErrorWorksheetTest, BadEntriesAreRefusedAndTheEarlierTextComesBack) {
    twoParameters();
    W& w = open();
    // Taken after the opening, which computes the total; the refused entries must leave exactly
    // this number.
    const double before = g.analysis.environment.EnvTotalVariance;
    struct Case {
        W::Column column;
        QString typed, title;
    };
    for (const Case& c : {Case{W::Limit, QStringLiteral("abc"), QStringLiteral("Illegal Entry")},
                          Case{W::Coefficient, QStringLiteral("1..2"), QStringLiteral("Illegal Entry")},
                          Case{W::Confidence, QStringLiteral("101"), QStringLiteral("Invalid Input")},
                          Case{W::Confidence, QStringLiteral("-5"), QStringLiteral("Invalid Input")},
                          // Refused as the stress worksheet refuses them.
                          Case{W::DegFreedom, QStringLiteral("-3"),
                               QStringLiteral("Inappropriate Degrees of Freedom")},
                          Case{W::Sigma, QStringLiteral("-0.5"),
                               QStringLiteral("Inappropriate Sigma")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clearing the prompts for each case lets the count below show that one refusal raises one
        // message.
        ui_->prompts.clear();
        const QString earlier = w.cell(c.column, 0)->text();
        type(w, c.column, 0, c.typed);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        EXPECT_EQ(w.cell(c.column, 0)->text(), earlier);
    }
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(g.analysis.environment.EnvParamLimit[1], 1.0);
    EXPECT_EQ(g.analysis.environment.EnvParamConfidence[1], 95.0);
    EXPECT_EQ(g.analysis.environment.EnvParamCoefficient[1], 2.0);
    EXPECT_EQ(g.analysis.environment.EnvTotalVariance, before);
    EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[1], 0.0);
    EXPECT_FALSE(g.analysis.environment.EnvParamRecompute[1]) << "the typed sigma's key undone";
    // A sample size below 1 has no degrees of freedom.
    w.mnu_Options_DegFreedom_Click(0);
    ui_->prompts.clear();
    // Half an observation would store a sample size below 1, which corresponds to negative degrees
    // of freedom. The cell goes back to 10, the stored sample size, because the display was
    // switched just before.
    type(w, W::DegFreedom, 1, QStringLiteral("0.5"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Inappropriate Sample Size");
    EXPECT_EQ(w.cell(W::DegFreedom, 1)->text(), "10");
}

// Each item of the menu bar has a letter of its own, OK the one it has in
// every worksheet.
TEST_F(AncillaryErrorWorksheetTest, TheMenuBarsLettersAreOneEach) {
    W& w = open();
    const QMenuBar* bar = w.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMap<QChar, QString> letters;
    for (const QAction* a : bar->actions()) {
        const QString text = a->text();
        const qsizetype amp = text.indexOf('&');
        // Every item needs its ampersand; without one, amp would be -1 and the letter read below
        // would be the first of the text. Hence the stop.
        ASSERT_GE(amp, 0) << text.toStdString();
        // Lower case makes letters that differ in case alone count as the same key.
        const QChar letter = text.at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter))
            << text.toStdString() << " and " << letters.value(letter).toStdString();
        letters.insert(letter, text);
    }
    EXPECT_EQ(letters.value('o'), "&OK");
}

TEST_F(AncillaryErrorWorksheetTest, OkWithARefusedEntryStaysOpen) {
    twoParameters();
    g.session.AnalysisChanged = false;
    W& w = open();
    QLineEdit* box = w.cell(W::Limit, 0);
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QApplication::processEvents();
    // The box must really hold the focus, because the test is about an entry that is still being
    // typed when OK is chosen.
    ASSERT_EQ(QApplication::focusWidget(), box);
    // The false leaves the box entered, so that cmd_OK itself has to take the pending entry and
    // meet its refusal.
    typeInto(box, QStringLiteral("1.5x"), false);
    w.cmd_OK();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box->text(), "1.000");
    // The refusal put the earlier text back, so the second OK finds nothing pending and closes.
    // The refused text has not marked the analysis as changed.
    w.cmd_OK();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(g.session.AnalysisChanged);
}

TEST_F(AncillaryErrorWorksheetTest, NotANumberMessage) {
    W& w = open();
    type(w, W::Limit, 0, QStringLiteral("x1"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "x1\nis not a number.\nPlease Try Again.");
}

TEST_F(AncillaryErrorWorksheetTest, DisplaySwitchChangesOnlyWhatTheCellsShow) {
    twoParameters();
    g.analysis.environment.EnvParamDegFreedom[1] = 0;
    W& w = open();
    // A stored 0 that was not typed in this window leaves the cell blank; typing 0 makes it show
    // the infinity sign.
    type(w, W::DegFreedom, 0, QStringLiteral("0"));
    ASSERT_EQ(w.cell(W::DegFreedom, 0)->text(), "\u221E");
    ASSERT_EQ(w.cell(W::DegFreedom, 1)->text(), "9");
    const QString total = w.AncillarySigmaBox->text();
    // Item 0 shows sample sizes and item 1 degrees of freedom. The second row then reads 10
    // instead of 9, while infinite and empty cells look the same in both modes.
    w.mnu_Options_DegFreedom_Click(0);
    EXPECT_FALSE(g.session.AncillaryDegFreedomOption);
    EXPECT_EQ(w.Lbl[5]->text(), "Sample\nSize");
    EXPECT_EQ(w.mnu_DegFreedom->text(), "&Sample Size");
    EXPECT_EQ(w.cell(W::DegFreedom, 1)->text(), "10");
    EXPECT_EQ(w.cell(W::DegFreedom, 0)->text(), "\u221E");
    EXPECT_EQ(w.cell(W::DegFreedom, 2)->text(), "");
    w.tb_ButtonClick(QStringLiteral("degreesFreedom"));
    EXPECT_TRUE(g.session.AncillaryDegFreedomOption);
    EXPECT_EQ(w.cell(W::DegFreedom, 1)->text(), "9");
    // Stored value and combined uncertainty have come through both switches unchanged, so the
    // switch cannot count as an edit.
    EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[2], 10.0);
    EXPECT_EQ(w.AncillarySigmaBox->text(), total);
    // While sample sizes are shown, a typed 1 stays and counts as infinite.
    w.mnu_Options_DegFreedom_Click(0);
    // A sample size of 1 leaves no degrees of freedom, and that counts as infinite. The first row
    // is infinite too, so the combined panel shows the infinity sign.
    type(w, W::DegFreedom, 1, QStringLiteral("1"));
    EXPECT_EQ(w.cell(W::DegFreedom, 1)->text(), "1");
    EXPECT_EQ(w.SampleSizePanel->text(), "\u221E");
}

TEST_F(AncillaryErrorWorksheetTest, TypeBCalculatorSetsTheRowsDegreesOfFreedom) {
    twoParameters();
    g.session.EnvParamLimitUnits[1] = QStringLiteral("C");
    W& w = open();
    w.CurrentParameterRow = 0;
    QString limitSeen, unitsSeen;
    // Cancelled: nothing changes.
    const auto previous = setSampleSizeCalculator([] { return false; });
    w.mnu_DegFreedom_Click();
    EXPECT_EQ(g.analysis.environment.EnvTypeBFlag[1], 0);
    EXPECT_EQ(w.cell(W::DegFreedom, 0)->text(), "");
    EXPECT_FALSE(g.session.ErrorFlag);
    // The exchange runs through the DofCalc fields of the session in both directions: the
    // worksheet puts in the row's limit and units before the call and reads size, confidence,
    // format and method after a true result.
    setSampleSizeCalculator([&] {
        limitSeen = g.session.DofCalcLimitText;
        unitsSeen = g.session.DofCalcUnits;
        g.session.DofCalcEquivalentSampleSize = 13;
        g.session.DofCalcConfidence = 90;
        g.session.DofCalcConfidenceFormat = QStringLiteral("#,##0.0");
        g.session.DofCalcMethod = 2;
        return true;
    });
    w.mnu_DegFreedom_Click();
    setSampleSizeCalculator(previous);
    EXPECT_EQ(limitSeen, "1.000");
    EXPECT_EQ(unitsSeen, "C");
    EXPECT_EQ(g.analysis.environment.EnvTypeBFlag[1], -1);
    EXPECT_EQ(g.analysis.environment.EnvDofCalcMethod[1], 2);
    EXPECT_EQ(g.analysis.environment.EnvParamDegFreedom[1], 13.0);
    // The calculator's sample size of 13 is stored as it is and shown as 12 degrees of freedom.
    EXPECT_EQ(w.cell(W::DegFreedom, 0)->text(), "12");
    // The cell follows the number format handed back with the confidence, so 90 appears with one
    // decimal.
    EXPECT_EQ(w.cell(W::Confidence, 0)->text(), "90.0");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AncillaryErrorWorksheetTest, CorrelationsNeedTwoSources) {
    twoParameters();
    // Without uncertainty and flag the second parameter contributes nothing, which leaves one
    // source and no pair to correlate.
    g.analysis.environment.EnvParamStdUncertainty[2] = 0;
    g.analysis.environment.EnvParamRecompute[2] = false;
    W& w = open();
    w.mnu_Correlations_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "At least two error sources are needed to establish a correlation.");
    EXPECT_EQ(ui_->prompts[0].title, "Nothing to correlate");
}

TEST_F(AncillaryErrorWorksheetTest, CancelRightAfterOpeningAsksNothing) {
    twoParameters();
    g.session.AnalysisChanged = false;
    // An arbitrary mark in the main table, there to show that neither opening nor cancelling
    // writes to this row.
    g.analysis.mainTable.rows[9].ErrorSourceDegFreedom = 3;
    W& w = open();
    w.cmd_Cancel();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceDegFreedom, 3.0);
    EXPECT_EQ(g.analysis.environment.EnvParamLimit[1], 1.0);
}

TEST_F(AncillaryErrorWorksheetTest, CloseBoxAsksAndNoLeadsToCancelsQuestion) {
    twoParameters();
    g.session.AnalysisChanged = false;
    g.analysis.mainTable.rows[9].ErrorSourceDegFreedom = 3;
    W& w = open();
    type(w, W::Units, 0, QStringLiteral("F"));
    type(w, W::Limit, 0, QStringLiteral("2"));
    // The main table's row is the receiver's: typing leaves it alone.
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceDegFreedom, 3.0);
    // The answers are used in order. The first No declines to keep the changes and leads to the
    // question that Cancel asks; the second No there restores the parameters and closes the
    // window.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    w.close();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The environmental factors data have changed.  Do you want to keep the changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Keep Changes");
    EXPECT_EQ(ui_->prompts[1].text, "Changes have been made.  Do you want to retain them?");
    EXPECT_EQ(ui_->prompts[1].title, "Cancel Changes?");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.analysis.environment.EnvParamLimit[1], 1.0);
    EXPECT_EQ(g.analysis.environment.EnvParamReadingUnits[1], "C");
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceDegFreedom, 3.0);
    EXPECT_FALSE(g.session.AnalysisChanged);
}

TEST_F(AncillaryErrorWorksheetTest, CloseBoxWithoutChangesClosesAtOnce) {
    W& w = open();
    w.close();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(w.isVisible());
    // The close box, not OK or Cancel, ended the window, and a caller can tell the two apart by
    // this.
    EXPECT_FALSE(w.endedByCommand());
}

TEST_F(AncillaryErrorWorksheetTest, DeleteParameterShiftsRowsCorrelationsAndSnapshot) {
    for (int r = 1; r <= 10; ++r) {
        g.analysis.environment.EnvParamName[r] = QStringLiteral("P%1").arg(r);
        // Each uncertainty equals its parameter's number, so after the deletion a row tells by
        // itself where it came from.
        g.analysis.environment.EnvParamStdUncertainty[r] = r;
        g.analysis.environment.EnvParamRecompute[r] = true;
    }
    g.analysis.environment.EnvCorrelationMatrix.at(4, 6) = 0.5;
    W& w = open();
    // Deletion applies to the row entered last. Index 2 is the third row, so the question names
    // parameter 3.
    enterField(w.cell(W::Name, 2));
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Delete_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "You have elected to permanently delete environment parameter 3.\n"
              "This action cannot be reversed by the Undo or Cancel function.\n\n"
              "Do you want to do this?");
    EXPECT_EQ(ui_->prompts[0].title, "Delete Parameter");
    EXPECT_EQ(g.analysis.environment.EnvParamName[3], "P4");
    EXPECT_EQ(g.analysis.environment.EnvParamName[9], "P10");
    // Parameters 4 to 10 move up by one, and the freed last record is emptied so that it does not
    // repeat parameter 10.
    EXPECT_EQ(g.analysis.environment.EnvParamName[10], "");
    EXPECT_EQ(g.analysis.environment.EnvParamStdUncertainty[10], 0.0);
    // Both parameters of the pair lay behind the deleted one, so the coefficient moves one row and
    // one column: (4, 6) becomes (3, 5).
    EXPECT_EQ(g.analysis.environment.EnvCorrelationMatrix.at(3, 5), 0.5);
    EXPECT_EQ(w.cell(W::Name, 2)->text(), "P4");
    EXPECT_EQ(w.cell(W::Name, 9)->text(), "");
    // The snapshot moved with the records: Cancel asks nothing and keeps the deletion.
    ui_->prompts.clear();
    w.cmd_Cancel();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(g.analysis.environment.EnvParamName[3], "P4");
    EXPECT_EQ(g.analysis.environment.EnvParamStdUncertainty[3], 4.0);
    EXPECT_EQ(g.analysis.environment.EnvParamName[10], "");
}

TEST_F(AncillaryErrorWorksheetTest, NoThenDeleteKeepsTheParameter) {
    twoParameters();
    W& w = open();
    ui_->answers = {MsgAnswer::No};
    w.tb_ButtonClick(QStringLiteral("deleteRow"));
    EXPECT_EQ(g.analysis.environment.EnvParamName[1], "Temperature");
}

TEST_F(AncillaryErrorWorksheetTest, NothingToPrintOrView) {
    // A name alone is not enough for a report: the row has no uncertainty.
    g.analysis.environment.EnvParamName[1] = QStringLiteral("Temperature");
    W& w = open();
    bool asked = false;
    // The handler notes whether a printer is asked for. Both commands must stop at their message
    // before that point.
    setReportPrinterHandler([&asked]() -> std::unique_ptr<ReportPrinter> {
        asked = true;
        return nullptr;
    });
    w.mnu_Output_Action_Click(0);
    w.mnu_Output_Action_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "Insufficient environmental error sources data.");
    EXPECT_EQ(ui_->prompts[0].title, "Nothing to Print");
    EXPECT_EQ(ui_->prompts[1].title, "Nothing to View");
    EXPECT_FALSE(asked);
}

TEST_F(AncillaryErrorWorksheetTest, PreviewShowsTheEnvironmentReport) {
    twoParameters();
    g.analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    W& w = open();
    RenderedPdf pdf;
    int previews = 0;
    // The handler takes the place of the preview window and gets the finished report, which is
    // rendered to a PDF so that its text can be read back.
    setPreviewHandler([&](const ReportDocument& d) {
        ++previews;
        pdf = renderAndReadPdf(d, scratch(QStringLiteral("environment.pdf")),
                               QStringLiteral("environment_worksheet_report"));
    });
    w.tb_ButtonClick(QStringLiteral("preview"));
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(g.session.ReportKind, "Environment");
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    qsizetype at = 0;
    for (const char* s : {"Environmental/Ancillary Factors", "Temperature", "Humidity",
                          "Estimated Uncertainty due to Environment"}) {
        // Each search starts where the last text was found, so the test checks the order of the
        // headings and rows as well as their presence.
        const qsizetype found = pdf.text.indexOf(QString::fromLatin1(s), at);
        EXPECT_GE(found, at) << s << "\n" << pdf.text.toStdString();
        // A text that is not found gives -1; the maximum keeps the next search from starting
        // there.
        at = std::max(at, found);
    }
    EXPECT_TRUE(pdf.text.contains(w.AncillarySigmaBox->text())) << pdf.text.toStdString();
}

// Parameter 1 has no sample behind it (Type B), parameter 2 nine degrees of
// freedom not marked Type B (Type A): the row is "A,B". The preview window
// rebuilds from the open session, so the type is refreshed there too.
TEST_F(AncillaryErrorWorksheetTest, ReportAndSessionNameTheRowsMixedType) {
    twoParameters();
    // Cleared beforehand, so that the type found at the end can come from the preview alone.
    g.session.ComponentUncertaintyType[9].clear();
    W& w = open();
    RenderedPdf pdf;
    setPreviewHandler([&](const ReportDocument& d) {
        pdf = renderAndReadPdf(d, scratch(QStringLiteral("types.pdf")),
                               QStringLiteral("environment_worksheet_types"));
    });
    w.mnu_Output_Action_Click(1);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Type A,B"))) << pdf.text.toStdString();
    EXPECT_EQ(g.session.ComponentUncertaintyType[9], "A,B");
}

// A preview refreshes the main table's types from the rows as edited; Cancel
// puts the rows back, and the types with them: parameter 1 alone rests on no
// sample, so the row is "B" again.
TEST_F(AncillaryErrorWorksheetTest, CancelAfterAPreviewPutsTheTypesBack) {
    twoParameters();
    g.analysis.environment.EnvParamName[2].clear();
    g.analysis.environment.EnvParamStdUncertainty[2] = 0;
    g.analysis.environment.EnvParamRecompute[2] = false;
    // Together with the lines around it this empties the second parameter, so the row starts with
    // the first one alone and is of type B.
    g.analysis.environment.EnvParamCoefficient[2] = 0;
    g.analysis.environment.EnvParamDegFreedom[2] = 0;
    g.session.ComponentUncertaintyType[9] = QStringLiteral("B");
    W& w = open();
    type(w, W::Name, 1, QStringLiteral("Humidity"));
    type(w, W::Coefficient, 1, QStringLiteral("1"));
    type(w, W::Sigma, 1, QStringLiteral("4"));
    type(w, W::DegFreedom, 1, QStringLiteral("9"));
    // An empty handler is enough: the types are refreshed on the way to the preview, whatever is
    // done with the report.
    setPreviewHandler([](const ReportDocument&) {});
    w.mnu_Output_Action_Click(1);
    EXPECT_EQ(g.session.ComponentUncertaintyType[9], "A,B");
    // One question is expected because the typed rows differ from those found at the opening; No
    // puts the rows back.
    ui_->answers = {MsgAnswer::No};
    w.cmd_Cancel();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.analysis.environment.EnvParamName[2], "");
    EXPECT_EQ(g.session.ComponentUncertaintyType[9], "B");
}

// The report's summary gives the degrees of freedom of the rows it lists, not
// those the main table held before the editing: u1 = 2 x 1/1.959964 and u2 = 4
// with 9 degrees of freedom combine to 17.0413 with 290.40 / (256 / 9) = 10.2
// degrees of freedom (Welch-Satterthwaite), a Student's t. Cancel puts the
// row's stored value back.
TEST_F(AncillaryErrorWorksheetTest, ReportGivesTheDegreesOfFreedomOfTheEditedRows) {
    twoParameters();
    // Both the parameter and the main table's row start as infinite, so the typed 9 is the one
    // possible source of the finite figure in the report.
    g.analysis.environment.EnvParamDegFreedom[2] = 0;
    g.analysis.mainTable.rows[9].ErrorSourceDegFreedom = 0;
    W& w = open();
    type(w, W::DegFreedom, 1, QStringLiteral("9"));
    RenderedPdf pdf;
    setPreviewHandler([&](const ReportDocument& d) {
        pdf = renderAndReadPdf(d, scratch(QStringLiteral("dof.pdf")),
                               QStringLiteral("environment_worksheet_dof"));
    });
    w.mnu_Output_Action_Click(1);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // Line breaks and runs of blanks in the PDF's text would split the phrases; simplified() turns
    // each into one blank.
    const QString text = pdf.text.simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom: 10"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Degrees of Freedom: Infinite")));
    EXPECT_TRUE(text.contains(QStringLiteral("Distribution: Student's t"))) << text.toStdString();
    ui_->answers = {MsgAnswer::No};
    w.cmd_Cancel();
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceDegFreedom, 0.0);
}

TEST_F(AncillaryErrorWorksheetTest, RowButtonsOpenTheParameterWorksheet) {
    twoParameters();
    W& w = open();
    QString opened;
    int openedParameter = 0;
    // Set before the click because the parameter's worksheet is modal. Its handler cancels it,
    // which must leave the row as it was.
    whenModalOpens<AncillaryOffsetCalc>([&opened, &openedParameter](AncillaryOffsetCalc* d) {
        opened = d->windowTitle();
        openedParameter = d->ParamIndex;
        d->mnu_Cancel_Click();
    });
    w.IDNumber[1]->click();
    EXPECT_EQ(opened, "Tolerance Worksheet for Environment Parameter 2");
    EXPECT_EQ(openedParameter, 2);
    // The button's index and the current row count from 0, while the worksheet opened names
    // parameter 2.
    EXPECT_EQ(w.CurrentParameterRow, 1);
    EXPECT_FALSE(g.session.EnvWorksheetOpen);
    EXPECT_FALSE(g.session.ErrorFlag);
    // Cancel keeps the typed standard uncertainty of the row.
    EXPECT_TRUE(g.analysis.environment.EnvParamRecompute[2]);
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvParamStdUncertainty[2], 4);
    // Correlations opens on the two parameters; Cancel there changes nothing.
    QString shownPair;
    whenModalOpens<CorrelationWorksheet>([&shownPair](CorrelationWorksheet* c) {
        shownPair = c->Variable1Box->text() + "/" + c->Variable2Box->text();
        // Item 1 leaves the correlation worksheet by its Cancel.
        c->mnu_Exit_Click(1);
    });
    w.mnu_Correlations_Click();
    EXPECT_EQ(shownPair, "Temperature/Humidity");
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AncillaryErrorWorksheetTest, ParameterWorksheetReportsBackThroughTheReceiver) {
    twoParameters();
    W& w = open();
    // The function plays the parameter's worksheet: it stores its values in the records, marks the
    // analysis as changed, and reports the row through CmdFormControl_Click, upon which the table
    // must read the records again.
    W::setParameterWorksheet([this](W* table, int r) {
        g.analysis.environment.EnvParamLimit[r] = 3;
        g.analysis.environment.EnvCorrectionApplied[2][r] = true;
        g.analysis.environment.EnvCorrectionValues[2][r] = 0.125;
        g.session.AnalysisChanged = true;
        g.session.ErrorFlag = false;
        table->CmdFormControl_Click(EnvironmentParameterResult{r});
    });
    g.session.AnalysisChanged = false;
    w.IDNumber[0]->click();
    // The hook is static and this lambda captures the test, so it must not outlive it.
    W::setParameterWorksheet({});
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.cell(W::Limit, 0)->text(), "3.000");
    // The new limit goes through the coefficient and the 95 % confidence: 3 x 2 / 1.959964 =
    // 3.0613.
    EXPECT_NEAR(g.analysis.environment.EnvParamStdUncertainty[1], 6 / 1.959963984540054, 1e-12);
    // The correction enters the total as stored, not multiplied by the coefficient of 2.
    EXPECT_DOUBLE_EQ(g.analysis.environment.EnvCorrectionTotal[2], 0.125);
    EXPECT_TRUE(g.analysis.environment.EnvCorrectionAvailable[2]);
    // Cancel now keeps the analysis marked as changed.
    ui_->answers = {MsgAnswer::No};
    w.cmd_Cancel();
    // Cancel undoes the edits of this window, but the mark was set by the parameter's worksheet
    // after the opening and therefore stays.
    EXPECT_TRUE(g.session.AnalysisChanged);
}

TEST_F(AncillaryErrorWorksheetTest, OkHandsTheCombinationOnceAndCancelNothing) {
    // 2 / 1.959964 mV at infinite degrees of freedom and 4 mV at 9: the
    // Welch-Satterthwaite degrees of freedom are u^4 / (4^4 / 9).
    twoParameters();
    // These marks stand for what the main table held before. They must survive OK, since the
    // window hands its result to the receiver and leaves the row to it.
    g.analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 0.75;
    g.analysis.mainTable.rows[9].ErrorSourceDegFreedom = 3;
    const double u1 = 2 / 1.959963984540054, u = std::sqrt(u1 * u1 + 16);
    std::vector<EnvironmentResult> delivered;
    W& w = open([&delivered](const EnvironmentResult& r) { delivered.push_back(r); });
    // An entry, though of the same limit.
    ASSERT_EQ(w.cell(W::Limit, 0)->text(), "1.000");
    // The text "1" differs from the shown "1.000", so it counts as an entry and OK delivers a
    // result, unlike the shown text typed again.
    type(w, W::Limit, 0, QStringLiteral("1"));
    w.cmd_OK();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].errorSource, 9);
    EXPECT_NEAR(delivered[0].stdUncertainty, u, 1e-12);
    // The result carries the stored form, one above the degrees of freedom: 10.2 + 1 = 11.2.
    EXPECT_NEAR(delivered[0].storedDegreesOfFreedom, std::pow(u, 4) * 9 / 256 + 1, 1e-9);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceStdUncertainty, 0.75);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceDegFreedom, 3.0);

    delivered.clear();
    g.session.AnalysisChanged = false;
    const Analysis before = g.analysis;
    // This replaces the first window, so w must not be used from here on. The vector was emptied
    // because both receivers append to it.
    W& again = open([&delivered](const EnvironmentResult& r) { delivered.push_back(r); });
    type(again, W::Limit, 0, QStringLiteral("3"));
    type(again, W::Sigma, 1, QStringLiteral("5"));
    ui_->answers = {MsgAnswer::No};
    again.cmd_Cancel();
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(delivered.empty());
    // Both a limit and a typed uncertainty were changed, and with them the figures derived from
    // each; Cancel must restore the entries and the derived figures alike.
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    EXPECT_FALSE(g.session.AnalysisChanged);
}

TEST_F(AncillaryErrorWorksheetTest, ImpossibleCorrelationsRefuseOK) {
    for (int r = 1; r <= 3; ++r) {
        g.analysis.environment.EnvParamStdUncertainty[r] = 1;
        g.analysis.environment.EnvParamRecompute[r] = true;
        // Three uncertainties of 1 that are each fully opposed to the others cannot exist: the
        // variance would be 3 + 2 x 3 x (-1) = -3. The box for the combination therefore stays
        // empty.
        for (int j = r + 1; j <= 3; ++j)
            g.analysis.environment.EnvCorrelationMatrix.at(r, j) = -1;
    }
    W& w = open();
    EXPECT_EQ(w.AncillarySigmaBox->text(), "");
    w.cmd_OK();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Invalid Correlations");
    // The window stays open, so that the correlations can be put right before anything reaches the
    // main table.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AncillaryErrorWorksheetTest, PicturesOfBothDisplayModes) {
    twoParameters();
    W& w = open();
    // Growing the window to its size hint, without shrinking it, gives the layout the room it asks
    // for; the limits below keep that within a screen of 1280 by 800.
    w.resize(w.sizeHint().expandedTo(w.size()));
    QApplication::processEvents();
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("environment_worksheet_dof.png"));
    w.mnu_Options_DegFreedom_Click(0);
    QApplication::processEvents();
    shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("environment_worksheet_sample_size.png"));
    // Every cell shows its whole text.
    for (int i = 0; i < W::kRows; ++i) {
        QLineEdit* name = w.cell(W::Name, i);
        // The width is measured with the cell's own font, so the check holds on machines with
        // other fonts too.
        EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance("Temperature")) << i;
    }
}

// Over a rich analysis file, whose first parameter's stored uncertainty the
// opening's combination recomputes: Cancel puts back the file's values, after
// a bare opening, a typed value, and a parameter worksheet's OK alike.
TEST_F(AncillaryErrorWorksheetTest, CancelPutsBackTheParametersAsTheOpeningFoundThem) {
    ASSERT_TRUE(ReadAnalysisFile(g.analysis, g.session, g.settings,
                                 fixturePath("/analysis_rich.vlm")));
    // Copied before the first opening, because the opening itself recomputes an uncertainty that
    // came from the file.
    const Analysis before = g.analysis;
    const auto cancel = [this](W& w) {
        // After a bare opening Cancel asks nothing and this answer stays unused; setting the list
        // afresh on each call keeps answers from piling up.
        ui_->answers = {MsgAnswer::No};
        w.cmd_Cancel();
        EXPECT_FALSE(w.isVisible());
    };
    cancel(open());
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    W& typed = open();
    type(typed, W::Coefficient, 0, QStringLiteral("3"));
    cancel(typed);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    // The parameter's worksheet stores a new name, and its OK hands the row back.
    W::setParameterWorksheet([this](W* w, int) {
        g.analysis.environment.EnvParamName[1] = QStringLiteral("Room temperature");
        // Handing back parameter 1 makes the table take over a name that was changed behind its
        // back, the case where a restore of typed cells alone would fall short.
        w->CmdFormControl_Click({1});
    });
    W& edited = open();
    edited.IDNumber[0]->click();
    W::setParameterWorksheet({});
    // Makes sure that the new name really reached the records; otherwise the comparison after
    // Cancel would prove nothing.
    ASSERT_EQ(g.analysis.environment.EnvParamName[1], "Room temperature");
    cancel(edited);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
}

}  // namespace
