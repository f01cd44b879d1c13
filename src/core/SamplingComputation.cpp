/*
 * Turns the stored settings of one sampling slot into six row uncertainties, combines them as a
 * root sum of squares and formats the texts shown. Uncertainties are held in nominal units and
 * multiplied by the units factor for display. The slot is the shared state: the signal and impulse
 * response computations and ComputeSensorLimits leave their results in it, and ShowSamplingResults
 * reads them, so they have to run first. ShowSamplingResults itself refreshes rows 2, 3 and 6
 * before it forms the total. FillReportTableForSlot follows the sensor limits and results steps in
 * that order for a report, leaving rows 1 and 4 as stored.
 */
#include "core/SamplingComputation.h"

#include <algorithm>
#include <cmath>

#include "core/ImpulseResponse.h"
#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace sampling {

namespace {

const QString kReference = QStringLiteral("#,##0.0000");
const QString kScientific = QStringLiteral("Scientific");

// Slot m, or an empty slot outside the slots.
const SamplingSlot& slotOf(const Sampling& sampling, int m) {
    return entryOr(sampling.bySlot, m);
}

// One pass over the components that count in row 1: included, frequency above 0.
template <class Term>
double signalSum(const Sampling& sampling, int m, double fs, Term term) {
    // Gives the sum of a^2 times term(2 pi f / fs), a squared uncertainty whose root the caller
    // takes. A component at a quarter of the sampling rate is evaluated at t = 1.5708. The caller
    // has to make sure that fs is above 0.
    double s = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        const double f = componentFrequency(sampling, m, i);
        // Written as a negated comparison so that a frequency that is not a number is skipped as
        // well.
        if (!(f > 0.0) || !componentIncluded(sampling, m, i))
            continue;
        double q = f / fs;
        // A component above the sampling rate counts as one at the rate. There the linear term is
        // 1, so the component adds its full a^2, while the spline term is about 0.328.
        if (q > 1.0)
            q = 1.0;
        const double a = componentAmplitude(sampling, m, i);
        // Relative to a^2, so that the units the signal is held in do not decide.
        const double factor = term(q * kTwoPi);
        // Drops terms too small to matter and those that are not a number. The linear term starts
        // as t^4/240, so the cut falls near f = fs/2840; the spline term starts as t^6/60480,
        // which puts it near fs/147.
        if (factor > 1e-13)
            s += a * a * factor;
    }
    return s;
}

// Both model forms are differences of terms near 1 that vanish like t^4 and t^6: below
// kSeriesLimit they are summed from their Taylor series, which has no such cancellation.
constexpr double kSeriesLimit = 3.0;

// 1 - (2/t^2 + 1/6)(1 - cos t) = sum over j >= 2 of (-1)^j t^2j / (2j)! (1/6 - 2/((2j+1)(2j+2))).
double linearOf(double t) {
    // At t = 1 the first two series terms are 1/240 = 0.0041667 and -0.0001819. The closed form
    // would reach the same small result by subtracting numbers near 1, and at t = 0 it would
    // divide by zero.
    if (std::fabs(t) < kSeriesLimit) {
        const double t2 = t * t;
        double power = t2 * t2 / 24.0;  // t^2j / (2j)!, j = 2
        double sum = 0.0;
        for (int j = 2; j < 40; ++j) {
            // k serves twice: it is the divisor in the bracket, and it takes (2j)! to (2j + 2)!
            // when power advances. For j = 2 it is 30, which makes the bracket 1/6 - 2/30 = 0.1.
            const double k = (2.0 * j + 1.0) * (2.0 * j + 2.0);
            const double add = (j % 2 == 0 ? power : -power) * (1.0 / 6.0 - 2.0 / k);
            sum += add;
            // The test is relative to the sum and includes equality, so t = 0 stops at once with 0
            // <= 0 and gives 0.
            if (std::fabs(add) <= 1e-17 * std::fabs(sum))
                break;
            power *= t2 / k;
        }
        return sum;
    }
    return 1.0 - (2.0 / (t * t) + 1.0 / 6.0) * (1.0 - std::cos(t));
}

