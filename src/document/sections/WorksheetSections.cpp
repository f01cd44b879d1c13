#include "document/sections/WorksheetSections.h"

#include <algorithm>
#include <stdexcept>

#include "core/Distributions.h"
#include "document/sections/SectionReader.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

template <class Io>
void operatorRecord(Io& io) {
    io.line(OperatorSUFixedLimit);
    io.line(OperatorSUFixedLimitFormat);
    io.line(OperatorSUPctResolution);
    io.line(OperatorSUPctResolutionFormat);
    io.line(OperatorSUUseResolution);
    io.line(OperatorSUConfidence);
    io.line(OperatorSUConfidenceFormat);
    io.line(OperatorSUUncertainty);
    io.line(OperatorSUUncertaintyFormat);
    io.line(OperatorMTEFixedLimit);
    io.line(OperatorMTEFixedLimitFormat);
    io.line(OperatorMTEPctResolution);
    io.line(OperatorMTEPctResolutionFormat);
    io.line(OperatorMTEUseResolution);
    io.line(OperatorMTEConfidence);
    io.line(OperatorMTEConfidenceFormat);
    io.line(OperatorMTEUncertainty);
    io.line(OperatorMTEUncertaintyFormat);
    io.line(OperatorTotalUncertainty);
    io.line(OperatorTotalUncertaintyFormat);
    io.line(OperatorStoredValue);
    io.line(OperatorTotalLimits);
    io.line(OperatorTotalLimitsFormat);
    io.line(OperatorTotalConfidence);
    io.line(OperatorTotalConfidenceFormat);
    io.line(OperatorSourceIncluded[1], OperatorSourceIncluded[2]);
    if (!Io::reading || !fileVersionBelow(1.28f))
        io.line(OperatorColumnUsed[0], OperatorColumnUsed[1]);
}

template <class Io>
void interfaces(Io& io) {
    for (int m = 1; m <= ModuleCount; ++m) {
        io.line(InterfaceCount[m]);
        io.bound(InterfaceCount[m], "an interface row count", 0, FileBounds::kWorksheetRows, 11);
        const int rows = InterfaceCount[m];
        for (int j = 1; j <= rows; ++j) {
            io.countedString(InterfaceDescription.at(m, j));
            io.line(InterfaceGainDb.at(m, j));
            io.line(InterfaceGainDbFormat.at(m, j));
            io.line(InterfaceGainPct.at(m, j));
            io.line(InterfaceGainPctFormat.at(m, j));
            io.line(InterfaceMultiplier.at(m, j));
            io.line(InterfaceMultiplierFormat.at(m, j));
            io.line(InterfaceFixedIncrement.at(m, j));
            io.line(InterfaceFixedIncrementFormat.at(m, j));
            io.line(InterfaceSignalLevel.at(m, j));
            io.line(InterfaceSignalLevelFormat.at(m, j));
        }
        io.line(InterfaceTotalLossDb[m]);
        io.line(InterfaceTotalLossPct[m]);
    }
}

template <class Io>
void stressEvents(Io& io) {
    io.line(StressEventCount);
    io.bound(StressEventCount, "the stress event count", 0, FileBounds::kWorksheetRows, 10);
    for (int e = 1; e <= StressEventCount; ++e) {
        io.line(StressEventName[e]);
        io.line(StressLimit[e]);
        io.line(StressLimitFormat[e]);
        io.line(StressLimitEntered[e]);
        io.line(StressConfidence[e]);
        io.line(StressConfidenceFormat[e]);
        io.line(StressResponseCoefficient[e]);
        io.line(StressResponseCoefficientFormat[e]);
        io.line(StressUncertainty[e]);
        io.line(StressUncertaintyFormat[e]);
    }
    io.line(StressTotalUncertainty);
    io.line(StressTotalFormat);
}

