#include "model/State.h"

#include "model/ErrorSourceWorksheetState.h"

void resetProcessState() {
    gProcessState = ProcessState{};
    gErrorSourceWorksheetState = ErrorSourceWorksheetState{};
}
