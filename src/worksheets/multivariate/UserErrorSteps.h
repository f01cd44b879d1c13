#pragma once
// The marks of the user-defined worksheet's nine procedure steps (UserStepDone:
// -1 done, 1 partly done, 0 not done), judged from what the worksheet shows
// and from the analysis. Window-free, so the worksheet and its tests share
// one set of rules.
#include <QList>
#include <QString>
#include <QStringList>

#include "model/EvaluatorWords.h"
#include "model/Types.h"

struct Analysis;
struct AnalysisNotes;
struct ParameterRecord;
struct RootVariableTables;
struct Session;

inline constexpr int kUserStepCount = 9;

// What the rules read of the worksheet itself: row r of the grid is element
// r - 1, for the rows 1 to the last one with a name.
struct UserStepView {
    QString equation;           // the plain text of the parameter value equation
    QStringList names;          // column 1
    QList<bool> included;       // the Incl boxes
    QList<double> uncertainty;  // column 2, the number the cell shows
    double shownSigma = 0.0;    // the number the combined uncertainty box shows
};

// The equation as the steps see it: trimmed, a lone line break counting as empty.
QString StepEquationText(const QString& equation);

// Recomputes elements 0 to 8 of UserStepDone in the order 8, 0, 1, ... 7.
// Element 7 only keeps or loses the -1 that printing gave it. A rule that
// fails keeps what it had set so far and the next one is judged.
void RefreshUserStepDone(const Analysis& analysis, Session& session, const UserStepView& view);

// What the rules read besides the worksheet: the root variables, the notes,
// the subject parameter and its bias uncertainty, whether the report options
// were visited, the equation language's words; and the marks they write.
struct UserStepParts {
    const RootVariableTables& root;
    const AnalysisNotes& notes;
    const ParameterRecord& subjectParameter;
    const double& subjectBiasStdUncertainty;
    const IntList& reportOptionsVisited;
    EvaluatorWords words;
    IntList& stepDone;
};
UserStepParts userStepPartsOf(const Analysis& analysis, Session& session);
void RefreshUserStepDone(const UserStepParts& parts, const UserStepView& view);
