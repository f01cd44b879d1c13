#pragma once
#include "model/analysis/StateGroups.h"

// Fills the equation language's word tables EvaluatorFunctionNames and
// EvaluatorStatementWords, in their order.
void fillEvaluatorWords(Session& session);
