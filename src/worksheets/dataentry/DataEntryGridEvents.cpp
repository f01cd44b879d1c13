// The worksheet's grid editing and what follows every change of the sample:
// the Edit menu, the change chain, the import hand-over, the histogram, the
// Outliers commands and the inputs of the sample statistics window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/RandomSample.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/StateTypes.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/Histogram.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SampleHistogram.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"
#include "worksheets/dataentry/SampleOutliers.h"
#include "worksheets/dataentry/SampleUnits.h"
#include "worksheets/dataentry/StatisticsInputs.h"

namespace {

bool within(const QWidget* owner, const QWidget* w) {
    // The grid's own cell editor is a descendant of the grid, so focus inside an open cell counts
    // as focus on the grid. A null widget gives false.
    return w && (w == owner || owner->isAncestorOf(w));
}

}  // namespace

bool DataEntryTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress && !closing_) {
        // A key on the grid marks a user edit; Delete outside a cell clears the block.
        parts_.userEdited = true;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete with a modifier, or with a cell editor open, passes on to the normal handling.
        // Otherwise the key is consumed here, so the grid does not act on it a second time.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
            !SS->activeLineEditor()) {
            mnu_Edit_Action_Click(4);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the Edit menu ----

bool DataEntryTemplate::gridHasFocus() const {
    return within(SS, QApplication::focusWidget());
}

void DataEntryTemplate::updateEditMenu(QWidget* focused) {
    // Every editing item starts disabled and the branches below only switch on what the focused
    // widget supports; a focus that matches no branch leaves them all off.
    for (int i : {1, 2, 3, 4, 7, 8, 9})
        mnu_Edit_Action[static_cast<size_t>(i)]->setEnabled(false);
    const auto enable = [this](int i, bool on) {
        mnu_Edit_Action[static_cast<size_t>(i)]->setEnabled(on);
    };
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool text = clip && clip->hasText();
    bool undo = false;
    if (within(SS, focused)) {
        enable(1, true);
        enable(2, true);
        enable(3, text);
        enable(4, true);
        enable(7, true);
        enable(8, true);
        enable(9, true);
        QLineEdit* editor = SS->activeLineEditor();
        // An open cell editor has its own undo history; outside it, the single remembered cell
        // edit decides.
        undo = editor ? editor->isUndoAvailable() : lastEdit_.valid;
    } else if (focused && data_->holdsUnitsList(focused)) {
        // A units list copies and takes text, but nothing in it is deleted.
        enable(1, true);
        enable(2, true);
        enable(3, text);
    } else if (qobject_cast<QLineEdit*>(focused) && focused->window() == this) {
        const EditMenuState e = editMenuStateFor(focused);
        enable(1, e.cut);
        enable(2, e.copy);
        enable(3, e.paste);
        enable(4, e.del);
        undo = e.undo;
    }
    mnu_Edit_Undo->setEnabled(undo);
}

void DataEntryTemplate::mnu_Edit_Click() {
    updateEditMenu(QApplication::focusWidget());
}

void DataEntryTemplate::mnu_Edit_Undo_Click() {
    QWidget* focused = QApplication::focusWidget();
    // No focused widget is treated like the grid, so the last cell edit can still be undone then.
    if (within(SS, focused) || focused == nullptr) {
        if (QLineEdit* editor = SS->activeLineEditor()) {
            undoLastEdit(editor);
            return;
        }
        if (!lastEdit_.valid)
            return;
        // One level: the undone edit cannot itself be undone.
        const CellText edit = lastEdit_;
        lastEdit_.valid = false;
        SS->setCellText(edit.row, edit.column, edit.text);
        SS->SetActiveCell(edit.column, edit.row);
        // The change chain is called directly: gridCellEdited could store the undone text as a new
        // lastEdit_ and make the undo reversible.
        SS_CellChanged(edit.row, edit.column);
        // The text is read back instead of reusing edit.text, since the chain may rewrite the
        // cell, for instance when a reapplied Exclude adds its marker.
        beforeEdit_ = {edit.row, edit.column, SS->cellText(edit.row, edit.column), true};
    } else {
        undoLastEdit(focused);
    }
    updateEditMenu(focused);
}

void DataEntryTemplate::recomputeAfterEdit(std::optional<MeasurementDataPanel::KnownRows> known) {
    std::optional<QList<SampleRowText>> rows;
    // Only the rows are moved out; known->outliers is still needed at the end. Without known rows
    // the statistics get an empty optional.
    if (known)
        rows = std::move(known->rows);
    computeGridStatistics(std::move(rows));
    parts_.userEdited = false;
    histogram_->DrawHistogram();
    gridChanged_ = gridChangedSinceFocus_ = true;
    parts_.record.filledRows[p_] = LastFilledRow(SS, 1);
    // Readings in the grid replace a typed sample size unless the user overrides the sample.
    if (parts_.record.filledRows[p_] > 0 && !form_.overrideSample)
        form_.sampleSizeTyped = false;
    // A command run again may have marked rows anew.
    if (!reapplyOutlierCommand() && known)
        showOutlierCommands(known->outliers);
    else
        UpdateOutlierCommands();
}

void DataEntryTemplate::mnu_Edit_Action_Click(int index) {
    QWidget* focused = QApplication::focusWidget();
    const bool grid = within(SS, focused);
    const auto editGrid = [this](const QString& command) {
        // While this is set SS_CellChanged returns at once, so a command over many cells does not
        // recompute for each of them. The caller must refresh and recompute once afterwards.
        gridEditInProgress_ = true;
        SpreadsheetEdit(SS, command);
        gridEditInProgress_ = false;
    };
    // The measured values were changed: deviations follow, and the other way round.
    const auto refreshByColumn = [this](bool changedDeviations) {
        data_->refreshRows(changedDeviations ? 2 : 1);
    };
    switch (index) {
        case 1:
            if (!grid) {
                EditCut(focused);
                break;
            }
            editGrid(QStringLiteral("Cut"));
            refreshByColumn(SS->ActiveCol() == 2);
            // The counterparts are refreshed before recomputeAfterEdit, so the statistics do not
            // read deviations or values left over from before the cut.
            data_->refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 2:
            grid ? SpreadsheetEdit(SS, QStringLiteral("Copy")) : EditCopy(focused);
            break;
        case 3: {
            if (!grid) {
                EditPaste(focused);
                break;
            }
            // A block that reaches past the grid's edge is cut there, and said so.
            const bool intoOneCell = !SS->IsBlockSelected();
            // The cells do not repaint meanwhile; the headers and scroll bars show
            // nothing that a paste changes.
            SS->viewport()->setUpdatesEnabled(false);
            histogram_->setChartShown(false);
            bool cut = false;
            std::optional<MeasurementDataPanel::KnownRows> rows;
            {
                // One change of the pasted block for the view, not one per cell.
                const SpreadGrid::CellBatch batch(*SS);
                const GridPasteBlock block = SpreadsheetPasteBlock(SS);
                // Only a paste into a single cell reports what was left out; with a selected block
                // the cut stays silent.
                cut = intoOneCell && SS->pasteLeftOut();
                rows = data_->pasteRows(block, SS->ActiveCol() != 1 ? 2 : 1, form_.type);
            }
            // The batch has gone out of scope by now, so its end comes before painting is switched
            // on again.
            SS->viewport()->setUpdatesEnabled(true);
            histogram_->setChartShown(true);
            // The message about the cut comes after this, so the grid, statistics and histogram
            // already agree while it is open.
            recomputeAfterEdit(std::move(rows));
            if (cut)
                MsgBox(QStringLiteral("The pasted block does not fit the grid: what lies beyond "
                                      "its last row or column was left out."),
                       MsgButtons::OK, MsgIcon::Information, QStringLiteral("Paste"));
            break;
        }
        case 4:
            if (!grid) {
                EditDelete(focused);
                break;
            }
            if (QLineEdit* editor = SS->activeLineEditor()) {
                // Inside a cell only its text is edited.
                EditDelete(editor);
                break;
            }
            editGrid(QStringLiteral("Delete"));
            data_->refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 5:
            // An empty grid still gets row 1 selected, because a block ending at row 0 would lie
            // before its own start.
            SS->SetSelection(1, 1, SS->MaxCols(), std::max(SS->DataRowCnt(), 1));
            break;
        case 7:
            if (!grid)
                break;
            SpreadsheetEdit(SS, QStringLiteral("Insert Row"));
            ui().processEvents();
            // Inserting a row moves the filled rows below it down, so the last filled row is
            // counted again.
            parts_.record.filledRows[p_] = LastFilledRow(SS, 1);
            // The highlight command shades the columns itself before colouring, so one of the two
            // branches is enough.
            if (mnu_Outliers[kOutlierHighlight]->isChecked())
                runOutlierCommand(kOutlierHighlight, true);
            else
                data_->ShadeGridColumns();
            break;
        case 8:
            if (!grid)
                break;
            editGrid(QStringLiteral("Delete Row"));
            data_->refreshSelectedRows();
            recomputeAfterEdit();
            break;
        case 9:
            SS->setUpdatesEnabled(false);
            histogram_->setChartShown(false);
            editGrid(QStringLiteral("Copy Down"));
            refreshByColumn(SS->ActiveCol() != 1);
            SS->setUpdatesEnabled(true);
            histogram_->setChartShown(true);
            ui().processEvents();
            ComputeGridStatistics();
            parts_.userEdited = false;
            gridChanged_ = gridChangedSinceFocus_ = true;
            histogram_->cmd_AutoColumn_Click();
            reapplyOutlierCommand();
            UpdateOutlierCommands();
            break;
        case 11:
            histogram_->copyChart();
            break;
        case 13: {
            ui().setHourglass(true);
            // The units are copied before the dialog and written back before loadUnits, so the
            // lists are reloaded with the units in use before it opened.
            const QString nominal = parts_.templateParameter.NominalUnits;
            const QString offset = parts_.templateParameter.OffsetUnits;
            const QString area = parts_.records.MeasurementArea;
            const QString units = data_->measurementUnits();
            // The hourglass is off while the user works in the dialog and back on only for the
            // reload.
            ui().setHourglass(false);
            if (!services_.databases.editUnitsDatabase(area, units, this))
                break;
            ui().setHourglass(true);
            // With loading_ set, cell changes caused by the reload do not start the change chain.
            // The former value is restored rather than false, so a load already running is not
            // ended early.
            const bool wasLoading = loading_;
            loading_ = true;
            parts_.templateParameter.NominalUnits = nominal;
            parts_.templateParameter.OffsetUnits = offset;
            data_->loadUnits();
            loading_ = wasLoading;
            ui().setHourglass(false);
            break;
        }
        default:
            break;
    }
}

void DataEntryTemplate::gridCellEdited(int row, int column) {
    // A reading or deviation typed that is no number is refused as every
    // other box refuses one: the cell gets its text back and stays current.
    const QString typed = SS->cellText(row, column);
    // Only typed text in the first two columns is tested. Blank text passes, as that is how a cell
    // is emptied.
    if (SS->editTyped() && (column == 1 || column == 2) && !typed.trimmed().isEmpty() &&
        !isSampleNumberText(typed)) {
        const bool sameCell =
            beforeEdit_.valid && beforeEdit_.row == row && beforeEdit_.column == column;
        // The earlier text is known only if beforeEdit_ belongs to this very cell; otherwise the
        // cell is emptied.
        SS->setCellText(row, column, sameCell ? beforeEdit_.text : QString());
        SS->rejectEdit();
        MsgBox(TypedNumberRefusal(typed.trimmed()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        // A refused entry ends here, so lastEdit_, the statistics and the histogram stay as they
        // were.
        return;
    }
    // If cell 3,1 goes from 10.1 to 10.2, lastEdit_ keeps 10.1 for Undo and beforeEdit_ takes 10.2
    // below. Leaving a cell unchanged keeps the older undo.
    if (beforeEdit_.valid && beforeEdit_.row == row && beforeEdit_.column == column &&
        beforeEdit_.text != SS->cellText(row, column))
        lastEdit_ = beforeEdit_;
    SS_CellChanged(row, column);
    // Read after the change chain, which may have altered the cell's text.
    beforeEdit_ = {row, column, SS->cellText(row, column), true};
}

void DataEntryTemplate::SS_GotFocus() {
    if (SS->ActiveRow() > 0 && SS->ActiveCol() > 0)
        SS->SetActiveCell(SS->ActiveCol(), SS->ActiveRow());
    // The item that selects the whole grid is shown only while the grid has the focus;
    // SS_LostFocus hides it.
    mnu_Edit_Action[5]->setVisible(true);
}

void DataEntryTemplate::SS_LostFocus() {
    mnu_Edit_Action[5]->setVisible(false);
    // Confidence limits the user entered no longer fit a sample changed during this stay in the
    // grid, provided that readings remain.
    if (LastFilledRow(SS, 1) > 0 && gridChangedSinceFocus_)
        form_.confidenceLimitsEntered = false;
    gridChangedSinceFocus_ = false;
}

void DataEntryTemplate::SS_CellChanged(int row, int column) {
    if (gridEditInProgress_ || loading_)
        return;
    // The marks kept for Restore belong to a certain sample length. With outlierMarkRows_ at 20, a
    // 21st reading drops them, so Restore cannot write the old rows over the new sample.
    const int r12 = std::max(LastFilledRow(SS, 1), LastFilledRow(SS, 2));
    if (r12 != outlierMarkRows_) {
        outlierMarks_.clear();
        outlierMarkRows_ = r12;
    }
    parts_.userEdited = false;
    // The other rows' counterparts stand as they were written.
    if (row > 0) {
        data_->updateRow(row, column);
        data_->refreshSelectedRows();
    }
    // The edited column is counted when it is one of the four; any other column number falls back
    // to the first.
    parts_.record.filledRows[p_] = LastFilledRow(SS, column >= 1 && column <= 4 ? column : 1);
    if (parts_.record.filledRows[p_] > 0 && !form_.overrideSample)
        form_.sampleSizeTyped = false;
    // The statistics come before the outlier commands below, which take the mean and spread from
    // form_.stats to judge the rows.
    ComputeGridStatistics();
    histogram_->DrawHistogram();
    gridChanged_ = gridChangedSinceFocus_ = true;
    reapplyOutlierCommand();
    UpdateOutlierCommands();
}

void DataEntryTemplate::cmd_ssChange_Click() {
    data_->refreshRows(SS->ActiveCol() == 1 ? 1 : 2);
    parts_.userEdited = true;
    SS_CellChanged(SS->ActiveRow(), SS->ActiveCol());
}

// ---- the histogram ----

// ---- outliers ----

bool DataEntryTemplate::reapplyOutlierCommand() {
    // Runs again whichever of these two commands is checked and returns whether one was. Remove
    // can be checked too, but it is not repeated, as it would ask and delete rows after every
    // edit.
    if (mnu_Outliers[kOutlierHighlight]->isChecked())
        runOutlierCommand(kOutlierHighlight, true);
    else if (mnu_Outliers[kOutlierExclude]->isChecked())
        runOutlierCommand(kOutlierExclude, true);
    else
        return false;
    return true;
}

void DataEntryTemplate::mnu_Outliers_Click(int index) {
    runOutlierCommand(index, false);
}

void DataEntryTemplate::runOutlierCommand(int index, bool reapplying) {
    if (index < 0 || index > 5)
        return;
    // Remove hides these two at its end; the next command brings them back.
    mnu_Outliers[kOutlierExclude]->setVisible(true);
    mnu_Outliers[kOutlierInclude]->setVisible(true);
    lastOutlierAction_ = static_cast<qint16>(index);
    // Mean, spread and limit are fixed before any row is touched, so all rows are judged alike
    // even though removing or excluding some changes the statistics afterwards.
    const double mean = data_->measuredOf(form_.stats.sampleMean);
    const double s = data_->measuredSpread(form_.stats.stdDeviation);
    const double T = outlierThreshold(form_.stats.sampleCount, s);
    const int c = LastFilledRow(SS, 1);
    bool changed = true;
    const auto colour = [this](int r, const QColor& color) {
        for (int j = 1; j <= 4; ++j)
            SS->setCellForeColor(r, j, color);
    };
    switch (index) {
        case kOutlierRemove: {
            // A refusal returns before outlierMarks_ is cleared, so marks from an earlier removal
            // can still be restored.
            if (MsgBox(QStringLiteral("This action may result in a loss of data without "
                                      "recovery.\nDo you want to continue?"),
                       MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Possible Data Loss")) != MsgAnswer::Yes)
                return;
            outlierMarks_.clear();
            // Text and colour of every row up to the last reading are kept, not only those of the
            // outliers, because Restore rewrites the block from row 1.
            for (int r = 1; r <= c; ++r) {
                std::array<MarkedCell, 4> row;
                for (int j = 1; j <= 4; ++j) {
                    // item counts rows and columns from 0 while cellText counts from 1. A cell
                    // without an item or colour is kept with an invalid colour, which stands for
                    // the default.
                    const QTableWidgetItem* it = SS->item(r - 1, j - 1);
                    const QVariant fore = it ? it->data(Qt::ForegroundRole) : QVariant();
                    row[static_cast<size_t>(j - 1)] = {
                        SS->cellText(r, j),
                        fore.isValid() ? fore.value<QBrush>().color() : QColor()};
                }
                outlierMarks_ << row;
            }
            const QList<int> gone = outlierRowsToRemove(data_->gridRows(c), form_.type,
                                                        form_.stats.sampleCount, mean, s);
            // Deleting from the end keeps the row numbers still to come valid: of rows 4 and 9,
            // deleting 4 first would move 9 up to 8.
            for (auto it = gone.crbegin(); it != gone.crend(); ++it)
                SS->DeleteRows(*it, 1);
            ui().processEvents();
            break;
        }
        case kOutlierRestore: {
            // The marks are not used up, so the same state can be restored again. Rows beyond R
            // are left alone.
            const auto R = static_cast<int>(outlierMarks_.size());
            if (R > 0)
                SS->ClearRange(1, 1, 4, R, true);
            for (int r = 1; r <= R; ++r) {
                for (int j = 1; j <= 4; ++j) {
                    const MarkedCell& m = outlierMarks_[r - 1][static_cast<size_t>(j - 1)];
                    SS->setCellText(r, j, m.text);
                    SS->setCellForeColor(r, j, m.color);
                }
            }
            break;
        }
        case kOutlierHighlight:
            data_->ShadeGridColumns();
            for (int r = 1; r <= c; ++r) {
                const QString t = SS->cellText(r, 1);
                // Excluded rows keep their grey.
                if (t.trimmed().isEmpty() || SS->cellForeColor(r, 1) == kExcludedRowText)
                    continue;
                // Rows inside the limit get the default colour, which takes away a highlight that
                // an earlier mean or spread had given them.
                colour(r, isOutlier(ControlNumber(t), mean, T) ? kOutlierRowText : QColor());
            }
            // Colours alone change no statistics.
            changed = !reapplying;
            break;
        case kOutlierUndoHighlight:
            for (int r = 1; r <= c; ++r) {
                // The colour is the only sign of a highlight, so rows in the excluded grey stay
                // excluded.
                if (SS->cellForeColor(r, 1) == kOutlierRowText)
                    colour(r, QColor());
            }
            mnu_Outliers[kOutlierHighlight]->setChecked(false);
            data_->ShadeGridColumns();
            break;
        case kOutlierExclude: {
            bool any = false;
            for (int r = 1; r <= c; ++r) {
                const QString t = SS->cellText(r, 1).trimmed();
                if (t.isEmpty() || !isOutlier(ControlNumber(t), mean, T))
                    continue;
                // A row that is both grey and starred is finished. Skipping it leaves any false
                // when a repeated command finds nothing new.
                if (SS->cellForeColor(r, 1) == kExcludedRowText && t.contains(QLatin1Char('*')))
                    continue;
                // Grey text and a star together mark an excluded row: 10.25 becomes "10.25 *". A
                // highlighted row loses its highlight colour to the grey.
                colour(r, kExcludedRowText);
                // A row that carries its marker already keeps the one.
                if (!t.contains(QLatin1Char('*')))
                    SS->setCellText(r, 1, t + QStringLiteral(" *"));
                any = true;
            }
            // A click always recomputes; a repeat does so only if it marked a row, which spares
            // the extra pass after each edit.
            changed = any || !reapplying;
            break;
        }
        case kOutlierInclude:
            for (int r = 1; r <= c; ++r) {
                // The grey colour decides, so a star in a row of another colour is not taken off.
                if (SS->cellForeColor(r, 1) != kExcludedRowText)
                    continue;
                colour(r, QColor());
                const QString t = SS->cellText(r, 1);
                // In "10.25 *" the star is at index 6; the six characters before it are trimmed
                // back to 10.25.
                const qsizetype star = t.indexOf(QLatin1Char('*'));
                if (star >= 0)
                    SS->setCellText(r, 1, t.left(star).trimmed());
            }
            mnu_Outliers[kOutlierExclude]->setChecked(false);
            data_->ShadeGridColumns();
            break;
        default:
            break;
    }

    if (changed) {
        data_->refreshSelectedRows();
        ui().processEvents();
        ComputeGridStatistics();
        parts_.userEdited = false;
        histogram_->DrawHistogram();
    }
    if (index == kOutlierRemove) {
        mnu_Outliers[kOutlierExclude]->setVisible(false);
        mnu_Outliers[kOutlierInclude]->setVisible(false);
    }
    // A repeat stops here so that the check marks stay as the user's click left them; the callers
    // update the enabled states themselves.
    if (reapplying)
        return;
    // Clicking a checkable action toggles it, so all are cleared and the lasting state is set
    // anew. Restore, undo highlight and include leave none checked.
    for (QAction* a : mnu_Outliers)
        a->setChecked(false);
    if (index == kOutlierRemove || index == kOutlierHighlight || index == kOutlierExclude)
        mnu_Outliers[static_cast<size_t>(index)]->setChecked(true);
    UpdateOutlierCommands();
    if (histogram_->columnCountText().trimmed() == QLatin1String("0"))
        histogram_->cmd_AutoColumn_Click();
}

void DataEntryTemplate::UpdateOutlierCommands() {
    showOutlierCommands(data_->outlierRows(LastFilledRow(SS, 1)));
}

void DataEntryTemplate::showOutlierCommands(const QList<OutlierRowState>& rows) {
    const double s = data_->measuredSpread(form_.stats.stdDeviation);
    // Restore counts as possible only if a kept row has text in its first column; rows kept blank
    // offer nothing to bring back.
    const bool marks = std::any_of(outlierMarks_.cbegin(), outlierMarks_.cend(),
                                   [](const auto& r) { return !r[0].text.trimmed().isEmpty(); });
    // Mean and limit are formed as in runOutlierCommand, so the menu's states and the commands
    // judge the rows by the same measure.
    const OutlierCommandStates st =
        outlierCommandStates(rows, data_->measuredOf(form_.stats.sampleMean),
                             outlierThreshold(form_.stats.sampleCount, s), marks);
    mnu_Outliers[kOutlierRemove]->setEnabled(st.remove);
    mnu_Outliers[kOutlierRestore]->setEnabled(st.restore);
    mnu_Outliers[kOutlierHighlight]->setEnabled(st.highlight);
    mnu_Outliers[kOutlierUndoHighlight]->setEnabled(st.undoHighlight);
    mnu_Outliers[kOutlierExclude]->setEnabled(st.exclude);
    mnu_Outliers[kOutlierInclude]->setEnabled(st.include);
}

// ---- the sample statistics window's inputs ----

void DataEntryTemplate::EnableStatisticsMenu(bool enabled) {
    mnu_Statistics[0]->setEnabled(enabled);
    mnu_Statistics[1]->setEnabled(enabled);
}

void DataEntryTemplate::mnu_Statistics_Click(int index) {
    // Only the normality window has this minimum: nine filled rows are refused, ten go on. The
    // sample size evaluator opens with fewer.
    if (index == 0 && SS->DataRowCnt() < 10) {
        MsgBox(QStringLiteral("At least ten different sampled values are required for normality "
                              "testing.\n"),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No Test Possible"));
        return;
    }
    // Held back because syncForm may replace the form's deviation with the rounded text on show;
    // the last line puts the full value back.
    const double keptSpread = form_.stats.stdDeviation;
    pnl_SamplingOptions->setEnabled(false);
    stats_->syncForm();
    const int L = LastFilledRow(SS, 1);
    // One reading of the grid serves the stored results, the whole-sample inputs and the
    // selection, so the three cannot differ.
    const QList<SampleRowText> rows = data_->gridRows(L);
    // Stored before the inputs are filled, because the fill reads the sample count from the
    // record.
    StoreSampleResults(parts_.record, p_, form_, commitInputs(), rows);

    StatsViewInputs v;
    fillWholeSampleInputs(v, form_.stats, form_.type,
                          parts_.record.samples.DataEntrySampleCount[p_],
                          shownStandardUncertainty(form_), form_.useMeanUncertainty, rows);
    v.StatsViewNominalUnits = parts_.records.SUParameter.NominalUnits;
    v.StatsViewDeviationUnits = parts_.records.SUParameter.OffsetUnits;
    v.StatsViewUnitFactor = parts_.records.SUParameter.ToleranceUnitFactor;
    v.StatsViewNominal = parts_.records.SUParameter.NominalValue;
    v.StatsViewFormat = stats_->statisticsFormat();

    // The selected block is passed along with the last filled row, so the chosen rows can be
    // matched to the rows read above.
    const SelectionRows sel = statisticsSelection(SS->SelBlockRow(), SS->SelBlockRow2(), L);
    SelectionContext c;
    c.type = form_.type;
    c.nominal = parts_.templateParameter.NominalValue;
    c.measurementRatio = data_->measurementUnitsRatio();
    c.deviationRatio = data_->deviationUnitsRatio();
    c.useMeanUncertainty = stats_->useMeanUncertainty();
    c.overrideSample = form_.overrideSample;
    c.sampleSizeTyped = form_.sampleSizeTyped;
    LoadStatisticsView(v, rows, sel.first, sel.last, c);

    if (index == 0) {
        QApplication::processEvents();
        services_.bias.showDistributionStatistics(v, this);
        QApplication::processEvents();
    } else {
        // The value held, not the box's rounded text, in the deviation units.
        const double D = data_->deviationUnitsRatio();
        // A deviation ratio of zero counts as 1, so the spread is passed unscaled instead of
        // vanishing. With a ratio of 1000 a held spread of 0.002 is handed over as 2.
        v.SampleSizeEvalInput1 = plainNumberText((D == 0.0 ? 1.0 : D) * keptSpread);
        v.SampleSizeEvalInput2 = data_->measurementUnits();
        v.SampleSizeEvalInput3 = data_->deviationUnits();
        // Replaces the parameter's unit factor set above, so that factor and spread passed to the
        // evaluator use the same ratio.
        v.StatsViewUnitFactor = D == 0.0 ? 1.0 : D;
        v.SampleSizeEvalInput4 = v.StatsViewTotalCount;
        services_.tools.showSampleSizeEvaluator(
            v, this, QStringLiteral("Measurement Data Entry Worksheet"));
    }
    pnl_SamplingOptions->setEnabled(true);
    form_.stats.stdDeviation = keptSpread;
}
