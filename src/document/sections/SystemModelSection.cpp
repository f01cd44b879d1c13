#include "document/sections/SystemModelSection.h"

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The module library texts of slot m; every list reaches slot 13.
QString& libraryText(int k, int m) {
    QStringList& list = ModuleLibraryData[k];
    while (list.size() <= m)
        list.append(QString());
    return list[m];
}

template <class Io>
void systemHeader(Io& io) {
    if (io.above(1.29f))
        io.line(ModuleEditAllowed);
    io.line(SystemName);
    // The diagram named here is only ever read; the file is written beside
    // the analysis under its own name.
    io.line(SystemDiagramFile);
    io.line(ErrorEquationFile);
    io.line(SystemEquationFile);
    io.line(ModuleCount);
    io.bound(ModuleCount, "the module count", 0, FileBounds::kModuleSlots);
    if (io.above(1.22f))
        io.line(SystemDiagramZoom, SystemEquationZoom, ErrorEquationZoom);
    io.line(SystemLimitValue, SystemLimitFormat, SystemDegFreedom);
    io.line(SystemResultValue, SystemResultFormat);
    if (io.above(1.32f))
        convertedLine<bool>(io, KeepModuleFormats);
    io.line(SystemConfidence, SystemConfidenceFormat);
    io.line(SystemOutputValue, SystemOutputFormat);
    io.line(SystemUncertainty, SystemUncertaintyFormat);
    io.line(ModuleWorksheetSampleCapacity);
    io.bound(ModuleWorksheetSampleCapacity, "the module sample capacity", 0,
             FileBounds::kIntegerCount);
}

template <class Io>
void moduleRecords(Io& io, int m) {
    io.line(SystemModuleTable.ModuleName[m]);
    io.line(ModuleEquationRtf[m]);
    io.line(ModuleActiveRowCount[m]);
    io.line(SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(ModuleOutputUncertaintyFormat[m]);
    io.line(ModuleRowCount[m]);
    io.line(SystemModuleTable.ModuleOutputValue[m]);
    io.line(ModuleOutputValueFormat[m]);
    // The output uncertainty a second time; the reader keeps this pair.
    io.line(SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(ModuleOutputUncertaintyFormat[m]);
    io.line(ModuleCoefficient[m]);
    io.line(ModuleCoefficientFormat[m]);
    io.line(ModuleOutputParameter[m], ModuleOutputUnits[m], ModuleUncertaintyUnits[m],
            ModuleFactor[m]);
    io.line(ModuleInputUncertainty[m], ModuleInputUncertaintyFormat[m]);
    io.line(ModuleInputCoefficient[m], ModuleInputCoefficientFormat[m]);
    io.line(ModuleInputComponent[m], ModuleInputComponentFormat[m]);
    io.line(ModuleInputText[m]);
    io.line(ModuleOutputDegFreedom[m]);
    if (io.above(1.34f)) {
        for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8})
            io.countedString(libraryText(k, m));
    }
}

