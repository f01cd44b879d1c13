#include "tools/OptionsDialog.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<>& seam() {
    static WindowSeam<> s([] {
        MsgBox(QStringLiteral("The Options dialog is not available yet."), MsgButtons::OK,
               MsgIcon::Information);
    });
    return s;
}

}  // namespace

void ShowOptionsDialog() {
    seam().open();
}

std::function<void()> setOptionsDialog(std::function<void()> dialog) {
    return seam().replace(std::move(dialog));
}
