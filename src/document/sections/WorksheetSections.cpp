/*
 * Writes and reads one stretch of the analysis file, using templates that serve both directions.
 * Each template takes an Io object, either SectionWrite or SectionRead, and passes it the fields
 * in file order, so one list of calls defines the layout for saving and loading. Where the
 * directions differ, the code tests Io::reading or the file version. Both entry points go through
 * the operator record, the interfaces, the stress events, the root variables, the worksheet
 * results and the root states in that order. The writer first makes the root tables large enough,
 * while the reader takes the count and the sample capacity from the file and sizes fresh tables
 * before it fills them.
 */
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

// The order of these calls is the file layout. Moving, adding or dropping one changes what is
// written and also shifts every later item when an existing file is read, so a new field needs a
// version test like the one at the end.
template <class Io>
void operatorRecord(Io& io, Analysis& analysis) {
    io.line(analysis.operatorWorksheet.OperatorSUFixedLimit);
    io.line(analysis.operatorWorksheet.OperatorSUFixedLimitFormat);
    io.line(analysis.operatorWorksheet.OperatorSUPctResolution);
    io.line(analysis.operatorWorksheet.OperatorSUPctResolutionFormat);
    io.line(analysis.operatorWorksheet.OperatorSUUseResolution);
    io.line(analysis.operatorWorksheet.OperatorSUConfidence);
    io.line(analysis.operatorWorksheet.OperatorSUConfidenceFormat);
    io.line(analysis.operatorWorksheet.OperatorSUUncertainty);
    io.line(analysis.operatorWorksheet.OperatorSUUncertaintyFormat);
    io.line(analysis.operatorWorksheet.OperatorMTEFixedLimit);
    io.line(analysis.operatorWorksheet.OperatorMTEFixedLimitFormat);
    io.line(analysis.operatorWorksheet.OperatorMTEPctResolution);
    io.line(analysis.operatorWorksheet.OperatorMTEPctResolutionFormat);
    io.line(analysis.operatorWorksheet.OperatorMTEUseResolution);
    io.line(analysis.operatorWorksheet.OperatorMTEConfidence);
    io.line(analysis.operatorWorksheet.OperatorMTEConfidenceFormat);
    io.line(analysis.operatorWorksheet.OperatorMTEUncertainty);
    io.line(analysis.operatorWorksheet.OperatorMTEUncertaintyFormat);
    io.line(analysis.operatorWorksheet.OperatorTotalUncertainty);
    io.line(analysis.operatorWorksheet.OperatorTotalUncertaintyFormat);
    io.line(analysis.operatorWorksheet.OperatorStoredValue);
    io.line(analysis.operatorWorksheet.OperatorTotalLimits);
    io.line(analysis.operatorWorksheet.OperatorTotalLimitsFormat);
    io.line(analysis.operatorWorksheet.OperatorTotalConfidence);
    io.line(analysis.operatorWorksheet.OperatorTotalConfidenceFormat);
    // These two flags sit at indices 1 and 2, unlike the column flags below, which use 0 and 1.
    io.line(analysis.operatorWorksheet.OperatorSourceIncluded[1],
            analysis.operatorWorksheet.OperatorSourceIncluded[2]);
    // A write puts this line out regardless of the version the analysis carries. A read skips it
    // for files below 1.28, which leaves both flags as they were before the read; a 1.27 file, for
    // instance, goes straight on to the interfaces.
    if (!Io::reading || !fileVersionBelow(analysis, 1.28f))
        io.line(analysis.operatorWorksheet.OperatorColumnUsed[0],
                analysis.operatorWorksheet.OperatorColumnUsed[1]);
}

