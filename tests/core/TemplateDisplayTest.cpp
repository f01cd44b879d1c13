#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include <cmath>

#include "core/HighPrecision.h"
#include "core/TemplateDisplay.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/TemplateLimits.h"

namespace {

class TemplateDisplayTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        session.CurrentScreen = Screen::SUParameterTemplate;
    }
};

TEST_F(TemplateDisplayTest, CoverageFactorFromTheBiasData) {
    struct Case {
        const char* name;
        double coverage, confidence, sampleSize;
        std::optional<double> expected;
    } cases[] = {
        {"entered", 2, 95, 10, 2.0},
        {"none given", 0, 0, 10, std::nullopt},
        {"uniform at 100 %", 0, 100, 10, std::sqrt(3.0)},
        {"n = 10: Student's t, 9 dof", 0, 95, 10, ref::tQuantile(9, 0.975)},
        {"n = 4999: Student's t", 0, 95, 4999, ref::tQuantile(4998, 0.975)},
        {"n = 5000: normal", 0, 95, 5000, ref::normalQuantile(0.975)},
        {"n = 1: normal", 0, 95, 1, ref::normalQuantile(0.975)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterRecordFields t;
        t.CoverageFactor = c.coverage;
        t.ConfidenceLevel = c.confidence;
        t.SampleSize = c.sampleSize;
        const auto k = TemplateCoverageFactor(t);
        ASSERT_EQ(k.has_value(), c.expected.has_value());
        if (k) {
            EXPECT_NEAR(*k, *c.expected, 1e-9);
        }
    }
    ParameterRecordFields t;
    t.ConfidenceLevel = 95;
    t.SampleSize = 10;
    EXPECT_NEAR(*TemplateCoverageFactor(t), 2.262157, 5e-7);  // published t table
    t.SampleSize = 5000;
    EXPECT_NEAR(*TemplateCoverageFactor(t), 1.959964, 5e-7);
}

TEST_F(TemplateDisplayTest, ExpandedUncertaintyTakesThePrecisionTyped) {
    ParameterRecord t;
    t.NominalValue = 10;
    t.CoverageFactor = 2;
    t.BiasUncertainty = 0.010;
    t.ErrorLimitsFormat = "kept";
    EXPECT_EQ(ShowTemplateUncertainty(session, t, QStringLiteral("0.010")), "0.020");
    EXPECT_DOUBLE_EQ(t.UpperToleranceOffset, 0.02);
    EXPECT_DOUBLE_EQ(t.LowerToleranceOffset, -0.02);
    EXPECT_DOUBLE_EQ(t.ErrorLimits, 0.02);
    EXPECT_DOUBLE_EQ(t.UpperLimit, 10.02);
    EXPECT_DOUBLE_EQ(t.LowerLimit, 9.98);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.000");
    EXPECT_EQ(t.LowerLimitFormat, "#,##0.000");
    EXPECT_EQ(t.ErrorLimitsFormat, "kept");

    // Rounded to the box: 0.0123 x 2 shown with three decimals.
    t.BiasUncertainty = 0.0123;
    EXPECT_EQ(ShowTemplateUncertainty(session, t, QStringLiteral("0.012")), "0.025");
    EXPECT_DOUBLE_EQ(t.UpperToleranceOffset, 0.025);

    // Tolerance units: at least one decimal even for a whole-number box.
    t.DisplayUnitOption = 1;
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    t.BiasUncertainty = 0.004;
    EXPECT_EQ(ShowTemplateUncertainty(session, t, QStringLiteral("4")), "8.0");
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.0000");
    EXPECT_DOUBLE_EQ(t.ErrorLimits, 0.008);

    // Neither a coverage factor nor a confidence level: nothing changes.
    ParameterRecord none = t;
    none.CoverageFactor = 0;
    EXPECT_FALSE(ShowTemplateUncertainty(session, none, QStringLiteral("4")).has_value());
    EXPECT_EQ(none, [&] {
        ParameterRecord same = t;
        same.CoverageFactor = 0;
        return same;
    }());
}

TEST_F(TemplateDisplayTest, MainScreenPathKeepsFullPrecision) {
    session.CurrentScreen = Screen::MainScreen;
    ParameterRecord t;
    t.NominalValue = 10;
    t.ConfidenceLevel = 95;
    t.BiasUncertainty = 0.0123;
    t.BiasUncertaintyFormat = "#,##0.0000";
    t.UpperLimit = 77;
    EXPECT_FALSE(ShowTemplateUncertainty(session, t, std::nullopt).has_value());
    const double u = 0.0123 * ref::normalQuantile(0.975);
    EXPECT_NEAR(t.UpperToleranceOffset, u, 1e-15);
    EXPECT_NEAR(t.LowerToleranceOffset, -u, 1e-15);
    EXPECT_NEAR(t.ErrorLimits, u, 1e-15);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.0000");
    EXPECT_EQ(t.LowerLimitFormat, "#,##0.0000");
    EXPECT_EQ(t.ErrorLimitsFormat, "#,##0.0000");
    EXPECT_EQ(t.UpperLimit, 77.0);  // not recomputed on this path
}

TEST_F(TemplateDisplayTest, ContainmentGivesTheStandardUncertainty) {
    ParameterRecord t;
    t.NominalValue = 1;
    t.CoverageFactor = 2;
    t.UpperToleranceOffset = 0.05;
    EXPECT_EQ(ShowTemplateContainment(t, QStringLiteral("0.05")), "0.03");
    EXPECT_DOUBLE_EQ(t.BiasUncertainty, 0.03);
    EXPECT_EQ(t.BiasUncertaintyFormat, "#,##0.00");
    EXPECT_DOUBLE_EQ(t.UpperToleranceOffset, 0.05);
    EXPECT_DOUBLE_EQ(t.LowerToleranceOffset, -0.05);
    EXPECT_DOUBLE_EQ(t.ErrorLimits, 0.05);
    EXPECT_EQ(t.ErrorLimitsFormat, "#,##0.00");
    EXPECT_DOUBLE_EQ(t.UpperLimit, 1.05);
    EXPECT_DOUBLE_EQ(t.LowerLimit, 0.95);

    // Tolerance units have no minimum of decimals.
    t.DisplayUnitOption = 1;
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    t.UpperToleranceOffset = 0.05;
    EXPECT_EQ(ShowTemplateContainment(t, QStringLiteral("50")), "25");
    EXPECT_EQ(t.BiasUncertaintyFormat, "#,##0.000");
    EXPECT_DOUBLE_EQ(t.BiasUncertainty, 0.025);
}

TEST_F(TemplateDisplayTest, DisplayRules) {
    ParameterRecord t;
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    // Fixed part 5 mV, format with one decimal.
    EXPECT_EQ(FixedPartText(t, 5, "#,##0.0"), "0.0050");
    EXPECT_EQ(FixedPartText(t, 0, "#,##0.0"), "0");
    EXPECT_EQ(FixedPartText(t, -1, "#,##0.0"), "0");
    EXPECT_EQ(NominalUnitValueText(t, 0.0125, "#,##0.0000"), "0.0125");
    t.DisplayUnitOption = 1;
    EXPECT_EQ(FixedPartText(t, 5, "#,##0.0"), "5.0");
    EXPECT_EQ(FixedPartText(t, 0, "#,##0.0"), "0");
    EXPECT_EQ(NominalUnitValueText(t, 0.0125, "#,##0.0000"), "12.5");
    EXPECT_EQ(NominalUnitValueText(t, 0.004, "#,##0.000", 1), "4.0");

    EXPECT_EQ(PercentPartText(0.0010, "#,##0.0000", "ppm"), "10");
    EXPECT_EQ(PercentPartText(0.0010, "#,##0.0000", "pct"), "0.0010");
    EXPECT_EQ(PercentPartText(0.0010, "#,##0.0000", "other"), "0.0000");
}

TEST_F(TemplateDisplayTest, TailsFollowTheInTolerancePercentage) {
    ParameterRecord t;
    t.PctInTolerance = 95;
    t.PctInToleranceFormat = "##0.0";
    t.PctInTail = {0, 3};
    TailTexts shown = SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTail[0], 2.5);
    EXPECT_EQ(t.PctInTail[1], 2.5);
    EXPECT_EQ(shown.lowerTail, "2.5");
    EXPECT_EQ(shown.upperTail, "2.5");
    EXPECT_FALSE(shown.pctInTolerance.has_value());

    t.ToleranceCategory = "SingleSidedLower";
    t.PctInTail = {0, 0};
    shown = SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTail[0], 5.0);
    EXPECT_EQ(shown.upperTail, "5.0");  // the single tail box
    // A tail held already is shown too, not left to the text of the box.
    t.PctInTail = {4.55, 0};
    t.PctInTailFormat = {"##0.00", "##0.00"};
    shown = SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTail[0], 4.55);
    EXPECT_EQ(shown.upperTail, "4.55");

    t.ToleranceCategory = "Two-Sided";
    t.PctInTolerance = -1;
    shown = SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTail[0], 0.0);
    EXPECT_EQ(t.PctInTail[1], 0.0);
    EXPECT_EQ(t.PctInTolerance, 0.0);
    EXPECT_EQ(shown.lowerTail, "");
    EXPECT_EQ(shown.pctInTolerance, "0.0000");
    // Shown again without a percentage: the clear tails keep their formats.
    t.PctInTailFormat = {"#,##0", "#,##0"};
    SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTailFormat[0], "#,##0");
    t.ToleranceCategory = "SingleSidedUpper";
    SettleTemplateTails(t);
    EXPECT_EQ(t.PctInTailFormat[1], "#,##0");

    t.ToleranceCategory = "Sideways";
    t.PctInTolerance = 95;
    shown = SettleTemplateTails(t);
    EXPECT_FALSE(shown.upperTail || shown.lowerTail || shown.pctInTolerance);
    EXPECT_EQ(t.PctInTail[0], 0.0);
}

}  // namespace

