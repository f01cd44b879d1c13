/*
 * Passes each request for the equipment used list to the function held in one static seam, which
 * starts as a plain message and which setUserSystemList replaces with a real window.
 */
#include "worksheets/errorsource/EquipmentListHandOff.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s([](QWidget*) {
        MsgBox(QStringLiteral("The equipment used list is not available yet."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Equipment Used List"));
    });
    return s;
}

}  // namespace

std::function<void(QWidget*)> setUserSystemList(std::function<void(QWidget*)> list) {
    return seam().replace(std::move(list));
}

void ShowUserSystemList(QWidget* opener) {
    seam().open(opener);
}
