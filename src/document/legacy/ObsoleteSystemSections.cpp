#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

void readSystemResults(SectionReader& r) {
    ItemReader& in = r.in();
    SystemName = in.readString();
    SystemDiagramFile = in.readString();
    ErrorEquationFile = in.readString();
    SystemEquationFile = in.readString();
    ModuleCount = r.count("the module count", 0, 13);
    SystemLimitValue = in.readDouble();
    SystemLimitFormat = in.readString();
    SystemDegFreedom = in.readDouble();
    SystemResultValue = in.readDouble();
    SystemResultFormat = in.readString();
    SystemConfidence = in.readDouble();
    SystemConfidenceFormat = in.readString();
    SystemOutputValue = in.readDouble();
    SystemOutputFormat = in.readString();
    SystemUncertainty = in.readDouble();
    SystemUncertaintyFormat = in.readString();
}

void readModuleValues(ItemReader& in, int m) {
    SystemModuleTable.ModuleName[m] = in.readString();
    ModuleEquationRtf[m] = in.readString();
    ModuleActiveRowCount[m] = in.readInteger();
    SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    ModuleOutputUncertaintyFormat[m] = in.readString();
    ModuleRowCount[m] = in.readInteger();
    SystemModuleTable.ModuleOutputValue[m] = in.readDouble();
    ModuleOutputValueFormat[m] = in.readString();
    // The output uncertainty a second time; this one stands.
    SystemModuleTable.ModuleOutputUncertainty[m] = in.readDouble();
    ModuleOutputUncertaintyFormat[m] = in.readString();
    ModuleCoefficient[m] = in.readDouble();
    ModuleCoefficientFormat[m] = in.readString();
    ModuleOutputParameter[m] = in.readString();
    ModuleOutputUnits[m] = in.readString();
    ModuleUncertaintyUnits[m] = in.readString();
    ModuleFactor[m] = in.readDouble();
    ModuleInputUncertainty[m] = in.readDouble();
    ModuleInputUncertaintyFormat[m] = in.readString();
    ModuleInputCoefficient[m] = in.readDouble();
    ModuleInputCoefficientFormat[m] = in.readString();
    ModuleInputComponent[m] = in.readDouble();
    ModuleInputComponentFormat[m] = in.readString();
    ModuleInputText[m] = in.readString();
    ModuleOutputDegFreedom[m] = in.readDouble();
}