// Runs once per module, so ModuleCount must already hold its final value when a file is read; this
// section neither reads nor checks it. Modules and rows both count from 1.
template <class Io>
void interfaces(Io& io, Analysis& analysis) {
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        io.line(analysis.interfaces.InterfaceCount[m]);
        // The count is checked before it drives the loop and indexes the tables. The last
        // argument, 11, matches the eleven calls each row makes below, so a field added to the row
        // should be reflected here.
        io.bound(analysis.interfaces.InterfaceCount[m], "an interface row count", 0,
                 FileBounds::kWorksheetRows, 11);
        const int rows = analysis.interfaces.InterfaceCount[m];
        for (int j = 1; j <= rows; ++j) {
            io.countedString(analysis.notes.InterfaceDescription.at(m, j));
            io.line(analysis.interfaces.InterfaceGainDb.at(m, j));
            io.line(analysis.interfaces.InterfaceGainDbFormat.at(m, j));
            io.line(analysis.interfaces.InterfaceGainPct.at(m, j));
            io.line(analysis.interfaces.InterfaceGainPctFormat.at(m, j));
            io.line(analysis.interfaces.InterfaceMultiplier.at(m, j));
            io.line(analysis.interfaces.InterfaceMultiplierFormat.at(m, j));
            io.line(analysis.interfaces.InterfaceFixedIncrement.at(m, j));
            io.line(analysis.interfaces.InterfaceFixedIncrementFormat.at(m, j));
            io.line(analysis.interfaces.InterfaceSignalLevel.at(m, j));
            io.line(analysis.interfaces.InterfaceSignalLevelFormat.at(m, j));
        }
        // The totals follow the rows and are present even for a module with no interface rows.
        io.line(analysis.interfaces.InterfaceTotalLossDb[m]);
        io.line(analysis.interfaces.InterfaceTotalLossPct[m]);
    }
}

// One count, then that many ten-item records, then the totals. The 10 passed to the bound check
// matches the ten lines of each event, and events are stored from index 1.
template <class Io>
void stressEvents(Io& io, Analysis& analysis) {
    io.line(analysis.stress.StressEventCount);
    io.bound(analysis.stress.StressEventCount, "the stress event count", 0,
             FileBounds::kWorksheetRows, 10);
    for (int e = 1; e <= analysis.stress.StressEventCount; ++e) {
        io.line(analysis.stress.StressEventName[e]);
        io.line(analysis.stress.StressLimit[e]);
        io.line(analysis.stress.StressLimitFormat[e]);
        io.line(analysis.stress.StressLimitEntered[e]);
        io.line(analysis.stress.StressConfidence[e]);
        io.line(analysis.stress.StressConfidenceFormat[e]);
        io.line(analysis.stress.StressResponseCoefficient[e]);
        io.line(analysis.stress.StressResponseCoefficientFormat[e]);
        io.line(analysis.stress.StressUncertainty[e]);
        io.line(analysis.stress.StressUncertaintyFormat[e]);
    }
    io.line(analysis.stress.StressTotalUncertainty);
    io.line(analysis.stress.StressTotalFormat);
}

