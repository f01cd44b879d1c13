#pragma once
// Error distributions: conversions between the standard uncertainty u, the
// containment limits +-L, the confidence p (the probability within +-L) and
// the coverage factor k = L/u. Confidences are fractions unless a name says
// percent. Degrees of freedom greater than 0 select Student's t whatever the
// name, except where a function says otherwise. The name a function used may
// differ from the one passed ("" becomes "Normal" or "Uniform", any name with
// degrees of freedom becomes "Student's t"). A refused input gives 0, failed,
// and the message to show.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/SearchResult.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRecord;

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
// The fraction x of the half-width that holds the confidence p (0 < p < 1);
// failed when the cosine inverse did not settle (never for another name).
SearchResult boundedContainmentFraction(const QString& name, double p);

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

// A value for a named distribution: the name used, failed where the input was
// refused or a doubtful bounded factor was used, and the message to show (a
// refusal, or the notice that the result may be questionable).
struct DistributionValue {
    double value = 0.0;
    QString name;
    bool failed = false;
    std::optional<Refusal> refusal;
};

DistributionValue ContainmentLimitFromStdUncertainty(double u, double p, double dof,
                                                     const QString& name);
DistributionValue StdUncertaintyFromContainmentLimit(double L, double p, double dof,
                                                     const QString& name);
// The confidence in percent that +-L holds. For a bounded distribution an L
// beyond the half-width is replaced by the half-width (L comes back). 100 % of
// an unbounded chosen distribution is refused: failed and 0; at 100 % an empty
// chosen distribution (the working parameter's) becomes "Uniform".
struct LimitsConfidence : DistributionValue {
    double L = 0.0;
};
LimitsConfidence ConfidenceFromLimits(QString& chosenDistribution, double L, double u, double dof,
                                      const QString& name);
// At p >= 1 an empty name becomes "Uniform" (also in limitDistribution, the
// working record's; the Session form's is TemplateParameter's).
DistributionValue CoverageFactorForDistribution(QString& limitDistribution, double p, double dof,
                                                const QString& name);
DistributionValue CoverageFactorForDistribution(Session& session, double p, double dof,
                                                const QString& name);
// As CoverageFactorForDistribution, but an empty name at 100 % means "Normal"
// and is refused; no record is written.
DistributionValue CoverageFactorFromConfidence(double p, double dof, const QString& name);
// For the file reader: an empty name is chosen from the confidence (in
// percent) and the degrees of freedom, which may change too.
struct DefaultShapeCoverage : DistributionValue {
    double dof = 0.0;
};
DefaultShapeCoverage CoverageFactorDefaultShape(ParameterRecord& working, double confidencePct,
                                                const QString& name, double dof);
// For the report: the name alone decides; 100 % of the normal or t fails
// without a message.
DistributionValue CoverageFactorForReport(std::int32_t dof, double p, const QString& name);
double ConfidenceFromCoverageFactor(double k, double dof, QString& name);
// -1, with a message, when k exceeds the distribution's largest factor.
Refusable<double> ConfidenceFromCoverageChecked(double k, const QString& name, double dof);

// Normal distribution only: the confidence in percent of +-L; left untouched
// when u = 0.
void ContainmentFromCoverage(double L, double u, double& confidencePct);
// Normal distribution only: k for the confidence in percent; sqrt 3 at 100 %;
// k as passed for a confidence of 0 or less; 0 and failed above 100 %.
SearchResult CoverageFromContainment(double confidencePct, double k);
// u from +-L at the confidence in percent, for the working record's
// Distribution (the cosine keeps its PctInTail there); u as passed for a
// confidence of 0. Only the cosine decides a failure (its limit solution's;
// none for the other shapes) and may have a message.
struct ShapeUncertainty {
    double u = 0.0;
    std::optional<bool> failed;
    std::optional<Refusal> refusal;
};
ShapeUncertainty UncertaintyFromLimitsByShape(ParameterRecord& working, double L,
                                              double confidencePct, double u);
// The same on TemplateParameter.
ShapeUncertainty UncertaintyFromLimitsByShape(Session& session, double L, double confidencePct,
                                              double u);

// Real roots of x^3 + a x^2 + b x + c = 0: three roots when there are three,
// else one in x1; false (outputs untouched) when none was found.
bool SolveCubic(double a, double b, double c, double& x1, double& x2, double& x3);
double CommonLog(double x);
// Decimals that show v with the relative resolution of u shown with d
// decimals, plus one; MatchingDecimalsVariant without the one.
std::int16_t MatchingDecimals(double u, double v, std::int16_t d);
std::int16_t MatchingDecimalsVariant(double v, double u, std::int16_t d);