void readParameterRow(SectionReader& r, int m, int j) {
    ItemReader& in = r.in();
    ModuleParameterLabel.at(m, j) = in.readString();
    ModuleParameterLimits.at(m, j) = in.readDouble();
    ModuleParameterLimitsFormat.at(m, j) = in.readString();
    ModuleParameterConfidence.at(m, j) = in.readDouble();
    ModuleParameterConfidenceFormat.at(m, j) = in.readString();
    ModuleParameterCoefficient.at(m, j) = in.readDouble();
    ModuleParameterCoefficientFormat.at(m, j) = in.readString();
    ModuleParameterStdUncertainty.at(m, j) = in.readDouble();
    ModuleParameterStdUncertaintyFormat.at(m, j) = in.readString();
    ModuleParameterDescription.at(m, j) = in.readString();
    ModuleParameterName.at(m, j) = in.readString();
    ModuleParameterNominal.at(m, j) = in.readDouble();
    ModuleParameterNominalFormat.at(m, j) = in.readString();
    ModuleCoefficientEquationRtf.at(m, j) = in.readString();
    ModuleParameterUncertaintyEntered.at(m, j) = in.readInteger();
    ModuleParameterLimitsEntered.at(m, j) = in.readInteger();
    ModuleParameterNominalUnits.at(m, j) = in.readString();
    ModuleWorksheetFixedLimit.at(m, j) = in.readDouble();
    ModuleWorksheetFixedLimitFormat.at(m, j) = in.readString();
    ModuleWorksheetMeasArea.at(m, j) = in.readString();
    ModuleWorksheetOffsetUnits.at(m, j) = in.readString();
    ModuleWorksheetUseMeanValue.at(m, j) = in.readInteger();
    ModuleWorksheetOption.at(m, j) = in.readInteger();
    ModuleWorksheetNoSamples.at(m, j) = in.readInteger();
    ModuleWorksheetSampleConfidence.at(m, j) = in.readDouble();
    ModuleWorksheetSampleConfidenceFormat.at(m, j) = in.readString();
    ModuleWorksheetTStatistic.at(m, j) = in.readDouble();
    ModuleWorksheetTStatisticFormat.at(m, j) = in.readString();
    ModuleParameterDegFreedom.at(m, j) = in.readDouble();
    ModuleWorksheetMeasOption.at(m, j) = in.readInteger();
    ModuleWorksheetSampleSize.at(m, j) = in.readDouble();
    ModuleWorksheetSampleMean.at(m, j) = in.readDouble();
    ModuleWorksheetSampleMeanFormat.at(m, j) = in.readString();
    ModuleWorksheetStdDeviation.at(m, j) = in.readDouble();
    ModuleWorksheetStdDeviationFormat.at(m, j) = in.readString();
    ModuleWorksheetMeanSigma.at(m, j) = in.readDouble();
    ModuleWorksheetMeanSigmaFormat.at(m, j) = in.readString();
    ModuleWorksheetCorrection.at(m, j) = in.readDouble();
    ModuleWorksheetCorrectionFormat.at(m, j) = in.readString();
    ModuleWorksheetSampleBase.at(m, j) = in.readInteger();
    ModuleWorksheetUnitFactor.at(m, j) = in.readDouble();
    // The fixed limit a second time; this pair stands.
    ModuleWorksheetFixedLimit.at(m, j) = in.readDouble();
    ModuleWorksheetFixedLimitFormat.at(m, j) = in.readString();
    ModuleWorksheetConfidence.at(m, j) = in.readDouble();
    ModuleWorksheetConfidenceFormat.at(m, j) = in.readString();
    if (ModuleWorksheetConfidence.at(m, j) == 100.0)
        ModuleWorksheetDistribution.at(m, j) = QStringLiteral("Uniform");

    // The row's own count must fit its table in every version: a save writes
    // that many. Before 1.09 every row holds its fifty places, used or not.
    const qint64 count = roundedSampleCount(ModuleWorksheetSampleSize.at(m, j));
    r.check(count, "a module row's sample count", 0, ModuleWorksheetSampleCapacity, 6);
    const qint64 samples = versionFrom(1.09f) ? count : 50;
    for (int s = 1; s <= samples; ++s) {
        ModuleWorksheetSamples.at(m, j, s) = in.readDouble();
        ModuleWorksheetSampleFlags.at(m, j, s) = in.readInteger();
        ModuleWorksheetSampleTexts.at(m, j, s) = in.readString();
    }
    for (int t = 0; t <= 2; ++t) {
        ModuleWorksheetReferenceNames.at(m, j, t) = in.readString();
        ModuleWorksheetReferenceValues.at(m, j, t) = in.readDouble();
        ModuleWorksheetReferenceFormats.at(m, j, t) = in.readString();
        ModuleWorksheetPctValues.at(m, j, t) = in.readDouble();
        ModuleWorksheetPctFormats.at(m, j, t) = in.readString();
        ModuleWorksheetPctUnits.at(m, j, t) = in.readString();
    }
}

void readInputRow(ItemReader& in, int m) {
    ModuleParameterDescription.at(m, 31) = in.readString();
    ModuleParameterName.at(m, 31) = in.readString();
    ModuleParameterNominal.at(m, 31) = in.readDouble();
    ModuleParameterNominalFormat.at(m, 31) = in.readString();
    ModuleParameterNominalUnits.at(m, 31) = in.readString();
}

void readComputationWorksheet(SectionReader& r, int m) {
    ItemReader& in = r.in();
    ComputationRowCount[m] = r.count("a computation row count", -32768, 30, 20);
    for (int i = 1; i <= ComputationRowCount[m]; ++i) {
        ComputationDescription.at(m, i) = in.readString();
        ComputationTypicalValue.at(m, i) = in.readDouble();
        ComputationTypicalValueFormat.at(m, i) = in.readString();
        ComputationCalcCount.at(m, i) = in.readDouble();
        ComputationCalcCountFormat.at(m, i) = in.readString();
        ComputationDecimalDigits.at(m, i) = in.readInteger();
        ComputationUncertainty.at(m, i) = in.readDouble();
        ComputationUncertaintyFormat.at(m, i) = in.readString();
        ComputationCoefficient.at(m, i) = in.readDouble();
        ComputationCoefficientFormat.at(m, i) = in.readString();
    }
    ComputationTotalUncertainty[m] = in.readDouble();
    ComputationTotalFormat[m] = in.readString();
}

