// The % in-tolerance and the tails of the bias worksheet as the analyst types
// them, and the sidedness switch with what each side keeps.
#include <QCheckBox>
#include <QMenu>
#include <boost/math/distributions/normal.hpp>

#include "core/DistributionLimits.h"
#include "model/State.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

using TailsTest = ToleranceOffsetWorksheetTest;

// Sends the press alone, with no release and no modifier, straight to the widget. sendEvent
// returns once it is handled and takes no ownership, so the event can live on the stack.
void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Each tail gets half of what lies outside, (100 - p) / 2: 96 gives 2 and 95.5 gives 2.25. The
// shown tail takes as many decimals as the half needs, and no trailing zeros.
TEST_F(TailsTest, APctInToleranceSplitsIntoTheTwoTails) {
    open("SU");
    struct Case {
        const char* typed;
        const char* tail;
        double held;
    } cases[] = {{"96", "2", 2}, {"95", "2.5", 2.5}, {"95.5", "2.25", 2.25}};
    // The order matters: the last case, 95.5, is still in the worksheet when the caption is
    // checked after the loop.
    for (const Case& c : cases) {
        typeInto(box("txt_PctInTol"), c.typed);
        EXPECT_EQ(box("txt_PctInTail(0)")->text(), c.tail) << c.typed;
        EXPECT_EQ(box("txt_PctInTail(1)")->text(), c.tail) << c.typed;
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTail[0], c.held);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance,
                         ControlNumber(QString(c.typed)));
    }
    // The bias uncertainty follows: 10 mV over z(0.9775) for 95.5 %.
    const double z = boost::math::quantile(boost::math::normal(), 1 - 0.0225);
    // The caption is in mV: z(0.9775) is about 2.005, so u is about 4.988.
    EXPECT_NEAR(ControlNumber(caption()), 10 / z, 1e-4);
    EXPECT_TRUE(ui_->prompts.empty());
}

// With nothing in tolerance there is no uncertainty to solve for, so the tails and the caption go
// blank instead of keeping the values of the last percentage.
TEST_F(TailsTest, AZeroPctInToleranceEmptiesTheTailsWithoutARecompute) {
    open("SU");
    int runs = 0;
    // Set after open(), so that runs counts only what the entry itself sets off.
    ToleranceOffsetWorksheet::setRecomputeProbe([&] { ++runs; });
    typeInto(box("txt_PctInTol"), "0");
    EXPECT_EQ(box("txt_PctInTol")->text(), "0.0000");
    EXPECT_EQ(box("txt_PctInTail(0)")->text(), "");
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), "");
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(runs, 0);
}

TEST_F(TailsTest, APctInToleranceOutsideTheRangeChangesNothing) {
    open("SU");
    // Accepts a value other than the 95 the worksheet opens with, so that the checks below tell a
    // return to the last accepted entry from a return to the opening one.
    typeInto(box("txt_PctInTol"), "96");
    for (const char* typed : {"120", "-5"}) {
        // Cleared in each round, so that exactly one prompt must come from this entry. The size
        // check is an ASSERT because prompts[0] is read next.
        ui_->prompts.clear();
        typeInto(box("txt_PctInTol"), typed);
        ASSERT_EQ(ui_->prompts.size(), 1u) << typed;
        EXPECT_EQ(ui_->prompts[0].text, "Percent in-tolerance must be between zero and 100.");
        EXPECT_EQ(ui_->prompts[0].title, "Unallowed Input");
        // The box gets back the text as it was typed, "96" without decimals, and both the session
        // and the record keep the number.
        EXPECT_EQ(box("txt_PctInTol")->text(), "96");
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 96);
        EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.PctInTolerance, 96);
        // The next entry of the last accepted value is taken as it is.
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTail[0], 2);
    }
    // Text that is no number also falls back to the last accepted value. Whether it prompts is not
    // checked here.
    typeInto(box("txt_PctInTol"), "abc");
    EXPECT_EQ(box("txt_PctInTol")->text(), "96");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 96);
}