template <class Io>
void rootVariable(Io& io, int i) {
    io.line(RootErrorLimits[i]);
    io.line(RootErrorLimitsFormat[i]);
    io.line(RootSensitivityCoefficient[i]);
    io.line(RootSensitivityCoefficientFormat[i]);
    io.line(RootCoefficientEquations[i]);
    io.line(CurrentRootVariable);
    io.line(RootVariableNames[i]);
    io.line(RootVariableDescriptions[i]);
    io.line(RootUseMeanValue[i]);
    io.line(RootSampleSize[i], RootNoSamples[i]);
    io.line(RootMeanValue[i]);
    io.line(RootMeanValueFormat[i]);
    io.line(RootStdDeviation[i], RootWorksheetOption[i]);
    io.line(RootStdDeviationFormat[i]);
    io.line(RootExpandedUncertainty[i]);
    io.line(RootSpareValue1[i]);
    io.line(RootSpareValue2[i]);
    io.line(RootTStatistic[i], RootTStatisticFormat[i], RootDegreesOfFreedom[i]);
    io.line(RootConfidenceFormat[i]);
    io.line(RootConfidence[i]);
    io.line(RootSampleConfidence[i], RootSampleConfidenceFormat[i]);
    io.line(RootSpareValue3[i]);
    io.line(RootMeasurementOption[i]);
    io.line(RootSpareFlag[i]);
    io.line(RootOffsetUnits[i]);
    io.line(RootOffsetUnitFactor[i]);
    io.line(RootUnitDigitOffset[i]);
    io.line(RootNominalUnits[i]);
    io.line(RootSpareText[i]);
    io.line(RootMeasurementArea[i]);
    io.line(RootPctNominalUnits[i]);
    io.line(RootPctRef1Units[i]);
    io.line(RootPctRef2Units[i]);
    if (io.above(1.16f))
        io.line(RootPctSampleMeanUnits[i]);
    io.line(RootFixedLimit[i]);
    io.line(RootFixedLimitFormat[i]);
    io.line(RootScratchpadFiles[i]);
    io.line(RootCorrectionFactor[i], RootCorrectionFactorFormat[i]);
    io.line(RootStdUncertainty[i], RootStdUncertaintyFormat[i]);
    // Written trimmed on one line, read back by its length.
    if constexpr (Io::reading)
        io.countedText(RootVariableComments[i]);
    else
        io.countedString(RootVariableComments[i]);
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int k = 0; k <= terms; ++k) {
        io.countedString(RootReferenceNames.at(k, i));
        io.line(RootReferenceValues.at(k, i));
        io.line(RootReferenceFormats.at(k, i));
        io.line(RootPctTerms.at(k, i));
        io.line(RootPctTermFormats.at(k, i));
    }
    const qint64 samples = roundedSampleCount(RootSampleSize[i]);
    // The arrays were sized by the capacity the file gave; a larger sample
    // cannot be held.
    io.bound(samples, "a root variable's sample count", 0, RootSampleValues.ub1(), 3);
    for (int s = 1; s <= samples; ++s)
        io.line(RootSampleValues.at(i, s), RootSampleFlags.at(i, s), RootSampleFormats.at(i, s));
    if (io.above(1.19f)) {
        for (int j = 1; j <= 20; ++j)
            io.line(RootImportedSummary.at(i, j));
        io.line(RootUseImported[i]);
    }
    io.line(RootLimitDegFreedom[i]);
    io.line(RootLimitDegFreedomFormat[i]);
    io.line(UserTypeBFlag[i]);
    io.line(UserDofCalcDeltaConfidence[i]);
    io.line(UserDofCalcDeltaLimits[i]);
    io.line(UserDofCalcSampleSize[i]);
    io.line(UserDofCalcMethod[i]);
    io.line(UserDofCalcCountTotal[i]);
    io.line(UserDofCalcCountWithin[i]);
    if (io.above(1.16f)) {
        io.line(RootSpecCombination[i]);
        io.line(RootDistribution[i]);
        io.line(RootCoverageFactorEntered[i]);
    } else if (Io::reading && RootConfidence[i] == 100.0) {
        RootDistribution[i] = QStringLiteral("Uniform");
    }
    if (io.above(1.21f)) {
        io.line(RootCoverageFactor[i]);
        io.line(RootCoverageFactorFormat[i]);
    } else if constexpr (Io::reading) {
        const double limitDof = RootLimitDegFreedom[i];
        double dof = (limitDof > 0.0 && limitDof < 5000.0) ? limitDof - 1.0 : 0.0;
        RootCoverageFactor[i] =
            CoverageFactorDefaultShape(RootConfidence[i], RootDistribution[i], dof);
        RootCoverageFactorFormat[i] =
            DecimalFormat(DecimalPlacesOf(ShortestFormat(RootConfidence[i], 0.0001)) + 1);
    }
}

