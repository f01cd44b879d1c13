// The reliability model worksheet driven through its controls, opened by a
// small receiver standing in for the main screen or a template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "data/ui/InstrumentDataBase.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "support/ContextHelpKeys.h"
#include "support/FakeProgram.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

namespace {
// What the opener was handed: each result, and each close without one.
struct Receiver {
    // Results are kept in the order they arrive. Tests check the size of this list, so a second
    // hand-over of the same model would show.
    std::vector<ReliabilityModelResult> results;
    int cancels = 0;
};

// Base for the tests below. It owns the groups the worksheet works on and records what comes back
// to the opener. The prompts and scripted answers are read through ui_, which ShellTest provides.
// Messages are collected in ui_->prompts, and a test queues its reply in ui_->answers before the
// action that asks.
class ReliabilityWorksheet : public ShellTest {
protected:
    // Must stay declared before numbers, which is built from g.settings: members are constructed
    // in declaration order and destroyed in reverse.
    OwnedGroups g;
    NumberSettingsOf numbers{g.settings};
    void SetUp() override {
        ShellTest::SetUp();
        // The two parameters get different intervals, 12 Months and 6 Weeks, so a test can tell
        // from the interval box or the result which one the worksheet is showing.
        g.analysis.records.SUParameter.CalInterval = 12.0;
        g.analysis.records.SUParameter.IntervalUnits = QStringLiteral("Months");
        g.analysis.records.MTEParameter.CalInterval = 6.0;
        g.analysis.records.MTEParameter.IntervalUnits = QStringLiteral("Weeks");
    }
    void TearDown() override {
        // The preview test installs lambdas that capture its local variables by reference. Those
        // locals are gone once the test body returns, so the handlers are emptied here before
        // anything else is torn down.
        setPreviewHandler({});
        setPrintHandler({});
        ShellTest::TearDown();
    }
    // Opens the worksheet as the main screen does.
    std::unique_ptr<ReliabilityModelCoefficients> open(bool subject = true,
                                                       const QString& screen = Screen::MainScreen) {
        // The screen and the two flags are set before the worksheet is constructed, because the
        // call passes no other hint of which parameter to open for. The flags are kept opposite to
        // one another, and the switch and cancel tests check that they stay so.
        g.session.CurrentScreen = screen;
        g.session.ReliabilityModelForSubject = subject;
        g.session.ReliabilityModelForMeasuring = !subject;
        auto w = std::make_unique<ReliabilityModelCoefficients>(
            ReliabilityModelCoefficients::partsOf(g.groups()), servicesOver(g.groups()));
        // Both receivers capture the fixture, so a worksheet must not outlive it. The tests hold
        // theirs in a local unique_ptr, which is destroyed at the end of the test body.
        w->setResultReceiver(
            [this](const ReliabilityModelResult& r) { receiver.results.push_back(r); });
        w->setCancelReceiver([this] { ++receiver.cancels; });
        w->show();
        return w;
    }
    // Finds a control by its object name and type. A missing or differently typed control is
    // reported with its name. EXPECT is used because the ASSERT macros return without a value and
    // so can't stand in a function that returns a pointer.
    template <typename T>
    T* get(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* box(QWidget* w, const char* name) {
        return get<QLineEdit>(w, QString::fromLatin1(name));
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand after the index is set. Positions count from 0: 0 is Exponential, 1
    // the mixed exponential, 2 Weibull. The records count from 1, so position 0 is stored as
    // ReliabilityModelIndex 1.
    void chooseModel(QWidget* w, int position) {
        auto* list = get<QComboBox>(w, QStringLiteral("cbo_RModels"));
        list->setCurrentIndex(position);
        emit list->activated(position);
    }
    Receiver receiver;
};

// At t = 0 the model gives a, so a BOP of 100 % makes a = 1. The EOP of 80 % after 12 months then
// gives b = -ln(0.8) / 12, about 0.018595. Session values are fractions (0.8) while the boxes show
// percent (80.00).
TEST_F(ReliabilityWorksheet, ExponentialFromProbabilitiesGivesTheModelsAverage) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Subject Parameter Reliability Model Worksheet"));
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();

    const double b = -std::log(0.8) / 12.0;
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ReliabilityA, 1.0);
    EXPECT_NEAR(g.session.TemplateParameter.ReliabilityB, b, 1e-12);
    // mean of e^(-bt) over 0..12: (1 - 0.8) / (12 b)
    EXPECT_NEAR(g.session.TemplateParameter.AOP, 0.2 / (12.0 * b), 1e-9);
    // The average is 0.2 / 0.22314 = 0.8963, shown as 89.63. No average was typed, so this text
    // can only come from the fit, which also rewrites the two typed entries with two decimals.
    EXPECT_EQ(box(w.get(), "AOPBox")->text(), QStringLiteral("89.63"));
    EXPECT_EQ(box(w.get(), "BOPBox")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(box(w.get(), "EOPBox")->text(), QStringLiteral("80.00"));
    EXPECT_EQ(box(w.get(), "theta1Box")->text(), QStringLiteral("1"));
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());

