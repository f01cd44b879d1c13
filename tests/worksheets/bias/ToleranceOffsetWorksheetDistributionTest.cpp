// The bias worksheet's Distribution menu: choosing a distribution (and the
// 100 % confidence rule of bias data), clearing it, viewing it in the plot
// window and its statistics table.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <numbers>
#include <tuple>

#include "support/Bisection.h"
#include "model/State.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

class DistributionMenuTest : public ToleranceOffsetWorksheetTest {
protected:
    QAction* item(int i) {
        return window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(i));
    }
    void choose(int i) { item(i)->trigger(); }
    int checkedItem() {
        int checked = 0;
        for (int i = 1; i <= 9; ++i)
            if (item(i)->isChecked())
                checked = checked ? -1 : i;
        return checked;
    }
    // A reference standard: u = 1 mV entered, 100 % confidence, no factor.
    void referenceStandardAtFullConfidence() {
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.BiasDataMode = true;
        s.BiasUncertainty = 0.001;
        s.BiasUncertaintyFormat = "#,##0.0000";
        s.StdUncertaintyEntered = true;
        s.ConfidenceLevel = 100;
        s.ConfidenceLevelFormat = "##0.00";
        s.CoverageFactor = 0;
        s.CoverageFactorEntered = false;
        s.PctInTolerance = 95;
        s.Distribution = s.LimitDistribution = "Uniform";
    }
};

TEST_F(DistributionMenuTest, TheMenuHoldsTheItemsWithTheirCaptions) {
    open("SU");
    const char* captions[] = {"&Normal",
                              "&Lognormal",
                              "&Exponential",
                              "&Quadratic",
                              "&Cosine",
                              "&U-shaped",
                              "Uni&form",
                              "&Triangular",
                              "&Student's t",
                              "",
                              "&View Distribution",
                              "Vie&w Statistics",
                              "",
                              "&Clear Distribution"};
    for (int i = 1; i <= 14; ++i) {
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_EQ(item(i)->isSeparator(), i == 10 || i == 13) << i;
        if (!item(i)->isSeparator()) {
            EXPECT_EQ(item(i)->text(), captions[i - 1]) << i;
        }
    }
}

TEST_F(DistributionMenuTest, ChoosingADistributionRecomputesWithIt) {
    open("SU");
    EXPECT_EQ(checkedItem(), 1);
    choose(7);
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Uniform");
    EXPECT_EQ(g.analysis.records.SUParameter.Distribution, "Uniform");
    EXPECT_EQ(checkedItem(), 7);
    // Uniform over ±10 mV holding 95 %: half-width a = 10 / 0.95 mV, u = a/√3.
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], 0.010 / 0.95 / std::sqrt(3.0),
                1e-9);
    EXPECT_NEAR(ControlNumber(caption()), 10 / 0.95 / std::sqrt(3.0), 1e-4);
    EXPECT_TRUE(caption().endsWith(" mV"));
    // A disabled item does nothing.
    ASSERT_FALSE(item(3)->isEnabled());
    choose(3);
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Uniform");
}

TEST_F(DistributionMenuTest, ClearDistributionTakesTheStoredOneAgain) {
    open("SU");
    choose(8);
    choose(14);
    // The recompute took the distribution from the store and marks it.
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Triangular");
    EXPECT_EQ(checkedItem(), 8);
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject],
                0.010 / (1 - std::sqrt(0.05)) / std::sqrt(6.0), 1e-9);
}

TEST_F(DistributionMenuTest, FullConfidenceRefusesAnUnboundedDistributionAndKeepsTheEntries) {
    referenceStandardAtFullConfidence();
    open("SU");
    ASSERT_EQ(g.session.TemplateParameter.Distribution, "Uniform");
    // No coverage factor to fall back on (as an analysis stored without one).
    g.session.TemplateParameter.CoverageFactor = 0;
    const QString confidence = box("PctConfidenceBox")->text();
    const QString u = box("txt_StdUncertainty")->text();
    int recomputes = 0;
    ToleranceOffsetWorksheet::setRecomputeProbe([&recomputes] { ++recomputes; });
    choose(1);
    EXPECT_TRUE(told("Can't have 100% confidence for the normal distribution"));
    EXPECT_EQ(ui_->prompts.back().title, "Illegal Confidence Level");
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Uniform");
    EXPECT_EQ(g.analysis.records.SUParameter.Distribution, "Uniform");
    EXPECT_EQ(recomputes, 0);
    EXPECT_EQ(g.session.TemplateParameter.ConfidenceLevel, 100);
    EXPECT_EQ(box("PctConfidenceBox")->text(), confidence);
    EXPECT_EQ(box("txt_StdUncertainty")->text(), u);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasUncertainty, 0.001);
    // A bounded distribution is taken at 100 %.
    choose(8);
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Triangular");
    EXPECT_EQ(recomputes, 1);
}

