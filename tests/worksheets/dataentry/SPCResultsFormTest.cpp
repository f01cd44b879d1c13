// The SMPC results window over a small analysis whose bias rows come from
// the main table, with a sample for each parameter.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "app/Startup.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/dataentry/SPCResultsForm.h"

namespace {

// Gives the standard normal value below which the fraction p lies: z(0.975) is about 1.960 and
// z(0.95) about 1.645. p must lie strictly between 0 and 1, because the quantile is infinite at
// both ends.
double z(double p) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

// Holds the analysis data and the window under test. SetUp fills the groups but builds no window,
// so a test can still change the data before it calls open(), which constructs the window from
// those groups.
class SPCResultsFormTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.mainTable.MeasurementConfiguration = "Indirect";
        analysis.mainTable.ConfigurationOptionIndex = 2;
        analysis.records.SUParameter.NominalValue = session.TemplateParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = "V";
        analysis.records.SUParameter.OffsetUnits = "mV";
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.mainTable.rows[0].ErrorSourceConfidence =
            analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
        // At 95 percent, two-sided limits of 0.1 * 1.960, about 0.196, belong to a standard
        // uncertainty of 0.1, the value stored next for both sides. A test that changes the limits
        // or their unit has to keep the two in agreement.
        analysis.mainTable.rows[0].ErrorSourceLimits =
            analysis.mainTable.rows[1].ErrorSourceLimits = 0.1 * z(0.975);
        session.BiasStdUncertainty[ParameterSide::Subject] =
            session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
        // Index 0 is a filler in these lists. Index 1 belongs to the measuring side and index 2 to
        // the subject side; their counts of 5 and 11 give the 4 and 10 degrees of freedom that the
        // configuration test expects.
        analysis.samples.DataEntrySampleMean = {0, 10.2, 10.0};
        analysis.samples.DataEntrySampleCount = {0, 5, 11};
        analysis.samples.DataEntryValueCount = {0, 5, 11};
        analysis.samples.DataEntryStdUncertainty = {0, 0.02, 0.03};
        analysis.mainTable.MeanOption[0] = 1;
    }
    void open() {
        // On a second call the new window is built from the current groups before the assignment
        // destroys the old one. Child pointers taken from the earlier window must not be used
        // after that.
        w_ = std::make_unique<SPCResultsForm>(
            SPCResultsForm::partsOf(own_.groups(), TotalRowCells{}), servicesOver(own_.groups()));
        ASSERT_TRUE(w_->loaded());
    }
    QString summary(int row) const {
        return w_->findChild<SpreadGrid*>("ss_Results")->cellText(row, 2);
    }
    // Searches on each call, so after another open() it finds the box of the new window.
    QLineEdit* box() const { return w_->findChild<QLineEdit*>("ConfidenceLevelBox"); }
    // A member of the derived class is destroyed before its base classes, so the window goes while
    // the data inherited from them still exists.
    std::unique_ptr<SPCResultsForm> w_;
};

