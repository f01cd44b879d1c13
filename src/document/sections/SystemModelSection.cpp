#include "document/sections/SystemModelSection.h"

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "document/sections/SectionReader.h"
#include "document/sections/SignalWorksheetFields.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The module library texts of slot m; every list reaches slot 13.
QString& libraryText(Analysis& analysis, int k, int m) {
    QStringList& list = analysis.system.ModuleLibraryData[k];
    while (list.size() <= m)
        list.append(QString());
    return list[m];
}

template <class Io>
void systemHeader(Io& io, Analysis& analysis) {
    if (io.above(1.29f))
        io.line(analysis.system.ModuleEditAllowed);
    io.line(analysis.system.SystemName);
    // The diagram named here is only ever read; the file is written beside
    // the analysis under its own name.
    io.line(analysis.system.SystemDiagramFile);
    io.line(analysis.system.ErrorEquationFile);
    io.line(analysis.system.SystemEquationFile);
    io.line(analysis.system.ModuleCount);
    io.bound(analysis.system.ModuleCount, "the module count", 0, FileBounds::kModuleSlots);
    if (io.above(1.22f))
        io.line(analysis.system.SystemDiagramZoom, analysis.system.SystemEquationZoom,
                analysis.system.ErrorEquationZoom);
    io.line(analysis.system.SystemLimitValue, analysis.system.SystemLimitFormat,
            analysis.system.SystemDegFreedom);
    io.line(analysis.system.SystemResultValue, analysis.system.SystemResultFormat);
    if (io.above(1.32f))
        convertedLine<bool>(io, analysis.system.KeepModuleFormats);
    io.line(analysis.system.SystemConfidence, analysis.system.SystemConfidenceFormat);
    io.line(analysis.system.SystemOutputValue, analysis.system.SystemOutputFormat);
    io.line(analysis.system.SystemUncertainty, analysis.system.SystemUncertaintyFormat);
    io.line(analysis.system.ModuleWorksheetSampleCapacity);
    io.bound(analysis.system.ModuleWorksheetSampleCapacity, "the module sample capacity", 0,
             FileBounds::kIntegerCount);
}

template <class Io>
void moduleRecords(Io& io, Analysis& analysis, int m) {
    io.line(analysis.system.SystemModuleTable.ModuleName[m]);
    io.line(analysis.system[m].ModuleEquationRtf);
    io.line(analysis.system[m].ModuleActiveRowCount);
    io.line(analysis.system.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(analysis.system[m].ModuleOutputUncertaintyFormat);
    io.line(analysis.system[m].ModuleRowCount);
    io.line(analysis.system.SystemModuleTable.ModuleOutputValue[m]);
    io.line(analysis.system[m].ModuleOutputValueFormat);
    // The output uncertainty a second time; the reader keeps this pair.
    io.line(analysis.system.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(analysis.system[m].ModuleOutputUncertaintyFormat);
    io.line(analysis.system[m].ModuleCoefficient);
    io.line(analysis.system[m].ModuleCoefficientFormat);
    io.line(analysis.system[m].ModuleOutputParameter, analysis.system[m].ModuleOutputUnits,
            analysis.system[m].ModuleUncertaintyUnits, analysis.system[m].ModuleFactor);
    io.line(analysis.system[m].ModuleInputUncertainty,
            analysis.system[m].ModuleInputUncertaintyFormat);
    io.line(analysis.system[m].ModuleInputCoefficient,
            analysis.system[m].ModuleInputCoefficientFormat);
    io.line(analysis.system[m].ModuleInputComponent, analysis.system[m].ModuleInputComponentFormat);
    io.line(analysis.system[m].ModuleInputText);
    io.line(analysis.system[m].ModuleOutputDegFreedom);
    if (io.above(1.34f)) {
        for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8})
            io.countedString(libraryText(analysis, k, m));
    }
}

