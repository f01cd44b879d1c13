#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

void readSystemResults(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.SystemName = in.readString();
    analysis.SystemDiagramFile = in.readString();
    analysis.ErrorEquationFile = in.readString();
    analysis.SystemEquationFile = in.readString();
    analysis.ModuleCount = r.count("the module count", 0, 13);
    analysis.SystemLimitValue = in.readDouble();
    analysis.SystemLimitFormat = in.readString();
    analysis.SystemDegFreedom = in.readDouble();
    analysis.SystemResultValue = in.readDouble();
    analysis.SystemResultFormat = in.readString();
    analysis.SystemConfidence = in.readDouble();
    analysis.SystemConfidenceFormat = in.readString();
    analysis.SystemOutputValue = in.readDouble();
    analysis.SystemOutputFormat = in.readString();
    analysis.SystemUncertainty = in.readDouble();
    analysis.SystemUncertaintyFormat = in.readString();
}

void readModuleValues(ItemReader& in, Analysis& analysis, int m) {
    analysis.SystemModuleTable.ModuleName[m] = in.readString();
    analysis.ModuleEquationRtf[m] = in.readString();
    analysis.ModuleActiveRowCount[m] = in.readInteger();
    analysis.SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    analysis.ModuleOutputUncertaintyFormat[m] = in.readString();
    analysis.ModuleRowCount[m] = in.readInteger();
    analysis.SystemModuleTable.ModuleOutputValue[m] = in.readDouble();
    analysis.ModuleOutputValueFormat[m] = in.readString();
    // The output uncertainty a second time; this one stands.
    analysis.SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    analysis.ModuleOutputUncertaintyFormat[m] = in.readString();
    analysis.ModuleCoefficient[m] = in.readDouble();
    analysis.ModuleCoefficientFormat[m] = in.readString();
    analysis.ModuleOutputParameter[m] = in.readString();
    analysis.ModuleOutputUnits[m] = in.readString();
    analysis.ModuleUncertaintyUnits[m] = in.readString();
    analysis.ModuleFactor[m] = in.readDouble();
    analysis.ModuleInputUncertainty[m] = in.readDouble();
    analysis.ModuleInputUncertaintyFormat[m] = in.readString();
    analysis.ModuleInputCoefficient[m] = in.readDouble();
    analysis.ModuleInputCoefficientFormat[m] = in.readString();
    analysis.ModuleInputComponent[m] = in.readDouble();
    analysis.ModuleInputComponentFormat[m] = in.readString();
    analysis.ModuleInputText[m] = in.readString();
    analysis.ModuleOutputDegFreedom[m] = in.readDouble();
}

