#include "worksheets/dataentry/SampleCommit.h"

#include <algorithm>
#include <cmath>

#include "core/Smpc.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"

namespace {

qint32 clampedLong(double v) {
    return static_cast<qint32>(std::clamp(v, -2147483648.0, 2147483647.0));
}

bool roundedDiffers(double a, double b) {
    return std::round((a - b) * 1e12) != 0.0;
}

void growTable(TextTable2& t, int rows) {
    const int ub1 = std::max(rows, t.ub1());
    if (t.empty() || t.ub0() < 2 || t.ub1() < ub1)
        t.resizeKeep(std::max(2, t.ub0()), ub1);
}

std::array<TextTable2*, 4> rowTables() {
    return {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
            &DataEntryCellCounts};
}

// StoreSampleResults and the record entries that OK adds to it, without the
// marks, formats and mirrors that only a committed sample brings.
void storeSampleRecord(int p, const SampleForm& f, const SampleCommitInputs& in,
                       std::span<const SampleRowText> rows) {
    StoreSampleResults(p, f, in, rows);
    DataEntryOverride[p] = f.overrideSample;
    const auto n = static_cast<qint32>(rows.size());
    if (f.overrideSample) {
        DataEntrySampleSizeTyped[p] = true;
        DataEntrySampleSize[p] = clampedLong(static_cast<double>(f.stats.valueCount));
    } else {
        DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
        DataEntrySampleSize[p] = n;
    }
    DataEntryMode[p] = static_cast<qint16>(f.type);
    DataEntrySampleCount[p] = f.type == SampleType::Mixed ? static_cast<double>(f.populationSize)
                                                          : static_cast<double>(f.stats.valueCount);
    DataEntryConfidenceLimitsEntered[p] = f.confidenceLimitsEntered;
    DataEntryUseComputedValue[flagPairIndex(p)] = in.useComputedEnvCorrection;
    DataEntryIncludeOffset[flagPairIndex(p)] = in.includeOffset;
}

}  // namespace

void StoreSampleResults(int p, const SampleForm& f, const SampleCommitInputs& in,
                        std::span<const SampleRowText> rows) {
    const GridStatistics& s = f.stats;
    DataEntryUseMeanUncertainty[p] = f.useMeanUncertainty ? -1 : 0;
    // By meaning: the record's sample count is n, its value count N.
    DataEntrySampleCount[p] = static_cast<double>(s.valueCount);
    DataEntryValueCount[p] = s.sampleCount;
    DataEntryEffectivePopulation[p] = f.populationSize;
    DataEntryDistributionUncertainty[p] = f.distributionUncertainty;
    DataEntrySampleMean[p] = s.sampleMean;
    DataEntryTStatistic[p] = s.tStatistic;
    DataEntryDataCount[p] = clampedLong(s.sampleCount);
    DataEntryCorrectionOffset[p] = in.envCorrection;
    DataEntryCorrectionOffsetFormat[p] = in.envCorrectionFormat;
    DataEntryCorrectionFactor[p] = in.correctionFactor;
    DataEntryCorrectionFactorFormat[p] = in.correctionFactorFormat;
    DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
    DataEntryMeanTyped[p] = f.meanTyped;
    DataEntryTStatisticEntered[p] = f.tStatisticEntered;
    DataEntryCorrectionOption[p] = in.deviationUnitsOption ? 1 : 0;
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    // What the panel shows, so a typed size with the uncertainty of the mean
    // stores the uncertainty the analyst sees.
    DataEntryStdUncertainty[p] = SUParameter.ToleranceUnitFactor * shownStandardUncertainty(f);
    DataEntryMeasurementUnits[p] = in.measurementUnits;
    DataEntryDeviationUnits[p] = in.deviationUnits;

    const auto n = static_cast<int>(rows.size());
    DataEntryComputedCount[p] = n;
    int keep = n;
    if (n == 0) {
        if (DataEntrySampleCount[p] > 0.0)
            DataEntrySampleSizeTyped[p] = true;
        keep = std::max(keep, static_cast<int>(DataEntrySampleCount[3 - p]));
    }
    for (TextTable2* t : rowTables()) {
        growTable(*t, keep);
        for (int i = n + 1; i <= t->ub1(); ++i)
            t->at(p, i).clear();
    }
    for (int i = 1; i <= n; ++i) {
        const SampleRowText& r = rows[static_cast<size_t>(i - 1)];
        DataEntryMeasuredValues.at(p, i) = r.measured;
        DataEntryDeviations.at(p, i) = r.deviation;
        DataEntryStdDeviations.at(p, i) = r.stdDeviation;
        DataEntryCellCounts.at(p, i) = r.count;
    }
}

