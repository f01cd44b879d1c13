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

void showRefusal(Session& session, const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
    session.ErrorFlag = true;
}

// The refusal of 100 % for an unbounded name; true when refused.
bool refusedHundredPercent(Session& session, const QString& name) {
    if (!isUnboundedDistribution(name))
        return false;
    showRefusal(session, hundredPercentRefusalText(name));
    return true;
}

void warnQuestionable(const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::None, kProgramTitle);
}

// k = s x of a bounded name at the confidence p; x = 1 from 100 % on. A
// doubtful cosine inverse leaves ErrorFlag set.
double boundedCoverage(Session& session, const QString& name, double p, bool& doubtful) {
    doubtful = false;
    const double x = p >= 1.0 ? 1.0 : boundedContainmentFraction(session, name, p, doubtful);
    return halfWidthFactor(name) * x;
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

double boundedContainmentFraction(Session& session, const QString& name, double p, bool& doubtful) {
    doubtful = false;
    if (name == kUniform)
        return p;
    if (name == kTriangular)
        return 1.0 - std::sqrt(1.0 - p);
    if (name == kUShaped)
        return std::sin(p * kPi / 2.0);
    if (name == kCosine) {
        const SearchResult x = CosineCdfInverse(p);
        session.ErrorFlag = x.failed;
        doubtful = x.failed;
        return x.value;
    }
    if (name == kQuadratic) {
        double x[3] = {0.0, 0.0, 0.0};
        if (!SolveCubic(0.0, -3.0, 2.0 * p, x[0], x[1], x[2]))
            return 0.0;
        for (double root : x) {
            if (root > 0.0 && root <= 1.0)
                return root;
        }
        return 0.0;
    }
    return 0.0;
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
double containmentCoverage(Session& session, double p, double dof, QString& name,
                           const QString& questionable) {
    if (p >= 1.0) {
        if (name.isEmpty())
            name = kUniform;
        if (refusedHundredPercent(session, name))
            return 0.0;
    }
    if (p <= 0.0)
        return 0.0;
    if (dof > 0.0) {
        name = kStudentsT;
        if (p >= 1.0) {
            session.ErrorFlag = true;
            return 0.0;
        }
        return studentsTCoverage(p, dof);
    }
    if (name.isEmpty())
        name = kNormal;
    if (name == kNormal)
        return normalCoverage(p);
    if (!isBoundedDistribution(name))
        return 0.0;
    bool doubtful = false;
    const double k = boundedCoverage(session, name, p, doubtful);
    if (doubtful)
        warnQuestionable(questionable);
    return k;
}

}  // namespace

double ContainmentLimitFromStdUncertainty(Session& session, double u, double p, double dof,
                                          QString& name) {
    return containmentCoverage(session, p, dof, name, kExpandedQuestionableText) * u;
}

double StdUncertaintyFromContainmentLimit(Session& session, double L, double p, double dof,
                                          QString& name) {
    const double k = containmentCoverage(session, p, dof, name, kStdQuestionableText);
    return k > 0.0 ? L / k : 0.0;
}

double ConfidenceFromLimits(Session& session, double& L, double u, double dof, QString& name) {
    if (u <= 0.0)
        return 0.0;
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
            if (x > 1.0) {
                L = a;
                p = 1.0;
            } else {
                p = boundedConfidence(name, x);
            }
        }
    }
    if (p == 1.0) {
        QString& selected = session.TemplateParameter.LimitDistribution;
        if (selected.isEmpty()) {
            name = kUniform;
            selected = kUniform;
        } else if (refusedHundredPercent(session, selected)) {
            // A refusal is a failure, not a confidence of 1 %.
            return 0.0;
        }
    }
    return p * 100.0;
}

namespace {

enum class CoverageRefusals { SecondSet, FirstSet };

double coverageFactor(Session& session, double p, double dof, QString& name,
                      CoverageRefusals refusals) {
    session.ErrorFlag = false;
    if (p >= 1.0) {
        if (refusals == CoverageRefusals::SecondSet) {
            if (name.isEmpty()) {
                name = kUniform;
                session.TemplateParameter.LimitDistribution = kUniform;
            }
            if (isUnboundedDistribution(name)) {
                showRefusal(session, hundredPercentLimitText(name));
                return 0.0;
            }
        } else if (refusedHundredPercent(session, name)) {
            return 0.0;
        }
    }
    if (p <= 0.0)
        return 0.0;

    QString queued;
    double k = 0.0;
    if (dof > 0.0) {
        name = kStudentsT;
        if (p >= 1.0) {
            session.ErrorFlag = true;
            queued = hundredPercentRefusalText(kStudentsT);
        } else {
            k = studentsTCoverage(p, dof);
        }
    } else {
        if (name.isEmpty())
            name = kNormal;
        if (name == kNormal) {
            if (p >= 1.0)
                queued = hundredPercentRefusalText(kNormal);
            else
                k = normalCoverage(p);
        } else if (isBoundedDistribution(name)) {
            bool doubtful = false;
            k = boundedCoverage(session, name, p, doubtful);
            if (doubtful)
                warnQuestionable(kStdQuestionableText);
        }
    }
    if (!queued.isEmpty())
        showRefusal(session, queued);
    return k;
}

}  // namespace

