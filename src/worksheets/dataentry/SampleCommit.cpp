#include "worksheets/dataentry/SampleCommit.h"

#include <algorithm>
#include <cmath>

#include "core/Smpc.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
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

std::array<TextTable2*, 4> rowTables(Analysis& analysis) {
    return {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
            &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts};
}

// StoreSampleResults and the record entries that OK adds to it, without the
// marks, formats and mirrors that only a committed sample brings.
void storeSampleRecord(Analysis& analysis, Session& session, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    StoreSampleResults(analysis, session, p, f, in, rows);
    analysis.samples.DataEntryOverride[p] = f.overrideSample;
    const auto n = static_cast<qint32>(rows.size());
    if (f.overrideSample) {
        analysis.samples.DataEntrySampleSizeTyped[p] = true;
        analysis.samples.DataEntrySampleSize[p] =
            clampedLong(static_cast<double>(f.stats.valueCount));
    } else {
        analysis.samples.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
        analysis.samples.DataEntrySampleSize[p] = n;
    }
    analysis.samples.DataEntryMode[p] = static_cast<qint16>(f.type);
    analysis.samples.DataEntrySampleCount[p] = f.type == SampleType::Mixed
                                                   ? static_cast<double>(f.populationSize)
                                                   : static_cast<double>(f.stats.valueCount);
    analysis.samples.DataEntryConfidenceLimitsEntered[p] = f.confidenceLimitsEntered;
    analysis.samples.DataEntryUseComputedValue[flagPairIndex(p)] = in.useComputedEnvCorrection;
    analysis.samples.DataEntryIncludeOffset[flagPairIndex(p)] = in.includeOffset;
}

}  // namespace

RandomSourceResult SampleResultOf(int p, const SampleForm& f, double toleranceUnitFactor) {
    RandomSourceResult r;
    r.errorSource = randomErrorSourceIndex(p);
    r.stdUncertainty =
        (toleranceUnitFactor == 0.0 ? 1.0 : toleranceUnitFactor) * shownStandardUncertainty(f);
    r.tStatistic = f.stats.tStatistic;
    // The record's count of a mixed sample is its population, else N.
    r.storedDegreesOfFreedom =
        f.type == SampleType::Mixed ? static_cast<double>(f.populationSize) : f.stats.sampleCount;
    r.confidence = f.confidenceLevel * 100.0;
    return r;
}

void ApplyRandomSourceRow(Analysis& analysis, const RandomSourceResult& r) {
    const int e = r.errorSource;
    analysis.mainTable.rows[e].ErrorSourceDegFreedom = r.storedDegreesOfFreedom;
    analysis.mainTable.rows[e].ErrorSourceStdUncertainty = r.stdUncertainty;
    analysis.mainTable.rows[e].ErrorSourceLimits = r.tStatistic * r.stdUncertainty;
    analysis.mainTable.rows[e].ErrorSourceConfidence = r.confidence;
    analysis.mainTable.rows[e].ErrorSourceDefined = r.stdUncertainty > 0.0;
}

