#pragma once
// The sensitivity coefficients of a system module: each parameter row's and
// the module input's partial derivative of the output equation at the
// nominal values, or a row's coefficient equation when it begins with "=".
// Failures and doubtful results go into the coefficient message table, one
// per row, which the caller shows afterwards.
#include <QStringList>
#include <optional>

#include "system/ModuleEquations.h"

// The coefficient of row r (1 to 30, 31 the module input) of module m; 0 on
// failure (`failed` tells it). May store a message for row r. The row's
// nominal value is the same, bit for bit, after every way out.
struct CoefficientValue {
    double value = 0.0;
    // The derivative's natural magnitude (output over the variable's scale),
    // against which a coefficient is rounding noise; 0 when unknown.
    double scale = 0.0;
    bool failed = false;
    Refusals refusals;  // the evaluations' messages, and a bad slot or row
};
// The coefficient messages emptied (rows 0 to 31, three fields), none pending.
void ClearCoefficientMessages(Session& session);

// chain: the sweeps of one command over the module's rows (see RowSweep).
CoefficientValue ComputeSensitivityCoefficient(ModuleEquations& equations, int m,
                                               const ModuleForm& form, int r,
                                               ModuleEquations::SweepChain* chain = nullptr);

// What the form shows after a recalculation: the coefficient column of its
// parameter grid (rows 1 to the form's grid rows; empty for a coefficient of
// 0) and the module input's coefficient.
struct CoefficientDisplay {
    QStringList cells;  // cells[r - 1]: row r
    QString inputCoefficient;
    Refusals refusals;
};

// Recomputes the coefficients of rows 1 to 30 and of the module input of
// module m into the tables. A row's coefficient below 5e-13 of
// its natural magnitude (the output over the larger of the row's nominal
// value and its uncertainty; 1 when both are 0) is stored as 0, so that a change of
// units rounds nothing differently. A row whose coefficient text neither
// is empty nor begins with "=", and every row while the stored output
// equation is empty, keeps its own coefficient; so does the module input
// while the form's output equation is empty. The coefficient messages stay
// pending for the caller.
CoefficientDisplay RecalcModuleCoefficients(ModuleEquations& equations, int m,
                                            const ModuleForm& form);

// Whether module m's input variable occurs in its output equation `equation`
// (an empty name never does).
bool ModuleInputInEquation(Session& session, const Analysis& analysis, int m,
                           const QString& equation);
// The analyst is told once that module m's input variable does not occur in
// its output equation: the first time a recalculation meets that variable
// and equation, not again until either changes. nullopt when the input
// occurs, has no variable name, or the analyst was told already.
std::optional<Refusal> ModuleInputNotice(Session& session, const Analysis& analysis, int m,
                                         const QString& equation);
inline const QString kModuleInputNoticeTitle = QStringLiteral("Module Input");
