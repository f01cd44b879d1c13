/*
 * Carries the system model, the computation rows and the sampling worksheets of an analysis to and
 * from the file. The templates take a SectionWrite or a SectionRead, so one sequence of statements
 * fixes the item order for both directions, and version gates or Io::reading mark where they part.
 * The header comes first because its module count drives the later loops and its sample capacity
 * sizes the sample tables. The modules, row states, computation rows and sampling slots follow in
 * that order. The reader also settles values that older files or the correlation section leave
 * open.
 */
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
    // Slot m needs m + 1 entries: a list of 5 asked for slot 8 gets four empty texts and ends at
    // 9. The writer grows the lists too, so a text that was never set goes out as an empty one.
    while (list.size() <= m)
        list.append(QString());
    return list[m];
}

// When a gate fails, the reader takes no item and the field keeps its earlier value, so changing a
// gate's version would shift all later items of the files in between.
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
    // Checked right after it is read, because the loops over the modules index their slots by it.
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
    // The capacity is also the upper limit of each row's sample count in parameterRow, so it has
    // to be settled before the first module.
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
    // Carried as a value: the modules loop passes thirty rows whatever this count says.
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
        // The file's own order of the ten lists, each index from 0 to 9 once. Sorting it would put
        // the texts of existing files into the wrong lists without an error.
        for (int k : {9, 0, 7, 1, 2, 3, 4, 5, 6, 8})
            io.countedString(libraryText(analysis, k, m));
    }
}

