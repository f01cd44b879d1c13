/*
 * Judges whether a sample looks normal, through skewness and kurtosis tests and chi-square
 * helpers. RunNormalityTests computes the two statistics and hands each to testStatistic, which
 * takes the simulated moments for that sample size and has NormalityTestLimits turn them into
 * limits: a scaled normal quantile for skewness, a search by GammaTailQuantile for kurtosis. The
 * gamma integrals read one shared quadrature rule, which has to be prepared for its bounds first.
 * The normality tests and gamma functions report trouble as refusals and failure flags beside the
 * numbers, while the chi-square functions return 0 for unusable input.
 */
#include "core/SampleTests.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/MathLibrary.h"
#include "core/Quadrature.h"
#include "core/Reliability.h"
#include "core/SampleStatistics.h"
#include "core/Sorting.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

// The integral of the gamma density, or nothing on an arithmetic failure.
std::optional<double> gammaDensityIntegral(double lo, double hi, double scale, double shape,
                                           bool& prepare) {
    // The rule is shared, so reading it before this call would give nodes that belong to earlier
    // bounds.
    prepareSharedQuadrature(lo, hi, prepare);
    const QuadratureRule& rule = sharedQuadrature();
    double sum = 0.0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i)
        sum += GammaDensity(rule.nodes[i], scale, shape) * rule.weights[i];
    // An infinite or NaN term leaves the sum non-finite, so one check after the loop covers every
    // node.
    if (!std::isfinite(sum))
        return std::nullopt;
    return sum;
}

const Refusal kIntegrationError{kFunctionIntegrationErrorTitle, kFunctionIntegrationErrorText,
                                MsgIcon::Critical};

