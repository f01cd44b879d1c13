// Committing the error-source worksheet: the root variable's or module row's
// tables and what the opener's grid row then shows, all of them or, when the
// row is not there, none.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/ErrorSourceWorksheetMemory.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/ErrorSourceCommit.h"
#include "worksheets/errorsource/ImportedResultsPanel.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

// The stored items 1 to 16 of an imported summary, by panel.
constexpr int kImportPanels[16] = {9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};

// Accepts a zero-based index only when the list already has that entry. Slot 0 counts towards the
// size, so row 5 needs a list of at least 6 entries, and a negative row or an empty list gives
// false.
template <class List>
bool holds(const List& list, int row) {
    return row >= 0 && row < list.size();
}

// The fold joins one holds() test per list with &&, so lists of different element types can be
// checked in a single call, and the first list that is too short ends the test with false.
template <class... Lists>
bool holdAll(int row, const Lists&... lists) {
    return (holds(lists, row) && ...);
}

// Every root-variable table that the commit writes holds the row.
bool rootTablesHold(const RootVariableTables& root, const AnalysisNotes& notes,
                    const ErrorSourceSessionTables& tables, int j) {
    // The commit subscripts these lists with j and does no further test at the point of writing,
    // so a list that gains a write there needs its place here as well.
    const bool lists = holdAll(
        j, notes.RootVariableDescriptions, root.RootVariableNames, root.RootStdUncertainty,
        root.RootConfidence, root.RootConfidenceFormat, root.RootDegreesOfFreedom,
        root.RootIncluded, root.RootMeasurementArea, root.RootNominalUnits, root.RootOffsetUnits,
        root.RootOffsetUnitFactor, root.RootUnitDigitOffset, root.RootMeasurementOption,
        root.RootWorksheetOption, root.RootUseMeanValue, root.RootNoSamples, root.RootSampleSize,
        root.RootMeanValue, root.RootMeanValueFormat, root.RootStdDeviation,
        root.RootStdDeviationFormat, root.RootTStatistic, root.RootTStatisticFormat,
        root.RootSampleConfidence, root.RootSampleConfidenceFormat, root.RootExpandedUncertainty,
        root.RootCorrectionFactor, root.RootCorrectionFactorFormat, root.RootFixedLimit,
        root.RootFixedLimitFormat, root.RootSpecCombination, root.RootPctNominalUnits,
        root.RootPctRef1Units, root.RootPctRef2Units, root.RootPctSampleMeanUnits,
        root.RootDistribution, root.RootCoverageFactor, root.RootCoverageFactorFormat,
        root.RootCoverageFactorEntered, root.RootLimitDegFreedom, root.RootLimitDegFreedomFormat,
        root.UserDofCalcDeltaConfidence, root.UserDofCalcDeltaLimits, root.UserDofCalcSampleSize,
        root.UserDofCalcMethod, root.UserDofCalcCountTotal, root.UserDofCalcCountWithin,
        tables.userDofCalcResult, root.RootWorksheetState1, root.RootWorksheetState2,
        root.RootUseImported);
    // Rows count from 1, so slot 0 is refused even where the lists have it. The two-index tables
    // are asked for their entry 3 because the commit writes entries 0 to 3 of each for the row.
    return j >= 1 && lists && root.RootReferenceNames.contains(3, j) &&
           root.RootReferenceValues.contains(3, j) && root.RootReferenceFormats.contains(3, j) &&
           root.RootPctTerms.contains(3, j) && root.RootPctTermFormats.contains(3, j);
}

// The range tests stand first so that && stops before hasWorksheetRow() and the tables are asked
// about a module outside 1 to 13 or a row outside 1 to 30.
bool moduleTablesHold(const ErrorSourceSessionTables& tables, int m, int r) {
    return m >= 1 && m <= 13 && r >= 1 && r <= 30 && SystemChain::hasWorksheetRow(m, r) &&
           tables.moduleDofCalcResult.contains(m, r) &&
           tables.moduleLimitDegFreedom.contains(m, r) &&
           tables.moduleDofCalcCountWithin.contains(m, r);
}

