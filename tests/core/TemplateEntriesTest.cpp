#include "core/TemplateEntries.h"

#include <gtest/gtest.h>

#include "platform/numbers/DisplayFormats.h"

namespace {

ParameterRecord twoSided() {
    ParameterRecord t;
    t.TwoSided = true;
    t.ToleranceCategory = "Two-Sided";
    t.PctOfReadingUnits = "pct";
    t.PctOfScaleUnits = "pct";
    t.PctOfRangeUnits = "ppm";
    t.ToleranceUnitFactor = 1000;
    t.UnitDigitOffset = 3;
    return t;
}

}  // namespace

TEST(TemplateEntries, FixedPartsInNominalOrToleranceUnits) {
    ParameterRecord t = twoSided();
    CommitSpecEntry(t, SpecPart::Fixed, SpecRow::Upper, "0.0012", false);
    EXPECT_DOUBLE_EQ(t.UpperFixedOffset, 1.2);
    EXPECT_EQ(t.UpperFixedOffsetFormat, "#,##0.0");
    CommitSpecEntry(t, SpecPart::Fixed, SpecRow::Lower, "0.0012", false);
    EXPECT_DOUBLE_EQ(t.LowerFixedOffset, 1.2);
    const SpecEntryResult r = CommitSpecEntry(t, SpecPart::Fixed, SpecRow::Upper, "0.0012", true);
    EXPECT_DOUBLE_EQ(t.UpperFixedOffset, 0.0012);
    EXPECT_EQ(t.UpperFixedOffsetFormat, "#,##0.0000");
    EXPECT_TRUE(r.computeUpper);
    EXPECT_FALSE(r.computeLower);
}

TEST(TemplateEntries, PpmPartIsHeldInPercent) {
    ParameterRecord t = twoSided();
    CommitSpecEntry(t, SpecPart::Range, SpecRow::Upper, "25", true);
    EXPECT_DOUBLE_EQ(t.UpperPctOfRange, 0.0025);
    EXPECT_EQ(t.UpperPctOfRangeFormat, "#,##0.0000");
}

TEST(TemplateEntries, SymmetricEntryCopiesUpperToLower) {
    ParameterRecord t = twoSided();
    t.SymmetricSpecs = true;
    const SpecEntryResult r = CommitSpecEntry(t, SpecPart::Scale, SpecRow::Upper, "0.05", true);
    EXPECT_TRUE(r.mirrorToLower);
    EXPECT_TRUE(r.computeUpper && r.computeLower);
    EXPECT_DOUBLE_EQ(t.LowerPctOfScale, 0.05);
    EXPECT_EQ(t.LowerPctOfScaleFormat, t.UpperPctOfScaleFormat);
}

TEST(TemplateEntries, SidednessDecidesWhereAnEntryGoes) {
    ParameterRecord lower = twoSided();
    lower.TwoSided = false;
    lower.SingleSidedLower = true;
    lower.UpperPctOfReading = 7;
    SpecEntryResult r = CommitSpecEntry(lower, SpecPart::Reading, SpecRow::Upper, "0.5", true);
    EXPECT_DOUBLE_EQ(lower.LowerPctOfReading, 0.5);
    EXPECT_DOUBLE_EQ(lower.UpperPctOfReading, 7);
    EXPECT_TRUE(r.computeLower);
    EXPECT_FALSE(r.computeUpper);

    ParameterRecord upper = twoSided();
    upper.TwoSided = false;
    upper.SingleSidedUpper = true;
    r = CommitSpecEntry(upper, SpecPart::Fixed, SpecRow::Lower, "-40", false);
    EXPECT_DOUBLE_EQ(upper.PhysicalLimit, -40);
    EXPECT_TRUE(upper.PhysicalLimitEntered);
    EXPECT_FALSE(r.computeUpper || r.computeLower);
    CommitSpecEntry(upper, SpecPart::Fixed, SpecRow::Lower, "", false);
    EXPECT_DOUBLE_EQ(upper.PhysicalLimit, 0);
    EXPECT_FALSE(upper.PhysicalLimitEntered);

    // Without a sidedness an upper box stores nothing, a lower percentage box still does.
    ParameterRecord none = twoSided();
    none.TwoSided = false;
    EXPECT_FALSE(CommitSpecEntry(none, SpecPart::Reading, SpecRow::Upper, "3", true).stored);
    EXPECT_DOUBLE_EQ(none.UpperPctOfReading, 0);
    EXPECT_TRUE(CommitSpecEntry(none, SpecPart::Reading, SpecRow::Lower, "3", true).stored);
    EXPECT_DOUBLE_EQ(none.LowerPctOfReading, 3);
}

