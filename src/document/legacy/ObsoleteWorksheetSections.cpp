/*
 * Reads the worksheets of an analysis file before version 1.1: operator, interfaces, stress
 * events, root variables with their samples, and the user results. The entry point at the end
 * calls one reader for each in file order, and all of them move the same open reader forward, so
 * none can be skipped or moved. The system section must have been read before, because the
 * interface loop runs over its module count. Version gates decide which items exist in a file; an
 * item that is absent leaves its field as it was.
 */
#include <algorithm>

#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Reads the operator worksheet: 27 items from version 1.09, 24 before. The three missing ones are
// the formats of the two uncertainties and of their total, and each gate stands exactly where its
// format would be.
void readOperatorWorksheet(ItemReader& in, Analysis& analysis) {
    const bool from109 = versionFrom(analysis, 1.09f);
    analysis.operatorWorksheet.OperatorSUFixedLimit = in.readDouble();
    analysis.operatorWorksheet.OperatorSUFixedLimitFormat = in.readString();
    analysis.operatorWorksheet.OperatorSUPctResolution = in.readDouble();
    analysis.operatorWorksheet.OperatorSUPctResolutionFormat = in.readString();
    analysis.operatorWorksheet.OperatorSUUseResolution = in.readInteger();
    analysis.operatorWorksheet.OperatorSUConfidence = in.readDouble();
    analysis.operatorWorksheet.OperatorSUConfidenceFormat = in.readString();
    analysis.operatorWorksheet.OperatorSUUncertainty = in.readDouble();
    if (from109)
        analysis.operatorWorksheet.OperatorSUUncertaintyFormat = in.readString();
    analysis.operatorWorksheet.OperatorMTEFixedLimit = in.readDouble();
    analysis.operatorWorksheet.OperatorMTEFixedLimitFormat = in.readString();
    analysis.operatorWorksheet.OperatorMTEPctResolution = in.readDouble();
    analysis.operatorWorksheet.OperatorMTEPctResolutionFormat = in.readString();
    analysis.operatorWorksheet.OperatorMTEUseResolution = in.readInteger();
    analysis.operatorWorksheet.OperatorMTEConfidence = in.readDouble();
    analysis.operatorWorksheet.OperatorMTEConfidenceFormat = in.readString();
    analysis.operatorWorksheet.OperatorMTEUncertainty = in.readDouble();
    if (from109)
        analysis.operatorWorksheet.OperatorMTEUncertaintyFormat = in.readString();
    analysis.operatorWorksheet.OperatorTotalUncertainty = in.readDouble();
    if (from109)
        analysis.operatorWorksheet.OperatorTotalUncertaintyFormat = in.readString();
    analysis.operatorWorksheet.OperatorStoredValue = in.readDouble();
    analysis.operatorWorksheet.OperatorTotalLimits = in.readDouble();
    analysis.operatorWorksheet.OperatorTotalLimitsFormat = in.readString();
    analysis.operatorWorksheet.OperatorTotalConfidence = in.readDouble();
    analysis.operatorWorksheet.OperatorTotalConfidenceFormat = in.readString();
    analysis.operatorWorksheet.OperatorSourceIncluded[1] = in.readInteger();
    analysis.operatorWorksheet.OperatorSourceIncluded[2] = in.readInteger();
    if (from109)
        return;
    // Older files kept the operator row of the main table in the worksheet.
    analysis.mainTable.rows[6].ErrorSourceLimits = analysis.operatorWorksheet.OperatorTotalLimits;
    // The main row gets its values from the worksheet fields just read, so this block must stay
    // after the reads. It also has to run after the main table section, whose older order has no
    // row for the operator (kOlderRowOf gives -1 for row 6).
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty =
        analysis.operatorWorksheet.OperatorTotalUncertainty;
    // The main row wants a digit count, which is taken from the worksheet's format text.
    analysis.mainTable.rows[6].ErrorSourceLimitsDigits =
        DecimalPlacesOf(analysis.operatorWorksheet.OperatorTotalLimitsFormat);
    analysis.mainTable.rows[6].ErrorSourceLimitsPrecision = 0;
    analysis.mainTable.rows[6].ErrorSourceConfidence =
        analysis.operatorWorksheet.OperatorTotalConfidence;
    analysis.mainTable.rows[6].ErrorSourceConfidencePrecision = 0;
    analysis.mainTable.rows[6].ErrorSourceConfidenceDigits = 2;
    analysis.mainTable.rows[6].ErrorSourceConfidenceFormat =
        analysis.operatorWorksheet.OperatorTotalConfidenceFormat;
}

