// Committing the error-source worksheet: the root variable's or module row's
// tables and what the opener's grid row then shows, all of them or, when the
// row is not there, none.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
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

double number(const QLabel* label) {
    return ControlNumber(label->text());
}

template <class List>
bool holds(const List& list, int row) {
    return row >= 0 && row < list.size();
}

template <class... Lists>
bool holdAll(int row, const Lists&... lists) {
    return (holds(lists, row) && ...);
}

// Every root-variable table that the commit writes holds the row.
bool rootTablesHold(const Analysis& analysis, const Session& session, int j) {
    const bool lists = holdAll(
        j, analysis.notes.RootVariableDescriptions, analysis.root.RootVariableNames,
        analysis.root.RootStdUncertainty, analysis.root.RootConfidence,
        analysis.root.RootConfidenceFormat, analysis.root.RootDegreesOfFreedom,
        analysis.root.RootIncluded, analysis.root.RootMeasurementArea,
        analysis.root.RootNominalUnits, analysis.root.RootOffsetUnits,
        analysis.root.RootOffsetUnitFactor, analysis.root.RootUnitDigitOffset,
        analysis.root.RootMeasurementOption, analysis.root.RootWorksheetOption,
        analysis.root.RootUseMeanValue, analysis.root.RootNoSamples, analysis.root.RootSampleSize,
        analysis.root.RootMeanValue, analysis.root.RootMeanValueFormat,
        analysis.root.RootStdDeviation, analysis.root.RootStdDeviationFormat,
        analysis.root.RootTStatistic, analysis.root.RootTStatisticFormat,
        analysis.root.RootSampleConfidence, analysis.root.RootSampleConfidenceFormat,
        analysis.root.RootExpandedUncertainty, analysis.root.RootCorrectionFactor,
        analysis.root.RootCorrectionFactorFormat, analysis.root.RootFixedLimit,
        analysis.root.RootFixedLimitFormat, analysis.root.RootSpecCombination,
        analysis.root.RootPctNominalUnits, analysis.root.RootPctRef1Units,
        analysis.root.RootPctRef2Units, analysis.root.RootPctSampleMeanUnits,
        analysis.root.RootDistribution, analysis.root.RootCoverageFactor,
        analysis.root.RootCoverageFactorFormat, analysis.root.RootCoverageFactorEntered,
        analysis.root.RootLimitDegFreedom, analysis.root.RootLimitDegFreedomFormat,
        analysis.root.UserDofCalcDeltaConfidence, analysis.root.UserDofCalcDeltaLimits,
        analysis.root.UserDofCalcSampleSize, analysis.root.UserDofCalcMethod,
        analysis.root.UserDofCalcCountTotal, analysis.root.UserDofCalcCountWithin,
        session.UserDofCalcResult, analysis.root.RootWorksheetState1,
        analysis.root.RootWorksheetState2, analysis.root.RootUseImported);
    return j >= 1 && lists && analysis.root.RootReferenceNames.contains(3, j) &&
           analysis.root.RootReferenceValues.contains(3, j) &&
           analysis.root.RootReferenceFormats.contains(3, j) &&
           analysis.root.RootPctTerms.contains(3, j) &&
           analysis.root.RootPctTermFormats.contains(3, j);
}

bool moduleTablesHold(const Analysis& analysis, const Session& session, int m, int r) {
    return m >= 1 && m <= 13 && r >= 1 && r <= 30 && SystemChain::hasWorksheetRow(m, r) &&
           session.ModuleDofCalcResult.contains(m, r) &&
           session.ModuleLimitDegFreedom.contains(m, r) &&
           session.ModuleDofCalcCountWithin.contains(m, r);
}