TEST_F(TailsTest, APctInToleranceSetsTheBiasReferenceTimeOfTheReliabilityModel) {
    // Exponential: R(t) = a exp(-b t), so R falls to 0.9 at ln(a / 0.9) / b.
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.ReliabilityModel = "Exponential";
    s.ReliabilityA = 0.99;
    s.ReliabilityB = 0.01;
    s.IntervalUnits = "Months";
    s.CalIntervalFormat = "#,##0.0";
    // Well away from the solved time, ln(0.99 / 0.9) / 0.01 = 9.53 months, so the two checks below
    // cannot be met by the same value.
    s.BiasCalcTime = 3;
    open("SU");
    typeInto(box("txt_PctInTol"), "90");
    EXPECT_NEAR(g.session.BiasCalcTime, std::log(0.99 / 0.9) / 0.01, 1e-6);
    EXPECT_EQ(g.session.BiasCalcTimeUnits, "Months");
    EXPECT_EQ(window_->state().workReliabilityPoint, "User");
    // All in tolerance: the store's own reference time.
    typeInto(box("txt_PctInTol"), "100");
    // R starts at 0.99 and falls, so it never reaches 1: the formula would give ln(0.99) / 0.01, a
    // negative time of about -1. The record's 3 is used instead.
    EXPECT_DOUBLE_EQ(g.session.BiasCalcTime, 3);
}

// Two different tails fix two unknowns, the spread and the shift of the mean. With u the spread
// and b the bias, the limits give z1 = (d + b) / u and z2 = (U - b) / u. Adding them yields u, and
// putting u back yields b.
TEST_F(TailsTest, UnequalTailsFitABiasedNormalDistribution) {
    open("SU");
    typeInto(box("txt_PctInTail(0)"), "1");
    typeInto(box("txt_PctInTail(1)"), "3");
    EXPECT_EQ(box("txt_PctInTol")->text(), "96");
    // Nothing clicked this box: the unequal tails ticked it.
    EXPECT_TRUE(control<QCheckBox>("chk_IncludeBias")->isChecked());
    // Limits d below and U above nominal with the tails q and r outside.
    namespace bm = boost::math;
    // In volts, as the session holds them, while the caption is in mV. Index 0 is the tail below
    // the lower limit. With z1 = 2.326 and z2 = 1.881, u is about 0.00475 and the bias about
    // +0.00106: the larger upper tail pulls the mean up.
    const double d = 0.010, U = 0.010;
    const double z1 = bm::quantile(bm::normal(), 1 - 0.01);
    const double z2 = bm::quantile(bm::normal(), 1 - 0.03);
    EXPECT_NEAR(g.session.TemplateParameter.BiasUncertainty, (d + U) / (z1 + z2), 1e-9);
    EXPECT_NEAR(g.session.TemplateParameter.BiasOffset, (z1 * U - z2 * d) / (z1 + z2), 1e-9);
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], (d + U) / (z1 + z2), 1e-9);
    EXPECT_NEAR(ControlNumber(box("ParameterBiasBox")->text()), (z1 * U - z2 * d) / (z1 + z2),
                1e-6);
    // The tails reach the stored record as well as the session's working copy.
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.PctInTail[1], 3);
}

TEST_F(TailsTest, EqualTailsOnSymmetricLimitsFitNoBias) {
    open("SU");
    // Puts 5 in both tails first, so that the first tail typed below leaves them unequal, 2.5
    // against 5. The second one must then bring the bias back to exactly zero.
    typeInto(box("txt_PctInTol"), "90");
    typeInto(box("txt_PctInTail(0)"), "2.5");
    typeInto(box("txt_PctInTail(1)"), "2.5");
    // The sum 100 - 2.5 - 2.5 is shown with the one decimal of the tails.
    EXPECT_EQ(box("txt_PctInTol")->text(), "95.0");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0);
    // Only enabled is checked: a bias can still be included by hand.
    EXPECT_TRUE(control<QCheckBox>("chk_IncludeBias")->isEnabled());
    EXPECT_NEAR(ControlNumber(caption()), 10 / kZ975, 1e-4);
}