TEST_F(DistributionMenuTest, FullConfidenceWithACoverageFactorTakesTheConfidenceOfTheFactor) {
    referenceStandardAtFullConfidence();
    open("SU");
    // 100 % of a uniform distribution: k = √3.
    const double k = g.session.TemplateParameter.CoverageFactor;
    ASSERT_NEAR(k, std::sqrt(3.0), 0.01);
    choose(1);
    EXPECT_TRUE(told("Can't have 100% confidence for the normal distribution"));
    EXPECT_EQ(g.session.TemplateParameter.Distribution, "Normal");
    // The normal confidence of ±k: erf(k / √2).
    EXPECT_NEAR(g.session.TemplateParameter.ConfidenceLevel, 100 * std::erf(k / std::sqrt(2.0)),
                0.01);
}

TEST_F(DistributionMenuTest, ViewDistributionShowsThePlotAndReturnsToTheNormalMode) {
    open("SU");
    bool shown = false;
    whenModalOpens<ParameterPlot>([&shown, this](ParameterPlot* plot) {
        shown = true;
        plot->CtrlReturn_Click();
    });
    choose(11);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(control<QRadioButton>("opt_SpecOption(0)")->isEnabled());
    EXPECT_NEAR(ControlNumber(caption()), 10 / kZ975, 1e-4);
    // A missing % in-tolerance is told in that mode only, and the worksheet
    // stays in the normal mode.
    typeInto(box("txt_PctInTol"), "0");
    ui_->prompts.clear();
    choose(11);
    EXPECT_TRUE(told("Must be greater than zero."));
    EXPECT_EQ(ui_->prompts.front().title, "Percent In-Tolerance");
    ui_->prompts.clear();
    typeInto(box("txt_PctInTol"), "95");
    EXPECT_FALSE(told("Must be greater than zero."));
}

TEST_F(DistributionMenuTest, ViewDistributionEndsInTheNormalModeWhenItsRecomputeFails) {
    open("SU");
    ToleranceOffsetWorksheet::setRecomputeProbe([] { throw std::overflow_error("Overflow"); });
    choose(11);
    EXPECT_EQ(ui_->prompts.back().title, "Improper Input");
    ToleranceOffsetWorksheet::setRecomputeProbe({});
    // The next recompute shows its result in the worksheet, not in a window.
    typeInto(box("txt_UpperFixed"), "20");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(caption().isEmpty());
}

// The statistics window is handed the worksheet's groups.
class DistributionStatisticsTest : public DistributionMenuTest {};

TEST_F(DistributionStatisticsTest, ViewStatisticsShowsTheTwelveEntries) {
    open("SU");
    choose(7);
    std::vector<std::pair<QString, QString>> rows;
    bool fromTolerance = false;
    bool statusBarShown = true;
    QString title;
    whenModalOpens<QDialog>([&](QDialog* d) {
        fromTolerance = g.session.StatsFromTolerance;
        title = d->windowTitle();
        statusBarShown = d->findChild<QWidget*>("sb")->isVisible();
        for (int r = 0; r < 12; ++r)
            rows.emplace_back(d->findChild<QLabel*>(QString("pnl_LblStats_%1").arg(r))->text(),
                              d->findChild<QLabel*>(QString("pnl_Stats_%1").arg(r))->text());
        // Let the window show before its picture is taken.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 300)
            QApplication::processEvents();
        const QImage shot = qGuiApp->platformName() == QLatin1String("xcb")
                                ? d->screen()->grabWindow(0).toImage()
                                : d->grab().toImage();
        saveScreenshot(shot, QStringLiteral("bias_distribution_statistics.png"));
        d->reject();
    });
    choose(12);
    EXPECT_TRUE(fromTolerance);
    EXPECT_FALSE(g.session.StatsFromTolerance);
    EXPECT_EQ(title, "Parameter Distribution Statistics");
    EXPECT_FALSE(statusBarShown);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], std::make_pair(QString("Distribution"), QString("Uniform")));
    EXPECT_EQ(rows[3].second, "10.000 V");
    EXPECT_EQ(rows[9], std::make_pair(QString("Kurtosis Coefficient"), QString("1.8000")));
    EXPECT_EQ(rows[11].first, "Degrees of Freedom");
    // The bounds are the centre ± the fitted half-width 10 mV / 0.95.
    EXPECT_NEAR(ControlNumber(rows[5].second), 10 + 0.010 / 0.95, 1e-3);
    EXPECT_EQ(rows[7].second, caption().trimmed());
}

