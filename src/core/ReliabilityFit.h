#pragma once
// Fitting a reliability model's coefficients to in-tolerance probabilities
// (fractions) at the beginning of, averaged over and at the end of an interval
// T, with the root solver of the models that have no closed form.

#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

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

// The fitted coefficients with the probabilities as the fit leaves them, what
// it told on the way, and whether it ends in a failure.
struct ReliabilityFit {
    double BOP = 0.0;
    double AOP = 0.0;
    double EOP = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    Refusals refusals;
    bool failure = false;
};

// Fits a, b and c of the model (index 1..8) to the probabilities and the
// interval. Probabilities the model cannot take, an AOP that it cannot reach
// and arithmetic failures are refused as failures; a doubtful solution is told
// too but is none. An integral of model 8 that ran without a failure clears
// the ones before it. Coefficients a model does not
// compute keep the values given; the Warranty fit writes a BOP of exactly 1
// back as 0.999999999999, and the Warranty and Mortality Drift fits set AOP
// to 0.
ReliabilityFit FitReliabilityModel(double BOP, double AOP, double EOP, double T, double a, double b,
                                   double c, int modelIndex);

enum class RootSearch {
    Found,
    NegativeRoot,       // a root below 0
    StepVanished,       // the bisection step became 0 before the residual was small
    NoBracket,          // the bracket widened to its limit without a sign change
    ArithmeticFailure,  // a residual that is not a number
    Interrupted,        // an integral of the residual refused (a failure)
};

struct RootSolution {
    RootSearch search = RootSearch::Found;
    double x = 0.0;               // the root, or where the search stopped
    double tolerance = 0.0;       // 1e-11
    bool failed = true;           // unless a root was found
    Refusals refusals;            // the residual's integrals', in order
    std::optional<bool> failure;  // whether the last integral failed; none without one
};

// Finds the model parameter x with ReliabilityFitResidual = 0 (models 2, 3, 4
// and 8) from the start value x.
RootSolution SolveReliabilityParameter(double BOP, double EOP, double AOP, double T, int modelIndex,
                                       double x);

struct FitResidual {
    double value = 0.0;
    Refusals refusals;
    // Model 8 only: whether its integrand refused (a failure).
    std::optional<bool> integrandFailed;
};

// The fit equation of models 2, 3, 4 and 8 at x; other models give
// `residual` unchanged. nodesStale is handed on to the integral of model 8.
FitResidual ReliabilityFitResidual(double AOP, double BOP, double EOP, double T, int modelIndex,
                                   double x, double residual, bool& nodesStale);