TEST_F(TailsTest, ATailCommitsOnlyWhenEditedAndLeft) {
    open("SU");
    int runs = 0;
    ToleranceOffsetWorksheet::setRecomputeProbe([&] { ++runs; });
    QLineEdit* tail = box("txt_PctInTail(1)");
    // Passing through the box without typing must not count as an entry.
    enterField(tail);
    leaveField(tail);
    EXPECT_EQ(runs, 0);
    // Enter is an edit but commits nothing until the box is left.
    typeInto(tail, "3", false);
    pressKey(tail, Qt::Key_Return);
    EXPECT_EQ(runs, 0);
    // Still the opening text, so the 3 has not been taken over yet.
    EXPECT_EQ(box("txt_PctInTol")->text(), "95.00");
    leaveField(tail);
    // Only that a recompute happened is required, not how many.
    EXPECT_GT(runs, 0);
    // The tails' decimals: the lower tail shows "2.500".
    EXPECT_EQ(box("txt_PctInTol")->text(), "94.500");
}

// On a single side the one tail is typed in box 1 whichever side it is, but it is stored by side:
// the lower tail is at index 0. That is why the record starts with {10, 0} and the 5 typed in box
// 1 is looked for in PctInTail[0].
TEST_F(TailsTest, ASingleLowerTailGivesThePctInToleranceAndComesBackFromIt) {
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedLower";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedLower = true;
    g.analysis.records.SUParameter.PctInTail = {10, 0};
    g.analysis.records.SUParameter.PctInTolerance = 90;
    g.analysis.records.SUParameter.PctInToleranceFormat = "#,##0";
    open("SU");
    typeInto(box("txt_PctInTail(1)"), "5");
    EXPECT_EQ(box("txt_PctInTol")->text(), "95");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 95);
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), "5");
    EXPECT_NEAR(g.session.TemplateParameter.PctInTail[0], 5, 1e-12);
    // u = 10 mV / z(0.95) for a single-sided normal limit.
    const double z = boost::math::quantile(boost::math::normal(), 0.95);
    // The whole 5 % lies beyond one limit, so z is 1.645 and u about 6.08 mV, against z(0.975) for
    // the same percentage on two sides.
    EXPECT_NEAR(ControlNumber(caption()), 10 / z, 1e-4);
}

// A normal distribution centred on the nominal value already has half its area below an upper
// limit placed above it. At 40 % z is -0.253, so 10 / z would be negative and no uncertainty fits.
TEST_F(TailsTest, AFailedSingleSidedComputationAtHalfOrLessIsRefused) {
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    open("SU");
    // Makes sure that the opening computation succeeded, so that u below is a valid value to
    // return to.
    ASSERT_FALSE(g.session.ErrorFlag);
    const double u = g.session.BiasStdUncertainty[ParameterSide::Subject];
    typeInto(box("txt_PctInTol"), "40");
    EXPECT_TRUE(
        told("Percent in-tolerance must be greater than 50% for the selected "
             "distribution."));
    // The refused entry is undone as a whole: the text with its old decimals, the percentage and
    // the uncertainty.
    EXPECT_EQ(box("txt_PctInTol")->text(), "95.00");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 95);
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], u, 1e-15);
}

