/*
 * Checks the conversions between standard uncertainty, containment limit, coverage factor and
 * confidence for each named shape, along with the cubic solver and small number helpers. The
 * conversions return a value together with the name actually used, a failure flag and sometimes a
 * refusal message. The fixture copies these into the caller's name, session.ErrorFlag and said_,
 * so one step can influence the next and names must be reset between calls. References come from
 * closed forms or the high-precision helpers. Some calls also fill in
 * session.TemplateParameter.LimitDistribution. Confidence is a fraction in some functions and a
 * percentage in others.
 */
#include "core/Distributions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighPrecision.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

constexpr double kPiRef = 3.14159265358979323846;

class DistributionsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings and therefore declared after it.
    NumberSettingsOf numbers_{settings};

protected:
    // The conversions as a window uses them: the name and the flag written
    // back, the messages kept in the order they came.
    template <class Value>
    double use(const Value& r, QString& name) {
        // The name is overwritten even when the conversion fails, so a caller sees which
        // distribution was really applied, such as Student's t in place of uniform.
        name = r.name;
        // Assigned, not merged: a successful call clears a flag left by an earlier one.
        session.ErrorFlag = r.failed;
        if (r.refusal)
            said_.push_back(*r.refusal);
        return r.value;
    }
    // L goes in and out: a limit past the half-width comes back reduced to it. The result is in
    // percent.
    double confidenceFromLimits(double& L, double u, double dof, QString& name) {
        const LimitsConfidence r =
            ConfidenceFromLimits(session.TemplateParameter.LimitDistribution, L, u, dof, name);
        L = r.L;
        return use(r, name);
    }
    // dof also goes in and out, because choosing a shape without degrees of freedom resets it to
    // 0.
    double defaultShape(double pct, QString& name, double& dof) {
        const DefaultShapeCoverage r =
            CoverageFactorDefaultShape(session.TemplateParameter, pct, name, dof);
        dof = r.dof;
        return use(r, name);
    }
    // Records a refusal but leaves session.ErrorFlag and the name alone, unlike use().
    double checked(double k, const QString& name, double dof) {
        const Refusable<double> r = ConfidenceFromCoverageChecked(k, name, dof);
        if (r.refusal)
            said_.push_back(*r.refusal);
        return r.value;
    }
    // k is both the previous factor and the result, as some containments leave it unchanged. The
    // flag is raised here but not cleared.
    void normalOnly(double pct, double& k) {
        const SearchResult r = CoverageFromContainment(pct, k);
        k = r.value;
        if (r.failed)
            session.ErrorFlag = true;
    }
    // Messages pile up during a test, so this tells something about a call only if that call
    // refused.
    QString lastMessage() { return said_.empty() ? QString() : said_.back().text; }
    Refusals said_;
};

// Containment fraction x of the half-width at the confidence p, in closed form.
double fractionRef(const QString& name, double p) {
    if (name == kUniform)
        return p;
    // Inverts p = 1 - (1 - x)². For p = 0.95, x = 1 - sqrt(0.05) = 0.7764, and times sqrt(6) that
    // is the coverage factor 1.9018.
    if (name == kTriangular)
        return 1.0 - std::sqrt(1.0 - p);
    if (name == kUShaped)
        return std::sin(p * kPiRef / 2.0);
    // Inverts p = (3x - x³) / 2. With x = 2 sin θ the right side becomes sin 3θ, so θ = asin(p) /
    // 3; p = 1 gives 2 sin 30° = 1, the full half-width.
    if (name == kQuadratic)
        return 2.0 * std::sin(std::asin(p) / 3.0);
    // NaN fails any EXPECT_NEAR, so a shape without a closed form here can't pass by accident.
    return NAN;
}

// Probability within the fraction x of the half-width of a raised cosine. It has no elementary
// inverse, so tests apply it forwards to a computed factor; x = 0.5 gives 0.5 + 1/π, about 0.818.
double cosineWithin(double x) {
    return x + std::sin(kPiRef * x) / kPiRef;
}

TEST_F(DistributionsTest, PublishedCoverageFactorsAt95Percent) {
    const struct {
        QString name;
        double k;
    } table[] = {{kNormal, 1.9600},  {kUniform, 1.6454},   {kTriangular, 1.9018},
                 {kUShaped, 1.4099}, {kQuadratic, 1.8143}, {kCosine, 1.8884}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        QString name = row.name;
        // The tolerance is half a unit in the fourth decimal of the table: 1.959964 must match
        // 1.9600.
        EXPECT_NEAR(
            use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, 0.95, 0.0, name), name),
            row.k, 5e-5);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(name, row.name);
    }
    EXPECT_TRUE(said_.empty());
}