namespace {

TEST_F(TemplateDisplayTest, ToleranceOffsetsBySidedness) {
    ParameterRecord t;
    t.NominalValue = 10;
    t.NominalUnits = "V";
    t.OffsetUnits = "mV";
    t.UpperToleranceOffset = 0.05;
    t.LowerToleranceOffset = -0.04;
    t.SpecOption = kEnteredCombination;
    session.LimitDisplayDigits = 3;
    ToleranceOffsetTexts shown = ShowToleranceOffsets(session, t);
    EXPECT_EQ(shown.upperBox, "0.050");
    EXPECT_EQ(shown.lowerBox, "0.040");
    EXPECT_EQ(shown.units1, "V");
    EXPECT_TRUE(t.TwoSided);
    EXPECT_EQ(t.ToleranceUnitFactor, 1.0);
    EXPECT_DOUBLE_EQ(t.LowerLimit, 9.96);

    t.ToleranceCategory = "SingleSidedLower";
    t.DisplayUnitOption = 1;
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    t.UpperLimit = 0;
    t.LowerToleranceOffset = -0.0125;
    shown = ShowToleranceOffsets(session, t);
    EXPECT_EQ(shown.upperBox, "13");  // no decimals left in mV
    EXPECT_EQ(shown.units0, "mV");
    EXPECT_FALSE(shown.lowerBox.has_value());
    EXPECT_TRUE(t.SingleSidedLower);
    EXPECT_FALSE(t.TwoSided);
    EXPECT_DOUBLE_EQ(t.LowerLimit, 9.9875);
    EXPECT_EQ(t.UpperLimit, 0.0);

    // Limits from parts keep the format their computation gave them.
    t.SpecOption = kLinearCombination;
    t.LowerLimitFormat = "#,##0.00000";
    EXPECT_EQ(ShowToleranceOffsets(session, t).upperBox, "12.50");

    // Limits from parts keep the format their computation gave them.
    t.SpecOption = kLinearCombination;
    t.LowerLimitFormat = "#,##0.00000";
    EXPECT_EQ(ShowToleranceOffsets(session, t).upperBox, "12.50");

    t.ToleranceCategory = "Sideways";
    shown = ShowToleranceOffsets(session, t);
    EXPECT_FALSE(shown.upperBox.has_value());
    EXPECT_TRUE(t.SingleSidedLower);
}

}  // namespace

