#include "core/Statistics.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "platform/UiServices.h"

namespace {

// Probability that |T| < x for Student's T with dof degrees of freedom, from the
// incomplete beta function.
double tCoverage(double x, double dof) {
    bool bad = false;
    return 1.0 - betaIQuiet(dof / 2.0, 0.5, 1.0 / (1.0 + x * x / dof), bad);
}

// A one-sided cumulative probability from the two-sided library function.
double studentsTCdf(double x, double dof) {
    const double inside = tDistribution(std::abs(x), dof);
    return x >= 0.0 ? (1.0 + inside) / 2.0 : (1.0 - inside) / 2.0;
}

bool isTwoSided(const QString& s) {
    return s == u"two-sided";
}
bool isSingleUpper(const QString& s) {
    return s == u"single-upper";
}

// Newton steps of the two-sided inverse; it converges in a handful, so running
// out of them means there is no answer.
constexpr int kMaxNewtonSteps = 200;

}  // namespace

namespace {

// The quantile as computed from the library, for 0 < p < 1 and dof > 0.
double computedStudentsTQuantile(double p, double dof) {
    const double q = (p + 1.0) / 2.0;
    double t = StudentsT(dof, q);
    if (t == 0.0 || !std::isfinite(t)) {
        if (!std::isfinite(t))
            t = 0.0;
        return t;
    }
    const double d0 = tCoverage(t, dof) - p;
    if (std::abs(d0) < 1e-11)
        return t;

    // Bisection within [t/2, 2t].
    const double t0 = t;
    double base;
    double step;
    if (tCoverage(t0 / 2.0, dof) - p < 0.0) {
        base = t0 / 2.0;
        step = 1.5 * t0;
    } else {
        base = 2.0 * t0;
        step = -1.5 * t0;
    }
    for (int n = 0; n < 201; ++n) {
        step /= 2.0;
        const double x = base + step;
        t = x;
        const double f = tCoverage(x, dof) - p;
        if (f < 0.0)
            base = x;
        if (std::abs(f) < 1e-11 && std::abs(f) < std::abs(d0))
            break;
    }
    return t;
}

// Degrees of freedom are mostly whole (rounded effective ones, sample sizes
// less one), and a recompute asks for the same few confidences again and
// again. The quantiles of whole degrees of freedom below the infinite ones
// are kept per confidence as first computed, so every answer is the double
// the computation gives. A few confidences are kept, the oldest replaced.
class WholeDegreesTable {
public:
    double quantile(double p, int dof) {
        Table& table = tableFor(p);
        double& t = table.values[std::size_t(dof)];
        if (std::isnan(t))
            t = computedStudentsTQuantile(p, double(dof));
        return t;
    }

private:
    static constexpr int kConfidences = 8;
    struct Table {
        std::uint64_t confidence = 0;
        std::vector<double> values;
    };
    Table& tableFor(double p) {
        const auto bits = std::bit_cast<std::uint64_t>(p);
        for (Table& table : tables_)
            if (!table.values.empty() && table.confidence == bits)
                return table;
        Table& table = tables_[std::size_t(next_)];
        next_ = (next_ + 1) % kConfidences;
        table.confidence = bits;
        table.values.assign(std::size_t(kInfiniteDegreesOfFreedom), std::nan(""));
        return table;
    }
    std::array<Table, kConfidences> tables_;
    int next_ = 0;
};

}  // namespace

void StudentsTQuantile(double p, double dof, double& t) {
    // Outside these ranges the quantile does not exist; 0 is the answer the
    // callers already take as "none".
    if (!(p > 0.0 && p < 1.0) || !(dof > 0.0)) {
        t = 0.0;
        return;
    }
    if (dof < kInfiniteDegreesOfFreedom && dof == std::floor(dof)) {
        thread_local WholeDegreesTable whole;
        t = whole.quantile(p, int(dof));
        return;
    }
    t = computedStudentsTQuantile(p, dof);
}

double betaIQuiet(double a, double b, double x, bool& badArgument) {
    badArgument = !(x >= 0.0 && x <= 1.0);
    if (badArgument)
        return 0.0;
    double front = 0.0;
    if (x != 0.0 && x != 1.0) {
        front = std::exp(Gammln(a + b) - Gammln(a) - Gammln(b) + a * std::log(x) +
                         b * std::log(1.0 - x));
    }
    if ((a + 1.0) / (a + b + 2.0) > x)
        return front * BetaContinuedFraction(a, b, x) / a;
    return 1.0 - front * BetaContinuedFraction(b, a, 1.0 - x) / b;
}

Refusable<double> BetaI(double a, double b, double x) {
    bool bad = false;
    Refusable<double> out{betaIQuiet(a, b, x, bad), std::nullopt};
    if (bad)
        out.refusal = Refusal{kBetaIBadArgumentTitle, kBetaIBadArgumentText, MsgIcon::Exclamation};
    return out;
}