// Handles the full record of root variable i, counted from 1. The tables must already have room
// for row i and for its samples. The session is needed only when an older file lacks a coverage
// factor and one has to be computed.
template <class Io>
void rootVariable(Session& session, Io& io, Analysis& analysis, int i) {
    io.line(analysis.root.RootErrorLimits[i]);
    io.line(analysis.root.RootErrorLimitsFormat[i]);
    io.line(analysis.root.RootSensitivityCoefficient[i]);
    io.line(analysis.root.RootSensitivityCoefficientFormat[i]);
    io.line(analysis.root.RootCoefficientEquations[i]);
    // This field has no index: the same value is repeated in every record, and after a read the
    // one from the last record stands.
    io.line(analysis.root.CurrentRootVariable);
    io.line(analysis.root.RootVariableNames[i]);
    io.line(analysis.notes.RootVariableDescriptions[i]);
    io.line(analysis.root.RootUseMeanValue[i]);
    io.line(analysis.root.RootSampleSize[i], analysis.root.RootNoSamples[i]);
    io.line(analysis.root.RootMeanValue[i]);
    io.line(analysis.root.RootMeanValueFormat[i]);
    io.line(analysis.root.RootStdDeviation[i], analysis.root.RootWorksheetOption[i]);
    io.line(analysis.root.RootStdDeviationFormat[i]);
    io.line(analysis.root.RootExpandedUncertainty[i]);
    io.line(analysis.root.RootSpareValue1[i]);
    io.line(analysis.root.RootSpareValue2[i]);
    io.line(analysis.root.RootTStatistic[i], analysis.root.RootTStatisticFormat[i],
            analysis.root.RootDegreesOfFreedom[i]);
    io.line(analysis.root.RootConfidenceFormat[i]);
    io.line(analysis.root.RootConfidence[i]);
    io.line(analysis.root.RootSampleConfidence[i], analysis.root.RootSampleConfidenceFormat[i]);
    io.line(analysis.root.RootSpareValue3[i]);
    io.line(analysis.root.RootMeasurementOption[i]);
    io.line(analysis.root.RootSpareFlag[i]);
    io.line(analysis.root.RootOffsetUnits[i]);
    io.line(analysis.root.RootOffsetUnitFactor[i]);
    io.line(analysis.root.RootUnitDigitOffset[i]);
    io.line(analysis.root.RootNominalUnits[i]);
    io.line(analysis.root.RootSpareText[i]);
    io.line(analysis.root.RootMeasurementArea[i]);
    io.line(analysis.root.RootPctNominalUnits[i]);
    io.line(analysis.root.RootPctRef1Units[i]);
    io.line(analysis.root.RootPctRef2Units[i]);
    // Later files carry one more percentage unit here. The same version test decides the number of
    // reference terms further down, so the two must stay in step.
    if (io.above(1.16f))
        io.line(analysis.root.RootPctSampleMeanUnits[i]);
    io.line(analysis.root.RootFixedLimit[i]);
    io.line(analysis.root.RootFixedLimitFormat[i]);
    io.line(analysis.root.RootScratchpadFiles[i]);
    io.line(analysis.root.RootCorrectionFactor[i], analysis.root.RootCorrectionFactorFormat[i]);
    io.line(analysis.root.RootStdUncertainty[i], analysis.root.RootStdUncertaintyFormat[i]);
    // Written trimmed on one line, read back by its length.
    if constexpr (Io::reading)
        io.countedText(analysis.root.RootVariableComments[i]);
    else
        io.countedString(analysis.root.RootVariableComments[i]);
    // The loop starts at 0 and includes the upper end, so files above 1.16 hold four reference
    // entries (0 to 3) and older ones three (0 to 2). In these tables the term is the first index
    // and the variable the second, the reverse of the sample tables.
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int k = 0; k <= terms; ++k) {
        io.countedString(analysis.root.RootReferenceNames.at(k, i));
        io.line(analysis.root.RootReferenceValues.at(k, i));
        io.line(analysis.root.RootReferenceFormats.at(k, i));
        io.line(analysis.root.RootPctTerms.at(k, i));
        io.line(analysis.root.RootPctTermFormats.at(k, i));
    }
    // The number of sample lines is not stored separately; it comes from the sample size read
    // earlier in this record. Writing and reading must therefore round it the same way, or the
    // items after the samples would be misaligned.
    const qint64 samples = roundedSampleCount(analysis.root.RootSampleSize[i]);
    // The arrays were sized by the capacity the file gave; a larger sample
    // cannot be held.
    io.bound(samples, "a root variable's sample count", 0, analysis.root.RootSampleValues.ub1(), 3);
    for (int s = 1; s <= samples; ++s)
        io.line(analysis.root.RootSampleValues.at(i, s), analysis.root.RootSampleFlags.at(i, s),
                analysis.root.RootSampleFormats.at(i, s));
    // Files not above 1.19 have neither the twenty summary entries nor the flag, and a read then
    // leaves the values the freshly sized tables hold.
    if (io.above(1.19f)) {
        for (int j = 1; j <= 20; ++j)
            io.line(analysis.root.RootImportedSummary.at(i, j));
        io.line(analysis.root.RootUseImported[i]);
    }
    io.line(analysis.root.RootLimitDegFreedom[i]);
    io.line(analysis.root.RootLimitDegFreedomFormat[i]);
    io.line(analysis.root.UserTypeBFlag[i]);
    io.line(analysis.root.UserDofCalcDeltaConfidence[i]);
    io.line(analysis.root.UserDofCalcDeltaLimits[i]);
    io.line(analysis.root.UserDofCalcSampleSize[i]);
    io.line(analysis.root.UserDofCalcMethod[i]);
    io.line(analysis.root.UserDofCalcCountTotal[i]);
    io.line(analysis.root.UserDofCalcCountWithin[i]);
    if (io.above(1.16f)) {
        io.line(analysis.root.RootSpecCombination[i]);
        io.line(analysis.root.RootDistribution[i]);
        io.line(analysis.root.RootCoverageFactorEntered[i]);
    } else if (Io::reading && analysis.root.RootConfidence[i] == 100.0) {
        // Older files store no distribution name, so a confidence of exactly 100 is taken to mean
        // a uniform one. This has to happen before the coverage factor is derived below, which
        // uses the name.
        analysis.root.RootDistribution[i] = QStringLiteral("Uniform");
    }
    // Files above 1.16 but not above 1.21 give the distribution but no factor, so they take the
    // computing branch too. That branch exists only for reading, so a write cannot alter the
    // analysis through it.
    if (io.above(1.21f)) {
        io.line(analysis.root.RootCoverageFactor[i]);
        io.line(analysis.root.RootCoverageFactorFormat[i]);
    } else if constexpr (Io::reading) {
        const double limitDof = analysis.root.RootLimitDegFreedom[i];
        // Limits strictly between 0 and 5000 are reduced by one, and anything else gives 0: a
        // stored 10 becomes 9, while 0 and 5000 both become 0.
        const double dof = (limitDof > 0.0 && limitDof < 5000.0) ? limitDof - 1.0 : 0.0;
        const DefaultShapeCoverage k =
            CoverageFactorDefaultShape(session.TemplateParameter, analysis.root.RootConfidence[i],
                                       analysis.root.RootDistribution[i], dof);
        // A refusal is passed on for display, with no early return here; the name and value below
        // are taken from the same result in either case.
        if (k.refusal)
            ShowRefusal(*k.refusal);
        // The returned name replaces the one read or set above, so the stored distribution agrees
        // with the one the factor was computed for.
        analysis.root.RootDistribution[i] = k.name;
        analysis.root.RootCoverageFactor[i] = k.value;
        // The factor is shown with one decimal more than the confidence needs: if the shortest
        // format of the confidence has two decimals, the factor gets three.
        analysis.root.RootCoverageFactorFormat[i] = DecimalFormat(
            DecimalPlacesOf(ShortestFormat(analysis.root.RootConfidence[i], 0.0001)) + 1);
    }
}

