/*
 * Checks the reliability models from coefficients to probabilities and back: evaluating R(t),
 * averaging it over an interval, fitting coefficients to probabilities, and finding the interval
 * at which R falls to a target. Expected values come from modelR, which restates the formulas, and
 * from averageR, which integrates them with Boost, so production results are compared with a
 * separate calculation. The fixture holds the session whose template names the current model;
 * useModel has to run before a call that reads the model from there, while the fit, integrand and
 * integral take a model number instead. Failures are expected back as refusals in the returned
 * values, and several tests also require that no prompt was shown.
 */
#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/legendre.hpp>
#include <cmath>
#include <vector>

#include "HighPrecision.h"
#include "core/CalibrationInterval.h"
#include "core/Quadrature.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

using Kind = ReliabilityModelKind;

// Gives each test its own session, so a model name or BOP stored by one test cannot reach the
// next. The two wrappers turn results returned by value back into in-out variables, which lets a
// test chain percentages and fit on the same doubles.
class ReliabilityTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it has to stay declared below it: members are initialised in
    // declaration order.
    NumberSettingsOf numbers_{settings};

protected:
    // Stores the model's name, because the session-based functions choose the formula by text and
    // not by enumerator.
    void useModel(Kind model) {
        session.TemplateParameter.ReliabilityModel = reliabilityModelName(model);
    }
    // Coefficients fitted from these probabilities and interval; the fit
    // rewrites some of the probabilities, which come back in place.
    ReliabilityFit fit(double& BOP, double& AOP, double& EOP, double T, double& a, double& b,
                       double& c, int model) {
        ReliabilityFit f = FitReliabilityModel(BOP, AOP, EOP, T, a, b, c, model);
        // Copies everything back whether or not the fit succeeded. Tests of failing fits rely on
        // this to see that the coefficients they passed in come back unchanged.
        BOP = f.BOP, AOP = f.AOP, EOP = f.EOP, a = f.a, b = f.b, c = f.c;
        return f;
    }
    ReliabilityProbabilities percentages(double a, double b, double c, double T, double& BOP,
                                         double& AOP, double& EOP) {
        ReliabilityProbabilities p =
            ReliabilityPercentages(session.TemplateParameter, a, b, c, T, BOP, AOP, EOP);
        // Runs even when the calculation was skipped. The result then carries the probabilities
        // that were passed in, so the caller's values survive.
        BOP = p.BOP, AOP = p.AOP, EOP = p.EOP;
        return p;
    }
};

// Reduces refusals to their titles, in order, for tests that do not compare text or icon.
std::vector<QString> titles(const Refusals& refusals) {
    std::vector<QString> t;
    for (const Refusal& r : refusals)
        t.push_back(r.title);
    return t;
}

double phi(double x) {
    return ref::normalCdf(x);
}

// R(t) written out from the model formulas. Mortality Drift is a e^(-bt^2)
// everywhere (the flag is kept for the callers and no longer changes it).
double modelR(Kind m, double a, double b, double c, double t, bool worksheetDrift) {
    switch (m) {
        case Kind::Exponential:
            return a * std::exp(-b * t);
        case Kind::MixedExponential:
            // Here a is a rate and not the starting value: R(0) is 1 for every a and b.
            return std::pow(1.0 + a * t, -b);
        case Kind::Weibull:
            return a * std::exp(-std::pow(b * t, c));
        case Kind::Gamma: {
            const double x = b * t;
            // The bracket is the sum of x^k/k! for k = 0 to 3, the survival function of a gamma
            // distribution with shape 4. Its slope is 0 at x = 0, which matters to the root search
            // tested further down.
            return a * std::exp(-x) * (1.0 + x + x * x / 2.0 + x * x * x / 6.0);
        }
        case Kind::MortalityDrift:
            (void)worksheetDrift;
            return a * std::exp(-b * t * t);
        case Kind::Warranty:
            // R is exactly 0.5 at t = b, and a sets how steeply it falls there. R(0) is 1/(1 +
            // e^(-ab)), which stays below 1 for finite a and b.
            return 1.0 / (1.0 + std::exp(a * (t - b)));
        case Kind::RandomWalk:
            // With a = 0.5, b = 1 and t = 1.5 the root is sqrt(2/2) = 1, so R = 2 phi(1) - 1 =
            // 0.6827.
            return 2.0 * phi(std::sqrt(2.0 / (a + b * t))) - 1.0;
        case Kind::RestrictedRandomWalk:
            // For c > 0 the denominator levels off at a + b, so R has a floor above 0. With a =
            // 0.5 and b = 0.4 it is 2 phi(sqrt(2/0.9)) - 1, about 0.864.
            return 2.0 * phi(std::sqrt(2.0 / (a + b * (1.0 - std::exp(-c * t))))) - 1.0;
        case Kind::None:
            break;
    }
    return 0.0;
}

// Mean of R over 0 to T by adaptive Gauss-Kronrod, a different rule from the Gauss-Legendre one
// under test. T must not be 0, since the integral is divided by it.
double averageR(Kind m, double a, double b, double c, double T) {
    const auto f = [&](double t) { return modelR(m, a, b, c, t, true); };
    return boost::math::quadrature::gauss_kronrod<double, 61>::integrate(f, 0.0, T, 15, 1e-14) / T;
}

