/*
 * Keeps the root variables grid, the root variable tables and the cells derived from one another
 * in step while the user types, moves, clicks and deletes. A typed cell arrives in SS_CellChanged,
 * which refuses what cannot be taken, fits the tables to the filled rows, derives the row's other
 * cells and then signals which kind of input changed. The code's own writes are bracketed by
 * state_.UpdatingGrid so that they are not handled as typing. The Apply methods take their row
 * from state_.CurrentRow, which has to be set first, and SS_LeaveCell records the text that a
 * refused entry goes back to.
 */
#include "worksheets/multivariate/RootVariableGridEditor.h"

#include <QAction>
#include <QComboBox>
#include <QPoint>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

#include "core/EquationEvaluator.h"
#include "core/ErrorSourceComputation.h"
#include "core/PartialDerivative.h"
#include "core/TemplateIdentification.h"
#include "model/RootVariableRows.h"
#include "model/RootVariableTables.h"
#include "model/analysis/RootVariableTables.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/ToolWindows.h"
#include "worksheets/multivariate/RootVariableGridPanel.h"
#include "worksheets/multivariate/UserEquationBoxes.h"
#include "worksheets/multivariate/UserErrorEvaluation.h"
#include "worksheets/multivariate/UserErrorResults.h"
#include "worksheets/multivariate/UserWorksheetState.h"

using enum RootVariableGridPanel::Column;

namespace {

// White space alone counts as blank, so a confidence cell holding only spaces is treated as not
// given.
bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// A coefficient equation's value; its format for 0 is the exponent one,
// which would show ".000E+0".
QString coefficientText(double value, const QString& format) {
    // Negative zero equals 0.0 as well, so it too is shown as a plain "0" without a sign.
    return value == 0.0 ? QStringLiteral("0") : formatNumber(value, format);
}

const QString kNotNumberTitle = QStringLiteral("Inappropriate Entry");
const QString kNameTitle = QStringLiteral("Inappropriate Variable Name");

}  // namespace

RootVariableGridEditor::RootVariableGridEditor(const RootVariableGridEditorParts& parts,
                                               ToolWindows& tools, UserWorksheetState& state,
                                               RootVariableGridPanel& grid,
                                               UserErrorEvaluation& evaluation,
                                               RichTextBox* equationBox, QComboBox* variableNames,
                                               QStatusBar* statusBar, QLabel* statusComment,
                                               GridEditItems editItems, QObject* parent)
    : QObject(parent),
      p_(parts),
      root_(parts.rows.root),
      tools_(tools),
      state_(state),
      grid_(&grid),
      evaluation_(evaluation),
      equationBox_(equationBox),
      variableNames_(variableNames),
      sb(statusBar),
      sbComment(statusComment),
      editItems_(editItems),
      SS(grid.grid()) {
    // The handlers differ in argument order: changes and clicks bring the column first, while
    // leaving a cell brings the row first.
    connect(grid_, &RootVariableGridPanel::cellChanged, this,
            [this](int column, int row) { SS_CellChanged(column, row); });
    connect(grid_, &RootVariableGridPanel::inclClicked, this,
            [this](int row) { SS_InclClicked(row); });
    connect(grid_, &RootVariableGridPanel::cellLeft, this,
            [this](int row, int column, int newRow, int newColumn) {
                SS_LeaveCell(row, column, newRow, newColumn);
            });
    connect(grid_, &RootVariableGridPanel::cellClicked, this,
            [this](int column, int row) { SS_CellClicked(column, row); });
}

// Returns an empty text when the number may be taken. Both the number itself and the product it
// forms with its partner in the row are tested, because two numbers can pass alone and fail
// together: 1E100 times 1E100 is 1E200, whose square, 1E400, no double can hold.
QString RootVariableGridEditor::tooLargeRefusal(int row, int column, const QString& text) const {
    if (column != ColStdUncertainty && column != ColErrorLimits && column != ColCoefficient)
        return {};
    const double v = grid_->cellNumber(row, column);
    if (SquareOverflows(v))
        return TooLargeNumberRefusal(text.trimmed());
    // The component the row adds: its uncertainty (or limits) times the coefficient.
    const double other = grid_->cellNumber(row, column == ColCoefficient ? ColStdUncertainty
                                                                          : ColCoefficient);
    // An uncertainty or a limit is paired with the coefficient, and a coefficient with the
    // uncertainty. The typed text is only quoted in the message; the test uses the cell's number.
    return SquareOverflows(v * other) ? TooLargeTermRefusal(text.trimmed()) : QString();
}

