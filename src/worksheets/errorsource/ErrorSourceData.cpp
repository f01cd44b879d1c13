/*
 * Copies one stored error source, a root variable or a module row, into an ErrorSourceData for the
 * worksheet to edit. Both loaders check the row first, then read the samples and the remaining
 * fields. Table reads through valueAt give zero or empty text where a table does not reach, so a
 * short table does not stop a load. The module loader ends with seedFromTypedRow, which judges the
 * fields loaded before it. errorSourceTablesOf gathers the session tables that the module loader
 * needs, and the last two functions read and write a source's notes in the store of its context.
 */
#include "worksheets/errorsource/ErrorSourceData.h"

#include <algorithm>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

// Reads a table that may not have been sized for the row: an index outside it gives 0 or empty
// text instead of an invalid access.
template <class T>
T valueAt(const Table2<T>& table, int i, int j) {
    return table.contains(i, j) ? table.at(i, j) : T{};
}

template <class T>
T valueAt(const Table3<T>& table, int i, int j, int k) {
    return table.contains(i, j, k) ? table.at(i, j, k) : T{};
}

// Three decimals match the 3 places that the loaders give a sample with no stored number of
// decimals.
QString sampleFormatOr(const QString& format) {
    return format.isEmpty() ? QStringLiteral("#,##0.000") : format;
}

// A row whose uncertainty was typed in the module grid and that has no
// worksheet entries yet opens as a Type B source that gives that
// uncertainty: the uncertainty itself, as the grid shows it, with a coverage
// factor of 1. OK then hands the row's own value back.
void seedFromTypedRow(const SystemChain& system, ErrorSourceData& d, int m, int r) {
    const double u = system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertainty);
    // One entry of these kinds is enough to keep the row as stored. Choosing imported data or
    // manual results counts even while the numbers are still 0.
    const bool worksheetEntries = d.SampleSize > 0 || d.StdDeviation != 0.0 ||
                                  d.FixedLimit != 0.0 || d.UseImported || d.ManualSampleResults ||
                                  std::any_of(d.PercentValues.begin(), d.PercentValues.end(),
                                              [](double v) { return v != 0.0; });
    // The negated comparison also turns away a NaN uncertainty, besides zero and negative ones.
    if (worksheetEntries || !(u > 0.0))
        return;
    // A unit factor of 0 counts as 1, or the limit would come out as 0. With u = 0.02 and a factor
    // of 1000 the limit becomes 20.
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    d.TypeBSampleSize = 0.0;  // infinite
    d.FixedLimit = u * factor;
    d.FixedLimitFormat = system.rowValue(m, r, &ParameterRow::ModuleParameterStdUncertaintyFormat);
    d.CoverageFactor = 1.0;
    d.CoverageFactorFormat = QStringLiteral("0.000");
    d.CoverageFactorEntered = true;
    d.DistributionName = QStringLiteral("Normal");
}

}  // namespace

// Binds references and copies no table: a write through the result changes the session at once,
// and the session has to outlive it. The designated initializers must keep the order in which the
// struct declares its members.
ErrorSourceSessionTables errorSourceTablesOf(Session& s) {
    return {.moduleLimitDegFreedom = s.ModuleLimitDegFreedom,
            .moduleLimitDegFreedomFormat = s.ModuleLimitDegFreedomFormat,
            .moduleUseImported = s.ModuleWorksheetUseImported,
            .moduleDofCalcResult = s.ModuleDofCalcResult,
            .moduleDofCalcDeltaConfidence = s.ModuleDofCalcDeltaConfidence,
            .moduleDofCalcDeltaLimits = s.ModuleDofCalcDeltaLimits,
            .moduleDofCalcSampleSize = s.ModuleDofCalcSampleSize,
            .moduleDofCalcMethod = s.ModuleDofCalcMethod,
            .moduleDofCalcCountTotal = s.ModuleDofCalcCountTotal,
            .moduleDofCalcCountWithin = s.ModuleDofCalcCountWithin,
            .userDofCalcResult = s.UserDofCalcResult};
}

