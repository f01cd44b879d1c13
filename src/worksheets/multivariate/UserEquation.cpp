/*
 * Hands the shared evaluator its outputs, with ShowRefusal for refusals.
 */
#include "worksheets/multivariate/UserEquation.h"

#include "platform/UiServices.h"

UserEquationEvaluator::UserEquationEvaluator(const ScriptOutputs& outputs)
    : EquationEvaluator(outputs, ShowRefusal) {}
