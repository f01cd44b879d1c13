// The root-variable grid's events and entry checks: a typed standard
// uncertainty, confidence or limit derives the third of the three, and the
// tables follow the grid's filled rows.
#include <QComboBox>
#include <QPoint>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "core/ErrorSourceComputation.h"
#include "model/RootVariableRows.h"
#include "model/RootVariableTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/CommentWindow.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Turns edits in the root-variable grid into table updates and recomputed results. SS_LeaveCell
// notes the text of the cell being entered, and SS_CellChanged checks the new text, fits the
// tables to the filled rows, derives the dependent cells and then refreshes the totals. Refused
// entries go back to the noted text. UpdatingGrid marks the code's own cell writes and
// GridEditInProgress a bulk edit, so that neither is handled as typing.
bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Only lengthens the list, with default values, so entries already there keep their place and
// content. A list of 2 grown to 4 gains two; a list of 6 is left alone.
template <class List>
void growTo(List& list, qsizetype size) {
    while (list.size() < size)
        list.append(typename List::value_type{});
}

const QString kNotNumberTitle = QStringLiteral("Inappropriate Entry");
const QString kNameTitle = QStringLiteral("Inappropriate Variable Name");

}  // namespace

// Reports a refused entry and puts back the text the cell had when it was entered. CellTextOnEntry
// belongs to the active cell, so nothing is put back when another cell is active by the time the
// message closes.
void UserErrorWorksheet::refuseCell(int row, int column, const QString& text,
                                    const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
    if (SS->ActiveRow() == row && SS->ActiveCol() == column) {
        // Without the flag, this write would come back through SS_CellChanged as a new entry.
        UpdatingGrid = true;
        SS->setCellText(row, column, CellTextOnEntry);
        UpdatingGrid = false;
    }
}

// Derives the confidence from the limits and the standard uncertainty, leaving both as they are. A
// negative value is refused only when its own column is active, since refuseCell can restore only
// the active cell. Returns false on a refusal.
bool UserErrorWorksheet::ApplyErrorLimitEntry() {
    const int w = CurrentRow;
    const int e = SS->ActiveCol();
    const double L = grid_->cellNumber(w, ColErrorLimits);
    if (L < 0.0 && e == ColErrorLimits) {
        refuseCell(w, e, QStringLiteral("Limits must be greater than zero."),
                   QStringLiteral("Inappropriate Error Limits"));
        return false;
    }
    const double u = grid_->cellNumber(w, ColStdUncertainty);
    if (u < 0.0 && e == ColStdUncertainty) {
        refuseCell(w, e, QStringLiteral("Uncertainty must be greater than zero."),
                   QStringLiteral("Inappropriate Entry"));
        return false;
    }
    // If either value is zero or blank there is no confidence to compute; the 0 then clears the
    // confidence cell below.
    const double conf = L != 0.0 && u != 0.0 ? UserConfidenceFromLimits(
                                                   L, u, analysis_.RootDegreesOfFreedom.value(w))
                                             : 0.0;
    // Two places more than the finer of the two entries: counts of 1 and 2 decimal places give a
    // confidence with 4.
    const int digits = std::max(ControlDecimalPlaces(SS->cellText(w, ColErrorLimits)),
                                ControlDecimalPlaces(SS->cellText(w, ColStdUncertainty))) +
                       2;
    UpdatingGrid = true;
    if (conf > 0.0)
        grid_->writeCellNumber(w, ColConfidence, conf, formatNumber(conf, DecimalFormat(digits)));
    else
        SS->setCellText(w, ColConfidence, QString());
    UpdatingGrid = false;
    return true;
}