TEST_F(DistributionMenuTest, ScreenshotOfTheMenu) {
    open("SU");
    window_->show();
    QApplication::processEvents();
    QMenu* menu = window_->findChild<QMenu*>("mnu_DistributionList");
    menu->popup(window_->mapToGlobal(QPoint(200, 30)));
    QApplication::processEvents();
    const QImage shot = qGuiApp->platformName() == QLatin1String("xcb")
                            ? window_->screen()->grabWindow(0).toImage()
                            : menu->grab().toImage();
    saveScreenshot(shot, QStringLiteral("bias_distribution_menu.png"));
    menu->close();
    EXPECT_TRUE(menu->isEnabled());
}


// -1.1/+2 V about 10 V: Upper Fixed 2, Lower Fixed 1 + 1 % of reading.
class AsymmetricLimitsTest : public DistributionMenuTest {
protected:
    void SetUp() override {
        DistributionMenuTest::SetUp();
        asymmetric();
    }
    void asymmetric() {
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.OffsetUnits = "V";
        s.ToleranceUnitFactor = 1;
        s.UpperFixedOffset = 2;
        s.LowerFixedOffset = 1;
        s.LowerPctOfReading = 1;
        s.LowerPctOfReadingFormat = "#,##0";
        s.UpperLimitFormat = s.LowerLimitFormat = "#,##0.00000000";
        s.NominalValueFormat = "#,##0.000";
    }
    double u() { return g.session.BiasStdUncertainty[ParameterSide::Subject]; }
};

// P(-1.1 < x < 2) of a normal distribution centred on the nominal value.
double normalInTolerance(double u) {
    return 1 - 0.5 * std::erfc(2 / u / std::sqrt(2.0)) - 0.5 * std::erfc(1.1 / u / std::sqrt(2.0));
}

