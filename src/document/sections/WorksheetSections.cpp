#include "document/sections/WorksheetSections.h"

#include <algorithm>
#include <stdexcept>

#include "core/Distributions.h"
#include "document/sections/SectionReader.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

template <class Io>
void operatorRecord(Io& io, Analysis& analysis) {
    io.line(analysis.OperatorSUFixedLimit);
    io.line(analysis.OperatorSUFixedLimitFormat);
    io.line(analysis.OperatorSUPctResolution);
    io.line(analysis.OperatorSUPctResolutionFormat);
    io.line(analysis.OperatorSUUseResolution);
    io.line(analysis.OperatorSUConfidence);
    io.line(analysis.OperatorSUConfidenceFormat);
    io.line(analysis.OperatorSUUncertainty);
    io.line(analysis.OperatorSUUncertaintyFormat);
    io.line(analysis.OperatorMTEFixedLimit);
    io.line(analysis.OperatorMTEFixedLimitFormat);
    io.line(analysis.OperatorMTEPctResolution);
    io.line(analysis.OperatorMTEPctResolutionFormat);
    io.line(analysis.OperatorMTEUseResolution);
    io.line(analysis.OperatorMTEConfidence);
    io.line(analysis.OperatorMTEConfidenceFormat);
    io.line(analysis.OperatorMTEUncertainty);
    io.line(analysis.OperatorMTEUncertaintyFormat);
    io.line(analysis.OperatorTotalUncertainty);
    io.line(analysis.OperatorTotalUncertaintyFormat);
    io.line(analysis.OperatorStoredValue);
    io.line(analysis.OperatorTotalLimits);
    io.line(analysis.OperatorTotalLimitsFormat);
    io.line(analysis.OperatorTotalConfidence);
    io.line(analysis.OperatorTotalConfidenceFormat);
    io.line(analysis.OperatorSourceIncluded[1], analysis.OperatorSourceIncluded[2]);
    if (!Io::reading || !fileVersionBelow(analysis, 1.28f))
        io.line(analysis.OperatorColumnUsed[0], analysis.OperatorColumnUsed[1]);
}

template <class Io>
void interfaces(Io& io, Analysis& analysis) {
    for (int m = 1; m <= analysis.ModuleCount; ++m) {
        io.line(analysis.InterfaceCount[m]);
        io.bound(analysis.InterfaceCount[m], "an interface row count", 0,
                 FileBounds::kWorksheetRows, 11);
        const int rows = analysis.InterfaceCount[m];
        for (int j = 1; j <= rows; ++j) {
            io.countedString(analysis.InterfaceDescription.at(m, j));
            io.line(analysis.InterfaceGainDb.at(m, j));
            io.line(analysis.InterfaceGainDbFormat.at(m, j));
            io.line(analysis.InterfaceGainPct.at(m, j));
            io.line(analysis.InterfaceGainPctFormat.at(m, j));
            io.line(analysis.InterfaceMultiplier.at(m, j));
            io.line(analysis.InterfaceMultiplierFormat.at(m, j));
            io.line(analysis.InterfaceFixedIncrement.at(m, j));
            io.line(analysis.InterfaceFixedIncrementFormat.at(m, j));
            io.line(analysis.InterfaceSignalLevel.at(m, j));
            io.line(analysis.InterfaceSignalLevelFormat.at(m, j));
        }
        io.line(analysis.InterfaceTotalLossDb[m]);
        io.line(analysis.InterfaceTotalLossPct[m]);
    }
}

template <class Io>
void stressEvents(Io& io, Analysis& analysis) {
    io.line(analysis.StressEventCount);
    io.bound(analysis.StressEventCount, "the stress event count", 0, FileBounds::kWorksheetRows,
             10);
    for (int e = 1; e <= analysis.StressEventCount; ++e) {
        io.line(analysis.StressEventName[e]);
        io.line(analysis.StressLimit[e]);
        io.line(analysis.StressLimitFormat[e]);
        io.line(analysis.StressLimitEntered[e]);
        io.line(analysis.StressConfidence[e]);
        io.line(analysis.StressConfidenceFormat[e]);
        io.line(analysis.StressResponseCoefficient[e]);
        io.line(analysis.StressResponseCoefficientFormat[e]);
        io.line(analysis.StressUncertainty[e]);
        io.line(analysis.StressUncertaintyFormat[e]);
    }
    io.line(analysis.StressTotalUncertainty);
    io.line(analysis.StressTotalFormat);
}

