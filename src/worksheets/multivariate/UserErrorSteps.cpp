#include "worksheets/multivariate/UserErrorSteps.h"

#include <exception>

#include "core/MainScreenSteps.h"
#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "worksheets/multivariate/UserEquation.h"

namespace {

// A step's rule; whatever it throws leaves the element as the rule left it.
template <class Rule>
void judge(Session& session, int step, Rule&& rule) {
    try {
        session.UserStepDone[step] = rule();
    } catch (const std::exception&) {
    }
}

int equationMark(const QString& t) {
    if (t.isEmpty())
        return 0;
    return t.contains(QLatin1Char('=')) ? -1 : 1;
}

int variablesMark(Session& session, const UserStepView& view, const QString& t) {
    if (view.names.isEmpty() || t.isEmpty())
        return 0;
    QList<bool> marks;
    return MarkNamesNotInEquation(session, t, view.names, view.included, marks);
}

int coefficientEquationsMark(const Analysis& analysis) {
    int filled = 0, empty = 0;
    // Element 0 belongs to no root variable.
    for (qsizetype k = 1; k < analysis.root.RootCoefficientEquations.size(); ++k) {
        if (StepEquationText(rtfToPlainText(analysis.root.RootCoefficientEquations[k])).isEmpty())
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

int correlationsMark(const Analysis& analysis) {
    const DoubleTable2& c = analysis.root.UserCorrelation;
    for (int a = 1; a <= c.ub0(); ++a)
        for (int b = a + 1; b <= c.ub1(); ++b)
            if (c.at(a, b) != 0.0)
                return -1;
    return 0;
}

int printMark(const Analysis& analysis, int previous, double s) {
    if (!(s > 0.0))
        return 0;
    // Only printing makes the step done; a result changed since is partly done.
    if (previous == -1)
        return analysis.root.UserSigmaAtReport == s ? -1 : 1;
    return previous == 1 ? 1 : 0;
}

}  // namespace

QString StepEquationText(const QString& equation) {
    // Trimming takes the line breaks too, so a lone one leaves nothing.
    return equation.trimmed();
}

void RefreshUserStepDone(const Analysis& analysis, Session& session, const UserStepView& view) {
    if (session.UserStepDone.size() < kUserStepCount)
        session.UserStepDone.resize(kUserStepCount);
    judge(session, 8, [&] {
        return ParameterStepMark(analysis.records.SUParameter, session.SUBiasStdUncertainty);
    });
    const QString t = StepEquationText(view.equation);
    judge(session, 0, [&] { return equationMark(t); });
    judge(session, 1, [&] { return variablesMark(session, view, t); });
    session.UserStepDone[2] = 0;
    judge(session, 2, [&] { return coefficientEquationsMark(analysis); });
    session.UserStepDone[3] = 0;
    judge(session, 3, [&] { return uncertaintiesMark(view); });
    session.UserStepDone[4] = 0;
    judge(session, 4, [&] { return correlationsMark(analysis); });
    const double s = view.shownSigma;
    judge(session, 5, [&, s] {
        if (!IsRichTextNotEmpty(analysis.notes.UserWorksheetNotes))
            return 0;
        return analysis.notes.UserSigmaAtNotes == s ? -1 : 1;
    });
    judge(session, 6, [&] { return session.ReportOptionsVisited.value(0) != 0 ? -1 : 0; });
    judge(session, 7, [&, s] { return printMark(analysis, session.UserStepDone[7], s); });
}