// An n-point Gauss-Legendre rule integrates polynomials up to degree 2n - 1 exactly, hence 79 for
// 40 points. The interval 2 to 14 is neither centred on 0 nor of length 2, so the mapping from
// -1..1 is tested as well.
TEST(QuadratureTest, GaussLegendreRuleIsExactToDegree79) {
    std::vector<double> nodes, weights;
    const double lo = 2.0, hi = 14.0;
    GaussLegendreNodes(lo, hi, nodes, weights, 40);
    ASSERT_EQ(nodes.size(), 40u);
    double sum = 0.0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        sum += weights[i];
        if (i > 0) {
            EXPECT_LT(nodes[i - 1], nodes[i]);
        }
        // Each node is a root of the Legendre polynomial of degree 40.
        const double z = (2.0 * nodes[i] - lo - hi) / (hi - lo);
        // z maps the node back to -1..1; the midpoint 8 gives (16 - 16)/12 = 0.
        EXPECT_NEAR(boost::math::legendre_p(40, z), 0.0, 1e-12);
    }
    // The weights integrate the constant 1, so they must add up to the interval length, 12.
    EXPECT_NEAR(sum, hi - lo, 1e-12);
    // Monomials about the midpoint keep the exact values well conditioned.
    for (int k : {1, 2, 7, 20, 39, 40, 60, 78, 79}) {
        SCOPED_TRACE(k);
        double q = 0.0;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            q += weights[i] * std::pow((nodes[i] - 8.0) / 6.0, k);
        // Odd powers cancel about the midpoint 8. Even ones give 6 * 2/(k + 1), for example 4 for
        // k = 2.
        const double exact = k % 2 == 1 ? 0.0 : 12.0 / (k + 1);
        EXPECT_NEAR(q, exact, 1e-12);
    }

    // The vectors still hold the 40 entries of the call above, so this also shows that a count of
    // 0 clears the old nodes.
    GaussLegendreNodes(0.0, 1.0, nodes, weights, 0);
    EXPECT_TRUE(nodes.empty());
}

TEST_F(ReliabilityTest, LowerIncompleteGammaAgainstBoost) {
    for (double x : {0.01, 0.5, 1.0, 3.0, 8.0})
        EXPECT_NEAR(LowerIncompleteGamma(1.0, x).value, 1.0 - std::exp(-x), 1e-12) << x;
    // Non-integer s has no short closed form to compare with, so Boost evaluates it in the wider
    // type ref::Real and the result is rounded to double only at the end.
    for (double s : {0.3, 0.5, 1.7, 4.0}) {
        for (double x : {0.2, 1.0, 2.5, 6.0}) {
            const double expected =
                static_cast<double>(boost::math::tgamma_lower(ref::Real(s), ref::Real(x)));
            const Refusable<double> g = LowerIncompleteGamma(s, x);
            EXPECT_NEAR(g.value, expected, 1e-10 * (1.0 + expected)) << s << " " << x;
            EXPECT_FALSE(g.refused());
        }
    }
    // The integral diverges at s = 0. The call answers with a value of 0 plus a refusal, so the
    // value alone does not tell a caller that something went wrong.
    const Refusable<double> atZero = LowerIncompleteGamma(0.0, 1.0);
    EXPECT_EQ(atZero.value, 0.0);
    EXPECT_EQ(atZero.refusal, (Refusal{kIllegalMathOperationTitle, kIncompleteGammaArgumentText,
                                       MsgIcon::Exclamation}));
    // A series that overflows ends instead of running on.
    EXPECT_TRUE(std::isnan(LowerIncompleteGamma(0.5, 1e8).value));
}

TEST_F(ReliabilityTest, ModelNamesAndIndex) {
    // A preset index of 3 makes the next check meaningful: the lower-case name matches nothing and
    // must leave the index as it was.
    session.TemplateParameter.ReliabilityModelIndex = 3;
    ReliabilityModelIndex(session.TemplateParameter, QStringLiteral("random walk"));
    EXPECT_EQ(session.TemplateParameter.ReliabilityModelIndex, 3);
    // Indices run from 1 to 8 while the name table starts at 0, hence the i - 1.
    for (int i = 1; i <= 8; ++i) {
        ReliabilityModelIndex(session.TemplateParameter, kReliabilityModelNames[i - 1]);
        EXPECT_EQ(session.TemplateParameter.ReliabilityModelIndex, i);
    }
    EXPECT_EQ(reliabilityModelFromName(QStringLiteral("Restricted Random Walk")),
              Kind::RestrictedRandomWalk);
}