void RootVariableGridEditor::refuseCell(int row, int column, const QString& text,
                                    const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
    // CellTextOnEntry holds the text of one cell, the active one. Put back anywhere else, it would
    // overwrite a cell with another cell's text, so a refusal that concerns an inactive cell shows
    // only the message.
    if (SS->ActiveRow() == row && SS->ActiveCol() == column) {
        // Without the flag, putting the old text back would run SS_CellChanged again from within
        // the refusal.
        state_.UpdatingGrid = true;
        SS->setCellText(row, column, state_.CellTextOnEntry);
        state_.UpdatingGrid = false;
    }
}

// Derives the confidence from the limits and the uncertainty of the current row. False means that
// a negative entry was refused and nothing was derived; a negative number is refused only in the
// column being edited.
bool RootVariableGridEditor::ApplyErrorLimitEntry() {
    const int w = state_.CurrentRow;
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
    // Limits or an uncertainty of zero determine no confidence, so the result is 0 and the
    // confidence cell is emptied below.
    const double conf = L != 0.0 && u != 0.0
                            ? UserConfidenceFromLimits(L, u, root_.RootDegreesOfFreedom.value(w))
                            : 0.0;
    // The confidence gets two decimals more than the more precise of its two sources: with 2
    // places in the limits and 1 in the uncertainty, max(2, 1) + 2 asks for 4.
    const int digits = std::max(ControlDecimalPlaces(SS->cellText(w, ColErrorLimits)),
                                ControlDecimalPlaces(SS->cellText(w, ColStdUncertainty))) +
                       2;
    state_.UpdatingGrid = true;
    if (conf > 0.0)
        grid_->writeCellNumber(w, ColConfidence, conf, formatNumber(conf, DecimalFormat(digits)));
    else
        SS->setCellText(w, ColConfidence, QString());
    state_.UpdatingGrid = false;
    return true;
}

// The checks shared by the two directions of the calculation. No value means that the user has
// already been told, so the caller just stops. Zero passes in both cells and is left to the
// caller, as each one treats it differently.
std::optional<std::pair<double, double>> RootVariableGridEditor::entryAndConfidence(int row,
                                                                                   int column) {
    const double value = grid_->cellNumber(row, column);
    if (value < 0.0) {
        if (column == ColStdUncertainty)
            refuseCell(row, column, QStringLiteral("Uncertainty must be greater than zero."),
                       QStringLiteral("Inappropriate Entry"));
        else
            refuseCell(row, column, QStringLiteral("Limits must be greater than zero."),
                       QStringLiteral("Inappropriate Confidence Limits"));
        return std::nullopt;
    }
    const double conf = grid_->cellNumber(row, ColConfidence);
    // Both ends of the range are accepted: 0 and 100 pass, -1 and 101 do not.
    if (conf < 0.0 || conf > 100.0) {
        refuseCell(row, ColConfidence, QStringLiteral("Confidence must be between zero and 100."),
                   QStringLiteral("Inappropriate Confidence Level"));
        return std::nullopt;
    }
    return std::pair{value, conf};
}

// Derives the limits from the uncertainty and the confidence: with a coverage factor of 1.96, an
// uncertainty of 2 gives limits of 3.92. ApplyConfidenceLimitEntry works the other way round.
bool RootVariableGridEditor::ApplyUncertaintyEntry() {
    const int w = state_.CurrentRow;
    const QString uText = SS->cellText(w, ColStdUncertainty);
    const auto entries = entryAndConfidence(w, ColStdUncertainty);
    if (!entries)
        return false;
    const auto [u, conf] = *entries;
    // The limits take their number format from the uncertainty as typed, and further down its
    // units too, so the two cells read alike.
    const QString fmt = FormatLike(uText);
    // With nothing to multiply, or no confidence, the coverage factor is not asked for; the limits
    // become 0 and their cell is emptied.
    const double L = u == 0.0 || conf == 0.0
                         ? 0.0
                         : u * UserCoverageFactor(conf, root_.RootDegreesOfFreedom.value(w));
    state_.UpdatingGrid = true;
    if (L > 0.0)
        grid_->writeCellNumber(w, ColErrorLimits, L,
                        WithUnits(formatNumber(L, fmt), grid_->cellUnits(w, ColStdUncertainty)));
    else
        SS->setCellText(w, ColErrorLimits, QString());
    state_.UpdatingGrid = false;
    return true;
}

