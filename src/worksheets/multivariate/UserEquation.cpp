#include "worksheets/multivariate/UserEquation.h"

#include "platform/UiServices.h"

UserEquationEvaluator::UserEquationEvaluator(Session& session)
    : EquationEvaluator(session, ShowRefusal) {}