    // the curve follows the fitted model
    const auto& points = w->plotPoints();
    // ASSERT rather than EXPECT, because the loop below indexes up to point 99.
    ASSERT_EQ(points.size(), 100);
    // The plot reaches beyond the 12 month interval. Point i lies at i * span / 100, so the last
    // of the 100 points stands one step short of the span itself.
    const double span = TextNumber(box(w.get(), "txt_RPlotData(2)")->text());
    EXPECT_GT(span, 12.0);
    // Steps of 11 visit points 0, 11, 22 and so on up to 99, which takes in both ends of the
    // curve.
    for (int i = 0; i < 100; i += 11)
        EXPECT_NEAR(points[i].y(), std::exp(-b * i * span / 100.0), 1e-9);
    auto* chart = get<Chart>(w.get(), QStringLiteral("grf_RPlot"));
    EXPECT_EQ(chart->seriesCount(), 2);
    EXPECT_EQ(chart->title(),
              QStringLiteral("In-Tolerance Probability vs. Time\nfor the Exponential Model"));
    // The unit in brackets is the IntervalUnits that SetUp gave the subject parameter.
    EXPECT_EQ(chart->bottomTitle(), QStringLiteral("Time Since Measurement (Months)"));
}

// No box of the window has a page of its own: F1 opens the window's.
TEST_F(ReliabilityWorksheet, F1OpensTheWindowsPageFromEveryBox) {
    auto w = open();
    chooseModel(w.get(), 0);
    for (const char* name :
         {"cbo_RModels", "CalibrationIntervalBox", "EOPBox", "optParameter(1)"}) {
        SCOPED_TRACE(name);
        // Looked up as a plain QWidget, since the names belong to a list, two text boxes and an
        // option button.
        auto* focus = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), 315);
    }
}

TEST_F(ReliabilityWorksheet, ShowsAFittedModelWhole) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    // Lets pending layout and paint events run before the window is grabbed, so the picture shows
    // the fitted values and curve.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, QStringLiteral("reliability_worksheet_subject.png"));
}

// Works the other way round from the fit: a and b are typed and cmdComputePct derives the
// probabilities and the plot. With a = 1 and b = 0.01 over 12 months, EOP is e^(-0.12), about
// 0.887.
TEST_F(ReliabilityWorksheet, CoefficientsGiveTheSpanOfTheWorkedExample) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "theta1Box"), QStringLiteral("1"));
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.01"));
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    EXPECT_DOUBLE_EQ(w->plotSpan(), 117.0);
    EXPECT_EQ(box(w.get(), "txt_RPlotData(2)")->text(), QStringLiteral("117"));
    EXPECT_NEAR(g.session.TemplateParameter.EOP, std::exp(-0.12), 1e-12);
    ASSERT_EQ(w->plotPoints().size(), 100);
    // A span of 117 in 100 steps gives 1.17 per step, so the last point is at 115.83, where the
    // curve is e^(-1.1583), about 0.314.
    EXPECT_NEAR(w->plotPoints()[99].x(), 99 * 1.17, 1e-9);
    EXPECT_NEAR(w->plotPoints()[99].y(), std::exp(-0.01 * 99 * 1.17), 1e-12);
}

// Each refused case must give one message that names the coefficient at fault and says where the
// model leaves the range. The message is checked in pieces: its opening with the coefficient's
// letter, then the part particular to the case.
TEST_F(ReliabilityWorksheet, CoefficientsOutsideZeroToHundredPercentAreRefusedByName) {
    // Over the 12 months of the interval.
    const struct {
        // In the fourth row the model is 1 / (1 + at)^b with a = -0.1. The bracket 1 - 0.1t
        // reaches zero at t = 10, inside the 12 months, so the model breaks down before the
        // interval ends. In the last row a negative b would be raised to the power 1.5, which has
        // no real value.
        int model;  // list position
        const char *a, *b, *c;
        // The letter the message must name. It isn't simply the negative entry: 1.5 for a is
        // refused too, because a is the probability at t = 0.
        char named;
        const char* told;
    } cases[] = {
        {0, "-1", "0.01", "", 'a', "an in-tolerance probability of -100.00 % at the beginning"},
        {0, "1.5", "0.01", "", 'a', "an in-tolerance probability of 150.00 % at the beginning"},
        // e^(0.0437 x 12) = 1.689
        {0, "1", "-0.0437", "", 'b', "an in-tolerance probability of 168.94 % within"},
        {1, "-0.1", "1", "", 'a', "within"},
        {2, "1", "-0.1", "1.5", 'b', "no in-tolerance probability within"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        // A new worksheet for each case, over the same groups. It is destroyed at the end of the
        // round without OK or Cancel, so stored values may carry over and the expected EOP has to
        // be read afresh.
        auto w = open();
        chooseModel(w.get(), c.model);
        // Read after the model is chosen, because choosing can itself change stored values: the
        // mixed exponential sets BOP to 1.
        const double eop = g.session.TemplateParameter.EOP;
        typeInto(box(w.get(), "theta1Box"), QString::fromLatin1(c.a));
        typeInto(box(w.get(), "theta2Box"), QString::fromLatin1(c.b));
        // An empty third coefficient means the model has two, and the box is left alone. For the
        // mixed exponential it is disabled.
        if (*c.c)
            typeInto(box(w.get(), "theta3Box"), QString::fromLatin1(c.c));
        // Cleared just before the click, so the count of one below covers Compute's message and
        // nothing raised while typing.
        ui_->prompts.clear();
        get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Coefficient Out of Range"));
        const QString text = ui_->prompts[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("With this value of coefficient %1 the model "
                                                   "gives ")
                                        .arg(QLatin1Char(c.named))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.told))) << text.toStdString();
        // Compared exactly: a refused computation must leave the stored EOP untouched, not work it
        // out again to nearly the same value.
        EXPECT_EQ(g.session.TemplateParameter.EOP, eop);
    }
    // The prompts still hold the message of the last case, since the list is emptied before a
    // click and not after. This check therefore depends on the order of the table and must come
    // before the next clear.
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("With this value of coefficient b the model gives no in-tolerance "
                             "probability within the Cal / Test Interval.  Enter a value of "
                             "coefficient b with which the in-tolerance probability stays "
                             "between 0 and 100 %."));

    // Coefficients that keep to 0..100 % compute.
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "theta1Box"), QStringLiteral("1"));
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.01"));
    ui_->prompts.clear();
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_NEAR(g.session.TemplateParameter.EOP, std::exp(-0.12), 1e-12);
}

