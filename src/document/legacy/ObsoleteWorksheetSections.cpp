#include <algorithm>

#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

void readOperatorWorksheet(ItemReader& in, Analysis& analysis) {
    const bool from109 = versionFrom(analysis, 1.09f);
    analysis.OperatorSUFixedLimit = in.readDouble();
    analysis.OperatorSUFixedLimitFormat = in.readString();
    analysis.OperatorSUPctResolution = in.readDouble();
    analysis.OperatorSUPctResolutionFormat = in.readString();
    analysis.OperatorSUUseResolution = in.readInteger();
    analysis.OperatorSUConfidence = in.readDouble();
    analysis.OperatorSUConfidenceFormat = in.readString();
    analysis.OperatorSUUncertainty = in.readDouble();
    if (from109)
        analysis.OperatorSUUncertaintyFormat = in.readString();
    analysis.OperatorMTEFixedLimit = in.readDouble();
    analysis.OperatorMTEFixedLimitFormat = in.readString();
    analysis.OperatorMTEPctResolution = in.readDouble();
    analysis.OperatorMTEPctResolutionFormat = in.readString();
    analysis.OperatorMTEUseResolution = in.readInteger();
    analysis.OperatorMTEConfidence = in.readDouble();
    analysis.OperatorMTEConfidenceFormat = in.readString();
    analysis.OperatorMTEUncertainty = in.readDouble();
    if (from109)
        analysis.OperatorMTEUncertaintyFormat = in.readString();
    analysis.OperatorTotalUncertainty = in.readDouble();
    if (from109)
        analysis.OperatorTotalUncertaintyFormat = in.readString();
    analysis.OperatorStoredValue = in.readDouble();
    analysis.OperatorTotalLimits = in.readDouble();
    analysis.OperatorTotalLimitsFormat = in.readString();
    analysis.OperatorTotalConfidence = in.readDouble();
    analysis.OperatorTotalConfidenceFormat = in.readString();
    analysis.OperatorSourceIncluded[1] = in.readInteger();
    analysis.OperatorSourceIncluded[2] = in.readInteger();
    if (from109)
        return;
    // Older files kept the operator row of the main table in the worksheet.
    analysis.ErrorSourceLimits[6] = analysis.OperatorTotalLimits;
    analysis.ErrorSourceStdUncertainty[6] = analysis.OperatorTotalUncertainty;
    analysis.ErrorSourceLimitsDigits[6] = DecimalPlacesOf(analysis.OperatorTotalLimitsFormat);
    analysis.ErrorSourceLimitsPrecision[6] = 0;
    analysis.ErrorSourceConfidence[6] = analysis.OperatorTotalConfidence;
    analysis.ErrorSourceConfidencePrecision[6] = 0;
    analysis.ErrorSourceConfidenceDigits[6] = 2;
    analysis.ErrorSourceConfidenceFormat[6] = analysis.OperatorTotalConfidenceFormat;
}

void readInterfaces(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    for (int m = 1; m <= analysis.ModuleCount; ++m) {
        analysis.InterfaceCount[m] = r.count("an interface count", -32768, 30, 22);
        for (int i = 1; i <= analysis.InterfaceCount[m]; ++i) {
            analysis.InterfaceDescription.at(m, i) = in.readString();
            analysis.InterfaceGainDb.at(m, i) = in.readDouble();
            analysis.InterfaceGainDbFormat.at(m, i) = in.readString();
            analysis.InterfaceGainPct.at(m, i) = in.readDouble();
            analysis.InterfaceGainPctFormat.at(m, i) = in.readString();
            analysis.InterfaceMultiplier.at(m, i) = in.readDouble();
            analysis.InterfaceMultiplierFormat.at(m, i) = in.readString();
            analysis.InterfaceFixedIncrement.at(m, i) = in.readDouble();
            analysis.InterfaceFixedIncrementFormat.at(m, i) = in.readString();
            analysis.InterfaceSignalLevel.at(m, i) = in.readDouble();
            analysis.InterfaceSignalLevelFormat.at(m, i) = in.readString();
        }
        analysis.InterfaceTotalLossDb[m] = in.readDouble();
        analysis.InterfaceTotalLossPct[m] = in.readDouble();
    }
}

