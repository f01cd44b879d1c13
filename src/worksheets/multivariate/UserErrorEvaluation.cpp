/*
 * Runs the worksheet's equations over arrays of root values, where element i - 1 belongs to row i,
 * while the root variable tables are indexed by the row itself. Names and flags are refreshed
 * before each run, but the values are whatever the caller put in them. A sensitivity coefficient
 * is found by varying one row's value through repeated runs of the parameter equation; its outcome
 * goes into the tables or the set of failed rows, which later decides whether results may be
 * shown.
 */
#include "worksheets/multivariate/UserErrorEvaluation.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "core/EquationText.h"
#include "core/PartialDerivative.h"
#include "model/analysis/RootVariableTables.h"
#include "platform/UiServices.h"
#include "worksheets/multivariate/UserEquation.h"
#include "worksheets/multivariate/UserWorksheetState.h"

UserErrorEvaluation::UserErrorEvaluation(const UserErrorEvaluationParts& parts,
                                         UserEquationEvaluator& evaluator,
                                         UserWorksheetState& state)
    : p_(parts), evaluator_(evaluator), state_(state) {}

// A count of zero or less leaves both lists empty. Rows beyond the end of the include table count
// as excluded.
void UserErrorEvaluation::PrepareEvaluationArrays(int count) {
    RootIncludeFlags = QList<bool>(std::max(0, count), false);
    RootValues = QList<double>(std::max(0, count), 0.0);
    for (int i = 1; i <= count; ++i)
        RootIncludeFlags[i - 1] = p_.root.RootIncluded.value(i);
}

void UserErrorEvaluation::prepare(int namedRows) {
    const int n = namedRows;
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names.append(p_.root.RootVariableNames.value(i).trimmed());
    // Every named row takes its value in the equation: the Incl box decides whether its
    // uncertainty counts, not whether the variable exists.
    RootIncludeFlags = QList<bool>(n, true);
    // Growing never shortens the list or touches existing values, so the nominal values, or the
    // shifted one during a derivative, survive. Rows not yet filled in read as 0.
    growTo(RootValues, n);
    evaluator_.setRootNames(names);
}

// Resets the error flag and the last error first, so both describe this run alone. A caller must
// test the flag before using the returned number, since a failure returns 0 as well.
double UserErrorEvaluation::EvaluateEquation(const QString& text, int namedRows) {
    p_.errorFlag = false;
    lastEquationError_.Clear();
    // While cells are being deleted nothing runs; the caller sees a failure,
    // never a value of 0.
    if (state_.GridEditInProgress) {
        p_.errorFlag = true;
        return 0.0;
    }
    prepare(namedRows);
    const auto result = evaluator_.evaluate(text, RootValues, RootIncludeFlags);
    using Outcome = UserEquationEvaluator::Result::Outcome;
    switch (result.outcome) {
        case Outcome::Ok:
            return result.value;
        case Outcome::Improper:
            // A derivative runs the equation repeatedly; without this flag the same message box
            // could open on every step.
            if (!state_.ImproperEquationShown) {
                state_.ImproperEquationShown = true;
                MsgBox(kImproperEquationText, MsgButtons::OK, MsgIcon::None,
                       QStringLiteral("Velmoran"));
            }
            return 0.0;
        default:
            lastEquationError_ = result.error;
            p_.errorFlag = true;
            return 0.0;
    }
}

