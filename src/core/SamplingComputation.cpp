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

template <class Table>
auto cell(const Table& t, int i, int j) -> std::decay_t<decltype(t.at(i, j))> {
    return t.contains(i, j) ? t.at(i, j) : std::decay_t<decltype(t.at(i, j))>{};
}

template <class Array>
auto slot(const Array& a, int m) -> std::decay_t<decltype(a[0])> {
    return m >= 0 && m < int(a.size()) ? a[std::size_t(m)] : std::decay_t<decltype(a[0])>{};
}

// One pass over the components that count in row 1: included, frequency above 0.
template <class Term>
double signalSum(int m, double fs, Term term) {
    double s = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        const double f = componentFrequency(m, i);
        if (!(f > 0.0) || !componentIncluded(m, i))
            continue;
        double q = f / fs;
        if (q > 1.0)
            q = 1.0;
        const double a = componentAmplitude(m, i);
        const double t = a * a * term(q * kTwoPi);
        if (t > 1e-13)
            s += t;
    }
    return s;
}

double linearOf(double t) {
    return 1.0 - (2.0 / (t * t) + 1.0 / 6.0) * (1.0 - std::cos(t));
}

double splineOf(double t) {
    const double c1 = std::cos(t), s1 = std::sin(t);
    const double c2 = std::cos(t / 2.0), s2 = std::sin(t / 2.0);
    const double p = ((2.0 * s2 - s1) * (4.0 / t) + (c1 + 3.0 - 4.0 * c2)) / (t * t);
    const double q = (2.0 / 15.0) * c2 + 2.0 / 5.0 - c1 / 30.0;
    return 0.5 - 2.0 * p + q;
}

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

void FillFrequencyUnitMultipliers() {
    const double m[5] = {1.0, 1e3, 1e6, 1e9, 1e12};
    for (int i = 0; i < 5; ++i)
        FrequencyUnitMultipliers[std::size_t(i)] = m[i];
}

double frequencyMultiplier(int index) {
    if (index < 0 || index >= int(FrequencyUnitMultipliers.size()))
        return 1.0;
    const double v = FrequencyUnitMultipliers[std::size_t(index)];
    return v == 0.0 ? 1.0 : v;
}

double apertureMultiplier(const QString& unit) {
    const auto& names = apertureUnitNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == unit)
            return apertureTimeMultipliers()[i];
    }
    return 0.0;
}

double componentAmplitude(int m, int i) {
    return cell(SignalComponentAmplitude, m, i);
}
double componentFrequency(int m, int i) {
    return cell(SignalComponentFrequency, m, i);
}
double componentPhase(int m, int i) {
    return cell(SignalComponentPhase, m, i);
}
bool componentIncluded(int m, int i) {
    return cell(SignalComponentIncluded, m, i) != 0;
}
double rowEntry(int m, int row) {
    return cell(SamplingRowLimits, m, row);
}
QString rowEntryFormat(int m, int row) {
    return cell(SamplingRowLimitsFormat, m, row);
}
double rowUncertainty(int m, int row) {
    return cell(SamplingRowUncertainty, m, row);
}
double rowCoefficient(int m, int row) {
    return cell(SamplingRowCoefficient, m, row);
}
QString rowCoefficientFormat(int m, int row) {
    return cell(SamplingRowCoefficientFormat, m, row);
}
void setRowUncertainty(int m, int row, double u) {
    if (SamplingRowUncertainty.contains(m, row))
        SamplingRowUncertainty.at(m, row) = u;
}
void setRowEntry(int m, int row, double value, const QString& format) {
    if (SamplingRowLimits.contains(m, row))
        SamplingRowLimits.at(m, row) = value;
    if (SamplingRowLimitsFormat.contains(m, row))
        SamplingRowLimitsFormat.at(m, row) = format;
}

double RmsAmplitude(int m) {
    double s = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(m, i)) {
            const double a = componentAmplitude(m, i);
            s += a * a;
        }
    }
    return std::sqrt(std::fabs(s) / 2.0);
}

double linearErrorFactor(double x) {
    return linearOf(std::min(x, 1.0) * kTwoPi);
}

double splineErrorFactor(double x) {
    return splineOf(std::min(x, 1.0) * kTwoPi);
}

