/*
 * Opens the parameter distribution window on a prepared analysis and session, triggers its menu
 * actions, and compares the texts of its last drawing and the state it leaves behind. Data go in
 * through the fixture's shared records before open(), because the window computes its curve range
 * into the session and draws from there. Results come back through lastLayout(), the session's
 * curve and the recorded prompts and colour requests. Tests that open a second window mostly
 * release the first, since both work on the same session. The last test goes beyond this window
 * and checks the help key in four report windows.
 */
#include "reports/ParameterPlot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <cmath>
#include <functional>
#include <memory>

#include "reports/ErrorPlot.h"
#include "reports/ParetoAnalysis.h"
#include "reports/ParetoPlot.h"
#include "reports/PlotWindowFixture.h"
#include "reports/ReportOptions.h"
#include "support/ContextHelpKeys.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"

namespace {

// Owns the window under test, so a test can close it, release it or open another one on the same
// data.
class ParameterPlotTest : public PlotWindowFixture {
protected:
    // The window is built over the fixture's groups_, so it has to be gone before the base class
    // takes its own things down.
    void TearDown() override {
        window_.reset();
        PlotWindowFixture::TearDown();
    }
    // A kind that parameterSideOf() does not know falls back to the subject side. If a window is
    // still held, the new one is constructed before the assignment destroys the old one; tests
    // that need the old one gone first call window_.reset().
    ParameterPlot& open(const QString& kind = QStringLiteral("SU")) {
        window_ = std::make_unique<ParameterPlot>(
            ParameterPlot::partsOf(groups_), ParameterPlot::hostOver(groups_),
            parameterSideOf(kind).value_or(ParameterSide::Subject), nullptr);
        window_->resize(640, 760);  // half of a 1280 x 800 screen
        window_->show();
        // Lets the window finish its drawing, since the tests read the layout as soon as open()
        // returns.
        settle();
        return *window_;
    }
    // Asks the window on each call, so a check after a menu action sees the newest drawing. It
    // needs a window: after window_.reset() it must not be called until the next open().
    const PlotLayout& layout() const { return window_->lastLayout(); }
    std::unique_ptr<ParameterPlot> window_;
};

TEST_F(ParameterPlotTest, NormalPlotOfTheSubjectParameter) {
    ParameterPlot& w = open();
    EXPECT_EQ(w.windowTitle(), "Subject Parameter Distribution");
    EXPECT_EQ(ParameterPlot::instance(), &w);
    EXPECT_FALSE(layout().failed);
    EXPECT_FALSE(w.LBL_NoData->isVisible());
    // 10 +- 4u; limits at 9.5 and 10.5 with the limit format's decimal.
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Subject].XMin, 9.6);
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Subject].XMax, 10.4);
    EXPECT_TRUE(layout().hasText("Subject Parameter Bias Probability Density"));
    EXPECT_TRUE(layout().hasText("Mode"));
    EXPECT_TRUE(layout().hasText("Standard Uncertainty: 0.1000 V"));
    EXPECT_TRUE(layout().hasText("In-Tolerance: 95.0000 %"));
    EXPECT_FALSE(layout().textStarting("Degrees of Freedom"));
    // Action 0 shows the limits as deviations in the tolerance units and action 1 as values in the
    // nominal units, which is the style in use here.
    EXPECT_TRUE(w.mnu_Options_Action[0]->isVisible());
    EXPECT_TRUE(w.mnu_Options_Action[1]->isChecked());
    EXPECT_TRUE(w.CtrlShowCalProcess->isVisible());
    EXPECT_TRUE(w.CtrlShowCalProcess->isEnabled());
    EXPECT_EQ(w.labelDigits(), 1);
    saveScreenshot(w.grab().toImage(), QStringLiteral("parameter_plot_window.png"));
}