// Derives the limits from the standard uncertainty and the confidence, as uncertainty times
// coverage factor: 0.5 with a factor of 2 gives limits of 1. A zero in either one clears the
// limits. The result takes its number format and its units from the uncertainty cell.
bool UserErrorWorksheet::ApplyUncertaintyEntry() {
    const int w = CurrentRow;
    const QString uText = SS->cellText(w, ColStdUncertainty);
    const double u = grid_->cellNumber(w, ColStdUncertainty);
    if (u < 0.0) {
        refuseCell(w, ColStdUncertainty, QStringLiteral("Uncertainty must be greater than zero."),
                   QStringLiteral("Inappropriate Entry"));
        return false;
    }
    const double conf = grid_->cellNumber(w, ColConfidence);
    if (conf < 0.0 || conf > 100.0) {
        refuseCell(w, ColConfidence, QStringLiteral("Confidence must be between zero and 100."),
                   QStringLiteral("Inappropriate Confidence Level"));
        return false;
    }
    const QString fmt = FormatLike(uText);
    const double L = u == 0.0 || conf == 0.0
                         ? 0.0
                         : u * UserCoverageFactor(conf, analysis_.RootDegreesOfFreedom.value(w));
    UpdatingGrid = true;
    if (L > 0.0)
        grid_->writeCellNumber(w, ColErrorLimits, L,
                        WithUnits(formatNumber(L, fmt), grid_->cellUnits(w, ColStdUncertainty)));
    else
        SS->setCellText(w, ColErrorLimits, QString());
    UpdatingGrid = false;
    return true;
}

// The reverse of ApplyUncertaintyEntry: the limits divided by the coverage factor give the
// standard uncertainty, so limits of 3 with a factor of 2 give 1.5. It then refreshes the row's
// component, which depends on that uncertainty.
bool UserErrorWorksheet::ApplyConfidenceLimitEntry() {
    const int w = CurrentRow;
    // The row may lie below the filled rows, as when a gap is left; the tables must reach it
    // before they are indexed by it.
    ResizeErrorSourceTables(analysis_, session_, std::max(grid_->filledRowCount(), w));
    const QString lText = SS->cellText(w, ColErrorLimits);
    const double L = grid_->cellNumber(w, ColErrorLimits);
    if (L < 0.0) {
        refuseCell(w, ColErrorLimits, QStringLiteral("Limits must be greater than zero."),
                   QStringLiteral("Inappropriate Confidence Limits"));
        return false;
    }
    const double conf = grid_->cellNumber(w, ColConfidence);
    if (conf < 0.0 || conf > 100.0) {
        refuseCell(w, ColConfidence, QStringLiteral("Confidence must be between zero and 100."),
                   QStringLiteral("Inappropriate Confidence Level"));
        return false;
    }
    // With only one of the two known, the uncertainty already in the row is left as it is.
    if (conf == 0.0 || L == 0.0)
        return true;
    const double u = L / UserCoverageFactor(conf, analysis_.RootDegreesOfFreedom.value(w));
    // The uncertainty is shown with at least as many decimals as the limits, and never fewer than
    // one.
    const int dl = std::max<int>(1, ControlDecimalPlaces(lText));
    const QString fmt = DecimalFormat(std::max<int>(DecimalPlacesOf(ShortestFormat(u, 0.01)), dl));
    UpdatingGrid = true;
    // A coverage factor of zero would make the quotient infinite; such a result clears both cells
    // instead of being shown.
    if (u > 0.0 && std::isfinite(u)) {
        grid_->writeCellNumber(w, ColStdUncertainty, u,
                        WithUnits(formatNumber(u, fmt), grid_->cellUnits(w, ColErrorLimits)));
        // The factor divides the component below, so an unset zero becomes 1, which leaves the
        // value unscaled.
        if (analysis_.RootOffsetUnitFactor[w] == 0.0)
            analysis_.RootOffsetUnitFactor[w] = 1.0;
        // A coefficient of -2, an uncertainty of 0.5 and a factor of 1 give -1. The cell shows the
        // magnitude, 1, and stays blank for zero.
        const double comp = grid_->cellNumber(w, ColCoefficient) * u / analysis_.RootOffsetUnitFactor[w];
        SS->setCellText(w, ColComponent,
                        comp != 0.0
                            ? WithUnits(formatNumber(std::fabs(comp), ShortestFormat(comp, 0.001)),
                                        analysis_.SUParameter.NominalUnits)
                            : QString());
    } else {
        SS->setCellText(w, ColStdUncertainty, QString());
        SS->setCellText(w, ColComponent, QString());
    }
    UpdatingGrid = false;
    return true;
}

