#pragma once
// The user-defined worksheet's numbers over its root variables: the
// parameter equation and the coefficient equations run at the variables'
// values, the sensitivity coefficients from the partial derivatives, and
// which of them failed. It holds no controls: the grid's figures come in as
// parameters and the worksheet shows what comes out.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/AnalysisTypes.h"
#include "model/EvaluatorWords.h"
#include "model/Tables.h"
#include "platform/script/ScriptEngine.h"

struct RootVariableTables;
struct UserWorksheetState;
class UserEquationEvaluator;

// A table indexed by row grown to size entries, the new ones empty.
template <class List>
void growTo(List& list, qsizetype size) {
    while (list.size() < size)
        list.append(typename List::value_type{});
}

// What the computations read and write: the root variables (their
// coefficients are kept there), the equation language's words, the messages
// of the coefficients that failed, and ErrorFlag, which tells a failure.
struct UserErrorEvaluationParts {
    RootVariableTables& root;
    EvaluatorWords words;
    TextTable2& coefficientMessages;
    bool& coefficientMessagesPending;
    bool& errorFlag;
};

class UserErrorEvaluation {
public:
    UserErrorEvaluation(const UserErrorEvaluationParts& parts, UserEquationEvaluator& evaluator,
                        UserWorksheetState& state);

    // Element i - 1 for row i: the values the equations see and whether
    // each row counts.
    QList<double>& values() { return RootValues; }
    QList<bool>& includeFlags() { return RootIncludeFlags; }
    // Rows 1 to count with the tables' include flags, all values 0.
    void PrepareEvaluationArrays(int count);

    // The parameter equation over the first namedRows rows; ErrorFlag tells
    // a failure (never a value of 0 passed as one).
    double EvaluateEquation(const QString& text, int namedRows);
    // What the interpreter reported when the last EvaluateEquation failed to
    // run; Number 0 when it ran or failed otherwise.
    const ScriptError& lastEquationError() const { return lastEquationError_; }
    // A coefficient equation with the parameter equation's further lines
    // run first; nothing on a failure. ErrorFlag is left alone.
    std::optional<double> EvaluateCoefficientEquation(const QString& text,
                                                      const QString& equation, int namedRows);
    const ScriptError& lastCoefficientError() const { return lastCoefficientError_; }
    double PartialDerivative(int row, const QString& equation, int namedRows);
    // The coefficient of row from the equation, kept in the tables (0 when
    // the equation does not use rowName); nothing when the equation has no
    // right-hand side or the derivative failed.
    std::optional<double> SensitivityCoefficient(int row, const QString& equation,
                                                 const QString& rowName, int namedRows);
    bool HasStdDeviation(int row);
    // The stored coefficient equation of row as a statement to run.
    QString coefficientEquationText(int row) const;
    // Names the equation uses as variables that none of the first namedRows
    // rows has (a name written with an argument list is a function).
    QStringList unknownNames(const QString& equation, int namedRows);

    // What failed in the last computation: the parameter value, and the rows
    // whose sensitivity coefficient could not be computed. While any did
    // (of the included rows), the worksheet shows and reports no result.
    void setParameterFailed(bool failed) { parameterFailed_ = failed; }
    bool parameterFailed() const { return parameterFailed_; }
    void forgetFailedRows() { failedRows_.clear(); }
    bool resultsComputed(const std::function<bool(int row)>& included) const;

private:
    void prepare(int namedRows);

    UserErrorEvaluationParts p_;
    UserEquationEvaluator& evaluator_;
    UserWorksheetState& state_;
    QList<double> RootValues;
    QList<bool> RootIncludeFlags;
    ScriptError lastEquationError_;  // what the last failed EvaluateEquation reported
    ScriptError lastCoefficientError_;
    bool parameterFailed_ = false;
    QSet<int> failedRows_;
};