TEST_F(AsymmetricLimitsTest, EachDistributionGivesItsOwnUWhateverWasChosenBefore) {
    open("SU");
    EXPECT_NEAR(normalInTolerance(u()), 0.95, 1e-9);
    const double normal = u();
    // The tails the normal fit showed are the program's, not an entry: no
    // centre is fitted to them and no bias appears.
    choose(7);
    EXPECT_NEAR(u(), 1.1 / (2 * 0.95 - 1) / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(g.session.TemplateParameter.BiasOffset, 0);
    EXPECT_EQ(ControlNumber(box("ParameterBiasBox")->text()), 0);
    // Triangular on [-a, a], a < 2: only the lower tail, (a - 1.1)^2 / 2a^2 = 5 %.
    choose(8);
    EXPECT_NEAR(u(), 1.1 / (1 - std::sqrt(0.1)) / std::sqrt(6.0), 1e-9);
    choose(1);
    EXPECT_NEAR(u(), normal, 1e-12);
    EXPECT_EQ(g.session.TemplateParameter.BiasOffset, 0);
}

// U-shaped over ±2 holding 95 %: (2/π) asin(2/a) = 0.95, u = a/√2.
const double kUShapedU = 2 / std::sin(0.95 * std::numbers::pi / 2) / std::sqrt(2.0);

TEST_F(AsymmetricLimitsTest, UShapedTellsTheLimitItMakesSymmetricAndComputesWithIt) {
    open("SU");
    choose(6);
    EXPECT_TRUE(told("The U-shaped distribution needs symmetric limits: the lower limit now "
                     "takes the parts of the upper limit."));
    const ParameterRecord& t = g.session.TemplateParameter;
    EXPECT_EQ(t.LowerFixedOffset, 2);
    EXPECT_EQ(t.LowerPctOfReading, 0);
    EXPECT_NEAR(t.LowerToleranceOffset, -2, 1e-12);
    EXPECT_TRUE(control<QCheckBox>("chk_Symmetry")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chk_Symmetry")->isEnabled());
    // One choice computes the U-shaped distribution and the menu marks it.
    EXPECT_EQ(g.analysis.records.SUParameter.Distribution, "U-Shaped");
    EXPECT_NEAR(u(), kUShapedU, 1e-8);
    EXPECT_NEAR(ControlNumber(caption()), kUShapedU, 1e-4);
    EXPECT_EQ(checkedItem(), 6);
    // Limits already symmetric are not told again.
    ui_->prompts.clear();
    choose(7);
    choose(6);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AsymmetricLimitsTest, TheTwoSidesComeBackAsTheSymmetryLeftThem) {
    open("SU");
    choose(6);
    option("opt_SingleSidedUpper")->click();
    option("opt_TwoSided")->click();
    const ParameterRecord& t = g.session.TemplateParameter;
    EXPECT_EQ(t.LowerPctOfReading, 0);
    EXPECT_NEAR(t.LowerToleranceOffset, -2, 1e-12);
    EXPECT_NEAR(ControlNumber(box("txt_Offset(1)")->text()), 2, 1e-12);
    EXPECT_NEAR(u(), kUShapedU, 1e-8);
}

TEST_F(AsymmetricLimitsTest, ThePhysicalLimitTakesTypingOnALognormalSideAfterSymmetry) {
    open("SU");
    control<QCheckBox>("chk_Symmetry")->click();
    ASSERT_FALSE(box("txt_LowerFixed")->isEnabled());
    option("opt_SingleSidedUpper")->click();
    choose(2);
    EXPECT_TRUE(box("txt_LowerFixed")->isVisibleTo(window_));
    EXPECT_TRUE(box("txt_LowerFixed")->isEnabled());
}

TEST_F(AsymmetricLimitsTest, OnItsPhysicalLimitTheMenuOffersTheBoundedShapesOnly) {
    open("SU");
    option("opt_SingleSidedUpper")->click();
    choose(2);
    typeInto(box("txt_LowerFixed"), "10");
    EXPECT_EQ(g.analysis.records.SUParameter.Distribution, "Exponential");
    for (int i : {3, 4, 5, 7, 8})
        EXPECT_TRUE(item(i)->isEnabled()) << i;
    for (int i : {1, 2, 6, 9})
        EXPECT_FALSE(item(i)->isEnabled()) << i;
    EXPECT_EQ(checkedItem(), 3);
}

// Normal about the nominal value holding 95 % between -1.1 and +2, and between
// -1 and +2: Phi(2/u) + Phi(1.1/u) - 1 = 0.95 (Phi(2/u) + Phi(1/u) - 1).
constexpr double kNormal11Plus2 = 0.6636504456;
constexpr double kNormal1Plus2 = 0.6062173216;

// A pair with one side at 0 is still being entered: the side typed stays, no
// u is shown and nothing is told; the complete pair is computed.
TEST_F(AsymmetricLimitsTest, AZeroSideLeavesThePairIncompleteWithoutARefusal) {
    open("SU");
    EXPECT_NEAR(u(), kNormal11Plus2, 1e-9);
    ui_->prompts.clear();
    typeInto(box("txt_UpperFixed"), "0");
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    EXPECT_EQ(box("txt_UpperFixed")->text(), "0");
    EXPECT_EQ(g.session.TemplateParameter.UpperFixedOffset, 0);
    EXPECT_EQ(caption(), "");
    typeInto(box("txt_UpperFixed"), "2");
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    EXPECT_NEAR(u(), kNormal11Plus2, 1e-9);
    EXPECT_NEAR(ControlNumber(caption()), kNormal11Plus2, 1e-4);
}

// Fresh limits typed one box after the other, the symmetry unticked first.
TEST_F(AsymmetricLimitsTest, AsymmetricLimitsAreTypedOneBoxAfterTheOther) {
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.UpperFixedOffset = s.LowerFixedOffset = s.LowerPctOfReading = 0;
    s.UpperToleranceOffset = s.LowerToleranceOffset = 0;
    s.SymmetricSpecs = true;
    open("SU");
    auto* symmetry = control<QCheckBox>("chk_Symmetry");
    if (symmetry->isChecked())
        symmetry->click();
    ASSERT_FALSE(symmetry->isChecked());
    ui_->prompts.clear();
    typeInto(box("txt_UpperFixed"), "2");
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    EXPECT_EQ(box("txt_UpperFixed")->text(), "2");
    EXPECT_EQ(caption(), "");
    typeInto(box("txt_LowerFixed"), "1");
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    EXPECT_EQ(box("txt_UpperFixed")->text(), "2");
    EXPECT_EQ(box("txt_LowerFixed")->text(), "1");
    EXPECT_NEAR(u(), kNormal1Plus2, 1e-9);
    EXPECT_NEAR(ControlNumber(caption()), kNormal1Plus2, 1e-4);
    window_->mnu_OK_Click();
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, kNormal1Plus2, 1e-9);
}

// ±2 V about 10 V with a typed bias of 0.5 included: a normal centred on 10.5
// holding 95 % (99 %) between 8 and 12: Phi(1.5/u) + Phi(2.5/u) - 1 = p.
constexpr double kNormalBiasHalf95 = 0.8974883159;
constexpr double kNormalBiasHalf99 = 0.6442447079;

TEST_F(AsymmetricLimitsTest, ATypedBiasStaysWhenThePercentageIsTypedAgainOrAnew) {
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.LowerFixedOffset = 2;
    s.LowerPctOfReading = 0;
    s.SymmetricSpecs = true;
    open("SU");
    ASSERT_NEAR(u(), 2 / kZ975, 1e-9);
    auto* include = control<QCheckBox>("chk_IncludeBias");
    typeInto(box("ParameterBiasBox"), "0.5");
    if (!include->isChecked())
        include->click();
    ASSERT_TRUE(include->isChecked());
    EXPECT_NEAR(u(), kNormalBiasHalf95, 1e-9);
    const QString biasShown = box("ParameterBiasBox")->text();
    EXPECT_NEAR(ControlNumber(biasShown), 0.5, 1e-12);
    ui_->prompts.clear();
    // The percentage the box shows, typed again: nothing changes.
    typeInto(box("txt_PctInTol"), box("txt_PctInTol")->text());
    typeInto(box("txt_PctInTol"), "95");
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    EXPECT_EQ(box("ParameterBiasBox")->text(), biasShown);
    EXPECT_TRUE(include->isChecked());
    EXPECT_NEAR(u(), kNormalBiasHalf95, 1e-9);
    // A new percentage keeps the bias the analyst typed.
    typeInto(box("txt_PctInTol"), "99");
    EXPECT_NEAR(ControlNumber(box("ParameterBiasBox")->text()), 0.5, 1e-12);
    EXPECT_NEAR(g.session.TemplateParameter.BiasOffset, 0.5, 1e-12);
    EXPECT_NEAR(u(), kNormalBiasHalf99, 1e-9);
    window_->mnu_OK_Click();
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, kNormalBiasHalf99, 1e-9);
}