TEST_F(DistributionsTest, HalfWidthFactorsAreTheLargestCoverageFactors) {
    // The factor is the half-width in standard uncertainties. A uniform distribution of half-width
    // a has the standard deviation a / sqrt(3), so no coverage factor above sqrt(3) makes sense
    // for it.
    const struct {
        QString name;
        double s;
    } table[] = {{kUniform, std::sqrt(3.0)},
                 {kTriangular, std::sqrt(6.0)},
                 {kUShaped, std::sqrt(2.0)},
                 {kCosine, std::sqrt(3.0 / (1.0 - 6.0 / (kPiRef * kPiRef)))},
                 {kQuadratic, std::sqrt(5.0)}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_NEAR(halfWidthFactor(row.name), row.s, 1e-13);
        QString name = row.name;
        EXPECT_NEAR(
            use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, 1.0, 0.0, name), name),
            row.s, 1e-13);
        EXPECT_FALSE(session.ErrorFlag);
        // Beyond the half-width everything is contained.
        EXPECT_EQ(ConfidenceFromCoverageFactor(row.s * 1.01, 0.0, name), 1.0);
    }
    // The same cosine factor from its variance, a²(1/3 - 2/π²), as a cross-check of the form in
    // the table.
    EXPECT_NEAR(halfWidthFactor(kCosine), 1.0 / std::sqrt(1.0 / 3.0 - 2.0 / (kPiRef * kPiRef)),
                1e-13);
    // An unbounded distribution has no half-width, which is reported as 0.
    EXPECT_EQ(halfWidthFactor(kNormal), 0.0);
}

TEST_F(DistributionsTest, ConversionsAgreeWithClosedFormsForEveryDistribution) {
    const double u = 0.37;
    for (const QString& shape : {kUniform, kTriangular, kUShaped, kQuadratic, kCosine, kNormal}) {
        for (double p : {0.3, 0.6827, 0.9, 0.95, 0.999}) {
            SCOPED_TRACE(shape.toStdString() + " " + std::to_string(p));
            double kRef = 0.0;
            if (shape == kNormal) {
                // The central probability p leaves (1 - p) / 2 in each tail, so the quantile is
                // taken at (1 + p) / 2: 0.975 for 0.95.
                kRef = ref::normalQuantile((1.0 + p) / 2.0);
            } else if (shape == kCosine) {
                // The cosine reference comes from the code under test, so it is first confirmed
                // with the forward formula before the other conversions are compared with it.
                QString name = shape;
                kRef = use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, p, 0.0, name),
                           name);
                EXPECT_NEAR(cosineWithin(kRef / halfWidthFactor(kCosine)), p, 1e-8);
            } else {
                kRef = halfWidthFactor(shape) * fractionRef(shape, p);
            }
            QString name = shape;
            // Start of a round trip: u gives L, and L must give back u and p. All the functions
            // have to agree on the same k for a shape.
            const double L = use(ContainmentLimitFromStdUncertainty(u, p, 0.0, name), name);
            EXPECT_NEAR(L, kRef * u, 1e-8);
            EXPECT_NEAR(use(StdUncertaintyFromContainmentLimit(L, p, 0.0, name), name), u, 1e-8);
            EXPECT_NEAR(use(CoverageFactorFromConfidence(p, 0.0, name), name), kRef, 1e-8);
            EXPECT_NEAR(use(CoverageFactorForReport(0, p, name), name), kRef, 1e-8);
            // A copy, because the call may write a different limit back. Its result is a
            // percentage, hence p * 100, while the other functions take and return fractions.
            double limit = L;
            EXPECT_NEAR(confidenceFromLimits(limit, u, 0.0, name), p * 100.0, 1e-6);
            EXPECT_NEAR(ConfidenceFromCoverageFactor(kRef, 0.0, name), p, 1e-8);
            EXPECT_NEAR(checked(kRef, name, 0.0), p, 1e-8);
            EXPECT_FALSE(session.ErrorFlag);
            EXPECT_EQ(name, shape);
        }
    }
    EXPECT_TRUE(said_.empty());
}

