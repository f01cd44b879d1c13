// The results and growth panels of the main screen, and the two dialogs it
// opens for the measurement configuration and the bias reference, worked as
// the analyst works them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "GrowthSubject.h"
#include "core/HighPrecision.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/ConfigurationModel.h"
#include "screens/main/MainScreen.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/BiasCalcOption.h"
#include "ui/SharedResources.h"

namespace {

// The subject parameter 10 +/- 1, two-sided, with an exponential model; the
// process uncertainty comes from row 7 alone.
class MainScreenResultsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The separators are fixed here so that the texts compared in the tests do not depend on the
    // machine's locale, and they are handed to the number code before anything is formatted. The
    // growth subject is filled in after ResetAnalysis has started the analysis afresh. The two
    // font names are the ones the time box is later checked for.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        settings.TextFontName = QStringLiteral("Arial");
        settings.SymbolFontName = QStringLiteral("Symbol");
        useGrowthSubject(analysis);
    }
    // The window is destroyed first, while the shared resources and the base fixture it was built
    // over still stand.
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Opens the main screen with a process uncertainty of s0.
    Velmoran& open(double s0 = 0.5) {
        // The stored rows count from 0 and the grid's rows from 1, so rows[6] is row 7. The row is
        // filled before the window is built, so the window finds it already there. A second call
        // in one test replaces window_, and a reference from the earlier call must then no longer
        // be used.
        analysis.mainTable.rows[6].ErrorSourceStdUncertainty = s0;
        analysis.mainTable.rows[6].ErrorSourceConfidence = 95.0;
        analysis.mainTable.rows[6].IncludeInTotal = true;
        window_ =
            std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        window_->resize(1200, 760);
        window_->show();
        return *window_;
    }
    static void pressKey(QWidget* w, Qt::Key key, const QString& text = QString()) {
        // sendEvent delivers the key before it returns, so the caller can check the box on the
        // next line. The text has to be given along with the key, because a line edit inserts the
        // event's text and not its key code.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    static void paste(QLineEdit* box, const QString& text) {
        // The box is entered first, as an analyst would do it, and its whole text is selected so
        // that the paste replaces the old number and is not joined to it.
        enterField(box);
        QApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }
    // Runs action on the next modal dialog once it is open (the screen lets
    // pending events run before it opens the dialog).
    static void onDialog(std::function<void(QWidget*)> action, int tries = 50) {
        // Looks every 10 ms for a modal dialog. With tries = 50 it looks 51 times, about half a
        // second, and then gives up without failing the test. It has to be called before the code
        // that opens the dialog, since that code does not return until the dialog closes and the
        // timer fires in the dialog's own event loop. Locals the action captures by reference must
        // live until then.
        QTimer::singleShot(10, [action, tries] {
            if (QWidget* modal = QApplication::activeModalWidget())
                action(modal);
            else if (tries > 0)
                onDialog(action, tries - 1);
        });
    }
    // Owned here so that TearDown can end the window at a fixed point.
    std::unique_ptr<Velmoran> window_;
};

// Showing the screen changes no stored choice: a stored SMPC source that
// the configuration does not offer stays chosen, shown checked and without an
// estimate, until the analyst chooses another source.
TEST_F(MainScreenResultsTest, GeneralLeavesAStoredSmpcSourceChosenWithoutAnEstimate) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    analysis.mainTable.MeanOption[0] = 3;
    // A sample of three values with a mean is stored at index 1, so the empty mean box checked
    // below does not come from there being no sample at all.
    analysis.samples.DataEntrySampleCount[1] = 3;
    analysis.samples.DataEntrySampleMean[1] = 10.5;
    Velmoran& w = open();
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    auto* smpc = w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(3)"));
    EXPECT_TRUE(smpc->isChecked());
    EXPECT_FALSE(smpc->isEnabled());
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(1)"))->isEnabled());
    EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(1)"))->isChecked());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_SPC_Action"), 1)->isEnabled());
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("ComputedMeanBox"))->text().isEmpty());
    // Rebuilding the table also brings the results panel up to date, which is a second chance to
    // overwrite the stored choice; it has to stay 3 here as well.
    w.RefreshErrorSourceTable();
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    EXPECT_TRUE(smpc->isChecked());

    // Choosing the subject's sample, which is empty, blanks the mean.
    w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(2)"))->click();
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 2);
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("ComputedMeanBox"))->text().isEmpty());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("pnl_Lbl(2)"))->text(), QStringLiteral("Computed Mean Value"));
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 0)->isChecked());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 1)->isEnabled());

    // Set directly in the data, so the window learns of it through RefreshResultsPanel. Under MTE
    // the menu item that General had disabled becomes available again.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    w.RefreshResultsPanel();
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_SPC_Action"), 1)->isEnabled());
}