void readParameterRow(SectionReader& r, Analysis& analysis, int m, int j) {
    ItemReader& in = r.in();
    analysis.ModuleParameterLabel.at(m, j) = in.readString();
    analysis.ModuleParameterLimits.at(m, j) = in.readDouble();
    analysis.ModuleParameterLimitsFormat.at(m, j) = in.readString();
    analysis.ModuleParameterConfidence.at(m, j) = in.readDouble();
    analysis.ModuleParameterConfidenceFormat.at(m, j) = in.readString();
    analysis.ModuleParameterCoefficient.at(m, j) = in.readDouble();
    analysis.ModuleParameterCoefficientFormat.at(m, j) = in.readString();
    analysis.ModuleParameterStdUncertainty.at(m, j) = in.readDouble();
    analysis.ModuleParameterStdUncertaintyFormat.at(m, j) = in.readString();
    analysis.ModuleParameterDescription.at(m, j) = in.readString();
    analysis.ModuleParameterName.at(m, j) = in.readString();
    analysis.ModuleParameterNominal.at(m, j) = in.readDouble();
    analysis.ModuleParameterNominalFormat.at(m, j) = in.readString();
    analysis.ModuleCoefficientEquationRtf.at(m, j) = in.readString();
    analysis.ModuleParameterUncertaintyEntered.at(m, j) = in.readInteger();
    analysis.ModuleParameterLimitsEntered.at(m, j) = in.readInteger();
    analysis.ModuleParameterNominalUnits.at(m, j) = in.readString();
    analysis.ModuleWorksheetFixedLimit.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetFixedLimitFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetMeasArea.at(m, j) = in.readString();
    analysis.ModuleWorksheetOffsetUnits.at(m, j) = in.readString();
    analysis.ModuleWorksheetUseMeanValue.at(m, j) = in.readInteger();
    analysis.ModuleWorksheetOption.at(m, j) = in.readInteger();
    analysis.ModuleWorksheetNoSamples.at(m, j) = in.readInteger();
    analysis.ModuleWorksheetSampleConfidence.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetSampleConfidenceFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetTStatistic.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetTStatisticFormat.at(m, j) = in.readString();
    analysis.ModuleParameterDegFreedom.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetMeasOption.at(m, j) = in.readInteger();
    analysis.ModuleWorksheetSampleSize.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetSampleMean.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetSampleMeanFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetStdDeviation.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetStdDeviationFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetMeanSigma.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetMeanSigmaFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetCorrection.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetCorrectionFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetSampleBase.at(m, j) = in.readInteger();
    analysis.ModuleWorksheetUnitFactor.at(m, j) = in.readDouble();
    // The fixed limit a second time; this pair stands.
    analysis.ModuleWorksheetFixedLimit.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetFixedLimitFormat.at(m, j) = in.readString();
    analysis.ModuleWorksheetConfidence.at(m, j) = in.readDouble();
    analysis.ModuleWorksheetConfidenceFormat.at(m, j) = in.readString();
    if (analysis.ModuleWorksheetConfidence.at(m, j) == 100.0)
        analysis.ModuleWorksheetDistribution.at(m, j) = QStringLiteral("Uniform");

    // The row's own count must fit its table in every version: a save writes
    // that many. Before 1.09 every row holds its fifty places, used or not.
    const qint64 count = roundedSampleCount(analysis.ModuleWorksheetSampleSize.at(m, j));
    r.check(count, "a module row's sample count", 0, analysis.ModuleWorksheetSampleCapacity, 6);
    const qint64 samples = versionFrom(analysis, 1.09f) ? count : 50;
    for (int s = 1; s <= samples; ++s) {
        analysis.ModuleWorksheetSamples.at(m, j, s) = in.readDouble();
        analysis.ModuleWorksheetSampleFlags.at(m, j, s) = in.readInteger();
        analysis.ModuleWorksheetSampleTexts.at(m, j, s) = in.readString();
    }
    for (int t = 0; t <= 2; ++t) {
        analysis.ModuleWorksheetReferenceNames.at(m, j, t) = in.readString();
        analysis.ModuleWorksheetReferenceValues.at(m, j, t) = in.readDouble();
        analysis.ModuleWorksheetReferenceFormats.at(m, j, t) = in.readString();
        analysis.ModuleWorksheetPctValues.at(m, j, t) = in.readDouble();
        analysis.ModuleWorksheetPctFormats.at(m, j, t) = in.readString();
        analysis.ModuleWorksheetPctUnits.at(m, j, t) = in.readString();
    }
}

void readInputRow(ItemReader& in, Analysis& analysis, int m) {
    analysis.ModuleParameterDescription.at(m, 31) = in.readString();
    analysis.ModuleParameterName.at(m, 31) = in.readString();
    analysis.ModuleParameterNominal.at(m, 31) = in.readDouble();
    analysis.ModuleParameterNominalFormat.at(m, 31) = in.readString();
    analysis.ModuleParameterNominalUnits.at(m, 31) = in.readString();
}

void readComputationWorksheet(SectionReader& r, Analysis& analysis, int m) {
    ItemReader& in = r.in();
    analysis.ComputationRowCount[m] = r.count("a computation row count", -32768, 30, 20);
    for (int i = 1; i <= analysis.ComputationRowCount[m]; ++i) {
        analysis.ComputationDescription.at(m, i) = in.readString();
        analysis.ComputationTypicalValue.at(m, i) = in.readDouble();
        analysis.ComputationTypicalValueFormat.at(m, i) = in.readString();
        analysis.ComputationCalcCount.at(m, i) = in.readDouble();
        analysis.ComputationCalcCountFormat.at(m, i) = in.readString();
        analysis.ComputationDecimalDigits.at(m, i) = in.readInteger();
        analysis.ComputationUncertainty.at(m, i) = in.readDouble();
        analysis.ComputationUncertaintyFormat.at(m, i) = in.readString();
        analysis.ComputationCoefficient.at(m, i) = in.readDouble();
        analysis.ComputationCoefficientFormat.at(m, i) = in.readString();
    }
    analysis.ComputationTotalUncertainty[m] = in.readDouble();
    analysis.ComputationTotalFormat[m] = in.readString();
}

