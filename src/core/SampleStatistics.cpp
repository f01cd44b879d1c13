#include "core/SampleStatistics.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "core/MathLibrary.h"
#include "model/State.h"

namespace {

constexpr std::int32_t M1 = 2147483563;
constexpr std::int32_t M2 = 2147483399;
constexpr std::int32_t A1 = 40014;
constexpr std::int32_t A2 = 40692;
constexpr std::int32_t Q1 = 53668;  // M1 / A1
constexpr std::int32_t Q2 = 52774;  // M2 / A2
constexpr std::int32_t R1 = 12211;  // M1 % A1
constexpr std::int32_t R2 = 3791;   // M2 % A2
constexpr std::int32_t D = M1 - 1;
constexpr double RNMX = 0.99999988;

constexpr int kTrials = 1000;
constexpr std::int64_t kTablePerValue = 5050;

struct Generator {
    bool initialised = false;
    std::int32_t state1 = 0;
    std::int32_t state2 = 0;
    std::int32_t lastOutput = 0;
    std::int32_t tableSize = 32;
    std::vector<std::int32_t> table;  // entries 1..tableSize; entry 0 unused
};

Generator& generator() {
    static Generator g;
    return g;
}

// s = A s mod M without overflow in 32 bits (Schrage).
std::int32_t multiplyModulo(std::int32_t s, std::int32_t A, std::int32_t M, std::int32_t Q,
                            std::int32_t R) {
    const std::int32_t k = s / Q;
    s = A * (s - k * Q) - k * R;
    return s < 0 ? s + M : s;
}

std::int32_t roundHalfEven(double x) {
    return static_cast<std::int32_t>(std::nearbyint(x));
}

// The sample of the current simulated trial.
std::vector<double>& simulationSample() {
    static std::vector<double> sample;
    return sample;
}

std::int32_t toInt32(double x) {
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(x);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace

void restartUniformRandom(std::int32_t tableSize) {
    Generator& g = generator();
    g.initialised = false;
    g.tableSize = tableSize > 0 ? tableSize : 1;
    g.table.assign(static_cast<std::size_t>(g.tableSize) + 1, 0);
}

double UniformRandom() {
    Generator& g = generator();
    if (g.table.size() != static_cast<std::size_t>(g.tableSize) + 1)
        g.table.assign(static_cast<std::size_t>(g.tableSize) + 1, 0);
    const std::int32_t N = g.tableSize;
    if (!g.initialised) {
        g.state2 = 123456789;
        g.lastOutput = 0;
        g.state1 = -1;
        g.initialised = true;
    }
    const std::int32_t K = roundHalfEven(static_cast<double>(D) / N + 1.0);
    if (g.state1 <= 0) {
        g.state1 = MaxOf(-static_cast<double>(g.state1), 1);
        g.state2 = g.state1;
        for (std::int32_t j = N + 8; j >= 1; --j) {
            g.state1 = multiplyModulo(g.state1, A1, M1, Q1, R1);
            if (j <= N)
                g.table[j] = g.state1;
        }
        g.lastOutput = g.table[1];
    }
    g.state1 = multiplyModulo(g.state1, A1, M1, Q1, R1);
    g.state2 = multiplyModulo(g.state2, A2, M2, Q2, R2);
    // The slot is rounded, not truncated, so it can come out one past the
    // table for small tables; it is kept on the last entry.
    std::int32_t j = roundHalfEven(static_cast<double>(g.lastOutput) / K + 1.0);
    if (j > N)
        j = N;
    g.lastOutput = g.table[j] - g.state2;
    g.table[j] = g.state1;
    if (g.lastOutput < 1)
        g.lastOutput += D;
    return dMin(static_cast<double>(g.lastOutput) / M1, RNMX);
}

double MomentStatistic(std::span<const double> sample, int p) {
    const double n = static_cast<double>(sample.size());
    double sum = 0.0;
    double sumSquares = 0.0;
    for (double x : sample) {
        sum += x;
        sumSquares += x * x;
    }
    const double m = sum / n;
    const double s = std::sqrt((sumSquares - n * m * m) / (n - 1.0));
    double moment = 0.0;
    for (double x : sample) {
        const double d = x - m;
        moment += p == 3 ? d * d * d : p == 4 ? (d * d) * (d * d) : std::pow(d, p);
    }
    return moment / std::pow(s, p) / (n - 1.0);
}

void SimulatedMomentDistribution(Session& session, std::int32_t n, const QString& statistic,
                                 double& mean, double& sd) {
    session.ErrorFlag = false;
    int p = 0;
    if (statistic == QLatin1String("Skewness")) {
        p = 3;
    } else if (statistic == QLatin1String("Kurtosis")) {
        p = 4;
    } else {
        session.ErrorFlag = true;
        return;
    }
    if (n <= 0)
        return;
    const std::int64_t tableSize = kTablePerValue * n;
    if (tableSize > std::numeric_limits<std::int32_t>::max() - 8) {
        session.ErrorFlag = true;
        return;
    }
    std::vector<double>& sample = simulationSample();
    std::vector<double> results;
    try {
        restartUniformRandom(static_cast<std::int32_t>(tableSize));
        sample.assign(n, 0.0);
        results.assign(kTrials, 0.0);
    } catch (const std::bad_alloc&) {
        session.ErrorFlag = true;
        return;
    }
    for (int trial = 0; trial < kTrials; ++trial) {
        for (double& x : sample)
            x = InvNorm(UniformRandom());
        results[trial] = MomentStatistic(sample, p);
    }
    double sum = 0.0;
    double sumSquares = 0.0;
    for (double r : results) {
        sum += r;
        sumSquares += r * r;
    }
    mean = sum / kTrials;
    sd = std::sqrt((sumSquares - kTrials * mean * mean) / (kTrials - 1));
}

double GammaDensity(double x, double theta, double k) {
    if (x == 0.0)
        return 0.0;
    return std::exp((k - 1.0) * std::log(x / theta) - std::log(theta) - Gammln(k) - x / theta);
}

std::int32_t MaxOf(double a, double b) {
    return toInt32(a >= b ? a : b);
}

std::int32_t MinOf(double a, double b) {
    return toInt32(a <= b ? a : b);
}

float MaxSingle(float a, float b) {
    return a < b ? b : a;
}