TEST_F(ReliabilityTest, ModelFunctionValuesAndRules) {
    // The default held value of -1 lies outside 0 to 1, so a result that was merely held cannot
    // pass for a computed one.
    const auto R = [&](double a, double b, double c, double t, double held = -1.0) {
        const Refusable<double> r = ReliabilityModelFunction(session, a, b, c, t, held);
        EXPECT_FALSE(r.refused());
        return r.value;
    };
    useModel(Kind::RandomWalk);
    EXPECT_NEAR(R(0.5, 1.0, 0.0, 1.5), 2.0 * phi(1.0) - 1.0, 1e-12);
    EXPECT_NEAR(R(0.5, 1.0, 0.0, 1.5), 0.6827, 5e-5);

    useModel(Kind::Weibull);
    // With a = 0 the formula gives 0, but the Weibull result here is floored at 1e-12.
    // ComputeReliability has no such floor and is expected to return 0 for a = 0 in a later test.
    EXPECT_EQ(R(0.0, 0.1, 2.0, 3.0), 1e-12);

    useModel(Kind::MortalityDrift);
    // A negative b would give 0.9 e^0.4, about 1.34 and no probability, so the result is 0 without
    // a refusal.
    EXPECT_EQ(R(0.9, -0.1, 0.0, 2.0), 0.0);  // a rising model
    EXPECT_NEAR(R(0.9, 0.1, 0.01, 2.0), modelR(Kind::MortalityDrift, 0.9, 0.1, 0.01, 2.0, false),
                1e-15);

    // t = 0 or b = 0 gives the value held, whatever the model.
    for (Kind m : {Kind::Exponential, Kind::MixedExponential, Kind::Warranty}) {
        useModel(m);
        // The formulas would not give 0.123 here; the exponential, for one, is 0.9 at t = 0.
        // Callers must pass a held value they are content to get back.
        EXPECT_EQ(R(0.9, 0.1, 0.0, 0.0, 0.123), 0.123);
        EXPECT_EQ(R(0.9, 0.0, 0.0, 2.0, 0.123), 0.123);
    }
    // An overflow is refused and keeps the value held.
    useModel(Kind::Exponential);
    // The exponent is 1000 and a double overflows past about e^709.
    const Refusable<double> overflow =
        ReliabilityModelFunction(session, 1.0, -1000.0, 0.0, 1.0, 0.123);
    EXPECT_EQ(overflow.value, 0.123);
    EXPECT_EQ(overflow.refusal, (Refusal{kReliabilityFunctionErrorTitle,
                                         kReliabilityFunctionErrorText, MsgIcon::Critical}));
    EXPECT_EQ(ComputeReliability(session, 1.0, -1000.0, 0.0, 1.0, 0.5).refusal, overflow.refusal);
    // The refusal travels only in the return value: nothing is shown to the user and the session's
    // error flag stays clear.
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
}

// Three entry points evaluate the same formula, and each is held to modelR at an early, a middle
// and a late time. A change to one of them must be carried to the others.
TEST_F(ReliabilityTest, ModelFunctionsAgreeWithTheFormulas) {
    struct Case {
        Kind model;
        double a, b, c;
    } cases[] = {
        {Kind::Exponential, 0.98, 0.02, 0.0},       {Kind::MixedExponential, 0.1, 0.8, 0.0},
        {Kind::Weibull, 0.99, 0.05, 1.7},           {Kind::Gamma, 0.97, 0.15, 0.0},
        {Kind::Warranty, 0.5, 20.0, 0.0},           {Kind::RandomWalk, 0.5, 0.05, 0.0},
        {Kind::RestrictedRandomWalk, 0.5, 0.4, 0.2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.model));
        useModel(k.model);
        for (double t : {0.5, 6.0, 30.0}) {
            const double expected = modelR(k.model, k.a, k.b, k.c, t, false);
            EXPECT_NEAR(ReliabilityModelFunction(session, k.a, k.b, k.c, t, 0.0).value, expected,
                        1e-13);
            EXPECT_NEAR(ComputeReliability(session, k.a, k.b, k.c, t, 0.0).value, expected, 1e-13);
            EXPECT_NEAR(ReliabilityModelValue(session.TemplateParameter, t, k.a, k.b, k.c),
                        expected, 1e-13);
            // ReliabilityModelValue also stores R(0) in the template's BOP, whatever t was asked
            // for. The check has to follow that call, because the other two are not what it
            // verifies.
            EXPECT_NEAR(session.TemplateParameter.BOP, modelR(k.model, k.a, k.b, k.c, 0.0, false),
                        1e-13);
        }
    }
}

// Covers arguments where the formula degenerates. BOP is preset where the call must not touch it,
// so that an unwanted write would show.
TEST_F(ReliabilityTest, ModelValueSpecialCases) {
    useModel(Kind::Gamma);
    EXPECT_EQ(ReliabilityModelValue(session.TemplateParameter, 0.0, 0.93, 0.2, 0.0), 0.93);
    EXPECT_EQ(session.TemplateParameter.BOP, 0.93);

    useModel(Kind::MixedExponential);
    session.TemplateParameter.BOP = 0.5;
    // With b = 0 the mixed exponential counts as undefined: the value is 0, although (1 + at)^0
    // would be 1, and BOP keeps its 0.5.
    EXPECT_EQ(ReliabilityModelValue(session.TemplateParameter, 1.0, 0.1, 0.0, 0.0), 0.0);
    EXPECT_EQ(session.TemplateParameter.BOP, 0.5);

    useModel(Kind::RandomWalk);
    // a + bt is 0 here, so 2/(a + bt) is infinite; the limit of the formula, 1, is expected.
    EXPECT_EQ(ReliabilityModelValue(session.TemplateParameter, 0.0, 0.0, 1.0, 0.0), 1.0);
    EXPECT_EQ(session.TemplateParameter.BOP, 1.0);

    useModel(Kind::Warranty);
    // The exponent is 1 * (0 - 300), and 1/(1 + e^(-300)) rounds to exactly 1 in a double.
    EXPECT_EQ(ReliabilityModelValue(session.TemplateParameter, 0.0, 1.0, 300.0, 0.0), 1.0);
    EXPECT_EQ(session.TemplateParameter.BOP, 1.0);

    // Names are matched with their case, so this one selects no model. ReliabilityModelValue then
    // returns 0 and leaves BOP alone, while ComputeReliability returns the held value, 0.4.
    session.TemplateParameter.ReliabilityModel = QStringLiteral("exponential");
    session.TemplateParameter.BOP = 0.7;
    EXPECT_EQ(ReliabilityModelValue(session.TemplateParameter, 1.0, 0.9, 0.1, 0.0), 0.0);
    EXPECT_EQ(session.TemplateParameter.BOP, 0.7);
    EXPECT_EQ(ComputeReliability(session, 0.9, 0.1, 0.0, 1.0, 0.4).value, 0.4);
}

