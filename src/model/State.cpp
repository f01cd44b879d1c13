#include "model/State.h"

#include "model/BiasWorksheetValues.h"

void resetProcessState() {
    gProcessState = ProcessState{};
    gBiasWorksheetValues = BiasWorksheetValues{};
}
