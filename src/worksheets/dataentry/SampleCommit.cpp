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
    return {&analysis.DataEntryMeasuredValues, &analysis.DataEntryDeviations,
            &analysis.DataEntryStdDeviations, &analysis.DataEntryCellCounts};
}

// StoreSampleResults and the record entries that OK adds to it, without the
// marks, formats and mirrors that only a committed sample brings.
void storeSampleRecord(Analysis& analysis, Session& session, int p, const SampleForm& f,
                       const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    StoreSampleResults(analysis, session, p, f, in, rows);
    analysis.DataEntryOverride[p] = f.overrideSample;
    const auto n = static_cast<qint32>(rows.size());
    if (f.overrideSample) {
        analysis.DataEntrySampleSizeTyped[p] = true;
        analysis.DataEntrySampleSize[p] = clampedLong(static_cast<double>(f.stats.valueCount));
    } else {
        analysis.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
        analysis.DataEntrySampleSize[p] = n;
    }
    analysis.DataEntryMode[p] = static_cast<qint16>(f.type);
    analysis.DataEntrySampleCount[p] = f.type == SampleType::Mixed
                                           ? static_cast<double>(f.populationSize)
                                           : static_cast<double>(f.stats.valueCount);
    analysis.DataEntryConfidenceLimitsEntered[p] = f.confidenceLimitsEntered;
    analysis.DataEntryUseComputedValue[flagPairIndex(p)] = in.useComputedEnvCorrection;
    analysis.DataEntryIncludeOffset[flagPairIndex(p)] = in.includeOffset;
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
    analysis.ErrorSourceDegFreedom[e] = r.storedDegreesOfFreedom;
    analysis.ErrorSourceStdUncertainty[e] = r.stdUncertainty;
    analysis.ErrorSourceLimits[e] = r.tStatistic * r.stdUncertainty;
    analysis.ErrorSourceConfidence[e] = r.confidence;
    analysis.ErrorSourceDefined[e] = r.stdUncertainty > 0.0;
}

