// The sample statistics window: the whole sample and the selection of the
// sample its opener hands it, the normality test run from it, Copy All and
// the parameter distribution view of the bias worksheet.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <cmath>

#include "DataEntryFixture.h"
#include "model/State.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestLocale.h"
#include "support/WidgetDriving.h"
#include "ui/EntryHelpers.h"
#include "worksheets/dataentry/ViewStats.h"

namespace {

// A test reaches the window in one of two ways: through the worksheet's Statistics menu, where a
// handler reads the modal window, or by building ViewStats directly over sample_, which handSample
// fills.
class ViewStatsTest : public DataEntryTemplateTest {
protected:
    static QString panel(QWidget* w, const QString& name) {
        auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // What the opener hands the window.
    StatsViewInputs sample_;
    // A whole sample of n values handed as the data entry worksheet hands it.
    void handSample(const std::vector<double>& x) {
        // Starting from fresh inputs keeps settings of an earlier sample out. The sample needs at
        // least two values, since the spread below divides by n - 1.
        sample_ = StatsViewInputs{};
        StatsViewInputs& v = sample_;
        const int n = int(x.size());
        double m = 0, s = 0;
        for (double d : x)
            m += d;
        m /= n;
        for (double d : x)
            s += (d - m) * (d - m);
        s = std::sqrt(s / (n - 1));
        v.StatsViewValue1 = n;
        v.StatsViewTotalCount = n;
        v.StatsViewCenter = m;
        v.StatsViewValue4 = s;
        v.StatsViewNominal = 10.0;
        v.StatsViewNominalUnits = "V";
        v.StatsViewDeviationUnits = "V";
        // Index 0 is a placeholder, so value i of the sample stands at index i.
        v.StatsViewData = {0.0};
        for (double d : x)
            v.StatsViewData.append(d);
    }
    static void grabAndSave(QWidget& w, const QString& name) {
        // The window must be shown and its pending events handled before the picture is taken, so
        // that its layout is in place. The picture is checked before it is saved.
        w.show();
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, name);
    }
};

TEST_F(ViewStatsTest, TheSelectionOfTheWorksheetShowsItsValuesMeanAndSpread) {
    // Row r holds 10 + 0.01 (r - 1), so the selected rows 3 to 7 hold 10.02 to 10.06.
    values(2, 12, 10.0, 0.01);
    open();
    grid_->SetSelection(1, 3, 1, 7);
    QString count, mean, sd, start, end;
    int selected = -1;
    // The handler has to be in place before the menu click, because the modal window keeps that
    // click from returning until it is closed. The figures are therefore copied into locals while
    // the window is open, and mnu_Click(0) ends it.
    whenModalOpens<ViewStats>([&](ViewStats* d) {
        count = panel(d, "pnl_CellStats_0");
        mean = panel(d, "pnl_CellStats_1");
        sd = panel(d, "pnl_CellStats_3");
        start = d->findChild<QLineEdit*>("StartBox")->text();
        end = d->findChild<QLineEdit*>("EndBox")->text();
        selected = d->testSelectedCells();
        d->mnu_Click(0);
    });
    w_->mnu_Statistics_Click(0);
    EXPECT_EQ(count, "5");
    EXPECT_EQ(start, "3");
    EXPECT_EQ(end, "7");
    // Values 10.02 to 10.06: mean 10.04, SD sqrt(0.001 / 4).
    EXPECT_EQ(mean, "10.0400");
    EXPECT_EQ(sd, "0.0158 V");
    EXPECT_EQ(selected, 1);
}

// The selection's shape comes from its deviations: ten readings of an
// 8.5-digit voltmeter (exact decimal arithmetic: s 2.0655911e-8, skewness
// 0.89865317, kurtosis 3.2033203125), with the nominal at 0 and at 10, also
// with the option that shows the uncertainty of the mean.
TEST_F(ViewStatsTest, TheSelectionsShapeOfAnEightDigitSampleIsItsOwn) {
    struct Case {
        double nominal;
        bool meanUncertainty;
    } cases[] = {{0.0, false}, {10.0, false}, {10.0, true}};
    // Values near 10 have cubes near 1000, where neighbouring doubles lie about 1e-13 apart, while
    // the cubed deviations from the mean are near 1e-23. Sums of raw powers would lose the shape
    // entirely, so the nominal of 0 is the hard case and must give the same figures as 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nominal);
        analysis.records.SUParameter.NominalValue = c.nominal;
        analysis.records.SUParameter.NominalValueFormat = "0.00000000";
        analysis.samples.DataEntryUseMeanUncertainty[2] = c.meanUncertainty ? -1 : 0;
        storeRows(2, {{"10.00001234"}, {"10.00001235"}, {"10.00001233"}, {"10.00001231"},
                      {"10.00001233"}, {"10.00001231"}, {"10.00001234"}, {"10.00001238"},
                      {"10.00001233"}, {"10.00001232"}});
        open();
        grid_->SetSelection(1, 1, 1, 10);
        QString count, skewness, kurtosis, wholeSkewness;
        whenModalOpens<ViewStats>([&](ViewStats* d) {
            count = panel(d, "pnl_CellStats_0");
            skewness = panel(d, "pnl_CellStats_4");
            kurtosis = panel(d, "pnl_CellStats_5");
            wholeSkewness = panel(d, "pnl_DistrStats_4");
            d->mnu_Click(0);
        });
        w_->mnu_Statistics_Click(0);
        EXPECT_EQ(count, "10");
        // In units of the last digit the deviations from the mean 33.4 have cubes summing to
        // 71.28; divided by n - 1 = 9 and by 2.0656 cubed this is 0.8987.
        EXPECT_EQ(skewness, "0.8987");
        // The fourth powers sum to 524.832; over 9 and over 2.0656 to the fourth this is 3.2033.
        // The 3 of a normal distribution is not subtracted.
        EXPECT_EQ(kurtosis, "3.2033");
        // The selection covers the whole sample, so both skewness figures agree; the whole
        // sample's panel shows three decimals and the selection's four.
        EXPECT_EQ(wholeSkewness, "0.899");
        delete w_;
    }
}