// The rich analysis holds the SMPC source under the "General" configuration:
// opened and only shown, and shown again, it keeps the source it holds and
// shows it checked. A save then writes the source that was read.
TEST_F(MainScreenResultsTest, AnOpenedAnalysisOnlyShownKeepsItsSampleSource) {
    // The queued path is the answer to the file question that OpenAnalysis asks, so no real file
    // dialog is needed.
    ui_->fileAnswers = {fixturePath("/analysis_rich.vlm")};
    ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    ASSERT_EQ(analysis.mainTable.MeanOption[0], 3);
    // A copy, taken before the window exists, so the later comparisons are with what was read and
    // not with what the window may have changed.
    const MainTable read = analysis.mainTable;
    // Built directly and not with open(), which would write a process uncertainty into row 7 of
    // the analysis just read.
    window_ = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    window_->show();
    // Lets the work queued by show() run, so that anything it might change has happened before the
    // checks.
    QApplication::processEvents();
    window_->RefreshErrorSourceTable();
    EXPECT_EQ(analysis.mainTable.MeanOption, read.MeanOption);
    EXPECT_EQ(analysis.mainTable.UseEstimatedValue, read.UseEstimatedValue);
    // Checks all four buttons, so a second button left checked beside the third would be found
    // too.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(window_->findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(%1)").arg(i))
                      ->isChecked(),
                  i == 3)
            << i;
    EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("pnl_Lbl(2)"))->text(),
              QStringLiteral("Estimated True Value"));
}

TEST_F(MainScreenResultsTest, PanelControlsTakeATypedCellFirst) {
    // A typed cell is shown in its row's format once it is committed.
    const std::pair<const char*, std::function<void(Velmoran&)>> actors[] = {
        {"TimeBox", [](Velmoran& w) { enterField(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))); }},
        {"txt_SU_InTolProb", [](Velmoran& w) { enterField(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))); }},
        {"chk_ParameterAdjusted", [](Velmoran& w) { w.findChild<QCheckBox*>(QStringLiteral("chk_ParameterAdjusted"))->click(); }},
        {"MeanOptionButton(2)", [](Velmoran& w) { w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(2)"))->click(); }},
    };
    for (const auto& [name, act] : actors) {
        SCOPED_TRACE(name);
        // The analysis outlives each pass of the loop. Without this reset, the second pass would
        // start with the 1.2 that the first one committed, and could not tell whether its own
        // actor did the work.
        analysis.mainTable.rows[7].ErrorSourceStdUncertainty =
            analysis.mainTable.rows[7].ErrorSourceLimits = 0.0;
        Velmoran& w = open(0.5);
        // What the grid's editor leaves: the cell remembered, its text
        // changed and taken by the edit, not yet committed.
        w.table().SS_Click(3, 8);
        // SS_Click and SS_Change take the column first, while setCellText and cellText take the
        // row first. All of them mean column 3 of row 8, which is stored in rows[7].
        w.table().setCellText(8, 3, QStringLiteral("1.2"));
        w.table().SS_Change(3, 8);
        const QString committed =
            formatNumber(1.2, analysis.mainTable.rows[7].ErrorSourceStdUncertaintyFormat);
        // If the row's format gave back "1.2" unchanged, the text could not show whether the cell
        // had been committed, so the test stops here in that case.
        ASSERT_NE(committed, QStringLiteral("1.2"));
        ASSERT_EQ(w.table().grid()->cellText(8, 3), QStringLiteral("1.2"));  // not yet committed
        act(w);
        EXPECT_EQ(w.table().grid()->cellText(8, 3), committed);
        // Row 7 holds 0.5 and row 8 now 1.2, so the total in rows[12] is sqrt(0.25 + 1.44) = 1.3.
        // Had the cell not been taken, the total would still be 0.5.
        EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 1.3, 1e-12);
    }
}

