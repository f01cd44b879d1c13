#pragma once
// The coefficient recalculation commands of the module panel: Recalc Selected
// recomputes one parameter row (or the module input, row 31), Recalc All every
// named row and then the module input. A row's coefficient comes from its
// coefficient equation when that text contains "=" anywhere ("a = 2" too),
// otherwise from the derivative of the output equation. A row whose name the
// output equation does not use keeps its coefficient. Both end with the
// module's uncertainty and output value recomputed; the views write the texts
// returned and show the messages.
#include <QString>
#include <optional>
#include <vector>

#include "platform/Refusal.h"
#include "system/ModuleEquations.h"

struct RecalcRowTexts {
    int row = 0;
    QString coefficient;  // empty for 0
    QString stdUncertainty;
    QString component;
};

struct RecalcOutcome {
    // Clear when the output equation has no right side: nothing was done.
    bool ran = false;
    std::vector<RecalcRowTexts> rows;
    bool inputComputed = false;
    QString inputCoefficient;  // the input box's text; empty for 0
    // Messages in the order met: the evaluations', a row name that cannot
    // be a variable, a failed coefficient equation, the module input's.
    Refusals refusals;
    // Coefficient messages wait in CoefficientMessages (ShowCoefficientMessages).
    bool coefficientMessages = false;
};

inline const QString kModuleInputCoefficientFailure =
    QStringLiteral("Unable to compute coefficient for Module Input.");

// The display format of a coefficient: "Scientific" beyond 1e-7 to 1e7,
// otherwise the shortest format showing it to 0.001.
QString CoefficientDisplayFormat(double c);
// The same as a derived format's rule (n unused).
QString CoefficientDisplayFormatOf(double c, int n);

// Row `row` (1 to 30, or 31) of module m. `form` is what the view shows of
// the module: its output equation's text, named rows and grid rows.
RecalcOutcome RecalcSelectedCoefficient(ModuleEquations& equations, int m, const ModuleForm& form,
                                        int row);
// Rows 1 to the last named row of module m, then the module input. Without
// texts only the tables are written (the chain's recompute shows none): rows
// and inputCoefficient stay empty, and a row's coefficient that comes out the
// same, bit for bit, keeps its format.
enum class RecalcTexts { Shown, None };
// Whether the command ends with the module's uncertainty and output value, or
// leaves them to a caller that computes them after steps of its own (the
// chain's recompute, after the input's coefficient equation).
enum class RecalcClosing { Module, Caller };
// lastNamedRow: LastNamedRow(analysis.system, m) where the caller has just
// had it, -1 to find it here.
RecalcOutcome RecalcAllCoefficients(ModuleEquations& equations, int m, const ModuleForm& form,
                                    RecalcTexts texts = RecalcTexts::Shown,
                                    RecalcClosing closing = RecalcClosing::Module,
                                    int lastNamedRow = -1);

// The module input's component: its coefficient times its uncertainty, in
// "Scientific" outside 1e-6 to 1e6, else the shortest format to 0.001.
void ComputeInputUncertainty(Analysis& analysis, int m);