TEST_F(DistributionsTest, DegreesOfFreedomSelectStudentsTWhateverTheName) {
    for (const QString& shape : {kUniform, kNormal, QString(), kCosine}) {
        QString name = shape;
        const double k = use(CoverageFactorFromConfidence(0.95, 7.0, name), name);
        EXPECT_NEAR(k, ref::tQuantile(7.0, 0.975), 1e-9);
        EXPECT_EQ(name, kStudentsT);
        // The previous call has turned the name into Student's t, so it is restored to show that
        // the degrees of freedom, not the name, make the choice.
        name = shape;
        EXPECT_NEAR(use(ContainmentLimitFromStdUncertainty(2.0, 0.95, 7.0, name), name), 2.0 * k,
                    1e-8);
        EXPECT_EQ(name, kStudentsT);
        name = shape;
        EXPECT_NEAR(ConfidenceFromCoverageFactor(k, 7.0, name), 0.95, 1e-9);
    }
    // 100 % of a bounded name with degrees of freedom: Student's t has no answer.
    QString name = kUniform;
    EXPECT_EQ(use(ContainmentLimitFromStdUncertainty(1.0, 1.0, 7.0, name), name), 0.0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(name, kStudentsT);
    session.ErrorFlag = false;
    name = kUniform;
    EXPECT_EQ(use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, 1.0, 7.0, name), name),
              0.0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(lastMessage(), "Can't have 100% confidence for the Student's t distribution");
}

TEST_F(DistributionsTest, HundredPercentIsRefusedForUnboundedDistributions) {
    // Two wordings exist: the first comes from the containment limit and confidence conversions,
    // the second from CoverageFactorForDistribution. Both are pinned, so they can't be merged
    // without changing this table.
    const struct {
        QString name;
        const char* first;
        const char* second;
    } table[] = {
        {kNormal, "Can't have 100% confidence for the normal distribution",
         "The confidence level for the normal distribution must be less than 100%."},
        {kStudentsT, "Can't have 100% confidence for the Student's t distribution",
         "The confidence level for the t-distribution must be less than 100%."},
        {kLogNormal, "Can't have 100% confidence for the lognormal distribution",
         "The confidence level for the lognormal distribution must be less than 100%."},
        {kExponential, "Can't have 100% confidence for the exponential distribution",
         "The confidence level for the exponential distribution must be less than 100%."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        QString name = row.name;
        session.ErrorFlag = false;
        // A refusal still returns a value, 0, so callers have to look at the flag to know it isn't
        // a result.
        EXPECT_EQ(use(ContainmentLimitFromStdUncertainty(1.0, 1.0, 0.0, name), name), 0.0);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(lastMessage(), row.first);
        EXPECT_EQ(said_.back().title, "Illegal Confidence Level");
        EXPECT_EQ(said_.back().icon, MsgIcon::Information);
        session.ErrorFlag = false;
        EXPECT_EQ(use(StdUncertaintyFromContainmentLimit(1.0, 1.0, 0.0, name), name), 0.0);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(
            use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, 1.0, 0.0, name), name),
            0.0);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(lastMessage(), row.second);
        EXPECT_EQ(use(CoverageFactorFromConfidence(1.0, 0.0, name), name), 0.0);
        EXPECT_EQ(lastMessage(), row.first);
    }
}

