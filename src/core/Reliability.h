#pragma once
// The eight reliability models: the in-tolerance probability R(t) of a
// parameter at the time t since calibration, with up to three coefficients
// a, b and c. Probabilities are fractions. Routines without a model argument
// take the model named in TemplateParameter.ReliabilityModel (exact names).
//
//   1 Exponential             a e^(-bt)
//   2 Mixed Exponential       (1 + at)^(-b)
//   3 Weibull                 a exp(-(bt)^c)
//   4 Gamma                   a e^(-x) (1 + x + x^2/2 + x^3/6), x = bt
//   5 Mortality Drift         a e^(-bt^2) in every routine, the form the
//                             worksheet fits and shows (c is not used)
//   6 Warranty                1 / (1 + e^(a(t - b)))
//   7 Random Walk             2 Phi(sqrt(2/(a + bt))) - 1
//   8 Restricted Random Walk  2 Phi(sqrt(2/(a + b(1 - e^(-ct))))) - 1

#include <QString>
#include <array>
#include <optional>
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRecord;

enum class ReliabilityModelKind {
    None = 0,
    Exponential = 1,
    MixedExponential = 2,
    Weibull = 3,
    Gamma = 4,
    MortalityDrift = 5,
    Warranty = 6,
    RandomWalk = 7,
    RestrictedRandomWalk = 8,
};

// The names in index order: element 0 is model 1.
inline const std::array<QString, 8> kReliabilityModelNames = {
    QStringLiteral("Exponential"),     QStringLiteral("Mixed Exponential"),
    QStringLiteral("Weibull"),         QStringLiteral("Gamma"),
    QStringLiteral("Mortality Drift"), QStringLiteral("Warranty"),
    QStringLiteral("Random Walk"),     QStringLiteral("Restricted Random Walk"),
};

// The model of an exact name; None for any other text.
ReliabilityModelKind reliabilityModelFromName(const QString& name);
// The model of an index 1..8; None for any other.
ReliabilityModelKind reliabilityModelFromIndex(int index);
QString reliabilityModelName(ReliabilityModelKind model);
// The model named in TemplateParameter.ReliabilityModel.
ReliabilityModelKind templateReliabilityModel(const Session& session);

inline const QString kReliabilityFunctionErrorTitle = QStringLiteral("Reliability Function Error");
inline const QString kReliabilityFunctionErrorText = QStringLiteral(
    "A fatal error has occurred in computing the selected reliability function.  Please try "
    "again with different input parameters.");
inline const QString kReliabilityIntegrandErrorText = QStringLiteral(
    "A fatal math error occurred while solving for reliability model coefficients.  Please try "
    "another combination of inputs.");
inline const QString kFunctionIntegrationErrorTitle = QStringLiteral("Function Integration Error");
inline const QString kFunctionIntegrationErrorText = QStringLiteral(
    "A fatal math error occurred during function integration.  Please try a different set of "
    "inputs.");

// Sets the template's ReliabilityModelIndex from a model name; any other text
// leaves it unchanged. The Session form sets TemplateParameter's.
void ReliabilityModelIndex(ParameterRecord& templateParameter, const QString& name);
void ReliabilityModelIndex(Session& session, const QString& name);

// R(t) of the template's model for the worksheet's plot and table; also writes
// R(0) into the template's BOP. Any other name gives 0. A non-finite result
// stands for an arithmetic failure, which the caller reports.
double ReliabilityModelValue(ParameterRecord& templateParameter, double t, double a, double b,
                             double c);

// Where coefficients make the template's model leave 0 to 1 within the
// interval [0, T]: the coefficient to blame ('a', 'b' or 'c'), the time and
// R there (NaN where the model has no value). Nothing when R stays within.
struct ReliabilityOutOfRange {
    char coefficient = 'a';
    double t = 0.0;
    double R = 0.0;
};
std::optional<ReliabilityOutOfRange> ReliabilityLeavesUnitRange(ParameterRecord& templateParameter,
                                                                double a, double b, double c,
                                                                double T);

// R(t) for the uncertainty-growth figures. R stays `held` when t or b is 0
// and for an unknown model; an arithmetic failure gives `held` with its
// refusal (a failure).
Refusable<double> ComputeReliability(const Session& session, double a, double b, double c, double t,
                                     double held);

// R(t) for the parameter template, the bias reference and the worksheet's
// commands, as ComputeReliability does with `held`.
Refusable<double> ReliabilityModelFunction(const ParameterRecord& templateParameter, double a,
                                           double b, double c, double t, double held);
Refusable<double> ReliabilityModelFunction(const Session& session, double a, double b, double c,
                                           double t, double held);

// The integrand of the average in-tolerance probability over an interval, by
// model index: R(t) without the factor a (models 1, 3, 4, 5), and Phi itself
// for the random walks, whose average is 2 (mean of the integrand) - 1. The
// coefficients are the caller's and stay as they are. An arithmetic failure
// gives 0 with its refusal (a failure).
Refusable<double> ReliabilityIntegrand(int modelIndex, double a, double b, double c, double t);

// The 40-point Gauss-Legendre integral over an interval, and how it ended.
struct ReliabilityIntegral {
    double value = 0.0;
    std::optional<Refusal> refusal;
    // The integrand refused, a failure. An overflowing sum refuses too, but
    // is no failure: the computation goes on with the partial sum.
    bool integrandFailed = false;
};

// The integral of ReliabilityIntegrand over [lower, upper] with the shared
// nodes (recomputed first when nodesStale is set, which is then cleared). It
// stops at the first refusal, with the partial sum.
ReliabilityIntegral IntegrateReliability(double lower, double upper, int modelIndex, double p1,
                                         double p2, double p3, bool& nodesStale);

inline const QString kIncompleteGammaArgumentText =
    QStringLiteral("Error in Incomplete Gamma Function Argument");
inline const QString kIllegalMathOperationTitle = QStringLiteral("Illegal Math Operation");

// The lower incomplete gamma function by its power series; s = 0 gives 0 with
// a refusal (a notice, not a failure). A series that overflows gives NaN.
Refusable<double> LowerIncompleteGamma(double s, double x);

// BOP, AOP and EOP of an interval, with what the computation told on the way.
struct ReliabilityProbabilities {
    double BOP = 0.0;
    double AOP = 0.0;
    double EOP = 0.0;
    Refusals refusals;
    // Whether it ends in a failure: set by a refusal that is one, cleared by
    // each integral that ran without one; none when neither happened.
    std::optional<bool> failure;
};

// BOP, AOP and EOP of the interval T from the coefficients, for the template's
// model, starting from the values given: nothing changes when T or b is 0. The
// Warranty model also reads the given BOP and EOP. A failure leaves the
// outputs that were written before it.
ReliabilityProbabilities ReliabilityPercentages(const ParameterRecord& templateParameter, double a,
                                                double b, double c, double T, double BOP,
                                                double AOP, double EOP);
// The name the worksheet's Parts use.
inline ReliabilityProbabilities ReliabilityProbabilitiesFromCoefficients(
    const ParameterRecord& templateParameter, double a, double b, double c, double T, double BOP,
    double AOP, double EOP) {
    return ReliabilityPercentages(templateParameter, a, b, c, T, BOP, AOP, EOP);
}
