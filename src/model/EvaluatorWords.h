#pragma once

// Fills the equation language's word tables EvaluatorFunctionNames and
// EvaluatorStatementWords, in their order.
void fillEvaluatorWords();
