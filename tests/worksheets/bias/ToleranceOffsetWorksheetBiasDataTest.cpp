// The specification options of the bias worksheet and the bias data of a
// reference standard or containment limits, as the analyst enters them.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <boost/math/distributions/students_t.hpp>

#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

// The tests prepare the store, g.analysis.records.SUParameter, before open("SU"), then click or
// type in the window and read back the widgets, the store and the working copy,
// g.session.TemplateParameter. A record prepared after opening would test a window that was filled
// from other values.
class SpecificationPanelTest : public ToleranceOffsetWorksheetTest {
protected:
    // A reference standard in volts, normal, with no sample size.
    void referenceStandard() {
        ParameterRecord& s = g.analysis.records.SUParameter;
        // The two flags together name the kind of data: mode and option both true are containment
        // limits, mode alone is a reference standard, and mode false is a toleranced parameter.
        s.BiasDataMode = true;
        s.BiasDataOption = false;
        // Zero for u, k, the confidence and the sample size leaves the record blank, so a result
        // comes from what the test types or sets afterwards.
        s.BiasUncertainty = 0;
        s.BiasUncertaintyFormat = "#,##0.0";
        s.CoverageFactor = 0;
        s.ConfidenceLevel = 0;
        s.ConfidenceLevelFormat = "##0.00";
        s.PctInTolerance = 0;
        s.SampleSize = 0;
        s.AnalysisCategory = "A";
    }
    QAction* distributionItem(int i) {
        return window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(i));
    }
    QGroupBox* group(const QString& name) { return control<QGroupBox>(name); }
};

// The three options are taken in one window without reopening, so each switch starts from what the
// one before left. Leftovers of the bias data, such as wording, locked buttons or colours, would
// show in the tolerance at the end.
TEST_F(SpecificationPanelTest, ContainmentLimitsThenAReferenceStandardThenTheToleranceAgain) {
    g.analysis.records.SUParameter.SymmetricSpecs = true;
    g.analysis.records.SUParameter.AnalysisCategory = "A";
    g.analysis.records.SUParameter.ErrorLimits = 0.02;
    g.analysis.records.SUParameter.ErrorLimitsFormat = "#,##0.000";
    open("SU");
    option("opt_SpecOption(2)")->click();
    EXPECT_TRUE(g.session.TemplateParameter.BiasDataMode);
    EXPECT_TRUE(g.session.TemplateParameter.BiasDataOption);
    // With containment limits the limit is the input and u is worked out from it, so the u box
    // takes no typing.
    EXPECT_TRUE(box("txt_StdUncertainty")->isReadOnly());
    EXPECT_TRUE(option("opt_Category(1)")->isChecked());
    EXPECT_FALSE(option("opt_Category(0)")->isEnabled());
    EXPECT_FALSE(option("opt_Category(2)")->isEnabled());
    EXPECT_EQ(g.analysis.records.SUParameter.AnalysisCategory, "B");
    EXPECT_TRUE(box("txt_ExpandedUncertainty")->text().startsWith(QStringLiteral("\u00B1 ")))
        << box("txt_ExpandedUncertainty")->text().toStdString();
    EXPECT_TRUE(box("txt_ExpandedUncertainty")->text().endsWith(" V"));
    EXPECT_EQ(group("pnl_StandardData")->title(), "  Containment Limit Data");
    EXPECT_EQ(control<QLabel>("pnl_PctConfLbl")->text(), "% Containment");
    EXPECT_EQ(control<QLabel>("Lbl_PctInTol")->text(),
              "Percent Containment at Time of Measurement");
    EXPECT_TRUE(control<QPushButton>("CmdSampleSize")->isEnabled());
    // The frame colour tells which data applies: white for a frame in use, light grey for one that
    // is not. Frame 3 is grey under containment limits and turns white again with the tolerance.
    EXPECT_EQ(frameColour(14), QColor(255, 255, 255));
    EXPECT_EQ(frameColour(3), QColor(230, 230, 230));
    // Switching to bias data shows limits, in the working copy and the store.
    EXPECT_TRUE(g.session.TemplateParameter.TolDisplay);
    EXPECT_TRUE(g.analysis.records.SUParameter.TolDisplay);

    option("opt_SpecOption(1)")->click();
    EXPECT_FALSE(g.session.TemplateParameter.BiasDataOption);
    EXPECT_FALSE(box("txt_StdUncertainty")->isReadOnly());
    // The containment option had closed two of the categories. They open again, but the choice
    // stays at "B": the "A" set before opening was overwritten in the store and is not brought
    // back.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(control<QRadioButton>(QStringLiteral("opt_Category(%1)").arg(i))->isEnabled());
    EXPECT_TRUE(option("opt_Category(1)")->isChecked());  // the store's
    EXPECT_FALSE(control<QPushButton>("CmdSampleSize")->isEnabled());
    EXPECT_FALSE(box("txt_ExpandedUncertainty")->text().startsWith(QStringLiteral("\u00B1")));
    EXPECT_EQ(control<QLabel>("pnl_PctConfLbl")->text(), "% Confidence");

    option("opt_SpecOption(0)")->click();
    EXPECT_FALSE(g.session.TemplateParameter.BiasDataMode);
    // The tolerance of ±10 mV survived both switches. It is shown in the nominal units, so 10 mV
    // reads 0.010.
    EXPECT_EQ(box("txt_UpperFixed")->text(), "0.010");
    EXPECT_EQ(box("txt_LowerFixed")->text(), "0.010");
    EXPECT_TRUE(control<QCheckBox>("chk_Symmetry")->isChecked());
    EXPECT_TRUE(option("opt_SpecCombo(1)")->isEnabled());
    EXPECT_EQ(frameColour(3), QColor(255, 255, 255));
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.010, 1e-12);
    // The caption is worked out from the tolerance again, in mV: 10 / 1.96 = 5.102.
    EXPECT_NEAR(ControlNumber(caption()), 10 / kZ975, 1e-4);
}

