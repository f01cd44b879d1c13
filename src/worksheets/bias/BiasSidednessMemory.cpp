/*
 * Keeps the entries of upper, lower and two-sided limits apart, so that switching sidedness can
 * bring back what was entered before. The Remember functions copy from the record and from the
 * texts and options on screen; the Restore functions write the record and the worksheet state's
 * last percentage. The fixed offsets are shared: two-sided limits have no copy of their own but
 * use those in the upper and lower memories.
 */
#include "worksheets/bias/BiasSidednessMemory.h"

#include "platform/numbers/NumberParsing.h"

namespace {

// The bias and the options as the window shows them; an option group with
// nothing checked keeps what it had.
template <class Memory>
void keepShown(Memory& m, const SidednessEntries& shown) {
    m.toleranceEntryFlag = shown.toleranceEntryFlag;
    m.includeBias = shown.includeBias;
    m.parameterBias = ControlNumber(shown.parameterBiasText);
    m.parameterBiasFormat = FormatLike(shown.parameterBiasText);
    // A negative option means that nothing is checked in that group.
    for (int i = 0; i < 5; ++i)
        if (shown.options[i] >= 0)
            m.options[i] = shown.options[i];
}

// These parts are not in the sidedness memory; they come from the last values in the worksheet
// state, which must therefore still be current when a side is restored.
void restorePercentParts(bool upper, ParameterRecord& t, const BiasWorksheetState& state) {
    if (upper) {
        t.UpperPctOfReading = state.lastUpperPctOfReading;
        t.UpperPctOfRange = state.lastUpperPctOfRange;
        t.UpperPctOfScale = state.lastUpperPctOfScale;
    } else {
        t.LowerPctOfReading = state.lastLowerPctOfReading;
        t.LowerPctOfRange = state.lastLowerPctOfRange;
        t.LowerPctOfScale = state.lastLowerPctOfScale;
    }
}

}  // namespace

void RememberSide(SidednessMemory& memory, bool upper, const ParameterRecord& t,
                  const SidednessEntries& shown) {
    SideMemory& m = upper ? memory.upper : memory.lower;
    m.fixed = upper ? t.UpperFixedOffset : t.LowerFixedOffset;
    m.fixedFormat = upper ? t.UpperFixedOffsetFormat : t.LowerFixedOffsetFormat;
    m.physicalLimit = t.PhysicalLimit;
    m.physicalLimitFormat = t.PhysicalLimitFormat;
    m.physicalLimitEntered = t.PhysicalLimitEntered;
    m.pctInTail = t.PctInTail[upper ? 1 : 0];
    m.pctInTailFormat = t.PctInTailFormat[upper ? 1 : 0];
    // The percentage is read from the box and not from the record, so what is remembered is what
    // the user sees, with its format.
    m.pctInTolerance = ControlNumber(shown.pctInToleranceText);
    m.pctInToleranceFormat = FormatLike(shown.pctInToleranceText);
    m.pctInTailEntered = t.PctInTailEntered;
    keepShown(m, shown);
    m.distribution = t.Distribution;
    m.remembered = true;
}

void RememberTwoSided(SidednessMemory& memory, const ParameterRecord& t,
                      const SidednessEntries& shown) {
    // Overwrites the fixed offsets remembered for the single sides, but does not mark those sides
    // as remembered.
    memory.upper.fixed = t.UpperFixedOffset;
    memory.upper.fixedFormat = t.UpperFixedOffsetFormat;
    memory.lower.fixed = t.LowerFixedOffset;
    memory.lower.fixedFormat = t.LowerFixedOffsetFormat;
    TwoSidedMemory& m = memory.twoSided;
    m.pctInTail = t.PctInTail;
    m.pctInTailFormat = t.PctInTailFormat;
    m.lastPctInTolerance = ControlNumber(shown.pctInToleranceText);
    m.lastPctInToleranceFormat = FormatLike(shown.pctInToleranceText);
    keepShown(m, shown);
    m.pctInTailEntered = t.PctInTailEntered;
    m.distribution = t.Distribution;
    m.symmetry = shown.symmetry;
    m.remembered = true;
}

// Does not test the remembered mark: whatever the memory holds goes into the record, so the caller
// has to check it first. Bias, options and distribution are not written here.
void RestoreSideRecord(const SidednessMemory& memory, bool upper, ParameterRecord& t,
                       BiasWorksheetState& state) {
    const SideMemory& m = upper ? memory.upper : memory.lower;
    if (upper) {
        t.UpperFixedOffset = m.fixed;
        t.UpperFixedOffsetFormat = m.fixedFormat;
    } else {
        t.LowerFixedOffset = m.fixed;
        t.LowerFixedOffsetFormat = m.fixedFormat;
    }
    restorePercentParts(upper, t, state);
    // The physical limit comes back with its entered mark, so that it is
    // shown and keeps a lognormal distribution.
    t.PhysicalLimit = m.physicalLimit;
    t.PhysicalLimitFormat = m.physicalLimitFormat;
    t.PhysicalLimitEntered = m.physicalLimitEntered;
    const int slot = upper ? 1 : 0;
    // Only the tail of this side is replaced; the other slot keeps its value.
    t.PctInTail[slot] = m.pctInTail;
    t.PctInTailFormat[slot] = m.pctInTailFormat;
    t.PctInTailEntered = m.pctInTailEntered;
    t.PctInTolerance = m.pctInTolerance;
    t.PctInToleranceFormat = m.pctInToleranceFormat;
    // The state follows the restored percentage, so that a later comparison with or return to the
    // last value does not bring back that of the other sidedness.
    state.lastPctInTolerance = t.PctInTolerance;
    state.lastPctInToleranceFormat = t.PctInToleranceFormat;
}

void RestoreTwoSidedRecord(const SidednessMemory& memory, ParameterRecord& t,
                           BiasWorksheetState& state) {
    const TwoSidedMemory& m = memory.twoSided;
    t.UpperFixedOffset = memory.upper.fixed;
    t.UpperFixedOffsetFormat = memory.upper.fixedFormat;
    restorePercentParts(true, t, state);
    // A lower offset of 0 counts as never entered and takes the upper one: 0.5 above and 0 below
    // restores 0.5 on both sides.
    t.LowerFixedOffset = memory.lower.fixed != 0 ? memory.lower.fixed : memory.upper.fixed;
    t.LowerFixedOffsetFormat = memory.lower.fixedFormat;
    restorePercentParts(false, t, state);
    // Both tails come back together with the percentage they belong to, so the three still agree
    // as they did when they were remembered.
    t.PctInTail = m.pctInTail;
    t.PctInTailFormat = m.pctInTailFormat;
    t.PctInTailEntered = m.pctInTailEntered;
    t.PctInTolerance = m.lastPctInTolerance;
    t.PctInToleranceFormat = m.lastPctInToleranceFormat;
    state.lastPctInTolerance = t.PctInTolerance;
    state.lastPctInToleranceFormat = t.PctInToleranceFormat;
}
