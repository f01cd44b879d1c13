/*
 * Checks the window that plots the probability density of the measurement process error: its range
 * and limit lines, its labels, menus, refusals and closing. A test first sets the analysis and the
 * session, because the window takes its data from them as it loads, then calls open() and reads
 * the outcome in two places: the ErrorPlot fields of the session and the texts of the last layout.
 * Menu entries are then worked and the same two places read again. Unless a test changes them, the
 * numbers rest on a mean of 10 V, a standard uncertainty of 0.1 V and subject limits of 9.5 and
 * 10.5 V.
 */
#include "reports/ErrorPlot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "reports/ParameterPlot.h"
#include "reports/PlotWindowFixture.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"

namespace {

// Holds the one window under test in window_. A test that opens several in turn has to reset
// window_ before the next open(): the assignment there builds the new window first and deletes the
// old one only afterwards, so both would exist for a moment.
class ErrorPlotTest : public PlotWindowFixture {
protected:
    void TearDown() override {
        // The window is built over groups_, so it has to go before the base class takes its own
        // state down.
        window_.reset();
        PlotWindowFixture::TearDown();
    }
    ErrorPlot& open() {
        window_ = std::make_unique<ErrorPlot>(ErrorPlot::partsOf(groups_),
                                              ErrorPlot::hostOver(groups_), nullptr, false);
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(window_->loaded());
        window_->resize(640, 760);
        window_->show();
        settle();
        return *window_;
    }
    // Asks the window anew at each call, so a check after a menu action sees the layout of that
    // action. Needs an open window.
    const PlotLayout& layout() const { return window_->lastLayout(); }
    std::unique_ptr<ErrorPlot> window_;
};

TEST_F(ErrorPlotTest, RangeAndLimitLines) {
    // With "Error" and "TwoSigma" the lines lie 2 sigma from the mean and the ends 4 sigma over
    // the zoom: 10 ± 0.4 at zoom 1, 10 ± 4 at 0.1. With "SU" the ends lie 1.2 times the tolerance
    // out: 1.2 x 0.5 = 0.6, or 0.3 at zoom 2. The line of a limit that a single-sided tolerance
    // lacks is put at twice that half width, 10 - 1.2 = 8.8 or 10 + 1.2 = 11.2, which is off the
    // plot.
    struct Case {
        const char* limits;
        const char* sides;  // of the subject parameter
        double zoom;
        double lowerLine, upperLine, lower, upper;
    } cases[] = {
        {"Error", "two", 1, 9.8, 10.2, 9.6, 10.4},   {"TwoSigma", "two", 1, 9.8, 10.2, 9.6, 10.4},
        {"SU", "two", 1, 9.5, 10.5, 9.4, 10.6},      {"SU", "two", 2, 9.5, 10.5, 9.7, 10.3},
        {"SU", "upper", 1, 8.8, 10.5, 9.4, 10.6},    {"SU", "lower", 1, 9.5, 11.2, 9.4, 10.6},
        {"Error", "two", 0.1, 9.8, 10.2, 6.0, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limits) + " " + c.sides + " " + std::to_string(c.zoom));
        // Exactly one of the three flags is true in each case.
        analysis.records.SUParameter.TwoSided = QLatin1String(c.sides) == QLatin1String("two");
        analysis.records.SUParameter.SingleSidedUpper =
            QLatin1String(c.sides) == QLatin1String("upper");
        analysis.records.SUParameter.SingleSidedLower =
            QLatin1String(c.sides) == QLatin1String("lower");
        const ErrorPlotRange r = computeErrorPlotRange(analysis.records, 10.0, 0.1,
                                                       QString::fromLatin1(c.limits), c.zoom);
        EXPECT_NEAR(r.lowerLine, c.lowerLine, 1e-12);
        EXPECT_NEAR(r.upperLine, c.upperLine, 1e-12);
        EXPECT_NEAR(r.lower, c.lower, 1e-12);
        EXPECT_NEAR(r.upper, c.upper, 1e-12);
    }
}

