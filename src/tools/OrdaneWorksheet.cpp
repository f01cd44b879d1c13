#include "tools/OrdaneWorksheet.h"

#include "model/State.h"
#include "platform/UiServices.h"

namespace {

std::function<void(QWidget*)>& worksheet() {
    static std::function<void(QWidget*)> w;
    return w;
}

}  // namespace

void setOrdaneWorksheet(std::function<void(QWidget*)> w) {
    worksheet() = std::move(w);
}

void ShowOrdaneWorksheet(QWidget* parent) {
    if (worksheet()) {
        worksheet()(parent);
        return;
    }
    // Until the worksheet exists the command ends as a cancel: nothing changes.
    MsgBox(QStringLiteral("The Ordane worksheet is not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Limits by Equations"));
    ErrorFlag = true;
}
