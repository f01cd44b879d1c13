// The worksheet's filling, snapshot, change detection, OK and Cancel, and
// storing its result into the analysis.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/UncertaintyTypes.h"
#include "document/MainTableComputations.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenView.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/MainScreenPage.h"
#include "ui/WindowHelpers.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

const QString kExponentFormat = QStringLiteral("#.000E+");

MainScreenView* mainView() {
    ScreenHost* host = ScreenHost::active();
    return host ? dynamic_cast<MainScreenView*>(host->currentPage()) : nullptr;
}

double toleranceFactor() {
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    return SUParameter.ToleranceUnitFactor;
}

}  // namespace

void UserErrorWorksheet::fillWorksheet() {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    TakeWorksheetSnapshot(1, ::RootVariableCount);
    LoadedParameterEquation = UserParameterEquation;
    auto& written = snapshot_->written;
    written.clear();
    const int n = std::min(std::max(0, ::RootVariableCount), kGridRows);
    ResizeErrorSourceTables(gAnalysis, gSession, n);
    PrepareEvaluationArrays(n);
    UpdatingGrid = true;
    for (int i = 1; i <= n; ++i) {
        if (RootOffsetUnitFactor[i] == 0.0)
            RootOffsetUnitFactor[i] = 1.0;
        const double factor = RootOffsetUnitFactor[i];
        const QString offsetUnits = RootOffsetUnits[i];
        SS->setCellText(i, ColName, RootVariableNames[i].trimmed());
        const double u = RootStdUncertainty[i];
        if (u != 0.0)
            writeCellNumber(
                i, ColStdUncertainty, u * factor,
                withUnits(shownNumber(u * factor, RootStdUncertaintyFormat[i]), offsetUnits));
        if (RootConfidence[i] != 0.0)
            writeCellNumber(i, ColConfidence, RootConfidence[i],
                            shownNumber(RootConfidence[i], RootConfidenceFormat[i]));
        if (RootErrorLimits[i] != 0.0) {
            const int decimals =
                std::max(0, DecimalPlacesOf(RootErrorLimitsFormat[i]) - RootUnitDigitOffset[i]);
            const double limits = RootErrorLimits[i] * factor;
            writeCellNumber(i, ColErrorLimits, limits,
                            withUnits(formatNumber(limits, DecimalFormat(decimals)), offsetUnits));
        }
        const double c = RootSensitivityCoefficient[i];
        if (std::fabs(c) > 1e7 || std::fabs(c) < 1e-7)
            RootSensitivityCoefficientFormat[i] = kExponentFormat;
        if (c != 0.0)
            writeCellNumber(i, ColCoefficient, c,
                            shownNumber(c, RootSensitivityCoefficientFormat[i]));
        const double component = std::fabs(c * u);
        if (component != 0.0)
            SS->setCellText(i, ColComponent,
                            withUnits(formatNumber(component, ShortestFormat(component, 0.001)),
                                      SUParameter.NominalUnits));
        const double mean = RootMeanValue[i] + RootCorrectionFactor[i];
        if (!(u == 0.0 && mean == 0.0))
            writeCellNumber(
                i, ColMean, mean,
                withUnits(shownNumber(mean, RootMeanValueFormat[i]), RootNominalUnits[i]));
        setIncluded(i, RootIncluded[i]);
        RootValues[i - 1] = mean;
    }
    UpdatingGrid = false;
    FillVariableNameList(1);
    ComputedParamBox->setText(shownNumber(UserComputedValue, UserComputedValueFormat));
    ComputedUnitsBox->setText(SUParameter.NominalUnits);
    ErrorUnitsBox->setText(SUParameter.OffsetUnits);
    txt_eqn_text->setTextRTF(UserParameterEquation);
    LoadedEquationText = txt_eqn_text->toPlainText();
    const double f = SUParameter.ToleranceUnitFactor == 0.0 ? 1.0 : SUParameter.ToleranceUnitFactor;
    showCombined(UserCombinedUncertainty * f, UserDegreesOfFreedom);
    SS->setChangeMade(false);
    GridFocusLeft = true;
    chkMeasSystem->setChecked(EquipmentListCount[1] != 0);
    LoadedCombinedUncertainty = snapshot_->tables.combinedUncertainty();
    setWindowTitle(WorksheetTitle(UserWorksheetLabels[2]));
}

void UserErrorWorksheet::TakeWorksheetSnapshot(int first, int last) {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    snapshot_->tables.takeRows(first, last);
    const int n = std::max(0, ::RootVariableCount);
    if (first == 1 && last >= n) {
        LoadedCoefficientEquations = QStringList();
        for (int i = 0; i <= n; ++i)
            LoadedCoefficientEquations.append(RootCoefficientEquations.value(i));
        return;
    }
    if (first < 1 || first > n)
        return;
    LoadedCoefficientEquations.resize(n + 1);
    for (int i = first; i <= std::min(last, n); ++i)
        LoadedCoefficientEquations[i] = RootCoefficientEquations.value(i);
}

