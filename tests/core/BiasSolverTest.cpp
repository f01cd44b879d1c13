/*
 * Checks the solver that turns tolerance limits and an in-tolerance probability into a standard
 * uncertainty, for normal, bounded, exponential and lognormal distributions. The fixture's helpers
 * write the same case twice, into the session's template parameter and into the argument record,
 * because the solver reads both. solve() then runs it and copies the failure and the refusals to
 * where the tests look. Expected values come from closed forms or from putting the solved result
 * back into a reference distribution function. The helpers build on each other: limits first, then
 * entered tails or other changes, then solve().
 */
#include "core/BiasSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "HighPrecision.h"
#include "core/Distributions.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

using namespace distribution;

namespace {

constexpr double kPiRef = 3.14159265358979323846;

class BiasSolverTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Bound to settings, which therefore has to be declared before it.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        session.ScreenUpdating = true;
    }

    // Two-sided limits N - L1 .. N + L2 with p split evenly between the tails.
    BiasSolverArguments twoSided(double N, double L1, double L2, double p, const QString& name) {
        // The session's record and args must describe the same case. L1 and L2 are distances, so
        // the lower offset gets a minus sign; p is a fraction in args and a percentage in the
        // session. Each call overwrites the session's limits, so solve one case before building
        // the next, and make any change to the template parameter after this call.
        session.TemplateParameter.NominalValue = N;
        session.TemplateParameter.UpperToleranceOffset = L2;
        session.TemplateParameter.LowerToleranceOffset = -L1;
        session.TemplateParameter.PctInTailEntered = true;
        session.TemplateParameter.PctInTolerance = p * 100.0;
        session.TemplateParameter.Distribution = name;
        session.TemplateParameter.LimitDistribution = name;
        BiasSolverArguments args;
        args.inTolerance = p;
        args.twoSided = true;
        args.upperLimit = N + L2;
        args.lowerLimit = N - L1;
        args.centre = N;
        args.distribution = name;
        return args;
    }
    // A single limit at distance L above (upper) or below nominal.
    BiasSolverArguments singleSided(bool upper, double N, double L, double p, const QString& name) {
        // The unused side gets a zero offset and a zero limit, whatever the nominal is: a lower
        // limit with N = 10 and L = 2 gives lowerLimit 8 and upperLimit 0. The side flags, not
        // those zeros, tell the solver which limit counts.
        BiasSolverArguments args = twoSided(N, upper ? 0.0 : L, upper ? L : 0.0, p, name);
        args.twoSided = false;
        args.singleSidedUpper = upper;
        args.singleSidedLower = !upper;
        args.upperLimit = upper ? N + L : 0.0;
        args.lowerLimit = upper ? 0.0 : N - L;
        return args;
    }
    // Makes the two tail percentages the input in place of p. Call it after twoSided() or
    // singleSided(), which set the flag the other way. The in-tolerance probability is zeroed, so
    // a test can see that the solver worked it out from the tails.
    void enterTails(BiasSolverArguments& args, double lowerPct, double upperPct) {
        session.TemplateParameter.PctInTailEntered = false;
        session.TemplateParameter.PctInTail = {lowerPct, upperPct};
        args.inTolerance = 0.0;
    }
    // The bias stays in force for the rest of the test, so a loop over several biases has to call
    // this again for each one.
    void includeBias(double B) {
        session.ParameterIncludeBias[0] = true;
        analysis.records.SUParameter.BiasOffset = B;
    }
    // The solver as its caller uses it: the failure into the flag, the
    // messages kept in order.
    void solve(BiasSolverArguments& args) {
        // Flag and messages are both replaced on each call, so said_ holds the refusals of the
        // latest call only.
        const BiasSolverOutcome outcome =
            solveBiasUncertainty(analysis, session, ParameterSide::Subject, args);
        session.ErrorFlag = outcome.failed;
        said_ = outcome.refusals;
    }
    QStringList saidTexts() const {
        QStringList texts;
        for (const Refusal& r : said_)
            texts << r.text;
        return texts;
    }
    Refusals said_;
    // Percentages, with the lower tail at index 0 and the upper at index 1.
    const std::array<double, 2>& tails() const { return session.TemplateParameter.PctInTail; }
};