template <class Io>
void parameterRow(Io& io, int m, int r) {
    io.line(ModuleParameterLabel.at(m, r));
    io.line(ModuleParameterLimits.at(m, r));
    io.line(ModuleParameterLimitsFormat.at(m, r));
    io.line(ModuleParameterConfidence.at(m, r));
    io.line(ModuleParameterConfidenceFormat.at(m, r));
    io.line(ModuleParameterCoefficient.at(m, r));
    io.line(ModuleParameterCoefficientFormat.at(m, r));
    io.line(ModuleParameterStdUncertainty.at(m, r));
    io.line(ModuleParameterStdUncertaintyFormat.at(m, r));
    io.line(ModuleParameterDescription.at(m, r));
    io.line(ModuleParameterName.at(m, r));
    io.line(ModuleParameterNominal.at(m, r));
    io.line(ModuleParameterNominalFormat.at(m, r));
    io.line(ModuleCoefficientEquationRtf.at(m, r));
    io.line(ModuleParameterUncertaintyEntered.at(m, r));
    io.line(ModuleParameterLimitsEntered.at(m, r));
    io.line(ModuleParameterNominalUnits.at(m, r));
    io.line(ModuleWorksheetFixedLimit.at(m, r));
    io.line(ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(ModuleWorksheetMeasArea.at(m, r));
    io.line(ModuleWorksheetOffsetUnits.at(m, r));
    io.line(ModuleWorksheetUseMeanValue.at(m, r));
    io.line(ModuleWorksheetOption.at(m, r));
    io.line(ModuleWorksheetNoSamples.at(m, r));
    io.line(ModuleWorksheetSampleConfidence.at(m, r),
            ModuleWorksheetSampleConfidenceFormat.at(m, r));
    io.line(ModuleWorksheetTStatistic.at(m, r), ModuleWorksheetTStatisticFormat.at(m, r));
    io.line(ModuleParameterDegFreedom.at(m, r));
    io.line(ModuleWorksheetMeasOption.at(m, r));
    io.line(ModuleWorksheetSampleSize.at(m, r));
    io.line(ModuleWorksheetSampleMean.at(m, r), ModuleWorksheetSampleMeanFormat.at(m, r));
    io.line(ModuleWorksheetStdDeviation.at(m, r), ModuleWorksheetStdDeviationFormat.at(m, r));
    io.line(ModuleWorksheetMeanSigma.at(m, r), ModuleWorksheetMeanSigmaFormat.at(m, r));
    io.line(ModuleWorksheetCorrection.at(m, r), ModuleWorksheetCorrectionFormat.at(m, r));
    io.line(ModuleWorksheetSampleBase.at(m, r));
    io.line(ModuleWorksheetUnitFactor.at(m, r));
    // The fixed limit a second time, now as one record; the reader keeps it.
    io.line(ModuleWorksheetFixedLimit.at(m, r), ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(ModuleWorksheetConfidence.at(m, r), ModuleWorksheetConfidenceFormat.at(m, r));
    if (Io::reading && !io.above(1.16f) && ModuleWorksheetConfidence.at(m, r) == 100.0)
        ModuleWorksheetDistribution.at(m, r) = QStringLiteral("Uniform");
    io.line(ModuleWorksheetState1.at(m, r));
    convertedLine<bool>(io, ModuleWorksheetState2.at(m, r));

    const qint64 samples = roundedSampleCount(ModuleWorksheetSampleSize.at(m, r));
    io.bound(samples, "a module row's sample count", 0, ModuleWorksheetSampleCapacity, 3);
    for (int k = 1; k <= samples; ++k) {
        io.line(ModuleWorksheetSamples.at(m, r, k), ModuleWorksheetSampleFlags.at(m, r, k),
                ModuleWorksheetSampleTexts.at(m, r, k));
    }
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int t = 0; t <= terms; ++t) {
        io.line(ModuleWorksheetReferenceNames.at(m, r, t));
        io.line(ModuleWorksheetReferenceValues.at(m, r, t),
                ModuleWorksheetReferenceFormats.at(m, r, t));
        io.line(ModuleWorksheetPctValues.at(m, r, t), ModuleWorksheetPctFormats.at(m, r, t),
                ModuleWorksheetPctUnits.at(m, r, t));
    }
    io.line(ModuleScratchpadFile.at(m, r));
    if (io.above(1.16f)) {
        io.line(ModuleWorksheetSpecCombination.at(m, r));
        io.line(ModuleWorksheetDistribution.at(m, r));
        convertedLine<bool>(io, ModuleWorksheetCoverageFactorEntered.at(m, r));
    }
    if (io.above(1.21f)) {
        io.line(ModuleWorksheetCoverageFactor.at(m, r));
        io.line(ModuleWorksheetCoverageFactorFormat.at(m, r));
    } else if constexpr (Io::reading) {
        // Older files kept no coverage factor: it follows from the row's
        // confidence, distribution and degrees of freedom (those the row
        // holds; no older file holds the error limit's).
        const double rowDof = ModuleParameterDegFreedom.at(m, r);
        double dof = isFiniteDegreesOfFreedom(rowDof) ? rowDof : 0.0;
        ModuleWorksheetCoverageFactor.at(m, r) = CoverageFactorDefaultShape(
            ModuleWorksheetConfidence.at(m, r), ModuleWorksheetDistribution.at(m, r), dof);
        ModuleWorksheetCoverageFactorFormat.at(m, r) =
            DecimalFormat(DecimalPlacesOf(ModuleWorksheetConfidenceFormat.at(m, r)) + 1);
    }
}

template <class Io>
void inputRow(Io& io, int m) {
    io.line(ModuleParameterDescription.at(m, 31));
    io.line(ModuleParameterName.at(m, 31));
    io.line(ModuleParameterNominal.at(m, 31));
    io.line(ModuleParameterNominalFormat.at(m, 31));
    io.line(ModuleParameterNominalUnits.at(m, 31));
}

template <class Io>
void rowStates(Io& io, int modules) {
    for (int m = 1; m <= modules; ++m) {
        for (int r = 1; r <= 30; ++r) {
            convertedLine<bool>(io, ModuleRowState.at(m, r));
            for (int k = 1; k <= 20; ++k)
                io.line(ModuleWorksheetImportTexts.at(m, r, k));
        }
    }
}

template <class Io>
void computationRows(Io& io, int m, qint16& count) {
    io.line(count);
    io.bound(count, "a computation row count", 0, FileBounds::kWorksheetRows, 10);
    for (int j = 1; j <= count; ++j) {
        io.line(ComputationDescription.at(m, j));
        io.line(ComputationTypicalValue.at(m, j));
        io.line(ComputationTypicalValueFormat.at(m, j));
        io.line(ComputationCalcCount.at(m, j));
        io.line(ComputationCalcCountFormat.at(m, j));
        io.line(ComputationDecimalDigits.at(m, j));
        io.line(ComputationUncertainty.at(m, j));
        io.line(ComputationUncertaintyFormat.at(m, j));
        io.line(ComputationCoefficient.at(m, j));
        io.line(ComputationCoefficientFormat.at(m, j));
    }
    io.line(ComputationTotalUncertainty[m]);
    io.line(ComputationTotalFormat[m]);
}

template <class Io>
void samplingSlot(Io& io, int m) {
    for (int j = 1; j <= 8; ++j) {
        io.line(SamplingRowLimits.at(m, j));
        io.line(SamplingRowLimitsFormat.at(m, j));
        io.line(SamplingRowConfidence.at(m, j));
        io.line(SamplingRowConfidenceFormat.at(m, j));
        io.line(SamplingRowUncertainty.at(m, j));
        io.line(SamplingRowUncertaintyFormat.at(m, j));
        io.line(SamplingRowCoefficient.at(m, j));
        io.line(SamplingRowCoefficientFormat.at(m, j));
    }
    io.line(SamplingNoiseUncertainty[m]);
    io.line(SamplingSpareText[m]);
    io.line(SamplingSpareFrequency[m]);
    io.line(SamplingSpareFrequencyFormat[m]);
    io.line(SamplingSpareFrequencyUnits[m]);
    io.line(SignificantBits[m]);
    io.line(SamplingSpareLevel[m]);
    io.line(SamplingSpareLevelUnits[m]);
    io.line(ApertureTime[m]);
    io.line(ApertureTimeUnits[m]);
    io.line(TimeUnitFactor[m]);
    io.line(SamplingRate[m]);
    io.line(SamplingRateUnits[m]);
    io.line(SignalSamplingUncertainty[m]);
    io.line(SignalResultUnits[m]);
    io.line(SignalResultUnitsIndex[m]);
    io.line(SignalResultUnitFactor[m]);
    io.line(SamplingFullScale[m]);
    io.line(SamplingFullScaleUnits[m]);
    io.line(ImpulseRmsAmplitude[m]);
    io.line(SamplingTotalUncertainty[m]);
    io.line(SamplingTotalFormat[m]);
    io.line(SignalFrequencyUnits[m]);
    io.line(SignalFrequencyUnitFactor[m]);
    io.line(SensorErrorLimits[m]);
    for (int k = 1; k <= 4; ++k) {
        io.line(OtherNoiseName.at(m, k));
        io.line(OtherNoiseLimits.at(m, k));
        io.line(OtherNoiseLimitsFormat.at(m, k));
        io.line(OtherNoiseConfidence.at(m, k));
        io.line(OtherNoiseConfidenceFormat.at(m, k));
        io.line(OtherNoiseUncertainty.at(m, k));
        io.line(OtherNoiseCoefficient.at(m, k));
        io.line(OtherNoiseCoefficientFormat.at(m, k));
    }
    io.line(NoiseBandwidth[m]);
    io.line(NoiseBandwidthUnits[m]);
    io.line(NoiseBandwidthUnitFactor[m]);
    io.line(NoiseTemperature[m]);
    io.line(NoiseTemperatureUnits[m]);
    io.line(NoiseTemperatureUnitFactor[m]);
    io.line(NoiseResistance[m]);
    io.line(NoiseResistanceUnits[m]);
    io.line(NoiseResistanceUnitFactor[m]);
    io.line(NoiseCurrent[m]);
    io.line(NoiseCurrentUnits[m]);
    io.line(NoiseCurrentUnitFactor[m]);
    io.line(NoiseSignalToNoiseRatio[m]);
    io.line(ThermalNoise[m]);
    io.line(ShotNoise[m]);
    io.line(NoiseFromThermalShot[m]);
    io.line(NoiseTermIncluded.at(m, 1));
    io.line(NoiseTermIncluded.at(m, 2));
    // A whole count, kept as a number by the noise worksheet.
    convertedLine<qint16>(io, NoiseJunctionCount[m]);
    io.line(NoiseTotalUncertainty[m]);
    io.line(NoiseSpareValue1[m]);
    io.line(NoiseSpareFormat1[m]);
    io.line(NoiseSpareValue2[m]);
    io.line(NoiseSpareFormat2[m]);
    io.line(NoiseSpareFlag[m]);
    io.line(ImpulseTimeBase[m]);
    io.line(ImpulseResponseTime[m]);
    io.line(ImpulsePlotLimit[m]);
    io.line(ImpulseSpareValue[m]);
    io.line(SensorFixedLimit[m]);
    io.line(SensorFixedLimitFormat[m]);
    io.line(SensorPctReading[m]);
    io.line(SensorPctReadingFormat[m]);
    io.line(SensorPctSignal[m]);
    io.line(SensorPctSignalFormat[m]);
    io.line(SensorReadingInPercent[m]);
    io.line(SensorSignalInPercent[m]);
    io.line(SensorOptionFlag[m]);
    for (int c = 0; c <= 11; ++c) {
        io.line(SignalComponentFrequency.at(m, c));
        io.line(SignalComponentAmplitude.at(m, c));
        io.line(SignalComponentPhase.at(m, c));
        io.line(SignalComponentIncluded.at(m, c));
    }
    io.line(SignalSpareValue[m]);
    io.line(SignalPhaseUnits[m]);
    io.line(SignalPlotEnabled[m]);
    io.line(SignalUnitsIndex[m]);
    io.line(SignalUnits[m]);
    io.line(SignalSpareText[m]);
    io.line(SignalUnitFactor[m]);
    io.line(SignalFrequencyUnitsIndex[m]);
    io.line(SamplingRateUnitsIndex[m]);
    io.line(SignalSpareFlag[m]);
    io.line(SignalSpareText2[m]);
    io.line(SignalHarmonicMode[m]);
    io.line(SignalErrorModel[m]);
}

void dimensionModuleSamples() {
    const int c = ModuleWorksheetSampleCapacity;
    ModuleWorksheetSamples.redim(13, 30, c);
    ModuleWorksheetSampleFlags.redim(13, 30, c);
    ModuleWorksheetSampleTexts.redim(13, 30, c);
}

template <class Io>
void modules(Io& io) {
    const int count = ModuleCount;
    for (int m = 1; m <= count; ++m) {
        moduleRecords(io, m);
        for (int r = 1; r <= 30; ++r)
            parameterRow(io, m, r);
        inputRow(io, m);
    }
}

}  // namespace