// Passes one row of module m: single fields, then the samples that ModuleWorksheetSampleSize
// announces, then the reference terms and the distribution. The session serves the coverage factor
// of older files and is not used when writing.
template <class Io>
void parameterRow(Session& session, Io& io, Analysis& analysis, int m, int r) {
    io.line(analysis.system[m].row(r).ModuleParameterLabel);
    io.line(analysis.system[m].row(r).ModuleParameterLimits);
    io.line(analysis.system[m].row(r).ModuleParameterLimitsFormat);
    io.line(analysis.system[m].row(r).ModuleParameterConfidence);
    io.line(analysis.system[m].row(r).ModuleParameterConfidenceFormat);
    io.line(analysis.system[m].row(r).ModuleParameterCoefficient);
    io.line(analysis.system[m].row(r).ModuleParameterCoefficientFormat);
    io.line(analysis.system[m].row(r).ModuleParameterStdUncertainty);
    io.line(analysis.system[m].row(r).ModuleParameterStdUncertaintyFormat);
    io.line(analysis.notes.ModuleParameterDescription.at(m, r));
    io.line(analysis.system[m].row(r).ModuleParameterName);
    io.line(analysis.system[m].row(r).ModuleParameterNominal);
    io.line(analysis.system[m].row(r).ModuleParameterNominalFormat);
    io.line(analysis.system[m].row(r).ModuleCoefficientEquationRtf);
    io.line(analysis.system[m].row(r).ModuleParameterUncertaintyEntered);
    io.line(analysis.system[m].row(r).ModuleParameterLimitsEntered);
    io.line(analysis.system[m].row(r).ModuleParameterNominalUnits);
    io.line(analysis.system[m].row(r).ModuleWorksheetFixedLimit);
    io.line(analysis.system[m].row(r).ModuleWorksheetFixedLimitFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetMeasArea);
    io.line(analysis.system[m].row(r).ModuleWorksheetOffsetUnits);
    io.line(analysis.system[m].row(r).ModuleWorksheetUseMeanValue);
    io.line(analysis.system[m].row(r).ModuleWorksheetOption);
    io.line(analysis.system[m].row(r).ModuleWorksheetNoSamples);
    io.line(analysis.system[m].row(r).ModuleWorksheetSampleConfidence,
            analysis.system[m].row(r).ModuleWorksheetSampleConfidenceFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetTStatistic,
            analysis.system[m].row(r).ModuleWorksheetTStatisticFormat);
    io.line(analysis.system[m].row(r).ModuleParameterDegFreedom);
    io.line(analysis.system[m].row(r).ModuleWorksheetMeasOption);
    io.line(analysis.system[m].row(r).ModuleWorksheetSampleSize);
    io.line(analysis.system[m].row(r).ModuleWorksheetSampleMean,
            analysis.system[m].row(r).ModuleWorksheetSampleMeanFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetStdDeviation,
            analysis.system[m].row(r).ModuleWorksheetStdDeviationFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetMeanSigma,
            analysis.system[m].row(r).ModuleWorksheetMeanSigmaFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetCorrection,
            analysis.system[m].row(r).ModuleWorksheetCorrectionFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetSampleBase);
    io.line(analysis.system[m].row(r).ModuleWorksheetUnitFactor);
    // The fixed limit a second time, now as one record; the reader keeps it.
    io.line(analysis.system[m].row(r).ModuleWorksheetFixedLimit,
            analysis.system[m].row(r).ModuleWorksheetFixedLimitFormat);
    io.line(analysis.system[m].row(r).ModuleWorksheetConfidence,
            analysis.system[m].row(r).ModuleWorksheetConfidenceFormat);
    // Up to version 1.16 no distribution item follows, so a confidence of exactly 100 is taken as
    // a uniform distribution; any other confidence leaves the row's distribution alone. It must be
    // set before the coverage factor is derived below, which depends on it.
    if (Io::reading && !io.above(1.16f) &&
        analysis.system[m].row(r).ModuleWorksheetConfidence == 100.0)
        analysis.system[m].row(r).ModuleWorksheetDistribution = QStringLiteral("Uniform");
    io.line(analysis.system[m].row(r).ModuleWorksheetState1);
    convertedLine<bool>(io, analysis.system[m].row(r).ModuleWorksheetState2);

    const qint64 samples = roundedSampleCount(analysis.system[m].row(r).ModuleWorksheetSampleSize);
    // Each sample is one record of three items, hence the 3. The capacity is the limit because the
    // sample tables are sized by it: with a capacity of 100, a count of 101 is refused.
    io.bound(samples, "a module row's sample count", 0,
             analysis.system.ModuleWorksheetSampleCapacity, 3);
    for (int k = 1; k <= samples; ++k) {
        io.line(analysis.system[m].row(r).ModuleWorksheetSamples.at(k),
                analysis.system[m].row(r).ModuleWorksheetSampleFlags.at(k),
                analysis.system[m].row(r).ModuleWorksheetSampleTexts.at(k));
    }
    // The loop includes its end, so newer files hold four terms, 0 to 3, and files up to 1.16 hold
    // three. For those the last term keeps what the row held before.
    const int terms = io.above(1.16f) ? 3 : 2;
    for (int t = 0; t <= terms; ++t) {
        io.line(analysis.system[m].row(r).ModuleWorksheetReferenceNames.at(t));
        io.line(analysis.system[m].row(r).ModuleWorksheetReferenceValues.at(t),
                analysis.system[m].row(r).ModuleWorksheetReferenceFormats.at(t));
        io.line(analysis.system[m].row(r).ModuleWorksheetPctValues.at(t),
                analysis.system[m].row(r).ModuleWorksheetPctFormats.at(t),
                analysis.system[m].row(r).ModuleWorksheetPctUnits.at(t));
    }
    io.line(analysis.system[m].row(r).ModuleScratchpadFile);
    if (io.above(1.16f)) {
        io.line(analysis.system[m].row(r).ModuleWorksheetSpecCombination);
        io.line(analysis.system[m].row(r).ModuleWorksheetDistribution);
        convertedLine<bool>(io, analysis.system[m].row(r).ModuleWorksheetCoverageFactorEntered);
    }
    if (io.above(1.21f)) {
        io.line(analysis.system[m].row(r).ModuleWorksheetCoverageFactor);
        io.line(analysis.system[m].row(r).ModuleWorksheetCoverageFactorFormat);
    } else if constexpr (Io::reading) {
        // Older files kept no coverage factor: it follows from the row's
        // confidence, distribution and degrees of freedom (those the row
        // holds; no older file holds the error limit's).
        const double rowDof = analysis.system[m].row(r).ModuleParameterDegFreedom;
        // Degrees of freedom that do not count as finite are handed to the calculation as 0.
        const double dof = isFiniteDegreesOfFreedom(rowDof) ? rowDof : 0.0;
        const DefaultShapeCoverage k = CoverageFactorDefaultShape(
            session.TemplateParameter, analysis.system[m].row(r).ModuleWorksheetConfidence,
            analysis.system[m].row(r).ModuleWorksheetDistribution, dof);
        // A refusal is shown but does not stop the read: the name and value of k are stored all
        // the same, and the remaining rows follow.
        if (k.refusal)
            ShowRefusal(*k.refusal);
        analysis.system[m].row(r).ModuleWorksheetDistribution = k.name;
        analysis.system[m].row(r).ModuleWorksheetCoverageFactor = k.value;
        // One decimal place more than the confidence shows: a confidence format with 2 places
        // gives the factor 3.
        analysis.system[m].row(r).ModuleWorksheetCoverageFactorFormat = DecimalFormat(
            DecimalPlacesOf(analysis.system[m].row(r).ModuleWorksheetConfidenceFormat) + 1);
    }
}