// The window shows the statistics as closely as the worksheet's display
// precision does, and a small spread with two significant digits at least,
// never "0.0000" for 0.000004925.
TEST_F(ViewStatsTest, TheFiguresKeepTheWorksheetsPrecisionAndASpreadItsDigits) {
    struct Case {
        const char* precision;
        QString mean, sd;
    } cases[] = {{"9", "10.000010000", "0.000004925 V"}, {"2", "10.0000", "0.0000049 V"}};
    // Precision 9 gives the mean nine decimals. Precision 2 still gives it four, and there the
    // spread gets seven decimals, the fewest that show two significant digits of 0.000004925.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        // Ten values 10.00001 + c (k - 4.5), k = 0..9: s = c sqrt(82.5 / 9) = 0.000004925.
        const double step = 0.000004925 / std::sqrt(82.5 / 9.0);
        QList<QStringList> rows;
        // The step is about 1.6e-6, so thirteen decimals keep some seven digits of it, and typing
        // the values as text does not disturb the spread's fourth digit.
        for (int k = 0; k < 10; ++k)
            rows.append({QString::number(10.00001 + step * (k - 4.5), 'f', 13)});
        storeRows(2, rows);
        open();
        enter("txt_DispPrecision", QString::fromLatin1(c.precision));
        grid_->SetSelection(1, 1, 1, 10);
        QString mean, sd, selectedSd;
        whenModalOpens<ViewStats>([&](ViewStats* d) {
            mean = panel(d, "pnl_DistrStats_1");
            sd = panel(d, "pnl_DistrStats_3");
            selectedSd = panel(d, "pnl_CellStats_3");
            d->mnu_Click(0);
        });
        w_->mnu_Statistics_Click(0);
        EXPECT_EQ(mean, c.mean + " V");
        EXPECT_EQ(sd, c.sd);
        // Rows 1 to 10 are the whole sample, so the selection's spread must read exactly like the
        // sample's.
        EXPECT_EQ(selectedSd, c.sd);
        delete w_;
    }
}

TEST_F(ViewStatsTest, ASingleSelectedValueFormsNoSelectionFigures) {
    values(2, 12, 10.0, 0.01);
    open();
    grid_->SetSelection(1, 4, 1, 4);
    QString count, copied;
    int selected = -1;
    whenModalOpens<ViewStats>([&](ViewStats* d) {
        count = panel(d, "pnl_CellStats_0");
        selected = d->testSelectedCells();
        copied = d->copyAllText();
        d->mnu_Click(0);
    });
    w_->mnu_Statistics_Click(0);
    // The panel is empty rather than "0", and the copied text begins directly with the whole
    // sample's section.
    EXPECT_EQ(count, "");
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(copied.startsWith("Sample Distribution Statistics:\nSample Size\t12\n"));
}