TEST(TemplateEntries, FirstNegativePartIsReported) {
    ParameterRecord t = twoSided();
    t.UpperFixedOffset = -1;
    t.LowerPctOfRange = -2;
    auto f = FindNegativeSpecPart(t, true, false, false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, "Parameter Upper Fixed Limit");
    EXPECT_EQ(f->focusBox, "UpperFixedBox");
    // Single-sided upper checks only the upper parts.
    t.UpperFixedOffset = 0;
    EXPECT_FALSE(FindNegativeSpecPart(t, false, true, false));
    // Single-sided lower: its parts are typed in the upper boxes.
    t.LowerPctOfRange = 0;
    t.LowerFixedOffset = -1;
    f = FindNegativeSpecPart(t, false, false, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, "Parameter Lower Fixed Limit");
    EXPECT_EQ(f->focusBox, "UpperFixedBox");
    EXPECT_FALSE(FindNegativeSpecPart(t, false, false, false));
}

TEST(TemplateEntries, PctInToleranceBounds) {
    ParameterRecord record = twoSided();
    EXPECT_EQ(PctInToleranceRefusal(105, record, 0).value_or(""),
              "Percent in-tolerance must be between zero and 100.");
    EXPECT_TRUE(PctInToleranceRefusal(-1, record, 0));
    EXPECT_FALSE(PctInToleranceRefusal(100, record, 0));
    // A % in-tolerance of 0 is a value, not a blank.
    EXPECT_FALSE(PctInToleranceRefusal(0, record, 0));
    EXPECT_FALSE(PctInToleranceRefusal(99, record, 95));

    ParameterRecord bias;
    bias.BiasDataMode = true;
    EXPECT_EQ(PctInToleranceRefusal(99, bias, 95).value_or(""),
              "Percent in-tolerance can't be greater than the % Confidence.");
    bias.BiasDataOption = true;
    EXPECT_EQ(PctInToleranceRefusal(99, bias, 95).value_or(""),
              "Percent in-tolerance can't be greater than the % Containment.");
    EXPECT_FALSE(PctInToleranceRefusal(95, bias, 95));
}

TEST(TemplateEntries, DistributionsOfferedByCase) {
    ParameterRecord t = twoSided();
    const struct {
        bool biasData, twoSided;
        double sampleSize, p;
        std::array<int, 9> expected;  // items 1 to 9
        int forced;
    } cases[] = {
        {false, true, 0, 100, {0, 0, 0, 1, 1, 1, 1, 1, 0}, 0},
        {true, false, 10, 95, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 9},
        {true, false, 0, 95, {1, 0, 0, 1, 1, 1, 1, 1, 0}, 0},
        {false, false, 0, 95, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 0},
        {false, true, 0, 95, {1, 1, 0, 1, 1, 1, 1, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        t.BiasDataMode = c.biasData;
        t.TwoSided = c.twoSided;
        t.SampleSize = c.sampleSize;
        const DistributionChoice d = DistributionItemsFor(t, c.p);
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(d.enabled[i], c.expected[i - 1] != 0) << "item " << i << " p " << c.p;
        EXPECT_EQ(d.forcedCheck, c.forced);
    }
}

TEST(TemplateEntries, TailsGiveThePctInTolerance) {
    ParameterRecord t = twoSided();
    t.PctInTail = {2.5, 2.5};
    t.PctInTailFormat = {"#,##0.0", "#,##0.0"};
    auto p = PctInToleranceFromTails(t);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->value, 95);
    EXPECT_EQ(p->format, "#,##0.0");
    EXPECT_TRUE(p->edited);

    t.PctInTail = {0.27, 0.27};
    t.PctInTailFormat = {"#,##0.00", "#,##0.00"};
    p = PctInToleranceFromTails(t);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->value, 99.46);
    EXPECT_EQ(p->format, "#,##0.00");

    // A held tail of 0 stops the recomputation.
    t.PctInTail = {2.5, 0};
    EXPECT_FALSE(PctInToleranceFromTails(t));

    ParameterRecord up = twoSided();
    up.ToleranceCategory = "SingleSidedUpper";
    up.PctInTolerance = 95;
    up.PctInTail = {0, 5};
    up.PctInTailFormat = {"#,##0", "#,##0"};
    p = PctInToleranceFromTails(up);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->edited);
    up.PctInTail[1] = 2;
    p = PctInToleranceFromTails(up);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->value, 98);
    EXPECT_TRUE(p->edited);
    // A tail worked out to 2.5 under a whole-number format leaves 97.5, not 98.
    up.PctInTail[1] = 2.5;
    p = PctInToleranceFromTails(up);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->value, 97.5);
    EXPECT_EQ(p->format, DecimalFormat(1));

    EXPECT_EQ(TailSlot("SingleSidedLower", 1), 0);
    EXPECT_EQ(TailSlot("SingleSidedUpper", 1), 1);
    EXPECT_EQ(TailSlot("Two-Sided", 0), 0);
}