TEST_F(ReliabilityTest, ComputeReliabilityClampsItsExponent) {
    const auto R = [&](double a, double b, double c, double t) {
        const Refusable<double> r = ComputeReliability(session, a, b, c, t, 0.5);
        EXPECT_FALSE(r.refused());
        return r.value;
    };
    useModel(Kind::Exponential);
    EXPECT_EQ(R(0.9, 0.1, 0.0, 0.0), 0.5);
    // e^(-300) is about 5e-131, which a double can hold, so the exact 0 comes from the clamp and
    // not from underflow.
    EXPECT_EQ(R(0.9, 300.0, 0.0, 1.0), 0.0);
    useModel(Kind::MortalityDrift);
    EXPECT_EQ(R(0.9, -0.1, 0.0, 2.0), 0.0);
    // a of 0 or less has no exponent: the model is 0.
    useModel(Kind::Weibull);
    EXPECT_EQ(R(0.0, 0.1, 2.0, 1.0), 0.0);
}

// The integrand is called with a model number and no session. The numbers 5 to 8 are mortality
// drift, warranty, random walk and restricted random walk.
TEST_F(ReliabilityTest, IntegrandLeavesTheModelAsEntered) {
    const auto f = [](int model, double a, double b, double c, double t) {
        const Refusable<double> r = ReliabilityIntegrand(model, a, b, c, t);
        EXPECT_FALSE(r.refused());
        return r.value;
    };
    // Model 5 with a negative rate uses half its size, on a copy.
    double b = -0.2;
    EXPECT_NEAR(f(5, 1.0, b, 0.0, 1.0), std::exp(-0.1), 1e-15);
    EXPECT_EQ(b, -0.2);
    // A decay beyond the exponent limit is slowed at each point separately, so
    // a later point does not inherit the slowing of an earlier one.
    // The model is e^(-b t^2); c takes no part in it.
    const double far = f(5, 1.0, 100.0, 0.0, 10.0);
    // Unslowed, the exponent would be 100 * 10^2 = 10000 and the result would underflow to 0.
    // Slowing keeps it positive yet no larger than about e^(-125).
    EXPECT_GT(far, 0.0);
    EXPECT_LT(far, std::exp(-125.0) * 1.0001);
    // The same rate at t = 0.1 gives an exponent of 100 * 0.01 = 1, which needs no slowing. It
    // must come out unaffected by the call at t = 10.
    EXPECT_NEAR(f(5, 1.0, 100.0, 0.0, 0.1), std::exp(-1.0), 1e-15);
    EXPECT_NEAR(f(5, 1.0, 0.1, 0.05, 2.0), std::exp(-0.4), 1e-15);
    // The warranty clamp needs no exponential.
    EXPECT_EQ(f(6, 1.0, 300.0, 0.0, 0.0), 1.0);
    EXPECT_EQ(f(6, 1.0, 0.0, 0.0, 300.0), 0.0);
    // For the random walk the integrand is phi alone, without the 2 phi - 1 of the model. Code
    // that averages it has to apply that step after integrating.
    EXPECT_NEAR(f(7, 0.5, 1.0, 0.0, 1.5), phi(1.0), 1e-15);
    // a + b(1 - e^(-ct)) is about -0.95, which has no real root; the integrand answers 1 instead
    // of NaN.
    EXPECT_EQ(f(8, -1.0, 0.5, 1.0, 0.1), 1.0);
    // A number that belongs to no model gives 0 and no refusal.
    EXPECT_EQ(f(9, 1.0, 1.0, 1.0, 1.0), 0.0);
    // An infinite rate cannot be slowed: a refused failure, not a hang.
    const Refusable<double> infinite = ReliabilityIntegrand(5, 1.0, INFINITY, 0.0, 1.0);
    EXPECT_EQ(infinite.value, 0.0);
    EXPECT_EQ(infinite.refusal, (Refusal{kReliabilityFunctionErrorTitle,
                                         kReliabilityIntegrandErrorText, MsgIcon::Critical}));
}

TEST_F(ReliabilityTest, IntegralStopsAtAFailingIntegrand) {
    // Starts as true so that the reset to false by the call can be seen.
    bool stale = true;
    ReliabilityIntegral I = IntegrateReliability(0.0, 2.0, 1, 0.0, 0.5, 0.0, stale);
    EXPECT_FALSE(stale);
    // The integral of e^(-0.5t) from 0 to 2 is about 1.264. Since a is passed as 0 and the result
    // is not 0, the exponential integrand leaves a out, and the factor must be applied elsewhere.
    EXPECT_NEAR(I.value, (1.0 - std::exp(-1.0)) / 0.5, 1e-13);
    EXPECT_FALSE(I.refusal);
    EXPECT_FALSE(I.integrandFailed);
    // Mixed exponential overflowing from the first node on.
    stale = true;
    I = IntegrateReliability(0.0, 2.0, 2, 1.0, -1000.0, 0.0, stale);
    EXPECT_TRUE(I.integrandFailed);
    // The value stays finite on failure, so a caller has to look at integrandFailed or the refusal
    // to notice it.
    EXPECT_TRUE(std::isfinite(I.value));
    ASSERT_TRUE(I.refusal);
    EXPECT_EQ(I.refusal->title, kReliabilityFunctionErrorTitle);
    EXPECT_EQ(I.refusal->text, kReliabilityIntegrandErrorText);
    // Finite values whose weighted sum overflows: refused, but no failure.
    stale = true;
    // The integrand is 1 + t, at most about 1e300 and finite, but the integral would be near
    // 5e599. This is why integrandFailed and refusal are separate: the sum failed and not the
    // function.
    I = IntegrateReliability(0.0, 1e300, 2, 1.0, -1.0, 0.0, stale);
    EXPECT_FALSE(I.integrandFailed);
    EXPECT_TRUE(std::isfinite(I.value));
    EXPECT_EQ(I.refusal, (Refusal{kFunctionIntegrationErrorTitle, kFunctionIntegrationErrorText,
                                  MsgIcon::Critical}));
}