// Derives the uncertainty from the limits and the confidence, then the row's component from the
// new uncertainty. With a coverage factor of 1.96, limits of 3.92 give 2; a coefficient of -3 and
// an offset unit factor of 1 then give a component of -6, shown as 6.
bool RootVariableGridEditor::ApplyConfidenceLimitEntry() {
    const int w = state_.CurrentRow;
    // The current row can lie below the last filled one, and it is used as an index into the
    // tables further down, so they are sized for whichever is larger.
    ResizeErrorSourceTables(p_.rows, std::max(grid_->filledRowCount(), w));
    const QString lText = SS->cellText(w, ColErrorLimits);
    const auto entries = entryAndConfidence(w, ColErrorLimits);
    if (!entries)
        return false;
    const auto [L, conf] = *entries;
    // Unlike in ApplyUncertaintyEntry, a zero here leaves the derived cells as they are and still
    // counts as success.
    if (conf == 0.0 || L == 0.0)
        return true;
    const double u = L / UserCoverageFactor(conf, root_.RootDegreesOfFreedom.value(w));
    const int dl = std::max<int>(1, ControlDecimalPlaces(lText));
    // The uncertainty shows at least as many decimals as the typed limits, and more when its own
    // shortest format needs them: 3 places against 2 gives 3.
    const QString fmt = DecimalFormat(std::max<int>(DecimalPlacesOf(ShortestFormat(u, 0.01)), dl));
    state_.UpdatingGrid = true;
    // The division can yield infinity or no number at all. Such a result is not written; the
    // uncertainty and the component are emptied together, so that no old component stays beside an
    // empty uncertainty.
    if (u > 0.0 && std::isfinite(u)) {
        grid_->writeCellNumber(w, ColStdUncertainty, u,
                        WithUnits(formatNumber(u, fmt), grid_->cellUnits(w, ColErrorLimits)));
        // A factor of 0 stands for one not set: it is stored as 1, which also keeps the division
        // below from dividing by zero.
        if (root_.RootOffsetUnitFactor[w] == 0.0)
            root_.RootOffsetUnitFactor[w] = 1.0;
        const double comp =
            grid_->cellNumber(w, ColCoefficient) * u / root_.RootOffsetUnitFactor[w];
        // Only the size of the component is shown, whatever the sign of the coefficient, and a
        // component of zero leaves the cell empty.
        SS->setCellText(w, ColComponent,
                        comp != 0.0
                            ? WithUnits(formatNumber(std::fabs(comp), ShortestFormat(comp, 0.001)),
                                        p_.subjectUnits)
                            : QString());
    } else {
        SS->setCellText(w, ColStdUncertainty, QString());
        SS->setCellText(w, ColComponent, QString());
    }
    state_.UpdatingGrid = false;
    return true;
}

// Fits the tables to the number of filled rows by adding or removing at their end. With 5
// variables and 3 filled rows, 2 table rows are deleted from row 4 on; with 6 filled rows, 1 is
// inserted at row 6.
void RootVariableGridEditor::followFilledRows(int row) {
    const int n = grid_->filledRowCount();
    if (n < root_.RootVariableCount) {
        // The old count is kept because the deletion needs it after RootVariableCount has been
        // lowered; the insertion below reads the old count directly and raises it afterwards.
        const int old = root_.RootVariableCount;
        root_.RootVariableCount = n;
        DeleteErrorSourceRows(p_.rows, n + 1, old - n, old);
    } else if (n > root_.RootVariableCount) {
        InsertErrorSourceRows(p_.rows, root_.RootVariableCount + 1, n - root_.RootVariableCount,
                              root_.RootVariableCount);
        root_.RootVariableCount = n;
    }
    ResizeErrorSourceTables(p_.rows, root_.RootVariableCount);
    root_.UserCorrelation.resizeKeep(root_.RootVariableCount, root_.RootVariableCount);
    // The edited row may lie past the last variable; the values and include flags still get a
    // place for it.
    const int k = std::max(root_.RootVariableCount, row);
    evaluation_.values().resize(k);
    evaluation_.includeFlags().resize(k);
}