// A main row that older files took from a worksheet's total: 95 % limits of
// the normal distribution (the row has no degrees of freedom).
void rowFromWorksheetTotal(int row, double u, const QString& format) {
    ErrorSourceStdUncertainty[row] = u;
    ErrorSourceStdUncertaintyFormat[row] = format;
    ErrorSourceLimits[row] = tOrNormalCoverageFactor(0.95, 0.0) * u;
    ErrorSourceLimitsFormat[row] = format;
    ErrorSourceLimitsDigits[row] = DecimalPlacesOf(format);
    ErrorSourceLimitsPrecision[row] = 0;
    ErrorSourceConfidence[row] = 95.0;
    ErrorSourceConfidencePrecision[row] = 0;
    ErrorSourceConfidenceDigits[row] = 2;
    ErrorSourceConfidenceFormat[row] = QStringLiteral("##0.00");
}

void readSamplingWorksheet(ItemReader& in, int m) {
    for (int i = 1; i <= 8; ++i) {
        SamplingRowLimits.at(m, i) = in.readDouble();
        SamplingRowLimitsFormat.at(m, i) = in.readString();
        SamplingRowConfidence.at(m, i) = in.readDouble();
        SamplingRowConfidenceFormat.at(m, i) = in.readString();
        SamplingRowUncertainty.at(m, i) = in.readDouble();
        SamplingRowUncertaintyFormat.at(m, i) = in.readString();
        SamplingRowCoefficient.at(m, i) = in.readDouble();
        SamplingRowCoefficientFormat.at(m, i) = in.readString();
    }
    SamplingNoiseUncertainty[m] = in.readDouble();
    SamplingSpareText[m] = in.readString();
    SamplingSpareFrequency[m] = in.readDouble();
    SamplingSpareFrequencyFormat[m] = in.readString();
    SamplingSpareFrequencyUnits[m] = in.readString();
    SignificantBits[m] = in.readDouble();
    SamplingSpareLevel[m] = in.readDouble();
    SamplingSpareLevelUnits[m] = in.readString();
    ApertureTime[m] = in.readDouble();
    ApertureTimeUnits[m] = in.readString();
    TimeUnitFactor[m] = in.readDouble();
    SamplingRate[m] = in.readDouble();
    SamplingRateUnits[m] = in.readString();
    SignalSamplingUncertainty[m] = in.readDouble();
    SignalResultUnits[m] = in.readString();
    SignalResultUnitsIndex[m] = in.readInteger();
    SignalResultUnitFactor[m] = in.readDouble();
    SamplingFullScale[m] = in.readDouble();
    SamplingFullScaleUnits[m] = in.readString();
    ImpulseRmsAmplitude[m] = in.readDouble();
    SamplingTotalUncertainty[m] = in.readDouble();
    SamplingTotalFormat[m] = in.readString();
    SignalFrequencyUnits[m] = in.readString();
    SignalFrequencyUnitFactor[m] = in.readDouble();
    SensorErrorLimits[m] = in.readDouble();
    for (int n = 1; n <= 4; ++n) {
        OtherNoiseName.at(m, n) = in.readString();
        OtherNoiseLimits.at(m, n) = in.readDouble();
        OtherNoiseLimitsFormat.at(m, n) = in.readString();
        OtherNoiseConfidence.at(m, n) = in.readDouble();
        OtherNoiseConfidenceFormat.at(m, n) = in.readString();
        OtherNoiseUncertainty.at(m, n) = in.readDouble();
        OtherNoiseCoefficient.at(m, n) = in.readDouble();
        OtherNoiseCoefficientFormat.at(m, n) = in.readString();
    }
    NoiseBandwidth[m] = in.readDouble();
    NoiseBandwidthUnits[m] = in.readString();
    NoiseBandwidthUnitFactor[m] = in.readDouble();
    NoiseTemperature[m] = in.readDouble();
    NoiseTemperatureUnits[m] = in.readString();
    NoiseTemperatureUnitFactor[m] = in.readDouble();
    NoiseResistance[m] = in.readDouble();
    NoiseResistanceUnits[m] = in.readString();
    NoiseResistanceUnitFactor[m] = in.readDouble();
    NoiseCurrent[m] = in.readDouble();
    NoiseCurrentUnits[m] = in.readString();
    NoiseCurrentUnitFactor[m] = in.readDouble();
    NoiseSignalToNoiseRatio[m] = in.readDouble();
    ThermalNoise[m] = in.readDouble();
    ShotNoise[m] = in.readDouble();
    NoiseFromThermalShot[m] = in.readInteger();
    NoiseTermIncluded.at(m, 1) = in.readInteger();
    NoiseTermIncluded.at(m, 2) = in.readInteger();
    NoiseJunctionCount[m] = in.readInteger();
    NoiseTotalUncertainty[m] = in.readDouble();
    NoiseSpareValue1[m] = in.readDouble();
    NoiseSpareFormat1[m] = in.readString();
    NoiseSpareValue2[m] = in.readDouble();
    NoiseSpareFormat2[m] = in.readString();
    NoiseSpareFlag[m] = in.readInteger();
    ImpulseTimeBase[m] = in.readDouble();
    ImpulseResponseTime[m] = in.readDouble();
    ImpulsePlotLimit[m] = in.readDouble();
    ImpulseSpareValue[m] = in.readDouble();
    SensorFixedLimit[m] = in.readDouble();
    SensorFixedLimitFormat[m] = in.readString();
    SensorPctReading[m] = in.readDouble();
    SensorPctReadingFormat[m] = in.readString();
    SensorPctSignal[m] = in.readDouble();
    SensorPctSignalFormat[m] = in.readString();
    in.readDouble();
    in.readString();
    SensorReadingInPercent[m] = in.readInteger();
    SensorSignalInPercent[m] = in.readInteger();
    SensorOptionFlag[m] = in.readInteger();
    for (int c = 0; c <= 11; ++c) {
        SignalComponentFrequency.at(m, c) = in.readDouble();
        SignalComponentAmplitude.at(m, c) = in.readDouble();
        SignalComponentPhase.at(m, c) = in.readDouble();
        SignalComponentIncluded.at(m, c) = in.readInteger();
    }
    SignalSpareValue[m] = in.readDouble();
    SignalPhaseUnits[m] = in.readString();
    SignalPlotEnabled[m] = in.readInteger();
    SignalUnitsIndex[m] = in.readInteger();
    SignalUnits[m] = in.readString();
    SignalSpareText[m] = in.readString();
    SignalUnitFactor[m] = in.readDouble();
    SignalFrequencyUnitsIndex[m] = in.readInteger();
    SamplingRateUnitsIndex[m] = in.readInteger();
    SignalSpareFlag[m] = in.readInteger();
    SignalSpareText2[m] = in.readString();
    SignalHarmonicMode[m] = in.readInteger();
    SignalErrorModel[m] = in.readInteger();
}

}  // namespace