// The spline form's series: t^6/60480 - t^8/2150400 + ..., coefficient j from the series of
// its sines and cosines.
const std::array<double, 30>& splineSeries() {
    // Built once, on the first call. Index j belongs to t^2j; entries 0 to 2 stay 0 because the
    // lower powers cancel in the closed form.
    static const std::array<double, 30> c = [] {
        std::array<double, 30> r{};
        // The largest index used is 2 * 30 + 1 = 61, from b(30) at j = 29. The coefficient array
        // can grow to 31 entries at most before this table has to grow too.
        std::array<double, 64> factorial{};
        factorial[0] = 1.0;
        for (std::size_t i = 1; i < factorial.size(); ++i)
            factorial[i] = factorial[i - 1] * double(i);
        // b(k) is the size of the t^2k coefficient in the bracket of splineOf's p, its sign left
        // to the loop below. The powers of 4 come from the half-angle sine and cosine.
        const auto b = [&](int k) {
            return 4.0 * (std::pow(4.0, -k) - 1.0) / factorial[std::size_t(2 * k + 1)] +
                   (1.0 - std::pow(4.0, 1 - k)) / factorial[std::size_t(2 * k)];
        };
        for (int j = 3; j < int(r.size()); ++j) {
            // p divides its bracket by t^2, so the t^2j coefficient needs b(j + 1). The second
            // part comes from the cosines of q. For j = 3 the two add to 2.6868e-5 - 4.3403e-5 =
            // -1.6535e-5, and the odd sign turns this into 1/60480.
            const double v = 2.0 * b(j + 1) + (2.0 / 15.0 * std::pow(4.0, -j) - 1.0 / 30.0) /
                                                  factorial[std::size_t(2 * j)];
            r[std::size_t(j)] = j % 2 == 0 ? v : -v;
        }
        return r;
    }();
    return c;
}

// Splits at kSeriesLimit as linearOf does, here starting at t^6 because that is the first power
// that survives. Doubling a small t therefore raises the term about 64 times, against 16 times for
// the linear form.
double splineOf(double t) {
    if (std::fabs(t) < kSeriesLimit) {
        const auto& c = splineSeries();
        const double t2 = t * t;
        double power = t2 * t2 * t2;
        double sum = 0.0;
        for (std::size_t j = 3; j < c.size(); ++j) {
            const double add = c[j] * power;
            sum += add;
            if (std::fabs(add) <= 1e-17 * std::fabs(sum))
                break;
            power *= t2;
        }
        return sum;
    }
    // The closed form is reached for |t| of 3 and more, so the divisions by t and t^2 have no zero
    // to meet. At t = 2 pi, p is 8/t^2 = 0.2026 and q is 7/30, which gives 0.328.
    const double c1 = std::cos(t), s1 = std::sin(t);
    const double c2 = std::cos(t / 2.0), s2 = std::sin(t / 2.0);
    const double p = ((2.0 * s2 - s1) * (4.0 / t) + (c1 + 3.0 - 4.0 * c2)) / (t * t);
    const double q = (2.0 / 15.0) * c2 + 2.0 / 5.0 - c1 / 30.0;
    return 0.5 - 2.0 * p + q;
}

// Replaces infinities as well as values that are not numbers. With the fallback 0 an overflowing
// row ends up as one that shows no text.
double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

const std::array<QString, 5>& frequencyUnitNames() {
    static const std::array<QString, 5> names = {QStringLiteral("Hz"), QStringLiteral("kHz"),
                                                 QStringLiteral("MHz"), QStringLiteral("GHz"),
                                                 QStringLiteral("THz")};
    return names;
}

// The order is tied to apertureTimeMultipliers: apertureMultiplier finds the position here and
// reads the factor there, so a change to one list has to be made in the other.
const std::array<QString, 8>& apertureUnitNames() {
    static const std::array<QString, 8> names = {
        QStringLiteral("Min"),  QStringLiteral("Sec"),  QStringLiteral("mSec"),
        QStringLiteral("uSec"), QStringLiteral("nSec"), QStringLiteral("pSec"),
        QStringLiteral("fSec"), QStringLiteral("aSec")};
    return names;
}

