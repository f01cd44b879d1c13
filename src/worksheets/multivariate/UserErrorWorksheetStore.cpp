// The worksheet's filling, snapshot, change detection, OK and Cancel, and
// storing its result into the analysis.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MainScreenLogic.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

const QString kExponentFormat = QStringLiteral("#.000E+");

double toleranceFactor(Analysis& analysis) {
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    return analysis.records.SUParameter.ToleranceUnitFactor;
}

}  // namespace

void UserErrorWorksheet::fillWorksheet() {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    grid_->setTracking(true);
    TakeWorksheetSnapshot(1, analysis_.root.RootVariableCount);
    LoadedParameterEquation = analysis_.root.UserParameterEquation;
    grid_->forgetWritten();
    const int n = std::min(std::max(0, analysis_.root.RootVariableCount), kGridRows);
    ResizeErrorSourceTables(analysis_, session_, n);
    evaluation_.PrepareEvaluationArrays(n);
    state.UpdatingGrid = true;
    for (int i = 1; i <= n; ++i) {
        if (analysis_.root.RootOffsetUnitFactor[i] == 0.0)
            analysis_.root.RootOffsetUnitFactor[i] = 1.0;
        const double factor = analysis_.root.RootOffsetUnitFactor[i];
        const QString offsetUnits = analysis_.root.RootOffsetUnits[i];
        SS->setCellText(i, ColName, analysis_.root.RootVariableNames[i].trimmed());
        const double u = analysis_.root.RootStdUncertainty[i];
        if (u != 0.0)
            grid_->writeCellNumber(
                i, ColStdUncertainty, u * factor,
                grid_->withUnits(
                    grid_->shownNumber(u * factor, analysis_.root.RootStdUncertaintyFormat[i]),
                    offsetUnits));
        if (analysis_.root.RootConfidence[i] != 0.0)
            grid_->writeCellNumber(i, ColConfidence, analysis_.root.RootConfidence[i],
                                   grid_->shownNumber(analysis_.root.RootConfidence[i],
                                                      analysis_.root.RootConfidenceFormat[i]));
        if (analysis_.root.RootErrorLimits[i] != 0.0) {
            const int decimals =
                std::max(0, DecimalPlacesOf(analysis_.root.RootErrorLimitsFormat[i]) -
                                analysis_.root.RootUnitDigitOffset[i]);
            const double limits = analysis_.root.RootErrorLimits[i] * factor;
            grid_->writeCellNumber(i, ColErrorLimits, limits,
                            grid_->withUnits(formatNumber(limits, DecimalFormat(decimals)), offsetUnits));
        }
        const double c = analysis_.root.RootSensitivityCoefficient[i];
        if (std::fabs(c) > 1e7 || std::fabs(c) < 1e-7)
            analysis_.root.RootSensitivityCoefficientFormat[i] = kExponentFormat;
        if (c != 0.0)
            grid_->writeCellNumber(
                i, ColCoefficient, c,
                grid_->shownNumber(c, analysis_.root.RootSensitivityCoefficientFormat[i]));
        const double component = std::fabs(c * u);
        if (component != 0.0)
            SS->setCellText(
                i, ColComponent,
                grid_->withUnits(formatNumber(component, ShortestFormat(component, 0.001)),
                                 analysis_.records.SUParameter.NominalUnits));
        const double mean =
            analysis_.root.RootMeanValue[i] + analysis_.root.RootCorrectionFactor[i];
        if (!(u == 0.0 && mean == 0.0))
            grid_->writeCellNumber(
                i, ColMean, mean,
                grid_->withUnits(grid_->shownNumber(mean, analysis_.root.RootMeanValueFormat[i]),
                                 analysis_.root.RootNominalUnits[i]));
        grid_->setIncluded(i, analysis_.root.RootIncluded[i]);
        evaluation_.values()[i - 1] = mean;
    }
    state.UpdatingGrid = false;
    gridEditor_->FillVariableNameList(1);
    ComputedParamBox->setText(grid_->shownNumber(analysis_.root.UserComputedValue,
                                                 analysis_.root.UserComputedValueFormat));
    ComputedUnitsBox->setText(analysis_.records.SUParameter.NominalUnits);
    ErrorUnitsBox->setText(analysis_.records.SUParameter.OffsetUnits);
    txt_eqn_text->setTextRTF(analysis_.root.UserParameterEquation);
    LoadedEquationText = txt_eqn_text->toPlainText();
    const double f = analysis_.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis_.records.SUParameter.ToleranceUnitFactor;
    showCombined(analysis_.root.UserCombinedUncertainty * f, analysis_.root.UserDegreesOfFreedom);
    SS->setChangeMade(false);
    state.GridFocusLeft = true;
    chkMeasSystem->setChecked(analysis_.mainTable.EquipmentListCount[1] != 0);
    LoadedCombinedUncertainty = snapshot_->tables.combinedUncertainty();
    setWindowTitle(WorksheetTitle(analysis_.root.UserWorksheetLabels[2]));
}