// A coefficient whose model leaves 0 to 100 % is not drawn when its box is
// left, and Compute puts the model the plot shows back in the boxes.
TEST_F(ReliabilityWorksheet, ARefusedCoefficientLeavesThePlottedModel) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    const double b = -std::log(0.8) / 12.0;
    // Kept as the box shows it, so that the check after the refusal compares text with text and
    // doesn't depend on how many digits the box displays.
    const QString fitted = box(w.get(), "theta2Box")->text();
    // The txt_RPlotData boxes are indexed: 0 takes a plot time, 1 shows the probability at that
    // time, 2 holds the span. A reading of 80.00 here is the fitted probability at the end of the
    // interval.
    ASSERT_EQ(box(w.get(), "txt_RPlotData(1)")->text(), QStringLiteral("80.00"));
    // e^(0.0437 x 12) = 168.94 % at the end of the interval.
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("-0.0437"));
    EXPECT_EQ(box(w.get(), "txt_RPlotData(1)")->text(), QStringLiteral("80.00"));
    ASSERT_EQ(w->plotPoints().size(), 100);
    // Point 50 must still lie on the curve of the fitted b. With -0.0437 the curve would rise
    // above 1 instead of falling.
    EXPECT_NEAR(w->plotPoints()[50].y(), std::exp(-b * w->plotPoints()[50].x()), 1e-12);
    ui_->prompts.clear();
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Coefficient Out of Range"));
    // The refused text is replaced by the fitted coefficient, so boxes, plot and stored model
    // agree again.
    EXPECT_EQ(box(w.get(), "theta2Box")->text(), fitted);
    EXPECT_NEAR(g.session.TemplateParameter.ReliabilityB, b, 1e-12);
    EXPECT_EQ(box(w.get(), "txt_RPlotData(1)")->text(), QStringLiteral("80.00"));
    EXPECT_NEAR(g.session.TemplateParameter.EOP, 0.8, 1e-12);
}

TEST_F(ReliabilityWorksheet, MixedExponentialLocksBopAndNoneDisablesEverything) {
    auto w = open();
    chooseModel(w.get(), 1);
    // At t = 0 the model is 1 / 1^b = 1 whatever a and b are, so BOP is fixed at 100 % and its box
    // is locked. The two coefficients are then left to EOP and AOP, which is why AOP is open and
    // theta3 is not.
    EXPECT_FALSE(box(w.get(), "BOPBox")->isEnabled());
    // Read as a number, so the check doesn't depend on the decimals shown. The session holds the
    // same value as the fraction 1.0.
    EXPECT_DOUBLE_EQ(ControlNumber(box(w.get(), "BOPBox")->text()), 100.0);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BOP, 1.0);
    EXPECT_FALSE(box(w.get(), "theta3Box")->isEnabled());
    EXPECT_TRUE(box(w.get(), "AOPBox")->isEnabled());
    EXPECT_EQ(get<QLabel>(w.get(), QStringLiteral("ReliabilityModelCaption"))->text(),
              QStringLiteral("R( t ) = 1 / (1 + at )^b"));

    // Clearing takes the list to no selection (-1). Both compute buttons must be disabled with the
    // boxes, since without a model there is nothing to fit or evaluate.
    w->mnu_Clear_Click();
    for (const char* name : {"BOPBox", "AOPBox", "EOPBox", "theta1Box", "theta2Box", "theta3Box"})
        EXPECT_FALSE(box(w.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(get<QPushButton>(w.get(), QStringLiteral("Compute"))->isEnabled());
    EXPECT_FALSE(get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->isEnabled());
    EXPECT_EQ(get<QComboBox>(w.get(), QStringLiteral("cbo_RModels"))->currentIndex(), -1);
    EXPECT_TRUE(box(w.get(), "CalibrationIntervalBox")->text().isEmpty());
}

TEST_F(ReliabilityWorksheet, MissingEntryStopsTheFitAndFlagsIt) {
    auto w = open();
    chooseModel(w.get(), 2);  // Weibull needs an AOP
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    // Weibull has three coefficients, so BOP and EOP alone don't settle it. The box is emptied
    // explicitly, so the test doesn't rely on what choosing the model left there.
    box(w.get(), "AOPBox")->clear();
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Entry"));
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("You need to enter an AOP reliability."));
    EXPECT_TRUE(g.session.ErrorFlag);
    // B is still at its starting 0: the fit stopped before storing anything.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ReliabilityB, 0.0);
}