// A main row that older files took from a worksheet's total: 95 % limits of
// the normal distribution (the row has no degrees of freedom).
void rowFromWorksheetTotal(Analysis& analysis, int row, double u, const QString& format) {
    analysis.ErrorSourceStdUncertainty[row] = u;
    analysis.ErrorSourceStdUncertaintyFormat[row] = format;
    analysis.ErrorSourceLimits[row] = tOrNormalCoverageFactor(0.95, 0.0) * u;
    analysis.ErrorSourceLimitsFormat[row] = format;
    analysis.ErrorSourceLimitsDigits[row] = DecimalPlacesOf(format);
    analysis.ErrorSourceLimitsPrecision[row] = 0;
    analysis.ErrorSourceConfidence[row] = 95.0;
    analysis.ErrorSourceConfidencePrecision[row] = 0;
    analysis.ErrorSourceConfidenceDigits[row] = 2;
    analysis.ErrorSourceConfidenceFormat[row] = QStringLiteral("##0.00");
}

void readSamplingWorksheet(ItemReader& in, SamplingSlot& slot) {
    for (int i = 1; i <= 8; ++i) {
        slot.rows.at(i).SamplingRowLimits = in.readDouble();
        slot.rows.at(i).SamplingRowLimitsFormat = in.readString();
        slot.rows.at(i).SamplingRowConfidence = in.readDouble();
        slot.rows.at(i).SamplingRowConfidenceFormat = in.readString();
        slot.rows.at(i).SamplingRowUncertainty = in.readDouble();
        slot.rows.at(i).SamplingRowUncertaintyFormat = in.readString();
        slot.rows.at(i).SamplingRowCoefficient = in.readDouble();
        slot.rows.at(i).SamplingRowCoefficientFormat = in.readString();
    }
    slot.SamplingNoiseUncertainty = in.readDouble();
    slot.SamplingSpareText = in.readString();
    slot.SamplingSpareFrequency = in.readDouble();
    slot.SamplingSpareFrequencyFormat = in.readString();
    slot.SamplingSpareFrequencyUnits = in.readString();
    slot.SignificantBits = in.readDouble();
    slot.SamplingSpareLevel = in.readDouble();
    slot.SamplingSpareLevelUnits = in.readString();
    slot.ApertureTime = in.readDouble();
    slot.ApertureTimeUnits = in.readString();
    slot.TimeUnitFactor = in.readDouble();
    slot.SamplingRate = in.readDouble();
    slot.SamplingRateUnits = in.readString();
    slot.SignalSamplingUncertainty = in.readDouble();
    slot.SignalResultUnits = in.readString();
    slot.SignalResultUnitsIndex = in.readInteger();
    slot.SignalResultUnitFactor = in.readDouble();
    slot.SamplingFullScale = in.readDouble();
    slot.SamplingFullScaleUnits = in.readString();
    slot.ImpulseRmsAmplitude = in.readDouble();
    slot.SamplingTotalUncertainty = in.readDouble();
    slot.SamplingTotalFormat = in.readString();
    slot.SignalFrequencyUnits = in.readString();
    slot.SignalFrequencyUnitFactor = in.readDouble();
    slot.SensorErrorLimits = in.readDouble();
    for (int n = 1; n <= 4; ++n) {
        slot.otherNoise.at(n).OtherNoiseName = in.readString();
        slot.otherNoise.at(n).OtherNoiseLimits = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseLimitsFormat = in.readString();
        slot.otherNoise.at(n).OtherNoiseConfidence = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseConfidenceFormat = in.readString();
        slot.otherNoise.at(n).OtherNoiseUncertainty = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseCoefficient = in.readDouble();
        slot.otherNoise.at(n).OtherNoiseCoefficientFormat = in.readString();
    }
    slot.NoiseBandwidth = in.readDouble();
    slot.NoiseBandwidthUnits = in.readString();
    slot.NoiseBandwidthUnitFactor = in.readDouble();
    slot.NoiseTemperature = in.readDouble();
    slot.NoiseTemperatureUnits = in.readString();
    slot.NoiseTemperatureUnitFactor = in.readDouble();
    slot.NoiseResistance = in.readDouble();
    slot.NoiseResistanceUnits = in.readString();
    slot.NoiseResistanceUnitFactor = in.readDouble();
    slot.NoiseCurrent = in.readDouble();
    slot.NoiseCurrentUnits = in.readString();
    slot.NoiseCurrentUnitFactor = in.readDouble();
    slot.NoiseSignalToNoiseRatio = in.readDouble();
    slot.ThermalNoise = in.readDouble();
    slot.ShotNoise = in.readDouble();
    slot.NoiseFromThermalShot = in.readInteger();
    slot.NoiseTermIncluded.at(1) = in.readInteger();
    slot.NoiseTermIncluded.at(2) = in.readInteger();
    slot.NoiseJunctionCount = in.readInteger();
    slot.NoiseTotalUncertainty = in.readDouble();
    slot.NoiseSpareValue1 = in.readDouble();
    slot.NoiseSpareFormat1 = in.readString();
    slot.NoiseSpareValue2 = in.readDouble();
    slot.NoiseSpareFormat2 = in.readString();
    slot.NoiseSpareFlag = in.readInteger();
    slot.ImpulseTimeBase = in.readDouble();
    slot.ImpulseResponseTime = in.readDouble();
    slot.ImpulsePlotLimit = in.readDouble();
    slot.ImpulseSpareValue = in.readDouble();
    slot.SensorFixedLimit = in.readDouble();
    slot.SensorFixedLimitFormat = in.readString();
    slot.SensorPctReading = in.readDouble();
    slot.SensorPctReadingFormat = in.readString();
    slot.SensorPctSignal = in.readDouble();
    slot.SensorPctSignalFormat = in.readString();
    in.readDouble();
    in.readString();
    slot.SensorReadingInPercent = in.readInteger();
    slot.SensorSignalInPercent = in.readInteger();
    slot.SensorOptionFlag = in.readInteger();
    for (int c = 0; c <= 11; ++c) {
        slot.signalComponents.at(c).SignalComponentFrequency = in.readDouble();
        slot.signalComponents.at(c).SignalComponentAmplitude = in.readDouble();
        slot.signalComponents.at(c).SignalComponentPhase = in.readDouble();
        slot.signalComponents.at(c).SignalComponentIncluded = in.readInteger();
    }
    slot.SignalSpareValue = in.readDouble();
    slot.SignalPhaseUnits = in.readString();
    slot.SignalPlotEnabled = in.readInteger();
    slot.SignalUnitsIndex = in.readInteger();
    slot.SignalUnits = in.readString();
    slot.SignalSpareText = in.readString();
    slot.SignalUnitFactor = in.readDouble();
    slot.SignalFrequencyUnitsIndex = in.readInteger();
    slot.SamplingRateUnitsIndex = in.readInteger();
    slot.SignalSpareFlag = in.readInteger();
    slot.SignalSpareText2 = in.readString();
    slot.SignalHarmonicMode = in.readInteger();
    slot.SignalErrorModel = in.readInteger();
}

}  // namespace

