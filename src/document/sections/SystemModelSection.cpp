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
    QStringList& list = analysis.ModuleLibraryData[k];
    while (list.size() <= m)
        list.append(QString());
    return list[m];
}

template <class Io>
void systemHeader(Io& io, Analysis& analysis) {
    if (io.above(1.29f))
        io.line(analysis.ModuleEditAllowed);
    io.line(analysis.SystemName);
    // The diagram named here is only ever read; the file is written beside
    // the analysis under its own name.
    io.line(analysis.SystemDiagramFile);
    io.line(analysis.ErrorEquationFile);
    io.line(analysis.SystemEquationFile);
    io.line(analysis.ModuleCount);
    io.bound(analysis.ModuleCount, "the module count", 0, FileBounds::kModuleSlots);
    if (io.above(1.22f))
        io.line(analysis.SystemDiagramZoom, analysis.SystemEquationZoom,
                analysis.ErrorEquationZoom);
    io.line(analysis.SystemLimitValue, analysis.SystemLimitFormat, analysis.SystemDegFreedom);
    io.line(analysis.SystemResultValue, analysis.SystemResultFormat);
    if (io.above(1.32f))
        convertedLine<bool>(io, analysis.KeepModuleFormats);
    io.line(analysis.SystemConfidence, analysis.SystemConfidenceFormat);
    io.line(analysis.SystemOutputValue, analysis.SystemOutputFormat);
    io.line(analysis.SystemUncertainty, analysis.SystemUncertaintyFormat);
    io.line(analysis.ModuleWorksheetSampleCapacity);
    io.bound(analysis.ModuleWorksheetSampleCapacity, "the module sample capacity", 0,
             FileBounds::kIntegerCount);
}

template <class Io>
void moduleRecords(Io& io, Analysis& analysis, int m) {
    io.line(analysis.SystemModuleTable.ModuleName[m]);
    io.line(analysis.ModuleEquationRtf[m]);
    io.line(analysis.ModuleActiveRowCount[m]);
    io.line(analysis.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(analysis.ModuleOutputUncertaintyFormat[m]);
    io.line(analysis.ModuleRowCount[m]);
    io.line(analysis.SystemModuleTable.ModuleOutputValue[m]);
    io.line(analysis.ModuleOutputValueFormat[m]);
    // The output uncertainty a second time; the reader keeps this pair.
    io.line(analysis.SystemModuleTable.ModuleOutputUncertainty[m]);
    io.line(analysis.ModuleOutputUncertaintyFormat[m]);
    io.line(analysis.ModuleCoefficient[m]);
    io.line(analysis.ModuleCoefficientFormat[m]);
    io.line(analysis.ModuleOutputParameter[m], analysis.ModuleOutputUnits[m],
            analysis.ModuleUncertaintyUnits[m], analysis.ModuleFactor[m]);
    io.line(analysis.ModuleInputUncertainty[m], analysis.ModuleInputUncertaintyFormat[m]);
    io.line(analysis.ModuleInputCoefficient[m], analysis.ModuleInputCoefficientFormat[m]);
    io.line(analysis.ModuleInputComponent[m], analysis.ModuleInputComponentFormat[m]);
    io.line(analysis.ModuleInputText[m]);
    io.line(analysis.ModuleOutputDegFreedom[m]);
    if (io.above(1.34f)) {
        for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8})
            io.countedString(libraryText(analysis, k, m));
    }
}