void StoreSampleResults(Analysis& analysis, Session& session, int p, const SampleForm& f,
                        const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    const GridStatistics& s = f.stats;
    analysis.samples.DataEntryUseMeanUncertainty[p] = f.useMeanUncertainty ? -1 : 0;
    // By meaning: the record's sample count is n, its value count N.
    analysis.samples.DataEntrySampleCount[p] = static_cast<double>(s.valueCount);
    analysis.samples.DataEntryValueCount[p] = s.sampleCount;
    analysis.samples.DataEntryEffectivePopulation[p] = f.populationSize;
    analysis.samples.DataEntryDistributionUncertainty[p] = f.distributionUncertainty;
    analysis.samples.DataEntrySampleMean[p] = s.sampleMean;
    analysis.samples.DataEntryTStatistic[p] = s.tStatistic;
    session.DataEntryDataCount[p] = clampedLong(s.sampleCount);
    analysis.samples.DataEntryCorrectionOffset[p] = in.envCorrection;
    analysis.samples.DataEntryCorrectionOffsetFormat[p] = in.envCorrectionFormat;
    analysis.samples.DataEntryCorrectionFactor[p] = in.correctionFactor;
    analysis.samples.DataEntryCorrectionFactorFormat[p] = in.correctionFactorFormat;
    analysis.samples.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
    analysis.samples.DataEntryMeanTyped[p] = f.meanTyped;
    analysis.samples.DataEntryTStatisticEntered[p] = f.tStatisticEntered;
    analysis.samples.DataEntryCorrectionOption[p] = in.deviationUnitsOption ? 1 : 0;
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    // What the panel shows, so a typed size with the uncertainty of the mean
    // stores the uncertainty the analyst sees.
    analysis.samples.DataEntryStdUncertainty[p] =
        SampleResultOf(p, f, analysis.records.SUParameter.ToleranceUnitFactor).stdUncertainty;
    analysis.samples.DataEntryMeasurementUnits[p] = in.measurementUnits;
    analysis.samples.DataEntryDeviationUnits[p] = in.deviationUnits;

    const auto n = static_cast<int>(rows.size());
    analysis.samples.DataEntryComputedCount[p] = n;
    int keep = n;
    if (n == 0) {
        if (analysis.samples.DataEntrySampleCount[p] > 0.0)
            analysis.samples.DataEntrySampleSizeTyped[p] = true;
        keep = std::max(keep, static_cast<int>(analysis.samples.DataEntrySampleCount[3 - p]));
    }
    for (TextTable2* t : rowTables(analysis)) {
        growTable(*t, keep);
        for (int i = n + 1; i <= t->ub1(); ++i)
            t->at(p, i).clear();
    }
    for (int i = 1; i <= n; ++i) {
        const SampleRowText& r = rows[static_cast<size_t>(i - 1)];
        analysis.samples.DataEntryMeasuredValues.at(p, i) = r.measured;
        analysis.samples.DataEntryDeviations.at(p, i) = r.deviation;
        analysis.samples.DataEntryStdDeviations.at(p, i) = r.stdDeviation;
        analysis.samples.DataEntryCellCounts.at(p, i) = r.count;
    }
}

void CommitSample(Analysis& analysis, Session& session, int p, const SampleForm& f,
                  const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    storeSampleRecord(analysis, session, p, f, in, rows);
    // Both parameters' procedure marks, whichever is open.
    if (session.ProcessStepDone.size() < 2)
        session.ProcessStepDone.resize(2);
    const bool mixed = f.type == SampleType::Mixed;
    for (int q : {kSubjectSample, kMeasuringSample}) {
        const double u = mixed ? analysis.samples.DataEntryDistributionUncertainty[q]
                               : analysis.samples.DataEntryStdUncertainty[q];
        session.ProcessStepDone[q == kSubjectSample ? 0 : 1] = u > 0.0 ? -1 : 0;
    }
    session.DataEntryDataDigits[p] =
        static_cast<qint16>(in.displayDecimals + in.measurementDecimalShift);
    analysis.samples.DataEntryDataFormat[p] = DecimalFormat(session.DataEntryDataDigits[p]);
    (p == kMeasuringSample ? analysis.samples.DataEntryMTEFormat
                           : analysis.samples.DataEntrySUFormat) = in.statisticsFormat;
    if ((analysis.mainTable.MeasurementConfiguration == QStringLiteral("MTE") &&
         p == kMeasuringSample) ||
        (analysis.mainTable.MeasurementConfiguration == QStringLiteral("SU") &&
         p == kSubjectSample))
        ShowSmpcResults(analysis, session);
    session.ErrorFlag = false;
    // A parameter without a sample has no random-sample report section.
    if (analysis.samples.DataEntrySampleCount[kMeasuringSample] == 0.0)
        session.ReportSectionSelected[randomReportEntry(kMeasuringSample)] = false;
    if (analysis.samples.DataEntrySampleCount[kSubjectSample] == 0.0)
        session.ReportSectionSelected[randomReportEntry(kSubjectSample)] = false;
    session.DataEntryOutlierAction[p] = in.lastOutlierAction;
}