// The parts form works on the parameter and the half-width store it is
// handed: the session's working copy and the analysis' stores stay as they were.
TEST_F(BiasSolverTest, ThePartsFormWorksOnTheRecordsItIsHanded) {
    auto args = twoSided(10.0, 2.0, 2.0, 0.95, kUniform);
    // Copied before the session's record is blanked: a solver that still read the session would
    // find no limits there and could not reach the expected result.
    ParameterRecord working = session.TemplateParameter;
    session.TemplateParameter = ParameterRecord{};
    analysis.records.MTEParameter.BiasOffset = 0.5;  // not included: no shift
    double halfWidth = 0.0;
    FlagPair include{};
    // Starts as true so that the check for false below proves the solver wrote it: a uniform
    // distribution without a physical limit does not count as bounded here.
    bool bounded = true;
    const bool plotDataChanged = false;
    QString lastInput;
    const BiasSolverOutcome outcome =
        solveBiasUncertainty(BiasSolverParts{.parameter = working,
                                             .records = analysis.records,
                                             .halfWidth = halfWidth,
                                             .subject = false,
                                             .includeBias = include,
                                             .boundedDistributionUsed = bounded,
                                             .plotDataChanged = plotDataChanged,
                                             .lastToleranceInput = lastInput},
                             args);
    ASSERT_FALSE(outcome.failed);
    EXPECT_EQ(args.distribution, kUniform);
    // 95 % of a uniform distribution of half-width a lies within +-2: a = 2 / 0.95.
    EXPECT_NEAR(halfWidth, 2.0 / 0.95, 1e-12);
    // The standard deviation of a uniform distribution is a / sqrt(3): 2.105263 / 1.732051, about
    // 1.2155.
    EXPECT_NEAR(args.standardUncertainty, 2.0 / 0.95 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(working.PctInTail[0], 2.5, 1e-9);
    EXPECT_NEAR(working.PctInTail[1], 2.5, 1e-9);
    EXPECT_FALSE(bounded);
    // Nothing may have leaked into the session's record or into either half-width store of the
    // analysis.
    EXPECT_EQ(session.TemplateParameter, ParameterRecord{});
    EXPECT_EQ(analysis.bias.SUDistributionHalfWidth, 0.0);
    EXPECT_EQ(analysis.bias.MTEDistributionHalfWidth, 0.0);
}

TEST_F(BiasSolverTest, NormalSymmetricLimits) {
    auto args = twoSided(10.0, 2.0, 2.0, 0.95, kNormal);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kNormal);
    // 95 % between the limits leaves 2.5 % in each tail, hence the 0.975 quantile: 2 / 1.959964,
    // about 1.0204.
    EXPECT_NEAR(args.standardUncertainty, 2.0 / ref::normalQuantile(0.975), 1e-12);
    EXPECT_NEAR(args.standardUncertainty, 2.0 / 1.959964, 1e-6);
    EXPECT_NEAR(tails()[0], 2.5, 1e-9);
    EXPECT_NEAR(tails()[1], 2.5, 1e-9);
    EXPECT_EQ(args.centre, 10.0);
    EXPECT_TRUE(args.results.DistributionComputed);
    EXPECT_TRUE(said_.empty());
}

TEST_F(BiasSolverTest, NormalAsymmetricEnteredTails) {
    auto args = twoSided(0.0, 1.0, 1.0, 0.0, kNormal);
    enterTails(args, 1.0, 4.0);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    // 1 % below and 4 % above leave 1 - 0.05 = 0.95.
    EXPECT_NEAR(args.inTolerance, 0.95, 1e-15);
    // The whole width of 2 spans the distance between the two quantiles, 1.7507 + 2.3263 = 4.0770,
    // so u is about 0.4906. The centre stays at nominal even though the tails are uneven.
    EXPECT_NEAR(args.standardUncertainty,
                2.0 / (ref::normalQuantile(0.96) - ref::normalQuantile(0.01)), 1e-12);
    EXPECT_EQ(args.centre, 0.0);
}

TEST_F(BiasSolverTest, NormalWithABias) {
    includeBias(0.3);
    // One pair of equal limits and one unequal pair, both under the bias set above.
    for (auto [L1, L2] : {std::pair{1.0, 1.0}, std::pair{0.8, 1.5}}) {
        auto args = twoSided(5.0, L1, L2, 0.9, kNormal);
        solve(args);
        ASSERT_FALSE(session.ErrorFlag);
        const double u = args.standardUncertainty;
        // The normal centred at N + B holds p between the limits.
        EXPECT_NEAR(ref::normalCdf((L2 - 0.3) / u) - ref::normalCdf((-L1 - 0.3) / u), 0.9, 1e-9);
        EXPECT_NEAR(args.centre, 5.3, 1e-15);
    }
}

