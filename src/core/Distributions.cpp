/*
 * Converts between standard uncertainty, containment limit, coverage factor and confidence for
 * named error distributions. A bounded shape is handled through its half-width: halfWidthFactor
 * ties it to the standard deviation, and boundedConfidence and boundedContainmentFraction
 * translate between the probability held and the fraction of the half-width. Normal and Student's
 * t use quantile and cumulative functions instead. Several routines replace an empty name or
 * switch to Student's t for positive degrees of freedom, and hand back the name used. Refusals
 * travel in the result as data, so a caller must look at them before it uses the value.
 */
#include "core/Distributions.h"

#include <cmath>

#include "core/CosineSolutions.h"
#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"

using namespace distribution;

namespace {

// Normal, Student's t, lognormal and exponential errors are unbounded: no
// finite limits hold all of them.
bool isUnboundedDistribution(const QString& name) {
    return name == kNormal || name == kStudentsT || name == kLogNormal || name == kExponential;
}

// Sets the refusal and the failed flag together, so a caller that tests just one of them still
// notices.
template <class Out>
void refuse(Out& out, const QString& text) {
    out.refusal = Refusal{kIllegalConfidenceTitle, text, MsgIcon::Information};
    out.failed = true;
}

// The refusal of 100 % for an unbounded name; true when refused.
template <class Out>
bool refusedHundredPercent(Out& out, const QString& name) {
    if (!isUnboundedDistribution(name))
        return false;
    refuse(out, hundredPercentRefusalText(name));
    return true;
}

// k = s x of a bounded name at the confidence p; x = 1 from 100 % on. A
// doubtful cosine inverse fails the value and tells `questionable`.
double boundedCoverage(DistributionValue& out, const QString& name, double p,
                       const QString& questionable) {
    // x is taken as 1 from 100 % on because the quadratic inverse finds no root in range there.
    // Uniform at 0.95 gives 1.732 * 0.95 = 1.645. On failure the product is still returned, so
    // callers must test the flag, not the value.
    const SearchResult x =
        p >= 1.0 ? SearchResult{1.0, false} : boundedContainmentFraction(name, p);
    if (x.failed) {
        out.failed = true;
        out.refusal = Refusal{kProgramTitle, questionable, MsgIcon::None};
    }
    return halfWidthFactor(name) * x.value;
}

double normalCoverage(double p) {
    return InvNorm((1.0 + p) / 2.0);
}

double studentsTCoverage(double p, double dof) {
    double t = 0.0;
    StudentsTQuantile(p, dof, t);
    return t;
}

}  // namespace

bool isBoundedDistribution(const QString& name) {
    return name == kUniform || name == kTriangular || name == kUShaped || name == kCosine ||
           name == kQuadratic;
}

// Half-width divided by standard deviation, hence also the largest coverage factor the shape can
// have. The 0 for another name is no usable divisor, so code that divides by it checks
// isBoundedDistribution first.
double halfWidthFactor(const QString& name) {
    if (name == kUniform)
        return std::sqrt(3.0);
    if (name == kTriangular)
        return std::sqrt(6.0);
    if (name == kUShaped)
        return std::sqrt(2.0);
    if (name == kCosine)
        return std::sqrt(3.0 / (1.0 - 6.0 / (kPi * kPi)));
    if (name == kQuadratic)
        return std::sqrt(5.0);
    return 0.0;
}

// The probability within plus and minus x half-widths of the centre, for x from 0 to 1; callers
// deal with a larger x themselves. At x = 0.5 the triangular shape holds 1 - 0.25 = 0.75, the
// quadratic 0.5 * 2.75 / 2 = 0.6875 and the U-shaped one third.
double boundedConfidence(const QString& name, double x) {
    if (name == kUniform)
        return x;
    if (name == kTriangular)
        return 1.0 - (1.0 - x) * (1.0 - x);
    if (name == kUShaped)
        return 2.0 * InverseSine(x) / kPi;
    if (name == kCosine)
        return x + std::sin(kPi * x) / kPi;
    if (name == kQuadratic)
        return x * (3.0 - x * x) / 2.0;
    return 0.0;
}