void readStressEvents(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.StressEventCount = r.count("the stress event count", -32768, 30, 18);
    for (int e = 1; e <= analysis.StressEventCount; ++e) {
        analysis.StressEventName[e] = in.readString();
        analysis.StressLimit[e] = in.readDouble();
        analysis.StressLimitFormat[e] = in.readString();
        if (versionFrom(analysis, 1.06f))
            analysis.StressLimitEntered[e] = in.readInteger();
        analysis.StressConfidence[e] = in.readDouble();
        analysis.StressConfidenceFormat[e] = in.readString();
        analysis.StressResponseCoefficient[e] = in.readDouble();
        analysis.StressResponseCoefficientFormat[e] = in.readString();
        analysis.StressUncertainty[e] = in.readDouble();
        analysis.StressUncertaintyFormat[e] = in.readString();
    }
    analysis.StressTotalUncertainty = in.readDouble();
    analysis.StressTotalFormat = in.readString();
}

void readRootVariable(SectionReader& r, Analysis& analysis, int v, bool from109) {
    ItemReader& in = r.in();
    analysis.RootIncluded[v] = true;
    analysis.RootErrorLimits[v] = in.readDouble();
    analysis.RootErrorLimitsFormat[v] = in.readString();
    analysis.RootSensitivityCoefficient[v] = in.readDouble();
    analysis.RootSensitivityCoefficientFormat[v] = in.readString();
    analysis.RootCoefficientEquations[v] = in.readString();
    analysis.CurrentRootVariable = in.readLong();
    if (!from109)
        in.readDouble();
    analysis.RootVariableNames[v] = in.readString();
    analysis.RootVariableDescriptions[v] = in.readString();
    analysis.RootUseMeanValue[v] = in.readInteger();
    analysis.RootSampleSize[v] = in.readDouble();
    analysis.RootNoSamples[v] = in.readInteger();
    analysis.RootMeanValue[v] = in.readDouble();
    analysis.RootMeanValueFormat[v] = in.readString();
    analysis.RootStdDeviation[v] = in.readDouble();
    analysis.RootWorksheetOption[v] = in.readInteger();
    analysis.RootStdDeviationFormat[v] = in.readString();
    analysis.RootExpandedUncertainty[v] = in.readDouble();
    analysis.RootSpareValue1[v] = in.readDouble();
    analysis.RootSpareValue2[v] = in.readDouble();
    analysis.RootTStatistic[v] = in.readDouble();
    analysis.RootTStatisticFormat[v] = in.readString();
    analysis.RootDegreesOfFreedom[v] = in.readDouble();
    analysis.RootConfidenceFormat[v] = in.readString();
    analysis.RootConfidence[v] = in.readDouble();
    if (analysis.RootConfidence[v] == 100.0)
        analysis.RootDistribution[v] = QStringLiteral("Uniform");
    analysis.RootSampleConfidence[v] = in.readDouble();
    analysis.RootSampleConfidenceFormat[v] = in.readString();
    analysis.RootSpareValue3[v] = in.readDouble();
    analysis.RootMeasurementOption[v] = in.readInteger();
    analysis.RootSpareFlag[v] = in.readInteger();
    analysis.RootOffsetUnits[v] = in.readString();
    analysis.RootOffsetUnitFactor[v] = in.readDouble();
    analysis.RootUnitDigitOffset[v] = in.readInteger();
    analysis.RootNominalUnits[v] = in.readString();
    analysis.RootSpareText[v] = in.readString();
    analysis.RootMeasurementArea[v] = in.readString();
    analysis.RootPctNominalUnits[v] = in.readString();
    analysis.RootPctRef1Units[v] = in.readString();
    analysis.RootPctRef2Units[v] = in.readString();
    analysis.RootFixedLimit[v] = in.readDouble();
    analysis.RootFixedLimitFormat[v] = in.readString();
    analysis.RootScratchpadFiles[v] = in.readString();
    analysis.RootCorrectionFactor[v] = in.readDouble();
    analysis.RootCorrectionFactorFormat[v] = in.readString();
    analysis.RootStdUncertainty[v] = in.readDouble();
    analysis.RootStdUncertaintyFormat[v] = in.readString();
    if (from109)
        readObsoleteCountedText(r, analysis.RootVariableComments[v]);
    else if (versionFrom(analysis, 1.023f))
        analysis.RootVariableComments[v] = in.readString();
    for (int k = 0; k <= 2; ++k) {
        analysis.RootReferenceNames.at(k, v) = in.readString();
        analysis.RootReferenceValues.at(k, v) = in.readDouble();
        analysis.RootReferenceFormats.at(k, v) = in.readString();
        analysis.RootPctTerms.at(k, v) = in.readDouble();
        analysis.RootPctTermFormats.at(k, v) = in.readString();
    }
    // Older files gave every variable room for fifty samples.
    const qint64 samples = roundedSampleCount(analysis.RootSampleSize[v]);
    r.check(samples, "a root variable's sample count", 0, analysis.RootSampleValues.ub1(), 6);
    for (int s = 1; s <= samples; ++s) {
        analysis.RootSampleValues.at(v, s) = in.readDouble();
        analysis.RootSampleFlags.at(v, s) = in.readInteger();
        analysis.RootSampleFormats.at(v, s) = in.readString();
    }
    if (analysis.RootSampleSize[v] > analysis.RootSampleCapacity)
        analysis.RootSampleCapacity = qint16(samples);
    if (!from109)
        return;
    analysis.RootLimitDegFreedom[v] = in.readDouble();
    analysis.RootLimitDegFreedomFormat[v] = in.readString();
    analysis.UserTypeBFlag[v] = in.readDouble();
    analysis.UserDofCalcDeltaConfidence[v] = in.readDouble();
    analysis.UserDofCalcDeltaLimits[v] = in.readDouble();
    analysis.UserDofCalcSampleSize[v] = in.readDouble();
    analysis.UserDofCalcMethod[v] = in.readInteger();
    readObsoleteCountedText(r, analysis.UserVariableComments[v]);
}

