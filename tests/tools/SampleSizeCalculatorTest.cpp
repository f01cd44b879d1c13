// The Type B degrees-of-freedom calculator driven through its boxes and menu
// as a user drives it: what it opens with, how each entry recomputes, what
// each caller may not edit, and what OK and Cancel leave for the caller.
#include "tools/NominalShown.h"
#include "tools/SampleSizeCalculator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"

namespace {

// The infinity sign, shown as the result when neither the confidence nor the limit has any
// uncertainty.
const QString kSign = QString(QChar(0x221E));

// Opens the calculator over a session that asks for 95 % ± 5 % on a limit of 1 mV with ΔL 0, which
// gives ν = 31. The window takes its starting values from the session and writes them back on OK,
// so a test changes the session first, calls open() and then reads the boxes or the session.
class SampleSizeCalculatorWindow : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        session.CurrentScreen = Screen::SUParameterTemplate;
        // Limit and units are kept apart here. The box joins them to "1 mV", and OK stores the
        // bare number again.
        session.DofCalcLimitText = QStringLiteral("1");
        session.DofCalcUnits = QStringLiteral("mV");
        session.DofCalcConfidence = 95;
        session.DofCalcConfidenceFormat.clear();
        session.DofCalcDeltaConfidence = 5;
        session.DofCalcDeltaLimits = 0;
        session.DofCalcMethod = 1;
    }
    void TearDown() override {
        // The window was built over the session and fitting_, so it is destroyed before the base
        // class tears down.
        w.reset();
        ShellTest::TearDown();
    }
    SampleSizeCalculator& open() {
        w = std::make_unique<SampleSizeCalculator>(SampleSizeCalculator::partsOf(session),
                                                   fitting_);
        w->show();
        return *w;
    }
    QLineEdit* box(const QString& name) {
        auto* b = w->findChild<QLineEdit*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    QString result() { return w->findChild<QLabel*>(QStringLiteral("SampleSizeBox"))->text(); }
    // The tab follows from the stored method: 1 opens tab 0, 2 opens tab 2, 3 opens tab 3, and
    // both 4 and 0 open tab 1. Box suffixes differ from the tab for the first two: tab 0 uses (1)
    // and tab 1 uses (0).
    int tab() { return w->findChild<QTabBar*>(QStringLiteral("tabOptions"))->currentIndex(); }
    void chooseTab(int i) {
        w->findChild<QTabBar*>(QStringLiteral("tabOptions"))->setCurrentIndex(i);
    }
    void menu(const char* name) { w->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    // Sends a single key press and stays in the box, so a test sees how the key itself is met,
    // before any check made on leaving.
    void pressKey(QLineEdit* b, Qt::Key key, const QString& text = {}) {
        enterField(b);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(b, &press);
    }

    // Declared before w, so it is still there when w is destroyed. groups_ comes from a base class
    // and therefore exists before this line uses it.
    WindowFitting& fitting_ = servicesOver(groups_).fitting;
    std::unique_ptr<SampleSizeCalculator> w;
};

TEST_F(SampleSizeCalculatorWindow, AnUnusedContextOpensOnTheRangeWithNoResult) {
    // With no method and no width stored, both ends of the range start at the confidence, 95.00. A
    // range without width has no result yet, so the label stays empty.
    session.DofCalcMethod = 0;
    session.DofCalcDeltaConfidence = 0;
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Type B Degrees of Freedom Calculator"));
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(box("ConfBox(0)")->text(), QStringLiteral("95.00"));
    EXPECT_EQ(box("DeltaConfBox(0)")->text(), QStringLiteral("95.00"));
    EXPECT_TRUE(box("ConfBox(0)")->isEnabled());
    EXPECT_EQ(box("LimitsBox(0)")->text(), QStringLiteral("1 mV"));
    EXPECT_EQ(result(), QString());
    // Raising p2 gives 90 % to 100 %: the result of 95 % ± 5 %.
    typeInto(box("ConfBox(0)"), QStringLiteral("90"));
    typeInto(box("DeltaConfBox(0)"), QStringLiteral("100"));
    EXPECT_EQ(result(), QStringLiteral("31"));
    menu("mnu_Exit(0)");
    EXPECT_FALSE(session.ErrorFlag);
    // The range 90 to 100 is stored under method 4 as its middle, (90 + 100) / 2 = 95, and its
    // full width, 100 - 90 = 10. The sample size handed back is ν + 1 = 32.
    EXPECT_EQ(session.DofCalcMethod, 4);
    EXPECT_EQ(session.DofCalcConfidence, 95.0);
    EXPECT_EQ(session.DofCalcDeltaConfidence, 10.0);
    EXPECT_EQ(session.DofCalcEquivalentSampleSize, 32.0);
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(SampleSizeCalculatorWindow, EachEntryRecomputesAndOkHandsBackTheResult) {
    open();
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(result(), QStringLiteral("31"));
    // ΔL is 0 as well, so nothing uncertain is left and the result becomes infinite.
    typeInto(box("DeltaConfBox(1)"), QStringLiteral("0"));
    EXPECT_EQ(result(), kSign);
    typeInto(box("DeltaConfBox(1)"), QStringLiteral("5"));
    // An uncertainty of 0.1 on the limit of 1 lowers ν from 31 to 26, and the sample size handed
    // back from 32 to 27.
    typeInto(box("DeltaLimitsBox(1)"), QStringLiteral("0.1"));
    EXPECT_EQ(result(), QStringLiteral("26"));
    // Leaving the box writes the units back after the number.
    EXPECT_EQ(box("DeltaLimitsBox(1)")->text(), QStringLiteral("0.1 mV"));
    menu("mnu_Exit(0)");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.DofCalcMethod, 1);
    EXPECT_EQ(session.DofCalcEquivalentSampleSize, 27.0);
    EXPECT_EQ(session.DofCalcDeltaLimits, 0.1);
    EXPECT_EQ(session.DofCalcLimitText, QStringLiteral("1"));
}

TEST_F(SampleSizeCalculatorWindow, StoredMethodsReopenAsTheyWereLeft) {
    session.DofCalcMethod = 4;
    // A full width of 10 around 95 reopens as 95 - 5 = 90 and 95 + 5 = 100.
    session.DofCalcDeltaConfidence = 10;
    open();
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(box("ConfBox(0)")->text(), QStringLiteral("90.00"));
    EXPECT_EQ(box("DeltaConfBox(0)")->text(), QStringLiteral("100.00"));
    EXPECT_FALSE(box("ConfBox(1)")->isEnabled());
    // The old window is closed before the session is changed for the next one.
    w.reset();

    session.DofCalcMethod = 3;
    session.DofCalcCountTotal = 20;
    session.DofCalcCountWithin = 19;
    // At odds with the counts on purpose: 19 of 20 is 95 %, and the box must show that and not the
    // stored 90.
    session.DofCalcConfidence = 90;
    open();
    EXPECT_EQ(tab(), 3);
    EXPECT_EQ(box("nBox(3)")->text(), QStringLiteral("20"));
    EXPECT_EQ(box("ConfBox(3)")->text(), QStringLiteral("95.00"));
    EXPECT_EQ(result(), QStringLiteral("11"));
}

TEST_F(SampleSizeCalculatorWindow, CancelAsksOnlyWhenAWorkingValueChanged) {
    // Method 1 as stored: opening changes nothing, Cancel asks nothing.
    open();
    menu("mnu_Exit(1)");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
    w.reset();

    // A stored range works with its half-width: loading changed a value.
    session.ErrorFlag = false;
    session.DofCalcMethod = 4;
    // Stored as a width of 10 but worked with as 5. That difference alone makes Cancel ask,
    // although the user typed nothing.
    session.DofCalcDeltaConfidence = 10;
    open();
    // Answers are used in order: Cancel for the first exit, which keeps the window, and No for the
    // second, which closes it and leaves the analysis unchanged.
    ui_->answers = {MsgAnswer::Cancel, MsgAnswer::No};
    menu("mnu_Exit(1)");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Changes Made"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Do you want to retain changes to the degrees of freedom estimate?"));
    EXPECT_TRUE(w->isVisible()) << "Cancel keeps the window open";
    menu("mnu_Exit(1)");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(SampleSizeCalculatorWindow, TheCloseBoxIsCancel) {
    open();
    // Changed from 5 to 4, because an unchanged window would close without asking.
    typeInto(box("DeltaConfBox(1)"), QStringLiteral("4"));
    // Cleared so that a set flag afterwards can only come from the closing.
    session.ErrorFlag = false;
    ui_->answers = {MsgAnswer::No};
    w->close();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(SampleSizeCalculatorWindow, RefusedEntriesGetTheirTextBack) {
    open();
    struct Case {
        const char* box;
        const char* typed;
        const char* title;
        // The text the box must return to, in the form it had before the typing: "5" for the
        // half-width, "95.00" for the confidence, and limits with their units.
        const char* kept;
    } cases[] = {
        {"DeltaConfBox(1)", "-5", "Invalid Probability", "5"},
        {"DeltaLimitsBox(1)", "-1", "Invalid Limits", "0 mV"},
        {"ConfBox(1)", "x", "Invalid Probability", "95.00"},
        {"ConfBox(1)", "150", "Invalid Probability", "95.00"},
        {"LimitsBox(1)", "1e300", "Invalid Limits", "1 mV"},
    };
    // All cases share one window, so each relies on the one before having been undone fully. The
    // 31 after every refusal shows that no refused value reached the calculation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.typed);
        ui_->prompts.clear();
        typeInto(box(QString::fromLatin1(c.box)), QString::fromLatin1(c.typed));
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(box(QString::fromLatin1(c.box))->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(result(), QStringLiteral("31"));
    }
    // OK after five refusals must still hand back the values the window opened with.
    menu("mnu_Exit(0)");
    EXPECT_EQ(session.DofCalcConfidence, 95.0);
    EXPECT_EQ(session.DofCalcDeltaConfidence, 5.0);
    EXPECT_EQ(session.DofCalcEquivalentSampleSize, 32.0);
}

// The refusal's message box takes the focus and gives it back: the slip is
// told once and the box gets its text from before the typing.
TEST_F(SampleSizeCalculatorWindow, ASlipIsToldOnceWhileItsMessageBoxHasTheFocus) {
    session.DofCalcMethod = 3;
    session.DofCalcCountTotal = 20;
    session.DofCalcCountWithin = 19;
    open();
    // The test depends on real focus changes, which need an active window.
    ASSERT_TRUE(activate(w.get()));
    QLineEdit* conf = box("ConfBox(3)");
    conf->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Makes the message take the focus from ConfBox(3) as a modal box does. Leaving the box could
    // check the same 150 again, so a second prompt would show up in the count below.
    ui_->duringMessage = runLikeAModalBox;
    // The false keeps the test from leaving the box itself; any focus change comes from the
    // message.
    typeInto(conf, QStringLiteral("150"), false);
    QApplication::processEvents();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(conf->text(), QStringLiteral("95.00"));
    EXPECT_EQ(result(), QStringLiteral("11"));
}

TEST_F(SampleSizeCalculatorWindow, CallersThatOwnTheLimitLockTheLimitsBox) {
    for (const QString& caller : {Screen::UserSpreadsheetCalculator, Screen::AncillaryOffsetCalc}) {
        SCOPED_TRACE(caller.toStdString());
        // The screen decides whether the limit may be edited, so it is set before the window
        // opens.
        session.CurrentScreen = caller;
        ui_->prompts.clear();
        open();
        // One key is enough: the refusal comes at the key press and not when the box is left.
        pressKey(box("LimitsBox(1)"), Qt::Key_5, QStringLiteral("5"));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Limits"));
        EXPECT_TRUE(ui_->prompts[0].text.endsWith(
            QStringLiteral("\n\nClick Cancel to return.  Enter the appropriate limits and try "
                           "again.")));
        EXPECT_EQ(box("LimitsBox(1)")->text(), QStringLiteral("1 mV"));
        w.reset();
    }
}

TEST_F(SampleSizeCalculatorWindow, TheOperatorWorksheetWarnsOnceBeforeTheLimitChanges) {
    session.CurrentScreen = Screen::OperatorAnalysisWorksheet;
    session.SampleSizeLimitsText = QStringLiteral("2");
    open();
    // The No drops the key, so the box keeps "1 mV" and not a text with the 2 in it.
    ui_->answers = {MsgAnswer::No};
    pressKey(box("LimitsBox(1)"), Qt::Key_2, QStringLiteral("2"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Delete Warning"));
    EXPECT_EQ(box("LimitsBox(1)")->text(), QStringLiteral("1 mV"));
    // Once per opening: the next key types.
    typeInto(box("LimitsBox(1)"), QStringLiteral("2 mV"));
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // With ΔL 0 the size of the limit does not matter: 2 mV gives the same 31 as 1 mV.
    EXPECT_EQ(result(), QStringLiteral("31"));
    menu("mnu_Exit(0)");
    EXPECT_EQ(session.DofCalcLimitText, QStringLiteral("2"));
}

TEST_F(SampleSizeCalculatorWindow, ASampleSizeBelowTheCountIsRefusedOnLeaving) {
    session.DofCalcMethod = 2;
    session.DofCalcCountTotal = 20;
    session.DofCalcCountWithin = 19;
    open();
    EXPECT_EQ(tab(), 2);
    EXPECT_EQ(box("xBox")->text(), QStringLiteral("19"));
    EXPECT_EQ(result(), QStringLiteral("11"));
    // 19 within the limits out of 18 measured can occur halfway through typing, so the old result
    // stands and the message waits until the box is left.
    typeInto(box("nBox(2)"), QStringLiteral("18"), false);
    EXPECT_EQ(result(), QStringLiteral("11")) << "no recomputation while x exceeds n";
    leaveField(box("nBox(2)"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Invalid Sample Size"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Must be greater than number observed within the limits."));
    EXPECT_EQ(box("nBox(2)")->text(), QStringLiteral("20"));
    // Counts take digits only.
    typeInto(box("xBox"), QStringLiteral("1a8"));
    // The letter is dropped and 18 remains, which is accepted because it does not exceed the total
    // of 20.
    EXPECT_EQ(box("xBox")->text(), QStringLiteral("18"));
}

// A count within the limits above the total left the template a confidence
// over 100 % and a NaN uncertainty: leaving the box and OK refuse it.
TEST_F(SampleSizeCalculatorWindow, ACountAboveTheTotalIsRefusedOnLeavingAndOnOk) {
    session.DofCalcMethod = 2;
    session.DofCalcCountTotal = 20;
    session.DofCalcCountWithin = 19;
    open();
    const QString told = QStringLiteral("Must not be greater than the number of measured values.");
    // 25 within the limits out of 20 is impossible. This call leaves the box, which brings the
    // message and the old count of 19 back.
    typeInto(box("xBox"), QStringLiteral("25"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, told);
    EXPECT_EQ(box("xBox")->text(), QStringLiteral("19"));
    EXPECT_EQ(result(), QStringLiteral("11"));
    // Typed and straight to OK: the window stays and the caller keeps its counts.
    typeInto(box("xBox"), QStringLiteral("25"), false);
    // The box has not been left, so OK has to check the counts itself. 25 of 20 would otherwise be
    // handed back as 125 %.
    menu("mnu_Exit(0)");
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, told);
    EXPECT_EQ(session.DofCalcCountWithin, 19);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SampleSizeCalculatorWindow, APercentageOfCasesSnapsToACount) {
    session.DofCalcMethod = 3;
    session.DofCalcCountTotal = 20;
    session.DofCalcCountWithin = 19;
    open();
    // 93 % of 20 is 18.6 cases. The nearest whole count is 19, so the box changes to 19 / 20 = 95
    // %.
    typeInto(box("ConfBox(3)"), QStringLiteral("93"));
    EXPECT_EQ(box("ConfBox(3)")->text(), QStringLiteral("95"));
    menu("mnu_Exit(0)");
    EXPECT_EQ(session.DofCalcCountWithin, 19);
    EXPECT_EQ(session.DofCalcCountTotal, 20);
    EXPECT_EQ(session.DofCalcMethod, 3);
}

TEST_F(SampleSizeCalculatorWindow, TheBiasWorksheetLabelsTheLimitsWithItsNominalValue) {
    // A bias worksheet whose parameter grid shows the nominal value "10.000 V".
    struct BiasWorksheet : QWidget, NominalShown {
        std::optional<QString> shownNominal() const override { return QStringLiteral("10.000 V"); }
    } worksheet;
    // open() is given no pointer to the worksheet. Its object name, equal to the current screen's,
    // is what ties the two together, so both are set before the window opens.
    worksheet.setObjectName(Screen::ToleranceOffsetWorksheet);
    session.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lbl_Reference(%1)").arg(i))->text(),
                  QStringLiteral("10.000 V \u00B1"));
}

TEST_F(SampleSizeCalculatorWindow, TheSeamOpensTheWindowAndOnlyOkClearsTheFlag) {
    int seen = 0;
    // Has to exist before the window is shown, because ShowSampleSizeCalculator() returns only
    // once the window has been closed from inside this handler.
    ModalWindowDriver<SampleSizeCalculator> ok([&](SampleSizeCalculator* d) {
        ++seen;
        d->mnu_Exit_Click(0);
    });
    ShowSampleSizeCalculator(groups_, servicesOver(groups_));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.DofCalcEquivalentSampleSize, 32.0);
}

TEST_F(SampleSizeCalculatorWindow, HelpOpensItsTopic) {
    open();
    menu("mnu_Help");
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains(QStringLiteral("56")));
}

TEST_F(SampleSizeCalculatorWindow, EveryTabFitsTheScreen) {
    open();
    for (int i = 0; i < 4; ++i) {
        chooseTab(i);
        // Lets the layout of the newly chosen tab settle before the picture and the size are
        // taken.
        QApplication::processEvents();
        const QImage shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        saveScreenshot(shot, QStringLiteral("SampleSizeCalculator-tab%1.png").arg(i));
        // Checked for each tab, since a tab with more content could make the window grow beyond
        // 1280 by 800.
        EXPECT_LE(w->width(), 1280);
        EXPECT_LE(w->height(), 800);
    }
}

}  // namespace