// Inverse of boundedConfidence. The cosine is the one shape whose inverse can report failure; a
// name that is not bounded gives 0 without failing.
SearchResult boundedContainmentFraction(const QString& name, double p) {
    if (name == kUniform)
        return {p, false};
    if (name == kTriangular)
        return {1.0 - std::sqrt(1.0 - p), false};
    if (name == kUShaped)
        return {std::sin(p * kPi / 2.0), false};
    if (name == kCosine)
        return CosineCdfInverse(p);
    if (name == kQuadratic) {
        double x[3] = {0.0, 0.0, 0.0};
        // Solves x^3 - 3x + 2p = 0, which is boundedConfidence rearranged. For p = 0.6875 the
        // roots are -1.927, 1.427 and 0.5, and the loop picks the one inside the half-width. At p
        // = 1 SolveCubic sets just the first root, -2, and the zeros set above keep the other two
        // from being taken.
        if (!SolveCubic(0.0, -3.0, 2.0 * p, x[0], x[1], x[2]))
            return {0.0, false};
        for (double root : x) {
            if (root > 0.0 && root <= 1.0)
                return {root, false};
        }
    }
    return {0.0, false};
}

QString hundredPercentRefusalText(const QString& name) {
    if (name == kNormal)
        return QStringLiteral("Can't have 100% confidence for the normal distribution");
    if (name == kStudentsT)
        return QStringLiteral("Can't have 100% confidence for the Student's t distribution");
    if (name == kLogNormal)
        return QStringLiteral("Can't have 100% confidence for the lognormal distribution");
    if (name == kExponential)
        return QStringLiteral("Can't have 100% confidence for the exponential distribution");
    return {};
}

QString hundredPercentLimitText(const QString& name) {
    if (name == kNormal)
        return QStringLiteral(
            "The confidence level for the normal distribution must be less than 100%.");
    if (name == kStudentsT)
        return QStringLiteral(
            "The confidence level for the t-distribution must be less than 100%.");
    if (name == kLogNormal)
        return QStringLiteral(
            "The confidence level for the lognormal distribution must be less than 100%.");
    if (name == kExponential)
        return QStringLiteral(
            "The confidence level for the exponential distribution must be less than 100%.");
    return {};
}

namespace {

// The coverage factor of a containment probability p for the named
// distribution (Student's t when dof > 0), naming the distribution used; 0
// when there is none. A doubtful bounded factor warns with `questionable`.
DistributionValue containmentCoverage(double p, double dof, const QString& name,
                                      const QString& questionable) {
    DistributionValue out{0.0, name, false, std::nullopt};
    if (p >= 1.0) {
        // An empty name becomes uniform at 100 %, since a bounded shape can hold everything; below
        // 100 % it becomes normal further down. This has to come before the refusal test, which
        // goes by name.
        if (out.name.isEmpty())
            out.name = kUniform;
        if (refusedHundredPercent(out, out.name))
            return out;
    }
    if (p <= 0.0)
        return out;
    // Positive degrees of freedom override the name passed in, even a bounded one. At 100 % that
    // ends in a failure without a refusal text.
    if (dof > 0.0) {
        out.name = kStudentsT;
        if (p >= 1.0)
            out.failed = true;
        else
            out.value = studentsTCoverage(p, dof);
        return out;
    }
    if (out.name.isEmpty())
        out.name = kNormal;
    if (out.name == kNormal)
        out.value = normalCoverage(p);
    else if (isBoundedDistribution(out.name))
        out.value = boundedCoverage(out, out.name, p, questionable);
    return out;
}

}  // namespace

DistributionValue ContainmentLimitFromStdUncertainty(double u, double p, double dof,
                                                     const QString& name) {
    // The factor is scaled in place, so name, failed flag and refusal pass through: u = 2 at 0.95
    // normal gives 3.92.
    DistributionValue out = containmentCoverage(p, dof, name, kExpandedQuestionableText);
    out.value *= u;
    return out;
}

DistributionValue StdUncertaintyFromContainmentLimit(double L, double p, double dof,
                                                     const QString& name) {
    DistributionValue out = containmentCoverage(p, dof, name, kStdQuestionableText);
    // A factor of 0 means that no coverage exists for this name or probability; the uncertainty is
    // then 0 instead of a division by 0.
    out.value = out.value > 0.0 ? L / out.value : 0.0;
    return out;
}