void writeSystemModelAndSampling(ItemWriter& out) {
    SectionWrite io{out};
    systemHeader(io);
    // Every row's samples must fit the capacity the reader dimensions.
    const int capacity = ModuleWorksheetSampleCapacity;
    if (ModuleWorksheetSamples.ub2() < capacity) {
        ModuleWorksheetSamples.resizeKeep(13, 30, capacity);
        ModuleWorksheetSampleFlags.resizeKeep(13, 30, capacity);
        ModuleWorksheetSampleTexts.resizeKeep(13, 30, capacity);
    }
    modules(io);
    rowStates(io, ModuleCount);
    for (int m = 1; m <= ModuleCount; ++m)
        computationRows(io, m, ComputationRowCount[m]);
    for (int m = 1; m <= ModuleCount; ++m)
        samplingSlot(io, m);
}

void readSystemModelAndSampling(SectionReader& r, int chainSlots) {
    SectionRead io{r.in()};
    systemHeader(io);
    dimensionModuleSamples();
    modules(io);
    if (SystemModuleTable.ModuleOutputUncertainty[0] == 0.0) {
        SystemModuleTable.ModuleOutputUncertainty[0] = ModuleInputComponent[1];
        ModuleOutputUncertaintyFormat[0] = ModuleInputComponentFormat[1];
    }
    ModuleRowState.redim(13, 30);
    ModuleWorksheetImportTexts.redim(13, 30, 20);
    if (io.above(1.24f))
        rowStates(io, ModuleCount);
    for (int m = 1; m <= ModuleCount; ++m) {
        qint16 count = 0;
        computationRows(io, m, count);
        // The slots that the correlation section gave keep the count given
        // there. The writer raises the empty slots after the chain (and slot
        // 11) to one row for this section only, so one row there is none.
        if (m > chainSlots && m != 12)
            ComputationRowCount[m] = (m <= 11 && count == 1) ? 0 : count;
    }
    for (int m = 1; m <= ModuleCount; ++m)
        samplingSlot(io, m);
}
