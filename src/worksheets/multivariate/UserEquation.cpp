#include "worksheets/multivariate/UserEquation.h"

#include "model/State.h"
#include "platform/UiServices.h"

UserEquationEvaluator::UserEquationEvaluator() : EquationEvaluator(gSession, ShowRefusal) {}

bool EquationUsesName(const QString& equation, const QString& name) {
    return EquationUsesName(gSession, equation, name);
}

int MarkNamesNotInEquation(const QString& equation, const QStringList& names,
                           const QList<bool>& included, QList<bool>& marks) {
    return MarkNamesNotInEquation(gSession, equation, names, included, marks);
}
