// The correlation worksheet's paired samples: loading and storing the pair's
// grid, the statistics under it, the row change that stores what was typed,
// the refusal of a cell that is no number, and the Edit commands.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EntryHelpers.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/correlation/SampleCorrelation.h"

namespace {

const QString kNotAvailable = QStringLiteral("not available");

bool within(const QWidget* owner, const QWidget* w) {
    return w && (w == owner || owner->isAncestorOf(w));
}

QStringList columnTexts(const SpreadGrid* grid, int column) {
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->cellText(r, column);
    return out;
}

}  // namespace

void CorrelationWorksheet::LoadPairSamples() {
    const PairEntry e = sources_->load(p_.pairIndex[0], p_.pairIndex[1]);
    chk->setChecked(e.compensating);
    // A pair read from a file may hold more samples than the grid's rows:
    // the grid grows so that none is dropped at the next store.
    const int n = int(e.first.size());
    storing_ = true;
    SS->setMaxRows(std::max(kSampleRows, n));
    for (int k = 1; k <= n; ++k) {
        SS->setCellText(k, 1, e.first.value(k - 1));
        SS->setCellText(k, 2, e.second.value(k - 1));
    }
    storing_ = false;
    p_.coefficient = e.coefficient;
    samplesComputed_ = sampleTexts();
}

QStringList CorrelationWorksheet::sampleTexts() const {
    return columnTexts(SS, 1) + columnTexts(SS, 2);
}

PairEntry CorrelationWorksheet::shownEntry() {
    SS->endEdit();
    // Only a wholly blank row goes: a column is often typed down before the
    // other, and a row whose second reading is still to come is kept. The
    // statistics take the complete pairs only.
    int n = std::max(LastFilledRow(SS, 1), LastFilledRow(SS, 2));
    storing_ = true;
    for (int k = n; k >= 1; --k) {
        if (SS->cellText(k, 1).trimmed().isEmpty() && SS->cellText(k, 2).trimmed().isEmpty()) {
            SS->DeleteRows(k, 1);
            --n;
        }
    }
    storing_ = false;
    PairEntry e;
    for (int k = 1; k <= n; ++k) {
        e.first << SS->cellText(k, 1);
        e.second << SS->cellText(k, 2);
    }
    e.compensating = chk->isChecked();
    e.coefficient = boxCoefficient();
    return e;
}

void CorrelationWorksheet::StorePairData() {
    if (!pairChosen())
        return;
    sources_->store(p_.pairIndex[0], p_.pairIndex[1], shownEntry());
}

void CorrelationWorksheet::ComputeSampleCorrelation() {
    samplesComputed_ = sampleTexts();
    const SampleCorrelation s =
        ::ComputeSampleCorrelation(columnTexts(SS, 1), columnTexts(SS, 2), chk->isChecked());
    const SampleCorrelationTexts t = sampleCorrelationTexts(s);
    MeanValueBox[1]->setText(t.firstMean);
    MeanValueBox[2]->setText(t.secondMean);
    StdDeviationBox[1]->setText(t.firstDeviation);
    StdDeviationBox[2]->setText(t.secondDeviation);
    SampleSizeBox->setText(t.sampleSize);
    CoefficientBox->setPlaceholderText(s.hasStatistics() && !s.coefficient ? kNotAvailable
                                                                           : QString());
    if (s.coefficient) {
        // Stored as computed; only the box rounds it.
        setCoefficientText(t.coefficient, *s.coefficient);
        return;
    }
    // No coefficient from the samples: one typed stays, the samples' own goes.
    if (!valueText_.isEmpty() && CoefficientBox->text() == valueText_)
        setCoefficientText(QString());
}

// ---- the sample grid ----

bool CorrelationWorksheet::gridHasFocus() const {
    return within(SS, QApplication::focusWidget());
}

void CorrelationWorksheet::SS_LeaveCell(int row, int newRow) {
    if (storing_)
        return;
    cellTextOnEntry_ = SS->cellText(newRow, SS->currentColumn() + 1);
    // A cell just entered is left again by the arrows.
    SS->setArrowsExitEditMode(true);
    if (row < 1 || newRow < 1 || newRow == row)
        return;
    p_.coefficient = boxCoefficient();
    if (chk->isChecked())
        p_.coefficient = -std::fabs(p_.coefficient);
    SetPairIndexes();
    StorePairData();
    // A blank row removed above may have moved another text into the cell.
    cellTextOnEntry_ = SS->cellText(newRow, SS->currentColumn() + 1);
    // Samples left as they were keep the coefficient that stands, typed or
    // computed.
    if (LastFilledRow(SS, 1) > 1 && sampleTexts() != samplesComputed_)
        ComputeSampleCorrelation();
}

void CorrelationWorksheet::SS_CellEdited(int row, int column) {
    const QString text = SS->cellText(row, column);
    if (ReadTypedNumber(text).isNumber()) {
        cellTextOnEntry_ = text;
        return;
    }
    // The earlier text first: whatever runs while the message is up reads it.
    SS->setCellText(row, column, cellTextOnEntry_);
    MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
           kTypedNumberRefusalTitle);
    SS->rejectEdit();
}

bool CorrelationWorksheet::refusePaste() {
    for (const QStringList& row : parseTabSeparated(QApplication::clipboard()->text()))
        for (const QString& cell : row)
            if (!ReadTypedNumber(cell).isNumber()) {
                MsgBox(TypedNumberRefusal(cell.trimmed()), MsgButtons::OK, MsgIcon::Information,
                       kTypedNumberRefusalTitle);
                return true;
            }
    return false;
}

void CorrelationWorksheet::mnu_Edit_Action_Click(int index) {
    QWidget* f = QApplication::focusWidget();
    const bool grid = gridHasFocus();
    QLineEdit* editor = grid ? SS->activeLineEditor() : nullptr;
    switch (index) {
        case 0:
            if (editor) {
                EditCut(editor);
            } else if (grid) {
                SpreadsheetEdit(SS, QStringLiteral("Cut"));
            } else {
                if (f)
                    f->setFocus();
                EditCut(f);
                ComputeSampleCorrelation();
            }
            break;
        case 1:
        case 2:
            // Copy, and Paste unless the grid refuses what the clipboard holds.
            if (!grid || editor)
                EditMenuCommand(editor ? editor : f, index);
            else if (index == 1 || !refusePaste())
                SpreadsheetEdit(SS, index == 1 ? QStringLiteral("Copy") : QStringLiteral("Paste"));
            break;
        case 3:
            if (editor)
                // In a cell being edited: the selection, or the character after the caret.
                editor->del();
            else if (grid)
                SpreadsheetEdit(SS, QStringLiteral("Delete"));
            else
                EditDelete(f);
            break;
        case 4:
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(1, SS->DataRowCnt()));
            break;
        case 6:
        case 7:
            if (!grid)
                break;
            {
                // The active cell stays on its row, not on the row's moved text.
                const int row = SS->ActiveRow(), column = SS->ActiveCol();
                storing_ = true;
                SpreadsheetEdit(
                    SS, index == 6 ? QStringLiteral("Insert Row") : QStringLiteral("Delete Row"));
                if (row >= 1 && column >= 1)
                    SS->SetActiveCell(column, std::min(row, SS->MaxRows()));
                storing_ = false;
                cellTextOnEntry_ = SS->cellText(SS->ActiveRow(), SS->ActiveCol());
            }
            ComputeSampleCorrelation();
            break;
        default:
            break;
    }
}
