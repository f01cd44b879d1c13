// The report items grid of the report options dialog: which items the
// analysis can fill, their include, notes and Pareto cells, and the checks
// remembered between two openings.
#include <QCheckBox>

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "ui/SharedResources.h"

CheckPictures reportCheckPictures(bool enabled);
CheckPictures reportButtonPictures();

namespace {

// kBlack and kGrey are the text colours of the report name: black for a row that can be chosen,
// grey for one that can't.
const QColor kBlack(0, 0, 0);
const QColor kGrey(192, 192, 192);

}  // namespace

// Looks at column 1 only, so a checked sub-item, whose check sits in column 2, doesn't count by
// itself. The cell type is asked first because a row that doesn't apply holds a text cell there.
bool PrintOpt::AnyItemChecked() const {
    for (int r = 1; r <= kReportItemCount; ++r)
        if (ss->isCheckCell(r, 1) && ss->checkValue(r, 1))
            return true;
    return false;
}

// Changes how the sub-item looks and what subEnabled_ says, but not its check value: callers reset
// that themselves. The cell stays a check cell while disabled, so ss_ButtonClicked reads
// subEnabled_ to undo a click on it.
void PrintOpt::setSubItem(int row, bool enabled) {
    subEnabled_[row] = enabled;
    ss->setCheckPictures(row, 2, reportCheckPictures(enabled));
    ss->setCellForeColor(row, 2, enabled ? kBlack : kGrey);
}

void PrintOpt::prepareGrid() {
    if (SharedResources::isLoaded())
        ss->viewport()->setCursor(SharedResources::instance().customPointer());
    // The rules are read before anything else because both loops below depend on them.
    rules_ = host_.reportItems(screen_);
    for (int r = 1; r <= kReportItemCount; ++r)
        if (!rules_.applies[r])
            p_.itemSelection[r][1] = 0;
    for (int r = 1; r <= kReportItemCount; ++r) {
        for (int c = 3; c <= 5; ++c) {
            ss->setTextCell(r, c);
            ss->setCellText(r, c, QString());
        }
        ss->setCellText(r, 2, reportItemName(r));
        // A sub-item starts unchecked and disabled even when it applies; includeRow enables it
        // once its parent row is included.
        if (isReportSubItem(r)) {
            ss->setCheckCell(r, 2, reportCheckPictures(false));
            ss->setCheckValue(r, 2, false);
            setSubItem(r, false);
        } else if (rules_.applies[r]) {
            ss->setCheckCell(r, 1, reportCheckPictures(true));
            ss->setCellForeColor(r, 2, kBlack);
        } else {
            ss->setTextCell(r, 1);
            ss->setCellForeColor(r, 2, kGrey);
        }
    }
    ss->setColHeaderText(1, QStringLiteral("  "));
    ss->setColHeaderText(2, QStringLiteral("Report Name"));
    ss->setColHeaderText(3, QStringLiteral("Include\nNotes"));
    ss->setColHeaderText(4, QStringLiteral("View\nNotes"));
    ss->setColHeaderText(5, QStringLiteral("Include\nPareto"));
}

void PrintOpt::ShowDefaultChecks() {
    // Column 1 goes first: columns 3 and 5 are text cells after prepareGrid and become check cells
    // only through includeRow, and the later pass skips whatever is not a check cell.
    for (int r = 1; r <= kReportItemCount; ++r)
        if (p_.itemSelection[r][1] && ss->isCheckCell(r, 1))
            ss->setCheckValue(r, 1, true);
    // notesSelected is the source for the notes column, so it replaces what itemSelection
    // remembered there.
    for (int r = 1; r <= kReportItemCount; ++r)
        p_.itemSelection[r][3] = p_.notesSelected[r];
    for (int r = 1; r <= kReportItemCount; ++r)
        for (int c : {2, 3, 5})
            if (p_.itemSelection[r][c] && ss->isCheckCell(r, c))
                ss->setCheckValue(r, c, true);
    // Entries 23 to 28 of the same table hold the six chkInclude boxes, and 29 and 30 the two
    // chkDefault boxes.
    for (int i = 0; i < 6; ++i)
        if (p_.itemSelection[23 + i][1])
            chkInclude[i]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        if (p_.itemSelection[29 + i][1])
            chkDefault[i]->setChecked(true);
}

