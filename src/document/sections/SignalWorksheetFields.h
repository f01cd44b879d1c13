#pragma once
// The signal, sampling and noise worksheet fields of one sampling slot, in the
// order both the analysis file and the module file keep them. The two files
// differ only around these runs (the sampling rows, where the total stands,
// how a noise name is written), so each file reads and writes those itself.
#include "document/sections/SectionReader.h"
#include "model/analysis/Sampling.h"

// One row of a slot's uncertainty table.
template <class Io>
void samplingRowFields(Io& io, SamplingRow& row) {
    io.line(row.SamplingRowLimits);
    io.line(row.SamplingRowLimitsFormat);
    io.line(row.SamplingRowConfidence);
    io.line(row.SamplingRowConfidenceFormat);
    io.line(row.SamplingRowUncertainty);
    io.line(row.SamplingRowUncertaintyFormat);
    io.line(row.SamplingRowCoefficient);
    io.line(row.SamplingRowCoefficientFormat);
}

// From the sampling noise uncertainty to the impulse amplitude.
template <class Io>
void samplingSlotFields(Io& io, SamplingSlot& s) {
    io.line(s.SamplingNoiseUncertainty);
    io.line(s.SamplingSpareText);
    io.line(s.SamplingSpareFrequency);
    io.line(s.SamplingSpareFrequencyFormat);
    io.line(s.SamplingSpareFrequencyUnits);
    io.line(s.SignificantBits);
    io.line(s.SamplingSpareLevel);
    io.line(s.SamplingSpareLevelUnits);
    io.line(s.ApertureTime);
    io.line(s.ApertureTimeUnits);
    io.line(s.TimeUnitFactor);
    io.line(s.SamplingRate);
    io.line(s.SamplingRateUnits);
    io.line(s.SignalSamplingUncertainty);
    io.line(s.SignalResultUnits);
    io.line(s.SignalResultUnitsIndex);
    io.line(s.SignalResultUnitFactor);
    io.line(s.SamplingFullScale);
    io.line(s.SamplingFullScaleUnits);
    io.line(s.ImpulseRmsAmplitude);
}

// The four other noise rows but their names, which the files write apart.
template <class Io>
void otherNoiseFields(Io& io, OtherNoiseRow& r) {
    io.line(r.OtherNoiseLimits);
    io.line(r.OtherNoiseLimitsFormat);
    io.line(r.OtherNoiseConfidence);
    io.line(r.OtherNoiseConfidenceFormat);
    io.line(r.OtherNoiseUncertainty);
    io.line(r.OtherNoiseCoefficient);
    io.line(r.OtherNoiseCoefficientFormat);
}

// From the noise bandwidth to the signal error model: the rest of the slot.
template <class Io>
void noiseAndSignalFields(Io& io, SamplingSlot& s) {
    io.line(s.NoiseBandwidth);
    io.line(s.NoiseBandwidthUnits);
    io.line(s.NoiseBandwidthUnitFactor);
    io.line(s.NoiseTemperature);
    io.line(s.NoiseTemperatureUnits);
    io.line(s.NoiseTemperatureUnitFactor);
    io.line(s.NoiseResistance);
    io.line(s.NoiseResistanceUnits);
    io.line(s.NoiseResistanceUnitFactor);
    io.line(s.NoiseCurrent);
    io.line(s.NoiseCurrentUnits);
    io.line(s.NoiseCurrentUnitFactor);
    io.line(s.NoiseSignalToNoiseRatio);
    io.line(s.ThermalNoise);
    io.line(s.ShotNoise);
    io.line(s.NoiseFromThermalShot);
    io.line(s.NoiseTermIncluded.at(1));
    io.line(s.NoiseTermIncluded.at(2));
    // A whole count, kept as a number by the noise worksheet.
    convertedLine<qint16>(io, s.NoiseJunctionCount);
    io.line(s.NoiseTotalUncertainty);
    // The typed input value takes the first spare value, its format and the
    // spare flag: earlier versions read and write them back untouched, and
    // their files hold 0 there, which means no typed input.
    io.line(s.SamplingInputValue);
    io.line(s.SamplingInputValueFormat);
    io.line(s.NoiseSpareValue2);
    io.line(s.NoiseSpareFormat2);
    io.line(s.SamplingInputValueEntered);
    io.line(s.ImpulseTimeBase);
    io.line(s.ImpulseResponseTime);
    io.line(s.ImpulsePlotLimit);
    io.line(s.ImpulseSpareValue);
    io.line(s.SensorFixedLimit);
    io.line(s.SensorFixedLimitFormat);
    io.line(s.SensorPctReading);
    io.line(s.SensorPctReadingFormat);
    io.line(s.SensorPctSignal);
    io.line(s.SensorPctSignalFormat);
    io.line(s.SensorReadingInPercent);
    io.line(s.SensorSignalInPercent);
    io.line(s.SensorOptionFlag);
    for (SignalComponent& c : s.signalComponents) {
        io.line(c.SignalComponentFrequency);
        io.line(c.SignalComponentAmplitude);
        io.line(c.SignalComponentPhase);
        io.line(c.SignalComponentIncluded);
    }
    io.line(s.SignalSpareValue);
    io.line(s.SignalPhaseUnits);
    io.line(s.SignalPlotEnabled);
    io.line(s.SignalUnitsIndex);
    io.line(s.SignalUnits);
    io.line(s.SignalSpareText);
    io.line(s.SignalUnitFactor);
    io.line(s.SignalFrequencyUnitsIndex);
    io.line(s.SamplingRateUnitsIndex);
    io.line(s.SignalSpareFlag);
    io.line(s.SignalSpareText2);
    io.line(s.SignalHarmonicMode);
    io.line(s.SignalErrorModel);
}