// Uniform with its fitted bias included, then one side: the side's limit is
// fitted once it is shown, with no refusal of the limits half cleared.
TEST_F(AsymmetricLimitsTest, ASingleSideAfterAnIncludedBiasTellsNothingOnTheWay) {
    struct Side {
        const char* option;
        const char* fixed;  // the one row's fixed part
        double u;           // uniform over +-a, 5 % beyond the limit
    };
    const Side sides[] = {{"opt_SingleSidedLower", "1", 1.1 / 0.9 / std::sqrt(3.0)},
                          {"opt_SingleSidedUpper", "2", 2 / 0.9 / std::sqrt(3.0)}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.option);
        open("SU");
        choose(7);
        control<QCheckBox>("chk_IncludeBias")->click();
        ASSERT_NE(ControlNumber(box("ParameterBiasBox")->text()), 0);
        ui_->prompts.clear();
        option(side.option)->click();
        EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
        EXPECT_EQ(box("txt_UpperFixed")->text(), side.fixed);
        EXPECT_NEAR(u(), side.u, 1e-9);
        EXPECT_NEAR(ControlNumber(caption()), side.u, 1e-4);
        delete window_.data();
        fillSubject();
        asymmetric();
    }
}

// The Bias box comes back from a trip to a single side as two-sided left it,
// and so does the bias itself, not the text it was shown as: fitted (Uniform
// with the bias included), emptied (a fitted bias dropped by a new
// percentage) or typed.
enum class BiasLeft { Fitted, Emptied, Typed };

class BiasAfterSidednessTest
    : public AsymmetricLimitsTest,
      public ::testing::WithParamInterface<std::tuple<const char*, BiasLeft>> {};

TEST_P(BiasAfterSidednessTest, TheBiasComesBackAsTwoSidedLeftIt) {
    const auto [side, left] = GetParam();
    open("SU");
    if (left == BiasLeft::Typed) {
        typeInto(box("ParameterBiasBox"), "0.37168");
    } else {
        choose(7);
        control<QCheckBox>("chk_IncludeBias")->click();
        ASSERT_NE(g.session.TemplateParameter.BiasOffset, 0);
        if (left == BiasLeft::Emptied)
            typeInto(box("txt_PctInTol"), "99");
    }
    const QString shown = box("ParameterBiasBox")->text();
    const double bias = g.session.TemplateParameter.BiasOffset;
    ASSERT_EQ(shown.isEmpty(), left == BiasLeft::Emptied) << shown.toStdString();
    option(side)->click();
    option("opt_TwoSided")->click();
    EXPECT_EQ(box("ParameterBiasBox")->text().toStdString(), shown.toStdString());
    EXPECT_EQ(g.session.TemplateParameter.BiasOffset, bias);
    if (left == BiasLeft::Typed)
        EXPECT_DOUBLE_EQ(bias, 0.37168);
}