// A record can carry the containment mark while its bias mode is off. The option button and the
// group title follow the mark, the frame colours follow the mode, so here containment is checked
// while the tolerance frame is white.
TEST_F(SpecificationPanelTest, AStoredContainmentMarkWithoutBiasDataShowsTheToleranceFrames) {
    g.analysis.records.SUParameter.BiasDataOption = true;
    g.analysis.records.SUParameter.BiasDataMode = false;
    open("SU");
    EXPECT_TRUE(option("opt_SpecOption(2)")->isChecked());
    EXPECT_EQ(group("pnl_StandardData")->title(), "  Containment Limit Data");
    EXPECT_EQ(frameColour(3), QColor(255, 255, 255));
    EXPECT_EQ(frameColour(14), QColor(230, 230, 230));
    EXPECT_FALSE(box("txt_PctInTail(1)")->isHidden());
}

// 5000 is the largest size kept. 5001 counts as no sample size, so 0 is held and the box is empty.
// A size of 10 with degrees of freedom shown reads 10 - 1 = 9, while the working copy still holds
// 10.
TEST_F(SpecificationPanelTest, SampleSizesBeyondTheInfiniteOnesAreNone) {
    struct Case {
        double stored;
        bool dofShown;
        double kept;
        const char* shown;
    } cases[] = {{5000, false, 5000, "5000"}, {5001, false, 0, ""}, {10, true, 10, "9"}};
    for (const Case& c : cases) {
        // The old window goes before the records are written, so the next open() reads this case
        // and the previous window has no chance to write into it.
        if (window_)
            delete window_.data();
        referenceStandard();
        g.analysis.records.SUParameter.SampleSize = c.stored;
        g.analysis.records.SUParameter.SampleSizeFormat = "#,##0";
        g.session.ParameterDegFreedomOption[ParameterSide::Subject] = c.dofShown;
        open("SU");
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.SampleSize, c.kept) << c.stored;
        EXPECT_EQ(box("txt_SampleSize")->text().remove(','), c.shown) << c.stored;
        EXPECT_EQ(option("optDegFreedom(1)")->isChecked(), c.dofShown);
    }
}