// The opener's grid holds the row it opened the worksheet on.
bool openerHoldsRow(const ErrorSourceGridRow& grid, int row) {
    // Grid rows count from 1 and the last one equals the row count: with 8 rows, row 8 is held and
    // rows 0 and 9 are not.
    return row >= 1 && row <= grid.rows;
}

// The text promises that nothing has been changed, so this may be called only before the first
// write. Both commits call it ahead of commitSample(), which already alters the working copy.
void reportCommitFailure() {
    MsgBox(QStringLiteral("The results of the worksheet could not be stored: the error source "
                          "is not in the analysis or its window is no longer open.  Nothing "
                          "has been changed."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error Source Not Stored"));
}

QString percentUnit(bool ppm) {
    return ppm ? QStringLiteral("ppm") : QStringLiteral("pct");
}

}  // namespace

// The sample statistics recomputed from the grid, or the results as typed
// in their boxes (the standard uncertainty recomputed from them).
UserSpreadSheet::CommitSample UserSpreadSheet::commitSample() {
    // A zero factor, which is what New leaves in the working copy, becomes 1 here. This has to
    // come first: the typed branch below divides by the factor, and both commits later divide the
    // standard uncertainty by it.
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    CommitSample cs;
    // This flag decides for the whole commit where the statistics come from: the working copy when
    // the grid has values, the typed boxes otherwise.
    cs.gridData = typeA_->gridHasValues();
    if (cs.gridData) {
        // The recomputation has to precede the three copies below it, which take the size, values
        // and decimal places from the working copy.
        typeA_->ComputeSampleStatistics();
        cs.sampleSize = d.SampleSize;
        cs.samples.values = d.SampleValues;
        cs.samples.decimals = d.SampleDecimalPlaces;
    } else {
        // In this branch the sample lists stay empty, since there are only results and no single
        // readings. The expanded uncertainty is divided by the unit factor for storing: 2.5 in the
        // box with a factor of 1000 becomes 0.0025.
        const SampleTexts a = typeA_->texts();
        cs.sampleSize = ControlNumber(a.sampleSize);
        cs.typedExpanded = ControlNumber(a.expanded) / d.UnitFactor;
        // Dividing by the unit factor moves the decimal point, so the format takes the shift into
        // account: 2 decimals in the box and a shift of 3 ask for 5 decimals.
        cs.typedSdFormat =
            DecimalFormat(ControlDecimalPlaces(a.stdDeviation) + d.UnitsDecimalShift);
        cs.typedT = ControlNumber(a.tStatistic);
        cs.typedTFormat = FormatLike(a.tStatistic);
        ComputeStandardUncertainty();
    }
    return cs;
}

// Works in three stages: check that the targets hold the row, work out values in locals and staged
// tables, then write. The only failure exit lies in the first stage, so a new check that can fail
// belongs there and not among the writes. On success the opener's row is left in committedRow_.
bool UserSpreadSheet::StoreUserErrorSource() {
    const int j = SourceRow;
    // False both when there is no opener and when the opener lacks the row. The next test tells
    // the two apart: without an opener the tables are still committed, while an opener that lacks
    // the row stops everything.
    const bool grid = opener_ && openerHoldsRow(openerGrid_, j);
    if (!rootTablesHold(p_.root, p_.notes, p_.tables, j) || (opener_ && !grid)) {
        reportCommitFailure();
        return false;
    }
    // Has to run before the locals below are filled, because it settles the unit factor and
    // recomputes the statistics and the standard uncertainty that they rely on.
    const CommitSample cs = commitSample();
    const ReferenceTexts refs = references_->texts();
    const TypeBTexts shownB = typeB_->texts();
    const SampleTexts sample = typeA_->texts();
    const ImportTexts imported = import_->texts();
    const double sampleSize = cs.sampleSize;
    // The typed value has already been divided by the unit factor in commitSample(), so it must
    // not be divided again here or at the write.
    const double expanded = cs.gridData ? d.SampleExpandedUncertainty : cs.typedExpanded;
    const QString sdFormat = cs.gridData ? d.StdDeviationFormat : cs.typedSdFormat;
    const double t = cs.gridData ? d.TStatistic : cs.typedT;
    const QString tFormat = cs.gridData ? d.TStatisticFormat : cs.typedTFormat;
    const RowSamples& samples = cs.samples;
    // A copy of the sizes with this row's new one put in lets the staging work with the sizes as
    // they will be, while the stored list stays untouched until the write stage.
    DoubleList sizes = p_.root.RootSampleSize;
    sizes[j] = sampleSize;
    RootSampleTables staged = StageRootSamples(p_.root, j, samples, sizes);

    // The grid row.
    const double typeB = ControlNumber(shownB.confidenceLevel);
    // The confidence is picked by precedence: the Type B box if above zero, then the sample
    // confidence, then the opener's cell. With 0 in the Type B box, 95 for the sample and 90 in
    // the cell, c is 95.
    double c = grid ? TextNumber(openerGrid_.confidence) : 0.0;
    if (typeB > 0.0)
        c = typeB;
    else if (ControlNumber(sample.sampleConfidence) > 0.0)
        c = ControlNumber(sample.sampleConfidence);
    // Degrees of freedom that do not count as finite are stored as 0. The coverage factor call
    // below therefore gets the finite test as a separate argument, so that this 0 is not its only
    // information.
    const double dof = rootDofFinite(DegreesOfFreedom) ? DegreesOfFreedom : 0.0;
    if (c > 0.0 && (sampleSize > 250 || dof > 250))
        ui().setHourglass(true);
    // Without a confidence there is no coverage factor, and k stays 0. The opener's row then gets
    // neither a confidence nor limits, whatever L turns out to be.
    const double k = c > 0.0 ? CommitCoverageFactor(c, dof, rootDofFinite(DegreesOfFreedom)) : 0.0;
    // The worksheet's own u, not the rounded text of its box.
    const double u = StandardUncertainty;
    double L = 0.0;
    QString limitFormat;
    // Sample results take precedence over the Type B limit. With a standard deviation or expanded
    // uncertainty present, the limit is computed, for example k = 2 and u = 0.5 give 1.0. Only
    // when both are zero is the limit shown in the Type B panel used.
    if (d.StdDeviation != 0.0 || expanded != 0.0) {
        L = k * u;
        limitFormat = FormatLike(UncertaintyBox->text());
    } else {
        L = ControlNumber(shownB.errorLimit);
        limitFormat = FormatLike(shownB.errorLimit);
    }
    const QString offsetUnits = d.OffsetUnits;
    const double correction = ControlNumber(sample.correction);
    const QString correctionFormat = FormatLike(sample.correction);
    const QString nominalUnits = refs.nominalUnits;
    const double mean = ControlNumber(sample.mean);
    // An empty mean box has no decimals to copy, so the row keeps the format it already had.
    const QString meanFormat =
        sample.mean.trimmed().isEmpty() ? p_.root.RootMeanValueFormat[j] : FormatLike(sample.mean);
    std::array<QString, 4> refNames, refFormats;
    std::array<double, 4> refValues{};
    for (int i = 0; i < 4; ++i) {
        refNames[i] = refs.names[i];
        refValues[i] = ControlNumber(refs.values[i]);
        refFormats[i] = FormatLike(refs.values[i]);
    }
    // The row shows the corrected mean: 10.02 with a correction of -0.02 gives 10.00. A sum of
    // zero is treated as having no mean, and the first reference value is shown in its own format
    // instead.
    const double v = mean + correction;
    const QString adjusted =
        v != 0.0 ? formatNumber(v, meanFormat) : formatNumber(refValues[0], refFormats[0]);
    const bool useImported = imported.useImported;

    // Everything is known and every target holds the row: write it all.
    p_.root.RootOffsetUnitFactor[j] = d.UnitFactor;
    p_.root.RootSampleSize[j] = sampleSize;
    // Several flags in these tables are numbers, with -1 for true and 0 for false. Others, such as
    // RootIncluded, take the worksheet's value as it is.
    p_.root.RootNoSamples[j] = d.NoSampleData ? -1 : 0;
    p_.root.RootStdDeviation[j] = d.StdDeviation;
    p_.root.RootStdDeviationFormat[j] = sdFormat;
    p_.root.RootTStatistic[j] = t;
    p_.root.RootTStatisticFormat[j] = tFormat;
    p_.root.RootMeasurementOption[j] = d.MeasurementOption;
    p_.root.RootMeasurementArea[j] = d.MeasurementArea;
    p_.root.RootNominalUnits[j] = d.NominalUnits;
    p_.root.RootOffsetUnits[j] = d.OffsetUnits;
    p_.root.RootUnitDigitOffset[j] = d.UnitsDecimalShift;
    p_.root.RootVariableNames[j] = d.VariableName;
    p_.root.RootSampleConfidence[j] = d.SampleConfidence;
    p_.root.RootSampleConfidenceFormat[j] = d.SampleConfidenceFormat;
    p_.root.RootExpandedUncertainty[j] = expanded;
    p_.root.RootLimitDegFreedom[j] = d.TypeBSampleSize;
    p_.root.RootLimitDegFreedomFormat[j] = d.TypeBSampleSizeFormat;
    p_.tables.userDofCalcResult[j] = d.DofCalcResult;
    p_.root.UserDofCalcDeltaConfidence[j] = d.SourceDofCalcSettings.DeltaConfidence;
    p_.root.UserDofCalcDeltaLimits[j] = d.SourceDofCalcSettings.DeltaLimits;
    p_.root.UserDofCalcSampleSize[j] = d.SourceDofCalcSettings.SampleSize;
    p_.root.UserDofCalcMethod[j] = d.SourceDofCalcSettings.Method;
    p_.root.UserDofCalcCountTotal[j] = d.SourceDofCalcSettings.CountTotal;
    p_.root.UserDofCalcCountWithin[j] = d.SourceDofCalcSettings.CountWithin;
    p_.root.RootIncluded[j] = d.Included;
    p_.root.RootWorksheetState1[j] = d.ResultDecimals;
    p_.root.RootWorksheetState2[j] = d.ResultDecimalsSet;
    p_.root.RootDegreesOfFreedom[j] = dof;
    // The table holds the uncertainty without the unit factor, while the opener's row below takes
    // u undivided: with 5 and a factor of 1000, 0.005 is stored and 5 goes to the row.
    p_.root.RootStdUncertainty[j] = StandardUncertainty / d.UnitFactor;
    // The staged tables and their capacity belong together and are replaced as one set; a new
    // capacity with old tables would give WriteRootSamples() a wrong measure on a later commit.
    // The staged members are moved from, so they must not be read after this. Without a resize
    // only this row's samples are written in place.
    if (staged.resized) {
        p_.root.RootSampleValues = std::move(staged.values);
        p_.root.RootSampleFlags = std::move(staged.decimals);
        p_.root.RootSampleFormats = std::move(staged.formats);
        p_.root.RootImportedSummary = std::move(staged.summary);
        p_.root.RootSampleCapacity = staged.capacity;
    } else {
        WriteRootSamples(j, samples, p_.root.RootSampleValues, p_.root.RootSampleFlags,
                         p_.root.RootSampleFormats, p_.root.RootSampleCapacity);
    }
    p_.root.RootUseMeanValue[j] = sample.useMeanValue ? -1 : 0;
    p_.root.RootWorksheetOption[j] = d.ManualSampleResults ? -1 : 0;
    // The first percentage takes its unit from the working copy; the other three follow their ppm
    // choices in the Type B panel.
    p_.root.RootPctNominalUnits[j] = d.PercentUnits[0];
    p_.root.RootPctRef1Units[j] = percentUnit(shownB.ppm[1]);
    p_.root.RootPctRef2Units[j] = percentUnit(shownB.ppm[2]);
    p_.root.RootPctSampleMeanUnits[j] = percentUnit(shownB.ppm[3]);
    p_.notes.RootVariableDescriptions[j] = ParameterNameBox->text();
    for (int i = 0; i < 4; ++i) {
        // In these tables the reference or term number is the first index and the row the second,
        // the opposite of RootImportedSummary further down, where the row comes first.
        p_.root.RootReferenceNames.at(i, j) = refNames[i];
        p_.root.RootReferenceValues.at(i, j) = refValues[i];
        p_.root.RootReferenceFormats.at(i, j) = refFormats[i];
        p_.root.RootPctTerms.at(i, j) = ControlNumber(shownB.percent[i]);
        p_.root.RootPctTermFormats.at(i, j) = FormatLike(shownB.percent[i]);
    }
    p_.root.RootSpecCombination[j] = d.SpecCombination;
    p_.root.RootFixedLimit[j] = ControlNumber(shownB.fixed);
    p_.root.RootFixedLimitFormat[j] = FormatLike(shownB.fixed);
    p_.root.RootConfidence[j] = typeB;
    p_.root.RootConfidenceFormat[j] = FormatLike(shownB.confidenceLevel);
    p_.root.RootCorrectionFactor[j] = correction;
    p_.root.RootCorrectionFactorFormat[j] = correctionFormat;
    d.NominalUnits = nominalUnits;
    d.SampleMean = mean;
    p_.root.RootMeanValue[j] = mean;
    p_.root.RootMeanValueFormat[j] = meanFormat;
    p_.root.RootDistribution[j] = d.DistributionName;
    p_.root.RootCoverageFactorEntered[j] = d.CoverageFactorEntered;
    p_.root.RootCoverageFactor[j] = d.CoverageFactor;
    p_.root.RootCoverageFactorFormat[j] = d.CoverageFactorFormat;
    // Must stay after the resize branch, which may replace the whole summary table and would
    // discard these texts. Stored items count from 1 while the panel list counts from 0, so item 1
    // comes from caption 9 and item 2 from caption 18. Item 17 is the analysis file.
    for (int i = 0; i < 16; ++i)
        p_.root.RootImportedSummary.at(j, i + 1) = imported.captions[kImportPanels[i]];
    p_.root.RootImportedSummary.at(j, 17) = imported.analysisFile;
    p_.root.RootUseImported[j] = useImported;

    // The opener's row, as the opener writes it into its grid.
    ErrorSourceRowResult row;
    row.row = j;
    row.name = d.VariableName.trimmed();
    // With no confidence, both the confidence and the limits keep their initial state. With one, a
    // zero limit still gives an empty text and no numeric value, so the row shows a blank and not
    // a 0 with units.
    if (c > 0.0) {
        row.confidence = formatNumber(c, QStringLiteral("#,##0.00"));
        row.errorLimits =
            L != 0.0 ? formatNumber(L, limitFormat) + QLatin1Char(' ') + offsetUnits : QString();
        if (L != 0.0)
            row.errorLimitsValue = L;
    }
    // The text is the rounded one from the box, while the value beside it is the worksheet's
    // unrounded u. Both are left empty when u is zero.
    row.stdUncertainty = u != 0.0 ? UncertaintyBox->text().trimmed() : QString();
    if (u != 0.0)
        row.stdUncertaintyValue = u;
    // Imported results override the texts just set. The two numeric values are cleared as well,
    // because they belong to the worksheet's own calculation and would disagree with the imported
    // texts.
    if (useImported) {
        row.stdUncertainty = imported.captions[4] + QLatin1Char(' ') + refs.offsetUnits;
        row.confidence = imported.captions[3];
        row.errorLimits = imported.captions[6];
        row.mean = refs.values[3];
        row.stdUncertaintyValue = row.errorLimitsValue = std::nullopt;
    } else {
        row.mean = adjusted + QLatin1Char(' ') + nominalUnits;
        row.meanValue = v != 0.0 ? v : refValues[0];
    }
    // Set last, once the tables are written, so a refused commit leaves the earlier value of
    // committedRow_ in place.
    committedRow_ = row;
    ui().setHourglass(false);
    return true;
}

// Follows the same stages as the root commit, with the target addressed by module and row. The
// checks come first and are the only way to return false; the values are gathered before the
// writes begin.
bool UserSpreadSheet::StoreModuleErrorSource() {
    const int m = SourceModule;
    const int r = SourceRow;
    // The opener's grid must reach both the source row and the current module row, so the larger
    // one is tested: source row 4 with current row 7 needs at least 7 grid rows.
    const bool grid = opener_ && openerHoldsRow(openerGrid_, std::max<int>(r, p_.currentModuleRow));
    if (!moduleTablesHold(p_.tables, m, r) || (opener_ && !grid)) {
        reportCommitFailure();
        return false;
    }
    const CommitSample cs = commitSample();
    const ReferenceTexts refs = references_->texts();
    const TypeBTexts shownB = typeB_->texts();
    const SampleTexts sample = typeA_->texts();
    const ImportTexts imported = import_->texts();
    const double sampleSize = cs.sampleSize;
    const bool storeTyped = !cs.gridData;
    const RowSamples& samples = cs.samples;
    ModuleSampleTables staged = StageModuleSamples(p_.system, m, r, samples, sampleSize);

    // The name already stored for the row wins; the first reference name serves only when there is
    // none. The result is written back as both name and label and goes into the opener's row.
    QString name = p_.system[m].row(r).ModuleParameterName;
    if (name.isEmpty())
        name = refs.names[0];
    const QString cellText = grid ? openerGrid_.confidence : QString();
    const ModuleConfidence conf =
        ChooseModuleConfidence(d.SampleConfidence, d.SampleConfidenceFormat, d.StdDeviation,
                               d.ConfidenceLevel, d.ConfidenceLevelFormat, cellText);
    const bool finite = moduleSampleGivesFiniteDof(sampleSize);
    if (conf.fromCell && finite && sampleSize > 250)
        ui().setHourglass(true);
    // A coverage factor is worked out only when the chosen confidence is marked fromCell;
    // otherwise k is 0, which sets the limits to zero below. The degrees of freedom are the sample
    // size less one, so 10 readings give 9.
    const double k =
        conf.fromCell ? CommitCoverageFactor(conf.confidence, sampleSize - 1.0, finite) : 0.0;
    const int digitOffset = p_.memory.moduleUnitDigitOffset.at(m, r);
    double stdUnc = 0.0;
    QString stdUncFormat = QStringLiteral("#,##0.000");
    // Starts from the stored limits so that they survive a commit whose standard uncertainty is
    // zero. The block below replaces them in every other case.
    double limits = p_.system[m].row(r).ModuleParameterLimits;
    QString limitsFormat = p_.system[m].row(r).ModuleParameterLimitsFormat;
    if (StandardUncertainty != 0.0) {
        // Limits are formed from the uncertainty after the unit factor has been taken out, so both
        // are stored in the same scale: 5 with a factor of 1000 gives 0.005, and k = 2 then gives
        // limits of 0.01.
        stdUnc = StandardUncertainty / d.UnitFactor;
        stdUncFormat = DecimalFormat(ControlDecimalPlaces(UncertaintyBox->text()) + digitOffset);
        if (k != 0.0) {
            limits = k * stdUnc;
            limitsFormat =
                d.ManualSampleResults
                    ? stdUncFormat
                    : DecimalFormat(DecimalPlacesOf(typeB_->errorLimitFormat()) + digitOffset);
        } else {
            limits = 0.0;
            limitsFormat = QStringLiteral("#,##0.000");
        }
    }
    const double correction = ControlNumber(sample.correction);
    const double mean = ControlNumber(sample.mean);
    const double v = mean + correction;
    const bool useImported = imported.useImported;

    // Write it all.
    p_.system[m].row(r).ModuleWorksheetSampleSize = sampleSize;
    // The resized tables and the capacity go in first, because the row's samples are then written
    // against that capacity. Unlike the root commit, WriteModuleSamples() runs whether or not
    // there was a resize.
    if (staged.resized) {
        TakeModuleSamples(p_.system, staged);
        p_.system.ModuleWorksheetSampleCapacity = staged.capacity;
    }
    WriteModuleSamples(samples, p_.system[m].row(r), p_.system.ModuleWorksheetSampleCapacity);
    p_.system[m].row(r).ModuleWorksheetUnitFactor = d.UnitFactor;
    p_.system[m].row(r).ModuleWorksheetSampleMean = d.SampleMean;
    p_.system[m].row(r).ModuleWorksheetNoSamples = d.NoSampleData ? -1 : 0;
    p_.system[m].row(r).ModuleWorksheetStdDeviation = d.StdDeviation;
    p_.system[m].row(r).ModuleWorksheetStdDeviationFormat = d.StdDeviationFormat;
    p_.system[m].row(r).ModuleWorksheetTStatistic = storeTyped ? cs.typedT : d.TStatistic;
    p_.system[m].row(r).ModuleWorksheetTStatisticFormat =
        storeTyped ? cs.typedTFormat : d.TStatisticFormat;
    // Written only for typed results. With a grid sample, the expanded uncertainty stored earlier
    // for this row stays as it was.
    if (storeTyped)
        p_.memory.moduleExpandedUncertainty.at(m, r) = cs.typedExpanded;
    p_.system[m].row(r).ModuleWorksheetCoverageFactor = d.CoverageFactor;
    p_.system[m].row(r).ModuleWorksheetCoverageFactorFormat = d.CoverageFactorFormat;
    p_.system[m].row(r).ModuleWorksheetCoverageFactorEntered = d.CoverageFactorEntered ? -1 : 0;
    p_.system[m].row(r).ModuleWorksheetMeasOption = d.MeasurementOption;
    p_.system[m].row(r).ModuleWorksheetMeasArea = d.MeasurementArea;
    p_.system[m].row(r).ModuleWorksheetConfidence = d.ConfidenceLevel;
    p_.system[m].row(r).ModuleWorksheetConfidenceFormat = d.ConfidenceLevelFormat;
    p_.system[m].row(r).ModuleWorksheetOffsetUnits = d.OffsetUnits;
    p_.memory.moduleUnitDigitOffset.at(m, r) = d.UnitsDecimalShift;
    p_.system[m].row(r).ModuleParameterName = name;
    p_.system[m].row(r).ModuleParameterLabel = name;
    p_.notes.ModuleParameterDescription.at(m, r) = ParameterNameBox->text();
    p_.system[m].row(r).ModuleWorksheetSampleConfidence = d.SampleConfidence;
    p_.system[m].row(r).ModuleWorksheetSampleConfidenceFormat = d.SampleConfidenceFormat;
    p_.system[m].row(r).ModuleWorksheetOption = d.ManualSampleResults ? -1 : 0;
    p_.system[m].row(r).ModuleWorksheetState1 = d.ResultDecimals;
    p_.system[m].row(r).ModuleWorksheetState2 = d.ResultDecimalsSet ? -1 : 0;
    p_.system[m].row(r).ModuleWorksheetUseMeanValue = d.UseMeanValue ? -1 : 0;
    p_.tables.moduleLimitDegFreedom.at(m, r) = d.TypeBSampleSize;
    p_.tables.moduleLimitDegFreedomFormat.at(m, r) = d.TypeBSampleSizeFormat;
    p_.tables.moduleDofCalcResult.at(m, r) = d.DofCalcResult;
    p_.tables.moduleDofCalcDeltaConfidence.at(m, r) = d.SourceDofCalcSettings.DeltaConfidence;
    p_.tables.moduleDofCalcDeltaLimits.at(m, r) = d.SourceDofCalcSettings.DeltaLimits;
    p_.tables.moduleDofCalcSampleSize.at(m, r) = d.SourceDofCalcSettings.SampleSize;
    p_.tables.moduleDofCalcMethod.at(m, r) = d.SourceDofCalcSettings.Method;
    p_.tables.moduleDofCalcCountTotal.at(m, r) = d.SourceDofCalcSettings.CountTotal;
    p_.tables.moduleDofCalcCountWithin.at(m, r) = d.SourceDofCalcSettings.CountWithin;
    p_.system[m].row(r).ModuleParameterDegFreedom = DegreesOfFreedom;
    for (int i = 0; i < 4; ++i) {
        p_.system[m].row(r).ModuleWorksheetPctValues.at(i) = ControlNumber(shownB.percent[i]);
        // The value is always taken over, but an empty box leaves the stored format alone, so the
        // decimals chosen earlier are not lost. The fixed limit and the sample mean below follow
        // the same rule.
        if (!shownB.percent[i].trimmed().isEmpty())
            p_.system[m].row(r).ModuleWorksheetPctFormats.at(i) = FormatLike(shownB.percent[i]);
        p_.system[m].row(r).ModuleWorksheetReferenceNames.at(i) = refs.names[i];
        p_.system[m].row(r).ModuleWorksheetReferenceValues.at(i) = ControlNumber(refs.values[i]);
        p_.system[m].row(r).ModuleWorksheetReferenceFormats.at(i) = FormatLike(refs.values[i]);
    }
    p_.system[m].row(r).ModuleWorksheetPctUnits.at(0) = d.PercentUnits[0];
    for (int i = 1; i < 4; ++i)
        p_.system[m].row(r).ModuleWorksheetPctUnits.at(i) = percentUnit(shownB.ppm[i]);
    p_.system[m].row(r).ModuleWorksheetSpecCombination = d.SpecCombination;
    p_.system[m].row(r).ModuleWorksheetFixedLimit = ControlNumber(shownB.fixed);
    if (!shownB.fixed.trimmed().isEmpty())
        p_.system[m].row(r).ModuleWorksheetFixedLimitFormat = FormatLike(shownB.fixed);
    p_.system[m].row(r).ModuleParameterConfidence = conf.confidence;
    p_.system[m].row(r).ModuleParameterConfidenceFormat = conf.format;
    p_.system[m].row(r).ModuleWorksheetDistribution = d.DistributionName;
    p_.system[m].row(r).ModuleParameterStdUncertainty = stdUnc;
    p_.system[m].row(r).ModuleParameterStdUncertaintyFormat = stdUncFormat;
    p_.system[m].row(r).ModuleParameterLimits = limits;
    p_.system[m].row(r).ModuleParameterLimitsFormat = limitsFormat;
    for (int i = 0; i < 16; ++i)
        p_.system[m].row(r).ModuleWorksheetImportTexts.at(i + 1) =
            imported.captions[kImportPanels[i]];
    p_.system[m].row(r).ModuleWorksheetImportTexts.at(17) = imported.analysisFile;
    // Kept as -1 or 0 here, whereas the root commit assigns the flag directly to its own table.
    p_.tables.moduleUseImported.at(m, r) = useImported ? -1 : 0;
    p_.system[m].row(r).ModuleWorksheetCorrection = correction;
    p_.system[m].row(r).ModuleWorksheetCorrectionFormat = FormatLike(sample.correction);
    p_.system[m].row(r).ModuleParameterNominalUnits = refs.nominalUnits;
    p_.system[m].row(r).ModuleWorksheetSampleMean = mean;
    if (!sample.mean.trimmed().isEmpty())
        p_.system[m].row(r).ModuleWorksheetSampleMeanFormat = FormatLike(sample.mean);
    // The nominal follows the corrected mean, or the first reference value when that sum is zero,
    // and each branch takes the format from the same box as its number. A mean of 20.5 with a
    // correction of 0.5 stores 21.
    if (v != 0.0) {
        p_.system[m].row(r).ModuleParameterNominal = v;
        p_.system[m].row(r).ModuleParameterNominalFormat = FormatLike(sample.mean);
    } else {
        p_.system[m].row(r).ModuleParameterNominal = ControlNumber(refs.values[0]);
        p_.system[m].row(r).ModuleParameterNominalFormat = FormatLike(refs.values[0]);
    }

    // Carries less than the root commit's row: no mean, no units after the limits and no numeric
    // values. The standard uncertainty is filled in only for imported results.
    ErrorSourceRowResult row;
    row.row = r;
    row.name = name;
    row.confidence = formatNumber(conf.confidence, conf.format);
    // The imported confidence replaces the formatted one set just above, so this has to come after
    // it.
    if (useImported) {
        row.stdUncertainty = imported.captions[4];
        row.confidence = imported.captions[3];
        row.errorLimits = imported.captions[6];
    } else {
        row.errorLimits = formatNumber(limits, limitsFormat);
    }
    committedRow_ = row;
    ui().setHourglass(false);
    return true;
}