TEST_F(DistributionsTest, AnEmptyNameAtHundredPercent) {
    // An empty name is resolved differently by the functions. CoverageFactorForDistribution and
    // ContainmentLimitFromStdUncertainty fall back to uniform, which can hold 100 %, while
    // CoverageFactorFromConfidence treats it as normal and refuses.
    QString name;
    EXPECT_NEAR(use(CoverageFactorForDistribution(session.TemplateParameter.LimitDistribution, 1.0, 0.0, name), name),
                std::sqrt(3.0), 1e-14);
    EXPECT_EQ(name, kUniform);
    // The fallback is also stored in the template parameter, not just returned as the name.
    EXPECT_EQ(session.TemplateParameter.LimitDistribution, kUniform);
    EXPECT_TRUE(said_.empty());

    // Needed before each step, since the fallback was written into name and the next call would no
    // longer see an empty one.
    name.clear();
    EXPECT_EQ(use(CoverageFactorFromConfidence(1.0, 0.0, name), name), 0.0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(lastMessage(), "Can't have 100% confidence for the normal distribution");

    name.clear();
    EXPECT_NEAR(use(ContainmentLimitFromStdUncertainty(2.0, 1.0, 0.0, name), name),
                2.0 * std::sqrt(3.0), 1e-14);
    EXPECT_EQ(name, kUniform);
}

TEST_F(DistributionsTest, ConfidenceFromLimits) {
    // A limit beyond the half-width is replaced by the half-width.
    QString name = kTriangular;
    // With u = 1 the triangular half-width is sqrt(6) = 2.449, so a limit of 5 is cut to that and
    // contains everything.
    double L = 5.0;
    EXPECT_EQ(confidenceFromLimits(L, 1.0, 0.0, name), 100.0);
    EXPECT_NEAR(L, std::sqrt(6.0), 1e-14);
    EXPECT_FALSE(session.ErrorFlag);

    // A normal confidence that rounds to 1 is refused as a failure, not 1 %.
    session.TemplateParameter.LimitDistribution = kNormal;
    name = kNormal;
    // At 40 standard deviations the tail is far smaller than double precision can hold next to 1,
    // so the computed confidence is exactly 1.
    L = 40.0;
    EXPECT_EQ(confidenceFromLimits(L, 1.0, 0.0, name), 0.0);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(lastMessage(), "Can't have 100% confidence for the normal distribution");

    session.ErrorFlag = false;
    // An empty limit distribution is filled in by the call, which is why the template parameter is
    // checked again afterwards.
    session.TemplateParameter.LimitDistribution.clear();
    name = kUniform;
    L = 3.0;
    EXPECT_EQ(confidenceFromLimits(L, 1.0, 0.0, name), 100.0);
    EXPECT_EQ(session.TemplateParameter.LimitDistribution, kUniform);
    EXPECT_FALSE(session.ErrorFlag);

    // A zero uncertainty gives 0 instead of dividing by it.
    EXPECT_EQ(confidenceFromLimits(L, 0.0, 0.0, name), 0.0);
}

TEST_F(DistributionsTest, ConfidenceFromCoverageChecked) {
    // A factor above the half-width factor sqrt(3) = 1.7321 gives -1 with a message. An unknown
    // name, at the end of this test, gives 0 instead, so the two cases can be told apart.
    EXPECT_EQ(checked(2.0, kUniform, 0.0), -1.0);
    EXPECT_EQ(lastMessage(), "The coverage factor can't exceed 1.7321 for this distribution.");
    EXPECT_EQ(said_.back().title, "Coverage Factor");
    EXPECT_NEAR(checked(std::sqrt(6.0) * (1.0 - std::sqrt(0.05)), kTriangular, 0.0), 0.95, 1e-12);
    EXPECT_NEAR(checked(1.5, kExponential, 0.0), 1.0 - std::exp(-std::sqrt(2.0) * 1.5), 1e-15);
    // 2.5 would be too large for a uniform distribution, but with 12 degrees of freedom Student's
    // t applies and has no upper bound on k. The one-sided probability is turned into a central
    // one by 2F - 1.
    EXPECT_NEAR(checked(2.5, kUniform, 12.0), ref::tCdf(12, 2.5) * 2 - 1, 1e-10);
    EXPECT_EQ(checked(1.0, QStringLiteral("Else"), 0.0), 0.0);
}

TEST_F(DistributionsTest, CoverageFactorDefaultShape) {
    QString name;
    // So many degrees of freedom count as infinite: the default becomes normal and dof is reset to
    // 0.
    double dof = 6000.0;
    EXPECT_NEAR(defaultShape(95.0, name, dof), 1.959964, 1e-6);
    EXPECT_EQ(name, kNormal);
    EXPECT_EQ(dof, 0.0);

    // A name made of blanks is treated like an empty one, and 10 degrees of freedom select
    // Student's t.
    name = QStringLiteral("  ");
    dof = 10.0;
    EXPECT_NEAR(defaultShape(95.0, name, dof), ref::tQuantile(10, 0.975), 1e-9);
    EXPECT_EQ(name, kStudentsT);

    name.clear();
    // At 100 % the default shape switches to uniform and drops the degrees of freedom, where a
    // uniform name given with degrees of freedom to CoverageFactorForDistribution is refused.
    dof = 10.0;
    EXPECT_NEAR(defaultShape(100.0, name, dof), std::sqrt(3.0), 1e-14);
    EXPECT_EQ(name, kUniform);
    EXPECT_EQ(dof, 0.0);
}

TEST_F(DistributionsTest, NormalOnlyConversions) {
    double k = -5.0;
    // 100 % is answered with the uniform factor sqrt(3), as the normal distribution has no finite
    // one.
    normalOnly(100.0, k);
    EXPECT_NEAR(k, std::sqrt(3.0), 1e-15);
    normalOnly(95.0, k);
    EXPECT_NEAR(k, ref::normalQuantile(0.975), 1e-12);
    // 1 % takes the normal factor like every other containment.
    normalOnly(1.0, k);
    EXPECT_NEAR(k, ref::normalQuantile(0.505), 1e-12);
    // 7 is a marker: a containment of 0 keeps the previous factor, while 120 is out of range,
    // gives 0 and reports a failure.
    k = 7.0;
    normalOnly(0.0, k);
    EXPECT_EQ(k, 7.0);
    normalOnly(120.0, k);
    EXPECT_EQ(k, 0.0);
    EXPECT_TRUE(session.ErrorFlag);

    double c = 12.0;
    // A zero second argument leaves c as it was. The call with 2 and 1 gives the normal content
    // within two standard deviations, about 95.45 %.
    ContainmentFromCoverage(1.0, 0.0, c);
    EXPECT_EQ(c, 12.0);
    ContainmentFromCoverage(2.0, 1.0, c);
    EXPECT_NEAR(c, (2.0 * ref::normalCdf(2.0) - 1.0) * 100.0, 1e-10);
}

TEST_F(DistributionsTest, UncertaintyFromLimitsByShape) {
    const double L = 2.0;
    const double cosineFactor = std::sqrt(1.0 / 3.0 - 2.0 / (kPiRef * kPiRef));
    const struct {
        QString name;
        double at100;
        double at95;
    } table[] = {
        {kUniform, L / std::sqrt(3.0), L / (0.95 * std::sqrt(3.0))},
        {kTriangular, L / std::sqrt(6.0), L / (std::sqrt(6.0) * fractionRef(kTriangular, 0.95))},
        {kUShaped, L / std::sqrt(2.0), L / (std::sqrt(2.0) * fractionRef(kUShaped, 0.95))},
        {kQuadratic, L / std::sqrt(5.0), L / (std::sqrt(5.0) * fractionRef(kQuadratic, 0.95))},
        {kCosine, L * cosineFactor, L / 0.6826966 * cosineFactor},
        {kNormal, L / std::sqrt(3.0), L / ref::normalQuantile(0.975)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        // This function takes its shape from Distribution, not from the LimitDistribution used by
        // the conversions above.
        session.TemplateParameter.Distribution = row.name;
        double u = 0.0;
        u = UncertaintyFromLimitsByShape(session.TemplateParameter, L, 100.0, u).u;
        EXPECT_NEAR(u, row.at100, 1e-12);
        u = UncertaintyFromLimitsByShape(session.TemplateParameter, L, 95.0, u).u;
        EXPECT_NEAR(u, row.at95, 1e-6);
        // A confidence of 0 returns the uncertainty passed in, so 3 must survive.
        u = 3.0;
        u = UncertaintyFromLimitsByShape(session.TemplateParameter, L, 0.0, u).u;
        EXPECT_EQ(u, 3.0);
    }
}

TEST_F(DistributionsTest, CubicLogAndDecimals) {
    double x1 = 0.0, x2 = 0.0, x3 = 0.0;
    // The arguments are the coefficients of x², x and 1, with a leading coefficient of 1. The
    // three roots are not sorted: about -1.879, 1.532 and 0.347, and callers may rely on this
    // order.
    ASSERT_TRUE(SolveCubic(0.0, -3.0, 1.0, x1, x2, x3));
    // x^3 - 3x + 1 = 0: x = 2 cos(2 pi k / 9 + ...), the roots 2 cos(40, 80, 160 degrees).
    EXPECT_NEAR(x1, 2.0 * std::cos(160.0 * kPiRef / 180.0), 1e-12);
    EXPECT_NEAR(x2, 2.0 * std::cos(40.0 * kPiRef / 180.0), 1e-12);
    EXPECT_NEAR(x3, 2.0 * std::cos(80.0 * kPiRef / 180.0), 1e-12);
    // One real root: x^3 - 8 = 0.
    x2 = x3 = 42.0;
    ASSERT_TRUE(SolveCubic(0.0, 0.0, -8.0, x1, x2, x3));
    EXPECT_NEAR(x1, 2.0, 1e-12);
    EXPECT_EQ(x2, 42.0);

    EXPECT_NEAR(CommonLog(1000.0), 3.0, 1e-14);
    EXPECT_EQ(MatchingDecimals(1.23, 12.3, 2), 2);
    EXPECT_EQ(MatchingDecimalsVariant(12.3, 1.23, 2), 1);
    // Zero and negative arguments, which have no logarithm, give 0 decimals.
    EXPECT_EQ(MatchingDecimals(0.0, 12.3, 2), 0);
    EXPECT_EQ(MatchingDecimals(1.0, -1.0, 2), 0);
}

}  // namespace