// Row 31 follows the thirty parameter rows of its module and carries five fields, so the row
// tables must reach index 31.
template <class Io>
void inputRow(Io& io, Analysis& analysis, int m) {
    io.line(analysis.notes.ModuleParameterDescription.at(m, 31));
    io.line(analysis.system[m].row(31).ModuleParameterName);
    io.line(analysis.system[m].row(31).ModuleParameterNominal);
    io.line(analysis.system[m].row(31).ModuleParameterNominalFormat);
    io.line(analysis.system[m].row(31).ModuleParameterNominalUnits);
}

// Each row is one state and twenty texts, so a module takes 30 * 21 = 630 records. Rows are passed
// whether used or not, so the block needs no count of its own.
template <class Io>
void rowStates(Io& io, Analysis& analysis, int modules) {
    for (int m = 1; m <= modules; ++m) {
        for (int r = 1; r <= 30; ++r) {
            convertedLine<bool>(io, analysis.system[m].row(r).ModuleRowState);
            for (int k = 1; k <= 20; ++k)
                io.line(analysis.system[m].row(r).ModuleWorksheetImportTexts.at(k));
        }
    }
}

template <class Io>
void computationRows(Io& io, Analysis& analysis, int m, qint16& count) {
    io.line(count);
    // A row is ten items, so when reading, 30 rows need at least 300 characters in the rest of the
    // file.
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

// Joins the shared field runs with the records that stand between them. The total, the frequency
// units and the sensor limits separate samplingSlotFields from the noise rows, and each noise name
// precedes its own row's fields, so the calls cannot be regrouped.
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

// Belongs between the header, which gives the capacity, and the first parameter row, whose samples
// are stored by index.
void dimensionModuleSamples(Analysis& analysis) {
    analysis.system.redimSamples(analysis.system.ModuleWorksheetSampleCapacity);
}

// Keeps a module's own fields, its rows 1 to 30 and its row 31 together; the row states and
// computation rows come in separate loops over the modules afterwards.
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
    // Tables already larger stay as they are. With a bound of 30 and a capacity of 50 they grow to
    // 50, so that a row announcing 50 samples can be written without indexing past the end.
    if (analysis.system.sampleBound() < capacity)
        analysis.system.resizeSamplesKeeping(capacity);
    modules(session, io, analysis);
    // Written without a gate, whereas the reader expects this block above version 1.24.
    rowStates(io, analysis, analysis.system.ModuleCount);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        computationRows(io, analysis, m, analysis.computation.ComputationRowCount[m]);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        samplingSlot(io, analysis.sampling[m]);
}

// The last slot whose row count came from the correlation section is chainSlots, so that section
// has to be read before this one.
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
        // Slot 0 lies outside the loop over the modules, so no module record fills it. The value
        // and its format are copied together, which keeps the display fitting the number.
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[0] =
            analysis.system[1].ModuleInputComponent;
        analysis.system[0].ModuleOutputUncertaintyFormat =
            analysis.system[1].ModuleInputComponentFormat;
    }
    // Runs for every file, so that one without the row-state block does not keep states held
    // earlier.
    analysis.system.clearRowStates();
    if (io.above(1.24f))
        rowStates(io, analysis, analysis.system.ModuleCount);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        // A local count leaves the correlation section's count untouched while the rows are read.
        // With chainSlots at 10, a count of 1 in slot 11 becomes 0, slot 12 keeps what it had, and
        // slot 13 takes its count as read.
        qint16 count = 0;
        computationRows(io, analysis, m, count);
        // The slots that the correlation section gave keep the count given
        // there. The writer raises the empty slots after the chain (and slot
        // 11) to one row for this section only, so one row there is none.
        if (m > chainSlots && m != 12)
            analysis.computation.ComputationRowCount[m] = (m <= 11 && count == 1) ? 0 : count;
    }
    // The sampling slots form the last block, one for each module, whatever the module's
    // computation row count.
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        samplingSlot(io, analysis.sampling[m]);
}