TEST_F(MainScreenResultsTest, InToleranceBoxTakesOnlyPastedText) {
    // s0 with 95 % in tolerance right after measurement.
    Velmoran& w = open(1.0 / ref::normalQuantile(0.975));
    // The quantile is about 1.96, so s0 is about 0.51 and the limits of +/- 1 lie 1.96 standard
    // deviations out, which is 95 % in tolerance at time 0.
    const QString shown = w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("95"))) << shown.toStdString();
    enterField(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb")));
    pressKey(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb")), Qt::Key_9, QStringLiteral("9"));
    // The typed digit is dropped without a message; the box keeps its text.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))->text(), shown);
    EXPECT_TRUE(ui_->prompts.empty());

    // A time other than 0 is put in first, so the "0" expected below is the result of the refusal
    // and not the value the box started with.
    w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->setText(QStringLiteral("4"));
    // Uncertainty grows with time, so no later time can have a higher probability than the 95 % at
    // time 0. 100 is therefore refused, and the time goes back to 0.
    paste(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb")), QStringLiteral("100"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Input"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Can't be higher than 95.0000%.\r\n(The percentage at time t = 0.)"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->text(), QStringLiteral("0"));
    EXPECT_EQ(analysis.bias.UGrowthTime, 0.0);
}

// The time and the confidence project at every key: a text left that is no
// number took the old value with it, silently. It is told once, ended by
// leaving or by Enter, and the box and the projection are as before it.
TEST_F(MainScreenResultsTest, ATimeOrConfidenceThatIsNoNumberIsRefusedOnce) {
    Velmoran& w = open(0.5);
    auto* time = w.findChild<QLineEdit*>(QStringLiteral("TimeBox"));
    auto* conf = w.findChild<QLineEdit*>(QStringLiteral("UGrowthConfBox"));
    auto* sigma = w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"));
    auto* limits = w.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox"));
    // The valid state that every refused entry below has to leave in place: time 4 and the
    // projection that belongs to it.
    typeInto(time, QStringLiteral("4"));
    ASSERT_EQ(analysis.bias.UGrowthTime, 4.0);
    const QString confShown = conf->text();
    const QString sigmaShown = sigma->text(), limitsShown = limits->text();
    // Makes sure there is a projection to lose; two empty boxes would also compare equal.
    ASSERT_GT(ControlNumber(limitsShown), 0.0);
    // A time typed on to 1e30 projects that far first; the time box gets slips.
    const std::pair<QLineEdit*, std::vector<const char*>> entries[] = {
        {time, {"abc", "4x"}}, {conf, {"abc", "1e309"}}};
    // "4x" begins with a digit, so a reading that stops at the first bad character would take it
    // as 4. "1e309" is above the largest double, about 1.8e308, and counts as no number too.
    for (const auto& [box, texts] : entries) {
        const QString before = box->text();
        for (const char* typed : texts) {
            for (const bool byEnter : {false, true}) {
                SCOPED_TRACE(box->objectName().toStdString() + " " + typed +
                             (byEnter ? " Enter" : " leave"));
                // Each pass counts its own messages from zero.
                ui_->prompts.clear();
                // The last argument says whether the box is left after typing. For the Enter case
                // it stays entered, and Return ends the entry instead.
                typeInto(box, QString::fromLatin1(typed), !byEnter);
                if (byEnter)
                    pressKey(box, Qt::Key_Return);
                ASSERT_EQ(ui_->prompts.size(), 1u);
                EXPECT_EQ(ui_->prompts[0].text,
                          QString::fromLatin1(typed) + QStringLiteral("\nis not a number.\nPlease Try Again."));
                EXPECT_EQ(box->text(), before);
                EXPECT_EQ(analysis.bias.UGrowthTime, 4.0);
                // UGrowthValues[0] holds the confidence, so it must still be the number shown
                // before the bad entry, whichever of the two boxes was typed into.
                EXPECT_EQ(analysis.bias.UGrowthValues[0], ControlNumber(confShown));
                EXPECT_EQ(sigma->text(), sigmaShown);
                EXPECT_EQ(limits->text(), limitsShown);
                // After Enter the box still has to be left. By then it shows the old text again,
                // so leaving must not bring a second message.
                if (byEnter)
                    leaveField(box);
                EXPECT_EQ(ui_->prompts.size(), 1u) << "the box that was put back is no second entry";
            }
        }
    }
}

TEST_F(MainScreenResultsTest, ANeverReachedProbabilityShowsTheInfinitySign) {
    // A restricted random walk levels off at R = 84.27 %, where the projected
    // in-tolerance probability of u 0.5 at time 0 is 43.69 %: 40 % is never
    // reached.
    analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Restricted Random Walk");
    analysis.records.SUParameter.ReliabilityA = 0.0;
    analysis.records.SUParameter.ReliabilityB = 1.0;
    analysis.records.SUParameter.ReliabilityC = 0.5;
    Velmoran& w = open(0.5);
    paste(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb")), QStringLiteral("40"));
    // The infinity sign needs the Symbol font, so the box changes its font together with its text.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->text(), QString(QChar(0x221E)));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->font().family(), QStringLiteral("Symbol"));
    saveScreenshot(w.grab().toImage(), QStringLiteral("main_screen_growth_never.png"));
    // 90 % lies between the 95.45 % at time 0 (limits two standard deviations out) and the 43.69 %
    // the model levels off at, so it is reached at a time above 0. The box must then drop the
    // Symbol font again, or the number would be shown in Greek letters and signs.
    paste(w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb")), QStringLiteral("90"));
    EXPECT_GT(ControlNumber(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->text()), 0.0);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(MainScreenResultsTest, ToleranceReferenceDecidesTheProbability) {
    // Within 10 +/- 1 at s0 = 0.5: 2 Phi(2) - 1; within the total's 95 %
    // limits: 95 %.
    Velmoran& w = open(0.5);
    // Phi(2) is about 0.97725, which gives 95.45 %. That is far enough from the 95 % of the other
    // reference for the two to be told apart.
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability, 100.0 * (2.0 * ref::normalCdf(2.0) - 1.0),
                1e-6);
    // Now the range is the total's own 95 % limits, so the answer is 95 % whatever s0 is.
    w.findChild<QRadioButton*>(QStringLiteral("opt_InTolReference(1)"))->click();
    EXPECT_EQ(analysis.bias.InToleranceReference, 1);
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability, 95.0, 1e-6);
    // Going back must give the first result again, so the probability is worked out anew from the
    // reference and does not build on the last one.
    w.findChild<QRadioButton*>(QStringLiteral("opt_InTolReference(0)"))->click();
    EXPECT_EQ(analysis.bias.InToleranceReference, 0);
    EXPECT_NEAR(analysis.bias.SUInToleranceProbability, 100.0 * (2.0 * ref::normalCdf(2.0) - 1.0),
                1e-6);
}

TEST_F(MainScreenResultsTest, ShownBoxesCannotBeTypedInto) {
    Velmoran& w = open(0.5);
    const QString sigma = w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text();
    const QString limits = w.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox"))->text();
    // With an empty box the unchanged text would prove little, and Backspace would have nothing to
    // delete.
    ASSERT_FALSE(sigma.isEmpty());
    enterField(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")));
    pressKey(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")), Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text(), sigma);
    // Puts the cursor behind the last character with nothing selected, so that Backspace has one
    // to remove.
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->end(false);
    pressKey(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")), Qt::Key_Backspace);
    // The text after Backspace is checked once the box has been left, since leaving is what puts
    // back the text it was entered with.
    leaveField(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text(), sigma);  // back as it was entered

    // Typed limits give way to the computed ones.
    typeInto(w.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox")), QStringLiteral("5"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox"))->text(), limits);
}

TEST_F(MainScreenResultsTest, ClearingTheGrowthKeepsItsValues) {
    Velmoran& w = open(0.5);
    typeInto(w.findChild<QLineEdit*>(QStringLiteral("TimeBox")), QStringLiteral("3"));
    // The standard deviation has grown beyond its start of 0.5, so the value that has to survive
    // the clearing differs from the one at time 0.
    ASSERT_GT(analysis.bias.UGrowthValues[1], 0.5);
    const double sigma = analysis.bias.UGrowthValues[1];
    ASSERT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("txt_RelModel"))->text().isEmpty());
    // Empties the eight boxes listed below and sets the time to 0, but leaves the last projection
    // in UGrowthValues. An empty box therefore does not mean that the stored value is gone.
    w.growth().ClearGrowthInputs();
    EXPECT_EQ(analysis.bias.UGrowthTime, 0.0);
    for (QLineEdit* box :
         {w.findChild<QLineEdit*>(QStringLiteral("TimeBox")), w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox")), w.findChild<QLineEdit*>(QStringLiteral("UGrowthConfBox")), w.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox")), w.findChild<QLineEdit*>(QStringLiteral("txt_RelModel")),
          w.findChild<QLineEdit*>(QStringLiteral("txt_CalInterval")), w.findChild<QLineEdit*>(QStringLiteral("txtAverageUncertainty")), w.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // Compared exactly: the value is to be left alone, not worked out again.
    EXPECT_EQ(analysis.bias.UGrowthValues[1], sigma);
}

TEST_F(MainScreenResultsTest, MteAsksBeforeRowThreeTypedByHandGoes) {
    // Row three, rows[2], gets a value of its own under Indirect. This is the entry that changing
    // to MTE would remove, and so the reason for the warning.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.ConfigurationChosen = true;
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.3;
    analysis.mainTable.rows[2].ErrorSourceConfidence = 95.0;
    analysis.mainTable.rows[2].IncludeInTotal = true;
    Velmoran& w = open(0.5);
    const QString row3 = w.table().grid()->cellText(3, 3);
    ASSERT_FALSE(row3.isEmpty());
    // Shared by both rounds, so the answer to the warning is the one thing that differs between
    // them: option 0 is MTE, and the exit menu closes the dialog with it.
    const auto chooseMte = [](QWidget* modal) {
        auto* d = qobject_cast<ConfigurationModel*>(modal);
        ASSERT_NE(d, nullptr);
        d->OptionButton[0]->click();
        d->mnu_Exit_Click(0);
    };

    // Cancel has to undo the choice as a whole: configuration, stored row, cell text and check box
    // are all as before.
    ui_->answers = {MsgAnswer::Cancel};
    onDialog(chooseMte);
    w.ChangeMeasurementConfiguration();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Configuration Change Warning"));
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("Indirect"));
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.3);
    EXPECT_TRUE(analysis.mainTable.rows[2].IncludeInTotal);
    EXPECT_EQ(w.table().grid()->cellText(3, 3), row3);
    EXPECT_TRUE(w.table().includeBox(3)->isChecked());

    // With OK the same steps go through: row three is set to 0 and taken out of the total, both in
    // the data and in its check box.
    ui_->answers = {MsgAnswer::OK};
    onDialog(chooseMte);
    w.ChangeMeasurementConfiguration();
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, QStringLiteral("MTE"));
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[2].IncludeInTotal);
    EXPECT_FALSE(w.table().includeBox(3)->isChecked());
}