// Written once for the whole worksheet, between the last root variable record and the state lines.
// The labels use indices 1 and 2.
template <class Io>
void worksheetResults(Io& io, Analysis& analysis) {
    io.line(analysis.root.UserCombinedUncertainty);
    io.line(analysis.root.UserCombinedUncertaintyFormat);
    io.line(analysis.root.UserComputedValue, analysis.root.UserComputedValueFormat);
    io.line(analysis.root.UserParameterEquation);
    io.line(analysis.root.UserResultExtra, analysis.root.UserDegreesOfFreedom);
    io.line(analysis.root.RootVariablesFile);
    io.line(analysis.root.UserWorksheetLabels[1]);
    io.line(analysis.root.UserWorksheetLabels[2]);
}

// These three values per variable are not part of its record; they follow the worksheet results in
// a second pass. The count passed in must be the one used for the records.
template <class Io>
void rootStates(Io& io, Analysis& analysis, int count) {
    for (int i = 1; i <= count; ++i) {
        io.line(analysis.root.RootIncluded[i]);
        io.line(analysis.root.RootWorksheetState1[i]);
        io.line(analysis.root.RootWorksheetState2[i]);
    }
}

// Every table at least as large as the root variables and the samples need,
// so that the section can be written as the analysis stands.
void sizeRootTablesForWriting(Session& session, Analysis& analysis) {
    qint32 rows = analysis.root.RootVariableCount;
    for (qint32 i = 1;
         i <= analysis.root.RootVariableCount && i < analysis.root.RootSampleSize.size(); ++i) {
        const qint64 n = roundedSampleCount(analysis.root.RootSampleSize[i]);
        // The check comes before the narrowing to qint16 below, so an oversized sample count is
        // refused instead of wrapping to a wrong capacity.
        if (n > FileBounds::kIntegerCount)
            throw std::out_of_range("A root variable's sample size is outside its table.");
        analysis.root.RootSampleCapacity =
            std::max<qint16>(analysis.root.RootSampleCapacity, qint16(n));
    }
    // Rows count from 1, so a list needs more than `rows` elements: three variables need at least
    // four names. The scratchpad list needs one further, at least five. One table that is too
    // small is enough to resize them all.
    if (analysis.root.RootVariableNames.size() <= rows ||
        analysis.root.RootSampleValues.ub1() < analysis.root.RootSampleCapacity ||
        analysis.root.RootImportedSummary.ub0() < rows ||
        analysis.root.RootReferenceNames.ub1() < rows ||
        analysis.root.RootScratchpadFiles.size() <= rows + 1 ||
        analysis.root.RootVariableComments.size() <= rows ||
        analysis.root.UserVariableComments.size() <= rows) {
        // Keeps the larger of the two row counts, so a resize made for the samples does not cut
        // rows the tables already have: with three variables and eleven name elements, ten rows
        // are requested.
        rows = std::max<qint32>(rows, analysis.root.RootVariableNames.size() - 1);
        ResizeErrorSourceTables(analysis, session, rows);
    }
}

}  // namespace

