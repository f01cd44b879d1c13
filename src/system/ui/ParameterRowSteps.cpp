/*
 * Runs Insert Row and Delete Row on the selected rows of a parameter grid, leaving the table
 * change to the module panel and the display to the view. Both commands check the focus, read the
 * selection, store typed text, change the tables and then have the view follow. The view is told
 * only when the panel reports success.
 */
#include "system/ui/ParameterRowSteps.h"

#include "core/ModuleTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleStructure.h"
#include "ui/HelpTopics.h"

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file.
const QString kInsertRowFocusText =
    QStringLiteral("Please place the cursor on the desired Error Source in the table.");
// The original's two wordings are kept.
const QString kDeleteRowFocusText =
    QStringLiteral("Please insert the cursor on the desired Error Source in the table.");

bool InsertSelectedParameterRows(ModulePanel& panel, Session& session, ParameterRowsView& view) {
    if (!view.rowsFocused()) {
        MsgBox(kInsertRowFocusText);
        return false;
    }
    const auto [first, last] = view.selectedRows();
    // Set before the module is checked, so the session's row follows the selection even when the
    // command stops below.
    session.CurrentModuleRow = qint16(first);
    const int m = view.rowsModule();
    if (m < 1 || first < 1 || first > kLastParameterRow)
        return false;
    // Names typed but not yet stored move with their rows.
    view.storeTypedRows();
    ui().setHourglass(true);
    // Both ends count: rows 4 to 6 give 6 - 4 + 1 = 3 rows inserted at row 4.
    const bool inserted = panel.insertRows(m, first, last - first + 1);
    ui().setHourglass(false);
    if (inserted)
        view.showInsertedRows(first);
    return inserted;
}

bool DeleteSelectedParameterRows(ModulePanel& panel, const Analysis& analysis, Session& session,
                                 ParameterRowsView& view) {
    if (!view.rowsFocused()) {
        MsgBox(kDeleteRowFocusText);
        return false;
    }
    const auto [first, last] = view.selectedRows();
    session.CurrentModuleRow = qint16(first);
    const int m = view.rowsModule();
    if (m < 1)
        return false;
    view.storeTypedRows();
    const int count = last - first + 1;
    // An empty question skips the message box and the deletion goes ahead; any answer but Yes
    // stops here, with the typed text already stored.
    if (const auto question = ParameterDeletionQuestion(analysis, m, first, count);
        question && MsgBoxWithHelp(*question, MsgButtons::YesNo, MsgIcon::Information,
                                   kParameterDeleteTitle, kDeleteQuestionHelp) != MsgAnswer::Yes)
        return false;
    ui().setHourglass(true);
    // The names go with the rows: the equation and the coefficients that
    // used them are told after.
    const QStringList names = RowNames(analysis, m, first, last);
    const bool deleted = panel.deleteRows(m, first, count);
    ui().setHourglass(false);
    if (deleted)
        view.showDeletedRows(m, first, names);
    return deleted;
}