// The mixed exponential appears twice because b = 1 is a special point: the usual antiderivative
// divides by 1 - b, and the average becomes ln(1 + aT)/(aT) instead, here ln(2.2)/1.2, about
// 0.657.
TEST_F(ReliabilityTest, PercentagesAgainstIndependentIntegrals) {
    struct Case {
        Kind model;
        double a, b, c;
    } cases[] = {{Kind::Exponential, 0.98, 0.02, 0.0},
                 {Kind::MixedExponential, 0.1, 0.8, 0.0},
                 {Kind::MixedExponential, 0.1, 1.0, 0.0},
                 {Kind::Weibull, 0.99, 0.05, 1.7},
                 {Kind::Gamma, 0.97, 0.15, 0.0},
                 {Kind::MortalityDrift, 0.98, 0.002, 0.0},
                 {Kind::Warranty, 0.5, 20.0, 0.0},
                 {Kind::RandomWalk, 0.5, 0.05, 0.0},
                 {Kind::RestrictedRandomWalk, 0.5, 0.4, 0.2}};
    const double T = 12.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.model));
        useModel(k.model);
        double BOP = 0.0, AOP = 0.0, EOP = 0.0;
        const ReliabilityProbabilities p = percentages(k.a, k.b, k.c, T, BOP, AOP, EOP);
        EXPECT_NEAR(BOP, modelR(k.model, k.a, k.b, k.c, 0.0, true), 1e-13);
        EXPECT_NEAR(EOP, modelR(k.model, k.a, k.b, k.c, T, true), 1e-13);
        EXPECT_NEAR(AOP, averageR(k.model, k.a, k.b, k.c, T), 1e-11);
        EXPECT_TRUE(p.refusals.empty());
        // The models that integrate end with no failure; the others say nothing.
        const bool integrates = k.model == Kind::Exponential || k.model == Kind::Gamma ||
                                k.model == Kind::Warranty || k.model == Kind::RandomWalk ||
                                k.model == Kind::RestrictedRandomWalk;
        // The optional has three states: empty when no integration took place, false when one
        // succeeded and true when the calculation failed. Merging the first two would lose what
        // this line checks.
        EXPECT_EQ(p.failure, integrates ? std::optional<bool>(false) : std::nullopt);
    }
}

TEST_F(ReliabilityTest, PercentagesFailuresAndSkips) {
    useModel(Kind::MixedExponential);
    double BOP = 0.5, AOP = 0.5, EOP = 0.5;
    // EXPECT_FALSE on an optional asks whether it is empty. A stored false would count as true
    // here and fail the test.
    EXPECT_FALSE(percentages(0.1, 0.0, 0.0, 12.0, BOP, AOP, EOP).failure);  // b = 0: nothing
    EXPECT_FALSE(percentages(0.1, 0.5, 0.0, 0.0, BOP, AOP, EOP).failure);   // T = 0: nothing
    // The three presets of 0.5 still add up to 1.5, so neither skipped call wrote a probability.
    EXPECT_EQ(BOP + AOP + EOP, 1.5);
    const ReliabilityProbabilities p = percentages(-1.0, 0.5, 0.0, 2.0, BOP, AOP, EOP);  // 1+aT<0
    // 1 + aT is 1 - 2 = -1, and a negative base has no real power of -0.5. BOP needs no such power
    // and is still set to 1, while the average and end value become 0.
    EXPECT_EQ(BOP, 1.0);
    EXPECT_EQ(AOP, 0.0);
    EXPECT_EQ(EOP, 0.0);
    EXPECT_EQ(p.failure, true);
    EXPECT_EQ(p.refusals, (Refusals{{kReliabilityFunctionErrorTitle, kReliabilityFunctionErrorText,
                                     MsgIcon::Critical}}));

    // A Weibull end value that underflows is floored.
    useModel(Kind::Weibull);
    // (10 * 100)^3 is 1e9, and e^(-1e9) is 0 in a double.
    percentages(0.9, 10.0, 3.0, 100.0, BOP, AOP, EOP);
    EXPECT_EQ(EOP, 1e-12);
    // An infinite shape has no incomplete gamma: told, and no failure.
    const ReliabilityProbabilities w = percentages(0.9, 0.1, INFINITY, 5.0, BOP, AOP, EOP);
    // A refusal and a failure are separate signals: this refusal comes back while failure stays
    // empty.
    EXPECT_EQ(titles(w.refusals), std::vector<QString>{kIllegalMathOperationTitle});
    EXPECT_FALSE(w.failure);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Fitting each model to the percentages of known coefficients gives those
// coefficients back, and evaluating them gives the percentages back.
TEST_F(ReliabilityTest, FitRoundTripOverTheEightModels) {
    struct Case {
        Kind model;
        double a, b, c;
    } cases[] = {
        {Kind::Exponential, 0.98, 0.02, 0.0},     {Kind::MixedExponential, 0.1, 0.8, 0.0},
        {Kind::Weibull, 0.99, 0.05, 1.7},         {Kind::Gamma, 0.97, 0.15, 0.0},
        {Kind::MortalityDrift, 0.98, 0.002, 0.0}, {Kind::Warranty, 0.5, 20.0, 0.0},
        {Kind::RandomWalk, 0.5, 0.05, 0.0},       {Kind::RestrictedRandomWalk, 0.5, 0.4, 0.2}};
    double T = 12.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.model));
        useModel(k.model);
        double BOP = 0.0, AOP = 0.0, EOP = 0.0;
        percentages(k.a, k.b, k.c, T, BOP, AOP, EOP);
        // Kept as copies because both the fit and the second percentages call overwrite BOP, AOP
        // and EOP.
        const double bop = BOP, aop = AOP, eop = EOP;

        double a = 0.0, b = 0.0, c = 0.0;
        // The enumerator's integer value serves as the model number, so the order of the
        // enumeration must keep matching the numbers the fit expects.
        const ReliabilityFit f = fit(BOP, AOP, EOP, T, a, b, c, static_cast<int>(k.model));
        EXPECT_FALSE(f.failure);
        EXPECT_TRUE(f.refusals.empty());
        EXPECT_NEAR(a, k.a, 1e-7 * k.a);
        EXPECT_NEAR(b, k.b, 1e-6 * k.b);
        // For models without a c this tolerance is 0, so c must come back as exactly the 0 that
        // was passed in.
        EXPECT_NEAR(c, k.c, 1e-6 * k.c);

        // Uses the fitted coefficients and not those of the table, which closes the loop from
        // probabilities to coefficients and back.
        percentages(a, b, c, T, BOP, AOP, EOP);
        EXPECT_NEAR(BOP, bop, 1e-9);
        EXPECT_NEAR(AOP, aop, 1e-9);
        EXPECT_NEAR(EOP, eop, 1e-9);
    }
}