// Handles one typed cell. All refusals come before the first change to the tables, and the tables
// are resized before anything is stored under the row's index. An entry that is taken becomes the
// new CellTextOnEntry.
void RootVariableGridEditor::SS_CellChanged(int column, int row) {
    // Bulk edits, loading and the code's own writes are ignored here. The include column is too,
    // since its toggles arrive through SS_InclClicked.
    if (state_.FormLoading || state_.GridEditInProgress || state_.UpdatingGrid || column == ColIncl || row < 1)
        return;
    p_.userEdited = false;
    state_.CurrentRow = row;
    state_.CurrentColumn = column;
    const int m = column;
    const QString text = SS->cellText(row, column);
    // An entry that cannot be taken changes nothing.
    if (const QString refusal = grid_->EntryRefusal(column, text); !refusal.isEmpty()) {
        refuseCell(row, column, refusal, column == ColName ? kNameTitle : kNotNumberTitle);
        return;
    }
    if (const QString refusal = tooLargeRefusal(row, column, text); !refusal.isEmpty()) {
        refuseCell(row, column, refusal, kTypedNumberRefusalTitle);
        return;
    }
    if (column == ColName) {
        // The equations know one variable by a name, in any letter case: a
        // second row of it would silently take the first one's place.
        const QString name = text.trimmed();
        // An empty name is not compared, so several rows may be nameless at once.
        for (int r = 1; r <= grid_->lastNamedRow() && !name.isEmpty(); ++r) {
            if (r != row &&
                SS->cellText(r, ColName).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                refuseCell(row, column,
                           QStringLiteral("\"%1\" already names root variable %2: each root "
                                          "variable needs a name of its own.")
                               .arg(name)
                               .arg(r),
                           kNameTitle);
                return;
            }
        }
        state_.UpdatingGrid = true;
        SS->setCellText(row, column, name);
        state_.UpdatingGrid = false;
    }
    followFilledRows(row);
    if (column == ColName) {
        // After the resizing the row can lie past the count, where the tables keep no name for it.
        if (row <= root_.RootVariableCount)
            root_.RootVariableNames[row] = text.trimmed();
        FillVariableNameList(row);
    }
    const int w = state_.CurrentRow;
    // A row left empty has nothing to derive.
    if (m >= ColStdUncertainty && m <= ColCoefficient && w <= root_.RootVariableCount) {
        // Sample statistics fix the uncertainty, so typing over it is undone. Of the other two
        // cells, a typed confidence gives the limits, and typed limits give the confidence.
        if (evaluation_.HasStdDeviation(w)) {
            if (m == ColStdUncertainty) {
                MsgBox(QStringLiteral("To modify the uncertainty, use the Error Source Uncertainty "
                                      "Worksheet."),
                       MsgButtons::OK, MsgIcon::None);
                state_.UpdatingGrid = true;
                SS->setCellText(w, ColStdUncertainty, state_.CellTextOnEntry);
                state_.UpdatingGrid = false;
                return;
            }
            if (m == ColConfidence)
                ApplyUncertaintyEntry();
            else if (m == ColErrorLimits)
                ApplyErrorLimitEntry();
        } else if (m == ColErrorLimits) {
            if (grid_->cellNumber(w, ColErrorLimits) == 0.0) {
                p_.rows.variableFlags[w] = false;
                // This path returns before the end of the method, so the accepted text has to be
                // recorded here for a later refusal to go back to.
                state_.CellTextOnEntry = SS->cellText(row, column);
                return;
            }
            // The flag remembers which cell was typed last: true for the limits, false for the
            // uncertainty. A confidence typed later keeps that cell and recomputes the other.
            p_.rows.variableFlags[w] = true;
            // With a confidence present the limits determine the uncertainty; without one, the
            // confidence itself is what can be derived.
            if (!isBlank(SS->cellText(w, ColConfidence)))
                ApplyConfidenceLimitEntry();
            else
                ApplyErrorLimitEntry();
        } else if (m == ColStdUncertainty) {
            p_.rows.variableFlags[w] = false;
            if (!isBlank(SS->cellText(w, ColConfidence)))
                ApplyUncertaintyEntry();
            else if (!isBlank(SS->cellText(w, ColErrorLimits)))
                ApplyErrorLimitEntry();
        } else if (m == ColConfidence) {
            if (grid_->cellNumber(w, ColConfidence) == 0.0) {
                state_.CellTextOnEntry = SS->cellText(row, column);
                return;
            }
            // With limits of 3.92 typed last, a confidence whose coverage factor is 1.96 gives an
            // uncertainty of 2. Had an uncertainty of 2 been typed last, the same confidence would
            // give limits of 3.92 instead.
            if (p_.rows.variableFlags[w])
                ApplyConfidenceLimitEntry();
            else
                ApplyUncertaintyEntry();
        }
    }
    if ((m == ColName || m == ColMean) && row <= root_.RootVariableCount) {
        root_.RootVariableNames[row] = SS->cellText(row, ColName).trimmed();
        const double v = grid_->cellNumber(row, ColMean);
        growTo(evaluation_.values(), row);
        // The list of values counts from 0 while the grid and the tables count from 1: row 3 is
        // stored at index 2.
        evaluation_.values()[row - 1] = v;
        // The cell shows the mean with its correction, and the table keeps it without: 10.2 in the
        // cell with a correction of 0.2 is stored as 10.
        root_.RootMeanValue[row] = v - root_.RootCorrectionFactor[row];
        emit valueInputsChanged();
        // Coefficient equations use the variables by name and value, so a change to either one can
        // alter the coefficient of any row.
        EvaluateCoefficientEquations();
    }
    if (m >= ColStdUncertainty && m <= ColCoefficient)
        emit uncertaintyInputsChanged();
    // A new name can bring the variable into the equation or take it out, so the marks are set
    // afresh.
    if (column == ColName)
        MarkVariablesNotInEquation(equationBox_->toPlainText().trimmed());
    // The cell stays current after Enter: its next refused entry goes back
    // to what was accepted now.
    state_.CellTextOnEntry = SS->cellText(row, column);
}