template <class Io>
void parameterRow(Session& session, Io& io, Analysis& analysis, int m, int r) {
    io.line(analysis.system.ModuleParameterLabel.at(m, r));
    io.line(analysis.system.ModuleParameterLimits.at(m, r));
    io.line(analysis.system.ModuleParameterLimitsFormat.at(m, r));
    io.line(analysis.system.ModuleParameterConfidence.at(m, r));
    io.line(analysis.system.ModuleParameterConfidenceFormat.at(m, r));
    io.line(analysis.system.ModuleParameterCoefficient.at(m, r));
    io.line(analysis.system.ModuleParameterCoefficientFormat.at(m, r));
    io.line(analysis.system.ModuleParameterStdUncertainty.at(m, r));
    io.line(analysis.system.ModuleParameterStdUncertaintyFormat.at(m, r));
    io.line(analysis.notes.ModuleParameterDescription.at(m, r));
    io.line(analysis.system.ModuleParameterName.at(m, r));
    io.line(analysis.system.ModuleParameterNominal.at(m, r));
    io.line(analysis.system.ModuleParameterNominalFormat.at(m, r));
    io.line(analysis.system.ModuleCoefficientEquationRtf.at(m, r));
    io.line(analysis.system.ModuleParameterUncertaintyEntered.at(m, r));
    io.line(analysis.system.ModuleParameterLimitsEntered.at(m, r));
    io.line(analysis.system.ModuleParameterNominalUnits.at(m, r));
    io.line(analysis.system.ModuleWorksheetFixedLimit.at(m, r));
    io.line(analysis.system.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetMeasArea.at(m, r));
    io.line(analysis.system.ModuleWorksheetOffsetUnits.at(m, r));
    io.line(analysis.system.ModuleWorksheetUseMeanValue.at(m, r));
    io.line(analysis.system.ModuleWorksheetOption.at(m, r));
    io.line(analysis.system.ModuleWorksheetNoSamples.at(m, r));
    io.line(analysis.system.ModuleWorksheetSampleConfidence.at(m, r),
            analysis.system.ModuleWorksheetSampleConfidenceFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetTStatistic.at(m, r),
            analysis.system.ModuleWorksheetTStatisticFormat.at(m, r));
    io.line(analysis.system.ModuleParameterDegFreedom.at(m, r));
    io.line(analysis.system.ModuleWorksheetMeasOption.at(m, r));
    io.line(analysis.system.ModuleWorksheetSampleSize.at(m, r));
    io.line(analysis.system.ModuleWorksheetSampleMean.at(m, r),
            analysis.system.ModuleWorksheetSampleMeanFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetStdDeviation.at(m, r),
            analysis.system.ModuleWorksheetStdDeviationFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetMeanSigma.at(m, r),
            analysis.system.ModuleWorksheetMeanSigmaFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetCorrection.at(m, r),
            analysis.system.ModuleWorksheetCorrectionFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetSampleBase.at(m, r));
    io.line(analysis.system.ModuleWorksheetUnitFactor.at(m, r));
    // The fixed limit a second time, now as one record; the reader keeps it.
    io.line(analysis.system.ModuleWorksheetFixedLimit.at(m, r),
            analysis.system.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(analysis.system.ModuleWorksheetConfidence.at(m, r),
            analysis.system.ModuleWorksheetConfidenceFormat.at(m, r));
    if (Io::reading && !io.above(1.16f) &&
        analysis.system.ModuleWorksheetConfidence.at(m, r) == 100.0)
        analysis.system.ModuleWorksheetDistribution.at(m, r) = QStringLiteral("Uniform");
    io.line(analysis.system.ModuleWorksheetState1.at(m, r));
    convertedLine<bool>(io, analysis.system.ModuleWorksheetState2.at(m, r));

    const qint64 samples = roundedSampleCount(analysis.system.ModuleWorksheetSampleSize.at(m, r));
    io.bound(samples, "a module row's sample count", 0,
             analysis.system.ModuleWorksheetSampleCapacity, 3);
    for (int k = 1; k <= samples; ++k) {
        io.line(analysis.system.ModuleWorksheetSamples.at(m, r, k),
                analysis.system.ModuleWorksheetSampleFlags.at(m, r, k),
                analysis.system.ModuleWorksheetSampleTexts.at(m, r, k));
    }
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int t = 0; t <= terms; ++t) {
        io.line(analysis.system.ModuleWorksheetReferenceNames.at(m, r, t));
        io.line(analysis.system.ModuleWorksheetReferenceValues.at(m, r, t),
                analysis.system.ModuleWorksheetReferenceFormats.at(m, r, t));
        io.line(analysis.system.ModuleWorksheetPctValues.at(m, r, t),
                analysis.system.ModuleWorksheetPctFormats.at(m, r, t),
                analysis.system.ModuleWorksheetPctUnits.at(m, r, t));
    }
    io.line(analysis.system.ModuleScratchpadFile.at(m, r));
    if (io.above(1.16f)) {
        io.line(analysis.system.ModuleWorksheetSpecCombination.at(m, r));
        io.line(analysis.system.ModuleWorksheetDistribution.at(m, r));
        convertedLine<bool>(io, analysis.system.ModuleWorksheetCoverageFactorEntered.at(m, r));
    }
    if (io.above(1.21f)) {
        io.line(analysis.system.ModuleWorksheetCoverageFactor.at(m, r));
        io.line(analysis.system.ModuleWorksheetCoverageFactorFormat.at(m, r));
    } else if constexpr (Io::reading) {
        // Older files kept no coverage factor: it follows from the row's
        // confidence, distribution and degrees of freedom (those the row
        // holds; no older file holds the error limit's).
        const double rowDof = analysis.system.ModuleParameterDegFreedom.at(m, r);
        const double dof = isFiniteDegreesOfFreedom(rowDof) ? rowDof : 0.0;
        const DefaultShapeCoverage k =
            CoverageFactorDefaultShape(session, analysis.system.ModuleWorksheetConfidence.at(m, r),
                                       analysis.system.ModuleWorksheetDistribution.at(m, r), dof);
        if (k.refusal)
            ShowRefusal(*k.refusal);
        analysis.system.ModuleWorksheetDistribution.at(m, r) = k.name;
        analysis.system.ModuleWorksheetCoverageFactor.at(m, r) = k.value;
        analysis.system.ModuleWorksheetCoverageFactorFormat.at(m, r) = DecimalFormat(
            DecimalPlacesOf(analysis.system.ModuleWorksheetConfidenceFormat.at(m, r)) + 1);
    }
}