std::string biasLeftName(
    const ::testing::TestParamInfo<std::tuple<const char*, BiasLeft>>& info) {
    static const char* const left[] = {"Fitted", "Emptied", "Typed"};
    return std::string(std::get<0>(info.param) + 4) +
           left[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Sides, BiasAfterSidednessTest,
    ::testing::Combine(::testing::Values("opt_SingleSidedUpper", "opt_SingleSidedLower"),
                       ::testing::Values(BiasLeft::Fitted, BiasLeft::Emptied, BiasLeft::Typed)),
    biasLeftName);

TEST_F(AsymmetricLimitsTest, ASingleSidedQuadraticOrCosineIsDrawnAsTheHalfItsUDescribes) {
    open("SU");
    option("opt_SingleSidedUpper")->click();
    for (int i : {4, 5}) {
        choose(i);
        const DistributionCurve& c = g.session.ParameterCurve[ParameterSide::Subject];
        // The plot starts at the nominal value and ends just past the half-width.
        EXPECT_NEAR(c.XMin, 10, 1e-9) << i;
        EXPECT_GT(c.XMax, 10 + g.analysis.bias.SUDistributionHalfWidth) << i;
        EXPECT_GE(g.analysis.bias.SUDistributionHalfWidth, 2) << i;
    }
}

// The u of each distribution the menu offers for two-sided limits L below and
// U above the nominal value 10 at 95 %, centred on the nominal value: worked
// out here from each distribution's own form, by bisection where it has no
// closed form.
double referenceU(int item, double L, double U) {
    const double p = 0.95;
    const double pi = std::numbers::pi;
    const auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    // A bounded shape over [-a, a]: its cdf and u = k a.
    const auto bounded = [&](std::function<double(double, double)> cdf, double k) {
        const auto F = [&](double x, double a) {
            return x <= -a ? 0.0 : x >= a ? 1.0 : cdf(x, a);
        };
        const double a = bisect(std::min(L, U), 100.0,
                                [&](double a) { return F(U, a) - F(-L, a) - p; });
        return k * a;
    };
    switch (item) {
        case 1:
            return bisect(0.01, 100.0, [&](double s) { return Phi(U / s) - Phi(-L / s) - p; });
        case 2: {
            // The origin q below the lower limit: 2.5 % beyond each limit and
            // the mode on the nominal value.
            const double z = 1.959963984540054;
            const auto sigma = [&](double q) {
                return (std::log(10 + U - q) - std::log(10 - L - q)) / (2 * z);
            };
            const auto mu = [&](double q) {
                return (std::log(10 + U - q) + std::log(10 - L - q)) / 2;
            };
            const double q = bisect(-1000.0, 10 - L - 1e-9, [&](double q) {
                return mu(q) - sigma(q) * sigma(q) - std::log(10 - q);
            });
            const double s2 = sigma(q) * sigma(q);
            return std::sqrt(std::exp(s2) - 1) * std::exp(mu(q) + s2 / 2);
        }
        case 4:
            return bounded([](double x, double a) { return 0.5 + 3 * x / (4 * a) -
                                                           x * x * x / (4 * a * a * a); },
                           1 / std::sqrt(5.0));
        case 5:
            return bounded([pi](double x, double a) { return 0.5 + x / (2 * a) +
                                                             std::sin(pi * x / a) / (2 * pi); },
                           std::sqrt(1.0 / 3 - 2 / (pi * pi)));
        case 6:
            return bounded([pi](double x, double a) { return 0.5 + std::asin(x / a) / pi; },
                           1 / std::sqrt(2.0));
        case 7:
            return bounded([](double x, double a) { return (x + a) / (2 * a); },
                           1 / std::sqrt(3.0));
        case 8:
            return bounded([](double x, double a) {
                               return x < 0 ? (a + x) * (a + x) / (2 * a * a)
                                            : 1 - (a - x) * (a - x) / (2 * a * a);
                           },
                           1 / std::sqrt(6.0));
    }
    return 0.0;
}

// The items the Distribution menu offers for two-sided limits.
const int kTwoSidedItems[] = {1, 2, 4, 5, 6, 7, 8};

class DistributionAfterDistributionTest
    : public AsymmetricLimitsTest,
      public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(DistributionAfterDistributionTest, GivesTheReferenceUAndNoBias) {
    const auto [previous, chosen] = GetParam();
    open("SU");
    const QString biasAtOpening = box("ParameterBiasBox")->text();
    ASSERT_EQ(ControlNumber(biasAtOpening), 0);
    ASSERT_TRUE(item(previous)->isEnabled());
    choose(previous);
    ASSERT_TRUE(item(chosen)->isEnabled());
    choose(chosen);
    // The U-shaped distribution made the limits symmetric (and said so);
    // Normal, the distribution of the opening, chosen back gives the limits
    // back as they were.
    const bool back = chosen == 1 && previous != 1;
    const bool symmetric = (previous == 6 && !back) || chosen == 6;
    const double L = symmetric ? 2.0 : 1.1;
    // On symmetric limits a lognormal with equal tails has its origin at
    // minus infinity: it is the normal distribution, and the menu says so.
    const int computed = symmetric && chosen == 2 ? 1 : chosen;
    const double reference = referenceU(computed, L, 2.0);
    EXPECT_NEAR(u(), reference, 1e-8 * reference);
    EXPECT_NEAR(ControlNumber(caption()), reference, 1e-4);
    // No bias appears: the box shows the stored bias 0 as the opening did.
    EXPECT_EQ(g.session.TemplateParameter.BiasOffset, 0);
    EXPECT_EQ(box("ParameterBiasBox")->text(), biasAtOpening);
    EXPECT_EQ(checkedItem(), computed);
}

std::string pairName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    static const char* const names[] = {"",       "Normal",  "Lognormal", "Exponential",
                                        "Quadratic", "Cosine", "UShaped",   "Uniform",
                                        "Triangular"};
    return std::string(names[std::get<1>(info.param)]) + "After" + names[std::get<0>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPair, DistributionAfterDistributionTest,
                         ::testing::Combine(::testing::ValuesIn(kTwoSidedItems),
                                            ::testing::ValuesIn(kTwoSidedItems)),
                         pairName);

// The point z in half-widths beyond which a tail holds t, found by halving
// [0, 1] on the shape's tail probability (which falls from 1/2 to 0).
double tailPoint(double (*tail)(double), double t) {
    double lo = 0, hi = 1;
    for (int n = 0; n < 200; ++n) {
        const double m = (lo + hi) / 2;
        (tail(m) > t ? lo : hi) = m;
    }
    return lo;
}

struct TypedTailCase {
    const char* name;
    int item;
    double (*tail)(double);  // P(x > z) on [-1, 1]
    double uPerHalfWidth;
};

const TypedTailCase kTypedTailCases[] = {
    {"Quadratic", 4, [](double z) { return (2 - 3 * z + z * z * z) / 4; }, 1 / std::sqrt(5.0)},
    {"Cosine", 5,
     [](double z) {
         return (1 - z) / 2 - std::sin(std::numbers::pi * z) / (2 * std::numbers::pi);
     },
     std::sqrt(1.0 / 3 - 2 / (std::numbers::pi * std::numbers::pi))},
};

class TypedTailTest : public AsymmetricLimitsTest,
                      public ::testing::WithParamInterface<TypedTailCase> {};

// A lower tail of 1 % typed and none above: the distribution reaches from
// its 1 % point at -1.1 to its edge at +2, so a (z + 1) = 3.1 and the centre
// moves to z a - 1.1. The worksheet shows the u it hands on.
TEST_P(TypedTailTest, ALowerTailWithNoneAboveShowsTheUItHandsOn) {
    const TypedTailCase& c = GetParam();
    open("SU");
    choose(c.item);
    typeInto(box("txt_PctInTail(0)"), "1");
    const double z = tailPoint(c.tail, 0.01);
    const double a = 3.1 / (z + 1);
    const double reference = a * c.uPerHalfWidth;
    EXPECT_NEAR(u(), reference, 1e-8);
    EXPECT_NEAR(ControlNumber(caption()), reference, 1e-4);
    EXPECT_NEAR(g.analysis.bias.SUDistributionHalfWidth, a, 1e-8);
    EXPECT_NEAR(ControlNumber(box("ParameterBiasBox")->text()), z * a - 1.1, 1e-6);
    EXPECT_TRUE(ui_->prompts.empty());
    window_->mnu_OK_Click();
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, reference, 1e-8);
}

