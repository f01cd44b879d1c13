#pragma once
// Fitting a reliability model's coefficients to in-tolerance probabilities
// (fractions) at the beginning of, averaged over and at the end of an interval
// T, with the root solver of the models that have no closed form.

#include <QString>
#include "model/analysis/StateGroups.h"

inline const QString kIllegalInputProbabilitiesTitle =
    QStringLiteral("Illegal Input Probabilities");
inline const QString kIllegalInputProbabilitiesText = QStringLiteral(
    "One or more input probabilities are not allowed.\n"
    "Please check to see that input probabilities are\n"
    "greater than or equal to zero, less than or equal\n"
    "to one, and that BOP > AOP > EOP.");
inline const QString kReliabilityModelGlitchTitle = QStringLiteral("Reliability Model Glitch");
inline const QString kReliabilityModelGlitchText = QStringLiteral(
    "The parameters obtained by solution are questionable.\n"
    "The form of the reliability model selected may not be\n"
    "consistent with the input probabilities.");
inline const QString kInconsistentAopTitle = QStringLiteral("Inconsistent AOP Entry");
inline const QString kInconsistentAopText = QStringLiteral(
    "The entered AOP value is not consistent with the BOP and EOP values for this reliability "
    "model.");
inline const QString kFitMathErrorText = QStringLiteral(
    "A fatal math error ocurred while solving for reliability model coefficients.  Please try "
    "another combination of inputs.");

// Fits a, b and c of the model (index 1..8) to the probabilities and the
// interval. Clears ErrorFlag first; sets it for probabilities the model cannot
// take, for an AOP that it cannot reach and for arithmetic failures, each told
// to the user. A doubtful solution is told too but keeps ErrorFlag clear.
// Coefficients a model does not compute keep their values; the Warranty fit
// writes a BOP of exactly 1 back as 0.999999999999, and the Warranty and
// Mortality Drift fits set AOP to 0.
void FitReliabilityModel(Session& session, double& BOP, double& AOP, double& EOP, double& T,
                         double& a, double& b, double& c, int& modelIndex);

enum class RootSearch {
    Found,
    NegativeRoot,       // a root below 0
    StepVanished,       // the bisection step became 0 before the residual was small
    NoBracket,          // the bracket widened to its limit without a sign change
    ArithmeticFailure,  // a residual that is not a number
    Interrupted,        // an integral of the residual failed (ErrorFlag set)
};

// Finds the model parameter x with ReliabilityFitResidual = 0 (models 2, 3, 4
// and 8): x is the start value in and the root out; tolerance is set to 1e-11;
// failed is set unless a root was found.
RootSearch SolveReliabilityParameter(Session& session, double BOP, double EOP, double AOP, double T,
                                     int modelIndex, double& tolerance, double& x, bool& failed);

// The fit equation of models 2, 3, 4 and 8 at x; other models leave residual
// unchanged. nodesStale is handed on to the integral of model 8.
void ReliabilityFitResidual(Session& session, double AOP, double BOP, double EOP, double T,
                            int modelIndex, double x, double& residual, bool& nodesStale);