const std::array<double, 8>& apertureTimeMultipliers() {
    static const std::array<double, 8> m = {60.0, 1.0, 1e-3, 1e-6, 1e-9, 1e-12, 1e-15, 1e-18};
    return m;
}

void FillFrequencyUnitMultipliers(std::array<double, 6>& multipliers) {
    const double m[5] = {1.0, 1e3, 1e6, 1e9, 1e12};
    // Position i matches frequencyUnitNames, so index 2 is "MHz" with 1e6.
    for (int i = 0; i < 5; ++i)
        multipliers[std::size_t(i)] = m[i];
}

double frequencyMultiplier(const std::array<double, 6>& multipliers, int index) {
    if (index < 0 || index >= int(multipliers.size()))
        return 1.0;
    const double v = multipliers[std::size_t(index)];
    // A slot of the array that was not filled holds 0, which would wipe out any frequency
    // multiplied by it.
    return v == 0.0 ? 1.0 : v;
}

double apertureMultiplier(const QString& unit) {
    const auto& names = apertureUnitNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The match is exact and respects case: "mSec" gives 1e-3, "msec" falls through to 0.
        if (names[i] == unit)
            return apertureTimeMultipliers()[i];
    }
    return 0.0;
}

double componentAmplitude(const Sampling& sampling, int m, int i) {
    return entryOr(entryOr(sampling.bySlot, m).signalComponents, i).SignalComponentAmplitude;
}
double componentFrequency(const Sampling& sampling, int m, int i) {
    return entryOr(entryOr(sampling.bySlot, m).signalComponents, i).SignalComponentFrequency;
}
double componentPhase(const Sampling& sampling, int m, int i) {
    return entryOr(entryOr(sampling.bySlot, m).signalComponents, i).SignalComponentPhase;
}
bool componentIncluded(const Sampling& sampling, int m, int i) {
    return entryOr(entryOr(sampling.bySlot, m).signalComponents, i).SignalComponentIncluded != 0;
}
double rowEntry(const Sampling& sampling, int m, int row) {
    return entryOr(slotOf(sampling, m).rows, row).SamplingRowLimits;
}
QString rowEntryFormat(const Sampling& sampling, int m, int row) {
    return entryOr(slotOf(sampling, m).rows, row).SamplingRowLimitsFormat;
}
double rowUncertainty(const Sampling& sampling, int m, int row) {
    return entryOr(slotOf(sampling, m).rows, row).SamplingRowUncertainty;
}
double rowCoefficient(const Sampling& sampling, int m, int row) {
    return entryOr(slotOf(sampling, m).rows, row).SamplingRowCoefficient;
}
QString rowCoefficientFormat(const Sampling& sampling, int m, int row) {
    return entryOr(slotOf(sampling, m).rows, row).SamplingRowCoefficientFormat;
}
void setRowUncertainty(Sampling& sampling, int m, int row, double u) {
    entryOr(entryOr(sampling.bySlot, m).rows, row).SamplingRowUncertainty = u;
}
void setRowEntry(Sampling& sampling, int m, int row, double value, const QString& format) {
    SamplingRow& r = entryOr(entryOr(sampling.bySlot, m).rows, row);
    r.SamplingRowLimits = value;
    r.SamplingRowLimitsFormat = format;
}

// A sine of amplitude A has the mean square A^2/2. Included amplitudes 3 and 4 give sqrt(25/2) =
// 3.536. Frequency is not looked at, so an included component of frequency 0 counts here although
// signalSum skips it.
double RmsAmplitude(const Sampling& sampling, int m) {
    double s = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(sampling, m, i)) {
            const double a = componentAmplitude(sampling, m, i);
            s += a * a;
        }
    }
    return std::sqrt(std::fabs(s) / 2.0);
}

// Uses the same term function as signalSum, so a component's factor times A^2 agrees with its
// share of row 1 apart from the small-term cut. At x = 0.5 the factor is 1 - (2/pi^2 + 1/6) * 2 =
// 0.261.
double linearErrorFactor(double x) {
    return linearOf(std::min(x, 1.0) * kTwoPi);
}

