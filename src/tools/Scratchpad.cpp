/*
 * Opens the scratch pad for a named context and closes one that is already open. ShowScratchpad
 * passes through a replaceable seam to runScratchpad, which resolves the context to a place in the
 * tables and runs the window on that place's entries.
 */
#include "tools/Scratchpad.h"

#include <QApplication>
#include <QPointer>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "tools/ScratchpadWindow.h"
#include "ui/GroupSeam.h"

namespace {

void runScratchpad(const StateGroups& groups, const QString& context, QWidget* opener) {
    // Cancels an open pad before the place is looked up, so two pads never edit the same entries.
    UnloadScratchpad();
    Session& session = groups.session;
    const ScratchpadTables tables = scratchpadTablesOf(groups.analysis, session);
    const std::optional<ScratchPlace> place =
        scratchPlaceOf(context, tables, session.CurrentModule, session.CurrentModuleRow);
    if (!place) {
        MsgBox(QStringLiteral("This row has no scratch pad."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Scratchpad"));
        return;
    }
    QPointer<UserScratchpad> pad = new UserScratchpad(
        scratchPlaceEntries(*place, tables, groups.settings.HomeFolder),
        UserScratchpad::partsOf(session, groups.settings), opener ? opener->window() : nullptr);
    pad->setAttribute(Qt::WA_DeleteOnClose);
    pad->exec();
    // A dialog deleted on close is normally gone when exec returns; QPointer is then null, which
    // prevents a second delete.
    if (pad)
        delete pad.data();
}

GroupSeam<const QString&, QWidget*>& seam() {
    static GroupSeam<const QString&, QWidget*> s(runScratchpad);
    return s;
}

}  // namespace

void ShowScratchpad(const StateGroups& groups, const QString& context, QWidget* opener) {
    seam().open(groups, context, opener);
}

void UnloadScratchpad() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Index 1 leaves through the pad's own exit handler instead of destroying the window
        // directly.
        if (auto* pad = qobject_cast<UserScratchpad*>(w))
            pad->mnu_Exit_Click(1);
    }
}

ScratchpadOpener setScratchpad(ScratchpadOpener scratchpad) {
    return seam().replace(std::move(scratchpad));
}