// On two sides a failure is answered with the distribution menu, not with the 50 % message of a
// single side, and the percentage still goes back.
TEST_F(TailsTest, AFailedTwoSidedComputationOffersTheDistributions) {
    open("SU");
    // The probe runs within the recompute, so its exception stands in for a numerical failure
    // there. It is set on the class, not on one worksheet, and is cleared right after the entry so
    // that later recomputes do not throw.
    ToleranceOffsetWorksheet::setRecomputeProbe([] { throw std::overflow_error("Overflow"); });
    typeInto(box("txt_PctInTol"), "90");
    ToleranceOffsetWorksheet::setRecomputeProbe({});
    EXPECT_TRUE(
        told("Could not compute a bias uncertainty.  Please select an appropriate "
             "distribution from the list."));
    // The menu is still up after the entry has returned, so showing it does not wait for a choice.
    // It has to be closed here, since an open popup takes the input meant for other widgets.
    EXPECT_TRUE(control<QMenu>("mnu_DistributionList")->isVisible());
    control<QMenu>("mnu_DistributionList")->close();
    EXPECT_EQ(box("txt_PctInTol")->text(), "95.00");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 95);
}

// ---- sidedness ----

class SidednessTest : public ToleranceOffsetWorksheetTest {
protected:
    // Upper 1 % and lower 2 % of reading, no fixed part.
    void openWithReadingParts() {
        // With the fixed parts at zero the offsets come from the reading alone: on a nominal value
        // of 10, 1 % is 0.1 above and 2 % is 0.2 below. The two differ so that a mix-up of the
        // sides shows.
        g.analysis.records.SUParameter.UpperFixedOffset =
            g.analysis.records.SUParameter.LowerFixedOffset = 0;
        g.analysis.records.SUParameter.UpperPctOfReading = 1;
        g.analysis.records.SUParameter.LowerPctOfReading = 2;
        g.analysis.records.SUParameter.UpperPctOfReadingFormat =
            g.analysis.records.SUParameter.LowerPctOfReadingFormat = "#,##0";
        open("SU");
    }
    // A single-sided lognormal subject with an entered physical limit.
    void singleSidedWithPhysicalLimit(const char* category, double limit, const char* format) {
        // Only fills the record and leaves open() to the caller, who may change more of it first.
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.ToleranceCategory = category;
        s.TwoSided = false;
        // Both flags follow from the category assigned above, so they cannot disagree with it. The
        // category must be set before them.
        s.SingleSidedUpper = s.ToleranceCategory == "SingleSidedUpper";
        s.SingleSidedLower = s.ToleranceCategory == "SingleSidedLower";
        s.PhysicalLimit = limit;
        s.PhysicalLimitFormat = format;
        s.PhysicalLimitEntered = true;
        s.Distribution = s.LimitDistribution = "LogNormal";
    }
};