void CommitSample(int p, const SampleForm& f, const SampleCommitInputs& in,
                  std::span<const SampleRowText> rows) {
    storeSampleRecord(p, f, in, rows);
    // Both parameters' procedure marks, whichever is open.
    if (ProcessStepDone.size() < 2)
        ProcessStepDone.resize(2);
    const bool mixed = f.type == SampleType::Mixed;
    for (int q : {kSubjectSample, kMeasuringSample}) {
        const double u = mixed ? DataEntryDistributionUncertainty[q] : DataEntryStdUncertainty[q];
        ProcessStepDone[q == kSubjectSample ? 0 : 1] = u > 0.0 ? -1 : 0;
    }
    DataEntryDataDigits[p] = static_cast<qint16>(in.displayDecimals + in.measurementDecimalShift);
    DataEntryDataFormat[p] = DecimalFormat(DataEntryDataDigits[p]);
    (p == kMeasuringSample ? DataEntryMTEFormat : DataEntrySUFormat) = in.statisticsFormat;
    if ((MeasurementConfiguration == QStringLiteral("MTE") && p == kMeasuringSample) ||
        (MeasurementConfiguration == QStringLiteral("SU") && p == kSubjectSample))
        ShowSmpcResults(gAnalysis, gSession);
    ErrorFlag = false;
    // A parameter without a sample has no random-sample report section.
    if (DataEntrySampleCount[kMeasuringSample] == 0.0)
        ReportSectionSelected[randomReportEntry(kMeasuringSample)] = false;
    if (DataEntrySampleCount[kSubjectSample] == 0.0)
        ReportSectionSelected[randomReportEntry(kSubjectSample)] = false;
    DataEntryOutlierAction[p] = in.lastOutlierAction;
}

bool WouldChangeRecord(int p, const SampleForm& f, const SampleCommitInputs& in,
                       std::span<const SampleRowText> rows, const SampleRecordSnapshot& atOpening,
                       const SampleWindowState& w) {
    const SampleRecordSnapshot now = TakeDataSnapshot(p);
    storeSampleRecord(p, f, in, rows);
    const bool changed = DetectResultChanges(atOpening, w) || DetectOptionChanges(atOpening, w);
    RestoreDataSnapshot(now);
    return changed;
}