double splineErrorFactor(double x) {
    return splineOf(std::min(x, 1.0) * kTwoPi);
}

// A slot out of range gives false without a refusal, an unknown model gives false with one, so the
// caller can tell the two apart. The refusal is returned, not shown here.
Refusable<bool> ComputeSignalSamplingUncertainty(Sampling& sampling, int m) {
    if (m < 0 || m >= int(sampling.size()))
        return {false, std::nullopt};
    const double fs = sampling[std::size_t(m)].SamplingRate;
    // A rate of 0 is a valid state that clears the result. Leaving here keeps f / fs in signalSum
    // from dividing by zero.
    if (!(fs > 0.0)) {
        sampling[std::size_t(m)].SignalSamplingUncertainty = 0.0;
        return {true, std::nullopt};
    }
    ui().setHourglass(true);
    const int model = sampling[std::size_t(m)].SignalErrorModel;
    bool applied = true;
    std::optional<Refusal> refusal;
    if (model == 0) {
        // One included component of amplitude 1 at half the sampling rate gives sqrt(0.261) =
        // 0.511.
        sampling[std::size_t(m)].SignalSamplingUncertainty =
            std::sqrt(std::fabs(signalSum(sampling, m, fs, linearOf)));
    } else if (model == 1) {
        sampling[std::size_t(m)].SignalSamplingUncertainty =
            std::sqrt(std::fabs(signalSum(sampling, m, fs, splineOf)));
    } else {
        applied = false;
        ui().setHourglass(false);
        // The original's box also has a Help button on context 190; the
        // message box of the services offers OK only.
        refusal = Refusal{QStringLiteral("Select Sampling Model"),
                          QStringLiteral("You need to select the sampling error model\r\n"
                                         "(Click Define Signal Characteristics)"),
                          MsgIcon::Exclamation};
    }
    ui().processEvents();
    ui().setHourglass(false);
    return {applied, refusal};
}

// Half of one quantization step, over sqrt(3). A full scale of 10 at 12 bits has the half step
// 10/8192 = 0.0012207 and gives 0.000705.
double QuantizationUncertainty(double fullScale, double bits) {
    if (!(bits > 0.0))
        return 0.0;
    return finiteOr(fullScale / std::pow(2.0, bits + 1.0) / std::sqrt(3.0), 0.0);
}

// The products of amplitude and frequency are combined as a root sum of squares. An aperture of 1
// ms with one component of amplitude 1 at 100 Hz gives 0.001 * 2 pi * 100 / sqrt(6) = 0.2565.
double ApertureUncertainty(const Sampling& sampling, int m) {
    const double ta = slotOf(sampling, m).ApertureTime;
    if (!(ta > 0.0))
        return 0.0;
    double s = 0.0;
    double largest = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        if (!componentIncluded(sampling, m, i))
            continue;
        const double af = componentAmplitude(sampling, m, i) * componentFrequency(sampling, m, i);
        s += af * af;
        // Kept beside the sum so that the second pass has a finite divisor if the squares
        // overflow.
        largest = std::max(largest, std::fabs(af));
    }
    double norm = std::sqrt(s);
    if (!std::isfinite(s) && std::isfinite(largest) && largest > 0.0) {
        // The squares pass the largest number where the products do not: the
        // norm scaled, so that the row is the large number it is and the
        // total refuses it, instead of a row of 0.
        double scaled = 0.0;
        for (int i = 0; i < kComponents; ++i) {
            if (!componentIncluded(sampling, m, i))
                continue;
            // Ratios are at most 1 in size, so their squares cannot overflow. A single product of
            // 1e200 squares to infinity, but here gives scaled = 1 and the norm 1e200.
            const double r =
                componentAmplitude(sampling, m, i) * componentFrequency(sampling, m, i) / largest;
            scaled += r * r;
        }
        norm = largest * std::sqrt(scaled);
    }
    const double u = ta * kTwoPi * norm / std::sqrt(6.0);
    // Infinity is let through on purpose of the total's overflow test; a result that is not a
    // number becomes 0.
    return std::isnan(u) ? 0.0 : u;
}