TEST_F(ViewStatsTest, TheStandardDeviationOfTheMeanShowsAsTheSamplesSpread) {
    handSample(std::vector<double>(25, 10.0));
    // With the option at -1 the handed 0.2 is the standard deviation of the mean, and the window
    // multiplies it by the root of the sample size: 0.2 x sqrt(25) = 1. It replaces the 0 that
    // handSample computes for 25 equal values.
    sample_.StatsViewOption = -1;
    sample_.StatsViewValue4 = 0.2;
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    EXPECT_EQ(panel(&w, "pnl_DistrStats_3"), "1.0000 V");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_0"), "25");
    EXPECT_EQ(w.findChild<QLineEdit*>("txt_Confidence")->text(), "95.00");
    EXPECT_EQ(w.statusText(), "  Ready...");
    // A unit factor of 0 is taken as 1.
    EXPECT_EQ(w.sample().StatsViewUnitFactor, 1.0);
    // The confidence shows, and reads back, as the region writes numbers.
    ScopedRegion german(Region::German, &settings);
    ViewStats g(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    EXPECT_EQ(g.findChild<QLineEdit*>("txt_Confidence")->text(), "95,00");
}

TEST_F(ViewStatsTest, RunTestShowsTheCellsStatisticAndVerdicts) {
    // 60 values: eight cells of equal probability, five degrees of freedom.
    std::vector<double> x;
    // The half step keeps p between 1/120 and 119/120, so the quotient and its logarithm stay
    // finite at both ends.
    for (int i = 1; i <= 60; ++i) {
        const double p = (i - 0.5) / 60.0;
        // Logistic quantiles: all distinct, near enough to normal.
        x.push_back(10.0 + 0.01 * std::log(p / (1 - p)));
    }
    handSample(x);
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    w.findChild<QPushButton*>("cmd_RunTest")->click();
    // The 95 % quantile of chi-square with 5 degrees of freedom (published table: 11.070).
    EXPECT_EQ(panel(&w, "pnl_DistrStats_15"), "11.07");
    const QString overall = panel(&w, "pnl_DistrStats_7");
    // The test does not fix which verdict comes out, just that one of the two is shown; the same
    // holds for the three single tests below.
    EXPECT_TRUE(overall == "Accepted" || overall == "Rejected") << overall.toStdString();
    for (const char* p : {"pnl_DistrStats_10", "pnl_DistrStats_13", "pnl_DistrStats_16"}) {
        const QString v = panel(&w, p);
        EXPECT_TRUE(v == "Accepted" || v == "Rejected") << p;
    }
    EXPECT_FALSE(panel(&w, "pnl_DistrStats_8").isEmpty());
    auto* ss = w.findChild<SpreadGrid*>("ss");
    // The outer cells reach to infinity; each expects 60 / 8 values.
    EXPECT_EQ(ss->cellText(1, 1), QStringLiteral("-") + QChar(0x221E));
    EXPECT_EQ(ss->cellText(8, 2), QString(QChar(0x221E)));
    // The cells join without gaps: the upper limit of the first is the lower limit of the second.
    EXPECT_EQ(ss->cellText(1, 2), ss->cellText(2, 1));
    double observed = 0;
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(ss->cellText(r, 3), "7.50") << r;
        observed += ss->cellText(r, 4).toDouble();
    }
    // Each value falls into one cell, so the counts add up to the sample size. Whole numbers this
    // small are exact in a double and may be compared directly.
    EXPECT_EQ(observed, 60.0);
    EXPECT_EQ(ss->cellText(9, 3), "");
    EXPECT_EQ(w.statusText(), "  Ready...");
    // Copy All: label TAB value lines, each ending in a line feed alone.
    w.mnu_Click(1);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_FALSE(copied.contains('\r'));
    EXPECT_TRUE(copied.contains("\nNormality Test Histogram:\n"));
    EXPECT_TRUE(copied.contains("Chi-Square Critical Value\t11.07\n"));
    // The text must repeat the verdict read from the panel above, so window and clipboard cannot
    // disagree.
    EXPECT_TRUE(
        copied.endsWith("Normality Test Result\t" + overall + "\nConfidence Level (%)\t95.00\n"));
    grabAndSave(w, "sample_statistics_after_run_test.png");
}