// Reads the interfaces module by module: a count, eleven items for each interface, then two
// totals. The totals are in the file for every module, also when its count is 0 or negative and
// the inner loop does not run.
void readInterfaces(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        // The 30 keeps i within the rows used by the loop below. The last argument is twice the
        // eleven items of one interface, just as the stress events pass 18 for their nine; it has
        // to follow if the items of a row change.
        analysis.interfaces.InterfaceCount[m] = r.count("an interface count", -32768, 30, 22);
        for (int i = 1; i <= analysis.interfaces.InterfaceCount[m]; ++i) {
            analysis.notes.InterfaceDescription.at(m, i) = in.readString();
            analysis.interfaces.InterfaceGainDb.at(m, i) = in.readDouble();
            analysis.interfaces.InterfaceGainDbFormat.at(m, i) = in.readString();
            analysis.interfaces.InterfaceGainPct.at(m, i) = in.readDouble();
            analysis.interfaces.InterfaceGainPctFormat.at(m, i) = in.readString();
            analysis.interfaces.InterfaceMultiplier.at(m, i) = in.readDouble();
            analysis.interfaces.InterfaceMultiplierFormat.at(m, i) = in.readString();
            analysis.interfaces.InterfaceFixedIncrement.at(m, i) = in.readDouble();
            analysis.interfaces.InterfaceFixedIncrementFormat.at(m, i) = in.readString();
            analysis.interfaces.InterfaceSignalLevel.at(m, i) = in.readDouble();
            analysis.interfaces.InterfaceSignalLevelFormat.at(m, i) = in.readString();
        }
        analysis.interfaces.InterfaceTotalLossDb[m] = in.readDouble();
        analysis.interfaces.InterfaceTotalLossPct[m] = in.readDouble();
    }
}

void readStressEvents(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.stress.StressEventCount = r.count("the stress event count", -32768, 30, 18);
    for (int e = 1; e <= analysis.stress.StressEventCount; ++e) {
        analysis.stress.StressEventName[e] = in.readString();
        analysis.stress.StressLimit[e] = in.readDouble();
        analysis.stress.StressLimitFormat[e] = in.readString();
        // This flag exists only from version 1.06. In an earlier file the item at this place is
        // already the confidence, so reading a flag would shift the rest of the event.
        if (versionFrom(analysis, 1.06f))
            analysis.stress.StressLimitEntered[e] = in.readInteger();
        analysis.stress.StressConfidence[e] = in.readDouble();
        analysis.stress.StressConfidenceFormat[e] = in.readString();
        analysis.stress.StressResponseCoefficient[e] = in.readDouble();
        analysis.stress.StressResponseCoefficientFormat[e] = in.readString();
        analysis.stress.StressUncertainty[e] = in.readDouble();
        analysis.stress.StressUncertaintyFormat[e] = in.readString();
    }
    analysis.stress.StressTotalUncertainty = in.readDouble();
    analysis.stress.StressTotalFormat = in.readString();
}