void append(Refusals& to, const Refusals& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

NormalityTestRun RunNormalityTests(std::span<const double> values, double conf,
                                   const std::function<void(const QString&)>& showStatus) {
    NormalityTestRun run;
    const std::size_t count = values.size();
    const double n = static_cast<double>(count);
    double sum = 0.0;
    for (double x : values)
        sum += x;
    const double m = sum / n;
    run.mean = m;

    // The central moments from the deviations: the same statistics as from the
    // raw power sums, without their cancellation.
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 0.0;
    for (double x : values) {
        const double d = x - m;
        m2 += d * d;
        m3 += d * d * d;
        m4 += (d * d) * (d * d);
    }
    const double variance = m2 / (n - 1.0);
    // Equal values leave a rounding residue in the variance; they have no
    // spread all the same.
    const bool noSpread = count >= 2 && std::all_of(values.begin(), values.end(),
                                                    [&](double x) { return x == values.front(); });
    // The negated comparison also catches a NaN variance, and isfinite catches squares that
    // overflowed. Returning before the square root and the divisions means that a refused run
    // carries its mean but no statistics or limits.
    if (count < 2 || noSpread || !(variance > 0.0) || !std::isfinite(variance)) {
        run.refusals.push_back({kTestFailedTitle, kTestFailedText, MsgIcon::Information});
        run.failure = true;
        return run;
    }
    const double s = run.s = std::sqrt(variance);
    // The divisor n - 1, here and in s, matches the simulated trials in SampleStatistics; with
    // another one the statistics could not be compared with the simulated limits. The kurtosis is
    // the plain one, near 3 for normal data.
    run.skewness = m3 / ((n - 1.0) * s * s * s);
    run.kurtosis = m4 / ((n - 1.0) * (s * s) * (s * s));

    const std::int32_t size = static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
    // Each test tells its status first; its refusals join the run's.
    auto test = [&](const QString& status, auto runTest) {
        if (showStatus)
            showStatus(status);
        // Pending events run now so that the status can appear before the simulation occupies the
        // thread.
        ui().processEvents();
        const StatisticTest t = runTest();
        append(run.refusals, t.refusals);
        return t;
    };
    // For a size not yet kept, this first test pays for the simulation of both statistics; the
    // kurtosis test then answers from the kept figures.
    const StatisticTest skewness =
        test(kRunningSkewnessTestText, [&] { return SkewnessTest(run.skewness, size, conf); });
    run.skewnessResult = skewness.result;
    run.limits.skewness = skewness.limits;
    const StatisticTest kurtosis =
        test(kRunningKurtosisTestText, [&] { return KurtosisTest(run.kurtosis, size, conf); });
    run.kurtosisResult = kurtosis.result;
    run.limits.kurtosis = kurtosis.limits;
    run.failure = kurtosis.failure;
    return run;
}

namespace {

// A statistic against the limits of its simulated distribution; the kurtosis
// limits are those of the gamma distribution with the simulated moments.
StatisticTest testStatistic(const QString& statistic, double value, std::int32_t n, double conf) {
    StatisticTest test;
    const MomentDistribution moments = SimulatedStatisticMoments(n, statistic, 0.0, 0.0);
    test.failure = moments.failed;
    const bool gamma = statistic == QLatin1String("Kurtosis");
    // Matches the gamma distribution to the simulated moments: its mean is shape times scale and
    // its variance shape times scale squared. A mean of 3 and an sd of 0.5 give scale 0.0833 and
    // shape 36.
    const double scale = gamma ? moments.sd * moments.sd / moments.mean : 0.0;
    const double shape = gamma ? moments.mean / scale : 0.0;
    NormalityLimits limits =
        NormalityTestLimits(conf, moments.sd, scale, shape, statistic, test.limits);
    test.limits = limits.limits;
    test.refusals = std::move(limits.refusals);
    // The skewness branch leaves failure empty, and then the simulation's own flag stands.
    if (limits.failure)
        test.failure = *limits.failure;
    test.result = test.limits.lower > value || value > test.limits.upper ? -1 : 0;
    return test;
}

}  // namespace

StatisticTest SkewnessTest(double skewness, std::int32_t n, double conf) {
    return testStatistic(QStringLiteral("Skewness"), skewness, n, conf);
}

StatisticTest KurtosisTest(double kurtosis, std::int32_t n, double conf) {
    return testStatistic(QStringLiteral("Kurtosis"), kurtosis, n, conf);
}

// Skewness uses only sd, kurtosis only scale and shape. Another statistic name returns the limits
// passed in.
NormalityLimits NormalityTestLimits(double conf, double sd, double scale, double shape,
                                    const QString& statistic, TestLimits limits) {
    NormalityLimits out{limits, {}, std::nullopt};
    if (statistic == QLatin1String("Skewness")) {
        // Half of the excluded probability lies in each tail: conf 0.95 asks for the 0.975
        // quantile, about 1.96, so an sd of 0.24 gives limits of ±0.47.
        const double z = InvNorm((conf + 1.0) / 2.0);
        out.limits.upper = z * sd;
        out.limits.lower = -out.limits.upper;
    } else if (statistic == QLatin1String("Kurtosis")) {
        const QString gamma = QStringLiteral("Gamma");
        const GammaQuantile lower = GammaTailQuantile(0.0, conf, gamma, scale, shape);
        const GammaQuantile upper = GammaTailQuantile(50.0, conf, gamma, scale, shape);
        out.limits = {lower.x, upper.x};
        for (const GammaQuantile* q : {&lower, &upper}) {
            if (q->refusal)
                out.refusals.push_back(*q->refusal);
        }
        out.failure = upper.failed;
    }
    return out;
}

// Finds the x whose tail area is (1 - conf) / 2 by halving steps. An end of 0 measures the area
// from 0 up to x; another end measures it from x up to end, which stands in for infinity.
GammaQuantile GammaTailQuantile(double end, double conf, const QString& /*distribution*/,
                                double scale, double shape) {
    const double p = (1.0 - conf) / 2.0;
    bool failed = false;
    const auto F = [&](double x) {
        bool prepare = true;
        const std::optional<double> I = end == 0.0
                                            ? gammaDensityIntegral(0.0, x, scale, shape, prepare)
                                            : gammaDensityIntegral(x, end, scale, shape, prepare);
        if (!I)
            failed = true;
        return I.value_or(0.0);
    };
    constexpr double kLow = 1e-5;
    constexpr double kHigh = 100.0;
    // The sign at the low end tells which way the area runs. The search starts from the end where
    // the area is too small and steps towards the other.
    double d = F(kLow) - p;
    double base = d >= 0.0 ? kHigh : kLow;
    double step = d >= 0.0 ? kLow - kHigh : kHigh - kLow;
    bool settled = false;
    for (int n = 0; n < 100 && !failed; ++n) {
        step /= 2.0;
        const double x = base + step;
        d = F(x) - p;
        // base moves only to points whose area does not exceed p, so the result errs outwards, by
        // less than the last step. From a span of 100, 24 halvings bring the step below 1e-5.
        if (d <= 0.0)
            base = x;
        if (std::abs(step) < 1e-5 || d == 0.0) {
            settled = true;
            break;
        }
    }
    // Told once, not at every step of the search.
    if (failed)
        return {0.0, kIntegrationError, true};
    return {settled ? base : 0.0, std::nullopt, !settled};
}

Refusable<double> IntegrateGammaDensity(double lo, double hi, const QString& /*distribution*/,
                                        double scale, double shape, bool& prepare) {
    const std::optional<double> I = gammaDensityIntegral(lo, hi, scale, shape, prepare);
    if (!I)
        return {0.0, kIntegrationError};
    return {*I, std::nullopt};
}

double ChiSquareStatistic(std::span<const double> values, double s, double mean, std::int32_t k) {
    const std::size_t n = values.size();
    if (n == 0 || k <= 0)
        return 0.0;
    std::vector<double> z(values.begin(), values.end());
    for (double& v : z)
        v = (v - mean) / s;
    // The first and last elements are read as minimum and maximum below, which holds only after
    // sorting.
    SortDoubleValues(z, 0, static_cast<int>(n) - 1);
    const double zmin = z.front();
    const double zmax = z.back();
    const double w = (zmax - zmin) / k;

    // A value on a boundary between two cells counts in the upper one; the
    // largest value counts in the last cell.
    std::vector<double> counts(k, 0.0);
    for (double v : z) {
        const double t = (v - zmin) / w;
        // Equal values make w 0 and t NaN, and they stay in this last cell. With z from -2 to 2
        // and k = 4, a z of 0 gives t = 2 and index 2, while z = 2 gives t = 4, clamped to 3.
        std::int32_t j = k - 1;
        if (std::isfinite(t))
            j = static_cast<std::int32_t>(std::clamp(std::floor(t), 0.0, k - 1.0));
        counts[j] += 1.0;
    }
    double chi = 0.0;
    for (std::int32_t j = 0; j < k; ++j) {
        if (!(counts[j] > 0.0))
            continue;
        const double expected = n * (Normal(zmin + (j + 1) * w) - Normal(zmin + j * w));
        const double term = (counts[j] - expected) * (counts[j] - expected) / expected;
        // A cell with no expected count cannot be scored; it adds nothing.
        if (std::isfinite(term))
            chi += term;
    }
    return chi;
}

// Solves Gammp(dof / 2, x / 2) = p, the chi-square distribution function, by bracketing and then
// halving. For p = 0.95 and 3 degrees of freedom the walk stops at 7.854, steps back to 7.540 and
// closes in on 7.815.
double ChiSquareQuantile(double p, double dof) {
    if (!(p > 0.0 && p < 1.0) || !(dof > 0.0) || !std::isfinite(dof))
        return 0.0;
    const double a = dof / 2.0;
    double x = kPi;
    double step = kPi / 10.0;
    // The upward walk covers quantiles up to about three million, far beyond
    // the cell counts of a sample.
    constexpr int kMaxWalk = 10000000;
    double d = 0.0;
    int n = 0;
    do {
        x += step;
        d = Gammp(a, x / 2.0) - p;
        if (++n > kMaxWalk)
            return 0.0;
    } while (!(d > 0.0));
    const double xhi = x;
    // Quantiles below the starting point are reached here. The walk ends at 0 at the latest, give
    // or take a step, because the probability there is 0 and p is positive.
    do {
        x -= step;
        d = Gammp(a, dMax(x / 2.0, 0.0)) - p;
    } while (!(d < 0.0));
    double xlo = x;
    step = std::abs(xhi - xlo);
    // xlo stays where the probability is below p. The step limit ends the loop after about 200
    // halvings if rounding keeps the difference from reaching 1e-13.
    while (std::abs(d) >= 1e-13) {
        step /= 2.0;
        if (step <= 1e-60)
            break;
        x = xlo + step;
        // Below 0 the probability is 0, as it is at 0.
        d = Gammp(a, dMax(x / 2.0, 0.0)) - p;
        if (d < 0.0)
            xlo = x;
    }
    return x;
}
