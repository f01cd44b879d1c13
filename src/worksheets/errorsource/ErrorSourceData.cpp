#include "worksheets/errorsource/ErrorSourceData.h"

#include <algorithm>
#include <cmath>

#include "model/State.h"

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
void seedFromTypedRow(ErrorSourceData& d, int m, int r) {
    const double u = valueAt(ModuleParameterStdUncertainty, m, r);
    const bool worksheetEntries =
        d.SampleSize > 0 || d.StdDeviation != 0.0 || d.FixedLimit != 0.0 || d.UseImported ||
        d.ManualSampleResults ||
        std::any_of(d.PercentValues.begin(), d.PercentValues.end(),
                    [](double v) { return v != 0.0; });
    if (worksheetEntries || !(u > 0.0))
        return;
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    d.TypeBSampleSize = 0.0;  // infinite
    d.FixedLimit = u * factor;
    d.FixedLimitFormat = valueAt(ModuleParameterStdUncertaintyFormat, m, r);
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

std::optional<ErrorSourceData> LoadUserErrorSource(int row) {
    if (row < 0 || row >= RootStdUncertainty.size() || row >= RootSampleSize.size())
        return std::nullopt;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(RootSampleSize.value(row)));
    d.SampleSize = static_cast<qint16>(n);
    d.NoSampleData = RootNoSamples.value(row) != 0;
    for (int i = 1; i <= n; ++i) {
        const bool copied = !d.NoSampleData;
        d.SampleValues << (copied ? valueAt(RootSampleValues, row, i) : 0.0);
        d.SampleDecimalPlaces << (copied ? valueAt(RootSampleFlags, row, i) : qint16(3));
        d.SampleFormats << sampleFormatOr(copied ? valueAt(RootSampleFormats, row, i) : QString());
    }
    d.MeanValueEntered = RootSampleSize.value(row) == 0.0 && RootMeanValue.value(row) != 0.0;
    d.SampleMean = RootMeanValue.value(row);
    d.UnitFactor = RootOffsetUnitFactor.value(row);
    d.StdDeviation = RootStdDeviation.value(row);
    d.StdDeviationFormat = RootStdDeviationFormat.value(row);
    d.TStatistic = RootTStatistic.value(row);
    d.TStatisticFormat = RootTStatisticFormat.value(row);
    d.SampleConfidence = RootSampleConfidence.value(row);
    d.SampleConfidenceFormat = RootSampleConfidenceFormat.value(row);
    d.SampleExpandedUncertainty = RootExpandedUncertainty.value(row);
    d.ManualSampleResults = RootWorksheetOption.value(row) != 0;
    d.MeasurementOption = RootMeasurementOption.value(row) != 0 ? 1 : 0;
    d.UseMeanValue = RootUseMeanValue.value(row) != 0;
    d.MeanCorrection = RootCorrectionFactor.value(row);
    d.MeanCorrectionFormat = RootCorrectionFactorFormat.value(row);
    d.MeasurementArea = RootMeasurementArea.value(row);
    d.NominalUnits = RootNominalUnits.value(row);
    d.OffsetUnits = RootOffsetUnits.value(row);
    d.UnitsDecimalShift = RootUnitDigitOffset.value(row);
    d.VariableName = RootVariableNames.value(row);
    d.ParameterNameAtLoad = RootVariableDescriptions.value(row);
    d.ParameterName =
        d.ParameterNameAtLoad.trimmed().isEmpty() ? d.VariableName : d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        // These tables are indexed by term, then root variable.
        d.ReferenceNames[k] = valueAt(RootReferenceNames, k, row);
        d.ReferenceValues[k] = valueAt(RootReferenceValues, k, row);
        d.ReferenceFormats[k] = valueAt(RootReferenceFormats, k, row);
        d.PercentValues[k] = valueAt(RootPctTerms, k, row);
        d.PercentFormats[k] = valueAt(RootPctTermFormats, k, row);
    }
    d.PercentUnits = {RootPctNominalUnits.value(row), RootPctRef1Units.value(row),
                      RootPctRef2Units.value(row), RootPctSampleMeanUnits.value(row)};
    d.SpecCombination = RootSpecCombination.value(row);
    d.FixedLimit = RootFixedLimit.value(row);
    d.FixedLimitFormat = RootFixedLimitFormat.value(row);
    d.ConfidenceLevel = RootConfidence.value(row);
    d.ConfidenceLevelFormat = RootConfidenceFormat.value(row);
    d.CoverageFactor = RootCoverageFactor.value(row);
    d.CoverageFactorFormat = RootCoverageFactorFormat.value(row);
    d.CoverageFactorEntered = RootCoverageFactorEntered.value(row);
    d.DistributionName = RootDistribution.value(row);
    d.TypeBSampleSize = RootLimitDegFreedom.value(row);
    d.TypeBSampleSizeFormat = RootLimitDegFreedomFormat.value(row);
    d.DofCalcResult = roundedToInteger(UserDofCalcResult.value(row));
    d.SourceDofCalcSettings = {
        UserDofCalcDeltaConfidence.value(row), UserDofCalcDeltaLimits.value(row),
        UserDofCalcSampleSize.value(row),      UserDofCalcMethod.value(row),
        UserDofCalcCountTotal.value(row),      UserDofCalcCountWithin.value(row)};
    d.ResultDecimals = RootWorksheetState1.value(row);
    d.ResultDecimalsSet = RootWorksheetState2.value(row);
    d.Included = RootIncluded.value(row);
    d.NotesAtLoad = UserVariableComments.value(row);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(RootImportedSummary, row, k);
    d.UseImported = RootUseImported.value(row);
    return d;
}