TEST_F(SidednessTest, ASingleSideShowsItsOwnPartsAndTheTwoSidesComeBack) {
    openWithReadingParts();
    EXPECT_EQ(box("txt_UpperPctReading")->text(), "1");
    EXPECT_EQ(box("txt_LowerPctReading")->text(), "2");
    option("opt_SingleSidedLower")->click();
    // A single side is always shown in the upper row, so the lower part, 2, appears in the upper
    // box and the row's label changes to match.
    EXPECT_EQ(box("txt_UpperPctReading")->text(), "2");
    EXPECT_EQ(control<QLabel>("UpperLimitLabel")->text(), "Lower Limit");
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(control<QWidget>("pnl(6)")->isHidden());
    EXPECT_TRUE(control<QWidget>("LowerOffsetBox")->isHidden());
    EXPECT_EQ(g.session.TemplateParameter.ToleranceCategory, "SingleSidedLower");
    EXPECT_TRUE(g.analysis.records.SUParameter.SingleSidedLower);
    EXPECT_FALSE(g.analysis.records.SUParameter.TwoSided);
    // Lower offsets are held as negative numbers: -2 % of 10.
    EXPECT_NEAR(g.session.TemplateParameter.LowerToleranceOffset, -0.2, 1e-12);
    // The single tail is the whole 5 %.
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), "5.00");
    option("opt_TwoSided")->click();
    EXPECT_EQ(box("txt_UpperPctReading")->text(), "1");
    EXPECT_EQ(box("txt_LowerPctReading")->text(), "2");
    EXPECT_FALSE(control<QWidget>("LowerOffsetBox")->isHidden());
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.1, 1e-12);
    EXPECT_NEAR(g.session.TemplateParameter.LowerToleranceOffset, -0.2, 1e-12);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SidednessTest, ARememberedLowerFixedPartOfZeroTakesTheUpperOne) {
    // The lower side keeps a part of the reading, so it is not empty although its fixed part is
    // zero.
    g.analysis.records.SUParameter.LowerFixedOffset = 0;
    g.analysis.records.SUParameter.LowerPctOfReading = 0.5;
    g.analysis.records.SUParameter.LowerPctOfReadingFormat = "#,##0.0";
    open("SU");
    option("opt_SingleSidedUpper")->click();
    // Chosen back at once, the two sides are as they were.
    option("opt_TwoSided")->click();
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.LowerFixedOffset, 0);
    // After an entry on the single side, the remembered zero takes the upper part.
    option("opt_SingleSidedUpper")->click();
    typeInto(box("txt_UpperFixed"), "12");
    option("opt_TwoSided")->click();
    // Shows that the typed 12 replaced the stored 10. Otherwise the equality below could hold with
    // the old value.
    EXPECT_NE(g.session.TemplateParameter.UpperFixedOffset, 10);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.LowerFixedOffset,
                     g.session.TemplateParameter.UpperFixedOffset);
}

TEST_F(SidednessTest, SymmetricLimitsKeepTheirSymmetryThroughASingleSide) {
    g.analysis.records.SUParameter.SymmetricSpecs = true;
    open("SU");
    ASSERT_TRUE(control<QCheckBox>("chk_Symmetry")->isChecked());
    option("opt_SingleSidedUpper")->click();
    // A single side has no partner to mirror, so the box is cleared and locked, yet the earlier
    // tick must be remembered for the way back.
    EXPECT_FALSE(control<QCheckBox>("chk_Symmetry")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chk_Symmetry")->isEnabled());
    option("opt_TwoSided")->click();
    EXPECT_TRUE(control<QCheckBox>("chk_Symmetry")->isChecked());
    EXPECT_TRUE(g.session.TemplateParameter.SymmetricSpecs);
    // Under symmetry the lower box only repeats the upper one and takes no entry.
    EXPECT_FALSE(box("txt_LowerFixed")->isEnabled());
    EXPECT_EQ(box("txt_LowerFixed")->text(), box("txt_UpperFixed")->text());
}

TEST_F(SidednessTest, ThePhysicalLimitLabelIsShortOnASmallScreen) {
    g.session.ScreenScaleX = 0.8;
    singleSidedWithPhysicalLimit("SingleSidedUpper", 9, "#,##0");
    open("SU");
    EXPECT_EQ(control<QLabel>("LowerLimitLabel")->text(), "Phys Limit");
    // On a single side the lower row is free and carries the physical limit instead of a tolerance
    // part.
    EXPECT_FALSE(box("txt_LowerFixed")->isHidden());
    EXPECT_EQ(box("txt_LowerFixed")->text(), "9 V");
    // Changed while the worksheet is open: the label must be chosen again on the switch of side,
    // not just on opening.
    g.session.ScreenScaleX = 1;
    option("opt_SingleSidedLower")->click();
    EXPECT_EQ(control<QLabel>("LowerLimitLabel")->text(), "Physical Limit");
}

// A normal distribution is unbounded on both sides, so a physical limit has no use there and its
// row disappears.
TEST_F(SidednessTest, ANormalSingleSideHidesThePhysicalLimit) {
    open("SU");
    option("opt_SingleSidedUpper")->click();
    EXPECT_TRUE(box("txt_LowerFixed")->isHidden());
    EXPECT_TRUE(control<QLabel>("LowerLimitLabel")->isHidden());
    EXPECT_FALSE(control<QLabel>("LowerLimitLabel")->isEnabled());
}

TEST_F(SidednessTest, AllInToleranceOnASingleSideOffersNoExponential) {
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    g.analysis.records.SUParameter.PhysicalLimit = 10;
    g.analysis.records.SUParameter.PhysicalLimitEntered = true;
    g.analysis.records.SUParameter.PctInTolerance = 100;
    g.analysis.records.SUParameter.Distribution = g.analysis.records.SUParameter.LimitDistribution =
        "Uniform";
    open("SU");
    // The record already holds this side, so the click changes no limits; the menu must still be
    // right after it.
    option("opt_SingleSidedUpper")->click();
    // Item 3 is the exponential, whose tail never ends, so it cannot hold 100 % within a limit.
    // Item 7, the uniform, is bounded and can.
    EXPECT_FALSE(window_->findChild<QAction*>("mnu_Distribution(3)")->isEnabled());
    EXPECT_TRUE(window_->findChild<QAction*>("mnu_Distribution(7)")->isEnabled());
}

// A click on another side sets the physical limit to 0, as the next test shows. Opening on a
// stored side must not do that, nor drop the stored bias.
TEST_F(SidednessTest, OpeningOnAStoredSingleLowerSideKeepsItsLimitAndBias) {
    singleSidedWithPhysicalLimit("SingleSidedLower", 9.95, "#,##0.00");
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.BiasOffset = 0.001;
    s.BiasOffsetFormat = "#,##0.000";
    s.IncludeBias = true;
    open("SU");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PhysicalLimit, 9.95);
    EXPECT_TRUE(g.session.TemplateParameter.PhysicalLimitEntered);
    EXPECT_NEAR(g.session.TemplateParameter.BiasOffset, 0.001, 1e-12);
    EXPECT_TRUE(control<QCheckBox>("chk_IncludeBias")->isChecked());
    EXPECT_EQ(box("txt_LowerFixed")->text(), "9.95 V");
}