void UserErrorWorksheet::RestoreWorksheetSnapshot() {
    if (!snapshot_)
        return;
    snapshot_->tables.restore();
    UserParameterEquation = LoadedParameterEquation;
}

void UserErrorWorksheet::DetectWorksheetChanges() {
    const auto changed = [this] {
        AnalysisChanged = true;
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
    if (std::fabs(UserCombinedUncertainty - LoadedCombinedUncertainty) >
        kCombinedUncertaintyTolerance)
        changed();
    const int last = LastFilledRow(SS, ColName);
    for (int i = 1; i <= last; ++i) {
        if (i >= LoadedCoefficientEquations.size() ||
            LoadedCoefficientEquations[i] != RootCoefficientEquations.value(i)) {
            changed();
            return;
        }
    }
    if ((EquipmentListCount[1] != 0) != snapshot_->tables.asMeasuringSystem())
        changed();
}

void UserErrorWorksheet::StoreResults() {
    const int r = CurrentErrorSource;
    toleranceFactor();
    UserParameterEquation = txt_eqn_text->TextRTF();
    const int n = filledRowCount();
    ::RootVariableCount = n;
    // The tables read from the grid start empty; every other one keeps its
    // values at the new row count.
    const auto fresh = [n](auto& list) {
        using List = std::remove_cvref_t<decltype(list)>;
        list = List(n + 1);
    };
    fresh(RootVariableNames);
    fresh(RootMeanValue);
    fresh(RootMeanValueFormat);
    fresh(RootErrorLimits);
    fresh(RootErrorLimitsFormat);
    fresh(RootConfidence);
    fresh(RootConfidenceFormat);
    fresh(RootStdUncertainty);
    fresh(RootStdUncertaintyFormat);
    fresh(RootSensitivityCoefficient);
    fresh(RootSensitivityCoefficientFormat);
    ResizeErrorSourceTables(gAnalysis, gSession, n);
    UserCorrelation.resizeKeep(n, n);
    for (int i = 1; i <= n; ++i) {
        if (RootOffsetUnitFactor[i] == 0.0)
            RootOffsetUnitFactor[i] = 1.0;
        const double factor = RootOffsetUnitFactor[i];
        RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
        const QString limits = SS->cellText(i, ColErrorLimits);
        RootErrorLimits[i] = cellNumber(i, ColErrorLimits) / factor;
        RootErrorLimitsFormat[i] =
            DecimalFormat(std::max(0, ControlDecimalPlaces(limits) + RootUnitDigitOffset[i]));
        if (!limits.trimmed().isEmpty())
            RootOffsetUnits[i] = cellUnits(i, ColErrorLimits);
        const QString confidence = SS->cellText(i, ColConfidence);
        RootConfidence[i] = cellNumber(i, ColConfidence);
        RootConfidenceFormat[i] = FormatLike(confidence);
        const QString u = SS->cellText(i, ColStdUncertainty);
        RootStdUncertainty[i] = cellNumber(i, ColStdUncertainty) / factor;
        RootStdUncertaintyFormat[i] = FormatLike(u);
        if (!u.trimmed().isEmpty() && RootOffsetUnits[i].trimmed().isEmpty())
            RootOffsetUnits[i] = cellUnits(i, ColStdUncertainty);
        RootSensitivityCoefficient[i] = cellNumber(i, ColCoefficient);
        RootSensitivityCoefficientFormat[i] = FormatLike(SS->cellText(i, ColCoefficient));
        const QString mean = SS->cellText(i, ColMean);
        RootMeanValue[i] = cellNumber(i, ColMean) - RootCorrectionFactor[i];
        RootMeanValueFormat[i] = FormatLike(mean);
        if (!mean.trimmed().isEmpty())
            RootNominalUnits[i] = cellUnits(i, ColMean);
        RootIncluded[i] = isIncluded(i);
    }
    if (SS->ChangeMade())
        AnalysisChanged = true;

    ComputeCombinedUncertainty();
    ErrorSourceStdUncertainty[r] = DisplayedCombinedUncertainty;
    // Student's t at many degrees of freedom takes a while.
    const bool slowT = UserDegreesOfFreedom > 250.0 && UserStudentsTApplies(UserDegreesOfFreedom);
    if (slowT)
        ui().setHourglass(true);
    const StoredRowChange change =
        StoreUserResultRow(r, DisplayedCombinedUncertainty, UserDegreesOfFreedom);
    if (slowT)
        ui().setHourglass(false);
    MainScreenView* view = mainView();
    if (view) {
        const int row = r + 1;
        view->setCellText(
            row, 3,
            rowUncertaintyText(ErrorSourceStdUncertainty[r], ErrorSourceStdUncertaintyFormat[r]));
        if (isFiniteDegreesOfFreedom(UserDegreesOfFreedom))
            view->setCellText(row, 6, formatNumber(UserDegreesOfFreedom, QStringLiteral("#,##0")));
        else
            view->setCellText(row, 6,
                              ErrorSourceStdUncertainty[r] > 0.0 ? kInfinitySign : QString());
        if (change.limitsChanged)
            view->setCellText(row, 5,
                              rowUncertaintyText(ErrorSourceLimits[r], ErrorSourceLimitsFormat[r]));
        if (change.confidenceChanged)
            view->setCellText(
                row, 4, formatNumber(ErrorSourceConfidence[r], ErrorSourceConfidenceFormat[r]));
    }
    runCombinedUncertainty(gAnalysis, gSession);
    UserComputedValueFormat = FormatLike(ComputedParamBox->text());
    AssignUncertaintyTypes(gAnalysis, gSession, 0, Screen::MainScreen);
    if (view) {
        view->setCellText(
            MainGrid::TotalRow, 3,
            formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
        view->setCellText(MainGrid::TotalRow, 2, ComponentUncertaintyType[12]);
    }
    CorrelationPairIndex[0] = 1;
    CorrelationPairIndex[1] = 2;
    EquipmentListCount[1] = chkMeasSystem->isChecked() ? -1 : 0;
    WorksheetChanged = false;
    DetectWorksheetChanges();
    if (EquipmentListCount[1] != 0 && WorksheetChanged)
        TransferResultToMeasuringParameter();
}

void UserErrorWorksheet::TransferResultToMeasuringParameter() {
    ui().setHourglass(true);
    const bool moved = TransferUserResultToMeasuringParameter();
    ui().setHourglass(false);
    MainScreenView* view = mainView();
    if (!view)
        return;
    view->setCellText(2, 5,
                      ErrorSourceLimits[1] < kInfiniteValue
                          ? rowUncertaintyText(ErrorSourceLimits[1], ErrorSourceLimitsFormat[1])
                          : QStringLiteral(" infinite"));
    const QString units =
        SUParameter.OffsetUnits.isEmpty() ? SUParameter.NominalUnits : SUParameter.OffsetUnits;
    view->showUnitHeadings(units);
    view->setCellText(2, 4, formatNumber(ErrorSourceConfidence[1], ErrorSourceConfidenceFormat[1]));
    view->setCellText(
        2, 3, rowUncertaintyText(ErrorSourceStdUncertainty[1], ErrorSourceStdUncertaintyFormat[1]));
    if (moved) {
        view->setTypeCellGreyed(12, true);
        view->setTypeCellGreyed(2, false);
    }
    view->setCellText(
        MainGrid::TotalRow, 3,
        formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
}

bool UserErrorWorksheet::storeAsOk() {
    ErrorFlag = false;
    StoreResults();
    ErrorSourceDefined[11] = true;
    ErrorFlag = false;
    UserResultTransfer[0] = false;
    DetectWorksheetChanges();
    const bool transfer = EquipmentListCount[1] != 0 && WorksheetChanged;
    if (transfer) {
        CurrentParameterKind = QStringLiteral("MTE");
        TemplateUpdateInProgress = true;
        SuppressDataMessages = true;
        CurrentScreen = Screen::MainScreen;
        MTEParameter.DisplayUnitOption = 1;
        MTEParameter.BiasUncertainty = UserCombinedUncertainty;
        TemplateParameter.DisplayUnitOption = 1;
        TemplateParameter.BiasUncertainty = UserCombinedUncertainty;
        TemplateParameter.StdUncertaintyEntered = true;
        MTEParameter.StdUncertaintyEntered = true;
        runMTEBias(gAnalysis, gSession);
        UserResultTransfer[0] = true;
        ErrorFlag = false;
    } else {
        if (MainScreenView* view = mainView())
            view->activateCell(3, CurrentErrorSource + 1);
        if (chkMeasSystem->isChecked())
            CurrentParameterKind = QStringLiteral("MTE");
    }
    ProcessStepDone.resize(std::max<qsizetype>(ProcessStepDone.size(), 10));
    ProcessStepDone[9] = ErrorSourceStdUncertainty[11] > 0.0 ? -1 : 0;
    return transfer;
}

void UserErrorWorksheet::mnu_Click(int index) {
    switch (index) {
        case 0: {
            // A cell being edited is committed first.
            SS->endEdit();
            if (!resultsComputed()) {
                // Once a root variable's worksheet was accepted, Cancel is no way out.
                MsgBox(QStringLiteral("The parameter value or its uncertainty could not be "
                                      "computed, so there is no result to report.  Correct the "
                                      "equation or the root variables") +
                           (mnu_Cancel->isEnabled() ? QStringLiteral(", or Cancel.")
                                                    : QStringLiteral(".")),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Compute Failure"));
                return;
            }
            GridFocusLeft = false;
            UserFormsOpen[0] = 0;
            storeAsOk();
            closeWorksheet(true);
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
            closeWorksheet(false);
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

void UserErrorWorksheet::closeWorksheet(bool accepted) {
    if (closing_)
        return;
    closing_ = true;
    UserFormsOpen[0] = 0;
    CurrentScreen = Screen::MainScreen;
    ErrorFlag = !accepted;
    SkipNextActivate = true;
    FormControlCommand = 11;
    if (ScreenHost* host = ScreenHost::active())
        ::CmdFormControl_Click(host->currentPage());
    SkipNextActivate = true;
    delete snapshot_;
    snapshot_ = nullptr;
    close();
}
