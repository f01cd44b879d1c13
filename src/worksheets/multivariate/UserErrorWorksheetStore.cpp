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

// Replaces a stored factor of 0 by 1 in the record itself, so later scaling by it is neutral.
// StoreResults calls it for that effect alone and ignores the returned value.
double toleranceFactor(ParameterRecord& subject) {
    if (subject.ToleranceUnitFactor == 0.0)
        subject.ToleranceUnitFactor = 1.0;
    return subject.ToleranceUnitFactor;
}

}  // namespace

// Copies the root variable tables into the grid and the result boxes, and records the loaded state
// that DetectWorksheetChanges later compares against. StoreResults is the way back, so a scaling
// or offset applied here has its inverse there, and the two must be changed together.
void UserErrorWorksheet::fillWorksheet() {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    grid_->setTracking(true);
    // Taken before the tables are resized and zero unit factors are replaced below, so that Cancel
    // brings back the values as they were on opening.
    TakeWorksheetSnapshot(1, root_.RootVariableCount);
    LoadedParameterEquation = root_.UserParameterEquation;
    grid_->forgetWritten();
    // A negative count becomes 0 and one above kGridRows is cut, so the loop stays within the
    // grid.
    const int n = std::min(std::max(0, root_.RootVariableCount), kGridRows);
    ResizeErrorSourceTables(p_.rows, n);
    evaluation_.PrepareEvaluationArrays(n);
    // Tells the grid's change handling that the writes below are the worksheet's own and not a
    // user's edits.
    state.UpdatingGrid = true;
    for (int i = 1; i <= n; ++i) {
        // The factor multiplies here and divides in StoreResults, so a 0 would blank the shown
        // values and later divide by zero.
        if (root_.RootOffsetUnitFactor[i] == 0.0)
            root_.RootOffsetUnitFactor[i] = 1.0;
        const double factor = root_.RootOffsetUnitFactor[i];
        const QString offsetUnits = root_.RootOffsetUnits[i];
        SS->setCellText(i, ColName, root_.RootVariableNames[i].trimmed());
        const double u = root_.RootStdUncertainty[i];
        // A zero leaves the cell blank. Otherwise the stored value is scaled to the offset units:
        // 0.002 with a factor of 1000 shows as 2. The number is passed beside its text, which may
        // be rounded.
        if (u != 0.0)
            grid_->writeCellNumber(
                i, ColStdUncertainty, u * factor,
                grid_->withUnits(grid_->shownNumber(u * factor, root_.RootStdUncertaintyFormat[i]),
                                 offsetUnits));
        if (root_.RootConfidence[i] != 0.0)
            grid_->writeCellNumber(
                i, ColConfidence, root_.RootConfidence[i],
                grid_->shownNumber(root_.RootConfidence[i], root_.RootConfidenceFormat[i]));
        if (root_.RootErrorLimits[i] != 0.0) {
            // The stored format counts decimals before scaling, so the digit offset is taken off:
            // 4 decimals with an offset of 3 show 1. StoreResults adds the offset back, and both
            // stop at 0.
            const int decimals = std::max(
                0, DecimalPlacesOf(root_.RootErrorLimitsFormat[i]) - root_.RootUnitDigitOffset[i]);
            const double limits = root_.RootErrorLimits[i] * factor;
            grid_->writeCellNumber(i, ColErrorLimits, limits,
                            grid_->withUnits(formatNumber(limits, DecimalFormat(decimals)), offsetUnits));
        }
        const double c = root_.RootSensitivityCoefficient[i];
        // Very large or very small coefficients switch to exponent form, as fixed decimals would
        // show them as long digit strings or zeros. 2.5e8 switches, while 3.2 keeps its stored
        // format.
        if (std::fabs(c) > 1e7 || std::fabs(c) < 1e-7)
            root_.RootSensitivityCoefficientFormat[i] = kExponentFormat;
        if (c != 0.0)
            grid_->writeCellNumber(
                i, ColCoefficient, c,
                grid_->shownNumber(c, root_.RootSensitivityCoefficientFormat[i]));
        // Uses the unscaled u, not u * factor, because the component is shown in the subject's
        // nominal units. A coefficient of -2 with u = 0.05 gives 0.1; the sign is dropped.
        const double component = std::fabs(c * u);
        if (component != 0.0)
            SS->setCellText(
                i, ColComponent,
                grid_->withUnits(formatNumber(component, ShortestFormat(component, 0.001)),
                                 p_.subjectParameter.NominalUnits));
        // The grid shows the corrected mean, so a stored 10.0 with a correction of 0.3 appears as
        // 10.3. The cell stays blank only if the uncertainty is zero too, so a true mean of 0 with
        // an uncertainty is still shown.
        const double mean = root_.RootMeanValue[i] + root_.RootCorrectionFactor[i];
        if (!(u == 0.0 && mean == 0.0))
            grid_->writeCellNumber(
                i, ColMean, mean,
                grid_->withUnits(grid_->shownNumber(mean, root_.RootMeanValueFormat[i]),
                                 root_.RootNominalUnits[i]));
        grid_->setIncluded(i, root_.RootIncluded[i]);
        // The evaluation values count from 0, so row 1 goes to index 0. The mean is set even when
        // its cell was left blank.
        evaluation_.values()[i - 1] = mean;
    }
    state.UpdatingGrid = false;
    gridEditor_->FillVariableNameList(1);
    ComputedParamBox->setText(
        grid_->shownNumber(root_.UserComputedValue, root_.UserComputedValueFormat));
    ComputedUnitsBox->setText(p_.subjectParameter.NominalUnits);
    ErrorUnitsBox->setText(p_.subjectParameter.OffsetUnits);
    txt_eqn_text->setTextRTF(root_.UserParameterEquation);
    // Read back from the box after the RTF is set, so the later comparison is between two plain
    // texts from the same control and formatting alone does not count as a change.
    LoadedEquationText = txt_eqn_text->toPlainText();
    const double f = p_.subjectParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : p_.subjectParameter.ToleranceUnitFactor;
    showCombined(root_.UserCombinedUncertainty * f, root_.UserDegreesOfFreedom);
    // Has to follow the grid writes above, or filling the worksheet could itself count as a
    // change.
    SS->setChangeMade(false);
    state.GridFocusLeft = true;
    chkMeasSystem->setChecked(p_.asMeasuringSystem != 0);
    LoadedCombinedUncertainty = snapshot_->tables.combinedUncertainty();
    setWindowTitle(WorksheetTitle(root_.UserWorksheetLabels[2]));
}