void PrintOpt::StoreItemSelection() {
    // Starting from a reset table means cells that are no check cells now leave no old choice
    // behind. Checked is kept as -1, unchecked as 0.
    p_.itemSelection = {};
    for (int r = 1; r <= kReportItemCount; ++r)
        for (int c = 1; c <= 5; ++c)
            if (ss->isCheckCell(r, c))
                p_.itemSelection[r][c] = ss->checkValue(r, c) ? -1 : 0;
    for (int i = 0; i < 6; ++i)
        if (chkInclude[i]->isChecked())
            p_.itemSelection[23 + i][1] = -1;
    for (int i = 0; i < 2; ++i)
        if (chkDefault[i]->isChecked())
            p_.itemSelection[29 + i][1] = -1;
}

// The notes, view and Pareto cells of an included row, and its sub-items.
void PrintOpt::includeRow(int row, bool included) {
    if (included) {
        // Row 18 gets neither a notes nor a view cell, and row 19 gets the notes check but no view
        // button.
        if (row != 18)
            ss->setCheckCell(row, 3, reportCheckPictures(true));
        if (row != 18 && row != 19)
            ss->setCheckCell(row, 4, reportButtonPictures());
        if (rules_.paretoPossible[row])
            ss->setCheckCell(row, 5, reportCheckPictures(true));
    } else {
        for (int c = 3; c <= 5; ++c)
            ss->setTextCell(row, c);
    }
    const auto [first, last] = reportSubItems(row);
    for (int s = first; s <= last; ++s) {
        // Sub-items lose their check in both directions, so including a row again starts with none
        // chosen.
        ss->setCheckValue(s, 2, false);
        setSubItem(s, included && rules_.applies[s]);
        if (!included)
            for (int c = 3; c <= 5; ++c)
                ss->setTextCell(s, c);
    }
}

void PrintOpt::ss_ButtonClicked(int column, int row) {
    if (loading_ || busy_)
        return;
    // Setting cells below may bring the grid back into this handler; busy_ makes such a nested
    // call return at once. Each way out must clear it, or later clicks would be ignored.
    busy_ = true;
    // Only the applies part is refreshed; paretoPossible stays as prepareGrid read it.
    rules_.applies = host_.reportItems(screen_).applies;
    const bool checked = ss->checkValue(row, column);
    const bool moduleReports = row == 19 && column == 2;
    // Row 19 can be checked only while row 18 is included; otherwise the check is taken back.
    if (moduleReports && checked && !ss->checkValue(18, 1)) {
        ss->setCheckValue(19, 2, false);
        busy_ = false;
        return;
    }
    if (column == 2 && isReportSubItem(row) && checked &&
        (!subEnabled_[row] || !rules_.applies[row])) {
        ss->setCheckValue(row, 2, false);
        busy_ = false;
        return;
    }
    if (column == 1 || moduleReports)
        includeRow(row, checked);
    if (column == 4 && rules_.applies[row])
        openNotes(row);
    if (column == 1) {
        enableReportCommands();
        // Must follow includeRow, which creates the notes cell this restores the remembered choice
        // into.
        if (checked && ss->isCheckCell(row, 3) && rules_.applies[row] && p_.notesSelected[row])
            ss->setCheckValue(row, 3, true);
    }
    busy_ = false;
}

void PrintOpt::openNotes(int row) {
    const ReportItemNotes notes = reportItemNotes(row);
    if (notes.key.isEmpty())
        return;
    // Zero leaves the current data entry parameter alone. A nonzero one is stored before the
    // editor opens.
    if (notes.dataEntryParameter)
        p_.dataEntryParameter = qint16(notes.dataEntryParameter);
    host_.editNotes(this, notes.key, notes.module);
}

void PrintOpt::takeGridChoices() {
    // Only sectionSelected is cleared. notesSelected and paretoSelected keep their earlier value
    // in rows whose cell is no check cell.
    p_.sectionSelected.fill(false);
    for (int r = 1; r <= kReportItemCount; ++r) {
        if (ss->isCheckCell(r, 1))
            p_.sectionSelected[r] = ss->checkValue(r, 1);
        if (ss->isCheckCell(r, 2))
            p_.sectionSelected[r] = ss->checkValue(r, 2);
        if (ss->isCheckCell(r, 3))
            p_.notesSelected[r] = ss->checkValue(r, 3) ? -1 : 0;
        if (ss->isCheckCell(r, 5))
            p_.paretoSelected[r] = ss->checkValue(r, 5) ? -1 : 0;
    }
}
