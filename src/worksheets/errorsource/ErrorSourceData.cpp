#include "worksheets/errorsource/ErrorSourceData.h"

#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

template <class T>
T valueAt(const Table2<T>& table, int i, int j) {
    return table.contains(i, j) ? table.at(i, j) : T{};
}

template <class T>
T valueAt(const Table3<T>& table, int i, int j, int k) {
    return table.contains(i, j, k) ? table.at(i, j, k) : T{};
}

QString sampleFormatOr(const QString& format) {
    return format.isEmpty() ? QStringLiteral("#,##0.000") : format;
}

// A row whose uncertainty was typed in the module grid and that has no
// worksheet entries yet opens as a Type B source that gives that
// uncertainty: the uncertainty itself, as the grid shows it, with a coverage
// factor of 1. OK then hands the row's own value back.
void seedFromTypedRow(const Analysis& analysis, ErrorSourceData& d, int m, int r) {
    const double u = valueAt(analysis.ModuleParameterStdUncertainty, m, r);
    const bool worksheetEntries = d.SampleSize > 0 || d.StdDeviation != 0.0 ||
                                  d.FixedLimit != 0.0 || d.UseImported || d.ManualSampleResults ||
                                  std::any_of(d.PercentValues.begin(), d.PercentValues.end(),
                                              [](double v) { return v != 0.0; });
    if (worksheetEntries || !(u > 0.0))
        return;
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    d.TypeBSampleSize = 0.0;  // infinite
    d.FixedLimit = u * factor;
    d.FixedLimitFormat = valueAt(analysis.ModuleParameterStdUncertaintyFormat, m, r);
    d.CoverageFactor = 1.0;
    d.CoverageFactorFormat = QStringLiteral("0.000");
    d.CoverageFactorEntered = true;
    d.DistributionName = QStringLiteral("Normal");
}

}  // namespace

qint16 roundedToInteger(double value) {
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value);  // the default mode rounds halves to even
    if (r > 32767.0)
        return 32767;
    if (r < -32768.0)
        return -32768;
    return static_cast<qint16>(r);
}

std::optional<ErrorSourceData> LoadUserErrorSource(const Analysis& analysis, const Session& session,
                                                   int row) {
    if (row < 0 || row >= analysis.RootStdUncertainty.size() ||
        row >= analysis.RootSampleSize.size())
        return std::nullopt;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(analysis.RootSampleSize.value(row)));
    d.SampleSize = static_cast<qint16>(n);
    d.NoSampleData = analysis.RootNoSamples.value(row) != 0;
    for (int i = 1; i <= n; ++i) {
        const bool copied = !d.NoSampleData;
        d.SampleValues << (copied ? valueAt(analysis.RootSampleValues, row, i) : 0.0);
        d.SampleDecimalPlaces << (copied ? valueAt(analysis.RootSampleFlags, row, i) : qint16(3));
        d.SampleFormats << sampleFormatOr(copied ? valueAt(analysis.RootSampleFormats, row, i)
                                                 : QString());
    }
    d.MeanValueEntered =
        analysis.RootSampleSize.value(row) == 0.0 && analysis.RootMeanValue.value(row) != 0.0;
    d.SampleMean = analysis.RootMeanValue.value(row);
    d.UnitFactor = analysis.RootOffsetUnitFactor.value(row);
    d.StdDeviation = analysis.RootStdDeviation.value(row);
    d.StdDeviationFormat = analysis.RootStdDeviationFormat.value(row);
    d.TStatistic = analysis.RootTStatistic.value(row);
    d.TStatisticFormat = analysis.RootTStatisticFormat.value(row);
    d.SampleConfidence = analysis.RootSampleConfidence.value(row);
    d.SampleConfidenceFormat = analysis.RootSampleConfidenceFormat.value(row);
    d.SampleExpandedUncertainty = analysis.RootExpandedUncertainty.value(row);
    d.ManualSampleResults = analysis.RootWorksheetOption.value(row) != 0;
    d.MeasurementOption = analysis.RootMeasurementOption.value(row) != 0 ? 1 : 0;
    d.UseMeanValue = analysis.RootUseMeanValue.value(row) != 0;
    d.MeanCorrection = analysis.RootCorrectionFactor.value(row);
    d.MeanCorrectionFormat = analysis.RootCorrectionFactorFormat.value(row);
    d.MeasurementArea = analysis.RootMeasurementArea.value(row);
    d.NominalUnits = analysis.RootNominalUnits.value(row);
    d.OffsetUnits = analysis.RootOffsetUnits.value(row);
    d.UnitsDecimalShift = analysis.RootUnitDigitOffset.value(row);
    d.VariableName = analysis.RootVariableNames.value(row);
    d.ParameterNameAtLoad = analysis.RootVariableDescriptions.value(row);
    d.ParameterName =
        d.ParameterNameAtLoad.trimmed().isEmpty() ? d.VariableName : d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        // These tables are indexed by term, then root variable.
        d.ReferenceNames[k] = valueAt(analysis.RootReferenceNames, k, row);
        d.ReferenceValues[k] = valueAt(analysis.RootReferenceValues, k, row);
        d.ReferenceFormats[k] = valueAt(analysis.RootReferenceFormats, k, row);
        d.PercentValues[k] = valueAt(analysis.RootPctTerms, k, row);
        d.PercentFormats[k] = valueAt(analysis.RootPctTermFormats, k, row);
    }
    d.PercentUnits = {analysis.RootPctNominalUnits.value(row), analysis.RootPctRef1Units.value(row),
                      analysis.RootPctRef2Units.value(row),
                      analysis.RootPctSampleMeanUnits.value(row)};
    d.SpecCombination = analysis.RootSpecCombination.value(row);
    d.FixedLimit = analysis.RootFixedLimit.value(row);
    d.FixedLimitFormat = analysis.RootFixedLimitFormat.value(row);
    d.ConfidenceLevel = analysis.RootConfidence.value(row);
    d.ConfidenceLevelFormat = analysis.RootConfidenceFormat.value(row);
    d.CoverageFactor = analysis.RootCoverageFactor.value(row);
    d.CoverageFactorFormat = analysis.RootCoverageFactorFormat.value(row);
    d.CoverageFactorEntered = analysis.RootCoverageFactorEntered.value(row);
    d.DistributionName = analysis.RootDistribution.value(row);
    d.TypeBSampleSize = analysis.RootLimitDegFreedom.value(row);
    d.TypeBSampleSizeFormat = analysis.RootLimitDegFreedomFormat.value(row);
    d.DofCalcResult = roundedToInteger(session.UserDofCalcResult.value(row));
    d.SourceDofCalcSettings = {
        analysis.UserDofCalcDeltaConfidence.value(row), analysis.UserDofCalcDeltaLimits.value(row),
        analysis.UserDofCalcSampleSize.value(row),      analysis.UserDofCalcMethod.value(row),
        analysis.UserDofCalcCountTotal.value(row),      analysis.UserDofCalcCountWithin.value(row)};
    d.ResultDecimals = analysis.RootWorksheetState1.value(row);
    d.ResultDecimalsSet = analysis.RootWorksheetState2.value(row);
    d.Included = analysis.RootIncluded.value(row);
    d.NotesAtLoad = analysis.UserVariableComments.value(row);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(analysis.RootImportedSummary, row, k);
    d.UseImported = analysis.RootUseImported.value(row);
    return d;
}