void readObsoleteSystemModel(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    readSystemResults(r, analysis);
    const bool older = !versionFrom(analysis, 1.09f);
    if (older)
        analysis.ModuleWorksheetSampleCapacity = 50;
    else
        analysis.ModuleWorksheetSampleCapacity = r.count("the module sample capacity", 0, 32767);
    const int capacity = analysis.ModuleWorksheetSampleCapacity;
    analysis.ModuleWorksheetSamples.redim(13, 30, capacity);
    analysis.ModuleWorksheetSampleFlags.redim(13, 30, capacity);
    analysis.ModuleWorksheetSampleTexts.redim(13, 30, capacity);

    const int modules = analysis.ModuleCount;
    for (int m = 1; m <= modules; ++m) {
        readModuleValues(in, analysis, m);
        for (int j = 1; j <= 30; ++j)
            readParameterRow(r, analysis, m, j);
        readInputRow(in, analysis, m);
    }
    for (int m = 1; m <= modules; ++m)
        readComputationWorksheet(r, analysis, m);
    if (older) {
        rowFromWorksheetTotal(analysis, 8, analysis.ComputationTotalUncertainty[12],
                              analysis.ComputationTotalFormat[12]);
        qint16 t[5];
        for (int k = 1; k <= 4; ++k)
            t[k] = in.readInteger();
        analysis.IncludeInTotal[8] = t[2] != 0;
        analysis.IncludeInTotal[7] = t[1] != 0;
        analysis.IncludeInTotal[6] = t[3] != 0;
    }
    for (int m = 1; m <= modules; ++m)
        readSamplingWorksheet(in, analysis.sampling[m]);
    if (older)
        rowFromWorksheetTotal(analysis, 7, analysis.sampling[12].SamplingTotalUncertainty,
                              analysis.sampling[12].SamplingTotalFormat);
}