// The opener's grid holds the row it opened the worksheet on.
bool openerHoldsRow(const ErrorSourceGridRow& grid, int row) {
    return row >= 1 && row <= grid.rows;
}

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
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    CommitSample cs;
    cs.gridData = typeA_->gridHasValues();
    if (cs.gridData) {
        typeA_->ComputeSampleStatistics();
        cs.sampleSize = d.SampleSize;
        cs.samples.values = d.SampleValues;
        cs.samples.decimals = d.SampleDecimalPlaces;
    } else {
        const SampleTexts a = typeA_->texts();
        cs.sampleSize = ControlNumber(a.sampleSize);
        cs.typedExpanded = ControlNumber(a.expanded) / d.UnitFactor;
        cs.typedSdFormat =
            DecimalFormat(ControlDecimalPlaces(a.stdDeviation) + d.UnitsDecimalShift);
        cs.typedT = ControlNumber(a.tStatistic);
        cs.typedTFormat = FormatLike(a.tStatistic);
        ComputeStandardUncertainty();
    }
    return cs;
}

bool UserSpreadSheet::StoreUserErrorSource() {
    const int j = SourceRow;
    const bool grid = opener_ && openerHoldsRow(openerGrid_, j);
    if (!rootTablesHold(analysis_, session_, j) || (opener_ && !grid)) {
        reportCommitFailure();
        return false;
    }
    const CommitSample cs = commitSample();
    const ReferenceTexts refs = references_->texts();
    const TypeBTexts shownB = typeB_->texts();
    const SampleTexts sample = typeA_->texts();
    const ImportTexts imported = import_->texts();
    const double sampleSize = cs.sampleSize;
    const double expanded = cs.gridData ? d.SampleExpandedUncertainty : cs.typedExpanded;
    const QString sdFormat = cs.gridData ? d.StdDeviationFormat : cs.typedSdFormat;
    const double t = cs.gridData ? d.TStatistic : cs.typedT;
    const QString tFormat = cs.gridData ? d.TStatisticFormat : cs.typedTFormat;
    const RowSamples& samples = cs.samples;
    DoubleList sizes = analysis_.root.RootSampleSize;
    sizes[j] = sampleSize;
    RootSampleTables staged = StageRootSamples(analysis_, j, samples, sizes);

    // The grid row.
    const double typeB = ControlNumber(shownB.confidenceLevel);
    double c = grid ? TextNumber(openerGrid_.confidence) : 0.0;
    if (typeB > 0.0)
        c = typeB;
    else if (ControlNumber(sample.sampleConfidence) > 0.0)
        c = ControlNumber(sample.sampleConfidence);
    const double dof = rootDofFinite(DegreesOfFreedom) ? DegreesOfFreedom : 0.0;
    if (c > 0.0 && (sampleSize > 250 || dof > 250))
        ui().setHourglass(true);
    const double k = c > 0.0 ? CommitCoverageFactor(c, dof, rootDofFinite(DegreesOfFreedom)) : 0.0;
    // The worksheet's own u, not the rounded text of its box.
    const double u = StandardUncertainty;
    double L = 0.0;
    QString limitFormat;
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
    const QString meanFormat = sample.mean.trimmed().isEmpty()
                                   ? analysis_.root.RootMeanValueFormat[j]
                                   : FormatLike(sample.mean);
    std::array<QString, 4> refNames, refFormats;
    std::array<double, 4> refValues{};
    for (int i = 0; i < 4; ++i) {
        refNames[i] = refs.names[i];
        refValues[i] = ControlNumber(refs.values[i]);
        refFormats[i] = FormatLike(refs.values[i]);
    }
    const double v = mean + correction;
    const QString adjusted =
        v != 0.0 ? formatNumber(v, meanFormat) : formatNumber(refValues[0], refFormats[0]);
    const bool useImported = imported.useImported;

    // Everything is known and every target holds the row: write it all.
    analysis_.root.RootOffsetUnitFactor[j] = d.UnitFactor;
    analysis_.root.RootSampleSize[j] = sampleSize;
    analysis_.root.RootNoSamples[j] = d.NoSampleData ? -1 : 0;
    analysis_.root.RootStdDeviation[j] = d.StdDeviation;
    analysis_.root.RootStdDeviationFormat[j] = sdFormat;
    analysis_.root.RootTStatistic[j] = t;
    analysis_.root.RootTStatisticFormat[j] = tFormat;
    analysis_.root.RootMeasurementOption[j] = d.MeasurementOption;
    analysis_.root.RootMeasurementArea[j] = d.MeasurementArea;
    analysis_.root.RootNominalUnits[j] = d.NominalUnits;
    analysis_.root.RootOffsetUnits[j] = d.OffsetUnits;
    analysis_.root.RootUnitDigitOffset[j] = d.UnitsDecimalShift;
    analysis_.root.RootVariableNames[j] = d.VariableName;
    analysis_.root.RootSampleConfidence[j] = d.SampleConfidence;
    analysis_.root.RootSampleConfidenceFormat[j] = d.SampleConfidenceFormat;
    analysis_.root.RootExpandedUncertainty[j] = expanded;
    analysis_.root.RootLimitDegFreedom[j] = d.TypeBSampleSize;
    analysis_.root.RootLimitDegFreedomFormat[j] = d.TypeBSampleSizeFormat;
    session_.UserDofCalcResult[j] = d.DofCalcResult;
    analysis_.root.UserDofCalcDeltaConfidence[j] = d.SourceDofCalcSettings.DeltaConfidence;
    analysis_.root.UserDofCalcDeltaLimits[j] = d.SourceDofCalcSettings.DeltaLimits;
    analysis_.root.UserDofCalcSampleSize[j] = d.SourceDofCalcSettings.SampleSize;
    analysis_.root.UserDofCalcMethod[j] = d.SourceDofCalcSettings.Method;
    analysis_.root.UserDofCalcCountTotal[j] = d.SourceDofCalcSettings.CountTotal;
    analysis_.root.UserDofCalcCountWithin[j] = d.SourceDofCalcSettings.CountWithin;
    analysis_.root.RootIncluded[j] = d.Included;
    analysis_.root.RootWorksheetState1[j] = d.ResultDecimals;
    analysis_.root.RootWorksheetState2[j] = d.ResultDecimalsSet;
    analysis_.root.RootDegreesOfFreedom[j] = dof;
    analysis_.root.RootStdUncertainty[j] = StandardUncertainty / d.UnitFactor;
    if (staged.resized) {
        analysis_.root.RootSampleValues = std::move(staged.values);
        analysis_.root.RootSampleFlags = std::move(staged.decimals);
        analysis_.root.RootSampleFormats = std::move(staged.formats);
        analysis_.root.RootImportedSummary = std::move(staged.summary);
        analysis_.root.RootSampleCapacity = staged.capacity;
    } else {
        WriteRootSamples(j, samples, analysis_.root.RootSampleValues,
                         analysis_.root.RootSampleFlags, analysis_.root.RootSampleFormats,
                         analysis_.root.RootSampleCapacity);
    }
    analysis_.root.RootUseMeanValue[j] = sample.useMeanValue ? -1 : 0;
    analysis_.root.RootWorksheetOption[j] = d.ManualSampleResults ? -1 : 0;
    analysis_.root.RootPctNominalUnits[j] = d.PercentUnits[0];
    analysis_.root.RootPctRef1Units[j] = percentUnit(shownB.ppm[1]);
    analysis_.root.RootPctRef2Units[j] = percentUnit(shownB.ppm[2]);
    analysis_.root.RootPctSampleMeanUnits[j] = percentUnit(shownB.ppm[3]);
    analysis_.notes.RootVariableDescriptions[j] = ParameterNameBox->text();
    for (int i = 0; i < 4; ++i) {
        analysis_.root.RootReferenceNames.at(i, j) = refNames[i];
        analysis_.root.RootReferenceValues.at(i, j) = refValues[i];
        analysis_.root.RootReferenceFormats.at(i, j) = refFormats[i];
        analysis_.root.RootPctTerms.at(i, j) = ControlNumber(shownB.percent[i]);
        analysis_.root.RootPctTermFormats.at(i, j) = FormatLike(shownB.percent[i]);
    }
    analysis_.root.RootSpecCombination[j] = d.SpecCombination;
    analysis_.root.RootFixedLimit[j] = ControlNumber(shownB.fixed);
    analysis_.root.RootFixedLimitFormat[j] = FormatLike(shownB.fixed);
    analysis_.root.RootConfidence[j] = typeB;
    analysis_.root.RootConfidenceFormat[j] = FormatLike(shownB.confidenceLevel);
    analysis_.root.RootCorrectionFactor[j] = correction;
    analysis_.root.RootCorrectionFactorFormat[j] = correctionFormat;
    d.NominalUnits = nominalUnits;
    d.SampleMean = mean;
    analysis_.root.RootMeanValue[j] = mean;
    analysis_.root.RootMeanValueFormat[j] = meanFormat;
    analysis_.root.RootDistribution[j] = d.DistributionName;
    analysis_.root.RootCoverageFactorEntered[j] = d.CoverageFactorEntered;
    analysis_.root.RootCoverageFactor[j] = d.CoverageFactor;
    analysis_.root.RootCoverageFactorFormat[j] = d.CoverageFactorFormat;
    for (int i = 0; i < 16; ++i)
        analysis_.root.RootImportedSummary.at(j, i + 1) = imported.captions[kImportPanels[i]];
    analysis_.root.RootImportedSummary.at(j, 17) = imported.analysisFile;
    analysis_.root.RootUseImported[j] = useImported;

    // The opener's row, as the opener writes it into its grid.
    ErrorSourceRowResult row;
    row.row = j;
    row.name = d.VariableName.trimmed();
    if (c > 0.0) {
        row.confidence = formatNumber(c, QStringLiteral("#,##0.00"));
        row.errorLimits =
            L != 0.0 ? formatNumber(L, limitFormat) + QLatin1Char(' ') + offsetUnits : QString();
        if (L != 0.0)
            row.errorLimitsValue = L;
    }
    row.stdUncertainty = u != 0.0 ? UncertaintyBox->text().trimmed() : QString();
    if (u != 0.0)
        row.stdUncertaintyValue = u;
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
    committedRow_ = row;
    ui().setHourglass(false);
    return true;
}