double ImpulseResponseUncertainty(const Sampling& sampling, int m, double previous) {
    // Evaluated in stored units: seconds, hertz and nominal amplitudes.
    impulse::ResponseInputs in;
    in.responseRate = slotOf(sampling, m).ImpulseTimeBase;
    in.aperture = slotOf(sampling, m).ApertureTime;
    const double fs = slotOf(sampling, m).SamplingRate;
    // A period of 0 stands for a rate that is not above 0, which avoids the division.
    in.samplePeriod = fs > 0.0 ? 1.0 / fs : 0.0;
    in.rms = RmsAmplitude(sampling, m);
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(sampling, m, i))
            in.included.push_back(
                {componentAmplitude(sampling, m, i), componentFrequency(sampling, m, i)});
    }
    // The previous value goes in by reference and is what comes back if the computation does not
    // assign a new one.
    double u = previous;
    impulse::ResponseUncertainty(in, u);
    return u;
}

// Hands the stored row 4 in as the previous value, so a run without a result writes the same
// number back. ShowSamplingResults reads the row but does not compute it, so this has to run
// before it when the inputs change.
void ComputeImpulseResponseUncertainty(Sampling& sampling, int m) {
    setRowUncertainty(sampling, m, 4,
                      ImpulseResponseUncertainty(sampling, m, rowUncertainty(sampling, m, 4)));
}

double SensingUncertainty(double limits, double confidencePct, double unitFactor) {
    if (limits == 0.0 || !(confidencePct > 0.0) || !UsableUnitFactor(unitFactor))
        return 0.0;
    // The two-sided confidence becomes a one-sided probability: 95 % gives (0.95 + 1)/2 = 0.975
    // and k of about 1.96. At 100 % the probability would be 1, whose quantile is infinite, so
    // sqrt(3) is taken instead.
    const double k = confidencePct >= 100.0 ? std::sqrt(3.0)
                                            : InvNorm((confidencePct / 100.0 + 1.0) / 2.0);
    if (!(k > 0.0) || !std::isfinite(k))
        return 0.0;
    // The limits are in uncertainty units; dividing by the factor brings the row into nominal
    // units like the others. Limits of 15 at 100 % with a factor of 1000 give 0.00866.
    return limits / k / unitFactor;
}

bool UsableUnitFactor(double unitFactor) {
    return std::isfinite(unitFactor) && unitFactor > 0.0;
}

const QString& unitFactorRefusalTitle() {
    static const QString title = QStringLiteral("Uncertainty Units");
    return title;
}

const QString& unitFactorRefusalText() {
    static const QString text = QStringLiteral(
        "The uncertainty units cannot be converted from \r\n"
        "the nominal units of the input.  \r\n\r\n"
        "The sampling uncertainties are not shown and the \r\n"
        "sensing row is not computed.  You need to choose \r\n"
        "other uncertainty units.");
    return text;
}

// Each relative limit is a percentage or parts per million by its flag. The three parts add
// linearly, not as squares: 0.1 % of a nominal input of 10 is 0.01, a fixed limit of 0.005 makes
// it 0.015, and a factor of 1000 gives 15.
double SensorLimits(const Sampling& sampling, int m, double unitFactor, double nominalInput) {
    const double r = slotOf(sampling, m).SensorReadingInPercent != 0 ? 0.01 : 1e-6;
    const double s = slotOf(sampling, m).SensorSignalInPercent != 0 ? 0.01 : 1e-6;
    return finiteOr(
        unitFactor * (r * slotOf(sampling, m).SensorPctReading * nominalInput +
                      slotOf(sampling, m).SensorFixedLimit +
                      s * slotOf(sampling, m).SensorPctSignal * RmsAmplitude(sampling, m)),
        0.0);
}

bool ApertureFits(double apertureSeconds, double rateHz) {
    // Equality fits: 0.5 s at 2 Hz gives exactly 1 and passes, 1 s at 2 Hz gives 2 and does not.
    return !(apertureSeconds * rateHz > 1.0);
}