void readObsoleteSystemModel(SectionReader& r) {
    ItemReader& in = r.in();
    readSystemResults(r);
    const bool older = !versionFrom(1.09f);
    if (older)
        ModuleWorksheetSampleCapacity = 50;
    else
        ModuleWorksheetSampleCapacity = r.count("the module sample capacity", 0, 32767);
    const int capacity = ModuleWorksheetSampleCapacity;
    ModuleWorksheetSamples.redim(13, 30, capacity);
    ModuleWorksheetSampleFlags.redim(13, 30, capacity);
    ModuleWorksheetSampleTexts.redim(13, 30, capacity);

    const int modules = ModuleCount;
    for (int m = 1; m <= modules; ++m) {
        readModuleValues(in, m);
        for (int j = 1; j <= 30; ++j)
            readParameterRow(r, m, j);
        readInputRow(in, m);
    }
    for (int m = 1; m <= modules; ++m)
        readComputationWorksheet(r, m);
    if (older) {
        rowFromWorksheetTotal(8, ComputationTotalUncertainty[12], ComputationTotalFormat[12]);
        qint16 t[5];
        for (int k = 1; k <= 4; ++k)
            t[k] = in.readInteger();
        IncludeInTotal[8] = t[2] != 0;
        IncludeInTotal[7] = t[1] != 0;
        IncludeInTotal[6] = t[3] != 0;
    }
    for (int m = 1; m <= modules; ++m)
        readSamplingWorksheet(in, m);
    if (older)
        rowFromWorksheetTotal(7, SamplingTotalUncertainty[12], SamplingTotalFormat[12]);
}
