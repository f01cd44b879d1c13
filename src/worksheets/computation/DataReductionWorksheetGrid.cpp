// The computation error worksheet's grid: what a typed cell does, the checks
// of an entry, and the Edit commands with the recomputation they need.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "worksheets/computation/DataReductionWorksheet.h"

using namespace computation;

namespace {

const QString kNegativeText = QStringLiteral("Must be greater than or equal to zero.");
const QString kNegativeTitle = QStringLiteral("Invalid Entry");
const QString kDigitsText = QStringLiteral("Must enter an integer number of digits past the decimal.");
const QString kDigitsTitle = QStringLiteral("Data Entry Error");
const QString kInsertRefusal = QStringLiteral(
    "The worksheet holds 30 rows, and inserting here would push a filled row past row 30.\n\n"
    "Delete a row below first.");

// Zero, negative and blank-as-zero values pass; only a positive value with a fraction fails, so 2
// and -1.5 are accepted and 2.5 is not.
bool wholeDigits(double d) {
    return !(d > 0.0) || d == std::floor(d);
}

}  // namespace

// ---- a typed cell ----

void DataReductionWorksheet::SS_Change(int row, int col) {
    // Changes made while loading_ is set are ignored, as are cells outside rows 1 to kRows and
    // columns 1 to 6, because row indexes the per-row arrays below without a further check.
    if (loading_ || row < 1 || row > kRows || col < 1 || col > 6)
        return;
    // The row's marks as the change leaves it, a refused entry put back.
    struct StepsAfter {
        DataReductionWorksheet* w;
        int row;
        // A destructor does this so that each return below, refused or accepted, refreshes the
        // marks after the cell has reached its final text.
        ~StepsAfter() { w->ShowRowSteps(row); }
    } stepsAfter{this, row};
    // The entry is copied before any refusal overwrites the cell, so the messages can still quote
    // what was typed. Column 1 skips the number checks.
    const QString text = SS->cellText(row, col);
    if (col >= 2 && !ReadTypedNumber(text).isNumber()) {
        // The earlier text first: what runs while the message is up reads it.
        SS->setCellText(row, col, focusCellText_);
        MsgBox(TypedNumberRefusal(text), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        return;
    }
    // ControlNumber is used only from here on, once the text is known to read as a number. A
    // single value such as 1e200 fails because its square, 1e400, lies beyond the range of a
    // double.
    if (col >= 2 && SquareOverflows(ControlNumber(text))) {
        SS->setCellText(row, col, focusCellText_);
        MsgBox(TooLargeNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        return;
    }
    // The value may be acceptable alone and still make the row's uncertainty or the sum of squares
    // overflow, so the whole effect is tried before anything is computed.
    if (col >= 3 && termOverflowsWith(row, col, ControlNumber(text))) {
        SS->setCellText(row, col, focusCellText_);
        MsgBox(TooLargeTermRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        return;
    }
    // Column 6 holds the row's uncertainty itself. Here the usual direction is reversed: the typed
    // uncertainty stays and the coefficient in column 5 is worked back from it.
    if (col == 6) {
        const double u = ControlNumber(text);
        if (u < 0.0) {
            SS->setCellText(row, col, focusCellText_);
            MsgBox(kNegativeText, MsgButtons::OK, MsgIcon::Critical, kNegativeTitle);
            return;
        }
        // Only a positive entry counts as typed. Entering zero clears the mark, and
        // termOverflowsWith then works the uncertainty out from columns 3 to 5 again.
        typedU_[std::size_t(row)] = u > 0.0;
        deriveCoefficient(row);
        worksheetChanged_ = true;
        focusCellText_ = SS->cellText(row, col);
        return;
    }
    // Unlike the refusals above, this one blanks the cell and does not return: an entry of 2.5 is
    // removed, and the row and total are then computed with the digits empty.
    if (col == 4 && !wholeDigits(ControlNumber(text))) {
        SS->setCellText(row, col, QString());
        MsgBox(kDigitsText, MsgButtons::OK, MsgIcon::Critical, kDigitsTitle);
    }
    ComputeRowUncertainty(row);
    ComputeTotalUncertainty();
    worksheetChanged_ = true;
    mnu_Edit_Undo->setEnabled(true);
    // The accepted text becomes the one that a later refusal in this cell puts back.
    focusCellText_ = SS->cellText(row, col);
}

// Tries v in column col of the row without writing to the grid, and tells whether the row's
// uncertainty or the sum over the rows would overflow. The other values come from the cells as
// they stand.
bool DataReductionWorksheet::termOverflowsWith(int row, int col, double v) const {
    double N = cellValue(row, 3), D = cellValue(row, 4), c = cellValue(row, 5);
    double u = cellValue(row, 6);
    if (col == 3)
        N = v;
    else if (col == 4)
        D = v;
    else if (col == 5)
        c = v;
    // A value for column 6 is the uncertainty. Otherwise a typed uncertainty stays if
    // keepsTypedUncertainty allows it for the tried N, and failing that it is computed afresh from
    // N, D and c.
    if (col == 6)
        u = v;
    else if (!(typedU_[std::size_t(row)] && keepsTypedUncertainty(N, u)))
        u = rowUncertainty(N, D, c).u;
    if (SquareOverflows(u))
        return true;
    // The row's tried value replaces its stored one in the sum. Each square can be finite while
    // the sum is not: two rows of 1e154 give 1e308 each, but 2e308 together is infinite.
    double squares = u * u;
    for (int r = 1; r <= kRows; ++r) {
        if (r != row)
            squares += cellValue(r, 6) * cellValue(r, 6);
    }
    return !std::isfinite(squares);
}

void DataReductionWorksheet::cellLeft(int newRow) {
    SS->setArrowsExitEditMode(true);
    // With no new row, currentGridRow_ keeps the last one, which a later paste uses to refresh the
    // marks.
    if (newRow >= 1) {
        currentGridRow_ = newRow;
        ShowRowSteps(newRow);
        setWindowTitle(kDataReductionCaption + QStringLiteral("Error Source %1").arg(newRow));
    } else {
        setWindowTitle(kDataReductionCaption);
    }
}

// Works the coefficient back from the uncertainty in column 6. An uncertainty of zero or less
// leaves column 5 as it is.
void DataReductionWorksheet::deriveCoefficient(int r) {
    const double u = cellValue(r, 6);
    if (!(u > 0.0))
        return;
    const QString like = FormatLike(SS->cellText(r, 6));
    // The coefficient is the uncertainty divided by the row's unit value, so 0.6 with a unit of
    // 0.2 gives 3. Without a positive unit there is nothing to divide by, and 1 is used.
    const double unit = rowUnit_[std::size_t(r)];
    const double c = unit > 0.0 ? u / unit : 1.0;
    QString format = like;
    FormatSignificant(c, like, format);
    putValue(r, 5, c, format);
}

void DataReductionWorksheet::RecomputeAllRows() {
    // The row count is stored for this worksheet's slot before the rows are computed. The
    // correlation worksheet takes its list of sources from the same count, so it has to follow
    // each change in the filled rows.
    const int n = enteredRowCount();
    p_.computation.ComputationRowCount[std::size_t(m_)] = qint16(n);
    for (int r = 1; r <= n; ++r)
        ComputeRowUncertainty(r);
    ComputeTotalUncertainty();
}

// ---- the Edit commands ----

bool DataReductionWorksheet::gridFocused() const {
    QWidget* f = QApplication::focusWidget();
    // Without a focused control of its own the worksheet's grid is meant.
    if (!f || f->window() != this)
        return true;
    return editControlKind(f) == EditControlKind::Grid;
}

void DataReductionWorksheet::gridEdited() {
    gridEdited_ = true;
    worksheetChanged_ = true;
}

// Indexes run from 1 as in the grid. Row 0 and column 0 stay empty in each snapshot, so two
// snapshots can be compared whole.
std::array<std::array<QString, 7>, 31> DataReductionWorksheet::gridTexts() const {
    std::array<std::array<QString, 7>, 31> t;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 6; ++c)
            t[std::size_t(r)][std::size_t(c)] = SS->cellText(r, c);
    return t;
}

// Writes only the cells that differ, leaving the others untouched.
void DataReductionWorksheet::putGridTexts(const std::array<std::array<QString, 7>, 31>& texts) {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 6; ++c)
            if (SS->cellText(r, c) != texts[std::size_t(r)][std::size_t(c)])
                SS->setCellText(r, c, texts[std::size_t(r)][std::size_t(c)]);
}

// Returns true when the paste was refused, with the grid already put back and the message shown.
// One bad cell undoes the entire paste, so no part of it remains.
bool DataReductionWorksheet::pasteRefused(const std::array<std::array<QString, 7>, 31>& before) {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 2; c <= 6; ++c) {
            // Cells the paste did not alter are not checked, so an older text cannot cause a
            // refusal.
            const QString t = SS->cellText(r, c);
            if (t == before[std::size_t(r)][std::size_t(c)])
                continue;
            if (!ReadTypedNumber(t).isNumber()) {
                putGridTexts(before);
                MsgBox(TypedNumberRefusal(t), MsgButtons::OK, MsgIcon::Information,
                       kTypedNumberRefusalTitle);
                return true;
            }
            if (SquareOverflows(ControlNumber(t))) {
                putGridTexts(before);
                MsgBox(TooLargeNumberRefusal(t.trimmed()), MsgButtons::OK, MsgIcon::Information,
                       kTypedNumberRefusalTitle);
                return true;
            }
            if (c == 6 && ControlNumber(t) < 0.0) {
                putGridTexts(before);
                MsgBox(kNegativeText, MsgButtons::OK, MsgIcon::Critical, kNegativeTitle);
                return true;
            }
        }
    // This second pass starts only when no cell was refused, so a refused paste leaves typedU_
    // alone. Fractional digits are blanked row by row rather than refusing the paste.
    for (int r = 1; r <= kRows; ++r) {
        const QString digits = SS->cellText(r, 4);
        if (digits != before[std::size_t(r)][4] && !wholeDigits(ControlNumber(digits))) {
            SS->setCellText(r, 4, QString());
            MsgBox(kDigitsText, MsgButtons::OK, MsgIcon::Critical, kDigitsTitle);
        }
        if (SS->cellText(r, 6) != before[std::size_t(r)][6])
            typedU_[std::size_t(r)] = ControlNumber(SS->cellText(r, 6)) > 0.0;
    }
    return false;
}

