/*
 * Works out the noise of a sampling sensor as pure functions on plain doubles, plus unit tables
 * that live for the whole run. Thermal and shot voltages feed ElectronicNoise, which turns them
 * into a signal-to-noise ratio or goes the other way from a ratio, and TotalNoiseInSignalUnits
 * joins that noise with the four other sources. Results that overflow or are undefined become 0,
 * which the callers take as "no value".
 */
#include "worksheets/sampling/NoiseComputation.h"

#include <cmath>

#include "core/MathLibrary.h"

namespace sampling::noise {

const std::array<UnitTable, 5>& bandwidthUnits() {
    static const std::array<UnitTable, 5> t = {
        {{"Hz", 1.0}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}, {"THz", 1e12}}};
    return t;
}

// The multiplier carries the size of a degree and not the zero point, so deg C has 1.0 like K;
// StoredTemperature and ShownTemperature add or take off the offset by the unit's name.
const std::array<UnitTable, 4>& temperatureUnits() {
    static const std::array<UnitTable, 4> t = {
        {{"K", 1.0}, {"deg C", 1.0}, {"deg F", kFahrenheitScale}, {"deg R", kFahrenheitScale}}};
    return t;
}

const std::array<UnitTable, 9>& resistanceUnits() {
    static const std::array<UnitTable, 9> t = {{{"ohm", 1.0},
                                                {"kohm", 1e3},
                                                {"Mohm", 1e6},
                                                {"Gohm", 1e9},
                                                {"mohm", 1e-3},
                                                {"uohm", 1e-6},
                                                {"nohm", 1e-9},
                                                {"pohm", 1e-12},
                                                {"fohm", 1e-15}}};
    return t;
}

const std::array<UnitTable, 9>& currentUnits() {
    static const std::array<UnitTable, 9> t = {{{"A", 1.0},
                                                {"kA", 1e3},
                                                {"MA", 1e6},
                                                {"GA", 1e9},
                                                {"mA", 1e-3},
                                                {"uA", 1e-6},
                                                {"nA", 1e-9},
                                                {"pA", 1e-12},
                                                {"fA", 1e-15}}};
    return t;
}

namespace {
// Infinity and NaN both become 0, so an extreme entry cannot spread into the sums.
double finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}
}  // namespace

// At 300 K, 10 kHz and 1 kohm the root gives about 4.07e-7 V.
double ThermalNoiseVoltage(double kelvin, double bandwidth, double resistance) {
    return finite(std::sqrt(std::fabs(kBoltzmann * 4.0 * kelvin * bandwidth * resistance)));
}

double ShotNoiseVoltage(double current, double bandwidth, double junctions, double resistance) {
    return finite(std::sqrt(std::fabs(2.0 * current * kElementaryCharge * bandwidth * junctions)) *
                  resistance);
}

// The offset is in degrees of the scale itself, so it goes on before scaling: 32 deg F gives (32 +
// 459.67) x 5/9 = 273.15 K.
double StoredTemperature(double typed, const QString& units, double factor) {
    double x = typed;
    if (units == QLatin1String("deg C"))
        x += kCelsiusOffset;
    else if (units == QLatin1String("deg F"))
        x += kFahrenheitOffset;
    return x * factor;
}

double ShownTemperature(double kelvin, const QString& units, double factor) {
    const double f = factor == 0.0 ? 1.0 : factor;
    if (units == QLatin1String("deg C"))
        return kelvin - kCelsiusOffset;
    if (units == QLatin1String("deg F"))
        return kelvin / f - kFahrenheitOffset;
    if (units == QLatin1String("deg R"))
        return kelvin / f;
    return kelvin;
}

ElectronicNoiseResult ElectronicNoise(bool computed, double thermal, double shot,
                                      bool thermalIncluded, bool shotIncluded, double rms,
                                      double enteredRatio) {
    ElectronicNoiseResult r;
    if (computed) {
        double s = 0.0;
        if (thermalIncluded)
            s += thermal * thermal;
        if (shotIncluded)
            s += shot * shot;
        // Thermal 3 and shot 4 give 5; an RMS amplitude of 50 then gives a ratio of 10.
        r.electronic = finite(std::sqrt(std::fabs(s)));
        r.ratio = r.electronic == 0.0 ? 0.0 : finite(rms / r.electronic);
    } else {
        r.ratio = enteredRatio;
        r.electronic = enteredRatio == 0.0 ? 0.0 : finite(rms / enteredRatio);
    }
    return r;
}

bool ConfidenceInRange(double confidencePct) {
    return confidencePct >= 0.0 && confidencePct <= 100.0;
}

double OtherSourceUncertainty(double limits, double confidencePct) {
    if (limits == 0.0 || confidencePct == 0.0 || !ConfidenceInRange(confidencePct))
        return 0.0;
    // The confidence is two-sided, so half of the remainder lies above the limit: 95 % gives p =
    // 0.975 and d of about 1.96, and limits of 1.96 an uncertainty of about 1.
    const double p = (confidencePct / 100.0 + 1.0) / 2.0;
    // At 100 % the normal quantile has no finite value, so the limits are taken as the ends of a
    // uniform distribution.
    const double d = p == 1.0 ? std::sqrt(3.0) : InvNorm(p);
    if (!(d > 0.0) || !std::isfinite(d))
        return 0.0;
    return finite(limits / d);
}

double TotalNoiseInSignalUnits(const TotalNoiseInputs& in) {
    double s = 0.0;
    if (in.computed) {
        if (in.thermalIncluded)
            s += in.thermal * in.thermal;
        if (in.shotIncluded)
            s += in.shot * in.shot;
    } else {
        s = in.electronic * in.electronic;
    }
    const double ratio = in.signalUnitRatio == 0.0 ? 1.0 : in.signalUnitRatio;
    // s is still a sum of squares here, hence the squared ratio; the other sources are in signal
    // units already and must be added after this step.
    s /= ratio * ratio;
    for (std::size_t i = 0; i < in.coefficient.size(); ++i) {
        const double cu = in.coefficient[i] * in.uncertainty[i];
        s += cu * cu;
    }
    return finite(std::sqrt(std::fabs(s)));
}

}  // namespace sampling::noise