// Records rows first to last. A range covering all variables rebuilds the coefficient equation
// list, while a smaller one replaces just its own rows and leaves the other loaded equations as
// they were.
void UserErrorWorksheet::TakeWorksheetSnapshot(int first, int last) {
    if (!snapshot_)
        snapshot_ = new Snapshot();
    grid_->setTracking(true);
    snapshot_->tables.takeRows(snapshotParts(), first, last);
    const int n = std::max(0, root_.RootVariableCount);
    if (first == 1 && last >= n) {
        LoadedCoefficientEquations = QStringList();
        // Entry 0 is filled as well, so list indexes equal grid rows: 3 variables give 4 entries.
        // value(i) yields an empty string past the end of a shorter list.
        for (int i = 0; i <= n; ++i)
            LoadedCoefficientEquations.append(root_.RootCoefficientEquations.value(i));
        return;
    }
    if (first < 1 || first > n)
        return;
    // Resizing keeps the entries already there and adds empty ones if the variable count has
    // grown, so the assignments below stay in range.
    LoadedCoefficientEquations.resize(n + 1);
    for (int i = first; i <= std::min(last, n); ++i)
        LoadedCoefficientEquations[i] = root_.RootCoefficientEquations.value(i);
}

// Puts back the tables and, separately, the parameter equation. The snapshot itself is kept;
// closeWorksheet frees it.
void UserErrorWorksheet::RestoreWorksheetSnapshot() {
    if (!snapshot_)
        return;
    snapshot_->tables.restore(snapshotParts());
    root_.UserParameterEquation = LoadedParameterEquation;
}

