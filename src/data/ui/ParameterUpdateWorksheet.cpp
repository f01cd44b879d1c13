#include "data/ui/ParameterUpdateWorksheet.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*>& seam() {
    static WindowSeam<QWidget*> s([](QWidget*) {
        MsgBox(
            QStringLiteral("The instrument database's parameter worksheet is not available yet."),
            MsgButtons::OK, MsgIcon::Information);
    });
    return s;
}

}  // namespace

void ShowParameterUpdateWorksheet(QWidget* opener) {
    seam().open(opener);
}

std::function<void(QWidget*)> setParameterUpdateWorksheet(std::function<void(QWidget*)> worksheet) {
    return seam().replace(std::move(worksheet));
}