template <class Io>
void parameterRow(Session& session, Io& io, Analysis& analysis, int m, int r) {
    io.line(analysis.ModuleParameterLabel.at(m, r));
    io.line(analysis.ModuleParameterLimits.at(m, r));
    io.line(analysis.ModuleParameterLimitsFormat.at(m, r));
    io.line(analysis.ModuleParameterConfidence.at(m, r));
    io.line(analysis.ModuleParameterConfidenceFormat.at(m, r));
    io.line(analysis.ModuleParameterCoefficient.at(m, r));
    io.line(analysis.ModuleParameterCoefficientFormat.at(m, r));
    io.line(analysis.ModuleParameterStdUncertainty.at(m, r));
    io.line(analysis.ModuleParameterStdUncertaintyFormat.at(m, r));
    io.line(analysis.ModuleParameterDescription.at(m, r));
    io.line(analysis.ModuleParameterName.at(m, r));
    io.line(analysis.ModuleParameterNominal.at(m, r));
    io.line(analysis.ModuleParameterNominalFormat.at(m, r));
    io.line(analysis.ModuleCoefficientEquationRtf.at(m, r));
    io.line(analysis.ModuleParameterUncertaintyEntered.at(m, r));
    io.line(analysis.ModuleParameterLimitsEntered.at(m, r));
    io.line(analysis.ModuleParameterNominalUnits.at(m, r));
    io.line(analysis.ModuleWorksheetFixedLimit.at(m, r));
    io.line(analysis.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(analysis.ModuleWorksheetMeasArea.at(m, r));
    io.line(analysis.ModuleWorksheetOffsetUnits.at(m, r));
    io.line(analysis.ModuleWorksheetUseMeanValue.at(m, r));
    io.line(analysis.ModuleWorksheetOption.at(m, r));
    io.line(analysis.ModuleWorksheetNoSamples.at(m, r));
    io.line(analysis.ModuleWorksheetSampleConfidence.at(m, r),
            analysis.ModuleWorksheetSampleConfidenceFormat.at(m, r));
    io.line(analysis.ModuleWorksheetTStatistic.at(m, r),
            analysis.ModuleWorksheetTStatisticFormat.at(m, r));
    io.line(analysis.ModuleParameterDegFreedom.at(m, r));
    io.line(analysis.ModuleWorksheetMeasOption.at(m, r));
    io.line(analysis.ModuleWorksheetSampleSize.at(m, r));
    io.line(analysis.ModuleWorksheetSampleMean.at(m, r),
            analysis.ModuleWorksheetSampleMeanFormat.at(m, r));
    io.line(analysis.ModuleWorksheetStdDeviation.at(m, r),
            analysis.ModuleWorksheetStdDeviationFormat.at(m, r));
    io.line(analysis.ModuleWorksheetMeanSigma.at(m, r),
            analysis.ModuleWorksheetMeanSigmaFormat.at(m, r));
    io.line(analysis.ModuleWorksheetCorrection.at(m, r),
            analysis.ModuleWorksheetCorrectionFormat.at(m, r));
    io.line(analysis.ModuleWorksheetSampleBase.at(m, r));
    io.line(analysis.ModuleWorksheetUnitFactor.at(m, r));
    // The fixed limit a second time, now as one record; the reader keeps it.
    io.line(analysis.ModuleWorksheetFixedLimit.at(m, r),
            analysis.ModuleWorksheetFixedLimitFormat.at(m, r));
    io.line(analysis.ModuleWorksheetConfidence.at(m, r),
            analysis.ModuleWorksheetConfidenceFormat.at(m, r));
    if (Io::reading && !io.above(1.16f) && analysis.ModuleWorksheetConfidence.at(m, r) == 100.0)
        analysis.ModuleWorksheetDistribution.at(m, r) = QStringLiteral("Uniform");
    io.line(analysis.ModuleWorksheetState1.at(m, r));
    convertedLine<bool>(io, analysis.ModuleWorksheetState2.at(m, r));

    const qint64 samples = roundedSampleCount(analysis.ModuleWorksheetSampleSize.at(m, r));
    io.bound(samples, "a module row's sample count", 0, analysis.ModuleWorksheetSampleCapacity, 3);
    for (int k = 1; k <= samples; ++k) {
        io.line(analysis.ModuleWorksheetSamples.at(m, r, k),
                analysis.ModuleWorksheetSampleFlags.at(m, r, k),
                analysis.ModuleWorksheetSampleTexts.at(m, r, k));
    }
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int t = 0; t <= terms; ++t) {
        io.line(analysis.ModuleWorksheetReferenceNames.at(m, r, t));
        io.line(analysis.ModuleWorksheetReferenceValues.at(m, r, t),
                analysis.ModuleWorksheetReferenceFormats.at(m, r, t));
        io.line(analysis.ModuleWorksheetPctValues.at(m, r, t),
                analysis.ModuleWorksheetPctFormats.at(m, r, t),
                analysis.ModuleWorksheetPctUnits.at(m, r, t));
    }
    io.line(analysis.ModuleScratchpadFile.at(m, r));
    if (io.above(1.16f)) {
        io.line(analysis.ModuleWorksheetSpecCombination.at(m, r));
        io.line(analysis.ModuleWorksheetDistribution.at(m, r));
        convertedLine<bool>(io, analysis.ModuleWorksheetCoverageFactorEntered.at(m, r));
    }
    if (io.above(1.21f)) {
        io.line(analysis.ModuleWorksheetCoverageFactor.at(m, r));
        io.line(analysis.ModuleWorksheetCoverageFactorFormat.at(m, r));
    } else if constexpr (Io::reading) {
        // Older files kept no coverage factor: it follows from the row's
        // confidence, distribution and degrees of freedom (those the row
        // holds; no older file holds the error limit's).
        const double rowDof = analysis.ModuleParameterDegFreedom.at(m, r);
        const double dof = isFiniteDegreesOfFreedom(rowDof) ? rowDof : 0.0;
        const DefaultShapeCoverage k =
            CoverageFactorDefaultShape(session, analysis.ModuleWorksheetConfidence.at(m, r),
                                       analysis.ModuleWorksheetDistribution.at(m, r), dof);
        session.ErrorFlag = k.failed;
        if (k.refusal)
            ShowRefusal(*k.refusal);
        analysis.ModuleWorksheetDistribution.at(m, r) = k.name;
        analysis.ModuleWorksheetCoverageFactor.at(m, r) = k.value;
        analysis.ModuleWorksheetCoverageFactorFormat.at(m, r) =
            DecimalFormat(DecimalPlacesOf(analysis.ModuleWorksheetConfidenceFormat.at(m, r)) + 1);
    }
}