TEST_F(ParameterPlotTest, BiasDataShowDegreesOfFreedomAndErrorLimits) {
    // In this mode the figures come from the sample: 12 - 1 = 11 degrees of freedom, and error
    // limits at 10 - 0.3 and 10 + 0.3. They are written with the three decimals of the bias
    // uncertainty's format, which is also why labelDigits() gives 3. The display styles do not
    // apply and are hidden.
    analysis.records.SUParameter.BiasDataMode = true;
    analysis.records.SUParameter.SampleSize = 12;
    analysis.records.SUParameter.ErrorLimits = 0.3;
    analysis.records.SUParameter.Distribution = QStringLiteral("Student's t");
    analysis.records.SUParameter.BiasUncertaintyFormat = QStringLiteral("#,##0.000");
    open();
    EXPECT_FALSE(layout().failed);
    EXPECT_TRUE(layout().hasText("Degrees of Freedom: 11"));
    EXPECT_TRUE(layout().hasText("9.700"));
    EXPECT_TRUE(layout().hasText("10.300"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(window_->mnu_Options_Action[i]->isVisible()) << i;
    EXPECT_EQ(window_->labelDigits(), 3);
}

TEST_F(ParameterPlotTest, MeasuringParameterCentre) {
    // Nominal value and test point lie 0.2 above the subject's 10, so the middle of the axis tells
    // which of them the curve was centred on.
    analysis.records.MTEParameter.NominalValue = 10.2;
    analysis.records.MTEParameter.UpperLimit = 10.7;
    analysis.records.MTEParameter.LowerLimit = 9.7;
    session.MTETestPoint = 10.2;
    // From the main screen: about the subject's nominal value.
    open(QStringLiteral("MTE"));
    EXPECT_EQ(window_->windowTitle(), "Measurement Bias Distribution");
    EXPECT_DOUBLE_EQ((session.ParameterCurve[ParameterSide::Measuring].XMin +
                      session.ParameterCurve[ParameterSide::Measuring].XMax) /
                         2,
                     10.0);
    EXPECT_TRUE(layout().hasText("10.0"));
    EXPECT_TRUE(layout().hasText("Mode"));
    // Released first, so that the second window starts from the changed session alone.
    window_.reset();
    // From its template: about the test point.
    session.CurrentScreen = Screen::MTEParameterTemplate;
    // This flag and the current screen together describe an opening from the template.
    session.ParameterSpecChanged = true;
    open(QStringLiteral("MTE"));
    EXPECT_NEAR((session.ParameterCurve[ParameterSide::Measuring].XMin +
                 session.ParameterCurve[ParameterSide::Measuring].XMax) /
                    2,
                10.2, 1e-12);
    EXPECT_TRUE(layout().hasText("10.2"));
    EXPECT_TRUE(layout().hasText("Nominal"));
}

TEST_F(ParameterPlotTest, ZoomRecomputesOnlyForAnotherMultiplier) {
    ParameterPlot& w = open();
    EXPECT_TRUE(w.mnu_Zoom_Multiplier[3]->isChecked());  // 100 %
    // The multiplier in use: nothing is recomputed, the picture is redrawn.
    session.ParameterCurve[ParameterSide::Subject].XMax = 11.0;
    w.mnu_Zoom_Multiplier[3]->trigger();
    EXPECT_DOUBLE_EQ(session.ParameterCurve[ParameterSide::Subject].XMax, 11.0);
    EXPECT_TRUE(layout().hasText("11.0"));
    w.mnu_Zoom_Multiplier[1]->trigger();  // 200 %
    EXPECT_FLOAT_EQ(session.PlotZoom[ParameterSide::Subject], 2.0f);
    // The full range is 8u = 0.8, and a zoom of 2 halves it to 0.4.
    EXPECT_NEAR(session.ParameterCurve[ParameterSide::Subject].XMax -
                    session.ParameterCurve[ParameterSide::Subject].XMin,
                0.4, 1e-12);
    EXPECT_TRUE(w.mnu_Zoom_Multiplier[1]->isChecked());
    EXPECT_FALSE(w.mnu_Zoom_Multiplier[3]->isChecked());
    // Zooming is a matter of the view and must not mark the tolerance data as changed.
    EXPECT_FALSE(session.ToleranceDataChanged);
    w.mnu_Zoom_Multiplier[7]->trigger();  // 10 %
    // A zoom of 0.1 widens the range to 0.8 / 0.1 = 8. The float nearest to 0.1 is slightly off,
    // hence the wider tolerance.
    EXPECT_NEAR(session.ParameterCurve[ParameterSide::Subject].XMax -
                    session.ParameterCurve[ParameterSide::Subject].XMin,
                8.0,
                1e-6);  // a Single zoom
}

TEST_F(ParameterPlotTest, DisplayStyleMarksTheAnalysisOnlyWhenItEndsChanged) {
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    analysis.records.SUParameter.UnitsDigits = 3;
    analysis.records.SUParameter.UpperLimitFormat = analysis.records.SUParameter.LowerLimitFormat =
        QStringLiteral("#,##0.000");
    // 10 +- 4 (0.2) runs from 9.2 to 10.8 and takes in the limits 9.5 and 10.5. With an
    // uncertainty of 0.1 the axis would end at 9.6 and 10.4, and their labels could not be
    // checked.
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.2;  // the limits inside the range
    ParameterPlot& w = open();
    w.mnu_Options_Action[0]->trigger();
    EXPECT_TRUE(analysis.records.SUParameter.TolDisplay);
    // The limit is shown as its distance from the nominal value, (9.5 - 10) 1000 = -500 mV, while
    // the centre keeps its value in volts.
    EXPECT_TRUE(layout().hasText("-500 mV"));
    EXPECT_TRUE(layout().hasText("10.0 V"));
    w.mnu_Options_Action[1]->trigger();
    EXPECT_FALSE(analysis.records.SUParameter.TolDisplay);
    EXPECT_TRUE(layout().hasText("9.500"));
    // Two changes have brought the style back to where it began, so Return compares equal and
    // leaves the analysis unmarked.
    w.CtrlReturn_Click();
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(session.ParameterPlotOpen);

    open();
    // One change without its reversal: the style differs on Return, and the analysis is marked.
    window_->mnu_Options_Action[0]->trigger();
    window_->CtrlReturn_Click();
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(readIni().contains("[Color Scheme]"));  // the colours are saved on Return
}

TEST_F(ParameterPlotTest, ErrorPlotItemByOpenerAndCombinedUncertainty) {
    // Without a combined uncertainty in row 12 there is no error distribution to show, so the item
    // is disabled, though not hidden.
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0;
    open();
    EXPECT_FALSE(window_->CtrlShowCalProcess->isEnabled());
    window_.reset();

    // From a template or the bias worksheet: centred, no error plot.
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.2;
    session.ParameterSpecChanged = true;
    session.CurrentScreen = Screen::SUParameterTemplate;
    // Built directly, because open() would resize the window and overwrite the size and position
    // the constructor gives it.
    window_ = std::make_unique<ParameterPlot>(ParameterPlot::partsOf(groups_),
                                              ParameterPlot::hostOver(groups_),
                                              ParameterSide::Subject, nullptr);
    EXPECT_FALSE(window_->CtrlShowCalProcess->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window_->width(), screen.width() / 2);
    EXPECT_EQ(window_->x(), screen.left() + (screen.width() - window_->width()) / 2);
}

TEST_F(ParameterPlotTest, ColoursCopyAndHelp) {
    ParameterPlot& w = open();
    const int text = settings.SUPlotTextColor;
    // Answers for the colour dialog in the order it is asked: nothing for a cancelled dialog, then
    // the colour 255.
    colorAnswers = {std::nullopt, 255};
    w.mnu_Options_Action[5]->trigger();  // cancelled
    EXPECT_EQ(settings.SUPlotTextColor, text);
    EXPECT_FALSE(layout().failed);  // and drawn again
    w.mnu_Options_Action[5]->trigger();
    EXPECT_EQ(settings.SUPlotTextColor, 255);
    ASSERT_EQ(colorRequests.size(), 2u);
    EXPECT_EQ(colorRequests[0].title, "Select Plot Text Color");
    EXPECT_EQ(colorRequests[1].title, "Select Plot Text Color");
    colorAnswers = {65280};
    w.mnu_Options_Action[3]->trigger();
    EXPECT_EQ(settings.SUPlotBackColor, 65280);
    EXPECT_EQ(colorRequests.back().title, "Select Color Options");
    EXPECT_EQ(colorRequests.back().initial, 255);  // the dialog starts from the last choice
    // 65280 is 255 * 256, so the second byte is full and the colour is pure green. The corner
    // pixel belongs to the background.
    EXPECT_EQ(w.pic_Plot->picture.pixelColor(2, 2), QColor(0, 255, 0));

    // Emptied first, so that the image found afterwards can only come from the copy action.
    QGuiApplication::clipboard()->clear();
    w.mnu_CopyPlot->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), w.pic_Plot->size());

    // Earlier prompts are dropped, so the last one is the answer to the help action.
    ui_->prompts.clear();
    w.mnu_Help->trigger();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts.back().text.contains("context number 801"));
}

