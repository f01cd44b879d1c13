#include <algorithm>

#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

void readOperatorWorksheet(ItemReader& in) {
    const bool from109 = versionFrom(1.09f);
    OperatorSUFixedLimit = in.readDouble();
    OperatorSUFixedLimitFormat = in.readString();
    OperatorSUPctResolution = in.readDouble();
    OperatorSUPctResolutionFormat = in.readString();
    OperatorSUUseResolution = in.readInteger();
    OperatorSUConfidence = in.readDouble();
    OperatorSUConfidenceFormat = in.readString();
    OperatorSUUncertainty = in.readDouble();
    if (from109)
        OperatorSUUncertaintyFormat = in.readString();
    OperatorMTEFixedLimit = in.readDouble();
    OperatorMTEFixedLimitFormat = in.readString();
    OperatorMTEPctResolution = in.readDouble();
    OperatorMTEPctResolutionFormat = in.readString();
    OperatorMTEUseResolution = in.readInteger();
    OperatorMTEConfidence = in.readDouble();
    OperatorMTEConfidenceFormat = in.readString();
    OperatorMTEUncertainty = in.readDouble();
    if (from109)
        OperatorMTEUncertaintyFormat = in.readString();
    OperatorTotalUncertainty = in.readDouble();
    if (from109)
        OperatorTotalUncertaintyFormat = in.readString();
    OperatorStoredValue = in.readDouble();
    OperatorTotalLimits = in.readDouble();
    OperatorTotalLimitsFormat = in.readString();
    OperatorTotalConfidence = in.readDouble();
    OperatorTotalConfidenceFormat = in.readString();
    OperatorSourceIncluded[1] = in.readInteger();
    OperatorSourceIncluded[2] = in.readInteger();
    if (from109)
        return;
    // Older files kept the operator row of the main table in the worksheet.
    ErrorSourceLimits[6] = OperatorTotalLimits;
    ErrorSourceStdUncertainty[6] = OperatorTotalUncertainty;
    ErrorSourceLimitsDigits[6] = DecimalPlacesOf(OperatorTotalLimitsFormat);
    ErrorSourceLimitsPrecision[6] = 0;
    ErrorSourceConfidence[6] = OperatorTotalConfidence;
    ErrorSourceConfidencePrecision[6] = 0;
    ErrorSourceConfidenceDigits[6] = 2;
    ErrorSourceConfidenceFormat[6] = OperatorTotalConfidenceFormat;
}

void readInterfaces(SectionReader& r) {
    ItemReader& in = r.in();
    for (int m = 1; m <= ModuleCount; ++m) {
        InterfaceCount[m] = r.count("an interface count", -32768, 30, 22);
        for (int i = 1; i <= InterfaceCount[m]; ++i) {
            InterfaceDescription.at(m, i) = in.readString();
            InterfaceGainDb.at(m, i) = in.readDouble();
            InterfaceGainDbFormat.at(m, i) = in.readString();
            InterfaceGainPct.at(m, i) = in.readDouble();
            InterfaceGainPctFormat.at(m, i) = in.readString();
            InterfaceMultiplier.at(m, i) = in.readDouble();
            InterfaceMultiplierFormat.at(m, i) = in.readString();
            InterfaceFixedIncrement.at(m, i) = in.readDouble();
            InterfaceFixedIncrementFormat.at(m, i) = in.readString();
            InterfaceSignalLevel.at(m, i) = in.readDouble();
            InterfaceSignalLevelFormat.at(m, i) = in.readString();
        }
        InterfaceTotalLossDb[m] = in.readDouble();
        InterfaceTotalLossPct[m] = in.readDouble();
    }
}

