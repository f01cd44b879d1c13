#pragma once
// A sensitivity coefficient as a partial derivative by central differences,
// halving the step until successive estimates agree, and the coefficient's
// display format. The user-defined worksheet and the system modules take
// their coefficients from this one routine; where their rules differ, the
// rules say so.
#include <QString>
#include <functional>

// Where the two users of the derivative part ways.
enum class DerivativeRules {
    // The user-defined worksheet: a first step below 1e-10 becomes 1e-10; an
    // estimate that never settles is a failure.
    RootVariable,
    // The system modules: the steps are relative to the variable (the first
    // a hundredth of the larger of its nominal value and its standard
    // uncertainty, the smallest 1e-11 of that) and the absolute agreement of two estimates is
    // relative to the output over the variable, so that a change of units
    // changes no coefficient; a variable of 0 without an uncertainty steps
    // from the output as the fixed rules do (1e-10 below an output step of
    // 1e-13). A value of 0 at the last two points is unevaluable even when the
    // estimates agree; a step limit reached with a non-zero previous estimate
    // gives the current one with its precision; an overflow is its own
    // outcome.
    ModuleCoefficient,
};

// The partial derivative of f with respect to one variable at x0.
struct DerivativeResult {
    enum class Outcome {
        Converged,
        Unevaluable,    // the equation reports an error at the points it needs
        NoConvergence,  // one side evaluated to exactly 0, or the step vanished
        Interrupted,    // the step fell below its floor, or an overflow
        // Module rules only:
        LimitedPrecision,  // the step limit with estimates apart by precision; value kept
        VanishedAtLimit,   // the step limit with both estimates 0: 0 without a message
        Overflow,          // the differences left the range of a double
    };
    Outcome outcome = Outcome::Interrupted;
    double value = 0.0;
    // LimitedPrecision: |(C - P) / P| of the last two estimates.
    double precision = 0.0;
    // Module rules: the derivative's natural magnitude, the output near the
    // point over the variable's scale (1 where the variable has none); a
    // coefficient far below it is rounding noise. 0 when not known.
    double scale = 0.0;
    bool ok() const { return outcome == Outcome::Converged; }
};

// f(x) evaluates the equation with the variable at x; it returns false when
// the equation cannot be evaluated there. stdUncertainty sets the first step
// when the value at x0 is 0 (module rules: when it is larger than |x0|).
DerivativeResult PartialDerivative(const std::function<bool(double x, double& y)>& f, double x0,
                                   double stdUncertainty,
                                   DerivativeRules rules = DerivativeRules::RootVariable);

// The message a failed derivative records for its row; "." for a failure
// that shows nothing. failure: why the equation could not be evaluated at the
// nominal point (the interpreter's description), empty when it was; an
// unevaluable equation then tells that reason, not a guess at a mis-named
// variable.
QString DerivativeFailureText(DerivativeResult::Outcome outcome, const QString& failure = {});
// The message of a system module's coefficient for its row, empty for none:
// the unevaluable output (with failure as above), the failed convergence, the
// precision reached at the step limit and the overflow.
QString ModuleDerivativeMessage(const DerivativeResult& result, const QString& failure = {});

// The coefficient's display format: the fewest decimals within one part in a
// thousand plus one, the exponent form above 1e7 or below 1e-7.
QString SensitivityCoefficientFormat(double d);
