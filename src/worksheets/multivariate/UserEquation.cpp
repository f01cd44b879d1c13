#include "worksheets/multivariate/UserEquation.h"

#include "platform/UiServices.h"

UserEquationEvaluator::UserEquationEvaluator(const ScriptResults& results)
    : EquationEvaluator(results, ShowRefusal) {}
