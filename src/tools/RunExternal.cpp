#include "tools/RunExternal.h"

#include "platform/UiServices.h"

void ShowRunExternal() {
    MsgBox(QStringLiteral("The external applications window is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}

void UnloadRunExternal() {
    // Nothing stays open while the window is a notice.
}