TEST_F(ParameterPlotTest, NothingToPlotLeavesTheParameterAlone) {
    analysis.records.SUParameter.Distribution = QStringLiteral("Gamma");
    // Copied after the distribution is changed, so the comparison below covers just what opening
    // the window does to the record.
    const ParameterRecord before = analysis.records.SUParameter;
    open();
    EXPECT_TRUE(window_->LBL_NoData->isVisible());
    EXPECT_EQ(window_->LBL_NoData->text(), "No Data To Plot");
    EXPECT_EQ(analysis.records.SUParameter, before);
    window_.reset();
    // A zero uncertainty gives no range.
    analysis.records.SUParameter.Distribution = QStringLiteral("Normal");
    session.BiasStdUncertainty[ParameterSide::Subject] = 0;
    open();
    EXPECT_TRUE(window_->LBL_NoData->isVisible());
}

TEST_F(ParameterPlotTest, ADrawingFailureClosesTheWindow) {
    // 10 V +- 4e-15 V: the axis ends read alike at any number of decimals.
    session.BiasStdUncertainty[ParameterSide::Subject] = 1e-15;
    const ParameterRecord before = analysis.records.SUParameter;
    ParameterPlot& w = open();
    settle();
    EXPECT_TRUE(layout().failed);
    // The window has closed itself but is still owned by window_, so the reference stays valid and
    // can be asked.
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(session.ParameterPlotOpen);
    // Stops here without a prompt, since the next check reads the first one.
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].text,
              "Uncertainty units are too small relative to the nominal units.");
    // The attempts to find enough decimals for the axis must leave no trace in the parameter.
    EXPECT_EQ(analysis.records.SUParameter, before);
}

