// The main screen's Edit, Format and Combined Uncertainty menus.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <algorithm>

#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "data/ui/UnitsRevision.h"
#include "document/SettingsReaders.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/main/ResultsPanel.h"
#include "screens/main/UncertaintyPrecision.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/WindowHelpers.h"

namespace {

// The profile section that receives the keys Include 0 to Include 11 when option 5 of the
// combination menu is chosen.
const QString kOptionsSection = QStringLiteral("Main Screen Options");

// The total follows a new combination, and so do the types and the growth.
void recombine(Velmoran& v) {
    // RecomputeTotalRow makes no shading call itself, so a change to which rows are included needs
    // the shading that follows here.
    v.RecomputeTotalRow();
    v.table().ShadeAllErrorSourceRows();
}

// The analysis keeps running on the old setting; only the saving failed.
void warnSettingsNotSaved() {
    MsgBox(QStringLiteral("The settings file %1 cannot be written, so the setting was not saved.")
               .arg(settingsFilePath()),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
}

}  // namespace

void Velmoran::showMenuOptionMarks() {
    // The earlier value is put back at the end instead of a plain false, so a call made while
    // another update is running leaves that update's guard up.
    const bool updating = ControlsUpdating;
    ControlsUpdating = true;
    showStartupScreenMark();
    // The option is a number in which any value but 0 means on, and mnu_BoldFonts_Click stores -1
    // for on.
    menuItem(QStringLiteral("mnu_BoldFonts"))->setChecked(settings_.BoldFontsOption != 0);
    menuItem(QStringLiteral("mnu_BlankZeros"))->setChecked(settings_.BlankZerosOption);
    // The two items behave as a pair of radio marks. A MeanOption[1] of 1 unchecks item 0 and
    // checks item 1, and a value other than 0 or 1 leaves both unchecked.
    for (int i = 0; i < 2; ++i)
        menuItem(QStringLiteral("mnu_Uncertainty_Options"), i)
            ->setChecked(analysis_.mainTable.MeanOption[1] == i);
    ControlsUpdating = updating;
}

void Velmoran::mnu_Edit_Click() {
    // The state comes from the widget that has the focus now. The indexes 1 to 4 set below are the
    // case numbers of mnu_Edit_Action_Click, so the two must stay in step.
    const EditMenuState s = editMenuStateFor(QApplication::focusWidget());
    menuItem(QStringLiteral("mnu_Edit_Undo"))->setEnabled(s.undo);
    menuItem(QStringLiteral("mnu_Edit_Action"), 1)->setEnabled(s.cut);
    menuItem(QStringLiteral("mnu_Edit_Action"), 2)->setEnabled(s.copy);
    menuItem(QStringLiteral("mnu_Edit_Action"), 3)->setEnabled(s.paste);
    menuItem(QStringLiteral("mnu_Edit_Action"), 4)->setEnabled(s.del);
}

void Velmoran::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
}