bool WouldChangeRecord(Analysis& analysis, Session& session, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows,
                       const SampleRecordSnapshot& atOpening, const SampleWindowState& w) {
    const SampleRecordSnapshot now = TakeDataSnapshot(analysis, session, p);
    storeSampleRecord(analysis, session, p, f, in, rows);
    const bool changed = DetectResultChanges(analysis, session, atOpening, w) ||
                         DetectOptionChanges(analysis, atOpening, w);
    RestoreDataSnapshot(analysis, session, now);
    return changed;
}

SampleRecordSnapshot TakeDataSnapshot(const Analysis& analysis, const Session& session, int p) {
    SampleRecordSnapshot s;
    s.p = p;
    s.mode = analysis.samples.DataEntryMode;
    s.histogramOfDeviations = analysis.samples.DataEntryHistogramOfDeviations;
    s.useMeanUncertainty = analysis.samples.DataEntryUseMeanUncertainty;
    s.correctionOption = analysis.samples.DataEntryCorrectionOption;
    s.columnCount = analysis.samples.DataEntryColumnCount;
    s.dataDigits = session.DataEntryDataDigits;
    s.chartView = session.DataEntryChartView;
    s.outlierAction = session.DataEntryOutlierAction;
    s.sampleCount = analysis.samples.DataEntrySampleCount;
    s.valueCount = analysis.samples.DataEntryValueCount;
    s.stdUncertainty = analysis.samples.DataEntryStdUncertainty;
    s.tStatistic = analysis.samples.DataEntryTStatistic;
    s.distributionUncertainty = analysis.samples.DataEntryDistributionUncertainty;
    s.sampleMean = analysis.samples.DataEntrySampleMean;
    s.correctionFactor = analysis.samples.DataEntryCorrectionFactor;
    s.correctionOffset = analysis.samples.DataEntryCorrectionOffset;
    s.computedCount = analysis.samples.DataEntryComputedCount;
    s.effectivePopulation = analysis.samples.DataEntryEffectivePopulation;
    s.sampleSize = analysis.samples.DataEntrySampleSize;
    s.dataCount = session.DataEntryDataCount;
    s.filledRows = session.DataEntryFilledRows;
    s.measurementUnits = analysis.samples.DataEntryMeasurementUnits;
    s.deviationUnits = analysis.samples.DataEntryDeviationUnits;
    s.dataFormat = analysis.samples.DataEntryDataFormat;
    s.correctionFactorFormat = analysis.samples.DataEntryCorrectionFactorFormat;
    s.correctionOffsetFormat = analysis.samples.DataEntryCorrectionOffsetFormat;
    s.mteHistogramLabels = analysis.samples.MTEHistogramLabels;
    s.suHistogramLabels = analysis.samples.SUHistogramLabels;
    s.sampleSizeTyped = analysis.samples.DataEntrySampleSizeTyped;
    s.meanTyped = analysis.samples.DataEntryMeanTyped;
    s.confidenceLimitsEntered = analysis.samples.DataEntryConfidenceLimitsEntered;
    s.tStatisticEntered = analysis.samples.DataEntryTStatisticEntered;
    s.overrideFlags = analysis.samples.DataEntryOverride;
    s.useComputedValue = analysis.samples.DataEntryUseComputedValue;
    s.includeOffset = analysis.samples.DataEntryIncludeOffset;
    s.measuredValues = analysis.samples.DataEntryMeasuredValues;
    s.deviations = analysis.samples.DataEntryDeviations;
    s.stdDeviations = analysis.samples.DataEntryStdDeviations;
    s.cellCounts = analysis.samples.DataEntryCellCounts;
    s.mteHistogramValues = analysis.samples.MTEHistogramValues;
    s.suHistogramValues = analysis.samples.SUHistogramValues;
    s.dofCalcSettings = analysis.samples.DataEntryDofCalcSettings;
    const int e = randomErrorSourceIndex(p);
    s.typeBFlag = analysis.mainTable.rows[e].ErrorSourceTypeBFlag;
    s.includeNotes = session.ReportNotesSelected[randomReportEntry(p)];
    s.errorSourceConfidence = analysis.mainTable.rows[e].ErrorSourceConfidence;
    s.errorSourceDefined = analysis.mainTable.rows[e].ErrorSourceDefined;
    s.mteFormat = analysis.samples.DataEntryMTEFormat;
    s.suFormat = analysis.samples.DataEntrySUFormat;
    s.processStepDone = session.ProcessStepDone;
    s.reportSections = session.ReportSectionSelected;
    s.suToleranceUnitFactor = analysis.records.SUParameter.ToleranceUnitFactor;
    return s;
}