bool UserSpreadSheet::StoreModuleErrorSource() {
    const int m = SourceModule;
    const int r = SourceRow;
    const bool grid =
        opener_ && openerHoldsRow(openerGrid_, std::max<int>(r, session_.CurrentModuleRow));
    if (!moduleTablesHold(analysis_, session_, m, r) || (opener_ && !grid)) {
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
    ModuleSampleTables staged = StageModuleSamples(analysis_, m, r, samples, sampleSize);

    QString name = analysis_.system[m].row(r).ModuleParameterName;
    if (name.isEmpty())
        name = refs.names[0];
    const QString cellText = grid ? openerGrid_.confidence : QString();
    const ModuleConfidence conf =
        ChooseModuleConfidence(d.SampleConfidence, d.SampleConfidenceFormat, d.StdDeviation,
                               d.ConfidenceLevel, d.ConfidenceLevelFormat, cellText);
    const bool finite = moduleSampleGivesFiniteDof(sampleSize);
    if (conf.fromCell && finite && sampleSize > 250)
        ui().setHourglass(true);
    const double k =
        conf.fromCell ? CommitCoverageFactor(conf.confidence, sampleSize - 1.0, finite) : 0.0;
    const int digitOffset = session_.ModuleWorksheetUnitDigitOffset.at(m, r);
    double stdUnc = 0.0;
    QString stdUncFormat = QStringLiteral("#,##0.000");
    double limits = analysis_.system[m].row(r).ModuleParameterLimits;
    QString limitsFormat = analysis_.system[m].row(r).ModuleParameterLimitsFormat;
    if (StandardUncertainty != 0.0) {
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
    analysis_.system[m].row(r).ModuleWorksheetSampleSize = sampleSize;
    if (staged.resized) {
        TakeModuleSamples(analysis_.system, staged);
        analysis_.system.ModuleWorksheetSampleCapacity = staged.capacity;
    }
    WriteModuleSamples(samples, analysis_.system[m].row(r),
                       analysis_.system.ModuleWorksheetSampleCapacity);
    analysis_.system[m].row(r).ModuleWorksheetUnitFactor = d.UnitFactor;
    analysis_.system[m].row(r).ModuleWorksheetSampleMean = d.SampleMean;
    analysis_.system[m].row(r).ModuleWorksheetNoSamples = d.NoSampleData ? -1 : 0;
    analysis_.system[m].row(r).ModuleWorksheetStdDeviation = d.StdDeviation;
    analysis_.system[m].row(r).ModuleWorksheetStdDeviationFormat = d.StdDeviationFormat;
    analysis_.system[m].row(r).ModuleWorksheetTStatistic = storeTyped ? cs.typedT : d.TStatistic;
    analysis_.system[m].row(r).ModuleWorksheetTStatisticFormat =
        storeTyped ? cs.typedTFormat : d.TStatisticFormat;
    if (storeTyped)
        session_.ModuleWorksheetExpandedUncertainty.at(m, r) = cs.typedExpanded;
    analysis_.system[m].row(r).ModuleWorksheetCoverageFactor = d.CoverageFactor;
    analysis_.system[m].row(r).ModuleWorksheetCoverageFactorFormat = d.CoverageFactorFormat;
    analysis_.system[m].row(r).ModuleWorksheetCoverageFactorEntered =
        d.CoverageFactorEntered ? -1 : 0;
    analysis_.system[m].row(r).ModuleWorksheetMeasOption = d.MeasurementOption;
    analysis_.system[m].row(r).ModuleWorksheetMeasArea = d.MeasurementArea;
    analysis_.system[m].row(r).ModuleWorksheetConfidence = d.ConfidenceLevel;
    analysis_.system[m].row(r).ModuleWorksheetConfidenceFormat = d.ConfidenceLevelFormat;
    analysis_.system[m].row(r).ModuleWorksheetOffsetUnits = d.OffsetUnits;
    session_.ModuleWorksheetUnitDigitOffset.at(m, r) = d.UnitsDecimalShift;
    analysis_.system[m].row(r).ModuleParameterName = name;
    analysis_.system[m].row(r).ModuleParameterLabel = name;
    analysis_.notes.ModuleParameterDescription.at(m, r) = ParameterNameBox->text();
    analysis_.system[m].row(r).ModuleWorksheetSampleConfidence = d.SampleConfidence;
    analysis_.system[m].row(r).ModuleWorksheetSampleConfidenceFormat = d.SampleConfidenceFormat;
    analysis_.system[m].row(r).ModuleWorksheetOption = d.ManualSampleResults ? -1 : 0;
    analysis_.system[m].row(r).ModuleWorksheetState1 = d.ResultDecimals;
    analysis_.system[m].row(r).ModuleWorksheetState2 = d.ResultDecimalsSet ? -1 : 0;
    analysis_.system[m].row(r).ModuleWorksheetUseMeanValue = d.UseMeanValue ? -1 : 0;
    session_.ModuleLimitDegFreedom.at(m, r) = d.TypeBSampleSize;
    session_.ModuleLimitDegFreedomFormat.at(m, r) = d.TypeBSampleSizeFormat;
    session_.ModuleDofCalcResult.at(m, r) = d.DofCalcResult;
    session_.ModuleDofCalcDeltaConfidence.at(m, r) = d.SourceDofCalcSettings.DeltaConfidence;
    session_.ModuleDofCalcDeltaLimits.at(m, r) = d.SourceDofCalcSettings.DeltaLimits;
    session_.ModuleDofCalcSampleSize.at(m, r) = d.SourceDofCalcSettings.SampleSize;
    session_.ModuleDofCalcMethod.at(m, r) = d.SourceDofCalcSettings.Method;
    session_.ModuleDofCalcCountTotal.at(m, r) = d.SourceDofCalcSettings.CountTotal;
    session_.ModuleDofCalcCountWithin.at(m, r) = d.SourceDofCalcSettings.CountWithin;
    analysis_.system[m].row(r).ModuleParameterDegFreedom = DegreesOfFreedom;
    for (int i = 0; i < 4; ++i) {
        analysis_.system[m].row(r).ModuleWorksheetPctValues.at(i) =
            ControlNumber(shownB.percent[i]);
        if (!shownB.percent[i].trimmed().isEmpty())
            analysis_.system[m].row(r).ModuleWorksheetPctFormats.at(i) =
                FormatLike(shownB.percent[i]);
        analysis_.system[m].row(r).ModuleWorksheetReferenceNames.at(i) = refs.names[i];
        analysis_.system[m].row(r).ModuleWorksheetReferenceValues.at(i) =
            ControlNumber(refs.values[i]);
        analysis_.system[m].row(r).ModuleWorksheetReferenceFormats.at(i) =
            FormatLike(refs.values[i]);
    }
    analysis_.system[m].row(r).ModuleWorksheetPctUnits.at(0) = d.PercentUnits[0];
    for (int i = 1; i < 4; ++i)
        analysis_.system[m].row(r).ModuleWorksheetPctUnits.at(i) = percentUnit(shownB.ppm[i]);
    analysis_.system[m].row(r).ModuleWorksheetSpecCombination = d.SpecCombination;
    analysis_.system[m].row(r).ModuleWorksheetFixedLimit = ControlNumber(shownB.fixed);
    if (!shownB.fixed.trimmed().isEmpty())
        analysis_.system[m].row(r).ModuleWorksheetFixedLimitFormat = FormatLike(shownB.fixed);
    analysis_.system[m].row(r).ModuleParameterConfidence = conf.confidence;
    analysis_.system[m].row(r).ModuleParameterConfidenceFormat = conf.format;
    analysis_.system[m].row(r).ModuleWorksheetDistribution = d.DistributionName;
    analysis_.system[m].row(r).ModuleParameterStdUncertainty = stdUnc;
    analysis_.system[m].row(r).ModuleParameterStdUncertaintyFormat = stdUncFormat;
    analysis_.system[m].row(r).ModuleParameterLimits = limits;
    analysis_.system[m].row(r).ModuleParameterLimitsFormat = limitsFormat;
    for (int i = 0; i < 16; ++i)
        analysis_.system[m].row(r).ModuleWorksheetImportTexts.at(i + 1) =
            imported.captions[kImportPanels[i]];
    analysis_.system[m].row(r).ModuleWorksheetImportTexts.at(17) = imported.analysisFile;
    session_.ModuleWorksheetUseImported.at(m, r) = useImported ? -1 : 0;
    analysis_.system[m].row(r).ModuleWorksheetCorrection = correction;
    analysis_.system[m].row(r).ModuleWorksheetCorrectionFormat = FormatLike(sample.correction);
    analysis_.system[m].row(r).ModuleParameterNominalUnits = refs.nominalUnits;
    analysis_.system[m].row(r).ModuleWorksheetSampleMean = mean;
    if (!sample.mean.trimmed().isEmpty())
        analysis_.system[m].row(r).ModuleWorksheetSampleMeanFormat = FormatLike(sample.mean);
    if (v != 0.0) {
        analysis_.system[m].row(r).ModuleParameterNominal = v;
        analysis_.system[m].row(r).ModuleParameterNominalFormat = FormatLike(sample.mean);
    } else {
        analysis_.system[m].row(r).ModuleParameterNominal = ControlNumber(refs.values[0]);
        analysis_.system[m].row(r).ModuleParameterNominalFormat = FormatLike(refs.values[0]);
    }

    ErrorSourceRowResult row;
    row.row = r;
    row.name = name;
    row.confidence = formatNumber(conf.confidence, conf.format);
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