bool ComputeSignalSamplingUncertainty(int m) {
    if (m < 0 || m >= int(SignalSamplingUncertainty.size()))
        return false;
    const double fs = SamplingRate[std::size_t(m)];
    if (!(fs > 0.0)) {
        SignalSamplingUncertainty[std::size_t(m)] = 0.0;
        return true;
    }
    ui().setHourglass(true);
    const int model = SignalErrorModel[std::size_t(m)];
    bool applied = true;
    if (model == 0) {
        SignalSamplingUncertainty[std::size_t(m)] = std::sqrt(std::fabs(signalSum(m, fs, linearOf)));
    } else if (model == 1) {
        SignalSamplingUncertainty[std::size_t(m)] = std::sqrt(std::fabs(signalSum(m, fs, splineOf)));
    } else {
        applied = false;
        ui().setHourglass(false);
        // The original's box also has a Help button on context 190; the
        // message box of the services offers OK only.
        MsgBox(QStringLiteral("You need to select the sampling error model\r\n"
                              "(Click Define Signal Characteristics)"),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Select Sampling Model"));
    }
    ui().processEvents();
    ui().setHourglass(false);
    return applied;
}

double QuantizationUncertainty(double fullScale, double bits) {
    if (!(bits > 0.0))
        return 0.0;
    return finiteOr(fullScale / std::pow(2.0, bits + 1.0) / std::sqrt(3.0), 0.0);
}

double ApertureUncertainty(int m) {
    const double ta = slot(ApertureTime, m);
    if (!(ta > 0.0))
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < kComponents; ++i) {
        if (!componentIncluded(m, i))
            continue;
        const double af = componentAmplitude(m, i) * componentFrequency(m, i);
        s += af * af;
    }
    return finiteOr(ta * kTwoPi * std::sqrt(s) / std::sqrt(6.0), 0.0);
}

double ImpulseResponseUncertainty(int m, double previous) {
    // Evaluated in stored units: seconds, hertz and nominal amplitudes.
    impulse::ResponseInputs in;
    in.responseRate = slot(ImpulseTimeBase, m);
    in.aperture = slot(ApertureTime, m);
    const double fs = slot(SamplingRate, m);
    in.samplePeriod = fs > 0.0 ? 1.0 / fs : 0.0;
    in.rms = RmsAmplitude(m);
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(m, i))
            in.included.push_back({componentAmplitude(m, i), componentFrequency(m, i)});
    }
    double u = previous;
    impulse::ResponseUncertainty(in, u);
    return u;
}

void ComputeImpulseResponseUncertainty(int m) {
    setRowUncertainty(m, 4, ImpulseResponseUncertainty(m, rowUncertainty(m, 4)));
}

double SensingUncertainty(double limits, double confidencePct, double unitFactor) {
    if (limits == 0.0 || !(confidencePct > 0.0) || !(unitFactor > 0.0))
        return 0.0;
    const double k = confidencePct >= 100.0 ? std::sqrt(3.0)
                                            : InvNorm((confidencePct / 100.0 + 1.0) / 2.0);
    if (!(k > 0.0) || !std::isfinite(k))
        return 0.0;
    return limits / k / unitFactor;
}

double SensorLimits(int m, double unitFactor, double nominalInput) {
    const double r = slot(SensorReadingInPercent, m) != 0 ? 0.01 : 1e-6;
    const double s = slot(SensorSignalInPercent, m) != 0 ? 0.01 : 1e-6;
    return finiteOr(unitFactor * (r * slot(SensorPctReading, m) * nominalInput +
                                  slot(SensorFixedLimit, m) +
                                  s * slot(SensorPctSignal, m) * RmsAmplitude(m)),
                    0.0);
}

bool ApertureFits(double apertureSeconds, double rateHz) {
    return !(apertureSeconds * rateHz > 1.0);
}