void RestoreDataSnapshot(Analysis& analysis, Session& session, const SampleRecordSnapshot& s) {
    analysis.samples.DataEntryMode = s.mode;
    analysis.samples.DataEntryHistogramOfDeviations = s.histogramOfDeviations;
    analysis.samples.DataEntryUseMeanUncertainty = s.useMeanUncertainty;
    analysis.samples.DataEntryCorrectionOption = s.correctionOption;
    analysis.samples.DataEntryColumnCount = s.columnCount;
    session.DataEntryDataDigits = s.dataDigits;
    session.DataEntryChartView = s.chartView;
    session.DataEntryOutlierAction = s.outlierAction;
    analysis.samples.DataEntrySampleCount = s.sampleCount;
    analysis.samples.DataEntryValueCount = s.valueCount;
    analysis.samples.DataEntryStdUncertainty = s.stdUncertainty;
    analysis.samples.DataEntryTStatistic = s.tStatistic;
    analysis.samples.DataEntryDistributionUncertainty = s.distributionUncertainty;
    analysis.samples.DataEntrySampleMean = s.sampleMean;
    analysis.samples.DataEntryCorrectionFactor = s.correctionFactor;
    analysis.samples.DataEntryCorrectionOffset = s.correctionOffset;
    analysis.samples.DataEntryComputedCount = s.computedCount;
    analysis.samples.DataEntryEffectivePopulation = s.effectivePopulation;
    analysis.samples.DataEntrySampleSize = s.sampleSize;
    session.DataEntryDataCount = s.dataCount;
    session.DataEntryFilledRows = s.filledRows;
    analysis.samples.DataEntryMeasurementUnits = s.measurementUnits;
    analysis.samples.DataEntryDeviationUnits = s.deviationUnits;
    analysis.samples.DataEntryDataFormat = s.dataFormat;
    analysis.samples.DataEntryCorrectionFactorFormat = s.correctionFactorFormat;
    analysis.samples.DataEntryCorrectionOffsetFormat = s.correctionOffsetFormat;
    analysis.samples.MTEHistogramLabels = s.mteHistogramLabels;
    analysis.samples.SUHistogramLabels = s.suHistogramLabels;
    analysis.samples.DataEntrySampleSizeTyped = s.sampleSizeTyped;
    analysis.samples.DataEntryMeanTyped = s.meanTyped;
    analysis.samples.DataEntryConfidenceLimitsEntered = s.confidenceLimitsEntered;
    analysis.samples.DataEntryTStatisticEntered = s.tStatisticEntered;
    analysis.samples.DataEntryOverride = s.overrideFlags;
    analysis.samples.DataEntryUseComputedValue = s.useComputedValue;
    analysis.samples.DataEntryIncludeOffset = s.includeOffset;
    analysis.samples.DataEntryMeasuredValues = s.measuredValues;
    analysis.samples.DataEntryDeviations = s.deviations;
    analysis.samples.DataEntryStdDeviations = s.stdDeviations;
    analysis.samples.DataEntryCellCounts = s.cellCounts;
    analysis.samples.MTEHistogramValues = s.mteHistogramValues;
    analysis.samples.SUHistogramValues = s.suHistogramValues;
    analysis.samples.DataEntryDofCalcSettings = s.dofCalcSettings;
    const int e = randomErrorSourceIndex(s.p);
    analysis.mainTable.rows[e].ErrorSourceTypeBFlag = s.typeBFlag;
    session.ReportNotesSelected[randomReportEntry(s.p)] = s.includeNotes;
    analysis.mainTable.rows[e].ErrorSourceConfidence = s.errorSourceConfidence;
    analysis.mainTable.rows[e].ErrorSourceDefined = s.errorSourceDefined;
    analysis.samples.DataEntryMTEFormat = s.mteFormat;
    analysis.samples.DataEntrySUFormat = s.suFormat;
    session.ProcessStepDone = s.processStepDone;
    session.ReportSectionSelected = s.reportSections;
    analysis.records.SUParameter.ToleranceUnitFactor = s.suToleranceUnitFactor;
}

