#include "tools/RunExternal.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<>& seam() {
    static WindowSeam<> s([] {
        MsgBox(QStringLiteral("The external applications window is not available yet."),
               MsgButtons::OK, MsgIcon::Information);
    });
    return s;
}

}  // namespace

void ShowRunExternal() {
    seam().open();
}

void UnloadRunExternal() {
    // Nothing stays open while the window is a notice.
}

std::function<void()> setRunExternal(std::function<void()> window) {
    return seam().replace(std::move(window));
}