SampleRecordSnapshot TakeDataSnapshot(int p) {
    SampleRecordSnapshot s;
    s.p = p;
    s.mode = DataEntryMode;
    s.histogramOfDeviations = DataEntryHistogramOfDeviations;
    s.useMeanUncertainty = DataEntryUseMeanUncertainty;
    s.correctionOption = DataEntryCorrectionOption;
    s.columnCount = DataEntryColumnCount;
    s.dataDigits = DataEntryDataDigits;
    s.chartView = DataEntryChartView;
    s.outlierAction = DataEntryOutlierAction;
    s.sampleCount = DataEntrySampleCount;
    s.valueCount = DataEntryValueCount;
    s.stdUncertainty = DataEntryStdUncertainty;
    s.tStatistic = DataEntryTStatistic;
    s.distributionUncertainty = DataEntryDistributionUncertainty;
    s.sampleMean = DataEntrySampleMean;
    s.correctionFactor = DataEntryCorrectionFactor;
    s.correctionOffset = DataEntryCorrectionOffset;
    s.computedCount = DataEntryComputedCount;
    s.effectivePopulation = DataEntryEffectivePopulation;
    s.sampleSize = DataEntrySampleSize;
    s.dataCount = DataEntryDataCount;
    s.filledRows = DataEntryFilledRows;
    s.measurementUnits = DataEntryMeasurementUnits;
    s.deviationUnits = DataEntryDeviationUnits;
    s.dataFormat = DataEntryDataFormat;
    s.correctionFactorFormat = DataEntryCorrectionFactorFormat;
    s.correctionOffsetFormat = DataEntryCorrectionOffsetFormat;
    s.mteHistogramLabels = MTEHistogramLabels;
    s.suHistogramLabels = SUHistogramLabels;
    s.sampleSizeTyped = DataEntrySampleSizeTyped;
    s.meanTyped = DataEntryMeanTyped;
    s.confidenceLimitsEntered = DataEntryConfidenceLimitsEntered;
    s.tStatisticEntered = DataEntryTStatisticEntered;
    s.overrideFlags = DataEntryOverride;
    s.useComputedValue = DataEntryUseComputedValue;
    s.includeOffset = DataEntryIncludeOffset;
    s.measuredValues = DataEntryMeasuredValues;
    s.deviations = DataEntryDeviations;
    s.stdDeviations = DataEntryStdDeviations;
    s.cellCounts = DataEntryCellCounts;
    s.mteHistogramValues = MTEHistogramValues;
    s.suHistogramValues = SUHistogramValues;
    s.dofCalcSettings = DataEntryDofCalcSettings;
    const int e = randomErrorSourceIndex(p);
    s.typeBFlag = ErrorSourceTypeBFlag[e];
    s.includeNotes = ReportNotesSelected[randomReportEntry(p)];
    s.errorSourceConfidence = ErrorSourceConfidence[e];
    s.errorSourceDefined = ErrorSourceDefined[e];
    s.mteFormat = DataEntryMTEFormat;
    s.suFormat = DataEntrySUFormat;
    s.processStepDone = ProcessStepDone;
    s.reportSections = ReportSectionSelected;
    s.suToleranceUnitFactor = SUParameter.ToleranceUnitFactor;
    return s;
}

void RestoreDataSnapshot(const SampleRecordSnapshot& s) {
    DataEntryMode = s.mode;
    DataEntryHistogramOfDeviations = s.histogramOfDeviations;
    DataEntryUseMeanUncertainty = s.useMeanUncertainty;
    DataEntryCorrectionOption = s.correctionOption;
    DataEntryColumnCount = s.columnCount;
    DataEntryDataDigits = s.dataDigits;
    DataEntryChartView = s.chartView;
    DataEntryOutlierAction = s.outlierAction;
    DataEntrySampleCount = s.sampleCount;
    DataEntryValueCount = s.valueCount;
    DataEntryStdUncertainty = s.stdUncertainty;
    DataEntryTStatistic = s.tStatistic;
    DataEntryDistributionUncertainty = s.distributionUncertainty;
    DataEntrySampleMean = s.sampleMean;
    DataEntryCorrectionFactor = s.correctionFactor;
    DataEntryCorrectionOffset = s.correctionOffset;
    DataEntryComputedCount = s.computedCount;
    DataEntryEffectivePopulation = s.effectivePopulation;
    DataEntrySampleSize = s.sampleSize;
    DataEntryDataCount = s.dataCount;
    DataEntryFilledRows = s.filledRows;
    DataEntryMeasurementUnits = s.measurementUnits;
    DataEntryDeviationUnits = s.deviationUnits;
    DataEntryDataFormat = s.dataFormat;
    DataEntryCorrectionFactorFormat = s.correctionFactorFormat;
    DataEntryCorrectionOffsetFormat = s.correctionOffsetFormat;
    MTEHistogramLabels = s.mteHistogramLabels;
    SUHistogramLabels = s.suHistogramLabels;
    DataEntrySampleSizeTyped = s.sampleSizeTyped;
    DataEntryMeanTyped = s.meanTyped;
    DataEntryConfidenceLimitsEntered = s.confidenceLimitsEntered;
    DataEntryTStatisticEntered = s.tStatisticEntered;
    DataEntryOverride = s.overrideFlags;
    DataEntryUseComputedValue = s.useComputedValue;
    DataEntryIncludeOffset = s.includeOffset;
    DataEntryMeasuredValues = s.measuredValues;
    DataEntryDeviations = s.deviations;
    DataEntryStdDeviations = s.stdDeviations;
    DataEntryCellCounts = s.cellCounts;
    MTEHistogramValues = s.mteHistogramValues;
    SUHistogramValues = s.suHistogramValues;
    DataEntryDofCalcSettings = s.dofCalcSettings;
    const int e = randomErrorSourceIndex(s.p);
    ErrorSourceTypeBFlag[e] = s.typeBFlag;
    ReportNotesSelected[randomReportEntry(s.p)] = s.includeNotes;
    ErrorSourceConfidence[e] = s.errorSourceConfidence;
    ErrorSourceDefined[e] = s.errorSourceDefined;
    DataEntryMTEFormat = s.mteFormat;
    DataEntrySUFormat = s.suFormat;
    ProcessStepDone = s.processStepDone;
    ReportSectionSelected = s.reportSections;
    SUParameter.ToleranceUnitFactor = s.suToleranceUnitFactor;
}

