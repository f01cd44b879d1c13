#include "tools/Scratchpad.h"

#include <QApplication>
#include <QPointer>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "ui/GroupSeam.h"
#include "tools/ScratchpadWindow.h"

namespace {

void runScratchpad(const StateGroups& groups, QWidget* opener) {
    UnloadScratchpad();
    const std::optional<ScratchPlace> place =
        scratchPlaceOf(groups.session.ScratchpadContext, groups.analysis, groups.session);
    if (!place) {
        MsgBox(QStringLiteral("This row has no scratch pad."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Scratchpad"));
        return;
    }
    QPointer<UserScratchpad> pad = new UserScratchpad(
        scratchPlaceEntries(*place, groups.analysis, groups.session, groups.settings),
        groups.session, groups.settings, opener ? opener->window() : nullptr);
    pad->setAttribute(Qt::WA_DeleteOnClose);
    pad->exec();
    if (pad)
        delete pad.data();
}

GroupSeam<QWidget*>& seam() {
    static GroupSeam<QWidget*> s(runScratchpad);
    return s;
}

}  // namespace

void ShowScratchpad(const StateGroups& groups, QWidget* opener) {
    seam().open(groups, opener);
}

void UnloadScratchpad() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* pad = qobject_cast<UserScratchpad*>(w))
            pad->mnu_Exit_Click(1);
    }
}

std::function<void(QWidget*)> setScratchpad(std::function<void(QWidget*)> scratchpad) {
    return seam().replace(std::move(scratchpad));
}