// Prepares for the cell being entered rather than finishing the one left: it records that cell's
// text for refuseCell, makes its row current and shows the variable's description and comment in
// the status bar.
void RootVariableGridEditor::SS_LeaveCell(int row, int column, int newRow, int newColumn) {
    // No cell is being entered, so the row just left stays the current one.
    if (newRow <= 0) {
        state_.CurrentRow = row;
        return;
    }
    if (newColumn >= 1 && newColumn < ColIncl) {
        // A cell just entered is left again by the arrows.
        SS->setArrowsExitEditMode(true);
        state_.CellTextOnEntry = SS->cellText(newRow, newColumn);
    }
    state_.CurrentRow = newRow;
    state_.CurrentColumn = newColumn;
    (void)column;
    if (newRow > root_.RootVariableCount) {
        sb->showMessage(QStringLiteral(" Root Variables Data Table Row %1  ").arg(newRow));
        sbComment->clear();
        return;
    }
    const QString description = p_.rows.descriptions.value(newRow).trimmed();
    sb->showMessage(description.isEmpty()
                        ? QStringLiteral(" Root Variables Data Table Row %1  ").arg(newRow)
                        : QStringLiteral(" Root Variable %1 - ").arg(newRow) + description +
                              QStringLiteral("  "));
    const QString comment = root_.RootVariableComments.value(newRow).trimmed();
    sbComment->setText(comment.isEmpty()
                           ? QString()
                           : QLatin1Char(' ') + StripLineEnd(comment) + QLatin1Char(' '));
}

void RootVariableGridEditor::SS_CellClicked(int column, int row) {
    if (state_.GridEditInProgress)
        return;
    if (row <= 0) {
        state_.CurrentRow = row;
        return;
    }
    // The grid took the focus from elsewhere without a cell of its own: the
    // row stays the one the coefficient selector shows.
    if (state_.SuppressVariableSelect && state_.GridFocusLeft) {
        state_.SuppressVariableSelect = false;
        // The selector counts from 0 and the grid from 1: entry 2 of the selector is row 3. With
        // an empty selector the clicked row is used after all.
        if (variableNames_->count() > 0) {
            state_.CurrentRow = variableNames_->currentIndex() + 1;
            return;
        }
    }
    state_.CurrentRow = row;
    (void)column;
}

