#pragma once
// The digital sampling worksheets of the module slots 0 to 13: the data
// acquisition, noise, impulse, sensor and signal worksheets of a slot. The
// member initialisers are the values of a fresh analysis; resetValues() gives
// what a reset of the worksheets or of a module slot leaves, which differs.
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

// One row of a slot's uncertainty table: rows 1 to 10, row 0 unused.
struct SamplingRow {
    double SamplingRowLimits = 0.0;
    QString SamplingRowLimitsFormat;
    double SamplingRowUncertainty = 0.0;
    QString SamplingRowUncertaintyFormat;
    double SamplingRowConfidence = 0.0;
    QString SamplingRowConfidenceFormat;
    double SamplingRowCoefficient = 0.0;
    QString SamplingRowCoefficientFormat;

    bool operator==(const SamplingRow&) const = default;
};

// One of the noise worksheet's other noise sources, 1 to 4; 0 unused.
struct OtherNoiseRow {
    QString OtherNoiseName;
    double OtherNoiseLimits = 0.0;
    QString OtherNoiseLimitsFormat;
    double OtherNoiseConfidence = 0.0;
    QString OtherNoiseConfidenceFormat;
    double OtherNoiseCoefficient = 0.0;
    QString OtherNoiseCoefficientFormat;
    double OtherNoiseUncertainty = 0.0;

    bool operator==(const OtherNoiseRow&) const = default;
};

// One component of the signal worksheet, 0 (the fundamental) to 11.
struct SignalComponent {
    double SignalComponentFrequency = 0.0;
    double SignalComponentAmplitude = 0.0;
    double SignalComponentPhase = 0.0;
    qint16 SignalComponentIncluded = 0;

    bool operator==(const SignalComponent&) const = default;
};

struct SamplingSlot {
    double SamplingTotalUncertainty = 0.0;
    QString SamplingTotalFormat;
    std::array<SamplingRow, 11> rows{};
    double SamplingNoiseUncertainty = 0.0;
    double SignificantBits = 0.0;
    double SamplingSpareLevel = 0.0;
    double ApertureTime = 0.0;
    double SamplingRate = 0.0;
    double SignalSamplingUncertainty = 0.0;
    double SamplingFullScale = 0.0;
    double ImpulseRmsAmplitude = 0.0;
    double SensorErrorLimits = 0.0;
    double SamplingSpareFrequency = 0.0;
    QString SamplingSpareFrequencyFormat;
    QString SamplingSpareFrequencyUnits;
    QString SamplingRateUnits;
    QString SignalFrequencyUnits;
    QString SamplingSpareLevelUnits;
    QString ApertureTimeUnits;
    double TimeUnitFactor = 0.0;
    double SignalResultUnitFactor = 0.0;
    double SignalFrequencyUnitFactor = 0.0;
    double SignalUnitFactor = 0.0;
    QString SamplingSpareText;
    QString SignalResultUnits;
    QString SamplingFullScaleUnits;
    QString SignalUnits;
    QString SignalSpareText;
    QString SignalSpareText2;
    qint16 SignalResultUnitsIndex = 0;
    qint16 SignalUnitsIndex = 0;
    qint16 SignalFrequencyUnitsIndex = 0;
    qint16 SamplingRateUnitsIndex = 0;
    std::array<OtherNoiseRow, 5> otherNoise{};
    double NoiseBandwidth = 0.0;
    double NoiseTemperature = 0.0;
    double NoiseResistance = 0.0;
    double NoiseCurrent = 0.0;
    QString NoiseBandwidthUnits;
    QString NoiseTemperatureUnits;
    QString NoiseResistanceUnits;
    QString NoiseCurrentUnits;
    double NoiseBandwidthUnitFactor = 0.0;
    double NoiseTemperatureUnitFactor = 0.0;
    double NoiseResistanceUnitFactor = 0.0;
    double NoiseCurrentUnitFactor = 0.0;
    double NoiseSignalToNoiseRatio = 0.0;
    double ThermalNoise = 0.0;
    double ShotNoise = 0.0;
    double NoiseJunctionCount = 0.0;
    double NoiseTotalUncertainty = 0.0;
    qint16 NoiseFromThermalShot = 0;
    // 1 the thermal, 2 the shot noise term; 0 unused.
    std::array<qint16, 3> NoiseTermIncluded{};
    // The input value typed into the digital sampling worksheet's header for
    // this slot, used instead of the module's output once entered (-1): the
    // rows were computed with it, so it is saved with them.
    double SamplingInputValue = 0.0;
    QString SamplingInputValueFormat;
    qint16 SamplingInputValueEntered = 0;
    double NoiseSpareValue2 = 0.0;
    QString NoiseSpareFormat2;
    double ImpulseTimeBase = 0.0;
    double ImpulseResponseTime = 0.0;
    double ImpulsePlotLimit = 0.0;
    double ImpulseSpareValue = 0.0;
    double SensorFixedLimit = 0.0;
    QString SensorFixedLimitFormat;
    double SensorPctReading = 0.0;
    QString SensorPctReadingFormat;
    double SensorPctSignal = 0.0;
    QString SensorPctSignalFormat;
    qint16 SensorReadingInPercent = 0;
    qint16 SensorSignalInPercent = 0;
    qint16 SensorOptionFlag = 0;
    std::array<SignalComponent, 12> signalComponents{};
    double SignalSpareValue = 0.0;
    qint16 SignalPlotEnabled = 0;
    qint16 SignalSpareFlag = 0;
    qint16 SignalHarmonicMode = 0;
    qint16 SignalErrorModel = 0;
    QString SignalPhaseUnits;

