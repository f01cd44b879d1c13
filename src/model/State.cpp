#include "model/State.h"

void resetProcessState() {
    gProcessState = ProcessState{};
}
