#pragma once
// The signal, sampling and noise worksheet fields of one system slot, in the
// order both the analysis file and the module file keep them. The two files
// differ only around these runs (the sampling rows, where the total stands,
// how a noise name is written), so each file reads and writes those itself.
#include "document/sections/SectionReader.h"
#include "model/analysis/Analysis.h"

// From the sampling noise uncertainty to the impulse amplitude.
template <class Io>
void samplingSlotFields(Io& io, Analysis& a, int m) {
    io.line(a.SamplingNoiseUncertainty[m]);
    io.line(a.SamplingSpareText[m]);
    io.line(a.SamplingSpareFrequency[m]);
    io.line(a.SamplingSpareFrequencyFormat[m]);
    io.line(a.SamplingSpareFrequencyUnits[m]);
    io.line(a.SignificantBits[m]);
    io.line(a.SamplingSpareLevel[m]);
    io.line(a.SamplingSpareLevelUnits[m]);
    io.line(a.ApertureTime[m]);
    io.line(a.ApertureTimeUnits[m]);
    io.line(a.TimeUnitFactor[m]);
    io.line(a.SamplingRate[m]);
    io.line(a.SamplingRateUnits[m]);
    io.line(a.SignalSamplingUncertainty[m]);
    io.line(a.SignalResultUnits[m]);
    io.line(a.SignalResultUnitsIndex[m]);
    io.line(a.SignalResultUnitFactor[m]);
    io.line(a.SamplingFullScale[m]);
    io.line(a.SamplingFullScaleUnits[m]);
    io.line(a.ImpulseRmsAmplitude[m]);
}

// The four other noise rows but their names, which the files write apart.
template <class Io>
void otherNoiseFields(Io& io, Analysis& a, int m, int k) {
    io.line(a.OtherNoiseLimits.at(m, k));
    io.line(a.OtherNoiseLimitsFormat.at(m, k));
    io.line(a.OtherNoiseConfidence.at(m, k));
    io.line(a.OtherNoiseConfidenceFormat.at(m, k));
    io.line(a.OtherNoiseUncertainty.at(m, k));
    io.line(a.OtherNoiseCoefficient.at(m, k));
    io.line(a.OtherNoiseCoefficientFormat.at(m, k));
}

// From the noise bandwidth to the signal error model: the rest of the slot.
template <class Io>
void noiseAndSignalFields(Io& io, Analysis& a, int m) {
    io.line(a.NoiseBandwidth[m]);
    io.line(a.NoiseBandwidthUnits[m]);
    io.line(a.NoiseBandwidthUnitFactor[m]);
    io.line(a.NoiseTemperature[m]);
    io.line(a.NoiseTemperatureUnits[m]);
    io.line(a.NoiseTemperatureUnitFactor[m]);
    io.line(a.NoiseResistance[m]);
    io.line(a.NoiseResistanceUnits[m]);
    io.line(a.NoiseResistanceUnitFactor[m]);
    io.line(a.NoiseCurrent[m]);
    io.line(a.NoiseCurrentUnits[m]);
    io.line(a.NoiseCurrentUnitFactor[m]);
    io.line(a.NoiseSignalToNoiseRatio[m]);
    io.line(a.ThermalNoise[m]);
    io.line(a.ShotNoise[m]);
    io.line(a.NoiseFromThermalShot[m]);
    io.line(a.NoiseTermIncluded.at(m, 1));
    io.line(a.NoiseTermIncluded.at(m, 2));
    // A whole count, kept as a number by the noise worksheet.
    convertedLine<qint16>(io, a.NoiseJunctionCount[m]);
    io.line(a.NoiseTotalUncertainty[m]);
    io.line(a.NoiseSpareValue1[m]);
    io.line(a.NoiseSpareFormat1[m]);
    io.line(a.NoiseSpareValue2[m]);
    io.line(a.NoiseSpareFormat2[m]);
    io.line(a.NoiseSpareFlag[m]);
    io.line(a.ImpulseTimeBase[m]);
    io.line(a.ImpulseResponseTime[m]);
    io.line(a.ImpulsePlotLimit[m]);
    io.line(a.ImpulseSpareValue[m]);
    io.line(a.SensorFixedLimit[m]);
    io.line(a.SensorFixedLimitFormat[m]);
    io.line(a.SensorPctReading[m]);
    io.line(a.SensorPctReadingFormat[m]);
    io.line(a.SensorPctSignal[m]);
    io.line(a.SensorPctSignalFormat[m]);
    io.line(a.SensorReadingInPercent[m]);
    io.line(a.SensorSignalInPercent[m]);
    io.line(a.SensorOptionFlag[m]);
    for (int c = 0; c <= 11; ++c) {
        io.line(a.SignalComponentFrequency.at(m, c));
        io.line(a.SignalComponentAmplitude.at(m, c));
        io.line(a.SignalComponentPhase.at(m, c));
        io.line(a.SignalComponentIncluded.at(m, c));
    }
    io.line(a.SignalSpareValue[m]);
    io.line(a.SignalPhaseUnits[m]);
    io.line(a.SignalPlotEnabled[m]);
    io.line(a.SignalUnitsIndex[m]);
    io.line(a.SignalUnits[m]);
    io.line(a.SignalSpareText[m]);
    io.line(a.SignalUnitFactor[m]);
    io.line(a.SignalFrequencyUnitsIndex[m]);
    io.line(a.SamplingRateUnitsIndex[m]);
    io.line(a.SignalSpareFlag[m]);
    io.line(a.SignalSpareText2[m]);
    io.line(a.SignalHarmonicMode[m]);
    io.line(a.SignalErrorModel[m]);
}