void RootVariableGridEditor::SS_GotFocus() {
    // The coefficient box commits on its own focus-out, before this.
    if (SS->ActiveCol() < 1 || SS->ActiveRow() < 1)
        state_.SuppressVariableSelect = true;
    UpdateEditMenu();
    emit focusEntered();
}

void RootVariableGridEditor::SS_LostFocus() {
    state_.SuppressVariableSelect = false;
    state_.GridFocusLeft = true;
    const int n = grid_->filledRowCount();
    // Entry 0 of these lists is not used for a variable, so 4 variables need 5 entries.
    growTo(root_.RootVariableNames, n + 1);
    growTo(root_.RootCoefficientEquations, n + 1);
    growTo(p_.rows.descriptions, n + 1);
    root_.RootVariableCount = n;
    sb->clearMessage();
    sbComment->clear();
    HideGridEditItems();
    emit focusLeft();
}

// Opens the comment window for the clicked variable. Its row is stored first, as the call itself
// passes no row.
void RootVariableGridEditor::SS_RightClick(int row, const QPoint& globalPosition) {
    // A row without a root variable has no comment to keep.
    if (row < 1 || row > root_.RootVariableCount)
        return;
    root_.CurrentRootVariable = row;
    // The position is converted from pixels to twips: at 15 twips per pixel, 200 pixels become
    // 3000.
    p_.commentFormLeft = globalPosition.x() * p_.twipsPerPixelX;
    p_.commentFormTop = globalPosition.y() * p_.twipsPerPixelY;
    tools_.showCommentWindow({QStringLiteral("User")}, SS->window());
    // Entering the row anew makes it current and fills the status bar from the tables again.
    SS_LeaveCell(row, state_.CurrentColumn, row, state_.CurrentColumn);
}

void RootVariableGridEditor::SS_InclClicked(int row) {
    if (state_.UpdatingGrid || state_.FormLoading || state_.GridEditInProgress || row < 1)
        return;
    // The toggle takes the row into or out of the value and the combination.
    root_.UserParameterEquation = equationBox_->TextRTF();
    // The marks take the include flags into account, so a toggle can change them even though the
    // equation's text is the same.
    MarkVariablesNotInEquation(equationBox_->toPlainText().trimmed());
    emit recalcAsked();
}

void RootVariableGridEditor::SS_KeyDown(int key) {
    if (state_.GridEditInProgress)
        return;
    state_.SuppressVariableSelect = false;
    const int c = SS->ActiveCol();
    if (c < ColName || c > ColMean)
        return;
    // Delete while a cell is being edited belongs to its text; only Delete on a selected cell
    // leads to the question below.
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
        emit deleteRowsAsked();
        emit recalcAsked();
        return;
    }
    if (answer != MsgAnswer::No)
        return;
    // Clearing several cells would otherwise run SS_CellChanged for each of them, with its
    // messages and derivations. They are skipped, and the tables and all rows are brought up to
    // date once afterwards.
    state_.GridEditInProgress = true;
    SpreadsheetEdit(SS, QStringLiteral("Delete"));
    state_.GridEditInProgress = false;
    followFilledRows(SS->ActiveRow());
    RecomputeAllRows();
}

// Derives every row again after a bulk edit. The rows come first, so that the signals go out when
// the grid is consistent; state_.CurrentRow is left at the last row.
void RootVariableGridEditor::RecomputeAllRows() {
    root_.RootVariableCount = grid_->filledRowCount();
    for (int i = 1; i <= root_.RootVariableCount; ++i) {
        state_.CurrentRow = i;
        rederiveRow(i);
    }
    emit valueInputsChanged();
    EvaluateCoefficientEquations();
    emit uncertaintyInputsChanged();
}

void RootVariableGridEditor::rederiveRow(int row) {
    // A row with sample statistics is derived from its standard uncertainty,
    // any other from its limits and confidence.
    state_.CurrentRow = row;
    if (evaluation_.HasStdDeviation(row))
        ApplyUncertaintyEntry();
    else
        ApplyConfidenceLimitEntry();
}

