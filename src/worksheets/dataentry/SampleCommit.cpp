/*
 * Writes the results of one entered sample into the analysis record and tells whether doing so
 * changes anything. The window's form, inputs and row texts pass through storeSampleRecord, which
 * both CommitSample and WouldChangeRecord use; the first adds marks, formats and mirrors, the
 * second stores on trial and puts the record back. A snapshot serves two ends: one taken at
 * opening is what the Detect functions compare against, and one taken just before a trial store
 * undoes it. The parameter index p is 1 or 2 throughout, and the record's arrays hold both
 * parameters side by side, so a store for one must leave the other's entries alone.
 */
#include "worksheets/dataentry/SampleCommit.h"

#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "platform/numbers/DisplayFormats.h"

namespace {

// Limits before casting, because converting a double outside the 32-bit range is undefined in C++.
// A count of 3e9 is stored as 2147483647, and a fraction is cut off, so 12.7 gives 12.
qint32 clampedLong(double v) {
    return static_cast<qint32>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Differences that round to zero at twelve decimals count as equal, so that recalculating a value
// does not look like an edit: 4e-13 scales to 0.4 and rounds to 0, while 6e-13 rounds to 1 and
// differs. The limit is absolute, not relative to the size of the values. A NaN on either side
// counts as different.
bool roundedDiffers(double a, double b) {
    return std::round((a - b) * 1e12) != 0.0;
}

// Grows the table and does not shrink it, since the other parameter may have more rows in it than
// the one being stored. The first bound is kept at 2 or more because the parameter indices 1 and 2
// are used directly.
void growTable(TextTable2& t, int rows) {
    const int ub1 = std::max(rows, t.ub1());
    if (t.empty() || t.ub0() < 2 || t.ub1() < ub1)
        t.resizeKeep(std::max(2, t.ub0()), ub1);
}

// The four per-row tables must keep the same bounds and be cleared together. A further per-row
// table belongs in this list, in the writing loop of StoreSampleResults and in both snapshot
// functions.
std::array<TextTable2*, 4> rowTables(RandomSamples& samples) {
    return {&samples.DataEntryMeasuredValues, &samples.DataEntryDeviations,
            &samples.DataEntryStdDeviations, &samples.DataEntryCellCounts};
}

// StoreSampleResults and the record entries that OK adds to it, without the
// marks, formats and mirrors that only a committed sample brings.
void storeSampleRecord(SampleRecordParts& r, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    // Has to come first: it also writes the sample count and the typed-size flag, and the lines
    // below replace both with their final values.
    StoreSampleResults(r, p, f, in, rows);
    r.samples.DataEntryOverride[p] = f.overrideSample;
    const auto n = static_cast<qint32>(rows.size());
    // An override takes its size from the statistics and counts as typed, whatever rows the grid
    // holds. With a value count of 25 and 10 rows, an override stores 25; without it the size is
    // 10 and the flag follows the form.
    if (f.overrideSample) {
        r.samples.DataEntrySampleSizeTyped[p] = true;
        r.samples.DataEntrySampleSize[p] = clampedLong(static_cast<double>(f.stats.valueCount));
    } else {
        r.samples.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
        r.samples.DataEntrySampleSize[p] = n;
    }
    r.samples.DataEntryMode[p] = static_cast<qint16>(f.type);
    // A mixed sample is counted by its population here, not by its values: a population of 500
    // with 20 values stores 500. CommitSample later reads this entry to decide whether the
    // parameter has a sample at all.
    r.samples.DataEntrySampleCount[p] = f.type == SampleType::Mixed
                                            ? static_cast<double>(f.populationSize)
                                            : static_cast<double>(f.stats.valueCount);
    r.samples.DataEntryConfidenceLimitsEntered[p] = f.confidenceLimitsEntered;
    // These two flag arrays are indexed through flagPairIndex and not by p; DetectResultChanges
    // has to read them by the same index.
    r.samples.DataEntryUseComputedValue[flagPairIndex(p)] = in.useComputedEnvCorrection;
    r.samples.DataEntryIncludeOffset[flagPairIndex(p)] = in.includeOffset;
}

}  // namespace

// Works only from its arguments, so it can be called before anything is stored. StoreSampleResults
// takes the uncertainty from here too, which keeps the record and the error source row in
// agreement.
RandomSourceResult SampleResultOf(int p, const SampleForm& f, double toleranceUnitFactor) {
    RandomSourceResult r;
    r.errorSource = randomErrorSourceIndex(p);
    // A factor of 0 counts as 1, or it would wipe out the uncertainty. A shown value of 0.02 stays
    // 0.02 with factor 0 and becomes 0.2 with factor 10.
    r.stdUncertainty =
        (toleranceUnitFactor == 0.0 ? 1.0 : toleranceUnitFactor) * shownStandardUncertainty(f);
    r.tStatistic = f.stats.tStatistic;
    // The record's count of a mixed sample is its population, else N.
    r.storedDegreesOfFreedom =
        f.type == SampleType::Mixed ? static_cast<double>(f.populationSize) : f.stats.sampleCount;
    // The form holds a fraction and the row a percentage: 0.95 becomes 95.
    r.confidence = f.confidenceLevel * 100.0;
    return r;
}

// Fills the main table row that the result names. CommitSample does not call this, so storing a
// sample and filling its row are separate steps.
void ApplyRandomSourceRow(MainTable& mainTable, const RandomSourceResult& r) {
    ErrorSourceRow& row = mainTable.rows[r.errorSource];
    row.ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
    row.ErrorSourceStdUncertainty = r.stdUncertainty;
    // The limits are the t statistic times the standard uncertainty: 2.0 with 0.2 gives 0.4. An
    // uncertainty of zero leaves the row filled but marked as not defined.
    row.ErrorSourceLimits = r.tStatistic * r.stdUncertainty;
    row.ErrorSourceConfidence = r.confidence;
    row.ErrorSourceDefined = r.stdUncertainty > 0.0;
}

// Stores the statistics and the grid rows of parameter p. Apart from the shared tolerance unit
// factor and the bounds of the row tables, it writes only entries of p.
void StoreSampleResults(SampleRecordParts& r, int p, const SampleForm& f,
                        const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    const GridStatistics& s = f.stats;
    r.samples.DataEntryUseMeanUncertainty[p] = f.useMeanUncertainty ? -1 : 0;
    // By meaning: the record's sample count is n, its value count N.
    r.samples.DataEntrySampleCount[p] = static_cast<double>(s.valueCount);
    r.samples.DataEntryValueCount[p] = s.sampleCount;
    r.samples.DataEntryEffectivePopulation[p] = f.populationSize;
    r.samples.DataEntryDistributionUncertainty[p] = f.distributionUncertainty;
    r.samples.DataEntrySampleMean[p] = s.sampleMean;
    r.samples.DataEntryTStatistic[p] = s.tStatistic;
    // The statistic is a double and the record's count a 32-bit integer, hence the clamp.
    r.dataCount[p] = clampedLong(s.sampleCount);
    r.samples.DataEntryCorrectionOffset[p] = in.envCorrection;
    r.samples.DataEntryCorrectionOffsetFormat[p] = in.envCorrectionFormat;
    r.samples.DataEntryCorrectionFactor[p] = in.correctionFactor;
    r.samples.DataEntryCorrectionFactorFormat[p] = in.correctionFactorFormat;
    r.samples.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
    r.samples.DataEntryMeanTyped[p] = f.meanTyped;
    r.samples.DataEntryTStatisticEntered[p] = f.tStatisticEntered;
    r.samples.DataEntryCorrectionOption[p] = in.deviationUnitsOption ? 1 : 0;
    // Written back before the uncertainty is computed, so the record holds the factor that was
    // really applied. This changes the subject record whichever parameter is open, which is why
    // the snapshot keeps the factor.
    if (r.subject.ToleranceUnitFactor == 0.0)
        r.subject.ToleranceUnitFactor = 1.0;
    // What the panel shows, so a typed size with the uncertainty of the mean
    // stores the uncertainty the analyst sees.
    r.samples.DataEntryStdUncertainty[p] =
        SampleResultOf(p, f, r.subject.ToleranceUnitFactor).stdUncertainty;
    r.samples.DataEntryMeasurementUnits[p] = in.measurementUnits;
    r.samples.DataEntryDeviationUnits[p] = in.deviationUnits;

    const auto n = static_cast<int>(rows.size());
    r.samples.DataEntryComputedCount[p] = n;
    int keep = n;
    // A sample can have results without grid rows, when its statistics were typed; a count above
    // zero then marks the size as typed. The tables are still made long enough for the other
    // parameter, whose index is 3 - p: with no rows here and a count of 12 there, keep is 12.
    if (n == 0) {
        if (r.samples.DataEntrySampleCount[p] > 0.0)
            r.samples.DataEntrySampleSizeTyped[p] = true;
        keep = std::max(keep, static_cast<int>(r.samples.DataEntrySampleCount[3 - p]));
    }
    // Growing must precede the writing loop, which relies on rows 1 to n existing. Clearing past n
    // removes what a longer earlier sample left: with 3 new rows in a table bounded at 10, rows 4
    // to 10 of p are emptied.
    for (TextTable2* t : rowTables(r.samples)) {
        growTable(*t, keep);
        for (int i = n + 1; i <= t->ub1(); ++i)
            t->at(p, i).clear();
    }
    for (int i = 1; i <= n; ++i) {
        // The span counts from 0 and the tables from 1, so rows[0] goes to table row 1.
        const SampleRowText& row = rows[static_cast<size_t>(i - 1)];
        r.samples.DataEntryMeasuredValues.at(p, i) = row.measured;
        r.samples.DataEntryDeviations.at(p, i) = row.deviation;
        r.samples.DataEntryStdDeviations.at(p, i) = row.stdDeviation;
        r.samples.DataEntryCellCounts.at(p, i) = row.count;
    }
}

// The store comes first because the marks, the mirror and the report sections below are all
// derived from the entries it writes.
void CommitSample(SampleRecordParts& r, int p, const SampleForm& f, const SampleCommitInputs& in,
                  std::span<const SampleRowText> rows) {
    storeSampleRecord(r, p, f, in, rows);
    // Both parameters' procedure marks, whichever is open.
    if (r.processStepDone.size() < 2)
        r.processStepDone.resize(2);
    const bool mixed = f.type == SampleType::Mixed;
    for (int q : {kSubjectSample, kMeasuringSample}) {
        const double u = mixed ? r.samples.DataEntryDistributionUncertainty[q]
                               : r.samples.DataEntryStdUncertainty[q];
        // The marks use -1 for done and 0 for not done, with the subject at index 0 and the
        // measuring parameter at index 1.
        r.processStepDone[q == kSubjectSample ? 0 : 1] = u > 0.0 ? -1 : 0;
    }
    // The number format is built from this digit count, so it is set first: 3 display decimals
    // with a shift of 1 give 4 digits.
    r.dataDigits[p] = static_cast<qint16>(in.displayDecimals + in.measurementDecimalShift);
    r.samples.DataEntryDataFormat[p] = DecimalFormat(r.dataDigits[p]);
    (p == kMeasuringSample ? r.samples.DataEntryMTEFormat : r.samples.DataEntrySUFormat) =
        in.statisticsFormat;
    // The mirror runs only when the configuration names the parameter being committed, and after
    // the store and the formats, so that it works on the new sample.
    if ((r.mainTable.MeasurementConfiguration == QStringLiteral("MTE") && p == kMeasuringSample) ||
        (r.mainTable.MeasurementConfiguration == QStringLiteral("SU") && p == kSubjectSample))
        r.mirrorForSmpc();
    r.errorFlag = false;
    // A parameter without a sample has no random-sample report section.
    if (r.samples.DataEntrySampleCount[kMeasuringSample] == 0.0)
        r.reportSections[randomReportEntry(kMeasuringSample)] = false;
    // Sections are only switched off here; a sample that appears does not switch its section on.
    if (r.samples.DataEntrySampleCount[kSubjectSample] == 0.0)
        r.reportSections[randomReportEntry(kSubjectSample)] = false;
    r.outlierAction[p] = in.lastOutlierAction;
}

// Stores on the live record, compares, and puts everything back, so r cannot be const although it
// ends as it began. The opening snapshot must belong to the same p, because the Detect functions
// take their index from it.
bool WouldChangeRecord(SampleRecordParts& r, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows,
                       const SampleRecordSnapshot& atOpening, const SampleWindowState& w) {
    // Separate from atOpening, since the record may have changed since the window opened; the
    // restore has to return to the state just before this call.
    const SampleRecordSnapshot now = TakeDataSnapshot(r, p);
    storeSampleRecord(r, p, f, in, rows);
    const bool changed =
        DetectResultChanges(r, atOpening, w) || DetectOptionChanges(r.samples, atOpening, w);
    // The restore undoes only what the snapshot holds. A field added to storeSampleRecord must
    // also be added to TakeDataSnapshot and RestoreDataSnapshot, or merely asking the question
    // would alter the record.
    RestoreDataSnapshot(r, now);
    return changed;
}

// Takes the arrays whole, for both parameters, and the row and notes entries for p alone. It does
// not set displayPrecision, deviationUnitsOption, columnCountText or overrideSample, which the
// Detect functions compare, so a snapshot meant for comparison needs them filled by its holder.
SampleRecordSnapshot TakeDataSnapshot(const SampleRecordParts& r, int p) {
    SampleRecordSnapshot s;
    s.p = p;
    s.mode = r.samples.DataEntryMode;
    s.histogramOfDeviations = r.samples.DataEntryHistogramOfDeviations;
    s.useMeanUncertainty = r.samples.DataEntryUseMeanUncertainty;
    s.correctionOption = r.samples.DataEntryCorrectionOption;
    s.columnCount = r.samples.DataEntryColumnCount;
    s.dataDigits = r.dataDigits;
    s.chartView = r.chartView;
    s.outlierAction = r.outlierAction;
    s.sampleCount = r.samples.DataEntrySampleCount;
    s.valueCount = r.samples.DataEntryValueCount;
    s.stdUncertainty = r.samples.DataEntryStdUncertainty;
    s.tStatistic = r.samples.DataEntryTStatistic;
    s.distributionUncertainty = r.samples.DataEntryDistributionUncertainty;
    s.sampleMean = r.samples.DataEntrySampleMean;
    s.correctionFactor = r.samples.DataEntryCorrectionFactor;
    s.correctionOffset = r.samples.DataEntryCorrectionOffset;
    s.computedCount = r.samples.DataEntryComputedCount;
    s.effectivePopulation = r.samples.DataEntryEffectivePopulation;
    s.sampleSize = r.samples.DataEntrySampleSize;
    s.dataCount = r.dataCount;
    s.filledRows = r.filledRows;
    s.measurementUnits = r.samples.DataEntryMeasurementUnits;
    s.deviationUnits = r.samples.DataEntryDeviationUnits;
    s.dataFormat = r.samples.DataEntryDataFormat;
    s.correctionFactorFormat = r.samples.DataEntryCorrectionFactorFormat;
    s.correctionOffsetFormat = r.samples.DataEntryCorrectionOffsetFormat;
    s.mteHistogramLabels = r.samples.MTEHistogramLabels;
    s.suHistogramLabels = r.samples.SUHistogramLabels;
    s.sampleSizeTyped = r.samples.DataEntrySampleSizeTyped;
    s.meanTyped = r.samples.DataEntryMeanTyped;
    s.confidenceLimitsEntered = r.samples.DataEntryConfidenceLimitsEntered;
    s.tStatisticEntered = r.samples.DataEntryTStatisticEntered;
    s.overrideFlags = r.samples.DataEntryOverride;
    s.useComputedValue = r.samples.DataEntryUseComputedValue;
    s.includeOffset = r.samples.DataEntryIncludeOffset;
    s.measuredValues = r.samples.DataEntryMeasuredValues;
    s.deviations = r.samples.DataEntryDeviations;
    s.stdDeviations = r.samples.DataEntryStdDeviations;
    s.cellCounts = r.samples.DataEntryCellCounts;
    s.mteHistogramValues = r.samples.MTEHistogramValues;
    s.suHistogramValues = r.samples.SUHistogramValues;
    s.dofCalcSettings = r.samples.DataEntryDofCalcSettings;
    // Of the error source row only the type B flag, the confidence and the defined mark are kept.
    // The uncertainty, limits and degrees of freedom that ApplyRandomSourceRow writes are not put
    // back by a restore.
    const int e = randomErrorSourceIndex(p);
    s.typeBFlag = r.mainTable.rows[e].ErrorSourceTypeBFlag;
    s.includeNotes = r.notesSelected[randomReportEntry(p)];
    s.errorSourceConfidence = r.mainTable.rows[e].ErrorSourceConfidence;
    s.errorSourceDefined = r.mainTable.rows[e].ErrorSourceDefined;
    s.mteFormat = r.samples.DataEntryMTEFormat;
    s.suFormat = r.samples.DataEntrySUFormat;
    s.processStepDone = r.processStepDone;
    s.reportSections = r.reportSections;
    s.suToleranceUnitFactor = r.subject.ToleranceUnitFactor;
    return s;
}

// The counterpart of TakeDataSnapshot, assignment for assignment; the two lists have to be changed
// together.
void RestoreDataSnapshot(SampleRecordParts& r, const SampleRecordSnapshot& s) {
    r.samples.DataEntryMode = s.mode;
    r.samples.DataEntryHistogramOfDeviations = s.histogramOfDeviations;
    r.samples.DataEntryUseMeanUncertainty = s.useMeanUncertainty;
    r.samples.DataEntryCorrectionOption = s.correctionOption;
    r.samples.DataEntryColumnCount = s.columnCount;
    r.dataDigits = s.dataDigits;
    r.chartView = s.chartView;
    r.outlierAction = s.outlierAction;
    r.samples.DataEntrySampleCount = s.sampleCount;
    r.samples.DataEntryValueCount = s.valueCount;
    r.samples.DataEntryStdUncertainty = s.stdUncertainty;
    r.samples.DataEntryTStatistic = s.tStatistic;
    r.samples.DataEntryDistributionUncertainty = s.distributionUncertainty;
    r.samples.DataEntrySampleMean = s.sampleMean;
    r.samples.DataEntryCorrectionFactor = s.correctionFactor;
    r.samples.DataEntryCorrectionOffset = s.correctionOffset;
    r.samples.DataEntryComputedCount = s.computedCount;
    r.samples.DataEntryEffectivePopulation = s.effectivePopulation;
    r.samples.DataEntrySampleSize = s.sampleSize;
    r.dataCount = s.dataCount;
    r.filledRows = s.filledRows;
    r.samples.DataEntryMeasurementUnits = s.measurementUnits;
    r.samples.DataEntryDeviationUnits = s.deviationUnits;
    r.samples.DataEntryDataFormat = s.dataFormat;
    r.samples.DataEntryCorrectionFactorFormat = s.correctionFactorFormat;
    r.samples.DataEntryCorrectionOffsetFormat = s.correctionOffsetFormat;
    r.samples.MTEHistogramLabels = s.mteHistogramLabels;
    r.samples.SUHistogramLabels = s.suHistogramLabels;
    r.samples.DataEntrySampleSizeTyped = s.sampleSizeTyped;
    r.samples.DataEntryMeanTyped = s.meanTyped;
    r.samples.DataEntryConfidenceLimitsEntered = s.confidenceLimitsEntered;
    r.samples.DataEntryTStatisticEntered = s.tStatisticEntered;
    r.samples.DataEntryOverride = s.overrideFlags;
    r.samples.DataEntryUseComputedValue = s.useComputedValue;
    r.samples.DataEntryIncludeOffset = s.includeOffset;
    r.samples.DataEntryMeasuredValues = s.measuredValues;
    r.samples.DataEntryDeviations = s.deviations;
    r.samples.DataEntryStdDeviations = s.stdDeviations;
    r.samples.DataEntryCellCounts = s.cellCounts;
    r.samples.MTEHistogramValues = s.mteHistogramValues;
    r.samples.SUHistogramValues = s.suHistogramValues;
    r.samples.DataEntryDofCalcSettings = s.dofCalcSettings;
    // The index comes from the snapshot, so the single row and the notes entry return to the
    // parameter they were taken from.
    const int e = randomErrorSourceIndex(s.p);
    r.mainTable.rows[e].ErrorSourceTypeBFlag = s.typeBFlag;
    r.notesSelected[randomReportEntry(s.p)] = s.includeNotes;
    r.mainTable.rows[e].ErrorSourceConfidence = s.errorSourceConfidence;
    r.mainTable.rows[e].ErrorSourceDefined = s.errorSourceDefined;
    r.samples.DataEntryMTEFormat = s.mteFormat;
    r.samples.DataEntrySUFormat = s.suFormat;
    r.processStepDone = s.processStepDone;
    r.reportSections = s.reportSections;
    // Puts back a factor of 0 that StoreSampleResults had turned into 1.
    r.subject.ToleranceUnitFactor = s.suToleranceUnitFactor;
}

// Expects the record with the new results already in it, and looks only at the snapshot's own
// parameter. Counts, flags and formats are compared exactly, and computed values through
// roundedDiffers.
bool DetectResultChanges(const SampleRecordParts& r, const SampleRecordSnapshot& s,
                         const SampleWindowState& w) {
    const int p = s.p;
    // The display precision, the grid edits and the confidence come from the window state, not
    // from the record. The confidence is compared with the row's percentage, so the window has to
    // give 95 and not 0.95.
    return r.samples.DataEntrySampleCount[p] != s.sampleCount[p] ||
           r.samples.DataEntryDistributionUncertainty[p] != s.distributionUncertainty[p] ||
           r.samples.DataEntryEffectivePopulation[p] != s.effectivePopulation[p] ||
           r.dataCount[p] != s.dataCount[p] ||
           r.samples.DataEntryValueCount[p] != s.valueCount[p] ||
           roundedDiffers(r.samples.DataEntrySampleMean[p], s.sampleMean[p]) ||
           roundedDiffers(r.samples.DataEntryStdUncertainty[p], s.stdUncertainty[p]) ||
           roundedDiffers(r.samples.DataEntryTStatistic[p], s.tStatistic[p]) ||
           r.samples.DataEntryTStatisticEntered[p] != s.tStatisticEntered[p] ||
           w.displayPrecision != s.displayPrecision ||
           r.samples.DataEntryUseComputedValue[flagPairIndex(p)] !=
               s.useComputedValue[flagPairIndex(p)] ||
           r.samples.DataEntryIncludeOffset[flagPairIndex(p)] !=
               s.includeOffset[flagPairIndex(p)] ||
           w.gridChanged ||
           // What else OK stores counts as well, so that no stored change
           // leaves the analysis marked unchanged.
           r.samples.DataEntryMode[p] != s.mode[p] ||
           r.samples.DataEntrySampleSizeTyped[p] != s.sampleSizeTyped[p] ||
           r.samples.DataEntryMeanTyped[p] != s.meanTyped[p] ||
           r.samples.DataEntryConfidenceLimitsEntered[p] != s.confidenceLimitsEntered[p] ||
           roundedDiffers(w.confidence, s.errorSourceConfidence) ||
           roundedDiffers(r.samples.DataEntryCorrectionFactor[p], s.correctionFactor[p]) ||
           roundedDiffers(r.samples.DataEntryCorrectionOffset[p], s.correctionOffset[p]) ||
           r.samples.DataEntryCorrectionFactorFormat[p] != s.correctionFactorFormat[p] ||
           r.samples.DataEntryCorrectionOffsetFormat[p] != s.correctionOffsetFormat[p];
}

// Covers the choices that are not results, such as units and columns. WouldChangeRecord joins it
// to DetectResultChanges with an or, so a difference found by either one is enough.
bool DetectOptionChanges(const RandomSamples& samples, const SampleRecordSnapshot& s,
                         const SampleWindowState& w) {
    const int p = s.p;
    // The deviation option and the override are read from the window state and compared with the
    // snapshot's own fields, not with the record's DataEntryCorrectionOption and DataEntryOverride
    // arrays.
    return samples.DataEntryUseMeanUncertainty[p] != s.useMeanUncertainty[p] ||
           w.deviationUnitsOption != s.deviationUnitsOption ||
           samples.DataEntryMeasurementUnits[p] != s.measurementUnits[p] ||
           samples.DataEntryDeviationUnits[p] != s.deviationUnits[p] ||
           w.displayPrecision != s.displayPrecision || w.columnCountText != s.columnCountText ||
           w.overrideSample != s.overrideSample;
}