std::optional<ErrorSourceData> LoadModuleErrorSource(const Analysis& analysis,
                                                     const Session& session, int module, int row) {
    if (module < 0 || module > 13 || row < 0 || row > 30 ||
        !analysis.ModuleWorksheetSampleSize.contains(module, row))
        return std::nullopt;
    const int m = module;
    const int r = row;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(analysis.ModuleWorksheetSampleSize.at(m, r)));
    d.SampleSize = static_cast<qint16>(n);
    for (int i = 1; i <= n; ++i) {
        d.SampleValues << valueAt(analysis.ModuleWorksheetSamples, m, r, i);
        d.SampleDecimalPlaces << (analysis.ModuleWorksheetSampleFlags.contains(m, r, i)
                                      ? analysis.ModuleWorksheetSampleFlags.at(m, r, i)
                                      : qint16(3));
        d.SampleFormats << sampleFormatOr(valueAt(analysis.ModuleWorksheetSampleTexts, m, r, i));
    }
    d.NoSampleData = valueAt(analysis.ModuleWorksheetNoSamples, m, r) != 0;
    d.SampleMean = valueAt(analysis.ModuleWorksheetSampleMean, m, r);
    d.UnitFactor = valueAt(analysis.ModuleWorksheetUnitFactor, m, r);
    d.StdDeviation = valueAt(analysis.ModuleWorksheetStdDeviation, m, r);
    d.StdDeviationFormat = valueAt(analysis.ModuleWorksheetStdDeviationFormat, m, r);
    d.TStatistic = valueAt(analysis.ModuleWorksheetTStatistic, m, r);
    d.TStatisticFormat = valueAt(analysis.ModuleWorksheetTStatisticFormat, m, r);
    d.SampleConfidence = valueAt(analysis.ModuleWorksheetSampleConfidence, m, r);
    d.SampleConfidenceFormat = valueAt(analysis.ModuleWorksheetSampleConfidenceFormat, m, r);
    d.SampleExpandedUncertainty = valueAt(session.ModuleWorksheetExpandedUncertainty, m, r);
    d.ManualSampleResults = valueAt(analysis.ModuleWorksheetOption, m, r) != 0;
    d.MeasurementOption = valueAt(analysis.ModuleWorksheetMeasOption, m, r) != 0 ? 1 : 0;
    d.UseMeanValue = valueAt(analysis.ModuleWorksheetUseMeanValue, m, r) != 0;
    d.MeanCorrection = valueAt(analysis.ModuleWorksheetCorrection, m, r);
    d.MeanCorrectionFormat = valueAt(analysis.ModuleWorksheetCorrectionFormat, m, r);
    d.MeasurementArea = valueAt(analysis.ModuleWorksheetMeasArea, m, r);
    d.NominalUnits = valueAt(analysis.ModuleParameterNominalUnits, m, r);
    d.OffsetUnits = valueAt(analysis.ModuleWorksheetOffsetUnits, m, r);
    d.UnitsDecimalShift = valueAt(session.ModuleWorksheetUnitDigitOffset, m, r);
    d.VariableName = valueAt(analysis.ModuleParameterName, m, r);
    d.ParameterNameAtLoad = valueAt(analysis.ModuleParameterDescription, m, r);
    d.ParameterName = d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        d.ReferenceNames[k] = valueAt(analysis.ModuleWorksheetReferenceNames, m, r, k);
        d.ReferenceValues[k] = valueAt(analysis.ModuleWorksheetReferenceValues, m, r, k);
        d.ReferenceFormats[k] = valueAt(analysis.ModuleWorksheetReferenceFormats, m, r, k);
        d.PercentValues[k] = valueAt(analysis.ModuleWorksheetPctValues, m, r, k);
        d.PercentFormats[k] = valueAt(analysis.ModuleWorksheetPctFormats, m, r, k);
        d.PercentUnits[k] = valueAt(analysis.ModuleWorksheetPctUnits, m, r, k);
    }
    d.SpecCombination = valueAt(analysis.ModuleWorksheetSpecCombination, m, r);
    d.FixedLimit = valueAt(analysis.ModuleWorksheetFixedLimit, m, r);
    d.FixedLimitFormat = valueAt(analysis.ModuleWorksheetFixedLimitFormat, m, r);
    d.ConfidenceLevel = valueAt(analysis.ModuleWorksheetConfidence, m, r);
    d.ConfidenceLevelFormat = valueAt(analysis.ModuleParameterConfidenceFormat, m, r);
    d.CoverageFactor = valueAt(analysis.ModuleWorksheetCoverageFactor, m, r);
    d.CoverageFactorFormat = valueAt(analysis.ModuleWorksheetCoverageFactorFormat, m, r);
    d.CoverageFactorEntered = valueAt(analysis.ModuleWorksheetCoverageFactorEntered, m, r) != 0;
    d.DistributionName = valueAt(analysis.ModuleWorksheetDistribution, m, r);
    d.TypeBSampleSize = valueAt(session.ModuleLimitDegFreedom, m, r);
    d.TypeBSampleSizeFormat = valueAt(session.ModuleLimitDegFreedomFormat, m, r);
    d.DofCalcResult = roundedToInteger(valueAt(session.ModuleDofCalcResult, m, r));
    d.SourceDofCalcSettings = {valueAt(session.ModuleDofCalcDeltaConfidence, m, r),
                               valueAt(session.ModuleDofCalcDeltaLimits, m, r),
                               valueAt(session.ModuleDofCalcSampleSize, m, r),
                               valueAt(session.ModuleDofCalcMethod, m, r),
                               valueAt(session.ModuleDofCalcCountTotal, m, r),
                               valueAt(session.ModuleDofCalcCountWithin, m, r)};
    d.ResultDecimals = valueAt(analysis.ModuleWorksheetState1, m, r);
    d.ResultDecimalsSet = valueAt(analysis.ModuleWorksheetState2, m, r) != 0;
    d.NotesAtLoad = valueAt(analysis.ErrorSourceNotes, m, r);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(analysis.ModuleWorksheetImportTexts, m, r, k);
    d.UseImported = valueAt(session.ModuleWorksheetUseImported, m, r) != 0;
    seedFromTypedRow(analysis, d, m, r);
    return d;
}

QString StoredSourceNotes(const Analysis& analysis, bool module, int m, int row) {
    if (module)
        return analysis.ErrorSourceNotes.contains(m, row) ? analysis.ErrorSourceNotes.at(m, row)
                                                          : QString();
    return analysis.UserVariableComments.value(row);
}

void SetStoredSourceNotes(Analysis& analysis, bool module, int m, int row, const QString& notes) {
    if (module) {
        if (analysis.ErrorSourceNotes.contains(m, row))
            analysis.ErrorSourceNotes.at(m, row) = notes;
        return;
    }
    if (row < 0)
        return;
    while (analysis.UserVariableComments.size() <= row)
        analysis.UserVariableComments.append(QString());
    analysis.UserVariableComments[row] = notes;
}