// No distribution of these shapes holds a tail of one half or more beyond a
// limit: the entry is refused and never stored. The box, the tails, the
// % in-tolerance and u are as before, and OK hands on that u.
TEST_P(TypedTailTest, AnUpperTailOfHalfOrMoreIsRefusedAndNotKept) {
    open("SU");
    choose(GetParam().item);
    const ParameterRecord& t = g.session.TemplateParameter;
    const double before = u();
    ASSERT_GT(before, 0);
    const QString tailText = box("txt_PctInTail(1)")->text();
    const QString shown = caption();
    const auto tails = t.PctInTail;
    const double pct = t.PctInTolerance;
    const QString bias = box("ParameterBiasBox")->text();
    const bool included = control<QCheckBox>("chk_IncludeBias")->isChecked();
    ui_->prompts.clear();
    typeInto(box("txt_PctInTail(1)"), "60");
    // Told once, and nothing else is asked of the analyst.
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"No distribution with these tolerance limits and "
                                   "in-tolerance probability was found."});
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), tailText);
    EXPECT_EQ(box("ParameterBiasBox")->text(), bias);
    EXPECT_EQ(control<QCheckBox>("chk_IncludeBias")->isChecked(), included);
    EXPECT_EQ(t.PctInTail, tails);
    EXPECT_EQ(g.analysis.records.SUParameter.PctInTail, tails);
    EXPECT_NEAR(t.PctInTolerance, pct, 1e-12);
    EXPECT_NEAR(u(), before, 1e-12);
    EXPECT_EQ(caption(), shown);
    window_->mnu_OK_Click();
    EXPECT_FALSE(isOpen());
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, before, 1e-12);
}

