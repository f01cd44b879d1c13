#pragma once
// Error distributions: conversions between the standard uncertainty u, the
// containment limits +-L, the confidence p (the probability within +-L) and
// the coverage factor k = L/u. Confidences are fractions unless a name says
// percent. Degrees of freedom greater than 0 select Student's t whatever the
// name, except where a function says otherwise. A name passed by reference may
// be rewritten ("" becomes "Normal" or "Uniform", any name with degrees of
// freedom becomes "Student's t"). Refusals show their message, set ErrorFlag
// and return 0.

#include <QString>
#include <cstdint>
#include "model/analysis/StateGroups.h"

namespace distribution {
inline const QString kNormal = QStringLiteral("Normal");
inline const QString kStudentsT = QStringLiteral("Student's t");
inline const QString kUniform = QStringLiteral("Uniform");
inline const QString kTriangular = QStringLiteral("Triangular");
inline const QString kUShaped = QStringLiteral("U-Shaped");
inline const QString kCosine = QStringLiteral("Cosine");
inline const QString kQuadratic = QStringLiteral("Quadratic");
inline const QString kLogNormal = QStringLiteral("LogNormal");
inline const QString kExponential = QStringLiteral("Exponential");
}  // namespace distribution

// "Uniform", "Triangular", "U-Shaped", "Cosine" or "Quadratic".
bool isBoundedDistribution(const QString& name);
// The half-width over the standard uncertainty, a/u, of a bounded
// distribution: sqrt 3, sqrt 6, sqrt 2, sqrt(3/(1 - 6/pi^2)), sqrt 5; 0 for
// any other name. It is also the distribution's largest coverage factor.
double halfWidthFactor(const QString& name);
// The confidence within +-x half-widths of a bounded distribution (x <= 1).
double boundedConfidence(const QString& name, double x);
// The fraction x of the half-width that holds the confidence p (0 < p < 1).
// doubtful is set when the cosine inverse did not settle.
double boundedContainmentFraction(Session& session, const QString& name, double p, bool& doubtful);

inline const QString kIllegalConfidenceTitle = QStringLiteral("Illegal Confidence Level");
inline const QString kExpandedQuestionableText =
    QStringLiteral("Computed expanded uncertainty may be questionable");
inline const QString kStdQuestionableText =
    QStringLiteral("The computed standard uncertainty may be questionable.");
// "Can't have 100% confidence for the ... distribution", or nothing for a name
// that 100 % suits.
QString hundredPercentRefusalText(const QString& name);
// "The confidence level for the ... must be less than 100%.", likewise.
QString hundredPercentLimitText(const QString& name);

double ContainmentLimitFromStdUncertainty(Session& session, double u, double p, double dof,
                                          QString& name);
double StdUncertaintyFromContainmentLimit(Session& session, double L, double p, double dof,
                                          QString& name);
// The confidence in percent that +-L holds. For a bounded distribution an L
// beyond the half-width is replaced by the half-width. 100 % of an unbounded
// distribution is refused: ErrorFlag set and 0.
double ConfidenceFromLimits(Session& session, double& L, double u, double dof, QString& name);
// Clears ErrorFlag first; at p >= 1 an empty name becomes "Uniform" (also in
// TemplateParameter.LimitDistribution).
double CoverageFactorForDistribution(Session& session, double p, double dof, QString& name);
// As CoverageFactorForDistribution, but an empty name at 100 % means "Normal"
// and is refused.
double CoverageFactorFromConfidence(Session& session, double p, double dof, QString& name);
// For the file reader: an empty name is chosen from the confidence (in
// percent) and the degrees of freedom, which may be rewritten too.
double CoverageFactorDefaultShape(Session& session, double confidencePct, QString& name,
                                  double& dof);
// For the report: the name alone decides; no refusal is shown.
double CoverageFactorForReport(Session& session, std::int32_t dof, double p, const QString& name);
double ConfidenceFromCoverageFactor(double k, double dof, QString& name);
// -1, after a message, when k exceeds the distribution's largest factor.
double ConfidenceFromCoverageChecked(double k, const QString& name, double dof);

// Normal distribution only: the confidence in percent of +-L; left untouched
// when u = 0.
void ContainmentFromCoverage(double L, double u, double& confidencePct);
// Normal distribution only: k for the confidence in percent; sqrt 3 at 100 %;
// left untouched for a confidence of 0 or less.
void CoverageFromContainment(Session& session, double confidencePct, double& k);
// u from +-L at the confidence in percent, for TemplateParameter.Distribution.
// Left untouched for a confidence of 0.
void UncertaintyFromLimitsByShape(Session& session, double L, double confidencePct, double& u);

// Real roots of x^3 + a x^2 + b x + c = 0: three roots when there are three,
// else one in x1; false (outputs untouched) when none was found.
bool SolveCubic(double a, double b, double c, double& x1, double& x2, double& x3);
double CommonLog(double x);
// Decimals that show v with the relative resolution of u shown with d
// decimals, plus one; MatchingDecimalsVariant without the one.
std::int16_t MatchingDecimals(double u, double v, std::int16_t d);
std::int16_t MatchingDecimalsVariant(double v, double u, std::int16_t d);