template <class Io>
void inputRow(Io& io, Analysis& analysis, int m) {
    io.line(analysis.notes.ModuleParameterDescription.at(m, 31));
    io.line(analysis.system.ModuleParameterName.at(m, 31));
    io.line(analysis.system.ModuleParameterNominal.at(m, 31));
    io.line(analysis.system.ModuleParameterNominalFormat.at(m, 31));
    io.line(analysis.system.ModuleParameterNominalUnits.at(m, 31));
}

template <class Io>
void rowStates(Io& io, Analysis& analysis, int modules) {
    for (int m = 1; m <= modules; ++m) {
        for (int r = 1; r <= 30; ++r) {
            convertedLine<bool>(io, analysis.system.ModuleRowState.at(m, r));
            for (int k = 1; k <= 20; ++k)
                io.line(analysis.system.ModuleWorksheetImportTexts.at(m, r, k));
        }
    }
}

template <class Io>
void computationRows(Io& io, Analysis& analysis, int m, qint16& count) {
    io.line(count);
    io.bound(count, "a computation row count", 0, FileBounds::kWorksheetRows, 10);
    for (int j = 1; j <= count; ++j) {
        io.line(analysis.notes.ComputationDescription.at(m, j));
        io.line(analysis.computation.ComputationTypicalValue.at(m, j));
        io.line(analysis.computation.ComputationTypicalValueFormat.at(m, j));
        io.line(analysis.computation.ComputationCalcCount.at(m, j));
        io.line(analysis.computation.ComputationCalcCountFormat.at(m, j));
        io.line(analysis.computation.ComputationDecimalDigits.at(m, j));
        io.line(analysis.computation.ComputationUncertainty.at(m, j));
        io.line(analysis.computation.ComputationUncertaintyFormat.at(m, j));
        io.line(analysis.computation.ComputationCoefficient.at(m, j));
        io.line(analysis.computation.ComputationCoefficientFormat.at(m, j));
    }
    io.line(analysis.computation.ComputationTotalUncertainty[m]);
    io.line(analysis.computation.ComputationTotalFormat[m]);
}