// Moves the per-row state along with the grid's rows; a negative count stands for deleted rows.
// Working from copies keeps a row from overwriting one not yet moved, and clearing first leaves
// inserted rows without state.
void DataReductionWorksheet::moveRowState(int at, int count) {
    const auto shown = shown_;
    const auto unit = rowUnit_;
    const auto typed = typedU_;
    shown_ = {};
    rowUnit_ = {};
    typedU_ = {};
    for (int r = 1; r <= kRows; ++r) {
        const int to = shiftedRow(r, at, count);
        if (to < 1)
            continue;
        shown_[std::size_t(to)] = shown[std::size_t(r)];
        rowUnit_[std::size_t(to)] = unit[std::size_t(r)];
        typedU_[std::size_t(to)] = typed[std::size_t(r)];
    }
}

void DataReductionWorksheet::mnu_Edit_Click(int index) {
    // Cut, Copy and Delete work inside a cell being edited; the others act
    // on the grid's cells and take the entry in first.
    if (index != 1 && index != 2 && index != 4)
        SS->endEdit();
    // Without a block the range is the active row alone, which makes the counts below 1.
    int row = SS->ActiveRow(), row2 = row;
    if (SS->IsBlockSelected()) {
        row = SS->SelBlockRow();
        row2 = SS->SelBlockRow2();
    }
    switch (index) {
        case 1:
            if (gridFocused()) {
                SpreadsheetEdit(SS, QStringLiteral("Cut"));
                gridEdited();
            } else {
                EditCut();
            }
            return;
        case 2:
            if (gridFocused())
                SpreadsheetEdit(SS, QStringLiteral("Copy"));
            else
                EditCopy();
            return;
        case 3: {
            // Taken before the paste, as both the test for a change and the text to go back to.
            const auto before = gridTexts();
            const bool intoOneCell = !SS->IsBlockSelected();
            SpreadsheetEdit(SS, QStringLiteral("Paste"));
            // Only a paste at one cell runs past the grid; a chosen block is the
            // paste's frame.
            const bool cut = intoOneCell && SS->pasteLeftOut();
            // A paste that changes nothing is not checked at all, and neither it nor a refused one
            // marks the worksheet as changed.
            if (gridTexts() == before || pasteRefused(before))
                return;
            gridEdited();
            if (SS->ActiveCol() != 6)
                RecomputeAllRows();
            else
                deriveCoefficient(SS->ActiveRow());
            // The marks of the row the cursor is on, which the paste may have completed.
            ShowRowSteps(currentGridRow_);
            if (cut)
                MsgBox(QStringLiteral("The pasted block does not fit the grid: what lies beyond "
                                      "its last row or column was left out."),
                       MsgButtons::OK, MsgIcon::Information, QStringLiteral("Paste"));
            return;
        }
        case 4:
            // While a cell is being edited, Delete acts on its text: the selected part, or the
            // whole entry if nothing is selected.
            if (QLineEdit* e = SS->activeLineEditor()) {
                if (e->hasSelectedText())
                    e->del();
                else
                    e->clear();
            } else {
                SpreadsheetEdit(SS, QStringLiteral("Delete"));
            }
            gridEdited();
            // Pending events are handled first, so the recomputation reads the grid after them.
            ui().processEvents();
            RecomputeAllRows();
            return;
        case 5:
            // An empty grid still gets row 1 selected.
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(1, SS->DataRowCnt()));
            return;
        case 7: {
            if (row < 1)
                return;
            // Both ends count: rows 4 to 6 give 3.
            const int count = row2 - row + 1;
            int last = 0;
            for (int c = 1; c <= 6; ++c)
                last = std::max(last, LastFilledRow(SS, c));
            // Only filled rows at or below the insertion point are pushed down. With the last
            // filled row at 29, inserting 2 rows at row 10 would need row 31 and is refused;
            // inserting below row 29 moves nothing filled.
            if (last >= row && last + count > kRows) {
                MsgBox(kInsertRefusal, MsgButtons::OK, MsgIcon::Exclamation,
                       QStringLiteral("Insert Row"));
                return;
            }
            SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
            // Holds the grid at kRows rows after the insertion.
            SS->setMaxRows(kRows);
            // The row state and the correlation pairs must shift by the same rows and count as the
            // grid, or they would belong to the wrong error sources.
            moveRowState(row, count);
            shiftPairRows(p_.computation, m_, row, count);
            gridEdited();
            return;
        }
        case 8: {
            if (row < 1)
                return;
            const int count = row2 - row + 1;
            SpreadsheetEdit(SS, QStringLiteral("Delete Row"));
            moveRowState(row, -count);
            shiftPairRows(p_.computation, m_, row, -count);
            gridEdited();
            ui().processEvents();
            // Deleting can change the number of entered rows, so the count is taken again along
            // with the rows and the total.
            RecomputeAllRows();
            return;
        }
        default:
            return;
    }
}

void DataReductionWorksheet::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
    mnu_Edit_Undo->setEnabled(false);
}

void DataReductionWorksheet::mnu_Edit_Opened() {
    // Everything is switched off first and then enabled by focus. Index 6 is left out, as
    // mnu_Edit_Click has no command for it.
    for (int i : {1, 2, 3, 4, 5, 7, 8})
        mnu_Edit[std::size_t(i)]->setEnabled(false);
    QWidget* f = QApplication::focusWidget();
    // Stricter than gridFocused: with no focused control in this window, the grid commands stay
    // disabled.
    if (f && f->window() == this && editControlKind(f) == EditControlKind::Grid) {
        mnu_Edit[1]->setEnabled(true);
        mnu_Edit[2]->setEnabled(true);
        mnu_Edit[3]->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        for (int i : {4, 5, 7, 8})
            mnu_Edit[std::size_t(i)]->setEnabled(true);
    }
    mnu_Edit_Undo->setEnabled(editMenuStateFor(f).undo);
}