// The largest probability a normal centred at distances a and b inside the
// limits can hold between them. With the centre inside (a, b > 0) the
// probability rises from 0 to 1 as sigma shrinks, so every p is reached. With
// the centre on or beyond a limit at c = -min(a, b) it is Phi(w hi) - Phi(w c),
// 0 at both ends of w = 1/sigma, with its peak where hi phi(w hi) = c phi(w c);
// on the limit (c = 0) it only approaches 1/2.
double largestInTolerance(double a, double b) {
    if (a > 0.0 && b > 0.0)
        return 1.0;
    // The two distances add up to the width between the limits, which is positive, so hi is larger
    // than c and the logarithm below is positive.
    const double hi = std::max(a, b);
    const double c = -std::min(a, b);
    if (c == 0.0)
        return 0.5;
    // Taking logarithms of the peak condition gives w * w = 2 ln(hi / c) / (hi * hi - c * c). With
    // L1 = L2 = 1 and B = 1.2, hi = 2.2 and c = 0.2, so w is about 0.9996 and the bound about
    // 0.407: p = 0.4 has a solution and p = 0.5 has none.
    const double w = std::sqrt(2.0 * std::log(hi / c) / (hi * hi - c * c));
    return ref::normalCdf(w * hi) - ref::normalCdf(w * c);
}

