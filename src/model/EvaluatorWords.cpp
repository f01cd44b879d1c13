#include "model/EvaluatorWords.h"

#include "model/State.h"

void fillEvaluatorWords(Session& session) {
    session.EvaluatorFunctionNames = {
        "Abs",    "And",     "Arccos", "Arccosh", "Arccot", "Arccoth", "Arccsc",    "Arccsch",
        "Arcsec", "Arcsech", "Arcsin", "Arcsinh", "Atn",    "Atnh",    "Cos",       "Cosh",
        "Clg",    "Cot",     "Coth",   "Csc",     "Csch",   "Exp",     "Factorial", "Fix",
        "Int",    "Log",     "Not",    "Or",      "Pi",     "Rnd",     "Round",     "Sec",
        "Sech",   "Sgn",     "Sin",    "Sinh",    "Sqr",    "Tan",     "Tanh"};
    session.EvaluatorStatementWords = {"If",   "ElseIf", "Else", "End If", "Then", "Do",  "While",
                                       "Loop", "For",    "Next", "endif",  "Or",   "End", "Select",
                                       "Case", "Xor",    "Imp",  "Eqv",    "Not",  "As"};
}

EvaluatorWords evaluatorWordsOf(const Session& session) {
    return {.functionNames = session.EvaluatorFunctionNames,
            .statementWords = session.EvaluatorStatementWords};
}