TEST_F(ReliabilityTest, ExponentialFitAndAverage) {
    useModel(Kind::Exponential);
    // c starts at 7 to show that the exponential fit does not write a coefficient it has no use
    // for. AOP is 0 because this fit takes only the start and end values.
    double BOP = 1.0, AOP = 0.0, EOP = 0.8, T = 12.0, a = 0.0, b = 0.0, c = 7.0;
    fit(BOP, AOP, EOP, T, a, b, c, 1);
    EXPECT_EQ(a, 1.0);
    EXPECT_NEAR(b, -std::log(0.8) / 12.0, 1e-16);
    EXPECT_EQ(c, 7.0);
    percentages(a, b, c, T, BOP, AOP, EOP);
    // With bT = ln(1.25), about 0.2231, the average is 0.2/0.2231 = 0.8963.
    EXPECT_NEAR(AOP, (1.0 - std::exp(-b * T)) / (b * T), 1e-14);
    EXPECT_NEAR(100.0 * AOP, 89.63, 5e-3);
}

// Two rules hold for the models tried: an end value above the start (0.95 over 0.9) and a start
// above 1 (1.2) are refused. The order of AOP and BOP counts for models 2, 3 and 8 but not for 1,
// 4, 6 and 7.
TEST_F(ReliabilityTest, FitRefusesProbabilitiesTheModelCannotTake) {
    struct Case {
        int model;
        double bop, aop, eop;
        bool refused;
    } cases[] = {
        {1, 0.9, 0.8, 0.95, true},
        {4, 1.2, 0.9, 0.8, true},
        // AOP above BOP only matters to the models that use it.
        {2, 0.95, 0.97, 0.8, true},
        {3, 0.95, 0.97, 0.8, true},
        {8, 0.95, 0.97, 0.8, true},
        {1, 0.95, 0.97, 0.8, false},
        {4, 0.95, 0.97, 0.8, false},
        {6, 0.95, 0.97, 0.8, false},
        {7, 0.95, 0.97, 0.8, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.model);
        double BOP = k.bop, AOP = k.aop, EOP = k.eop, a = 0.0, b = 0.0, c = 0.0;
        const ReliabilityFit f = fit(BOP, AOP, EOP, 10.0, a, b, c, k.model);
        EXPECT_EQ(f.failure, k.refused);
        if (k.refused) {
            EXPECT_EQ(f.refusals,
                      (Refusals{{kIllegalInputProbabilitiesTitle, kIllegalInputProbabilitiesText,
                                 MsgIcon::Information}}));
            // A refused fit must not leave partly computed coefficients behind.
            EXPECT_EQ(a + b + c, 0.0);
        } else {
            EXPECT_TRUE(f.refusals.empty());
        }
    }
    // Negative probabilities pass the check; the models then compute nothing.
    double BOP = -0.5, AOP = -0.6, EOP = -0.7, a = 0.0, b = 0.0, c = 0.0;
    // These values are in falling order and below 1, which is all that the input check looks at
    // here.
    const ReliabilityFit f = fit(BOP, AOP, EOP, 10.0, a, b, c, 2);
    EXPECT_FALSE(f.failure);
    EXPECT_TRUE(f.refusals.empty());
}

TEST_F(ReliabilityTest, WarrantyAndDriftFitsRewriteTheirInputs) {
    double BOP = 1.0, AOP = 0.9, EOP = 0.8, T = 10.0, a = 0.0, b = 0.0, c = 0.0;
    fit(BOP, AOP, EOP, T, a, b, c, 6);
    // The warranty model reaches 1 at t = 0 only for an infinite ab, so the fit moves BOP just
    // below 1. Then ab = ln(1e12) = 27.63, and the end value 0.8 gives a(10 - b) = ln(0.25) =
    // -1.386, so a is about 2.62 and b about 10.53.
    EXPECT_EQ(BOP, 0.999999999999);
    EXPECT_EQ(AOP, 0.0);
    EXPECT_NEAR(modelR(Kind::Warranty, a, b, 0.0, 0.0, true), BOP, 1e-12);
    EXPECT_NEAR(modelR(Kind::Warranty, a, b, 0.0, T, true), EOP, 1e-12);

    // No finite rate brings the drift model down to 0. The fit still sets a from BOP and returns a
    // notice, but does not count this as a failure.
    BOP = 0.99, AOP = 0.9, EOP = 0.0;
    const ReliabilityFit f = fit(BOP, AOP, EOP, T, a, b, c, 5);
    EXPECT_EQ(a, 0.99);
    EXPECT_EQ(f.refusals, (Refusals{{kReliabilityModelGlitchTitle, kReliabilityModelGlitchText,
                                     MsgIcon::Information}}));
    EXPECT_FALSE(f.failure);
}