// Reads everything stored for root variable v, in the order of the file. The tables must already
// have room for v, which readRootVariables sees to. Files before 1.09 end a variable after its
// samples; later ones add the degrees of freedom items and a second comment.
void readRootVariable(SectionReader& r, Analysis& analysis, int v, bool from109) {
    ItemReader& in = r.in();
    // Not an item of the file: every variable that is read counts as included.
    analysis.root.RootIncluded[v] = true;
    analysis.root.RootErrorLimits[v] = in.readDouble();
    analysis.root.RootErrorLimitsFormat[v] = in.readString();
    analysis.root.RootSensitivityCoefficient[v] = in.readDouble();
    analysis.root.RootSensitivityCoefficientFormat[v] = in.readString();
    analysis.root.RootCoefficientEquations[v] = in.readString();
    // This one value for the whole analysis is repeated with every variable, so the one read with
    // the last variable stands.
    analysis.root.CurrentRootVariable = in.readLong();
    // Files before 1.09 have one more number here, which is read and dropped to reach the
    // variable's name.
    if (!from109)
        in.readDouble();
    analysis.root.RootVariableNames[v] = in.readString();
    analysis.notes.RootVariableDescriptions[v] = in.readString();
    analysis.root.RootUseMeanValue[v] = in.readInteger();
    analysis.root.RootSampleSize[v] = in.readDouble();
    analysis.root.RootNoSamples[v] = in.readInteger();
    analysis.root.RootMeanValue[v] = in.readDouble();
    analysis.root.RootMeanValueFormat[v] = in.readString();
    analysis.root.RootStdDeviation[v] = in.readDouble();
    analysis.root.RootWorksheetOption[v] = in.readInteger();
    analysis.root.RootStdDeviationFormat[v] = in.readString();
    analysis.root.RootExpandedUncertainty[v] = in.readDouble();
    analysis.root.RootSpareValue1[v] = in.readDouble();
    analysis.root.RootSpareValue2[v] = in.readDouble();
    analysis.root.RootTStatistic[v] = in.readDouble();
    analysis.root.RootTStatisticFormat[v] = in.readString();
    analysis.root.RootDegreesOfFreedom[v] = in.readDouble();
    analysis.root.RootConfidenceFormat[v] = in.readString();
    analysis.root.RootConfidence[v] = in.readDouble();
    // As with the module rows, the file names no distribution: a confidence of exactly 100 % sets
    // "Uniform", and any other value leaves the field alone.
    if (analysis.root.RootConfidence[v] == 100.0)
        analysis.root.RootDistribution[v] = QStringLiteral("Uniform");
    analysis.root.RootSampleConfidence[v] = in.readDouble();
    analysis.root.RootSampleConfidenceFormat[v] = in.readString();
    analysis.root.RootSpareValue3[v] = in.readDouble();
    analysis.root.RootMeasurementOption[v] = in.readInteger();
    analysis.root.RootSpareFlag[v] = in.readInteger();
    analysis.root.RootOffsetUnits[v] = in.readString();
    analysis.root.RootOffsetUnitFactor[v] = in.readDouble();
    analysis.root.RootUnitDigitOffset[v] = in.readInteger();
    analysis.root.RootNominalUnits[v] = in.readString();
    analysis.root.RootSpareText[v] = in.readString();
    analysis.root.RootMeasurementArea[v] = in.readString();
    analysis.root.RootPctNominalUnits[v] = in.readString();
    analysis.root.RootPctRef1Units[v] = in.readString();
    analysis.root.RootPctRef2Units[v] = in.readString();
    analysis.root.RootFixedLimit[v] = in.readDouble();
    analysis.root.RootFixedLimitFormat[v] = in.readString();
    analysis.root.RootScratchpadFiles[v] = in.readString();
    analysis.root.RootCorrectionFactor[v] = in.readDouble();
    analysis.root.RootCorrectionFactorFormat[v] = in.readString();
    analysis.root.RootStdUncertainty[v] = in.readDouble();
    analysis.root.RootStdUncertaintyFormat[v] = in.readString();
    // The comment has three forms. From 1.09 it is a counted text, from 1.023 up to 1.09 a plain
    // text item, and before 1.023 it is not in the file, so nothing may be read. The newest
    // version has to be tested first, since it passes the 1.023 gate as well.
    if (from109)
        readObsoleteCountedText(r, analysis.root.RootVariableComments[v]);
    else if (versionFrom(analysis, 1.023f))
        analysis.root.RootVariableComments[v] = in.readString();
    for (int k = 0; k <= 2; ++k) {
        // These tables take the reference first and the variable second, the other way round from
        // the sample tables below.
        analysis.root.RootReferenceNames.at(k, v) = in.readString();
        analysis.root.RootReferenceValues.at(k, v) = in.readDouble();
        analysis.root.RootReferenceFormats.at(k, v) = in.readString();
        analysis.root.RootPctTerms.at(k, v) = in.readDouble();
        analysis.root.RootPctTermFormats.at(k, v) = in.readString();
    }
    // Older files gave every variable room for fifty samples.
    const qint64 samples = roundedSampleCount(analysis.root.RootSampleSize[v]);
    // The bound is that of the table itself and not RootSampleCapacity, which for an older file
    // starts at 0 and only grows as variables are read.
    r.check(samples, "a root variable's sample count", 0, analysis.root.RootSampleValues.ub1(), 6);
    // Only the samples in use are stored, in every version. This differs from the module rows,
    // where an older file holds all fifty places.
    for (int s = 1; s <= samples; ++s) {
        analysis.root.RootSampleValues.at(v, s) = in.readDouble();
        analysis.root.RootSampleFlags.at(v, s) = in.readInteger();
        analysis.root.RootSampleFormats.at(v, s) = in.readString();
    }
    // For older files this finds the largest sample count: sizes 5, 12 and 8 take the capacity
    // from 0 to 5, then 12, where it stays. cutRootSamples then uses the result as the new table
    // width.
    if (analysis.root.RootSampleSize[v] > analysis.root.RootSampleCapacity)
        analysis.root.RootSampleCapacity = qint16(samples);
    if (!from109)
        return;
    analysis.root.RootLimitDegFreedom[v] = in.readDouble();
    analysis.root.RootLimitDegFreedomFormat[v] = in.readString();
    analysis.root.UserTypeBFlag[v] = in.readDouble();
    analysis.root.UserDofCalcDeltaConfidence[v] = in.readDouble();
    analysis.root.UserDofCalcDeltaLimits[v] = in.readDouble();
    analysis.root.UserDofCalcSampleSize[v] = in.readDouble();
    analysis.root.UserDofCalcMethod[v] = in.readInteger();
    readObsoleteCountedText(r, analysis.root.UserVariableComments[v]);
}