template <class Io>
void samplingSlot(Io& io, SamplingSlot& slot) {
    for (std::size_t j = 1; j <= 8; ++j)
        samplingRowFields(io, slot.rows[j]);
    samplingSlotFields(io, slot);
    io.line(slot.SamplingTotalUncertainty);
    io.line(slot.SamplingTotalFormat);
    io.line(slot.SignalFrequencyUnits);
    io.line(slot.SignalFrequencyUnitFactor);
    io.line(slot.SensorErrorLimits);
    for (std::size_t k = 1; k <= 4; ++k) {
        io.line(slot.otherNoise[k].OtherNoiseName);
        otherNoiseFields(io, slot.otherNoise[k]);
    }
    noiseAndSignalFields(io, slot);
}

void dimensionModuleSamples(Analysis& analysis) {
    const int c = analysis.system.ModuleWorksheetSampleCapacity;
    analysis.system.ModuleWorksheetSamples.redim(13, 30, c);
    analysis.system.ModuleWorksheetSampleFlags.redim(13, 30, c);
    analysis.system.ModuleWorksheetSampleTexts.redim(13, 30, c);
}

template <class Io>
void modules(Session& session, Io& io, Analysis& analysis) {
    const int count = analysis.system.ModuleCount;
    for (int m = 1; m <= count; ++m) {
        moduleRecords(io, analysis, m);
        for (int r = 1; r <= 30; ++r)
            parameterRow(session, io, analysis, m, r);
        inputRow(io, analysis, m);
    }
}

}  // namespace

void writeSystemModelAndSampling(ItemWriter& out, Session& session, Analysis& analysis) {
    SectionWrite io{out};
    systemHeader(io, analysis);
    // Every row's samples must fit the capacity the reader dimensions.
    const int capacity = analysis.system.ModuleWorksheetSampleCapacity;
    if (analysis.system.ModuleWorksheetSamples.ub2() < capacity) {
        analysis.system.ModuleWorksheetSamples.resizeKeep(13, 30, capacity);
        analysis.system.ModuleWorksheetSampleFlags.resizeKeep(13, 30, capacity);
        analysis.system.ModuleWorksheetSampleTexts.resizeKeep(13, 30, capacity);
    }
    modules(session, io, analysis);
    rowStates(io, analysis, analysis.system.ModuleCount);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        computationRows(io, analysis, m, analysis.computation.ComputationRowCount[m]);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        samplingSlot(io, analysis.sampling[m]);
}

void readSystemModelAndSampling(SectionReader& r, Session& session, Analysis& analysis,
                                int chainSlots) {
    SectionRead io{r.in(), analysis};
    systemHeader(io, analysis);
    dimensionModuleSamples(analysis);
    modules(session, io, analysis);
    // No input component keeps the format a new analysis shows it in ("###",
    // the format of a zero component, would show nothing).
    if (analysis.system.SystemModuleTable.ModuleOutputUncertainty[0] == 0.0 &&
        analysis.system[1].ModuleInputComponent != 0.0) {
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[0] =
            analysis.system[1].ModuleInputComponent;
        analysis.system[0].ModuleOutputUncertaintyFormat =
            analysis.system[1].ModuleInputComponentFormat;
    }
    analysis.system.ModuleRowState.redim(13, 30);
    analysis.system.ModuleWorksheetImportTexts.redim(13, 30, 20);
    if (io.above(1.24f))
        rowStates(io, analysis, analysis.system.ModuleCount);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        qint16 count = 0;
        computationRows(io, analysis, m, count);
        // The slots that the correlation section gave keep the count given
        // there. The writer raises the empty slots after the chain (and slot
        // 11) to one row for this section only, so one row there is none.
        if (m > chainSlots && m != 12)
            analysis.computation.ComputationRowCount[m] = (m <= 11 && count == 1) ? 0 : count;
    }
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        samplingSlot(io, analysis.sampling[m]);
}
