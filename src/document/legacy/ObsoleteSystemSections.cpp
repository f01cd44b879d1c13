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

void readSamplingWorksheet(ItemReader& in, Analysis& analysis, int m) {
    for (int i = 1; i <= 8; ++i) {
        analysis.SamplingRowLimits.at(m, i) = in.readDouble();
        analysis.SamplingRowLimitsFormat.at(m, i) = in.readString();
        analysis.SamplingRowConfidence.at(m, i) = in.readDouble();
        analysis.SamplingRowConfidenceFormat.at(m, i) = in.readString();
        analysis.SamplingRowUncertainty.at(m, i) = in.readDouble();
        analysis.SamplingRowUncertaintyFormat.at(m, i) = in.readString();
        analysis.SamplingRowCoefficient.at(m, i) = in.readDouble();
        analysis.SamplingRowCoefficientFormat.at(m, i) = in.readString();
    }
    analysis.SamplingNoiseUncertainty[m] = in.readDouble();
    analysis.SamplingSpareText[m] = in.readString();
    analysis.SamplingSpareFrequency[m] = in.readDouble();
    analysis.SamplingSpareFrequencyFormat[m] = in.readString();
    analysis.SamplingSpareFrequencyUnits[m] = in.readString();
    analysis.SignificantBits[m] = in.readDouble();
    analysis.SamplingSpareLevel[m] = in.readDouble();
    analysis.SamplingSpareLevelUnits[m] = in.readString();
    analysis.ApertureTime[m] = in.readDouble();
    analysis.ApertureTimeUnits[m] = in.readString();
    analysis.TimeUnitFactor[m] = in.readDouble();
    analysis.SamplingRate[m] = in.readDouble();
    analysis.SamplingRateUnits[m] = in.readString();
    analysis.SignalSamplingUncertainty[m] = in.readDouble();
    analysis.SignalResultUnits[m] = in.readString();
    analysis.SignalResultUnitsIndex[m] = in.readInteger();
    analysis.SignalResultUnitFactor[m] = in.readDouble();
    analysis.SamplingFullScale[m] = in.readDouble();
    analysis.SamplingFullScaleUnits[m] = in.readString();
    analysis.ImpulseRmsAmplitude[m] = in.readDouble();
    analysis.SamplingTotalUncertainty[m] = in.readDouble();
    analysis.SamplingTotalFormat[m] = in.readString();
    analysis.SignalFrequencyUnits[m] = in.readString();
    analysis.SignalFrequencyUnitFactor[m] = in.readDouble();
    analysis.SensorErrorLimits[m] = in.readDouble();
    for (int n = 1; n <= 4; ++n) {
        analysis.OtherNoiseName.at(m, n) = in.readString();
        analysis.OtherNoiseLimits.at(m, n) = in.readDouble();
        analysis.OtherNoiseLimitsFormat.at(m, n) = in.readString();
        analysis.OtherNoiseConfidence.at(m, n) = in.readDouble();
        analysis.OtherNoiseConfidenceFormat.at(m, n) = in.readString();
        analysis.OtherNoiseUncertainty.at(m, n) = in.readDouble();
        analysis.OtherNoiseCoefficient.at(m, n) = in.readDouble();
        analysis.OtherNoiseCoefficientFormat.at(m, n) = in.readString();
    }
    analysis.NoiseBandwidth[m] = in.readDouble();
    analysis.NoiseBandwidthUnits[m] = in.readString();
    analysis.NoiseBandwidthUnitFactor[m] = in.readDouble();
    analysis.NoiseTemperature[m] = in.readDouble();
    analysis.NoiseTemperatureUnits[m] = in.readString();
    analysis.NoiseTemperatureUnitFactor[m] = in.readDouble();
    analysis.NoiseResistance[m] = in.readDouble();
    analysis.NoiseResistanceUnits[m] = in.readString();
    analysis.NoiseResistanceUnitFactor[m] = in.readDouble();
    analysis.NoiseCurrent[m] = in.readDouble();
    analysis.NoiseCurrentUnits[m] = in.readString();
    analysis.NoiseCurrentUnitFactor[m] = in.readDouble();
    analysis.NoiseSignalToNoiseRatio[m] = in.readDouble();
    analysis.ThermalNoise[m] = in.readDouble();
    analysis.ShotNoise[m] = in.readDouble();
    analysis.NoiseFromThermalShot[m] = in.readInteger();
    analysis.NoiseTermIncluded.at(m, 1) = in.readInteger();
    analysis.NoiseTermIncluded.at(m, 2) = in.readInteger();
    analysis.NoiseJunctionCount[m] = in.readInteger();
    analysis.NoiseTotalUncertainty[m] = in.readDouble();
    analysis.NoiseSpareValue1[m] = in.readDouble();
    analysis.NoiseSpareFormat1[m] = in.readString();
    analysis.NoiseSpareValue2[m] = in.readDouble();
    analysis.NoiseSpareFormat2[m] = in.readString();
    analysis.NoiseSpareFlag[m] = in.readInteger();
    analysis.ImpulseTimeBase[m] = in.readDouble();
    analysis.ImpulseResponseTime[m] = in.readDouble();
    analysis.ImpulsePlotLimit[m] = in.readDouble();
    analysis.ImpulseSpareValue[m] = in.readDouble();
    analysis.SensorFixedLimit[m] = in.readDouble();
    analysis.SensorFixedLimitFormat[m] = in.readString();
    analysis.SensorPctReading[m] = in.readDouble();
    analysis.SensorPctReadingFormat[m] = in.readString();
    analysis.SensorPctSignal[m] = in.readDouble();
    analysis.SensorPctSignalFormat[m] = in.readString();
    in.readDouble();
    in.readString();
    analysis.SensorReadingInPercent[m] = in.readInteger();
    analysis.SensorSignalInPercent[m] = in.readInteger();
    analysis.SensorOptionFlag[m] = in.readInteger();
    for (int c = 0; c <= 11; ++c) {
        analysis.SignalComponentFrequency.at(m, c) = in.readDouble();
        analysis.SignalComponentAmplitude.at(m, c) = in.readDouble();
        analysis.SignalComponentPhase.at(m, c) = in.readDouble();
        analysis.SignalComponentIncluded.at(m, c) = in.readInteger();
    }
    analysis.SignalSpareValue[m] = in.readDouble();
    analysis.SignalPhaseUnits[m] = in.readString();
    analysis.SignalPlotEnabled[m] = in.readInteger();
    analysis.SignalUnitsIndex[m] = in.readInteger();
    analysis.SignalUnits[m] = in.readString();
    analysis.SignalSpareText[m] = in.readString();
    analysis.SignalUnitFactor[m] = in.readDouble();
    analysis.SignalFrequencyUnitsIndex[m] = in.readInteger();
    analysis.SamplingRateUnitsIndex[m] = in.readInteger();
    analysis.SignalSpareFlag[m] = in.readInteger();
    analysis.SignalSpareText2[m] = in.readString();
    analysis.SignalHarmonicMode[m] = in.readInteger();
    analysis.SignalErrorModel[m] = in.readInteger();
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
        readSamplingWorksheet(in, analysis, m);
    if (older)
        rowFromWorksheetTotal(analysis, 7, analysis.SamplingTotalUncertainty[12],
                              analysis.SamplingTotalFormat[12]);
}
