#include "tools/OrdaneWorksheet.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s([](QWidget*) {
        // Until the worksheet exists the command ends as a cancel: nothing changes.
        MsgBox(QStringLiteral("The Ordane worksheet is not available yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Limits by Equations"));
        ErrorFlag = true;
    });
    return s;
}

}  // namespace

void ShowOrdaneWorksheet(QWidget* parent) {
    seam().open(parent);
}

std::function<void(QWidget*)> setOrdaneWorksheet(std::function<void(QWidget*)> worksheet) {
    return seam().replace(std::move(worksheet));
}
