// The bias worksheet's plain rules: the title, the tails at opening, the
// limits of each side, the distribution the limits allow, OK's entry check
// and the bias reference point.
#include <gtest/gtest.h>

#include "support/OwnedGroups.h"
#include "support/TestEnvironment.h"
#include "worksheets/bias/BiasWorksheetLogic.h"

namespace {

// Each test gets its own groups, so changes to the session or the records don't carry over to the
// next one. The numbers member is built from the settings in g and therefore has to be declared
// after it.
class BiasWorksheetLogicTest : public ::testing::Test {
protected:
    OwnedGroups g;
    NumberSettingsOf numbers{g.settings};
};

// A two-sided record around a nominal of 10. The category text and the TwoSided flag are set
// together so that they agree, and the factor 1 puts the fixed parts in the same units as the
// nominal.
ParameterRecord twoSided() {
    ParameterRecord t;
    t.ToleranceCategory = "Two-Sided";
    t.TwoSided = true;
    t.NominalValue = 10;
    t.NominalValueFormat = "#,##0.000";
    t.ToleranceUnitFactor = 1;
    return t;
}

TEST_F(BiasWorksheetLogicTest, TitleNamesTheParameterWithoutTrailingSeparators) {
    struct Case {
        const char* kind;
        const char* name;
        const char* q1;
        const char* q2;
        const char* title;
    } cases[] = {
        {"SU", "  ", "DC", "High", "Subject Parameter Bias Uncertainty Worksheet"},
        {"SU", "Voltage", "DC", "",
         "Subject Parameter Bias Uncertainty Worksheet for Voltage - DC"},
        {"MTE", "Voltage", " ", "10 V",
         "Measuring Parameter Bias Uncertainty Worksheet for Voltage - 10 V"},
        {"SU", "Voltage", "", "", "Subject Parameter Bias Uncertainty Worksheet for Voltage"},
    };
    // A blank name drops the whole "for" part, even with both qualifiers filled. A blank qualifier
    // is left out together with its separator, so "Voltage", " " and "10 V" give "Voltage - 10 V".
    for (const Case& c : cases) {
        ParameterRecordFields t;
        t.ParameterName = c.name;
        t.Qualifier1 = c.q1;
        t.Qualifier2 = c.q2;
        EXPECT_EQ(BiasWorksheetTitle(c.kind, t), c.title) << c.name << "|" << c.q1;
    }
}

TEST_F(BiasWorksheetLogicTest, OpeningSplitsTheInToleranceIntoMissingTails) {
    struct Case {
        const char* category;
        double p;
        double t0, t1;
        double e0, e1;
        bool entered;
        bool upperBoxWritten;
    } cases[] = {
        {"Two-Sided", 95, 2.5, 0, 2.5, 2.5, true, true},
        {"Two-Sided", 95, 1, 4, 1, 4, false, true},
        {"SingleSidedLower", 95, 3, 0, 3, 0, false, false},
        {"SingleSidedLower", 95, 0, 0, 5, 0, true, true},
        {"SingleSidedUpper", 90, 0, 0, 0, 10, true, true},
    };
    // A missing tail is filled from 100 minus the in-tolerance percentage: two-sided 95 gives 5 /
    // 2 = 2.5 for each tail, lower-sided 95 gives 5 at index 0, and upper-sided 90 gives 10 at
    // index 1. Tails already present are kept, even the lower-sided 3 that doesn't add up to 100
    // with 95.
    for (const Case& c : cases) {
        ParameterRecord t;
        t.ToleranceCategory = c.category;
        t.PctInTolerance = c.p;
        t.PctInToleranceFormat = "##0.00";
        t.PctInTail = {c.t0, c.t1};
        // Starts as false, so a true afterwards shows that the call filled in the tails; where
        // they were already there it stays false.
        t.PctInTailEntered = false;
        const OpeningTailTexts out = SettleOpeningTails(t);
        EXPECT_DOUBLE_EQ(t.PctInTail[0], c.e0) << c.category << c.t0;
        EXPECT_DOUBLE_EQ(t.PctInTail[1], c.e1) << c.category << c.t0;
        EXPECT_EQ(t.PctInTailEntered, c.entered) << c.category << c.t0;
        // The upper text is optional, and having no value differs from having an empty one. Only
        // the lower-sided case whose tail was already present returns none.
        EXPECT_EQ(out.upperTail.has_value(), c.upperBoxWritten) << c.category << c.t0;
        EXPECT_EQ(out.pctInTolerance, c.p == 95 ? "95.00" : "90.00");
    }
}

TEST_F(BiasWorksheetLogicTest, AZeroInToleranceShowsFourZerosAndEmptyTails) {
    ParameterRecord t = twoSided();
    t.PctInTolerance = 0;
    // Nonzero tails, so the zeros expected below show that an in-tolerance of 0 discards stored
    // tails as well.
    t.PctInTail = {2, 3};
    const OpeningTailTexts out = SettleOpeningTails(t);
    EXPECT_EQ(out.pctInTolerance, "0.0000");
    EXPECT_EQ(out.lowerTail, QString());
    // Comparing with an empty string also requires that a value is present: the upper box gets an
    // empty text rather than being left as it was.
    EXPECT_EQ(out.upperTail, QString());
    EXPECT_EQ(t.PctInTail[0], 0);
    EXPECT_EQ(t.PctInTail[1], 0);
    // The tails' formats, which nothing shows, stay as they were entered.
    for (const char* category : {"Two-Sided", "SingleSidedUpper"}) {
        ParameterRecord s = twoSided();
        s.ToleranceCategory = category;
        s.PctInTolerance = 0;
        s.PctInToleranceFormat = "##0.00";
        s.PctInTailFormat = {"#,##0", "#,##0"};
        SettleOpeningTails(s);
        EXPECT_EQ(s.PctInTailFormat[0], "#,##0") << category;
        EXPECT_EQ(s.PctInTailFormat[1], "#,##0") << category;
    }
}

TEST_F(BiasWorksheetLogicTest, LimitsCombineThePartsOfEachSide) {
    // Linear: a fixed 0.5 mV over volts (F = 1000) is 0.0005 V.
    ParameterRecord t = twoSided();
    t.ToleranceUnitFactor = 1000;
    t.UpperFixedOffset = 0.5;
    t.NominalUnits = "V";
    t.OffsetUnits = "mV";
    t.TolDisplay = true;
    LimitFormatInputs boxes;
    boxes.fixed = "0.5";
    // The number after the side selects how the parts combine: 0 is linear, 1 is root sum square
    // and 2 takes the offsets as entered. The flag after it asks for the returned text in
    // tolerance units; the stored offset and limit remain in nominal units either way.
    ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Upper, 0, false, boxes);
    EXPECT_NEAR(t.UpperToleranceOffset, 0.0005, 1e-15);
    EXPECT_NEAR(t.UpperLimit, 10.0005, 1e-12);
    // In tolerance units the box shows the offset times 1000 in mV: the
    // fixed box's one decimal sets the limit format, and 0.5 needs no more;
    // no unit digits are set, so the box keeps that one decimal.
    EXPECT_EQ(ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Upper, 0, true, boxes),
              "0.5 mV");

    // RSS of 3 (fixed, F = 1) and 4 (40 % of the nominal 10) is 5 and -5.
    ParameterRecord r = twoSided();
    // Lower parts are given as positive sizes, and the call applies the minus sign for the lower
    // side. A linear sum would give 7 here, so 5 also tells the two combinations apart.
    r.UpperFixedOffset = r.LowerFixedOffset = 3;
    r.UpperPctOfReading = r.LowerPctOfReading = 40;
    ComputeToleranceLimit(g.session.NominalDecimals, r, LimitSide::Upper, 1, false, {});
    ComputeToleranceLimit(g.session.NominalDecimals, r, LimitSide::Lower, 1, false, {});
    EXPECT_NEAR(r.UpperToleranceOffset, 5, 1e-12);
    EXPECT_NEAR(r.LowerToleranceOffset, -5, 1e-12);

    // A range given as 20 down to 10 spans 10: 10 % of it is 1.
    ParameterRecord reversed = twoSided();
    // The span has to be taken without its sign: 10 - 20 is -10, and 10 % of that would put the
    // upper offset at -1, below the nominal.
    reversed.UpperRangeLimit = 10;
    reversed.LowerRangeLimit = 20;
    reversed.UpperPctOfRange = 10;
    ComputeToleranceLimit(g.session.NominalDecimals, reversed, LimitSide::Upper, 0, false, {});
    EXPECT_NEAR(reversed.UpperToleranceOffset, 1, 1e-12);
}