// With SpecOption 2 the boxes for the fixed and percent parts are hidden. txt_LowerFixed is left
// out of the counted names, because it shows the physical limit when one is entered for a
// LogNormal distribution.
TEST_F(SpecificationPanelTest, OtherDefineShowsOnlyTheLogNormalPhysicalLimit) {
    g.analysis.records.SUParameter.SpecOption = 2;
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedUpper";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedUpper = true;
    g.analysis.records.SUParameter.UpperToleranceOffset = 0.01;
    for (const char* distribution : {"LogNormal", "Normal"}) {
        if (window_)
            delete window_.data();
        g.analysis.records.SUParameter.Distribution =
            g.analysis.records.SUParameter.LimitDistribution = distribution;
        g.analysis.records.SUParameter.PhysicalLimitEntered =
            distribution == QStringLiteral("LogNormal");
        // The value is set in both passes, so for Normal it is not a missing number that keeps the
        // box hidden but the cleared entered flag and the distribution.
        g.analysis.records.SUParameter.PhysicalLimit = 9;
        open("SU");
        int shown = 0;
        for (const char* name :
             {"txt_UpperFixed", "txt_UpperPctReading", "txt_UpperPctScale", "txt_UpperPctRange",
              "txt_LowerPctReading", "txt_LowerPctScale", "txt_LowerPctRange"})
            shown += box(name)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 0) << distribution;
        EXPECT_EQ(!box("txt_LowerFixed")->isHidden(),
                  g.analysis.records.SUParameter.PhysicalLimitEntered)
            << distribution;
        EXPECT_EQ(frameColour(5), QColor(230, 230, 230));
        EXPECT_EQ(frameColour(11), QColor(255, 255, 255));
    }
}

TEST_F(SpecificationPanelTest, TheCategoryMarksTheBiasRowOnly) {
    referenceStandard();
    open("SU");
    // Read after opening, so a change made by the opening itself is not put down to the category
    // buttons.
    const double environment = g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag,
                 stress = g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag;
    // The flag of row 0 is -1 for "B" alone. "A,B" does not count as Type B and gives 0.
    option("opt_Category(2)")->click();
    EXPECT_EQ(g.analysis.records.SUParameter.AnalysisCategory, "A,B");
    EXPECT_EQ(g.session.TemplateParameter.AnalysisCategory, "A,B");
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceTypeBFlag, 0);
    option("opt_Category(1)")->click();
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceTypeBFlag, -1);
    EXPECT_EQ(g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag, environment);
    EXPECT_EQ(g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag, stress);
}

// The limit is L = u k = 0.5 x 2 = 1 around the nominal value 10, so the upper limit is 11. The
// confidence is 2Φ(2) - 1, and the working copy holds it as rounded for the box, 95.45, not as
// 95.44997.
TEST_F(SpecificationPanelTest, AStandardUncertaintyAndACoverageFactorGiveTheLimitAndConfidence) {
    referenceStandard();
    g.analysis.records.SUParameter.PctInTolerance = 95;  // at the time of measurement
    open("SU");
    typeInto(box("txt_StdUncertainty"), "0.5");
    typeInto(box("txt_CoverageFactor"), "2");
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 1, 1e-12);
    EXPECT_NEAR(ControlNumber(box("txt_ExpandedUncertainty")->text()), 1, 1e-12);
    EXPECT_EQ(box("PctConfidenceBox")->text(), "95.45");
    EXPECT_NEAR(g.session.TemplateParameter.ConfidenceLevel, 95.45, 1e-12);
    EXPECT_NEAR(g.analysis.records.SUParameter.UpperLimit, 11, 1e-12)
        << g.analysis.records.SUParameter.UpperLimit;
    // The core reads the limit at the confidence at the time of measurement.
    EXPECT_NEAR(g.session.BiasStdUncertainty[ParameterSide::Subject], 1 / kZ975, 1e-9);
    EXPECT_TRUE(ui_->prompts.empty());
}