// Only ever raises the two flags and never clears them, so a caller wanting a fresh answer resets
// WorksheetChanged first, as StoreResults does.
void UserErrorWorksheet::DetectWorksheetChanges() {
    const auto changed = [this] {
        p_.analysisChanged = true;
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
    // Compared with a tolerance, since recomputing the same inputs can differ in the last digits
    // of a double.
    if (std::fabs(root_.UserCombinedUncertainty - LoadedCombinedUncertainty) >
        kCombinedUncertaintyTolerance)
        changed();
    const int last = LastFilledRow(SS, ColName);
    for (int i = 1; i <= last; ++i) {
        // A filled row beyond the loaded list was added since loading and counts as a change.
        // Testing the size first also keeps the index on the next line in range.
        if (i >= LoadedCoefficientEquations.size() ||
            LoadedCoefficientEquations[i] != root_.RootCoefficientEquations.value(i)) {
            changed();
            return;
        }
    }
    // Both sides are reduced to yes or no, because the setting is stored as -1 or 0 and the test
    // is for on or off, not for the number.
    if ((p_.asMeasuringSystem != 0) != snapshot_->tables.asMeasuringSystem())
        changed();
}

// Reads the grid back into the tables, recomputes, then compares with the loaded state to fill the
// result. That order matters: the comparison uses the stored equation settings and the combined
// uncertainty, so it comes last.
UserDefinedResult UserErrorWorksheet::StoreResults() {
    const int r = p_.currentErrorSource;
    toleranceFactor(p_.subjectParameter);
    root_.UserParameterEquation = txt_eqn_text->TextRTF();
    const int n = grid_->filledRowCount();
    root_.RootVariableCount = n;
    // The tables read from the grid start empty; every other one keeps its
    // values at the new row count.
    const auto fresh = [n](auto& list) {
        using List = std::remove_cvref_t<decltype(list)>;
        // Sized n + 1 because rows are addressed from 1: 3 rows need indexes up to 3, and entry 0
        // is spare.
        list = List(n + 1);
    };
    fresh(root_.RootVariableNames);
    fresh(root_.RootMeanValue);
    fresh(root_.RootMeanValueFormat);
    fresh(root_.RootErrorLimits);
    fresh(root_.RootErrorLimitsFormat);
    fresh(root_.RootConfidence);
    fresh(root_.RootConfidenceFormat);
    fresh(root_.RootStdUncertainty);
    fresh(root_.RootStdUncertaintyFormat);
    fresh(root_.RootSensitivityCoefficient);
    fresh(root_.RootSensitivityCoefficientFormat);
    // Needed before the loop, which reads the unit factor, digit offset and correction of each
    // row, including rows added since loading.
    ResizeErrorSourceTables(p_.rows, n);
    root_.UserCorrelation.resizeKeep(n, n);
    for (int i = 1; i <= n; ++i) {
        if (root_.RootOffsetUnitFactor[i] == 0.0)
            root_.RootOffsetUnitFactor[i] = 1.0;
        const double factor = root_.RootOffsetUnitFactor[i];
        root_.RootVariableNames[i] = SS->cellText(i, ColName).trimmed();
        const QString limits = SS->cellText(i, ColErrorLimits);
        // Undoes the scaling of fillWorksheet: a shown 2 with a factor of 1000 is stored as 0.002.
        root_.RootErrorLimits[i] = grid_->cellNumber(i, ColErrorLimits) / factor;
        root_.RootErrorLimitsFormat[i] =
            DecimalFormat(std::max(0, ControlDecimalPlaces(limits) + root_.RootUnitDigitOffset[i]));
        // A blank cell carries no units, so the stored ones are kept rather than overwritten with
        // nothing.
        if (!limits.trimmed().isEmpty())
            root_.RootOffsetUnits[i] = grid_->cellUnits(i, ColErrorLimits);
        const QString confidence = SS->cellText(i, ColConfidence);
        root_.RootConfidence[i] = grid_->cellNumber(i, ColConfidence);
        root_.RootConfidenceFormat[i] = FormatLike(confidence);
        const QString u = SS->cellText(i, ColStdUncertainty);
        root_.RootStdUncertainty[i] = grid_->cellNumber(i, ColStdUncertainty) / factor;
        root_.RootStdUncertaintyFormat[i] = FormatLike(u);
        // The error limits cell comes first as the source of the offset units. The uncertainty
        // cell supplies them only when they are still empty.
        if (!u.trimmed().isEmpty() && root_.RootOffsetUnits[i].trimmed().isEmpty())
            root_.RootOffsetUnits[i] = grid_->cellUnits(i, ColStdUncertainty);
        root_.RootSensitivityCoefficient[i] = grid_->cellNumber(i, ColCoefficient);
        root_.RootSensitivityCoefficientFormat[i] = FormatLike(SS->cellText(i, ColCoefficient));
        const QString mean = SS->cellText(i, ColMean);
        // Takes off the correction that fillWorksheet added, so a shown 10.3 with a correction of
        // 0.3 is stored as 10.0. Without this the correction would build up with each opening and
        // OK.
        root_.RootMeanValue[i] = grid_->cellNumber(i, ColMean) - root_.RootCorrectionFactor[i];
        root_.RootMeanValueFormat[i] = FormatLike(mean);
        if (!mean.trimmed().isEmpty())
            root_.RootNominalUnits[i] = grid_->cellUnits(i, ColMean);
        root_.RootIncluded[i] = grid_->isIncluded(i);
    }
    if (SS->ChangeMade())
        p_.analysisChanged = true;

    // Placed after the loop, when the tables hold the grid's current values, and before
    // DetectWorksheetChanges, which looks at the combined uncertainty.
    ComputeCombinedUncertainty();
    root_.UserComputedValueFormat = FormatLike(ComputedParamBox->text());
    p_.correlationPairIndex[0] = 1;
    p_.correlationPairIndex[1] = 2;
    // Set before the change check, which compares it with the snapshot, so ticking or clearing the
    // box counts as a change by itself.
    p_.asMeasuringSystem = chkMeasSystem->isChecked() ? -1 : 0;
    // Cleared so that the flag read for the result below comes from this one comparison and not
    // from an earlier one.
    WorksheetChanged = false;
    DetectWorksheetChanges();
    UserDefinedResult result;
    result.errorSource = r;
    result.stdUncertainty = DisplayedCombinedUncertainty;
    result.degreesOfFreedom = root_.UserDegreesOfFreedom;
    // Needs both the box ticked and a change found: OK on an untouched worksheet gives false even
    // with the box ticked.
    result.toMeasuringParameter = p_.asMeasuringSystem != 0 && WorksheetChanged;
    return result;
}

// The error flag is cleared before storing and again after it, so neither an old failure nor one
// raised on the way outlasts an accepted result.
UserDefinedResult UserErrorWorksheet::storeAsOk() {
    p_.errorFlag = false;
    const UserDefinedResult result = StoreResults();
    p_.errorFlag = false;
    // Read by the bias worksheet that the main screen opens for the result.
    p_.userResultTransfer[0] = result.toMeasuringParameter;
    return result;
}

void UserErrorWorksheet::mnu_Click(int index) {
    switch (index) {
        case 0: {
            // A cell being edited is committed first.
            SS->endEdit();
            // Only included rows are put to the test. On failure the worksheet stays open with
            // nothing stored, so the user can go on editing.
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
            p_.userFormsOpen[0] = 0;
            // The argument is evaluated first, so the tables are fully stored before
            // closeWorksheet hands the result to its receiver.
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
            // Must come before closeWorksheet, which tells the receiver of the cancel and then
            // deletes the snapshot.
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

// An empty result means Cancel: it sets the error flag and calls onCancelled, while a result
// clears the flag and goes to onResult. A receiver that was not set is skipped.
void UserErrorWorksheet::closeWorksheet(std::optional<UserDefinedResult> result) {
    // Keeps a second call, for instance one made while a receiver is running, from reporting
    // twice.
    if (closing_)
        return;
    closing_ = true;
    p_.userFormsOpen[0] = 0;
    p_.currentScreen = Screen::MainScreen;
    p_.errorFlag = !result;
    p_.skipNextActivate = true;
    // A copy: the receiver may open another worksheet in this one's place.
    const UserWorksheetReceivers receivers = receivers_;
    if (result && receivers.onResult)
        receivers.onResult(*result);
    else if (!result && receivers.onCancelled)
        receivers.onCancelled();
    // Set again because a receiver can run other windows' code, which may have used up the first
    // setting.
    p_.skipNextActivate = true;
    // Freed only after the receivers have run. The null pointer makes a later restore do nothing
    // and lets a later snapshot allocate a new one.
    delete snapshot_;
    snapshot_ = nullptr;
    grid_->setTracking(false);
    close();
}