TEST_F(BiasWorksheetLogicTest, EnteredOffsetsStayAndFollowTheNominal) {
    ParameterRecord t = twoSided();
    t.UpperToleranceOffset = 0.25;
    t.LowerToleranceOffset = -0.5;
    t.UpperFixedOffset = 7;  // parts are not used for entered offsets
    // The limits must be worked out from this nominal and the signed offsets: 20 + 0.25 = 20.25
    // and 20 - 0.5 = 19.5. An entered lower offset already carries its minus sign, unlike a lower
    // part.
    t.NominalValue = 20;
    ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Upper, 2, false, {});
    ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Lower, 2, false, {});
    EXPECT_DOUBLE_EQ(t.UpperToleranceOffset, 0.25);
    EXPECT_DOUBLE_EQ(t.LowerToleranceOffset, -0.5);
    EXPECT_DOUBLE_EQ(t.UpperLimit, 20.25);
    EXPECT_DOUBLE_EQ(t.LowerLimit, 19.5);
}

TEST_F(BiasWorksheetLogicTest, AnOffsetOffItsSideLeavesTheLimitBoxEmpty) {
    ParameterRecord t = twoSided();
    // With no parts entered the offset is 0, which lies neither above nor below the nominal, so
    // both sides return an empty text.
    EXPECT_EQ(ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Upper, 0, false, {}),
              QString());
    EXPECT_EQ(ComputeToleranceLimit(g.session.NominalDecimals, t, LimitSide::Lower, 0, false, {}),
              QString());
    t.TwoSided = false;
    t.SingleSidedLower = true;
    // The result is the index of a limit box. A lower-sided tolerance shows its lower limit in box
    // 0, and -1 says that the side has no box under the current sidedness.
    EXPECT_EQ(LimitBoxOf(t, LimitSide::Lower), 0);
    t.SingleSidedLower = false;
    t.SingleSidedUpper = true;
    EXPECT_EQ(LimitBoxOf(t, LimitSide::Lower), -1);
}

