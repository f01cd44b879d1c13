#pragma once
// The numbers of the user-defined error source: a root variable's
// sensitivity coefficient by central differences, its display format, and
// the combination of the included root variables into the combined standard
// uncertainty and its effective degrees of freedom. Plain data in and out.
#include <QList>
#include <QString>
#include <functional>

// The partial derivative of f with respect to one variable at x0.
struct DerivativeResult {
    enum class Outcome {
        Converged,
        Unevaluable,  // the equation reports an error at the points it needs
        NoConvergence,  // one side evaluated to exactly 0, or the step vanished
        Interrupted     // the step fell below its floor, or an overflow
    };
    Outcome outcome = Outcome::Interrupted;
    double value = 0.0;
    bool ok() const { return outcome == Outcome::Converged; }
};

// f(x) evaluates the equation with the variable at x; it returns false when
// the equation cannot be evaluated there. stdUncertainty sets the first step
// when the value at x0 is 0.
DerivativeResult PartialDerivative(const std::function<bool(double x, double& y)>& f, double x0,
                                   double stdUncertainty);

// The message a failed derivative records for its row; "." for a failure
// that shows nothing.
QString DerivativeFailureText(DerivativeResult::Outcome outcome);

// The coefficient's display format: the fewest decimals within one part in a
// thousand plus one, the exponent form above 1e7 or below 1e-7.
QString SensitivityCoefficientFormat(double d);

// One root variable as the combination reads it.
struct RootComponentInput {
    bool included = false;
    double stdUncertainty = 0.0;  // in the variable's nominal units
    double coefficient = 0.0;
    double degreesOfFreedom = 0.0;  // 0 or less: infinite
};

struct RootCombination {
    QList<double> components;  // c x u per row, with its sign; 0 for an excluded row
    double combinedUncertainty = 0.0;
    // Whole effective degrees of freedom (halves to even); 0 for infinite
    // or when no row is included. 5000 or more counts as infinite as well.
    double degreesOfFreedom = 0.0;
    int includedRows = 0;
    // The correlations give a negative variance: no combined value.
    bool negativeVariance = false;
};

// correlation(i, j), rows from 1 and i < j: the coefficient between rows i and j.
RootCombination CombineRootVariables(const QList<RootComponentInput>& rows,
                                     const std::function<double(int i, int j)>& correlation);