// A command has one of three targets: the text in an open cell editor, the active grid cell as a
// whole, or whatever other widget has the focus. The cell is handled through the table so that its
// stored value follows the text.
void Velmoran::mnu_Edit_Action_Click(int index) {
    QWidget* focus = QApplication::focusWidget();
    const bool inGrid = FocusIsWithin(SS);
    // With a cell's editor open the commands work on the text being typed;
    // the cell takes it when the editor closes.
    QWidget* cellEditor = inGrid && focus != SS ? focus : nullptr;
    // The active row and column count from 1 but item() counts from 0, so row 3, column 2 is
    // looked up as item(2, 1). The lookup can return null, which makes the cell count as not
    // editable.
    const int row = SS->ActiveRow(), col = SS->ActiveCol();
    const QTableWidgetItem* item = SS->item(row - 1, col - 1);
    // Cells the analyst cannot type into (names, types, degrees of freedom)
    // are shown from the tables and are never cut, pasted or deleted.
    const bool inputCell = item && (item->flags() & Qt::ItemIsEditable);
    const bool onCell = inGrid && !cellEditor && row >= 1 && col >= MainGrid::SourceColumn;
    // Cut, paste and delete act on the active cell alone, so a wider selection is narrowed to it
    // first. Copy is left out, which lets a selected block be copied whole.
    if (onCell && index != 2)
        SS->SetSelection(col, row, col, row);

    switch (index) {
        case 1:
            session_.UserEdited = true;
            if (!onCell || inputCell)
                EditCut(onCell ? SS : focus);
            break;
        case 2:
            EditCopy(onCell ? SS : focus);
            break;
        case 3: {
            session_.UserEdited = true;
            if (!onCell) {
                EditPaste(focus);
            } else if (inputCell) {
                // One value per cell: a block from a spreadsheet gives its first cell.
                const QList<QStringList> block =
                    parseTabSeparated(QApplication::clipboard()->text());
                // A block with no rows, or with an empty first row, leaves the cell as it was.
                // With 5 and 6 on the first line and 7 and 8 on the second, the cell gets 5.
                if (!block.isEmpty() && !block.first().isEmpty()) {
                    // What a refused paste gives back: this cell's own text.
                    table_->GridCellText = SS->cellText(row, col);
                    SS->setCellText(row, col, block.first().first());
                }
            }
            // A row is entered either as a standard uncertainty or as limits, so the two flags are
            // set as opposites. A paste into the limits column of row 4 sets
            // RowErrorLimitsEntered[3] and clears RowStdUncertaintyEntered[3]. The test on 1 to 12
            // keeps the index within 0 to 11.
            if (inGrid && row >= 1 && row <= 12 &&
                (col == MainGrid::StdUncertaintyColumn || col == MainGrid::LimitsColumn)) {
                session_.RowStdUncertaintyEntered[row - 1] = col == MainGrid::StdUncertaintyColumn;
                session_.RowErrorLimitsEntered[row - 1] = col == MainGrid::LimitsColumn;
            }
            // SS_Change takes the column first and the row second, the reverse of setCellText.
            if (onCell && inputCell)
                table_->SS_Change(col, row);
            table_->commitTypedCell();
            break;
        }
        case 4:
            session_.UserEdited = true;
            if (!onCell) {
                EditDelete(focus);
            } else if (inputCell) {
                EditDelete(SS);
                // An emptied cell is an entry of 0, as if it had been typed.
                table_->setPainting(false);
                // These three columns hold numbers, so each has its own routine that takes the 0.
                // A cell in another editable column is just emptied.
                if (col == MainGrid::LimitsColumn)
                    EditErrorLimitsCell(groups(), *table_, row, QStringLiteral("0"));
                else if (col == MainGrid::ConfidenceColumn)
                    EditConfidenceCell(groups(), *table_, row, QStringLiteral("0"));
                else if (col == MainGrid::StdUncertaintyColumn)
                    EditStdUncertaintyCell(groups(), *table_, row, QStringLiteral("0"));
                // The remembered text is read back after the edit routine has run, so it matches
                // what the cell now shows.
                table_->GridCellText = SS->cellText(row, col);
                table_->setPainting(true);
                session_.UserEdited = true;
            }
            break;
        // The Update Units item of the EX function list also arrives here, by calling this method
        // with index 6.
        case 6:
            // The main screen keeps its units whatever the editor did.
            ShowUnitsRevision(analysis_, session_, settings_, services(),
                              {analysis_.records.MeasurementArea,
                               analysis_.records.SUParameter.NominalUnits},
                              this);
            break;
        default:
            break;
    }
}

void Velmoran::mnu_Precision_Click() {
    // With the focus in the grid, CurrentErrorSource keeps the value it has. Anywhere else it is
    // set to 12 before the dialog opens.
    if (!FocusIsWithin(SS))
        session_.CurrentErrorSource = 12;
    session_.PrecisionChanged = true;
    // Cleared first, so that a flag found set after the dialog was raised during this call and not
    // before it.
    session_.ErrorFlag = false;
    ShowUncertaintyPrecision(groups(), services(), this, [this](const DisplayPrecisionResult& r) {
        table_->CmdFormControl_Click(r);
    });
    // Left set, the flag would keep later typed limits from being stored.
    session_.PrecisionChanged = false;
    // PrecisionChanged is already down at this point, so leaving early cannot leave it set.
    if (session_.ErrorFlag)
        return;
    RefreshResultsPanel();
}