TEST_F(BiasWorksheetLogicTest, DistributionFollowsThePhysicalLimitAndTheMidpoint) {
    struct Case {
        const char* chosen;
        double physical;
        const char* result;
    } cases[] = {
        {"Normal", 10, "Exponential"},
        {"LogNormal", 10, "Exponential"},
        {"Triangular", 10, "Triangular"},
        // 1e-13 relative is on the limit; 1e-9 is not.
        {"Normal", 10 * (1 + 1e-13), "Exponential"},
        {"Normal", 10 * (1 + 1e-9), "Normal"},
    };
    // Normal and LogNormal give way to Exponential when the physical limit coincides with the
    // value 10 passed in; Triangular is kept. The comparison is relative: a difference of 1e-12 on
    // 10 still counts as equal, one of 1e-8 doesn't.
    for (const Case& c : cases) {
        ParameterRecord t;
        t.SingleSidedUpper = true;
        t.PhysicalLimitEntered = true;
        t.PhysicalLimit = c.physical;
        t.LimitDistribution = c.chosen;
        AdjustForPhysicalLimit(g.session.BoundedDistributionUsed, t, 10, 0);
        EXPECT_EQ(t.LimitDistribution, c.result) << c.chosen << " " << c.physical;
    }

    ParameterRecord l = twoSided();
    l.LimitDistribution = "LogNormal";
    l.UpperToleranceOffset = 1;
    l.LowerToleranceOffset = -1;
    // The offsets are symmetric at 1 and -1, so only the tails decide. Unequal tails of 2 and 3
    // keep the LogNormal, while 2.5 on both sides leaves nothing skewed and turns it into Normal.
    l.PctInTail = {2, 3};
    AdjustMidwayLogNormal(l, 0);
    EXPECT_EQ(l.LimitDistribution, "LogNormal");
    l.PctInTail = {2.5, 2.5};
    AdjustMidwayLogNormal(l, 0);
    EXPECT_EQ(l.LimitDistribution, "Normal");

    ParameterRecord b;
    b.LimitDistribution = "Exponential";
    AdjustForBiasData(b);
    EXPECT_EQ(b.LimitDistribution, "Normal");
}

