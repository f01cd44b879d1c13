#pragma once
// The module input strip of the module panel: the input variable's name,
// the input's standard uncertainty (the input sigma) and its coefficient,
// and the input's component, which counts only while the output equation
// uses the input variable. Module 1's input is the system input, shown in
// the subject parameter's offset units; a later module's input is the
// previous module's output uncertainty, shown in that module's uncertainty
// units. Both are kept in the input's value units (the box's value divided
// by InputSigmaFactor).
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

class ModuleEquations;

// The units the input sigma of module m is typed and shown in.
QString InputSigmaUnits(const Analysis& analysis, int m);
// The factor that turns the input sigma box's value into the input's value
// units: the subject parameter's tolerance units factor for module 1, the
// previous module's units factor after it (0 counts as 1).
double InputSigmaFactor(const Analysis& analysis, int m);

// Whether the output equation uses the input variable (one token test over
// the equation's names, letter case ignored).
bool InputVariableUsed(Session& session, const QString& equation, const QString& variable);

// The input's component: sigma x coefficient in the input's value units when
// the equation uses the input variable, else 0; its format "Scientific"
// outside 1e-6 to 1e6.
void RefreshInputUncertainty(Analysis& analysis, Session& session, int m, const QString& equation);

// The input variable typed: stored with every blank removed into row 31's
// name. A name the equations could not see, or one a parameter row holds,
// is refused and nothing is stored. `shown` is the box's text afterwards.
std::optional<Refusal> EnterInputVariable(Analysis& analysis, const ModuleEquations& equations,
                                          int m, const QString& typed, QString& shown);

// The input sigma typed (its units may follow the number). Empty is 0; text
// that is not a number, a negative value or one beyond the range of a
// number is refused and the tables stay. Stored with the shortest format
// within 0.001 ("#,##0.000" for 0), then the component and the module's
// uncertainty follow.
Refusals EnterInputSigma(Analysis& analysis, Session& session, int m, const QString& typed,
                         const QString& equation);
// The input coefficient typed, the same way; a coefficient may be negative.
Refusals EnterInputCoefficient(Analysis& analysis, Session& session, int m, const QString& typed,
                               const QString& equation);

inline const QString kInputSigmaRefusalText =
    QStringLiteral("The input standard uncertainty must be a number of zero or more.");
inline const QString kInputCoefficientRefusalText =
    QStringLiteral("The input coefficient must be a number.");
inline const QString kInputRefusalTitle = QStringLiteral("Illegal Entry");
