#pragma once
// The commits of the module panel's two equation boxes, for either view: the
// output equation is stored, evaluated at the nominal values and followed
// by Recalc All; a coefficient equation is stored for its row (31 for the
// module input) and, when its text holds "=", evaluated into that row's
// coefficient. The views write the texts returned and show the messages.
#include <QString>

#include "platform/Refusal.h"
#include "system/ModuleEquations.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/CoefficientRecalc.h"

struct CoefficientCommit {
    bool stored = false;      // clear for row 0: no row chosen
    bool evaluated = false;   // the text was an equation
    QString coefficient;      // the row's coefficient cell or the input box; empty for 0
    ParameterRowCells cells;  // a parameter row's cells afterwards
    QString boxText;          // what the box shows after the exit
    Refusals refusals;
};

// The coefficient box left with `text` (rich or plain) for row `row` of
// module m: 1 to 30, 31 for the module input, 0 for none.
CoefficientCommit CommitCoefficientEquation(ModuleEquations& equations, int m, int row,
                                            const QString& text);

struct OutputEquationCommit {
    QString outputValue;  // the module's output value in its format
    RecalcOutcome recalc;
    // An equation the interpreter cannot read: nothing was stored, the
    // module keeps its equation and results; the box keeps the text.
    bool refused = false;
};

// The message for an output equation with a syntax error: the
// interpreter's reason and where in the line it stopped.
QString OutputEquationSyntaxText(const ScriptError& error);
inline const QString kOutputEquationTitle = QStringLiteral("Output Equation");

// The output box of module m left after an edit, with `form` as the view
// shows the module (its equation text the box's).
OutputEquationCommit CommitModuleEquation(ModuleEquations& equations, int m,
                                          const ModuleForm& form, const QString& text);