LimitsConfidence ConfidenceFromLimits(QString& selected, double L, double u, double dof,
                                      const QString& nameIn) {
    LimitsConfidence out;
    out.name = nameIn;
    out.L = L;
    // A reference into the result: each assignment to name below changes what the caller gets
    // back.
    QString& name = out.name;
    if (u <= 0.0)
        return out;
    double p = 0.0;
    if (dof > 0.0) {
        name = kStudentsT;
        p = tDistribution(L / u, dof);
    } else {
        if (name.isEmpty())
            name = kNormal;
        if (name == kNormal) {
            p = 2.0 * Normal(L / u) - 1.0;
        } else if (isBoundedDistribution(name)) {
            const double a = halfWidthFactor(name) * u;
            const double x = L / a;
            // A limit beyond the half-width holds everything, so the returned limit is pulled in
            // to the half-width. Uniform with u = 1 and L = 2 has a = 1.732, and comes back as L =
            // 1.732 at 100 %.
            if (x > 1.0) {
                out.L = a;
                p = 1.0;
            } else {
                p = boundedConfidence(name, x);
            }
        }
    }
    // Besides the bounded case above, a normal or t probability can round to exactly 1 when L is
    // many times u. The decision goes by the caller's selected shape, not by the name used: an
    // empty selection becomes uniform, an unbounded one is refused, and a bounded one keeps its
    // 100 %.
    if (p == 1.0) {
        if (selected.isEmpty()) {
            name = kUniform;
            selected = kUniform;
        } else if (refusedHundredPercent(out, selected)) {
            // A refusal is a failure, not a confidence of 1 %.
            return out;
        }
    }
    out.value = p * 100.0;
    return out;
}

namespace {

// Chooses the wording at 100 % and whether the caller's limit distribution may be written.
// SecondSet needs a valid limitDistribution pointer; FirstSet does not touch it, so nullptr is
// allowed there.
enum class CoverageRefusals { SecondSet, FirstSet };

// The second set of refusals names the uniform shape of an empty name at
// 100 % in limitDistribution.
DistributionValue coverageFactor(QString* limitDistribution, double p, double dof,
                                 const QString& nameIn, CoverageRefusals refusals) {
    DistributionValue out{0.0, nameIn, false, std::nullopt};
    QString& name = out.name;
    if (p >= 1.0) {
        if (refusals == CoverageRefusals::SecondSet) {
            if (name.isEmpty()) {
                name = kUniform;
                *limitDistribution = kUniform;
            }
            if (isUnboundedDistribution(name)) {
                refuse(out, hundredPercentLimitText(name));
                return out;
            }
        } else if (refusedHundredPercent(out, name)) {
            return out;
        }
    }
    if (p <= 0.0)
        return out;

    if (dof > 0.0) {
        name = kStudentsT;
        // Reached when the name passed the test above but the degrees of freedom force Student's
        // t, for instance a uniform name at 100 % with dof = 5.
        if (p >= 1.0)
            refuse(out, hundredPercentRefusalText(kStudentsT));
        else
            out.value = studentsTCoverage(p, dof);
    } else {
        if (name.isEmpty())
            name = kNormal;
        if (name == kNormal) {
            // Catches an empty name under FirstSet: it is not yet an unbounded name at the first
            // test and becomes normal just above. Under SecondSet it has already turned into
            // uniform.
            if (p >= 1.0)
                refuse(out, hundredPercentRefusalText(kNormal));
            else
                out.value = normalCoverage(p);
        } else if (isBoundedDistribution(name)) {
            out.value = boundedCoverage(out, name, p, kStdQuestionableText);
        }
    }
    return out;
}

}  // namespace

// Can change the session: an empty name at 100 % writes uniform into the template parameter's
// limit distribution.
DistributionValue CoverageFactorForDistribution(Session& session, double p, double dof,
                                                const QString& name) {
    return CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, p, dof, name);
}

DistributionValue CoverageFactorForDistribution(QString& limitDistribution, double p, double dof,
                                                const QString& name) {
    return coverageFactor(&limitDistribution, p, dof, name, CoverageRefusals::SecondSet);
}

DistributionValue CoverageFactorFromConfidence(double p, double dof, const QString& name) {
    return coverageFactor(nullptr, p, dof, name, CoverageRefusals::FirstSet);
}

DefaultShapeCoverage CoverageFactorDefaultShape(ParameterRecord& working, double confidencePct,
                                                const QString& nameIn, double dof) {
    QString name = nameIn;
    if (name.trimmed().isEmpty()) {
        if (confidencePct >= 100.0) {
            name = kUniform;
            // Without this reset coverageFactor would switch to Student's t for positive degrees
            // of freedom and refuse the 100 %.
            dof = 0.0;
        } else {
            // The file's marker for infinite degrees of freedom is turned into 0, which selects
            // the normal shape here and in coverageFactor.
            if (isInfiniteFileDegreesOfFreedom(dof))
                dof = 0.0;
            name = dof != 0.0 ? kStudentsT : kNormal;
        }
    }
    DefaultShapeCoverage out;
    // Assigns just the base part of the result; the degrees of freedom actually used are added
    // separately.
    static_cast<DistributionValue&>(out) =
        CoverageFactorForDistribution(working.LimitDistribution, confidencePct / 100.0, dof, name);
    out.dof = dof;
    return out;
}

