#include "worksheets/multivariate/UserErrorSteps.h"

#include <exception>

#include "core/MainScreenSteps.h"
#include "document/NotesText.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "worksheets/multivariate/UserEquation.h"

namespace {

// A step's rule; whatever it throws leaves the element as the rule left it.
template <class Rule>
void judge(int step, Rule&& rule) {
    try {
        UserStepDone[step] = rule();
    } catch (const std::exception&) {
    }
}

int equationMark(const QString& t) {
    if (t.isEmpty())
        return 0;
    return t.contains(QLatin1Char('=')) ? -1 : 1;
}

int variablesMark(const UserStepView& view, const QString& t) {
    if (view.names.isEmpty() || t.isEmpty())
        return 0;
    QList<bool> marks;
    return MarkNamesNotInEquation(t, view.names, view.included, marks);
}

int coefficientEquationsMark() {
    int filled = 0, empty = 0;
    // Element 0 belongs to no root variable.
    for (qsizetype k = 1; k < RootCoefficientEquations.size(); ++k) {
        if (StepEquationText(rtfToPlainText(RootCoefficientEquations[k])).isEmpty())
            ++empty;
        else
            ++filled;
    }
    if (filled == 0)
        return 0;
    return empty == 0 ? -1 : 1;
}

int uncertaintiesMark(const UserStepView& view) {
    int included = 0, estimated = 0;
    for (qsizetype r = 0; r < view.names.size(); ++r) {
        if (!view.included.value(r))
            continue;
        ++included;
        if (view.uncertainty.value(r) > 0.0)
            ++estimated;
    }
    if (included == 0)
        return 0;
    return estimated == included ? -1 : 1;
}

int correlationsMark() {
    const DoubleTable2& c = UserCorrelation;
    for (int a = 1; a <= c.ub0(); ++a)
        for (int b = a + 1; b <= c.ub1(); ++b)
            if (c.at(a, b) != 0.0)
                return -1;
    return 0;
}

int printMark(int previous, double s) {
    if (!(s > 0.0))
        return 0;
    // Only printing makes the step done; a result changed since is partly done.
    if (previous == -1)
        return UserSigmaAtReport == s ? -1 : 1;
    return previous == 1 ? 1 : 0;
}

}  // namespace

QString StepEquationText(const QString& equation) {
    // Trimming takes the line breaks too, so a lone one leaves nothing.
    return equation.trimmed();
}

void RefreshUserStepDone(const UserStepView& view) {
    if (UserStepDone.size() < kUserStepCount)
        UserStepDone.resize(kUserStepCount);
    judge(8, [] { return ParameterStepMark(SUParameter, SUBiasStdUncertainty); });
    const QString t = StepEquationText(view.equation);
    judge(0, [&] { return equationMark(t); });
    judge(1, [&] { return variablesMark(view, t); });
    UserStepDone[2] = 0;
    judge(2, [] { return coefficientEquationsMark(); });
    UserStepDone[3] = 0;
    judge(3, [&] { return uncertaintiesMark(view); });
    UserStepDone[4] = 0;
    judge(4, [] { return correlationsMark(); });
    const double s = view.shownSigma;
    judge(5, [s] {
        if (!IsRichTextNotEmpty(UserWorksheetNotes))
            return 0;
        return UserSigmaAtNotes == s ? -1 : 1;
    });
    judge(6, [] { return ReportOptionsVisited.value(0) != 0 ? -1 : 0; });
    judge(7, [s] { return printMark(UserStepDone[7], s); });
}