double CoverageFactorForDistribution(Session& session, double p, double dof, QString& name) {
    return coverageFactor(session, p, dof, name, CoverageRefusals::SecondSet);
}

double CoverageFactorFromConfidence(Session& session, double p, double dof, QString& name) {
    return coverageFactor(session, p, dof, name, CoverageRefusals::FirstSet);
}

double CoverageFactorDefaultShape(Session& session, double confidencePct, QString& name,
                                  double& dof) {
    if (name.trimmed().isEmpty()) {
        if (confidencePct >= 100.0) {
            name = kUniform;
            dof = 0.0;
        } else {
            if (isInfiniteFileDegreesOfFreedom(dof))
                dof = 0.0;
            name = dof != 0.0 ? kStudentsT : kNormal;
        }
    }
    return CoverageFactorForDistribution(session, confidencePct / 100.0, dof, name);
}

double CoverageFactorForReport(Session& session, std::int32_t dof, double p, const QString& name) {
    session.ErrorFlag = false;
    if (name == kNormal || name == kStudentsT) {
        if (p >= 1.0) {
            session.ErrorFlag = true;
            return 0.0;
        }
        return name == kNormal ? normalCoverage(p) : studentsTCoverage(p, dof);
    }
    if (!isBoundedDistribution(name))
        return 0.0;
    bool doubtful = false;
    const double k = boundedCoverage(session, name, p, doubtful);
    if (doubtful)
        warnQuestionable(kStdQuestionableText);
    return k;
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
    return x > 1.0 ? 1.0 : boundedConfidence(name, x);
}

double ConfidenceFromCoverageChecked(double k, const QString& name, double dof) {
    if (dof > 0.0)
        return tDistribution(k, dof);
    double p = 0.0;
    if (name == kNormal) {
        p = 2.0 * Normal(k) - 1.0;
    } else if (isBoundedDistribution(name)) {
        const double s = halfWidthFactor(name);
        p = k > s ? -1.0 : boundedConfidence(name, k / s);
    } else if (name == kExponential) {
        p = 1.0 - std::exp(-std::sqrt(2.0) * k);
    }
    if (p < 0.0) {
        MsgBox(QStringLiteral("The coverage factor can't exceed ") +
                   formatNumber(halfWidthFactor(name), QStringLiteral("##0.0000")) +
                   QStringLiteral(" for this distribution."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Coverage Factor"));
    }
    return p;
}

void ContainmentFromCoverage(double L, double u, double& confidencePct) {
    if (u != 0.0)
        confidencePct = (2.0 * Normal(L / u) - 1.0) * 100.0;
}

void CoverageFromContainment(Session& session, double confidencePct, double& k) {
    if (confidencePct <= 0.0)
        return;
    if (confidencePct == 100.0) {
        k = std::sqrt(3.0);
        return;
    }
    if (confidencePct > 100.0) {
        // No normal factor holds more than everything.
        session.ErrorFlag = true;
        k = 0.0;
        return;
    }
    k = normalCoverage(confidencePct / 100.0);
}

void UncertaintyFromLimitsByShape(Session& session, double L, double confidencePct, double& u) {
    if (confidencePct == 0.0)
        return;
    const QString& name = session.TemplateParameter.Distribution;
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
        return;
    }
    const double p = confidencePct / 100.0;
    if (name == kUniform) {
        u = L / (p * std::sqrt(3.0));
    } else if (name == kCosine) {
        const Refusable<CosineLimitResult> solved =
            CosineLimitSolution(L, L, p, 0.0, session.TemplateParameter.PctInTail);
        session.TemplateParameter.PctInTail = solved.value.pctInTail;
        session.ErrorFlag = solved.value.failed;
        if (solved.refusal)
            ShowRefusal(*solved.refusal);
        u = solved.value.halfWidth * cosineFactor;
    } else if (name == kUShaped) {
        u = L / (std::sqrt(2.0) * std::sin(confidencePct * kPi / 200.0));
    } else if (name == kQuadratic) {
        bool doubtful = false;
        u = L / (std::sqrt(5.0) * boundedContainmentFraction(session, kQuadratic, p, doubtful));
    } else if (name == kTriangular) {
        u = L * (1.0 + std::sqrt(1.0 - p)) / (p * std::sqrt(6.0));
    } else {
        u = L / normalCoverage(p);
    }
}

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
    if (!(y > 0.0))
        return -1;
    return static_cast<int>(std::floor(0.1 - CommonLog(y)));
}

}  // namespace

std::int16_t MatchingDecimals(double u, double v, std::int16_t d) {
    const int n = matchingDecimalCount(u, v, d);
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

std::int16_t MatchingDecimalsVariant(double v, double u, std::int16_t d) {
    const int n = matchingDecimalCount(u, v, d) - 1;
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}
