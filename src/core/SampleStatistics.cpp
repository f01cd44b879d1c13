#include "core/SampleStatistics.h"

#include <algorithm>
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

// The shuffle table of a re-seeded generator holds state1 = A1^(N + 9 - j)
// mod M1 in entry j (the seed is 1). A draw reads only about one entry of the
// table per number, and a simulation draws a fifth as many numbers as the
// table has entries, so an entry is computed when it is first read, from two
// short tables of powers (A1^t = A1^(q S) A1^r with t = q S + r): the same
// value the fill loop would have left there. 0 marks an entry not yet read;
// no power of A1 modulo the prime M1 is 0.
struct Generator {
    bool initialised = false;
    std::int32_t state1 = 0;
    std::int32_t state2 = 0;
    std::int32_t lastOutput = 0;
    std::int32_t tableSize = 32;
    std::vector<std::int32_t> table;  // entries 1..tableSize; entry 0 unused
    std::int32_t step = 1;            // S
    std::vector<std::int64_t> small;  // A1^r, r = 0..S-1
    std::vector<std::int64_t> large;  // A1^(q S), q = 0..(N + 8)/S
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

// The powers state1 A1^t for t = 0..maxExponent, as two tables.
void preparePowers(Generator& g, std::int64_t maxExponent) {
    const auto step = static_cast<std::int32_t>(std::ceil(std::sqrt(double(maxExponent) + 1.0)));
    g.step = step;
    g.small.resize(step);
    g.small[0] = g.state1;
    for (std::int32_t r = 1; r < step; ++r)
        g.small[r] = g.small[r - 1] * A1 % M1;
    std::int64_t giant = 1;
    for (std::int32_t r = 0; r < step; ++r)
        giant = giant * A1 % M1;
    g.large.resize(maxExponent / step + 1);
    g.large[0] = 1;
    for (std::size_t q = 1; q < g.large.size(); ++q)
        g.large[q] = g.large[q - 1] * giant % M1;
}

// Entry j of the shuffle table, computed when it is first read.
std::int32_t tableEntry(Generator& g, std::int32_t j) {
    std::int32_t& entry = g.table[j];
    if (entry == 0) {
        const std::int64_t t = std::int64_t(g.tableSize) + 9 - j;
        entry = static_cast<std::int32_t>(g.large[t / g.step] * g.small[t % g.step] % M1);
    }
    return entry;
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
        preparePowers(g, N + 8);
        // The fill loop's last step, entry 1, leaves state1 at A1^(N + 8).
        g.state1 = tableEntry(g, 1);
        g.lastOutput = g.state1;
    }
    g.state1 = multiplyModulo(g.state1, A1, M1, Q1, R1);
    g.state2 = multiplyModulo(g.state2, A2, M2, Q2, R2);
    // The slot is rounded, not truncated, so it can come out one past the
    // table for small tables; it is kept on the last entry.
    std::int32_t j = roundHalfEven(static_cast<double>(g.lastOutput) / K + 1.0);
    if (j > N)
        j = N;
    g.lastOutput = tableEntry(g, j) - g.state2;
    g.table[j] = g.state1;
    if (g.lastOutput < 1)
        g.lastOutput += D;
    return dMin(static_cast<double>(g.lastOutput) / M1, RNMX);
}

CentralMomentSums CentralSums(std::span<const double> values, std::span<const double> weights) {
    CentralMomentSums c;
    const auto weight = [&](std::size_t i) { return weights.empty() ? 1.0 : weights[i]; };
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        c.count += weight(i);
        sum += weight(i) * values[i];
    }
    double m = sum / c.count;
    double residue = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i)
        residue += weight(i) * (values[i] - m);
    m += residue / c.count;
    c.mean = m;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double d = values[i] - m;
        const double w = weight(i);
        c.m2 += w * d * d;
        c.m3 += w * d * d * d;
        c.m4 += w * (d * d) * (d * d);
    }
    return c;
}

double MomentStatistic(std::span<const double> sample, int p) {
    const CentralMomentSums c = CentralSums(sample);
    const double n = c.count;
    const double s = std::sqrt(c.m2 / (n - 1.0));
    double moment = p == 3 ? c.m3 : p == 4 ? c.m4 : 0.0;
    if (p != 3 && p != 4) {
        for (double x : sample)
            moment += std::pow(x - c.mean, p);
    }
    return moment / std::pow(s, p) / (n - 1.0);
}