    // A slot as a reset leaves it: formats, units and unit factors set, the
    // option flags on (-1), every row (row 0 too) likewise.
    static SamplingSlot resetValues() {
        const QString f3 = QStringLiteral("#,##0.000");
        SamplingSlot s;
        s.SamplingTotalFormat = QStringLiteral("#,##0.0000");
        for (SamplingRow& r : s.rows) {
            r.SamplingRowLimitsFormat = f3;
            r.SamplingRowUncertaintyFormat = f3;
            r.SamplingRowConfidenceFormat = QStringLiteral("#,##0.00");
            r.SamplingRowCoefficient = 1.0;
            r.SamplingRowCoefficientFormat = QStringLiteral("#,##0.0");
        }
        s.SamplingSpareFrequencyFormat = f3;
        s.SamplingSpareFrequencyUnits = QStringLiteral("Hz");
        s.SamplingRateUnits = QStringLiteral("Hz");
        s.SignalFrequencyUnits = QStringLiteral("Hz");
        s.SamplingSpareLevelUnits = QStringLiteral("dB");
        s.ApertureTimeUnits = QStringLiteral("uSec");
        s.TimeUnitFactor = 1.0;
        s.SignalResultUnitFactor = 1.0;
        s.SignalFrequencyUnitFactor = 1.0;
        s.SignalUnitFactor = 1.0;
        for (OtherNoiseRow& r : s.otherNoise) {
            r.OtherNoiseLimitsFormat = f3;
            r.OtherNoiseConfidenceFormat = f3;
            r.OtherNoiseCoefficientFormat = f3;
        }
        s.NoiseBandwidthUnitFactor = 1.0;
        s.NoiseTemperatureUnitFactor = 1.0;
        s.NoiseResistanceUnitFactor = 1.0;
        s.NoiseCurrentUnitFactor = 1.0;
        s.NoiseFromThermalShot = -1;
        s.SamplingInputValueFormat = f3;
        s.NoiseSpareFormat2 = f3;
        s.SensorFixedLimitFormat = f3;
        s.SensorPctReadingFormat = f3;
        s.SensorPctSignalFormat = f3;
        s.SensorReadingInPercent = -1;
        s.SensorSignalInPercent = -1;
        s.SensorOptionFlag = -1;
        s.SignalPhaseUnits = QStringLiteral("Deg");
        return s;
    }

    bool operator==(const SamplingSlot&) const = default;
};

// Entry i of an array of rows or slots; outside it, an empty entry (written
// to, a scratch entry that forgets what it was given).
template <class Row, std::size_t N>
const Row& entryOr(const std::array<Row, N>& rows, int i) {
    static const Row none{};
    return i >= 0 && std::size_t(i) < N ? rows[std::size_t(i)] : none;
}
template <class Row, std::size_t N>
Row& entryOr(std::array<Row, N>& rows, int i) {
    if (i >= 0 && std::size_t(i) < N)
        return rows[std::size_t(i)];
    static Row scratch;
    scratch = Row{};
    return scratch;
}

// The slots 0 to 13, indexed as the module slots are; an index outside them
// throws std::out_of_range.
struct Sampling {
    std::array<SamplingSlot, 14> bySlot{};

    SamplingSlot& operator[](std::size_t m) { return bySlot.at(m); }
    const SamplingSlot& operator[](std::size_t m) const { return bySlot.at(m); }
    static constexpr std::size_t size() { return 14; }

    bool operator==(const Sampling&) const = default;
};
