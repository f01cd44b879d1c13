// Committing the error-source worksheet: the root variable's or module row's
// tables and what the opener's grid row then shows, all of them or, when the
// row is not there, none.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/ErrorSourceCommit.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

// The stored items 1 to 16 of an imported summary, by panel.
constexpr int kImportPanels[16] = {9, 18, 13, 14, 15, 11, 5, 16, 0, 1, 17, 4, 3, 6, 2, 7};

double number(const QLineEdit* box) {
    return ControlNumber(box->text());
}
double number(const QLabel* label) {
    return ControlNumber(label->text());
}

template <class List>
bool holds(const List& list, int row) {
    return row >= 0 && row < list.size();
}

// Every root-variable table that the commit writes holds the row.
bool rootTablesHold(int j) {
    const bool lists =
        holds(RootVariableDescriptions, j) && holds(RootVariableNames, j) &&
        holds(RootStdUncertainty, j) && holds(RootConfidence, j) &&
        holds(RootConfidenceFormat, j) && holds(RootDegreesOfFreedom, j) &&
        holds(RootIncluded, j) && holds(RootMeasurementArea, j) && holds(RootNominalUnits, j) &&
        holds(RootOffsetUnits, j) && holds(RootOffsetUnitFactor, j) &&
        holds(RootUnitDigitOffset, j) && holds(RootMeasurementOption, j) &&
        holds(RootWorksheetOption, j) && holds(RootUseMeanValue, j) && holds(RootNoSamples, j) &&
        holds(RootSampleSize, j) && holds(RootMeanValue, j) && holds(RootMeanValueFormat, j) &&
        holds(RootStdDeviation, j) && holds(RootStdDeviationFormat, j) &&
        holds(RootTStatistic, j) && holds(RootTStatisticFormat, j) &&
        holds(RootSampleConfidence, j) && holds(RootSampleConfidenceFormat, j) &&
        holds(RootExpandedUncertainty, j) && holds(RootCorrectionFactor, j) &&
        holds(RootCorrectionFactorFormat, j) && holds(RootFixedLimit, j) &&
        holds(RootFixedLimitFormat, j) && holds(RootSpecCombination, j) &&
        holds(RootPctNominalUnits, j) && holds(RootPctRef1Units, j) &&
        holds(RootPctRef2Units, j) && holds(RootPctSampleMeanUnits, j) &&
        holds(RootDistribution, j) && holds(RootCoverageFactor, j) &&
        holds(RootCoverageFactorFormat, j) && holds(RootCoverageFactorEntered, j) &&
        holds(RootLimitDegFreedom, j) && holds(RootLimitDegFreedomFormat, j) &&
        holds(UserDofCalcDeltaConfidence, j) && holds(UserDofCalcDeltaLimits, j) &&
        holds(UserDofCalcSampleSize, j) && holds(UserDofCalcMethod, j) &&
        holds(UserDofCalcCountTotal, j) && holds(UserDofCalcCountWithin, j) &&
        holds(UserDofCalcResult, j) && holds(RootWorksheetState1, j) &&
        holds(RootWorksheetState2, j) && holds(RootUseImported, j);
    return j >= 1 && lists && RootReferenceNames.contains(3, j) &&
           RootReferenceValues.contains(3, j) && RootReferenceFormats.contains(3, j) &&
           RootPctTerms.contains(3, j) && RootPctTermFormats.contains(3, j);
}

bool moduleTablesHold(int m, int r) {
    return m >= 1 && m <= 13 && r >= 1 && r <= 30 && ModuleWorksheetSampleSize.contains(m, r) &&
           ModuleParameterLimits.contains(m, r) && ModuleDofCalcResult.contains(m, r) &&
           ModuleLimitDegFreedom.contains(m, r) && ModuleWorksheetDistribution.contains(m, r) &&
           ModuleDofCalcCountWithin.contains(m, r) &&
           ModuleWorksheetImportTexts.contains(m, r, 17) &&
           ModuleWorksheetReferenceNames.contains(m, r, 3) &&
           ModuleWorksheetPctUnits.contains(m, r, 3) && ModuleWorksheetPctValues.contains(m, r, 3);
}