double BetaContinuedFraction(double a, double b, double x) {
    double am = 1.0;
    double bm = 1.0;
    double az = 1.0;
    double bz = 1.0 - (a + b) * x / (a + 1.0);
    for (int m = 1; m <= 1000; ++m) {
        const double em = m;
        const double tem = em + em;
        double d = em * (b - em) * x / ((a - 1.0 + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (a + b + em) * x / ((a + tem) * (a + 1.0 + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1.0;
        if (std::abs(az - aold) < 1e-10 * std::abs(az))
            break;
    }
    return az;
}

void ContainmentProbability(const Analysis& analysis, double sigma, double bias, double L1,
                            double L2, const QString& sidedness, double dof, double& P) {
    if (sigma <= 0.0)
        return;
    const double xl = (bias + L1) / sigma;
    const double xu = (L2 - bias) / sigma;

    const bool useT = studentsTApplies(analysis, dof);
    if (useT && dof > 250.0)
        ui().setHourglass(true);
    const auto F = [&](double x) { return useT ? studentsTCdf(x, dof) : Normal(x); };

    if (isTwoSided(sidedness)) {
        P = F(xu) + F(xl) - 1.0;
    } else if (isSingleUpper(sidedness)) {
        P = F(xu);
    } else {
        P = F(xl);
    }
    if (useT)
        ui().setHourglass(false);
}

void StdUncertaintyFromConfidence(const Analysis& analysis, double bias, double L1, double L2,
                                  const QString& sidedness, double dof, double conf,
                                  double& sigma) {
    const bool useT = studentsTApplies(analysis, dof);

    if (!isTwoSided(sidedness)) {
        double k = 0.0;
        if (useT) {
            StudentsTQuantile(2.0 * conf - 1.0, dof, k);
        } else {
            k = InvNorm(conf);
        }
        // A factor of 0 (a confidence of one half) leaves no finite answer.
        sigma = k != 0.0 && std::isfinite(k)
                    ? (isSingleUpper(sidedness) ? L2 - bias : bias + L1) / k
                    : 0.0;
        return;
    }

    // Newton's iteration on x = 1/sigma.
    const double a = L2 - bias;
    const double b = bias + L1;
    double x = 2.0 * InvNorm((conf + 1.0) / 2.0) / (L1 + L2);

    double c = 0.0;
    if (useT) {
        c = std::exp(Gammln((dof + 1.0) / 2.0) - Gammln(dof / 2.0)) / std::sqrt(dof * kPi);
    }
    const double sqrtTwoPi = std::sqrt(kTwoPi);
    const auto density = [&](double z) {
        return c * std::pow(1.0 + z * z / dof, -(dof + 1.0) / 2.0);
    };

    // The containment keeps its last value where 1/x is no valid sigma.
    double containment = 0.0;
    double f = 0.0;
    double fp = 0.0;
    const auto evaluate = [&] {
        if (useT) {
            ContainmentProbability(analysis, 1.0 / x, bias, L1, L2, QStringLiteral("two-sided"),
                                   dof, containment);
            f = containment - conf;
            fp = a * density(a * x) + b * density(b * x);
        } else {
            f = Normal(a * x) + Normal(b * x) - 1.0 - conf;
            fp = (a * std::exp(-a * a * x * x / 2.0) + b * std::exp(-b * b * x * x / 2.0)) /
                 sqrtTwoPi;
        }
    };

    // A flat spot away from the root (f' = 0, f not 0) is no answer either: it
    // comes from a bias so far outside the limits that the confidence is out
    // of reach.
    evaluate();
    bool converged = false;
    for (int n = 0; n <= kMaxNewtonSteps; ++n) {
        if (std::isnan(f) || std::isnan(fp))
            break;
        if (std::abs(f) <= 1e-12 || (fp != 0.0 && std::abs(f / fp) <= 1e-12)) {
            converged = true;
            break;
        }
        if (fp == 0.0 || n == kMaxNewtonSteps)
            break;
        x -= f / fp;
        evaluate();
    }
    sigma = converged && x > 0.0 ? 1.0 / x : 0.0;
}

double InverseCosine(double x) {
    if (std::abs(x) > 1.0)
        return 0.0;
    if (x == 1.0)
        return 0.0;
    if (x == -1.0)
        return kPi;
    if (x == 0.0)
        return kPi / 2.0;
    return std::atan(-x / std::sqrt(1.0 - x * x)) + kPi / 2.0;
}

double InverseSine(double x) {
    if (std::abs(x) > 1.0)
        return 0.0;
    if (x == 1.0)
        return kPi / 2.0;
    if (x == -1.0)
        return -kPi / 2.0;
    if (x == 0.0)
        return 0.0;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double RoundedDifference(double x, double y) {
    const double d = x - y;
    // Beyond 2^53 / 1e16 a double has no digit left at the sixteenth decimal.
    if (!(std::abs(d) < 0.9007199254740992))
        return d;
    return std::nearbyint(d * 1e16) / 1e16;
}

double ChauvenetThreshold(int n) {
    if (n == 0)
        return 0.0;
    const double z = InvNorm(((1.0 - (1.0 / n) / 2.0) + 1.0) / 2.0);
    return z > 0.0 ? z : 0.0;
}

bool IsNotEvenNumber(double x) {
    const double h = x / 2.0;
    const double k = std::nearbyint(h);  // half to even in the default rounding mode
    return !(std::abs(k - h) < 1e-13);
}

QString TimeUnitName(const QString& units, float value) {
    if (!(std::abs(value - 1.0f) < 1e-7f))
        return units;
    if (units == u"Days")
        return QStringLiteral("Day ");
    if (units == u"Weeks")
        return QStringLiteral("Week");
    if (units == u"Months")
        return QStringLiteral("Month");
    if (units == u"Years")
        return QStringLiteral("Year");
    return QString();
}