bool DetectResultChanges(const SampleRecordSnapshot& s, const SampleWindowState& w) {
    const int p = s.p;
    return DataEntrySampleCount[p] != s.sampleCount[p] ||
           DataEntryDistributionUncertainty[p] != s.distributionUncertainty[p] ||
           DataEntryEffectivePopulation[p] != s.effectivePopulation[p] ||
           DataEntryDataCount[p] != s.dataCount[p] || DataEntryValueCount[p] != s.valueCount[p] ||
           roundedDiffers(DataEntrySampleMean[p], s.sampleMean[p]) ||
           roundedDiffers(DataEntryStdUncertainty[p], s.stdUncertainty[p]) ||
           roundedDiffers(DataEntryTStatistic[p], s.tStatistic[p]) ||
           DataEntryTStatisticEntered[p] != s.tStatisticEntered[p] ||
           w.displayPrecision != s.displayPrecision ||
           DataEntryUseComputedValue[flagPairIndex(p)] != s.useComputedValue[flagPairIndex(p)] ||
           DataEntryIncludeOffset[flagPairIndex(p)] != s.includeOffset[flagPairIndex(p)] ||
           w.gridChanged ||
           // What else OK stores counts as well, so that no stored change
           // leaves the analysis marked unchanged.
           DataEntryMode[p] != s.mode[p] || DataEntrySampleSizeTyped[p] != s.sampleSizeTyped[p] ||
           DataEntryMeanTyped[p] != s.meanTyped[p] ||
           DataEntryConfidenceLimitsEntered[p] != s.confidenceLimitsEntered[p] ||
           roundedDiffers(w.confidence, s.errorSourceConfidence) ||
           roundedDiffers(DataEntryCorrectionFactor[p], s.correctionFactor[p]) ||
           roundedDiffers(DataEntryCorrectionOffset[p], s.correctionOffset[p]) ||
           DataEntryCorrectionFactorFormat[p] != s.correctionFactorFormat[p] ||
           DataEntryCorrectionOffsetFormat[p] != s.correctionOffsetFormat[p];
}

bool DetectOptionChanges(const SampleRecordSnapshot& s, const SampleWindowState& w) {
    const int p = s.p;
    return DataEntryUseMeanUncertainty[p] != s.useMeanUncertainty[p] ||
           w.deviationUnitsOption != s.deviationUnitsOption ||
           DataEntryMeasurementUnits[p] != s.measurementUnits[p] ||
           DataEntryDeviationUnits[p] != s.deviationUnits[p] ||
           w.displayPrecision != s.displayPrecision || w.columnCountText != s.columnCountText ||
           w.overrideSample != s.overrideSample;
}