bool CheckApertureWidth(double apertureSeconds, double rateHz) {
    if (ApertureFits(apertureSeconds, rateHz))
        return true;
    MsgBox(QStringLiteral("The sampling aperture cannot be wider than \r\n"
                          "the period between samples.  \r\n\r\n"
                          "You need to set a smaller aperture or a higher \r\n"
                          "sampling rate."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Sampling Aperture"));
    ErrorFlag = true;
    return false;
}

QString RowUncertaintyText(int row, double v, const QString& referenceFormat) {
    if (v == 0.0 || !std::isfinite(v))
        return {};
    const bool small = (row == 1 || row == 4) ? (v > 0.0 && v < 1e-6) : v < 1e-6;
    if (small || v > 1e6)
        return formatNumber(v, kScientific);
    QString format = referenceFormat;
    FormatSignificant(v, referenceFormat, format);
    return formatNumber(v, format);
}

QString ComputeSensorLimits(int m, const SamplingContext& c) {
    const double limits = SensorLimits(m, c.unitFactor, c.nominalInput);
    QString format = rowEntryFormat(m, 6);
    FormatSignificant(limits, kReference, format);
    QString shown;
    if (c.loading && limits == 0.0) {
        const double stored = rowEntry(m, 6);
        if (stored > 0.0)
            shown = formatNumber(stored, rowEntryFormat(m, 6));
    } else {
        setRowEntry(m, 6, limits, format);
        if (limits != 0.0)
            shown = formatNumber(limits, format);
    }
    if (m >= 0 && m < int(SensorErrorLimits.size()))
        SensorErrorLimits[std::size_t(m)] = ControlNumber(shown);
    return shown;
}

SamplingResultTexts ShowSamplingResults(int m, const SamplingContext& c) {
    SamplingResultTexts out;
    if (m < 0 || m >= int(SamplingTotalUncertainty.size()))
        return out;
    const std::size_t s = std::size_t(m);
    const double f = c.unitFactor;
    // Row 1 shows what the signal computation left.
    out.uncertainty[1] = RowUncertaintyText(1, SignalSamplingUncertainty[s] * f, kReference);
    // Row 2.
    if (SignificantBits[s] > 0.0) {
        const double u2 = QuantizationUncertainty(SamplingFullScale[s], SignificantBits[s]);
        setRowUncertainty(m, 2, u2);
        ui().processEvents();
        out.uncertainty[2] = RowUncertaintyText(2, u2 * f, kReference);
    } else {
        setRowUncertainty(m, 2, 0.0);
    }
    // Row 3.
    if (ApertureTime[s] > 0.0) {
        const double u3 = ApertureUncertainty(m);
        setRowUncertainty(m, 3, u3);
        out.uncertainty[3] =
            RowUncertaintyText(3, u3 * f, DecimalFormat(std::max(4, c.apertureEntryDecimals)));
    } else {
        setRowUncertainty(m, 3, 0.0);
    }
    // Rows 4 and 5 show what their worksheets stored.
    out.uncertainty[4] = RowUncertaintyText(4, rowUncertainty(m, 4) * f, kReference);
    out.impulseEntry = out.uncertainty[4];
    const double u5 = rowUncertainty(m, 5);
    SamplingNoiseUncertainty[s] = u5;
    out.uncertainty[5] = RowUncertaintyText(5, u5 * f, kReference);
    out.noiseEntry = out.uncertainty[5];
    // Row 6.
    const double u6 =
        SensingUncertainty(SensorErrorLimits[s], cell(SamplingRowConfidence, m, 6), f);
    setRowUncertainty(m, 6, u6);
    out.uncertainty[6] = RowUncertaintyText(6, u6 * f, kReference);
    // The total.
    double sum = 0.0;
    int d = 4;
    for (int i = 1; i <= 6; ++i) {
        const double cu = rowCoefficient(m, i) * rowUncertainty(m, i);
        sum += cu * cu;
        d = std::max(d, int(ControlDecimalPlaces(out.uncertainty[std::size_t(i)])));
    }
    const double total = finiteOr(std::sqrt(std::fabs(sum)), 0.0);
    SamplingTotalUncertainty[s] = total;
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
    SamplingTotalFormat[s] = DecimalFormat(d + c.extraTotalDigits);
    return out;
}

QString EntryText(int m, int row) {
    const double v = rowEntry(m, row);
    if (v == 0.0)
        return {};
    return formatNumber(v, row == 1 ? QString() : rowEntryFormat(m, row));
}

QString CoefficientText(int m, int row) {
    const double v = rowCoefficient(m, row);
    return v == 0.0 ? QString() : formatNumber(v, rowCoefficientFormat(m, row));
}

void FillReportTable(const SamplingReportInputs& in, const SamplingResultTexts& r) {
    ReportTable.redim(7, 5);
    const auto put = [](int row, const QString& a, const QString& b, const QString& c,
                        const QString& d, const QString& e) {
        ReportTable[std::size_t(row)][1] = a;
        ReportTable[std::size_t(row)][2] = b;
        ReportTable[std::size_t(row)][3] = c;
        ReportTable[std::size_t(row)][4] = d;
        ReportTable[std::size_t(row)][5] = e;
    };
    put(1, QStringLiteral("SamplingRate"), in.rateEntry, in.rateUnits, r.uncertainty[1],
        in.coefficient[1]);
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

void FillReportTableForSlot(int m, const SamplingContext& context,
                            const QString& uncertaintyUnits) {
    SamplingContext c = context;
    c.loading = true;
    SamplingReportInputs in;
    in.sensingEntry = ComputeSensorLimits(m, c);
    const SamplingResultTexts results = ShowSamplingResults(m, c);
    in.rateEntry = EntryText(m, 1);
    in.rateUnits = slot(SamplingRateUnits, m);
    in.fullScaleEntry = EntryText(m, 7);
    in.fullScaleUnits = slot(SamplingFullScaleUnits, m);
    in.bitsEntry = EntryText(m, 2);
    in.apertureEntry = EntryText(m, 3);
    in.apertureUnits = slot(ApertureTimeUnits, m).isEmpty() ? QStringLiteral("Sec")
                                                            : slot(ApertureTimeUnits, m);
    in.uncertaintyUnits = uncertaintyUnits;
    for (int i = 1; i <= 6; ++i)
        in.coefficient[std::size_t(i)] = CoefficientText(m, i);
    FillReportTable(in, results);
}

}  // namespace sampling
