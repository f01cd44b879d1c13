/*
 * Drives the parameter template window by its control names, as the subject template (screen 4)
 * and as the measuring template (screen 5), and checks the step-state functions on plain records.
 * A window test fills analysis.records, the store, and then calls open(), which loads the record
 * into session.TemplateParameter, the working copy behind the boxes. Later checks compare the box
 * text, the working copy and the store, because an edit may reach one of them and not the next.
 * Where a test runs several rounds, resetGroups() comes first and the records are filled again
 * after it. Messages are collected in ui_->prompts, which is cleared after open() where a test
 * counts what one action says.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QLineEdit>

#include "core/CombinedUncertainty.h"
#include "screens/ProcedureSteps.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/ContextHelpKeys.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"

namespace {

// Runs the four combinations of template and data mode. The mode decides the specification heading
// and which panels show, while the template decides the other headings and the command that leads
// to the opposite template.
TEST_F(ParameterTemplateTest, HeadingsFollowTheParameterAndItsMode) {
    // The leading blanks, the line break and the ampersand belong to the compared texts. In a Qt
    // menu text the ampersand marks the shortcut letter, and text() returns it with the rest.
    struct Case {
        int screen;
        bool biasData;
        const char *unit, *parameter, *tolerances, *step0, *goTo;
    } cases[] = {
        {4, false, "  Subject Unit Identification", "  Subject Parameter Identification",
         "  Subject Parameter Specification Data", "Identify the\nSubject Unit",
         "&Measuring Parameter Template"},
        {5, false, "  Measuring Unit Identification", "  Measuring Parameter Identification",
         "  Measuring Parameter Specification Data", "Identify the\nMeasuring Unit",
         "Subject &Parameter Template"},
        {4, true, "  Subject Unit Identification", "  Subject Parameter Identification",
         "  Subject Parameter Bias Uncertainty Data", "Identify the\nSubject Unit",
         "&Measuring Parameter Template"},
        {5, true, "  Measuring Unit Identification", "  Measuring Parameter Identification",
         "  Measuring Parameter Bias Uncertainty Data", "Identify the\nMeasuring Unit",
         "Subject &Parameter Template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerances);
        // The reset has to come before the record is filled. Without it, a value left by the case
        // before could satisfy the checks of this one.
        resetGroups();
        ParameterRecord p = twoSidedSpec();
        // The conditional in the next statement yields a reference to a record, so the assignment
        // writes into the store itself: screen 4 fills SUParameter, and screen 5 fills
        // MTEParameter.
        p.BiasDataMode = c.biasData;
        (c.screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter) = p;
        ParameterTemplate& w = open(c.screen);
        EXPECT_EQ(text("pnl_Unit_Hdr"), c.unit);
        EXPECT_EQ(text("pnl_Parameter_Hdr"), c.parameter);
        EXPECT_EQ(text("pnl_Tolerances_Hdr"), c.tolerances);
        EXPECT_EQ(text("pnl_StepLabel(0)"), c.step0);
        EXPECT_EQ(w.mnu_GoTo5->text(), c.goTo);
        EXPECT_EQ(w.ShownSide, c.screen == 4 ? ParameterSide::Subject : ParameterSide::Measuring);
        // The side index is 0 for the subject and 1 for the measuring parameter. The bias rows of
        // the main table, checked in the last test here, use the same two numbers.
        EXPECT_EQ(session.ActiveParameterIndex, c.screen == 4 ? 0 : 1);
        EXPECT_EQ(session.TemplateParameter.ParameterName, "DC Voltage");
        // The bias panels show for bias data only; the component grid for a specification.
        EXPECT_EQ(control<QWidget>("stdLabelPanel")->isVisibleTo(&w), c.biasData);
        // isVisibleTo() asks whether the control would show if the window were shown. isVisible()
        // would be false for every control as long as the window itself is hidden.
        EXPECT_EQ(control<QWidget>("frm_Category")->isVisibleTo(&w), c.biasData);
        EXPECT_EQ(control<QWidget>("UpperFixedPanel")->isVisibleTo(&w), !c.biasData);
        EXPECT_EQ(control<QWidget>("ExpandedUncertaintyBox")->isVisibleTo(&w), c.biasData);
        // Option 0 is the specification and option 1 the bias data. The name is picked from the
        // mode, so the button that is looked up is the one that has to be on.
        EXPECT_EQ(control<QRadioButton>(c.biasData ? "opt_TolOption(1)" : "opt_TolOption(0)")
                      ->isChecked(),
                  true);
        // Gives each combination its own picture, for example ParameterTemplate_MTE_bias.png for
        // screen 5 with bias data.
        const QString shot = QStringLiteral("ParameterTemplate_%1_%2.png")
                                 .arg(c.screen == 4 ? "SU" : "MTE")
                                 .arg(c.biasData ? "bias" : "limits");
        // The byte array made by toLatin1() lives until the end of this statement, so the pointer
        // is valid during the call and not after it.
        shoot(shot.toLatin1().constData());
    }
}

// Shows one specification under both display options. The stored fixed part reads 5.0 in tolerance
// units and 0.0050 in nominal units. Texts are compared and not numbers, because the count of
// decimals is part of the conversion.
TEST_F(ParameterTemplateTest, DisplayConversionsOfTheSpecification) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.DisplayUnitOption = 1;  // tolerance units
    open(4);
    EXPECT_EQ(text("UpperFixedBox"), "5.0");
    EXPECT_EQ(text("UpperPctReadingBox"), "10");  // 0.0010 % is 10 ppm
    EXPECT_TRUE(control<QRadioButton>("ReadingOption(1)")->isChecked());
    // The loaded window shows the tails one decimal finer than the 95.00 in-tolerance.
    EXPECT_EQ(text("PctInToleranceBox"), "95.00");
    EXPECT_EQ(text("txt_PctInTail(0)"), "2.500");
    EXPECT_EQ(text("txt_PctInTail(1)"), "2.500");
    // The working copy holds half of what lies outside the tolerance in each tail: (100 - 95) / 2
    // = 2.5.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTail[0], 2.5);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTail[1], 2.5);
    EXPECT_EQ(text("NominalValueBox"), "10.000 V");

    resetGroups();
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.DisplayUnitOption = 0;  // nominal units
    // With these units the reading part is shown as the percentage itself, 0.0010, where the first
    // half of the test showed 10.
    analysis.records.SUParameter.PctOfReadingUnits = "pct";
    analysis.records.SUParameter.MeasurementArea = "DC Voltage";
    analysis.records.MeasurementArea = "DC Voltage";  // factor 1000: three digits between the units
    open(4);
    // The offset of 3 also explains the decimals of the next line: 5.0 has one decimal, and 1 + 3
    // = 4 gives 0.0050.
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 3);
    EXPECT_EQ(text("UpperFixedBox"), "0.0050");
    EXPECT_EQ(text("UpperPctReadingBox"), "0.0010");
    // 5 mV and 0.0010 % of 10 V: 0.0051 V, with the decimals its parts ask for.
    EXPECT_EQ(text("UpperOffsetBox"), "0.0051000");
    EXPECT_EQ(text("pnl_OffsetUnits(0)"), "V");

    // The template copy's offset is reset with its session.
    session.TemplateParameter.UnitDigitOffset = 9;
    // Confirms that the 9 was really written. The 0 expected after the reset then comes from the
    // reset and not from a write that had no effect.
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 9);
    resetGroups();
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, 0);
}

// The single-sided layout reuses the controls of the two-sided one, so a control's name does not
// tell what it shows. The row of the Upper boxes carries the lower part, and LowerFixedBox carries
// the physical limit.
TEST_F(ParameterTemplateTest, SingleSidedLowerShowsTheLowerPartsAndThePhysicalLimit) {
    ParameterRecord p = twoSidedSpec();
    p.ToleranceCategory = "SingleSidedLower";
    // The sidedness is held three times, as the category text and as two flags. All of them are
    // set together so that the record does not contradict itself.
    p.TwoSided = false;
    p.SingleSidedLower = true;
    // The two parts differ, 7 and 3, so the text of the single row tells which of them was taken.
    p.LowerFixedOffset = 7;
    p.UpperFixedOffset = 3;
    p.PhysicalLimit = 0;
    p.PhysicalLimitFormat = "#,##0.0";
    p.DisplayUnitOption = 1;
    analysis.records.SUParameter = p;
    ParameterTemplate& w = open(4);
    EXPECT_EQ(text("pnl_Label(26)"), "Lower Limit");
    EXPECT_EQ(text("pnl_Label(27)"), "Physical Limit");
    EXPECT_EQ(text("pnl_Label(29)"), "Lower % OOT");
    EXPECT_EQ(text("UpperFixedBox"), "7.0");  // the lower part in the single row
    EXPECT_EQ(text("LowerFixedBox"), "0.0");  // the physical limit
    // The second row of percentages and the first tail box belong to the two-sided layout and go
    // away with it. The symmetry choice is disabled too, since there is one limit left.
    EXPECT_FALSE(control<QWidget>("LowerPctReadingPanel")->isVisibleTo(&w));
    EXPECT_FALSE(control<QWidget>("pnl_PctInTail(0)")->isVisibleTo(&w));
    EXPECT_FALSE(control<QWidget>("chk_Symmetry")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("SingleLowerOption")->isChecked());
    // With one limit the whole 5 % outside the 95 % lies in one tail. It is shown in the box with
    // index 1, for a lower limit as well.
    EXPECT_EQ(text("txt_PctInTail(1)"), "5.00");
    shoot("ParameterTemplate_SU_singlelower.png");
}

// -1.1/+2 V about 10 V at 95 % in tolerance, its tails 2.5 % each, as the
// bias worksheet leaves a uniform distribution.
ParameterRecord asymmetricSpec() {
    ParameterRecord p = twoSidedSpec();
    p.OffsetUnits = "V";
    // The tolerance units are volts like the nominal units, so the factor between them is 1.
    p.ToleranceUnitFactor = 1;
    p.UpperFixedOffset = 2;
    p.UpperFixedOffsetFormat = "#,##0";
    p.LowerFixedOffset = 1;
    p.LowerFixedOffsetFormat = "#,##0";
    p.UpperPctOfReading = 0;
    p.LowerPctOfReading = 1;
    p.LowerPctOfReadingFormat = "#,##0";
    p.PctOfReadingUnits = "pct";
    // Offsets and limits are written out to agree with the parts above. Upper: 2 V fixed and
    // nothing of the reading give +2 and 12 V. Lower: 1 V fixed and 1 % of 10 V, which is 0.1 V,
    // give -1.1 and 8.9 V. A change to a part has to be carried through to these four lines.
    p.UpperToleranceOffset = 2;
    p.LowerToleranceOffset = -1.1;
    p.UpperLimit = 12;
    p.LowerLimit = 8.9;
    p.PctInTolerance = 95;
    p.PctInToleranceFormat = "#,##0";
    // The tails hold 2.5 while their format has no decimals. The side-change test below still
    // expects the box to read 2.5, so the format alone does not decide the text.
    p.PctInTail = {2.5, 2.5};
    p.PctInTailFormat = {"#,##0", "#,##0"};
    p.Distribution = p.LimitDistribution = "Uniform";
    return p;
}

// Tails that leave no % in-tolerance between 0 and 100 are refused with it:
// the tail box, the working copy and the store keep the tail before.
TEST_F(ParameterTemplateTest, ATailWhoseInToleranceIsRefusedIsNotKept) {
    analysis.records.MeasurementArea = "Electrical";
    analysis.records.SUParameter = asymmetricSpec();
    open(4);
    // The shown texts are read from the open window and not written out, so the test asks that
    // they stay the same whatever format they have.
    const QString tailText = text("txt_PctInTail(0)");
    const QString pctText = text("PctInToleranceBox");
    ui_->prompts.clear();
    // 150 in one tail and 2.5 in the other would leave 100 - 152.5 = -52.5 % in tolerance, which
    // is below zero and is refused.
    typeInto(control<QLineEdit>("txt_PctInTail(0)"), "150");
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"Percent in-tolerance must be between zero and 100."});
    EXPECT_EQ(text("txt_PctInTail(0)"), tailText);
    EXPECT_EQ(session.TemplateParameter.PctInTail[0], 2.5);
    EXPECT_EQ(analysis.records.SUParameter.PctInTail[0], 2.5);
    // The derived value is checked as well, because a new tail would otherwise recompute it.
    EXPECT_EQ(session.TemplateParameter.PctInTolerance, 95);
    EXPECT_EQ(text("PctInToleranceBox"), pctText);
}

// A single side keeps the one tail held and takes the % in-tolerance it
// gives: the template says so, and the tail reads as held.
TEST_F(ParameterTemplateTest, ASideChangeTellsTheInToleranceItTakesAndShowsTheTailHeld) {
    struct Case {
        const char* option;
        const char* told;
    };
    // Dropping one side leaves a single tail of 2.5, so the in-tolerance becomes 100 - 2.5 = 97.5.
    // Going back counts both tails again: 100 - 5 = 95.
    const Case cases[] = {
        {"SingleUpperOption",
         "With 2.5 % above the upper limit, the % in-tolerance is now 97.5 % (it was 95 %)."},
        {"SingleLowerOption",
         "With 2.5 % below the lower limit, the % in-tolerance is now 97.5 % (it was 95 %)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        resetGroups();
        analysis.records.MeasurementArea = "Electrical";
        analysis.records.SUParameter = asymmetricSpec();
        open(4);
        ui_->prompts.clear();
        control<QRadioButton>(c.option)->click();
        // The ASSERT ends the test when no message came, because the next line calls back() on the
        // vector, which is undefined for an empty one.
        ASSERT_EQ(ui_->messageTexts(), std::vector<QString>{QString::fromUtf8(c.told)});
        EXPECT_EQ(ui_->prompts.back().title, "Percent In-Tolerance");
        EXPECT_EQ(session.TemplateParameter.PctInTolerance, 97.5);
        EXPECT_EQ(text("PctInToleranceBox"), "97.5");
        // Both single sides show the remaining tail in the box with index 1, also the lower side,
        // whose tail has index 0 in the two-sided layout.
        EXPECT_EQ(text("txt_PctInTail(1)"), "2.5");
        // Back to both sides: both tails again, and 95 % said as well.
        ui_->prompts.clear();
        control<QRadioButton>("TwoSideOption")->click();
        EXPECT_EQ(ui_->messageTexts(),
                  std::vector<QString>{"With 2.5 % below the lower limit and 2.5 % above the "
                                       "upper limit, the % in-tolerance is now 95 % (it was "
                                       "97.5 %)."});
        EXPECT_EQ(session.TemplateParameter.PctInTolerance, 95);
        EXPECT_EQ(text("txt_PctInTail(0)"), "2.5");
        EXPECT_EQ(text("txt_PctInTail(1)"), "2.5");
        // Destroys this round's window before the next round resets the groups it was opened on.
        window_.reset();
    }
    // A change that leaves the % in-tolerance as it was says nothing.
    resetGroups();
    analysis.records.MeasurementArea = "Electrical";
    analysis.records.SUParameter = asymmetricSpec();
    // The upper tail of 5 already agrees with 95 % for a single side, since 100 - 5 = 95. Choosing
    // the upper side therefore gives the value that is held, and there is nothing to tell.
    analysis.records.SUParameter.PctInTail = {2.5, 5};
    analysis.records.SUParameter.PctInTolerance = 95;
    open(4);
    ui_->prompts.clear();
    control<QRadioButton>("SingleUpperOption")->click();
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_EQ(text("txt_PctInTail(1)"), "5");
}

// Option 2 takes the limits from equations. The entry boxes then disappear and the button for the
// equations becomes available, and option 0 undoes both.
TEST_F(ParameterTemplateTest, SpecificationByEquationsHidesTheEntries) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = open(4);
    EXPECT_FALSE(control<QWidget>("cmd_SpecCombo")->isEnabled());
    // setChecked() emits toggled() but not clicked(), so the template has to react to the change
    // of state itself for this to work.
    control<QRadioButton>("opt_SpecCombo(2)")->setChecked(true);
    EXPECT_TRUE(control<QWidget>("cmd_SpecCombo")->isEnabled());
    EXPECT_FALSE(control<QWidget>("UpperFixedBox")->isVisibleTo(&w));
    // The choice is in the store at once, without the template being committed.
    EXPECT_EQ(analysis.records.SUParameter.SpecOption, 2);
    control<QRadioButton>("opt_SpecCombo(0)")->setChecked(true);
    EXPECT_TRUE(control<QWidget>("UpperFixedBox")->isVisibleTo(&w));
    EXPECT_FALSE(control<QWidget>("cmd_SpecCombo")->isEnabled());
}

TEST_F(ParameterTemplateTest, DistributionMenuFollowsTheData) {
    ParameterRecord p = twoSidedSpec();
    // At exactly 100 % items 1, 2, 3 and 9 are not offered. Item 7 is the Uniform distribution
    // held in the record and carries the check mark.
    p.PctInTolerance = 100;
    p.Distribution = "Uniform";
    analysis.records.SUParameter = p;
    ParameterTemplate& w = open(4);
    for (int i : {1, 2, 3, 9})
        EXPECT_FALSE(w.mnu_DistributionItem[i]->isEnabled()) << i;
    EXPECT_TRUE(w.mnu_DistributionItem[7]->isChecked());

    resetGroups();
    // Just under 100 % brings item 1 back. The distribution name is one the menu does not know, so
    // no item may be checked, not even one left from an earlier state.
    p.PctInTolerance = 99.99;
    p.Distribution = "Something else";
    analysis.records.SUParameter = p;
    ParameterTemplate& w2 = open(4);
    EXPECT_TRUE(w2.mnu_DistributionItem[1]->isEnabled());
    EXPECT_FALSE(w2.mnu_DistributionItem[3]->isEnabled());  // two-sided: no exponential
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(w2.mnu_DistributionItem[i]->isChecked());

    resetGroups();
    p.BiasDataMode = true;
    // A sample of 10 in bias data mode turns the menu round: item 9, which was off in the first
    // case, is now offered, and the items listed below are not.
    p.SampleSize = 10;
    analysis.records.SUParameter = p;
    ParameterTemplate& w3 = open(4);
    EXPECT_TRUE(w3.mnu_DistributionItem[9]->isEnabled());
    for (int i : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_FALSE(w3.mnu_DistributionItem[i]->isEnabled()) << i;
}

// The setting counts as on with -1, and the window takes its captions from it when it is opened.
TEST_F(ParameterTemplateTest, ShortCaptionsWithBoldFonts) {
    settings.BoldFontsOption = -1;
    open(4);
    EXPECT_EQ(text("pnl_Label(11)"), "Rm.");
    EXPECT_EQ(text("pnl_Label(25)"), "% In-Tol");
    // The reset restores the settings too, so the same template opens with its long caption again.
    resetGroups();
    open(4);
    EXPECT_EQ(text("pnl_Label(11)"), "Room");
}

// The step functions return three states: 0 for a step with nothing entered, 1 for one that is
// begun, and -1 for one that is complete.
TEST(ProcedureSteps, UnitAndParameterSteps) {
    ItemRecord item;
    item.Manufacturer = "Fluke";
    item.ModelNumber = "8508A";
    // Maker, model and description without a serial number leave the step begun. The serial number
    // added next completes it.
    EXPECT_EQ(UnitStepState(item, "Reference multimeter"), 1);
    item.SerialNumber = "123";
    EXPECT_EQ(UnitStepState(item, "Reference multimeter"), -1);
    EXPECT_EQ(UnitStepState(item, "  "), 1);  // the description box counts, trimmed
    EXPECT_EQ(UnitStepState(ItemRecord{}, ""), 0);

    ParameterRecord t;
    EXPECT_EQ(ParameterStepState(t, ""), 0);
    t.ParameterName = "Voltage";
    EXPECT_EQ(ParameterStepState(t, ""), 1);
    // The name alone only began the step. With both units and the text passed as the second
    // argument it is complete.
    t.NominalUnits = "V";
    t.OffsetUnits = "mV";
    EXPECT_EQ(ParameterStepState(t, "DC Voltage"), -1);
}

// Each row fills one record and states the result. For specifications the sign counts: an upper
// offset of -0.1 is no upper limit and gives 0, while a lower offset of -0.1 gives -1. A two-sided
// specification with one offset gives 0, not 1. For bias data a negative sigma alone gives 0, but
// with category and distribution the step is complete, and a category alone begins it.
TEST(ProcedureSteps, ToleranceStep) {
    struct Case {
        const char* name;
        const char* category;
        bool bias;
        double upper, lower, sigma;
        const char *analysisCategory, *distribution;
        qint16 expected;
    } cases[] = {
        {"two-sided, upper only", "Two-Sided", false, 0.1, 0, 0, "", "", 0},
        {"two-sided, both", "Two-Sided", false, 0.1, -0.1, 0, "", "", -1},
        {"upper, negative", "SingleSidedUpper", false, -0.1, 0, 0, "", "", 0},
        {"lower, negative", "SingleSidedLower", false, 0, -0.1, 0, "", "", -1},
        {"unknown category", "Sideways", false, 1, 1, 0, "", "", 0},
        {"bias, negative sigma, complete", "Two-Sided", true, 0, 0, -1, "A", "Normal", -1},
        {"bias, negative sigma only", "Two-Sided", true, 0, 0, -1, "", "", 0},
        {"bias, category only", "Two-Sided", true, 0, 0, 0, "B", "", 1},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows fail on the same source line.
        SCOPED_TRACE(c.name);
        ParameterRecord t;
        t.ToleranceCategory = c.category;
        t.BiasDataMode = c.bias;
        t.UpperToleranceOffset = c.upper;
        t.LowerToleranceOffset = c.lower;
        t.BiasUncertainty = c.sigma;
        t.AnalysisCategory = c.analysisCategory;
        t.Distribution = c.distribution;
        EXPECT_EQ(ToleranceStepState(t), c.expected);
    }
}

// Starts from an empty record and context, where the steps from index 3 on read 0, then sets what
// those steps look at and expects -1 in them. The steps before index 3 are not looked at here.
TEST(ProcedureSteps, LaterStepsFollowTheVisitsAndChanges) {
    ParameterRecord t;
    StepContext c;
    StepStateArray s = ComputeStepStates({}, "", t, "", c);
    for (int i = 3; i < kProcedureStepCount; ++i)
        EXPECT_EQ(s[i], 0) << i;
    t.ReliabilityB = 0.01;
    t.ReliabilityModel = "Exponential";
    t.PctInTolerance = 95;
    c.itemDatabaseVisited = true;
    c.notesEmpty = false;
    c.notesVisited = true;
    c.reportOptionsVisited = true;
    c.reportPrinted = true;
    s = ComputeStepStates({}, "", t, "", c);
    // The outer parentheses are needed: without them the preprocessor would split the braced lists
    // at their commas and pass too many arguments to the macro.
    EXPECT_EQ((std::array<qint16, 6>{s[3], s[4], s[5], s[6], s[7], s[8]}),
              (std::array<qint16, 6>{-1, -1, -1, -1, -1, -1}));
    // A change to the template takes steps 5, 6 and 8 back from done to begun, although the
    // visited and printed flags in the context are still set.
    c.templateChanged = true;
    s = ComputeStepStates({}, "", t, "", c);
    EXPECT_EQ(s[5], 1);
    EXPECT_EQ(s[6], 1);
    EXPECT_EQ(s[8], 1);  // printed, then changed
    // Empty notes outweigh the other two flags: step 6 falls to 0 even though the notes were
    // visited and the template was changed.
    c.notesEmpty = true;
    s = ComputeStepStates({}, "", t, "", c);
    EXPECT_EQ(s[6], 0);
}

TEST_F(ParameterTemplateTest, StepMarksAndTheReliabilityStep) {
    session.ParameterItem[ParameterSide::Subject].Manufacturer = "Fluke";
    session.ParameterItem[ParameterSide::Subject].ModelNumber = "8508A";
    session.ParameterItem[ParameterSide::Subject].Description = "Reference multimeter";
    ParameterRecord p = twoSidedSpec();
    // With all four parts at zero the specification has no limits, so the tolerance step at index
    // 2 has nothing entered.
    p.UpperFixedOffset = 0;
    p.LowerFixedOffset = 0;
    p.UpperPctOfReading = 0;
    p.LowerPctOfReading = 0;
    analysis.records.SUParameter = p;
    ParameterTemplate& w = open(4);
    EXPECT_EQ(w.stepStates()[0], 1);
    EXPECT_EQ(w.stepStates()[2], 0);
    EXPECT_FALSE(w.pnl_Step[4]->isEnabled());  // no reliability model
    EXPECT_FALSE(w.mnu_BiasReference->isEnabled());
    // setText() does not count as typing in Qt and emits no textEdited(). The working item is
    // therefore set by hand as well, and the steps are refreshed by an explicit call.
    named<QLineEdit>(w, "SerialNumberBox")->setText("123");
    session.TemplateItem.SerialNumber = "123";
    w.RefreshProcedureSteps();
    EXPECT_EQ(w.stepStates()[0], -1);
}

TEST_F(ParameterTemplateTest, ALongUnitListFitsItsArea) {
    // The unit lists belong to one shared instance and not to the window. They are emptied and
    // refilled before open(), so that the window finds the long list when it loads the record.
    SharedResources& r = SharedResources::instance();
    r.MeasurementAreaBox->clear();
    r.MeasurementAreaBox->addItem("Many");
    r.NominalUnitsBox->clear();
    r.OffsetUnitsBox->clear();
    // The list starts with one extra entry, so the ratio for the unit at list index i stands at i
    // + 1. The last check depends on it: unitRatio(75) reads the entry appended for u75, which is
    // 75 + 1 = 76.
    r.UnitRatios = {1.0};
    for (int i = 0; i < 80; ++i) {
        r.NominalUnitsBox->addItem(QStringLiteral("u%1").arg(i));
        r.OffsetUnitsBox->addItem(QStringLiteral("u%1").arg(i));
        r.UnitRatios << i + 1.0;
    }
    r.MeasurementAreaBox->setCurrentIndex(0);
    analysis.records.MeasurementArea = "Many";
    ParameterRecord p = twoSidedSpec();
    p.MeasurementArea = "Many";
    p.NominalUnits = "u70";
    p.OffsetUnits = "u75";
    analysis.records.SUParameter = p;
    ParameterTemplate& w = open(4);
    // The window has to offer the complete list and also select units far down in it.
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->count(), 80);
    EXPECT_EQ(named<QComboBox>(w, "NominalUnitsBox")->currentText(), "u70");
    EXPECT_EQ(named<QComboBox>(w, "OffsetUnitsBox")->currentText(), "u75");
    EXPECT_DOUBLE_EQ(r.unitRatio(75), 76.0);
}

}  // namespace

namespace {

// Hands the event straight to the box, so its handler has run when this returns. The application's
// own idea of which widget has the focus does not change. The event may live on the stack because
// sendEvent() does not take ownership of it.
void sendFocus(QWidget* box, QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent e(type, reason);
    QApplication::sendEvent(box, &e);
}

// Tab from a refused entry: the focus moves to the next box, and the message
// takes it from that box with the window before that box is ever entered;
// the window then gives it back to the refused box. That next box was not
// left by the user, and a second refusal in the first box brings back what
// the box held when it was entered, not an empty box.
TEST_F(ParameterTemplateTest, ASecondRefusalInABoxBringsBackItsAcceptedValue) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.DisplayUnitOption = 1;  // tolerance units: the box shows 5.0
    ParameterTemplate& w = show(4);
    QLineEdit* upper = named<QLineEdit>(w, "UpperFixedBox");
    QLineEdit* next = named<QLineEdit>(w, "UpperPctReadingBox");
    const QString accepted = upper->text();
    const QString nextShown = next->text();
    ASSERT_EQ(accepted, "5.0");
    const double storedNext = session.TemplateParameter.UpperPctOfReading;

    // Plays the window system around a refusal. Leaving the first box opens the message, and while
    // it is up the next box gets a FocusOut without ever having had a FocusIn, before the first
    // box gets the focus back. The hook is removed afterwards so that a later message does not
    // replay these events.
    const auto tabAway = [&] {
        ui_->duringMessage = [&] {
            sendFocus(next, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            sendFocus(upper, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        };
        sendFocus(upper, QEvent::FocusOut, Qt::TabFocusReason);
        ui_->duringMessage = {};
    };
    sendFocus(upper, QEvent::FocusIn, Qt::MouseFocusReason);
    typeKeys(upper, QStringLiteral("abc"));
    tabAway();
    // One departure gives one message, although further focus events arrive while it is shown.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(upper->text(), accepted);
    // The box keeps the focus: the next entry in it is typed without a new one.
    typeKeys(upper, QStringLiteral("1e309"));
    // 1e309 is above the largest double, about 1.8e308, so this refusal is for the range and not
    // for letters as the first one was.
    tabAway();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(upper->text(), accepted);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperFixedOffset, 5.0);
    // The next box saw a FocusOut too, but that must not commit or refuse anything in it.
    EXPECT_EQ(next->text(), nextShown);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperPctOfReading, storedNext);

    // Left once more without a change: the accepted value stays.
    sendFocus(upper, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperFixedOffset, 5.0);
}

}  // namespace

namespace {

// Tab from the first box of the identification goes through the boxes row by
// row as they stand, in both templates; each text box reached has a frame
// drawn round it (the boxes have none of their own), a list none.
TEST_F(ParameterTemplateTest, TabFollowsTheLayoutAndTheFocusedBoxIsFramed) {
    // Object names in the expected order of focus. The loop checks the box that has the focus and
    // then presses Tab, so a box added to the layout needs its name at the same place in this
    // list.
    const char* const order[] = {"ManufacturerBox",  "ModelNumberBox",
                                 "OptionBox",        "SerialNumberBox",
                                 "DescriptionBox",   "ControlNumberBox",
                                 "ClassCodeBox",     "txt_ClassDescription",
                                 "PIDNumberBox",     "SystemIDBox",
                                 "LocationBox",      "BuildingBox",
                                 "RoomNumberBox",    "RecallIntervalBox",
                                 "DepartmentBox",    "DeptNumberBox",
                                 "UserBox",          "RecallIntervalUnitsBox",
                                 "ParameterNameBox", "Qualifier1Box",
                                 "Qualifier2Box",    "MeasurementAreaBox",
                                 "NominalUnitsBox",  "OffsetUnitsBox",
                                 "NominalValueBox",  "RangeLimitBox(0)",
                                 "RangeLimitBox(1)", "UpperScaleLimitBox",
                                 "CalIntervalBox",   "CalIntervalUnitsBox"};
    for (const int number : {4, 5}) {
        SCOPED_TRACE(number);
        ParameterTemplate& w = open(number);
        w.show();
        // The application reports a focus widget only while one of its windows is active, so the
        // walk cannot start before this.
        ASSERT_TRUE(activate(&w));
        control<QLineEdit>("ManufacturerBox")->setFocus(Qt::TabFocusReason);
        auto* frame = control<QFocusFrame>("FocusFrame");
        ASSERT_NE(frame, nullptr);
        for (const char* name : order) {
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            // An ASSERT, because after one wrong box every later name would be compared out of
            // step.
            ASSERT_EQ(now->objectName(), QString::fromLatin1(name));
            // The cast gives null for anything but a line edit, which sorts the list boxes into
            // the branch without a frame.
            if (auto* box = qobject_cast<QLineEdit*>(now)) {
                EXPECT_TRUE(frame->isVisible()) << name;
                EXPECT_EQ(frame->widget(), box) << name;
                // Frame and box may have different parents, so both rectangles are brought into
                // window coordinates before they are compared.
                const QRect around(frame->mapTo(&w, QPoint(0, 0)), frame->size());
                EXPECT_TRUE(around.contains(QRect(box->mapTo(&w, QPoint(0, 0)), box->size())))
                    << name;
            } else {
                EXPECT_FALSE(frame->isVisible()) << name;
            }
            pressFocusKey(Qt::Key_Tab);
            QApplication::processEvents();
        }
        window_.reset();
    }
}

// F1 in a box opens the page about it, elsewhere the template's page, in
// both templates.
TEST_F(ParameterTemplateTest, F1OpensTheBoxsPageOrTheTemplates) {
    for (const int number : {4, 5}) {
        SCOPED_TRACE(number);
        ParameterTemplate& w = open(number);
        w.show();
        ASSERT_TRUE(activate(&w));
        struct Case {
            const char* focus;
            int page;
        } cases[] = {{"NominalValueBox", 588},
                     {"PctInToleranceBox", 598},
                     {"MeasurementAreaBox", 502},
                     {"OptionBox", 158}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.focus);
            // Emptied before each key press, so the page read below cannot come from the box
            // before.
            ui_->prompts.clear();
            EXPECT_FALSE(pressF1(control<QWidget>(c.focus)));
            EXPECT_EQ(lastHelpPage(ui_->prompts), c.page);
        }
        // With bias data the sample size and its options show, beside the
        // help button of the degrees of freedom.
        control<QRadioButton>("opt_TolOption(1)")->click();
        QApplication::processEvents();
        for (const char* focus : {"SampleSizeBox", "optDegFreedom(1)"}) {
            SCOPED_TRACE(focus);
            ui_->prompts.clear();
            EXPECT_FALSE(pressF1(control<QWidget>(focus)));
            EXPECT_EQ(lastHelpPage(ui_->prompts), 289);
        }
        window_.reset();
    }
}

// The SMPC estimate runs inside the combined uncertainty, whichever window
// is shown: the measuring template's next edit still goes to the measuring
// parameter and its own bias row.
TEST_F(ParameterTemplateTest, ACombinedUncertaintyWithTheSmpcEstimateLeavesTheTemplatesSide) {
    // Both sides start with the same category and the same row flag, so an edit that lands on the
    // wrong side shows in the checks at the end.
    analysis.records.SUParameter.AnalysisCategory = "A";
    analysis.records.MTEParameter.AnalysisCategory = "A";
    analysis.mainTable.rows[0].ErrorSourceTypeBFlag = 0;
    analysis.mainTable.rows[1].ErrorSourceTypeBFlag = 0;
    ParameterTemplate& w = open(5);
    analysis.mainTable.MeanOption[0] = 3;  // the total row shows the SMPC bias uncertainty
    // Without this the test could pass without the estimate having run, and it would then say
    // nothing about the side.
    ASSERT_TRUE(ComputeCombinedUncertainty(analysis, session).smpcRun);
    // Option 1 is category B. The edit has to change the measuring record and row 1, whose flag is
    // set as -1, and leave the subject's record and row 0 alone.
    w.tolerance()->opt_Category_Click(1);
    EXPECT_EQ(analysis.records.MTEParameter.AnalysisCategory, "B");
    EXPECT_EQ(analysis.mainTable.rows[1].ErrorSourceTypeBFlag, -1);
    EXPECT_EQ(analysis.records.SUParameter.AnalysisCategory, "A");
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceTypeBFlag, 0);
}

}  // namespace