bool DetectResultChanges(const Analysis& analysis, const Session& session,
                         const SampleRecordSnapshot& s, const SampleWindowState& w) {
    const int p = s.p;
    return analysis.samples.DataEntrySampleCount[p] != s.sampleCount[p] ||
           analysis.samples.DataEntryDistributionUncertainty[p] != s.distributionUncertainty[p] ||
           analysis.samples.DataEntryEffectivePopulation[p] != s.effectivePopulation[p] ||
           session.DataEntryDataCount[p] != s.dataCount[p] ||
           analysis.samples.DataEntryValueCount[p] != s.valueCount[p] ||
           roundedDiffers(analysis.samples.DataEntrySampleMean[p], s.sampleMean[p]) ||
           roundedDiffers(analysis.samples.DataEntryStdUncertainty[p], s.stdUncertainty[p]) ||
           roundedDiffers(analysis.samples.DataEntryTStatistic[p], s.tStatistic[p]) ||
           analysis.samples.DataEntryTStatisticEntered[p] != s.tStatisticEntered[p] ||
           w.displayPrecision != s.displayPrecision ||
           analysis.samples.DataEntryUseComputedValue[flagPairIndex(p)] !=
               s.useComputedValue[flagPairIndex(p)] ||
           analysis.samples.DataEntryIncludeOffset[flagPairIndex(p)] !=
               s.includeOffset[flagPairIndex(p)] ||
           w.gridChanged ||
           // What else OK stores counts as well, so that no stored change
           // leaves the analysis marked unchanged.
           analysis.samples.DataEntryMode[p] != s.mode[p] ||
           analysis.samples.DataEntrySampleSizeTyped[p] != s.sampleSizeTyped[p] ||
           analysis.samples.DataEntryMeanTyped[p] != s.meanTyped[p] ||
           analysis.samples.DataEntryConfidenceLimitsEntered[p] != s.confidenceLimitsEntered[p] ||
           roundedDiffers(w.confidence, s.errorSourceConfidence) ||
           roundedDiffers(analysis.samples.DataEntryCorrectionFactor[p], s.correctionFactor[p]) ||
           roundedDiffers(analysis.samples.DataEntryCorrectionOffset[p], s.correctionOffset[p]) ||
           analysis.samples.DataEntryCorrectionFactorFormat[p] != s.correctionFactorFormat[p] ||
           analysis.samples.DataEntryCorrectionOffsetFormat[p] != s.correctionOffsetFormat[p];
}

bool DetectOptionChanges(const Analysis& analysis, const SampleRecordSnapshot& s,
                         const SampleWindowState& w) {
    const int p = s.p;
    return analysis.samples.DataEntryUseMeanUncertainty[p] != s.useMeanUncertainty[p] ||
           w.deviationUnitsOption != s.deviationUnitsOption ||
           analysis.samples.DataEntryMeasurementUnits[p] != s.measurementUnits[p] ||
           analysis.samples.DataEntryDeviationUnits[p] != s.deviationUnits[p] ||
           w.displayPrecision != s.displayPrecision || w.columnCountText != s.columnCountText ||
           w.overrideSample != s.overrideSample;
}