TEST_F(ReliabilityWorksheet, FailedFirstFitEmptiesTheProbabilities) {
    auto w = open();
    chooseModel(w.get(), 0);
    auto* bop = box(w.get(), "BOPBox");
    // Done step by step instead of with typeInto, so that 101 arrives as a single change, as when
    // pasted. setText doesn't send Qt's textEdited signal, so UserEdited is set by hand to mark
    // the change as the user's.
    enterField(bop);
    g.session.UserEdited = true;
    bop->setText(QStringLiteral("101"));
    leaveField(bop);
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal Input Probabilities"));
    // Unlike a missing entry, a failed fit leaves ErrorFlag clear. What shows the failure is the
    // message and the three emptied probability boxes.
    EXPECT_FALSE(g.session.ErrorFlag);
    for (const char* name : {"BOPBox", "AOPBox", "EOPBox"})
        EXPECT_TRUE(box(w.get(), name)->text().isEmpty()) << name;
}

TEST_F(ReliabilityWorksheet, LeavingACoefficientRedrawsThePlot) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "theta1Box"), QStringLiteral("1"));
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.01"));
    // Draws the first curve with b = 0.01, so that the curve checked below can only come from
    // leaving the box: no button is clicked after 0.02 is typed.
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.02"));
    ASSERT_EQ(w->plotPoints().size(), 100);
    EXPECT_NEAR(w->plotPoints()[50].y(), std::exp(-0.02 * w->plotPoints()[50].x()), 1e-12);
}

TEST_F(ReliabilityWorksheet, EntryChecksRefuseAndRestore) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("90"));
    // BOP goes in first because EOP is checked against it: 95 is above 90 and is refused. Nothing
    // had been entered in the EOP box before, so it returns to 0.00.
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("95"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Illegal EOP"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The end of period % in-tolerance must be less than or equal to the "
                             "beginning of period % in-tolerance."));
    EXPECT_EQ(box(w.get(), "EOPBox")->text(), QStringLiteral("0.00"));
    // above 100 % is not stored and not refused on leaving (pasted in one change)
    const double bop = g.session.TemplateParameter.BOP;
    auto* bopBox = box(w.get(), "BOPBox");
    enterField(bopBox);
    g.session.UserEdited = true;
    bopBox->setText(QStringLiteral("101"));
    leaveField(bopBox);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BOP, bop);
    // Still the one message from the EOP above. The 101 raised none, and BOP keeps its stored
    // value.
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

// A refused entry leaves the stored value as it was before the typing, not
// the refused number.
TEST_F(ReliabilityWorksheet, ARefusedProbabilityKeepsTheStoredValue) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("90"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    ASSERT_DOUBLE_EQ(g.session.TemplateParameter.EOP, 0.8);
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("95"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The box gets back the text as it was typed, 80 and not 80.00, because no computation has
    // rewritten it in between.
    EXPECT_EQ(box(w.get(), "EOPBox")->text(), QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.EOP, 0.8);
}

// Letters, numbers beyond a double and negative numbers are no entry: one
// message on leaving, the text from before back, the stored value kept.
TEST_F(ReliabilityWorksheet, EntriesThatAreNoNumberAreRefused) {
    struct Case {
        // Each row gives the box, the text typed into it and the message expected. 1e309 is beyond
        // the largest double, about 1.8e308, and must be told apart from text that is no number.
        // The limit is on size, so -1e309 gets the same message. The word nan, which number
        // parsers often accept, counts as no number.
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"EOPBox", "abc", "Must be a number."},
        {"EOPBox", "1e309", "Must be less than 1E+100."},
        {"EOPBox", "-5", "Must be greater than or equal to zero."},
        {"BOPBox", "nan", "Must be a number."},
        {"theta1Box", "-1e309", "Must be less than 1E+100."},
        {"theta2Box", "x", "Must be a number."},
        {"CalibrationIntervalBox", "abc", "Must be a number."},
        {"CalibrationIntervalBox", "-12", "Must be greater than or equal to zero."},
        {"txt_RPlotData(2)", "lots", "Must be a number."},
    };
    // One worksheet serves all the rows, so a refusal that damaged the state would disturb the
    // rows after it.
    auto w = open();
    chooseModel(w.get(), 0);
    // Gives the boxes valid contents first, so that getting the old text back can be told from the
    // box merely being emptied. BOP again precedes EOP, which may not exceed it.
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    typeInto(box(w.get(), "theta1Box"), QStringLiteral("0.02"));
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // The stored values are read anew in each round and all of them compared afterwards, not
        // just the one behind the box typed into.
        const double eop = g.session.TemplateParameter.EOP, bop = g.session.TemplateParameter.BOP;
        const double a = g.session.TemplateParameter.ReliabilityA,
                     b = g.session.TemplateParameter.ReliabilityB;
        const double interval = g.session.TemplateParameter.CalInterval;
        QLineEdit* field = box(w.get(), c.box);
        const QString before = field->text();
        ui_->prompts.clear();
        typeInto(field, QString::fromLatin1(c.typed));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(field->text(), before);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.EOP, eop);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BOP, bop);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ReliabilityA, a);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ReliabilityB, b);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.CalInterval, interval);
    }
    // a valid entry is taken
    ui_->prompts.clear();
    // Below the BOP of 100, so it is accepted and stored as the fraction 0.75. This shows the
    // refusals before it haven't left the box blocked.
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("75"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.EOP, 0.75);
}

