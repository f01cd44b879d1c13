#pragma once
// The user-defined worksheet's equations run on the shared evaluator, bound
// to the process's session; the "Math" object's refusals are shown as they
// come, as the worksheet's own computations show theirs.
#include "core/EquationEvaluator.h"

class UserEquationEvaluator : public EquationEvaluator {
public:
    UserEquationEvaluator();
};

bool EquationUsesName(const QString& equation, const QString& name);
int MarkNamesNotInEquation(const QString& equation, const QStringList& names,
                           const QList<bool>& included, QList<bool>& marks);