// A zero on the subject side alone keeps the window from opening, although the measuring side
// still has 0.1. The caller learns this from NotShown and the user from a single prompt; neither
// session flag is left set.
TEST_F(SPCResultsFormTest, NoSubjectBiasUncertaintyShowsNoWindow) {
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.0;
    EXPECT_EQ(ShowSPCResultsForm(own_.groups(), TotalRowCells{}, servicesOver(own_.groups()), nullptr),
              SmpcWindowEnd::NotShown);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "SMPC Not Available");
    EXPECT_FALSE(session.SmpcShowMessages);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(SPCResultsFormTest, ToleranceUnitsScaleEverythingButTheProbability) {
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    // With 1000 tolerance units to one nominal unit, 100 * 1.960 = 196 tolerance units are again
    // 0.196 nominal units. The limits therefore still match the standard uncertainty of 0.1.
    analysis.mainTable.rows[0].ErrorSourceLimits = analysis.mainTable.rows[1].ErrorSourceLimits =
        100.0 * z(0.975);
    open();
    EXPECT_EQ(w_->windowTitle(), "SMPC Analysis - Indirect Model");
    // Row 0 and column 0 stay unused so that the indices are those of resultText, which counts
    // data from 1.
    std::array<std::array<double, 8>, 3> nominal{};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 7; ++c)
            nominal[size_t(r)][size_t(c)] = ControlNumber(w_->resultText(r, c).remove("±"));
    const QString summaryBefore = summary(1) + summary(5) + summary(9);
    auto* units = w_->findChild<QComboBox*>("UnitsBox");
    units->setCurrentIndex(1);
    // The handler is called directly after the index is set; the stored index and the units text
    // below show that it took the new choice.
    w_->UnitsBox_Click();
    EXPECT_EQ(analysis.samples.SmpcUnitsIndex, 1);
    EXPECT_EQ(w_->unitsText(), "mV");
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const double shown = ControlNumber(w_->resultText(r, c).remove("±"));
            // Column 4 is the in-tolerance probability, which has no unit and must not move. A
            // bias of 0.1 V, by contrast, has to read 100 mV.
            const double expected = nominal[size_t(r)][size_t(c)] * (c == 4 ? 1.0 : 1000.0);
            // The numbers come from displayed, rounded texts, hence the relative tolerance of one
            // in a thousand. The small absolute part keeps the comparison usable when the expected
            // value is zero.
            EXPECT_NEAR(shown, expected, 1e-3 * std::fabs(expected) + 1e-9) << r << "," << c;
        }
    }
    EXPECT_EQ(summary(1) + summary(5) + summary(9), summaryBefore);
}

// The level is typed in percent but stored as a fraction, so 90 becomes 0.9. It takes effect as
// soon as the entry is made, without OK.
TEST_F(SPCResultsFormTest, ANewConfidenceLevelRescalesTheLimitsAndABadOneIsRefused) {
    open();
    const DoubleTriple before = session.SmpcBiasLimits;
    typeInto(box(), "90");
    EXPECT_DOUBLE_EQ(session.SmpcConfidenceLevel, 0.9);
    // A two-sided level of 90 percent leaves 5 percent in each tail, hence the quantile at 0.95.
    // The limits shrink by 1.645 / 1.960, about 0.839, while the standard uncertainty behind them
    // stays the same.
    const double ratio = z(0.95) / z(0.975);
    EXPECT_NEAR(session.SmpcBiasLimits[1], before[1] * ratio, 1e-12);
    EXPECT_NEAR(session.SmpcBiasLimits[2], before[2] * ratio, 1e-12);
    EXPECT_EQ(box()->text(), "90");
    const DoubleTriple at90 = session.SmpcBiasLimits;
    const QString shown = w_->resultText(2, 7);
    // Both ends, 0 and 100, are refused along with values beyond them and texts that are no
    // number. A refusal puts "90" back in the box, so each round starts from the same accepted
    // level.
    for (const char* bad : {"0", "100", "150", "word"}) {
        ui_->prompts.clear();
        typeInto(box(), bad);
        ASSERT_EQ(ui_->prompts.size(), 1u) << bad;
        EXPECT_EQ(ui_->prompts[0].text, "Confidence level must be between 0 and 100 percent");
        EXPECT_EQ(ui_->prompts[0].title, "Invalid Confidence Level");
        EXPECT_EQ(box()->text(), "90") << bad;
        EXPECT_EQ(session.SmpcBiasLimits, at90);
        EXPECT_EQ(w_->resultText(2, 7), shown);
    }
}

// Accepting the estimated true value also switches the first mean option from the fixture's 1 to
// 3.
TEST_F(SPCResultsFormTest, OkTakesTheTrueValueAndMarksOnlyRealChanges) {
    open();
    // Cleared after open(), so whatever the flag shows later was set by the steps that follow and
    // not by the opening.
    session.AnalysisChanged = false;
    w_->findChild<QCheckBox*>("ChkUseTrueValue")->setChecked(true);
    w_->mnu_Click(0);
    EXPECT_TRUE(analysis.mainTable.UseEstimatedValue);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    EXPECT_TRUE(session.AnalysisChanged);

    // Only the box's text is compared: 95 over "95.00" counts as a change.
    analysis.mainTable.UseEstimatedValue = false;
    open();
    session.AnalysisChanged = false;
    typeInto(box(), "95");
    w_->mnu_Click(0);
    EXPECT_TRUE(session.AnalysisChanged);
    open();
    session.AnalysisChanged = false;
    // OK without any entry leaves the flag alone, so merely looking at the results does not mark
    // the analysis as changed.
    w_->mnu_Click(0);
    EXPECT_FALSE(session.AnalysisChanged);
}