template <class Io>
void worksheetResults(Io& io) {
    io.line(UserCombinedUncertainty);
    io.line(UserCombinedUncertaintyFormat);
    io.line(UserComputedValue, UserComputedValueFormat);
    io.line(UserParameterEquation);
    io.line(UserResultExtra, UserDegreesOfFreedom);
    io.line(RootVariablesFile);
    io.line(UserWorksheetLabels[1]);
    io.line(UserWorksheetLabels[2]);
}

template <class Io>
void rootStates(Io& io, int count) {
    for (int i = 1; i <= count; ++i) {
        io.line(RootIncluded[i]);
        io.line(RootWorksheetState1[i]);
        io.line(RootWorksheetState2[i]);
    }
}

// Every table at least as large as the root variables and the samples need,
// so that the section can be written as the analysis stands.
void sizeRootTablesForWriting() {
    qint32 rows = RootVariableCount;
    for (qint32 i = 1; i <= RootVariableCount && i < RootSampleSize.size(); ++i) {
        const qint64 n = roundedSampleCount(RootSampleSize[i]);
        if (n > FileBounds::kIntegerCount)
            throw std::out_of_range("A root variable's sample size is outside its table.");
        RootSampleCapacity = std::max<qint16>(RootSampleCapacity, qint16(n));
    }
    if (RootVariableNames.size() <= rows || RootSampleValues.ub1() < RootSampleCapacity ||
        RootImportedSummary.ub0() < rows || RootReferenceNames.ub1() < rows ||
        RootScratchpadFiles.size() <= rows + 1 || RootVariableComments.size() <= rows ||
        UserVariableComments.size() <= rows) {
        rows = std::max<qint32>(rows, RootVariableNames.size() - 1);
        ResizeErrorSourceTables(rows);
    }
}

}  // namespace

void writeOperatorStressAndUser(ItemWriter& out) {
    SectionWrite io{out};
    operatorRecord(io);
    interfaces(io);
    stressEvents(io);
    const qint32 count = RootVariableCount;
    if (count < 0 || count > FileBounds::kIntegerCount)
        throw std::out_of_range("The root variable count is outside its tables.");
    sizeRootTablesForWriting();
    io.line(RootVariableCount);
    io.line(RootSampleCapacity);
    if (count > 0)
        io.line(RootScratchpadFiles[0]);
    for (int i = 1; i <= count; ++i)
        rootVariable(io, i);
    worksheetResults(io);
    rootStates(io, count);
}

void readOperatorStressAndUser(SectionReader& r) {
    ItemReader& in = r.in();
    SectionRead io{in};
    operatorRecord(io);
    interfaces(io);
    stressEvents(io);
    RootVariableCount = in.readLong();
    // Every root variable takes more than a hundred items.
    r.check(RootVariableCount, "the root variable count", 0, FileBounds::kIntegerCount, 100);
    RootSampleCapacity = r.count("the root variable sample capacity", 0, FileBounds::kIntegerCount);
    const qint32 count = RootVariableCount;
    // Fresh tables: nothing of the analysis before survives in them.
    EraseErrorSourceTables();
    ResizeErrorSourceTables(count);
    if (count > 0 && !fileVersionBelow(1.26f))
        io.line(RootScratchpadFiles[0]);
    for (int i = 1; i <= count; ++i) {
        rootVariable(io, i);
        // A sample larger than the capacity raises it; the tables keep the
        // size they were given, so its samples could not have been read.
        const qint64 n = roundedSampleCount(RootSampleSize[i]);
        if (RootSampleSize[i] > RootSampleCapacity)
            RootSampleCapacity = qint16(std::min<qint64>(n, 32767));
    }
    worksheetResults(io);
    rootStates(io, count);
}