void readStressEvents(SectionReader& r) {
    ItemReader& in = r.in();
    StressEventCount = r.count("the stress event count", -32768, 30, 18);
    for (int e = 1; e <= StressEventCount; ++e) {
        StressEventName[e] = in.readString();
        StressLimit[e] = in.readDouble();
        StressLimitFormat[e] = in.readString();
        if (versionFrom(1.06f))
            StressLimitEntered[e] = in.readInteger();
        StressConfidence[e] = in.readDouble();
        StressConfidenceFormat[e] = in.readString();
        StressResponseCoefficient[e] = in.readDouble();
        StressResponseCoefficientFormat[e] = in.readString();
        StressUncertainty[e] = in.readDouble();
        StressUncertaintyFormat[e] = in.readString();
    }
    StressTotalUncertainty = in.readDouble();
    StressTotalFormat = in.readString();
}

void readRootVariable(SectionReader& r, int v, bool from109) {
    ItemReader& in = r.in();
    RootIncluded[v] = true;
    RootErrorLimits[v] = in.readDouble();
    RootErrorLimitsFormat[v] = in.readString();
    RootSensitivityCoefficient[v] = in.readDouble();
    RootSensitivityCoefficientFormat[v] = in.readString();
    RootCoefficientEquations[v] = in.readString();
    CurrentRootVariable = in.readLong();
    if (!from109)
        in.readDouble();
    RootVariableNames[v] = in.readString();
    RootVariableDescriptions[v] = in.readString();
    RootUseMeanValue[v] = in.readInteger();
    RootSampleSize[v] = in.readDouble();
    RootNoSamples[v] = in.readInteger();
    RootMeanValue[v] = in.readDouble();
    RootMeanValueFormat[v] = in.readString();
    RootStdDeviation[v] = in.readDouble();
    RootWorksheetOption[v] = in.readInteger();
    RootStdDeviationFormat[v] = in.readString();
    RootExpandedUncertainty[v] = in.readDouble();
    RootSpareValue1[v] = in.readDouble();
    RootSpareValue2[v] = in.readDouble();
    RootTStatistic[v] = in.readDouble();
    RootTStatisticFormat[v] = in.readString();
    RootDegreesOfFreedom[v] = in.readDouble();
    RootConfidenceFormat[v] = in.readString();
    RootConfidence[v] = in.readDouble();
    if (RootConfidence[v] == 100.0)
        RootDistribution[v] = QStringLiteral("Uniform");
    RootSampleConfidence[v] = in.readDouble();
    RootSampleConfidenceFormat[v] = in.readString();
    RootSpareValue3[v] = in.readDouble();
    RootMeasurementOption[v] = in.readInteger();
    RootSpareFlag[v] = in.readInteger();
    RootOffsetUnits[v] = in.readString();
    RootOffsetUnitFactor[v] = in.readDouble();
    RootUnitDigitOffset[v] = in.readInteger();
    RootNominalUnits[v] = in.readString();
    RootSpareText[v] = in.readString();
    RootMeasurementArea[v] = in.readString();
    RootPctNominalUnits[v] = in.readString();
    RootPctRef1Units[v] = in.readString();
    RootPctRef2Units[v] = in.readString();
    RootFixedLimit[v] = in.readDouble();
    RootFixedLimitFormat[v] = in.readString();
    RootScratchpadFiles[v] = in.readString();
    RootCorrectionFactor[v] = in.readDouble();
    RootCorrectionFactorFormat[v] = in.readString();
    RootStdUncertainty[v] = in.readDouble();
    RootStdUncertaintyFormat[v] = in.readString();
    if (from109)
        readObsoleteCountedText(r, RootVariableComments[v]);
    else if (versionFrom(1.023f))
        RootVariableComments[v] = in.readString();
    for (int k = 0; k <= 2; ++k) {
        RootReferenceNames.at(k, v) = in.readString();
        RootReferenceValues.at(k, v) = in.readDouble();
        RootReferenceFormats.at(k, v) = in.readString();
        RootPctTerms.at(k, v) = in.readDouble();
        RootPctTermFormats.at(k, v) = in.readString();
    }
    // Older files gave every variable room for fifty samples.
    const qint64 samples = roundedSampleCount(RootSampleSize[v]);
    r.check(samples, "a root variable's sample count", 0, RootSampleValues.ub1(), 6);
    for (int s = 1; s <= samples; ++s) {
        RootSampleValues.at(v, s) = in.readDouble();
        RootSampleFlags.at(v, s) = in.readInteger();
        RootSampleFormats.at(v, s) = in.readString();
    }
    if (RootSampleSize[v] > RootSampleCapacity)
        RootSampleCapacity = qint16(samples);
    if (!from109)
        return;
    RootLimitDegFreedom[v] = in.readDouble();
    RootLimitDegFreedomFormat[v] = in.readString();
    UserTypeBFlag[v] = in.readDouble();
    UserDofCalcDeltaConfidence[v] = in.readDouble();
    UserDofCalcDeltaLimits[v] = in.readDouble();
    UserDofCalcSampleSize[v] = in.readDouble();
    UserDofCalcMethod[v] = in.readInteger();
    readObsoleteCountedText(r, UserVariableComments[v]);
}

