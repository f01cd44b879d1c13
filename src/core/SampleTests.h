#pragma once
// Normality tests of a measured sample: skewness and kurtosis against the
// simulated distribution of the statistic for normal samples of the same
// size, and the chi-square goodness of fit over cells of equal width.
// Confidence levels are fractions; a test result is -1 when the statistic lies
// outside its limits (rejected) and 0 when inside.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct TestLimits {
    double lower = 0.0;
    double upper = 0.0;
};

// What the statistics window shows of one run of the tests.
struct NormalityTestPanels {
    TestLimits skewness;  // shown formatted kSkewnessLimitFormat
    TestLimits kurtosis;  // shown formatted kKurtosisLimitFormat
};
inline const QString kSkewnessLimitFormat = QStringLiteral("##0.0000");
inline const QString kKurtosisLimitFormat = QStringLiteral("#,##0.0000");

inline const QString kTestFailedTitle = QStringLiteral("Test Failed");
inline const QString kTestFailedText = QStringLiteral(
    "The test could not be performed.  Check your data sample to ensure that it is complete.");
inline const QString kRunningSkewnessTestText = QStringLiteral("  Running Skewness Test  ");
inline const QString kRunningKurtosisTestText = QStringLiteral("  Running Kurtosis Test  ");

// One run of the skewness and kurtosis tests.
struct NormalityTestRun {
    double mean = 0.0;
    double s = 0.0;
    double skewness = 0.0;
    double kurtosis = 0.0;
    std::int16_t skewnessResult = 0;
    std::int16_t kurtosisResult = 0;
    NormalityTestPanels limits;
    Refusals refusals;  // in the order met
    // Whether the run ends in a failure: no spread, or the last statistic's
    // simulation or limit search failed.
    bool failure = false;
};

// Mean, standard deviation (divisor n - 1), skewness and kurtosis of the
// values, then the skewness and kurtosis tests at the confidence conf. Fewer
// than two values or no spread is refused ("Test Failed", a failure) with only
// the mean computed. showStatus, when given, receives the status text of each
// test as it starts; pending window messages run after it.
NormalityTestRun RunNormalityTests(std::span<const double> values, double conf,
                                   const std::function<void(const QString&)>& showStatus = {});

// The test of one statistic for a sample of size n, with its limits.
struct StatisticTest {
    std::int16_t result = 0;
    TestLimits limits;
    Refusals refusals;
    bool failure = false;  // as for NormalityTestRun
};
StatisticTest SkewnessTest(double skewness, std::int32_t n, double conf);
StatisticTest KurtosisTest(double kurtosis, std::int32_t n, double conf);

struct NormalityLimits {
    TestLimits limits;
    Refusals refusals;
    // Kurtosis only: whether the upper limit's search failed.
    std::optional<bool> failure;
};

// The acceptance limits at the confidence conf: for "Skewness" +-z sd (z the
// two-sided normal quantile), for "Kurtosis" the central quantiles of the
// gamma distribution of the given scale and shape. Another name gives the
// limits given.
NormalityLimits NormalityTestLimits(double conf, double sd, double scale, double shape,
                                    const QString& statistic, TestLimits limits);

struct GammaQuantile {
    double x = 0.0;
    std::optional<Refusal> refusal;  // an integral that failed
    bool failed = false;
};

// The x in 1e-5..100 whose gamma tail holds (1 - conf)/2: the lower tail from
// 0 when end is 0, else the upper tail from x to end. A bisection that does not
// settle, or an integral that fails (refused once), gives 0, failed.
GammaQuantile GammaTailQuantile(double end, double conf, const QString& distribution, double scale,
                                double shape);

// The 40-point Gauss-Legendre integral of the gamma density over [lo, hi] with
// the shared nodes, prepared for [lo, hi] first when prepare is set (and then
// cleared). An arithmetic failure gives 0 with its refusal (a notice).
Refusable<double> IntegrateGammaDensity(double lo, double hi, const QString& distribution,
                                        double scale, double shape, bool& prepare);

// The chi-square statistic of the values against the normal distribution of
// the given mean and s over k cells of equal width between the smallest and the
// largest standardized value. Cells without values add nothing.
double ChiSquareStatistic(std::span<const double> values, double s, double mean, std::int32_t k);

// The p-quantile of the chi-square distribution with dof degrees of freedom;
// 0 for p outside 0..1 (exclusive) or dof not above 0.
double ChiSquareQuantile(double p, double dof);