void UserErrorWorksheet::TakeWorksheetSnapshot(int first, int last) {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    grid_->setTracking(true);
    snapshot_->tables.takeRows(analysis_, session_, first, last);
    const int n = std::max(0, analysis_.root.RootVariableCount);
    if (first == 1 && last >= n) {
        LoadedCoefficientEquations = QStringList();
        for (int i = 0; i <= n; ++i)
            LoadedCoefficientEquations.append(analysis_.root.RootCoefficientEquations.value(i));
        return;
    }
    if (first < 1 || first > n)
        return;
    LoadedCoefficientEquations.resize(n + 1);
    for (int i = first; i <= std::min(last, n); ++i)
        LoadedCoefficientEquations[i] = analysis_.root.RootCoefficientEquations.value(i);
}

void UserErrorWorksheet::RestoreWorksheetSnapshot() {
    if (!snapshot_)
        return;
    snapshot_->tables.restore(analysis_, session_);
    analysis_.root.UserParameterEquation = LoadedParameterEquation;
}

void UserErrorWorksheet::DetectWorksheetChanges() {
    const auto changed = [this] {
        session_.AnalysisChanged = true;
        WorksheetChanged = true;
    };
    if (SS->ChangeMade()) {
        changed();
        return;
    }
    if (txt_eqn_text->toPlainText() != LoadedEquationText) {
        changed();
        return;
    }
    if (std::fabs(analysis_.root.UserCombinedUncertainty - LoadedCombinedUncertainty) >
        kCombinedUncertaintyTolerance)
        changed();
    const int last = LastFilledRow(SS, ColName);
    for (int i = 1; i <= last; ++i) {
        if (i >= LoadedCoefficientEquations.size() ||
            LoadedCoefficientEquations[i] != analysis_.root.RootCoefficientEquations.value(i)) {
            changed();
            return;
        }
    }
    if ((analysis_.mainTable.EquipmentListCount[1] != 0) != snapshot_->tables.asMeasuringSystem())
        changed();
}

UserDefinedResult UserErrorWorksheet::StoreResults() {
    const int r = session_.CurrentErrorSource;
    toleranceFactor(analysis_);
    analysis_.root.UserParameterEquation = txt_eqn_text->TextRTF();
    const int n = grid_->filledRowCount();
    analysis_.root.RootVariableCount = n;
    // The tables read from the grid start empty; every other one keeps its
    // values at the new row count.
    const auto fresh = [n](auto& list) {
        using List = std::remove_cvref_t<decltype(list)>;
        list = List(n + 1);
    };
    fresh(analysis_.root.RootVariableNames);
    fresh(analysis_.root.RootMeanValue);
    fresh(analysis_.root.RootMeanValueFormat);
    fresh(analysis_.root.RootErrorLimits);
    fresh(analysis_.root.RootErrorLimitsFormat);
    fresh(analysis_.root.RootConfidence);
    fresh(analysis_.root.RootConfidenceFormat);
    fresh(analysis_.root.RootStdUncertainty);
    fresh(analysis_.root.RootStdUncertaintyFormat);
    fresh(analysis_.root.RootSensitivityCoefficient);
    fresh(analysis_.root.RootSensitivityCoefficientFormat);
    ResizeErrorSourceTables(analysis_, session_, n);
    analysis_.root.UserCorrelation.resizeKeep(n, n);
    for (int i = 1; i <= n; ++i) {
        if (analysis_.root.RootOffsetUnitFactor[i] == 0.0)
            analysis_.root.RootOffsetUnitFactor[i] = 1.0;
        const double factor = analysis_.root.RootOffsetUnitFactor[i];
        analysis_.root.RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
        const QString limits = SS->cellText(i, ColErrorLimits);
        analysis_.root.RootErrorLimits[i] = grid_->cellNumber(i, ColErrorLimits) / factor;
        analysis_.root.RootErrorLimitsFormat[i] = DecimalFormat(
            std::max(0, ControlDecimalPlaces(limits) + analysis_.root.RootUnitDigitOffset[i]));
        if (!limits.trimmed().isEmpty())
            analysis_.root.RootOffsetUnits[i] = grid_->cellUnits(i, ColErrorLimits);
        const QString confidence = SS->cellText(i, ColConfidence);
        analysis_.root.RootConfidence[i] = grid_->cellNumber(i, ColConfidence);
        analysis_.root.RootConfidenceFormat[i] = FormatLike(confidence);
        const QString u = SS->cellText(i, ColStdUncertainty);
        analysis_.root.RootStdUncertainty[i] = grid_->cellNumber(i, ColStdUncertainty) / factor;
        analysis_.root.RootStdUncertaintyFormat[i] = FormatLike(u);
        if (!u.trimmed().isEmpty() && analysis_.root.RootOffsetUnits[i].trimmed().isEmpty())
            analysis_.root.RootOffsetUnits[i] = grid_->cellUnits(i, ColStdUncertainty);
        analysis_.root.RootSensitivityCoefficient[i] = grid_->cellNumber(i, ColCoefficient);
        analysis_.root.RootSensitivityCoefficientFormat[i] =
            FormatLike(SS->cellText(i, ColCoefficient));
        const QString mean = SS->cellText(i, ColMean);
        analysis_.root.RootMeanValue[i] =
            grid_->cellNumber(i, ColMean) - analysis_.root.RootCorrectionFactor[i];
        analysis_.root.RootMeanValueFormat[i] = FormatLike(mean);
        if (!mean.trimmed().isEmpty())
            analysis_.root.RootNominalUnits[i] = grid_->cellUnits(i, ColMean);
        analysis_.root.RootIncluded[i] = grid_->isIncluded(i);
    }
    if (SS->ChangeMade())
        session_.AnalysisChanged = true;

    ComputeCombinedUncertainty();
    analysis_.root.UserComputedValueFormat = FormatLike(ComputedParamBox->text());
    session_.CorrelationPairIndex[0] = 1;
    session_.CorrelationPairIndex[1] = 2;
    analysis_.mainTable.EquipmentListCount[1] = chkMeasSystem->isChecked() ? -1 : 0;
    WorksheetChanged = false;
    DetectWorksheetChanges();
    UserDefinedResult result;
    result.errorSource = r;
    result.stdUncertainty = DisplayedCombinedUncertainty;
    result.degreesOfFreedom = analysis_.root.UserDegreesOfFreedom;
    result.toMeasuringParameter =
        analysis_.mainTable.EquipmentListCount[1] != 0 && WorksheetChanged;
    return result;
}