TEST_F(BiasWorksheetLogicTest, OkRefusesNegativePartsOfTheCurrentSidedness) {
    struct Case {
        const char* category;
        double upperFixed, lowerFixed, storedRange;
        const char* box;  // nullptr: accepted
    } cases[] = {
        {"Two-Sided", -1, 0, 0, "txt_UpperFixed"}, {"Two-Sided", 0, -1, 0, "txt_LowerFixed"},
        {"SingleSidedUpper", 0, -1, 0, nullptr},  // the physical limit may be negative
        {"SingleSidedLower", -1, 0, 0, nullptr},   {"Two-Sided", 0, 0, -2, "txt_UpperPctRange"},
    };
    for (const Case& c : cases) {
        ParameterRecord t;
        // The category text and the three flags are derived from the same case, so the record
        // never describes two sidednesses at once.
        t.ToleranceCategory = c.category;
        t.TwoSided = t.ToleranceCategory == "Two-Sided";
        t.SingleSidedUpper = t.ToleranceCategory == "SingleSidedUpper";
        t.SingleSidedLower = t.ToleranceCategory == "SingleSidedLower";
        t.UpperPctOfRange = c.storedRange;
        // The fixed parts and the percents of reading are passed as arguments, but the percent of
        // range is read from the record, which is why the last case is refused although its four
        // arguments aren't negative.
        const auto r = ToleranceEntryRefusal(t, c.upperFixed, c.lowerFixed, 0, 0);
        if (!c.box) {
            EXPECT_FALSE(r.has_value()) << c.category;
            continue;
        }
        // Has to stop the test rather than just record a failure, because the next line
        // dereferences the optional.
        ASSERT_TRUE(r.has_value()) << c.category;
        EXPECT_EQ(r->box, c.box);
    }
    ParameterRecord t = twoSided();
    EXPECT_EQ(ToleranceEntryRefusal(t, -1, 0, 0, 0)->title, "Parameter Upper Fixed Limit");
    // The last argument is the lower percent of reading; with the other three at 0, it alone
    // determines which refusal is returned.
    EXPECT_EQ(ToleranceEntryRefusal(t, 0, 0, 0, -0.5)->title,
              "Parameter Lower Percent of Reading Spec");
}

TEST_F(BiasWorksheetLogicTest, ReferencePointByTheInToleranceProbability) {
    // The probability is in percent, the two targets are fractions, and the last argument is the
    // allowed distance in percent. So 95 + 5e-12 is within 1e-11 of 0.95 * 100, while 95 + 5e-11
    // matches neither target and gives "User".
    EXPECT_EQ(ReferencePointFor(95 + 5e-12, 0.95, 0.97, 1e-11), "EOP");
    EXPECT_EQ(ReferencePointFor(95 + 5e-11, 0.95, 0.97, 1e-11), "User");
    EXPECT_EQ(ReferencePointFor(97, 0.95, 0.97, 1e-11), "AOP");
    // Two decimals shown: within 0.01.
    EXPECT_EQ(ReferencePointFor(95.005, 0.95, 0.97, 0.01), "EOP");
    // Off by 0.02, which is twice the allowed 0.01; the 95.005 above is off by only half of it.
    EXPECT_EQ(ReferencePointFor(95.02, 0.95, 0.97, 0.01), "User");
}

TEST_F(BiasWorksheetLogicTest, ABiasMovedToZeroShowsInTheDisplayUnits) {
    ParameterRecord t = twoSided();
    t.NominalUnits = "V";
    t.OffsetUnits = "mV";
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    t.BiasOffset = 0;
    // The first flag chooses the units: true gives tolerance units, here mV with six decimals, and
    // false gives the nominal units. A bias of exactly 0 still gets a text with its unit instead
    // of an empty box.
    EXPECT_EQ(BiasOffsetBoxText(t, true, false, {}).text, "0.000000 mV");
    EXPECT_EQ(BiasOffsetBoxText(t, false, false, {}).text, "0.0 V");
    t.BiasOffset = 0.00125;
    // A nonzero bias in nominal units gets seven decimals, more than the five that 0.00125 needs.
    EXPECT_EQ(BiasOffsetBoxText(t, false, false, {}).format, "#,##0.0000000");
}