// The sample tables cut to the largest sample read; their other rows kept.
void cutRootSamples(qint32 count) {
    const DoubleTable2 values = RootSampleValues;
    const IntegerTable2 flags = RootSampleFlags;
    const TextTable2 formats = RootSampleFormats;
    const int capacity = RootSampleCapacity;
    RootSampleValues.redim(count, capacity);
    RootSampleFlags.redim(count, capacity);
    RootSampleFormats.redim(count, capacity);
    for (int v = 1; v <= count; ++v) {
        for (int s = 1; s <= capacity; ++s) {
            RootSampleValues.at(v, s) = values.at(v, s);
            RootSampleFlags.at(v, s) = flags.at(v, s);
            RootSampleFormats.at(v, s) = formats.at(v, s);
        }
    }
    RootImportedSummary.redim(count, 20);
}

void readRootVariables(SectionReader& r) {
    ItemReader& in = r.in();
    RootVariableCount = in.readLong();
    // Every root variable takes more than fifty items.
    r.check(RootVariableCount, "the root variable count", 0, 32767, 100);
    const bool from109 = versionFrom(1.09f);
    RootSampleCapacity =
        from109 ? r.count("the root variable sample capacity", 0, 32767) : qint16(50);
    const qint32 count = RootVariableCount;
    EraseErrorSourceTables();
    ResizeErrorSourceTables(count);
    if (!from109)
        RootSampleCapacity = 0;
    for (int v = 1; v <= count; ++v)
        readRootVariable(r, v, from109);
    if (!from109)
        cutRootSamples(count);
}

void readUserResults(ItemReader& in) {
    UserCombinedUncertainty = in.readDouble();
    UserCombinedUncertaintyFormat = in.readString();
    UserComputedValue = in.readDouble();
    UserComputedValueFormat = in.readString();
    UserParameterEquation = in.readString();
    UserResultExtra = in.readDouble();
    UserDegreesOfFreedom = in.readDouble();
    if (versionFrom(1.023f))
        RootVariablesFile = in.readString();
    if (versionFrom(1.09f)) {
        UserWorksheetLabels[1] = in.readString();
        UserWorksheetLabels[2] = in.readString();
        UserSigmaAtNotes = in.readDouble();
        UserSigmaAtReport = in.readDouble();
    }
}

}  // namespace

void readObsoleteCountedText(SectionReader& r, QString& target) {
    ItemReader& in = r.in();
    const qint16 n = in.readInteger();
    if (n <= 0)
        return;
    r.check(n, "a text's length", 0, 32767, 1);
    // The text stands in quotes on a line of its own: the quote before it is
    // dropped, and the rest of its line after it.
    in.readChars(1);
    target = in.readChars(n);
    in.readLine();
}

void readObsoleteWorksheets(SectionReader& r) {
    readOperatorWorksheet(r.in());
    readInterfaces(r);
    readStressEvents(r);
    readRootVariables(r);
    readUserResults(r.in());
}