// Brings the tables and RootVariableCount into line with the grid's filled rows, adding or
// removing at the end. Going from 5 rows to 3 deletes 2 from row 4; going from 3 to 5 inserts 2 at
// row 4. Callers run it before they index the tables by row.
void UserErrorWorksheet::followFilledRows(int row) {
    const int n = grid_->filledRowCount();
    if (n < analysis_.RootVariableCount) {
        const int old = analysis_.RootVariableCount;
        analysis_.RootVariableCount = n;
        DeleteErrorSourceRows(analysis_, session_, n + 1, old - n, old);
    } else if (n > analysis_.RootVariableCount) {
        InsertErrorSourceRows(analysis_, session_, analysis_.RootVariableCount + 1,
                              n - analysis_.RootVariableCount, analysis_.RootVariableCount);
        analysis_.RootVariableCount = n;
    }
    ResizeErrorSourceTables(analysis_, session_, analysis_.RootVariableCount);
    analysis_.UserCorrelation.resizeKeep(analysis_.RootVariableCount, analysis_.RootVariableCount);
    // The edited row can lie past the count, and its value and include flag still need a place.
    const int k = std::max(analysis_.RootVariableCount, row);
    RootValues.resize(k);
    RootIncludeFlags.resize(k);
}

// Handles one committed cell: refusal check, table sizes, the row's derived cells, then the
// parameter value and the combined uncertainty. The include column is left to SS_InclClicked.
// Steps that return early skip the recomputation at the end.
void UserErrorWorksheet::SS_CellChanged(int column, int row) {
    if (FormLoading || GridEditInProgress || UpdatingGrid || column == ColIncl || row < 1)
        return;
    session_.UserEdited = false;
    CurrentRow = row;
    CurrentColumn = column;
    const int m = column;
    const QString text = SS->cellText(row, column);
    // An entry that cannot be taken changes nothing.
    if (const QString refusal = grid_->EntryRefusal(column, text); !refusal.isEmpty()) {
        refuseCell(row, column, refusal, column == ColName ? kNameTitle : kNotNumberTitle);
        return;
    }
    if (column == ColName) {
        UpdatingGrid = true;
        SS->setCellText(row, column, text.trimmed());
        UpdatingGrid = false;
    }
    // Must come before the row is stored: a name typed in the first free row raises the count, and
    // only then does the row pass the checks against it.
    followFilledRows(row);
    if (column == ColName) {
        if (row <= analysis_.RootVariableCount)
            analysis_.RootVariableNames[row] = text.trimmed();
        FillVariableNameList(row);
    }
    const int w = CurrentRow;
    // A row left empty has nothing to derive.
    if (m >= ColStdUncertainty && m <= ColCoefficient && w <= analysis_.RootVariableCount) {
        // Such a row's uncertainty belongs to the error-source worksheet, so a typed one is put
        // back. Confidence and limits still derive each other, but the branch never calls
        // ApplyConfidenceLimitEntry, which would overwrite the uncertainty.
        if (HasStdDeviation(w)) {
            if (m == ColStdUncertainty) {
                MsgBox(QStringLiteral("To modify the uncertainty, use the Error Source Uncertainty "
                                      "Worksheet."),
                       MsgButtons::OK, MsgIcon::None);
                UpdatingGrid = true;
                SS->setCellText(w, ColStdUncertainty, CellTextOnEntry);
                UpdatingGrid = false;
                return;
            }
            if (m == ColConfidence)
                ApplyUncertaintyEntry();
            else if (m == ColErrorLimits)
                ApplyErrorLimitEntry();
        } else if (m == ColErrorLimits) {
            // Cleared limits derive nothing. Noting the text here matters because the return skips
            // the same step at the end.
            if (grid_->cellNumber(w, ColErrorLimits) == 0.0) {
                session_.RootVariableFlags[w] = false;
                CellTextOnEntry = SS->cellText(row, column);
                return;
            }
            // The flag records that the limits were entered, not derived. A confidence typed later
            // then keeps them and computes the uncertainty; typing an uncertainty resets the flag,
            // and the confidence then computes the limits.
            session_.RootVariableFlags[w] = true;
            if (!isBlank(SS->cellText(w, ColConfidence)))
                ApplyConfidenceLimitEntry();
            else
                ApplyErrorLimitEntry();
        } else if (m == ColStdUncertainty) {
            session_.RootVariableFlags[w] = false;
            if (!isBlank(SS->cellText(w, ColConfidence)))
                ApplyUncertaintyEntry();
            else if (!isBlank(SS->cellText(w, ColErrorLimits)))
                ApplyErrorLimitEntry();
        } else if (m == ColConfidence) {
            // A blank or zero confidence leaves the uncertainty and the limits as they stand.
            if (grid_->cellNumber(w, ColConfidence) == 0.0) {
                CellTextOnEntry = SS->cellText(row, column);
                return;
            }
            if (session_.RootVariableFlags[w])
                ApplyConfidenceLimitEntry();
            else
                ApplyUncertaintyEntry();
        }
    }
    // A new name or mean can change what the equation evaluates to, so the parameter value and the
    // coefficients are computed again.
    if ((m == ColName || m == ColMean) && row <= analysis_.RootVariableCount) {
        analysis_.RootVariableNames[row] = SS->cellText(row, ColName).trimmed();
        const double v = grid_->cellNumber(row, ColMean);
        growTo(RootValues, row);
        // RootValues counts from 0 while the analysis tables are indexed by the row itself, so row
        // 3 is element 2 here.
        RootValues[row - 1] = v;
        // The grid shows the corrected mean and the table keeps it without the correction: 10
        // shown with a correction of 0.5 is stored as 9.5.
        analysis_.RootMeanValue[row] = v - analysis_.RootCorrectionFactor[row];
        ComputeParameterValue();
        EvaluateCoefficientEquations();
    }
    if (m >= ColStdUncertainty && m <= ColCoefficient)
        ComputeCombinedUncertainty();
    if (column == ColName)
        MarkVariablesNotInEquation(txt_eqn_text->toPlainText().trimmed());
    // The cell stays current after Enter: its next refused entry goes back
    // to what was accepted now.
    CellTextOnEntry = SS->cellText(row, column);
}