TEST_F(ViewStatsTest, AConfidenceOfHundredLeavesSkewnessAndKurtosisUntested) {
    std::vector<double> x;
    for (int i = 1; i <= 60; ++i)
        x.push_back(10.0 + 0.001 * i);
    handSample(x);
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    auto* box = w.findChild<QLineEdit*>("txt_Confidence");
    box->setText("100");
    w.cmd_RunTest_Click();
    // At 100 % skewness and kurtosis get no verdict and the chi-square critical value stays empty,
    // so the overall verdict equals the one in pnl_DistrStats_16.
    EXPECT_EQ(panel(&w, "pnl_DistrStats_10"), "Not Tested");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_13"), "Not Tested");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_15"), "");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_7"), panel(&w, "pnl_DistrStats_16"));
    EXPECT_EQ(ui_->prompts.back().title, "Excessive Confidence Level");
}

TEST_F(ViewStatsTest, FewerThanFiftyValuesKeepTheOverallVerdictAndGrid) {
    // 37 and 49 have no common factor, so the remainders run through 0 to 48 once each in mixed
    // order: 49 distinct values, one short of the fifty needed.
    std::vector<double> x;
    for (int i = 1; i <= 49; ++i)
        x.push_back(10.0 + 0.001 * ((i * 37) % 49));
    handSample(x);
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    w.cmd_RunTest_Click();
    EXPECT_EQ(ui_->prompts.front().title, "Insuficient Sample");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_7"), "");
    EXPECT_EQ(panel(&w, "pnl_DistrStats_16"), "");
    EXPECT_FALSE(panel(&w, "pnl_DistrStats_10").isEmpty());
    // A last filled row of 0 means that the histogram grid was left empty, while the skewness
    // verdict above was still given.
    EXPECT_EQ(LastFilledRow(w.findChild<SpreadGrid*>("ss"), 1), 0);
}

TEST_F(ViewStatsTest, TheBiasWorksheetsDistributionShowsTwelveFiguresOnly) {
    // This flag makes the window take its texts from the twelve StatsSettings of the session
    // instead of from the sample handed to it.
    session.StatsFromTolerance = true;
    for (int i = 0; i < 12; ++i)
        session.StatsSettings[size_t(i)] = QString("value %1").arg(i);
    session.StatsSettings[5] = QString(QChar(0x221E));
    session.StatsSettings[6] = "- " + QString(QChar(0x221E));
    session.TemplateParameter.LimitDistribution = "Student's t";
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    EXPECT_TRUE(w.distributionView());
    EXPECT_EQ(w.windowTitle(), "Parameter Distribution Statistics");
    EXPECT_EQ(panel(&w, "pnl_LblStats_6"), "Lower Bound");
    EXPECT_EQ(panel(&w, "pnl_Stats_6"), "- " + QString(QChar(0x221E)));
    EXPECT_EQ(panel(&w, "pnl_Stats_11"), "value 11");
    // A child of a hidden window reports itself as not visible, so without showing the window
    // first the checks below would pass whatever the view does.
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.findChild<QStatusBar*>("sb")->isVisible());
    for (const char* f :
         {"frm_DistrStats", "frm_CellStats", "frm_NormStats", "frm_TestStats", "frm_TestHistogram"})
        EXPECT_FALSE(w.findChild<QWidget*>(f)->isVisible()) << f;
    const QString copied = w.copyAllText();
    EXPECT_TRUE(copied.startsWith("\nDistribution\tvalue 0\nPopulation Bias\tvalue 1\n"));
    grabAndSave(w, "parameter_distribution_statistics.png");
    // Left set, the flag would turn a later window over this session into the distribution view as
    // well.
    session.StatsFromTolerance = false;
}

// The Help menu, and F1 in any box (none has a page of its own).
TEST_F(ViewStatsTest, HelpAndF1OpenTopicThirty) {
    handSample(std::vector<double>(12, 10.0));
    ViewStats w(ViewStats::partsOf(groups_), sample_, servicesOver(groups_));
    w.mnu_Click(3);
    // This has to stop the test on failure, because the next line reads the first prompt.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("context number 30"));
    w.show();
    for (const char* name : {"StartBox", "txt_Confidence", "ss"}) {
        SCOPED_TRACE(name);
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), 30);
    }
}

}  // namespace