TEST_F(ReliabilityTest, SolverStartsAndBoundedBracket) {
    // The gamma fit starts at 0.01 T, or at 1 when that is below 1.
    for (double T : {50.0, 500.0}) {
        const RootSolution root = SolveReliabilityParameter(0.95, 0.7, 0.0, T, 4, 0.01 * T);
        EXPECT_EQ(root.search, RootSearch::Found);
        EXPECT_EQ(root.tolerance, 1e-11);
        EXPECT_FALSE(root.failed);
        EXPECT_FALSE(root.failure);
        const double x = root.x;
        // The root is x = bT and not b itself, which is why T does not appear in the check.
        EXPECT_NEAR(0.95 * std::exp(-x) * (1 + x + x * x / 2 + x * x * x / 6), 0.7, 1e-10);
    }
    // A gamma end value equal to the start has its root where the residual
    // only touches 0: no bracket, and an end instead of a hang.
    const RootSolution root = SolveReliabilityParameter(0.9, 0.9, 0.0, 10.0, 4, 1.0);
    // The search state tells why no root was found, and failed says only that there is none. Both
    // have to be set on this path.
    EXPECT_EQ(root.search, RootSearch::NoBracket);
    EXPECT_TRUE(root.failed);
}

TEST_F(ReliabilityTest, FitTellsAnUnreachableAverage) {
    // The mixed exponential's average lies between the end value and the
    // exponential's, 0.2/ln 1.25 = 0.896 for an end value of 0.8. Above it the
    // bracket leaves the model's domain: a math error.
    double BOP = 1.0, AOP = 0.95, EOP = 0.8, T = 10.0, a = 0.0, b = 0.3, c = 0.4;
    ReliabilityFit f = fit(BOP, AOP, EOP, T, a, b, c, 2);
    EXPECT_TRUE(f.failure);
    EXPECT_EQ(f.refusals,
              (Refusals{{kReliabilityFunctionErrorTitle, kFitMathErrorText, MsgIcon::Critical}}));
    // a and b come back as passed in, 0 and 0.3, so a caller can go on using its earlier
    // coefficients after a failed fit.
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.3);
    // Just above the end value the root lies beyond any bracket: the widening
    // ends and says so, instead of running on.
    AOP = 0.8 + 1e-9;
    f = fit(BOP, AOP, EOP, T, a, b, c, 2);
    EXPECT_TRUE(f.failure);
    EXPECT_EQ(f.refusals,
              (Refusals{{kInconsistentAopTitle, kInconsistentAopText, MsgIcon::Information}}));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.3);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ReliabilityTest, CalibrationIntervalCases) {
    struct Case {
        Kind model;
        double a, b, c, r, bop;
        IntervalFailure failure;
        double T;  // expected interval; NaN: unchanged
    };
    // NaN marks rows whose interval must be left alone. No computed interval can equal it, so it
    // is tested with isnan and not by comparison.
    const double unchanged = std::nan("");
    const Case cases[] = {
        {Kind::Exponential, 1.0, 0.01, 0.0, 0.9, 1.0, IntervalFailure::None,
         std::log(1.0 / 0.9) / 0.01},
        {Kind::Exponential, 0.9, 0.01, 0.0, 0.9, 1.0, IntervalFailure::None, 0.0},
        {Kind::Exponential, 0.9, 0.01, 0.0, 0.95, 1.0, IntervalFailure::AboveInitialReliability,
         0.0},
        {Kind::Exponential, 0.0, 0.0, 0.0, 0.9, 1.0, IntervalFailure::None, unchanged},
        {Kind::Exponential, 1.0, 0.01, 0.0, 0.0, 1.0, IntervalFailure::NonPositiveTarget,
         unchanged},
        {Kind::Exponential, 1.0, 0.0, 1.0, 0.9, 1.0, IntervalFailure::IllDefinedModel, unchanged},
        {Kind::Warranty, 0.5, 2.0, 0.0, 0.8, 1.0, IntervalFailure::AboveInitialReliability,
         unchanged},
        {Kind::RandomWalk, 0.5, 0.05, 0.0, 0.9, 0.85, IntervalFailure::AboveInitialReliability,
         0.0},
        {Kind::RandomWalk, 0.0, 0.05, 0.0, 1.0, 1.0, IntervalFailure::None, 0.0},
        {Kind::RestrictedRandomWalk, 0.5, 0.4, 0.2, 0.5, 1.0, IntervalFailure::IllConditioned,
         unchanged},
        {Kind::MortalityDrift, 0.98, 0.0, 0.0, 0.9, 1.0, IntervalFailure::IllDefinedModel,
         unchanged},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.model));
        useModel(k.model);
        // The random walk takes its initial reliability from this stored BOP: one row has R(0) =
        // 0.954 by the formula but BOP = 0.85, and a target of 0.9 is refused. The exponential
        // compares with a instead, so its target of 0.95 over a = 0.9 is refused although BOP is
        // 1.
        session.TemplateParameter.BOP = k.bop;
        // The held interval of -7 cannot be a real result, so getting it back proves that nothing
        // was computed. Some refusals set T to 0 instead, as the table shows.
        const CalibrationIntervalResult r = CalibrationInterval(session, -7.0, k.a, k.b, k.c, k.r);
        EXPECT_EQ(r.failure, k.failure);
        if (std::isnan(k.T)) {
            EXPECT_EQ(r.T, -7.0);
        } else {
            EXPECT_NEAR(r.T, k.T, 1e-12);
        }
        // A failure carries exactly one refusal and a success none, so the user is told once.
        EXPECT_EQ(r.refusals.size(), k.failure == IntervalFailure::None ? 0u : 1u);
    }
    struct Told {
        double b, r;
        Refusal refusal;
    } told[] = {
        {0.01, 1.1, {kIllegalReliabilityTitle, kIllegalReliabilityText, MsgIcon::Critical}},
        {0.01, 0.0, {kIllegalEopTitle, kIllegalEopText, MsgIcon::Critical}},
        {0.0, 0.9, {kIntervalFailureTitle, kIntervalFailureText, MsgIcon::Critical}},
    };
    useModel(Kind::Exponential);
    session.TemplateParameter.BOP = 1.0;
    // ln(1/0.9)/0.01 = 0.10536/0.01 = 10.536.
    EXPECT_NEAR(CalibrationInterval(session, 0.0, 1.0, 0.01, 0.0, 0.9).T, 10.536, 5e-4);
    for (const Told& k : told)
        EXPECT_EQ(CalibrationInterval(session, 0.0, 1.0, k.b, 0.0, k.r).refusals,
                  Refusals{k.refusal});
    useModel(Kind::RestrictedRandomWalk);
    // This model levels off near 0.864, as a + b = 0.9, so a target of 0.5 is not reached at any
    // time.
    EXPECT_EQ(CalibrationInterval(session, 0.0, 0.5, 0.4, 0.2, 0.5).refusals,
              (Refusals{{kIllConditionedTitle, kIllConditionedText, MsgIcon::Critical}}));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(session.ErrorFlag);
}

