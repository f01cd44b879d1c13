#pragma once
#include <QStringList>

#include "model/analysis/StateGroups.h"

// The equation language's word tables, as the text routines read them.
struct EvaluatorWords {
    const QStringList& functionNames;
    const QStringList& statementWords;
};

// The word tables the session holds.
EvaluatorWords evaluatorWordsOf(const Session& session);

// Fills the equation language's word tables EvaluatorFunctionNames and
// EvaluatorStatementWords, in their order.
void fillEvaluatorWords(Session& session);