void Velmoran::mnu_BoldFonts_Click() {
    // ScreenUpdating is up while RefreshErrorSourceTable runs, and a click in that time does not
    // change the option.
    if (!session_.ScreenUpdating) {
        // On is stored as -1 and off as 0. Any other value than 0 also counts as on, so 1 turns
        // into 0.
        settings_.BoldFontsOption = settings_.BoldFontsOption ? 0 : -1;
        menuItem(QStringLiteral("mnu_BoldFonts"))->setChecked(settings_.BoldFontsOption != 0);
        SetShortCaptions();
    }
    SS->SetActiveCell(3, 1);
}

void Velmoran::mnu_BlankZeros_Click() {
    // Changes of the mark made by code under ControlsUpdating must not flip the option or write it
    // to the settings.
    if (ControlsUpdating)
        return;
    QAction* item = menuItem(QStringLiteral("mnu_BlankZeros"));
    // The mark is flipped first and the option is then read from it, so the two agree.
    item->setChecked(!item->isChecked());
    settings_.BlankZerosOption = item->isChecked();
    WriteBlankZerosOption(settings_);
    table_->ShadeAllErrorSourceRows();
}

void Velmoran::mnu_Combo_Option_Click(int index) {
    // A value still being typed is committed first, so that the total recombined at the end takes
    // it in.
    table_->commitTypedCell();
    switch (index) {
        case 0:
            analysis_.mainTable.UseDefaultCombination = true;
            ReadMainScreenOptions(analysis_);
            table_->RefreshIncludeInTotalColumn();
            break;
        case 1:
        case 2:
            analysis_.mainTable.UseDefaultCombination = false;
            // Option 2 includes all 12 rows and option 1 excludes all 12. UseDefaultCombination
            // goes off because the choice now belongs to this analysis.
            for (std::size_t r = 0; r < 12; ++r)
                analysis_.mainTable.rows[r].IncludeInTotal = index == 2;
            table_->RefreshIncludeInTotalColumn();
            break;
        case 5:
            analysis_.mainTable.UseDefaultCombination = true;
            // The keys count from 0, so the first row is saved as Include 0 and the twelfth as
            // Include 11. The first failed write ends the loop, which gives one warning instead of
            // twelve.
            for (int n = 0; n <= 11; ++n) {
                // Both values five characters long, as the reader's buffer expects.
                if (!WriteProfileString(kOptionsSection, QStringLiteral("Include %1").arg(n),
                                        analysis_.mainTable.rows[n].IncludeInTotal
                                            ? QStringLiteral("True ")
                                            : QStringLiteral("False"))) {
                    warnSettingsNotSaved();
                    break;
                }
            }
            break;
        default:
            break;
    }
    recombine(*this);
}

void Velmoran::mnu_SUCombo_Option_Click(int index) {
    // The boxes are set by code here, and the table asks for this flag through the callback it got
    // in buildTable. It is lowered again before the total is recombined.
    ControlsUpdating = true;
    int first = 1;
    // Index 1 forces the first row out whatever its uncertainty is, and the loop then starts at
    // row 2 so that it cannot put the row back.
    if (index == 1) {
        analysis_.mainTable.rows[0].IncludeInTotal = false;
        table_->includeBox(1)->setChecked(false);
        first = 2;
    }
    analysis_.mainTable.UseDefaultCombination = false;
    for (int r = first; r <= 12; ++r) {
        // The test reads the text shown in the cell, not the stored number. A cell showing 0.25
        // includes its row, while 0.0004 shown as 0.00 leaves its row out.
        const bool include = ControlNumber(SS->cellText(r, MainGrid::StdUncertaintyColumn)) > 0.0;
        analysis_.mainTable.rows[r - 1].IncludeInTotal = include;
        table_->includeBox(r)->setChecked(include);
    }
    ControlsUpdating = false;
    SS->SetActiveCell(3, 1);
    recombine(*this);
}

void Velmoran::mnu_Uncertainty_Options_Click(int index) {
    if (FormLoading)
        return;
    // The choice must be stored before the total is recomputed and the caption is built, since
    // both work from the analysis.
    analysis_.mainTable.MeanOption[1] = static_cast<qint16>(index);
    RecomputeTotalRow();
    // The same caption the grid shows for this choice when it is drawn afresh.
    SS->setCellText(MainGrid::TotalRow, MainGrid::SourceColumn, totalUncertaintyCaption(groups()));
    for (int i = 0; i < 2; ++i)
        menuItem(QStringLiteral("mnu_Uncertainty_Options"), i)->setChecked(i == index);
}