// The sample tables cut to the largest sample read; their other rows kept.
void cutRootSamples(Analysis& analysis, qint32 count) {
    // Whole copies are taken before the tables change size, and the samples are written back from
    // them, so nothing depends on what redim does with the old contents.
    const DoubleTable2 values = analysis.root.RootSampleValues;
    const IntegerTable2 flags = analysis.root.RootSampleFlags;
    const TextTable2 formats = analysis.root.RootSampleFormats;
    const int capacity = analysis.root.RootSampleCapacity;
    analysis.root.RootSampleValues.redim(count, capacity);
    analysis.root.RootSampleFlags.redim(count, capacity);
    analysis.root.RootSampleFormats.redim(count, capacity);
    // With three variables and a largest count of 12, the tables end at 3 by 12 and 36 places are
    // copied back. When no variable has samples the capacity is 0 and nothing is copied.
    for (int v = 1; v <= count; ++v) {
        for (int s = 1; s <= capacity; ++s) {
            analysis.root.RootSampleValues.at(v, s) = values.at(v, s);
            analysis.root.RootSampleFlags.at(v, s) = flags.at(v, s);
            analysis.root.RootSampleFormats.at(v, s) = formats.at(v, s);
        }
    }
    analysis.root.RootImportedSummary.redim(count, 20);
}

// Reads the number of variables, sizes the tables and then reads each variable. The tables are
// emptied and resized before the loop because readRootVariable writes by index.
void readRootVariables(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.root.RootVariableCount = in.readLong();
    // Every root variable takes more than fifty items.
    r.check(analysis.root.RootVariableCount, "the root variable count", 0, 32767, 100);
    const bool from109 = versionFrom(analysis, 1.09f);
    // An older file does not store the capacity, so the fifty places each variable had are
    // assumed. The value has to be set before the tables are resized.
    analysis.root.RootSampleCapacity =
        from109 ? r.count("the root variable sample capacity", 0, 32767) : qint16(50);
    const qint32 count = analysis.root.RootVariableCount;
    EraseErrorSourceTables(analysis, session);
    ResizeErrorSourceTables(analysis, session, count);
    // With the tables sized, the capacity starts again from 0 so that readRootVariable can raise
    // it to the largest count found. Resetting it before the resize would lose the room for the
    // samples.
    if (!from109)
        analysis.root.RootSampleCapacity = 0;
    for (int v = 1; v <= count; ++v)
        readRootVariable(r, analysis, v, from109);
    if (!from109)
        cutRootSamples(analysis, count);
}

// Reads the results that close the section. Two gates add items at the end: the variables file
// from 1.023, and from 1.09 two labels and two sigma values, the first of which goes to the notes.
void readUserResults(ItemReader& in, Analysis& analysis) {
    analysis.root.UserCombinedUncertainty = in.readDouble();
    analysis.root.UserCombinedUncertaintyFormat = in.readString();
    analysis.root.UserComputedValue = in.readDouble();
    analysis.root.UserComputedValueFormat = in.readString();
    analysis.root.UserParameterEquation = in.readString();
    analysis.root.UserResultExtra = in.readDouble();
    analysis.root.UserDegreesOfFreedom = in.readDouble();
    if (versionFrom(analysis, 1.023f))
        analysis.root.RootVariablesFile = in.readString();
    if (versionFrom(analysis, 1.09f)) {
        analysis.root.UserWorksheetLabels[1] = in.readString();
        analysis.root.UserWorksheetLabels[2] = in.readString();
        analysis.notes.UserSigmaAtNotes = in.readDouble();
        analysis.root.UserSigmaAtReport = in.readDouble();
    }
}

}  // namespace

// Reads a text by its length and not by a delimiter, so quotes or line breaks inside it do no
// harm. For a count of 3 followed by "abc" on its own line, one character drops the opening quote,
// three give abc, and readLine takes the closing quote.
void readObsoleteCountedText(SectionReader& r, QString& target) {
    ItemReader& in = r.in();
    const qint16 n = in.readInteger();
    // With a count of 0 or less the file has no text line, so nothing more may be read; taking a
    // quote here would eat into the next item.
    if (n <= 0)
        return;
    r.check(n, "a text's length", 0, 32767, 1);
    // The text stands in quotes on a line of its own: the quote before it is
    // dropped, and the rest of its line after it.
    in.readChars(1);
    target = in.readChars(n);
    in.readLine();
}

// Reads the five parts in file order. The session is needed by the root variables alone, for
// emptying and resizing their tables.
void readObsoleteWorksheets(SectionReader& r, Session& session, Analysis& analysis) {
    readOperatorWorksheet(r.in(), analysis);
    readInterfaces(r, analysis);
    readStressEvents(r, analysis);
    readRootVariables(r, session, analysis);
    readUserResults(r.in(), analysis);
}