TEST_F(BiasSolverTest, NormalBiasedLimitsSolveWheneverADistributionExists) {
    const double N = 0.0;  // so that a centre on a limit is exactly on it
    const double distances[] = {0.1, 0.35, 1.0, 4.0, 10.0};
    // Fractions of the nearer limit's distance; the centre stays inside.
    const double inside[] = {-0.9, -0.6, -0.3, -0.1, 0.0, 0.1, 0.3, 0.6, 0.9};
    // Fractions of the limit's own distance: on the limit and beyond it.
    const double beyond[] = {1.0, 1.2, 2.0};
    int solved = 0, refused = 0;
    for (double L1 : distances) {
        for (double L2 : distances) {
            std::vector<double> biases;
            // Scaling by the nearer limit keeps the centre between the limits for either sign of
            // the bias.
            for (double f : inside)
                biases.push_back(f * std::min(L1, L2));
            for (double f : beyond) {
                // The upper limit is reached by a positive bias and the lower one by a negative
                // bias, so each needs its own distance and sign.
                biases.push_back(f * L2);
                biases.push_back(-f * L1);
            }
            for (double B : biases) {
                // Distances from the centre N + B to the upper and the lower limit; one turns
                // negative once the centre has passed that limit.
                const double bound = largestInTolerance(L2 - B, L1 + B);
                for (double p : {0.05, 0.2, 0.4, 0.5, 0.8, 0.9, 0.95, 0.99, 0.9973}) {
                    // At the bound itself either answer is right.
                    if (std::abs(p - bound) < 1e-9)
                        continue;
                    SCOPED_TRACE(testing::Message() << "L1=" << L1 << " L2=" << L2 << " B=" << B
                                                    << " p=" << p << " bound=" << bound);
                    session.ErrorFlag = false;
                    said_.clear();
                    includeBias(B);
                    auto args = twoSided(N, L1, L2, p, kNormal);
                    solve(args);
                    if (p < bound) {
                        ++solved;
                        ASSERT_FALSE(session.ErrorFlag);
                        EXPECT_TRUE(said_.empty());
                        const double u = args.standardUncertainty;
                        ASSERT_GT(u, 0.0);
                        // The result is put back into the distribution instead of being compared
                        // with one expected sigma. Beyond a limit the probability rises to its
                        // peak and falls again, so two sigmas can give the same p, and either one
                        // is a right answer.
                        EXPECT_NEAR(ref::normalCdf((L2 - B) / u) - ref::normalCdf((-L1 - B) / u), p,
                                    1e-10);
                        EXPECT_NEAR(args.centre, N + B, 1e-14);
                    } else {
                        ++refused;
                        // An unreachable p must fail with exactly one message; a failure without
                        // one would leave the user without a reason.
                        EXPECT_TRUE(session.ErrorFlag);
                        ASSERT_EQ(said_.size(), 1u);
                        EXPECT_EQ(said_[0].text, kNoBiasSolutionText);
                        EXPECT_EQ(said_[0].title, "Improper Value");
                    }
                }
            }
        }
    }
    // Both branches ran.
    EXPECT_GT(solved, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(BiasSolverTest, NormalBiasCentringAsymmetricLimits) {
    // Limits -2 and +1 with a bias of -0.5 (and the mirror image) lie
    // symmetrically about the centre: sigma = 1.5 / z(0.975).
    for (auto [L1, L2, B] : {std::tuple{2.0, 1.0, -0.5}, std::tuple{1.0, 2.0, 0.5}}) {
        includeBias(B);
        auto args = twoSided(0.0, L1, L2, 0.95, kNormal);
        solve(args);
        ASSERT_FALSE(session.ErrorFlag);
        EXPECT_TRUE(said_.empty());
        // Compared as a ratio, which makes the tolerance relative; the expected sigma is 1.5 /
        // 1.959964, about 0.765.
        EXPECT_NEAR(args.standardUncertainty / (1.5 / ref::normalQuantile(0.975)), 1.0, 1e-12);
    }
}

TEST_F(BiasSolverTest, NormalBiasedLimitsInAnyUnit) {
    // The same tolerance in units a million times smaller or larger.
    for (double scale : {1e-9, 1e-6, 1e-3, 1e3, 1e6, 1e9}) {
        for (auto [L1, L2, B, p] : {std::tuple{0.8, 1.5, 0.3, 0.9}, std::tuple{2.0, 1.0, 0.4, 0.99},
                                    std::tuple{0.1, 10.0, -0.05, 0.5}}) {
            SCOPED_TRACE(testing::Message() << "scale=" << scale << " L1=" << L1 << " L2=" << L2);
            session.ErrorFlag = false;
            includeBias(B * scale);
            auto args = twoSided(0.0, L1 * scale, L2 * scale, p, kNormal);
            solve(args);
            ASSERT_FALSE(session.ErrorFlag);
            // Back in the unscaled unit, so one tolerance on the probability serves all scales.
            const double u = args.standardUncertainty / scale;
            EXPECT_NEAR(ref::normalCdf((L2 - B) / u) - ref::normalCdf((-L1 - B) / u), p, 1e-10);
        }
    }
    EXPECT_TRUE(said_.empty());
}

TEST_F(BiasSolverTest, UnrealisticTails) {
    auto args = twoSided(0.0, 1.0, 1.0, 0.0, kNormal);
    // A marker value: a refused case must leave the caller's uncertainty as it was.
    args.standardUncertainty = 7.0;
    // Tails of 60 % and 50 % add up to 110 %, which would leave -10 % within the limits.
    enterTails(args, 60.0, 50.0);
    solve(args);
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_EQ(said_.size(), 1u);
    EXPECT_EQ(said_[0].text, "The in-tolerance probability is unrealistic");
    EXPECT_EQ(said_[0].title, "Improper Value");
    EXPECT_EQ(args.standardUncertainty, 7.0);
    EXPECT_FALSE(args.results.DistributionComputed);
}

// Invalid limits end the solver without a message (an analysis without a
// subject parameter is saved without "Improper Value").
TEST_F(BiasSolverTest, InvalidLimitsFailWithoutAMessage) {
    // Both offsets are zero, so the limits coincide at the nominal and no width is left to solve
    // for.
    auto args = twoSided(1.0, 0.0, 0.0, 0.95, kNormal);
    solve(args);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(saidTexts().empty());

    auto upper = singleSided(true, 0.0, 1.0, 0.95, kNormal);
    // Cleared after the helper has set it. The argument record still carries an upper limit of 1,
    // so the zero offset in the session is what makes the case invalid.
    session.TemplateParameter.UpperToleranceOffset = 0.0;
    solve(upper);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(upper.results.DistributionComputed);
    EXPECT_TRUE(saidTexts().empty());
}

TEST_F(BiasSolverTest, HundredPercentNormalIsRefused) {
    // Two-sided, with a limit distribution that the table turns into "Normal".
    auto args = twoSided(0.0, 1.0, 1.0, 1.0, kNormal);
    // Set after twoSided(), which stores the distribution's own name here. This field decides
    // between the refusal here and the uniform answer at the end of the test.
    session.TemplateParameter.LimitDistribution = QStringLiteral("Else");
    solve(args);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(saidTexts().back(), "Can't have 100% confidence for the normal distribution");
    EXPECT_FALSE(args.results.DistributionComputed);

    auto single = singleSided(true, 0.0, 1.0, 1.0, kNormal);
    solve(single);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(std::isinf(single.standardUncertainty));

    // With the normal limit distribution itself, 100 % means a uniform one.
    session.ErrorFlag = false;
    args = twoSided(0.0, 1.0, 1.0, 1.0, kNormal);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kUniform);
    // A uniform distribution holding 100 % ends exactly at the limits, so its half-width is 1 and
    // u is 1 / sqrt(3), about 0.577.
    EXPECT_NEAR(args.standardUncertainty, 1.0 / std::sqrt(3.0), 1e-14);
}

TEST_F(BiasSolverTest, SymmetricLognormalBecomesNormal) {
    auto args = twoSided(0.0, 1.0, 1.0, 0.95, kNormal);
    // Equal offsets with evenly split tails have no skew that a lognormal could follow, so the
    // result is expected to be normal.
    session.TemplateParameter.LimitDistribution = kLogNormal;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kNormal);
}