template <class Io>
void rootVariable(Session& session, Io& io, Analysis& analysis, int i) {
    io.line(analysis.RootErrorLimits[i]);
    io.line(analysis.RootErrorLimitsFormat[i]);
    io.line(analysis.RootSensitivityCoefficient[i]);
    io.line(analysis.RootSensitivityCoefficientFormat[i]);
    io.line(analysis.RootCoefficientEquations[i]);
    io.line(analysis.CurrentRootVariable);
    io.line(analysis.RootVariableNames[i]);
    io.line(analysis.RootVariableDescriptions[i]);
    io.line(analysis.RootUseMeanValue[i]);
    io.line(analysis.RootSampleSize[i], analysis.RootNoSamples[i]);
    io.line(analysis.RootMeanValue[i]);
    io.line(analysis.RootMeanValueFormat[i]);
    io.line(analysis.RootStdDeviation[i], analysis.RootWorksheetOption[i]);
    io.line(analysis.RootStdDeviationFormat[i]);
    io.line(analysis.RootExpandedUncertainty[i]);
    io.line(analysis.RootSpareValue1[i]);
    io.line(analysis.RootSpareValue2[i]);
    io.line(analysis.RootTStatistic[i], analysis.RootTStatisticFormat[i],
            analysis.RootDegreesOfFreedom[i]);
    io.line(analysis.RootConfidenceFormat[i]);
    io.line(analysis.RootConfidence[i]);
    io.line(analysis.RootSampleConfidence[i], analysis.RootSampleConfidenceFormat[i]);
    io.line(analysis.RootSpareValue3[i]);
    io.line(analysis.RootMeasurementOption[i]);
    io.line(analysis.RootSpareFlag[i]);
    io.line(analysis.RootOffsetUnits[i]);
    io.line(analysis.RootOffsetUnitFactor[i]);
    io.line(analysis.RootUnitDigitOffset[i]);
    io.line(analysis.RootNominalUnits[i]);
    io.line(analysis.RootSpareText[i]);
    io.line(analysis.RootMeasurementArea[i]);
    io.line(analysis.RootPctNominalUnits[i]);
    io.line(analysis.RootPctRef1Units[i]);
    io.line(analysis.RootPctRef2Units[i]);
    if (io.above(1.16f))
        io.line(analysis.RootPctSampleMeanUnits[i]);
    io.line(analysis.RootFixedLimit[i]);
    io.line(analysis.RootFixedLimitFormat[i]);
    io.line(analysis.RootScratchpadFiles[i]);
    io.line(analysis.RootCorrectionFactor[i], analysis.RootCorrectionFactorFormat[i]);
    io.line(analysis.RootStdUncertainty[i], analysis.RootStdUncertaintyFormat[i]);
    // Written trimmed on one line, read back by its length.
    if constexpr (Io::reading)
        io.countedText(analysis.RootVariableComments[i]);
    else
        io.countedString(analysis.RootVariableComments[i]);
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int k = 0; k <= terms; ++k) {
        io.countedString(analysis.RootReferenceNames.at(k, i));
        io.line(analysis.RootReferenceValues.at(k, i));
        io.line(analysis.RootReferenceFormats.at(k, i));
        io.line(analysis.RootPctTerms.at(k, i));
        io.line(analysis.RootPctTermFormats.at(k, i));
    }
    const qint64 samples = roundedSampleCount(analysis.RootSampleSize[i]);
    // The arrays were sized by the capacity the file gave; a larger sample
    // cannot be held.
    io.bound(samples, "a root variable's sample count", 0, analysis.RootSampleValues.ub1(), 3);
    for (int s = 1; s <= samples; ++s)
        io.line(analysis.RootSampleValues.at(i, s), analysis.RootSampleFlags.at(i, s),
                analysis.RootSampleFormats.at(i, s));
    if (io.above(1.19f)) {
        for (int j = 1; j <= 20; ++j)
            io.line(analysis.RootImportedSummary.at(i, j));
        io.line(analysis.RootUseImported[i]);
    }
    io.line(analysis.RootLimitDegFreedom[i]);
    io.line(analysis.RootLimitDegFreedomFormat[i]);
    io.line(analysis.UserTypeBFlag[i]);
    io.line(analysis.UserDofCalcDeltaConfidence[i]);
    io.line(analysis.UserDofCalcDeltaLimits[i]);
    io.line(analysis.UserDofCalcSampleSize[i]);
    io.line(analysis.UserDofCalcMethod[i]);
    io.line(analysis.UserDofCalcCountTotal[i]);
    io.line(analysis.UserDofCalcCountWithin[i]);
    if (io.above(1.16f)) {
        io.line(analysis.RootSpecCombination[i]);
        io.line(analysis.RootDistribution[i]);
        io.line(analysis.RootCoverageFactorEntered[i]);
    } else if (Io::reading && analysis.RootConfidence[i] == 100.0) {
        analysis.RootDistribution[i] = QStringLiteral("Uniform");
    }
    if (io.above(1.21f)) {
        io.line(analysis.RootCoverageFactor[i]);
        io.line(analysis.RootCoverageFactorFormat[i]);
    } else if constexpr (Io::reading) {
        const double limitDof = analysis.RootLimitDegFreedom[i];
        const double dof = (limitDof > 0.0 && limitDof < 5000.0) ? limitDof - 1.0 : 0.0;
        const DefaultShapeCoverage k = CoverageFactorDefaultShape(
            session, analysis.RootConfidence[i], analysis.RootDistribution[i], dof);
        session.ErrorFlag = k.failed;
        if (k.refusal)
            ShowRefusal(*k.refusal);
        analysis.RootDistribution[i] = k.name;
        analysis.RootCoverageFactor[i] = k.value;
        analysis.RootCoverageFactorFormat[i] =
            DecimalFormat(DecimalPlacesOf(ShortestFormat(analysis.RootConfidence[i], 0.0001)) + 1);
    }
}

