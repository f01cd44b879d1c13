#include "tools/Scratchpad.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s([](QWidget*) {
        MsgBox(QStringLiteral("The scratch pad is not available yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Scratchpad"));
    });
    return s;
}

}  // namespace

void ShowScratchpad(QWidget* opener) {
    seam().open(opener);
}

std::function<void(QWidget*)> setScratchpad(std::function<void(QWidget*)> scratchpad) {
    return seam().replace(std::move(scratchpad));
}
