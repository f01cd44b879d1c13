#pragma once
// Normality tests of a measured sample: skewness and kurtosis against the
// simulated distribution of the statistic for normal samples of the same
// size, and the chi-square goodness of fit over cells of equal width.
// Confidence levels are fractions; a test result is -1 when the statistic lies
// outside its limits (rejected) and 0 when inside.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include "model/analysis/StateGroups.h"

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

// Mean, standard deviation (divisor n - 1), skewness and kurtosis of the
// values, then the skewness and kurtosis tests at the confidence conf. The
// mean is always written; fewer than two values or no spread is told to the
// user ("Test Failed"), sets ErrorFlag and leaves the other outputs unwritten.
// showStatus, when given, receives the status text of each test as it starts;
// pending window messages run after it.
void RunNormalityTests(Session& session, std::span<const double> values, double& mean, double& s,
                       double& skewness, double& kurtosis, std::int16_t& skewnessResult,
                       std::int16_t& kurtosisResult, double conf, NormalityTestPanels& limits,
                       const std::function<void(const QString&)>& showStatus = {});

// The tests of one statistic for a sample of size n; the limits are written.
std::int16_t SkewnessTest(Session& session, double skewness, std::int32_t n, double conf,
                          TestLimits& limits);
std::int16_t KurtosisTest(Session& session, double kurtosis, std::int32_t n, double conf,
                          TestLimits& limits);

// The acceptance limits at the confidence conf: for "Skewness" +-z sd (z the
// two-sided normal quantile), for "Kurtosis" the central quantiles of the
// gamma distribution of the given scale and shape. Another name writes nothing.
void NormalityTestLimits(Session& session, double conf, double sd, double scale, double shape,
                         const QString& statistic, double& lower, double& upper);

// The x in 1e-5..100 whose gamma tail holds (1 - conf)/2: the lower tail from
// 0 when end is 0, else the upper tail from x to end. A bisection that does not
// settle gives 0 with ErrorFlag set; otherwise ErrorFlag is cleared.
double GammaTailQuantile(Session& session, double end, double conf, const QString& distribution,
                         double scale, double shape);

// The 40-point Gauss-Legendre integral of the gamma density over [lo, hi] with
// the shared nodes, prepared for [lo, hi] first when prepare is set (and then
// cleared). An arithmetic failure is told to the user and gives 0.
double IntegrateGammaDensity(Session& session, double lo, double hi, const QString& distribution,
                             double scale, double shape, bool& prepare);

// The chi-square statistic of the values against the normal distribution of
// the given mean and s over k cells of equal width between the smallest and the
// largest standardized value. Cells without values add nothing.
double ChiSquareStatistic(std::span<const double> values, double s, double mean, std::int32_t k);

// The p-quantile of the chi-square distribution with dof degrees of freedom;
// 0 for p outside 0..1 (exclusive) or dof not above 0.
double ChiSquareQuantile(double p, double dof);