// The reverse of a typed u: here the limit is the input. 0.020 at 95 % gives 0.020 / 1.96 =
// 0.0102, which is held with three decimals as 0.010.
TEST_F(SpecificationPanelTest, AContainmentLimitGivesTheStandardUncertainty) {
    referenceStandard();
    g.analysis.records.SUParameter.BiasDataOption = true;
    g.analysis.records.SUParameter.ConfidenceLevel = 95;
    g.analysis.records.SUParameter.PctInTolerance = 95;
    open("SU");
    typeInto(box("txt_ExpandedUncertainty"), "0.020");
    EXPECT_FALSE(g.session.TemplateParameter.StdUncertaintyEntered);
    EXPECT_EQ(box("txt_ExpandedUncertainty")->text(), QStringLiteral("\u00B1 0.020 V"));
    // u = L / z(0.975), held with the limit's decimals.
    EXPECT_NEAR(g.session.TemplateParameter.BiasUncertainty, 0.010, 1e-12);
    // Half a unit of the third decimal is allowed, as the box shows the rounded u: 0.010 against
    // 0.0102.
    EXPECT_NEAR(ControlNumber(box("txt_StdUncertainty")->text()), 0.020 / kZ975, 5e-4);
    EXPECT_NEAR(g.session.TemplateParameter.ErrorLimits, 0.020, 1e-12);
    EXPECT_NEAR(g.analysis.records.SUParameter.LowerLimit, 9.98, 1e-12);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Size 10 uses Student's t with 10 - 1 = 9 degrees of freedom, k = 2.262. Size 0, which is none,
// and size 5000 use the normal quantile, k = 1.960. With u = 0.5 the limits are 1.131 and 0.980.
TEST_F(SpecificationPanelTest, AConfidenceGivesTheCoverageFactorOfItsSampleSize) {
    namespace bm = boost::math;
    struct Case {
        const char* sampleSize;
        double k;
    } cases[] = {
        {"10", bm::quantile(bm::students_t(9), 0.975)},
        {"0", 1.959963984540054},
        {"5000", 1.959963984540054},
    };
    for (const Case& c : cases) {
        if (window_)
            delete window_.data();
        referenceStandard();
        open("SU");
        typeInto(box("txt_StdUncertainty"), "0.5");
        typeInto(box("txt_SampleSize"), c.sampleSize);
        typeInto(box("PctConfidenceBox"), "95");
        EXPECT_NEAR(g.session.TemplateParameter.CoverageFactor, c.k, 1e-9) << c.sampleSize;
        EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.5 * c.k, 1e-9)
            << c.sampleSize;
        // The normal cases have k = 1.96 and the t case 2.262, so k > 2 picks the case in which
        // item 9 must be checked.
        EXPECT_EQ(distributionItem(9)->isChecked(), c.k > 2) << c.sampleSize;
    }
}

TEST_F(SpecificationPanelTest, TheSampleSizeBoxShowsInfinityAndSwitchesToDegreesOfFreedom) {
    referenceStandard();
    open("SU");
    QLineEdit* n = box("txt_SampleSize");
    for (const char* typed : {"0", "-3", "5000", "7000"}) {
        // The infinity sign has to appear while the box is still being edited. The value held is
        // checked only after leaveField().
        typeInto(n, typed, false);
        EXPECT_EQ(n->text(), QStringLiteral("\u221E")) << typed;
        leaveField(n);
        // No sample size: normal statistics.
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.SampleSize, 0) << typed;
    }
    option("optDegFreedom(1)")->click();
    // In this mode the number typed is degrees of freedom: 9 is held as sample size 9 + 1 = 10,
    // and switching the display back and forth shows 10 and 9 again.
    typeInto(n, "9");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.SampleSize, 10);
    option("optDegFreedom(0)")->click();
    EXPECT_EQ(n->text(), "10");
    option("optDegFreedom(1)")->click();
    EXPECT_EQ(n->text(), "9");
    EXPECT_TRUE(g.session.DegFreedomOption);
    typeInto(n, "1");
    option("optDegFreedom(0)")->click();
    // A sample size of 1 has 1 - 1 = 0 degrees of freedom, so the box is blank after the switch.
    typeInto(n, "1");
    option("optDegFreedom(1)")->click();
    EXPECT_EQ(n->text(), "");
}

TEST_F(SpecificationPanelTest, RefusedCoverageFactorsAndConfidences) {
    referenceStandard();
    g.analysis.records.SUParameter.CoverageFactor = 2;
    g.analysis.records.SUParameter.CoverageFactorFormat = "#,##0.0";
    g.analysis.records.SUParameter.CoverageFactorEntered = true;
    g.analysis.records.SUParameter.BiasUncertainty = 0.5;
    g.analysis.records.SUParameter.StdUncertaintyEntered = true;
    open("SU");
    typeInto(box("txt_CoverageFactor"), "-1");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Can't be less than zero.");
    EXPECT_EQ(box("txt_CoverageFactor")->text(), "2.0");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.CoverageFactor, 2);
    // Zero is not kept either: the box and the working copy return to 2, and the confidence stays
    // that of k = 2.
    typeInto(box("txt_CoverageFactor"), "0");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.CoverageFactor, 2);
    EXPECT_EQ(box("txt_CoverageFactor")->text(), "2.0");
    EXPECT_EQ(box("PctConfidenceBox")->text(), "95.45");

    ui_->prompts.clear();
    typeInto(box("PctConfidenceBox"), "150");
    EXPECT_TRUE(told("Confidence level must be between 0 and 100"));
    // Only the range is checked here, not which confidence is kept after the refusal.
    EXPECT_LE(g.session.TemplateParameter.ConfidenceLevel, 100);

    // 100 % is no confidence of a normal distribution: marked while told.
    ui_->prompts.clear();
    QColor during;
    // The yellow mark lasts only while the message is open, so the colour has to be read from
    // inside the message callback.
    ui_->duringMessage = [&] { during = box("PctConfidenceBox")->palette().color(QPalette::Base); };
    typeInto(box("PctConfidenceBox"), "95");
    typeInto(box("PctConfidenceBox"), "100");
    // The callback refers to the local variable during, so it is taken off as soon as the colour
    // has been read.
    ui_->duringMessage = {};
    ASSERT_TRUE(told("Can't have 100% confidence for the normal distribution"));
    EXPECT_EQ(ui_->prompts.back().title, "Illegal Confidence Level");
    EXPECT_EQ(during, QColor(255, 255, 128));
    EXPECT_EQ(box("PctConfidenceBox")->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(frameColour(16), QColor(255, 255, 255));
    EXPECT_EQ(box("PctConfidenceBox")->text(), "95");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ConfidenceLevel, 95);
}

