/*
 * Works out, for one slot of the sampling tables, the uncertainty that sampling adds to a signal
 * made of sine components, and the points for drawing that signal over one period.
 * ComputeSamplingUncertainty checks its inputs in turn, sums the components and writes the
 * uncertainty and its display format back into the slot; two text helpers choose formats and
 * units. SignalPlotPoints reads the slot without changing it. Both take the first component's
 * frequency as their reference and stop early when it is zero.
 */
#include "worksheets/sampling/SignalSampling.h"

#include <algorithm>
#include <cmath>

#include "core/SamplingComputation.h"
#include "model/analysis/Sampling.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"

namespace sampling {

namespace {

// Every exit lets pending events run and puts the pointer back.
struct Hourglass {
    Hourglass() { ui().setHourglass(true); }
    ~Hourglass() {
        ui().processEvents();
        ui().setHourglass(false);
    }
};

double signalAt(const Sampling& sampling, int m, double t) {
    double v = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(sampling, m, i))
            v += componentAmplitude(sampling, m, i) *
                 std::sin(kTwoPi * componentFrequency(sampling, m, i) * t +
                          componentPhase(sampling, m, i));
    }
    return v;
}

}  // namespace

// The floor applies to the natural logarithm, before the division. For u = 0.00005 the logarithm
// is -9.90 and its floor -10, so 10 / 2.3026 + 1 = 5.34 gives five decimals; u = 0.02 would give
// three and is raised to four. Zero falls through to four decimals.
QString SignalUncertaintyFormat(double u) {
    if (u >= 1.0)
        return QStringLiteral("#,##0.0000");
    if (u > 0.0) {
        // Rounding half to even, as the integer conversion does.
        const double n = std::nearbyint(-std::floor(std::log(u)) / std::log(10.0) + 1.0);
        return DecimalFormat(std::max(4, int(n)));
    }
    return DecimalFormat(4);
}

// 0.001 percent equals 10 ppm, so a d of 0.0005 reads 5.00 ppm and the limit value itself still
// reads 10.00 ppm.
void DistortionText(double d, QString& text, QString& units) {
    if (d > 0.001) {
        units = QStringLiteral("%");
        text = formatNumber(d, QStringLiteral("#,##0.0000"));
    } else {
        units = QStringLiteral("ppm");
        text = formatNumber(d * 10000.0, QStringLiteral("#.00"));
    }
}

SignalResults ComputeSamplingUncertainty(Sampling& sampling, int m) {
    SignalResults r;
    if (m < 0 || m >= int(sampling.size()))
        return r;
    const std::size_t s = std::size_t(m);
    Hourglass busy;
    // The first component serves as the reference even when it is not included. The negated test
    // also turns away NaN.
    if (!(componentFrequency(sampling, m, 0) > 0.0))
        return r;
    const double fs = sampling[s].SamplingRate;
    if (!(fs > 0.0)) {
        r.outcome = SignalResults::Outcome::NoRate;
        return r;
    }
    const int model = sampling[s].SignalErrorModel;
    if (model != 0 && model != 1) {
        r.outcome = SignalResults::Outcome::NoModel;
        return r;
    }
    const double threshold = model == 0 ? 1e-12 : 0.00789;
    double u2 = 0.0, p = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        const double f = componentFrequency(sampling, m, i);
        if (!componentIncluded(sampling, m, i) || !(f > 0.0))
            continue;
        const double a = componentAmplitude(sampling, m, i);
        // The square is added before the threshold test, so a component too slow to add
        // uncertainty still raises the rms and thereby lowers the distortion.
        p += a * a;
        double x = f / fs;
        if (!(x > threshold))
            continue;
        // Beyond one cycle per sample the ratio is held: f = 250 at a rate of 100 gives 2.5 and
        // counts as 1.
        if (x > 1.0)
            x = 1.0;
        const double factor = model == 0 ? linearErrorFactor(x) : splineErrorFactor(x);
        // Relative to a^2, so that the units the signal is held in do not decide.
        if (model == 0 ? factor > 1e-13 : factor > 0.0)
            u2 += a * a * factor;
    }
    r.rms = std::sqrt(std::fabs(p / 2.0));
    r.uncertainty = std::sqrt(u2);
    // Stored before the rms is tested, so a slot without any signal gets 0 in place of its earlier
    // value.
    sampling[s].SignalSamplingUncertainty = r.uncertainty;
    if (!(r.rms > 0.0)) {
        r.outcome = SignalResults::Outcome::NoSignal;
        return r;
    }
    r.outcome = SignalResults::Outcome::Shown;
    r.uncertaintyFormat = SignalUncertaintyFormat(r.uncertainty);
    r.uncertaintyText =
        formatNumber(r.uncertainty * sampling[s].SignalResultUnitFactor, r.uncertaintyFormat);
    r.distortion = r.uncertainty * 100.0 / r.rms;
    DistortionText(r.distortion, r.distortionText, r.distortionUnits);
    sampling[s].rows[1].SamplingRowUncertaintyFormat = r.uncertaintyFormat;
    return r;
}

bool AnyComponentIncluded(const Sampling& sampling, int m) {
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(sampling, m, i))
            return true;
    }
    return false;
}

SignalPlot SignalPlotPoints(const Sampling& sampling, int m) {
    SignalPlot plot;
    const double f0 = componentFrequency(sampling, m, 0);
    if (f0 == 0.0 || !AnyComponentIncluded(sampling, m) || m < 0 || m >= int(sampling.size()))
        return plot;
    const double b = (1.0 / f0) / 200.0;
    for (int k = 1; k <= 200; ++k)
        plot.signal[std::size_t(k)] = signalAt(sampling, m, k * b);
    plot.drawn = true;
    const double fs = sampling[std::size_t(m)].SamplingRate;
    if (!(fs > 0.0))
        return plot;
    // The period has 200 points, so no more samples than that are asked for. A negative f0 makes h
    // negative and leaves the signal line without samples.
    const double ratio = std::min(fs / f0, 200.0);
    const int h = std::isfinite(ratio) ? int(std::floor(ratio)) : 0;
    plot.samplesPerPeriod = h;
    if (h == 0) {
        // The rate is below the first component's frequency: nothing is drawn.
        plot.cleared = true;
        plot.signal.fill(0.0);
        return plot;
    }
    if (h < 0)
        return plot;
    // With h = 8 the step is 200 / 8 + 1 = 26, so samples fall on points 26, 52 and so on up to
    // 182. The eighth would be point 208; the test in the loop skips it and keeps the index inside
    // the arrays.
    const int l = 200 / h + 1;
    plot.pointsPerSample = l;
    plot.hasSamples = true;
    for (int s = 1; s <= h; ++s) {
        const int at = l * s;
        if (at <= 200) {
            plot.samples[std::size_t(at)] = signalAt(sampling, m, s * l * b);
            plot.isSample[std::size_t(at)] = true;
        }
    }
    return plot;
}

}  // namespace sampling