TEST_F(BiasSolverTest, NormalSingleSided) {
    auto args = singleSided(true, 0.0, 2.0, 0.95, kNormal);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    // With one limit the whole 5 % lies beyond it, so the 0.95 quantile applies and not the 0.975
    // one: 2 / 1.644854, about 1.2159.
    EXPECT_NEAR(args.standardUncertainty, 2.0 / ref::normalQuantile(0.95), 1e-12);
    EXPECT_NEAR(tails()[1], 5.0, 1e-12);

    args = singleSided(false, 0.0, 2.0, 0.95, kNormal);
    solve(args);
    EXPECT_NEAR(args.standardUncertainty, 2.0 / ref::normalQuantile(0.95), 1e-12);
    EXPECT_NEAR(tails()[0], 5.0, 1e-12);

    // At 50 % the quantile is 0, and dividing the limit by it would give no finite uncertainty.
    args = singleSided(true, 0.0, 2.0, 0.5, kNormal);
    solve(args);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(said_.back().text, "Must be greater than 50% for\nthe case in question.");
    EXPECT_EQ(said_.back().title, "Parameter % In-Tolerance");
    EXPECT_EQ(said_.back().icon, MsgIcon::Critical);
    EXPECT_FALSE(args.results.DistributionComputed);
}

// One limit, with the tails two limits left: only the limit's own tail counts.
// Uniform above 10 + 0.371684 with 0.1 % beyond 12: a = (2 - B) / (2 * 0.999 - 1).
TEST_F(BiasSolverTest, ASingleLimitReadsItsOwnTailOnly) {
    BiasSolverArguments args = singleSided(true, 10.0, 2.0, 0.999, kUniform);
    // Counting the lower tail as well would give 1 - 0.05 = 0.95 instead of the expected 0.999.
    enterTails(args, 4.9, 0.1);
    includeBias(0.371684);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_NEAR(args.inTolerance, 0.999, 1e-12);
    // The bias shortens the distance to the limit to 1.628316; divided by 0.998 that makes the
    // half-width 1.631579, and u about 0.942.
    EXPECT_NEAR(args.standardUncertainty, (2.0 - 0.371684) / 0.998 / std::sqrt(3.0), 1e-9);
}

TEST_F(BiasSolverTest, PhysicalLimitAtTheCentreGivesAnExponential) {
    auto args = singleSided(true, 0.0, 2.0, 0.9, kLogNormal);
    args.physicalLimitEntered = true;
    args.physicalLimit = 0.0;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kExponential);
    EXPECT_TRUE(session.BoundedDistributionUsed);
    EXPECT_TRUE(args.results.OriginBelow);
    // For an exponential starting at the centre, P(X < 2) = 1 - exp(-2 / u) = 0.9. That gives u =
    // 2 / ln(10), about 0.8686, which is both its mean and its standard deviation.
    EXPECT_NEAR(args.results.ExponentialLogTerm, -std::log(0.1), 1e-14);
    EXPECT_NEAR(args.standardUncertainty, 2.0 / -std::log(0.1), 1e-14);

    // Mirrored about the centre: normal.
    args = singleSided(true, 0.0, 2.0, 0.9, kLogNormal);
    args.physicalLimitEntered = true;
    // As far below the centre as the tolerance limit lies above it.
    args.physicalLimit = -2.0;
    solve(args);
    EXPECT_EQ(args.distribution, kNormal);
}

