/*
 * Computes error limits from their parts, chooses a number format for them and converts between
 * confidence and coverage factor. The functions keep no state of their own: the caller passes the
 * result of LimitsFromParts on to LimitsFormat. Results that are not finite come back as 0, which
 * the dialog shows as empty.
 */
#include "worksheets/sampling/SensorLimits.h"

#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace sampling::sensor {

double LimitsFromParts(const LimitParts& p) {
    const double factor = p.inputToSignal == 0.0 ? 1.0 : p.inputToSignal;
    const double fr = p.readingInPpm ? kPpm : kPercent;
    const double fs = p.signalInPpm ? kPpm : kPercent;
    const double l = p.fixed + fr * p.reading * p.nominal * factor + fs * p.signal * p.rms;
    return std::isfinite(l) ? l : 0.0;
}

QString LimitsFormat(double limits, const LimitParts& p, const ShownDecimals& d) {
    if (limits == 0.0)
        return {};
    if (limits < 1e-6 || limits > 1e6)
        return QStringLiteral("Scientific");
    // A percentage shifts the decimals by two, ppm by six: 0.5 % is 0.005, so 1 + 2 = 3 decimals.
    const int readingExtra = p.readingInPpm ? 6 : 2;
    const int signalExtra = p.signalInPpm ? 6 : 2;
    int n = p.reading > 0.0 ? d.reading + readingExtra : -1;
    n = std::max(n, p.signal > 0.0 ? d.signal + signalExtra : 0);
    n = std::max(n, d.nominal + d.extraUnitDigits);
    n = std::max(n, d.fixed);
    n = std::max(n, 3);
    const QString base = DecimalFormat(n);
    if (TextNumber(formatNumber(limits, base)) != 0.0)
        return base;
    QString f = base;
    FormatSignificant(limits, base, f);
    return f;
}

double CoverageFactorOfConfidence(double confidencePct) {
    const double x = confidencePct / 100.0;
    // The normal quantile has no finite value at 100 %, hence the other distribution from there
    // on.
    QString name = x >= 1.0 ? QStringLiteral("Uniform") : QStringLiteral("Normal");
    // The flag stays as it was: only the message is told.
    const DistributionValue factor = CoverageFactorFromConfidence(x, 0.0, name);
    if (factor.refusal)
        ShowRefusal(*factor.refusal);
    const double k = factor.value;
    return std::isfinite(k) ? k : 0.0;
}

double ConfidenceOfCoverageFactor(double k) {
    QString name = QStringLiteral("Normal");
    const double c = 100.0 * ConfidenceFromCoverageFactor(k, 0.0, name);
    return std::isfinite(c) ? c : 0.0;
}

}  // namespace sampling::sensor
