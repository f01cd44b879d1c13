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
    const double u = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertainty);
    const bool worksheetEntries = d.SampleSize > 0 || d.StdDeviation != 0.0 ||
                                  d.FixedLimit != 0.0 || d.UseImported || d.ManualSampleResults ||
                                  std::any_of(d.PercentValues.begin(), d.PercentValues.end(),
                                              [](double v) { return v != 0.0; });
    if (worksheetEntries || !(u > 0.0))
        return;
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    d.TypeBSampleSize = 0.0;  // infinite
    d.FixedLimit = u * factor;
    d.FixedLimitFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertaintyFormat);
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
    if (row < 0 || row >= analysis.root.RootStdUncertainty.size() ||
        row >= analysis.root.RootSampleSize.size())
        return std::nullopt;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(analysis.root.RootSampleSize.value(row)));
    d.SampleSize = static_cast<qint16>(n);
    d.NoSampleData = analysis.root.RootNoSamples.value(row) != 0;
    for (int i = 1; i <= n; ++i) {
        const bool copied = !d.NoSampleData;
        d.SampleValues << (copied ? valueAt(analysis.root.RootSampleValues, row, i) : 0.0);
        d.SampleDecimalPlaces << (copied ? valueAt(analysis.root.RootSampleFlags, row, i)
                                         : qint16(3));
        d.SampleFormats << sampleFormatOr(copied ? valueAt(analysis.root.RootSampleFormats, row, i)
                                                 : QString());
    }
    d.MeanValueEntered = analysis.root.RootSampleSize.value(row) == 0.0 &&
                         analysis.root.RootMeanValue.value(row) != 0.0;
    d.SampleMean = analysis.root.RootMeanValue.value(row);
    d.UnitFactor = analysis.root.RootOffsetUnitFactor.value(row);
    d.StdDeviation = analysis.root.RootStdDeviation.value(row);
    d.StdDeviationFormat = analysis.root.RootStdDeviationFormat.value(row);
    d.TStatistic = analysis.root.RootTStatistic.value(row);
    d.TStatisticFormat = analysis.root.RootTStatisticFormat.value(row);
    d.SampleConfidence = analysis.root.RootSampleConfidence.value(row);
    d.SampleConfidenceFormat = analysis.root.RootSampleConfidenceFormat.value(row);
    d.SampleExpandedUncertainty = analysis.root.RootExpandedUncertainty.value(row);
    d.ManualSampleResults = analysis.root.RootWorksheetOption.value(row) != 0;
    d.MeasurementOption = analysis.root.RootMeasurementOption.value(row) != 0 ? 1 : 0;
    d.UseMeanValue = analysis.root.RootUseMeanValue.value(row) != 0;
    d.MeanCorrection = analysis.root.RootCorrectionFactor.value(row);
    d.MeanCorrectionFormat = analysis.root.RootCorrectionFactorFormat.value(row);
    d.MeasurementArea = analysis.root.RootMeasurementArea.value(row);
    d.NominalUnits = analysis.root.RootNominalUnits.value(row);
    d.OffsetUnits = analysis.root.RootOffsetUnits.value(row);
    d.UnitsDecimalShift = analysis.root.RootUnitDigitOffset.value(row);
    d.VariableName = analysis.root.RootVariableNames.value(row);
    d.ParameterNameAtLoad = analysis.notes.RootVariableDescriptions.value(row);
    d.ParameterName =
        d.ParameterNameAtLoad.trimmed().isEmpty() ? d.VariableName : d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        // These tables are indexed by term, then root variable.
        d.ReferenceNames[k] = valueAt(analysis.root.RootReferenceNames, k, row);
        d.ReferenceValues[k] = valueAt(analysis.root.RootReferenceValues, k, row);
        d.ReferenceFormats[k] = valueAt(analysis.root.RootReferenceFormats, k, row);
        d.PercentValues[k] = valueAt(analysis.root.RootPctTerms, k, row);
        d.PercentFormats[k] = valueAt(analysis.root.RootPctTermFormats, k, row);
    }
    d.PercentUnits = {
        analysis.root.RootPctNominalUnits.value(row), analysis.root.RootPctRef1Units.value(row),
        analysis.root.RootPctRef2Units.value(row), analysis.root.RootPctSampleMeanUnits.value(row)};
    d.SpecCombination = analysis.root.RootSpecCombination.value(row);
    d.FixedLimit = analysis.root.RootFixedLimit.value(row);
    d.FixedLimitFormat = analysis.root.RootFixedLimitFormat.value(row);
    d.ConfidenceLevel = analysis.root.RootConfidence.value(row);
    d.ConfidenceLevelFormat = analysis.root.RootConfidenceFormat.value(row);
    d.CoverageFactor = analysis.root.RootCoverageFactor.value(row);
    d.CoverageFactorFormat = analysis.root.RootCoverageFactorFormat.value(row);
    d.CoverageFactorEntered = analysis.root.RootCoverageFactorEntered.value(row);
    d.DistributionName = analysis.root.RootDistribution.value(row);
    d.TypeBSampleSize = analysis.root.RootLimitDegFreedom.value(row);
    d.TypeBSampleSizeFormat = analysis.root.RootLimitDegFreedomFormat.value(row);
    d.DofCalcResult = roundedToInteger(session.UserDofCalcResult.value(row));
    d.SourceDofCalcSettings = {analysis.root.UserDofCalcDeltaConfidence.value(row),
                               analysis.root.UserDofCalcDeltaLimits.value(row),
                               analysis.root.UserDofCalcSampleSize.value(row),
                               analysis.root.UserDofCalcMethod.value(row),
                               analysis.root.UserDofCalcCountTotal.value(row),
                               analysis.root.UserDofCalcCountWithin.value(row)};
    d.ResultDecimals = analysis.root.RootWorksheetState1.value(row);
    d.ResultDecimalsSet = analysis.root.RootWorksheetState2.value(row);
    d.Included = analysis.root.RootIncluded.value(row);
    d.NotesAtLoad = analysis.root.UserVariableComments.value(row);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(analysis.root.RootImportedSummary, row, k);
    d.UseImported = analysis.root.RootUseImported.value(row);
    return d;
}