TEST_F(ReliabilityWorksheet, NegativePlotTimeTakesTheLastAcceptedTime) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "theta1Box"), QStringLiteral("1"));
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.01"));
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    typeInto(box(w.get(), "txt_RPlotData(0)"), QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(w->plotTime(), 30.0);
    EXPECT_EQ(box(w.get(), "txt_RPlotData(1)")->text(), QStringLiteral("74.08"));  // e^-0.3
    // A negative time is not taken: plotTime stays at the last accepted 30.
    typeInto(box(w.get(), "txt_RPlotData(0)"), QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(w->plotTime(), 30.0);
}

TEST_F(ReliabilityWorksheet, OkCommitsAndHandsTheOpenerTheModelOnce) {
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    // Names the probability that is written to the record as its percent in tolerance, here the
    // EOP of 80. It has to be set before cmd_OK, which reads it while committing.
    g.analysis.records.SUParameter.ReliabilityPoint = QStringLiteral("EOP");
    w->cmd_OK();

    const double b = -std::log(0.8) / 12.0;
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(g.session.ErrorFlag);
    EXPECT_EQ(g.analysis.records.SUParameter.ReliabilityModel, QStringLiteral("Exponential"));
    EXPECT_EQ(g.analysis.records.SUParameter.ReliabilityModelIndex, 1);
    EXPECT_NEAR(g.analysis.records.SUParameter.ReliabilityB, b, 1e-12);
    // PctInTolerance is in percent, 80.0, while bop, eop and aop in the result are fractions, 1.0
    // and 0.8 for the first two.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.PctInTolerance, 80.0);
    EXPECT_TRUE(g.session.AnalysisChanged);
    // OK also leaves the model in TransferParameter, besides the subject record and the result
    // handed to the receiver.
    EXPECT_EQ(g.session.TransferParameter.ReliabilityModel, QStringLiteral("Exponential"));

    ASSERT_EQ(receiver.results.size(), 1u);
    EXPECT_EQ(receiver.cancels, 0);
    const ReliabilityModelResult& r = receiver.results[0];
    EXPECT_TRUE(r.subject);
    EXPECT_EQ(r.model, QStringLiteral("Exponential"));
    EXPECT_EQ(r.modelIndex, 1);
    EXPECT_DOUBLE_EQ(r.a, 1.0);
    EXPECT_NEAR(r.b, b, 1e-12);
    EXPECT_DOUBLE_EQ(r.calInterval, 12.0);
    EXPECT_EQ(r.intervalUnits, QStringLiteral("Months"));
    EXPECT_DOUBLE_EQ(r.pctInTolerance, 80.0);
    EXPECT_DOUBLE_EQ(r.bop, 1.0);
    EXPECT_NEAR(r.eop, 0.8, 1e-12);
    EXPECT_NEAR(r.aop, 0.2 / (12.0 * b), 1e-9);  // mean of e^(-bt) over 0..12
}

// The subject parameter shown has no model here, and OK accepts that. It is a chosen model with
// missing coefficients that the next test sees refused.
TEST_F(ReliabilityWorksheet, OkWithoutChangesLeavesAnalysisChanged) {
    g.analysis.records.MTEParameter.ReliabilityModel = QStringLiteral("Exponential");
    g.analysis.records.MTEParameter.ReliabilityModelIndex = 1;
    auto w = open();
    w->cmd_OK();
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(ReliabilityWorksheet, OkRefusesAnIncompleteModel) {
    auto w = open();
    chooseModel(w.get(), 0);  // a model without coefficients
    w->cmd_OK();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Incomplete Reliability Model"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(
        QStringLiteral("You need to enter a value for coefficient a.")));
    // A refused OK leaves the window open, the record unwritten and both receivers uncalled, so
    // the user can complete the entry.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(g.analysis.records.SUParameter.ReliabilityModel.isEmpty());
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(receiver.cancels, 0);
}

