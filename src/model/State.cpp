#include "model/State.h"

#include "model/BiasWorksheetValues.h"
#include "model/ErrorSourceWorksheetState.h"
#include "model/SamplingWorksheetState.h"
#include "model/StatsViewInputs.h"

void resetProcessState() {
    gProcessState = ProcessState{};
    gBiasWorksheetValues = BiasWorksheetValues{};
    gErrorSourceWorksheetState = ErrorSourceWorksheetState{};
    gSamplingWorksheetState = SamplingWorksheetState{};
    StatsView = StatsViewInputs{};
    DataEntryLayout.clear();
}