// Goes by the name alone: degrees of freedom do not turn another shape into Student's t. Normal
// and t fail at 100 % without a text, and a name outside the handled shapes gives 0 without
// failing.
DistributionValue CoverageFactorForReport(std::int32_t dof, double p, const QString& name) {
    DistributionValue out{0.0, name, false, std::nullopt};
    if (name == kNormal || name == kStudentsT) {
        if (p >= 1.0)
            out.failed = true;
        else
            out.value = name == kNormal ? normalCoverage(p) : studentsTCoverage(p, dof);
    } else if (isBoundedDistribution(name)) {
        out.value = boundedCoverage(out, name, p, kStdQuestionableText);
    }
    return out;
}

double ConfidenceFromCoverageFactor(double k, double dof, QString& name) {
    if (k <= 0.0)
        return 0.0;
    if (dof > 0.0) {
        name = kStudentsT;
        return tDistribution(k, dof);
    }
    if (name.isEmpty())
        name = kNormal;
    if (name == kNormal)
        return 2.0 * Normal(k) - 1.0;
    if (!isBoundedDistribution(name))
        return 0.0;
    const double x = k / halfWidthFactor(name);
    // A factor beyond the half-width holds everything: for uniform, k = 2 gives x = 1.155 and so
    // 1, while k = 1 gives 0.577.
    return x > 1.0 ? 1.0 : boundedConfidence(name, x);
}

Refusable<double> ConfidenceFromCoverageChecked(double k, const QString& name, double dof) {
    if (dof > 0.0)
        return {tDistribution(k, dof), std::nullopt};
    double p = 0.0;
    if (name == kNormal) {
        p = 2.0 * Normal(k) - 1.0;
    } else if (isBoundedDistribution(name)) {
        const double s = halfWidthFactor(name);
        // -1 marks a factor larger than the shape allows. The test for p < 0 below turns it into
        // the message, and the value handed back stays -1.
        p = k > s ? -1.0 : boundedConfidence(name, k / s);
    } else if (name == kExponential) {
        // The containment of a two-sided exponential, whose rate is sqrt(2) per standard
        // deviation: k = 2 gives 1 - e^-2.83 = 0.941.
        p = 1.0 - std::exp(-std::sqrt(2.0) * k);
    }
    Refusable<double> out{p, std::nullopt};
    if (p < 0.0) {
        out.refusal = Refusal{QStringLiteral("Coverage Factor"),
                              QStringLiteral("The coverage factor can't exceed ") +
                                  formatNumber(halfWidthFactor(name), QStringLiteral("##0.0000")) +
                                  QStringLiteral(" for this distribution."),
                              MsgIcon::Information};
    }
    return out;
}

void ContainmentFromCoverage(double L, double u, double& confidencePct) {
    if (u != 0.0)
        confidencePct = (2.0 * Normal(L / u) - 1.0) * 100.0;
}

// A confidence of 0 or less hands back the k passed in. Exactly 100 % gives the uniform factor, as
// the normal one would be infinite.
SearchResult CoverageFromContainment(double confidencePct, double k) {
    if (confidencePct <= 0.0)
        return {k, false};
    if (confidencePct == 100.0)
        return {std::sqrt(3.0), false};
    // No normal factor holds more than everything.
    if (confidencePct > 100.0)
        return {0.0, true};
    return {normalCoverage(confidencePct / 100.0), false};
}

ShapeUncertainty UncertaintyFromLimitsByShape(Session& session, double L, double confidencePct,
                                              double u) {
    return UncertaintyFromLimitsByShape(session.TemplateParameter, L, confidencePct, u);
}