TEST_F(BiasSolverTest, BoundedTwoSidedSymmetric) {
    const double L = 2.0, p = 0.95;
    const double cosineX = 0.6826966;  // x + sin(pi x)/pi = 0.95
    // Here a is the half-width that puts p within L of the centre, and s is the half-width divided
    // by the standard deviation. With x = L / a, the triangular row inverts p = 1 - (1 - x)^2: x =
    // 1 - sqrt(0.05) = 0.7764, so a is about 2.576. The quadratic row inverts p = 1.5 x - 0.5 x^3
    // through x = 2 sin(t), which turns the right side into sin(3 t).
    const struct {
        QString name;
        double a;
        double s;
    } table[] = {
        {kUniform, L / p, std::sqrt(3.0)},
        {kTriangular, L / (1.0 - std::sqrt(1.0 - p)), std::sqrt(6.0)},
        {kUShaped, L / std::sin(p * kPiRef / 2.0), std::sqrt(2.0)},
        {kQuadratic, L / (2.0 * std::sin(std::asin(p) / 3.0)), std::sqrt(5.0)},
        {kCosine, L / cosineX, 1.0 / std::sqrt(1.0 / 3.0 - 2.0 / (kPiRef * kPiRef))},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name.toStdString());
        auto args = twoSided(1.0, L, L, p, row.name);
        solve(args);
        ASSERT_FALSE(session.ErrorFlag);
        EXPECT_EQ(args.distribution, row.name);
        // The cosine row rests on a root given to seven decimals, so a tighter tolerance would
        // test that constant and not the solver.
        EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, row.a, 1e-6);
        EXPECT_NEAR(args.standardUncertainty, row.a / row.s, 1e-6);
        EXPECT_NEAR(tails()[0], 2.5, 1e-5);
        EXPECT_NEAR(tails()[1], 2.5, 1e-5);
        EXPECT_EQ(args.centre, 1.0);
    }
    EXPECT_TRUE(said_.empty());
}

TEST_F(BiasSolverTest, BoundedTwoSidedEnteredTails) {
    auto args = twoSided(0.0, 1.0, 1.0, 0.0, kUniform);
    enterTails(args, 5.0, 5.0);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    // With 5 % in each tail, 90 % lies within 1 of the centre, and a uniform distribution then has
    // a = 1 / 0.9, about 1.111.
    EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, 1.0 / 0.9, 1e-14);
    EXPECT_NEAR(args.centre, 0.0, 1e-14);

    // Asymmetric tails move the centre of a quadratic distribution.
    args = twoSided(0.0, 1.0, 1.0, 0.0, kQuadratic);
    enterTails(args, 2.0, 8.0);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    const double a = analysis.bias.SUDistributionHalfWidth;
    const double B = args.centre;
    // Area above z for the density 0.75 (1 - z * z) on -1..1: it is 1 at z = -1, 0.5 at 0 and 0 at
    // 1. Two tails fix the two unknowns, half-width and centre. The heavier upper tail pulls the
    // centre upwards, so the lower limit lies 1 + B away and the upper one 1 - B.
    const auto beyond = [](double z) { return (z * z * z - 3.0 * z + 2.0) / 4.0; };
    EXPECT_NEAR(beyond((1.0 + B) / a), 0.02, 1e-12);
    EXPECT_NEAR(beyond((1.0 - B) / a), 0.08, 1e-12);
    EXPECT_NEAR(args.standardUncertainty, a / std::sqrt(5.0), 1e-14);
}

TEST_F(BiasSolverTest, BoundedOneSidedAgainstHalfDistributions) {
    // A physical limit at the centre bounds the distribution there.
    const double L = 1.5, p = 0.9;
    auto args = singleSided(true, 0.0, L, p, kQuadratic);
    args.physicalLimitEntered = true;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(session.BoundedDistributionUsed);
    // Half quadratic on 0..a: P(X < L) = 1.5 x - 0.5 x^3, x = L/a; its
    // standard deviation is a sqrt(19/320).
    double a = L / (2.0 * std::sin(std::asin(p) / 3.0));
    EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, a, 1e-7);
    EXPECT_NEAR(args.standardUncertainty, a * std::sqrt(19.0 / 320.0), 1e-7);
    EXPECT_EQ(session.TemplateParameter.ToleranceUnitFactor, 1.0);

    args = singleSided(false, 0.0, L, p, kCosine);
    args.physicalLimitEntered = true;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    // The cosine equation has no closed inverse, so the solver's half-width is read back and put
    // into the equation.
    a = analysis.bias.SUDistributionHalfWidth;
    const double x = L / a;
    EXPECT_NEAR(x + std::sin(kPiRef * x) / kPiRef, p, 1e-7);
    // Half cosine on 0..a, density (1 + cos(pi y/a))/a: variance a^2 (1/12 - 4/pi^4).
    EXPECT_NEAR(args.standardUncertainty, a * std::sqrt(1.0 / 12.0 - 4.0 / std::pow(kPiRef, 4)),
                1e-12);

    // Triangular and uniform centred on nominal, without a physical limit.
    args = singleSided(true, 0.0, L, p, kTriangular);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    // Without a physical limit the distribution keeps both halves, so the part beyond the limit is
    // (1 - x)^2 / 2 = 0.1. That gives x = 1 - sqrt(0.2) = 0.5528 and a of about 2.7135.
    a = L / (1.0 - std::sqrt(2.0 * (1.0 - p)));
    EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, a, 1e-12);
    EXPECT_NEAR(args.standardUncertainty, a / std::sqrt(6.0), 1e-12);
    EXPECT_NEAR(tails()[1], (1.0 - p) * 100.0, 1e-9);
    EXPECT_EQ(tails()[0], 0.0);

    args = singleSided(false, 0.0, L, p, kUniform);
    solve(args);
    // For a uniform distribution (1 + x) / 2 = p, so x = 0.8 and a = 1.5 / 0.8 = 1.875. The
    // U-shaped case below has x = sin(0.4 pi) = 0.9511 and a of about 1.577.
    EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, L / (2.0 * p - 1.0), 1e-12);
    args = singleSided(false, 0.0, L, p, kUShaped);
    solve(args);
    EXPECT_NEAR(analysis.bias.SUDistributionHalfWidth, L / std::sin((p - 0.5) * kPiRef), 1e-12);

    // 50 % on one side has no bounded answer: a failure, not u = infinity.
    for (const QString& name : {kUniform, kTriangular, kUShaped}) {
        session.ErrorFlag = false;
        args = singleSided(true, 0.0, L, 0.5, name);
        solve(args);
        EXPECT_TRUE(session.ErrorFlag) << name.toStdString();
        EXPECT_TRUE(std::isfinite(args.standardUncertainty));
    }
}