// Brings any stored Double into the qint16 range: 2.5 gives 2, 3.5 gives 4, 40000 gives 32767, and
// NaN or an infinity gives 0.
qint16 roundedToInteger(double value) {
    // NaN would pass both range checks below, and casting it to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value);  // the default mode rounds halves to even
    if (r > 32767.0)
        return 32767;
    if (r < -32768.0)
        return -32768;
    return static_cast<qint16>(r);
}

std::optional<ErrorSourceData> LoadUserErrorSource(const RootVariableTables& root,
                                                   const AnalysisNotes& notes,
                                                   const DoubleList& userDofCalcResult, int row) {
    // These two lists decide whether the row exists; the other lists and tables are not checked
    // for it here.
    if (row < 0 || row >= root.RootStdUncertainty.size() || row >= root.RootSampleSize.size())
        return std::nullopt;
    ErrorSourceData d;
    // A negative stored size loads as an empty sample.
    const int n = std::max<int>(0, roundedToInteger(root.RootSampleSize.value(row)));
    d.SampleSize = static_cast<qint16>(n);
    d.NoSampleData = root.RootNoSamples.value(row) != 0;
    // With NoSampleData set, the size is kept but the stored numbers are not read: a size of 5
    // gives five zeros with 3 decimals. The three lists therefore hold SampleSize entries in
    // either case.
    for (int i = 1; i <= n; ++i) {
        const bool copied = !d.NoSampleData;
        d.SampleValues << (copied ? valueAt(root.RootSampleValues, row, i) : 0.0);
        d.SampleDecimalPlaces << (copied ? valueAt(root.RootSampleFlags, row, i) : qint16(3));
        d.SampleFormats << sampleFormatOr(copied ? valueAt(root.RootSampleFormats, row, i)
                                                 : QString());
    }
    // A mean without any samples must have been given directly. The test uses the stored size and
    // not the rounded n, so a size of 0.3 rounds to no samples but does not count as such a mean.
    d.MeanValueEntered =
        root.RootSampleSize.value(row) == 0.0 && root.RootMeanValue.value(row) != 0.0;
    d.SampleMean = root.RootMeanValue.value(row);
    d.UnitFactor = root.RootOffsetUnitFactor.value(row);
    d.StdDeviation = root.RootStdDeviation.value(row);
    d.StdDeviationFormat = root.RootStdDeviationFormat.value(row);
    d.TStatistic = root.RootTStatistic.value(row);
    d.TStatisticFormat = root.RootTStatisticFormat.value(row);
    d.SampleConfidence = root.RootSampleConfidence.value(row);
    d.SampleConfidenceFormat = root.RootSampleConfidenceFormat.value(row);
    d.SampleExpandedUncertainty = root.RootExpandedUncertainty.value(row);
    d.ManualSampleResults = root.RootWorksheetOption.value(row) != 0;
    // Stored as a number, where each nonzero value selects option 1.
    d.MeasurementOption = root.RootMeasurementOption.value(row) != 0 ? 1 : 0;
    d.UseMeanValue = root.RootUseMeanValue.value(row) != 0;
    d.MeanCorrection = root.RootCorrectionFactor.value(row);
    d.MeanCorrectionFormat = root.RootCorrectionFactorFormat.value(row);
    d.MeasurementArea = root.RootMeasurementArea.value(row);
    d.NominalUnits = root.RootNominalUnits.value(row);
    d.OffsetUnits = root.RootOffsetUnits.value(row);
    d.UnitsDecimalShift = root.RootUnitDigitOffset.value(row);
    d.VariableName = root.RootVariableNames.value(row);
    d.ParameterNameAtLoad = notes.RootVariableDescriptions.value(row);
    // A blank description shows the variable name instead. ParameterNameAtLoad keeps the stored
    // text, so the two can still be told apart later.
    d.ParameterName =
        d.ParameterNameAtLoad.trimmed().isEmpty() ? d.VariableName : d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        // These tables are indexed by term, then root variable.
        d.ReferenceNames[k] = valueAt(root.RootReferenceNames, k, row);
        d.ReferenceValues[k] = valueAt(root.RootReferenceValues, k, row);
        d.ReferenceFormats[k] = valueAt(root.RootReferenceFormats, k, row);
        d.PercentValues[k] = valueAt(root.RootPctTerms, k, row);
        d.PercentFormats[k] = valueAt(root.RootPctTermFormats, k, row);
    }
    // The units come from four separate lists, so their order here sets the index: nominal, first
    // reference, second reference, sample mean.
    d.PercentUnits = {root.RootPctNominalUnits.value(row), root.RootPctRef1Units.value(row),
                      root.RootPctRef2Units.value(row), root.RootPctSampleMeanUnits.value(row)};
    d.SpecCombination = root.RootSpecCombination.value(row);
    d.FixedLimit = root.RootFixedLimit.value(row);
    d.FixedLimitFormat = root.RootFixedLimitFormat.value(row);
    d.ConfidenceLevel = root.RootConfidence.value(row);
    d.ConfidenceLevelFormat = root.RootConfidenceFormat.value(row);
    d.CoverageFactor = root.RootCoverageFactor.value(row);
    d.CoverageFactorFormat = root.RootCoverageFactorFormat.value(row);
    d.CoverageFactorEntered = root.RootCoverageFactorEntered.value(row);
    d.DistributionName = root.RootDistribution.value(row);
    // Despite its name the list holds the degrees of freedom plus 1, and the number is taken over
    // in that form: 10 stands for 9 degrees of freedom.
    d.TypeBSampleSize = root.RootLimitDegFreedom.value(row);
    d.TypeBSampleSizeFormat = root.RootLimitDegFreedomFormat.value(row);
    // The calculator's result is kept in a list of its own, apart from the root tables, and is
    // rounded here: 12.6 loads as 13.
    d.DofCalcResult = roundedToInteger(userDofCalcResult.value(row));
    // The six settings are passed by position, in the same order as in the module loader; swapping
    // two of them could go unnoticed by the compiler.
    d.SourceDofCalcSettings = {
        root.UserDofCalcDeltaConfidence.value(row), root.UserDofCalcDeltaLimits.value(row),
        root.UserDofCalcSampleSize.value(row),      root.UserDofCalcMethod.value(row),
        root.UserDofCalcCountTotal.value(row),      root.UserDofCalcCountWithin.value(row)};
    d.ResultDecimals = root.RootWorksheetState1.value(row);
    d.ResultDecimalsSet = root.RootWorksheetState2.value(row);
    d.Included = root.RootIncluded.value(row);
    d.NotesAtLoad = root.UserVariableComments.value(row);
    // Item 0 stays empty and 17 is the last index that the array of 18 has.
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = valueAt(root.RootImportedSummary, row, k);
    d.UseImported = root.RootUseImported.value(row);
    return d;
}