TEST_F(ErrorPlotTest, TwoSigmaPlotZoomAndLimitChoice) {
    ErrorPlot& w = open();
    EXPECT_EQ(w.windowTitle(), "Measurement Process Error Distribution");
    EXPECT_FALSE(layout().failed);
    EXPECT_NEAR(session.ErrorPlotLowerLimit, 9.6, 1e-12);
    EXPECT_NEAR(session.ErrorPlotUpperLimit, 10.4, 1e-12);
    EXPECT_TRUE(layout().hasText("Measurement Process Error Probability Density"));
    EXPECT_TRUE(layout().hasText("Measuring Parameter Bias Uncertainty Excluded"));
    EXPECT_TRUE(layout().hasText("-2 Sigma"));
    EXPECT_TRUE(layout().hasText("Distribution: Normal"));
    EXPECT_TRUE(w.mnu_Limits_option[2]->isChecked());
    EXPECT_EQ(w.mnu_Options_Action[2]->text(), "Include Parameter Bias");
    for (QAction* a : w.mnu_ZoomFactor)
        EXPECT_FALSE(a->isChecked());
    saveScreenshot(w.grab().toImage(), QStringLiteral("error_plot_window.png"));

    // The range of 0.8 V becomes 0.8 / 0.1 = 8 V. A Single 0.1 is off by about 1.5e-8 of its
    // value, which makes some 1e-7 V here, too much for the 1e-12 used elsewhere.
    w.mnu_ZoomFactor[7]->trigger();  // 10 %: ten times the width
    EXPECT_NEAR(session.ErrorPlotUpperLimit - session.ErrorPlotLowerLimit, 8.0,
                1e-6);  // a Single zoom
    // Back to 100 %, so that the range checked next comes from the limit choice alone.
    w.mnu_ZoomFactor[3]->trigger();

    w.mnu_Limits_option[0]->trigger();
    EXPECT_EQ(session.ErrorPlotLimits, "SU");
    EXPECT_NEAR(session.ErrorPlotLowerLimit, 9.4, 1e-12);
    EXPECT_NEAR(session.ErrorPlotUpperLimit, 10.6, 1e-12);
    EXPECT_TRUE(layout().hasText("Limits Shown are ± Subject Parameter Tolerances"));
    EXPECT_TRUE(layout().hasText("Lower"));
    w.mnu_ZoomFactor[1]->trigger();  // 200 %: neither line inside
    EXPECT_NEAR(session.ErrorPlotLowerLimit, 9.7, 1e-12);
    EXPECT_NEAR(session.ErrorPlotUpperLimit, 10.3, 1e-12);
    EXPECT_FALSE(layout().hasText("Lower"));

    // Both are reset so that the checks below can only pass through what the return itself writes.
    session.CurrentScreen.clear();
    session.AnalysisChanged = false;
    w.CtrlReturn_Click();
    EXPECT_TRUE(session.AnalysisChanged);                  // another limit choice than at load
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);  // the opener's screen again
    EXPECT_FALSE(w.isVisible());
}

// From the main screen the value labels take the decimals that the process's
// error limits show with in the total row, worked out from the analysis: no
// main screen is open here. The 2-sigma lines lie 2 x 0.1 V from the mean.
TEST_F(ErrorPlotTest, LabelDecimalsFollowTheProcessTotal) {
    struct Case {
        const char* limitsFormat;
        bool invalid;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"#,##0.0", false, "-0.20 V", "0.20 V"},  // two significant digits
        {"#,##0.000", false, "-0.200 V", "0.200 V"},
        {"#,##0.000000", false, "-0.2000 V", "0.2000 V"},  // at most 4
        {"#.000E+", false, "-0.2000 V", "0.2000 V"},       // "3.920E-1": 3 + 1
        // "not computed" has none: "-0" reads as 0, so the ends' decimals,
        // 2 - floor(log10 0.4) = 3 for the end 4 sigma out.
        {"#,##0.0", true, "-0.200 V", "0.200 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limitsFormat) + (c.invalid ? " invalid" : ""));
        // The row must be filled before open(), as the decimals are worked out while the window
        // loads. One decimal would make the 2-sigma limit "0.2"; the label still gets the second
        // significant digit, "0.20".
        analysis.mainTable.rows[12].ErrorSourceLimits = 0.392;
        analysis.mainTable.rows[12].ErrorSourceLimitsFormat = QString::fromLatin1(c.limitsFormat);
        session.CombinedVarianceInvalid = c.invalid;
        open();
        EXPECT_TRUE(layout().hasText(QString::fromLatin1(c.lower)));
        EXPECT_TRUE(layout().hasText(QString::fromLatin1(c.upper)));
        window_.reset();
    }
}