// Tails of the lognormal PL + m exp(s Z) with its mode at `mode`.
struct Lognormal {
    // PL is the origin the distribution starts from and s its shape; the mode has to lie above PL,
    // or the logarithm in below() has no real value.
    double PL, s, mode;
    double w() const { return std::exp(s * s); }
    // The mode of m exp(s Z) lies at m exp(-s * s) above the origin, so the median distance m is
    // the mode's distance times w. For PL = -2, s = 0.3 and mode 0, w is 1.0942, m is 2.1883 and
    // the standard deviation about 0.7025.
    double m() const { return (mode - PL) * w(); }
    // Needs y above PL, since the distribution has nothing at or below its origin.
    double below(double y) const { return ref::normalCdf(std::log((y - PL) / m()) / s); }
    double sd() const { return m() * std::sqrt(w() * (w() - 1.0)); }
};

TEST_F(BiasSolverTest, LognormalTwoSidedFitsTheTails) {
    const Lognormal d{-2.0, 0.3, 0.0};
    auto args = twoSided(0.0, 1.0, 1.5, 0.0, kLogNormal);
    // Works backwards: the tails are computed from a known lognormal whose mode is at the nominal,
    // and the solver has to recover that shape, origin and spread from them.
    enterTails(args, d.below(-1.0) * 100.0, (1.0 - d.below(1.5)) * 100.0);
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kLogNormal);
    EXPECT_TRUE(args.results.OriginBelow);
    EXPECT_NEAR(args.results.LognormalShape, 0.3, 1e-6);
    EXPECT_NEAR(args.physicalLimit, -2.0, 1e-4);
    EXPECT_NEAR(args.standardUncertainty, d.sd(), 1e-4);

    // The mirror image: the origin lies above.
    auto mirrored = twoSided(0.0, 1.5, 1.0, 0.0, kLogNormal);
    // Limits and tails both swap sides. The spread must stay the same, while the origin moves from
    // -2 to 2.
    enterTails(mirrored, (1.0 - d.below(1.5)) * 100.0, d.below(-1.0) * 100.0);
    solve(mirrored);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(mirrored.results.OriginAbove);
    EXPECT_NEAR(mirrored.physicalLimit, 2.0, 1e-4);
    EXPECT_NEAR(mirrored.standardUncertainty, d.sd(), 1e-4);
}