TEST_F(BiasWorksheetLogicTest, TheMeasuringPhysicalLimitFollowsTheSubjectsUnits) {
    struct Case {
        const char* su;
        const char* mte;
        double suNominal, testPoint;
        int shift;
        const char* format;
    } cases[] = {
        {"V", "V", 10, 5, 0, "#,##0.00"},
        {"ppm", "V", 10, 5, 6, "#,##0.00000000"},
        {"V", "ppm", 10, 5, -6, "#,##0"},
        // log10 |0.5 / 10| = -1.3: two decimals fewer.
        {"V", "mV", 10, 0.5, -2, "#,##0"},
        {"mV", "V", 0.5, 10, 1, "#,##0.000"},
    };
    // The shift is the number of decimals added to the "#,##0.00" of the test point. Going from
    // ppm to V adds 6, giving 8 decimals; the reverse takes away more than there are, so none
    // remain. Between V and mV it is the logarithm of test point over subject nominal, rounded
    // down: 0.5 / 10 gives -1.3 and so -2, 10 / 0.5 gives 1.3 and so 1. Equal units give 0 even
    // though 5 / 10 isn't 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.su) + "/" + c.mte);
        g.analysis.records.SUParameter.NominalUnits = c.su;
        g.analysis.records.MTEParameter.NominalUnits = c.mte;
        g.analysis.records.SUParameter.NominalValue = c.suNominal;
        g.session.MTETestPoint = c.testPoint;
        g.session.MTETestPointPhysicalLimitFormat = "#,##0.00";
        // Starts at a value that no case expects, so the 0 of the first case has to be written by
        // the call.
        int shift = 99;
        QString format;
        TestPointUnitsFormat(g.analysis.records, g.session.TemplateParameter,
                             g.session.MTETestPoint, g.session.MTETestPointPhysicalLimitFormat,
                             shift, format);
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(format, c.format);
    }
    // Without a test point: the significant format of the physical limit.
    g.analysis.records.SUParameter.NominalUnits = "V";
    g.analysis.records.MTEParameter.NominalUnits = "mV";
    g.session.MTETestPoint = 0;
    // With the test point also 0, there is no value left to derive a format from. The format
    // starts as "x" below so that the empty result shows the call has cleared it.
    g.session.TemplateParameter.PhysicalLimit = 0;
    int shift = 0;
    QString format = "x";
    TestPointUnitsFormat(g.analysis.records, g.session.TemplateParameter, g.session.MTETestPoint,
                         g.session.MTETestPointPhysicalLimitFormat, shift, format);
    EXPECT_TRUE(format.isEmpty());
}

}  // namespace

namespace {

// The bias uncertainty's caption keeps at least two significant digits: with
// the limits' three decimals it shows four, and a smaller value as many more
// as its second digit needs.
TEST_F(BiasWorksheetLogicTest, BiasUncertaintyCaptionKeepsTwoSignificantDigits) {
    // The factor 1000 applies before the digits are counted: 2.551067e-7 V is 0.000255 mV, whose
    // second significant digit is the fifth decimal, hence 0.00026. Ten times as much needs only
    // the fourth decimal, and 1.2 mV keeps the minimum of four. The leading space is part of the
    // caption.
    ParameterRecord t = twoSided();
    t.UpperLimitFormat = "#,##0.000";
    t.ToleranceUnitFactor = 1000;  // V to mV
    const struct {
        double u;  // V
        const char* shown;
    } cases[] = {
        {2.551067e-7, " 0.00026 mV"},
        {2.551067e-6, " 0.0026 mV"},
        {1.2e-3, " 1.2000 mV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BiasUncertaintyCaption(c.u, t, 95.0, "mV"), QString::fromLatin1(c.shown)) << c.u;
    // A third argument of 0, where the cases above pass 95, empties the caption even though the
    // uncertainty itself isn't zero.
    EXPECT_TRUE(BiasUncertaintyCaption(1e-3, t, 0.0, "mV").isEmpty());
}

}  // namespace
