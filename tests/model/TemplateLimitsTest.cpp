#include <gtest/gtest.h>
#include "support/TestEnvironment.h"

#include <cmath>

#include "model/State.h"
#include "model/TemplateLimits.h"

namespace {

class TemplateLimitsTest : public ::testing::Test {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
};

void setSides(ParameterRecord& p, const QString& category) {
    p.ToleranceCategory = category;
    p.TwoSided = category == "Two-Sided";
    p.SingleSidedUpper = category == "SingleSidedUpper";
    p.SingleSidedLower = category == "SingleSidedLower";
}

struct StoredCase {
    const char* name;
    double nominal;
    qint16 specOption;
    double pctReading, fixed, factor, pctRange, lowRange, highRange;
    const char* category;
    bool symmetric;
    double expectedUpper;
};

TEST_F(TemplateLimitsTest, SubjectStoreOffsetsFromTheSpecification) {
    const double rss = std::sqrt(0.000002 * 0.000002 + 0.01 * 0.01);
    const StoredCase cases[] = {
        {"linear", 10, 0, 0.1, 0.002, 1000, 0, 0, 0, "Two-Sided", true, 0.010002},
        {"rss", 10, 1, 0.1, 0.002, 1000, 0, 0, 0, "Two-Sided", true, rss},
        {"negative nominal", -10, 0, 0.1, 0, 0, 0, 0, 0, "Two-Sided", true, 0.01},
        {"span -5..5", 1, 0, 0, 0, 1, 1, -5, 5, "Two-Sided", true, 0.1},
        {"span 0..5", 1, 0, 0, 0, 1, 1, 0, 5, "Two-Sided", true, 0.05},
        {"factor 0 counts as 1", 1, 0, 0, 0.5, 0, 0, 0, 0, "Two-Sided", true, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        ParameterRecord& p = analysis.records.SUParameter;
        p.NominalValue = c.nominal;
        p.SpecOption = c.specOption;
        p.UpperPctOfReading = p.LowerPctOfReading = c.pctReading;
        p.UpperFixedOffset = p.LowerFixedOffset = c.fixed;
        p.ToleranceUnitFactor = c.factor;
        p.UpperPctOfRange = p.LowerPctOfRange = c.pctRange;
        p.LowerRangeLimit = c.lowRange;
        p.UpperRangeLimit = c.highRange;
        p.SymmetricSpecs = c.symmetric;
        setSides(p, c.category);
        ComputeStoredLimitsFromSpec(analysis, "SU");
        EXPECT_NEAR(p.UpperToleranceOffset, c.expectedUpper, 1e-15);
        EXPECT_NEAR(p.UpperLimit, c.nominal + c.expectedUpper, 1e-14);
        EXPECT_NEAR(p.LowerToleranceOffset, -c.expectedUpper, 1e-15);
        EXPECT_NEAR(p.LowerLimit, c.nominal - c.expectedUpper, 1e-14);
    }
}

TEST_F(TemplateLimitsTest, StoredSidesFollowTheStoresOwnFlags) {
    ParameterRecord& p = analysis.records.SUParameter;
    p.NominalValue = 10;
    p.UpperFixedOffset = 1;
    p.LowerFixedOffset = 2;
    setSides(p, "Two-Sided");
    p.SymmetricSpecs = true;
    // The template holds another parameter: it must not decide the store's limits.
    setSides(session.TemplateParameter, "SingleSidedUpper");
    session.TemplateParameter.SymmetricSpecs = false;
    ComputeStoredLimitsFromSpec(analysis, "SU");
    EXPECT_EQ(p.UpperToleranceOffset, 1.0);
    EXPECT_EQ(p.LowerToleranceOffset, -1.0);  // symmetric: the lower parts do not count
    EXPECT_EQ(p.LowerLimit, 9.0);

    p.SymmetricSpecs = false;
    ComputeStoredLimitsFromSpec(analysis, "SU");
    EXPECT_EQ(p.LowerToleranceOffset, -2.0);
    EXPECT_EQ(p.LowerLimit, 8.0);

    // Single-sided upper keeps the other side as it was.
    setSides(p, "SingleSidedUpper");
    p.UpperFixedOffset = 3;
    p.LowerToleranceOffset = -7;
    p.LowerLimit = 4;
    ComputeStoredLimitsFromSpec(analysis, "SU");
    EXPECT_EQ(p.UpperToleranceOffset, 3.0);
    EXPECT_EQ(p.UpperLimit, 13.0);
    EXPECT_EQ(p.LowerToleranceOffset, -7.0);
    EXPECT_EQ(p.LowerLimit, 4.0);

    // Entered limits keep the store's own offsets, whatever the template holds.
    p.SpecOption = kEnteredCombination;
    session.TemplateParameter.UpperToleranceOffset = 99;
    ComputeStoredLimitsFromSpec(analysis, "SU");
    EXPECT_EQ(p.UpperToleranceOffset, 3.0);
    EXPECT_EQ(p.UpperLimit, 13.0);
}

TEST_F(TemplateLimitsTest, MeasuringReadingIsTheSubjectsNominal) {
    analysis.records.SUParameter.NominalValue = 10;
    ParameterRecord& m = analysis.records.MTEParameter;
    m.NominalValue = 100;
    m.UpperPctOfReading = m.LowerPctOfReading = 1;
    setSides(m, "Two-Sided");
    ComputeStoredLimitsFromSpec(analysis, "MTE");
    EXPECT_NEAR(m.UpperToleranceOffset, 0.1, 1e-15);
    EXPECT_NEAR(m.UpperLimit, 100.1, 1e-12);
    EXPECT_NEAR(m.LowerToleranceOffset, -0.1, 1e-15);
    // The measuring template reads its own nominal value.
    ParameterRecord t = m;
    EXPECT_DOUBLE_EQ(ComputeTemplateLimitFromSpec(t, LimitSide::Upper, kLinearCombination), 1.0);
}

TEST_F(TemplateLimitsTest, TemplateSides) {
    ParameterRecord t;
    t.NominalValue = -10;
    t.UpperPctOfReading = t.LowerPctOfReading = 0.1;
    t.UpperFixedOffset = 0.002;
    t.ToleranceUnitFactor = 1000;
    EXPECT_NEAR(ComputeTemplateLimitFromSpec(t, LimitSide::Upper, kLinearCombination), 0.010002,
                1e-15);
    EXPECT_NEAR(t.UpperLimit, -9.989998, 1e-12);
    EXPECT_NEAR(ComputeTemplateLimitFromSpec(t, LimitSide::Lower, kRssCombination), 0.01, 1e-15);
    EXPECT_NEAR(t.LowerToleranceOffset, -0.01, 1e-15);
    EXPECT_NEAR(t.LowerLimit, -10.01, 1e-12);
    t.LowerToleranceOffset = -0.3;
    EXPECT_EQ(ComputeTemplateLimitFromSpec(t, LimitSide::Lower, kEnteredCombination), 0.3);
    EXPECT_EQ(t.LowerToleranceOffset, -0.3);

    t.ToleranceUnitFactor = 0;
    ComputeTemplateLimitFromSpec(t, LimitSide::Upper, kLinearCombination);
    EXPECT_EQ(t.ToleranceUnitFactor, 1.0);  // stored as 1
}

TEST_F(TemplateLimitsTest, RecomputeAfterAChangeOfUnits) {
    ParameterRecord t;
    setSides(t, "Two-Sided");
    t.NominalValue = 10;  // V
    t.UpperPctOfReading = t.LowerPctOfReading = 0.1;
    t.UpperFixedOffset = t.LowerFixedOffset = 2;  // mV
    t.ToleranceUnitFactor = 1000;
    RecomputeTemplateLimits(t, 1000);  // unchanged units: as from the parts
    EXPECT_NEAR(t.UpperToleranceOffset, 0.012, 1e-15);
    EXPECT_NEAR(t.LowerLimit, 9.988, 1e-12);
    // New tolerance units (uV): 0.1 % of 10 V stays 0.01 V whatever the units;
    // the fixed part as typed is now 2 uV. As computed afresh in the new units.
    RecomputeTemplateLimits(t, 1e6);
    EXPECT_NEAR(t.UpperToleranceOffset, 0.010002, 1e-15);
    EXPECT_NEAR(t.LowerLimit, 9.989998, 1e-12);
    ParameterRecord direct = t;
    ComputeTemplateLimitFromSpec(direct, LimitSide::Upper, kLinearCombination);
    EXPECT_DOUBLE_EQ(t.UpperToleranceOffset, direct.UpperToleranceOffset);
    // A factor of 0 divides as 1 (the fixed part in nominal units) and is kept.
    RecomputeTemplateLimits(t, 0);
    EXPECT_NEAR(t.UpperToleranceOffset, 2.01, 1e-14);
    EXPECT_EQ(t.ToleranceUnitFactor, 0.0);
    t.ToleranceUnitFactor = 1e6;
    EXPECT_EQ(t.ToleranceUnitFactor, 1e6);
    t.BiasDataMode = true;
    t.UpperToleranceOffset = 0.5;
    RecomputeTemplateLimits(t, 1e6);
    EXPECT_EQ(t.UpperToleranceOffset, 0.5);
    EXPECT_EQ(t.UpperLimit, 10.5);
}

TEST_F(TemplateLimitsTest, UnitsDigitsOfTheTemplatesUnits) {
    ParameterRecord t;
    t.NominalValue = 10;
    t.NominalUnits = "V";
    t.OffsetUnits = "mV";
    t.ToleranceUnitFactor = 1000;
    EXPECT_EQ(ComputeUnitsDigits(t, "DC Voltage"), 3);
    t.OffsetUnits = "ppm";
    EXPECT_EQ(ComputeUnitsDigits(t, "DC Voltage"), 5);
    EXPECT_EQ(ComputeUnitsDigits(t, ""), 0);
}

TEST_F(TemplateLimitsTest, LimitFormats) {
    ParameterRecord t;
    setSides(t, "Two-Sided");
    t.NominalValue = 10;
    t.NominalValueFormat = "#,##0.000";
    t.UpperFixedOffset = 0.01;
    t.UpperPctOfReading = 0.05;
    ComputeTemplateLimitFromSpec(t, LimitSide::Upper, kLinearCombination);  // 0.015
    LimitEntryBoxes boxes{QStringLiteral("0.01"), QStringLiteral("0.05"), QStringLiteral("0"),
                          std::nullopt};
    SetTemplateLimitFormat(session, t, LimitSide::Upper, boxes);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.00000");
    EXPECT_EQ(session.NominalDecimals, 3);
    EXPECT_EQ(TemplateOffsetText(t, LimitSide::Upper), "0.01500");

    boxes.readingPpm = true;
    SetTemplateLimitFormat(session, t, LimitSide::Upper, boxes);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.000000000");

    // The one-sided lower format reads the single row with two digits less.
    setSides(t, "SingleSidedLower");
    boxes.readingPpm = false;
    t.LowerToleranceOffset = -0.015;
    SetTemplateLimitFormat(session, t, LimitSide::Lower, boxes);
    EXPECT_EQ(t.LowerLimitFormat, "#,##0.000");

    // An offset that would end in 5 gets one decimal more.
    t.LowerToleranceOffset = -0.0125;
    SetTemplateLimitFormat(session, t, LimitSide::Lower, boxes);
    EXPECT_EQ(t.LowerLimitFormat, "#,##0.0000");

    t.SpecOption = kEnteredCombination;
    session.LimitDisplayDigits = 3;
    t.UpperToleranceOffset = 0.05;
    SetTemplateLimitFormat(session, t, LimitSide::Upper, boxes);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.000");
    t.UpperToleranceOffset = 0.0125;
    SetTemplateLimitFormat(session, t, LimitSide::Upper, boxes);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.0000");

    // Bias data: the formats are not the specification's.
    t.BiasDataMode = true;
    t.UpperLimitFormat = "kept";
    SetTemplateLimitFormat(session, t, LimitSide::Upper, boxes);
    EXPECT_EQ(t.UpperLimitFormat, "kept");
}

TEST_F(TemplateLimitsTest, OffsetTextInToleranceUnits) {
    ParameterRecord t;
    t.UpperToleranceOffset = 0.0125;
    t.LowerToleranceOffset = -0.0125;
    t.UpperLimitFormat = t.LowerLimitFormat = "#,##0.0000";
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    EXPECT_EQ(TemplateOffsetText(t, LimitSide::Lower), "0.0125");
    t.DisplayUnitOption = 1;
    EXPECT_EQ(TemplateOffsetText(t, LimitSide::Upper), "12.5");
}

TEST_F(TemplateLimitsTest, PercentAndPpm) {
    double v = 0;
    QString f;
    EXPECT_EQ(FormatPpmValue(25, "#,##0", "ppm", v, f), "#,##0.0000");
    EXPECT_DOUBLE_EQ(v, 0.0025);
    EXPECT_EQ(FormatPpmValue(0.5, "#,##0.0", "pct", v, f), "#,##0.0");
    EXPECT_EQ(v, 0.5);
    EXPECT_EQ(FormatRelativeValue(0.0025, "#,##0.0000", "ppm", v, f), "#,##0");
    EXPECT_DOUBLE_EQ(v, 25);
    EXPECT_EQ(FormatRelativeValue(0.0025, "#,##0.0000", "pct", v, f), "#,##0.0000");
    EXPECT_EQ(v, 0.0025);
    FormatRelativeValue(0.0025, "#,##0.0000", "", v, f);
    EXPECT_EQ(v, 0.0);
    // Out and back keeps the value.
    double back = 0;
    FormatRelativeValue(0.0025, "#,##0.0000", "ppm", v, f);
    FormatPpmValue(v, f, "ppm", back, f);
    EXPECT_DOUBLE_EQ(back, 0.0025);
    EXPECT_EQ(f, "#,##0.0000");
}

}  // namespace