TEST_F(ReliabilityWorksheet, CancelRestoresTheStoredModel) {
    g.analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Exponential");
    g.analysis.records.SUParameter.ReliabilityModelIndex = 1;
    g.analysis.records.SUParameter.ReliabilityA = 1.0;
    g.analysis.records.SUParameter.ReliabilityB = 0.02;
    // Consistent with the stored model: b = 0.02 over 12 months gives e^(-0.24), about 0.787.
    g.analysis.records.SUParameter.EOP = std::exp(-0.24);
    auto w = open();
    // Coefficient, computed probabilities and model are all changed before Cancel, so each of them
    // has something to undo.
    typeInto(box(w.get(), "theta2Box"), QStringLiteral("0.05"));
    get<QPushButton>(w.get(), QStringLiteral("cmdComputePct"))->click();
    chooseModel(w.get(), 2);
    w->cmd_Cancel();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    // ErrorFlag set is how the session shows that the worksheet was left without a result. After
    // OK it is clear.
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_EQ(g.analysis.records.SUParameter.ReliabilityModelIndex, 1);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.ReliabilityB, 0.02);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.EOP, std::exp(-0.24));
    EXPECT_FALSE(g.session.AnalysisChanged);
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(receiver.cancels, 1);
}

// Cancel gives back the analysis as the worksheet found it: the parameter
// shown, one committed by a switch, and what neither edits field by field.
TEST_F(ReliabilityWorksheet, CancelAfterACommittingSwitchRestoresBothParameters) {
    // Neither value is typed in this test, but both belong to the record a commit writes, so
    // Cancel must bring them back as well.
    g.analysis.records.SUParameter.CalIntervalFormat = QStringLiteral("#,##0.00");
    g.analysis.records.SUParameter.PctInTolerance = 95.0;
    g.session.AnalysisChanged = false;
    // Copies taken before the worksheet opens, since opening already loads the working parameter.
    // Comparing whole records catches fields that no test names one by one.
    const ParameterRecords before = g.analysis.records;
    const ParameterRecord working = g.session.TemplateParameter;
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "CalibrationIntervalBox"), QStringLiteral("15.5"));
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    // Queued before the click, because the switch asks its question while the click is being
    // handled.
    ui_->answers.push_back(MsgAnswer::Yes);
    get<QRadioButton>(w.get(), QStringLiteral("optParameter(1)"))->click();
    // Proves the switch really wrote the subject parameter. Without that, the comparison after
    // Cancel would have nothing to restore.
    ASSERT_EQ(g.analysis.records.SUParameter.ReliabilityModel, QStringLiteral("Exponential"));
    // Changes the measuring parameter too, so Cancel has to undo both the one already committed
    // and the one on display.
    chooseModel(w.get(), 0);
    w->cmd_Cancel();
    EXPECT_TRUE(g.analysis.records == before);
    EXPECT_TRUE(g.session.TemplateParameter == working);
    EXPECT_FALSE(g.session.AnalysisChanged);
    // The flags return to the subject the worksheet was opened for, although it was cancelled
    // while showing the measuring parameter.
    EXPECT_TRUE(g.session.ReliabilityModelForSubject);
    EXPECT_FALSE(g.session.ReliabilityModelForMeasuring);
    EXPECT_EQ(receiver.cancels, 1);
}

// The interval box shows the interval in a form of its own; OK keeps the
// parameter's interval format unless an interval was typed.
TEST_F(ReliabilityWorksheet, AnUneditedOkKeepsTheIntervalFormat) {
    g.analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Exponential");
    g.analysis.records.SUParameter.ReliabilityModelIndex = 1;
    g.analysis.records.SUParameter.ReliabilityA = 1.0;
    g.analysis.records.SUParameter.ReliabilityB = 0.02;
    // Has 17 significant digits, so a value read back from shortened box text would differ. An
    // unedited OK must keep the stored number instead of the displayed one.
    g.analysis.records.SUParameter.CalInterval = 1.2345678901234568e17;
    g.analysis.records.SUParameter.CalIntervalFormat = QStringLiteral("#,##0.00");
    auto w = open();
    w->cmd_OK();
    EXPECT_EQ(g.analysis.records.SUParameter.CalIntervalFormat, QStringLiteral("#,##0.00"));
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.CalInterval, 1.2345678901234568e17);

    // Typing an interval is what replaces the format: it is then derived from the typed text,
    // 14.5.
    auto typed = open();
    typeInto(box(typed.get(), "CalibrationIntervalBox"), QStringLiteral("14.5"));
    typed->cmd_OK();
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.CalInterval, 14.5);
    EXPECT_EQ(g.analysis.records.SUParameter.CalIntervalFormat, FormatLike(QStringLiteral("14.5")));
}