namespace {

// The figures of both statistics for one sample size.
struct SimulatedMoments {
    std::int32_t n = 0;
    double skewnessMean = 0.0, skewnessSd = 0.0;
    double kurtosisMean = 0.0, kurtosisSd = 0.0;
};

// The sizes simulated so far, the latest last: a second test of the same
// size, and the kurtosis test after the skewness test, answer from here.
std::vector<SimulatedMoments>& simulatedSizes() {
    static std::vector<SimulatedMoments> sizes;
    return sizes;
}
constexpr std::size_t kKeptSizes = 16;

void meanAndSd(const std::vector<double>& results, double& mean, double& sd) {
    double sum = 0.0;
    double sumSquares = 0.0;
    for (double r : results) {
        sum += r;
        sumSquares += r * r;
    }
    mean = sum / kTrials;
    sd = std::sqrt((sumSquares - kTrials * mean * mean) / (kTrials - 1));
}

// One pass over the 1000 samples of the restarted stream for both
// statistics. Standard normal values centre on zero, where the one-pass
// variance loses nothing; its arithmetic is kept because the figures it
// gives are part of the results a user has seen.
bool simulate(std::int32_t n, SimulatedMoments& out) {
    std::vector<double>& sample = simulationSample();
    std::vector<double> skewness;
    std::vector<double> kurtosis;
    try {
        restartUniformRandom(static_cast<std::int32_t>(kTablePerValue * n));
        sample.assign(n, 0.0);
        skewness.assign(kTrials, 0.0);
        kurtosis.assign(kTrials, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const double count = static_cast<double>(n);
    for (int trial = 0; trial < kTrials; ++trial) {
        double sum = 0.0;
        double sumSquares = 0.0;
        for (double& x : sample) {
            x = InvNorm(UniformRandom());
            sum += x;
            sumSquares += x * x;
        }
        const double m = sum / count;
        const double s = std::sqrt((sumSquares - count * m * m) / (count - 1.0));
        double moment3 = 0.0;
        double moment4 = 0.0;
        for (double x : sample) {
            const double d = x - m;
            moment3 += d * d * d;
            moment4 += (d * d) * (d * d);
        }
        skewness[trial] = moment3 / std::pow(s, 3) / (count - 1.0);
        kurtosis[trial] = moment4 / std::pow(s, 4) / (count - 1.0);
    }
    out.n = n;
    meanAndSd(skewness, out.skewnessMean, out.skewnessSd);
    meanAndSd(kurtosis, out.kurtosisMean, out.kurtosisSd);
    return true;
}

}  // namespace

MomentDistribution SimulatedMomentDistribution(std::int32_t n, const QString& statistic,
                                               double mean, double sd) {
    MomentDistribution out{mean, sd, false};
    const auto fail = [&] {
        out.failed = true;
        return out;
    };
    bool skewness = false;
    if (statistic == QLatin1String("Skewness")) {
        skewness = true;
    } else if (statistic != QLatin1String("Kurtosis")) {
        return fail();
    }
    if (n <= 0)
        return out;
    const std::int64_t tableSize = kTablePerValue * n;
    if (tableSize > std::numeric_limits<std::int32_t>::max() - 8)
        return fail();
    std::vector<SimulatedMoments>& sizes = simulatedSizes();
    auto known = std::find_if(sizes.begin(), sizes.end(),
                              [n](const SimulatedMoments& m) { return m.n == n; });
    if (known == sizes.end()) {
        SimulatedMoments fresh;
        if (!simulate(n, fresh))
            return fail();
        if (sizes.size() >= kKeptSizes)
            sizes.erase(sizes.begin());
        sizes.push_back(fresh);
        known = sizes.end() - 1;
    }
    out.mean = skewness ? known->skewnessMean : known->kurtosisMean;
    out.sd = skewness ? known->skewnessSd : known->kurtosisSd;
    return out;
}

void ForgetSimulatedMoments() {
    simulatedSizes().clear();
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