std::optional<ErrorSourceData> LoadModuleErrorSource(int module, int row) {
    if (module < 0 || module > 13 || row < 0 || row > 30 ||
        !ModuleWorksheetSampleSize.contains(module, row))
        return std::nullopt;
    const int m = module;
    const int r = row;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(ModuleWorksheetSampleSize.at(m, r)));
    d.SampleSize = static_cast<qint16>(n);
    for (int i = 1; i <= n; ++i) {
        d.SampleValues << valueAt(ModuleWorksheetSamples, m, r, i);
        d.SampleDecimalPlaces << (ModuleWorksheetSampleFlags.contains(m, r, i)
                                      ? ModuleWorksheetSampleFlags.at(m, r, i)
                                      : qint16(3));
        d.SampleFormats << sampleFormatOr(valueAt(ModuleWorksheetSampleTexts, m, r, i));
    }
    d.NoSampleData = valueAt(ModuleWorksheetNoSamples, m, r) != 0;
    d.SampleMean = valueAt(ModuleWorksheetSampleMean, m, r);
    d.UnitFactor = valueAt(ModuleWorksheetUnitFactor, m, r);
    d.StdDeviation = valueAt(ModuleWorksheetStdDeviation, m, r);
    d.StdDeviationFormat = valueAt(ModuleWorksheetStdDeviationFormat, m, r);
    d.TStatistic = valueAt(ModuleWorksheetTStatistic, m, r);
    d.TStatisticFormat = valueAt(ModuleWorksheetTStatisticFormat, m, r);
    d.SampleConfidence = valueAt(ModuleWorksheetSampleConfidence, m, r);
    d.SampleConfidenceFormat = valueAt(ModuleWorksheetSampleConfidenceFormat, m, r);
    d.SampleExpandedUncertainty = valueAt(ModuleWorksheetExpandedUncertainty, m, r);
    d.ManualSampleResults = valueAt(ModuleWorksheetOption, m, r) != 0;
    d.MeasurementOption = valueAt(ModuleWorksheetMeasOption, m, r) != 0 ? 1 : 0;
    d.UseMeanValue = valueAt(ModuleWorksheetUseMeanValue, m, r) != 0;
    d.MeanCorrection = valueAt(ModuleWorksheetCorrection, m, r);
    d.MeanCorrectionFormat = valueAt(ModuleWorksheetCorrectionFormat, m, r);
    d.MeasurementArea = valueAt(ModuleWorksheetMeasArea, m, r);
    d.NominalUnits = valueAt(ModuleParameterNominalUnits, m, r);
    d.OffsetUnits = valueAt(ModuleWorksheetOffsetUnits, m, r);
    d.UnitsDecimalShift = valueAt(ModuleWorksheetUnitDigitOffset, m, r);
    d.VariableName = valueAt(ModuleParameterName, m, r);
    d.ParameterNameAtLoad = valueAt(ModuleParameterDescription, m, r);
    d.ParameterName = d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        d.ReferenceNames[k] = valueAt(ModuleWorksheetReferenceNames, m, r, k);
        d.ReferenceValues[k] = valueAt(ModuleWorksheetReferenceValues, m, r, k);
        d.ReferenceFormats[k] = valueAt(ModuleWorksheetReferenceFormats, m, r, k);
        d.PercentValues[k] = valueAt(ModuleWorksheetPctValues, m, r, k);
        d.PercentFormats[k] = valueAt(ModuleWorksheetPctFormats, m, r, k);
        d.PercentUnits[k] = valueAt(ModuleWorksheetPctUnits, m, r, k);
    }
    d.SpecCombination = valueAt(ModuleWorksheetSpecCombination, m, r);
    d.FixedLimit = valueAt(ModuleWorksheetFixedLimit, m, r);
    d.FixedLimitFormat = valueAt(ModuleWorksheetFixedLimitFormat, m, r);
    d.ConfidenceLevel = valueAt(ModuleWorksheetConfidence, m, r);
    d.ConfidenceLevelFormat = valueAt(ModuleParameterConfidenceFormat, m, r);
    d.CoverageFactor = valueAt(ModuleWorksheetCoverageFactor, m, r);
    d.CoverageFactorFormat = valueAt(ModuleWorksheetCoverageFactorFormat, m, r);
    d.CoverageFactorEntered = valueAt(ModuleWorksheetCoverageFactorEntered, m, r) != 0;
    d.DistributionName = valueAt(ModuleWorksheetDistribution, m, r);
    d.TypeBSampleSize = valueAt(ModuleLimitDegFreedom, m, r);
    d.TypeBSampleSizeFormat = valueAt(ModuleLimitDegFreedomFormat, m, r);
    d.DofCalcResult = roundedToInteger(valueAt(ModuleDofCalcResult, m, r));
    d.SourceDofCalcSettings = {
        valueAt(ModuleDofCalcDeltaConfidence, m, r), valueAt(ModuleDofCalcDeltaLimits, m, r),
        valueAt(ModuleDofCalcSampleSize, m, r),      valueAt(ModuleDofCalcMethod, m, r),
        valueAt(ModuleDofCalcCountTotal, m, r),      valueAt(ModuleDofCalcCountWithin, m, r)};
    d.ResultDecimals = valueAt(ModuleWorksheetState1, m, r);
    d.ResultDecimalsSet = valueAt(ModuleWorksheetState2, m, r) != 0;
    d.NotesAtLoad = valueAt(ErrorSourceNotes, m, r);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(ModuleWorksheetImportTexts, m, r, k);
    d.UseImported = valueAt(ModuleWorksheetUseImported, m, r) != 0;
    seedFromTypedRow(d, m, r);
    return d;
}

QString StoredSourceNotes(bool module, int m, int row) {
    if (module)
        return ErrorSourceNotes.contains(m, row) ? ErrorSourceNotes.at(m, row) : QString();
    return UserVariableComments.value(row);
}

void SetStoredSourceNotes(bool module, int m, int row, const QString& notes) {
    if (module) {
        if (ErrorSourceNotes.contains(m, row))
            ErrorSourceNotes.at(m, row) = notes;
        return;
    }
    if (row < 0)
        return;
    while (UserVariableComments.size() <= row)
        UserVariableComments.append(QString());
    UserVariableComments[row] = notes;
}