// Puts the computed interval back into modelR, which must return the target. For the exponential,
// T = ln(0.98/0.8)/0.02, about 10.15. The restricted random walk needs a target between its floor,
// about 0.864, and its start, about 0.954, hence 0.9.
TEST_F(ReliabilityTest, CalibrationIntervalReachesTheTarget) {
    struct Case {
        Kind model;
        double a, b, c, r, tolerance;
    } cases[] = {{Kind::Exponential, 0.98, 0.02, 0.0, 0.8, 1e-12},
                 {Kind::MixedExponential, 0.1, 0.8, 0.0, 0.6, 1e-12},
                 {Kind::Weibull, 0.99, 0.05, 1.7, 0.8, 1e-12},
                 // The gamma time is rounded to four decimals of b T.
                 {Kind::Gamma, 0.97, 0.15, 0.0, 0.8, 1e-5},
                 {Kind::MortalityDrift, 0.98, 0.01, 0.003, 0.7, 1e-12},
                 {Kind::Warranty, 0.5, 20.0, 0.0, 0.6, 1e-12},
                 {Kind::RandomWalk, 0.5, 0.05, 0.0, 0.8, 1e-12},
                 {Kind::RestrictedRandomWalk, 0.5, 0.4, 0.2, 0.9, 1e-12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.model));
        useModel(k.model);
        session.TemplateParameter.BOP = 1.0;
        const CalibrationIntervalResult r = CalibrationInterval(session, 0.0, k.a, k.b, k.c, k.r);
        EXPECT_EQ(r.failure, IntervalFailure::None);
        EXPECT_TRUE(r.refusals.empty());
        EXPECT_GT(r.T, 0.0);
        // For the gamma model, rounding shifts bT by at most 5e-5. The slope of R there is about
        // 0.19, so R moves by slightly less than the 1e-5 allowed.
        EXPECT_NEAR(modelR(k.model, k.a, k.b, k.c, r.T, false), k.r, k.tolerance);
    }
}

TEST_F(ReliabilityTest, GammaModelTime) {
    useModel(Kind::Gamma);
    double x = 5.0;
    bool failed = true;
    // A target within 1e-11 above the start counts as equal to it: x becomes 0 and failed, preset
    // to true, is cleared.
    SolveGammaModelTime(session, x, 0.9, 0.9 + 1e-11, failed);
    EXPECT_EQ(x, 0.0);
    EXPECT_FALSE(failed);
    x = 5.0;
    SolveGammaModelTime(session, x, 0.9, 0.95, failed);
    // A target clearly above the start leaves x as it was, so x alone does not show whether a
    // solution was found.
    EXPECT_EQ(x, 5.0);
    SolveGammaModelTime(session, x, 0.9, 0.5, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(x, std::round(x * 1e4) / 1e4);
    EXPECT_NEAR(0.9 * std::exp(-x) * (1 + x + x * x / 2 + x * x * x / 6), 0.5, 1e-4);
    // A target the model never reaches ends the search.
    x = 5.0;
    // The gamma model stays positive at all times x >= 0, so it cannot fall to -0.1. The search
    // has to give up by itself and keep x.
    SolveGammaModelTime(session, x, 0.9, -0.1, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(x, 5.0);
    // Only for the gamma model.
    useModel(Kind::Weibull);
    x = 3.0;
    SolveGammaModelTime(session, x, 0.9, 0.5, failed);
    // With another model selected the call returns without changing x, although the same target
    // was solvable for the gamma model.
    EXPECT_EQ(x, 3.0);
}

}  // namespace
