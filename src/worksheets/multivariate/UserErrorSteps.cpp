/*
 * Works out the nine step marks from the state of the analysis and from a view of what the
 * worksheet shows. RefreshUserStepDone runs one small rule per step through judge, which stores
 * the rule's result or, when the rule throws, leaves the mark alone. The rules read nothing from
 * the window itself, so the caller has to fill the view with current figures first. Marks are
 * written straight into the caller's list, and step 7 also reads its own previous mark from there.
 */
#include "worksheets/multivariate/UserErrorSteps.h"

#include <exception>

#include "core/MainScreenSteps.h"
#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/Rtf.h"
#include "worksheets/multivariate/UserEquation.h"

namespace {

// A step's rule; whatever it throws leaves the element as the rule left it.
template <class Rule>
void judge(IntList& stepDone, int step, Rule&& rule) {
    // The element is assigned only after the rule has returned. When a rule throws, steps 2, 3 and
    // 4 therefore end at the 0 set before the call, while the others keep their earlier mark.
    try {
        stepDone[step] = rule();
    } catch (const std::exception&) {
    }
}

// "z = x + y" gives -1, "x + y" alone gives 1 and an empty text gives 0.
int equationMark(const QString& t) {
    if (t.isEmpty())
        return 0;
    return t.contains(QLatin1Char('=')) ? -1 : 1;
}

int variablesMark(const EvaluatorWords& words, const UserStepView& view, const QString& t) {
    if (view.names.isEmpty() || t.isEmpty())
        return 0;
    QList<bool> marks;
    return MarkNamesNotInEquation(words, t, view.names, view.included, marks);
}

int coefficientEquationsMark(const RootVariableTables& root) {
    int filled = 0, empty = 0;
    // Element 0 belongs to no root variable.
    for (qsizetype k = 1; k < root.RootCoefficientEquations.size(); ++k) {
        if (StepEquationText(rtfToPlainText(root.RootCoefficientEquations[k])).isEmpty())
            ++empty;
        else
            ++filled;
    }
    // With two equations filled and one empty the result is 1; with none filled it is 0, however
    // many rows there are.
    if (filled == 0)
        return 0;
    return empty == 0 ? -1 : 1;
}

int uncertaintiesMark(const UserStepView& view) {
    int included = 0, estimated = 0;
    // The value() reads give false or 0.0 past the end of a shorter list, so such a row counts as
    // not included or not estimated.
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

int correlationsMark(const RootVariableTables& root) {
    // Only pairs with b above a are read, so an entry at (2, 1) has no effect, nor has the
    // diagonal.
    const DoubleTable2& c = root.UserCorrelation;
    for (int a = 1; a <= c.ub0(); ++a)
        for (int b = a + 1; b <= c.ub1(); ++b)
            if (c.at(a, b) != 0.0)
                return -1;
    return 0;
}

int printMark(const RootVariableTables& root, int previous, double s) {
    // Written as a negated comparison so that a NaN also gives 0.
    if (!(s > 0.0))
        return 0;
    // Only printing makes the step done; a result changed since is partly done.
    if (previous == -1)
        return root.UserSigmaAtReport == s ? -1 : 1;
    return previous == 1 ? 1 : 0;
}

}  // namespace

QString StepEquationText(const QString& equation) {
    // Trimming takes the line breaks too, so a lone one leaves nothing.
    return equation.trimmed();
}

void RefreshUserStepDone(const UserStepParts& parts, const UserStepView& view) {
    IntList& done = parts.stepDone;
    // The list only grows here: new elements start at 0, and a longer list keeps its extra ones.
    if (done.size() < kUserStepCount)
        done.resize(kUserStepCount);
    judge(done, 8, [&] {
        return ParameterStepMark(parts.subjectParameter, parts.subjectBiasStdUncertainty);
    });
    const QString t = StepEquationText(view.equation);
    judge(done, 0, [&] { return equationMark(t); });
    judge(done, 1, [&] { return variablesMark(parts.words, view, t); });
    done[2] = 0;
    judge(done, 2, [&] { return coefficientEquationsMark(parts.root); });
    done[3] = 0;
    judge(done, 3, [&] { return uncertaintiesMark(view); });
    done[4] = 0;
    judge(done, 4, [&] { return correlationsMark(parts.root); });
    const double s = view.shownSigma;
    judge(done, 5, [&, s] {
        if (!IsRichTextNotEmpty(parts.notes.UserWorksheetNotes))
            return 0;
        return parts.notes.UserSigmaAtNotes == s ? -1 : 1;
    });
    judge(done, 6, [&] { return parts.reportOptionsVisited.value(0) != 0 ? -1 : 0; });
    // The rule reads done[7] before judge overwrites it, so printMark sees the mark of the last
    // refresh.
    judge(done, 7, [&, s] { return printMark(parts.root, done[7], s); });
}

UserStepParts userStepPartsOf(const Analysis& analysis, Session& session) {
    return {.root = analysis.root,
            .notes = analysis.notes,
            .subjectParameter = analysis.records.SUParameter,
            .subjectBiasStdUncertainty = session.BiasStdUncertainty[ParameterSide::Subject],
            .reportOptionsVisited = session.ReportOptionsVisited,
            .words = evaluatorWordsOf(session),
            .stepDone = session.UserStepDone};
}

void RefreshUserStepDone(const Analysis& analysis, Session& session, const UserStepView& view) {
    RefreshUserStepDone(userStepPartsOf(analysis, session), view);
}
