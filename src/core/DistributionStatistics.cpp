/*
 * Turns the inputs of a bias distribution into display texts, with one branch per distribution
 * name. The entries copied straight from the inputs are filled first, so they survive a name that
 * matches no branch. Bounded symmetric shapes share one helper and differ in their kurtosis; the
 * normal, lognormal, Student's t and exponential branches fill their own entries. Labels and texts
 * are separate arrays tied together by index alone, so a change to the order of one must be made
 * in the other.
 */
#include "core/DistributionStatistics.h"

#include <cmath>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

const QString kInfinity = QString(QChar(0x221E));
const QString kMinusInfinity = QStringLiteral("- ") + QString(QChar(0x221E));
const QString kCoefficientFormat = QStringLiteral("##0.0000");
// The constant of the cosine distribution's kurtosis, as the bias solver has it.
constexpr double kCosineConstant = 9.869604401089338;

}  // namespace

const std::array<QString, kDistributionStatistics>& DistributionStatisticsLabels() {
    static const std::array<QString, kDistributionStatistics> labels = {
        QStringLiteral("Distribution"),
        QStringLiteral("Population Bias"),
        QStringLiteral("Mean"),
        QStringLiteral("Nominal Value"),
        QStringLiteral("Median"),
        QStringLiteral("Upper Bound"),
        QStringLiteral("Lower Bound"),
        QStringLiteral("Standard Deviation"),
        QStringLiteral("Skewness Coefficient"),
        QStringLiteral("Kurtosis Coefficient"),
        QStringLiteral("Shape Parameter"),
        QStringLiteral("Degrees of Freedom")};
    return labels;
}

std::array<QString, kDistributionStatistics> PrepareDistributionStatistics(
    const DistributionStatisticsInputs& in) {
    std::array<QString, kDistributionStatistics> s;
    s[1] = in.populationBias;
    s[3] = in.nominalValue;
    s[7] = in.standardDeviation;
    const auto value = [&in](double x) {
        return formatNumber(x, in.valueFormat) + QLatin1Char(' ') + in.nominalUnits;
    };
    const auto coefficient = [](double x) { return formatNumber(x, kCoefficientFormat); };
    const double m = in.centre;
    const double a = in.halfWidth;
    const QString& d = in.distribution;
    // Symmetry puts mean and median at the centre and makes the skewness 0, so a shape needs just
    // its kurtosis here. The bounds are centre plus and minus half-width: 10 and 0.5 give 10.5 and
    // 9.5.
    auto symmetric = [&](const QString& name, double kurtosis) {
        s[0] = name;
        s[2] = s[4] = value(m);
        s[5] = value(m + a);
        s[6] = value(m - a);
        s[8] = QStringLiteral("0");
        s[9] = coefficient(kurtosis);
        s[11] = kInfinity;
    };
    if (d == QLatin1String("Normal")) {
        s[0] = d;
        s[2] = s[4] = value(m);
        s[5] = kInfinity;
        s[6] = kMinusInfinity;
        s[8] = QStringLiteral("0");
        s[9] = QStringLiteral("3");
        s[11] = kInfinity;
    } else if (d == QLatin1String("LogNormal")) {
        const double sigma2 = in.lognormalShape * in.lognormalShape;
        const double w = std::exp(sigma2);
        s[0] = QStringLiteral("Lognormal");
        // The distribution starts at its origin (the physical limit or the
        // fitted one); mean and median lie e^(1.5 s^2) and e^(s^2) times the
        // mode's distance from it.
        const double origin = in.physicalLimit;
        // With origin 0, mode 10 and shape 0.5 the mean is 10 e^0.375 = 14.55 and the median 10
        // e^0.25 = 12.84. For an origin above the mode the difference is negative, and both fall
        // below the mode.
        s[2] = value(origin + (m - origin) * std::exp(1.5 * sigma2));
        s[4] = value(origin + (m - origin) * std::exp(sigma2));
        if (in.lognormalBoundedBelow) {
            s[5] = kInfinity;
            s[6] = value(in.physicalLimit);
        } else {
            s[5] = value(in.physicalLimit);
            s[6] = kMinusInfinity;
        }
        s[8] = coefficient((w + 2) * std::sqrt(w - 1));
        // This is the full kurtosis, not the excess: it tends to 3, the normal value, as the shape
        // goes to 0 and w to 1.
        s[9] = coefficient(w * w * w * w + 2 * w * w * w + 3 * w * w - 3);
        s[10] = coefficient(in.lognormalShape);
        s[11] = kInfinity;
    } else if (d == QLatin1String("Quadratic")) {
        symmetric(d, 15.0 / 7.0);
    } else if (d == QLatin1String("Cosine")) {
        const double c = kCosineConstant;
        symmetric(d, 9 * (c * c / 5 - 4 * (c - 6)) / ((c - 6) * (c - 6)));
    } else if (d == QLatin1String("U-Shaped")) {
        symmetric(d, 1.5);
    } else if (d == QLatin1String("Uniform")) {
        symmetric(d, 9.0 / 5.0);
    } else if (d == QLatin1String("Triangular")) {
        symmetric(d, 12.0 / 5.0);
    } else if (d == QLatin1String("Student's t")) {
        const double nu = in.sampleSize - 1;
        s[0] = d;
        s[2] = s[4] = value(m);
        s[5] = kInfinity;
        s[6] = kMinusInfinity;
        s[8] = QStringLiteral("0");
        // The fourth moment is finite only above 4 degrees of freedom, and at 4 the formula would
        // divide by 0. A sample of 11 has nu = 10 and gives 3 * 8 / 6 = 4.
        if (nu > 4) {
            const double k = 3 * (nu - 2) / (nu - 4);
            s[9] = formatNumber(k, ShortestFormat(k, 0.001));
        } else {
            s[9] = QStringLiteral("0");
        }
        s[11] = QString::number(nu, 'g', 15);
    } else if (d == QLatin1String("Exponential")) {
        // Starts at the physical limit; its scale is its standard deviation.
        const double sign = in.exponentialRunsUp ? 1.0 : -1.0;
        const double u = in.standardUncertainty;
        s[0] = d;
        s[2] = value(in.physicalLimit + sign * u);
        // Half of an exponential lies within ln 2 = 0.693 scales of its start: limit 5 and u = 2
        // give mean 7 and median 6.39 running up, 3 and 3.61 running down.
        s[4] = value(in.physicalLimit + sign * u * std::log(2.0));
        s[5] = in.exponentialRunsUp ? kInfinity : value(in.physicalLimit);
        s[6] = in.exponentialRunsUp ? value(in.physicalLimit) : kMinusInfinity;
        s[8] = coefficient(2 * sign);
        s[9] = coefficient(9);
        s[11] = kInfinity;
    }
    return s;
}