// A grid of the opener that holds the row and the columns its row shows.
SpreadGrid* openerGrid(QWidget* opener, const QString& name, int row, int lastColumn) {
    auto* grid = opener ? opener->findChild<SpreadGrid*>(name) : nullptr;
    if (!grid || row < 1 || row > grid->MaxRows() || lastColumn > grid->MaxCols())
        return nullptr;
    return grid;
}

void reportCommitFailure() {
    MsgBox(QStringLiteral("The results of the worksheet could not be stored: the error source "
                          "is not in the analysis or its window is no longer open.  Nothing "
                          "has been changed."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error Source Not Stored"));
}

QString percentUnit(const QRadioButton* ppm) {
    return ppm->isChecked() ? QStringLiteral("ppm") : QStringLiteral("pct");
}

}  // namespace

// The sample statistics recomputed from the grid, or the results as typed
// in their boxes (the standard uncertainty recomputed from them).
UserSpreadSheet::CommitSample UserSpreadSheet::commitSample() {
    CommitSample cs;
    cs.gridData = gridHasValues();
    if (cs.gridData) {
        ComputeSampleStatistics();
        cs.sampleSize = d.SampleSize;
        cs.samples.values = d.SampleValues;
        cs.samples.decimals = d.SampleDecimalPlaces;
    } else {
        cs.sampleSize = number(SampleSizeBox);
        cs.typedExpanded = number(ExpandedUncertaintyBox) / d.UnitFactor;
        cs.typedSdFormat =
            DecimalFormat(ControlDecimalPlaces(StdDeviationBox->text()) + d.UnitsDecimalShift);
        cs.typedT = number(tStatisticBox);
        cs.typedTFormat = FormatLike(tStatisticBox->text());
        ComputeStandardUncertainty();
    }
    return cs;
}

bool UserSpreadSheet::StoreUserErrorSource() {
    const int j = SourceRow;
    SpreadGrid* grid = openerGrid(opener_, QStringLiteral("SS"), j, 7);
    if (!rootTablesHold(j) || (opener_ && !grid)) {
        reportCommitFailure();
        return false;
    }
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    const CommitSample cs = commitSample();
    const double sampleSize = cs.sampleSize;
    const double expanded = cs.gridData ? d.SampleExpandedUncertainty : cs.typedExpanded;
    const QString sdFormat = cs.gridData ? d.StdDeviationFormat : cs.typedSdFormat;
    const double t = cs.gridData ? d.TStatistic : cs.typedT;
    const QString tFormat = cs.gridData ? d.TStatisticFormat : cs.typedTFormat;
    const RowSamples& samples = cs.samples;
    DoubleList sizes = RootSampleSize;
    sizes[j] = sampleSize;
    RootSampleTables staged = StageRootSamples(j, samples, sizes);

    // The grid row.
    const double typeB = number(ConfidenceLevelBox);
    double c = grid ? TextNumber(grid->cellText(j, 3)) : 0.0;
    if (typeB > 0.0)
        c = typeB;
    else if (number(SampleConfidenceBox) > 0.0)
        c = number(SampleConfidenceBox);
    const double dof = rootDofFinite(DegreesOfFreedom) ? DegreesOfFreedom : 0.0;
    if (c > 0.0 && (sampleSize > 250 || dof > 250))
        ui().setHourglass(true);
    const double k = c > 0.0 ? CommitCoverageFactor(c, dof, rootDofFinite(DegreesOfFreedom)) : 0.0;
    const double u = number(UncertaintyBox);
    double L = 0.0;
    QString limitFormat;
    if (d.StdDeviation != 0.0 || expanded != 0.0) {
        L = k * u;
        limitFormat = FormatLike(UncertaintyBox->text());
    } else {
        L = number(ErrorLimitBox);
        limitFormat = FormatLike(ErrorLimitBox->text());
    }
    const QString offsetUnits = d.OffsetUnits;
    const double correction = number(CorrectionFactorBox);
    const QString correctionFormat = FormatLike(CorrectionFactorBox->text());
    const QString nominalUnits = NominalUnitsBox->currentText();
    const double mean = number(MeanValueBox);
    const QString meanFormat = MeanValueBox->text().trimmed().isEmpty()
                                   ? RootMeanValueFormat[j]
                                   : FormatLike(MeanValueBox->text());
    std::array<QString, 4> refNames, refFormats;
    std::array<double, 4> refValues{};
    for (int i = 0; i < 4; ++i) {
        refNames[i] = ReferenceNameBox[i]->text();
        refValues[i] = number(ReferenceValueBox[i]);
        refFormats[i] = FormatLike(ReferenceValueBox[i]->text());
    }
    const double v = mean + correction;
    const QString adjusted = v != 0.0 ? formatNumber(v, meanFormat)
                                      : formatNumber(refValues[0], refFormats[0]);
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    const bool useImported = chk_UseImported->isChecked();

    // Everything is known and every target holds the row: write it all.
    RootOffsetUnitFactor[j] = d.UnitFactor;
    RootSampleSize[j] = sampleSize;
    RootNoSamples[j] = d.NoSampleData ? -1 : 0;
    RootStdDeviation[j] = d.StdDeviation;
    RootStdDeviationFormat[j] = sdFormat;
    RootTStatistic[j] = t;
    RootTStatisticFormat[j] = tFormat;
    RootMeasurementOption[j] = d.MeasurementOption;
    RootMeasurementArea[j] = d.MeasurementArea;
    RootNominalUnits[j] = d.NominalUnits;
    RootOffsetUnits[j] = d.OffsetUnits;
    RootUnitDigitOffset[j] = d.UnitsDecimalShift;
    RootVariableNames[j] = d.VariableName;
    RootSampleConfidence[j] = d.SampleConfidence;
    RootSampleConfidenceFormat[j] = d.SampleConfidenceFormat;
    RootExpandedUncertainty[j] = expanded;
    RootLimitDegFreedom[j] = d.TypeBSampleSize;
    RootLimitDegFreedomFormat[j] = d.TypeBSampleSizeFormat;
    UserDofCalcResult[j] = d.DofCalcResult;
    UserDofCalcDeltaConfidence[j] = d.SourceDofCalcSettings.DeltaConfidence;
    UserDofCalcDeltaLimits[j] = d.SourceDofCalcSettings.DeltaLimits;
    UserDofCalcSampleSize[j] = d.SourceDofCalcSettings.SampleSize;
    UserDofCalcMethod[j] = d.SourceDofCalcSettings.Method;
    UserDofCalcCountTotal[j] = d.SourceDofCalcSettings.CountTotal;
    UserDofCalcCountWithin[j] = d.SourceDofCalcSettings.CountWithin;
    RootIncluded[j] = d.Included;
    RootWorksheetState1[j] = d.ResultDecimals;
    RootWorksheetState2[j] = d.ResultDecimalsSet;
    RootDegreesOfFreedom[j] = dof;
    RootStdUncertainty[j] = StandardUncertainty / d.UnitFactor;
    if (staged.resized) {
        RootSampleValues = std::move(staged.values);
        RootSampleFlags = std::move(staged.decimals);
        RootSampleFormats = std::move(staged.formats);
        RootImportedSummary = std::move(staged.summary);
        RootSampleCapacity = staged.capacity;
    } else {
        WriteRootSamples(j, samples, RootSampleValues, RootSampleFlags, RootSampleFormats,
                         RootSampleCapacity);
    }
    RootUseMeanValue[j] = chk_UseMeanValue->isChecked() ? -1 : 0;
    RootWorksheetOption[j] = d.ManualSampleResults ? -1 : 0;
    RootPctNominalUnits[j] = d.PercentUnits[0];
    RootPctRef1Units[j] = percentUnit(percentOptions[1][1]);
    RootPctRef2Units[j] = percentUnit(percentOptions[2][1]);
    RootPctSampleMeanUnits[j] = percentUnit(percentOptions[3][1]);
    RootVariableDescriptions[j] = ParameterNameBox->text();
    for (int i = 0; i < 4; ++i) {
        RootReferenceNames.at(i, j) = refNames[i];
        RootReferenceValues.at(i, j) = refValues[i];
        RootReferenceFormats.at(i, j) = refFormats[i];
        RootPctTerms.at(i, j) = number(pct[i]);
        RootPctTermFormats.at(i, j) = FormatLike(pct[i]->text());
    }
    RootSpecCombination[j] = d.SpecCombination;
    RootFixedLimit[j] = number(FixedBox);
    RootFixedLimitFormat[j] = FormatLike(FixedBox->text());
    RootConfidence[j] = typeB;
    RootConfidenceFormat[j] = FormatLike(ConfidenceLevelBox->text());
    RootCorrectionFactor[j] = correction;
    RootCorrectionFactorFormat[j] = correctionFormat;
    d.NominalUnits = nominalUnits;
    d.SampleMean = mean;
    RootMeanValue[j] = mean;
    RootMeanValueFormat[j] = meanFormat;
    RootDistribution[j] = d.DistributionName;
    RootCoverageFactorEntered[j] = d.CoverageFactorEntered;
    RootCoverageFactor[j] = d.CoverageFactor;
    RootCoverageFactorFormat[j] = d.CoverageFactorFormat;
    for (int i = 0; i < 16; ++i)
        RootImportedSummary.at(j, i + 1) = pnl_Import[kImportPanels[i]]->text();
    RootImportedSummary.at(j, 17) = txt_AnalysisFile->text();
    RootUseImported[j] = useImported;

    // The opener's row, as the opener writes it into its grid.
    ErrorSourceRowResult row;
    row.row = j;
    row.name = d.VariableName.trimmed();
    if (c > 0.0) {
        row.confidence = formatNumber(c, QStringLiteral("#,##0.00"));
        row.errorLimits =
            L != 0.0 ? formatNumber(L, limitFormat) + QLatin1Char(' ') + offsetUnits : QString();
    }
    row.stdUncertainty = u != 0.0 ? UncertaintyBox->text().trimmed() : QString();
    if (useImported) {
        row.stdUncertainty =
            pnl_Import[4]->text() + QLatin1Char(' ') + OffsetUnitsBox->currentText();
        row.confidence = pnl_Import[3]->text();
        row.errorLimits = pnl_Import[6]->text();
        row.mean = ReferenceValueBox[3]->text();
    } else {
        row.mean = adjusted + QLatin1Char(' ') + nominalUnits;
    }
    committedRow_ = row;
    ui().setHourglass(false);
    return true;
}

bool UserSpreadSheet::StoreModuleErrorSource() {
    const int m = SourceModule;
    const int r = SourceRow;
    const bool modulesForm = opener_ && opener_->objectName() == Screen::SystemModules;
    const int nameColumn = modulesForm ? 2 : 1;
    SpreadGrid* grid = openerGrid(opener_, QStringLiteral("ss_data"),
                                  std::max<int>(r, CurrentModuleRow), nameColumn + 3);
    if (!moduleTablesHold(m, r) || (opener_ && !grid)) {
        reportCommitFailure();
        return false;
    }
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    const CommitSample cs = commitSample();
    const double sampleSize = cs.sampleSize;
    const bool storeTyped = !cs.gridData;
    const RowSamples& samples = cs.samples;
    DoubleTable2 sizes = ModuleWorksheetSampleSize;
    sizes.at(m, r) = sampleSize;
    ModuleSampleTables staged = StageModuleSamples(m, r, samples, sizes);

    QString name = ModuleParameterName.at(m, r);
    if (name.isEmpty())
        name = ReferenceNameBox[0]->text();
    const QString cellText = grid ? grid->cellText(r, nameColumn + 2) : QString();
    const ModuleConfidence conf =
        ChooseModuleConfidence(d.SampleConfidence, d.SampleConfidenceFormat, d.StdDeviation,
                               d.ConfidenceLevel, d.ConfidenceLevelFormat, cellText);
    const bool finite = moduleSampleGivesFiniteDof(sampleSize);
    if (conf.fromCell && finite && sampleSize > 250)
        ui().setHourglass(true);
    const double k =
        conf.fromCell ? CommitCoverageFactor(conf.confidence, sampleSize - 1.0, finite) : 0.0;
    const int digitOffset = ModuleWorksheetUnitDigitOffset.at(m, r);
    double stdUnc = 0.0;
    QString stdUncFormat = QStringLiteral("#,##0.000");
    double limits = ModuleParameterLimits.at(m, r);
    QString limitsFormat = ModuleParameterLimitsFormat.at(m, r);
    if (StandardUncertainty != 0.0) {
        stdUnc = StandardUncertainty / d.UnitFactor;
        stdUncFormat = DecimalFormat(ControlDecimalPlaces(UncertaintyBox->text()) + digitOffset);
        if (k != 0.0) {
            limits = k * stdUnc;
            limitsFormat = d.ManualSampleResults
                               ? stdUncFormat
                               : DecimalFormat(DecimalPlacesOf(ErrorLimitFormat) + digitOffset);
        } else {
            limits = 0.0;
            limitsFormat = QStringLiteral("#,##0.000");
        }
    }
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    const double correction = number(CorrectionFactorBox);
    const double mean = number(MeanValueBox);
    const double v = mean + correction;
    const bool useImported = chk_UseImported->isChecked();

    // Write it all.
    ModuleWorksheetSampleSize.at(m, r) = sampleSize;
    if (staged.resized) {
        ModuleWorksheetSamples = std::move(staged.values);
        ModuleWorksheetSampleFlags = std::move(staged.decimals);
        ModuleWorksheetSampleTexts = std::move(staged.formats);
        ModuleWorksheetSampleCapacity = staged.capacity;
    } else {
        WriteModuleSamples(m, r, samples, ModuleWorksheetSamples, ModuleWorksheetSampleFlags,
                           ModuleWorksheetSampleTexts, ModuleWorksheetSampleCapacity);
    }
    ModuleWorksheetUnitFactor.at(m, r) = d.UnitFactor;
    ModuleWorksheetSampleMean.at(m, r) = d.SampleMean;
    ModuleWorksheetNoSamples.at(m, r) = d.NoSampleData ? -1 : 0;
    ModuleWorksheetStdDeviation.at(m, r) = d.StdDeviation;
    ModuleWorksheetStdDeviationFormat.at(m, r) = d.StdDeviationFormat;
    ModuleWorksheetTStatistic.at(m, r) = storeTyped ? cs.typedT : d.TStatistic;
    ModuleWorksheetTStatisticFormat.at(m, r) = storeTyped ? cs.typedTFormat : d.TStatisticFormat;
    if (storeTyped)
        ModuleWorksheetExpandedUncertainty.at(m, r) = cs.typedExpanded;
    ModuleWorksheetCoverageFactor.at(m, r) = d.CoverageFactor;
    ModuleWorksheetCoverageFactorFormat.at(m, r) = d.CoverageFactorFormat;
    ModuleWorksheetCoverageFactorEntered.at(m, r) = d.CoverageFactorEntered ? -1 : 0;
    ModuleWorksheetMeasOption.at(m, r) = d.MeasurementOption;
    ModuleWorksheetMeasArea.at(m, r) = d.MeasurementArea;
    ModuleWorksheetConfidence.at(m, r) = d.ConfidenceLevel;
    ModuleWorksheetConfidenceFormat.at(m, r) = d.ConfidenceLevelFormat;
    ModuleWorksheetOffsetUnits.at(m, r) = d.OffsetUnits;
    ModuleWorksheetUnitDigitOffset.at(m, r) = d.UnitsDecimalShift;
    ModuleParameterName.at(m, r) = name;
    ModuleParameterLabel.at(m, r) = name;
    ModuleParameterDescription.at(m, r) = ParameterNameBox->text();
    ModuleWorksheetSampleConfidence.at(m, r) = d.SampleConfidence;
    ModuleWorksheetSampleConfidenceFormat.at(m, r) = d.SampleConfidenceFormat;
    ModuleWorksheetOption.at(m, r) = d.ManualSampleResults ? -1 : 0;
    ModuleWorksheetState1.at(m, r) = d.ResultDecimals;
    ModuleWorksheetState2.at(m, r) = d.ResultDecimalsSet ? -1 : 0;
    ModuleWorksheetUseMeanValue.at(m, r) = d.UseMeanValue ? -1 : 0;
    ModuleLimitDegFreedom.at(m, r) = d.TypeBSampleSize;
    ModuleLimitDegFreedomFormat.at(m, r) = d.TypeBSampleSizeFormat;
    ModuleDofCalcResult.at(m, r) = d.DofCalcResult;
    ModuleDofCalcDeltaConfidence.at(m, r) = d.SourceDofCalcSettings.DeltaConfidence;
    ModuleDofCalcDeltaLimits.at(m, r) = d.SourceDofCalcSettings.DeltaLimits;
    ModuleDofCalcSampleSize.at(m, r) = d.SourceDofCalcSettings.SampleSize;
    ModuleDofCalcMethod.at(m, r) = d.SourceDofCalcSettings.Method;
    ModuleDofCalcCountTotal.at(m, r) = d.SourceDofCalcSettings.CountTotal;
    ModuleDofCalcCountWithin.at(m, r) = d.SourceDofCalcSettings.CountWithin;
    ModuleParameterDegFreedom.at(m, r) = DegreesOfFreedom;
    for (int i = 0; i < 4; ++i) {
        ModuleWorksheetPctValues.at(m, r, i) = number(pct[i]);
        if (!pct[i]->text().trimmed().isEmpty())
            ModuleWorksheetPctFormats.at(m, r, i) = FormatLike(pct[i]->text());
        ModuleWorksheetReferenceNames.at(m, r, i) = ReferenceNameBox[i]->text();
        ModuleWorksheetReferenceValues.at(m, r, i) = number(ReferenceValueBox[i]);
        ModuleWorksheetReferenceFormats.at(m, r, i) = FormatLike(ReferenceValueBox[i]->text());
    }
    ModuleWorksheetPctUnits.at(m, r, 0) = d.PercentUnits[0];
    for (int i = 1; i < 4; ++i)
        ModuleWorksheetPctUnits.at(m, r, i) = percentUnit(percentOptions[i][1]);
    ModuleWorksheetSpecCombination.at(m, r) = d.SpecCombination;
    ModuleWorksheetFixedLimit.at(m, r) = number(FixedBox);
    if (!FixedBox->text().trimmed().isEmpty())
        ModuleWorksheetFixedLimitFormat.at(m, r) = FormatLike(FixedBox->text());
    ModuleParameterConfidence.at(m, r) = conf.confidence;
    ModuleParameterConfidenceFormat.at(m, r) = conf.format;
    ModuleWorksheetDistribution.at(m, r) = d.DistributionName;
    ModuleParameterStdUncertainty.at(m, r) = stdUnc;
    ModuleParameterStdUncertaintyFormat.at(m, r) = stdUncFormat;
    ModuleParameterLimits.at(m, r) = limits;
    ModuleParameterLimitsFormat.at(m, r) = limitsFormat;
    for (int i = 0; i < 16; ++i)
        ModuleWorksheetImportTexts.at(m, r, i + 1) = pnl_Import[kImportPanels[i]]->text();
    ModuleWorksheetImportTexts.at(m, r, 17) = txt_AnalysisFile->text();
    ModuleWorksheetUseImported.at(m, r) = useImported ? -1 : 0;
    ModuleWorksheetCorrection.at(m, r) = correction;
    ModuleWorksheetCorrectionFormat.at(m, r) = FormatLike(CorrectionFactorBox->text());
    ModuleParameterNominalUnits.at(m, r) = NominalUnitsBox->currentText();
    ModuleWorksheetSampleMean.at(m, r) = mean;
    if (!MeanValueBox->text().trimmed().isEmpty())
        ModuleWorksheetSampleMeanFormat.at(m, r) = FormatLike(MeanValueBox->text());
    if (v != 0.0) {
        ModuleParameterNominal.at(m, r) = v;
        ModuleParameterNominalFormat.at(m, r) = FormatLike(MeanValueBox->text());
    } else {
        ModuleParameterNominal.at(m, r) = number(ReferenceValueBox[0]);
        ModuleParameterNominalFormat.at(m, r) = FormatLike(ReferenceValueBox[0]->text());
    }

    ErrorSourceRowResult row;
    row.row = r;
    row.name = name;
    row.confidence = formatNumber(conf.confidence, conf.format);
    if (useImported) {
        row.stdUncertainty = pnl_Import[4]->text();
        row.confidence = pnl_Import[3]->text();
        row.errorLimits = pnl_Import[6]->text();
    } else {
        row.errorLimits = formatNumber(limits, limitsFormat);
    }
    committedRow_ = row;
    ui().setHourglass(false);
    return true;
}