TEST_F(ParameterPlotTest, SwitchingToTheProcessPlotAndBack) {
    ParameterPlot& w = open();
    bool returnDisabled = false;
    // Set up before the action is triggered, because trigger() returns only when the modal error
    // plot has closed. The checks inside are the only chance to see the state while both windows
    // are open.
    ModalWindowDriver<ErrorPlot> driver([&](ErrorPlot* e) {
        EXPECT_FALSE(e->CtrlParameterPlot->isEnabled());
        // Return of the waiting window is disabled just for this time, so it is noted here and
        // checked after the trigger.
        returnDisabled = !w.CtrlReturn->isEnabled();
        EXPECT_TRUE(session.PlotViewFlags[0]);
        e->CtrlReturn_Click();
    });
    w.CtrlShowCalProcess->trigger();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_TRUE(returnDisabled);
    EXPECT_TRUE(w.CtrlReturn->isEnabled());
    EXPECT_TRUE(w.CtrlShowCalProcess->isEnabled());
    // Going to the other plot and back must leave the session as it was before.
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(session.ParameterPlotKind, "SU");
    EXPECT_FALSE(session.PlotViewFlags[0]);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ParameterPlotTest, EachDistributionAtScreenSize) {
    // The half width is given for the distributions bounded by one and is 0 for the others.
    struct Case {
        const char* name;
        double halfWidth;
    } cases[] = {{"Normal", 0},       {"Student's t", 0}, {"Uniform", 0.5},
                 {"Triangular", 0.5}, {"Quadratic", 0.5}, {"Cosine", 0.5},
                 {"U-Shaped", 0.5},   {"LogNormal", 0},   {"Exponential", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis.records.SUParameter.Distribution = QString::fromLatin1(c.name);
        analysis.bias.SUDistributionHalfWidth = c.halfWidth;
        // Only Student's t is drawn from bias data; the flag is worked out anew on each pass, so
        // it does not stay on for the cases after it.
        analysis.records.SUParameter.BiasDataMode =
            QLatin1String(c.name) == QLatin1String("Student's t");
        analysis.records.SUParameter.SampleSize = 8;
        analysis.records.SUParameter.ErrorLimits = 0.25;
        analysis.records.SUParameter.PhysicalLimit = 9.5;
        // Shape, rate and origin are set on every pass, so the cases do not depend on their order.
        session.BiasPlotData[ParameterSide::Subject].LognormalShape = 0.3;
        session.BiasPlotData[ParameterSide::Subject].ExponentialRate = 5;
        session.BiasPlotData[ParameterSide::Subject].OriginBelow = true;
        open();
        EXPECT_FALSE(layout().failed);
        EXPECT_FALSE(window_->LBL_NoData->isVisible());
        // Blanks and apostrophes are taken out of the file name: Student's t is saved as
        // parameter_plot_Studentst.png.
        saveScreenshot(window_->grab().toImage(),
                       QStringLiteral("parameter_plot_%1.png")
                           .arg(QString::fromLatin1(c.name).remove(' ').remove('\'')));
        window_.reset();
    }
}

// F1 in each report window opens the page of its Help menu, from the plot or
// the grid.
TEST_F(ParameterPlotTest, F1OpensTheHelpMenusPageInEveryReportWindow) {
    // Stands in as the opener of the report options window and is declared first, so it outlives
    // each window built on it.
    QWidget opener;
    // Holds a function that builds the window and not the window itself, so the four are not alive
    // together. `box` names the child that receives the key and `page` the help page expected.
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> open;
        const char* box;
        int page;
    };
    const Case cases[] = {
        {"parameter distribution",
         [this] {
             return std::make_unique<ParameterPlot>(ParameterPlot::partsOf(groups_),
                                                    ParameterPlot::hostOver(groups_),
                                                    ParameterSide::Subject, nullptr);
         },
         "pic_Plot", 801},
        {"process error distribution",
         [this] {
             return std::make_unique<ErrorPlot>(ErrorPlot::partsOf(groups_),
                                                ErrorPlot::hostOver(groups_), nullptr, false);
         },
         "pic_Plot", 801},
        {"Pareto chart",
         [this] {
             return std::make_unique<ParetoPlot>(ParetoPlot::partsOf(groups_),
                                                 ParetoPlot::hostOver(groups_), kParetoMainSlot);
         },
         "ss", 55},
        {"report options",
         [&] {
             return std::make_unique<PrintOpt>(PrintOpt::partsOf(groups_),
                                               PrintOpt::hostOver(groups_, servicesOver(groups_)),
                                               &opener);
         },
         "ss", 543},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The window made by open() is a temporary that lives to the end of the full expression,
        // long enough for the key press and its answer, and is gone before the next case.
        EXPECT_EQ(pageOfF1In(*c.open(), c.box, *ui_, [this] { settle(); }), c.page);
    }
}

}  // namespace