// A uniform distribution ends at u√3, so 100 % is a proper confidence for it, where the normal
// distribution refuses it. k is 1.732 and the limit 0.5 x 1.732 = 0.866.
TEST_F(SpecificationPanelTest, AllOfABlankDistributionIsUniform) {
    referenceStandard();
    g.analysis.records.SUParameter.Distribution = g.analysis.records.SUParameter.LimitDistribution =
        "";
    open("SU");
    typeInto(box("txt_StdUncertainty"), "0.5");
    typeInto(box("PctConfidenceBox"), "100");
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(g.session.TemplateParameter.LimitDistribution, "Uniform");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ConfidenceLevel, 100);
    EXPECT_NEAR(g.session.TemplateParameter.CoverageFactor, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.5 * std::sqrt(3.0), 1e-12);
}

// 99 is refused at a confidence of 95. The box then falls back to the value held before, but no
// higher than the confidence: 97 becomes 95.00 and 90 stays 90.00. The message speaks of
// confidence or containment by the kind of data.
TEST_F(SpecificationPanelTest, APctInToleranceMayNotExceedTheConfidence) {
    struct Case {
        bool containment;
        double accepted;
        const char* shown;
        const char* text;
    } cases[] = {
        {false, 97, "95.00", "Percent in-tolerance can't be greater than the % Confidence."},
        {false, 90, "90.00", "Percent in-tolerance can't be greater than the % Confidence."},
        {true, 97, "95.00", "Percent in-tolerance can't be greater than the % Containment."},
    };
    for (const Case& c : cases) {
        if (window_)
            delete window_.data();
        // Two of the cases expect the same message, so the prompts of the case before must not be
        // there to be found.
        ui_->prompts.clear();
        referenceStandard();
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.BiasDataOption = c.containment;
        s.BiasUncertainty = 0.5;
        s.StdUncertaintyEntered = true;
        s.ConfidenceLevel = 95;
        s.ConfidenceLevelFormat = "##0.00";
        s.PctInTolerance = c.accepted;
        s.PctInToleranceFormat = "##0.00";
        open("SU");
        typeInto(box("txt_PctInTol"), "99");
        ASSERT_TRUE(told(c.text)) << c.accepted;
        EXPECT_EQ(ui_->prompts.back().title, "Unallowed Input");
        EXPECT_EQ(box("txt_PctInTol")->text(), c.shown) << c.accepted;
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance,
                         ControlNumber(QString(c.shown)));
    }
}

TEST_F(SpecificationPanelTest, TextThatIsNoNumberIsRefusedInEveryBox) {
    referenceStandard();
    g.analysis.records.SUParameter.BiasUncertainty = 0.5;
    g.analysis.records.SUParameter.StdUncertaintyEntered = true;
    g.analysis.records.SUParameter.CoverageFactor = 2;
    g.analysis.records.SUParameter.CoverageFactorFormat = "#,##0";
    g.analysis.records.SUParameter.CoverageFactorEntered = true;
    open("SU");
    for (const char* name : {"txt_StdUncertainty", "txt_CoverageFactor", "PctConfidenceBox",
                             "txt_SampleSize", "txt_ExpandedUncertainty", "txt_PctInTol"}) {
        ui_->prompts.clear();
        // Whole copies, so the comparison below also covers fields that have nothing to do with
        // the box.
        const ParameterRecord store = g.analysis.records.SUParameter;
        const ParameterRecord working = g.session.TemplateParameter;
        QLineEdit* b = box(name);
        const QString before = b->text();
        typeInto(b, "abc");
        // Exactly one: putting the old text back must not raise a second message.
        ASSERT_EQ(ui_->prompts.size(), 1u) << name;
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry") << name;
        EXPECT_EQ(b->text(), before) << name;
        EXPECT_EQ(g.analysis.records.SUParameter, store) << name;
        EXPECT_EQ(g.session.TemplateParameter, working) << name;
    }
}

}  // namespace