// After a lower tail of 1 % was typed and taken, a refused upper tail brings
// back that fit, not the one before it.
TEST_P(TypedTailTest, ARefusedTailKeepsTheTailTypedBeforeIt) {
    const TypedTailCase& c = GetParam();
    open("SU");
    choose(c.item);
    typeInto(box("txt_PctInTail(0)"), "1");
    const double z = tailPoint(c.tail, 0.01);
    const double reference = 3.1 / (z + 1) * c.uPerHalfWidth;
    const QString bias = box("ParameterBiasBox")->text();
    typeInto(box("txt_PctInTail(1)"), "60");
    EXPECT_TRUE(told("No distribution with these tolerance limits and in-tolerance probability "
                     "was found."));
    EXPECT_NEAR(u(), reference, 1e-8);
    EXPECT_EQ(box("ParameterBiasBox")->text(), bias);
    EXPECT_EQ(ControlNumber(box("txt_PctInTail(0)")->text()), 1);
    window_->mnu_OK_Click();
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, reference, 1e-8);
}

// Single-sided, a tail of one half or more leaves no % in-tolerance above
// 50 %: told so, and the tail is not kept either.
TEST_P(TypedTailTest, ASingleSidedTailOfHalfOrMoreIsNotKept) {
    open("SU");
    option("opt_SingleSidedUpper")->click();
    choose(GetParam().item);
    const double before = u();
    ASSERT_GT(before, 0);
    const QString tailText = box("txt_PctInTail(1)")->text();
    const ParameterRecord& t = g.session.TemplateParameter;
    const auto tails = t.PctInTail;
    typeInto(box("txt_PctInTail(1)"), "60");
    EXPECT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), tailText);
    EXPECT_EQ(t.PctInTail, tails);
    EXPECT_NEAR(t.PctInTolerance, 95, 1e-12);
    EXPECT_NEAR(u(), before, 1e-12);
    window_->mnu_OK_Click();
    ASSERT_FALSE(results_.empty());
    EXPECT_NEAR(results_.back().stdUncertainty, before, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TypedTailTest, ::testing::ValuesIn(kTypedTailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DistributionStatisticsTest, ATwoSidedLognormalIsDescribedFromItsFittedOrigin) {
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.OffsetUnits = "V";
    s.ToleranceUnitFactor = 1;
    s.UpperFixedOffset = 2;
    s.LowerFixedOffset = 1;
    s.LowerPctOfReading = 1;
    s.NominalValueFormat = "#,##0.000000";
    open("SU");
    choose(2);
    std::vector<QString> values;
    whenModalOpens<QDialog>([&](QDialog* d) {
        for (int r = 0; r < 12; ++r)
            values.push_back(d->findChild<QLabel*>(QString("pnl_Stats_%1").arg(r))->text());
        d->reject();
    });
    choose(12);
    ASSERT_EQ(values.size(), 12u);
    const double origin = g.analysis.records.SUParameter.PhysicalLimit;
    const double sigma = g.session.BiasPlotData[ParameterSide::Subject].LognormalShape;
    ASSERT_GT(origin, 6);
    ASSERT_LT(origin, 8.9);
    // The fit holds 2.5 % below each limit: the origin and shape reproduce them.
    const double mu = std::log(10 - origin) + sigma * sigma;
    const auto cdf = [&](double x) {
        return 0.5 * std::erfc(-(std::log(x - origin) - mu) / sigma / std::sqrt(2.0));
    };
    EXPECT_NEAR(cdf(8.9), 0.025, 1e-6);
    EXPECT_NEAR(1 - cdf(12), 0.025, 1e-6);
    EXPECT_NEAR(ControlNumber(values[2]), origin + std::exp(mu + sigma * sigma / 2), 1e-6);
    EXPECT_NEAR(ControlNumber(values[4]), origin + std::exp(mu), 1e-6);
    EXPECT_NEAR(ControlNumber(values[6]), origin, 1e-6);
}

}  // namespace
namespace {

// Uniform on -1.1/+2 at 95 %: with the fitted bias included, then unticked.
// Without the bias the uniform is centred on 10 with 5 % below 8.9: a = 1.1 / 0.9.
TEST_F(AsymmetricLimitsTest, UntickingTheBiasPlotsTheCentredUniformWithoutARefusal) {
    open("SU");
    choose(7);
    auto* include = control<QCheckBox>("chk_IncludeBias");
    include->click();
    ASSERT_TRUE(include->isChecked());
    ASSERT_NEAR(u(), 0.9419925445, 1e-9);
    ui_->prompts.clear();
    include->click();
    EXPECT_TRUE(promptTexts().empty()) << promptTexts().front().toStdString();
    const double a = 1.1 / 0.9;
    EXPECT_NEAR(u(), a / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(ControlNumber(caption()), a / std::sqrt(3.0), 1e-4);
    EXPECT_NEAR(g.analysis.bias.SUDistributionHalfWidth, a, 1e-9);
    const ParameterCurveInput curve = parameterCurveInput(g.analysis, g.session, ParameterSide::Subject);
    EXPECT_EQ(curve.density.distribution, "Uniform");
    EXPECT_NEAR(curve.density.halfWidth, a, 1e-9);
    EXPECT_NEAR(curve.centre, 10, 1e-12);
}

}  // namespace