TEST_F(SidednessTest, APhysicalLimitComesBackWithItsSideAndItsDistribution) {
    singleSidedWithPhysicalLimit("SingleSidedUpper", 9, "#,##0");
    // Directly to the other side and back, and through two-sided limits.
    for (const char* via : {"opt_SingleSidedLower", "opt_TwoSided"}) {
        // The record is filled only once, so the second round opens on what the first left behind
        // and also needs the first to have restored the side and its limit there.
        open("SU");
        option(via)->click();
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PhysicalLimit, 0) << via;
        option("opt_SingleSidedUpper")->click();
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PhysicalLimit, 9) << via;
        EXPECT_TRUE(g.session.TemplateParameter.PhysicalLimitEntered) << via;
        EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "LogNormal") << via;
        EXPECT_EQ(box("txt_LowerFixed")->text(), "9 V") << via;
        EXPECT_FALSE(box("txt_LowerFixed")->isHidden()) << via;
        // Destroys the worksheet so that the next round opens a new one.
        delete window_.data();
    }
}

TEST_F(SidednessTest, WhileAnItemIsTakenAClickChangesOnlyTheOption) {
    open("SU");
    window_->setRefreshingItem(true);
    // A full copy, so that the comparisons cover each field that the record's equality looks at.
    const ParameterRecord before = g.session.TemplateParameter;
    option("opt_SingleSidedLower")->click();
    // The button itself still switches; it is the handling behind it that is held back while the
    // flag is set.
    EXPECT_TRUE(option("opt_SingleSidedLower")->isChecked());
    EXPECT_EQ(g.session.TemplateParameter, before);
    option("opt_SpecOption(2)")->click();
    EXPECT_EQ(g.session.TemplateParameter, before);
    window_->setRefreshingItem(false);
}

}  // namespace