namespace {

// The worksheet in each specification option and on single-sided lower
// limits, for a person to look at.
TEST_F(SpecificationPanelTest, Screenshots) {
    struct Shot {
        const char* file;
        const char* option;
    } shots[] = {
        {"bias_worksheet_toleranced.png", "opt_SpecOption(0)"},
        {"bias_worksheet_reference_standard.png", "opt_SpecOption(1)"},
        {"bias_worksheet_containment.png", "opt_SpecOption(2)"},
        {"bias_worksheet_single_lower.png", "opt_SingleSidedLower"},
    };
    g.analysis.records.SUParameter.UpperPctOfReading =
        g.analysis.records.SUParameter.LowerPctOfReading = 0.05;
    g.analysis.records.SUParameter.UpperPctOfReadingFormat =
        g.analysis.records.SUParameter.LowerPctOfReadingFormat = "#,##0.00";
    g.analysis.records.SUParameter.BiasUncertainty = 0.005;
    g.analysis.records.SUParameter.BiasUncertaintyFormat = "#,##0.000";
    g.analysis.records.SUParameter.StdUncertaintyEntered = true;
    g.analysis.records.SUParameter.CoverageFactor = 2;
    g.analysis.records.SUParameter.CoverageFactorFormat = "#,##0.0";
    g.analysis.records.SUParameter.CoverageFactorEntered = true;
    g.analysis.records.SUParameter.SampleSize = 12;
    g.analysis.records.SUParameter.SampleSizeFormat = "#,##0";
    g.analysis.records.SUParameter.AnalysisCategory = "A,B";
    for (const Shot& s : shots) {
        if (window_)
            delete window_.data();
        open("SU");
        window_->resize(1280, 800);
        // The records are not reset between shots, and the containment shot comes just before this
        // one. The tolerance option is therefore chosen first, since the single-sided limits
        // belong to it.
        if (QString(s.option) == "opt_SingleSidedLower")
            option("opt_SpecOption(0)")->click();
        option(s.option)->click();
        // Pending layout and paint events have to run before the window is grabbed, or the picture
        // could show the state before the click.
        QApplication::processEvents();
        const QImage shot = window_->grab().toImage();
        saveScreenshot(shot, QString::fromLatin1(s.file));
        EXPECT_FALSE(caption().isEmpty() && QString(s.option) == "opt_SpecOption(0)");
    }
}

}  // namespace
namespace {

// A reference standard's typed u, coverage factor and sample size, its
// confidence taken as the in-tolerance probability: the bias uncertainty
// handed on is the u typed, not its limit read back through the confidence
// rounded to the two decimals shown.
TEST_F(SpecificationPanelTest, ATypedStandardUncertaintyIsHandedOnAsTyped) {
    // With u = 0.05 and k = 2 the limit is 0.10 and the confidence 95.44997 %, shown as 95.45.
    // Going back from 0.10 through 95.45 % would divide by about 2.0000024 and give 0.04999994
    // instead of 0.05.
    struct Case {
        const char *u, *k, *sampleSize;
        double value;
    } cases[] = {{"0.05", "1", "31", 0.05}, {"0.01", "1", "21", 0.01}, {"0.05", "2", "0", 0.05},
                 {"0.2", "1.5", "0", 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u + std::string(" k ") + c.k + " n " + c.sampleSize);
        if (window_)
            delete window_.data();
        referenceStandard();
        open("SU");
        typeInto(box("txt_StdUncertainty"), c.u);
        typeInto(box("txt_CoverageFactor"), c.k);
        typeInto(box("txt_SampleSize"), c.sampleSize);
        window_->mnu_OK_Click();
        // Compared without a tolerance: the session and the stored record have to hold the very
        // number typed.
        EXPECT_EQ(g.session.BiasStdUncertainty[ParameterSide::Subject], c.value);
        EXPECT_EQ(g.analysis.records.SUParameter.BiasUncertainty, c.value);
    }
}

}  // namespace
