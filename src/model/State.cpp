#include "model/State.h"

#include "model/BiasWorksheetValues.h"
#include "model/ErrorSourceWorksheetState.h"

void resetProcessState() {
    gProcessState = ProcessState{};
    gBiasWorksheetValues = BiasWorksheetValues{};
    gErrorSourceWorksheetState = ErrorSourceWorksheetState{};
}