TEST_F(ReliabilityWorksheet, SwitchAnsweredCancelKeepsTheParameter) {
    auto w = open();
    chooseModel(w.get(), 0);
    // Makes an unsaved change, so that switching has something to ask about.
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("99"));
    ui_->answers.push_back(MsgAnswer::Cancel);
    auto* measuring = get<QRadioButton>(w.get(), QStringLiteral("optParameter(1)"));
    measuring->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Save Changes?"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Do you want to implement changes made to the subject parameter "
                             "reliability model?"));
    EXPECT_TRUE(g.session.ReliabilityModelForSubject);
    EXPECT_FALSE(g.session.ReliabilityModelForMeasuring);
    // The click has already moved the option button, so a cancelled switch has to set it back
    // along with keeping the flags, entries and title.
    EXPECT_TRUE(get<QRadioButton>(w.get(), QStringLiteral("optParameter(0)"))->isChecked());
    EXPECT_EQ(box(w.get(), "BOPBox")->text(), QStringLiteral("99"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Subject Parameter Reliability Model Worksheet"));

    // No: switch without writing the subject parameter
    ui_->answers.push_back(MsgAnswer::No);
    measuring->click();
    EXPECT_TRUE(g.session.ReliabilityModelForMeasuring);
    EXPECT_FALSE(g.session.ReliabilityModelForSubject);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Measuring Parameter Reliability Model Worksheet"));
    EXPECT_EQ(box(w.get(), "CalibrationIntervalBox")->text(), QStringLiteral("6"));
    // The 99 typed for the subject is dropped by the answer No, and nothing reaches its record.
    EXPECT_TRUE(g.analysis.records.SUParameter.ReliabilityModel.isEmpty());

    // OK reports the parameter shown at the end, not the one opened.
    w->cmd_OK();
    ASSERT_EQ(receiver.results.size(), 1u);
    EXPECT_FALSE(receiver.results[0].subject);
    EXPECT_DOUBLE_EQ(receiver.results[0].calInterval, 6.0);
    EXPECT_EQ(receiver.results[0].intervalUnits, QStringLiteral("Weeks"));
}

TEST_F(ReliabilityWorksheet, ATemplateOpenerGetsTheModelOfItsOwnParameter) {
    g.analysis.records.SUParameter.ReliabilityModel = QStringLiteral("Exponential");
    g.analysis.records.SUParameter.ReliabilityModelIndex = 1;
    g.analysis.records.SUParameter.ReliabilityA = 1.0;
    g.analysis.records.SUParameter.ReliabilityB = 0.02;
    auto w = open(true, Screen::SUParameterTemplate);
    // A template asks for one particular parameter, so the option for the other is disabled and
    // the result can't be for the wrong one.
    EXPECT_FALSE(get<QRadioButton>(w.get(), QStringLiteral("optParameter(1)"))->isEnabled());
    EXPECT_TRUE(get<QRadioButton>(w.get(), QStringLiteral("optParameter(0)"))->isEnabled());
    w->cmd_OK();
    ASSERT_EQ(receiver.results.size(), 1u);
    EXPECT_TRUE(receiver.results[0].subject);
    EXPECT_EQ(receiver.results[0].model, QStringLiteral("Exponential"));
    EXPECT_DOUBLE_EQ(receiver.results[0].b, 0.02);
    EXPECT_DOUBLE_EQ(receiver.results[0].calInterval, 12.0);
}

TEST_F(ReliabilityWorksheet, CloseBoxAsksAndCancelKeepsTheWindow) {
    auto w = open();
    chooseModel(w.get(), 0);
    ui_->answers.push_back(MsgAnswer::Cancel);
    w->close();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Changes Made"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(get<QComboBox>(w.get(), QStringLiteral("cbo_RModels"))->currentIndex(), 0);
    // No closes without committing and counts as a cancel: ErrorFlag is set and the opener gets
    // one cancel and no result.
    ui_->answers.push_back(MsgAnswer::No);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(receiver.cancels, 1);
}

TEST_F(ReliabilityWorksheet, PreviewCarriesTheReportAndRendersToPdf) {
    // The shipped word for the subject, as the start-up loads it.
    g.settings.ReportNomenclature[9] = QStringLiteral("Subject Parameter");
    auto w = open();
    chooseModel(w.get(), 0);
    typeInto(box(w.get(), "BOPBox"), QStringLiteral("100"));
    typeInto(box(w.get(), "EOPBox"), QStringLiteral("80"));
    get<QPushButton>(w.get(), QStringLiteral("Compute"))->click();
    QString text, header;
    int pictures = 0;
    const QString pdf = scratch(QStringLiteral("reliability.pdf"));
    bool rendered = false;
    // Takes the place of the preview window. The handler runs within the button click, so the
    // variables it captures by reference are filled when the checks below read them.
    setPreviewHandler([&](const ReportDocument& doc) {
        text = doc.plainText();
        header = doc.pageHeader(1);
        pictures = int(doc.placedPictures().size());
        rendered = renderReportToPdf(doc, pdf);
    });
    w->tb_ButtonClick(QStringLiteral("preview"));
    EXPECT_EQ(g.session.ReportKind, QStringLiteral("Reliability"));
    EXPECT_EQ(g.session.CurrentReportName, QStringLiteral("Reliability"));
    EXPECT_EQ(header,
              QStringLiteral("Uncertainty Analysis Report||Subject Parameter Reliability Model"));
    EXPECT_TRUE(text.contains(QStringLiteral("Reliability Model:Exponential")))
        << text.toStdString();
    // The plain text joins label and value without a space, hence Period89.63. The figure is the
    // same average the worksheet shows after this fit.
    EXPECT_TRUE(text.contains(QStringLiteral("Average Over Period89.63")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cal/Test Interval (t):12 Months")));
    // The worksheet's curve stands beside the data.
    EXPECT_EQ(pictures, 1);
    ASSERT_TRUE(rendered);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature, so an empty or broken file would be noticed.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    if (!qEnvironmentVariableIsEmpty("VELMORAN_SCREENSHOT_DIR")) {
        const QString dir = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
        // QFile::copy doesn't overwrite an existing file, so the copy from an earlier run is
        // removed first.
        QFile::remove(dir + QStringLiteral("/reliability_report.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/reliability_report.pdf"));
        w->grab().save(dir + QStringLiteral("/reliability_worksheet.png"));
    }
    // a cancelled printer dialog prints nothing
    int printed = 0;
    // Returning false stands for a cancelled printer dialog. The count shows that the handler was
    // asked once and not called again after the refusal.
    setPrintHandler([&](const ReportDocument&) {
        ++printed;
        return false;
    });
    w->tb_ButtonClick(QStringLiteral("print"));
    EXPECT_EQ(printed, 1);
}

TEST_F(ReliabilityWorksheet, BrowserAndRunCommandsLeaveTheModelAsItWas) {
    auto w = open();
    // Collects the text of every text box and the position of every list. Run before and after a
    // command, it shows a change in any of them without naming the controls.
    const auto entries = [&w] {
        QStringList texts;
        for (const QLineEdit* e : w->findChildren<QLineEdit*>())
            texts << e->text();
        for (const QComboBox* c : w->findChildren<QComboBox*>())
            texts << QString::number(c->currentIndex());
        return texts;
    };
    const QStringList before = entries();
    const bool changed = g.session.AnalysisChanged;
    {
        // The browser left with Return changes nothing here.
        ModalWindowDriver<InstrumentDataBase> browser(
            [](InstrumentDataBase* b) { b->mnu_Click(0); });
        // The answer must be waiting before the browser opens, and the driver must already exist,
        // because the menu call doesn't return until the modal browser has been left.
        ui_->answers = {MsgAnswer::Cancel};  // no database is set up
        w->mnu_Browse_Click();
        EXPECT_EQ(browser.seen, 1);
        EXPECT_EQ(entries(), before);
        // Drops the browser's message, so the check for no prompts further down concerns the two
        // programs alone.
        ui_->prompts.clear();
    }
    // Spreadsheet and Calculator start the preferred programs, in their folders.
    const struct {
        int item;
        const char* key;
        const char* folder;
    } programs[] = {{1, "Preferred Spreadsheet", "sheet"}, {2, "Preferred Calculator", "calc"}};
    for (const auto& p : programs) {
        const QString folder = scratch(QString::fromLatin1(p.folder));
        // The program's path is written to the profile before the menu item is chosen, so that the
        // command starts the recording program.
        WriteProfileString(QString::fromLatin1(p.key), QStringLiteral("Path"),
                           writeRecordingProgram(folder, QStringLiteral("program")));
        w->mnu_RunExternal_Click(p.item);
        const QStringList run = recordedRun(folder);
        ASSERT_EQ(run.size(), 1) << p.key;  // its folder, no arguments
        // Compared as canonical paths, because the folder the program reports may be spelled
        // differently, for instance through a symbolic link.
        EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(folder).canonicalPath()) << p.key;
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(g.session.AnalysisChanged, changed);
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReliabilityWorksheet, BiasWorksheetOpenerIsInFrontAgainAfterOk) {
    // The worksheet is opened from one screen while CallerScreen names another. After OK that
    // caller must be the current screen, so its name has to survive the browser's use of the same
    // field.
    g.session.CallerScreen = Screen::ToleranceOffsetWorksheet;
    auto w = open(false, Screen::MTEParameterOffset);
    EXPECT_FALSE(get<QRadioButton>(w.get(), QStringLiteral("optParameter(0)"))->isEnabled());
    {
        ModalWindowDriver<InstrumentDataBase> browser(
            [](InstrumentDataBase* b) { b->mnu_Click(0); });
        // Without this call the test wouldn't notice a browser that fails to put CallerScreen
        // back, since OK would then find it untouched anyway.
        w->mnu_Browse_Click();  // the browser borrows CallerScreen for its time
        EXPECT_EQ(browser.seen, 1);
    }
    w->cmd_OK();
    EXPECT_EQ(g.session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_TRUE(g.session.ReliabilityModelForMeasuring);
}
}  // namespace
