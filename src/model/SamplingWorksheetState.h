#pragma once
// The process-wide values of the digital sampling worksheets that the
// analysis file does not keep: the frequency multipliers the worksheets
// convert with, and the nominal input values typed into the worksheet's
// header, by the slot of the input (CurrentModule - 1). resetProcessState()
// resets them with the rest of the state.
#include "model/State.h"

#define VELMORAN_SAMPLING_WORKSHEET_STATE(X) \
    /* "Hz" to "THz" by list index; element 5 stays 0 */ \
    X(DoubleArray<6>, FrequencyUnitMultipliers) \
    X(DoubleArray<14>, ModuleInputOverrideValue) \
    X(TextArray<14>, ModuleInputOverrideFormat) \
    X(IntegerArray<14>, ModuleInputOverridden)

struct SamplingWorksheetState {
    VELMORAN_SAMPLING_WORKSHEET_STATE(VM_STATE_MEMBER)
};

inline SamplingWorksheetState gSamplingWorksheetState;

#define VM_SAMPLING_ALIAS(type, name, ...) inline type& name = gSamplingWorksheetState.name;
VELMORAN_SAMPLING_WORKSHEET_STATE(VM_SAMPLING_ALIAS)
#undef VM_SAMPLING_ALIAS