// The fields come from three places: the parameter row, the session tables and the worksheet
// memory. MeanValueEntered and Included are not set here and keep their default of false.
std::optional<ErrorSourceData> LoadModuleErrorSource(const SystemChain& system,
                                                     const AnalysisNotes& notes,
                                                     const ErrorSourceSessionTables& tables,
                                                     const ErrorSourceWorksheetMemory& memory,
                                                     int module, int row) {
    // The fixed limits are tested before the slot and row are used as an index; hasRow then has to
    // confirm the pair as well.
    if (module < 0 || module > 13 || row < 0 || row > 30 || !SystemChain::hasRow(module, row))
        return std::nullopt;
    const int m = module;
    const int r = row;
    ErrorSourceData d;
    const int n = std::max<int>(0, roundedToInteger(system[m].row(r).ModuleWorksheetSampleSize));
    d.SampleSize = static_cast<qint16>(n);
    // Unlike for a root variable, the stored samples are loaded whatever NoSampleData says.
    for (int i = 1; i <= n; ++i) {
        d.SampleValues << system.rowEntry(m, r, i, &ParameterRow::ModuleWorksheetSamples);
        // Checked by hand because a missing entry has to give 3 decimals, not the 0 of a default
        // value.
        d.SampleDecimalPlaces << (system[m].row(r).ModuleWorksheetSampleFlags.contains(i)
                                      ? system[m].row(r).ModuleWorksheetSampleFlags.at(i)
                                      : qint16(3));
        d.SampleFormats << sampleFormatOr(
            system.rowEntry(m, r, i, &ParameterRow::ModuleWorksheetSampleTexts));
    }
    d.NoSampleData = system.rowValue(m, r, &ParameterRow::ModuleWorksheetNoSamples) != 0;
    d.SampleMean = system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleMean);
    d.UnitFactor = system.rowValue(m, r, &ParameterRow::ModuleWorksheetUnitFactor);
    d.StdDeviation = system.rowValue(m, r, &ParameterRow::ModuleWorksheetStdDeviation);
    d.StdDeviationFormat = system.rowValue(m, r, &ParameterRow::ModuleWorksheetStdDeviationFormat);
    d.TStatistic = system.rowValue(m, r, &ParameterRow::ModuleWorksheetTStatistic);
    d.TStatisticFormat = system.rowValue(m, r, &ParameterRow::ModuleWorksheetTStatisticFormat);
    d.SampleConfidence = system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleConfidence);
    d.SampleConfidenceFormat =
        system.rowValue(m, r, &ParameterRow::ModuleWorksheetSampleConfidenceFormat);
    // The expanded uncertainty, like the digit offset of the units further down, is read from the
    // worksheet memory and not from the parameter row.
    d.SampleExpandedUncertainty = valueAt(memory.moduleExpandedUncertainty, m, r);
    d.ManualSampleResults = system.rowValue(m, r, &ParameterRow::ModuleWorksheetOption) != 0;
    d.MeasurementOption =
        system.rowValue(m, r, &ParameterRow::ModuleWorksheetMeasOption) != 0 ? 1 : 0;
    d.UseMeanValue = system.rowValue(m, r, &ParameterRow::ModuleWorksheetUseMeanValue) != 0;
    d.MeanCorrection = system.rowValue(m, r, &ParameterRow::ModuleWorksheetCorrection);
    d.MeanCorrectionFormat = system.rowValue(m, r, &ParameterRow::ModuleWorksheetCorrectionFormat);
    d.MeasurementArea = system.rowValue(m, r, &ParameterRow::ModuleWorksheetMeasArea);
    d.NominalUnits = system.rowValue(m, r, &ParameterRow::ModuleParameterNominalUnits);
    d.OffsetUnits = system.rowValue(m, r, &ParameterRow::ModuleWorksheetOffsetUnits);
    d.UnitsDecimalShift = valueAt(memory.moduleUnitDigitOffset, m, r);
    d.VariableName = system.rowValue(m, r, &ParameterRow::ModuleParameterName);
    d.ParameterNameAtLoad = valueAt(notes.ModuleParameterDescription, m, r);
    // A module row without a description keeps an empty name here; the variable name does not step
    // in.
    d.ParameterName = d.ParameterNameAtLoad;
    for (int k = 0; k < 4; ++k) {
        d.ReferenceNames[k] =
            system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceNames);
        d.ReferenceValues[k] =
            system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceValues);
        d.ReferenceFormats[k] =
            system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetReferenceFormats);
        d.PercentValues[k] = system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctValues);
        d.PercentFormats[k] = system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctFormats);
        d.PercentUnits[k] = system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetPctUnits);
    }
    d.SpecCombination = system.rowValue(m, r, &ParameterRow::ModuleWorksheetSpecCombination);
    d.FixedLimit = system.rowValue(m, r, &ParameterRow::ModuleWorksheetFixedLimit);
    d.FixedLimitFormat = system.rowValue(m, r, &ParameterRow::ModuleWorksheetFixedLimitFormat);
    d.ConfidenceLevel = system.rowValue(m, r, &ParameterRow::ModuleWorksheetConfidence);
    // The level itself is a worksheet field, while its format is the one belonging to the
    // parameter row.
    d.ConfidenceLevelFormat = system.rowValue(m, r, &ParameterRow::ModuleParameterConfidenceFormat);
    d.CoverageFactor = system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactor);
    d.CoverageFactorFormat =
        system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactorFormat);
    d.CoverageFactorEntered =
        system.rowValue(m, r, &ParameterRow::ModuleWorksheetCoverageFactorEntered) != 0;
    d.DistributionName = system.rowValue(m, r, &ParameterRow::ModuleWorksheetDistribution);
    // The Type B size and the calculator's values are not part of the row; they come from the
    // session tables, where an entry outside the table reads as 0.
    d.TypeBSampleSize = valueAt(tables.moduleLimitDegFreedom, m, r);
    d.TypeBSampleSizeFormat = valueAt(tables.moduleLimitDegFreedomFormat, m, r);
    d.DofCalcResult = roundedToInteger(valueAt(tables.moduleDofCalcResult, m, r));
    d.SourceDofCalcSettings = {valueAt(tables.moduleDofCalcDeltaConfidence, m, r),
                               valueAt(tables.moduleDofCalcDeltaLimits, m, r),
                               valueAt(tables.moduleDofCalcSampleSize, m, r),
                               valueAt(tables.moduleDofCalcMethod, m, r),
                               valueAt(tables.moduleDofCalcCountTotal, m, r),
                               valueAt(tables.moduleDofCalcCountWithin, m, r)};
    d.ResultDecimals = system.rowValue(m, r, &ParameterRow::ModuleWorksheetState1);
    d.ResultDecimalsSet = system.rowValue(m, r, &ParameterRow::ModuleWorksheetState2) != 0;
    d.NotesAtLoad = valueAt(notes.ErrorSourceNotes, m, r);
    for (int k = 1; k <= 17; ++k)
        d.ImportedSummary[k] = system.rowEntry(m, r, k, &ParameterRow::ModuleWorksheetImportTexts);
    d.UseImported = valueAt(tables.moduleUseImported, m, r) != 0;
    // Has to come last: it looks at the sample, limit, percent and import fields to see whether
    // the row has entries, and replaces Type B fields that were set above.
    seedFromTypedRow(system, d, m, r);
    return d;
}

// The module number m is used only for a module row; a root variable is found by its row alone.
QString StoredSourceNotes(const RootVariableTables& root, const AnalysisNotes& notes, bool module,
                          int m, int row) {
    if (module)
        return notes.ErrorSourceNotes.contains(m, row) ? notes.ErrorSourceNotes.at(m, row)
                                                       : QString();
    return root.UserVariableComments.value(row);
}

void SetStoredSourceNotes(RootVariableTables& root, AnalysisNotes& store, bool module, int m,
                          int row, const QString& notes) {
    if (module) {
        if (store.ErrorSourceNotes.contains(m, row))
            store.ErrorSourceNotes.at(m, row) = notes;
        return;
    }
    // A negative row would skip the loop below and then index the list before its start.
    if (row < 0)
        return;
    // Fills the gap with empty notes so that the row exists: for row 4 in a list of 2, three
    // entries are added and the last of them takes the text.
    while (root.UserVariableComments.size() <= row)
        root.UserVariableComments.append(QString());
    root.UserVariableComments[row] = notes;
}
