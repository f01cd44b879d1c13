#pragma once
// The user-defined worksheet's equations run on the shared evaluator, bound
// to the script outputs it was handed; the "Math" object's refusals are shown
// as they come, as the worksheet's own computations show theirs.
#include "core/EquationEvaluator.h"

class UserEquationEvaluator : public EquationEvaluator {
public:
    explicit UserEquationEvaluator(const ScriptOutputs& outputs);
};