std::optional<Refusal> CheckApertureWidth(double apertureSeconds, double rateHz) {
    if (ApertureFits(apertureSeconds, rateHz))
        return std::nullopt;
    return Refusal{QStringLiteral("Sampling Aperture"),
                   QStringLiteral("The sampling aperture cannot be wider than \r\n"
                                  "the period between samples.  \r\n\r\n"
                                  "You need to set a smaller aperture or a higher \r\n"
                                  "sampling rate."),
                   MsgIcon::Critical};
}

namespace {

// The row's format by the display rule alone; empty for a value not shown.
QString rowFormat(int row, double v, const QString& referenceFormat) {
    // An empty format is the signal to callers to show nothing, so they have to test for it before
    // formatting.
    if (v == 0.0 || !std::isfinite(v))
        return {};
    // A negative value lies below 1e-6 and is therefore scientific in most rows; in rows 1 and 4
    // it goes on to the decimal format. The upper bound is strict, so exactly 1e6 stays decimal.
    const bool small = (row == 1 || row == 4) ? (v > 0.0 && v < 1e-6) : v < 1e-6;
    if (small || v > 1e6)
        return kScientific;
    QString format = referenceFormat;
    FormatSignificant(v, referenceFormat, format);
    return format;
}

}  // namespace

QString RowValueText(int row, double v, const QString& referenceFormat) {
    const QString format = rowFormat(row, v, referenceFormat);
    return format.isEmpty() ? QString() : formatNumber(v, format);
}

QString RowUncertaintyText(int row, double v, const QString& referenceFormat) {
    const QString format = rowFormat(row, v, referenceFormat);
    return format.isEmpty() ? QString() : formatNumber(v, UncertaintyFormat(v, format));
}

QString ComputeSensorLimits(Sampling& sampling, int m, const SamplingContext& c) {
    // Limits in units that do not convert would overwrite the stored ones with 0.
    if (!UsableUnitFactor(c.unitFactor)) {
        // The stored entry is shown and SensorErrorLimits is left as it was.
        const double stored = rowEntry(sampling, m, 6);
        return stored > 0.0 ? formatNumber(stored, rowEntryFormat(sampling, m, 6)) : QString();
    }
    const double limits = SensorLimits(sampling, m, c.unitFactor, c.nominalInput);
    QString format = rowEntryFormat(sampling, m, 6);
    FormatSignificant(limits, kReference, format);
    QString shown;
    // The limits are the number computed or stored, never their rounded text.
    double value = 0.0;
    // While loading, a computed 0 must not erase limits saved earlier, so the row entry is kept
    // and its value used. Outside loading a computed 0 is a real result and overwrites the entry.
    if (c.loading && limits == 0.0) {
        const double stored = rowEntry(sampling, m, 6);
        if (stored > 0.0) {
            shown = formatNumber(stored, rowEntryFormat(sampling, m, 6));
            value = stored;
        }
    } else {
        setRowEntry(sampling, m, 6, limits, format);
        if (limits != 0.0)
            shown = formatNumber(limits, format);
        value = limits;
    }
    // ShowSamplingResults takes row 6 from this field, not from the row entry, so it has to follow
    // either branch above.
    if (m >= 0 && m < int(sampling.size()))
        sampling[std::size_t(m)].SensorErrorLimits = value;
    return shown;
}