// Infinite degrees of freedom are the normal distribution, and the legend
// names it so: no "Student's t" with nu infinite.
TEST_F(ErrorPlotTest, TheLegendNamesStudentsTOnlyForFiniteDegreesOfFreedom) {
    const struct {
        double dof;
        const char* name;
    } cases[] = {{9, "Student's t"}, {4999, "Student's t"}, {5000, "Normal"}, {1e10, "Normal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dof);
        // All four values are exact in single precision, so 4999 and 5000 stay on their own sides
        // of the bound.
        analysis.mainTable.EnteredDegreesOfFreedom =
            static_cast<float>(c.dof);  // the process total as entered
        open();
        EXPECT_TRUE(layout().hasText(QStringLiteral("Distribution: ") + QLatin1String(c.name)));
        window_.reset();
    }
}

TEST_F(ErrorPlotTest, SingleSidedLimitLeavesTheOtherLineOut) {
    analysis.records.SUParameter.TwoSided = false;
    analysis.records.SUParameter.SingleSidedUpper = true;
    // A lower limit stays on record although only the upper one applies. The line must still go to
    // 8.8, left of the axis end at 9.4, and not to 9.5.
    analysis.records.SUParameter.LowerLimit = 9.5;
    session.ErrorPlotLimits = QStringLiteral("SU");
    open();
    EXPECT_NEAR(session.ErrorPlotLowerLine, 8.8, 1e-12);
    EXPECT_TRUE(layout().hasText("Limit Shown is Subject Parameter Tolerance"));
    EXPECT_FALSE(layout().hasText("Lower"));
    EXPECT_TRUE(layout().hasText("Upper"));
    // The choice "SU" was in the session before the window opened, so returning with it is no
    // change of the analysis.
    window_->CtrlReturn_Click();
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(ErrorPlotTest, IncludingBiasNeedsAProcessUncertainty) {
    // With no process uncertainty the plot falls back on the measuring bias alone, 0.05 V. Bias
    // then counts as included, and the menu offers to exclude it.
    analysis.mainTable.TestProcessUncertainty = 0;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0.05;
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty = 0.05;
    analysis.mainTable.rows[1].IncludeInTotal = true;
    ErrorPlot& w = open();
    EXPECT_FALSE(analysis.mainTable.TestProcessUncertaintyIsTotal);
    EXPECT_FALSE(w.mnu_Options_Action[2]->isEnabled());
    EXPECT_NEAR(session.TestProcessStdUncertainty, 0.05, 1e-12);
    const double before = session.ErrorPlotUpperLimit;
    ui_->prompts.clear();
    // Calls the handler directly, which reaches its refusal although the menu entry is disabled.
    w.mnu_Options_Action_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "No Process Uncertainty Data");
    EXPECT_EQ(
        ui_->prompts[0].text,
        "Computed process uncertainty is zero.\nPlot must be based on bias uncertainty only.");
    EXPECT_FALSE(analysis.mainTable.TestProcessUncertaintyIsTotal);
    // The refusal leaves the plot as it was: same range, same menu text.
    EXPECT_EQ(session.ErrorPlotUpperLimit, before);
    EXPECT_EQ(w.mnu_Options_Action[2]->text(), "Exclude Parameter Bias");
}

TEST_F(ErrorPlotTest, NothingAtAllToPlotRefusesTheWindow) {
    analysis.mainTable.TestProcessUncertainty = 0;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 0;
    // Without bias there is nothing to fall back on, so the message comes and no window remains.
    ShowErrorPlot(analysis, session, settings,
                  nullptr);  // returns at once: no window to wait for
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "No Process Uncertainty Data");
    EXPECT_EQ(ErrorPlot::instance(), nullptr);
}

TEST_F(ErrorPlotTest, ParameterPlotTakesOverAndThisWindowClosesAfterwards) {
    ErrorPlot& w = open();
    session.ParameterPlotKind = QStringLiteral("SU");
    bool errorPlotHidden = false;
    // The driver has to exist before the trigger below, which returns only once the parameter plot
    // is closed; the callback closes it by its own return.
    ModalWindowDriver<ParameterPlot> driver([&](ParameterPlot* p) {
        errorPlotHidden = !w.isVisible();
        EXPECT_FALSE(p->CtrlShowCalProcess->isEnabled());
        EXPECT_FALSE(p->lastLayout().failed);
        p->CtrlReturn_Click();
    });
    w.CtrlParameterPlot->trigger();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_TRUE(errorPlotHidden);
    EXPECT_FALSE(w.isVisible());
    // The closed window can still be asked for its result because window_ owns it.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(ParameterPlot::instance(), nullptr);
}

}  // namespace