template <class Io>
void worksheetResults(Io& io, Analysis& analysis) {
    io.line(analysis.UserCombinedUncertainty);
    io.line(analysis.UserCombinedUncertaintyFormat);
    io.line(analysis.UserComputedValue, analysis.UserComputedValueFormat);
    io.line(analysis.UserParameterEquation);
    io.line(analysis.UserResultExtra, analysis.UserDegreesOfFreedom);
    io.line(analysis.RootVariablesFile);
    io.line(analysis.UserWorksheetLabels[1]);
    io.line(analysis.UserWorksheetLabels[2]);
}

template <class Io>
void rootStates(Io& io, Analysis& analysis, int count) {
    for (int i = 1; i <= count; ++i) {
        io.line(analysis.RootIncluded[i]);
        io.line(analysis.RootWorksheetState1[i]);
        io.line(analysis.RootWorksheetState2[i]);
    }
}

// Every table at least as large as the root variables and the samples need,
// so that the section can be written as the analysis stands.
void sizeRootTablesForWriting(Session& session, Analysis& analysis) {
    qint32 rows = analysis.RootVariableCount;
    for (qint32 i = 1; i <= analysis.RootVariableCount && i < analysis.RootSampleSize.size(); ++i) {
        const qint64 n = roundedSampleCount(analysis.RootSampleSize[i]);
        if (n > FileBounds::kIntegerCount)
            throw std::out_of_range("A root variable's sample size is outside its table.");
        analysis.RootSampleCapacity = std::max<qint16>(analysis.RootSampleCapacity, qint16(n));
    }
    if (analysis.RootVariableNames.size() <= rows ||
        analysis.RootSampleValues.ub1() < analysis.RootSampleCapacity ||
        analysis.RootImportedSummary.ub0() < rows || analysis.RootReferenceNames.ub1() < rows ||
        analysis.RootScratchpadFiles.size() <= rows + 1 ||
        analysis.RootVariableComments.size() <= rows ||
        analysis.UserVariableComments.size() <= rows) {
        rows = std::max<qint32>(rows, analysis.RootVariableNames.size() - 1);
        ResizeErrorSourceTables(analysis, session, rows);
    }
}

}  // namespace

void writeOperatorStressAndUser(ItemWriter& out, Session& session, Analysis& analysis) {
    SectionWrite io{out};
    operatorRecord(io, analysis);
    interfaces(io, analysis);
    stressEvents(io, analysis);
    const qint32 count = analysis.RootVariableCount;
    if (count < 0 || count > FileBounds::kIntegerCount)
        throw std::out_of_range("The root variable count is outside its tables.");
    sizeRootTablesForWriting(session, analysis);
    io.line(analysis.RootVariableCount);
    io.line(analysis.RootSampleCapacity);
    if (count > 0)
        io.line(analysis.RootScratchpadFiles[0]);
    for (int i = 1; i <= count; ++i)
        rootVariable(session, io, analysis, i);
    worksheetResults(io, analysis);
    rootStates(io, analysis, count);
}

void readOperatorStressAndUser(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    SectionRead io{in, analysis};
    operatorRecord(io, analysis);
    interfaces(io, analysis);
    stressEvents(io, analysis);
    analysis.RootVariableCount = in.readLong();
    // Every root variable takes more than a hundred items.
    r.check(analysis.RootVariableCount, "the root variable count", 0, FileBounds::kIntegerCount,
            100);
    analysis.RootSampleCapacity =
        r.count("the root variable sample capacity", 0, FileBounds::kIntegerCount);
    const qint32 count = analysis.RootVariableCount;
    // Fresh tables: nothing of the analysis before survives in them.
    EraseErrorSourceTables(analysis, session);
    ResizeErrorSourceTables(analysis, session, count);
    if (count > 0 && !fileVersionBelow(analysis, 1.26f))
        io.line(analysis.RootScratchpadFiles[0]);
    for (int i = 1; i <= count; ++i) {
        rootVariable(session, io, analysis, i);
        // A sample larger than the capacity raises it; the tables keep the
        // size they were given, so its samples could not have been read.
        const qint64 n = roundedSampleCount(analysis.RootSampleSize[i]);
        if (analysis.RootSampleSize[i] > analysis.RootSampleCapacity)
            analysis.RootSampleCapacity = qint16(std::min<qint64>(n, 32767));
    }
    worksheetResults(io, analysis);
    rootStates(io, analysis, count);
}