SamplingResultTexts ShowSamplingResults(Sampling& sampling, int m, const SamplingContext& c) {
    SamplingResultTexts out;
    if (m < 0 || m >= int(sampling.size()))
        return out;
    const std::size_t s = std::size_t(m);
    out.unitFactorRefused = !UsableUnitFactor(c.unitFactor);
    // Nothing can be shown in units that do not convert: every text is empty.
    const double f = out.unitFactorRefused ? 0.0 : c.unitFactor;
    // The total shows as many decimals as the rows it combines show; a row
    // in exponent form has no decimals of that kind to give.
    int d = 4;
    // Sets a row's text and raises d when the text has more decimals: one showing 0.00012 takes d
    // from 4 to 5. Rows without text leave d alone, so the total must be formatted after the last
    // row.
    const auto show = [&](int row, double v, const QString& reference) {
        const QString format = rowFormat(row, v, reference);
        if (format.isEmpty())
            return;
        const QString shown = formatNumber(v, UncertaintyFormat(v, format));
        out.uncertainty[std::size_t(row)] = shown;
        if (!shown.contains(QLatin1Char('E'), Qt::CaseInsensitive))
            d = std::max(d, int(ControlDecimalPlaces(shown)));
    };
    // Row 1 shows what the signal computation left.
    show(1, sampling[s].SignalSamplingUncertainty * f, kReference);
    // Row 2.
    if (sampling[s].SignificantBits > 0.0) {
        const double u2 =
            QuantizationUncertainty(sampling[s].SamplingFullScale, sampling[s].SignificantBits);
        // Stored without the units factor, which is applied to the shown value alone; the total
        // below relies on rows in the same units.
        setRowUncertainty(sampling, m, 2, u2);
        ui().processEvents();
        show(2, u2 * f, kReference);
    } else {
        // Clears a result left from earlier settings, which would otherwise still enter the total.
        setRowUncertainty(sampling, m, 2, 0.0);
    }
    // Row 3.
    if (sampling[s].ApertureTime > 0.0) {
        const double u3 = ApertureUncertainty(sampling, m);
        setRowUncertainty(sampling, m, 3, u3);
        // The uncertainty gets at least as many decimals as the aperture entry beside it, and no
        // fewer than four.
        show(3, u3 * f, DecimalFormat(std::max(4, c.apertureEntryDecimals)));
    } else {
        setRowUncertainty(sampling, m, 3, 0.0);
    }
    // Rows 4 and 5 show what their worksheets stored.
    show(4, rowUncertainty(sampling, m, 4) * f, kReference);
    // Copied after show, which fills the text; the same holds for the noise entry below.
    out.impulseEntry = out.uncertainty[4];
    const double u5 = rowUncertainty(sampling, m, 5);
    sampling[s].SamplingNoiseUncertainty = u5;
    show(5, u5 * f, kReference);
    out.noiseEntry = out.uncertainty[5];
    // Row 6; limits that cannot be converted keep the row as stored, not 0.
    if (!out.unitFactorRefused) {
        // The factor divides here and multiplies again for display. With a factor of 1000, limits
        // of 15 at 100 % are stored as 0.00866 and shown as about 8.66.
        const double u6 =
            SensingUncertainty(sampling[s].SensorErrorLimits,
                               entryOr(slotOf(sampling, m).rows, 6).SamplingRowConfidence, f);
        setRowUncertainty(sampling, m, 6, u6);
        show(6, u6 * f, kReference);
    }
    // The total. Squares beyond the largest number give no total: the one
    // stored stays, for the worksheet to refuse the entry and go back.
    double sum = 0.0;
    // Each row is weighted by its coefficient before squaring. Two rows of 0.3 and 0.4 with
    // coefficients of 1, the others 0, give a total of 0.5.
    for (int i = 1; i <= 6; ++i) {
        const double cu = rowCoefficient(sampling, m, i) * rowUncertainty(sampling, m, i);
        sum += cu * cu;
    }
    out.totalOverflows = !std::isfinite(sum);
    // By now rows 2, 3 and, with a usable factor, 6 are stored and their texts filled; leaving
    // here holds back the total and its format alone.
    if (out.totalOverflows)
        return out;
    const double total = std::sqrt(std::fabs(sum));
    // Stored in nominal units even when the factor cannot be used; in that case v is 0 and the
    // text stays empty.
    sampling[s].SamplingTotalUncertainty = total;
    const double v = total * f;
    if (v != 0.0) {
        if (v < 1e-6 || v > 1e6) {
            out.total = formatNumber(v, kScientific);
        } else {
            const QString reference = DecimalFormat(d);
            QString format = reference;
            FormatSignificant(v, reference, format);
            out.total = formatNumber(v, format);
        }
    }
    // Set even when the total has no text. With no row texts d is still 4, so the format has four
    // decimals plus the extra digits.
    sampling[s].SamplingTotalFormat = DecimalFormat(d + c.extraTotalDigits);
    return out;
}