TEST_F(BiasSolverTest, LognormalSingleSided) {
    const Lognormal d{-1.0, 0.4, 0.0};
    // The origin is given this time, so the shape is the only unknown. It solves s * s + s z =
    // ln((2 + 1) / (0 + 1)) = 1.0986 with z the quantile of p, here about 2.3465: 0.16 + 0.9386 =
    // 1.0986. That allows a much tighter tolerance than in the two-sided fit.
    auto args = singleSided(true, 0.0, 2.0, d.below(2.0), kLogNormal);
    args.physicalLimitEntered = true;
    args.physicalLimit = -1.0;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_EQ(args.distribution, kLogNormal);
    EXPECT_NEAR(args.results.LognormalShape, 0.4, 1e-12);
    EXPECT_NEAR(args.standardUncertainty, d.sd(), 1e-12);

    args = singleSided(false, 0.0, 2.0, 0.5, kLogNormal);
    args.physicalLimitEntered = true;
    args.physicalLimit = 1.0;
    solve(args);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(said_.back().text,
              "The in-tolerance probability can't be equal to 50% for single-sided tolerances.");
    // The refusal also records which input it concerns, so both the message and this field are
    // part of the result.
    EXPECT_EQ(session.LastToleranceInput, "PctInTol");
    EXPECT_FALSE(args.results.DistributionComputed);
}

TEST_F(BiasSolverTest, LognormalBeyondItsBoundGivesTheSentinel) {
    // ln((X - PL)/(M - PL)) near 240 makes the shape about 15.4.
    auto args = singleSided(true, 0.0, 1.0, 0.6, kLogNormal);
    args.physicalLimitEntered = true;
    // The ratio is about 1e104 and its logarithm 239.5. With z(0.6) = 0.2533 the equation s * s +
    // 0.2533 s = 239.5 gives a shape of about 15.35. exp(s * s) is then beyond 1e102, and the
    // fixed value 1e99 is expected in place of a computed spread, without a failure.
    args.physicalLimit = -1e-104;
    solve(args);
    ASSERT_FALSE(session.ErrorFlag);
    EXPECT_GE(args.results.LognormalShape, 15.0);
    EXPECT_EQ(args.standardUncertainty, 1e99);
    EXPECT_EQ(args.results.LognormalSdFactor, 1e99);
}

TEST_F(BiasSolverTest, TraditionalArgumentOrder) {
    // Called for what it writes into the session's template parameter; the returned arguments are
    // not needed, since the call below passes its values one by one.
    twoSided(0.0, 1.0, 1.0, 0.95, kNormal);
    double p = 0.95, centre = 0.0, PL = 0.0, u = 0.0, s = 0.0, sd = 0.0, w = 0.0, h = 0.0,
           rate = 0.0, lower = 0.0, upper = 0.0;
    bool below = false, above = false, computed = false;
    QString name = kNormal;
    // Results come back through the variables passed in. Many neighbouring arguments share a type,
    // so a swapped pair would still compile; the checks on computed and u show that those values
    // arrive in the right variables.
    const BiasSolverOutcome outcome = BiasUncertaintyFromLimits(
        analysis, session, ParameterSide::Subject, p, true, false, false, 1.0, -1.0, centre, false,
        PL, name, below, above, u, s, sd, w, h, rate, computed, lower, upper);
    EXPECT_FALSE(outcome.failed);
    EXPECT_TRUE(outcome.refusals.empty());
    EXPECT_TRUE(computed);
    EXPECT_NEAR(u, 1.0 / ref::normalQuantile(0.975), 1e-12);
}

// Checks no particular result: the 756 combinations of name, probability, limit and sidedness must
// each return, and a case reported as solved must not carry a NaN.
TEST_F(BiasSolverTest, NeverHangsOnHostileInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString names[] = {kNormal,    kUniform,   kTriangular,  kUShaped, kCosine,
                             kQuadratic, kLogNormal, kExponential, QString()};
    for (const QString& name : names) {
        for (double p : {1e-12, 0.3, 0.5, 0.999999, 1.0, 1.5, nan}) {
            for (double L : {1e-300, 1e-9, 1.0, 1e12, inf, nan}) {
                for (bool two : {true, false}) {
                    session.ErrorFlag = false;
                    auto args = two ? twoSided(0.0, L, 2.0 * L, p, name)
                                    : singleSided(true, 0.0, L, p, name);
                    session.TemplateParameter.LimitDistribution = name;
                    // One-sided cases also get a physical limit, a third of L below the nominal,
                    // which takes them down the paths that depend on an origin; two-sided cases
                    // run without one.
                    args.physicalLimitEntered = !two;
                    args.physicalLimit = -L / 3.0;
                    solve(args);
                    // Refusing is an acceptable answer to input like this, so the uncertainty is
                    // examined only when the solver claims success.
                    if (!session.ErrorFlag) {
                        EXPECT_FALSE(std::isnan(args.standardUncertainty))
                            << name.toStdString() << " p=" << p << " L=" << L << " two=" << two;
                    }
                }
            }
        }
    }
}

}  // namespace