// The count is validated before the tables are sized from it, and the sizing comes before the
// capacity is written because it may raise that value.
void writeOperatorStressAndUser(ItemWriter& out, Session& session, Analysis& analysis) {
    SectionWrite io{out};
    operatorRecord(io, analysis);
    interfaces(io, analysis);
    stressEvents(io, analysis);
    const qint32 count = analysis.root.RootVariableCount;
    if (count < 0 || count > FileBounds::kIntegerCount)
        throw std::out_of_range("The root variable count is outside its tables.");
    sizeRootTablesForWriting(session, analysis);
    io.line(analysis.root.RootVariableCount);
    io.line(analysis.root.RootSampleCapacity);
    if (count > 0)
        io.line(analysis.root.RootScratchpadFiles[0]);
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
    analysis.root.RootVariableCount = in.readLong();
    // Every root variable takes more than a hundred items.
    r.check(analysis.root.RootVariableCount, "the root variable count", 0,
            FileBounds::kIntegerCount, 100);
    // The capacity must be in place before the tables are resized below, since they take their
    // sample dimension from it.
    analysis.root.RootSampleCapacity =
        r.count("the root variable sample capacity", 0, FileBounds::kIntegerCount);
    const qint32 count = analysis.root.RootVariableCount;
    // Fresh tables: nothing of the analysis before survives in them.
    EraseErrorSourceTables(analysis, session);
    ResizeErrorSourceTables(analysis, session, count);
    // Files below 1.26 lack this line even when they have root variables. With a count of zero it
    // is absent from every version, matching the writer.
    if (count > 0 && !fileVersionBelow(analysis, 1.26f))
        io.line(analysis.root.RootScratchpadFiles[0]);
    for (int i = 1; i <= count; ++i) {
        rootVariable(session, io, analysis, i);
        // A sample larger than the capacity raises it; the tables keep the
        // size they were given, so its samples could not have been read.
        const qint64 n = roundedSampleCount(analysis.root.RootSampleSize[i]);
        // The minimum keeps the cast within qint16, whose largest value is 32767.
        if (analysis.root.RootSampleSize[i] > analysis.root.RootSampleCapacity)
            analysis.root.RootSampleCapacity = qint16(std::min<qint64>(n, 32767));
    }
    worksheetResults(io, analysis);
    rootStates(io, analysis, count);
}