TEST_F(MainScreenResultsTest, CancelledBiasReferenceChangesNothing) {
    Velmoran& w = open(0.5);
    // Limits that the dialog's inputs would not give.
    analysis.mainTable.rows[0].ErrorSourceConfidence = 95.0;
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 0.4;
    // The 95 % limits of 0.4 would be about 1.96 * 0.4 = 0.78. The 5.0 can therefore stay only if
    // cancelling works nothing out again.
    analysis.mainTable.rows[0].ErrorSourceLimits = 5.0;
    const QString limits = w.table().grid()->cellText(1, 5);
    // onDialog gives up silently when no dialog appears, and every other check here would pass
    // then as well. The flag proves that the dialog was opened.
    bool shown = false;
    onDialog([&](QWidget* modal) {
        auto* d = qobject_cast<BiasCalcOption*>(modal);
        ASSERT_NE(d, nullptr);
        shown = true;
        // Item 2 leaves the dialog without taking its values; item 1, used in the next test,
        // accepts them.
        d->mnu_Click(2);
    });
    w.SetBiasReference(0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui_->prompts.empty());  // nothing changed in the dialog
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceLimits, 5.0);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.4);
    EXPECT_EQ(w.table().grid()->cellText(1, 5), limits);
}

TEST_F(MainScreenResultsTest, BiasReferenceAtTheEndOfPeriodRewritesTheRow) {
    // Starts at 95 %, so the 90 % found at the end can only have come through the dialog.
    analysis.records.SUParameter.PctInTolerance = 95.0;
    analysis.records.SUParameter.PctInToleranceFormat = QStringLiteral("##0.00");
    analysis.records.SUParameter.ReliabilityPoint = QStringLiteral("User");
    Velmoran& w = open(0.5);
    analysis.mainTable.rows[0].ErrorSourceConfidence = 95.0;
    onDialog([](QWidget* modal) {
        auto* d = qobject_cast<BiasCalcOption*>(modal);
        ASSERT_NE(d, nullptr);
        d->BiasOption[0]->setChecked(true);  // EOP 0.9
        d->mnu_Click(1);
    });
    w.SetBiasReference(0);
    // 90 % within +/- 1 of a normal bias: u = 1 / z(0.95).
    const double u = 1.0 / ref::normalQuantile(0.95);
    // z(0.95) is about 1.645, so u is about 0.608 and its 95 % limits are about 1.96 * 0.608 =
    // 1.19.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 90.0);
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, u, 1e-6);
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceLimits, ref::normalQuantile(0.975) * u, 1e-6);
    // The cells are compared through the row's own formats, which shows that the grid was
    // rewritten together with the stored row.
    EXPECT_EQ(w.table().grid()->cellText(1, 3),
              formatNumber(analysis.mainTable.rows[0].ErrorSourceStdUncertainty,
                           analysis.mainTable.rows[0].ErrorSourceStdUncertaintyFormat));
    EXPECT_EQ(w.table().grid()->cellText(1, 5),
              formatNumber(analysis.mainTable.rows[0].ErrorSourceLimits,
                           analysis.mainTable.rows[0].ErrorSourceLimitsFormat));
    // The total follows in the same call: sqrt(0.608^2 + 0.5^2) is about 0.787.
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, std::hypot(u, 0.5), 1e-6);
}

TEST_F(MainScreenResultsTest, DialogsGrowWithLargeSystemFonts) {
    const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
        {"ConfigurationModel",
         [this] {
             return new ConfigurationModel(configurationPartsOf(groups_), servicesOver(groups_));
         }},
        {"BiasCalcOption",
         [this] {
             return new BiasCalcOption(BiasCalcOption::partsOf(groups_),
                                       BiasCalcOption::hostOver(groups_), ParameterSide::Subject);
         }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        // Both dialogs are built under the same scale of 1.2 and differ in the flag alone. It is
        // set before make(), because the size is read from a dialog that is built but not shown.
        session.SmallFontsFlag = false;
        session.ScreenScaleX = session.ScreenScaleY = 1.2;
        std::unique_ptr<QWidget> plain(make());
        session.SmallFontsFlag = true;
        std::unique_ptr<QWidget> large(make());
        // 1.19 in place of 1.2 leaves room for rounding to whole pixels: a width of 500 should
        // become 600, and 595 is enough.
        EXPECT_GE(large->width(), static_cast<int>(1.19 * plain->width()));
        EXPECT_GE(large->height(), static_cast<int>(1.19 * plain->height()));
    }
}

}  // namespace