UserDefinedResult UserErrorWorksheet::storeAsOk() {
    session_.ErrorFlag = false;
    const UserDefinedResult result = StoreResults();
    session_.ErrorFlag = false;
    // Read by the bias worksheet that the main screen opens for the result.
    session_.UserResultTransfer[0] = result.toMeasuringParameter;
    if (!result.toMeasuringParameter && chkMeasSystem->isChecked())
        session_.CurrentParameterKind = QStringLiteral("MTE");
    return result;
}

void UserErrorWorksheet::mnu_Click(int index) {
    switch (index) {
        case 0: {
            // A cell being edited is committed first.
            SS->endEdit();
            if (!evaluation_.resultsComputed([this](int row) { return grid_->isIncluded(row); })) {
                // Once a root variable's worksheet was accepted, Cancel is no way out.
                MsgBox(QStringLiteral("The parameter value or its uncertainty could not be "
                                      "computed, so there is no result to report.  Correct the "
                                      "equation or the root variables") +
                           (mnu_Cancel->isEnabled() ? QStringLiteral(", or Cancel.")
                                                    : QStringLiteral(".")),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Compute Failure"));
                return;
            }
            state.GridFocusLeft = false;
            session_.UserFormsOpen[0] = 0;
            closeWorksheet(storeAsOk());
            return;
        }
        case 1:
            if (CancelDisabled) {
                MsgBox(QStringLiteral("Can't undo changes due to row inserts or deletes or "
                                      "changes made on the Error Source Uncertainty Worksheet."),
                       MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Cancel Not Active"));
                return;
            }
            RestoreWorksheetSnapshot();
            closeWorksheet(std::nullopt);
            return;
        case 3: {
            // The Edit menu offers what the control with the focus can do.
            const EditMenuState state = editMenuStateFor(focusWidget());
            mnu_Edit_Undo->setEnabled(state.undo);
            mnu_Edit[1]->setEnabled(state.cut);
            mnu_Edit[2]->setEnabled(state.copy);
            mnu_Edit[3]->setEnabled(state.paste);
            mnu_Edit[4]->setEnabled(state.del);
            return;
        }
        default:
            return;
    }
}

void UserErrorWorksheet::closeWorksheet(std::optional<UserDefinedResult> result) {
    if (closing_)
        return;
    closing_ = true;
    session_.UserFormsOpen[0] = 0;
    session_.CurrentScreen = Screen::MainScreen;
    session_.ErrorFlag = !result;
    session_.SkipNextActivate = true;
    // A copy: the receiver may open another worksheet in this one's place.
    const UserWorksheetReceivers receivers = receivers_;
    if (result && receivers.onResult)
        receivers.onResult(*result);
    else if (!result && receivers.onCancelled)
        receivers.onCancelled();
    session_.SkipNextActivate = true;
    delete snapshot_;
    snapshot_ = nullptr;
    grid_->setTracking(false);
    close();
}