namespace {

TEST_F(TemplateDisplayTest, ModeAndSmallDisplays) {
    ParameterRecord t;
    EXPECT_EQ(TemplateModeOf(t), TemplateMode::None);
    t.SingleSidedLower = true;
    EXPECT_EQ(TemplateModeOf(t), TemplateMode::SingleSidedLower);
    t.TwoSided = true;
    EXPECT_EQ(TemplateModeOf(t), TemplateMode::TwoSided);
    t.BiasDataMode = true;
    EXPECT_EQ(TemplateModeOf(t), TemplateMode::ExpandedUncertainty);
    t.BiasDataOption = true;
    EXPECT_EQ(TemplateModeOf(t), TemplateMode::Containment);

    EXPECT_EQ(ValueWithUnitsText(10, "#,##0.000", "V"), "10.000 V");
    EXPECT_EQ(ValueWithUnitsText(10, "#,##0", ""), "10");

    EXPECT_EQ(BiasSignOptionIndex(1), 0);
    EXPECT_EQ(BiasSignOptionIndex(0), 0);
    EXPECT_EQ(BiasSignOptionIndex(-1), 1);

    t.SampleSizeFormat = "#,##0";
    t.SampleSize = 10;
    EXPECT_EQ(SampleSizeText(t, true), "9");
    EXPECT_EQ(SampleSizeText(t, false), "10");
    t.SampleSize = 1;
    EXPECT_EQ(SampleSizeText(t, false), "");

    EXPECT_EQ(AnalysisCategoryOptionIndex("A"), 0);
    EXPECT_EQ(AnalysisCategoryOptionIndex("A,B"), 2);
    EXPECT_EQ(AnalysisCategoryOptionIndex("AB"), -1);
}

TEST_F(TemplateDisplayTest, TailBoxesForTheHeldInTolerancePercentage) {
    ParameterRecord t;
    t.PctInTolerance = 95.45;
    t.PctInToleranceFormat = "##0.00";
    t.PctInTail = {2.275, 2.275};
    TailTexts shown = PctInTailTexts(t, "95.45");
    EXPECT_EQ(shown.lowerTail, "2.275");  // one decimal more than the box shows
    EXPECT_EQ(shown.upperTail, "2.275");
    t.ToleranceCategory = "SingleSidedUpper";
    shown = PctInTailTexts(t, "95.45");
    EXPECT_FALSE(shown.lowerTail.has_value());
    EXPECT_EQ(shown.upperTail, "4.55");
    EXPECT_EQ(t.PctInTail[1], 2.275);  // the held tails stay
    t.PctInTolerance = 0;
    shown = PctInTailTexts(t, "0");
    EXPECT_FALSE(shown.lowerTail || shown.upperTail);
}

}  // namespace
