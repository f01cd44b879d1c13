#include "worksheets/errorsource/EquipmentListHandOff.h"

#include "platform/UiServices.h"

namespace {
std::function<void(QWidget*)>& listRunner() {
    static std::function<void(QWidget*)> runner;
    return runner;
}
}  // namespace

void setUserSystemList(std::function<void(QWidget*)> list) {
    listRunner() = std::move(list);
}

void ShowUserSystemList(QWidget* opener) {
    if (listRunner()) {
        listRunner()(opener);
        return;
    }
    MsgBox(QStringLiteral("The equipment used list is not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Equipment Used List"));
}