// Runs as the current cell moves: notes the new cell's text for a later refusal, makes its row and
// column current, and shows the row's description and comment in the status bar. With no new row,
// the row being left stays current.
void UserErrorWorksheet::SS_LeaveCell(int row, int column, int newRow, int newColumn) {
    if (newRow <= 0) {
        CurrentRow = row;
        return;
    }
    if (newColumn >= 1 && newColumn < ColIncl) {
        // A cell just entered is left again by the arrows.
        SS->setArrowsExitEditMode(true);
        CellTextOnEntry = SS->cellText(newRow, newColumn);
    }
    CurrentRow = newRow;
    CurrentColumn = newColumn;
    (void)column;
    // Rows past the last root variable have no description or comment to look up, so only the row
    // number is shown.
    if (newRow > analysis_.RootVariableCount) {
        sb->showMessage(QStringLiteral(" Root Variables Data Table Row %1  ").arg(newRow));
        sbComment->clear();
        return;
    }
    const QString description = analysis_.RootVariableDescriptions.value(newRow).trimmed();
    sb->showMessage(description.isEmpty()
                        ? QStringLiteral(" Root Variables Data Table Row %1  ").arg(newRow)
                        : QStringLiteral(" Root Variable %1 - ").arg(newRow) + description +
                              QStringLiteral("  "));
    const QString comment = analysis_.RootVariableComments.value(newRow).trimmed();
    sbComment->setText(comment.isEmpty()
                           ? QString()
                           : QLatin1Char(' ') + StripLineEnd(comment) + QLatin1Char(' '));
}

void UserErrorWorksheet::SS_CellClicked(int column, int row) {
    if (GridEditInProgress)
        return;
    if (row <= 0) {
        CurrentRow = row;
        return;
    }
    // The grid took the focus from elsewhere without a cell of its own: the
    // row stays the one the coefficient selector shows.
    if (SuppressVariableSelect && GridFocusLeft) {
        SuppressVariableSelect = false;
        if (cbo_VariableName->count() > 0) {
            // The selector counts from 0 and the grid rows from 1: index 2 is row 3.
            CurrentRow = cbo_VariableName->currentIndex() + 1;
            return;
        }
    }
    CurrentRow = row;
    (void)column;
}