// The sample tables cut to the largest sample read; their other rows kept.
void cutRootSamples(Analysis& analysis, qint32 count) {
    const DoubleTable2 values = analysis.RootSampleValues;
    const IntegerTable2 flags = analysis.RootSampleFlags;
    const TextTable2 formats = analysis.RootSampleFormats;
    const int capacity = analysis.RootSampleCapacity;
    analysis.RootSampleValues.redim(count, capacity);
    analysis.RootSampleFlags.redim(count, capacity);
    analysis.RootSampleFormats.redim(count, capacity);
    for (int v = 1; v <= count; ++v) {
        for (int s = 1; s <= capacity; ++s) {
            analysis.RootSampleValues.at(v, s) = values.at(v, s);
            analysis.RootSampleFlags.at(v, s) = flags.at(v, s);
            analysis.RootSampleFormats.at(v, s) = formats.at(v, s);
        }
    }
    analysis.RootImportedSummary.redim(count, 20);
}

void readRootVariables(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.RootVariableCount = in.readLong();
    // Every root variable takes more than fifty items.
    r.check(analysis.RootVariableCount, "the root variable count", 0, 32767, 100);
    const bool from109 = versionFrom(analysis, 1.09f);
    analysis.RootSampleCapacity =
        from109 ? r.count("the root variable sample capacity", 0, 32767) : qint16(50);
    const qint32 count = analysis.RootVariableCount;
    EraseErrorSourceTables(analysis, session);
    ResizeErrorSourceTables(analysis, session, count);
    if (!from109)
        analysis.RootSampleCapacity = 0;
    for (int v = 1; v <= count; ++v)
        readRootVariable(r, analysis, v, from109);
    if (!from109)
        cutRootSamples(analysis, count);
}

void readUserResults(ItemReader& in, Analysis& analysis) {
    analysis.UserCombinedUncertainty = in.readDouble();
    analysis.UserCombinedUncertaintyFormat = in.readString();
    analysis.UserComputedValue = in.readDouble();
    analysis.UserComputedValueFormat = in.readString();
    analysis.UserParameterEquation = in.readString();
    analysis.UserResultExtra = in.readDouble();
    analysis.UserDegreesOfFreedom = in.readDouble();
    if (versionFrom(analysis, 1.023f))
        analysis.RootVariablesFile = in.readString();
    if (versionFrom(analysis, 1.09f)) {
        analysis.UserWorksheetLabels[1] = in.readString();
        analysis.UserWorksheetLabels[2] = in.readString();
        analysis.UserSigmaAtNotes = in.readDouble();
        analysis.UserSigmaAtReport = in.readDouble();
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

void readObsoleteWorksheets(SectionReader& r, Session& session, Analysis& analysis) {
    readOperatorWorksheet(r.in(), analysis);
    readInterfaces(r, analysis);
    readStressEvents(r, analysis);
    readRootVariables(r, session, analysis);
    readUserResults(r.in(), analysis);
}