// The level and limits reach the session while the window is still open, so closing has to put the
// earlier values back. The check box, left ticked here, must not reach the analysis either.
TEST_F(SPCResultsFormTest, TheCloseBoxKeepsNothingTheWindowChanged) {
    open();
    const DoubleTriple limits = session.SmpcBiasLimits;
    session.AnalysisChanged = false;
    typeInto(box(), "90");
    auto* units = w_->findChild<QComboBox*>("UnitsBox");
    units->setCurrentIndex(1);
    w_->UnitsBox_Click();
    w_->findChild<QRadioButton*>("DisplayOptionButton_1")->setChecked(true);
    w_->findChild<QCheckBox*>("ChkUseTrueValue")->setChecked(true);
    w_->reject();  // the close box
    EXPECT_DOUBLE_EQ(session.SmpcConfidenceLevel, 0.95);
    EXPECT_EQ(session.SmpcBiasLimits, limits);
    EXPECT_EQ(analysis.samples.SmpcUnitsIndex, 0);
    EXPECT_EQ(analysis.samples.SmpcOptionIndex, 0);
    EXPECT_FALSE(analysis.mainTable.UseEstimatedValue);
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(SPCResultsFormTest, CopyGridGivesTheHeaderAndBothRows) {
    open();
    w_->mnu_Click(1);
    const QString text = QApplication::clipboard()->text();
    const QStringList lines = text.split("\r\n");
    // Splitting after the last CR LF yields an empty fourth element, which the final check
    // expects.
    ASSERT_EQ(lines.size(), 4);  // three lines, each ended by CR LF
    EXPECT_EQ(lines[0],
              "Parameter\tMean Value\tLower Tol Limit\tUpper Tol Limit\tIn-Tol Probability\t"
              "Estimated Bias\tBias Uncertainty\tConfidence Limit");
    EXPECT_TRUE(lines[1].startsWith("Measuring Parameter\t"));
    EXPECT_TRUE(lines[2].startsWith("Subject Parameter\t"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].split('\t').size(), 8) << i;
    EXPECT_TRUE(lines[3].isEmpty());
}

// "SU" blanks rows 6 to 8, the measuring sample, and "MTE" blanks rows 2 and 4 of the subject
// sample. Each setting needs its own open(), because the window is built for the configuration it
// finds.
TEST_F(SPCResultsFormTest, TheConfigurationDecidesWhichSampleRowsAreFilled) {
    analysis.mainTable.MeasurementConfiguration = "SU";
    open();
    for (int r : {6, 7, 8})
        EXPECT_EQ(summary(r), "") << r;
    EXPECT_TRUE(summary(2).endsWith(" V"));
    EXPECT_DOUBLE_EQ(ControlNumber(summary(2)), 10.0);
    // Degrees of freedom are one less than the sample size: 11 - 1 = 10.
    EXPECT_EQ(summary(4), "10");
    analysis.mainTable.MeasurementConfiguration = "MTE";
    open();
    EXPECT_EQ(summary(2), "");
    EXPECT_EQ(summary(4), "");
    // Row 3 is filled under "MTE" although rows 2 and 4 are blank. It shows the subject's standard
    // uncertainty in the offset units, whereas the mean in row 2 carries the nominal units.
    EXPECT_TRUE(summary(3).endsWith(" mV"));
    EXPECT_DOUBLE_EQ(ControlNumber(summary(3)), 0.03);
    EXPECT_EQ(summary(8), "4");
}

TEST_F(SPCResultsFormTest, BiasDataShowsItsDegreesOfFreedom) {
    // Size 11 gives 10 degrees of freedom. Size 1 would give 0 and size 5000 a very large number;
    // both are shown as the infinity sign.
    for (const auto& [size, text] :
         {std::pair{1.0, QString(QChar(0x221E))}, std::pair{5000.0, QString(QChar(0x221E))},
          std::pair{11.0, QString("10")}}) {
        analysis.mainTable.rows[0].ErrorSourceDefined = true;
        analysis.records.SUParameter.BiasDataMode = true;
        analysis.records.SUParameter.ErrorLimits = 0.2;
        analysis.records.SUParameter.PctInTolerance = 95.0;
        analysis.records.SUParameter.SampleSize = size;
        analysis.records.SUParameter.TwoSided = true;
        open();
        EXPECT_EQ(w_->findChild<QLabel*>("SULowerOffsetPanel")->text(), text) << size;
        EXPECT_EQ(w_->findChild<QLabel*>("Label7")->text(), "Degrees of Freedom");
    }
}

TEST_F(SPCResultsFormTest, PrintPreviewAndHelp) {
    loadReportWords(settings);
    open();
    int printed = 0;
    // Counts a copy only if its document has pages. The counter is held by reference, because the
    // printer object belongs to the code that prints and the total has to outlive it.
    class Printer final : public ReportPrinter {
    public:
        explicit Printer(int& n) : n_(n) {}
        int copies() const override { return 2; }
        bool printCopy(const ReportDocument& d) override {
            n_ += d.pageCount() > 0 ? 1 : 0;
            return true;
        }
        int& n_;
    };
    setReportPrinterHandler([&] { return std::make_unique<Printer>(printed); });
    w_->mnu_Print_Click(0);
    // The handler captures local variables by reference, so it must be removed before the test
    // ends; the same holds for the preview handler.
    setReportPrinterHandler({});
    EXPECT_EQ(printed, 2);
    bool previewed = false;
    // Section 17 is selected only while the report is being made: true inside the handler, false
    // again once the click returns. The previewed flag proves that the handler, and with it the
    // inner check, really ran.
    setPreviewHandler([&](const ReportDocument& d) {
        previewed = d.plainText().contains("SMPC Analysis Results");
        EXPECT_TRUE(session.ReportSectionSelected[17]);
    });
    w_->mnu_Print_Click(1);
    setPreviewHandler({});
    EXPECT_TRUE(previewed);
    EXPECT_EQ(session.ReportKind, "SMPC");
    EXPECT_FALSE(session.ReportSectionSelected[17]);
    ui_->prompts.clear();
    w_->mnu_Help_Click();
    w_->picInfo_Click();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("context number 154"));
    EXPECT_TRUE(ui_->prompts[1].text.contains("context number 807"));
}

