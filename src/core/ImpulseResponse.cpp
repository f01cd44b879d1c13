/*
 * Works out the uncertainty that a first-order sensor's finite response adds to a sampled signal,
 * and separately the step response curve, its text form and the test for a marker on the plot. The
 * functions share no state: the caller passes the plot limit and rate to each, and the text is
 * built from the same curve points that are plotted.
 */
#include "core/ImpulseResponse.h"

#include <cmath>

#include "platform/numbers/NumberFormatter.h"

namespace sampling::impulse {

namespace {
constexpr double kPi = 3.14159265358979;

double cutExp(double x) {
    return x > kExponentCutOff ? 0.0 : std::exp(-x);
}
}  // namespace

bool ResponseUncertainty(const ResponseInputs& in, double& u) {
    const double r = in.responseRate;
    if (r == 0.0 || in.aperture == 0.0)
        return false;
    const double e1 = cutExp(2.0 * r * in.aperture);
    const double e2 = cutExp(2.0 * r * in.samplePeriod);
    double s = 0.0;
    for (const Component& c : in.included) {
        // 2 pi f tau, the phase lag term of H = 1 / (1 + i 2 pi f tau).
        const double q = 2.0 * kPi * c.frequency / r;
        // Each component's squared amplitude is weighted by its squared gain: at q = 1 the weight
        // is 1/2, at q = 3 it is 1/10.
        s += c.amplitude * c.amplitude / (q * q + 1.0);
    }
    // The product e1 e2 is subtracted, as the analyses made so far had it.
    const double d = in.rms * in.rms - (1.0 - e1 - e2 - e1 * e2) * s / 2.0;
    // The difference can be negative, so its magnitude goes under the root. The caller's u is
    // written after the finite test, so a failure leaves it as it was.
    const double v = std::sqrt(std::fabs(d));
    if (!std::isfinite(v))
        return false;
    u = v;
    return true;
}

double DefaultPlotLimit(double responseRate) {
    if (responseRate == 0.0)
        return 0.0;
    return std::log(0.0001) * -1.2 / responseRate;
}

QList<QPointF> ResponseCurve(double plotLimit, double responseRate) {
    QList<QPointF> points;
    const double step = plotLimit / kPlotPoints;
    for (int i = 1; i <= kPlotPoints; ++i) {
        const double t = i * step;
        const double v = 1.0 - std::exp(-responseRate * t);
        points << QPointF(t, std::isfinite(v) ? v : 0.0);
    }
    return points;
}

QString ResponseDataText(double plotLimit, double responseRate) {
    QString text = QStringLiteral("Time\tResponse\r\n");
    for (const QPointF& p : ResponseCurve(plotLimit, responseRate))
        text += formatNumber(p.x(), QString()) + QLatin1Char('\t') +
                formatNumber(p.y(), QString()) + QStringLiteral("\r\n");
    return text;
}

bool MarkerShown(double x, double plotLimit) {
    if (plotLimit == 0.0)
        return false;
    // Rounds to the nearest point. With a limit of 10, x = 0.06 gives floor(1.1) = 1 and is shown,
    // while x = 0.04 gives floor(0.9) = 0 and is not.
    const double index = std::floor(kPlotPoints * (x / plotLimit) + 0.5);
    return std::isfinite(index) && index > 0.0 && index <= kPlotPoints;
}

}  // namespace sampling::impulse