// Divides the limit by the coverage factor of the record's distribution. A confidence of 0 keeps
// the incoming u. A name without its own branch counts as uniform at 100 % but as normal below it,
// because the normal shape has no finite factor at 100 %.
ShapeUncertainty UncertaintyFromLimitsByShape(ParameterRecord& working, double L,
                                              double confidencePct, double uIn) {
    ShapeUncertainty out{uIn, std::nullopt, std::nullopt};
    double& u = out.u;
    if (confidencePct == 0.0)
        return out;
    const QString& name = working.Distribution;
    // Standard deviation per half-width, about 0.3615: the reciprocal of halfWidthFactor for the
    // cosine.
    const double cosineFactor = std::sqrt(1.0 / 3.0 - 2.0 / (kPi * kPi));
    if (confidencePct == 100.0) {
        if (name == kQuadratic)
            u = L / std::sqrt(5.0);
        else if (name == kCosine)
            u = L * cosineFactor;
        else if (name == kUShaped)
            u = L / std::sqrt(2.0);
        else if (name == kTriangular)
            u = L / std::sqrt(6.0);
        else
            u = L / std::sqrt(3.0);
        return out;
    }
    const double p = confidencePct / 100.0;
    if (name == kUniform) {
        u = L / (p * std::sqrt(3.0));
    } else if (name == kCosine) {
        const Refusable<CosineLimitResult> solved =
            CosineLimitSolution(L, L, p, 0.0, working.PctInTail);
        // The cosine branch is the one that writes to the record and can fail. u is set from the
        // solver's half-width even then, so the failed flag must be read first.
        working.PctInTail = solved.value.pctInTail;
        out.failed = solved.value.failed;
        out.refusal = solved.refusal;
        u = solved.value.halfWidth * cosineFactor;
    } else if (name == kUShaped) {
        u = L / (std::sqrt(2.0) * std::sin(confidencePct * kPi / 200.0));
    } else if (name == kQuadratic) {
        u = L / (std::sqrt(5.0) * boundedContainmentFraction(kQuadratic, p).value);
    } else if (name == kTriangular) {
        // Equals L / (sqrt(6) (1 - sqrt(1 - p))), multiplied out so that a small p does not
        // subtract two nearly equal numbers. For p = 0.75 both forms give 0.816 L.
        u = L * (1.0 + std::sqrt(1.0 - p)) / (p * std::sqrt(6.0));
    } else {
        u = L / normalCoverage(p);
    }
    return out;
}

// Real roots of x^3 + a x^2 + b x + c. When R^2 < Q^3 there are three, found by the cosine method
// and not sorted; otherwise x1 alone is set, and x2 and x3 keep what the caller put in them.
bool SolveCubic(double a, double b, double c, double& x1, double& x2, double& x3) {
    const double Q = (a * a - 3.0 * b) / 9.0;
    const double R = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double Q3 = Q * Q * Q;
    if (R * R < Q3) {
        if (!(Q > 0.0))
            return false;
        const double theta = InverseCosine(R / std::sqrt(Q3));
        const double m = -2.0 * std::sqrt(Q);
        x1 = m * std::cos(theta / 3.0) - a / 3.0;
        x2 = m * std::cos((theta + kTwoPi) / 3.0) - a / 3.0;
        x3 = m * std::cos((theta - kTwoPi) / 3.0) - a / 3.0;
        return true;
    }
    const double sign = R > 0.0 ? 1.0 : (R < 0.0 ? -1.0 : 0.0);
    // A takes the sign opposite to R, so the two magnitudes add and do not cancel. With R = 0 the
    // sign is 0, A and B vanish and the root is -a / 3; the test on A avoids dividing by 0.
    const double A = -sign * std::cbrt(std::abs(R) + std::sqrt(R * R - Q3));
    const double B = A == 0.0 ? 0.0 : Q / A;
    x1 = A + B - a / 3.0;
    return true;
}

double CommonLog(double x) {
    return std::log(x) / std::log(10.0);
}

namespace {

// floor(0.1 - log10(y)) with y = 10^-(d+1) v/u; negative when there is none.
int matchingDecimalCount(double u, double v, std::int16_t d) {
    if (u <= 0.0)
        return -1;
    const double y = std::pow(10.0, -(d + 1.0)) * v / u;
    // Written as a negation so that NaN is turned away as well, before the logarithm.
    if (!(y > 0.0))
        return -1;
    // The 0.1 keeps rounding in the logarithm from losing a decimal at exact powers of ten. With d
    // = 2, v / u = 1 gives floor(3.1) = 3 and v / u = 25.4 gives floor(1.695) = 1.
    return static_cast<int>(std::floor(0.1 - CommonLog(y)));
}

}  // namespace

std::int16_t MatchingDecimals(double u, double v, std::int16_t d) {
    const int n = matchingDecimalCount(u, v, d);
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

// One decimal fewer than MatchingDecimals, again not below 0. The first two parameters are in the
// opposite order, and the compiler will not notice a swap.
std::int16_t MatchingDecimalsVariant(double v, double u, std::int16_t d) {
    const int n = matchingDecimalCount(u, v, d) - 1;
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}