// Recomputes the coefficient of each row that has an equation of its own and writes it to the grid
// in the row's stored format. An equation that gives no value counts as 0.
void RootVariableGridEditor::EvaluateCoefficientEquations() {
    const int n = grid_->filledRowCount();
    root_.RootVariableCount = n;
    p_.coefficientMessages.redim(n, 3);
    growTo(root_.RootCoefficientEquations, n + 1);
    growTo(root_.RootSensitivityCoefficientFormat, n + 1);
    for (int i = 1; i <= n; ++i) {
        // The same program as the coefficient box's own, so a coefficient
        // equation gives one value whichever edit recomputes it; a text
        // without "=" leaves the row's coefficient as ReCalc computes it.
        const QString text = evaluation_.coefficientEquationText(i);
        if (text.isEmpty())
            continue;
        const double v = evaluation_
                             .EvaluateCoefficientEquation(text, EquationBoxText(equationBox_).trimmed(),
                                                          grid_->lastNamedRow())
                             .value_or(0.0);
        const QString fmt = FormatExponentText(v, root_.RootSensitivityCoefficientFormat[i]);
        grid_->writeCellNumber(i, ColCoefficient, v, coefficientText(v, fmt));
    }
    emit uncertaintyInputsChanged();
}

// Shows the marked names in bold red and returns what MarkNamesNotInEquation returns. Nameless
// rows are passed as empty names, so that entry i - 1 of each list belongs to row i.
int RootVariableGridEditor::MarkVariablesNotInEquation(const QString& text) {
    // A QTableWidget reports an item as changed when its font or colour is set; the flag keeps
    // that from being taken for typing.
    state_.UpdatingGrid = true;
    const int n = grid_->lastNamedRow();
    QStringList names;
    QList<bool> included;
    for (int i = 1; i <= n; ++i) {
        names.append(SS->cellText(i, ColName).remove(QLatin1Char('\t')).trimmed());
        included.append(grid_->isIncluded(i));
    }
    QList<bool> marks;
    const int result = MarkNamesNotInEquation(p_.words, text, names, included, marks);
    for (int i = 1; i <= n; ++i) {
        // The table widget counts rows and columns from 0, and a cell that was never filled may
        // have no item to mark.
        QTableWidgetItem* item = SS->item(i - 1, ColName - 1);
        if (!item)
            continue;
        QFont f = item->font();
        f.setBold(marks[i - 1]);
        item->setFont(f);
        item->setForeground(marks[i - 1] ? QColor(180, 0, 0) : QColor(Qt::black));
    }
    state_.UpdatingGrid = false;
    return result;
}

// Gives each name that is not yet in the grid a row of its own, in a gap if there is one. With "a"
// in row 1, row 2 empty and "b" in row 3, a new "c" goes to row 2 and the next new name to row 4.
void RootVariableGridEditor::AddMissingVariables(const QStringList& names) {
    int last = grid_->lastNamedRow();
    for (const QString& name : names) {
        bool present = false;
        int freeRow = 0;
        for (int r = 1; r <= last; ++r) {
            const QString cell = SS->cellText(r, ColName).trimmed();
            if (cell.isEmpty())
                freeRow = r;
            else if (cell == name) {
                present = true;
                break;
            }
        }
        if (present)
            continue;
        // Without a gap or a row below, no further name can be placed, so the rest are not tried.
        if (freeRow == 0 && last >= RootVariableGridPanel::kGridRows)
            return;
        const int row = freeRow ? freeRow : ++last;
        SS->setCellText(row, ColName, name);
        // The row takes the name as if it had been typed.
        SS_CellChanged(ColName, row);
    }
}