QString EntryText(const Sampling& sampling, int m, int row) {
    const double v = rowEntry(sampling, m, row);
    if (v == 0.0)
        return {};
    // Row 1, the sampling rate, is formatted without its stored format; the other rows use theirs.
    return formatNumber(v, row == 1 ? QString() : rowEntryFormat(sampling, m, row));
}

QString CoefficientText(const Sampling& sampling, int m, int row) {
    const double v = rowCoefficient(sampling, m, row);
    return v == 0.0 ? QString() : formatNumber(v, rowCoefficientFormat(sampling, m, row));
}

void FillReportTable(ReportTextTable& table, const SamplingReportInputs& in,
                     const SamplingResultTexts& r) {
    // These are upper bounds, giving rows 0 to 7 and columns 0 to 5. Row 0 and column 0 are not
    // written here.
    table.redim(7, 5);
    const auto put = [&table](int row, const QString& a, const QString& b, const QString& c,
                              const QString& d, const QString& e) {
        table[std::size_t(row)][1] = a;
        table[std::size_t(row)][2] = b;
        table[std::size_t(row)][3] = c;
        table[std::size_t(row)][4] = d;
        table[std::size_t(row)][5] = e;
    };
    put(1, QStringLiteral("SamplingRate"), in.rateEntry, in.rateUnits, r.uncertainty[1],
        in.coefficient[1]);
    // Full scale has no uncertainty of its own and takes a line to itself, so from here on report
    // row n + 1 shows the uncertainty of row n.
    put(2, QStringLiteral("SamplingFullScale"), in.fullScaleEntry, in.fullScaleUnits, {}, {});
    put(3, QStringLiteral("Significant Bits"), in.bitsEntry, {}, r.uncertainty[2],
        in.coefficient[2]);
    put(4, QStringLiteral("Aperture Time"), in.apertureEntry, in.apertureUnits, r.uncertainty[3],
        in.coefficient[3]);
    put(5, QStringLiteral("Impulse Response"), r.impulseEntry, in.uncertaintyUnits,
        r.uncertainty[4], in.coefficient[4]);
    put(6, QStringLiteral("Sampling Noise"), r.noiseEntry, in.uncertaintyUnits, r.uncertainty[5],
        in.coefficient[5]);
    put(7, QStringLiteral("Sensing"), in.sensingEntry, in.uncertaintyUnits, r.uncertainty[6],
        in.coefficient[6]);
}

void FillReportTableForSlot(Sampling& sampling, ReportTextTable& table, int m,
                            const SamplingContext& context, const QString& uncertaintyUnits) {
    SamplingContext c = context;
    // Set on a copy, leaving the caller's context unchanged. It makes ComputeSensorLimits keep
    // stored limits when the sensor settings compute to 0.
    c.loading = true;
    SamplingReportInputs in;
    // Has to come before ShowSamplingResults, which derives row 6 from the SensorErrorLimits set
    // here. Both calls write to the slot, so producing the report updates the tables.
    in.sensingEntry = ComputeSensorLimits(sampling, m, c);
    const SamplingResultTexts results = ShowSamplingResults(sampling, m, c);
    in.rateEntry = EntryText(sampling, m, 1);
    in.rateUnits = slotOf(sampling, m).SamplingRateUnits;
    in.fullScaleEntry = EntryText(sampling, m, 7);
    in.fullScaleUnits = slotOf(sampling, m).SamplingFullScaleUnits;
    in.bitsEntry = EntryText(sampling, m, 2);
    in.apertureEntry = EntryText(sampling, m, 3);
    // Apertures are held in seconds, so an entry without a named unit is labelled with the unit
    // whose multiplier is 1.
    in.apertureUnits = slotOf(sampling, m).ApertureTimeUnits.isEmpty()
                           ? QStringLiteral("Sec")
                           : slotOf(sampling, m).ApertureTimeUnits;
    in.uncertaintyUnits = uncertaintyUnits;
    for (int i = 1; i <= 6; ++i)
        in.coefficient[std::size_t(i)] = CoefficientText(sampling, m, i);
    FillReportTable(table, in, results);
}

}  // namespace sampling
