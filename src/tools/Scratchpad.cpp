#include "tools/Scratchpad.h"

#include <QApplication>
#include <QPointer>

#include "model/State.h"
#include "platform/UiServices.h"
#include "tools/ScratchpadWindow.h"
#include "ui/WindowSeam.h"

namespace {

void runScratchpad(QWidget* opener) {
    UnloadScratchpad();
    const std::optional<ScratchPlace> place =
        scratchPlaceOf(ScratchpadContext, gAnalysis, gSession);
    if (!place) {
        MsgBox(QStringLiteral("This row has no scratch pad."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Scratchpad"));
        return;
    }
    QPointer<UserScratchpad> pad = new UserScratchpad(*place, opener ? opener->window() : nullptr);
    pad->setAttribute(Qt::WA_DeleteOnClose);
    pad->exec();
    if (pad)
        delete pad.data();
}

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s(runScratchpad);
    return s;
}

}  // namespace

void ShowScratchpad(QWidget* opener) {
    seam().open(opener);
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