// Tells in the status bar which names of the equation are no root variables, and takes that
// message away once there are none.
void RootVariableGridEditor::reportUnknownNames(const QString& equation) {
    const QStringList unknown = evaluation_.unknownNames(equation, grid_->lastNamedRow());
    if (unknown.isEmpty()) {
        // Only this method's own message is cleared, recognised by its wording. These two
        // fragments have to match the messages below, or an outdated warning would stay and other
        // messages could not be told from it.
        if (sb->currentMessage().contains(QLatin1String("root variable: it counts as 0")) ||
            sb->currentMessage().contains(QLatin1String("root variables: they count as 0")))
            sb->clearMessage();
        return;
    }
    sb->showMessage((unknown.size() == 1 ? QStringLiteral(" The equation uses %1, which is no "
                                                          "root variable: it counts as 0.  ")
                                         : QStringLiteral(" The equation uses %1, which are no "
                                                          "root variables: they count as 0.  "))
                        .arg(unknown.join(QStringLiteral(", "))));
}

// The items that work on variables are offered only while at least one row has a name;
// HideGridEditItems takes them all away when the grid loses the focus.
void RootVariableGridEditor::UpdateEditMenu() {
    editItems_.edit[5]->setVisible(true);
    editItems_.edit[6]->setVisible(true);
    const bool named = grid_->lastNamedRow() > 0;
    editItems_.edit[7]->setVisible(named);
    editItems_.edit[10]->setVisible(named);
    editItems_.find->setVisible(named);
    editItems_.find->setText(QStringLiteral("&Find/Replace Variable Name"));
}

void RootVariableGridEditor::HideGridEditItems() {
    for (int i : {5, 6, 7, 10})
        editItems_.edit[std::size_t(i)]->setVisible(false);
    editItems_.find->setVisible(false);
}

// Rebuilds the selector and the table of names from the grid, then selects the variable with the
// given row number. Names are trimmed in all three places, so they stay identical.
void RootVariableGridEditor::FillVariableNameList(int index) {
    // The earlier state is restored at the end instead of simply being cleared, so a caller that
    // had already suppressed selection keeps it suppressed.
    const bool suppressed = state_.SuppressVariableSelect;
    state_.SuppressVariableSelect = true;
    variableNames_->clear();
    const int n = grid_->filledRowCount();
    root_.RootVariableCount = n;
    growTo(root_.RootVariableNames, n + 1);
    state_.UpdatingGrid = true;
    for (int k = 1; k <= n; ++k) {
        const QString name = SS->cellText(k, ColName).trimmed();
        root_.RootVariableNames[k] = name;
        SS->setCellText(k, ColName, name);
        variableNames_->addItem(name);
    }
    state_.UpdatingGrid = false;
    // A row past the list selects nothing: with 2 names, row 3 gives index 2, which is not below
    // 2, so -1 is set and also sent with the signal.
    variableNames_->setCurrentIndex(index - 1 < variableNames_->count() ? index - 1 : -1);
    state_.SuppressVariableSelect = suppressed;
    if (variableNames_->count() > 0)
        emit variableSelected(variableNames_->currentIndex());
}

// Evaluates the equation entered for row k and stores the coefficient in the table and the grid.
// Its format is chosen anew from the value, whereas EvaluateCoefficientEquations goes by the
// format stored here.
void RootVariableGridEditor::applyCoefficientEquation(int k, const QString& text) {
    growTo(root_.RootSensitivityCoefficient, k + 1);
    growTo(root_.RootSensitivityCoefficientFormat, k + 1);
    const std::optional<double> value = evaluation_.EvaluateCoefficientEquation(
        text, EquationBoxText(equationBox_).trimmed(), grid_->lastNamedRow());
    // An equation without a value leaves a coefficient of 0, not the earlier one.
    const double c = value.value_or(0.0);
    root_.RootSensitivityCoefficient[k] = c;
    const QString fmt = SensitivityCoefficientFormat(c);
    root_.RootSensitivityCoefficientFormat[k] = fmt;
    grid_->writeCellNumber(k, ColCoefficient, c, coefficientText(c, fmt));
    const ScriptError& error = evaluation_.lastCoefficientError();
    // Having no value is not an error by itself; the status bar reports only a failure that has an
    // error number, using the number when there is no description.
    if (!value && error.Number != 0)
        sb->showMessage(QStringLiteral(" The coefficient equation of ") +
                        root_.RootVariableNames.value(k) +
                        QStringLiteral(" could not be evaluated: ") +
                        (error.Description.isEmpty() ? QStringLiteral("error %1").arg(error.Number)
                                                     : error.Description) +
                        QStringLiteral("  "));
}