std::optional<double> UserErrorEvaluation::EvaluateCoefficientEquation(const QString& text,
                                                                       const QString& equation,
                                                                       int namedRows) {
    const bool errorFlag = p_.errorFlag;
    prepare(namedRows);
    p_.errorFlag = errorFlag;
    lastCoefficientError_.Clear();
    const auto result =
        evaluator_.evaluateCoefficient(text, equation, RootValues, RootIncludeFlags);
    using Outcome = UserEquationEvaluator::Result::Outcome;
    switch (result.outcome) {
        case Outcome::Ok:
            return result.value;
        case Outcome::Improper:
            MsgBox(kImproperEquationText, MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Velmoran"));
            return std::nullopt;
        default:
            lastCoefficientError_ = result.error;
            return std::nullopt;
    }
}

// A failed parameter value blocks the results whatever the rows say. A failed row blocks them only
// while it is included: if row 2 failed and is then excluded, the results count as computed again.
bool UserErrorEvaluation::resultsComputed(const std::function<bool(int row)>& included) const {
    if (parameterFailed_)
        return false;
    for (int row : failedRows_) {
        if (included(row))
            return false;
    }
    return true;
}

namespace {

// Whether the equation writes name with an argument list: a function, which
// never counts as 0 (an unknown one stops the equation, with its own message).
bool calledAsFunction(const QString& equation, const QString& name) {
    // The name is escaped and must not follow a letter, digit or underscore, so "sin" is found in
    // "2*sin (x)" but not in "asin(x)". Blanks and tabs may stand before the bracket.
    const QRegularExpression call(QStringLiteral("(^|[^A-Za-z0-9_])") +
                                      QRegularExpression::escape(name) +
                                      QStringLiteral("[ \\t]*\\("),
                                  QRegularExpression::CaseInsensitiveOption);
    return call.match(equation).hasMatch();
}

}  // namespace

QStringList UserErrorEvaluation::unknownNames(const QString& equation, int namedRows) {
    int count = 0;
    QStringList unknown;
    const int n = namedRows;
    for (const QString& name : ListEquationVariables(p_.words, equation, count)) {
        bool known = name.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0 ||
                     calledAsFunction(equation, name);
        for (int i = 1; i <= n && !known; ++i)
            known = p_.root.RootVariableNames.value(i).trimmed().compare(name,
                                                                         Qt::CaseInsensitive) == 0;
        // Case is ignored here as well, so "Temp" and "TEMP" are reported once, in the spelling
        // met first.
        if (!known && !unknown.contains(name, Qt::CaseInsensitive))
            unknown.append(name);
    }
    return unknown;
}

// Varies the row's entry in RootValues while the others stay at their nominal values. RootValues
// must already have an element for the row, because the first write comes before EvaluateEquation
// can grow the list.
double UserErrorEvaluation::PartialDerivative(int row, const QString& equation, int namedRows) {
    const double x0 = RootValues.value(row - 1);
    // Why the equation has no value at the nominal point, when it has none:
    // the message tells that instead of guessing at a mis-named variable.
    bool atNominal = true;
    QString failure;
    const DerivativeResult d = ::PartialDerivative(
        [&](double x, double& y) {
            RootValues[row - 1] = x;
            y = EvaluateEquation(equation, namedRows);
            // Only the first call is taken as the nominal point. The exchange turns the mark off,
            // so a failure at a shifted point does not replace the reason.
            if (std::exchange(atNominal, false) && p_.errorFlag)
                failure = lastEquationError_.Description;
            return !p_.errorFlag;
        },
        x0, p_.root.RootStdUncertainty.value(row));
    // The last step left a shifted value behind; without this, later equations would run at the
    // wrong point.
    RootValues[row - 1] = x0;
    if (d.ok()) {
        // The flag still tells how the last step went, so it is set here from the outcome of the
        // whole derivative.
        p_.errorFlag = false;
        return d.value;
    }
    const QString message = DerivativeFailureText(d.outcome, failure);
    // A message table without this row or its third column is left alone; the error flag still
    // tells the failure.
    if (p_.coefficientMessages.contains(row, 3)) {
        p_.coefficientMessages.at(row, 1) = QString::number(row);
        p_.coefficientMessages.at(row, 2) = p_.root.RootVariableNames.value(row);
        p_.coefficientMessages.at(row, 3) = message;
    }
    if (message.trimmed().size() > 1)
        p_.coefficientMessagesPending = true;
    p_.errorFlag = true;
    return 0.0;
}

// Returning nothing has two meanings: an equation without "=" or with an empty right-hand side
// leaves the failed rows untouched, while a failed derivative adds the row to them. In both cases
// the coefficient stored earlier stays in the table.
std::optional<double> UserErrorEvaluation::SensitivityCoefficient(int row,
                                                                  const QString& equation,
                                                                  const QString& rowName,
                                                                  int namedRows) {
    const int r = row;
    const QString t = equation;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString rest = t.mid(eq + 1).trimmed();
    if (rest.isEmpty() || rest == QLatin1String("\r\n"))
        return std::nullopt;
    // A root the equation does not use has no effect on the result: its
    // coefficient is 0, never the one of an earlier equation.
    double d = 0.0;
    if (EquationUsesName(p_.words, t, rowName)) {
        p_.errorFlag = false;
        d = PartialDerivative(r, t, namedRows);
        if (p_.errorFlag) {
            // The failure travels on through the failed rows and the empty result, so the shared
            // flag is cleared again for the next row.
            p_.errorFlag = false;
            failedRows_.insert(r);
            return std::nullopt;
        }
    }
    failedRows_.remove(r);
    // The tables are indexed by row number, so row r needs r + 1 entries.
    growTo(p_.root.RootSensitivityCoefficient, r + 1);
    growTo(p_.root.RootSensitivityCoefficientFormat, r + 1);
    p_.root.RootSensitivityCoefficient[r] = d;
    p_.root.RootSensitivityCoefficientFormat[r] = SensitivityCoefficientFormat(d);
    return d;
}

QString UserErrorEvaluation::coefficientEquationText(int row) const {
    return CoefficientStatement(p_.root.RootCoefficientEquations.value(row));
}

// Grows the table before reading, so a row without an entry gets a deviation of 0 and answers
// false.
bool UserErrorEvaluation::HasStdDeviation(int row) {
    growTo(p_.root.RootStdDeviation, row + 1);
    return p_.root.RootStdDeviation[row] > 0.0;
}