std::optional<ErrorSourceData> LoadModuleErrorSource(const Analysis& analysis,
                                                     const Session& session, int module, int row) {
    if (module < 0 || module > 13 || row < 0 || row > 30 || !SystemChain::hasRow(module, row))
        return std::nullopt;
    const int m = module;
    const int r = row;
    ErrorSourceData d;
    const int n =
        std::max<int>(0, roundedToInteger(analysis.system[m].row(r).ModuleWorksheetSampleSize));
    d.SampleSize = static_cast<qint16>(n);
    for (int i = 1; i <= n; ++i) {
        d.SampleValues << analysis.system.rowEntry(m, r, i, &ParameterRow::ModuleWorksheetSamples);
        d.SampleDecimalPlaces << (analysis.system[m].row(r).ModuleWorksheetSampleFlags.contains(i)
                                      ? analysis.system[m].row(r).ModuleWorksheetSampleFlags.at(i)
                                      : qint16(3));
        d.SampleFormats << sampleFormatOr(
            analysis.system.rowEntry(m, r, i, &ParameterRow::ModuleWorksheetSampleTexts));
    }
    d.NoSampleData = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetNoSamples) != 0;
    d.SampleMean = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleMean);
    d.UnitFactor = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetUnitFactor);
    d.StdDeviation = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetStdDeviation);
    d.StdDeviationFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetStdDeviationFormat);
    d.TStatistic = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetTStatistic);
    d.TStatisticFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetTStatisticFormat);
    d.SampleConfidence =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleConfidence);
    d.SampleConfidenceFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleConfidenceFormat);
    d.SampleExpandedUncertainty = valueAt(session.ModuleWorksheetExpandedUncertainty, m, r);
    d.ManualSampleResults =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetOption) != 0;
    d.MeasurementOption =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetMeasOption) != 0 ? 1 : 0;
    d.UseMeanValue =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetUseMeanValue) != 0;
    d.MeanCorrection = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetCorrection);
    d.MeanCorrectionFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetCorrectionFormat);
    d.MeasurementArea = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetMeasArea);
    d.NominalUnits = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterNominalUnits);
    d.OffsetUnits = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetOffsetUnits);
    d.UnitsDecimalShift = valueAt(session.ModuleWorksheetUnitDigitOffset, m, r);
    d.VariableName = analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterName);
    d.ParameterNameAtLoad = valueAt(analysis.notes.ModuleParameterDescription, m, r);
    d.ParameterName = d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        d.ReferenceNames[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceNames);
        d.ReferenceValues[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceValues);
        d.ReferenceFormats[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceFormats);
        d.PercentValues[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctValues);
        d.PercentFormats[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctFormats);
        d.PercentUnits[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctUnits);
    }
    d.SpecCombination =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetSpecCombination);
    d.FixedLimit = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetFixedLimit);
    d.FixedLimitFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetFixedLimitFormat);
    d.ConfidenceLevel = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetConfidence);
    d.ConfidenceLevelFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleParameterConfidenceFormat);
    d.CoverageFactor = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactor);
    d.CoverageFactorFormat =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactorFormat);
    d.CoverageFactorEntered =
        analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactorEntered) != 0;
    d.DistributionName = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetDistribution);
    d.TypeBSampleSize = valueAt(session.ModuleLimitDegFreedom, m, r);
    d.TypeBSampleSizeFormat = valueAt(session.ModuleLimitDegFreedomFormat, m, r);
    d.DofCalcResult = roundedToInteger(valueAt(session.ModuleDofCalcResult, m, r));
    d.SourceDofCalcSettings = {valueAt(session.ModuleDofCalcDeltaConfidence, m, r),
                               valueAt(session.ModuleDofCalcDeltaLimits, m, r),
                               valueAt(session.ModuleDofCalcSampleSize, m, r),
                               valueAt(session.ModuleDofCalcMethod, m, r),
                               valueAt(session.ModuleDofCalcCountTotal, m, r),
                               valueAt(session.ModuleDofCalcCountWithin, m, r)};
    d.ResultDecimals = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetState1);
    d.ResultDecimalsSet = analysis.system.rowValue(m, r, &ParameterRow::ModuleWorksheetState2) != 0;
    d.NotesAtLoad = valueAt(analysis.notes.ErrorSourceNotes, m, r);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] =
            analysis.system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetImportTexts);
    d.UseImported = valueAt(session.ModuleWorksheetUseImported, m, r) != 0;
    seedFromTypedRow(analysis, d, m, r);
    return d;
}

QString StoredSourceNotes(const Analysis& analysis, bool module, int m, int row) {
    if (module)
        return analysis.notes.ErrorSourceNotes.contains(m, row)
                   ? analysis.notes.ErrorSourceNotes.at(m, row)
                   : QString();
    return analysis.root.UserVariableComments.value(row);
}

void SetStoredSourceNotes(Analysis& analysis, bool module, int m, int row, const QString& notes) {
    if (module) {
        if (analysis.notes.ErrorSourceNotes.contains(m, row))
            analysis.notes.ErrorSourceNotes.at(m, row) = notes;
        return;
    }
    if (row < 0)
        return;
    while (analysis.root.UserVariableComments.size() <= row)
        analysis.root.UserVariableComments.append(QString());
    analysis.root.UserVariableComments[row] = notes;
}