// The confidence level box takes the page of the info button beside it; the
// rest of the window keeps the window's page.
TEST_F(SPCResultsFormTest, F1OpensTheConfidencePageInItsBoxAndTheWindowsElsewhere) {
    open();
    w_->show();
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"ConfidenceLevelBox", 807},
                 {"UnitsBox", 154},
                 {"SS", 154},
                 {"DisplayOptionButton_1", 154}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = w_->findChild<QWidget*>(QString::fromLatin1(c.focus));
        // A misspelt or renamed child ends the test here instead of passing a null widget on.
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
}

TEST_F(SPCResultsFormTest, Screenshots) {
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    analysis.mainTable.rows[0].ErrorSourceLimits = analysis.mainTable.rows[1].ErrorSourceLimits =
        100.0 * z(0.975);
    open();
    for (int option : {0, 1}) {
        w_->findChild<QRadioButton*>(QString("DisplayOptionButton_%1").arg(option))
            ->setChecked(true);
        w_->show();
        // Lets pending layout and paint events run, so that the image shows the display option
        // just chosen.
        QApplication::processEvents();
        const QImage shot = w_->grab().toImage();
        expectShowsWindow(*w_, shot);
        saveScreenshot(shot, option == 0 ? "smpc_measured_values.png" : "smpc_deviations.png");
    }
    // The loop ends with option 1, so these texts are the ones for deviations.
    EXPECT_EQ(w_->findChild<QLabel*>("Lbl_TrueValue")->text(), "Estimated True Deviation");
    EXPECT_EQ(w_->findChild<QCheckBox*>("ChkUseTrueValue")->text(),
              "Use for Parameter Deviation from Nominal");
}

}  // namespace