template <class Io>
void inputRow(Io& io, Analysis& analysis, int m) {
    io.line(analysis.ModuleParameterDescription.at(m, 31));
    io.line(analysis.ModuleParameterName.at(m, 31));
    io.line(analysis.ModuleParameterNominal.at(m, 31));
    io.line(analysis.ModuleParameterNominalFormat.at(m, 31));
    io.line(analysis.ModuleParameterNominalUnits.at(m, 31));
}

template <class Io>
void rowStates(Io& io, Analysis& analysis, int modules) {
    for (int m = 1; m <= modules; ++m) {
        for (int r = 1; r <= 30; ++r) {
            convertedLine<bool>(io, analysis.ModuleRowState.at(m, r));
            for (int k = 1; k <= 20; ++k)
                io.line(analysis.ModuleWorksheetImportTexts.at(m, r, k));
        }
    }
}

template <class Io>
void computationRows(Io& io, Analysis& analysis, int m, qint16& count) {
    io.line(count);
    io.bound(count, "a computation row count", 0, FileBounds::kWorksheetRows, 10);
    for (int j = 1; j <= count; ++j) {
        io.line(analysis.ComputationDescription.at(m, j));
        io.line(analysis.ComputationTypicalValue.at(m, j));
        io.line(analysis.ComputationTypicalValueFormat.at(m, j));
        io.line(analysis.ComputationCalcCount.at(m, j));
        io.line(analysis.ComputationCalcCountFormat.at(m, j));
        io.line(analysis.ComputationDecimalDigits.at(m, j));
        io.line(analysis.ComputationUncertainty.at(m, j));
        io.line(analysis.ComputationUncertaintyFormat.at(m, j));
        io.line(analysis.ComputationCoefficient.at(m, j));
        io.line(analysis.ComputationCoefficientFormat.at(m, j));
    }
    io.line(analysis.ComputationTotalUncertainty[m]);
    io.line(analysis.ComputationTotalFormat[m]);
}

template <class Io>
void samplingSlot(Io& io, SamplingSlot& slot) {
    for (std::size_t j = 1; j <= 8; ++j) {
        SamplingRow& row = slot.rows[j];
        io.line(row.SamplingRowLimits);
        io.line(row.SamplingRowLimitsFormat);
        io.line(row.SamplingRowConfidence);
        io.line(row.SamplingRowConfidenceFormat);
        io.line(row.SamplingRowUncertainty);
        io.line(row.SamplingRowUncertaintyFormat);
        io.line(row.SamplingRowCoefficient);
        io.line(row.SamplingRowCoefficientFormat);
    }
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
    const int c = analysis.ModuleWorksheetSampleCapacity;
    analysis.ModuleWorksheetSamples.redim(13, 30, c);
    analysis.ModuleWorksheetSampleFlags.redim(13, 30, c);
    analysis.ModuleWorksheetSampleTexts.redim(13, 30, c);
}

template <class Io>
void modules(Session& session, Io& io, Analysis& analysis) {
    const int count = analysis.ModuleCount;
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
    const int capacity = analysis.ModuleWorksheetSampleCapacity;
    if (analysis.ModuleWorksheetSamples.ub2() < capacity) {
        analysis.ModuleWorksheetSamples.resizeKeep(13, 30, capacity);
        analysis.ModuleWorksheetSampleFlags.resizeKeep(13, 30, capacity);
        analysis.ModuleWorksheetSampleTexts.resizeKeep(13, 30, capacity);
    }
    modules(session, io, analysis);
    rowStates(io, analysis, analysis.ModuleCount);
    for (int m = 1; m <= analysis.ModuleCount; ++m)
        computationRows(io, analysis, m, analysis.ComputationRowCount[m]);
    for (int m = 1; m <= analysis.ModuleCount; ++m)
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
    if (analysis.SystemModuleTable.ModuleOutputUncertainty[0] == 0.0 &&
        analysis.ModuleInputComponent[1] != 0.0) {
        analysis.SystemModuleTable.ModuleOutputUncertainty[0] = analysis.ModuleInputComponent[1];
        analysis.ModuleOutputUncertaintyFormat[0] = analysis.ModuleInputComponentFormat[1];
    }
    analysis.ModuleRowState.redim(13, 30);
    analysis.ModuleWorksheetImportTexts.redim(13, 30, 20);
    if (io.above(1.24f))
        rowStates(io, analysis, analysis.ModuleCount);
    for (int m = 1; m <= analysis.ModuleCount; ++m) {
        qint16 count = 0;
        computationRows(io, analysis, m, count);
        // The slots that the correlation section gave keep the count given
        // there. The writer raises the empty slots after the chain (and slot
        // 11) to one row for this section only, so one row there is none.
        if (m > chainSlots && m != 12)
            analysis.ComputationRowCount[m] = (m <= 11 && count == 1) ? 0 : count;
    }
    for (int m = 1; m <= analysis.ModuleCount; ++m)
        samplingSlot(io, analysis.sampling[m]);
}