// Without an active cell the grid has no row of its own to offer; the flag tells SS_CellClicked to
// use the selector's row instead.
void UserErrorWorksheet::SS_GotFocus() {
    // The coefficient box commits on its own focus-out, before this.
    if (SS->ActiveCol() < 1 || SS->ActiveRow() < 1)
        SuppressVariableSelect = true;
    UpdateEditMenu();
    BuildToolbar();
}

// Settles the tables when the grid is left, and sets GridFocusLeft, which SS_CellClicked needs
// before it will follow the selector.
void UserErrorWorksheet::SS_LostFocus() {
    SuppressVariableSelect = false;
    GridFocusLeft = true;
    const int n = grid_->filledRowCount();
    // Rows index these lists directly, so row n needs n + 1 elements: 4 variables take 5.
    growTo(analysis_.RootVariableNames, n + 1);
    growTo(analysis_.RootCoefficientEquations, n + 1);
    growTo(analysis_.RootVariableDescriptions, n + 1);
    analysis_.RootVariableCount = n;
    sb->clearMessage();
    sbComment->clear();
    HideGridEditItems();
    BuildToolbar();
}

void UserErrorWorksheet::SS_RightClick(int row, const QPoint& globalPosition) {
    // A row without a root variable has no comment to keep.
    if (row < 1 || row > analysis_.RootVariableCount)
        return;
    analysis_.CurrentRootVariable = row;
    // The comment window's position is kept in twips: at 15 twips per pixel, 200 pixels become
    // 3000.
    session_.CommentFormLeft = globalPosition.x() * session_.TwipsPerPixelX;
    session_.CommentFormTop = globalPosition.y() * session_.TwipsPerPixelY;
    session_.CommentContext = QStringLiteral("User");
    ShowCommentWindow(analysis_, session_, this);
    // Entering the same row again makes it current and rebuilds the status bar text from its
    // description and comment.
    SS_LeaveCell(row, CurrentColumn, row, CurrentColumn);
}

void UserErrorWorksheet::SS_InclClicked(int row) {
    if (UpdatingGrid || FormLoading || GridEditInProgress || row < 1)
        return;
    // The toggle takes the row into or out of the value and the combination.
    analysis_.UserParameterEquation = txt_eqn_text->TextRTF();
    MarkVariablesNotInEquation(txt_eqn_text->toPlainText().trimmed());
    mnu_Autocalc_Click();
}

// Delete in a cell that is not being edited asks whether to remove the variable or only the
// contents. Other keys, and Delete inside an open editor, count as typing.
void UserErrorWorksheet::SS_KeyDown(int key) {
    if (GridEditInProgress)
        return;
    SuppressVariableSelect = false;
    const int c = SS->ActiveCol();
    if (c < ColName || c > ColMean)
        return;
    if (key != Qt::Key_Delete || SS->activeLineEditor()) {
        // A typed cell keeps the arrows inside its text.
        SS->setArrowsExitEditMode(false);
        return;
    }
    const MsgAnswer answer = MsgBox(
        QStringLiteral("Are you sure you want to delete the selected root variable?\r\n"
                       "If so, click Yes.\r\n\r\n"
                       "Click No to delete only the contents of the selected cell or cells.  "
                       "Click Cancel to cancel the delete."),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Delete Variable"), 1);
    if (answer == MsgAnswer::Yes) {
        DeleteRootVariables();
        mnu_Autocalc_Click();
        return;
    }
    if (answer != MsgAnswer::No)
        return;
    // Clearing several cells would otherwise run SS_CellChanged for them one by one, with tables
    // that do not yet match the grid. The flag holds that back, and the two calls after it fit the
    // tables first and then recompute the rows.
    GridEditInProgress = true;
    SpreadsheetEdit(SS, QStringLiteral("Delete"));
    GridEditInProgress = false;
    followFilledRows(SS->ActiveRow());
    RecomputeAllRows();
}
