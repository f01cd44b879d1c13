// A sidedness keeps its limits, tails, in-tolerance and shown entries while
// another is chosen, and gives them back unchanged.
#include <gtest/gtest.h>

#include "worksheets/bias/BiasSidednessMemory.h"

namespace {

ParameterRecord singleUpper() {
    ParameterRecord t;
    t.UpperFixedOffset = 0.25;
    t.UpperFixedOffsetFormat = "0.00";
    t.LowerFixedOffset = 0;
    t.PhysicalLimit = 1.5;
    t.PhysicalLimitFormat = "0.0";
    t.PhysicalLimitEntered = true;
    t.PctInTail = {0, 4.5};
    t.PctInTailFormat = {QString(), "0.0"};
    t.PctInTailEntered = true;
    t.Distribution = "LogNormal";
    return t;
}

// Stands in for what the worksheet displays. The percentage and the bias are texts, so remembering
// them has to parse them, while the bias flag, the entry flag 3 and the symmetry are the same in
// each test.
SidednessEntries shown(const char* pct, const char* bias, std::array<int, 5> options) {
    SidednessEntries e;
    e.pctInToleranceText = pct;
    e.parameterBiasText = bias;
    e.includeBias = true;
    e.options = options;
    e.toleranceEntryFlag = 3;
    e.symmetry = true;
    return e;
}

TEST(BiasSidednessMemory, ASideComesBackAsItWasLeft) {
    SidednessMemory memory;
    // The flag true selects the upper side. The text "95.50" gives both the number 95.5 and, from
    // its two decimals, the format "#,##0.00".
    RememberSide(memory, true, singleUpper(), shown("95.50", "0.125", {1, 0, 2, 1, 0}));
    ASSERT_TRUE(memory.upper.remembered);
    EXPECT_FALSE(memory.lower.remembered);
    EXPECT_EQ(memory.upper.pctInTolerance, 95.5);
    EXPECT_EQ(memory.upper.pctInToleranceFormat, "#,##0.00");
    EXPECT_EQ(memory.upper.parameterBias, 0.125);
    EXPECT_EQ(memory.upper.toleranceEntryFlag, 3);

    // Another sidedness cleared the working copy meanwhile.
    ParameterRecord t;
    // Both tails differ from the remembered 0 and 4.5, so the restore shows which one it writes:
    // index 1 becomes 4.5 and index 0 keeps 2.5.
    t.PctInTail = {2.5, 2.5};
    BiasWorksheetState state;
    // The remembered record had no percent of reading, so the 0.1 expected below comes from this
    // state. The 0.7 must not reach the record when the upper side is restored.
    state.lastUpperPctOfReading = 0.1;
    state.lastLowerPctOfReading = 0.7;
    RestoreSideRecord(memory, true, t, state);
    EXPECT_EQ(t.UpperFixedOffset, 0.25);
    EXPECT_EQ(t.UpperFixedOffsetFormat, "0.00");
    EXPECT_EQ(t.UpperPctOfReading, 0.1);
    EXPECT_EQ(t.LowerPctOfReading, 0) << "the other side's parts stay";
    EXPECT_EQ(t.PhysicalLimit, 1.5);
    EXPECT_TRUE(t.PhysicalLimitEntered);
    EXPECT_EQ(t.PctInTail[1], 4.5);
    EXPECT_EQ(t.PctInTail[0], 2.5) << "the lower tail is not the upper side's";
    EXPECT_EQ(t.PctInTolerance, 95.5);
    EXPECT_EQ(state.lastPctInTolerance, 95.5);
    EXPECT_EQ(state.lastPctInToleranceFormat, "#,##0.00");
}

TEST(BiasSidednessMemory, OptionsWithNoneCheckedKeepWhatWasRemembered) {
    SidednessMemory memory;
    RememberSide(memory, false, singleUpper(), shown("90", "0", {1, 2, 0, 1, 1}));
    // An option of -1 means none checked and keeps the remembered entry, whereas 0 is a real
    // choice and replaces it. So {1, 2, 0, 1, 1} followed by {-1, 0, -1, 0, -1} leaves {1, 0, 0,
    // 0, 1}.
    RememberSide(memory, false, singleUpper(), shown("90", "0", {-1, 0, -1, 0, -1}));
    EXPECT_EQ(memory.lower.options, (std::array<int, 5>{1, 0, 0, 0, 1}));
}

TEST(BiasSidednessMemory, TwoSidedKeepsBothTailsAndLendsTheFixedPartsToTheSides) {
    ParameterRecord t;
    t.UpperFixedOffset = 0.3;
    t.UpperFixedOffsetFormat = "0.0";
    t.LowerFixedOffset = 0;
    t.PctInTail = {1.5, 3.5};
    t.PctInTailFormat = {"0.0", "0.0"};
    t.Distribution = "Normal";
    SidednessMemory memory;
    // Seeded before the call, because remembering the two-sided entries also writes the fixed part
    // 0.3 into the upper side and must leave this 9 alone.
    memory.upper.physicalLimit = memory.lower.physicalLimit = 9;
    RememberTwoSided(memory, t, shown("95.0", "0.01", {0, 0, 0, 0, 0}));
    EXPECT_TRUE(memory.twoSided.remembered);
    EXPECT_TRUE(memory.twoSided.symmetry);
    EXPECT_EQ(memory.upper.fixed, 0.3);
    EXPECT_EQ(memory.upper.physicalLimit, 9) << "a side keeps its own physical limit";
    EXPECT_EQ(memory.twoSided.distribution, "Normal");

    ParameterRecord back;
    BiasWorksheetState state;
    RestoreTwoSidedRecord(memory, back, state);
    EXPECT_EQ(back.UpperFixedOffset, 0.3);
    EXPECT_EQ(back.LowerFixedOffset, 0.3) << "a lower part of 0 takes the upper's";
    EXPECT_EQ(back.PctInTail, (std::array<double, 2>{1.5, 3.5}));
    EXPECT_EQ(back.PctInTolerance, 95.0);
    EXPECT_EQ(state.lastPctInToleranceFormat, "#,##0.0");
}

}  // namespace