void StoreSampleResults(Analysis& analysis, Session& session, int p, const SampleForm& f,
                        const SampleCommitInputs& in, std::span<const SampleRowText> rows) {
    const GridStatistics& s = f.stats;
    analysis.DataEntryUseMeanUncertainty[p] = f.useMeanUncertainty ? -1 : 0;
    // By meaning: the record's sample count is n, its value count N.
    analysis.DataEntrySampleCount[p] = static_cast<double>(s.valueCount);
    analysis.DataEntryValueCount[p] = s.sampleCount;
    analysis.DataEntryEffectivePopulation[p] = f.populationSize;
    analysis.DataEntryDistributionUncertainty[p] = f.distributionUncertainty;
    analysis.DataEntrySampleMean[p] = s.sampleMean;
    analysis.DataEntryTStatistic[p] = s.tStatistic;
    session.DataEntryDataCount[p] = clampedLong(s.sampleCount);
    analysis.DataEntryCorrectionOffset[p] = in.envCorrection;
    analysis.DataEntryCorrectionOffsetFormat[p] = in.envCorrectionFormat;
    analysis.DataEntryCorrectionFactor[p] = in.correctionFactor;
    analysis.DataEntryCorrectionFactorFormat[p] = in.correctionFactorFormat;
    analysis.DataEntrySampleSizeTyped[p] = f.sampleSizeTyped;
    analysis.DataEntryMeanTyped[p] = f.meanTyped;
    analysis.DataEntryTStatisticEntered[p] = f.tStatisticEntered;
    analysis.DataEntryCorrectionOption[p] = in.deviationUnitsOption ? 1 : 0;
    if (analysis.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.SUParameter.ToleranceUnitFactor = 1.0;
    // What the panel shows, so a typed size with the uncertainty of the mean
    // stores the uncertainty the analyst sees.
    analysis.DataEntryStdUncertainty[p] =
        SampleResultOf(p, f, analysis.SUParameter.ToleranceUnitFactor).stdUncertainty;
    analysis.DataEntryMeasurementUnits[p] = in.measurementUnits;
    analysis.DataEntryDeviationUnits[p] = in.deviationUnits;

    const auto n = static_cast<int>(rows.size());
    analysis.DataEntryComputedCount[p] = n;
    int keep = n;
    if (n == 0) {
        if (analysis.DataEntrySampleCount[p] > 0.0)
            analysis.DataEntrySampleSizeTyped[p] = true;
        keep = std::max(keep, static_cast<int>(analysis.DataEntrySampleCount[3 - p]));
    }
    for (TextTable2* t : rowTables(analysis)) {
        growTable(*t, keep);
        for (int i = n + 1; i <= t->ub1(); ++i)
            t->at(p, i).clear();
    }
    for (int i = 1; i <= n; ++i) {
        const SampleRowText& r = rows[static_cast<size_t>(i - 1)];
        analysis.DataEntryMeasuredValues.at(p, i) = r.measured;
        analysis.DataEntryDeviations.at(p, i) = r.deviation;
        analysis.DataEntryStdDeviations.at(p, i) = r.stdDeviation;
        analysis.DataEntryCellCounts.at(p, i) = r.count;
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
        const double u = mixed ? analysis.DataEntryDistributionUncertainty[q]
                               : analysis.DataEntryStdUncertainty[q];
        session.ProcessStepDone[q == kSubjectSample ? 0 : 1] = u > 0.0 ? -1 : 0;
    }
    session.DataEntryDataDigits[p] =
        static_cast<qint16>(in.displayDecimals + in.measurementDecimalShift);
    analysis.DataEntryDataFormat[p] = DecimalFormat(session.DataEntryDataDigits[p]);
    (p == kMeasuringSample ? analysis.DataEntryMTEFormat : analysis.DataEntrySUFormat) =
        in.statisticsFormat;
    if ((analysis.MeasurementConfiguration == QStringLiteral("MTE") && p == kMeasuringSample) ||
        (analysis.MeasurementConfiguration == QStringLiteral("SU") && p == kSubjectSample))
        ShowSmpcResults(analysis, session);
    session.ErrorFlag = false;
    // A parameter without a sample has no random-sample report section.
    if (analysis.DataEntrySampleCount[kMeasuringSample] == 0.0)
        session.ReportSectionSelected[randomReportEntry(kMeasuringSample)] = false;
    if (analysis.DataEntrySampleCount[kSubjectSample] == 0.0)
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
    s.mode = analysis.DataEntryMode;
    s.histogramOfDeviations = analysis.DataEntryHistogramOfDeviations;
    s.useMeanUncertainty = analysis.DataEntryUseMeanUncertainty;
    s.correctionOption = analysis.DataEntryCorrectionOption;
    s.columnCount = analysis.DataEntryColumnCount;
    s.dataDigits = session.DataEntryDataDigits;
    s.chartView = session.DataEntryChartView;
    s.outlierAction = session.DataEntryOutlierAction;
    s.sampleCount = analysis.DataEntrySampleCount;
    s.valueCount = analysis.DataEntryValueCount;
    s.stdUncertainty = analysis.DataEntryStdUncertainty;
    s.tStatistic = analysis.DataEntryTStatistic;
    s.distributionUncertainty = analysis.DataEntryDistributionUncertainty;
    s.sampleMean = analysis.DataEntrySampleMean;
    s.correctionFactor = analysis.DataEntryCorrectionFactor;
    s.correctionOffset = analysis.DataEntryCorrectionOffset;
    s.computedCount = analysis.DataEntryComputedCount;
    s.effectivePopulation = analysis.DataEntryEffectivePopulation;
    s.sampleSize = analysis.DataEntrySampleSize;
    s.dataCount = session.DataEntryDataCount;
    s.filledRows = session.DataEntryFilledRows;
    s.measurementUnits = analysis.DataEntryMeasurementUnits;
    s.deviationUnits = analysis.DataEntryDeviationUnits;
    s.dataFormat = analysis.DataEntryDataFormat;
    s.correctionFactorFormat = analysis.DataEntryCorrectionFactorFormat;
    s.correctionOffsetFormat = analysis.DataEntryCorrectionOffsetFormat;
    s.mteHistogramLabels = analysis.MTEHistogramLabels;
    s.suHistogramLabels = analysis.SUHistogramLabels;
    s.sampleSizeTyped = analysis.DataEntrySampleSizeTyped;
    s.meanTyped = analysis.DataEntryMeanTyped;
    s.confidenceLimitsEntered = analysis.DataEntryConfidenceLimitsEntered;
    s.tStatisticEntered = analysis.DataEntryTStatisticEntered;
    s.overrideFlags = analysis.DataEntryOverride;
    s.useComputedValue = analysis.DataEntryUseComputedValue;
    s.includeOffset = analysis.DataEntryIncludeOffset;
    s.measuredValues = analysis.DataEntryMeasuredValues;
    s.deviations = analysis.DataEntryDeviations;
    s.stdDeviations = analysis.DataEntryStdDeviations;
    s.cellCounts = analysis.DataEntryCellCounts;
    s.mteHistogramValues = analysis.MTEHistogramValues;
    s.suHistogramValues = analysis.SUHistogramValues;
    s.dofCalcSettings = analysis.DataEntryDofCalcSettings;
    const int e = randomErrorSourceIndex(p);
    s.typeBFlag = analysis.ErrorSourceTypeBFlag[e];
    s.includeNotes = session.ReportNotesSelected[randomReportEntry(p)];
    s.errorSourceConfidence = analysis.ErrorSourceConfidence[e];
    s.errorSourceDefined = analysis.ErrorSourceDefined[e];
    s.mteFormat = analysis.DataEntryMTEFormat;
    s.suFormat = analysis.DataEntrySUFormat;
    s.processStepDone = session.ProcessStepDone;
    s.reportSections = session.ReportSectionSelected;
    s.suToleranceUnitFactor = analysis.SUParameter.ToleranceUnitFactor;
    return s;
}

void RestoreDataSnapshot(Analysis& analysis, Session& session, const SampleRecordSnapshot& s) {
    analysis.DataEntryMode = s.mode;
    analysis.DataEntryHistogramOfDeviations = s.histogramOfDeviations;
    analysis.DataEntryUseMeanUncertainty = s.useMeanUncertainty;
    analysis.DataEntryCorrectionOption = s.correctionOption;
    analysis.DataEntryColumnCount = s.columnCount;
    session.DataEntryDataDigits = s.dataDigits;
    session.DataEntryChartView = s.chartView;
    session.DataEntryOutlierAction = s.outlierAction;
    analysis.DataEntrySampleCount = s.sampleCount;
    analysis.DataEntryValueCount = s.valueCount;
    analysis.DataEntryStdUncertainty = s.stdUncertainty;
    analysis.DataEntryTStatistic = s.tStatistic;
    analysis.DataEntryDistributionUncertainty = s.distributionUncertainty;
    analysis.DataEntrySampleMean = s.sampleMean;
    analysis.DataEntryCorrectionFactor = s.correctionFactor;
    analysis.DataEntryCorrectionOffset = s.correctionOffset;
    analysis.DataEntryComputedCount = s.computedCount;
    analysis.DataEntryEffectivePopulation = s.effectivePopulation;
    analysis.DataEntrySampleSize = s.sampleSize;
    session.DataEntryDataCount = s.dataCount;
    session.DataEntryFilledRows = s.filledRows;
    analysis.DataEntryMeasurementUnits = s.measurementUnits;
    analysis.DataEntryDeviationUnits = s.deviationUnits;
    analysis.DataEntryDataFormat = s.dataFormat;
    analysis.DataEntryCorrectionFactorFormat = s.correctionFactorFormat;
    analysis.DataEntryCorrectionOffsetFormat = s.correctionOffsetFormat;
    analysis.MTEHistogramLabels = s.mteHistogramLabels;
    analysis.SUHistogramLabels = s.suHistogramLabels;
    analysis.DataEntrySampleSizeTyped = s.sampleSizeTyped;
    analysis.DataEntryMeanTyped = s.meanTyped;
    analysis.DataEntryConfidenceLimitsEntered = s.confidenceLimitsEntered;
    analysis.DataEntryTStatisticEntered = s.tStatisticEntered;
    analysis.DataEntryOverride = s.overrideFlags;
    analysis.DataEntryUseComputedValue = s.useComputedValue;
    analysis.DataEntryIncludeOffset = s.includeOffset;
    analysis.DataEntryMeasuredValues = s.measuredValues;
    analysis.DataEntryDeviations = s.deviations;
    analysis.DataEntryStdDeviations = s.stdDeviations;
    analysis.DataEntryCellCounts = s.cellCounts;
    analysis.MTEHistogramValues = s.mteHistogramValues;
    analysis.SUHistogramValues = s.suHistogramValues;
    analysis.DataEntryDofCalcSettings = s.dofCalcSettings;
    const int e = randomErrorSourceIndex(s.p);
    analysis.ErrorSourceTypeBFlag[e] = s.typeBFlag;
    session.ReportNotesSelected[randomReportEntry(s.p)] = s.includeNotes;
    analysis.ErrorSourceConfidence[e] = s.errorSourceConfidence;
    analysis.ErrorSourceDefined[e] = s.errorSourceDefined;
    analysis.DataEntryMTEFormat = s.mteFormat;
    analysis.DataEntrySUFormat = s.suFormat;
    session.ProcessStepDone = s.processStepDone;
    session.ReportSectionSelected = s.reportSections;
    analysis.SUParameter.ToleranceUnitFactor = s.suToleranceUnitFactor;
}

bool DetectResultChanges(const Analysis& analysis, const Session& session,
                         const SampleRecordSnapshot& s, const SampleWindowState& w) {
    const int p = s.p;
    return analysis.DataEntrySampleCount[p] != s.sampleCount[p] ||
           analysis.DataEntryDistributionUncertainty[p] != s.distributionUncertainty[p] ||
           analysis.DataEntryEffectivePopulation[p] != s.effectivePopulation[p] ||
           session.DataEntryDataCount[p] != s.dataCount[p] ||
           analysis.DataEntryValueCount[p] != s.valueCount[p] ||
           roundedDiffers(analysis.DataEntrySampleMean[p], s.sampleMean[p]) ||
           roundedDiffers(analysis.DataEntryStdUncertainty[p], s.stdUncertainty[p]) ||
           roundedDiffers(analysis.DataEntryTStatistic[p], s.tStatistic[p]) ||
           analysis.DataEntryTStatisticEntered[p] != s.tStatisticEntered[p] ||
           w.displayPrecision != s.displayPrecision ||
           analysis.DataEntryUseComputedValue[flagPairIndex(p)] !=
               s.useComputedValue[flagPairIndex(p)] ||
           analysis.DataEntryIncludeOffset[flagPairIndex(p)] != s.includeOffset[flagPairIndex(p)] ||
           w.gridChanged ||
           // What else OK stores counts as well, so that no stored change
           // leaves the analysis marked unchanged.
           analysis.DataEntryMode[p] != s.mode[p] ||
           analysis.DataEntrySampleSizeTyped[p] != s.sampleSizeTyped[p] ||
           analysis.DataEntryMeanTyped[p] != s.meanTyped[p] ||
           analysis.DataEntryConfidenceLimitsEntered[p] != s.confidenceLimitsEntered[p] ||
           roundedDiffers(w.confidence, s.errorSourceConfidence) ||
           roundedDiffers(analysis.DataEntryCorrectionFactor[p], s.correctionFactor[p]) ||
           roundedDiffers(analysis.DataEntryCorrectionOffset[p], s.correctionOffset[p]) ||
           analysis.DataEntryCorrectionFactorFormat[p] != s.correctionFactorFormat[p] ||
           analysis.DataEntryCorrectionOffsetFormat[p] != s.correctionOffsetFormat[p];
}

bool DetectOptionChanges(const Analysis& analysis, const SampleRecordSnapshot& s,
                         const SampleWindowState& w) {
    const int p = s.p;
    return analysis.DataEntryUseMeanUncertainty[p] != s.useMeanUncertainty[p] ||
           w.deviationUnitsOption != s.deviationUnitsOption ||
           analysis.DataEntryMeasurementUnits[p] != s.measurementUnits[p] ||
           analysis.DataEntryDeviationUnits[p] != s.deviationUnits[p] ||
           w.displayPrecision != s.displayPrecision || w.columnCountText != s.columnCountText ||
           w.overrideSample != s.overrideSample;
}
